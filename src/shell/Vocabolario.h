#pragma once
// The words of the panels' zone and output types, per family, and the drop-down lists the operator picks a
// type from (the position of an entry, from 0, is the type code). Every word is a dictionary text, trimmed;
// a code that a table does not list gives the empty text. Also three small helpers several windows share: the
// header of the `Lirnu` outputs grid, the short labels of `Lirnu`/`Tuvio` zone positions and the writer that
// saves a grid as a text file.

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QTableWidget;

QString Testo_ZonaKest(qint16 codice);
// The whole system as an arming or a command's target: text 805, with its first letter in capitals where it
// stands alone (an option beside "Sector 1"); joined to an action ("Activation whole system") take the text
// itself. (Text 320 names installations, as an operator's list of them.)
constexpr int kTestoImpiantoIntero = 805;
QString Testo_ImpiantoIntero();
QString Testo_IngDorvo(qint16 codice);
// Type 25 takes its variant from bits 0 to 2 of the attribute byte; no other type reads it.
QString Testo_OutDorvo(qint16 codice, quint8 attributo);
// The variant is the installation's, by its model `modello` and firmware flag `versioneNota`: model "Tuvio"
// (type in bits 0-4, areas in `mascheraAree`), another `Lirnu` model whose firmware version is known (type in
// bits 0-3, sectors 1-3 in bits 4-6), or one without (the whole word is the type). Bit 7 is the combination
// mode (AND when set, OR when clear).
QString Testo_OutLirnu(const QString& modello, bool versioneNota, quint16 attributo, quint16 mascheraAree = 0);

// Each empties the list and adds its entries in code order from 0.
void Riempi_ComboIngDorvo(QComboBox* lista);   // 22 entries (codes 0..21)
void Riempi_ComboOutDorvo(QComboBox* lista);   // 32 entries: codes 0..24, then type 25 with attribute 0..6
// 20 (Tuvio), 14 (version known) or 16 entries, by the installation's model and firmware flag.
void Riempi_ComboOutLirnu(QComboBox* lista, const QString& modello, bool versioneNota);

// The column titles, widths and alignment of the `Lirnu` outputs grid (a grid of at least four columns; its
// horizontal header is the title row). A grid with fewer columns is left as it is.
void Imposta_GrigliaOutLirnu(QTableWidget* griglia);

// "UC0-04", "UR2-04", "DK2-A4", "KP2-B4", or the bare number where the line has no prefix for it.
QString Etichetta_ZonaLirnu(const QString& linea, qint16 numero);

// Writes every row of the grid (the title row is its header and is not written) as one quoted line of six
// cells, each after two blanks, Windows-1252, CRLF. The file is replaced only when it was written whole.
// False (four beeps and an error-log line) when the grid has fewer than six columns or the file cannot be
// written; a file already there is then left as it was.
bool Salva_Griglia(const QString& percorso, const QTableWidget* griglia);
// The same for rows of cells (a list view's rows; cells past the sixth are not written).
bool Salva_Griglia(const QString& percorso, const std::vector<QStringList>& righe);
