#pragma once
// The operator-code dialog of the operator card: the new code typed twice, exactly 6 characters, held by no
// other operator. The accepted code goes to the card as its salted hash; the code itself is never shown
// again (the first box starts empty, as a stored code cannot be turned back).

#include "shell/Dialoghi.h"

#include <array>

class FrmDatiO;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPassOperatore : public DialogoModale {
    Q_OBJECT
public:
    // `scheda` gives the operator number and receives the stored code and the messages.
    explicit frmPassOperatore(FrmDatiO& scheda);

    std::array<QLineEdit*, 2> txtPassword;
    std::array<QLabel*, 2> Label1;
    std::array<QPushButton*, 2> CmdOkNo;  // 0 OK, 1 cancel
    QLabel* PMessaggi;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOkNo_1"); }
    void reject() override;  // Escape: as cancel

private:
    void CmdOkNo_Click(int indice);
    void Rifiuta(const QString& messaggio, int focus);
    FrmDatiO& scheda_;
};
