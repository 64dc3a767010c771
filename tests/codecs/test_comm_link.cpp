// The runs that drive the transfer engine: the per-zone report codes of every Dorvo line and the callback
// request, end to end against the panel simulator on a pseudo-terminal.

#include "CommLink.h"

#include "common/Dizionario.h"
#include "families/Callback.h"
#include "families/Famiglia.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/CodiciDorvo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"

#include <QTest>
#include <filesystem>

using namespace codectest;
using testsupport::PanelSimulator;

namespace {

constexpr int kUpZona = 119;
constexpr int kDnZona = 121;
constexpr int kCallback = 137;

class CodiciZonaLink : public CommLinkTest {
protected:
    ContestoComm contesto;  // the installation selected, as the window or sequence passes it

    void SetUp() override
    {
        CommLinkTest::SetUp();
        collega("Dorvmini");
        contesto.strCodiceImp = kCodice;
        contesto.strTipoCentrale = "Dorvmini";
        esegui("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 3, 4, 3, '1.0')");
        for (int z = 1; z <= 4; ++z)
            esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Codici) VALUES (1, 3, ?, 2, 255)", {z});
        StatoComm().reset();
    }
};

TEST_F(CodiciZonaLink, UploadReadsEveryLineAndStoresItsCodes)
{
    sim->reply = [](const QByteArray& req) -> std::optional<QByteArray> {
        if (req.size() < 2 || quint8(req.at(0)) != kUpZona) return std::nullopt;
        switch (req.at(1)) {
        case 0: return H("77 00 01 00 01 02 03 04 05 06 07 08");
        case 1: return H("77 01 01 03 42 43 99 9F 00 00 00 00");
        default: return H("77 02 00");
        }
    };
    Segna_RileggiCodiciZona();
    bool fallito = false;
    Carica_Codici_CESA(contesto, fallito);
    EXPECT_FALSE(fallito);
    EXPECT_FALSE(Rileggi_CodiciZona());
    EXPECT_EQ(richieste(kUpZona), (QList<QByteArray>{H("77 00"), H("77 01"), H("77 02")}));  // no line 3 on Dorvmini
    EXPECT_EQ(colonna("SELECT Codici FROM Zone WHERE Seriale = 0 ORDER BY Zona"), (QVariantList{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(colonna("SELECT Codici FROM Zone WHERE Seriale = 1 ORDER BY Zona"), (QVariantList{42, 43, 99, 255}));
    EXPECT_FALSE(timbro("UpCodici200B").isEmpty());
    EXPECT_TRUE(Sessione().strDataCarico.isEmpty());  // line 2 had no node: no stamp from the last parse
}

TEST_F(CodiciZonaLink, UploadStopsAtAnUnansweredLine)
{
    sim->silent = true;
    Segna_RileggiCodiciZona();
    bool fallito = false;
    Carica_Codici_CESA(contesto, fallito);
    EXPECT_TRUE(fallito);
    EXPECT_FALSE(Rileggi_CodiciZona());
    EXPECT_EQ(colonna("SELECT COUNT(*) FROM Zone WHERE Codici <> 255").value(0).toInt(), 0);
}

TEST_F(CodiciZonaLink, UploadAfterATransferErrorReadsNothingAndSaysSo)
{
    Sessione_Scrittura().booErroreTrasf = true;
    bool fallito = false;
    Carica_Codici_CESA(contesto, fallito);
    EXPECT_TRUE(fallito) << "lines left unread are no success";
    EXPECT_TRUE(richieste(kUpZona).isEmpty());
}

TEST_F(CodiciZonaLink, DownloadSendsTheLinesFromTheLastOneWhenC200BCodesAreSet)
{
    esegui("UPDATE Modem SET Proto = 35");  // And 7 = 3
    esegui("UPDATE Zone SET Codici = 42 WHERE Seriale = 1 AND Zona = 2");
    bool fallito = false;
    Scarica_Codici_CESA(contesto, fallito);
    EXPECT_FALSE(fallito);
    EXPECT_TRUE(Rileggi_CodiciZona());
    EXPECT_EQ(Sessione().strEsitoScarico, kOK_MATE);
    QList<QByteArray> attese;
    for (int linea : {2, 1, 0}) {
        ContestoComm c;
        c.strCodiceImp = kCodice;
        c.intSerialeCodici = linea;
        attese << QByteArray(1, char(kDnZona)) + DownProtoCZ(c).dati;
    }
    EXPECT_EQ(attese[1], QByteArray(1, char(kDnZona)) + H("01 01 03 FF 42 FF FF FF FF FF FF"));
    EXPECT_EQ(richieste(kDnZona), attese);
}

TEST_F(CodiciZonaLink, DownloadSendsNothingWithoutC200BOrCodes)
{
    esegui("UPDATE Modem SET Proto = 3");
    esegui("UPDATE Zone SET Codici = 42, TipoIngresso = 5");  // a type that does not report
    Segna_RileggiCodiciZona();
    bool fallito = false;
    Scarica_Codici_CESA(contesto, fallito);
    esegui("UPDATE Zone SET TipoIngresso = 1");
    esegui("UPDATE Modem SET Proto = 4");
    Scarica_Codici_CESA(contesto, fallito);
    EXPECT_FALSE(fallito);
    EXPECT_FALSE(Rileggi_CodiciZona());
    EXPECT_TRUE(richieste(kDnZona).isEmpty());
}

TEST_F(CodiciZonaLink, DownloadFailuresStopTheRun)
{
    esegui("UPDATE Modem SET Proto = 3");
    esegui("UPDATE Zone SET Codici = 42, TipoIngresso = 16 WHERE Seriale = 0 AND Zona = 1");
    esegui("UPDATE Zone SET Codici = NULL WHERE Seriale = 1 AND Zona = 4");  // line 2 builds, line 1 does not
    bool fallito = false;
    Scarica_Codici_CESA(contesto, fallito);
    EXPECT_TRUE(fallito);
    EXPECT_EQ(richieste(kDnZona), (QList<QByteArray>{H("79 02 00")}));
    EXPECT_EQ(righeLog("Scarico.DownProtoCZ"), 1);

    sim->silent = true;  // now the panel does not acknowledge
    QTest::qWait(200);   // a poll already on the line is answered (with nothing pending) before the run
    esegui("UPDATE Zone SET Codici = 255 WHERE Seriale = 1 AND Zona = 4");
    const int prima = sim->requests.size();
    fallito = false;
    Scarica_Codici_CESA(contesto, fallito);
    EXPECT_TRUE(fallito);
    EXPECT_EQ(sim->requests.size(), prima);
    EXPECT_EQ(Sessione().strEsitoScarico, kKO_MATES);

    std::filesystem::remove(Percorso_Impianto(kCodice).toStdString());  // a database error
    fallito = false;
    Scarica_Codici_CESA(contesto, fallito);
    EXPECT_TRUE(fallito);
    EXPECT_EQ(righeLog("Scarica_Codici_CESA"), 1);
}

class CallbackLink : public CommLinkTest {
protected:
    QStringList eventi;
    void SetUp() override
    {
        CommLinkTest::SetUp();
        StatoComm().reset();
        AzioniCallback& a = Azioni_Callback();
        a.abilitaScheda = [this](bool on) { eventi << QStringLiteral("scheda %1").arg(on); };
        a.stato = [this](const QString& t) { eventi << "stato " + t; };
        a.disabChiama = [this] { eventi << "disab"; };
        a.abilChiama = [this] { eventi << "abil"; };
        a.abilitaCallback = [this] { eventi << "callback"; };
        a.didascaliaChiama = [this](const QString& t) { eventi << "chiama " + t; };
        a.abilitaChkCallback = [this](bool on) { eventi << QStringLiteral("chk %1").arg(on); };
    }
    void TearDown() override
    {
        Azioni_Callback().reset();
        CommLinkTest::TearDown();
    }
    // The operations-log rows as "action/object".
    QStringList operazioni() const
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openTable(QStringLiteral("Sistema")); !rs.eof(); rs.moveNext())
            out << rs.text("Parametro") + "/" + rs.text("Operazione");
        return out;
    }
    QStringList fine(const QString& esito) const
    {
        return {"scheda 0", esito, "scheda 1", "disab", "chiama " + Leggi_Dizionario(89), "chk 0", "abil", "callback",
                "stato " + Leggi_Dizionario(437)};
    }
};

TEST_F(CallbackLink, TypeARequestCarriesNoNumberAndEndsTheSession)
{
    collega("Lirni");
    Sessione_Scrittura().booAllarmiRicevuti = true;
    ScaricaCallback(Selezione(), false);
    EXPECT_EQ(richieste(kCallback), (QList<QByteArray>{H("89")}));
    EXPECT_EQ(operazioni(), (QStringList{"934/32", "217/32"}));  // then the end of the session
    QStringList attesi = fine({});
    attesi.removeAt(1);  // nothing shown on success
    EXPECT_EQ(eventi, attesi);
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_FALSE(Sessione().booAllarmiRicevuti);
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(Sessione().strEsitoScarico, Leggi_Dizionario(217).toLatin1());
}

TEST_F(CallbackLink, TypeBRequestCarriesThePackedNumber)
{
    collega("Tuvio");
    StatoComm().strNumCallback = "0123*#";
    ScaricaCallback(Selezione(), true);
    EXPECT_EQ(richieste(kCallback), (QList<QByteArray>{H("89 A1 23 BC 00 00 00 00 00 00 00 00 00")}));
    EXPECT_EQ(DatiCallback(famLirnu, true, QString(23, '9')).dati.size(), 12);
    EXPECT_FALSE(DatiCallback(famLirnu, true, QString(25, '9')).ok);
}

TEST_F(CallbackLink, RefusedRequestIsShownAndTheSessionEndsAllTheSame)
{
    collega("Lirni");
    sim->silent = true;
    ScaricaCallback(Selezione(), false);
    EXPECT_EQ(eventi, fine("stato " + Leggi_Dizionario(935).toUpper()));
    EXPECT_EQ(operazioni(), (QStringList{"217/32"}));  // the end of the session only
    EXPECT_FALSE(Sessione().booInLinea);
}

TEST_F(CallbackLink, WirelessNumberIsNotSentForItsUnknownPacking)
{
    collega("Pask");
    StatoComm().strNumCallback = "0123";
    ScaricaCallback(Selezione(), true);
    EXPECT_TRUE(richieste(kCallback).isEmpty());
    EXPECT_EQ(eventi, fine("stato " + Leggi_Dizionario(935).toUpper()));
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_EQ(DatiCallback(famPask, false, "0123").dati, QByteArray());  // type A needs no number
    EXPECT_TRUE(DatiCallback(famPask, false, "0123").ok);
}

}  // namespace
