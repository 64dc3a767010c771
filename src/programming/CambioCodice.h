#pragma once
// The installation-code change: after the panel took a codes block carrying a new installation code, its
// read-back proves it, and the code is carried through the installation's files (database and alarm
// history), the registry row (its access codes encrypted anew under the new code), every table of the
// registry and the archives that holds the code (the service interventions included), the operators' lists
// of a Dorvo installation, the installation of the window that changed it (`impianto`: its code and the
// stored access code of the operator's grade) and the selection when it still names that installation.
//
// One unit: the preconditions (the new code eight digits and held by no other installation, both target file
// names free) are checked first, the files are renamed, then every table is rewritten in one transaction over
// all the databases; a failure renames the files back and leaves every table as it was.

#include "programming/CodiciChiavi.h"

#include <QString>
#include <optional>

enum class EsitoCambio {
    Rifiutato,    // the read-back does not carry the requested code, or cannot be read: nothing written
    Registrato,   // the code was already the installation's: only the access code read back was stored
    Cambiato,     // the code was changed everywhere
    Fallito,      // a precondition or a step failed: nothing changed (logged under the procedure's name)
};

// `c.codiceInviato` is the requested code, `c.codice` the installation's code before the change; `nome` the
// error-log name ("FrmDnCodici.UpCodParz", "FrmDnCodici.UpCodiciDorvo", "FrmDnCodici.UpCodiciLirnu").
EsitoCambio Cambia_CodiceImpianto(const ContestoCodici& c, const QByteArray& risposta, const QString& nome,
                                  ImpiantoScelto& impianto);
// The same change without a panel: what the codes and keys window's Save carries (the code the operator
// accepted, the access code of the grade, the second-user switch). `nuovo` equal to `vecchio` writes the
// registry row alone (Registrato). `accesso` empty: the stored code of the grade is kept (encrypted anew).
struct CambioRegistro {
    QString vecchio, nuovo;
    int famiglia = 0;
    QString colonna;  // the grade's column, "CodInstalla" or "TeleSorvegl"
    std::optional<QString> accesso;
    std::optional<bool> utente2;  // nothing: Utente2 is left alone
};
EsitoCambio Esegui_CambioCodice(const CambioRegistro& r, const QString& nome, ImpiantoScelto& impianto);
// The preconditions of that change alone, checked before the panel is sent the new code: both codes eight
// digits, the registry row and the access codes it keeps readable, the new code held by no other
// installation, the installation database present and neither target file name taken. False (logged under
// `nome`) when one fails; nothing is written either way.
[[nodiscard]] bool Verifica_CambioCodice(const CambioRegistro& r, const QString& nome);
// The error-log name of the family's procedure.
QString Nome_CambioCodice(int famiglia);
