#pragma once
// Shared state of the registry windows that the installation card and the service agenda read: the hand-over
// of the operator picker, and the new-installation wizard's flags. (The selection in Selezione.h, the
// per-operator list mode and operator in OperatoriStato.) One instance; tests call reset().

#include <QString>

struct RegistroStato {
    // Operator picker: role of the next pick (0 tester, 1 installer, 2 technician) and what it handed back.
    qint16 intTipoInstColl = 0;
    QString strCollaudatore;
    QString strIdCollaudatore;
    QString strInstallatore;
    QString strIdInstallatore;
    QString strTecnico;
    QString strIdTecnico;  // the technician's operator number: a name alone can stand for two operators
    void reset() { *this = RegistroStato(); }
};
RegistroStato& Registro();

// The new-installation wizard's flags: the installation list starts it, the wizard (FrmCodici), the customer
// card and the installation card move it on, the main window's log-out puts it back; only through the
// operations below. Everyone else reads.
struct NuovoImpiantoStato {
    bool booNuovoImp = false;         // a new installation is being created
    bool booImpSalvato = true;        // the selected installation has been saved
    bool booClienteScelto = true;     // a customer was chosen for a new installation
    bool booContinuaNuovoImp = true;  // the new-installation wizard was not cancelled
};
const NuovoImpiantoStato& NuovoImpianto();

void NuovoImpianto_Azzera();            // no wizard under way (start of the run, log-out)
void NuovoImpianto_Inizia();            // the installation list asked for a new installation
void NuovoImpianto_Creato();            // the wizard made the installation: its card is not saved yet
void NuovoImpianto_Salvato();           // the installation card was saved, or the new one discarded
void NuovoImpianto_ClienteDaCreare();   // the wizard asked for a new customer first
void NuovoImpianto_ClienteScelto();     // the customer card was left
void NuovoImpianto_Annullato();         // the wizard was cancelled
void NuovoImpianto_AnnullamentoVisto(); // the installation card went back to the list after a cancel
void NuovoImpianto_Concluso();          // the installation card took the new installation over

// Rights of the registry windows, asked when a window gates its controls and again by their handlers.
enum class DirittoRegistro {
    NuovoImpianto,    // the installation list's new-installation button: levels 1 to 3
    EliminaCliente,   // the customer card's delete: levels 1 and 2
    SalvaImpianto,    // the installation card's Save: every level but 4 and 6
};
bool Registro_Consente(DirittoRegistro diritto, int livello);
bool Registro_Consente(DirittoRegistro diritto);  // with the logged-in operator's level

// Own dictionary texts of the registry (messages the original did not have).
namespace testiRegistro {
constexpr int kModelloSconosciuto = 855;  // unknown model text: not selected, not created
constexpr int kModelloMancante = 856;     // the model's template database is missing
constexpr int kDatabaseNonCreato = 857;   // the new installation database could not be made
constexpr int kPlantSelectNonSalvato = 858;  // the watch file could not be written
constexpr int kClienteInLinea = 859;      // a customer's installation is in session: not deleted
constexpr int kOrigineMancante = 860;     // the database of the installation to copy is missing
constexpr int kNonEliminato = 861;        // a deletion failed part way
constexpr int kNonSalvato = 862;          // a save failed
constexpr int kNumeroNonValido = 863;     // a telephone number with characters that are not dial characters
constexpr int kCodiceAccessoNonValido = 864;  // the panel access code is not of the family's form
constexpr int kTempoResiduo = 737;       // the bar's text while a call waits: the seconds it still may last
constexpr int kCentraleIntera = 262;    // what the card's whole-panel transfers move, in their success text
}  // namespace testiRegistro
