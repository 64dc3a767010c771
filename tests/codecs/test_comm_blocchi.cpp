// Communicator blocks kept as the panel sent them (Dorvo, Kest, Lirnu): an upload followed by a download
// gives the panel back its own bytes; a wrong length writes nothing; a download before any upload sends nothing.

#include "support/CodecTest.h"

#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/lirnu/codecs/ModemLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "storage/Aggiorna.h"

#include <functional>

using namespace codectest;

namespace {

using Carica = std::function<RisultatoCarico(const ContestoComm&, const QByteArray&)>;
using Scarica = std::function<RisultatoScarico(const ContestoComm&)>;

struct Blocco {
    const char* nome;
    const char* modello;
    Carica carica;
    Scarica scarica;
    int lunghezza;          // of the reply the panel sends
    const char* timbro;     // the upload stamp of `Impianti`
    QList<int> sbagliate;   // reply lengths that are refused
    const char* preparazione = nullptr;
};

// Bytes 0..255 in a scrambled order, so that a slot or range moved to the wrong place shows.
QByteArray campione(int n, int seme)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) out += char((i * 37 + seme * 11 + 5) & 0xFF);
    return out;
}

std::vector<Blocco> blocchi()
{
    return {
        {"Dorvo block", "Dorvmini", [](auto& c, auto& r) { return UpModemDorvo(c, r); },
         [](auto& c) { return DownModemDorvo(c); }, 58, "UpModem", {0, 57, 59}},
        {"Dorvo numbers 22", "Dorvmini", [](auto& c, auto& r) { return UpTelefDorvo(c, r, 22); },
         [](auto& c) { return DownTelDorvo(c, 22); }, 132, "UpNumTel", {0, 131, 133, 180}},
        {"Dorvo numbers 30", "Dorvmaxim", [](auto& c, auto& r) { return UpTelefDorvo(c, r, 30); },
         [](auto& c) { return DownTelDorvo(c, 30); }, 180, "UpNumTel", {0, 132, 179, 181}},
        {"Kest block", "Kest", [](auto& c, auto& r) { return UpModem(c, r); }, [](auto& c) { return DownModem(c); },
         114, "UpModem", {0, 113, 115}},
        {"Kest numbers", "Kest", [](auto& c, auto& r) { return UpTelefoni(c, r); }, [](auto& c) { return DownTel(c); },
         144, "UpNumTel", {0, 143, 145}},
        {"Lirnu block", "Lirni", [](auto& c, auto& r) { return UpModemLirnu(c, r); },
         [](auto& c) { return DownModemLirnu(c); }, 77, "UpModem", {0}},
        {"Tuvio block", "Tuvio", [](auto& c, auto& r) { return UpModemLirnu(c, r); },
         [](auto& c) { return DownModemLirnu(c); }, 1, "UpModem", {0}},
        // The number field is built from the row: the row holds what the field decodes to.
        {"Lirnu number 3", "Lirne",
         [](auto& c, auto& r) {
             auto n = c;
             n.intNumTelefono = 2;
             return UpTelefLirnu(n, r, 10);
         },
         [](auto& c) {
             auto n = c;
             n.intNumTelefono = 2;
             return DownTelLirnu(n, 10);
         },
         11, "UpNumTel", {0, 10},
         "UPDATE NumTel SET Numero = '0331234567', Protocollo = 2 WHERE rowid = (SELECT rowid FROM NumTel ORDER BY "
         "rowid LIMIT 1 OFFSET 2)"},
    };
}

// The Lirnu number reply: a field the row decodes to, then the event-class byte.
QByteArray risposta(const Blocco& b, int seme)
{
    if (QByteArray(b.nome).startsWith("Lirnu number")) return H("A3 31 23 45 67 00 00 00 00 02") + char(0x80 | seme);
    return campione(b.lunghezza, seme);
}

class BlocchiComm : public CodecTest {
protected:
    ContestoComm c;
    void imposta(const Blocco& b)
    {
        QFile::remove(percorso());
        static_cast<ContestoCodec&>(c) = impianto(b.modello);
        if (b.preparazione) esegui(b.preparazione);
    }
    void senzaBlocchi()
    {
        esegui("UPDATE Modem SET Blocco_Modem = NULL");
        esegui("UPDATE NumTel SET Blocco_Numero = NULL, Flag_Classi = NULL");
    }
};

TEST_F(BlocchiComm, UploadThenDownloadGivesThePanelItsOwnBytes)
{
    for (const Blocco& b : blocchi()) {
        SCOPED_TRACE(b.nome);
        imposta(b);
        const QStringList decodificate = righe({"Modem", "NumTel"});
        const RisultatoCarico su = b.carica(c, risposta(b, 1));
        ASSERT_TRUE(su.ok) << su.errore.toStdString();
        EXPECT_EQ(su.strDataCarico, timbro(b.timbro));
        const RisultatoScarico giu = b.scarica(c);
        ASSERT_TRUE(giu.ok) << giu.errore.toStdString();
        EXPECT_EQ(giu.dati, risposta(b, 1));
        // A second upload replaces what was kept.
        ASSERT_TRUE(b.carica(c, risposta(b, 2)).ok);
        EXPECT_EQ(b.scarica(c).dati, risposta(b, 2));
        // Only the kept bytes changed: the decoded columns are as they were.
        senzaBlocchi();
        EXPECT_EQ(righe({"Modem", "NumTel"}), decodificate);
    }
}

TEST_F(BlocchiComm, DownloadBeforeAnyUploadSendsNothing)
{
    for (const Blocco& b : blocchi()) {
        SCOPED_TRACE(b.nome);
        imposta(b);
        const QByteArray prima = file();
        const RisultatoScarico giu = b.scarica(c);
        EXPECT_FALSE(giu.ok);
        EXPECT_TRUE(giu.dati.isEmpty());
        EXPECT_TRUE(giu.errore.contains("upload it first")) << giu.errore.toStdString();
        EXPECT_EQ(file(), prima);
    }
    // One slot missing of six is no block either.
    const Blocco kest = blocchi()[4];
    imposta(kest);
    ASSERT_TRUE(kest.carica(c, risposta(kest, 1)).ok);
    esegui("UPDATE NumTel SET Blocco_Numero = NULL WHERE rowid = (SELECT MAX(rowid) FROM NumTel)");
    EXPECT_FALSE(kest.scarica(c).ok);
    EXPECT_TRUE(kest.scarica(c).dati.isEmpty());
}

TEST_F(BlocchiComm, WrongLengthsWriteNothingAndKeepTheLastBlock)
{
    for (const Blocco& b : blocchi()) {
        SCOPED_TRACE(b.nome);
        imposta(b);
        ASSERT_TRUE(b.carica(c, risposta(b, 1)).ok);
        const QByteArray prima = file(), primaRegistro = registro();
        for (int n : b.sbagliate) {
            const RisultatoCarico su = b.carica(c, campione(n, 3));
            EXPECT_FALSE(su.ok) << n;
            EXPECT_FALSE(su.salvato);
            EXPECT_TRUE(su.strDataCarico.isEmpty());
        }
        EXPECT_EQ(file(), prima);
        EXPECT_EQ(registro(), primaRegistro);
        EXPECT_EQ(b.scarica(c).dati, risposta(b, 1));
    }
}

TEST_F(BlocchiComm, DorvoSlotsOfAnotherWidthAreNotSent)
{
    EXPECT_EQ(Larghezza_SlotDorvo(0), 22);
    EXPECT_EQ(Larghezza_SlotDorvo(1), 30);
    EXPECT_EQ(Larghezza_SlotDorvo(3), 30);
    static_cast<ContestoCodec&>(c) = impianto("Dorvmaxim");
    ASSERT_TRUE(UpTelefDorvo(c, campione(132, 1), 22).ok);
    const RisultatoScarico giu = DownTelDorvo(c, 30);  // the firmware class changed since the upload
    EXPECT_FALSE(giu.ok);
    EXPECT_TRUE(giu.dati.isEmpty());
    EXPECT_FALSE(DownTelDorvo(c, 24).ok);
    const QByteArray prima = file();
    EXPECT_FALSE(UpTelefDorvo(c, campione(144, 1), 24).ok);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(righeLog("Scarico.DownTelDorvo"), 2);
}

// The re-read before a download: the panel's six slots replace the kept ones, whose first two may be older
// than the panel's; no stamp.
TEST_F(BlocchiComm, NumberReReadTakesEverySlot)
{
    struct {
        const char* modello;
        int larghezza;
        Carica carica, rilegge;
        Scarica scarica;
    } casi[] = {
        {"Dorvmini", 22, [](auto& c, auto& r) { return UpTelefDorvo(c, r, 22); },
         [](auto& c, auto& r) { return UpTelef1_Dorvo(c, r, 22); }, [](auto& c) { return DownTelDorvo(c, 22); }},
        {"Kest", 24, [](auto& c, auto& r) { return UpTelefoni(c, r); }, [](auto& c, auto& r) { return UpTelef1(c, r); },
         [](auto& c) { return DownTel(c); }},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.modello);
        QFile::remove(percorso());
        static_cast<ContestoCodec&>(c) = impianto(k.modello);
        const int l = k.larghezza;
        ASSERT_TRUE(k.carica(c, campione(6 * l, 1)).ok);
        const QString stamp = timbro("UpNumTel");
        const RisultatoCarico r = k.rilegge(c, campione(6 * l, 2));
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        EXPECT_TRUE(r.strDataCarico.isEmpty());
        EXPECT_EQ(timbro("UpNumTel"), stamp);
        EXPECT_EQ(k.scarica(c).dati, campione(6 * l, 2));
        const QByteArray prima = file();
        EXPECT_FALSE(k.rilegge(c, campione(6 * l - 1, 3)).ok);
        EXPECT_EQ(file(), prima);
    }
}

TEST_F(BlocchiComm, BlockReReadTakesTheDiallerSettings)
{
    // Dorvo: bytes 1 to 6 and 8 to 10 of the panel's block.
    static_cast<ContestoCodec&>(c) = impianto("Dorvmini");
    const QByteArray nuovo = campione(58, 2);
    ASSERT_TRUE(UpModem1_Dorvo(c, nuovo).ok);  // nothing kept yet: the panel's block is kept whole
    EXPECT_EQ(DownModemDorvo(c).dati, nuovo);
    const QByteArray vecchio = campione(58, 1);
    ASSERT_TRUE(UpModemDorvo(c, vecchio).ok);
    const QString stamp = timbro("UpModem");
    const RisultatoCarico r = UpModem1_Dorvo(c, nuovo);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_TRUE(r.strDataCarico.isEmpty());
    EXPECT_EQ(timbro("UpModem"), stamp);
    EXPECT_EQ(DownModemDorvo(c).dati, nuovo.left(6) + vecchio.mid(6, 1) + nuovo.mid(7, 3) + vecchio.mid(10));
    EXPECT_FALSE(UpModem1_Dorvo(c, nuovo.left(57)).ok);

    // Kest: where its settings lie is not known, so the panel's block is taken whole.
    QFile::remove(percorso());
    static_cast<ContestoCodec&>(c) = impianto("Kest");
    ASSERT_TRUE(UpModem(c, campione(114, 1)).ok);
    const RisultatoCarico k = UpModem1(c, campione(114, 2));
    ASSERT_TRUE(k.ok);
    EXPECT_TRUE(k.strDataCarico.isEmpty());
    EXPECT_EQ(DownModem(c).dati, campione(114, 2));
    EXPECT_FALSE(UpModem1(c, campione(113, 2)).ok);
    EXPECT_EQ(DownModem(c).dati, campione(114, 2));
}

// An installation database of the release before the kept blocks gets their columns at the next start.
TEST_F(BlocchiComm, OlderDatabaseGetsTheColumnsAtStartUp)
{
    static_cast<ContestoCodec&>(c) = impianto("Dorvmini");
    esegui("ALTER TABLE Modem DROP COLUMN Blocco_Modem");
    esegui("ALTER TABLE NumTel DROP COLUMN Blocco_Numero");
    esegui("ALTER TABLE NumTel DROP COLUMN Flag_Classi");
    esegui("PRAGMA user_version = 1");
    EXPECT_FALSE(UpModemDorvo(c, campione(58, 1)).ok);
    const QStringList modem = righe({"Modem"}), numeri = righe({"NumTel"});

    Aggiorna_DB_Impianti();
    ASSERT_TRUE(UpModemDorvo(c, campione(58, 1)).ok);
    ASSERT_TRUE(UpTelefDorvo(c, campione(132, 1), 22).ok);
    EXPECT_EQ(DownModemDorvo(c).dati, campione(58, 1));
    EXPECT_EQ(DownTelDorvo(c, 22).dati, campione(132, 1));
    // The rows kept their values; the new columns come last, empty where nothing was uploaded.
    senzaBlocchi();
    auto senza = [](QStringList righe, const QString& coda) {
        for (QString& r : righe) {
            EXPECT_TRUE(r.endsWith(coda)) << r.toStdString();
            r.chop(coda.size());
        }
        return righe;
    };
    EXPECT_EQ(senza(righe({"Modem"}), "|<null>"), modem);
    EXPECT_EQ(senza(righe({"NumTel"}), "|<null>|<null>"), numeri);
}

}  // namespace
