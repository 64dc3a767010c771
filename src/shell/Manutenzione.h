#pragma once
// The maintenance reminder: the port window's timer TmrInterv ticks every minute for the whole run and calls
// TmrInterv_Timer. After a countdown of 60 ticks (at start-up and after each due visit found) the service
// agenda is read at every tick until a planned visit is due; then the logged-in operator is asked, with
// FrmDataConf, to be reminded later, to see the pending visits or to stop. The check is put off while a
// transfer or a print runs, or while another dialog is open. The state is Shell()'s intMinutiPromemoria,
// booPromemoria, booMostraInterventi and vntDataAvvio.

#include <QDate>

// One tick. Failures go to the error log as "FrmPass.TmrInterv_Timer"; the countdown then stays as it was.
void TmrInterv_Timer();

// A planned visit on `visita` is due on `oggi` when it lies no more than seven days ahead (or is past). A
// visit without a date is never due.
bool Visita_DaRicordare(const QDate& oggi, const QDate& visita);

// Test seam: the date the reminder takes for today (an invalid date: the system's date again).
void Imposta_OggiPromemoria(const QDate& oggi);
