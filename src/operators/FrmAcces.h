#pragma once
// The operator-code dialog of the log-in: a masked box of at most 6 characters, OK and exit.

#include "shell/Dialoghi.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FrmAcces : public DialogoModale {
    Q_OBJECT
public:
    FrmAcces();
    // Room a title bar takes besides its caption (icon and buttons), in pixels.
    static constexpr int kMargineTitolo = 96;
    QLineEdit* TxtCodice;
    QPushButton* cmdOK;
    QPushButton* Cmdexit;
    QLabel* Label1;
    QLabel* PMessaggi;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("Cmdexit"); }
    void reject() override;  // Escape: as the exit button
};
