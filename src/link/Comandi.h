#pragma once
// The command vocabulary of the link: every command name with its code byte, the bytes that follow the code
// and the source of its payload, and the builders that compose the pending command text (strComandoTx).
// A builder sends nothing: the frame layer frames the text when the panel next polls.

#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

enum class TipoComando { Scarico, Comando, Carico };  // download, remote command, upload request

// What follows the code byte before the payload.
enum class ParametriComando {
    Nessuno,
    P1,
    P1P2,
    P1_SoloPask,   // P1 only for the families Pask and Pasq
    P1_SoloTuvio,  // P1 only for the model Tuvio
};

struct VoceComando {
    const char* nome;
    quint8 codice;
    TipoComando tipo;
    ParametriComando parametri;
    bool conDati;          // the caller's payload follows
    bool svuotaTramaTx;    // the builder first empties the held frame
};

// The table in engine order: 55 downloads and commands, then 50 uploads.
const VoceComando* Voci_Comandi(int* conteggio);
// The entry of an exact (case-sensitive) name among downloads and commands, or among uploads.
const VoceComando* Cerca_ComandoScarico(const QString& nome);
const VoceComando* Cerca_ComandoCarico(const QString& nome);

// Posts a command for the panel of `impianto` (the installation in session): sets the code in flight
// (downloads and commands), empties the held frame where the table says so, and composes the pending text from
// the request parameters `p1`, `p2` (those the entry takes for that installation's family and model) and the
// payload. False when the text could not be composed: a parameter the entry takes for the installation is
// missing (logged), or "DN_USCITEDORVO" on Pasq has no usable time-out; nothing is posted then.
bool Prepara_Comando(const ImpiantoScelto& impianto, const VoceComando& voce, QByteArray& dati,
                     const QByteArray& p1 = {}, const QByteArray& p2 = {});

// The end call: code 127, with the code in flight.
void Prepara_FineChiamata();

// The Pasq time-out code that "DN_USCITEDORVO" puts in byte 8 of its payload for installation `codice`. The
// times-and-cycles window installs a source while it is open (the value it shows, for the installation it
// shows: nothing for another); otherwise the stored Centrale.TimeOut of that installation is read. Nothing when
// it cannot be read.
std::function<std::optional<QString>(const QString& codice)>& Sorgente_TimeOutPasq();

// One builder per name, for the panel of `impianto`. Downloads and commands take the payload (ignored where the
// table has none); both take the request parameters (ignored where the table has none).
#include "link/ComandiElenco.h"
#define TRAVINEL_DICHIARA_SCARICO(n, c, k, p, d, e)                                            \
    bool Prepara_##n(const ImpiantoScelto& impianto, QByteArray& payload, const QByteArray& p1 = {}, \
                     const QByteArray& p2 = {});
#define TRAVINEL_DICHIARA_CARICO(n, c, k, p, d, e) \
    bool Prepara_##n(const ImpiantoScelto& impianto, const QByteArray& p1 = {}, const QByteArray& p2 = {});
TRAVINEL_COMANDI_SCARICO_TABELLA(TRAVINEL_DICHIARA_SCARICO)
TRAVINEL_COMANDI_CARICO_TABELLA(TRAVINEL_DICHIARA_CARICO)
#undef TRAVINEL_DICHIARA_SCARICO
#undef TRAVINEL_DICHIARA_CARICO
