// The shell's reactions to what the link tells (link/Notizie.h), connected while the shell loads: the status
// panel of the window on screen, its connection picture, its being held off while a call is handled, its
// session controls (shell/Finestra.h), the link's notices and the maintenance reminder's minutes.
#include "link/Notizie.h"

#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"

#include <QDateTime>
#include <QLabel>
#include <QPalette>

namespace {

QLabel* Pannello()
{
    QWidget* finestra = Finestra_Attiva();
    return finestra ? finestra->findChild<QLabel*>(QStringLiteral("PMessaggi")) : nullptr;
}

void Colore_Pannello(QPalette::ColorRole ruolo, const QColor& colore)
{
    if (QLabel* p = Pannello()) {
        QPalette pal = p->palette();
        pal.setColor(ruolo, colore);
        if (ruolo == QPalette::Window) p->setAutoFillBackground(true);
        p->setPalette(pal);
    }
}

// The window whose session controls follow: the one on screen, unless a dialog on screen was opened by
// another.
void Segui_StatoLinea(bool inLinea)
{
    auto* finestra = dynamic_cast<Finestra*>(Finestra_Attiva());
    const QString chiamante = Chiamante_Dialogo();
    if (!finestra || (!chiamante.isEmpty() && chiamante != finestra->objectName())) return;
    finestra->Segui_StatoLinea(inLinea);
}

const bool gReazioniLinea = [] {
    NotizieLinea* n = &Notizie_Linea();
    QObject::connect(n, &NotizieLinea::testoStato, [](const QString& testo) {
        if (QLabel* p = Pannello()) p->setText(testo);
    });
    QObject::connect(n, &NotizieLinea::messaggioStato, [](const QString& testo) { Scrivi_Messaggio(testo); });
    QObject::connect(n, &NotizieLinea::coloreStato, [](const QColor& c) { Colore_Pannello(QPalette::WindowText, c); });
    QObject::connect(n, &NotizieLinea::sfondoStato, [](const QColor& c) { Colore_Pannello(QPalette::Window, c); });
    QObject::connect(n, &NotizieLinea::chiamataInCorso, [](bool inCorso) { Abilita_FinestraAttiva(!inCorso); });
    QObject::connect(n, &NotizieLinea::sessioneAperta, [](const QString&, int) { Imposta_PctConn(true); });
    QObject::connect(n, &NotizieLinea::sessioneChiusa, [](const QString&, int) { Imposta_PctConn(false); });
    QObject::connect(n, &NotizieLinea::statoLinea, Segui_StatoLinea);
    QObject::connect(n, &NotizieLinea::avviso, [](const QString& riga1, const QString& riga2, const QString& riga3) {
        Mostra_MsgBox(1, riga1, riga2, riga3);
    });
    QObject::connect(n, &NotizieLinea::avvisoSistema, [](const QString& testo) {
        Mostra_Avviso(QStringLiteral("MsgSistema"), testo);
    });
    // Told where the operator looks whatever window he is in: the connection picture, and a notice that stays
    // until he has seen it (the status panel goes with the next text or window).
    QObject::connect(n, &NotizieLinea::connessionePersa, [](const QString& impianto, const QString& testo) {
        Imposta_PctConn(false);
        Mostra_AvvisoLibero(QStringLiteral("AvvisoConnessione"), 527,
                            QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) +
                                QStringLiteral("  ") + (impianto + QStringLiteral(" - ") + testo).trimmed());
    });
    QObject::connect(n, &NotizieLinea::minuto, [] { TmrInterv_Timer(); });
    return true;
}();

}  // namespace
