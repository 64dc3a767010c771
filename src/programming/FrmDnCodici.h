#pragma once
// The panel code download: a modal window without buttons that sends the panel the codes block carrying the
// installation code entered in the codes and keys window, reads it back, and when the panel holds the new
// code carries the change through (CambioCodice.h); then it ends the session and closes itself.

#include "common/ImpiantoScelto.h"

#include <QDialog>

class FrmAttivatori;
class QLabel;

// It has no button and waits for no answer: Esegui shows it modally, runs the sequence and closes it.
class FrmDnCodici : public QDialog {
    Q_OBJECT
public:
    explicit FrmDnCodici(FrmAttivatori& editor);
    QLabel* Panel3D1;
    QLabel* PMessaggi;
    void Esegui();
    // What the editor's status panel says once this window closed ("" nothing): why nothing was sent, or that
    // the panel and the registry now differ.
    const QString& Avviso() const { return avviso_; }
    // The editor's installation as it opened this window, under its new code once the panel took one.
    const ImpiantoScelto& Impianto() const { return impianto_; }

private:
    void Sequenza();
    FrmAttivatori& editor_;
    ImpiantoScelto impianto_;
    QString avviso_;
};
