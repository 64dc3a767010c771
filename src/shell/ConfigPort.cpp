#include "shell/ConfigPort.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/AvvisoSistema.h"
#include "link/FrmPass.h"
#include "platform/serial/CommPort.h"
#include "shell/Navigazione.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include <sys/stat.h>

bool booEcho = false;

using platform::serial::CommPort;
using platform::serial::Handshaking;

namespace {

// The option Com1 to Com4 that stands for a device, 0 for any other.
int Porta_Numerata(const QString& dispositivo)
{
    for (int n = 1; n <= 4; ++n)
        if (dispositivo == CommPort::deviceForPort(n, {})) return n;
    return 0;
}

// A device chosen by name must be a character device below /dev that exists.
void Verifica_Dispositivo(const QString& dispositivo)
{
    struct stat st {};
    if (!dispositivo.startsWith(QLatin1String("/dev/")) ||
        ::stat(QFile::encodeName(dispositivo).constData(), &st) != 0)
        throw platform::PlatformError(platform::serial::commerr::InvalidPort,
                                      QStringLiteral("The port %1 does not exist").arg(dispositivo));
    if (!S_ISCHR(st.st_mode))
        throw platform::PlatformError(platform::serial::commerr::InvalidPort,
                                      QStringLiteral("%1 is not a serial port").arg(dispositivo));
}

// What the port held before OK, to put it back when the new choice fails.
struct StatoPorta {
    int numero = 1;
    QString dispositivo;  // "" when the port number names the device
    QString impostazioni;
    Handshaking flusso = Handshaking::None;
    bool aperta = false;
};

StatoPorta Leggi_Stato(const CommPort& porta)
{
    StatoPorta s;
    s.numero = porta.commPort();
    const QString d = porta.device();
    s.dispositivo = d == CommPort::deviceForPort(s.numero, {}) ? QString() : d;
    s.impostazioni = porta.settings();
    s.flusso = porta.handshaking();
    s.aperta = porta.portOpen();
    return s;
}

void Ripristina(CommPort& porta, const StatoPorta& s)
{
    try {
        if (porta.portOpen()) porta.setPortOpen(false);
        porta.setCommPort(s.numero);
        porta.setDevice(s.dispositivo);
        porta.setSettings(s.impostazioni);
        porta.setHandshaking(s.flusso);
        if (s.aperta) porta.setPortOpen(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("ConfigPort.OKButton_Click"), e);
    }
}

}  // namespace

QStringList Elenco_PorteSeriali()
{
    QStringList elenco;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) elenco << info.systemLocation();
    const QStringList modelli{QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")};
    for (const QString& nome : QDir(QStringLiteral("/dev")).entryList(modelli, QDir::System | QDir::Files))
        elenco << QStringLiteral("/dev/") + nome;
    elenco.removeDuplicates();
    QCollator ordine;
    ordine.setNumericMode(true);  // ttyS10 after ttyS9
    std::sort(elenco.begin(), elenco.end(), [&ordine](const QString& a, const QString& b) { return ordine.compare(a, b) < 0; });
    return elenco;
}

ValoriPorta Leggi_ValoriPorta(const QString& impostazioni)
{
    ValoriPorta v;
    const int p = int(impostazioni.indexOf(QLatin1Char(',')));
    if (p < 0) return v;
    const QString velocita = impostazioni.left(p).trimmed();
    for (const char* s : {"300", "600", "1200", "2400", "4800", "9600"})
        if (velocita.toInt() == QByteArray(s).toInt()) v.velocita = QLatin1String(s);
    const QString parita = impostazioni.mid(p + 1, 1).toUpper();
    if (parita == QLatin1String("N") || parita == QLatin1String("E") || parita == QLatin1String("O")) v.parita = parita;
    const QString dati = impostazioni.mid(p + 3, 1);
    if (dati == QLatin1String("7") || dati == QLatin1String("8")) v.dati = dati;
    const QString stop = impostazioni.mid(p + 5, 1);
    if (stop == QLatin1String("1") || stop == QLatin1String("2")) v.stop = stop;
    return v;
}

ConfigPort::ConfigPort() : DialogoModale(QStringLiteral("ConfigPort"))
{
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    const auto gruppo = [&](const char* nome, const char* titolo, int r, int c) {
        auto* g = new QGroupBox(QLatin1String(titolo), this);
        g->setObjectName(QLatin1String(nome));
        g->setLayout(new QVBoxLayout);
        griglia->addWidget(g, r, c);
        return g;
    };
    const auto opzione = [&](QGroupBox* g, const QString& nome, const QString& testo, auto&& clic) {
        auto* o = new QRadioButton(testo, g);
        o->setObjectName(nome);
        g->layout()->addWidget(o);
        connect(o, &QRadioButton::clicked, this, clic);
        return o;
    };

    QGroupBox* porte = gruppo("FraPorta", "&Com Port", 0, 0);
    for (int n = 1; n <= 4; ++n)
        ComPort[n] = opzione(porte, QStringLiteral("ComPort_%1").arg(n), QStringLiteral("Com%1").arg(n), [this, n] {
            intPorta = qint16(n);
            strDispositivo.clear();
            CmbDevice->setCurrentText(CommPort::deviceForPort(n, {}));  // the device the option stands for
        });
    auto* rigaDispositivo = new QHBoxLayout;
    ComDevice = new QRadioButton(QStringLiteral("Device"), porte);
    ComDevice->setObjectName(QStringLiteral("ComDevice"));
    CmbDevice = new QComboBox(porte);
    CmbDevice->setObjectName(QStringLiteral("CmbDevice"));
    CmbDevice->setEditable(true);  // a device the machine does not list (an adaptor's stable name) can be typed
    CmbDevice->setMinimumContentsLength(16);
    rigaDispositivo->addWidget(ComDevice);
    rigaDispositivo->addWidget(CmbDevice, 1);
    static_cast<QVBoxLayout*>(porte->layout())->addLayout(rigaDispositivo);
    connect(ComDevice, &QRadioButton::clicked, this, &ConfigPort::Scegli_Dispositivo);
    connect(CmbDevice, &QComboBox::textActivated, this, [this] {
        ComDevice->setChecked(true);
        Scegli_Dispositivo();
    });
    connect(CmbDevice->lineEdit(), &QLineEdit::textEdited, this, [this] {
        ComDevice->setChecked(true);
        Scegli_Dispositivo();
    });

    QGroupBox* velocita = gruppo("FraVelocita", "&Baud Rate", 0, 1);
    const auto v = [&](const char* nome, const char* testo) {
        const QString t = QLatin1String(testo);
        return opzione(velocita, QLatin1String(nome), t, [this, t] { strVelocita = t; });
    };
    Baud3 = v("Baud3", "300");
    Baud6 = v("Baud6", "600");
    Baud12 = v("Baud12", "1200");
    Baud24 = v("Baud24", "2400");
    Baud48 = v("Baud48", "4800");
    Baud96 = v("Baud96", "9600");

    QGroupBox* parita = gruppo("FraParita", "&Parity", 0, 2);
    NoParity = opzione(parita, "NoParity", "None", [this] { strParita = QStringLiteral("N"); });
    OddParity = opzione(parita, "OddParity", "Odd", [this] { strParita = QStringLiteral("O"); });
    EvenParity = opzione(parita, "EvenParity", "Even", [this] { strParita = QStringLiteral("E"); });

    QGroupBox* dati = gruppo("FraDati", "&Data Bits", 1, 0);
    Data7 = opzione(dati, "Data7", "7", [this] { strDati = QStringLiteral("7"); });
    Data8 = opzione(dati, "Data8", "8", [this] { strDati = QStringLiteral("8"); });

    QGroupBox* stop = gruppo("FraStop", "&Stop Bits", 1, 1);
    Stop1 = opzione(stop, "Stop1", "1", [this] { strStop = QStringLiteral("1"); });
    Stop2 = opzione(stop, "Stop2", "2", [this] { strStop = QStringLiteral("2"); });

    QGroupBox* flusso = gruppo("FraFlusso", "&Flow Control", 1, 2);
    NoFlow = opzione(flusso, "NoFlow", "None", [this] { intFlusso = 0; });
    XonFlow = opzione(flusso, "XonFlow", "Xon/Xoff", [this] { intFlusso = 1; });
    RTSFlow = opzione(flusso, "RTSFlow", "RTS", [this] { intFlusso = 2; });
    BothFlow = opzione(flusso, "BothFlow", "Xon/RTS", [this] { intFlusso = 3; });

    QGroupBox* eco = gruppo("FraEco", "&Echo", 2, 0);
    EchoOn = opzione(eco, "EchoOn", "On", [] { booEcho = true; });
    EchoOff = opzione(eco, "EchoOff", "Off", [] { booEcho = false; });

    auto* pulsanti = new QHBoxLayout;
    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(OKButton);
    pulsanti->addWidget(CancelButton);
    colonna->addLayout(pulsanti);
    Blocca_Finestra(this);
    connect(OKButton, &QPushButton::clicked, this, &ConfigPort::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void ConfigPort::Scegli_Dispositivo()
{
    const QString dispositivo = CmbDevice->currentText().trimmed();
    // A device that Com1 to Com4 stand for is that option.
    if (const int n = Porta_Numerata(dispositivo)) {
        ComPort[n]->setChecked(true);
        intPorta = qint16(n);
        strDispositivo.clear();
        return;
    }
    ComDevice->setChecked(true);
    strDispositivo = dispositivo;
    intPorta = qint16(Setup().intComm >= 1 ? Setup().intComm : 1);
}

void ConfigPort::Form_Load()
{
    setWindowTitle(Leggi_Dizionario(572));
    OKButton->setText(Leggi_Dizionario(441));
    CancelButton->setText(Leggi_Dizionario(442));
    const CommPort& porta = FrmPass::Istanza().MSComm1();
    // Selecting an option runs its click, so that the choices start as the port's current values.
    const auto scegli = [](QRadioButton* o) {
        if (!o) return;
        o->setChecked(true);
        emit o->clicked(true);
    };
    CmbDevice->addItems(Elenco_PorteSeriali());
    const QString dispositivo = Setup().strCommDevice;
    if (!dispositivo.isEmpty()) {
        if (CmbDevice->findText(dispositivo) < 0) CmbDevice->addItem(dispositivo);
        CmbDevice->setCurrentText(dispositivo);
        scegli(ComDevice);
    } else {
        CmbDevice->setCurrentIndex(-1);
        const int n = porta.commPort();
        if (n >= 1 && n <= 4) scegli(ComPort[n]);  // which also shows its device in the list
    }

    const ValoriPorta v = Leggi_ValoriPorta(porta.settings());
    for (QRadioButton* o : {Baud3, Baud6, Baud12, Baud24, Baud48, Baud96})
        if (o->text() == v.velocita) scegli(o);
    if (v.parita == QLatin1String("N")) scegli(NoParity);
    if (v.parita == QLatin1String("E")) scegli(EvenParity);
    if (v.parita == QLatin1String("O")) scegli(OddParity);
    if (v.dati == QLatin1String("7")) scegli(Data7);
    if (v.dati == QLatin1String("8")) scegli(Data8);
    if (v.stop == QLatin1String("1")) scegli(Stop1);
    if (v.stop == QLatin1String("2")) scegli(Stop2);
    switch (porta.handshaking()) {
    case Handshaking::None: scegli(NoFlow); break;
    case Handshaking::XonXoff: scegli(XonFlow); break;
    case Handshaking::RtsCts: scegli(RTSFlow); break;
    case Handshaking::RtsCtsXonXoff: scegli(BothFlow); break;
    }
    scegli(booEcho ? EchoOn : EchoOff);
}

void ConfigPort::OKButton_Click()
{
    CommPort& porta = FrmPass::Istanza().MSComm1();
    const StatoPorta prima = Leggi_Stato(porta);
    const auto avviso = [](const std::exception& e) { Mostra_AvvisoSistema(Testo_Errore(e)); };
    if (ComDevice->isChecked() && strDispositivo.isEmpty()) {
        Mostra_AvvisoSistema(QStringLiteral("No serial device is set"));
        return;
    }
    // A closed port (one that could not be opened at start) is opened by OK, as a changed one is.
    const bool cambio = intPorta != prima.numero || strDispositivo != Setup().strCommDevice || !prima.aperta;
    if (cambio) {
        try {
            if (porta.portOpen()) porta.setPortOpen(false);
        } catch (const std::exception& e) {
            avviso(e);  // the old port stays as it was
            return;
        }
        try {
            porta.setCommPort(intPorta);
            porta.setDevice(strDispositivo);
            Verifica_Dispositivo(porta.device());
            porta.setPortOpen(true);
        } catch (const std::exception& e) {
            avviso(e);
            Ripristina(porta, prima);
            return;
        }
    }
    try {
        porta.setSettings(strVelocita + QLatin1Char(',') + strParita + QLatin1Char(',') + strDati + QLatin1Char(',') + strStop);
        porta.setHandshaking(Handshaking(intFlusso));
    } catch (const std::exception& e) {
        avviso(e);
        // The old port and its settings stay in force.
        if (cambio) {
            Ripristina(porta, prima);
        } else {
            try {
                porta.setSettings(prima.impostazioni);
                porta.setHandshaking(prima.flusso);
            } catch (const std::exception& e2) {
                Scrivi_LogErrore(QStringLiteral("ConfigPort.OKButton_Click"), e2);
            }
        }
        return;
    }
    Setup().intHandshaking = intFlusso;
    Setup().intComm = intPorta;
    Setup().intBaudRate = strVelocita.toInt();
    Setup().strCommDevice = strDispositivo;
    Scrivi_Setup();
    accept();
}

void ConfigPort::Mostra()
{
    Dialogo<ConfigPort> f;
    f->Esegui();
}
