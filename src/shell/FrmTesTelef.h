#pragma once
// The line test: call any installation of the registry on one of its two telephone numbers, log in with one
// of its two access codes and hang up again; and send the modem initialisation string to the modem and store
// it in the modem's memory.

#include "shell/Dialoghi.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
class EtichettaCliccabile;

// A telephone number reaches the modem only as dial characters: digits, "*", "#", ",", "W", "P" and "T".
bool Numero_Composizione_Valido(const QString& numero);

class FrmTesTelef : public DialogoModale {
    Q_OBJECT
public:
    FrmTesTelef();
    static void Mostra(const QString& chiamante);

    QLineEdit* TxtModem;
    QPushButton* CmdConferma;
    QPushButton* CmdEsci;
    QPushButton* CmdChiama;
    QRadioButton* OptTeleG;  // log in with the installer code
    QRadioButton* OptTeleS;  // log in with the remote-surveillance code
    QWidget* Picture2;
    QScrollBar* VsbScelta;
    std::array<EtichettaCliccabile*, 5> LblImp{};
    std::array<EtichettaCliccabile*, 5> LblTel1{};
    std::array<EtichettaCliccabile*, 5> LblTel2{};
    QLabel *Label1, *Label2, *Label3, *Label6, *Label7, *Label8;
    QLabel* LblImpianto;
    QLabel* LblTel;
    QLabel* PMessaggi;
    EtichettaCliccabile* PctConn;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdEsci"); }
    void reject() override;                      // as CmdEsci
    void keyPressEvent(QKeyEvent* e) override;   // Escape aborts the dial-up wait
    void showEvent(QShowEvent* e) override;      // Form_Activate
    void Form_Activate() override;

private:
    void Form_Load();
    void Display_Scelta();
    void TxtModem_Change();
    void VsbScelta_Scroll();
    void LblImp_Click(int i);
    void LblTel_Click(const QLabel* etichetta);
    void CmdChiama_Click();
    void CmdConferma_Click();
    void CmdEsci_Click();
    void Abilita_Comandi(bool abilita);
    bool Chiamata_InCorso() const;

    bool booComponendo = false;  // Connetti is dialling or logging in
    // The stored (encrypted) access codes of the chosen installation, decrypted only for the password.
    QString strCodInstalla;
    QString strTeleSorvegl;
};
