#pragma once
// The operator-code dialog of the operator card: the new code typed twice, exactly 6 characters, held by no
// other operator. The accepted code goes to the card as its salted hash; the code itself is never shown
// again (the first box starts empty, as a stored code cannot be turned back).

#include "operators/DialogoCodice.h"

class FrmDatiO;

class frmPassOperatore : public DialogoCodice {
    Q_OBJECT
public:
    // `scheda` gives the operator number and receives the stored code and the messages.
    explicit frmPassOperatore(FrmDatiO& scheda);

protected:
    void reject() override;  // Escape: as cancel
    void Prima_DelControllo() override;
    void Conferma(const QString& codice) override;

private:
    FrmDatiO& scheda_;
};
