// Replies of any length and content to the communicator parsers: stored whole or refused with nothing written.

#include "CodecTest.h"

#include "codecs/comm/dorvo/CodiciDorvo.h"
#include "codecs/comm/dorvo/ModemDorvo.h"
#include "codecs/comm/kest/ModemKest.h"
#include "codecs/comm/lirnu/CodiciLirnu.h"
#include "codecs/comm/lirnu/ModemLirnu.h"
#include "codecs/comm/lirnu/TelefoniLirnu.h"

#include <functional>
#include <random>

using namespace codectest;

namespace {

struct ParserComm {
    const char* nome;
    const char* modello;
    std::function<void(ContestoComm&)> contesto;
    std::function<RisultatoCarico(const ContestoComm&, const QByteArray&)> carica;
    QByteArray valida;
};

class RobustezzaComm : public CodecTest {};

TEST_F(RobustezzaComm, AnyReplyIsStoredWholeOrNotAtAll)
{
    const ParserComm parsers[] = {
        {"UpProtoCC", "Dorvmini", nullptr, [](auto& c, auto& r) { return UpProtoCC(c, r); }, QByteArray(49, '\x42')},
        {"UpProtoCZ", "Dorvmaxim", [](ContestoComm& c) { c.intSerialeCodici = 1; },
         [](auto& c, auto& r) { return UpProtoCZ(c, r); }, H("01 02 00 01 02 03 04 05 06 07 08 03 11 12 13 14 15 16 17 18")},
        {"UpTelefLirnu", "Lirni", [](ContestoComm& c) { c.intNumTelefono = 2; },
         [](auto& c, auto& r) { return UpTelefLirnu(c, r, 10); }, H("12 34 56 00 00 00 00 00 00 01 05")},
        {"UpProtoCCLirnu", "Tuvio", nullptr, [](auto& c, auto& r) { return UpProtoCCLirnu(c, r); }, QByteArray(15, '\x33')},
        {"UpProtoCZLirnu", "Lirne", [](ContestoComm& c) { c.strIndirizzoScheda = "1"; },
         [](auto& c, auto& r) { return UpProtoCZLirnu(c, r); }, QByteArray(8, '\x09')},
        {"UpModemDorvo", "Dorvmini", nullptr, [](auto& c, auto& r) { return UpModemDorvo(c, r); }, QByteArray(58, '\x41')},
        {"UpTelefDorvo", "Dorvmaxim", nullptr, [](auto& c, auto& r) { return UpTelefDorvo(c, r, 22); },
         QByteArray(132, '\x17')},
        {"UpModem", "Kest", nullptr, [](auto& c, auto& r) { return UpModem(c, r); }, QByteArray(114, '0')},
        {"UpTelefoni", "Kest", nullptr, [](auto& c, auto& r) { return UpTelefoni(c, r); }, QByteArray(144, '1')},
        {"UpModemLirnu", "Tuvio", nullptr, [](auto& c, auto& r) { return UpModemLirnu(c, r); }, QByteArray(40, '\x05')},
    };
    std::mt19937 caso(20241216);
    auto byte = [&] { return char(caso() & 0xFF); };
    for (const ParserComm& p : parsers) {
        SCOPED_TRACE(p.nome);
        QFile::remove(percorso());
        ContestoComm c;
        static_cast<ContestoCodec&>(c) = impianto(p.modello);
        if (p.contesto) p.contesto(c);
        if (QString(p.nome) == "UpProtoCZ")  // nodes 0 and 3 of line 1, four inputs each
            for (int n : {0, 3}) {
                esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite) VALUES (1, ?, 4, 0)", {n});
                for (int z = 1; z <= 4; ++z)
                    esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Codici) VALUES (1, ?, ?, 1, 255)", {n, z});
            }
        const RisultatoCarico buono = p.carica(c, p.valida);
        ASSERT_TRUE(buono.ok) << buono.errore.toStdString();
        for (int i = 0; i < 30; ++i) {
            QByteArray r;
            if (i < 10) {
                r.resize(int(caso() % 120));
                for (char& b : r) b = byte();
            } else {
                r = p.valida;
                for (int m = 0, n = 1 + int(caso() % 3); m < n; ++m) r[int(caso() % r.size())] = byte();
                if (i % 5 == 0) r.truncate(int(caso() % (r.size() + 1)));
                if (i % 7 == 0) r.append(byte());
            }
            const QByteArray prima = file(), primaRegistro = registro();
            const RisultatoCarico esito = p.carica(c, r);
            if (esito.ok) continue;
            EXPECT_FALSE(esito.salvato);
            EXPECT_TRUE(esito.strDataCarico.isEmpty());
            EXPECT_TRUE(file() == prima) << r.toHex(' ').toStdString();
            EXPECT_TRUE(registro() == primaRegistro);
        }
    }
}

}  // namespace
