// The port settings window: it shows the open port's values, applies new ones at once on OK, switches to
// another port or serial device, and on a port that cannot be had keeps the old one in force.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "operators/ParamOper.h"
#include "platform/serial/CommPort.h"
#include "shell/ConfigPort.h"
#include "shell/Dialoghi.h"
#include "shell/FrmConfig.h"
#include "shell/Navigazione.h"
#include "support/PtyPair.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::serial::Handshaking;

// Fixture with two pseudo-terminals and the program's port open on the first. A test queues its
// answers with Esegui, Avviso or Accoda_Pulsante, and only then opens the window with
// ConfigPort::Mostra, which uses them up. The queue must follow the order in which the dialogs
// appear: window, message, window again.
class PortaSeriale : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(pty.isOpen() && altra.isOpen());
        FrmPass::saltaAggiornamentoPerTest(true);
        // The echo flag is global and EchoIsRememberedEvenOnCancel leaves it on, so it is reset
        // both before and after each test.
        booEcho = false;
        // The device has to be in the settings before Apri_Porta, so that the port opens on the
        // pseudo-terminal and not on a numbered port.
        Impostazioni().strCommDevice = pty.slavePath();
        Impostazioni().intTipoLinea = 0;
        Apri_Porta();
        Imposta_Porta();
        ASSERT_TRUE(Porta_Aperta());
    }
    void TearDown() override
    {
        booEcho = false;
        AmbienteShell::TearDown();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    static platform::serial::CommPort& Porta() { return FrmPass::Istanza().MSComm1(); }
    // Runs the window with a step on it, then the named button; `poi` answers what the button opens.
    void Esegui(const std::function<void(ConfigPort&)>& passo, const char* pulsante = "OKButton")
    {
        RispostaDialogo r;
        r.dialogo = "ConfigPort";
        r.pulsante = pulsante;
        // The step is copied because Esegui returns before the dialog opens. Locals that a step
        // captures by reference must live until Mostra returns. The cast is unchecked and relies
        // on the dialog name set above.
        r.prima = [passo](QDialog& d) { passo(static_cast<ConfigPort&>(d)); };
        Accoda_Risposta(std::move(r));
    }
    void Avviso(QString* testo)
    {
        RispostaDialogo r;
        r.dialogo = "MsgSistema";
        r.pulsante = "CmdOK";
        // The text is copied while the message is on screen. If no message appears the string
        // stays empty, and tests read that as "no error".
        r.prima = [testo](QDialog& d) { *testo = d.findChild<QLabel*>("LblTesto")->text(); };
        Accoda_Risposta(std::move(r));
    }
    static void Dispositivo(ConfigPort& w, const QString& d)
    {
        w.CmbDevice->lineEdit()->setFocus();
        w.CmbDevice->lineEdit()->clear();
        w.CmbDevice->lineEdit()->insert(d);
        // textEdited stands for typing by the user and setText would not raise it, so it is
        // emitted here with the whole path.
        emit w.CmbDevice->lineEdit()->textEdited(d);
    }
    QString Ini() const
    {
        QFile f(folder.settingsFile());
        // An empty result also covers a file that cannot be opened, such as one not written yet.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    testsupport::PtyPair pty;
    testsupport::PtyPair altra;
};

TEST_F(PortaSeriale, SettingsTextByPosition)
{
    // Fields are taken by position and a value the window has no option for comes back empty:
    // "1200,M,5,1" loses parity and data bits but keeps 1200 and the stop bit. Parity is put in
    // upper case. A text without all its fields, like "2400", gives nothing, although 2400 alone
    // has an option.
    const struct {
        const char* testo;
        const char *velocita, *parita, *dati, *stop;
    } casi[] = {
        {"4800,E,7,1", "4800", "E", "7", "1"}, {"9600,n,8,2", "9600", "N", "8", "2"},
        {"300,O,8,1", "300", "O", "8", "1"},   {"19200,N,8,1", "", "N", "8", "1"},
        {"1200,M,5,1", "1200", "", "", "1"},   {"", "", "", "", ""},
        {"2400", "", "", "", ""},
    };
    for (const auto& c : casi) {
        const ValoriPorta v = Leggi_ValoriPorta(c.testo);
        EXPECT_EQ(v.velocita, c.velocita) << c.testo;
        EXPECT_EQ(v.parita, c.parita) << c.testo;
        EXPECT_EQ(v.dati, c.dati) << c.testo;
        EXPECT_EQ(v.stop, c.stop) << c.testo;
    }
}

TEST_F(PortaSeriale, DeviceList)
{
    const QStringList elenco = Elenco_PorteSeriali();
    for (const QString& d : elenco) EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
    // Checked both ways, so the test holds on a machine with none of these devices: a name is
    // listed exactly when it exists.
    for (const char* d : {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyACM0"})
        EXPECT_EQ(elenco.contains(QLatin1String(d)), QFileInfo::exists(QLatin1String(d))) << d;
    // The set drops duplicates, so equal counts mean no device is listed twice.
    EXPECT_EQ(elenco.count(), QSet<QString>(elenco.begin(), elenco.end()).count());
}

TEST_F(PortaSeriale, ANumberedPortShowsItsDeviceAndItsDeviceIsThatPort)
{
    Impostazioni().strCommDevice.clear();
    Porta().setPortOpen(false);  // the number of an open port stays
    // Port n stands for /dev/ttyS(n-1): 2 shows /dev/ttyS1, and typing /dev/ttyS2 selects 3.
    Porta().setCommPort(2);
    bool visto = false;
    Esegui([&](ConfigPort& w) {
        visto = true;
        EXPECT_TRUE(w.ComPort[2]->isChecked());
        EXPECT_EQ(w.CmbDevice->currentText(), "/dev/ttyS1") << "the configured port is the one selected";
        Dispositivo(w, "/dev/ttyS2");
        EXPECT_TRUE(w.ComPort[3]->isChecked());
        EXPECT_EQ(w.intPorta, 3);
        // A path that belongs to a numbered port is held as the number alone, and the device
        // string stays empty.
        EXPECT_EQ(w.strDispositivo, "");
        w.ComPort[1]->click();
        EXPECT_EQ(w.CmbDevice->currentText(), "/dev/ttyS0");
        Dispositivo(w, pty.slavePath());
        // The pseudo-terminal's path matches no number, so the choice moves to the free device
        // option.
        EXPECT_TRUE(w.ComDevice->isChecked());
        EXPECT_EQ(w.strDispositivo, pty.slavePath());
    }, "CancelButton");
    ConfigPort::Mostra();
    // Without this check the expectations inside the step would pass unnoticed if the window never
    // opened.
    EXPECT_TRUE(visto);
}

TEST_F(PortaSeriale, OpensWithThePortsValuesAndOkKeepsThem)
{
    Porta().setSettings("4800,E,7,1");
    bool visto = false;
    Esegui([&](ConfigPort& w) {
        visto = true;
        EXPECT_TRUE(w.ComDevice->isChecked());
        EXPECT_EQ(w.CmbDevice->currentText(), pty.slavePath());
        for (QRadioButton* o : {w.Baud48, w.EvenParity, w.Data7, w.Stop1, w.NoFlow, w.EchoOff})
            EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
        EXPECT_EQ(w.strVelocita, "4800");
        EXPECT_EQ(w.strParita, "E");
        EXPECT_EQ(w.windowTitle(), Leggi_Dizionario(572));
        EXPECT_EQ(w.OKButton->text(), Leggi_Dizionario(441));
        EXPECT_EQ(w.findChild<QWidget*>("FraPorta")->property("title").toString(), "&Com Port");
    });
    ConfigPort::Mostra();
    ASSERT_TRUE(visto);
    EXPECT_TRUE(Porta().portOpen());
    EXPECT_EQ(Porta().device(), pty.slavePath());
    EXPECT_EQ(Porta().settings(), "4800,E,7,1");
    EXPECT_EQ(Impostazioni().intBaudRate, 4800);
    EXPECT_TRUE(Ini().contains("BaudRate= 4800"));
    EXPECT_TRUE(Ini().contains("CommDevice=" + pty.slavePath()));
    // A failed OK would have added MsgSistema to this list.
    EXPECT_TRUE(Dialoghi_Mostrati() == QStringList{"ConfigPort"}) << "no error";
}

TEST_F(PortaSeriale, NewSpeedAndFlowApplied)
{
    Esegui([](ConfigPort& w) {
        w.Baud96->click();
        w.NoParity->click();
        w.Data8->click();
        w.XonFlow->click();
    });
    ConfigPort::Mostra();
    // The stop bit was not clicked, so it comes from the values the window opened with.
    EXPECT_EQ(Porta().settings(), "9600,N,8,1");
    EXPECT_EQ(Porta().handshaking(), Handshaking::XonXoff);
    EXPECT_EQ(Impostazioni().intBaudRate, 9600);
    EXPECT_EQ(Impostazioni().intHandshaking, 1);
    EXPECT_TRUE(Ini().contains("BaudRate= 9600"));
}

TEST_F(PortaSeriale, SwitchesToAnotherDevice)
{
    Esegui([&](ConfigPort& w) { Dispositivo(w, altra.slavePath()); });
    ConfigPort::Mostra();
    EXPECT_TRUE(Porta().portOpen());
    EXPECT_EQ(Porta().device(), altra.slavePath());
    EXPECT_EQ(Impostazioni().strCommDevice, altra.slavePath());
    EXPECT_TRUE(Ini().contains("CommDevice=" + altra.slavePath()));
    // The line goes through the new device now.
    Porta().output("x");
    EXPECT_TRUE(altra.waitForBytes(1, 2000));
}

TEST_F(PortaSeriale, PortThatDoesNotExistKeepsTheOldOneInForce)
{
    Porta().setSettings("4800,E,7,1");
    Impostazioni().intComm = 1;
    // Writes the file first, so that the later comparison is against real contents and not two
    // empty strings.
    Scrivi_Setup();
    const QString prima = Ini();
    QString avviso;
    Esegui([](ConfigPort& w) {
        Dispositivo(w, "/dev/ttyNOPE-travinel");
        // The speed changes together with the bad device, so the test also shows that no part of a
        // failed OK is kept: the port stays at 4800.
        w.Baud96->click();
    });
    Avviso(&avviso);
    Accoda_Pulsante("ConfigPort", "CancelButton");  // the window stays open after the error
    ConfigPort::Mostra();
    EXPECT_TRUE(avviso.contains("/dev/ttyNOPE-travinel")) << avviso.toStdString();
    EXPECT_TRUE(Porta().portOpen());
    EXPECT_EQ(Porta().device(), pty.slavePath());
    EXPECT_EQ(Porta().settings(), "4800,E,7,1");
    EXPECT_EQ(Impostazioni().strCommDevice, pty.slavePath());
    EXPECT_EQ(Ini(), prima);
    Porta().output("y");
    EXPECT_TRUE(pty.waitForBytes(1, 2000));
}

TEST_F(PortaSeriale, NotASerialDeviceIsRefused)
{
    QString avviso;
    // /dev/null exists and can be opened but is not a terminal, so this is a different refusal
    // from a missing path.
    Esegui([](ConfigPort& w) { Dispositivo(w, "/dev/null"); });
    Avviso(&avviso);
    Accoda_Pulsante("ConfigPort", "CancelButton");
    ConfigPort::Mostra();
    EXPECT_FALSE(avviso.isEmpty());
    EXPECT_EQ(Porta().device(), pty.slavePath());
    EXPECT_TRUE(Porta().portOpen());
}

TEST_F(PortaSeriale, SpeedWithoutAnOptionFailsAndKeepsTheWindow)
{
    // 19200 has no radio button, so the window opens with no speed chosen and the first OK ends in
    // a message.
    Porta().setSettings("19200,N,8,1");
    QString avviso;
    bool nessuna = false;
    Esegui([&](ConfigPort& w) {
        nessuna = true;
        // Starts false and becomes true only inside the step, so it fails both when a speed is
        // checked and when the step never runs.
        for (QRadioButton* o : {w.Baud3, w.Baud6, w.Baud12, w.Baud24, w.Baud48, w.Baud96}) nessuna = nessuna && !o->isChecked();
    });
    Avviso(&avviso);
    Esegui([](ConfigPort& w) { w.Baud12->click(); });  // corrected, OK again
    ConfigPort::Mostra();
    EXPECT_TRUE(nessuna);
    EXPECT_FALSE(avviso.isEmpty());
    // Only the speed was corrected; parity, data and stop bits are those the port already had.
    EXPECT_EQ(Porta().settings(), "1200,N,8,1");
    EXPECT_EQ(Impostazioni().intBaudRate, 1200);
}

TEST_F(PortaSeriale, EchoIsRememberedEvenOnCancel)
{
    Esegui([](ConfigPort& w) { w.EchoOn->click(); }, "CancelButton");
    ConfigPort::Mostra();
    EXPECT_TRUE(booEcho);
    bool on = false;
    Esegui([&](ConfigPort& w) { on = w.EchoOn->isChecked(); }, "CancelButton");
    ConfigPort::Mostra();
    EXPECT_TRUE(on);
    // SetUp writes no settings file either, so any text here would come from one of the two
    // cancelled windows.
    EXPECT_EQ(Ini(), "") << "Cancel writes nothing";
}

TEST_F(PortaSeriale, NumberedPortChosenReplacesTheDevice)
{
    // Com4 is /dev/ttyS3, which a test machine may or may not be able to open: either the port opens on it, or
    // the error is shown and the old device stays in force.
    QString avviso;
    Esegui([](ConfigPort& w) { w.ComPort[4]->click(); });
    Avviso(&avviso);
    Accoda_Pulsante("ConfigPort", "CancelButton");
    ConfigPort::Mostra();
    // If the port opened, the message and Cancel answers are still queued and must not be left for
    // a later dialog.
    Svuota_Risposte();
    if (avviso.isEmpty()) {
        EXPECT_EQ(Porta().device(), "/dev/ttyS3");
        EXPECT_EQ(Impostazioni().intComm, 4);
        EXPECT_EQ(Impostazioni().strCommDevice, "");
    } else {
        EXPECT_EQ(Porta().device(), pty.slavePath());
        EXPECT_TRUE(Porta().portOpen());
        EXPECT_EQ(Impostazioni().strCommDevice, pty.slavePath());
        EXPECT_EQ(Impostazioni().intComm, 1);
    }
}

TEST_F(PortaSeriale, OpenedFromTheConfigurationWindow)
{
    objParamOper().intLivello = 1;
    CreaArchivi();
    Mostra_Form("FrmConfig");
    Elabora();
    auto* f = qobject_cast<FrmConfig*>(Finestra_Attiva());
    // The cast gives null when another window is active, and the assertion stops the test before
    // the pointer is used.
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->MnuConf->isEnabled());
    QString statoPrima;
    // The status text is read while the port window is open, since trigger() returns only after it
    // has closed. It must be the same afterwards, because Cancel changes no port.
    Esegui([&](ConfigPort&) { statoPrima = f->PMessaggi->text(); }, "CancelButton");
    f->MnuConf->trigger();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"ConfigPort"});
    EXPECT_EQ(statoPrima, Leggi_Dizionario(572).trimmed() + ": " + pty.slavePath()) << "the port with its caption";
    EXPECT_EQ(f->PMessaggi->text(), statoPrima);
}
