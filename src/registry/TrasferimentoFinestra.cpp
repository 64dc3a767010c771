#include "registry/TrasferimentoFinestra.h"

#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "shell/Navigazione.h"

void Ferma_PollStato()
{
    if (Linea_Pronta()) Linea().ferma(TimerLinea::Poll);
}

void Arma_PollStato(const QString& codice)
{
    // The poll watches the panel in session: the step of a window opened for another installation puts it
    // back for that panel, never moves it away.
    const QString& inSessione = Sessione().strCodiceImpConn;
    if (Linea_Pronta()) Arma_StatoPoll(inSessione.isEmpty() ? codice : inSessione);
}

bool PollStato_Attivo() { return Linea_Pronta() && Linea().attivo(TimerLinea::Poll); }

PollSospeso::PollSospeso(bool ferma)
{
    if (!PollStato_Attivo()) return;
    fermato_ = true;
    codice_ = Sessione().strCodiceImpPoll;
    if (ferma) Ferma_PollStato();
}

PollSospeso::~PollSospeso()
{
    // A session that ended meanwhile needs no poll.
    if (fermato_ && Sessione().booInLinea && !PollStato_Attivo() && Linea_Pronta()) Arma_StatoPoll(codice_);
}

TrasferimentoFinestra::TrasferimentoFinestra(QWidget* finestra, bool fermaPoll)
    : finestra_(finestra),
      per_(finestra ? finestra->objectName() : QString(),
           finestra ? std::function<bool()>([w = QPointer<QWidget>(finestra)] { return Finestra_Scaricata(w); })
                    : std::function<bool()>())
{
    const auto& s = Sessione();
    eraOccupato_ = s.booOccupato;
    Imposta_Occupato(true);
    if (finestra_) {
        eraAbilitata_ = finestra_->isEnabled();
        finestra_->setEnabled(false);
    }
    if (fermaPoll) poll_.emplace();
}

TrasferimentoFinestra::~TrasferimentoFinestra()
{
    if (finestra_) finestra_->setEnabled(eraAbilitata_);
    Imposta_Occupato(eraOccupato_);
    poll_.reset();
}
