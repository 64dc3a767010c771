#pragma once
// A new operator code typed twice: exactly 6 characters, both boxes equal. The two dialogs that ask for one
// (the operator card's and the first operator's) share this frame and differ in what they do with the code.

#include "shell/Dialoghi.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class DialogoCodice : public DialogoModale {
    Q_OBJECT
public:
    std::array<QLineEdit*, 2> txtPassword;
    std::array<QLabel*, 2> Label1;
    std::array<QPushButton*, 2> CmdOkNo;  // 0 OK, 1 cancel
    QLabel* PMessaggi;

protected:
    // `avvisi` shows the refusals (the dialog's own panel when null).
    DialogoCodice(const QString& nome, QWidget* parent, QLabel* avvisi);
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOkNo_1"); }
    // OK with a code of the right length typed the same twice.
    virtual void Conferma(const QString& codice) = 0;
    virtual void Annulla() { QDialog::reject(); }
    virtual void Prima_DelControllo() {}
    // What the dialog says when the two boxes differ.
    virtual QString Testo_CodiciDiversi() const { return QStringLiteral("Password errata"); }
    void Rifiuta(const QString& messaggio, int focus);

private:
    void CmdOkNo_Click(int indice);
    QLabel* avvisi_;
};
