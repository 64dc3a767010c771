// Replies of any length and content: every parser stores them whole or refuses them and writes nothing.

#include "TabellaParser.h"
#include "support/CodecTest.h"

#include <random>

using namespace codectest;

namespace {

class Robustezza : public CodecTest {};

TEST_F(Robustezza, AnyReplyIsStoredWholeOrNotAtAll)
{
    std::mt19937 caso(20240501);
    auto byte = [&] { return char(caso() & 0xFF); };
    for (const Parser& p : parsers()) {
        SCOPED_TRACE(p.nome);
        QFile::remove(percorso());
        ContestoCodec c = impianto(p.modello);
        if (p.contesto) p.contesto(c);
        if (p.preparazione) esegui(QString::fromLatin1(p.preparazione));
        const RisultatoCarico buono = p.carica(c, p.valida);
        ASSERT_TRUE(buono.ok) << buono.errore.toStdString();

        int accettate = 0;
        constexpr int kProve = 30;
        for (int i = 0; i < kProve; ++i) {
            QByteArray r;
            if (i < 10) {  // random replies of any length
                r.resize(int(caso() % 300));
                for (char& b : r) b = byte();
            } else {  // the valid reply with a few bytes changed, cut or grown
                r = p.valida;
                for (int m = 0, n = 1 + int(caso() % 3); m < n && !r.isEmpty(); ++m) r[int(caso() % r.size())] = byte();
                if (i % 5 == 0) r.truncate(int(caso() % (r.size() + 1)));
                if (i % 7 == 0) r.append(byte());
            }
            const QByteArray prima = file(), primaRegistro = registro();
            const RisultatoCarico esito = p.carica(c, r);
            if (esito.ok) {
                ++accettate;
                continue;
            }
            EXPECT_FALSE(esito.salvato);
            EXPECT_TRUE(esito.strDataCarico.isEmpty());
            EXPECT_EQ(file(), prima) << r.toHex(' ').toStdString();
            EXPECT_EQ(registro(), primaRegistro);
        }
        if (!p.tuttoAccettato) {
            EXPECT_LT(accettate, kProve);
        }
    }
}

}  // namespace
