#pragma once
// The inserters (table `Inseritori`, bus nodes 24 to 31 of a line) and partialisers (`Parzializzatori`,
// nodes 32 to 35) of a bus installation, as the inserter and partialiser window shows and saves them.
//
// A device is named by its item code: the line digit and its index on the line in two digits (node - 24 for
// an inserter, node - 32 for a partialiser). A partialiser is associated with one inserter of any line by the
// code 16 x line + (node - 24) in `AssIns` (0: none). An inserter's sectors are then the union (bitwise OR) of
// the sectors of every partialiser associated with it, recomputed from the stored rows at each save; when the
// last one leaves, the inserter goes back to sector 1 alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline constexpr qint32 kSettoriBaseInseritore = 1;

QString Codice_Dispositivo(int linea, int indice);
// 16 x line + index, from an item code; 0 for a text that is not one.
int Associazione_DaCodice(const QString& codice);
int Linea_Associazione(int associazione);
int Nodo_Associazione(int associazione);

struct InseritoreRec {
    int Seriale = 0, Nodo = 0;
    QString Versione;
    qint32 Settori = 0;
};
struct ParzializzatoreRec {
    int Seriale = 0, Nodo = 0;
    QString Versione;
    int AssIns = 0;  // Null reads as 0
    int Stato1 = 0;  // 0 type A, 1 type B
    qint32 Settori = 0;
};

// The item codes of the inserters of the line, in stored order, without those a partialiser of any line is
// associated with.
QStringList Elenco_Inseritori(const QString& codice, int linea);
// The item codes of the partialiser nodes of the line (`Nodo_IO`), ascending.
QStringList Elenco_Parzializzatori(const QString& codice, int linea);
std::optional<InseritoreRec> Leggi_Inseritore(const QString& codice, int linea, int nodo);
std::optional<ParzializzatoreRec> Leggi_Parzializzatore(const QString& codice, int linea, int nodo);
// Every inserter of the installation (nodes 24 to 31), by line and node.
QList<InseritoreRec> Inseritori_Associabili(const QString& codice);

// The devices the page's printout lists, in key order: inserters (nodes 24 to 31) or partialisers (32 to 35);
// every inserter when `linea` is 0, else those of line `linea`, and only node `nodo` when one is given. Hands
// each row on as it is read (Seriale, Nodo, Versione, Settori); throws on a database error after the rows
// handed on so far.
void Leggi_StampaParzInse(const QString& codice, bool inseritori, int linea, const QString& nodo,
                          const std::function<void(const InseritoreRec&)>& riga);

// The sectors the inserter of an association code takes from its partialisers (their OR; 0 when none).
qint32 Settori_Associati(const QString& codice, int associazione);

// What the window saves: the inserter shown (when one is) and the partialiser shown (when one is and it was
// or becomes associated). All in one transaction; true when anything was written. Throws on a database error
// or a row that is missing.
struct SalvataggioParzInse {
    std::optional<InseritoreRec> inseritore;   // Seriale, Nodo, Settori
    std::optional<ParzializzatoreRec> parzializzatore;  // Seriale, Nodo, AssIns (the new one), Stato1, Settori
    int intAssInsOld = 0;                      // the partialiser's association as loaded
};
[[nodiscard]] bool Salva_ParzInse(const QString& codice, const SalvataggioParzInse& s);

// `Centrale`.`Max_Settori` of the installation (0 to 24). Throws on a database error.
qint16 Settori_InUso(const QString& codice);
