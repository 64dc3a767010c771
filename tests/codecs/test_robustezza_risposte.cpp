// Replies of any length and content to the parsers above the codecs: a refused one leaves the installation
// database, the registry and the event archive as they were; a taken one is within its ranges. The uploads
// through the link get theirs from the panel on the in-process line.

#include "CommLink.h"
#include "TabellaRisposte.h"

#include "storage/Schema.h"

#include <QFile>
#include <random>

using namespace codectest;

namespace {

// A question a parser asks is declined: nobody is at the keyboard.
class RobustezzaRisposte : public CommLinkTest {
protected:
    static QByteArray eventi()
    {
        QFile f(Percorso_Dati(kDbEventi));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The valid reply, then random ones of any length and the valid one with a few bytes changed, cut or grown.
    static std::vector<QByteArray> mutazioni(const QByteArray& valida, std::mt19937& caso)
    {
        auto byte = [&] { return char(caso() & 0xFF); };
        std::vector<QByteArray> out;
        for (int i = 0; i < 30; ++i) {
            QByteArray r;
            if (i < 10) {
                r.resize(int(caso() % 300));
                for (char& b : r) b = byte();
            } else {
                r = valida;
                for (int m = 0, n = 1 + int(caso() % 3); m < n && !r.isEmpty(); ++m) r[int(caso() % r.size())] = byte();
                if (i % 5 == 0) r.truncate(int(caso() % (r.size() + 1)));
                if (i % 7 == 0) r.append(byte());
            }
            out.push_back(r);
        }
        return out;
    }
    void prepara(const char* modello, const std::vector<QByteArray>& preparazione, const QString& codice = kCodice)
    {
        QFile::remove(percorso(codice));
        QFile::remove(Percorso_Dati(kDbEventi));
        schema::Crea_Archivio(Percorso_Dati(kDbEventi), schema::Archivio::Eventi);
        impianto(QString::fromLatin1(modello), codice);
        for (const QByteArray& sql : preparazione) esegui(QString::fromLatin1(sql), {}, codice);
    }
    // Runs `leggi` on the reply: a taken reply within its ranges, or a refused one that wrote nothing.
    template <typename F>
    bool prova(const QByteArray& r, F&& leggi, const QString& codice = kCodice)
    {
        const QByteArray prima = file(codice), primaRegistro = registro(), primaEventi = eventi();
        const Letto l = leggi();
        if (l.preso) {
            EXPECT_TRUE(l.fuori.isEmpty()) << l.fuori.toStdString() << " from " << r.toHex(' ').toStdString();
            return true;
        }
        EXPECT_TRUE(l.fuori.isEmpty()) << l.fuori.toStdString();
        EXPECT_TRUE(file(codice) == prima) << r.toHex(' ').toStdString();
        EXPECT_TRUE(registro() == primaRegistro) << r.toHex(' ').toStdString();
        EXPECT_TRUE(eventi() == primaEventi) << r.toHex(' ').toStdString();
        return false;
    }
};

TEST_F(RobustezzaRisposte, AnyReplyIsTakenWithinItsRangesOrRefusedWithNothingWritten)
{
    std::mt19937 caso(20250311);
    for (const Risposta& p : risposte()) {
        SCOPED_TRACE(p.nome);
        const QString codice = p.codice ? QString::fromLatin1(p.codice) : QString(kCodice);
        prepara(p.modello, p.preparazione, codice);
        const auto leggi = [&](const QByteArray& r) { return [&, r] { return p.leggi(codice, r); }; };
        if (prova(p.valida, leggi(p.valida), codice) == p.maiPreso) {
            ADD_FAILURE() << (p.maiPreso ? "a reply taken" : "the valid reply refused");
            continue;
        }
        int prese = 0;
        for (const QByteArray& r : mutazioni(p.valida, caso)) prese += prova(r, leggi(r), codice);
        if (p.maiPreso) {
            EXPECT_EQ(prese, 0);
        }
    }
}

TEST_F(RobustezzaRisposte, AnyReplyThroughTheLinkIsTakenWithinItsRangesOrRefusedWithNothingWritten)
{
    std::mt19937 caso(20250312);
    for (const RispostaLinea& p : risposteLinea()) {
        SCOPED_TRACE(p.nome);
        if (sim) sim->stop();
        sim.reset();
        linea.reset();
        QFile::remove(percorso());
        QByteArray risposta;
        collega(QString::fromLatin1(p.modello)).reply = [&](const QByteArray& req) -> std::optional<QByteArray> {
            return req.left(1) + risposta;
        };
        for (const QByteArray& sql : p.preparazione) esegui(QString::fromLatin1(sql));
        const auto carica = [&](const QByteArray& r) {
            return [&, r] {
                risposta = r;
                return p.carica(kCodice);
            };
        };
        EXPECT_TRUE(prova(p.valida, carica(p.valida)));
        for (const QByteArray& r : mutazioni(p.valida, caso)) prova(r, carica(r));
    }
}

}  // namespace
