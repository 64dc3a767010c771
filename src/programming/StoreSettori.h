#pragma once
// The sector store of an installation (the wireless family calls them areas): the count in use
// `Centrale`.`Max_Settori`, the rows of table `Settori` (the n-th row in table order is sector n) with their
// names and arming modes, and the two transfer stamps `UpSettori` and `DownSettori` of the registry.
//
// Every entry is read and written, not only those of the count in use, so a count raised again shows the
// names the installation keeps for those sectors and a smaller count keeps them.

#include <QString>
#include <array>
#include <optional>

inline constexpr int kMaxVociSettori = 24;

// One sector. `Prog`: 0 activation, 1 auto-exclusion, 2 no arming; an uploaded value outside these is kept.
struct SettoreRec {
    qint16 Num_Settore = 0;  // 0: the entry holds no stored sector
    QString Nomina;          // as stored (Null reads as ""); 16 blanks mean no name
    quint8 Prog = 0;
};

struct ArchivioSettori {
    qint16 intMaxSettori = 0;  // `Max_Settori`
    qint16 intLimSettori = 0;  // `Lim_Settori` (wireless family only)
    int intRighe = 0;          // rows of `Settori` loaded (at most 24)
    std::array<SettoreRec, kMaxVociSettori> aSettori{};
    QString LblUCD, LblUSD;    // the stamps as the date labels show them, "" when never
};

// The store of installation `codice`; `pask` also reads `Lim_Settori`. Throws on a database error or when the
// registry has no row for the installation (the stamps are then not read either).
ArchivioSettori Leggi_Settori(const QString& codice, bool pask);

// The bus device that keeps a count from being lowered to `n`: the first, in the tables' order, of the zones,
// outputs, keypads, inserters and partialisers of every line that uses a sector above `n` (any of its
// sectors). The text names it as the refusal shows it; nothing when no device does. Throws on a database
// error. (The wireless areas ask their family's part, `settoreInUso`.)
std::optional<QString> Dispositivo_OltreSettori(const QString& codice, int n);

// A name the panel sent padded with blanks to its field, as it is shown and edited: without its trailing
// blanks (the downloads pad it again, so the bytes sent are the same).
QString Nome_Visibile(const QString& nome);

// Writes the count and every entry's name and mode into the rows that exist, in one transaction: all of it or
// nothing. Throws on a database error.
void Salva_Settori(const QString& codice, int n, const std::array<SettoreRec, kMaxVociSettori>& settori);
