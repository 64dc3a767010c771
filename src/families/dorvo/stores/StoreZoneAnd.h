#pragma once
// The AND groups of a bus installation: table `Gruppi_And` (one row per group, in group order; the rows come
// with the installation database and are only ever rewritten), the zones they may pair (table `Zone`, by
// type class) and the stamps `UpZoneAnd` and `DownZoneAnd` of the registry.
//
// A zone is shown as its reference text: the line, the node on two digits, "-", the zone ("103-5"; zone 2 of
// the central unit is "000-2"). Read back, character 1 is the line, 2 and 3 the node, 5 the zone.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct GruppoAndRec {
    qint16 Num_Gruppo = 0;
    int Num_SerialeA = 0, Num_NodoA = 0, Num_ZonaA = 0;
    int Num_SerialeB = 0, Num_NodoB = 0, Num_ZonaB = 0;
    // Both zone numbers 0: the group holds no zone.
    bool Vuoto() const { return Num_ZonaA == 0 && Num_ZonaB == 0; }
};

struct ArchivioZoneAnd {
    QList<GruppoAndRec> gruppi;  // the rows in table order
    QString LblUCD, LblUSD;      // the stamps as the date labels show them, "" when never or no registry row
};

QString Riferimento_Zona(int linea, int nodo, int zona);
// A reference text of exactly that shape: line, node and zone; nothing for any other text.
struct ZonaRif {
    int linea = 0, nodo = 0, zona = 0;
};
std::optional<ZonaRif> Leggi_Riferimento(const QString& riferimento);

// The type classes the window pairs zones by (0 to 5), and the class of a zone type (nothing for the types
// in no class).
inline constexpr int kClassiZona = 6;
QList<int> Tipi_Classe(int classe);
std::optional<int> Classe_Tipo(int tipo);

// Throws on a database error; a missing registry row leaves both stamps empty.
ArchivioZoneAnd Leggi_ZoneAnd(const QString& codice);
// The references of the zones whose type is in the class, in table order.
QStringList Zone_Classe(const QString& codice, int classe);
// The type of the zone a reference names; nothing when `Zone` has no such row.
std::optional<int> Tipo_Zona(const QString& codice, const QString& riferimento);

// Rewrites every row from its two reference texts (pair p is row p; both "" empties the group), in one
// transaction. Throws on a database error or a text that is not a reference.
void Salva_ZoneAnd(const QString& codice, const QList<QPair<QString, QString>>& coppie);
// Empties the groups of these numbers (a number without a row is skipped), in one transaction.
void Elimina_ZoneAnd(const QString& codice, const QSet<int>& gruppi);
