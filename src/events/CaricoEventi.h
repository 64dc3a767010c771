#pragma once
// The reply parsers of the event-memory upload, one per family: each checks the whole reply first (a whole
// number of records, every field in range, every date a real one) and refuses what it cannot read, storing
// nothing and stamping nothing; a reply it reads goes to the archive in one transaction, the events the
// installation has stored already left out, and the registry's `Impianti.UpEventi` is stamped. Each works
// on the installation it is given (the event window's): its code and model.

#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <QString>

struct PaskEventLastRec;

namespace eventi {

struct EsitoEventi {
    bool riuscito = false;   // the reply was read and its new events stored
    QString strDataCarico;   // the registry stamp read back ("yyyy-MM-dd hh:mm:ss"); empty without a row
    int memorizzati = 0;     // rows added
};

// `Kest`: the count and two characters per event, no time of their own; every upload stores all its events
// again (a new batch), stamped with the moment of storing.
EsitoEventi UpEventi(const ImpiantoScelto& impianto, const QByteArray& risposta);
// `Dorvo`: 22-byte records, oldest first.
EsitoEventi UpEventiDorvo(const ImpiantoScelto& impianto, const QByteArray& risposte);
// `Lirnu` and `Tuvio`: records of 7, 8 or 9 bytes by the installation's model, oldest first; reads the
// firmware flag intVersioneNota.
EsitoEventi UpEventiLirnu(const ImpiantoScelto& impianto, const QByteArray& risposte);
// `Pask` and `Pasq`: the 19-byte records the driver kept, newest first.
EsitoEventi UpEventiPask(const ImpiantoScelto& impianto, const QByteArray& record);

// An upload that read the panel's memory and found nothing new for installation `codice`: the registry is
// stamped as a parser stamps it, and a stamp that cannot be written fails it as it fails a parser.
EsitoEventi Timbra_SenzaNuovi(const QString& codice);

// A `Pask` record is not the event archived last (by date text and type).
bool Verifica_NuovoEvento(const QByteArray& record, const PaskEventLastRec& ultimo);
// The 10-bit operator number of `Dorvo` record k: (byte h And 3) * 256 + byte l (positions from 1).
qint16 Numero_Operatore(const QByteArray& testo, int k, int h, int l);

// Record sizes.
inline constexpr int kRecordDorvo = 22;
inline constexpr int kRecordPask = 19;
// The record length of a `Lirnu`/`Tuvio` model: `Lirna` 8, `Tuvio` 9, the others 7.
int Lunghezza_RecordLirnu(const QString& modello);

}  // namespace eventi
