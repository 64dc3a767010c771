#pragma once
// The new-installation wizard: a modal dialog shown by the installation card while a new installation is
// being created. The operator picks the customer, types the eight-digit code and picks the model and its
// firmware version, or picks an installation whose database is copied. Continue checks, creates and prepares
// the database and makes the new installation the current selection; the card then saves its row.
//
// Results for the card (shared state): Continue accepts the dialog with the selection set and booImpSalvato
// false; Cancel outside copy mode rejects it with booNuovoImp and booContinuaNuovoImp cleared; New customer
// ends it with kNuovoCliente and booClienteScelto cleared (the card keeps the instance and shows it again
// after the customer card). An alarm that takes the screen ends it with kInterrotto and changes nothing: what
// was typed and chosen stays in the instance, which the card shows again when it comes back. Refusals go to
// the wizard's own status panel.

#include "shell/Dialoghi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FrmCodici : public DialogoModale {
    Q_OBJECT
public:
    FrmCodici(QWidget* parent = nullptr);

    static constexpr int kNuovoCliente = 2;  // result of New customer
    static constexpr int kInterrotto = 3;    // result of an alarm that took the screen

    // Something was typed or chosen since it was made (the code, a customer, a model, copy mode).
    bool Digitato() const;
    // An alarm took the screen: the wizard closes as it stands (kInterrotto), nothing given up.
    void Interrompi() override;
    // The card it belongs to is gone: the new installation is given up as Cancel gives it up outside copy mode,
    // and the wizard closes if it runs.
    void Abbandona();

    QComboBox* CmbClienti;
    QComboBox* CmbCentrale;
    QComboBox* cmbVersione;
    QLineEdit* TxtCodiceimp;
    QTableWidget* Grid1;
    QPushButton* CmdContinua;
    QPushButton* CmdCopia;
    QPushButton* CmdNuovoCliente;
    QPushButton* CmdAnnulla;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* PMessaggi;
    QLabel* PctConn;

    bool booCopia() const { return booCopia_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    void reject() override;  // Esc: as Cancel
    void Form_Activate() override;  // refills the customer and model lists each time the wizard shows

private:
    void Form_Load();
    void CmbCentrale_Click();
    void CmdCopia_Click();
    void Imposta_GrigliaCopia();
    void DipVarCopia();
    void grid1_Click(int riga, int colonna);
    void CmdContinua_Click();
    void CmdNuovoCliente_Click();
    void CmdAnnulla_Click();
    void Rifiuta(int testo);

    bool booCopia_ = false;
    QString strCodiceOrigine;   // the installation picked in the grid: kept here, never in the selection
    QString strModelloOrigine;  // its model text as the registry has it
};
