/*
 * Asks for the operator code at log-in and hands the typed text to the shell through a hook
 * registered at program start. OK accepts only a box with text in it, while the exit button goes
 * through reject, which empties the box. The code itself is not verified here.
 */
#include "operators/FrmAcces.h"

#include "common/Dizionario.h"
#include "shell/Agganci.h"
#include "shell/Navigazione.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAcces::FrmAcces() : DialogoModale("FrmAcces")
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    TxtCodice = new QLineEdit(this);
    TxtCodice->setObjectName("TxtCodice");
    TxtCodice->setMaxLength(6);
    TxtCodice->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    Cmdexit = new QPushButton(this);
    Cmdexit->setObjectName("Cmdexit");
    Cmdexit->setAutoDefault(false);
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName("PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    colonna->addWidget(Label1);
    colonna->addWidget(TxtCodice);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(cmdOK);
    riga->addWidget(Cmdexit);
    colonna->addLayout(riga);
    colonna->addWidget(PMessaggi);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);

    setWindowTitle(Leggi_Dizionario(1));
    // The title bar shows the caption whole: the box is as wide as the caption in a bold face plus room for
    // the bar's icon and buttons.
    QFont grassetto = font();
    grassetto.setBold(true);
    TxtCodice->setMinimumWidth(QFontMetrics(grassetto).horizontalAdvance(windowTitle()) + kMargineTitolo);
    Label1->setText(Leggi_Dizionario(2));
    Cmdexit->setText(Leggi_Dizionario(61));
    cmdOK->setText(Leggi_Dizionario(441));

    connect(TxtCodice, &QLineEdit::textChanged, this, [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });
    // The box is tested again at the click, so an accepted dialog has text and the empty string
    // returned by the hook below means refusal.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!TxtCodice->text().isEmpty()) accept();
    });
    connect(Cmdexit, &QPushButton::clicked, this, [this] { reject(); });
}

void FrmAcces::reject()
{
    // Emptied before closing, so a refused code does not stay in the widget.
    TxtCodice->clear();
    QDialog::reject();
}

namespace {
// The main window's log-in asks for the code through this dialog.
const bool gAgganciShellAcces = [] {
    // Runs during static initialisation, before main. It only stores the lambda: the dialog is
    // built when the hook is called, since a QWidget needs a running QApplication.
    AgganciShell& a = Agganci_Shell();
    a.chiediCodice = [](const QString& chiamante) {
        // The text is read while the dialog still exists, and the caller gets its own QString.
        Dialogo<FrmAcces> dialogo;
        dialogo->Esegui(chiamante);
        return dialogo->result() == QDialog::Accepted ? dialogo->TxtCodice->text() : QString();
    };
    return true;
}();
}  // namespace
