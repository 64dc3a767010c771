#pragma once
// What the link does differently for a family's panels. The link declares the rules it needs; each family
// fills its own in from its folder (its FamigliaX.cpp registers them beside its descriptor), so the link
// names no family. A family index nobody registered gets the empty rules: no pause, no parameter, no poll.

#include "link/MessaggioAllarme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

struct RegoleLinea {
    int famiglia = -1;  // the family index these rules are for (common/Famiglia.h)
    // Seconds the line rests after a download command, done or not (the panel applies it meanwhile).
    int pausaDopoScarico = 0;
    // A command whose parameter only this family's panels take (`ParametriComando::P1_SoloPask`) carries it.
    bool parametroSenzaFili = false;
    // A command whose parameter only some models take (`ParametriComando::P1_SoloTuvio`): whether the model
    // `modello` (its text as stored) takes it. Empty: none does.
    std::function<bool(const QString& modello)> parametroModello;
    // "DN_USCITEDORVO" carries the outputs' time-out of the installation (`Inserisci_TimeOutPasq`).
    bool timeOutUscite = false;
    // On a direct line the armed-sector poll is armed once an alarm call is handled.
    bool pollDopoChiamata = false;
    // The status poll of the port window (`tmr232_Timer`) asks this family's panels while in session.
    bool sorveglianzaInSessione = false;
    // The text of a panel message of type 10 in the message window (0: text 387 in capitals).
    int testoMessaggio10 = 0;
    // The armed-sector poll. `statoSettori` reads the family's own reply of "UP_STATO_SETTORI" of
    // installation `codice` (storing what it holds besides, for that installation): true when a sector is
    // armed, none when the reply cannot be read; empty: the reply is the bus panels' 32-bit mask. `caricaStatoSettori` uploads and stores the armed sectors of
    // installation `codice` for the status poll (true on success); empty: the poll only asks the panel.
    std::function<std::optional<bool>(const QString& codice, const QByteArray& risposta)> statoSettori;
    std::function<bool(const QString& codice)> caricaStatoSettori;

    // The calls of the family's panels. `codiceIdentificazione`: the family's code in the identification
    // message ("5x"); `famigliaChiamata`: the session's family text it names (`strFamigliaConn`, the `Tipo` of
    // each alarm stored); `tramaChiamata`: the framing its panels call in.
    QByteArray codiceIdentificazione;
    QString famigliaChiamata;
    qint16 tramaChiamata = 0;
    // A panel that answers a block frame with "_" is of this family: the line takes its framing.
    bool rispondeTrattino = false;
    // Reads an accepted alarm message (link/RecordAllarmi.h helps): its alarms and the steps that follow their
    // store. It stores nothing and waits for nothing: the alarms are committed before any step runs.
    std::function<AllarmiMessaggio(const MessaggioAllarme& messaggio)> decodificaAllarmi;
    // The bytes of one record of an alarm message of the model `modello` (the code byte, then whole records);
    // empty or 0: any length. A message that holds no whole records is refused, so that the panel sends it again.
    std::function<int(const QString& modello)> lunghezzaRecord;
    // What follows the store of an accepted message's alarms, before the message's own steps (the Kest status
    // upload, which needs the message's session up: `inSessione` false when it ended before the message's
    // turn); true when it changed what `infoAllarmi` reads, so that the rows stored take their `Info` again.
    // What it could not do for them it adds to `mancanze` (Mancanze_Aggiungi).
    std::function<bool(const MessaggioAllarme& messaggio, bool inSessione, QStringList& mancanze)> dopoMemorizzazione;
    // The store's part: for the alarms of one message of installation `codiceImp`, the `Info` each alarm
    // stores (the function it gives may keep what its alarms share). What it could not read for them it adds
    // to `mancanze`, which outlives the function.
    std::function<std::function<QVariant(const AllarmeRicevuto&)>(const QString& codiceImp, QStringList& mancanze)>
        infoAllarmi;
    // The alarm type whose manual handling an alarm follows; empty: its code.
    std::function<int(const AllarmeRicevuto&)> tipoAllarme;
    // Each stored alarm is also written as a file for the 3D viewer, when the viewer is there.
    bool fileVisore = false;
};

// Registers a family's rules under their index (a second registration replaces the first).
void Registra_RegoleLinea(const RegoleLinea& regole);
// The rules of a family index: the empty ones for an index no family registered.
const RegoleLinea& Regole_Linea(int famiglia);
// The rules of the family of the session (its text, `strFamigliaConn`); the empty ones for a text no family
// registered.
const RegoleLinea& Regole_Chiamata(const QString& famigliaChiamata);
// Every family's rules, by index.
std::vector<const RegoleLinea*> Regole_Registrate();

// In the family's .cpp: const RegistraRegoleLinea regole(Regole());
struct RegistraRegoleLinea {
    explicit RegistraRegoleLinea(const RegoleLinea& r) { Registra_RegoleLinea(r); }
};
