#pragma once
// The installation-code entry of the codes and keys window: digits only; OK takes exactly eight digits that
// are the current code or a code no other installation holds.

#include "shell/Dialoghi.h"

class QLineEdit;
class QPushButton;

class FrmLogin : public DialogoModale {
    Q_OBJECT
public:
    FrmLogin(const QString& codiceAttuale, QWidget* parent = nullptr);
    QLineEdit* TxtCodice;
    QPushButton* CmdOK;
    QPushButton* CmdAnnulla;
    bool Confermato() const { return confermato_; }
    QString Codice() const;
    void CmdOK_Click();

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }

private:
    QString attuale_;
    bool confermato_ = false;
};
