#pragma once
// The store of an alarm message's alarms in the alarm archive (Allarmi.mdb). Each row takes the installation,
// the family and the customer of its message, and nothing else of the call; the rules of the message's family
// (RegoleLinea) give what each alarm keeps as `Info`, the type its manual handling follows and whether it also
// goes to the 3D viewer's alarm files. Everything runs on the GUI thread and waits for nothing.

#include "link/MessaggioAllarme.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

struct [[nodiscard]] AllarmiMemorizzati {
    bool riuscito = false;      // the rows are committed (true for a message that held no alarm)
    std::vector<qint64> righe;  // their keys, in record order
    // What every row holds as stored: their stamp, and each one's `Info` in record order. A row copied into its
    // history before its completion is found there by them.
    QDateTime dataOra;
    std::vector<QVariant> info;
    int manuali = 0;            // of them, those that need manual handling
    // The latest of those: its text (its description), its position among the alarms, its code and its `Info`.
    QString testoManuale;
    int indiceManuale = -1;
    int codiceManuale = 0;
    QVariant infoManuale;
    QStringList mancanze;  // what the rows lack (AllarmiChiamata::mancanze)
};

// Stores the alarms of message `m` in one transaction: all of them, or after a failure none. A failure shows
// the storage-failure text in the status panel, reports the alarms (Segnala_AllarmeNonMemorizzato) and
// answers riuscito false: the message is then refused, so that the panel sends it again.
AllarmiMemorizzati Memorizza_Allarmi(const MessaggioAllarme& m, const std::vector<AllarmeRicevuto>& allarmi);

// The rows `memorizzati` of message `m` take their `Info` again, as the family's rules read it now (the
// installation's status just uploaded), in the archive and, for those copied meanwhile, in the installation's
// history, in one transaction over both. Rows that cannot be written keep what they hold (an error-log line).
void Completa_Allarmi(const MessaggioAllarme& m, const std::vector<AllarmeRicevuto>& allarmi,
                      AllarmiMemorizzati& memorizzati);

// Whether the alarm archive can take alarms: the file opens and its table has the columns an alarm fills.
// False with the reason in *motivo. Checked before an alarm message is acknowledged.
bool Archivio_AllarmiPronto(QString* motivo = nullptr);
// Alarms of installation `codiceImp` that could not be stored: one error-log line, and the link tells
// (NotizieLinea::allarmeNonMemorizzato); the call goes on meanwhile.
void Segnala_AllarmeNonMemorizzato(const QString& codiceImp, int numero, const QString& motivo);
