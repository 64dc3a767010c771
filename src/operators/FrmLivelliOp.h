#pragma once
// The level chooser of the operator card: levels 0 to 4 in one group, 5 and 6 in another, each with its
// number and text; a click on either picks the level. OK hands it back in intLivelloScelto and
// strLivelloScelto; Cancel empties strLivelloScelto and keeps intLivelloScelto.

#include "shell/Dialoghi.h"

#include <array>

class EtichettaCliccabile;
class QGroupBox;
class QLabel;
class QPushButton;

// Dictionary text of each level 0..6.
int Testo_Livello(int livello);

class FrmLivelliOp : public DialogoModale {
    Q_OBJECT
public:
    FrmLivelliOp();

    QGroupBox* FraTeleG;
    QGroupBox* FraTeleS;
    std::array<EtichettaCliccabile*, 7> LblNum;
    std::array<EtichettaCliccabile*, 7> LblMes;
    QLabel* Panel3D1;
    QPushButton* cmdOK;
    QPushButton* CmdAnnulla;

    void Scegli(int livello);  // a click on the number or the text of a level

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    void reject() override;  // Escape: as Cancel

private:
    int intLivello_ = 0;
    QString strLivello_;
};
