// Replies of any length and content to the communicator parsers: stored whole or refused with nothing written.

#include "support/CodecTest.h"

#include "TabellaComm.h"

#include <random>

using namespace codectest;

namespace {

class RobustezzaComm : public CodecTest {};

TEST_F(RobustezzaComm, AnyReplyIsStoredWholeOrNotAtAll)
{
    std::mt19937 caso(20241216);
    auto byte = [&] { return char(caso() & 0xFF); };
    for (const ParserComm& p : parsersComm()) {
        SCOPED_TRACE(p.nome);
        QFile::remove(percorso());
        ContestoComm c;
        static_cast<ContestoCodec&>(c) = impianto(p.modello);
        if (p.contesto) p.contesto(c);
        for (const QByteArray& sql : p.preparazione) esegui(QString::fromLatin1(sql));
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
