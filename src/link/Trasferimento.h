#pragma once
// The transfer engine: runs one named command against the panel in session and returns its result.

#include <QByteArray>
#include <QString>
#include <functional>

// `p1`, `p2`: the request parameters, the bytes after the code byte where the command's table entry takes them
// (a node, a line, an index); every posting of the transfer carries them.
//
// Download or remote command: "OK_MATE" or "KO_MATES". The payload is passed by reference because one
// builder ("DN_USCITEDORVO" on Pasq) rewrites a byte of it, and the caller keeps that change.
QByteArray Scarica_Comando(const QString& codiceImp, const QString& comando, QByteArray& dati, int secondi,
                           const QString& descrizione, const QByteArray& p1 = {}, const QByteArray& p2 = {});
QByteArray Scarica_Comando(const QString& codiceImp, const QString& comando, const QByteArray& dati,
                           int secondi, const QString& descrizione, const QByteArray& p1 = {},
                           const QByteArray& p2 = {});
// Upload request: the reply data (the panel's message without its code byte; empty when the panel answered
// with its code byte alone), "KO_MATES", or dictionary text 162 (Testo_TempoScaduto) when the time limit ran
// out.
QByteArray Carica_Comando(const QString& codiceImp, const QString& comando, int secondi,
                          const QString& descrizione, const QByteArray& p1 = {}, const QByteArray& p2 = {});
// What a window shows for an upload answered with no data: text 203 and the request's caption.
QString Testo_RispostaVuota(const QString& didascalia);
// Dictionary text 162 as the upload engine returns it.
QByteArray Testo_TempoScaduto();
// An upload's result is the panel's reply (neither "KO_MATES" nor the time limit).
bool Carico_Riuscito(const QByteArray& esito);
// A transfer runs in the engine (a second one is refused with "KO_MATES").
bool Trasferimento_InCorso();
// The running transfer waits for its command status (not in the pause after a download).
bool Stato_Atteso();
// The link calls this for a reply that carries no data: the upload that waits for it ends with an empty
// result instead of waiting on to its time limit.
void Segna_RispostaVuota();
// The link calls this when it set the command status or the session dropped: the engine, which waits in
// one-second steps, then goes on at once instead of at the end of the running second.
void Sveglia_Trasferimento();
// Waits one second serving the message loop, or less when `fatto` holds after a wake-up (or at the start).
void Attendi_Secondo(const std::function<bool()>& fatto);

