#pragma once
// The code of the first operator of a new registry, typed twice (as the operator-code dialog of the operator
// card asks it): exactly 6 characters, both boxes equal. The accepted code is stored at once as operator 0.

#include "shell/Dialoghi.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPrimoOperatore : public DialogoModale {
    Q_OBJECT
public:
    FrmPrimoOperatore();
    // Asks until a code is accepted and stored (true) or the dialog is left (false).
    static bool Chiedi();

    std::array<QLineEdit*, 2> txtPassword;
    std::array<QLabel*, 2> Label1;
    std::array<QPushButton*, 2> CmdOkNo;  // 0 OK, 1 cancel
    QLabel* PMessaggi;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOkNo_1"); }
    void reject() override {}  // left only with its buttons

private:
    void CmdOkNo_Click(int indice);
    void Rifiuta(const QString& messaggio, int focus);
};
