/*
 * Builds the table of structure parsers, each wrapped so that it takes a context and a reply and
 * answers with a RisultatoCarico, whatever the parser itself returns. A row is run in a fixed
 * order: an installation of its model, the preparation statement if there is one, the context
 * changes if there are any, then the parser on the valid reply or on a mutation of it. Context,
 * prepared rows and reply describe the same node or board, so a change to one of them usually
 * needs a change to the others.
 */
#pragma once
// The structure parsers with a context and a reply each of them stores: the start of the robustness test's
// mutations and of the fuzz target's parser inputs.

#include "codecs/structure/Codec.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/InseritoriDorvo.h"
#include "families/dorvo/codecs/NodoIODorvo.h"
#include "families/dorvo/codecs/ParzializzatoriDorvo.h"
#include "families/dorvo/codecs/SettoriDorvo.h"
#include "families/dorvo/codecs/TastiereDorvo.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/kest/codecs/StatoKest.h"
#include "families/lirnu/codecs/BuzzerLirnu.h"
#include "families/lirnu/codecs/DescrizioniTuvio.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "families/lirnu/codecs/InseritoriLirnu.h"
#include "families/lirnu/codecs/TempiLirnu.h"
#include "families/lirnu/codecs/UsciteLirnu.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/RecordPask.h"
#include "families/progor/ProgOrCatene.h"
#include "support/Byte.h"

#include <functional>
#include <vector>

namespace codectest {

struct Parser {
    const char* nome;
    const char* modello;
    // Sets what the parser needs to know besides the installation, such as the size of a node or
    // the address of a board. It is empty where nullptr is given and must be tested before it is
    // called.
    std::function<void(ContestoCodec&)> contesto;
    std::function<RisultatoCarico(const ContestoCodec&, const QByteArray&)> carica;
    QByteArray valida;  // a reply the parser stores, the start of the mutations
    // A single statement, null when the new database is enough. Where it inserts a node, the
    // number is the one in the reply: 24 is the byte 18 hex for UpInseritori, 32 is 20 hex for
    // UpParzializzatori.
    const char* preparazione = nullptr;  // rows the installation database needs first
    // Set in the UpIngrDescLirnu row alone. A test that expects some of the mutations to be
    // refused has to leave such a row out of that expectation.
    bool tuttoAccettato = false;  // every reply is stored (text of any length): none is refused
};

inline QByteArray ripeti(int n, const QByteArray& parte)
{
    // A count of zero or less gives an empty array. The argument is one whole record, so ripeti(8,
    // ...) of a 25-byte record gives 200 bytes.
    QByteArray out;
    for (int i = 0; i < n; ++i) out += parte;
    return out;
}

// A wireless parser that answers with a flag or a state: ok when it took the reply.
inline RisultatoCarico preso(bool ok)
{
    // Nothing but the flag is set, so a refusal that comes through here carries no reason.
    RisultatoCarico r;
    r.ok = ok;
    return r;
}

// The table is built anew at each call. The lambdas capture nothing and the names are string
// literals, so a row can be copied and kept after the vector is gone.
inline std::vector<Parser> parsers()
{
    // Three rows share this node of 8 inputs and 11 outputs, and their replies are sized for it: 1
    // + 8 x 25 = 201 bytes for UpIngressi, 1 + 11 x 7 = 78 for UpOutput, while the UpNodoIO reply
    // ends in 08 0B, the same two counts. Changing a count here without the replies would leave
    // those rows with samples of the wrong length.
    auto nodo = [](ContestoCodec& c) { c.intNumIngressi = 8, c.intNumUscite = 11; };
    // The line number as text. It agrees with the first byte, 02, of the two replies that use it
    // and with Seriale 2 in their prepared rows.
    auto linea2 = [](ContestoCodec& c) { c.strSeriale = "2"; };
    return {
        {"UpIngressi", "Dorvmini", nodo, [](auto& c, auto& r) { return UpIngressi(c, r); },
         H("00") + ripeti(8, H("01 02 03 04 FF 00 00 00 01") + QByteArray(16, 'z'))},
        {"UpOutput", "Dorvmini", nodo, [](auto& c, auto& r) { return UpOutput(c, r); },
         H("00") + ripeti(11, H("01 02 03 00 00 00 01"))},
        {"UpNodoIO", "Dorvmini", nodo, [](auto& c, auto& r) { return RisultatoCarico(UpNodoIO(c, r)); }, H("00 21 08 0B")},
        {"UpSettori", "Dorvmaxim", nullptr, [](auto& c, auto& r) { return RisultatoCarico(UpSettori(c, r)); },
         H("0D") + ripeti(12, H("01 00 00") + QByteArray(16, 's')) + H("0D 0D 01 00") + QByteArray(16, 't')},
        {"UpZoneAnd", "Dorvmaxim", nullptr, [](auto& c, auto& r) { return UpZoneAnd(c, r); }, ripeti(64, H("01 01 02 03 02 04 05"))},
        {"UpTempiCicli", "Dorvmaxim", nullptr, [](auto& c, auto& r) { return UpTempiCicli(c, r); },
         H("02 03 01 02 01 65 06 01 02 02 66 0B 0C 00 0E 0F 10 11 12 01")},
        {"UpInseritori", "Dorvmaxim", linea2, [](auto& c, auto& r) { return UpInseritori(c, r); }, H("02 01 18 12 00 00 00 07"),
         "INSERT INTO Inseritori (Seriale, Nodo, Settori) VALUES (2, 24, 1)"},
        {"UpParzializzatori", "Dorvmaxim", linea2, [](auto& c, auto& r) { return UpParzializzatori(c, r); },
         H("02 01 20 12 11 01 00 00 00 00 07"), "INSERT INTO Parzializzatori (Seriale, Nodo, Settori) VALUES (2, 32, 1)"},
        {"UpTastiere", "Dorvmaxim", [](ContestoCodec& c) { c.strSeriale = "2", c.intNodo = 17; },
         [](auto& c, auto& r) { return UpTastiere(c, r); }, H("02 11 12 05 00 00 00 07")},
        {"UpOutLirnu", "Lirni", [](ContestoCodec& c) { c.strIndirizzoScheda = "1"; },
         [](auto& c, auto& r) { return UpOutLirnu(c, r); }, H("01 23 45 67 89 AB CD EF 55 55 21")},
        {"UpOutLirnu Tuvio", "Tuvio", [](ContestoCodec& c) { c.strIndirizzoScheda = "0"; },
         [](auto& c, auto& r) { return UpOutLirnu(c, r); }, B({67, 223, 0, 8, 8, 11, 12, 13, 0, 0, 200})},
        {"UpIngrLirnu", "Lirna", [](ContestoCodec& c) { c.strIndirizzoScheda = "2"; },
         [](auto& c, auto& r) { return UpIngrLirnu(c, r); }, B({1, 254, 1, 1, 1, 254, 254, 9, 3})},
        {"UpIngrLirnu Tuvio", "Tuvio", [](ContestoCodec& c) { c.strIndirizzoScheda = "A"; },
         [](auto& c, auto& r) { return UpIngrLirnu(c, r); }, QByteArray(17, '\x23')},
        {"UpInsLirnu", "Tuvio", nullptr, [](auto& c, auto& r) { return UpInsLirnu(c, r); }, QByteArray(12, '\x07')},
        {"UpBuzzer", "Tuvio", nullptr, [](auto& c, auto& r) { return UpBuzzer(c, r); }, H("FE 00")},
        {"UpBuzzer Lirnu", "Lirne", nullptr, [](auto& c, auto& r) { return UpBuzzer(c, r); }, H("D0")},
        {"UpTempiContegLirnu", "Lirne", [](ContestoCodec& c) { c.intVersioneNota = 1; },
         [](auto& c, auto& r) { return UpTempiContegLirnu(c, r); }, H("12 C3 3C")},
        {"UpIngrDescLirnu", "Tuvio", [](ContestoCodec& c) { c.strIndirizzoScheda = "3"; },
         [](auto& c, auto& r) { return UpIngrDescLirnu(c, r); }, QByteArray(64, 'd'), nullptr, true},
        {"UpCentrale", "Kest", nullptr, [](auto& c, auto& r) { return UpCentrale(c, r); },
         QByteArray("01020003" "02" "1>") + "01022503000501000200" + "01010200000000000008" + "60=041" + QByteArray(14, '0') +
             "12003801"},
        {"UpStImpianto", "Kest", nullptr, [](auto& c, auto& r) { return RisultatoCarico(UpStImpianto(c, r)); },
         QByteArray(98, '0')},
        // The wireless blocks. A node entry reporting an empty slot removes the node: a reply it took.
        {"PaskUpNodoIO", "Pask", nullptr,
         [](auto& c, auto& r) {
             // An empty slot is tested first, so that this result does not go through the
             // conversion and count as a refusal. The 5 passed in is also the first byte of the
             // valid reply.
             const RisultatoNodoPask n = PaskUpNodoIO(c.strCodiceImp, 1, 5, r);
             return n.vuoto ? preso(true) : RisultatoCarico(n);
         },
         H("05 22 02 10 03 00")},
        {"PaskUpSettori", "Pask", nullptr,
         [](auto& c, auto& r) {
             // New images at each call keep one reply's result independent of the replies before
             // it.
             PaskImmagini img;
             return PaskUpSettori(c.strCodiceImp, img, r);
         },
         H("0F 04 29 00 01 02 03 04 05 00 01 09")},
        {"PaskUpSettoriDesc", "Pasq", nullptr,
         [](auto& c, auto& r) {
             // The reply is four names padded to ten characters, 40 bytes, and the prepared
             // statement sets Max_Settori to 4 to agree with it. A fifth name would need both
             // changed.
             PaskImmagini img;
             return PaskUpSettoriDesc(c.strCodiceImp, img, r);
         },
         QByteArray("Ingresso  Garage    Giardino  Cantina   "), "UPDATE Centrale SET Max_Settori = 4"},
        {"PaskUpDevName", "Pask", nullptr, [](auto& c, auto& r) { return PaskUpDevName(c.strCodiceImp, 0, 0, r); },
         H("00 00") + "Centrale  "},
        {"PaskUpStatoSettori", "Pask", nullptr,
         [](auto& c, auto& r) { return preso(PaskUpStatoSettori(c.strCodiceImp, r, true).has_value()); },
         H("01 00 01 00") + QByteArray(17, '\0')},
        {"PaskUpChain", "Pask", nullptr, [](auto& c, auto& r) { return PaskUpChain(c.strCodiceImp, r); },
         H("03 04 01 01") + ripeti(24, H("02 01 08 1E"))},
        {"UpWeekTuvio", "Tuvio", nullptr, [](auto& c, auto& r) {
             // The programme state is thrown away after the call; the row reports just whether the
             // parser took the reply.
             StatoProgOrPask s;
             return preso(UpWeekTuvio(c.strCodiceImp, s, r));
         },
         H("10 21 12 03 14 25 06")},
        {"UpJobTuvio", "Tuvio", nullptr, [](auto& c, auto& r) { return preso(UpJobTuvio(c.strCodiceImp, r, 1)); },
         H("01") + ripeti(8, H("01 08 1E 02 FF FF"))},
    };
}

}  // namespace codectest
