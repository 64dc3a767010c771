#pragma once
// The passphrase of the access-code key a backup set carries: typed twice for a new set, once to open the
// key of a set being restored. Opening checks the passphrase on OK; a wrong one keeps the dialog open for
// another try, and Cancel (or the title-bar X) goes on without the key.

#include "shell/Dialoghi.h"

#include <QByteArray>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmFraseChiave : public DialogoModale {
    Q_OBJECT
public:
    // `avvolta` empty: a new passphrase for a backup; else the wrapped key of a set, to be opened.
    FrmFraseChiave(QWidget* padre, const QByteArray& avvolta);
    ~FrmFraseChiave() override;

    std::array<QLabel*, 2> Label1;
    std::array<QLineEdit*, 2> txtFrase;  // the second only for a new passphrase
    QLabel* LblSpiega;
    std::array<QPushButton*, 2> CmdOkNo;  // 0 OK, 1 cancel
    QLabel* PMessaggi;

    // The new passphrase, typed the same twice; nothing when cancelled.
    static std::optional<QString> Chiedi_Nuova(QWidget* padre);
    // The key of the set's wrapped key; empty when cancelled. The caller wipes the bytes.
    static QByteArray Apri_Chiave(QWidget* padre, const QByteArray& avvolta);

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOkNo_1"); }

private:
    void Conferma();
    void Rifiuta(int testo, int focus);

    QByteArray avvolta_;
    QString frase_;
    QByteArray chiave_;
};
