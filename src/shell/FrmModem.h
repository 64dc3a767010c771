#pragma once
// The modem choice: the initialisation string of the workstation's modem, picked from the modem table of the
// configuration database or typed, and the dial mode (pulse or tone). OK sends the string to the modem at
// once, then the command that stores the modem's active profile.

#include "shell/Dialoghi.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class EtichettaCliccabile;

// A modem string the workstation sends: a Hayes command ("AT" or "at" first) of printable ASCII characters
// only, at most 254 of them.
bool Comando_Hayes_Valido(const QString& comando);
// Sends a modem string and stores it in the modem (AT&W a second later), the window disabled and the
// hourglass shown meanwhile. A port error is shown in the plain system box: false.
bool Memorizza_StringaModem(QWidget& finestra, const QString& stringa);

// A row of the visible modem list: the model name in a field of 23 characters (cut when longer), then its
// initialisation string.
QString Riga_ListaModem(const QString& modello, const QString& config);
// A modem initialisation string as a status panel shows it: with its caption, never bare.
QString Stato_StringaModem(const QString& stringa);

class FrmModem : public DialogoModale {
    Q_OBJECT
public:
    FrmModem();

    QListWidget* List1;  // model and string, fixed pitch
    QListWidget* List2;  // hidden: the strings
    QListWidget* List3;  // hidden: the model names as shown, trimmed
    QLineEdit* Text1;    // the initialisation string
    QLineEdit* Text2;    // the model of the row last clicked
    QLabel* Label1;      // caption of Text2
    QLabel* Label2;      // caption of Text1
    std::array<QRadioButton*, 2> SSOptSquillo;  // pulse, tone
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel
    QLabel* PMessaggi;
    EtichettaCliccabile* PctConn;

    QString strModemScelto;  // the result

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("Command2"); }
    void reject() override;  // closing in any other way: as Cancel

private:
    void Form_Load();
    void List1_Click(int riga);
    void SSOptSquillo_Click(int indice);
    void Command1_Click();
    void Command2_Click();
};

// Shows the modem choice for the window `chiamante`; returns the string confirmed with OK, or the current
// strModemIni when the window was left any other way. Changes neither strModemIni nor the settings file (the
// dial mode and the hang-up string it may change are saved by the caller's Scrivi_Setup).
QString Scegli_Modem(const QString& chiamante);
