#pragma once
// The per-operator lists of Dorvo installations and sectors: slot i of ListaCentrali and ListaSettori (nine
// characters each, "|" last) belongs to entry i of aCentraliDorvo. Pure helpers shared by c_ParamOper's
// upkeep methods, the operator card and the tests.

#include <QString>
#include <QStringList>

namespace platform::db { class Database; }

inline const QString kCentraleNonAssegnata = QStringLiteral("........");
inline const QString kSettoriVuoti = QStringLiteral("        ");
inline const QString kSettoriTutti = QStringLiteral("16777215");     // sectors 1 to 24
inline const QString kSettoriTuttiMini = QStringLiteral("00004095"); // sectors 1 to 12 of the small model

// Whether a registry model text is of a family whose installations the operators' lists hold (the Dorvo
// family: its descriptor gives every sector of the model).
bool Centrale_Dorvo(const QString& modello);
// An installation code as eight digits with leading zeros; a text that is not a number is returned as is.
QString Codice_Otto(const QString& codice);

// The codes of the registry's Dorvo installations in ascending order, eight digits each (no spare entry).
QStringList Leggi_CentraliDorvo(platform::db::Database& db);

struct ListeOperatore {
    QString centrali;  // ListaCentrali
    QString settori;   // ListaSettori
    bool operator==(const ListeOperatore&) const = default;
};

// Rebuilds one operator's lists on the code list `codici` (entries 0..N-1, no spare). A slot whose code an
// old slot holds keeps that slot's slice; the slot of `codice` gets `slotCodice` (code and slice); any other
// slot is unassigned with blank sectors. `codice` empty: no slot is special.
ListeOperatore Ricostruisci_Liste(const ListeOperatore& vecchie, const QStringList& codici, const QString& codice,
                                  const ListeOperatore& slotCodice);

// Drops slot `p` (no slot when p < 0 or past the end) and keeps the others in order. A list left without a slot
// is "........" and eight blanks, without "|".
ListeOperatore Elimina_Slot(const ListeOperatore& vecchie, int p);

// The first slot of `lista` that holds `codice` (compared exactly), or -1.
int Trova_Slot(const QString& lista, const QString& codice);
