#pragma once
// What the alarm window's parts share: its texts, the making of its controls and the states a step holds
// while it runs.

#include "common/Dizionario.h"
#include "link/Puntatore.h"
#include "link/StatoLinea.h"
#include "shell/Controlli.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace finestraAllarmi {

inline QString t(int id) { return Leggi_Dizionario(id).trimmed(); }

constexpr int kTestoNonEliminato = 861;    // a deletion that stopped part way
constexpr int kTestoStoriciEsclusi = 974;  // histories left out as unreadable (their codes follow)

// The status text naming the histories left out (their paths), after `prima` when given.
inline QString Testo_Esclusi(const QStringList& percorsi, const QString& prima = {})
{
    QStringList codici;
    for (const QString& p : percorsi) codici << QFileInfo(p).completeBaseName().mid(3);
    constexpr int kMostrati = 6;
    QString elenco = QStringList(codici.mid(0, kMostrati)).join(QStringLiteral(", "));
    if (codici.size() > kMostrati) elenco += QStringLiteral(" (+%1)").arg(codici.size() - kMostrati);
    const QString esclusi = t(kTestoStoriciEsclusi) + QLatin1Char(' ') + elenco;
    return prima.isEmpty() ? esclusi : prima + QStringLiteral(". ") + esclusi;
}

// Hourglass for the length of a scope.
struct Clessidra {
    Clessidra() { Imposta_Clessidra(true); }
    ~Clessidra() { Imposta_Clessidra(false); }
};
// booOccupato for the length of a scope.
struct Occupato {
    Occupato() { Imposta_Occupato(true); }
    ~Occupato() { Imposta_Occupato(false); }
};

}  // namespace finestraAllarmi
