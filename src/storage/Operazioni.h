#pragma once
// The operations log: table Sistema of Operaz.mdb, one row per connection, transfer, save, deletion, log-in...

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace platform::db { class Database; class Recordset; }

// Appends an entry: `azione` (text id of the action, column Parametro), `oggetto` (text id of the object,
// column Operazione; negative: a free text, see MemOperazione_Testo), the operator's number and, when
// `datiCliente` is not 0, the customer ID and the installation strCodiceImpLog. A full log (intEventi rows)
// is trimmed first: its oldest entries beyond the limit go to the backup file (unless intCancellaEventi says
// not to) and then out of the log. A limit of 0 sets no cap: the log keeps every entry. Never fails towards
// the caller; an entry that cannot be written is told in a notice (objectName "AvvisoOperaz") once, until an
// entry is written again.
void MemOperazione(int azione, int oggetto, int datiCliente = 0, const QString& idCliente = {});
// The same with the customer and the installation `codiceImp` of a step that took them when it started,
// whatever the registry names by then.
void MemOperazione_Impianto(int azione, int oggetto, const QString& idCliente, const QString& codiceImp);

// The same with the free text `testo` in place of the action and the object.
void MemOperazione_Testo(const QString& testo, int datiCliente = 0, const QString& idCliente = {});
// The free text for the customer and the installation of a step that took them, as MemOperazione_Impianto.
void MemOperazione_TestoImpianto(const QString& testo, const QString& idCliente, const QString& codiceImp);

// An entry is committed, synced once, before MemOperazione returns: a kill or a power cut after it loses
// nothing. The log keeps its connection open between entries for that, with its file in WAL mode (the last
// entries may then be in "Operaz.mdb-wal" only). What copies, replaces or attaches the file holds a
// suspension while it does: the log then keeps no connection, and its file is whole and in rollback mode,
// as older releases and backup sets know it; entries written meanwhile open the file each. Throws
// platform::PlatformError (3260) when the file cannot be so (another program holds it in WAL mode).
class Sospensione_Operazioni {
public:
    Sospensione_Operazioni();
    ~Sospensione_Operazioni();
    Sospensione_Operazioni(const Sospensione_Operazioni&) = delete;
    Sospensione_Operazioni& operator=(const Sospensione_Operazioni&) = delete;
};
// Closes the log's connection and leaves its file whole in rollback mode: the end of the program. The next
// entry opens it again. A failure goes to the error log only.
void Chiudi_Operazioni();

// What an entry takes from the layers above, each installed once by its owner when its library loads: the
// number of the operator logged in (operators/ParamOper), the installation code of the entries that carry one
// (registry/Selezione), the notice of an entry that could not be written, titled and worded (shell/Dialoghi).
// Uninstalled: operator 0, no installation, no notice (the error log has the failure all the same).
void Installa_OperatoreOperazioni(std::function<int()> operatore);
void Installa_ImpiantoOperazioni(std::function<QString()> impianto);
void Installa_AvvisoOperazioni(std::function<void(const QString& titolo, const QString& testo)> avviso);

// The names of a lookup table (Clienti or Operator) by ID, the first row of each ID in key order.
QHash<qlonglong, QString> Nomi_PerID(platform::db::Database& db, const QString& tabella);
// One log entry as the viewer shows it and the backup file keeps it: date "dd-mm-yyyy", time "hh:nn", the
// operation (the object's text in capitals and the action's, or the free text), operator, customer and the
// installation code "00000000", joined by TAB. Texts are rendered in the language loaded now.
QString GetRecordSistema(const platform::db::Recordset& rs, const QHash<qlonglong, QString>& clienti,
                         const QHash<qlonglong, QString>& operatori);
// The same from a row's values by column name.
QString GetRecordSistema(const QStringList& colonne, const QVariantList& valori, const QHash<qlonglong, QString>& clienti,
                         const QHash<qlonglong, QString>& operatori);
