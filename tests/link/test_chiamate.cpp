// Calls that panels place, end to end against the simulator: identification, alarm calls on a direct line
// and over the modem, programming calls, the status poll with its callback, and the alarm window.
#include "AllarmiFixture.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/ChiamataAllarme.h"
#include "link/RegistroChiamate.h"
#include "link/MemoriaAllarmi.h"
#include "alarms/BIG_AL.h"
#include "alarms/FrmAllarmi.h"
#include "alarms/ReazioneAllarmi.h"
#include "link/Chiamate.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/Agganci.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/Smistamento.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "shell/StatoLogin.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/CommPort.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "shell/Programma.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/DiscoPieno.h"
#include "support/MessaggiPannello.h"

#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using platform::db::Database;
using testsupport::Identificazione;
using testsupport::PanelSimulator;
using testsupport::RecordDorvo;
using Framing = PanelSimulator::Framing;

namespace linktest {

namespace {

constexpr const char* kImp = "00000042";

// The calls run on the in-process line: virtual time, so the link's timers and the panel's polls keep their
// nominal order whatever the machine's load.
class Chiamate : public ChiamateTest {
protected:
    PanelSimulator& diretto()
    {
        apriPorta();
        auto& p = pannello(Framing::Blocks);
        p.pollIntervalMs = 300;
        p.ownAckTimeoutMs = 100000;  // a loaded machine may acknowledge late: the panel waits
        return p;
    }
    PanelSimulator& modem()
    {
        apriPorta(true);
        ::Setup().strModemHangUp = "+++";
        auto& p = pannello(Framing::Blocks);
        p.modem = true;
        p.pollIntervalMs = 300;
        p.ownAckTimeoutMs = 100000;
        return p;
    }
    bool fineSessione(PanelSimulator& p)
    {
        return attendi([&] { return p.modemLines.contains("ATH0") && Sessione().strCodiceImpConn.isEmpty() &&
                                    !Sessione().booInLinea; },
                       400000);
    }
    // The panel calls with a Dorvo manual-handling alarm of kImp, and its window is acknowledged.
    void allarmeRiconosciuto(PanelSimulator& p, bool perModem)
    {
        p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
        p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
        if (perModem) p.incomingCall();
        else p.start();
        ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, 400000));
        QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    }
    void rifiutata(const QString& codice, const QString& log);
    void fineDelPannello(bool perModem, bool portante);
    // A Dorvo installation, enabled for alarms, is the selected one.
    void dorvoSelezionato()
    {
        impianto(kImp, 7, true, "Dorvmini");
        Selezione().strCodiceImp = kImp;
        Selezione().intFamiglia = famDorvo;
    }
    static bool attivo(TimerLinea t) { return Linea().attivo(t); }
    QString impostazioni() const { return interna->impostazioni; }
    QVariantList ultimaChiamata(const QString& codice)
    {
        Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = db.openTable("Impianti", "CodiceImp = ?", {codice.toLongLong()});
        if (rs.eof()) return {};
        return {rs.field("DateLastCall"), rs.field("TypeLastCall")};
    }
};

TEST_F(Chiamate, IdentificationOfEveryFamily)
{
    apriPorta();
    ::Setup().intBaudRate = 9600;
    const struct { const char* codice; const char* famiglia; qint16 trama; const char* settings; } casi[] = {
        {"51", "Kest", tramaBlocchi, "9600,E,7,1"},  {"52", "Lirnu", tramaLunghezza, "9600,N,8,1"},
        {"53", "Dorvo", tramaLunghezza, "9600,N,8,1"}, {"54", "Pask", tramaLunghezza, "9600,N,8,1"},
        {"55", "Pasq", tramaLunghezza, "9600,N,8,1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        Identifica_Centrale(Identificazione("12345678", c.codice));
        EXPECT_EQ(Sessione().strCodiceImpConn, "12345678");
        EXPECT_EQ(Sessione().strFamigliaConn, c.famiglia);
        EXPECT_EQ(Sessione().intTipoTrama, c.trama);
        EXPECT_EQ(impostazioni(), c.settings);
        EXPECT_FALSE(Finestra_Attiva()->isEnabled());
        Finestra_Attiva()->setEnabled(true);
    }
    // An unknown family keeps the code, leaves the family empty and the port as it was.
    Identifica_Centrale(Identificazione("12345678", "59"));
    EXPECT_EQ(Sessione().strCodiceImpConn, "12345678");
    EXPECT_TRUE(Sessione().strFamigliaConn.isEmpty());
    EXPECT_EQ(impostazioni(), "9600,N,8,1");
    Finestra_Attiva()->setEnabled(true);
    // The wrong length, or a code that is not eight digits, leaves the call unidentified.
    for (const QByteArray& m : {Identificazione("12345678", "53", 19), Identificazione("12345678", "53", 21),
                                Identificazione("1234567a", "53"), Identificazione("1234 678", "53")}) {
        Identifica_Centrale(m);
        EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty()) << m.toStdString();
        EXPECT_TRUE(Sessione().strFamigliaConn.isEmpty());
        EXPECT_TRUE(Finestra_Attiva()->isEnabled());
    }
}

TEST_F(Chiamate, InstallationCodeInPackedDigits)
{
    Sessione_Scrittura().strFamigliaConn = "Dorvo";
    Leggi_CodiceBCD(B({111, 0x12, 0x34, 0x56, 0x78, 0x99}));
    EXPECT_EQ(Sessione().strCodiceImpConn, "12345678");
    EXPECT_EQ(Sessione().strFamigliaConn, "Dorvo");
    Leggi_CodiceBCD(B({111, 0x1A, 0x34, 0x56, 0x78}));  // a nibble above 9: no code of eight digits
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    Leggi_CodiceBCD(B({111, 0x12}));
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
}

// A Dorvo panel on the direct line: identification in blocks, alarms in the length framing, stored row by
// row; no manual handling: beeps, text 221, the session ends and the alarms go to the history; the status
// poll is armed for the selected Dorvo installation.
TEST_F(Chiamate, DorvoAlarmOnTheDirectLine)
{
    dorvoSelezionato();
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0) + RecordDorvo(2, 1), Framing::Length);
    p.start();
    ASSERT_TRUE(attendi([&] { return attivo(TimerLinea::Poll); }, 400000)) << p.sentMessages.size();
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 26}));
    for (const auto& r : allarmi()) EXPECT_EQ(r.flag.toInt(), 1);  // copied at the end of the session
    EXPECT_EQ(codiciAllarme("ALL00000042.mdb"), (QList<int>{18, 26}));
    EXPECT_EQ(operazioni(), (QStringList{"216/221", "217/32"}));
    EXPECT_EQ(ultimaChiamata(kImp).value(1).toInt(), 1);
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_FALSE(BIG_AL::Aperta());
    EXPECT_EQ(Sessione().strCodiceImpPoll, kImp);
    // What the call brought stays on screen after its end: the installation, its customer and the count.
    QMessageBox* avviso = Avviso_ChiamateAperto();
    ASSERT_TRUE(avviso);
    EXPECT_TRUE(avviso->text().endsWith(QString(kImp) + " Cliente 7 - " + Leggi_Dizionario(221).trimmed() + ": 2"))
        << avviso->text().toStdString();
    EXPECT_EQ(avviso->windowTitle(), Leggi_Dizionario(221).trimmed());
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d  ").match(avviso->text()).hasMatch())
        << "the moment in the form the failure notice writes it: " << avviso->text().toStdString();
    QTest::mouseClick(avviso->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    attendi([] { return Avviso_ChiamateAperto() == nullptr; }, 1000);
    EXPECT_FALSE(Avviso_ChiamateAperto());
}

// An alarm call while the operator has another installation selected: the selection keeps its own customer
// and log code, the call's entries name the calling installation and its customer, and the poll watches the
// calling panel.
TEST_F(Chiamate, ACallLeavesTheSelectionOfAnotherInstallationAsItWas)
{
    constexpr const char* kAltro = "00000043";
    dorvoSelezionato();
    impianto(kAltro, 9, true, "Pasq");
    ASSERT_TRUE(Seleziona_Impianto(kAltro, "Pasq", "Cliente 9", "9"));
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
    p.start();
    ASSERT_TRUE(attendi([&] { return attivo(TimerLinea::Poll) && !Sessione().booInLinea; }, 400000));
    EXPECT_EQ(Selezione().strCodiceImp, kAltro);
    EXPECT_EQ(Selezione().strIdCliente, "9");
    EXPECT_EQ(Selezione().strCodiceImpLog, kAltro);
    EXPECT_EQ(Sessione().strCodiceImpPoll, kImp);
    QStringList voci;
    Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    for (auto rs = db.openRecordset("SELECT * FROM Sistema ORDER BY rowid"); !rs.eof(); rs.moveNext())
        voci << QString("%1/%2 %3 %4").arg(rs.integer("Parametro")).arg(rs.integer("Operazione"))
                    .arg(rs.integer("CodiceImpianto")).arg(rs.integer("ID_Cliente"));
    EXPECT_EQ(voci, (QStringList{"216/221 42 7", "217/32 42 7"}));
}

// A call answered while a start notice waits for its OK: the notice of what the call brought is answerable
// by a click over it, and so over the next dialog (the log-in) when it is still up then.
TEST_F(Chiamate, TheNoticeOfACallTakesAClickOverAModalDialog)
{
    dorvoSelezionato();
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
    // Clicks the notice's OK as the mouse does, through its window (where a modal dialog blocks input): true
    // when that closed it.
    const auto clic = [](QPointer<QMessageBox> w) {
        if (!w || !w->isVisible() || !w->windowHandle()) return false;
        const QPushButton* ok = w->findChild<QPushButton*>("CmdOK");
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, ok->mapTo(w, ok->rect().center()));
        QCoreApplication::processEvents();
        return !w || !w->isVisible();
    };
    const auto premi = [](const char* nome) {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QTest::mouseClick(box->findChild<QPushButton*>(nome), Qt::LeftButton);
    };
    bool sopraAvvio = false, sopraAccesso = false;
    QTimer::singleShot(0, [&] {
        p.start();
        if (!attendi([] { return Avviso_ChiamateAperto() != nullptr; }, 400000)) return premi("Command3");
        attendi([] { return false; }, 50);
        QPointer<QMessageBox> avviso = Avviso_ChiamateAperto();
        sopraAvvio = clic(avviso);
        delete avviso.data();
        // Raised again while the notice is up; then the start notice closes and the log-in comes up.
        Segnala_Chiamata("seconda");
        avviso = Avviso_ChiamateAperto();
        premi("Command3");
        QTimer::singleShot(0, [&] {
            attendi([] { return false; }, 50);
            sopraAccesso = clic(avviso);
            delete avviso.data();
            premi("Command3");
        });
        Mostra_MsgBox(1, "", "accesso");
    });
    Imposta_SoloRisposte(false);  // the start notice runs for real
    Mostra_MsgBox(1, "", "avvio");
    Imposta_SoloRisposte(true);
    EXPECT_TRUE(sopraAvvio) << "a click on the call's notice over the start notice";
    EXPECT_TRUE(sopraAccesso) << "a click on the call's notice over the next dialog";
}

// The link tells what a call brought, in order, with no hook of the layers above installed: the call in hand,
// the message, its acceptance, the alarms stored (two, none for manual handling), the session's end (the
// reaction to alarms without manual handling) and the line's state after the reset.
TEST_F(Chiamate, TheLinkTellsWhatACallBroughtWithNoHookInstalled)
{
    impianto(kImp, 7, true, "Dorvmini");
    const AgganciLinea installati = std::exchange(Agganci_Linea(), AgganciLinea());
    NotizieLinea& n = Notizie_Linea();
    QStringList ordine;
    QList<QMetaObject::Connection> ascolti{
        QObject::connect(&n, &NotizieLinea::chiamataInCorso, [&](bool c) { ordine << (c ? "in corso" : "finita"); }),
        QObject::connect(&n, &NotizieLinea::messaggioAllarme, [&](const QString& i) { ordine << "messaggio " + i; }),
        QObject::connect(&n, &NotizieLinea::chiamataAccettata, [&](const QString& i) { ordine << "accettata " + i; }),
        QObject::connect(&n, &NotizieLinea::allarmiMemorizzati,
                         [&](const AllarmiChiamata& e) {
                             ordine << QStringLiteral("allarmi %1 %2 %3").arg(e.codiceImp).arg(e.memorizzati).arg(e.manuali > 0);
                         }),
        QObject::connect(&n, &NotizieLinea::sessioneChiusa, [&](const QString&, int tipo) {
            ordine << QStringLiteral("chiusa %1").arg(tipo);
        }),
        QObject::connect(&n, &NotizieLinea::statoLinea, [&](bool inLinea) { ordine << QStringLiteral("linea %1").arg(inLinea); }),
    };
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0) + RecordDorvo(2, 1), Framing::Length);
    p.start();
    const bool finita = attendi([&] { return ordine.contains("linea 0"); }, 400000);
    for (const auto& c : ascolti) QObject::disconnect(c);
    Agganci_Linea() = installati;
    ASSERT_TRUE(finita) << ordine.join(", ").toStdString();
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 26}));
    ordine.removeAll("linea 0");
    // The alarm subsystem, which listens first, ends the session before a later listener hears of the alarms.
    EXPECT_EQ(ordine, (QStringList{"in corso", "messaggio " + QString(kImp), "accettata " + QString(kImp), "finita",
                                   "finita", "chiusa 0", "allarmi " + QString(kImp) + " 2 0"}));
}

// A session the panel ends by falling silent ends as one the PC ends: the end is logged and the call's
// alarms reach the installation's history, on the direct line and over the modem, whether the panel falls
// silent (the hang-up timer ends it) or the carrier goes.
void Chiamate::fineDelPannello(bool perModem, bool portante)
{
    dorvoSelezionato();
    descrizione(18, 100, true);  // manual handling: the PC itself ends nothing
    auto& p = perModem ? modem() : diretto();
    ASSERT_NO_FATAL_FAILURE(allarmeRiconosciuto(p, perModem));  // no end after 60 s either
    ASSERT_TRUE(Sessione().booInLinea);
    EXPECT_EQ(codiciAllarme("ALL00000042.mdb"), QList<int>{});
    if (portante) p.carrierLost();
    else p.stop();
    ASSERT_TRUE(attendi([] { return !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty(); }, 400000))
        << p.modemLines.join('|').toStdString();
    EXPECT_EQ(operazioni(), (QStringList{"216/221", "217/32"}));
    EXPECT_EQ(codiciAllarme("ALL00000042.mdb"), QList<int>{18});
    for (const auto& r : allarmi()) EXPECT_EQ(r.flag.toInt(), 1);
}
TEST_F(Chiamate, ASessionEndedBySilenceIsLoggedAndItsAlarmsCopied) { fineDelPannello(false, false); }
TEST_F(Chiamate, AModemSessionEndedBySilenceIsLoggedAndItsAlarmsCopied) { fineDelPannello(true, false); }
TEST_F(Chiamate, ASessionEndedByTheCarrierIsLoggedAndItsAlarmsCopied) { fineDelPannello(true, true); }

// A history that could not take a call's alarms at the end of its session gets them at the next end of a
// session, also one that brought no alarm.
TEST_F(Chiamate, AlarmsAHistoryCouldNotTakeGoThereAtTheNextEnd)
{
    dorvoSelezionato();
    descrizione(18, 100, true);  // manual handling: the PC itself ends nothing
    const QString storico = Percorso_Storico(kImp), altrove = storico + ".altrove";
    ASSERT_TRUE(QFile::rename(storico, altrove));
    auto& p = modem();
    ASSERT_NO_FATAL_FAILURE(allarmeRiconosciuto(p, true));
    p.carrierLost();
    ASSERT_TRUE(attendi([] { return !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty(); }, 400000));
    for (const auto& r : allarmi()) ASSERT_EQ(r.flag.toInt(), 0) << "no history took it";
    ASSERT_TRUE(QFile::rename(altrove, storico));

    // The next end of a session: the modem's report of a lost carrier.
    p.carrierLost();
    ASSERT_TRUE(attendi([&] { return operazioni().size() == 3; }, 400000)) << operazioni().join(' ').toStdString();
    EXPECT_EQ(operazioni(), (QStringList{"216/221", "217/32", "217/32"}));
    EXPECT_EQ(codiciAllarme("ALL00000042.mdb"), QList<int>{18});
    for (const auto& r : allarmi()) EXPECT_EQ(r.flag.toInt(), 1);
}

// A second panel speaks while the link reset that ended the first call runs: its identification is taken
// once the reset is over (not acknowledged into a session the reset then clears), and its alarm is stored and
// logged like the first.
TEST_F(Chiamate, SecondCallDuringTheLinkReset)
{
    constexpr const char* kSecondo = "00000043";
    dorvoSelezionato();
    impianto(kSecondo, 8, true, "Dorvmini");
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
    bool chiamato = false;
    int ackPrima = 0;
    QTimer sorveglia;  // on the virtual clock: it looks every nominal millisecond
    QObject::connect(&sorveglia, &QTimer::timeout, [&] {
        if (chiamato || !Ripristino_InCorso()) return;
        chiamato = true;
        sorveglia.stop();
        p.stop();
        ackPrima = p.countControls(ctl::ACK);
        p.sendRaw(PanelSimulator::dataFrame(Framing::Blocks, Identificazione(kSecondo, "53")));
    });
    platform::clock::start(sorveglia, 1);
    p.start();
    ASSERT_TRUE(attendi([&] { return chiamato && p.countControls(ctl::ACK) > ackPrima && !Ripristino_InCorso(); },
                        400000))
        << operazioni().join(' ').toStdString();
    sorveglia.stop();
    EXPECT_EQ(Sessione().strCodiceImpConn, kSecondo);
    EXPECT_EQ(Sessione().intTipoTrama, tramaLunghezza);
    p.sendRaw(PanelSimulator::dataFrame(Framing::Length, B({18}) + RecordDorvo(2, 1)));
    EXPECT_TRUE(attendi([&] { return operazioni().size() >= 4; }, 100000)) << operazioni().join(' ').toStdString();
    EXPECT_EQ(operazioni(), (QStringList{"216/221", "217/32", "216/221", "217/32"}));
    QStringList chi;
    for (const auto& r : allarmi()) chi << r.codice + "/" + QString::number(r.allarme);
    EXPECT_EQ(chi, (QStringList{QString(kImp) + "/18", QString(kSecondo) + "/26"}));
    EXPECT_EQ(ultimaChiamata(kSecondo).value(1).toInt(), 1);
}

// A refused call: the reason logged with the installation's customer, nothing stored, the session ended.
void Chiamate::rifiutata(const QString& codice, const QString& log)
{
    impianto("00000007", 7, false, "Dorvmini");  // not enabled for alarms
    impianto("00000001", 1, true, "Pask");
    aggiungiAllarme("00000001", 99, 1);
    auto& p = diretto();
    p.queueMessage(Identificazione(codice.toLatin1(), "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
    QSignalSpy rifiuti(&Notizie_Linea(), &NotizieLinea::chiamataRifiutata);
    p.start();
    ASSERT_TRUE(attendi([&] { return Sessione().strCodiceImpConn.isEmpty() && !operazioni().isEmpty(); }, 400000))
        << p.sentMessages.size();
    ASSERT_EQ(rifiuti.size(), 1);
    EXPECT_EQ(rifiuti[0], (QVariantList{codice, log.section('/', 0, 0).toInt()}));
    EXPECT_EQ(codiciAllarme(), QList<int>{99});
    EXPECT_EQ(operazioni(), (QStringList{log, "217/32"}));
    EXPECT_TRUE(ultimaChiamata(codice).value(0).isNull());
    EXPECT_FALSE(Sessione().booInLinea);
    // The status panel's reason goes with the session's end: the calls' notice keeps it, with the code.
    const QMessageBox* avviso = Avviso_ChiamateAperto();
    ASSERT_TRUE(avviso);
    EXPECT_TRUE(avviso->text().endsWith(codice + " - " + Leggi_Dizionario(log.section('/', 0, 0).toInt()).trimmed()))
        << avviso->text().toStdString();
}

TEST_F(Chiamate, AnAlarmTheArchiveCannotTakeIsNotAcknowledgedAndStaysOnScreen)
{
    dorvoSelezionato();
    {
        Database db(Percorso_Dati(kDbAllarmi));
        db.execute("DROP TABLE Allarmi");
    }
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({18}) + RecordDorvo(21, 0), Framing::Length);
    p.start();
    // The panel keeps its alarm: each time it sends it, the PC refuses it.
    ASSERT_TRUE(attendi([&] { return p.countControls(0x15) >= 2; }, 400000));
    p.stop();
    EXPECT_EQ(p.sentMessages.size(), 1) << "only the identification was taken";
    EXPECT_FALSE(Sessione().booAllarmiRicevuti);
    EXPECT_TRUE(LogErrori().contains("Kest.Memorizza_Allarme")) << LogErrori().toStdString();
    EXPECT_TRUE(LogErrori().contains(QString("installation ") + kImp)) << LogErrori().toStdString();
    EXPECT_EQ(operazioni().count("1021/32"), 1) << operazioni().join(' ').toStdString();
    QMessageBox* avviso = Avviso_AllarmeAperto();
    ASSERT_NE(avviso, nullptr) << "the notice stays until the operator saw it";
    EXPECT_TRUE(avviso->text().contains(Leggi_Dizionario(1021).trimmed())) << avviso->text().toStdString();
    EXPECT_TRUE(avviso->text().contains(kImp));
    EXPECT_TRUE(avviso->text().contains("the table Allarmi or its column")) << "and why";
    QTest::mouseClick(avviso->findChild<QPushButton*>("CmdOK"), Qt::LeftButton);
    EXPECT_EQ(Avviso_AllarmeAperto(), nullptr);
}

TEST_F(Chiamate, AnAlarmThatFailsToStoreIsReportedAndItsAckTakenBack)
{
    impianto(kImp, 7, true, "Dorvmini");
    apriPorta(true);
    chiamata(kImp, "Dorvo");
    Sessione_Scrittura().booInLinea = true;
    testsupport::DiscoPieno disco(Percorso_Dati(kDbAllarmi), "Allarmi");
    Trama().strMessaggioRx = B({18}) + RecordDorvo(21, 0);
    Smista_MessaggioLunghezza();
    EXPECT_FALSE(attivo(TimerLinea::ACK)) << "no ACK for an alarm that was not stored";
    QByteArray scritti;
    EXPECT_TRUE(attendi([&] {
        scritti += interna->readAll();
        return scritti.contains('\x15');
    }, 100000)) << scritti.toHex().toStdString();
    EXPECT_FALSE(scritti.contains('\x06')) << scritti.toHex().toStdString();
    EXPECT_TRUE(codiciAllarme().isEmpty());
    EXPECT_TRUE(LogErrori().contains("disk is full")) << LogErrori().toStdString();
    EXPECT_EQ(operazioni().count("1021/32"), 1);
    QMessageBox* avviso = Avviso_AllarmeAperto();
    ASSERT_NE(avviso, nullptr);
    EXPECT_TRUE(avviso->text().endsWith(": " + Leggi_Dizionario(513).trimmed())) << avviso->text().toStdString();
    avviso->close();
}

TEST_F(Chiamate, RefusedWhenNotEnabled) { rifiutata("00000007", "20/527"); }
TEST_F(Chiamate, RefusedWhenNotInTheRegistry) { rifiutata("00000009", "261/527"); }

// Without an installation code (no identification) nothing is checked, stored, logged or stamped.
TEST_F(Chiamate, AlarmWithoutIdentificationIgnored)
{
    impianto(kImp, 7, true, "Dorvmini");
    apriPorta();
    Sessione_Scrittura().strFamigliaConn = "Dorvo";
    Gestisci_ChiamataAllarme(B({18}) + RecordDorvo(21, 0));
    EXPECT_TRUE(allarmi().isEmpty());
    EXPECT_TRUE(operazioni().isEmpty());
    EXPECT_TRUE(ultimaChiamata(kImp).value(0).isNull());
}

// A Kest panel over the modem: its alarm is stored before its status is uploaded (the upload waits, and the
// panel never sends an acknowledged alarm again); an alarm that needs manual handling brings up the alarm
// archive and the flashing window, and the session ends 60 s later.
TEST_F(Chiamate, KestManualAlarmOverTheModem)
{
    impianto(kImp, 7, true, "Kest");
    descrizione(18, 100, true);
    auto& p = modem();
    int righeAllaRichiesta = -1;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != B({38})) return std::nullopt;
        righeAllaRichiesta = allarmi().size();
        return B({38}) + QByteArray(98, '0');
    };
    p.queueMessage(Identificazione(kImp, "51"), Framing::Blocks);
    p.queueMessage("\x12xx", Framing::Blocks);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, 400000));
    // It names the installation and the alarm, whole.
    const QLabel* testo = BIG_AL::Aperta()->PMessaggi;
    EXPECT_TRUE(testo->text().contains(kImp)) << testo->text().toStdString();
    EXPECT_TRUE(testo->text().contains(Leggi_Dizionario(100).trimmed().toUpper())) << testo->text().toStdString();
    for (const QString& riga : testo->text().split('\n'))
        EXPECT_LE(testo->fontMetrics().horizontalAdvance(riga), testo->width()) << riga.toStdString();
    if (const QString foto = qEnvironmentVariable("TRAVINEL_SCHERMATE"); !foto.isEmpty())
        BIG_AL::Aperta()->grab().save(foto + "/allarme.png");  // for a look by eye
    EXPECT_EQ(righeAllaRichiesta, 1);
    EXPECT_EQ(codiciAllarme(), QList<int>{18});
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(Chiamata().booAllarmeAperto);
    EXPECT_TRUE(attivo(TimerLinea::SgAll));
    EXPECT_TRUE(pannelloStato().startsWith(Leggi_Dizionario(216).trimmed() + " ")) << pannelloStato().toStdString();
    ASSERT_TRUE(fineSessione(p)) << p.modemLines.join('|').toStdString();
    EXPECT_EQ(p.requests.last(), B({127}));
    EXPECT_EQ(codiciAllarme("ALL00000042.mdb"), QList<int>{18});
    EXPECT_TRUE(BIG_AL::Aperta());  // it stays until acknowledged
    // A second manual-handling call while the window is up refreshes the list and comes to the window.
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    ASSERT_TRUE(archivio);
    const int prima = archivio->GridAll->Modello()->rowCount();
    p.queueMessage(Identificazione(kImp, "51"), Framing::Blocks);
    p.queueMessage("\x12xx", Framing::Blocks);
    p.incomingCall(1);
    ASSERT_TRUE(attendi([&] { return archivio->GridAll->Modello()->rowCount() > prima; }, 400000));
    EXPECT_TRUE(attivo(TimerLinea::SgAll));
    // The acknowledgement keeps the session from ending by itself.
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    EXPECT_FALSE(attivo(TimerLinea::SgAll));
    EXPECT_FALSE(Chiamata().booAllarmeAperto);
}

// A session still open after its first manual-handling alarm: a second one the panel sends before it hangs up
// rises as the first did, whether the first window was acknowledged or is still up.
TEST_F(Chiamate, ASecondManualAlarmOfTheSessionRisesAsTheFirst)
{
    impianto(kImp, 7, true, "Kest");
    descrizione(18, 100, true);
    descrizione(19, 101, true);
    auto& p = modem();
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != B({38})) return std::nullopt;
        return B({38}) + QByteArray(98, '0');
    };
    p.queueMessage(Identificazione(kImp, "51"), Framing::Blocks);
    p.queueMessage("\x12xx", Framing::Blocks);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, 400000));
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    ASSERT_FALSE(BIG_AL::Aperta());
    ASSERT_TRUE(Sessione().booInLinea);
    p.queueMessage("\x13xx", Framing::Blocks);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, 400000)) << codiciAllarme().size();
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(Leggi_Dizionario(101).trimmed().toUpper()))
        << BIG_AL::Aperta()->PMessaggi->text().toStdString();
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 19}));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(attivo(TimerLinea::SgAll));
}

// The flashing window names the alarm, in capitals, with the detail its record gives, as the alarm list shows
// it: for a wireless arming the areas and the device that armed them.
TEST_F(Chiamate, ManualAlarmWindowShowsTheDetailOfTheRecord)
{
    impianto(kImp, 7, true, "Pasq");
    descrizione(16, 101, true);  // what a wireless arming reads as
    auto& p = modem();
    QByteArray record(14, '\0');
    record[0] = char(61);
    record[1] = char(1);
    record[8] = char(8);   // a device of class 8
    record[9] = char(3);   // its index 4
    record[10] = char(5);  // areas 1 and 3
    p.queueMessage(Identificazione(kImp, "55"), Framing::Blocks);
    p.queueMessage(B({18}) + record, Framing::Length);
    p.incomingCall(2);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, 400000));
    const QStringList righe = BIG_AL::Aperta()->PMessaggi->text().split('\n');
    ASSERT_EQ(righe.size(), 3) << righe.join('|').toStdString();
    EXPECT_EQ(righe[1], Leggi_Dizionario(101).trimmed().toUpper()) << "in capitals, as the alarm list has it";
    EXPECT_EQ(righe[2], Leggi_Dizionario(326).trimmed() + " 1 _ 3 _ " + Leggi_Dizionario(1008).trimmed() + " FO-04");
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
}

// With the viewer running the archive comes up, but no flashing window and no automatic end.
TEST_F(Chiamate, ViewerRunningRaisesNoWindow)
{
    impianto(kImp, 7, true, "Pask");
    descrizione(31, 355, true);  // technical: what a Pask event 34 reads as
    Elenco_Processi() = [] { return QStringList{"PERLOMANDRA3D.EXE"}; };
    auto& p = modem();
    p.queueMessage(Identificazione(kImp, "54"), Framing::Blocks);
    p.queueMessage(B({18, 34}) + QByteArray(13, '\0'), Framing::Length);
    p.incomingCall();
    ASSERT_TRUE(attendi([this] { return Nome_FinestraAttiva() == "FrmAllarmi" && !allarmi().isEmpty(); }, 400000));
    attendi([] { return false; }, 3000);
    EXPECT_FALSE(BIG_AL::Aperta());
    EXPECT_FALSE(attivo(TimerLinea::SgAll));
    EXPECT_FALSE(Chiamata().booAllarmeAperto);
}


// A programming call is accepted for any installation the registry knows, alarms enabled or not; the
// session stays up for the operator. An unknown installation is refused and the session ended.
TEST_F(Chiamate, ProgrammingCalls)
{
    impianto(kImp, 7, false, "Dorvmini");
    auto& p = diretto();
    p.queueMessage(Identificazione(kImp, "53"), Framing::Blocks);
    p.queueMessage(B({138}), Framing::Length);
    p.start();
    ASSERT_TRUE(attendi([&] { return !operazioni().isEmpty(); }, 400000));
    EXPECT_EQ(operazioni(), QStringList{"938/216"});
    EXPECT_EQ(ultimaChiamata(kImp).value(1).toInt(), 1);
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_EQ(Sessione().strCodiceImpConn, kImp);
    EXPECT_TRUE(pannelloStato().endsWith("  " + QString(kImp))) << pannelloStato().toStdString();

    Sconnetti();
    Database(Percorso_Dati(kDbOperaz)).execute("DELETE FROM Sistema");
    Sessione_Scrittura().strCodiceImpConn = "00000009";
    Sessione_Scrittura().booInLinea = true;
    Gestisci_ChiamataProgrammazione(B({138}));
    EXPECT_EQ(operazioni().value(0), "261/527");
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
}

// The connection picture names the customer of the session in course: once a call has ended, the next one, a
// programming call that names no customer, is not shown as the last caller's.
TEST_F(Chiamate, TheConnectionPictureNamesNoCustomerOfAnEndedSession)
{
    dorvoSelezionato();
    impianto("00000043", 8, true, "Dorvmini");
    descrizione(18, 100, true);
    auto& p = diretto();
    ASSERT_NO_FATAL_FAILURE(allarmeRiconosciuto(p, false));
    const auto foto = [] {
        auto* f = dynamic_cast<Finestra*>(Finestra_Attiva());
        if (!f) return QString();
        QTest::mouseClick(f->PctConn, Qt::LeftButton);
        return f->PMessaggi->text();
    };
    EXPECT_EQ(foto(), Leggi_Dizionario(216).trimmed() + " Cliente 7");
    p.stop();
    ASSERT_TRUE(attendi([] { return !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty(); }, 400000));
    EXPECT_EQ(foto(), Leggi_Dizionario(217));

    p.queueMessage(Identificazione("00000043", "53"), Framing::Blocks);
    p.queueMessage(B({138}), Framing::Length);
    p.start();
    ASSERT_TRUE(attendi([&] { return operazioni().contains("938/216"); }, 400000));
    ASSERT_TRUE(Sessione().booInLinea);
    const QString detto = foto();
    EXPECT_TRUE(detto.startsWith(Leggi_Dizionario(216).trimmed())) << detto.toStdString();
    EXPECT_FALSE(detto.contains("Cliente 7")) << detto.toStdString();
}

// The poll acts on its fifth tick; a failed upload resets the link and calls the panel back at 1200 ,N,8,1:
// log-in, node 0 of line 0, the sector states, and the poll armed again.
TEST_F(Chiamate, FailedPollCallsThePanelBack)
{
    dorvoSelezionato();
    auto& p = diretto();
    p.framing = Framing::Length;
    bool connesso = false;  // the panel answers the sector states only after the log-in of the callback
    p.reply = [&](const QByteArray& r) -> std::optional<QByteArray> {
        if (r.startsWith(char(73))) connesso = true;
        if (r == B({117})) return connesso ? std::optional(B({117, 0, 0, 0, 4, 0, 0})) : std::nullopt;
        if (r.startsWith(char(49))) return B({49}) + QByteArray(10, '\1');
        return std::nullopt;
    };
    p.start();
    Connetti_Diretta(Selezione());
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    // The poll is brought to its fifth tick at once.
    StatoCodec().booImpInserito = false;
    Arma_StatoPoll(kImp);
    Sessione_Scrittura().intTickPoll = 5;
    FrmPass& porta = FrmPass::Istanza();
    Linea().avvia(TimerLinea::Poll, 1);
    ASSERT_TRUE(attendi([&] { return porta.strStatoPorta == Leggi_Dizionario(437); }, 800000))
        << porta.strStatoPorta.toStdString() << [&] {
               std::string out;
               for (const auto& r : p.requests) out += " " + std::to_string(quint8(r.at(0)));
               return out;
           }();
    EXPECT_EQ(impostazioni(), "1200,N,8,1");
    EXPECT_EQ(Sessione().intTipoTrama, tramaLunghezza);
    QList<int> codici;
    for (const auto& r : p.requests) codici << quint8(r.at(0));
    const int login = int(codici.indexOf(73));
    ASSERT_GE(login, 1);
    for (int i = 0; i < login; ++i) EXPECT_EQ(codici[i], 117);  // the failed poll, with its reposts
    EXPECT_EQ(codici.mid(login + 1), (QList<int>{49, 117}));
    EXPECT_EQ(p.requests.value(login + 1), B({49, 0}));
    EXPECT_TRUE(attivo(TimerLinea::Poll));
    EXPECT_EQ(Sessione().intTickPoll, 1);
    EXPECT_TRUE(Sessione().booInLinea);
    EXPECT_TRUE(StatoCodec().booImpInserito);  // sector 3 is armed: the card's state follows the panel
}

// The operator selected another installation while the poll watched this one: the callback logs in to the
// polled panel with that installation's own access code and number.
TEST_F(Chiamate, FailedPollCallsBackThePolledInstallationWithItsOwnCode)
{
    constexpr const char* kAltro = "00000043";
    dorvoSelezionato();
    impianto(kAltro, 8, true, "Dorvmini");
    objParamOper().intLivello = 1;  // the code is the one of the grade of the operator logged in (none before any)
    {
        Database an(Percorso_Dati(kDbAnagraf));
        ASSERT_TRUE(Scrivi_CodiceAccesso(an, kImp, Colonna_CodiceAccesso(objParamOper().intLivello), "135790"));
    }
    auto& p = diretto();
    p.framing = Framing::Length;
    p.reply = [](const QByteArray&) -> std::optional<QByteArray> { return std::nullopt; };  // the poll fails
    p.start();
    Connetti_Diretta(Selezione());
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    Arma_StatoPoll(kImp);
    Selezione().strCodiceImp = kAltro;
    Sessione_Scrittura().intTickPoll = 5;
    FrmPass& porta = FrmPass::Istanza();
    Linea().avvia(TimerLinea::Poll, 1);
    const auto login = [&] {
        for (const QByteArray& r : p.requests)
            if (r.startsWith(char(73))) return r.mid(1);
        return QByteArray();
    };
    ASSERT_TRUE(attendi([&] { return !login().isEmpty(); }, 800000)) << porta.strStatoPorta.toStdString();
    EXPECT_EQ(login(), *Codifica_Cifre("135790", 6) + *Codifica_Cifre(kImp, 8));
    attendi([] { return !Sessione().booOccupato; }, 800000);
}

TEST_F(Chiamate, CallbackWithoutAnswerEndsTheSession)
{
    dorvoSelezionato();
    auto& p = diretto();
    p.framing = Framing::Length;
    p.ignoreRequests = 0;
    p.reply = [](const QByteArray&) -> std::optional<QByteArray> { return std::nullopt; };
    p.start();
    FrmPass& porta = FrmPass::Istanza();
    porta.Richiama(Selezione());
    EXPECT_EQ(porta.strStatoPorta, Leggi_Dizionario(162));
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_FALSE(attivo(TimerLinea::Poll));
    EXPECT_FALSE(Sessione().booOccupato);
}

// Only the Dorvo panel in session is polled: not a wireless or Kest one (a window's transfer arms the poll
// on the direct line), nor a Dorvo one once another installation is in session.
TEST_F(Chiamate, PollOfAnInstallationWithoutStatusPollOrOutOfSessionNeverUploads)
{
    const struct {
        const char* caso;
        int famiglia;
        const char* inSessione;
    } casi[] = {{"wireless", famPask, kImp}, {"Kest", famKest, kImp}, {"another in session", famDorvo, "00000099"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Selezione().intFamiglia = c.famiglia;
        Selezione().strCodiceImp = kImp;
        Connetti_Diretta(Selezione());
        FrmPass::Istanza();
        Arma_StatoPoll(kImp);
        ImpiantoScelto inSessione = Selezione();
        inSessione.strCodiceImp = c.inSessione;
        Connetti_Diretta(inSessione);
        Sessione_Scrittura().intTickPoll = 5;
        Linea().avvia(TimerLinea::Poll, 1);
        attendi([] { return false; }, 2000);
        EXPECT_EQ(Sessione().intTickPoll, 5);
        EXPECT_TRUE(Trama().strComandoTx.isEmpty());
        EXPECT_TRUE(Sessione().booInLinea);
        EXPECT_EQ(LogErrori(), QString());
        Linea().ferma(TimerLinea::Poll);
    }
}

// A message whose last record is cut short holds no whole records: it is refused, nothing of it stored (the
// panel sends it again), and the error log says so; the call goes on.
TEST_F(Chiamate, DamagedAlarmMessageIsRefusedWhole)
{
    impianto(kImp, 7, true, "Dorvmini");
    apriPorta(true);
    chiamata(kImp, "Dorvo");
    Sessione_Scrittura().booInLinea = true;
    QByteArray troncato = RecordDorvo(60, 0).left(12);
    EXPECT_EQ(Accogli_ChiamataAllarme(B({18}) + RecordDorvo(21, 0) + troncato), ArrivoAllarme::Rifiutato);
    EXPECT_EQ(codiciAllarme(), QList<int>{});
    EXPECT_TRUE(LogErrori().contains(QStringLiteral("An alarm message of installation %1 of 35 bytes holds no whole records").arg(kImp)))
        << LogErrori().toStdString();
    EXPECT_TRUE(Trama().strComandoTx.isEmpty());
    EXPECT_TRUE(Sessione().booInLinea);
}

// A family code outside the table: the call is checked and stamped, but nothing is decoded.
TEST_F(Chiamate, UnknownFamilyDecodesNothing)
{
    impianto(kImp, 7, true, "Dorvmini");
    apriPorta(true);
    chiamata(kImp, QString());
    Sessione_Scrittura().booInLinea = true;
    Gestisci_ChiamataAllarme(B({18}) + RecordDorvo(21, 0));
    EXPECT_TRUE(allarmi().isEmpty());
    EXPECT_EQ(ultimaChiamata(kImp).value(1).toInt(), 1);
    EXPECT_TRUE(Sessione().booGestAllarme);  // until the link reset
}

// The viewer's program file comes from the settings; the port window looks for it while it loads.
TEST_F(Chiamate, ViewerFoundFromTheSettings)
{
    FrmPass::Scarica();
    ::Setup().strVisore3D = "mappe/viewer.bin";
    FrmPass::Istanza();
    EXPECT_FALSE(booVisore3D);
    FrmPass::Scarica();
    folder.writeFile("mappe/viewer.bin", "x");
    FrmPass::Istanza();
    EXPECT_TRUE(booVisore3D);
}

// The modem: rings counted, a connection, NO CARRIER; the two-step hang-up; a modem that never answers.
TEST_F(Chiamate, ModemDialogue)
{
    auto& p = modem();
    p.incomingCall(3, 500, false);
    ASSERT_TRUE(attendi([&] { return pannelloStato() == Leggi_Dizionario(777).trimmed() + " 3"; }, 100000))
        << pannelloStato().toStdString();
    EXPECT_TRUE(attivo(TimerLinea::Ring));
    // NO CARRIER: the modem is hung up and the session's end logged, and nothing of it waits for a later "0".
    p.carrierLost();
    ASSERT_TRUE(attendi([this] { return !Ripristino_InCorso() && interna->inAttesa() == 0 &&
                                        operazioni().contains("217/32"); },
                        100000))
        << p.modemLines.join('|').toStdString();
    EXPECT_EQ(p.modemLines, QList<QByteArray>{"ATH0"});
    EXPECT_EQ(Modem().intNumSquilli, 1);
    EXPECT_FALSE(Modem().booChiamataInCorso);
    p.modemLines.clear();
    p.incomingCall(1, 500, true, "10");
    ASSERT_TRUE(attendi([] { return Sessione().booInLinea; }, 100000));
    EXPECT_EQ(Modem().intNumSquilli, 2);  // a connection leaves the counter
    EXPECT_FALSE(attivo(TimerLinea::Ring));
    // No identification: the safety timer ends the connection with the two-step hang-up.
    p.stop();
    ASSERT_TRUE(attendi([this] { return operazioni().count("217/32") == 2; }, 400000))
        << p.modemLines.join('|').toStdString();
    EXPECT_EQ(p.modemLines, (QList<QByteArray>{"+++", "ATH0"}));
    EXPECT_EQ(Modem().intNumSquilli, 1);
    EXPECT_FALSE(Sessione().booInLinea);
}

// A modem that never answers the hang-up string: four of them 2 s apart, then DTR low for 3 s and the reset.
TEST_F(Chiamate, SilentModemHungUpByDtr)
{
    auto& p = modem();
    p.answerHangUp = false;
    p.incomingCall(1);
    ASSERT_TRUE(attendi([] { return Sessione().booInLinea; }, 100000));
    p.stop();
    const qint64 t0 = platform::clock::nowMs();
    ASSERT_TRUE(attendi([&] { return p.modemLines.count("+++") == 4; }, 400000)) << p.modemLines.size();
    ASSERT_TRUE(attendi([] { return !attivo(TimerLinea::Sgancio); }, 400000));
    EXPECT_GE(trascorsi(t0), 10000 + 2000 + 4 * 2000 + 3000);  // safety, hang-up, four strings, DTR low
    attendi([] { return false; }, 5000);
    EXPECT_EQ(p.modemLines.count("+++"), 4);
}

// Results that reach the port in one chunk are taken one by one.
TEST_F(Chiamate, ModemResultsInOneChunk)
{
    apriPorta(true);
    lato().write("2\r2\r");
    ASSERT_TRUE(attendi([] { return Modem().intNumSquilli == 3; }, 100000)) << Modem().intNumSquilli;
    EXPECT_EQ(pannelloStato(), Leggi_Dizionario(777).trimmed() + " 2");
}

TEST_F(Chiamate, ModemBytesWithoutACarriageReturnDoNotPileUp)
{
    apriPorta(true);
    const QByteArray rumore(4096, 'x');
    qsizetype massimo = 0;
    for (int i = 0; i < 256; ++i) {  // 1 MB before a connection, never a CR
        ASSERT_TRUE(lato().write(rumore));
        massimo = qMax(massimo, Trama().strRigaModem.size());
    }
    // The long line stays one line, ignored at its CR; the result after it is taken.
    ASSERT_TRUE(lato().write("1\r2\r"));
    ASSERT_TRUE(attendi([&] {
        massimo = qMax(massimo, Trama().strRigaModem.size());
        return Modem().intNumSquilli == 2;
    }, 100000));
    EXPECT_LE(massimo, kMaxRigaModem);
    EXPECT_FALSE(Sessione().booInLinea) << "the 1 glued to the noise is no CONNECT";
    EXPECT_TRUE(Trama().strRigaModem.isEmpty());
}

TEST_F(Chiamate, RingWithoutConnectionHangsUp)
{
    auto& p = modem();
    p.incomingCall(1, 500, false);
    ASSERT_TRUE(attendi([&] { return p.modemLines.contains("+++"); }, 200000));
    ASSERT_TRUE(attendi([&] { return p.modemLines.contains("ATH0"); }, 100000)) << p.modemLines.join('|').toStdString();
    EXPECT_EQ(p.modemLines.count("+++"), 1);  // the modem answered the first
}

// The connection state of the window on screen: each window says which of its controls follow the session.
class FrmProvaStato : public Finestra {
public:
    FrmProvaStato(const QString& nome, const ControlliSessione& controlli) : Finestra(nome)
    {
        LblCodice = new QLabel(this);
        LblCodice->setObjectName("LblCodice");
        CmdNuovo = new QPushButton(this);
        CmdNuovo->setObjectName("CmdNuovo");
        Opt = new QRadioButton(this);
        Opt->setObjectName("OptSerialeG");
        Menu = Crea_Menu(this, nullptr, "MnuTrasferimento");
        Crea_Voce(Menu, "MnuUp");
        Imposta_ControlliSessione(controlli);
    }
    QLabel* LblCodice;
    QPushButton* CmdNuovo;
    QRadioButton* Opt;
    QMenu* Menu;
};

TEST_F(Chiamate, ConnectionStateOfTheWindows)
{
    FrmPass::Istanza();
    Registra_Finestra("FrmProvaTelefono", [] {
        return new FrmProvaStato("FrmProvaTelefono", {.menuTrasferimento = true, .telefono = true,
                                                      .conSessione = {"OptSerialeG"}, .senzaSessione = {"CmdNuovo"}});
    });
    Registra_Finestra("FrmProvaMuta", [] { return new FrmProvaStato("FrmProvaMuta", {}); });
    Registra_Finestra("FrmProvaSpenta", [] { return new FrmProvaStato("FrmProvaSpenta", {.nessunTelefono = true}); });
    const auto vai = [](const char* n) {
        Cambia_Form(Finestra_Attiva(), n);
        return static_cast<FrmProvaStato*>(Finestra_Attiva());
    };
    auto* f = vai("FrmProvaTelefono");
    f->LblCodice->setText("00000001");  // another installation on screen
    f->Menu->setEnabled(false);
    Connetti_Diretta(Impianto_DaRegistro(kImp, famNessuna));
    f->PctConn->setProperty("connesso", false);
    Aggiorna_StatoLinea();
    EXPECT_TRUE(f->PctConn->property("connesso").toBool()) << "the picture whatever the code";
    EXPECT_FALSE(f->Menu->isEnabled());
    f->LblCodice->setText(kImp);
    Aggiorna_StatoLinea();
    EXPECT_TRUE(f->Menu->isEnabled());
    EXPECT_TRUE(f->Menu->actions().first()->isEnabled());
    EXPECT_TRUE(f->Opt->isEnabled());
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    Sessione_Scrittura().booInLinea = false;
    Aggiorna_StatoLinea();
    EXPECT_FALSE(f->Menu->isEnabled());
    EXPECT_FALSE(f->Opt->isEnabled());
    EXPECT_TRUE(f->CmdNuovo->isEnabled());
    EXPECT_TRUE(f->PctConn->property("connesso").toBool()) << "only a window that says so loses its picture";

    // A dialog opened by the window: the window is updated.
    Sessione_Scrittura().booInLinea = true;
    RispostaDialogo r;
    r.prima = [](QDialog& d) {
        Aggiorna_StatoLinea();
        d.reject();
    };
    Accoda_Risposta(std::move(r));
    DialogoModale dialogo(QStringLiteral("FrmProvaDialogo"));
    dialogo.Esegui(QStringLiteral("FrmProvaTelefono"));
    EXPECT_TRUE(f->Menu->isEnabled());

    // A window that says nothing is left as it is.
    auto* muta = vai("FrmProvaMuta");
    muta->LblCodice->setText(kImp);
    muta->Menu->setEnabled(false);
    muta->PctConn->setProperty("connesso", false);
    Aggiorna_StatoLinea();
    EXPECT_FALSE(muta->Menu->isEnabled());
    EXPECT_FALSE(muta->PctConn->property("connesso").toBool());

    auto* spenta = vai("FrmProvaSpenta");
    spenta->PctConn->setProperty("connesso", true);
    Sessione_Scrittura().booInLinea = false;
    Aggiorna_StatoLinea();
    EXPECT_FALSE(spenta->PctConn->property("connesso").toBool());
}

TEST_F(Chiamate, AlarmWindowFlashesUntilAcknowledged)
{
    FrmPass::Istanza();
    Cambia_Form(Finestra_Attiva(), "FrmAllarmi");
    BIG_AL* w = BIG_AL::Mostra(QString());
    EXPECT_EQ(w->windowTitle(), Leggi_Dizionario(550).trimmed());
    const QColor primo = w->Colore();
    EXPECT_EQ(primo, QColor(255, 0, 0));
    EXPECT_TRUE(attendi([&] { return w->Colore() == QColor(0, 255, 0); }, 100000));
    EXPECT_TRUE(attendi([&] { return w->Colore() == primo; }, 100000));
    // It stays on top and is not minimised; its size is its contents' (no resize handle under it).
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    w->showMinimized();
    attendi([&] { return !w->isMinimized(); }, 1000);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
    // Its button, Return and the title bar's close box acknowledge alike: the window goes, and with it the
    // beeping and the automatic end of the session.
    const std::vector<std::pair<const char*, std::function<void(BIG_AL*)>>> modi{
        {"button", [](BIG_AL* a) { QTest::mouseClick(a->Command1, Qt::LeftButton); }},
        {"Return", [](BIG_AL* a) { QTest::keyClick(a, Qt::Key_Return); }},
        {"close box", [](BIG_AL* a) { a->windowHandle()->close(); }},
    };
    for (const auto& [modo, riconosci] : modi) {
        SCOPED_TRACE(modo);
        BIG_AL* a = BIG_AL::Aperta() ? BIG_AL::Aperta() : BIG_AL::Mostra(QString());
        ASSERT_NE(a->windowHandle(), nullptr);
        EXPECT_TRUE(a->Timer1->isActive());
        Allarme_Aperto();
        Linea().avvia(TimerLinea::SgAll, 60000);
        riconosci(a);
        EXPECT_FALSE(Chiamata().booAllarmeAperto);
        EXPECT_FALSE(attivo(TimerLinea::SgAll));
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(pannelloStato(), Leggi_Dizionario(217).trimmed());
        attendi([] { return BIG_AL::Aperta() == nullptr; }, 1000);
        EXPECT_FALSE(BIG_AL::Aperta());
    }
}

// Kest messages whose records hold the byte 23, the block framing's ETB, as an alarm code or as a record
// character, in one frame and cut into frames at and around that byte.
class KestConIlByte23 : public Chiamate {
protected:
    void SetUp() override
    {
        Chiamate::SetUp();
        impianto(kImp, 7, true, "Kest");
    }
    // The panel on the direct line with its identification queued; it answers the status request.
    PanelSimulator& kest()
    {
        auto& p = diretto();
        p.reply = [](const QByteArray& r) -> std::optional<QByteArray> {
            if (r != B({38})) return std::nullopt;
            return B({38}) + QByteArray(98, '0');
        };
        p.queueMessage(Identificazione(kImp, "51"), Framing::Blocks);
        return p;
    }
};

struct Messaggio23 {
    const char* nome;
    QByteArray messaggio;
    int perTrama;  // data bytes of each frame of the panel
    QList<int> codici;
    PanelSimulator::Writes scrittura = PanelSimulator::Writes::Whole;

    friend void PrintTo(const Messaggio23& m, std::ostream* os) { *os << m.nome; }
};
std::string Nome_Caso(const ::testing::TestParamInfo<Messaggio23>& info)
{
    std::string nome = info.param.nome;
    for (char& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nome;
}

class KestRecord23 : public KestConIlByte23, public ::testing::WithParamInterface<Messaggio23> {};

// Every record arrives and is stored, and no frame is refused.
TEST_P(KestRecord23, EveryRecordArrivesWhereverAControlByteStandsInTheFrames)
{
    ASSERT_EQ(PanelSimulator::check(B({18, '3', '?'})), '4');  // what two of the cases rest on
    auto& p = kest();
    if (GetParam().scrittura != PanelSimulator::Writes::Whole) p.writes = GetParam().scrittura;
    p.replyFrameSize = GetParam().perTrama;
    p.queueMessage(GetParam().messaggio, Framing::Blocks);
    p.start();
    EXPECT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && !Sessione().booInLinea; }, 400000))
        << p.sentMessages.size() << " messages taken, " << p.countControls(ctl::NAK) << " NAKs";
    EXPECT_EQ(codiciAllarme(), GetParam().codici);
    EXPECT_EQ(p.countControls(ctl::NAK), 0);
}

// In "\x12" "3?" 23 "4": the byte behind the 23 reads as the check character of the bytes before it.
INSTANTIATE_TEST_SUITE_P(
    Messaggi, KestRecord23,
    ::testing::Values(
        Messaggio23{"alarm 16, then 23", B({16, '0', '0', 23, '0', '0'}), 27, {16, 23}},
        Messaggio23{"16, 19 and 23", B({16, '0', '0', 19, '0', '0', 23, '0', '0'}), 27, {16, 19, 23}},
        Messaggio23{"23 as a record character", B({18, 23, '0', 19, '0', 23}), 27, {18, 19}},
        Messaggio23{"the byte after 23 is the check before it", B({18, '3', '?', 23, '4', '0'}), 27, {18, 23}},
        Messaggio23{"a middle frame ends with 23", B({16, '0', '0', 23, '0', '0', 19, '0', '0'}), 4, {16, 23, 19}},
        Messaggio23{"a middle frame begins with 23", B({16, '0', '0', 23, '0', '0', 19, '0', '0'}), 3, {16, 23, 19}},
        Messaggio23{"the check before it, in the second frame", B({19, '0', '0', 18, '3', '?', 23, '4', '0'}), 6,
                    {19, 18, 23}}),
    Nome_Caso);

// A port that hands the panel's bytes over one at a time, at the line's pace: a byte that alone would be the
// panel's STX, ACK or NAK is data inside a frame that has begun, as an alarm code or a record character, in one
// frame and in several.
constexpr auto kByteAByte = PanelSimulator::Writes::ByteByByte;
INSTANTIATE_TEST_SUITE_P(
    ByteAByte, KestRecord23,
    ::testing::Values(
        Messaggio23{"alarm 21 behind the first", B({16, '0', '0', 21, '0', '0'}), 27, {16, 21}, kByteAByte},
        Messaggio23{"2 and 6 as record characters", B({18, 2, 6, 19, 6, 2}), 27, {18, 19}, kByteAByte},
        Messaggio23{"21 2 and 6 beginning frames", B({16, '0', '0', 21, 2, 6, 19, 6, '0', 18, 21, 2}), 3,
                    {16, 21, 19, 18}, kByteAByte},
        Messaggio23{"21 2 and 6 ending frames", B({16, '0', 21, 18, 2, 6, 19, 0, 21}), 3, {16, 18, 19}, kByteAByte}),
    Nome_Caso);

// A message whose first byte is 23 is a whole frame, which the dispatch refuses as no alarm call: the frame's
// ACK, then a NAK. Nothing is stored, and the next message of the call is taken as its own.
TEST_F(KestConIlByte23, AMessageBeginningWith23IsRefusedAndTheNextOneTaken)
{
    auto& p = kest();
    p.queueMessage(B({23, '0', '0'}), Framing::Blocks);
    p.queueMessage(B({18, 'x', 'x'}), Framing::Blocks);
    p.start();
    EXPECT_TRUE(attendi([&] { return p.sentMessages.size() == 3 && !Sessione().booInLinea; }, 400000))
        << p.sentMessages.size();
    QByteArray controlli;  // the identification's ACK, then the answers to that message
    for (const auto& f : p.received)
        if (f.control) controlli += f.controlByte;
    EXPECT_EQ(controlli.left(4), B({ctl::ACK, ctl::ACK, ctl::NAK, ctl::ACK})) << controlli.toHex().toStdString();
    EXPECT_EQ(codiciAllarme(), QList<int>{18});
}

}  // namespace
}  // namespace linktest
