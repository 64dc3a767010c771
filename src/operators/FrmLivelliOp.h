#pragma once
// The level chooser of the operator card: levels 0 to 4 in one group, 5 and 6 in another, each an option
// with its number and text (the keyboard moves between them, Alt and the digit picks one, a screen reader
// reads them). It opens on the level the card shows (intLivelloScelto, -1 for none: then OK waits for a
// pick). OK hands the pick back in intLivelloScelto and strLivelloScelto; Cancel empties strLivelloScelto
// and keeps intLivelloScelto.

#include "shell/Dialoghi.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Dictionary text of each level 0..6.
int Testo_Livello(int livello);

class FrmLivelliOp : public DialogoModale {
    Q_OBJECT
public:
    FrmLivelliOp();

    QGroupBox* FraTeleG;
    QGroupBox* FraTeleS;
    std::array<QRadioButton*, 7> OptLivello;  // level i: its number and its text
    QLabel* Panel3D1;
    QPushButton* cmdOK;
    QPushButton* CmdAnnulla;

    void Scegli(int livello);  // the option of a level chosen

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    void reject() override;  // Escape: as Cancel

private:
    int intLivello_ = 0;
    QString strLivello_;
    QButtonGroup* livelli_;
};
