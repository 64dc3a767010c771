#pragma once
// The customer card: one customer of the registry, with the next free number for a new one, save, and a
// delete that takes every installation of the customer with it. Printed by MnuStampaP.

#include "shell/Finestra.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmdatiC : public FinestraArchivi {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
public:
    FrmdatiC();

    void Form_Activate() override;

    EtichettaCliccabile* LblNumero;
    QLineEdit* TxtNomeCliente;
    QLineEdit* TxtGruppoCliente;
    QLineEdit* TxtIndCliente;
    QLineEdit* TxtCittaCliente;
    QLineEdit* TxtProCliente;
    QLineEdit* TxtCapCliente;
    QLineEdit* TxtCFCliente;
    QLineEdit* TxtPICliente;
    QLineEdit* TxtTel1Cliente;
    QLineEdit* TxtTel2Cliente;
    QPlainTextEdit* TxtNote;
    QPushButton* CmdSalva;
    QPushButton* CmdElimina;
    QPushButton* CmdEsci;
    QLabel* LblDataAt;
    QMenu* MnuDatiC;
    QAction* MnuElenco;
    QAction* MnuStampaP;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void Image1_Click() override;

private:
    void Form_Load();
    void CmdSalva_Click();
    void CmdElimina_Click();
    void CmdEsci_Click();
    void MnuStampaP_Click();
    void Abilita_Elimina();
    void Svuota_Campi();
    // The card names its customer (`campo`: its number, its name as typed): the card's own and the
    // selection's, from which the new-installation wizard and the next windows take it.
    void Scegli_Cliente(QString ImpiantoScelto::*campo, const QString& valore);
};
