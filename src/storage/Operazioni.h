#pragma once
// The operations log: table Sistema of Operaz.mdb, one row per connection, transfer, save, deletion, log-in...

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform::db { class Database; class Recordset; }

// Appends an entry: `azione` (text id of the action, column Parametro), `oggetto` (text id of the object,
// column Operazione; negative: the free text strDescrizioneOp instead), the operator's number and, when
// `datiCliente` is not 0, the customer ID and the installation strCodiceImpLog. A full log (intEventi rows)
// is trimmed first: its oldest entries beyond the limit go to the backup file (unless intCancellaEventi says
// not to) and then out of the log. A limit of 0 sets no cap: the log keeps every entry. Never fails towards
// the caller; an entry that cannot be written is told in a notice (objectName "AvvisoOperaz") once, until an
// entry is written again.
void MemOperazione(int azione, int oggetto, int datiCliente = 0, const QString& idCliente = {});

// The free text of the next free-text entry (set immediately before MemOperazione with a negative object).
QString& strDescrizioneOp();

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
