// A panel calling in with an alarm while the operator works: what the operator had typed, the log-in window,
// and the menus of the main window.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "alarms/BIG_AL.h"
#include "alarms/ReazioneAllarmi.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "shell/StatoLogin.h"
#include "platform/db/Database.h"
#include "link/FrmPass.h"
#include "operators/ParamOper.h"
#include "link/ScritturaLinea.h"
#include "registry/FrmArcImp.h"
#include "registry/FrmCodici.h"
#include "registry/FrmdatiC.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Finestra.h"
#include "shell/TestiShell.h"
#include "storage/Schema.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMain.h"
#include "shell/Navigazione.h"
#include "shell/Programma.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/MessaggiPannello.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"
#include "support/Schermate.h"

#include <QAbstractButton>
#include <QLayout>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using platform::db::Database;
using testsupport::PanelSimulator;

namespace {

constexpr int kImp = 42;
const QString kCodice = QStringLiteral("00000042");

// The question about the typing that waits behind the alarm archive, answered with `tasto`; its lines and
// its buttons' captions go to `domanda`; `schermata` names a picture of it (support/Schermate.h).
void Accoda_Domanda(const QString& tasto, QString& domanda, const QString& schermata = {})
{
    RispostaDialogo r;
    r.dialogo = QStringLiteral("FrmMsgBox");
    r.pulsante = tasto;
    r.prima = [&domanda, schermata](QDialog& d) {
        if (!schermata.isEmpty()) testsupport::Schermata(&d, schermata);
        for (auto* l : d.findChildren<QLabel*>()) domanda += l->text() + "|";
        // The buttons as they stand, left to right.
        if (d.layout()) d.layout()->activate();
        QList<QAbstractButton*> tasti;
        for (auto* b : d.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&d)) tasti << b;
        std::stable_sort(tasti.begin(), tasti.end(),
                         [&d](QAbstractButton* a, QAbstractButton* b) { return a->mapTo(&d, QPoint()).x() < b->mapTo(&d, QPoint()).x(); });
        for (auto* b : tasti) domanda += b->text() + "|";
    };
    Accoda_Risposta(std::move(r));
}

// The question (as Accoda_Domanda gathered it) names its three answers in the order their buttons stand.
void Atteso_OrdineTasti(const QString& domanda, int testo)
{
    const QStringList parti = domanda.split('|', Qt::SkipEmptyParts);
    ASSERT_GE(parti.size(), 3);
    const QString t = Leggi_Dizionario(testo).toLower();
    int dove = -1;
    for (const QString& tasto : parti.mid(parti.size() - 3)) {
        const int qui = t.indexOf(tasto.trimmed().toLower());
        EXPECT_GT(qui, dove) << tasto.toStdString() << " in " << t.toStdString();
        dove = qui;
    }
}

class AllarmiInArrivo : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiCliente(7, QStringLiteral("Rossi Allarmi"));
        AggiungiImpianto(kImp, QStringLiteral("Dorvmini"), 7, {{"AbililMan", true}});
        CreaDatabase(kImp, QStringLiteral("Dorvmini"));
        // The burglary record (type 21) gives alarm 18, which needs manual handling here.
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = 18");
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (18, 100, -1, 'x')");
        Impostazioni().intTipoLinea = 0;  // the direct line
        Elenco_Processi() = [] { return QStringList(); };  // no viewer runs: the alarm window rises
    }
    void TearDown() override
    {
        if (pannello) pannello->stop();
        if (BIG_AL::Aperta()) delete BIG_AL::Aperta();
        pannello.reset();
        linea.reset();
        Elenco_Processi() = [] { return QStringList(); };
        AmbienteRegistro::TearDown();
    }
    // The panel calls: its identification, then an alarm message (a Dorvo burglary unless told), in the
    // framing given. A Kest panel has its status asked first.
    void Chiama(const QString& codice = kCodice, const QByteArray& famiglia = "53",
                const QByteArray& messaggio = QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0),
                PanelSimulator::Framing trama = PanelSimulator::Framing::Length)
    {
        linea = std::make_unique<testsupport::LineaInterna>();
        pannello = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Blocks);
        pannello->pollIntervalMs = 300;
        pannello->ownAckTimeoutMs = 100000;
        pannello->reply = [](const QByteArray& r) -> std::optional<QByteArray> {
            if (r != QByteArray(1, char(38))) return std::nullopt;
            return QByteArray(1, char(38)) + QByteArray(98, '0');
        };
        pannello->queueMessage(testsupport::Identificazione(codice.toLatin1(), famiglia), PanelSimulator::Framing::Blocks);
        pannello->queueMessage(messaggio, trama);
        pannello->start();
    }
    // Installation `codice` (a Pask one) with a wireless alarm, whose pick in the archive stays there.
    void Prepara_AllarmeSenzaFili(int codice)
    {
        AggiungiImpianto(codice, QStringLiteral("Pask"), 7, {{"AbililMan", true}});
        CreaDatabase(codice, QStringLiteral("Pask"));
        {
            Database sistema(Percorso_Dati(kDbSistema));
            sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = 31");
            sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (31, 100, -1, 'x')");
        }
    }
    // The alarm of installation `altro` (Prepara_AllarmeSenzaFili) arrives, the operator picks it in the archive,
    // which chooses that installation, and goes back with the logo to the window behind.
    void Scegli_NellArchivio(const QString& altro)
    {
        Chiama(altro, "54", QByteArray("\x12\x22") + QByteArray(13, '\0'));
        ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; })) << LogErrori().toStdString();
        QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
        auto* archivio = Finestra_Attiva();
        ASSERT_TRUE(archivio);
        ASSERT_EQ(archivio->objectName(), "FrmAllarmi");
        auto* allarmi = archivio->findChild<QTableView*>(QStringLiteral("GridAll"));
        ASSERT_TRUE(allarmi && allarmi->model()->rowCount() > 0);
        QTest::mouseClick(allarmi->viewport(), Qt::LeftButton, {}, allarmi->visualRect(allarmi->model()->index(0, 1)).center());
        Elabora();
        ASSERT_EQ(Selezione().strCodiceImp, altro) << "the pick chose the calling installation";
        ASSERT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
        Elabora();
    }
    // A new customer's card, opened through the navigation.
    FrmdatiC* SchedaNuova()
    {
        Selezione().strIdCliente.clear();
        Selezione().strNomeCliente.clear();
        auto* scheda = qobject_cast<FrmdatiC*>(Apri("FrmdatiC"));
        Elabora();
        return scheda;
    }
    bool Attendi(const std::function<bool()>& fatto) { return linea->attendi(fatto, 400000); }
    int Allarmi()
    {
        Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Allarmi").toInt();
    }
    // The main window opens and asks for the operator's code; `durante` runs while the log-in window is up,
    // then operator Bruno logs in.
    void Accedi_Dopo(const std::function<void()>& durante)
    {
        AggiungiOperatore(1, QStringLiteral("Bruno"), QStringLiteral("333333"), 1, true);
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmAcces");
        r.pulsante = QStringLiteral("cmdOK");
        r.testo = QStringLiteral("333333");
        r.prima = [durante](QDialog&) { durante(); };
        Accoda_Risposta(std::move(r));
        Mostra_Form(QStringLiteral("FrmMain"));
        Elabora();
    }
    static void Operatore_Connesso()
    {
        Login_Richiesto();
        Login_Accettato();
        Login_CodiceChiesto();
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> pannello;
    // Installation 44 of `modello` (a prepared database) and a wireless installation 51 whose alarm 31 needs
    // handling and stays in the archive when picked there.
    void Due_Impianti(const QString& modello)
    {
        AggiungiImpianto(44, modello, 7);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000044")), modello));
        Prepara_AllarmeSenzaFili(51);
    }
    // Installation 51 calls with its alarm; the operator picks it in the archive and goes back.
    void Scegli_AltroInArchivio() { Scegli_NellArchivio(QStringLiteral("00000051")); }
};

// The alarm takes the screen to the alarm archive; back from it, the card holds what was typed, and its Save
// stores it for the customer of the card, not the caller's.
TEST_F(AllarmiInArrivo, WhatWasTypedOnTheCardOutlivesTheAlarm)
{
    Operatore_Connesso();
    auto* scheda = SchedaNuova();
    ASSERT_TRUE(scheda);
    const QString numero = scheda->LblNumero->text();
    QTest::keyClicks(scheda->TxtNomeCliente, "Verdi Marta");
    QTest::keyClicks(scheda->TxtCittaCliente, "Pavia");
    QTest::keyClicks(scheda->TxtNote, "Cancello sul retro");

    Chiama();
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; })) << Nome_FinestraAttiva().toStdString();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    auto* archivio = Finestra_Attiva();
    ASSERT_TRUE(archivio);
    QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
    Elabora();

    scheda = qobject_cast<FrmdatiC*>(Finestra_Attiva());
    ASSERT_TRUE(scheda) << Nome_FinestraAttiva().toStdString();
    EXPECT_EQ(scheda->LblNumero->text(), numero);
    EXPECT_EQ(scheda->TxtCittaCliente->text(), "Pavia");
    EXPECT_EQ(scheda->TxtNote->toPlainText(), "Cancello sul retro");
    QTest::mouseClick(scheda->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT Citta FROM Clienti WHERE ID = ?", {numero.toInt()}).toString(), "Pavia");
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT Nome FROM Clienti WHERE ID = 7").toString(), "Rossi Allarmi");
}

// Whatever road leaves the alarm archive, the card waiting behind it with typed text is not dropped unasked.
// Every family's alarm call takes the screen; the operator saves (the card comes back, stores, and the road
// goes on), drops (the road goes on, nothing stored) or stays (the archive stays, the card behind it).
struct StradaAllarme {
    const char* modello;
    const char* famiglia;  // the identification's family code
    bool blocchi;          // the alarm message in block framing (else length framing)
    QByteArray messaggio;
    int allarme;           // the code the record reads as, set to need manual handling
    const char* strada;    // the archive's control the operator leaves by
    const char* tasto;     // the answer: Command1 save, Command2 drop, Command3 stay ("" no question)
    bool digita;
};
class AllarmiStrade : public AllarmiInArrivo, public ::testing::WithParamInterface<StradaAllarme> {};

TEST_P(AllarmiStrade, LeavingTheArchiveAsksAboutTheCardBehindIt)
{
    const StradaAllarme& c = GetParam();
    Operatore_Connesso();
    constexpr int imp = 51;
    const QString codice = QStringLiteral("00000051");
    AggiungiImpianto(imp, QString::fromLatin1(c.modello), 7, {{"AbililMan", true}});
    CreaDatabase(imp, QString::fromLatin1(c.modello));
    {
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = ?", {c.allarme});
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (?, 100, -1, 'x')",
                        {c.allarme});
    }
    auto* scheda = SchedaNuova();
    ASSERT_TRUE(scheda);
    const QString numero = scheda->LblNumero->text();
    // The road below unloads the card: its title is read while it is still there.
    const QString titoloScheda = scheda->windowTitle().trimmed();
    if (c.digita) {
        QTest::keyClicks(scheda->TxtNomeCliente, "Verdi Marta");
        QTest::keyClicks(scheda->TxtCittaCliente, "Pavia");
        QTest::keyClicks(scheda->TxtProCliente, "pv");
    }

    Chiama(codice, c.famiglia, c.messaggio, c.blocchi ? PanelSimulator::Framing::Blocks : PanelSimulator::Framing::Length);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }))
        << Nome_FinestraAttiva().toStdString() << " " << LogErrori().toStdString();
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    auto* archivio = Finestra_Attiva();
    ASSERT_TRUE(archivio);
    ASSERT_EQ(archivio->objectName(), "FrmAllarmi");

    QString domanda;
    const int mostrati = int(Dialoghi_Mostrati().size());
    const QString tasto = QString::fromLatin1(c.tasto);
    if (!tasto.isEmpty()) Accoda_Domanda(tasto, domanda);
    ASSERT_TRUE(Premi_Controllo(archivio, QString::fromLatin1(c.strada)));
    Elabora();
    EXPECT_EQ(Risposte_InAttesa(), 0);
    const auto campo = [&](const char* colonna) {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Clienti WHERE ID = ?").arg(colonna),
                      {numero.toInt()}).toString();
    };
    if (tasto.isEmpty()) {
        EXPECT_EQ(Dialoghi_Mostrati().mid(mostrati), QStringList()) << "nothing typed, nothing asked";
    } else {
        EXPECT_TRUE(domanda.contains(Leggi_Dizionario(970))) << domanda.toStdString();
        EXPECT_TRUE(domanda.contains(titoloScheda)) << domanda.toStdString();
        Atteso_OrdineTasti(domanda, 970);
    }
    const QString meta = QString::fromLatin1(c.strada) == QLatin1String("MnuClienti") ? "FrmClienti" : "FrmMain";
    if (tasto == "Command3") {
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
        Elabora();
        ASSERT_EQ(Finestra_Attiva(), scheda) << "the logo still brings the card back";
        EXPECT_EQ(scheda->TxtCittaCliente->text(), "Pavia");
        EXPECT_EQ(campo("Citta"), "");
    } else if (tasto == "Command1") {
        EXPECT_EQ(Nome_FinestraAttiva(), meta);
        EXPECT_EQ(campo("Citta"), "Pavia");
        EXPECT_EQ(campo("Provincia"), "PV");
    } else {
        EXPECT_EQ(Nome_FinestraAttiva(), meta);
        EXPECT_EQ(campo("Citta"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Famiglie, AllarmiStrade,
    ::testing::Values(
        StradaAllarme{"Dorvmini", "53", false, QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), 18,
                      "MnuClienti", "Command3", true},
        StradaAllarme{"Pask", "54", false, QByteArray("\x12\x22") + QByteArray(13, '\0'), 31, "MnuIndietro",
                      "Command1", true},
        StradaAllarme{"Lirne", "52", false, QByteArray("\x12\x01\x00", 3), 18, "MnuClienti", "Command2", true},
        StradaAllarme{"Kest", "51", true, "\x12xx", 18, "MnuClienti", "Command1", true},
        StradaAllarme{"Dorvmini", "53", false, QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), 18,
                      "MnuIndietro", "", false}));

// An alarm that needs handling while the log-in window is open is stored, and put up once the operator is in.
// A window waiting behind the alarm archive keeps what it holds of its installation when the operator picks
// another installation's alarm there (a wireless one: the pick stays in the archive and resets what belonged
// to the installation chosen before): back from the archive, its Save stores what it showed and was typed.
TEST_F(AllarmiInArrivo, AWindowBehindTheArchiveSavesItsOwnAfterAnotherInstallationWasPickedThere)
{
    Operatore_Connesso();
    objParamOper().intLivello = 1;
    const QString nostro = QStringLiteral("00000044");
    const QString altro = QStringLiteral("00000051");
    AggiungiImpianto(44, QStringLiteral("Pask"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(nostro), QStringLiteral("Pask")));
    Prepara_AllarmeSenzaFili(51);
    const auto ingressi = [&nostro] {
        Database db(Percorso_Impianto(nostro), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT group_concat(InpIndex || ':' || InpDesc || '/' || Settori, ';') FROM "
                         "(SELECT * FROM Zone WHERE Seriale = 0 ORDER BY InpIndex)").toString();
    };
    const QString prima = ingressi();
    ASSERT_FALSE(prima.isEmpty());
    ASSERT_TRUE(Seleziona_Impianto(nostro, QStringLiteral("Pask"), QStringLiteral("Rossi Allarmi"), QStringLiteral("7")));
    intPagina() = 1;
    Mostra_Form(QStringLiteral("FrmAnImpianto"));
    Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCPask"));
    Elabora();
    QWidget* finestra = Finestra_Attiva();
    ASSERT_TRUE(finestra);
    ASSERT_EQ(finestra->objectName(), "FrmUnitaCPask");
    auto* griglia = finestra->findChild<QTableWidget*>(QStringLiteral("GridIng"));
    ASSERT_TRUE(griglia && griglia->rowCount() > 1);
    griglia->setCurrentCell(1, 0);
    emit griglia->cellClicked(1, 0);
    auto* nome = finestra->findChild<QLineEdit*>(QStringLiteral("TxtInpDesc"));
    ASSERT_TRUE(nome);
    nome->clear();
    QTest::keyClicks(nome, "Ingresso");

    Scegli_NellArchivio(altro);
    if (HasFatalFailure()) return;

    ASSERT_EQ(Finestra_Attiva(), finestra);
    EXPECT_EQ(Selezione().strCodiceImp, nostro);
    ASSERT_TRUE(Premi_Controllo(finestra, QStringLiteral("CmdSalva")));
    Elabora();
    QString atteso = prima;
    const QStringList righe = prima.split(';');
    const QString secondo = righe.value(1);
    atteso.replace(secondo, secondo.section(':', 0, 0) + ":Ingresso/" + secondo.section('/', -1));
    EXPECT_EQ(ingressi(), atteso);
}

// Two installations of one family, each in its central unit window in turn, the first waiting behind the alarm
// archive while the second is picked there: choosing an installation resets nothing of another's, so each
// window shows and saves its own installation's inputs with what was typed in it.
TEST_F(AllarmiInArrivo, TwoInstallationsOfOneFamilyEachSaveTheirOwnThroughTheArchive)
{
    Operatore_Connesso();
    objParamOper().intLivello = 1;
    const QString nostro = QStringLiteral("00000044");
    const QString altro = QStringLiteral("00000051");
    Due_Impianti(QStringLiteral("Pask"));
    if (HasFatalFailure()) return;
    const auto ingresso = [](const QString& codice) {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT InpDesc FROM Zone WHERE Seriale = 0 ORDER BY InpIndex LIMIT 1 OFFSET 1").toString().trimmed();
    };
    const QString comeEra = ingresso(altro);
    // The central unit window of `codice` from its card (the window on screen, if any, left for the card), the
    // name of its second input typed.
    const auto apri = [&](const QString& codice, const char* nome) -> QWidget* {
        EXPECT_TRUE(Seleziona_Impianto(codice, QStringLiteral("Pask"), QStringLiteral("Rossi Allarmi"), QStringLiteral("7")));
        intPagina() = 1;
        if (QWidget* prima = Finestra_Attiva()) Cambia_Form(prima, QStringLiteral("FrmAnImpianto"));
        else Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCPask"));
        Elabora();
        QWidget* f = Finestra_Attiva();
        auto* griglia = f ? f->findChild<QTableWidget*>(QStringLiteral("GridIng")) : nullptr;
        auto* testo = f ? f->findChild<QLineEdit*>(QStringLiteral("TxtInpDesc")) : nullptr;
        if (!griglia || griglia->rowCount() < 2 || !testo) return nullptr;
        griglia->setCurrentCell(1, 0);
        emit griglia->cellClicked(1, 0);
        EXPECT_NE(testo->text().trimmed(), QLatin1String(nome)) << "the window shows its installation's stored name";
        testo->clear();
        QTest::keyClicks(testo, QLatin1String(nome));
        return f;
    };

    QWidget* primo = apri(nostro, "Portone");
    ASSERT_TRUE(primo);
    Scegli_NellArchivio(altro);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Finestra_Attiva(), primo);
    ASSERT_TRUE(Premi_Controllo(primo, QStringLiteral("CmdSalva")));
    Elabora();
    EXPECT_EQ(ingresso(nostro), "Portone");
    EXPECT_EQ(ingresso(altro), comeEra);

    QWidget* secondo = apri(altro, "Finestra");
    ASSERT_TRUE(secondo);
    ASSERT_TRUE(Premi_Controllo(secondo, QStringLiteral("CmdSalva")));
    Elabora();
    EXPECT_EQ(ingresso(altro), "Finestra");
    EXPECT_EQ(ingresso(nostro), "Portone");
}

// The same for the time programmer of a Dorvo installation: the model the window edits is its installation's,
// which the pick of another installation does not reach.
TEST_F(AllarmiInArrivo, ATimeProgrammerBehindTheArchiveSavesItsOwnAfterAnotherInstallationWasPickedThere)
{
    Operatore_Connesso();
    objParamOper().intLivello = 1;
    const QString nostro = QStringLiteral("00000045");
    const QString altro = QStringLiteral("00000051");
    AggiungiImpianto(45, QStringLiteral("Dorvmaxim"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(nostro), QStringLiteral("Dorvmaxim")));
    Prepara_AllarmeSenzaFili(51);
    const auto generale = [](const QString& codice) {
        Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Stato1 FROM GenPO").toString() + "/" +
               db.scalar("SELECT Tipologia FROM Tipologia ORDER BY NumTipologia LIMIT 1 OFFSET 1").toString().trimmed();
    };
    ASSERT_TRUE(Seleziona_Impianto(nostro, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi Allarmi"), QStringLiteral("7")));
    intPagina() = 1;
    Mostra_Form(QStringLiteral("FrmAnImpianto"));
    Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmProgOr"));
    Elabora();
    QWidget* finestra = Finestra_Attiva();
    ASSERT_TRUE(finestra);
    ASSERT_EQ(finestra->objectName(), "FrmProgOr");
    auto* pasqua = finestra->findChild<QCheckBox*>(QStringLiteral("ChkAbilPasqua"));
    auto* tipologia = finestra->findChild<QLineEdit*>(QStringLiteral("TxtTipologia_1"));
    ASSERT_TRUE(pasqua && tipologia);
    const bool easter = pasqua->isChecked();
    pasqua->click();
    tipologia->clear();
    QTest::keyClicks(tipologia, "Sabato corto");

    Scegli_NellArchivio(altro);
    if (HasFatalFailure()) return;

    ASSERT_EQ(Finestra_Attiva(), finestra);
    ASSERT_TRUE(Premi_Controllo(finestra, QStringLiteral("CmdSalva")));
    Elabora();
    EXPECT_EQ(generale(nostro), QString::number(easter ? 0 : 1) + "/Sabato corto");
}

// The codes and keys window of one installation waiting behind the alarm archive while another installation
// is picked there: back from the archive, its Save writes the key it was editing into its own installation.
TEST_F(AllarmiInArrivo, TheCodesAndKeysWindowBehindTheArchiveSavesItsOwnKeys)
{
    Operatore_Connesso();
    objParamOper().intLivello = 1;
    const QString nostro = QStringLiteral("00000044");
    Due_Impianti(QStringLiteral("Kest"));
    if (HasFatalFailure()) return;
    {
        Database db(Percorso_Impianto(nostro));
        db.execute("UPDATE Chiavi SET Settore = 6, Portatore = 'ANNA' WHERE Indice = 3");
    }
    const auto chiave = [&nostro] {
        Database db(Percorso_Impianto(nostro), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Settore || '/' || trim(Portatore) FROM Chiavi WHERE Indice = 3").toString();
    };
    ASSERT_TRUE(Seleziona_Impianto(nostro, QStringLiteral("Kest"), QStringLiteral("Rossi Allarmi"), QStringLiteral("7")));
    intPagina() = 2;
    Mostra_Form(QStringLiteral("FrmAttivatori"));
    Elabora();
    QWidget* finestra = Finestra_Attiva();
    ASSERT_TRUE(finestra);
    ASSERT_EQ(finestra->objectName(), "FrmAttivatori");
    auto* griglia = finestra->findChild<QTableWidget*>(QStringLiteral("GridKeyKest"));
    ASSERT_TRUE(griglia && griglia->rowCount() == 1 && griglia->item(0, 0));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualItemRect(griglia->item(0, 0)).center());
    auto* nome = finestra->findChild<QLineEdit*>(QStringLiteral("TxtNomeU"));
    ASSERT_TRUE(nome && nome->isVisibleTo(finestra));
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    QTest::keyClicks(nome, "BRUNO");

    Scegli_AltroInArchivio();
    if (HasFatalFailure()) return;

    ASSERT_EQ(Finestra_Attiva(), finestra);
    EXPECT_EQ(griglia->item(0, 1)->text().trimmed(), "BRUNO");
    ASSERT_TRUE(Premi_Controllo(finestra, QStringLiteral("CmdSalva")));
    Elabora();
    EXPECT_EQ(chiave(), "6/BRUNO") << LogErrori().toStdString();
}

TEST_F(AllarmiInArrivo, AnAlarmThatCameDuringTheLogInIsShownOnceLoggedIn)
{
    int allarmiAlCodice = -1;
    Accedi_Dopo([&] {
        Chiama();
        Attendi([this] { return Allarmi() > 0 && !Sessione().booInLinea; });
        allarmiAlCodice = Allarmi();
        EXPECT_FALSE(BIG_AL::Aperta()) << "nobody is logged in yet";
    });
    EXPECT_EQ(allarmiAlCodice, 1);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(kCodice)) << BIG_AL::Aperta()->PMessaggi->text().toStdString();
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(Leggi_Dizionario(100).trimmed().toUpper()));
    EXPECT_TRUE(Chiamata().booAllarmeAperto);
}

// Two calls with alarms that need handling while the log-in window is open: once the operator is in, the
// window names the latest and counts both.
TEST_F(AllarmiInArrivo, AlarmsThatCameDuringTheLogInAreCountedOnceLoggedIn)
{
    {
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = 19");
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (19, 101, -1, 'x')");
    }
    Accedi_Dopo([&] {
        Chiama();
        Attendi([this] { return Allarmi() == 1 && !Sessione().booInLinea; });
        // The panel calls again (the direct line: the first session ended at once).
        pannello->queueMessage(testsupport::Identificazione(kCodice.toLatin1(), "53"), PanelSimulator::Framing::Blocks);
        pannello->queueMessage(QByteArray(1, char(18)) + testsupport::RecordDorvo(0, 1), PanelSimulator::Framing::Length);
        Attendi([this] { return Allarmi() == 2 && !Sessione().booInLinea; });
        EXPECT_FALSE(BIG_AL::Aperta()) << "nobody is logged in yet";
    });
    ASSERT_EQ(Allarmi(), 2);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }));
    const QStringList righe = BIG_AL::Aperta()->PMessaggi->text().split('\n');
    EXPECT_EQ(righe.value(1), Leggi_Dizionario(101).trimmed().toUpper()) << righe.join('|').toStdString();
    EXPECT_EQ(righe.last(), Leggi_Dizionario(263).trimmed() + " 2");
}

// Nobody logged in: the main window's menus stay as the log-in left them, whatever call comes and goes.
TEST_F(AllarmiInArrivo, MenusFollowTheLogInStateThroughACall)
{
    Accoda_Pulsante(QStringLiteral("FrmAcces"), QStringLiteral("Cmdexit"));
    auto* m = qobject_cast<FrmMain*>(Mostra_Form(QStringLiteral("FrmMain")));
    ASSERT_TRUE(m);
    Elabora();
    // Every menu and entry of the menu bar, enabled or not, as the log-in left them.
    const auto stato = [m] {
        QStringList voci;
        for (QMenu* menu : {m->MnuAzioni, m->MnuArchivi}) {
            voci << menu->objectName() + "=" + QString::number(menu->menuAction()->isEnabled());
            for (QAction* a : menu->actions()) voci << a->objectName() + "=" + QString::number(a->isEnabled());
        }
        return voci;
    };
    const QStringList prima = stato();
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_TRUE(m->MnuAccedi->isEnabled());
    Chiama();
    ASSERT_TRUE(Attendi([this] { return Allarmi() > 0 && !Sessione().booInLinea; }))
        << Allarmi() << " " << Sessione().booInLinea << " " << Leggi_Messaggio().toStdString() << LogErrori().toStdString()
            << Valore(Percorso_Dati(kDbAllarmi), "SELECT group_concat(Allarme || ':' || hex(Info) || ':' || Tipo, ' ') FROM Allarmi").toString().toStdString();
    Elabora();
    ASSERT_EQ(Finestra_Attiva(), m);
    EXPECT_EQ(stato(), prima);
}

// What the new-installation wizard holds, as the operator sees it.
QString Wizard_Visto(const FrmCodici& w)
{
    return w.CmbClienti->currentText() + "|" + w.TxtCodiceimp->text() + "|" + w.CmbCentrale->currentText();
}

// An alarm that takes the screen while the new-installation wizard is up: the alarm archive alone is on
// screen, the wizard waits behind it with the card and what was typed in it. The way back brings both back
// as they were; any other road asks, as for the card's own typing: Save brings the wizard back to be
// continued, Drop gives the new installation up and the road goes on (Back to the main window), Stay stays.
// The wizard's Continue was never pressed: the question offers to continue it, not to save what it has not made.
struct StradaWizard {
    const char* strada;  // the archive's control the operator leaves by
    const char* tasto;   // the answer to the question ("" none asked)
    bool ritorna;        // the wizard comes back
};
class AllarmiWizard : public AllarmiInArrivo, public ::testing::WithParamInterface<StradaWizard> {};

TEST_P(AllarmiWizard, AnAlarmDuringTheWizardLeavesOneWindowAndKeepsWhatWasTyped)
{
    const StradaWizard& c = GetParam();
    Operatore_Connesso();
    auto* lista = qobject_cast<FrmArcImp*>(Apri("FrmArcImp"));
    ASSERT_TRUE(lista);
    QString visto;
    QStringList aVistaDurante;
    RispostaDialogo primo;
    primo.dialogo = QStringLiteral("FrmCodici");
    primo.prima = [&](QDialog& d) {
        auto& w = static_cast<FrmCodici&>(d);
        w.CmbClienti->setCurrentIndex(0);
        QTest::keyClicks(w.TxtCodiceimp, "00000077");
        w.CmbCentrale->setCurrentIndex(1);
        emit w.CmbCentrale->activated(1);
        visto = Wizard_Visto(w);
        Chiama();
        Attendi([] { return BIG_AL::Aperta() != nullptr; });
        aVistaDurante = Finestre_AVista();
    };
    Accoda_Risposta(std::move(primo));
    lista->CmdNuovo->click();
    Elabora();
    ASSERT_TRUE(BIG_AL::Aperta()) << LogErrori().toStdString();
    EXPECT_EQ(aVistaDurante, QStringList{"FrmAllarmi"});
    EXPECT_EQ(Finestre_AVista(), QStringList{"FrmAllarmi"});
    EXPECT_TRUE(NuovoImpianto().booNuovoImp) << "the new installation is not given up";
    QTest::keyClick(BIG_AL::Aperta(), Qt::Key_Return);
    EXPECT_FALSE(BIG_AL::Aperta());
    QWidget* archivio = Finestra_Attiva();
    ASSERT_EQ(archivio->objectName(), "FrmAllarmi");

    QString domanda, rivisto;
    const QString tasto = QString::fromLatin1(c.tasto);
    if (!tasto.isEmpty()) Accoda_Domanda(tasto, domanda, "wizard-in-attesa-domanda");
    if (c.ritorna) {
        // The wizard again: seen, then cancelled, the typing dropped.
        Accoda_Risposta({QStringLiteral("FrmCodici"), QStringLiteral("CmdAnnulla"), {}, {},
                         [&](QDialog& d) { rivisto = Wizard_Visto(static_cast<FrmCodici&>(d)); }});
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    }
    if (QLatin1String(c.strada) == QLatin1String("Image1"))
        QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
    else
        ASSERT_TRUE(Premi_Controllo(archivio, QString::fromLatin1(c.strada)));
    Elabora();
    if (!tasto.isEmpty()) {
        EXPECT_TRUE(domanda.contains(Leggi_Dizionario(125)) && domanda.contains("|" + Leggi_Dizionario(84) + "|"))
            << domanda.toStdString();
        Atteso_OrdineTasti(domanda, 125);
        EXPECT_FALSE(domanda.contains(Leggi_Dizionario(testiShell::kDigitatoInAttesa)) ||
                     domanda.contains("|" + Leggi_Dizionario(74) + "|"))
            << "nothing to save: " << domanda.toStdString();
    }
    EXPECT_EQ(Risposte_InAttesa(), 0);
    if (c.ritorna) {
        EXPECT_EQ(rivisto, visto) << "what was typed in the wizard came back with it";
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmArcImp"}) << "cancelled, the list";
    } else if (tasto == "Command3") {
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmAllarmi"});
        EXPECT_TRUE(NuovoImpianto().booNuovoImp);
        // The logo still brings the wizard back as it was.
        Accoda_Risposta({QStringLiteral("FrmCodici"), QStringLiteral("CmdAnnulla"), {}, {},
                         [&](QDialog& d) { rivisto = Wizard_Visto(static_cast<FrmCodici&>(d)); }});
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
        QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
        Elabora();
        EXPECT_EQ(rivisto, visto);
    } else {
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmMain"}) << "Back goes to the main window";
        EXPECT_FALSE(NuovoImpianto().booNuovoImp) << "dropped: the new installation is given up";
        EXPECT_TRUE(NuovoImpianto().booContinuaNuovoImp);
    }
    EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000077"))) << "nothing was made of the typing";
}

INSTANTIATE_TEST_SUITE_P(Strade, AllarmiWizard,
                         ::testing::Values(StradaWizard{"Image1", "", true}, StradaWizard{"MnuIndietro", "Command2", false},
                                           StradaWizard{"MnuIndietro", "Command1", true},
                                           StradaWizard{"MnuIndietro", "Command3", false}));

// An alarm while a dialog is open on the alarm archive: the alarm window can be acknowledged at once. The save
// dialog, opened for the window, closes with nothing saved; a question that stays up for the operator waits
// under the alarm window, which rises modal over it, and is answered once the alarm is acknowledged.
TEST_F(AllarmiInArrivo, AnAlarmWindowCanBeAcknowledgedOverTheArchivesDialogs)
{
    struct Caso {
        const char* voce;
        const char* dialogo;
        bool resta;  // the dialog stays up under the alarm window
    };
    for (const Caso c : {Caso{"MnuSalva", "CMDialog1", false}, Caso{"MnuCancella", "FrmMsgBox", true}}) {
        const std::string caso = c.voce;
        Operatore_Connesso();
        QWidget* archivio = Apri("FrmAllarmi");
        ASSERT_TRUE(archivio);
        const int prima = Allarmi();
        bool bloccato = true, visibile = false, riconosciuto = false, sotto = false;
        RispostaDialogo r;
        r.dialogo = QLatin1String(c.dialogo);
        r.pulsante = c.resta ? QStringLiteral("Command2") : QString();  // the question answered No afterwards
        r.prima = [&](QDialog& d) {
            d.show();  // modal, as it runs
            Chiama();
            Attendi([] { return BIG_AL::Aperta() != nullptr; });
            BIG_AL* big = BIG_AL::Aperta();
            if (!big) return;
            const QWindow* modale = QGuiApplication::modalWindow();
            bloccato = modale && modale != big->windowHandle();
            visibile = d.isVisible();
            QTest::keyClick(big, Qt::Key_Return);
            riconosciuto = !BIG_AL::Aperta() && !Chiamata().booAllarmeAperto;
            Elabora();
            sotto = QGuiApplication::modalWindow() == d.windowHandle();
        };
        Accoda_Risposta(std::move(r));
        ASSERT_TRUE(Premi_Controllo(archivio, QLatin1String(c.voce))) << caso;
        Elabora();
        EXPECT_FALSE(bloccato) << caso << ": the alarm window is blocked by the dialog";
        EXPECT_TRUE(riconosciuto) << caso;
        EXPECT_EQ(visibile, c.resta) << caso;
        if (c.resta) EXPECT_TRUE(sotto) << caso << ": the question is the operator's again";
        EXPECT_EQ(Allarmi(), prima + 1) << caso << ": nothing cleared";
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmAllarmi"}) << caso;
        EXPECT_EQ(Risposte_InAttesa(), 0) << caso;
        pannello->stop();
        pannello.reset();
        linea.reset();
        Chiudi_Finestre();
        Elabora();
        Sessione_Scrittura().reset();
    }
}

// An alarm record in a programming session while the panel holds a command's read-back: the alarm archive
// takes the screen, and the operator leaves it by a menu entry. The command's window leaves the screen with
// it, is freed only once the command has returned, and the command ends as a failure without a word on the
// window now on screen; what the panel took is on record, nothing more is asked of it.
TEST_F(AllarmiInArrivo, AWindowLeftWhileItsCommandWaitsForTheReadBackEndsItUntouched)
{
    Operatore_Connesso();
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmini"), QStringLiteral("Rossi Allarmi"), QStringLiteral("7")));
    FrmPass::saltaAggiornamentoPerTest(true);
    linea = std::make_unique<testsupport::LineaInterna>();
    pannello = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
    testsupport::PanelImage immagine;
    immagine.simulator = pannello.get();
    constexpr quint8 kStatoSettori = 117, kAttivaSettori = 128;
    immagine.set(QByteArray(1, char(kStatoSettori)), QByteArray(4, '\0'));  // nothing armed
    const auto risposta = immagine.reply();
    bool preso = false, tieni = true, allarme = false;
    pannello->reply = [&, risposta](const QByteArray& q) -> std::optional<QByteArray> {
        const quint8 codice = q.isEmpty() ? 0 : quint8(q[0]);
        if (codice == kAttivaSettori) preso = true;
        if (preso && tieni && codice == kStatoSettori) {  // the read-back, held
            if (!std::exchange(allarme, true))
                pannello->queueMessage(QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), PanelSimulator::Framing::Length);
            return std::nullopt;
        }
        return risposta(q);
    };
    auto& s = Sessione_Scrittura();
    s.booInLinea = true;
    s.strCodiceImpConn = kCodice;
    s.intTipoTrama = tramaLunghezza;
    s.strFamigliaConn = QStringLiteral("Dorvo");  // as the card's call to the panel sets it
    pannello->start();
    QWidget* scheda = Apri(QStringLiteral("FrmAnImpianto"));
    ASSERT_TRUE(scheda);
    Voce(scheda, QStringLiteral("MnuStatoI"))->trigger();
    Elabora();
    QPointer<QWidget> stato = Finestra_Attiva();
    ASSERT_TRUE(stato && stato->objectName() == "FrmStatoDorvo") << Nome_FinestraAttiva().toStdString();
    FrmPass::Istanza().ferma(TimerLinea::Sicur);
    FrmPass::Istanza().ferma(TimerLinea::Sgancio);
    s.booInLinea = true;
    s.strCodiceImpConn = kCodice;
    immagine.codes.clear();
    stato->findChild<QCheckBox*>(QStringLiteral("AttivaSettore_0"))->setCheckState(Qt::Checked);

    bool scelto = false, vivaDurante = false;
    int richiesteAllaScelta = -1;
    QObject::connect(pannello.get(), &PanelSimulator::frameFromPc, pannello.get(), [&](const PanelSimulator::PcFrame&) {
        if (scelto || !BIG_AL::Aperta() || Nome_FinestraAttiva() != QLatin1String("FrmAllarmi")) return;
        scelto = true;
        QTest::keyClick(BIG_AL::Aperta(), Qt::Key_Return);
        Premi_Controllo(Finestra_Attiva(), QStringLiteral("MnuClienti"));
        vivaDurante = stato && Finestra_Scaricata(stato) && !stato->isVisible();
        richiesteAllaScelta = int(immagine.codes.size());
        tieni = false;  // then the read-back
    });
    auto* attiva = stato->findChild<QAbstractButton*>(QStringLiteral("Attiva"));
    ASSERT_TRUE(attiva);
    attiva->click();
    EXPECT_TRUE(allarme) << "the alarm came during the read-back";
    EXPECT_TRUE(scelto);
    EXPECT_TRUE(vivaDurante) << "freed under its command";
    EXPECT_EQ(immagine.count(kAttivaSettori), 1);
    EXPECT_EQ(int(immagine.codes.size()), richiesteAllaScelta) << "nothing more asked of the panel";
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmClienti");
    EXPECT_FALSE(Messaggio().contains(Leggi_Dizionario(testiFrame::kNonRiletto).trimmed())) << Messaggio().toStdString();
    EXPECT_NE(Messaggio(), Leggi_Dizionario(121));
    EXPECT_TRUE(LogErrori().contains("closed while its transfer waited")) << LogErrori().toStdString();
    EXPECT_FALSE(Sessione().booOccupato);
    Elabora();
    EXPECT_FALSE(stato) << "freed once its command returned";
    EXPECT_EQ(Finestre_AVista(), QStringList{"FrmClienti"});
    FrmPass::saltaAggiornamentoPerTest(false);
}

}  // namespace
