#include "shell/Manutenzione.h"

#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "shell/StatoLogin.h"
#include "platform/db/Database.h"
#include "shell/Agganci.h"
#include "shell/FrmDataConf.h"
#include "shell/Navigazione.h"
#include "common/StatiCondivisi.h"
#include "storage/Percorsi.h"

#include <QApplication>

namespace {
QDate& oggiPerTest()
{
    static QDate d;
    return d;
}
QDate Oggi() { return oggiPerTest().isValid() ? oggiPerTest() : QDate::currentDate(); }

PromemoriaStato& promemoria()
{
    static PromemoriaStato s;
    return s;
}
const RegistraStato registraPromemoria([] { promemoria().reset(); });

constexpr qint16 kTickAttesa = 60;

// The first planned visit that is due, read earliest first.
bool Visita_Dovuta(const QDate& oggi)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openRecordset(
        "SELECT DataIntervento FROM Interventi WHERE ID_Operatore = ? ORDER BY DataIntervento ASC, IdRiga", {-1});
    for (; !rs.eof(); rs.moveNext())
        if (Visita_DaRicordare(oggi, rs.dateTime("DataIntervento").date())) return true;
    return false;
}

// "Show": the pending visits replace the window on screen; going back still leads where it led before.
void Mostra_Interventi()
{
    if (!Prepara_ElencoInterventi()) return;
    if (!Finestra_Registrata(QStringLiteral("FrmImpOper"))) return;
    const QString precedente = frmPrecedente();
    Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmImpOper"));
    frmPrecedente() = precedente;
}
}  // namespace

const PromemoriaStato& StatoPromemoria() { return promemoria(); }

void Avvia_Promemoria(const QDate& avvio)
{
    PromemoriaStato& p = promemoria();
    p.reset();
    p.vntDataAvvio = avvio;
}

void Riattiva_Promemoria()
{
    PromemoriaStato& p = promemoria();
    p.booPromemoria = true;
    p.booMostraInterventi = false;
}

void Rispondi_Promemoria(RispostaPromemoria risposta)
{
    PromemoriaStato& p = promemoria();
    p.booMostraInterventi = risposta == RispostaPromemoria::Visualizza;
    if (risposta == RispostaPromemoria::Annulla) p.booPromemoria = false;
}

void Imposta_OggiPromemoria(const QDate& oggi) { oggiPerTest() = oggi; }
void Imposta_MinutiPromemoria(qint16 minuti) { promemoria().intMinutiPromemoria = minuti; }

bool Visita_DaRicordare(const QDate& oggi, const QDate& visita)
{
    return visita.isValid() && visita <= oggi.addDays(7);
}

void TmrInterv_Timer()
{
    // The dialog's own loop keeps the timer ticking: those ticks do nothing.
    static bool inCorso = false;
    if (inCorso) return;
    PromemoriaStato& sh = promemoria();
    const QDate oggi = Oggi();
    if (oggi != sh.vntDataAvvio) sh.booPromemoria = true;
    if (!sh.booPromemoria) return;
    // Another dialog on screen is waiting for the operator: the reminder waits as it does for a transfer.
    const bool occupato = Sessione().booOccupato || QApplication::activeModalWidget() != nullptr;
    if (sh.intMinutiPromemoria != 0 || occupato) {
        if (sh.intMinutiPromemoria == 0)
            sh.intMinutiPromemoria = 1;
        else
            --sh.intMinutiPromemoria;
        return;
    }
    inCorso = true;
    const struct Fine {
        ~Fine() { inCorso = false; }
    } fine;
    try {
        if (Visita_Dovuta(oggi)) {
            if (Login().booOperatoreAttivo) {
                FrmDataConf::Mostra(Nome_FinestraAttiva());
            }
            sh.intMinutiPromemoria = kTickAttesa;
        }
        if (sh.booMostraInterventi) {
            sh.booMostraInterventi = false;
            sh.booPromemoria = false;
            Mostra_Interventi();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmPass.TmrInterv_Timer"), e);
    }
}
