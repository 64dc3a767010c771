/*
 * Asks for a six-character code typed twice and passes it on only when both copies agree. The
 * constructor builds the form, each edit in either box re-evaluates the OK button, and both
 * buttons lead to CmdOkNo_Click, which ends in Annulla, Rifiuta or Conferma. Refusals go to the
 * label held in avvisi_.
 */
#include "operators/DialogoCodice.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "shell/Navigazione.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoCodice::DialogoCodice(const QString& nome, QWidget* parent, QLabel* avvisi) : DialogoModale(nome, parent)
{
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        txtPassword[i] = new QLineEdit(this);
        txtPassword[i]->setObjectName(QStringLiteral("txtPassword_%1").arg(i));
        txtPassword[i]->setMaxLength(6);
        txtPassword[i]->setEchoMode(QLineEdit::Password);
        griglia->addWidget(Label1[i], i, 0);
        griglia->addWidget(txtPassword[i], i, 1);
        CmdOkNo[i] = new QPushButton(this);
        CmdOkNo[i]->setObjectName(QStringLiteral("CmdOkNo_%1").arg(i));
        CmdOkNo[i]->setAutoDefault(false);
        CmdOkNo[i]->setDefault(i == 0);  // Return confirms once the code is whole
        connect(CmdOkNo[i], &QPushButton::clicked, this, [this, i] { CmdOkNo_Click(i); });
    }
    colonna->addLayout(griglia);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(CmdOkNo[0]);
    riga->addWidget(CmdOkNo[1]);
    colonna->addLayout(riga);
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName("PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PMessaggi->setMinimumWidth(300);
    colonna->addWidget(PMessaggi);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);
    // Only the pointer is kept, so a label passed in by the caller has to live as long as this
    // dialog.
    avvisi_ = avvisi ? avvisi : PMessaggi;

    setWindowTitle(Leggi_Dizionario(133).trimmed());  // text 2 is the prompt, with its colon
    Label1[0]->setText(Leggi_Dizionario(133).trimmed());
    Label1[1]->setText(Leggi_Dizionario(435).trimmed() + " " + Leggi_Dizionario(133).trimmed());
    CmdOkNo[0]->setText(Leggi_Dizionario(441));
    CmdOkNo[1]->setText(Leggi_Dizionario(61));
    CmdOkNo[0]->setEnabled(false);
    // Only the repetition's length is tested here: "123" above and "123456" below enables OK, and
    // the click then refuses it.
    for (QLineEdit* box : txtPassword)
        connect(box, &QLineEdit::textChanged, this,
                [this] { CmdOkNo[0]->setEnabled(txtPassword[1]->text().size() == 6); });
}

void DialogoCodice::Rifiuta(const QString& messaggio, int focus)
{
    Suona_Beep(3);
    avvisi_->setText(messaggio);
    txtPassword[focus]->setFocus();
    txtPassword[1]->clear();
    CmdOkNo[0]->setEnabled(false);
}

void DialogoCodice::CmdOkNo_Click(int indice)
{
    // Runs before the cancel branch as well, so an override cannot assume that OK was pressed.
    Prima_DelControllo();
    if (indice == 1) return Annulla();
    const QString codice = txtPassword[0]->text();
    // Length comes before equality, so a short first code gets text 226 and the focus, not the
    // message for differing codes.
    if (codice.size() != 6) return Rifiuta(Leggi_Dizionario(226), 0);
    if (codice != txtPassword[1]->text()) return Rifiuta(Testo_CodiciDiversi(), 1);
    Conferma(codice);
}
