#pragma once
// The callback-number window: shown without blocking over the disabled installation card when the panel
// calls back a number the workstation sends (type B). Confirming a number sends it, leaving ends the session.
// The card gives it its installation's family, whose rules the number follows.

#include "common/ImpiantoScelto.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmCallbackTipoB : public QDialog {
    Q_OBJECT
public:
    // For the installation `impianto` of the card `scheda`.
    FrmCallbackTipoB(QWidget* scheda, const ImpiantoScelto& impianto);

    QLineEdit* txtCallback;
    QLabel* Label14;
    QPushButton* cmdCallback;
    QPushButton* cmdEsciCallback;
    QLabel* PMessaggi;

    // The key filter of the number box: the character to enter, or 0 to cancel it.
    static QChar Filtra_Tasto(QChar c, int famiglia);

    void cmdCallback_Click();
    void cmdEsciCallback_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override {}  // no close command: the two buttons only

private:
    void Chiudi();
    QWidget* scheda_;
    const ImpiantoScelto impianto_;
    const int famiglia_;
};
