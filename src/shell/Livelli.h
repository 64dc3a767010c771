#pragma once
// Access levels, from 1 (every right) to 6. A higher level mostly has fewer rights, not always: the
// communicator windows let levels 5 and 6 download where 3 and 4 may not, and level 5 saves the monitoring
// code that level 4 may not. Level 0 is nobody's (before the first log-in): it grants no right but the main
// window's exit. The commands a level may not use are disabled on the windows, and their handlers ask here
// again before they act.

#include <QString>
#include <functional>

enum class Diritto {
    Configurazione,  // configuration window: levels 1 and 2
    Clienti,         // customers: below 5
    Sistema,         // operations log and archive backup: below 5
    Impianti,        // installation list: below 6
    Operatori,       // operator list: below 6
    Chiudi,          // the main window's exit: below 6, and before any log-in
    Installatore,    // installer grade (booInstallatore): below 5
    TuttiSettori,    // every sector of an installation, not only those assigned to the operator: all but 4 and 5
    PortaSeriale,    // port settings: level 1 only
    GestioneOperatori,  // operators' rights, new and deleted operators, their installation lists: level 1 only
    // The programming and status windows (the frame adds what the panel and the session must allow,
    // FinestraProgrammazione::Consenti):
    Salva,           // Save of a programming window: levels 1 to 3
    SalvaCodici,     // Save of the codes and keys window: levels 1 to 3 (installer's code) and 5 (monitoring code)
    Carica,          // an upload from the panel (a page, the whole panel, the status, the events): every level
    Scarica,         // a download to the panel: level 2 or lower
    ComandoStato,    // arming, inclusion and exclusion, outputs, battery test, clock: below 5
    CambioCodice,    // the installation-code change through the panel: level 2 or lower
    ProvaImpianto,   // the walk test (a status command of the installer's): level 2 or lower
    // A status window's installation-data, programming and print menus and its exit (the installation card):
    // below 6, who watches the panel only.
    MenuStato,
    // The communicator windows keep a rule of their own: an operator of level 5 edits and sends the numbers
    // and settings his grade reaches.
    SalvaComunicatore,   // Save of a communicator window: every level but 4 and 6
    ScaricaComunicatore, // a download of a communicator window: every level but 3 and 4
};

// The operator the rights are asked for: the last one who logged in, as the operator object holds it (level 0
// and no name before any). A value nobody filled in is nobody's: level 0.
struct OperatoreAttivo {
    int intLivello = 0;
    QString strNome;
};
// Read from the operator object, which the operators own: they install this when the program loads
// (operators/ParamOper.cpp). Not installed, it gives level 0, no right, and says so in the error log.
std::function<OperatoreAttivo()>& Operatore_Attivo();
OperatoreAttivo Leggi_OperatoreAttivo();
// An operator is logged in at a level from 1 to `massimo`: the "below n" rules of a window, which level 0
// (nobody logged in yet) never meets.
bool Livello_Entro(int massimo);
// A level some operator holds (1 to 6): not level 0, nobody's.
bool Livello_Operatore(int livello);

// With the level of the operator in Operatore_Attivo.
bool Livello_Consente(Diritto diritto);
bool Livello_Consente(Diritto diritto, int livello);
