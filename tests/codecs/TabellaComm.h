/*
 * Builds a table that gives communicator parsers of different signatures one common shape, a
 * context and a reply in and a RisultatoCarico out, so that one loop can drive them. To run a row,
 * an installation of its model is created and the preparation statements applied, the context is
 * adjusted where the row asks for it, and then the parser gets the valid reply or a mutation of
 * it. The table runs nothing and holds no state between calls.
 */
#pragma once
// The communicator parsers with a context and a reply each of them stores: the start of the robustness test's
// mutations and of the fuzz target's communicator inputs.

#include "codecs/comm/CodecComm.h"
#include "families/Famiglia.h"
#include "families/dorvo/codecs/CodiciDorvo.h"
#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/lirnu/codecs/CodiciLirnu.h"
#include "families/lirnu/codecs/ModemLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "families/pask/codecs/BloccoModemPask.h"
#include "registry/Selezione.h"
#include "support/Byte.h"

#include <functional>
#include <vector>

namespace codectest {

struct ParserComm {
    const char* nome;
    const char* modello;
    // Empty in the rows that pass nullptr. Calling an empty std::function throws, so whoever runs
    // a row has to test it first.
    std::function<void(ContestoComm&)> contesto;
    std::function<RisultatoCarico(const ContestoComm&, const QByteArray&)> carica;
    QByteArray valida;  // a reply the parser stores, the start of the mutations
    std::vector<QByteArray> preparazione = {};  // rows the installation database needs first
};

inline std::vector<ParserComm> parsersComm()
{
    // UpProtoCZ: nodes 0 and 3 of line 1, four inputs each.
    std::vector<QByteArray> nodi;
    // Ten statements come out: one node and four inputs for node 0, and the same for node 3. The
    // UpProtoCZ reply below carries 00 and 03, each followed by eight bytes, so the nodes here and
    // the reply have to change together.
    for (const char* n : {"0", "3"}) {
        nodi.push_back(QByteArray("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite) VALUES (1, ") + n + ", 4, 0)");
        for (int z = 1; z <= 4; ++z)
            nodi.push_back(QByteArray("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Codici) VALUES (1, ") + n +
                           ", " + QByteArray::number(z) + ", 1, 255)");
    }
    return {
        {"UpProtoCC", "Dorvmini", nullptr, [](auto& c, auto& r) { return UpProtoCC(c, r); }, QByteArray(49, '\x42')},
        {"UpProtoCZ", "Dorvmaxim", [](ContestoComm& c) { c.intSerialeCodici = 1; },
         [](auto& c, auto& r) { return UpProtoCZ(c, r); }, H("01 02 00 01 02 03 04 05 06 07 08 03 11 12 13 14 15 16 17 18"),
         nodi},
        {"UpTelefLirnu", "Lirni", [](ContestoComm& c) { c.intNumTelefono = 2; },
         [](auto& c, auto& r) { return UpTelefLirnu(c, r, 10); }, H("12 34 56 00 00 00 00 00 00 01 05")},
        {"UpProtoCCLirnu", "Tuvio", nullptr, [](auto& c, auto& r) { return UpProtoCCLirnu(c, r); }, QByteArray(15, '\x33')},
        {"UpProtoCCLirnu Lirne", "Lirne", nullptr, [](auto& c, auto& r) { return UpProtoCCLirnu(c, r); }, QByteArray(18, '\x33')},
        {"UpProtoCZLirnu Tuvio", "Tuvio", [](ContestoComm& c) { c.strIndirizzoScheda = "1"; },
         [](auto& c, auto& r) { return UpProtoCZLirnu(c, r); }, H("81 09 09 09 09 09 09 09 C8")},
        {"UpProtoCZLirnu", "Lirne", [](ContestoComm& c) { c.strIndirizzoScheda = "1"; },
         [](auto& c, auto& r) { return UpProtoCZLirnu(c, r); }, QByteArray(8, '\x09')},
        {"UpModemDorvo", "Dorvmini", nullptr, [](auto& c, auto& r) { return UpModemDorvo(c, r); }, QByteArray(58, '\x41')},
        {"UpTelefDorvo", "Dorvmaxim", nullptr, [](auto& c, auto& r) { return UpTelefDorvo(c, r, 22); },
         QByteArray(132, '\x17')},
        {"UpModem", "Kest", nullptr, [](auto& c, auto& r) { return UpModem(c, r); }, QByteArray(114, '0')},
        {"UpTelefoni", "Kest", nullptr, [](auto& c, auto& r) { return UpTelefoni(c, r); }, QByteArray(144, '1')},
        {"UpModemLirnu", "Tuvio", nullptr, [](auto& c, auto& r) { return UpModemLirnu(c, r); }, QByteArray(40, '\x05')},
        // The wireless block's length follows the installation's family.
        {"UpModemPask", "Pasq", nullptr, [](auto& c, auto& r) {
             // The images are new at each call, so nothing kept in them passes from one mutated
             // reply to the next. The family is fixed and has to agree with the row's model.
             PaskImmaginiModem img;
             return UpModemPask(c.strCodiceImp, img, famPasq, r);
         },
         QByteArray(1290, 'm')},
    };
}

}  // namespace codectest
