// The codes and keys window end to end: its transfer menu drives the link on the in-process line
// against the panel simulator, and the code download window carries an installation-code change through.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "programming/Attivatori.h"
#include "programming/FrmAttivatori.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/ContaSync.h"
#include "support/Schermate.h"

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace {

// A control of the window by its name.
template <class W>
W* Controllo(QWidget* f, const char* nome)
{
    W* w = f->findChild<W*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

class Attivatori : public AmbienteCodici {
protected:
    void TearDown() override
    {
        Chiudi_Finestre();
        AmbienteCodici::TearDown();
    }
    FrmAttivatori* Apri(int pagina)
    {
        intPagina() = qint16(pagina);
        Chiudi_Finestre();  // a window opened before is unloaded, as the navigation does
        Elabora();
        Mostra_Form(QStringLiteral("FrmAttivatori"));
        Elabora();
        auto* f = qobject_cast<FrmAttivatori*>(Finestra_Attiva());
        EXPECT_NE(f, nullptr);
        return f;
    }
    static void Si() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1")); }
    QString Stato(FrmAttivatori* f) { return f->PMessaggi->text(); }
    QStringList Log() { return RigheOperaz({"Parametro", "Operazione", "CodiceImpianto"}); }
    // The users page of a Pask panel of `aree` areas after the upload of the two users the panel answers with
    // for users 4 and 5 (the first marked as followed by another).
    FrmAttivatori* Carica_Utenti(int aree, const QByteArray& primo, const QByteArray& secondo)
    {
        Impianto(QStringLiteral("Pask"));
        LimitiImpianto(Stato_Selezione()).intLimSettori = qint16(aree);
        StatoArchivi(Stato_Selezione()).intMaxSettori = qint16(aree);
        risposte[B({37, 4})] = {primo};
        risposte[B({37, 5})] = {secondo};
        Collega();
        FrmAttivatori* f = Apri(2);
        if (!f) return nullptr;
        Si();
        f->MnuCarica_Click();
        return f;
    }
    QString Registro(const char* colonna, const QString& codice = kCodice)
    {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna),
                      {codice.toLongLong()})
            .toString();
    }
};

TEST_F(Attivatori, DorvoKeysGoInFramesOfTenAndComeBackByTheReadBack)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    for (int i = 3; i < 3 + 25; ++i)
        Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore) VALUES (?, 1, 1, 1, 2, ?, ?)",
               {i, i, QStringLiteral("K%1").arg(i)});
    Esegui("UPDATE Chiavi SET Antirapina = 8 WHERE Indice = 5");
    Collega();
    // The panel keeps what it is sent and gives it back ten records to a reply, then the end mark.
    QList<QByteArray> tenute;
    // The panel names key 3 its own way: the stored rows then show they came from the read-back.
    scarico = [&](const QByteArray& r) {
        QByteArray dati = r.mid(1);
        if (quint8(dati.at(0)) == 3) dati.replace(6, 5, "PANEL");
        if (!tenute.contains(dati)) tenute << dati;
    };
    FrmAttivatori* f = Apri(2);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    int seguente = 0;
    sim->reply = [&, base = sim->reply](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 33) {
            seguente = 0;
            return B({33}) + (tenute.isEmpty() ? QByteArray(1, 'F') : tenute.value(0));
        }
        if (quint8(req.at(0)) == 50) return B({50}) + (++seguente < tenute.size() ? tenute.value(seguente) : QByteArray(1, 'F'));
        return base(req);
    };
    Si();
    f->MnuScarica_Click();
    const auto frames = Richieste(65);
    ASSERT_EQ(frames.size(), 3) << LogErrori().toStdString();
    EXPECT_EQ(frames[0].size(), 1 + 220);
    EXPECT_EQ(frames[2].size(), 1 + 5 * 22);
    EXPECT_EQ(Stato(f), "Download completed and read back: Keys");
    EXPECT_EQ(Log(), (QStringList{"241/548/42", "240/548/42"}));
    EXPECT_FALSE(Registro("DownChiavi").isEmpty());
    EXPECT_FALSE(Registro("UpChiavi").isEmpty());
    EXPECT_EQ(Valore(Db(), "SELECT COUNT(*) FROM Chiavi WHERE Indice >= 3").toInt(), 25);
    EXPECT_EQ(Valore(Db(), "SELECT Portatore FROM Chiavi WHERE Indice = 3").toString(), "PANEL           ");
    EXPECT_EQ(Valore(Db(), "SELECT Portatore FROM Chiavi WHERE Indice = 27").toString(), "K27             ");
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(Indice) FROM Chiavi WHERE Antirapina <> 0").toString(), "5")
        << "the hold-up attribute goes out with its key and so survives the read-back";
    EXPECT_EQ(Controllo<QTableWidget>(f, "GridKeyDorvo")->rowCount(), 25);
}

// The keys page of a 24-sector installation stays open while another installation, of three sectors, is
// chosen: the key's sector boxes and its grid row keep to the window's installation, and Save stores the key
// as edited.
TEST_F(Attivatori, AKeysSectorsFollowItsOwnInstallationWhenAnotherIsChosen)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    StatoArchivi(Stato_Selezione()).intMaxSettori = 24;  // as its card read them
    Esegui("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Livello, Settore, Portatore) VALUES (3, 1, 1, 1, 2, 1, 'ANNA')");
    FrmAttivatori* f = Apri(2);
    ASSERT_TRUE(f);
    AggiungiImpianto(43, QStringLiteral("Lirni"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000043")), QStringLiteral("Lirni")));
    ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Lirni"), QStringLiteral("Rossi"), QStringLiteral("7")));

    auto* griglia = Controllo<QTableWidget>(f, "GridKeyDorvo");
    ASSERT_TRUE(griglia && griglia->item(0, 0));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualItemRect(griglia->item(0, 0)).center());
    auto* ventuno = Controllo<QCheckBox>(f, "ChkSettore_20");
    ASSERT_TRUE(ventuno && ventuno->isVisibleTo(f));
    EXPECT_TRUE(ventuno->isEnabled());
    QTest::mouseClick(ventuno, Qt::LeftButton, {}, QPoint(4, ventuno->height() / 2));
    EXPECT_EQ(griglia->item(0, 2)->text(), "1-21");
    f->CmdSalva->click();
    Elabora();
    EXPECT_EQ(Valore(Db(), "SELECT Settore FROM Chiavi WHERE Indice = 3").toInt(), 1 | (1 << 20));
}

// A page that holds nothing the panel would take sends nothing and says so: no download is reported, stamped,
// logged or read back over the PC's records. A Kest keys table cut short is a failure, not a short block.
struct CasoVuoto {
    const char* modello;
    const char* sql;   // leaves the page without anything to send
    int testo;         // the status text
    bool fallito;      // the failure text, 219 and the page

    friend void PrintTo(const CasoVuoto& c, std::ostream* os) { *os << c.modello; }
};
class PaginaVuota : public Attivatori, public ::testing::WithParamInterface<CasoVuoto> {};

TEST_P(PaginaVuota, SendsNothingAndReportsNoDownload)
{
    const CasoVuoto c = GetParam();
    Impianto(QString::fromLatin1(c.modello));
    Esegui(QString::fromLatin1(c.sql));
    Collega();
    FrmAttivatori* f = Apri(2);
    ASSERT_TRUE(f);
    Si();
    f->MnuScarica_Click();
    EXPECT_TRUE(Richieste(65).isEmpty());
    EXPECT_TRUE(Richieste(69).isEmpty());
    EXPECT_TRUE(Richieste(33).isEmpty() && Richieste(37).isEmpty()) << "no read-back";
    const QString atteso = c.fallito ? Leggi_Dizionario(c.testo).trimmed() + ' ' + f->Didascalia_Tab() : Leggi_Dizionario(c.testo);
    EXPECT_EQ(Stato(f), atteso);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(Registro("DownChiavi").isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PaginaVuota,
    ::testing::Values(CasoVuoto{"Dorvmaxim", "DELETE FROM Chiavi WHERE Indice >= 3", 807, false},
                      CasoVuoto{"Pask", "DELETE FROM Chiavi WHERE UsrCode >= 4", 807, false},
                      CasoVuoto{"Kest", "DELETE FROM Chiavi WHERE IdRiga = (SELECT MAX(IdRiga) FROM Chiavi)", 219, true}));

// The codes request names no block: a selector left by the users upload must not reach it, or the panel
// answers another block (or nothing) and the codes are never read.
TEST_F(Attivatori, CodesUploadAfterTheUsersAsksForTheCodesBlock)
{
    Impianto(QStringLiteral("Pask"));
    risposte[B({37, 4})] = {B({4}) + "ANNA      " + B({1, 1})};
    risposte[B({37})] = {"99887700000042"};
    Collega();
    FrmAttivatori* f = Apri(2);
    ASSERT_TRUE(f);
    Si();
    f->MnuCarica_Click();
    ASSERT_EQ(Stato(f), "Upload completed: Keys") << LogErrori().toStdString();
    f->SSTab1->setCurrentIndex(0);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Richieste(37).value(1), B({37}));
    EXPECT_EQ(Stato(f), "Upload completed: Access codes") << LogErrori().toStdString();
    EXPECT_EQ(Codice("CodInstalla"), "998877");
}

// A new installation code waiting for Save is not what the codes download sends: the panel keeps the
// registry's code and the read-back is taken.
TEST_F(Attivatori, CodesDownloadSendsTheRegistrysCodeNotOneWaitingForSave)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    risposte[B({37})] = {"12345600000042"};
    Accedi(2);
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    // Entered with no panel connected, the new code waits for Save.
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00001234"), QStringLiteral("cmdOK"));
    f->LblCodiceImp_Click();
    ASSERT_EQ(f->LblCodiceImp->text(), "00001234");
    Collega();
    Si();
    f->MnuScarica_Click();
    EXPECT_EQ(Richieste(69).value(0).mid(1), QByteArray("12345600000042"));
    EXPECT_EQ(Stato(f), "Download completed and read back: Access codes") << LogErrori().toStdString();
    EXPECT_EQ(Log(), (QStringList{"241/524/42", "240/524/42"}));
}

TEST_F(Attivatori, CodesDownloadNeedsARightAndAnUnarmedPanel)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Collega();
    for (int livello : {3, 5}) {
        Accedi(livello);
        FrmAttivatori* f = Apri(1);
        ASSERT_TRUE(f);
        f->Abilita_Trasferimento();
        EXPECT_FALSE(f->MnuScarica->isEnabled()) << livello;
        f->MnuScarica_Click();  // the handler checks again
        EXPECT_TRUE(Richieste(69).isEmpty());
    }
    Accedi(2);
    FrmAttivatori* f = Apri(2);
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled()) << "keys need level 1";
    EXPECT_EQ(Risposte_InAttesa(), 0);
}

// The keys and users pages are the installer grade's: a page forced open at level 5 uploads nothing into them,
// while the codes page uploads at every level.
TEST_F(Attivatori, KeysUploadIsTheInstallerGradesAlone)
{
    Impianto(QStringLiteral("Pask"));
    risposte[B({37, 4})] = {B({4}) + "ANNA      " + B({1, 1})};
    risposte[B({37})] = {"11223300000042"};
    Collega();
    Accedi(5);
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuCarica->isEnabled());
    Si();
    f->MnuCarica_Click();
    EXPECT_TRUE(Richieste(37).isEmpty());
    EXPECT_EQ(Stato(f), Leggi_Dizionario(testiFrame::kLivello));
    EXPECT_EQ(Risposte_InAttesa(), 1) << "no confirmation asked";
    Svuota_Risposte();

    f->SSTab1->setCurrentIndex(0);
    f->Abilita_Trasferimento();
    EXPECT_TRUE(f->MnuCarica->isEnabled());
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Richieste(37), QList<QByteArray>{B({37})});
    EXPECT_EQ(Codice("TeleSorvegl"), "112233");
}

TEST_F(Attivatori, KestCodesDownloadSendsTheOtherGradesLengthAsThePanelReportedIt)
{
    Impianto(QStringLiteral("Kest"), QStringLiteral("1234"), QStringLiteral("98765"));
    const QByteArray pannello = "00" "04" "01020304" "0000" "03" "010101000000" "0000000000000402" "0000000000000000";
    risposte[B({37})] = {pannello};
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Si();
    f->MnuScarica_Click();
    ASSERT_EQ(Richieste(69).size(), 1) << LogErrori().toStdString();
    EXPECT_EQ(Richieste(69)[0].mid(1),
              QByteArray("00" "04" "01020304" "0000" "03" "000000000000" "0000000000000402" "0000000000000000"));
    EXPECT_EQ(Stato(f), "Download completed and read back: Access codes");
    EXPECT_EQ(Log(), (QStringList{"241/524/42", "240/524/42"}));
    EXPECT_EQ(Codice("CodInstalla"), "1234");
}

TEST_F(Attivatori, PaskUsersUploadStopsAtTheLastUserAndDownloadSkipsMissingOnes)
{
    FrmAttivatori* f = Carica_Utenti(4, B({0x84}) + "ANNA      " + B({1, 1}), B({6}) + "BRUNO     " + B({0, 2}));
    ASSERT_TRUE(f);
    EXPECT_EQ(Richieste(37).size(), 2) << LogErrori().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(UsrCode || ':' || UsrNoun, ',') FROM Chiavi WHERE UsrCode >= 4").toString(),
              "4:ANNA      ,6:BRUNO     ");
    EXPECT_EQ(Stato(f), "Upload completed: Keys");

    // The same users on a panel of eight areas: the four-area texts stored still send their areas, bit by bit.
    LimitiImpianto(Stato_Selezione()).intLimSettori = 8;
    Si();
    f->MnuScarica_Click();
    const auto blocchi = Richieste(69);
    ASSERT_EQ(blocchi.size(), 2) << LogErrori().toStdString();
    EXPECT_EQ(quint8(blocchi[0].at(1)), 4);
    EXPECT_EQ(quint8(blocchi[1].at(1)), 6);
    EXPECT_EQ(quint8(blocchi[0].at(13)), 1);
    EXPECT_EQ(quint8(blocchi[1].at(13)), 2);
}

// An eight-area panel's users come back as they went: an upload, then a download, keeps areas 5 to 8.
TEST_F(Attivatori, PaskUsersOfEightAreasKeepEveryAreaThroughUploadAndDownload)
{
    FrmAttivatori* f = Carica_Utenti(8, B({0x84}) + "ANNA      " + B({1, 0xFF}), B({5}) + "BRUNO     " + B({1, 0xA0}));
    ASSERT_TRUE(f);
    ASSERT_EQ(Stato(f), "Upload completed: Keys") << LogErrori().toStdString();
    EXPECT_EQ(Valore(Db(), "SELECT group_concat(UsrArea, ',') FROM Chiavi WHERE UsrCode >= 4").toString(), "111111111,000000101");
    emit Controllo<QTableWidget>(f, "GridKeyPask")->cellClicked(0, 0);
    EXPECT_TRUE(Controllo<QCheckBox>(f, "ChkUsrAreaAll")->isChecked());
    EXPECT_TRUE(Controllo<QCheckBox>(f, "ChkUsrAreaSel_7")->isChecked());
    Si();
    f->MnuScarica_Click();
    const auto blocchi = Richieste(69);
    ASSERT_EQ(blocchi.size(), 2) << LogErrori().toStdString();
    EXPECT_EQ(quint8(blocchi[0].at(13)), 0xFF);
    EXPECT_EQ(quint8(blocchi[1].at(13)), 0xA0);
}

TEST_F(Attivatori, TuvioReadersTimeOutKeepsTheFirstBlockAndLogsNothing)
{
    Impianto(QStringLiteral("Tuvio"));
    QByteArray lettori = B({64});
    for (int i = 0; i < 8; ++i) lettori += B({0, i + 1, 15});
    risposte[B({33, 64})] = {lettori};
    Collega();
    FrmAttivatori* f = Apri(3);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->SSTab1->currentIndex(), 2);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Valore(Db(), "SELECT Settore FROM Chiavi WHERE Tipo = 12 AND Indice = 8").toInt(), 8);
    EXPECT_EQ(Stato(f), Leggi_Dizionario(162));
    EXPECT_TRUE(Log().isEmpty());
}

// The readers page has no download stamp: a download there leaves the download date the keys page showed.
TEST_F(Attivatori, TuvioReadersDownloadLeavesTheDownloadDateAsItWas)
{
    Impianto(QStringLiteral("Tuvio"));
    {
        platform::db::Database an(Percorso_Dati(kDbAnagraf));
        an.execute("UPDATE Impianti SET DownChiavi = '2026-01-02 03:04:00' WHERE CodiceImp = 42");
    }
    for (int selettore : {64, 65}) {
        QByteArray stati = B({selettore});
        for (int i = 0; i < 8; ++i) stati += B({0, 1, 15});
        risposte[B({33, selettore})] = {stati};
    }
    for (int selettore : {192, 193}) risposte[B({33, selettore})] = {B({selettore}) + QByteArray(64, 'N')};
    Collega();
    FrmAttivatori* f = Apri(2);
    ASSERT_TRUE(f);
    const QString giu = QStringLiteral("02/01/2026     03:04");
    ASSERT_EQ(f->LblUSD->text(), giu);
    Voce(f, QStringLiteral("MnuProgAttivatori_3"))->trigger();
    ASSERT_EQ(f->SSTab1->currentIndex(), 2);
    Si();
    f->MnuScarica_Click();
    EXPECT_EQ(Richieste(65).size(), 4) << LogErrori().toStdString();
    EXPECT_EQ(Stato(f), "Download completed and read back: Keys DK") << "the read-back ran";
    EXPECT_EQ(f->LblUSD->text(), giu);
    EXPECT_EQ(Registro("DownChiavi"), "2026-01-02 03:04:00");
}

// ---- the installation-code change

class CambioCodice : public Attivatori {
protected:
    // The panel answers "UP_CODICI" with the installation code it was last sent.
    void Pannello(const QByteArray& accesso, bool prende = true)
    {
        risposte[B({37})] = {accesso + "00000042"};
        scarico = [this, accesso, prende](const QByteArray& r) {
            if (prende && quint8(r.at(0)) == 69) risposte[B({37})] = {accesso + r.mid(7, 8)};
        };
    }
    void Cambia(FrmAttivatori* f, const QString& nuovo)
    {
        Accoda_Testo(QStringLiteral("FrmLogin"), nuovo, QStringLiteral("cmdOK"));
        if (nuovo != kCodice) Si();
        f->LblCodiceImp_Click();
    }
    void Archivi()
    {
        platform::db::Database op(Percorso_Dati(kDbOperaz));
        op.execute("INSERT INTO Sistema (Parametro, Operazione, CodiceImpianto) VALUES (1, 2, 42), (1, 2, 43)");
        platform::db::Database al(Percorso_Dati(kDbAllarmi));
        al.execute("INSERT INTO Allarmi (CodiceImpianto) VALUES (42), (43)");
        platform::db::Database ev(Percorso_Dati(kDbEventi));
        ev.execute("INSERT INTO Eventi (CodiceImpianto) VALUES (42)");
        platform::db::Database an(Percorso_Dati(kDbAnagraf));
        an.execute("INSERT INTO Interventi (CodiceImp) VALUES (42)");
        if (!QFile::exists(Percorso_Storico(kCodice))) schema::Crea_Archivio(Percorso_Storico(kCodice), schema::Archivio::Storico);
        platform::db::Database st(Percorso_Storico(kCodice));
        st.execute("INSERT INTO Allarmi (CodiceImpianto) VALUES (42)");
    }
    int Conta(const QString& file, const char* tabella, const char* colonna, int codice)
    {
        return Valore(file, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabella, colonna), {codice}).toInt();
    }
};

// At level 5 the block carries the telesurveillance code; its read-back goes back into that column, on the
// model Lirna as on the others, and the installer's code stays.
// The installation-code change is the second level's and above: a level-5 operator's new code waits for Save
// (which is not his either), and nothing goes to the panel.
TEST_F(CambioCodice, ALevelFiveOperatorSendsNoCodeChange)
{
    Impianto(QStringLiteral("Lirna"));
    Accedi(5);
    risposte[B({37})] = {B({0x65, 0x43, 0x21, 0, 0, 0, 0x42, 0})};
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00001234"), QStringLiteral("cmdOK"));
    f->LblCodiceImp_Click();
    EXPECT_FALSE(Dialoghi_Mostrati().contains("FrmDnCodici"));
    EXPECT_TRUE(Richieste(69).isEmpty());
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
    EXPECT_EQ(Codice("TeleSorvegl", kCodice), "654321");
}

// A Kest panel that gives no codes block before the change: nothing is sent, the session and the status
// poll are as they were, and the operator reads why.
TEST_F(CambioCodice, AKestPreReadFailureKeepsTheSessionAndThePollAndSaysWhy)
{
    Impianto(QStringLiteral("Kest"));
    risposte[B({37})] = {"KO"};  // no codes block: the link layer refuses a reply of the wrong length
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Arma_PollStato(Sessione().strCodiceImpConn);
    ASSERT_TRUE(PollStato_Attivo());
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_FALSE(Richieste(37).isEmpty());
    EXPECT_TRUE(Richieste(69).isEmpty());
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_TRUE(PollStato_Attivo());
    EXPECT_TRUE(Stato(f) == Leggi_Dizionario(162).trimmed() || Stato(f).startsWith(Leggi_Dizionario(218).trimmed()))
        << Stato(f).toStdString();
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
}

TEST_F(CambioCodice, ATakenCodeGoesThroughFilesRegistryAndArchives)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Archivi();
    Pannello("999999");
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    MemOperazione(7, 1);  // the log keeps its file open, in WAL mode
    testsupport::ContaSync conta;
    Cambia(f, QStringLiteral("00001234"));
    // The log's rows in the one transaction of every file: through the journal the others' name.
    EXPECT_TRUE(conta.scritti().contains("Operaz.mdb-journal")) << conta.scritti().join(' ').toStdString();
    EXPECT_EQ(Richieste(69).value(0).mid(1), QByteArray("12345600001234"));
    EXPECT_EQ(Selezione().strCodiceImp, "00001234") << LogErrori().toStdString();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00001234")));
    EXPECT_FALSE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_TRUE(QFile::exists(Percorso_Storico("00001234")));
    EXPECT_EQ(Registro("COUNT(*)", "00001234"), "1");
    EXPECT_EQ(Codice("CodInstalla", "00001234"), "999999");
    EXPECT_EQ(Codice("TeleSorvegl", "00001234"), "654321") << "the other code encrypted anew under the new code";
    // With the download's entry and the end of the session.
    EXPECT_EQ(Conta(Percorso_Dati(kDbOperaz), "Sistema", "CodiceImpianto", 1234), 3);
    EXPECT_EQ(Conta(Percorso_Dati(kDbOperaz), "Sistema", "CodiceImpianto", 43), 1);
    EXPECT_EQ(Conta(Percorso_Dati(kDbAllarmi), "Allarmi", "CodiceImpianto", 1234), 1);
    EXPECT_EQ(Conta(Percorso_Dati(kDbEventi), "Eventi", "CodiceImpianto", 1234), 1);
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "Interventi", "CodiceImp", 1234), 1);
    EXPECT_EQ(Conta(Percorso_Storico("00001234"), "Allarmi", "CodiceImpianto", 1234), 1);
    EXPECT_FALSE(Sessione().booInLinea) << "the session is ended";
    EXPECT_EQ(f->LblCodice->text(), "00001234");
}

TEST_F(CambioCodice, APanelThatKeepsItsCodeChangesNothing)
{
    Impianto(QStringLiteral("Lirne"));
    Archivi();
    risposte[B({37})] = {B({0x12, 0x34, 0x56, 0, 0, 0, 0x42, 0})};
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_EQ(Richieste(69).value(0).mid(1), B({0x12, 0x34, 0x56, 0, 0, 0x12, 0x34, 0}));
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_EQ(Registro("COUNT(*)"), "1");
    EXPECT_EQ(Conta(Percorso_Dati(kDbAllarmi), "Allarmi", "CodiceImpianto", 42), 1);
}

TEST_F(CambioCodice, AReadBackTimeOutIsAFailure)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Pannello("123456", false);
    risposte.remove(B({37}));  // the panel takes the block and never answers the read-back
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_EQ(Richieste(69).size(), 1);
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
    EXPECT_TRUE(Registro("DownCodici").isEmpty());
    EXPECT_FALSE(Log().join(',').contains("241/")) << "no download entry";
    EXPECT_EQ(Stato(f), Leggi_Dizionario(testiAttivatori::kForseNuovoCodice).trimmed()) << "the panel may hold the new code";
}

// What the change needs on this side is checked before the panel is sent anything: a target file name taken,
// an installation database missing, a stored code that cannot be read.
struct CasoPrecondizione {
    const char* modello;
    const char* caso;

    friend void PrintTo(const CasoPrecondizione& c, std::ostream* os) { *os << c.modello << " " << c.caso; }
};
class Precondizione : public CambioCodice, public ::testing::WithParamInterface<CasoPrecondizione> {};

TEST_P(Precondizione, AChangeThatCannotBeCarriedSendsNothing)
{
    const CasoPrecondizione c = GetParam();
    Impianto(QString::fromLatin1(c.modello));
    Archivi();
    const QString caso = QString::fromLatin1(c.caso);
    if (caso == "history") {
        QFile intruso(Percorso_Storico("00001234"));
        ASSERT_TRUE(intruso.open(QIODevice::WriteOnly));
    } else if (caso == "database") {
        QFile intruso(Percorso_Impianto("00001234"));
        ASSERT_TRUE(intruso.open(QIODevice::WriteOnly));
    } else {
        // The other grade's code, encrypted anew under the new code by the change, bound to another column.
        platform::db::Database an(Percorso_Dati(kDbAnagraf));
        an.execute("UPDATE Impianti SET TeleSorvegl = CodInstalla WHERE CodiceImp = 42");
    }
    Pannello("123456");
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_TRUE(Richieste(69).isEmpty());
    EXPECT_TRUE(Richieste(37).isEmpty()) << "not even the Kest pre-read";
    EXPECT_EQ(Stato(f), Leggi_Dizionario(testiAttivatori::kCambioImpossibile).trimmed());
    EXPECT_TRUE(Sessione().booInLinea) << "the session stays";
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_TRUE(QFile::exists(Percorso_Storico(kCodice)));
    EXPECT_EQ(Registro("COUNT(*)"), "1");
    EXPECT_EQ(Conta(Percorso_Dati(kDbEventi), "Eventi", "CodiceImpianto", 42), 1);
    EXPECT_FALSE(Log().join(',').contains("241/"));
}

INSTANTIATE_TEST_SUITE_P(Casi, Precondizione,
                         ::testing::Values(CasoPrecondizione{"Dorvmaxim", "history"}, CasoPrecondizione{"Kest", "database"},
                                           CasoPrecondizione{"Lirne", "stored code"}));

// A change that fails once the panel took the new code (a file appeared under the new name meanwhile) leaves
// the registry as it was, and the operator reads that the panel and the registry now differ.
TEST_F(CambioCodice, AFailureAfterThePanelTookTheCodeSaysThePanelHoldsIt)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Archivi();
    risposte[B({37})] = {"12345600000042"};
    scarico = [this](const QByteArray& r) {
        if (quint8(r.at(0)) != 69) return;
        risposte[B({37})] = {"123456" + r.mid(7, 8)};
        QFile intruso(Percorso_Storico("00001234"));
        if (intruso.open(QIODevice::WriteOnly)) intruso.close();
    };
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_EQ(Richieste(69).size(), 1);
    EXPECT_EQ(Stato(f), Leggi_Dizionario(testiAttivatori::kNuovoCodiceSoloPannello).trimmed());
    EXPECT_EQ(Selezione().strCodiceImp, kCodice);
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(kCodice)));
    EXPECT_TRUE(QFile::exists(Percorso_Storico(kCodice)));
    EXPECT_EQ(Registro("COUNT(*)"), "1");
    EXPECT_EQ(Conta(Percorso_Dati(kDbEventi), "Eventi", "CodiceImpianto", 42), 1);
    EXPECT_TRUE(LogErrori().contains("FrmDnCodici.UpCodiciDorvo"));
}

TEST_F(CambioCodice, ACodeHeldByAnotherInstallationIsRefusedAtEntry)
{
    Impianto(QStringLiteral("Kest"));
    AggiungiImpianto(1234, QStringLiteral("Kest"), 7);
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00001234"), QStringLiteral("cmdOK"));
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("123"), QStringLiteral("cmdOK"));
    Accoda_Pulsante(QStringLiteral("FrmLogin"), QStringLiteral("CmdAnnulla"));
    f->LblCodiceImp_Click();
    EXPECT_EQ(Stato(f), Leggi_Dizionario(390));
    EXPECT_TRUE(sim->requests.isEmpty() || Richieste(69).isEmpty());
    EXPECT_EQ(f->LblCodiceImp->text(), kCodice);
}

}  // namespace

namespace {

// Every family's read-back: a panel that takes the block gives it back as its codes reply (the layouts are
// the same both ways), so the read-back carries the new code and the family's parser carries it through.
class CambioFamiglia : public CambioCodice, public ::testing::WithParamInterface<const char*> {};

TEST_P(CambioFamiglia, TheReadBackOfEveryFamilyCarriesTheChange)
{
    const QString modello = QString::fromLatin1(GetParam());
    Impianto(modello);
    risposte[B({37})] = {"00" "06" "010203040506" "06" "060504030201" "0000000000000402" "0000000000000000"};
    scarico = [this](const QByteArray& r) { if (quint8(r.at(0)) == 69) risposte[B({37})] = {r.mid(1)}; };
    Collega();
    FrmAttivatori* f = Apri(1);
    ASSERT_TRUE(f);
    Cambia(f, QStringLiteral("00001234"));
    EXPECT_EQ(Richieste(69).size(), 1);
    EXPECT_EQ(Selezione().strCodiceImp, "00001234") << LogErrori().toStdString();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00001234")));
    EXPECT_EQ(Codice("CodInstalla", "00001234"), "123456");
    EXPECT_EQ(Codice("TeleSorvegl", "00001234"), "654321");
    EXPECT_FALSE(Registro("DownCodici", "00001234").isEmpty());
    EXPECT_TRUE(Log().join(',').contains("241/524/1234"));
}

INSTANTIATE_TEST_SUITE_P(Famiglie, CambioFamiglia, ::testing::Values("Kest", "Lirne", "Tuvio", "Dorvmini"));

}  // namespace

namespace {

// The window opens at the size it keeps on every page, no wider than its widest page needs (a page of two
// fields takes no more room than the key grid beside its editor), with every column of its grids whole.
class DimensioneAttivatori : public AmbienteCodici, public ::testing::WithParamInterface<const char*> {};

TEST_P(DimensioneAttivatori, OpensAtTheSizeOfItsWidestPageWithEveryColumnWhole)
{
    const QString modello = QLatin1String(GetParam());
    Impianto(modello);
    intPagina() = 1;
    Mostra_Form(QStringLiteral("FrmAttivatori"));
    Elabora();
    auto* f = qobject_cast<FrmAttivatori*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    Elabora();
    const QSize aperta = f->size();
    EXPECT_EQ(aperta.width(), f->minimumSizeHint().width()) << "no wider than its pages need";
    testsupport::Schermata(f, QStringLiteral("codici-%1-1").arg(modello));
    for (int p = 1; p < f->SSTab1->count(); ++p) {
        if (!f->SSTab1->isTabVisible(p)) continue;
        f->SSTab1->setCurrentIndex(p);
        Elabora();
        EXPECT_EQ(f->size(), aperta) << "page " << p;
        testsupport::Schermata(f, QStringLiteral("codici-%1-%2").arg(modello).arg(p + 1));
        for (const QTableWidget* g : f->SSTab1->widget(p)->findChildren<QTableWidget*>())
            EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << g->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Modelli, DimensioneAttivatori, ::testing::Values("Kest", "Lirna", "Tuvio", "Dorvmini", "Pask"));

}  // namespace
