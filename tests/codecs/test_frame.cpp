// What every codec shares: the database it opens, the transaction, the stamp, the shared state it reads.

#include "support/CodecTest.h"

#include "codecs/StatoCodec.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "families/kest/codecs/CentraleKest.h"
#include "families/lirnu/codecs/IngressiLirnu.h"
#include "platform/db/Database.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QDir>
#include <QFile>

using namespace codectest;

namespace {

class FrameTest : public CodecTest {};

TEST_F(FrameTest, NoDatabaseOrNoValidCodeTouchesNothing)
{
    for (const QString& codice : {QString(kCodice), QString("1234"), QString("../../00001234"), QString()}) {
        ContestoCodec c;
        c.strCodiceImp = codice;
        c.intNumIngressi = 8;
        const RisultatoScarico giu = DownIngressi(c);
        EXPECT_FALSE(giu.ok) << codice.toStdString();
        EXPECT_FALSE(giu.errore.isEmpty());
        const RisultatoCarico su = UpIngressi(c, QByteArray(201, '\0'));
        EXPECT_FALSE(su.ok) << codice.toStdString();
        EXPECT_FALSE(su.salvato);
    }
    EXPECT_EQ(righeLog("Scarico.DownIngressi"), 4);
    EXPECT_EQ(righeLog("Carico.UpIngressi"), 4);
    EXPECT_EQ(QDir(folder.dataFolder()).entryList(QDir::Files), QStringList{"Anagraf.mdb"});
}

TEST_F(FrameTest, AFailureHalfWayLeavesEveryRowAsItWas)
{
    ContestoCodec c = impianto("Dorvmini");
    c.intNumIngressi = 8;
    QByteArray risposta = H("00") + DownIngressi(c).dati;
    for (int k = 0; k < 8; ++k) risposta[1 + 25 * k + 1] = char(9);  // every zone type 9
    esegui("CREATE TRIGGER rifiuta BEFORE UPDATE ON Zone WHEN NEW.Zona = 5 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QByteArray prima = file(), primaRegistro = registro();
    const RisultatoCarico su = UpIngressi(c, risposta);
    EXPECT_FALSE(su.ok);
    EXPECT_FALSE(su.salvato);
    EXPECT_TRUE(su.strDataCarico.isEmpty());
    EXPECT_EQ(file(), prima);  // zones 1 to 4 were written and rolled back
    EXPECT_EQ(registro(), primaRegistro);
    EXPECT_EQ(righeLog("Carico.UpIngressi"), 1);
}

TEST_F(FrameTest, StampFollowsTheDataOnly)
{
    ContestoCodec c = impianto("Kest");
    const QByteArray blocco = DownCentrale(c).dati;
    ASSERT_TRUE(QFile::remove(Percorso_Dati(kDbAnagraf)));
    const RisultatoCarico su = UpCentrale(c, blocco);
    EXPECT_FALSE(su.ok);
    EXPECT_TRUE(su.salvato);  // the rows are stored; the registry could not be stamped
    EXPECT_TRUE(su.strDataCarico.isEmpty());
    EXPECT_EQ(righeLog("Carico.UpCentrale"), 1);
}

TEST_F(FrameTest, StampIsTheStoredDateTime)
{
    ContestoCodec c = impianto("Dorvmaxim");
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    const RisultatoCarico su = UpZoneAnd(c, DownZoneAnd(c).dati + [&] {
        ContestoCodec secondo = c;
        secondo.intPrimoGruppo = 33;
        return DownZoneAnd(secondo).dati;
    }());
    ASSERT_TRUE(su.ok);
    const QDateTime quando = QDateTime::fromString(su.strDataCarico, "yyyy-MM-dd hh:mm:ss");
    ASSERT_TRUE(quando.isValid()) << su.strDataCarico.toStdString();
    EXPECT_GE(quando, prima);
    EXPECT_LE(quando, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(FrameTest, TheCurrentContextReadsTheSharedState)
{
    impianto("Dorvmaxim");
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = "Dorvmaxim";
    Imposta_LineaBus("0");
    StatoArchivi(Stato_Selezione()).intNumIngressi = 3;
    StatoCodec().intSeriale = 9;
    const RisultatoScarico zone = DownIngressi(FinestraProgrammazione::Contesto(Selezione()));
    ASSERT_TRUE(zone.ok);
    EXPECT_EQ(zone.dati.size(), 75);

    StatoCodec().intPrimoGruppo = 33;
    const RisultatoScarico gruppi = DownZoneAnd(FinestraProgrammazione::Contesto(Selezione()));
    ASSERT_TRUE(gruppi.ok);
    EXPECT_EQ(gruppi.dati.at(0), char(33));

    const ContestoCodec c = FinestraProgrammazione::Contesto(Selezione());
    EXPECT_EQ(c.strCodiceImp, kCodice);
    EXPECT_EQ(c.intNumIngressi, 3);
    EXPECT_EQ(Numero_Seriali("Dorvmaxim"), 3);
    EXPECT_EQ(Numero_Seriali("Dorvmini"), 2);
}

TEST_F(FrameTest, EncodingsOfTheKestBlock)
{
    EXPECT_EQ(Coppia_Decimale(7), "07");
    EXPECT_EQ(Coppia_Decimale(99), "99");
    EXPECT_TRUE(Coppia_Decimale(100).isEmpty());
    EXPECT_EQ(Coppia_Nibble(0), "00");
    EXPECT_EQ(Coppia_Nibble(200), "<8");
    EXPECT_EQ(Coppia_Nibble(255), "??");
    EXPECT_TRUE(Coppia_Nibble(256).isEmpty());
    EXPECT_EQ(Ingressi_Scheda_Lirnu("Lirna", "0"), 4);
    EXPECT_EQ(Ingressi_Scheda_Lirnu("Lirna", "A"), 8);
    EXPECT_EQ(Ingressi_Scheda_Lirnu("Dorvmini", "0"), -1);
}

}  // namespace
