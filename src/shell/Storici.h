#pragma once
// What a family's descriptor says of its archived events and alarms. The parsers, lists and printouts stay
// in the events and alarms subsystems, each under a name; the descriptor names the ones its panels speak,
// and gives the record layout of each of its models.

#include <QString>

struct DescrittoreFamiglia;

// The record layout of a model in its family's event and alarm parsers.
enum class TracciatoStorico { Base, Lirna, Tuvio };

struct StoriciFamiglia {
    // The events subsystem's entry (events/ElencoEventi.cpp): list, export, printout and memory upload;
    // empty: the family has no events.
    QString eventi;
    // The alarm list's decoder of `Info` (alarms/ListaAllarmi.cpp); empty: the information stays empty.
    QString allarmi;
    // The layout of model `modello`; empty: every model of the family has the base one.
    TracciatoStorico (*tracciato)(const QString& modello) = nullptr;
    // The sectors of model `modello`'s panel that its alarm texts count; empty: 24 on every model.
    int (*settori)(const QString& modello) = nullptr;
    // Reads the firmware the alarm texts follow (into the StatoArchivi of installation `codice`); empty: none.
    void (*versione)(const QString& codice) = nullptr;
    // A click on one of the family's alarms opens the installation's status window (finestraStato).
    bool statoDaAllarmi = false;
};

// The layout of model `modello` as its family's descriptor gives it (Base for a text that is no model).
TracciatoStorico Tracciato_Modello(const QString& modello);
// The sectors of model `modello` as its family's descriptor gives them (24 for a text that is no model).
int Settori_Modello(const QString& modello);
// The descriptor of the family whose calls, and so whose alarms (`Allarmi.Tipo`), carry the name `tipo`;
// the empty one for a name no family carries.
const DescrittoreFamiglia& Famiglia_Tipo(const QString& tipo);
