#pragma once
// The port settings: the serial port of the panel link (Com1 to Com4, or any serial device of this machine,
// the setting CommDevice) and its line settings, applied to the port window's port at once on OK; the port
// number, the device and the speed are kept in the settings file.

#include "shell/Dialoghi.h"

#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;

// The echo choice: the window's own memory across its openings during the run.
extern bool booEcho;

// The serial devices of this machine: those the serial layer reports and the /dev/ttyS*, /dev/ttyUSB* and
// /dev/ttyACM* that exist, sorted. Choosing one that Com1 to Com4 stand for (/dev/ttyS0 to /dev/ttyS3) chooses
// that option.
QStringList Elenco_PorteSeriali();

// The values a settings text "speed,parity,data,stop" selects, read by position after its first comma as the
// port control writes it: a value the window offers no option for is left empty.
struct ValoriPorta {
    QString velocita;  // "300" .. "9600"
    QString parita;    // "N", "O", "E"
    QString dati;      // "7", "8"
    QString stop;      // "1", "2"
};
ValoriPorta Leggi_ValoriPorta(const QString& impostazioni);

class ConfigPort : public DialogoModale {
    Q_OBJECT
public:
    ConfigPort();
    static void Mostra();

    std::array<QRadioButton*, 5> ComPort{};  // indexes 1 to 4
    QRadioButton* ComDevice;                 // the device chosen in CmbDevice
    QComboBox* CmbDevice;
    QRadioButton *Baud3, *Baud6, *Baud12, *Baud24, *Baud48, *Baud96;
    QRadioButton *NoParity, *OddParity, *EvenParity;
    QRadioButton *Data7, *Data8;
    QRadioButton *Stop1, *Stop2;
    QRadioButton *NoFlow, *XonFlow, *RTSFlow, *BothFlow;
    QRadioButton *EchoOn, *EchoOff;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The window's choices.
    qint16 intPorta = 0;
    QString strDispositivo;  // "" for a numbered port
    QString strVelocita, strParita, strDati, strStop;
    qint16 intFlusso = 0;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CancelButton"); }

private:
    void Form_Load();
    void OKButton_Click();
    void Scegli_Dispositivo();
};
