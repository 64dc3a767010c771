/*
 * Shows a wait's remaining seconds as a tail on the status panel's text. Each step takes off the
 * previous tail before adding its own, so tails do not pile up.
 */
#include "shell/TempoAttesa.h"

#include "common/Dizionario.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"

#include <QLabel>

QString Testo_TempoAttesa(int resto, bool esc)
{
    QString t = Leggi_Dizionario(testiShell::kTempoRimasto).trimmed().arg(resto);
    if (esc) t += QStringLiteral(", ") + Leggi_Dizionario(testiShell::kEscTermina).trimmed();
    return t;
}

// osserva_ is declared last, so the fields its callback uses are built before it and destroyed
// after it.
MostraTempoAttesa::MostraTempoAttesa(bool esc, QLabel* pannello)
    : esc_(esc), proprio_(pannello != nullptr), pannello_(pannello),
      osserva_([this](int resto, int) { mostra(resto); })
{
}

MostraTempoAttesa::~MostraTempoAttesa() { mostra(0); }

QLabel* MostraTempoAttesa::pannello() const
{
    // proprio_ remembers that a panel was given: once that panel is destroyed the result is null,
    // not the window on screen's panel.
    if (proprio_) return pannello_;
    QWidget* w = Finestra_Attiva();
    return w ? w->findChild<QLabel*>(QStringLiteral("PMessaggi")) : nullptr;
}

void MostraTempoAttesa::mostra(int resto)
{
    // The wait writes its own text at every step, before it tells the seconds: the tail follows that text, and
    // goes once the wait is over.
    if (scritto_ && !coda_.isEmpty() && scritto_->text().endsWith(coda_)) {
        QString t = scritto_->text();
        t.chop(coda_.size());
        scritto_->setText(t);
    }
    coda_.clear();
    scritto_ = nullptr;
    QLabel* p = pannello();
    if (resto <= 0 || !p) return;
    const QString testo = p->text().trimmed();
    // The separator belongs to the tail, so it is removed along with the seconds.
    coda_ = (testo.isEmpty() ? QString() : QStringLiteral(" - ")) + Testo_TempoAttesa(resto, esc_);
    p->setText(testo + coda_);
    scritto_ = p;
}
