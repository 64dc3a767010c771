#pragma once
// The frame layer of the panel link: both framings, the check character, polls, acknowledgements, resends and
// the assembly of the panel's frames into messages. The panel is the master of the line: the PC speaks only in
// answer, and every frame, ACK and NAK leaves through the port window's timers (TmrDati, TmrACK, TmrNACK).
// Everything runs on the GUI thread, from the port's receive event and the timers.
//
// Received bytes are taken as a stream, whatever their grouping into chunks: a control byte counts wherever it
// stands between frames, and a frame that follows another in the same chunk is taken too. Once a frame has
// begun (its SOH held) every byte is data up to its end and check character, a chunk that begins with ENQ,
// NAK, ACK or STX included, as long as the bytes keep coming within the silence limit (kSilenzioTramaMs): a
// port may hand a frame over one byte at a time, and the panel sends no control byte inside its frame.

#include <QByteArray>
#include <QList>

// Control characters of the link.
namespace ctl {
constexpr char SOH = 1, STX = 2, ETX = 3, ENQ = 5, ACK = 6, BEL = 7, CR = 13, NAK = 21, ETB = 23;
}

constexpr int kMaxDatiBlocco = 27;      // data bytes per block frame sent
constexpr int kMaxTramaBlocco = 32;     // bytes of a received block frame, SOH to check character
constexpr int kMaxDatiLunghezza = 255;  // data bytes of a length frame
constexpr int kMaxRitrasmissioni = 15;  // resends of a frame the panel rejects
constexpr int kMaxMessaggio = 65536;    // a message that grows beyond this is line noise: it is dropped

// Link-layer state, one instance.
// The longest modem result line kept: results are a digit or two and their CR.
constexpr int kMaxRigaModem = 64;

struct StatoTrama {
    // Sending side
    QByteArray strComandoTx;      // pending command text: code byte, parameters, payload
    QByteArray strCodiceInCorso;  // code byte of the download or command in flight, or empty
    QByteArray strTramaTx;        // the frame in hand: the last frame built, resent on NAK
    bool booUltimoInviato = false;  // the frame in hand ends its text (ETX)
    int intLunghezzaInviata = 0;    // data bytes of the frame in hand
    bool booTramaScritta = false;   // the frame in hand has left the port at least once
    qint16 intContaBlocchi = 0;     // frame counter of the answer being sent
    qint16 intRitrasmissioni = 0;   // resends made after NAKs
    // Receiving side
    QByteArray strTramaRx;        // the frame being assembled
    QByteArray strMessaggioRx;    // the message being assembled from good frames
    // Block framing: an alarm message refused (NAK of its last frame, the others acknowledged). The panel sends
    // that frame again, alone: its first frames wait here for it, and for nothing else.
    QByteArray strTestaRifiutata;   // the data of the frames before the last
    QByteArray strUltimaRifiutata;  // the data of the last frame
    // What the panel sent last, until it sends anything else (a poll, a control byte, another frame): the frames
    // of the message being gathered, each its data and end byte (block framing), and the last message taken
    // (block framing: its frames; length framing: the message). A repeat of them is the panel's resend only when
    // it began before the ACK of what it repeats could reach the panel (booTramaPrimaACK); whatever begins
    // later is new and taken, whatever its bytes: two equal events give two equal messages.
    QList<QByteArray> lstTrameMessaggio;
    QList<QByteArray> lstUltimoPreso;
    QByteArray strUltimaPresa;
    // Block framing: the panel sends the last message again from its first frame: the frames of it that came
    // so far, answered and not taken. A frame that is not the resend's next ends it (the panel took a late
    // ACK for the resend) and is new.
    int intRipresa = 0;
    // When the last ACK left the port (nominal ms, -1 none yet), and whether bytes not yet taken were waiting
    // then (in the port or the input queue): the frame they begin began before that ACK could reach the panel.
    qint64 msACKScritto = -1;
    bool booAttesaAllACK = false;
    bool booTramaPrimaACK = false;      // the frame being assembled began before the last ACK could reach the panel
    bool booMessaggioPrimaACK = false;  // length framing: the first frame of the message being gathered did
    bool booRifiutataPrimaACK = false;  // the frame refused as spoilt did: so does the copy that answers the NAK
    // The ACK still to be written answers a resend (its frame's first ACK went late): the panel may take that
    // first one for the resend and send its next frame before this one is written.
    bool booACKRipresa = false;
    QByteArray strRipresaInSospeso;     // block framing: the frame (data and end byte) it answers
    // Length framing: the head of an alarm message dropped by a frame that began the message again (the
    // panel's whole resend after a frame of it was lost). Should the message not hold whole records without it,
    // the head and the rest are one message after all (its code byte stood inside a record).
    QByteArray strTestaLasciata;
    char chrContatoreRx = 0;            // length framing: the counter byte of the last data frame taken
    bool booUltimoBlocco = false; // the frame in hand ended with ETX
    bool booAltriBlocchi = false; // the frame in hand ended with ETB
    bool booTramaValida = false;  // the last frame examined had a correct check character
    bool booTramaIniziata = false;  // length framing: a frame has begun (its SOH was seen)
    bool booRipetizione = false;    // length framing: a message sent again, dropped frame by frame to its last
    // Length framing: the panel acknowledged the last frame of a command that completes on its ACK, and the
    // completion waits for the line to stay quiet behind that ACK (kQuieteACKMs) or for the frame that follows
    // it: a panel that refuses the command answers with a message right behind its ACK, and that message, not
    // the ACK, is its answer, whether both come in one chunk or a byte at a time.
    bool booCompletamentoInSospeso = false;
    // Nominal time of the panel's ACK whose completion was held, -1 none: the family's pause after a download
    // counts from it, so the quiet behind the ACK runs inside that pause.
    qint64 msACKTrattenuto = -1;
    int intFineBlocco = 0;        // block framing: position (from 1) of the end byte found, 0 none yet
    int intLunghezzaTrama = 0;    // length byte of the length frame being received
    qint64 msUltimaRicezione = 0; // nominal time of the last chunk, for the silence rule
    int intTrameScartate = 0;     // frames dropped as cut short or with a wrong check character
    // What the panel did, counted for the transfer engine's account of a transfer that did not complete.
    int intRicezioni = 0;         // chunks received from the line
    int intRifiuti = 0;           // NAKs of a frame that carried a command
    int intRinunce = 0;           // frames of a command given up after kMaxRitrasmissioni resends
    int intRisposteErrate = 0;    // replies refused as not of their exact length
    // Bytes received and not yet taken (the receive event may run again inside a handler's wait).
    QByteArray strIngresso;
    // Modem result line being collected
    QByteArray strRigaModem;  // at most kMaxRigaModem bytes
    // During a modem session: the first byte of the modem's NO CARRIER, come between frames alone.
    QByteArray strRisultatoInSessione;

    void reset() { *this = StatoTrama(); }
};

StatoTrama& Trama();

// Nominal delays of the PC's frames: its answer to a poll and its ACK of a panel's frame.
constexpr int kRitardoTramaMs = 200;
constexpr int kRitardoACKMs = 200;
// Block framing: a frame read up to an ETB and the byte behind it is whole once the line has stayed quiet this
// long (nominal ms), the delay of its ACK. The panel waits for the ACK of a middle frame, while a data byte 23
// has the rest of its frame behind it: a byte other than SOH that comes before the ACK goes continues the
// frame. An ETX ends a frame at once.
constexpr int kQuieteBloccoMs = kRitardoACKMs;
// The line's own delay (nominal ms): from an ACK written to the port to the first byte of a frame the panel
// began before that ACK reached it. On a direct line the ACK's ten bits and the resend's first byte's at the
// panels' 4,800 baud (4.2 ms), no more: a panel that answers the ACK at once has its next frame's first byte
// here as soon, and a new frame taken for a resend loses its records. On a dial-up line the two modems'
// buffering, both ways.
constexpr qint64 kRitardoDirettaMs = 5;
constexpr qint64 kRitardoModemMs = 150;
qint64 Ritardo_Linea();
// Length framing: the line quiet this long (nominal ms) behind the panel's ACK of a command completes the
// command; a message that begins sooner is the panel's answer to it. On a real clock also kQuieteACKRealeMs
// of real time, so that a loaded machine that takes the bytes late does not part the answer from its ACK.
constexpr int kQuieteACKMs = 50;
constexpr double kQuieteACKRealeMs = 20.0;
// The line stayed quiet (TmrQuiete): behind a block frame's ETB and check character, the frame is taken as a
// middle one and its ACK goes at once; behind the panel's ACK of a command in the length framing, the
// command is complete.
void Quiete_Linea();

// A partial frame left by a silence longer than this (nominal ms, and at least 250 ms of real time) is dropped
// when the next bytes arrive, so a stray SOH cannot swallow the frames that follow it.
constexpr qint64 kSilenzioTramaMs = 3000;

// Clears the link layer: held frame, buffers, modem line, pending text, code in flight, flags, retry counter
// and the initialisation-pending flag; framing back to 0. Touches no window; cannot fail.
void Azzera_Linea();

// Check character of a data part: (sum of the bytes AND 79) OR 48; "0" for no data.
char Carattere_Controllo(const QByteArray& dati);

// Receive side. Ricevi_Dati takes a chunk from the port (after the port window's modem and drop rules) and
// hands its bytes, in order, to the receiver of the framing in use.
void Ricevi_Dati(const QByteArray& chunk);
// A chunk of a modem line with no session up: cut into result lines for the port window; after a
// connection the rest goes to Ricevi_Dati. Bytes without a CR are kept to kMaxRigaModem.
void Ricevi_RisultatiModem(const QByteArray& chunk);
// Compares the check of a data part with the last byte of the receive buffer: on a match the valid flag is
// set; else the end flags are cleared and a NAK is scheduled. The buffer is emptied either way.
void Verifica_Controllo(const QByteArray& dati);

// Sending side.
void Inizia_Blocchi(int n);
void Inizia_TramaLunghezza(int n);
void Componi_Blocco();
void Componi_TramaLunghezza();
void Invia_VuotoBlocchi();
void Invia_VuotoLunghezza();
void Programma_Trama();  // the frame in hand kRitardoTramaMs later
bool Trama_InUscita();   // a frame answers the panel's poll and waits for its kRitardoTramaMs
void Programma_ACK(int ritardoMs = kRitardoACKMs);  // one ACK that much later
// The port window wrote an ACK: when, and what was waiting behind it.
void ACK_Scritto();
void Programma_NAK();    // one NAK 300 ms later; the panel sends again what it answers, which is then taken
// The ACK scheduled for the frame in hand, not yet written, becomes a NAK: the panel keeps what it sent and
// sends it again. Without a pending ACK nothing is written.
void Ritira_ACK();
// The ACK of the panel's last frame is scheduled and not yet written. The panel sends nothing new before it
// has it: a frame that comes meanwhile is that frame again, which the one ACK answers.
bool ACK_InSospeso();
// Length framing: the message taken is acknowledged (one ACK for all its frames) and kept as the last one
// taken, so that the panel's resend of it, should the ACK reach it too late, is answered and not taken again.
void Conferma_MessaggioLunghezza(const QByteArray& messaggio);
// Block framing: the alarm message `messaggio`, whose last frame brought `ultima`, was refused. Its first
// frames are kept for the panel's resend of the last one (Accoda_Blocco puts them back in front of it); a
// poll, another frame or the link clear drops them, with an error-log line.
void Conserva_TestaRifiutata(const QByteArray& messaggio, const QByteArray& ultima);

// Single control bytes from the panel.
void ENQ_Blocchi();
void STX_Blocchi();
void ACK_Blocchi();
void NAK_Blocchi();
void ACK_Lunghezza();
void NAK_Lunghezza();

// Sets the command status for the transfer that waits for it. With no transfer waiting (also during the
// pause after a download) nothing is recorded: a stray reply would otherwise block the length-framing
// receiver until the next transfer.
void Imposta_StatoComando(const QByteArray& stato);
// A panel's reply to the request in course: its data as the command status, or, with no data, the mark that
// the panel answered with nothing (and a completion just set by the panel's ACK is withdrawn).
void Imposta_Risposta(const QByteArray& dati);
