#pragma once
// The first-run language chooser: the eleven languages with fixed captions (no dictionary is loaded yet), of
// which those whose dictionary is shipped are offered.

#include "shell/Dialoghi.h"

#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

struct LinguaScelta {
    const char* didascalia;  // caption of the option
    const char* file;        // dictionary file stored in the settings
};
extern const std::array<LinguaScelta, 11> kLingue;

class FrmLingua : public DialogoModale {
    Q_OBJECT
public:
    FrmLingua();
    // Shows the chooser; the chosen file name, or "" when it was left with Exit (the program must end).
    static QString Scegli();

    std::array<QRadioButton*, 11> OptL;
    std::array<QLabel*, 11> ImageLingua;
    QLabel* Label1;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Exit

    int indiceScelto = -1;
    QString strScelta;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("Command2"); }
    void reject() override;  // Escape: as Exit
};
