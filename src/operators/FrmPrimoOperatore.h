#pragma once
// The code of the first operator of a new registry, typed twice (as the operator-code dialog of the operator
// card asks it): exactly 6 characters, both boxes equal. The accepted code is stored at once as operator 0.

#include "operators/DialogoCodice.h"

class FrmPrimoOperatore : public DialogoCodice {
    Q_OBJECT
public:
    FrmPrimoOperatore();
    // Asks until a code is accepted and stored (true) or the dialog is left (false).
    static bool Chiedi();

protected:
    void reject() override {}  // left only with its buttons
    void Conferma(const QString& codice) override;
    QString Testo_CodiciDiversi() const override;
};
