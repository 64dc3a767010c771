#pragma once
// The edit panels of the `Lirnu`/`Tuvio` programming windows: the zone panel, the output panel with its
// sector frame `fraTC`, and the auxiliary-zone panel. The central-unit window and the bus-node window carry
// the same panels under their own control names. A panel edits one working record in place and rewrites that
// record's grid row through the record coding, so grid, panel and save always show one text. Filling a panel
// from a record only displays it: the edit reactions run on the operator's clicks, choices and typing alone.

#include "families/lirnu/stores/BusLirnu.h"
#include "families/lirnu/stores/RecordLirnu.h"

#include <QFrame>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The variant the panels work in, taken when the window loads.
struct AmbitoLirnu {
    VarianteLirnu variante = VarianteLirnu::SenzaVersione;
    int intVersioneNota = 0;
    int intVersione12 = 0;
    bool bus = false;  // the bus-node window (else the central unit)
    bool tuvio() const { return variante == VarianteLirnu::Tuvio; }
    int settori() const { return tuvio() ? 8 : 3; }
};

// The names a window gives the controls of a panel that differ between the two windows.
struct NomiPannello {
    const char* pannello;
    const char* titolo;
    const char* etichettaNome;
    const char* etichettaTipo;
};

// The record a panel edits: slot `slot` of the window's array, shown in row `riga` of its grid.
template <class Rec>
struct RecordPannello {
    std::vector<Rec>* righe = nullptr;
    QTableWidget* griglia = nullptr;
    int riga = -1;
    int slot = -1;
    Rec* record() const { return righe && slot >= 0 && size_t(slot) < righe->size() ? &(*righe)[size_t(slot)] : nullptr; }
    // Takes the row when the slot exists and the row's label cell (returned in `etichetta`) is not empty.
    bool aggancia(std::vector<Rec>* r, QTableWidget* g, int rg, int s, QString& etichetta);
};

class PannelloZonaLirnu : public QFrame {
    Q_OBJECT
public:
    PannelloZonaLirnu(QWidget* padre, const NomiPannello& nomi, const AmbitoLirnu& ambito);
    // Opens the panel on grid row `riga` showing `(*zone)[slot]`; false (nothing shown) for an empty row or a
    // slot the last load did not fill.
    bool Apri(std::vector<ZonaRec>* zone, QTableWidget* griglia, int riga, int slot);
    int Slot() const { return r_.slot; }

    QLabel* Titolo;
    QComboBox* CmbIngressi;
    QGroupBox* FraStatoIng;
    QRadioButton* OptIstantaneo;
    QRadioButton* OptRitardato;
    QCheckBox* ChkUltOut;
    QCheckBox* ChkChime;
    QGroupBox* FraSectIng;
    std::array<QCheckBox*, 8> ChkSetIng{};
    QPushButton* CmdAssIng;
    QPushButton* CmdNoAssIng;
    QLineEdit* TxtNomeIng;

signals:
    void modificato();

private:
    ZonaRec* record() const { return r_.record(); }
    void Aggiorna_StatoIngLirnu();
    void Abilita_Settori(bool si);
    void Mostra_Settori();
    void Aggiorna_Riga();
    void Scegli_Tipo(int voce);

    AmbitoLirnu ambito_;
    RecordPannello<ZonaRec> r_;
};

class PannelloUscitaLirnu : public QFrame {
    Q_OBJECT
public:
    PannelloUscitaLirnu(QWidget* padre, const NomiPannello& nomi, const AmbitoLirnu& ambito);
    bool Apri(std::vector<UscitaRec>* uscite, QTableWidget* griglia, int riga, int slot);
    int Slot() const { return r_.slot; }

    QLabel* Titolo;
    QComboBox* CmbAllarme;
    QGroupBox* FraStato;
    QCheckBox* ChkSabOff;
    QCheckBox* ChkIncendio;
    QCheckBox* ChkNH;
    QLineEdit* TxtNomeLirnu;
    QGroupBox* fraTC;
    std::array<QCheckBox*, 8> chkTC{};
    QRadioButton* optOR;
    QRadioButton* optAND;

signals:
    void modificato();

private:
    UscitaRec* record() const { return r_.record(); }
    bool primaCentrale() const;
    void Aggiorna_StatoUscitaLirnu();
    void Memo_SettoriUscita();
    void Aggiorna_Riga();

    AmbitoLirnu ambito_;
    RecordPannello<UscitaRec> r_;
};

class PannelloAusLirnu : public QFrame {
    Q_OBJECT
public:
    explicit PannelloAusLirnu(QWidget* padre);
    bool Apri(std::vector<ZonaAusRec>* aus, QTableWidget* griglia, int riga, int slot);

    QLabel* Label15;
    QComboBox* CmbAusil;
    QLineEdit* TxtAusil;

signals:
    void modificato();

private:
    ZonaAusRec* record() const { return r_.record(); }
    void Aggiorna_Riga();

    RecordPannello<ZonaAusRec> r_;
};

// The grid rows of the records: an auxiliary zone's label, kind and name; an output's label, type, name and
// attributes (`bus`: the label "UR<unit>-<number>"; the type in the installation's variant `v`).
QStringList Riga_AusLirnu(const ZonaAusRec& a);
QStringList Riga_UscitaLirnu(const UscitaRec& u, bool bus, VarianteLirnu v);
// Writes `celle` into row `riga` of `griglia` (column 0 centred), making the cells that are missing.
void Scrivi_RigaLirnu(QTableWidget* griglia, int riga, const QStringList& celle);
// The working records hold the same values as `altri` (what the question before leaving compares).
bool Stessi_Record(const std::vector<ZonaRec>& a, const std::vector<ZonaRec>& b);
bool Stessi_Record(const std::vector<UscitaRec>& a, const std::vector<UscitaRec>& b);
bool Stessi_Record(const std::vector<ZonaAusRec>& a, const std::vector<ZonaAusRec>& b);
// A grid of `colonne` columns, rows selected whole, cells not edited in place.
QTableWidget* Crea_GrigliaLirnu(QWidget* padre, const char* nome, int colonne);
// Column widths in pixels; the grid is never narrower than its columns.
void Larghezze_GrigliaLirnu(QTableWidget* griglia, std::initializer_list<int> pixel);
