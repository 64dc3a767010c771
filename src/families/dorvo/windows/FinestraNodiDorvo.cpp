/*
 * Adds a progress bar, a Save button and a print entry to the shared frame and moves the bar
 * through uploads and downloads. The start of a transfer stops the status poll and its end arms it
 * again. The shared dblCoeffProgress tells a plain upload (1.0) from a download and its read-back
 * (0.5): a good download leaves bar and coefficient in place for the upload that continues it,
 * while Fine_Progress hides the bar and puts both back to their resting values.
 */
#include "families/dorvo/windows/FinestraNodiDorvo.h"

#include "common/Dizionario.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FinestraNodiDorvo::FinestraNodiDorvo(const QString& nome, int titolo, const char* data, const char* ora)
    : FinestraDorvo(nome, titolo, data, ora)
{
    // Room for a grid beside its editing panel.
    resize(1180, 720);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampa->insertAction(MnuStampaP, MnuStampaPG);
    connect(MnuStampaPG, &QAction::triggered, this, [this] { MnuStampaPG_Click(); });
    CmdSalva = new QPushButton(Leggi_Dizionario(74).trimmed(), this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    RigaPulsanti()->insertWidget(0, CmdSalva);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    RigaPulsanti()->insertWidget(0, ProgressBar1, 1);
}

void FinestraNodiDorvo::Form_Activate()
{
    FinestraDorvo::Form_Activate();
    const auto& s = Sessione();
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    // The menu needs a session with this window's own installation; a session with another one
    // counts for the connection picture only.
    Abilita_Menu(MnuTrasferimento, collegato && s.strCodiceImpConn == Impianto().strCodiceImp);
}

void FinestraNodiDorvo::Avanza_Progress() const
{
    // The leading :: picks the free function instead of this method, and the step count is held to
    // at least 1.
    ProgressBar1->setValue(::Avanza_Progress(ProgressBar1->value(), ProgressBar1->maximum(), std::max(1, Passi_Progress()),
                                             StatoSequenza().dblCoeffProgress));
}

void FinestraNodiDorvo::Fine_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    StatoSequenza().dblCoeffProgress = 1.0;
}

void FinestraNodiDorvo::Inizio_Carico()
{
    caricoRiuscito_ = false;
    if (StatoSequenza().dblCoeffProgress != 0.5) {  // not the read-back of a download, which goes on from half
        StatoSequenza().dblCoeffProgress = 1.0;
        ProgressBar1->setValue(0);
    }
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
    Avanza_Progress();
}

bool FinestraNodiDorvo::Passi_Carico()
{
    const bool fallito = Passi_CaricoNodi();
    caricoRiuscito_ = !fallito;
    if (!fallito) Avanza_Progress();
    return fallito;
}

void FinestraNodiDorvo::Fine_Carico()
{
    Riarma_PollDorvo(Impianto());
    Fine_Progress();
}

// Also clears the 0.5 a download left behind; otherwise the next upload would pass for its
// read-back and start from the old bar value.
void FinestraNodiDorvo::Carico_Rifiutato() { Fine_Progress(); }

void FinestraNodiDorvo::Inizio_Scarico()
{
    StatoSequenza().dblCoeffProgress = 0.5;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
    Avanza_Progress();
}

void FinestraNodiDorvo::Fine_Scarico(bool fallito)
{
    Riarma_PollDorvo(Impianto());
    if (fallito) Fine_Progress();
    else Avanza_Progress();
}
