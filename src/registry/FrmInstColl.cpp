/*
 * Lets the operator pick one name from a sorted list and hands it back through the shared registry
 * state. The constructor builds the widgets and fills the list; a click copies the row's name and
 * number into the two labels and marks a pick as made. Confirm then writes those labels into the
 * variables of the mode the opener chose, and Exit leaves them as they were.
 */
#include "registry/FrmInstColl.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "operators/Operatori.h"
#include "registry/StatoRegistro.h"
#include "storage/Percorsi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


FrmInstColl::FrmInstColl(QWidget* parent) : DialogoModale(QStringLiteral("FrmInstColl"), parent)
{
    LstInstColl = new QListWidget(this);
    LstInstColl->setObjectName("LstInstColl");
    // Rows are inserted in name order, whatever order the reader delivers them in, so a row's
    // position says nothing about the operator's number.
    LstInstColl->setSortingEnabled(true);
    LblInstColl = new QLabel(this);
    LblInstColl->setObjectName("LblInstColl");
    LblNumInst = new QLabel(this);
    LblNumInst->setObjectName("LblNumInst");
    CmdConferma = new QPushButton(this);
    CmdConferma->setObjectName("CmdConferma");
    CmdEsci = new QPushButton(this);
    CmdEsci->setObjectName("CmdEsci");
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName("PMessaggi");
    PctConn = new QLabel(this);
    PctConn->setObjectName("PctConn");
    // With auto-default left on, Enter pressed in the list could trigger one of these buttons.
    for (QPushButton* b : {CmdConferma, CmdEsci}) b->setAutoDefault(false);

    auto* scelta = new QHBoxLayout;
    scelta->addWidget(LblNumInst);
    scelta->addWidget(LblInstColl, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);
    pulsanti->addWidget(CmdConferma);
    auto* stato = new QHBoxLayout;
    stato->addWidget(PctConn);
    stato->addWidget(PMessaggi, 1);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(LstInstColl, 1);
    colonna->addLayout(scelta);
    colonna->addLayout(pulsanti);
    colonna->addLayout(stato);

    connect(LstInstColl, &QListWidget::itemClicked, this, [this] { LstInstColl_Click(); });
    connect(CmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
}

void FrmInstColl::Form_Load()
{
    CmdConferma->setText(Leggi_Dizionario(435));
    CmdEsci->setText(Leggi_Dizionario(61));
    LblInstColl->clear();
    LblNumInst->clear();
    LstInstColl->clear();
    try {
        Leggi_NomiOperatori([&](qint64 id, const QString& nome) {
            // The number rides with the name: two operators of one name stay two operators.
            auto* voce = new QListWidgetItem(nome);
            voce->setData(Qt::UserRole, QString::number(id));
            LstInstColl->addItem(voce);
        });
    } catch (const std::exception& e) {
        // A read that fails is logged and the dialog still opens, with the rows added before the
        // failure.
        Scrivi_LogErrore(QStringLiteral("FrmInstColl.Form_Load"), e);
    }
}

void FrmInstColl::Form_Activate()
{
    // The opener must have set the mode by now; a mode outside 0 to 2 keeps the title the window
    // had.
    switch (Registro().intTipoInstColl) {
    case 0: setWindowTitle(Leggi_Dizionario(44)); break;
    case 1: setWindowTitle(Leggi_Dizionario(42)); break;
    case 2: setWindowTitle(Leggi_Dizionario(46)); break;
    default: break;
    }
}

void FrmInstColl::LstInstColl_Click()
{
    const QListWidgetItem* voce = LstInstColl->currentItem();
    if (!voce) return;
    LblNumInst->setText(voce->data(Qt::UserRole).toString());
    LblInstColl->setText(voce->text());
    booScelto = true;
}

void FrmInstColl::CmdConferma_Click()
{
    RegistroStato& r = Registro();
    const QString nome = booScelto ? LblInstColl->text() : QString();
    switch (r.intTipoInstColl) {
    case 0:
        r.strCollaudatore = nome;
        if (booScelto) r.strIdCollaudatore = LblNumInst->text();
        break;
    case 1:
        r.strInstallatore = nome;
        if (booScelto) r.strIdInstallatore = LblNumInst->text();
        break;
    case 2:
        r.strTecnico = nome;
        // Without a pick this mode empties the number too, while the two above keep theirs: a
        // previous "12" becomes empty here but stays in strIdCollaudatore and strIdInstallatore.
        r.strIdTecnico = booScelto ? LblNumInst->text() : QString();
        break;
    default: break;
    }
    accept();
}
