#pragma once
// The lists of installations that the registry windows show, read from the registry's `Impianti` (with the
// customers of `Clienti`, the visits of `Interventi`). A read that hands rows to `riga` throws on a failure
// after the rows read so far; every read opens the registry for reading only.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

// An installation with its customer's number and name; `riga` is the installation's IdRiga.
struct ImpiantoCliente {
    qint64 idCliente = 0;
    QString nome;
    QString codice;  // eight digits
    QString modello, tel1, tel2;
    qint64 codiceNumero = 0, riga = 0;
};
// Every installation that has its customer row (one per customer row of its number), by code.
void Leggi_ImpiantiClienti(const std::function<void(const ImpiantoCliente&)>& riga);
// The installations of customer `idCliente` (bound as a number; none when it is no number), as stored.
std::vector<ImpiantoCliente> Impianti_Cliente(const QString& idCliente);
// The codes of every installation row (eight digits).
QSet<QString> Codici_Impianti();

// An installation a new one can be copied from: also one whose customer row is missing (an empty name).
struct ImpiantoCopiabile {
    QString nome, modello, codice;  // codice as eight digits
};
void Leggi_ImpiantiCopiabili(const std::function<void(const ImpiantoCopiabile&)>& riga);

// A row of a per-operator list, as the queries give it.
struct RigaImpOper {
    QString codice;      // eight digits
    QDateTime data;      // invalid when empty
    QString cliente;
    QString modello;
    QString indirizzo;
    QString idCliente;   // the installation's customer
};

// The per-operator lists, by mode: "1" the installations operator `idOperatore` tested, "2" those he
// installed, "3" the service visits he made, "4" the visits still to be made (of every installation). In
// ascending date order (rows without a date first). Throws platform::PlatformError, also for a mode that is
// not "1" to "4".
std::vector<RigaImpOper> Righe_ImpOper(const QString& modo, const QString& idOperatore);
