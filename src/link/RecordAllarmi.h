#pragma once
// Reading the records of an alarm message: the byte reader and the record count the families' decoders
// share, and the decoder of the messages of fixed-length records (a code byte 18, then the records).

#include "link/MessaggioAllarme.h"

#include <QByteArray>
#include <functional>

// Record counts: the body length divided by the record length, rounded to the nearest whole number with
// halves to the even one (a trailing fragment longer than half a record counts as a record).
int Conta_Record(int lunghezza, int record);

// Byte n (from 1) of an alarm record. A record too short for the byte a family's mapping needs throws
// platform::PlatformError (5): the decoder stops there, and the alarm-call handler reports it.
int Byte_Allarme(const QByteArray& record, int n);

// Whether a message is to be decoded at all: not empty, not longer than the frame layer assembles
// (kMaxMessaggio; an error-log line).
bool Messaggio_Decodificabile(const QByteArray& messaggio);
// The message box of a message nobody knows (text 832), modal: a step of the message.
void Messaggio_NonRiconosciuto();

// A message of records: a first byte of 18, then records of `lunghezza` bytes, each mapped to its alarm code
// by `codiceDi` (rounded counts with Conta_Record when `arrotonda`, else whole records only); the line rests
// `pausa` seconds for each once they are stored. A record too short for its mapping ends the decoding there.
// Another first byte: the box of an unknown message, nothing to store.
AllarmiMessaggio Decodifica_Record(const QByteArray& messaggio, int lunghezza, bool arrotonda, double pausa,
                                   const std::function<int(const QByteArray& record)>& codiceDi);

// What a family of records stores for each alarm (RegoleLinea::infoAllarmi): the record's bytes unchanged,
// zeros included.
std::function<QVariant(const AllarmeRicevuto&)> Info_Record(const QString& codiceImp, QStringList& mancanze);
// The same for a family whose alarms are read with the installation's database (its zones, its keys): a
// missing database is told with them (Testo_DatabaseIlleggibile).
std::function<QVariant(const AllarmeRicevuto&)> Info_RecordDatabase(const QString& codiceImp, QStringList& mancanze);

// What the alarms of installation `codiceImp` lack when its database could not be read: that the database is
// missing (text 1074), or else that its programming could not be read (text 393).
QString Testo_DatabaseIlleggibile(const QString& codiceImp);
// The installation's database file is not there.
bool Database_ImpiantoMancante(const QString& codiceImp);
