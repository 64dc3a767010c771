#pragma once
// The panel-message window: the text of the message type vntTipoMessaggio, one button; it closes by itself
// after 10 seconds with a beep.

#include "shell/Dialoghi.h"

class QLabel;
class QPushButton;
class QTimer;

class FrmGestMess : public DialogoModale {
    Q_OBJECT
public:
    FrmGestMess();
    static void Mostra();

    QLabel* PMessaggi;     // the text of the message type
    QLabel* PctConn;
    QPushButton* CmdOk;
    QTimer* TmrMsg;        // closes the window with a beep 10 s after it came up

    // The text shown for a message type ("" for a type without one).
    static QString Testo_Messaggio(const QByteArray& tipo, int testo10);

protected:
    QString Pulsante_Rifiuto() const override;
    void showEvent(QShowEvent* e) override;
};
