#pragma once
// The transfer engine: runs one named command against the panel in session and returns its result.

#include "link/EsitoTrasferimento.h"

#include <QByteArray>
#include <QString>
#include <functional>

// `p1`, `p2`: the request parameters, the bytes after the code byte where the command's table entry takes them
// (a node, a line, an index); every posting of the transfer carries them. A transfer not done is posted again
// at 15, 10 and 5 seconds left, also one whose frame the panel rejected through all its resends; one that
// never completes ends at its time limit, its cause Rifiutato when the panel rejected it.
//
// Download or remote command: done on the panel's ACK, its text "OK_MATE"; else "KO_MATES", or the data of a
// reply message the panel answered it with (refused, with that reply; the wait does not end on it: the time limit
// does; its cause is Risposta). The payload is passed by reference because one builder ("DN_USCITEDORVO" on
// Pasq) rewrites a byte of it, and the caller keeps that change.
EsitoTrasferimento Scarica_Comando(const QString& codiceImp, const QString& comando, QByteArray& dati, int secondi,
                                   const QString& descrizione, const QByteArray& p1 = {}, const QByteArray& p2 = {});
EsitoTrasferimento Scarica_Comando(const QString& codiceImp, const QString& comando, const QByteArray& dati,
                                   int secondi, const QString& descrizione, const QByteArray& p1 = {},
                                   const QByteArray& p2 = {});
// Upload request: done with the reply data (the panel's message without its code byte; empty when the panel
// answered with its code byte alone), which is also its text; else the text "KO_MATES", or dictionary text 162
// (Testo_TempoScaduto) when the time limit ran out.
EsitoTrasferimento Carica_Comando(const QString& codiceImp, const QString& comando, int secondi,
                                  const QString& descrizione, const QByteArray& p1 = {},
                                  const QByteArray& p2 = {});
// What a window shows for an upload answered with no data: text 203 and the request's caption.
QString Testo_RispostaVuota(const QString& didascalia);
// Dictionary text 162 as the upload engine returns it.
QByteArray Testo_TempoScaduto();
// A transfer runs in the engine (a second one is refused with "KO_MATES").
bool Trasferimento_InCorso();
// The running transfer waits for its command status (not in the pause after a download).
bool Stato_Atteso();
// The link calls this for a reply that carries no data: the upload that waits for it ends with an empty
// result instead of waiting on to its time limit.
void Segna_RispostaVuota();
// The link calls this with a reply message (code byte first) that came while the transfer waits: a download
// that the panel answered in place of completing it names that answer as its cause.
void Annota_Risposta(const QByteArray& messaggio);
// The link calls this when it set the command status or the session dropped: the engine, which waits in
// one-second steps, then goes on at once instead of at the end of the running second.
void Sveglia_Trasferimento();
// Why the last transfer ended without its result, from what the line and the panel did during it. The results
// above keep their values; this is told beside them.
enum class CausaTrasferimento {
    Nessuna,        // it completed (or none ran)
    FuoriSessione,  // no session with this installation, or another transfer ran
    LineaMuta,      // nothing at all came from the line
    SenzaRisposta,  // the panel was heard but did not take the command or answer it in time
    Rifiutato,      // the panel rejected (NAK) the frames that carried the command
    Illeggibile,    // the panel's reply could not be read (bad frames, wrong length)
    Risposta,       // the panel answered a download with a reply message (Risposta_Pannello), not its completion
    Caduta,         // the session dropped during the wait
    Annullato,      // the operator ended the wait (Esc)
    Errore,         // the command could not be composed or sent
};
CausaTrasferimento Causa_Trasferimento();
// The last transfer, one that failed, heard something from the line during its wait.
bool Trasferimento_Sentito();
// Forgets the cause of an earlier transfer: a run of steps clears it before its first, so that a step that fails
// before it reaches the panel is told without an older transfer's cause.
void Azzera_CausaTrasferimento();
// The cause in the operator's words; empty for Nessuna. Risposta names the last transfer's answer.
QString Testo_Causa(CausaTrasferimento causa);
// The reply message (code byte first) that the last transfer's panel answered with, or empty.
QByteArray Risposta_Pannello();
// Why a step failed once its transfer went through: the reply's parser or the payload's builder refused it.
// The screen says which, in the operator's language, or `perOperatore` when the codec said what to do (in
// that language too); the error log has the codec's own words (`dettaglio`, which Motivo_Passo gives back).
// Kept until the next transfer starts or the cause is cleared.
enum class MotivoPasso { Nessuno, RispostaNonPresa, DatiNonPronti };
void Imposta_MotivoPasso(MotivoPasso motivo, const QString& dettaglio, const QString& perOperatore = {});
QString Motivo_Passo();
// Adds to what the operator is told of the step that failed (what the panel already holds, say), after its why.
void Aggiungi_MotivoPasso(const QString& seguito);
// A failure text with why behind it: the step's reason, else the cause of the last transfer ("Download failed:
// Zones - The panel refused it").
QString Con_Causa(const QString& esito);

// While one lives, the call's abort flag (Esc on the card, booAnnullaChiamata) ends the engine's wait as
// Annullato: the log-in of a call is ended as its dial-up is.
class AttesaAnnullabile {
public:
    AttesaAnnullabile();
    ~AttesaAnnullabile();
    AttesaAnnullabile(const AttesaAnnullabile&) = delete;
    AttesaAnnullabile& operator=(const AttesaAnnullabile&) = delete;
private:
    bool precedente_;
};

// While one lives, the transfers run on behalf of something that may go while they wait (the window the
// operator was taken away from): once `andato` says it went, the engine's wait ends as a failure (Annullato)
// and no further transfer starts; the first such end is written to the error log under `nome`. They nest:
// the innermost stands.
class TrasferimentoPer {
public:
    TrasferimentoPer(QString nome, std::function<bool()> andato);
    ~TrasferimentoPer();
    TrasferimentoPer(const TrasferimentoPer&) = delete;
    TrasferimentoPer& operator=(const TrasferimentoPer&) = delete;
private:
    QString nomePrecedente_;
    std::function<bool()> precedente_;
};

// While one lives, `f` hears the seconds a wait of the engine (or of the call's dial-up) still may last, at
// every step and once with 0 at its end: a window shows that it waits, and for how long.
using AvanzamentoAttesa = std::function<void(int resto, int limite)>;
class OsservaAttesa {
public:
    explicit OsservaAttesa(AvanzamentoAttesa f);
    ~OsservaAttesa();
    OsservaAttesa(const OsservaAttesa&) = delete;
    OsservaAttesa& operator=(const OsservaAttesa&) = delete;
private:
    AvanzamentoAttesa precedente_;
};
void Segnala_Attesa(int resto, int limite);

// Waits one second serving the message loop, or less when `fatto` holds after a wake-up (or at the start).
void Attendi_Secondo(const std::function<bool()>& fatto);

