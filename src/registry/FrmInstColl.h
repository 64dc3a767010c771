#pragma once
// The operator picker: a modal dialog listing the operators by name, in which the operator picks the tester
// or the installer of an installation or the technician of a service visit (mode Registro().intTipoInstColl).
// The pick is handed back through the shared variables of RegistroStato: confirm with a pick sets the mode's
// name and (tester, installer) number; confirm without a pick empties the name and keeps the number; cancel
// changes nothing.
//
// Calling protocol of the openers: copy the label into the mode's name variable, set intTipoInstColl,
// Esegui() with the opener's name, copy the name variable back into the label.

#include "shell/Dialoghi.h"

class QLabel;
class QListWidget;
class QPushButton;

class FrmInstColl : public DialogoModale {
    Q_OBJECT
public:
    FrmInstColl(QWidget* parent = nullptr);

    QListWidget* LstInstColl;
    QLabel* LblInstColl;
    QLabel* LblNumInst;
    QPushButton* CmdConferma;
    QPushButton* CmdEsci;
    QLabel* PMessaggi;
    QLabel* PctConn;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdEsci"); }
    void Form_Activate() override;

private:
    void Form_Load();
    void LstInstColl_Click();
    void CmdConferma_Click();
    bool booScelto = false;
};
