#pragma once
// The panel code download: a modal window without buttons that sends the panel the codes block carrying the
// installation code entered in the codes and keys window, reads it back, and when the panel holds the new
// code carries the change through (CambioCodice.h); then it ends the session and closes itself.

#include "shell/Dialoghi.h"

class FrmAttivatori;
class QLabel;

class FrmDnCodici : public DialogoModale {
    Q_OBJECT
public:
    explicit FrmDnCodici(FrmAttivatori& editor);
    QLabel* Panel3D1;
    QLabel* PMessaggi;

protected:
    void Form_Activate() override;

private:
    void Sequenza();
    FrmAttivatori& editor_;
};
