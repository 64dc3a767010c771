#pragma once
// The merge of a backup set into a copy of the data folder: for every installation the restore list still
// holds, the copy takes what the set holds for it, and every other installation keeps its data. Each
// database is merged in one transaction, rows are matched by their keys, and a set's values reach the
// statements only as bound parameters. The restore runs it on a staged copy, so a failure anywhere leaves
// the data folder as it was.

#include "archive/InsiemeBackup.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform::db { class Database; class Recordset; }

// What the merges share: the restore list and the current Dorvo codes.
struct ContestoFusione {
    QString strListaCompleta;      // the restore list as it stood when the merge began
    QString strCodiciDorvo;        // the current Dorvo codes before the merge (written by Aggiorna_Impianti)
    bool booConElenco = true;      // the set has a list file (only the alarm merge reads it)
    // The set's customer and operator numbers that name another identity here, and the new numbers they
    // take in every restored row; a number not in a map is kept.
    QHash<qlonglong, qlonglong> clienti;
    QHash<qlonglong, qlonglong> operatori;
    // The set's operators (by the set's number) whose stored code is already another operator's here: they
    // come in without a code, so that the code keeps opening the account it opens now. Their names, for
    // the operator to be told.
    QSet<qlonglong> operatoriSenzaCodice;
    QStringList nomiSenzaCodice;
};

// Fills the two maps of `c`: a set's customer (of a restored installation) or operator keeps its number
// when the registry holds none under it or holds one of the same name; otherwise it takes the number of
// the registry's row of the same name (for a customer: only one that owns one of its restored
// installations, as a previous merge of the set leaves it), else a number neither registry uses. Then the
// set's operators whose stored code another operator of the registry holds, at a number the merge leaves
// to that operator (`operatoriSenzaCodice`).
void Risolvi_Identita(platform::db::Database& attuale, platform::db::Database& backup, ContestoFusione& c);

// Rebuilds the lists of the operator row `rs` on the Dorvo codes `dorvo`: a slot whose code the row holds
// keeps its slice, every other slot is unassigned with blank sectors. The row is stored.
void Riallinea_Liste(platform::db::Recordset& rs, const QStringList& dorvo);

// Whether a row's installation (its code as eight digits) is being restored; an empty code never is.
bool Impianto_InElenco(const QVariant& codice, const QString& strListaCompleta);

// The driver: merges the set `insieme` (in `origine`) into the data-folder copy `dati`. `strListaArchivi`
// loses every name whose file was processed, so what is left names the archives the set lacks. Throws
// platform::PlatformError on any failure (the staged copy is then discarded by the caller). Returns the
// names of the set's operators brought in without their code (Risolvi_Identita).
QStringList Aggiorna_archivi(const QString& dati, const QString& origine, const InsiemeLetto& insieme,
                             QString& strListaArchivi);

// One log of the three ("Operaz", "Eventi", "Allarmi"): the rows of the listed installations are replaced
// by the set's rows of them, in one transaction.
void Aggiorna_Op_Ev_Al(const QString& viva, const QString& delSet, const QString& strNomeArchivio,
                       const ContestoFusione& c);

// The four registry merges, in this order, inside the caller's transaction on `attuale`.
void Aggiorna_Impianti(platform::db::Database& attuale, platform::db::Database& backup, ContestoFusione& c);
void Aggiorna_Operatori(platform::db::Database& attuale, platform::db::Database& backup, const ContestoFusione& c);
void Aggiorna_Interventi(platform::db::Database& attuale, platform::db::Database& backup, const ContestoFusione& c);
void Aggiorna_Clienti(platform::db::Database& attuale, platform::db::Database& backup, const ContestoFusione& c);

// The operators of the set that would gain rights in the registry `attuale`: a known operator whose level
// would rise, whose stored code would be replaced or who would be enabled again, and every operator the
// registry lacks (by name).
QStringList Operatori_DaConfermare(platform::db::Database& attuale, platform::db::Database& backup);
// Without the confirmation, a registry that took the set's operators keeps the current level where the set
// raises it, the current stored code and a disabled operator disabled, and operators it did not have stay
// disabled. `attuale` is the
// registry as it was before.
void Proteggi_Operatori(platform::db::Database& nuovo, platform::db::Database& attuale);
