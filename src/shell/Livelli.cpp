/*
 * Turns the active operator's level into yes or no for each right. The level is read anew through
 * an installed function at every question that does not pass one, so no copy here can go stale
 * after another log-in. Every path treats a level outside 1 to 6 as nobody's before comparing it.
 */
#include "shell/Livelli.h"

#include "platform/db/Database.h"
#include "common/LogErrore.h"

// Returned by reference so that assigning to it installs the reader; built at first use, so it is
// ready even for code that runs during static initialisation.
std::function<OperatoreAttivo()>& Operatore_Attivo()
{
    static std::function<OperatoreAttivo()> f;
    return f;
}

OperatoreAttivo Leggi_OperatoreAttivo()
{
    if (Operatore_Attivo()) return Operatore_Attivo()();
    Scrivi_LogErrore(QStringLiteral("Livelli.Leggi_OperatoreAttivo"), platform::db::errors::kFailure,
                     QStringLiteral("no operator object installed: no right is granted"));
    return OperatoreAttivo{};
}

bool Livello_Operatore(int livello) { return livello >= 1 && livello <= 6; }

bool Livello_Entro(int massimo)
{
    const int livello = Leggi_OperatoreAttivo().intLivello;
    // Level 0 would pass the second test alone: with `massimo` 4, level 3 passes, 0 and 5 fail.
    return Livello_Operatore(livello) && livello <= massimo;
}

bool Livello_Consente(Diritto diritto) { return Livello_Consente(diritto, Leggi_OperatoreAttivo().intLivello); }

bool Livello_Consente(Diritto diritto, int livello)
{
    // Nobody is logged in (or the level is no operator's): no right. The exit stays for whoever stands at the
    // workstation before the first log-in, as the main window gives it.
    if (!Livello_Operatore(livello)) return livello == 0 && diritto == Diritto::Chiudi;
    switch (diritto) {
    case Diritto::Carica: return true;
    case Diritto::Configurazione:
    case Diritto::Scarica:
    case Diritto::CambioCodice:
    case Diritto::ProvaImpianto: return livello < 3;
    case Diritto::Salva: return livello < 4;
    case Diritto::SalvaCodici: return livello < 4 || livello == 5;
    case Diritto::ComandoStato: return livello < 5;
    case Diritto::Clienti:
    case Diritto::Sistema:
    case Diritto::Installatore: return livello < 5;
    case Diritto::TuttiSettori: return livello != 4 && livello != 5;
    case Diritto::Impianti:
    case Diritto::Operatori:
    case Diritto::MenuStato:
    // Level 6 is refused the exit that level 0 gets above.
    case Diritto::Chiudi: return livello < 6;
    case Diritto::SalvaComunicatore: return livello <= 3 || livello == 5;
    case Diritto::ScaricaComunicatore: return livello <= 2 || livello == 5 || livello == 6;
    case Diritto::PortaSeriale:
    case Diritto::GestioneOperatori: return livello == 1;
    }
    // Reached only by a value without a case: refused.
    return false;
}
