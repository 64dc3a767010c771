// The line-test call window: the list of installations, the choice of number and access code, the call over
// the modem simulator and its hang-up, the last-call stamp (only after a call that got in), and the modem
// string sent and stored.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "shell/Finestra.h"
#include "shell/FrmTesTelef.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using testsupport::PanelSimulator;

namespace {
QString TTesTelef(int id) { return Leggi_Dizionario(id); }
const QString kCodice = QStringLiteral("00000003");

// An empty window that is shown before each test, so that the line-test window is not the first
// one.
class FrmProvaTest : public Finestra {
public:
    FrmProvaTest() : Finestra(QStringLiteral("FrmProvaTest")) {}
};
}  // namespace

class TestLinea : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        // This switch is static and outlives the fixture object, so TearDown has to set it back.
        FrmPass::saltaAggiornamentoPerTest(true);
        // The registration also outlasts a single test, so it is made only if the name is not
        // there yet.
        if (!Finestra_Registrata("FrmProvaTest"))
            Registra_Finestra("FrmProvaTest", [] { return static_cast<QWidget*>(new FrmProvaTest); });
        Mostra_Form("FrmProvaTest");
    }
    void TearDown() override
    {
        // The simulator works on the line it was built with, so it is stopped and destroyed before
        // the line. The shared frame and modem state is reset after both.
        if (sim) sim->stop();
        sim.reset();
        linea.reset();
        Trama().reset();
        ::Modem().reset();
        AmbienteShell::TearDown();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // Installations 1..n with numbers "55501<k>" and "55502<k>"; installation 3 has codes "123456" and none.
    void Impianti(int n)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // The rows differ on purpose: installation 2 has a null second number, and installation 3
        // alone has an installer code. That code is stored encrypted, together with its
        // installation number and column name, and the surveillance code is empty in all of them.
        for (int k = 1; k <= n; ++k)
            db.execute("INSERT INTO Impianti (CodiceImp, Centrale, TelefonoImp1, TelefonoImp2, CodInstalla, TeleSorvegl) "
                       "VALUES (?, 'Lirni', ?, ?, ?, ?)",
                       {k, QStringLiteral("55501%1").arg(k), k == 2 ? QVariant() : QVariant(QStringLiteral("55502%1").arg(k)),
                        k == 3 ? *Cifra_CodiceAccesso("123456", QString::number(k), "CodInstalla") : QString(), QString()});
    }
    // The modem on the in-process line; on the pseudo-terminal for what goes straight to the serial port.
    PanelSimulator& ModemSimulato(bool connette = true, bool seriale = false)
    {
        // A test that needs the real serial port gets the pseudo-terminal, whose path becomes the
        // device to open. Otherwise the line inside the process has to exist before the port is
        // opened.
        if (seriale) {
            EXPECT_TRUE(pty.isOpen());
            Impostazioni().strCommDevice = pty.slavePath();
        } else {
            linea = std::make_unique<testsupport::LineaInterna>();
        }
        Impostazioni().intTipoLinea = 1;
        Impostazioni().strModemHangUp = "+++";
        Impostazioni().strSquillo = "DT";
        Apri_Porta();
        Imposta_Porta();
        EXPECT_TRUE(Porta_Aperta());
        // The cast gives both branches of the choice one common type, the panel side of a line.
        sim = std::make_unique<PanelSimulator>(linea ? static_cast<testsupport::LatoPannello&>(*linea) : pty,
                                               PanelSimulator::Framing::Length);
        sim->modem = true;
        // With false the dialled number is never answered, which keeps the call waiting so that a
        // test can break it off.
        sim->connectOnDial = connette;
        sim->pollIntervalMs = 300;
        Selezione().intFamiglia = famLirnu;
        Sessione_Scrittura().intTipoTrama = tramaLunghezza;
        // Started last, when the port is open and the frame type is set.
        sim->start();
        return *sim;
    }
    static void Scegli(FrmTesTelef& w, int riga, bool telefono2, bool installatore)
    {
        // riga is a row on the screen, not an installation number: with the list scrolled by 3,
        // row 0 is installation 4. The installation is chosen first, then one of its numbers, then
        // the access code.
        emit w.LblImp[riga]->clic();
        emit(telefono2 ? w.LblTel2[riga] : w.LblTel1[riga])->clic();
        (installatore ? w.OptTeleG : w.OptTeleS)->setChecked(true);
    }
    int UltimaChiamata(int codice)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        // A column that was never stamped is null and reads as 0, so 0 means that no call got in.
        return db.scalar("SELECT TypeLastCall FROM Impianti WHERE CodiceImp = ?", {codice}).toInt();
    }

    // Serves the event loop until done() or the nominal timeout, on the line in use.
    bool Attendi(const std::function<bool()>& done, qint64 nominalMs)
    {
        // The limit runs on the virtual clock for the line inside the process, but in real time on
        // the pseudo-terminal.
        return linea ? linea->waitFor(done, nominalMs) : pty.waitFor(done, nominalMs);
    }

    std::unique_ptr<testsupport::LineaInterna> linea;  // on the virtual clock
    testsupport::PtyPair pty;
    // Declared after both lines, so it is also destroyed before them if TearDown did not get to
    // it.
    std::unique_ptr<PanelSimulator> sim;
};

TEST_F(TestLinea, ListOfInstallationsScrolls)
{
    Impianti(7);
    FrmTesTelef w;
    EXPECT_EQ(w.windowTitle(), TTesTelef(549));
    EXPECT_EQ(w.CmdChiama->text(), TTesTelef(89));
    EXPECT_EQ(w.Label8->text(), TTesTelef(33));
    // Each heading stands over its column: installation, telephone 1, telephone 2.
    auto* griglia = qobject_cast<QGridLayout*>(w.Picture2->layout());
    ASSERT_NE(griglia, nullptr);
    const auto colonna = [&](QWidget* c) {
        // Only the column matters; the row and the spans are fetched because getItemPosition
        // returns all four together.
        int r, col, rs, cs;
        griglia->getItemPosition(griglia->indexOf(c), &r, &col, &rs, &cs);
        return col;
    };
    EXPECT_EQ(colonna(w.Label8), colonna(w.LblImp[0]));
    EXPECT_EQ(colonna(w.Label7), colonna(w.LblTel1[0]));
    EXPECT_EQ(colonna(w.Label6), colonna(w.LblTel2[0]));
    // The highest position is the number of installations less one, 7 - 1 = 6, so the last
    // installation can be scrolled up to the first row.
    EXPECT_EQ(w.VsbScelta->maximum(), 6);
    const auto righe = [&] {
        QStringList r;
        // The window has five rows. Each is given as installation, first number and second number,
        // so an empty row reads "//".
        for (int i = 0; i < 5; ++i) r << w.LblImp[i]->text() + "/" + w.LblTel1[i]->text() + "/" + w.LblTel2[i]->text();
        return r;
    };
    // Installation 2 ends with '/' because its second number is null and shows as empty.
    EXPECT_EQ(righe(), (QStringList{"00000001/555011/555021", "00000002/555012/", "00000003/555013/555023",
                                    "00000004/555014/555024", "00000005/555015/555025"}));
    w.VsbScelta->setValue(2);
    EXPECT_EQ(righe().first(), "00000003/555013/555023");
    EXPECT_EQ(righe().last(), "00000007/555017/555027");
    // At position 3 the rows hold installations 4 to 7, and the fifth row has nothing left to
    // show.
    w.VsbScelta->setValue(3);
    EXPECT_EQ(righe()[3], "00000007/555017/555027");
    EXPECT_EQ(righe()[4], "//");
    // Scrolling leaves the choice alone.
    Scegli(w, 0, false, true);
    // The choice was made while row 0 showed installation 4. After scrolling back that row shows
    // 1, but the chosen installation and number must still be those of 4.
    w.VsbScelta->setValue(0);
    EXPECT_EQ(w.LblImpianto->text(), "00000004");
    EXPECT_EQ(w.LblTel->text(), "555014");
}

TEST_F(TestLinea, EmptyRegistry)
{
    FrmTesTelef w;
    // With no installations the highest position is 0 and not -1.
    EXPECT_EQ(w.VsbScelta->maximum(), 0);
    EXPECT_EQ(w.LblImp[0]->text(), "");
    // A click on an empty row is possible and must choose nothing.
    emit w.LblImp[0]->clic();
    EXPECT_EQ(w.LblImpianto->text(), "");
}

TEST_F(TestLinea, CallNeedsAChoice)
{
    Impianti(3);
    ModemSimulato();
    FrmTesTelef w;
    const int beep = platform::sys::beepCount();
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(23));
    // Now the installation and the number are chosen, but the call is still refused for want of an
    // access code. Each refusal beeps once, and no line reaches the modem.
    emit w.LblImp[0]->clic();
    emit w.LblTel1[0]->clic();
    w.CmdChiama->click();  // neither access code chosen
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(23));
    EXPECT_EQ(platform::sys::beepCount() - beep, 2);
    EXPECT_TRUE(sim->modemLines.isEmpty());
}

TEST_F(TestLinea, NumberThatIsNotDialCharactersIsRefused)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // The number becomes part of a modem command line, so only dial characters may pass; the
        // ';' and the letters after it are not among them.
        db.execute("INSERT INTO Impianti (CodiceImp, TelefonoImp1) VALUES (9, '555;ATH')");
    }
    ModemSimulato();
    FrmTesTelef w;
    Scegli(w, 0, false, true);
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(160));
    platform::clock::waitMs(3000);  // virtual: long past any dial the refusal could have let through
    EXPECT_TRUE(sim->modemLines.isEmpty());
    // Digits, '*', '#', the comma and the capitals W, P and T are accepted. An empty text, spaces,
    // '-', '+', a control character and a small 'p' are refused.
    for (const char* n : {"0123456789", "*#,WPT", "9W0,123"}) EXPECT_TRUE(Numero_Composizione_Valido(n)) << n;
    for (const char* n : {"", "555 1234", "555-1234", "+39555", "5\r", "p1"}) EXPECT_FALSE(Numero_Composizione_Valido(n)) << n;
}

TEST_F(TestLinea, CallGetsInStampsAndHangsUp)
{
    Impianti(3);
    auto& p = ModemSimulato();
    FrmTesTelef w;
    // Row 2 is installation 3, with its second number 555023 and its installer code 123456.
    Scegli(w, 2, true, true);
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(216));
    ASSERT_FALSE(p.modemLines.isEmpty());
    // The command is "AT", the configured "DT" and the number.
    EXPECT_EQ(p.modemLines.first(), "ATDT555023");
    ASSERT_EQ(p.requests.size(), 1);
    // The request is one byte followed by the access code at width 6 and the installation number
    // at width 8, both encoded digit by digit.
    const QByteArray password = *Codifica_Cifre("123456", 6) + *Codifica_Cifre(kCodice, 8);
    EXPECT_EQ(p.requests.first(), QByteArray(1, char(73)) + password) << "the installer code, decrypted for the call only";
    EXPECT_EQ(w.CmdChiama->text(), TTesTelef(9));
    EXPECT_TRUE(w.CmdEsci->isEnabled());
    // The stamp changed from 0 to 2 because the call got in; compare the failed calls below, where
    // it stays 0.
    EXPECT_EQ(UltimaChiamata(3), 2);
    EXPECT_FALSE(LogErrori().contains("123456"));

    // Closing is refused while the call is up; the call button ends it.
    const int beep = platform::sys::beepCount();
    w.CmdEsci->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(107));
    EXPECT_EQ(platform::sys::beepCount() - beep, 1);
    // A result of 0 means the dialog has not been finished, so the refused exit left the window
    // open.
    EXPECT_EQ(w.result(), 0);
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(217));
    EXPECT_EQ(w.CmdChiama->text(), TTesTelef(89));
    // The window is back to its idle texts at once, but the line is still up. The hang-up command
    // only goes out while the event loop runs, which is why the test waits for ATH0.
    EXPECT_TRUE(sim->connected());
    ASSERT_TRUE(Attendi([&] { return p.modemLines.contains("ATH0"); }, 20000)) << p.modemLines.join('|').toStdString();
    w.CmdEsci->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_F(TestLinea, EmptySurveillanceCodeSendsZeros)
{
    Impianti(3);
    auto& p = ModemSimulato();
    FrmTesTelef w;
    Scegli(w, 0, false, false);
    w.CmdChiama->click();
    ASSERT_EQ(p.requests.size(), 1);
    // An empty access code is not left out: twelve '0' characters go ahead of the installation
    // number.
    EXPECT_EQ(p.requests.first(), QByteArray(1, char(73)) + QByteArray(12, '0') + *Codifica_Cifre("00000001", 8));
}

TEST_F(TestLinea, FailedCallIsNotStamped)
{
    Impianti(3);
    auto& p = ModemSimulato();
    // The modem reports a busy line, so the call fails without waiting for its time limit.
    p.busyOnDial = true;
    FrmTesTelef w;
    Scegli(w, 2, false, true);
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(238));
    EXPECT_EQ(w.CmdChiama->text(), TTesTelef(89));
    // A failed call has to enable the controls again that were locked while it ran, or no other
    // try could be made.
    EXPECT_TRUE(w.CmdEsci->isEnabled() && w.TxtModem->isEnabled() && w.OptTeleG->isEnabled());
    EXPECT_EQ(UltimaChiamata(3), 0) << "a call that did not get in is no last call";
}

TEST_F(TestLinea, EscapeAbortsTheDialling)
{
    Impianti(3);
    // The number is never answered, so only Escape can end the wait early.
    auto& p = ModemSimulato(false);
    FrmTesTelef w;
    Scegli(w, 2, false, true);
    bool disabilitati = false;
    QString attesa;
    // This has to be scheduled before the click, because the click returns only when the dialling
    // is over. The function runs inside that wait, 3 seconds into it.
    platform::clock::after(3000, &w, [&] {
        // The state is copied into locals here, since it is gone by the time the click returns:
        // everything is locked except the call button, which can still end the call.
        disabilitati = !w.CmdEsci->isEnabled() && !w.Picture2->isEnabled() && w.CmdChiama->isEnabled();
        attesa = w.PMessaggi->text();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &esc);
    });
    const qint64 t0 = platform::clock::nowMs();
    w.CmdChiama->click();
    EXPECT_LT(platform::clock::nowMs() - t0, 20000) << "ends at once, not after 99 seconds";
    EXPECT_TRUE(disabilitati);
    // While it dialled, the window said how long the wait still could last and that Escape ends it.
    EXPECT_TRUE(attesa.contains(TTesTelef(829).left(TTesTelef(829).indexOf("%1")))) << attesa.toStdString();
    // The number of seconds left varies, so the first text is compared only up to its %1, while
    // the second must close the message whole.
    EXPECT_TRUE(attesa.endsWith(TTesTelef(830))) << attesa.toStdString();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(238));
    EXPECT_EQ(w.result(), 0) << "Escape does not close the window";
    // An abandoned dialling still has to be hung up, even though no connection was made.
    EXPECT_TRUE(Attendi([&] { return p.modemLines.contains("ATH0"); }, 10000));
    EXPECT_EQ(UltimaChiamata(3), 0);
}

TEST_F(TestLinea, ModemStringSentAndStored)
{
    auto& p = ModemSimulato(true, true);  // the string goes to the serial port itself
    FrmTesTelef w;
    EXPECT_EQ(w.TxtModem->text(), "Not Used");
    // This text is refused on confirm, and the setting must then hold the earlier value and not
    // the refused one.
    w.TxtModem->setText("hello");
    w.CmdConferma->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(160));
    EXPECT_EQ(Impostazioni().strModemIni, "Not Used");
    w.TxtModem->setText("ATE0V0");
    EXPECT_EQ(Impostazioni().strModemIni, "ATE0V0") << "every change of the box is the setting at once";
    QFile prima(folder.settingsFile());
    // The file may not exist yet; one that cannot be opened counts as not written.
    EXPECT_FALSE(prima.open(QIODevice::ReadOnly) && prima.readAll().contains("ModemIni=ATE0V0")) << "written on confirm only";
    w.CmdConferma->click();
    // Real time on this line: a generous limit, which costs nothing once both lines are in.
    ASSERT_TRUE(Attendi([&] { return p.modemLines.size() >= 2; }, 500000));
    // The string itself goes first. AT&W follows, the modem command that stores the active
    // settings, so the order of the two matters.
    EXPECT_EQ(p.modemLines, (QList<QByteArray>{"ATE0V0", "AT&W"}));
    EXPECT_EQ(Impostazioni().strModemIni, "ATE0V0");
    EXPECT_EQ(Leggi_Messaggio(), "ATE0V0") << "the configuration window's status panel";
    QFile ini(folder.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ModemIni=ATE0V0"));
    EXPECT_EQ(w.result(), 0) << "the window stays open";
}

// Pressed again during the dial-up wait, the call button abandons the call.
TEST_F(TestLinea, SecondPressAbandonsTheDialling)
{
    Impianti(3);
    auto& p = ModemSimulato(false);
    FrmTesTelef w;
    Scegli(w, 2, false, true);
    // The second press comes from inside the first one, which is still waiting for the modem. It
    // must end that call and not start another.
    platform::clock::after(3000, &w, [&] { w.CmdChiama->click(); });
    w.CmdChiama->click();
    EXPECT_EQ(w.PMessaggi->text(), TTesTelef(238));
    // Exactly one dial command was sent, so the second press did not dial again.
    EXPECT_EQ(p.modemLines.count("ATDT555013"), 1) << "no second call";
    EXPECT_EQ(w.CmdChiama->text(), TTesTelef(89));
}
