#pragma once
// The flashing alarm window: raised over the alarm archive when an alarm call brings an alarm that needs
// manual handling. It beeps every half second and turns red and green once a second until the operator
// acknowledges it; the acknowledgement also keeps the call's session from being ended automatically.
// Modeless, one at a time: alarms that need handling while it is up come to it, and it names the latest and
// counts them all until the acknowledgement, which is for all of them. Over a modal dialog it rises modal.

#include "link/MessaggioAllarme.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class BIG_AL : public QWidget {
    Q_OBJECT
public:
    BIG_AL();
    ~BIG_AL() override;
    // Shows the window naming `testo`, the latest alarm to handle, which stands for `quanti` alarms; while it
    // is up a further call adds its own to the count, names its alarm and brings the window to the front.
    static BIG_AL* Mostra(const QString& testo, int quanti = 1);
    // Which installation and which alarm: what a call brought (its installation, customer `nomeCliente`, and
    // its latest alarm that needs handling, with the detail its record gives).
    static QString Testo_Allarme(const AllarmiChiamata& esito, const QString& nomeCliente);
    static BIG_AL* Aperta();  // the window up, or nullptr

    QLabel* PMessaggi;
    QLabel* PctConn;
    QPushButton* Command1;
    QTimer* Timer1;  // beep, 500 ms
    QTimer* Timer2;  // colour, 1000 ms
    QColor Colore() const;

protected:
    // The title bar's close button and Alt+F4 acknowledge, as the button does: the window never goes
    // hidden and beeping. It is not minimised either, and Return acknowledges.
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int quanti_ = 0;  // the alarms to handle since the window rose
    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();
    void Command1_Click();
};
