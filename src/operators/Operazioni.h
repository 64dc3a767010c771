#pragma once
// The operations log: table Sistema of Operaz.mdb, one row per connection, transfer, save, deletion, log-in...

#include <QString>

// Appends an entry: `azione` (text id of the action, column Parametro), `oggetto` (text id of the object,
// column Operazione; negative: the free text strDescrizioneOp instead), the operator's number and, when
// `datiCliente` is not 0, the customer ID and the installation strCodiceImpLog. A full log (intEventi rows)
// is emptied first, into the backup file unless intCancellaEventi says not to. Never fails towards the caller.
void MemOperazione(int azione, int oggetto, int datiCliente = 0, const QString& idCliente = {});

// The free text of the next free-text entry (set immediately before MemOperazione with a negative object).
QString& strDescrizioneOp();
