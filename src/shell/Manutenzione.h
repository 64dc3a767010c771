#pragma once
// The maintenance reminder: the port window's timer TmrInterv ticks every minute for the whole run and calls
// TmrInterv_Timer. After a countdown of 60 ticks (at start-up and after each due visit found) the service
// agenda is read at every tick until a planned visit is due; then the logged-in operator is asked, with
// FrmDataConf, to be reminded later, to see the pending visits or to stop. The check is put off while a
// transfer or a print runs, or while another dialog is open.

#include <QDate>

// The reminder's state, written by this module alone through the operations below: the start-up starts it,
// the dialog's buttons answer it, the log-out puts it on again. One instance, reset with the shared states.
struct PromemoriaStato {
    QDate vntDataAvvio;                // the run's start date: a tick on a later day puts the reminder on again
    qint16 intMinutiPromemoria = 60;   // ticks to the next agenda check
    bool booPromemoria = true;         // the reminder is on
    bool booMostraInterventi = false;  // the operator asked for the pending visits
    void reset() { *this = PromemoriaStato(); }
};
const PromemoriaStato& StatoPromemoria();

// The start of the run: the reminder at its start values, `avvio` its start date.
void Avvia_Promemoria(const QDate& avvio);
// The log-out: the reminder is on again and no switch to the pending visits is waiting.
void Riattiva_Promemoria();
// The answers of FrmDataConf: remind again later, show the pending visits, stop reminding (until the
// log-out, or a tick on a later day than the start).
enum class RispostaPromemoria { Ripeti, Visualizza, Annulla };
void Rispondi_Promemoria(RispostaPromemoria risposta);

// One tick. Failures go to the error log as "FrmPass.TmrInterv_Timer"; the countdown then stays as it was.
void TmrInterv_Timer();

// A planned visit on `visita` is due on `oggi` when it lies no more than seven days ahead (or is past). A
// visit without a date is never due.
bool Visita_DaRicordare(const QDate& oggi, const QDate& visita);

// Test seam: the date the reminder takes for today (an invalid date: the system's date again).
void Imposta_OggiPromemoria(const QDate& oggi);
// Test seam: the ticks to the next agenda check.
void Imposta_MinutiPromemoria(qint16 minuti);
