#pragma once
// The Save dialog of the operations-log text: the file's path in a box (proposed: the data folder and
// "Sistema"), a browse button that opens the platform's file chooser on the "Text Files (*.Txt)" filter,
// OK and Cancel.

#include "shell/Dialoghi.h"

class QLineEdit;
class QPushButton;

class FrmSalvaFile : public DialogoModale {
    Q_OBJECT
public:
    FrmSalvaFile(QWidget* padre, const QString& cartella, const QString& nome);
    // The chosen path, "" when cancelled.
    static QString Chiedi(QWidget* padre, const QString& cartella, const QString& nome);

    QLineEdit* TxtFile;
    QPushButton* CmdSfoglia;
    QPushButton* CmdOK;
    QPushButton* CmdAnnulla;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
};
