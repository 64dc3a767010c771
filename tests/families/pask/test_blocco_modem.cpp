// The communicator block codec: what an upload stores, that a download gives back what the panel sent with
// the default per-event tables and the stored SMS texts, nothing before any upload, and the pieces.

#include "FixturePask.h"

#include "families/Famiglia.h"
#include "families/pask/codecs/BloccoModemPask.h"
#include "families/pask/stores/ModemPask.h"

using namespace pasktest;

namespace {

class BloccoModemPask : public FixturePask {
protected:
    PaskImmaginiModem img;  // the images the codec's calls go through
    // A block of the family's length with every byte its position modulo 200 and SMS text i "Sms<i>".
    static QByteArray blocco(int lunghezza, int testi)
    {
        QByteArray b(lunghezza, '\0');
        for (int p = 0; p < lunghezza; ++p) b[p] = char(p % 200);
        for (int i = 0; i < testi; ++i) {
            QByteArray t = "Sms" + QByteArray::number(i);
            t.append(40 - t.size(), '\0');
            b.replace(526 + 40 * i, 40, t);
        }
        return b;
    }
};

int byte(const QByteArray& b, int pos) { return static_cast<unsigned char>(b.at(pos - 1)); }

// Zeros would go as the panel's numbers, network, dialling and receivers: no block is built from none, nor
// from one of another length.
TEST_F(BloccoModemPask, WithoutAKeptBlockOfTheFamilysLengthNothingIsBuilt)
{
    for (const QByteArray& kept : {QByteArray(), QByteArray(1245, 'a'), QByteArray(1290, 'a')}) {
        SCOPED_TRACE(kept.size());
        esegui("UPDATE Modem SET Blocco_Modem = ?", {kept.isEmpty() ? QVariant() : QVariant(kept)});
        bool mancante = false;
        const RisultatoScarico r = DownModemPask(kCodice, img, famPask, &mancante);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.dati.isEmpty());
        EXPECT_TRUE(mancante) << "an upload must come first";
    }
    EXPECT_EQ(righeLog("DownModemPask"), 3);
}

TEST_F(BloccoModemPask, TheDownloadCarriesTheStoredTextsCutToTheirLength)
{
    ASSERT_TRUE(UpModemPask(kCodice, img, famPask, blocco(1246, 18)).ok);
    esegui("UPDATE MsgSms SET Testo = 'Testo ' || Codice");
    esegui("UPDATE MsgSms SET Testo = ? WHERE Codice = 1", {QString(45, 'x')});
    const RisultatoScarico r = DownModemPask(kCodice, img, famPask);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    ASSERT_EQ(r.dati.size(), 1246);
    EXPECT_EQ(byte(r.dati, 22 + 33), 18);  // event 33 of table A, its default whatever the panel sent
    EXPECT_EQ(r.dati.mid(526, 40), QByteArray(40, 'x'));
    EXPECT_EQ(r.dati.mid(566, 8), QByteArray("Testo 2\0", 8));
    EXPECT_EQ(r.dati.mid(526 + 40 * 17, 8), QByteArray("Testo 18", 8));
    EXPECT_EQ(r.dati.left(21), blocco(1246, 18).left(21));
}

TEST_F(BloccoModemPask, AnUploadedBlockGoesBackAsThePanelSentIt)
{
    for (const auto& [famiglia, lunghezza, testi] : {std::tuple{famPask, 1246, 18}, std::tuple{famPasq, 1290, 19}}) {
        SCOPED_TRACE(lunghezza);
        const QByteArray b = blocco(lunghezza, testi);
        const RisultatoCarico r = UpModemPask(kCodice, img, famiglia, b);
        ASSERT_TRUE(r.ok) << r.errore.toStdString();
        EXPECT_FALSE(r.strDataCarico.isEmpty());
        EXPECT_EQ(anagrafe("SELECT UpModem FROM Impianti WHERE CodiceImp = ?", {kCodice.toLongLong()}).isNull(), false);
        EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = ?", {testi}).toString(), "Sms" + QString::number(testi - 1));
        EXPECT_EQ(img.aPaskEventoA[0], 21);
        img = PaskImmaginiModem();

        const RisultatoScarico d = DownModemPask(kCodice, img, famiglia);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.dati, Con_TabellePredefinite(b));  // every undecoded byte kept, the per-event tables the defaults
        EXPECT_EQ(img.aPaskEventoA[0], 1);
    }
}

TEST_F(BloccoModemPask, AShortBlockOrAMissingTextRowStoresNothing)
{
    const QByteArray b = blocco(1246, 18);
    EXPECT_FALSE(UpModemPask(kCodice, img, famPask, b.left(1245)).ok);
    EXPECT_TRUE(valore("SELECT Blocco_Modem FROM Modem").isNull());

    esegui("DELETE FROM MsgSms WHERE Codice = 19");
    esegui("DELETE FROM MsgSms WHERE Codice = 18");  // 17 rows for 18 texts
    const RisultatoCarico r = UpModemPask(kCodice, img, famPask, b);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(valore("SELECT Blocco_Modem FROM Modem").isNull());
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 1").toString(), "");
    EXPECT_TRUE(anagrafe("SELECT UpModem FROM Impianti WHERE CodiceImp = ?", {kCodice.toLongLong()}).isNull());
}

TEST_F(BloccoModemPask, PiecesAreNumberedFortyBytesEach)
{
    for (const auto& [lunghezza, pezzi, ultimo] : {std::tuple{1246, 32, 6}, std::tuple{1290, 33, 10}}) {
        const QList<QByteArray> p = Pezzi_BloccoModemPask(QByteArray(lunghezza, 'a'));
        ASSERT_EQ(p.size(), pezzi);
        EXPECT_EQ(p.first().size(), 41);
        EXPECT_EQ(p.first().at(0), char(1));
        EXPECT_EQ(p.last().at(0), char(pezzi));
        EXPECT_EQ(p.last().size(), 1 + ultimo);
    }
}

}  // namespace
