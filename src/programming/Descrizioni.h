#pragma once
// The zone and output descriptions of an installation: the rows the description windows list (which
// records, in which order, with which cell texts: the family's description tables, programming/PartiDescrizioni.h),
// the save of their notes (and of the descriptions where the family lets them be edited), their printed
// listings, and the registry date the windows show.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::printer { class PrintDocument; }

enum class TabellaDescrizioni { Uscite, Zone };

// The caption of a description (column, box and printed line): its own text, the node data's being another.
inline constexpr int kTestoDescrizione = 591;

// A column of the grid: its caption's text id and its width in twips.
struct ColonnaDescrizione {
    int testo;
    int larghezza;
};

// What the window lays out for a table of a family: its columns (the last the note, the one before it the
// description), whether the code column shows its whole caption left-aligned, and whether the description is
// edited too. No columns for a family without description tables.
struct FormaDescrizioni {
    std::vector<ColonnaDescrizione> colonne;
    bool codiceASinistra = false;
    bool descrizioneModificabile = false;
};
FormaDescrizioni Forma_Descrizioni(TabellaDescrizioni tabella, int famiglia);

// What the cells and printed blocks of a listing follow of the installation listed: its sector count and, for
// the output types of a `Lirnu` panel, its model and whether its firmware version is known.
struct AmbitoDescrizioni {
    int settori = 0;
    QString modello;
    bool versioneNota = false;
};

struct RigaDescrizione {
    qint64 chiave = 0;     // the record's key: Save writes it by this key
    QStringList celle;     // the grid's cells, in order
    QString descrizione;   // the edit buffers
    QString note;
    bool letta = true;     // false: the record was read only in part; Save leaves it as stored
};

// The records of the family's listing, in its order. A record that cannot be read whole is still listed
// with the cells read before the failure (logged as `<finestra>.GetRecord...`); a failure of the listing
// itself (logged as `<finestra>.DipVar...`) keeps the rows before it and sets `ok` false.
std::vector<RigaDescrizione> Leggi_Descrizioni(TabellaDescrizioni tabella, const QString& codice, int famiglia,
                                               const AmbitoDescrizioni& ambito, bool* ok = nullptr);
// Writes the notes (and, where the family edits them, the descriptions) of the rows read whole, by key, in one transaction; a
// Null text becomes the empty text. False (logged as `<finestra>.CmdSalva_Click`, nothing written) on a
// failure.
[[nodiscard]] bool Salva_Descrizioni(TabellaDescrizioni tabella, const QString& codice, int famiglia,
                       const std::vector<RigaDescrizione>& righe);

// The body of the printout (the page header not included): one block of label lines per record. A failure
// while a record prints ends the listing there (logged under the listing's name); false when the records
// could not be read at all (logged as `<finestra>.MnuStampaE_Click`).
bool Stampa_Descrizioni(platform::printer::PrintDocument& doc, TabellaDescrizioni tabella, const QString& codice,
                        int famiglia, const AmbitoDescrizioni& ambito);

// The name of the window of a table, for its log lines.
QString Finestra_Descrizioni(TabellaDescrizioni tabella);

// The installation date of installation `codice`'s registry row as the screens show dates; "" when there is
// none or it cannot be read (logged as `<finestra>.Form_Load`).
QString Data_Installazione(const QString& codice, const QString& finestra);
