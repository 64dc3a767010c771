#pragma once
// The code-entry dialogs of the codes and keys window. FrmLogin takes a new installation code: exactly eight
// digits (typed or pasted: anything else never enters the box), the current code or one no other installation
// holds. FrmCoUtenti takes the panel access code of the operator's grade under the length and first-digit
// rules of the family and model; its box shows stars only and starts empty, so no stored code is shown.

#include "shell/Dialoghi.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Two codes compared in a time that does not depend on where they differ.
bool Codici_Uguali(const QString& a, const QString& b);

class FrmLogin : public DialogoModale {
    Q_OBJECT
public:
    FrmLogin(const QString& codiceAttuale, QWidget* parent = nullptr);
    QLabel* Label1;
    QLineEdit* Txtcodice;
    QPushButton* cmdOK;
    QPushButton* CmdAnnulla;
    QLabel* PMessaggi;
    bool Confermato() const { return confermato_; }
    QString Codice() const;
    void cmdOK_Click();

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString attuale_;
    bool confermato_ = false;
};

class FrmCoUtenti : public DialogoModale {
    Q_OBJECT
public:
    // `installatore`: the installer's code (caption 385), else the monitoring code (384). `attuale`: the
    // stored code in the clear when known, to tell an unchanged entry.
    FrmCoUtenti(int famiglia, const QString& modello, bool installatore, std::optional<QString> attuale,
                QWidget* parent = nullptr);
    QLabel* Label1;
    QLineEdit* Txtcodice;
    QPushButton* cmdOK;
    QPushButton* CmdAnnulla;
    QLabel* PMessaggi;
    bool Confermato() const { return confermato_; }
    // The code to keep (on Tuvio without its leading 0); whether it differs from the stored one.
    QString Codice() const { return codice_; }
    bool Cambiato() const { return cambiato_; }
    void cmdOK_Click();

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Rifiuta(const QString& testo, const QString& regola = {});
    // The digit the code must begin with ('\0' when any), and its rule as the entry box shows it.
    QChar Prima_Cifra() const;
    QString Regola() const;
    int famiglia_;
    QString modello_;
    bool installatore_;
    std::optional<QString> attuale_;
    QString codice_;
    bool confermato_ = false;
    bool cambiato_ = false;
};
