#pragma once
// The current selection: the installation that the windows work on. Set by the installation list, the
// new-installation wizard, the installations of a customer, the pending-visits list and the alarm list;
// read everywhere.

#include <QString>
#include <optional>

// Family index of an installation, derived from its model text.
enum FamigliaImp : int {
    famNessuna = -1,
    famKest = 0,
    famDorvo = 1,
    famLirnu = 2,  // also the model Tuvio
    famPask = 3,
    famPasq = 4,
};

struct SelezioneCorrente {
    QString strCodiceImp;      // eight digits
    QString strTipoCentrale;   // model text: "Kest", "Lirna", ..., "Tuvio", "Dorvmini", "Pask", ...
    int intFamiglia = famKest; // 0 at start-up, before any selection
    QString strNomeCliente;
    QString strIdCliente;
    QString strCodiceImpLog;   // the installation recorded in the operations log
    // Panel access code of the installation, in its stored (encrypted) form: decrypt it with
    // CodiceAccesso_Selezione() only to build the log-in password. Never shown or logged.
    QString strCodAccesso;

    void reset() { *this = SelezioneCorrente(); }
};

SelezioneCorrente& Selezione();

// The one mapping from model text to family index, texts compared whole: "Kest" 0; "Dorvmini" and
// "Dorvmaxim" 1; "Lirna", "Lirne", "Lirni" and "Tuvio" 2; "Pask" 3; "Pasq" 4. Any other text, the empty one
// included, is no model: famNessuna. (Taking an unknown text for the bus family would send bus commands to
// a panel nobody identified.)
int Famiglia_Modello(const QString& modello);
inline bool Modello_Conosciuto(const QString& modello) { return Famiglia_Modello(modello) != famNessuna; }

// Makes an installation of the registry the current one: code (one to eight digits, kept with eight) also as
// the installation of the operations log, model and its family, customer name and ID, and the stored access
// code of the logged-in operator's grade read from the registry row. Refused (false, the selection left as
// it was) when the code is not an installation code or the model text is not a known model.
bool Seleziona_Impianto(const QString& codice, const QString& modello, const QString& nomeCliente,
                        const QString& idCliente);

// The access code of the selection in clear, for the log-in password only; nothing when no code can be had
// (none stored, or it cannot be decrypted).
std::optional<QString> CodiceAccesso_Selezione();
