#pragma once
// The editing panels of the Dorvo central-unit and serial-line windows: the sector boxes, the zone panel and
// the output panel. A panel edits one record of its window's working array at once and tells the window which
// row to redraw; showing a record changes nothing in it, and a panel that is closed (after every reload of its
// window's records) edits nothing. Only the operator's own clicks and typing reach the record.

#include "families/dorvo/stores/RecordDorvo.h"

#include <QFrame>
#include <QGroupBox>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// 24 sector boxes, "1" to "24", named `<prefisso>_0` .. `_23`, and the buttons "all sectors" and "sector 1
// only". The boxes from the installation's sector count on are disabled. `cambiato` follows the operator's
// clicks with the mask of the boxes of the sectors in use.
class PannelloSettori : public QGroupBox {
    Q_OBJECT
public:
    PannelloSettori(QWidget* parent, const char* nome, int titolo, const char* prefisso, const char* tutti,
                    const char* uno);
    void Imposta(qint32 maschera);  // shows a mask; emits nothing
    qint32 Maschera() const;
    std::array<QCheckBox*, 24> Box{};
    QPushButton* CmdTutti;
    QPushButton* CmdUno;
    std::function<void(qint32)> cambiato;

private:
    // The sector count of the installation of the panel's window (none outside a window).
    int Settori_InUso() const;
};

// The names of a panel's controls in its window.
struct NomiEditore {
    const char* pannello;
    const char* titolo;
    const char* tipo;
    const char* settori;
};

// What the zone and the output panel share: the record they edit (by index in their window's array), the calls
// that tell the window, and the description box (typed text without its leading blanks; a double click on the
// enabled box empties it).
template <typename Rec>
class EditorNodoDorvo : public QFrame {
public:
    void Chiudi();
    int Indice() const { return indice_; }

    QLabel* Titolo = nullptr;
    std::function<void(int)> rigaCambiata;  // the record at that index changed
    std::function<void()> toccato;           // an edit was made

protected:
    explicit EditorNodoDorvo(QWidget* parent) : QFrame(parent) {}
    QVBoxLayout* Apri_Pannello(const NomiEditore& nomi);  // the named frame and its bold title
    bool eventFilter(QObject* o, QEvent* e) override;
    Rec* Record();
    Rec* Aggancia(std::vector<Rec>& righe, int indice);  // the record, or nullptr (the panel closed)
    void Cambiato();
    void Collega_Descrizione(QLineEdit* box);

    bool riempimento_ = false;

private:
    std::vector<Rec>* righe_ = nullptr;
    int indice_ = -1;
    QLineEdit* descrizione_ = nullptr;
};

class EditorZonaDorvo : public EditorNodoDorvo<ZonaRec> {
    Q_OBJECT
public:
    EditorZonaDorvo(QWidget* parent, RegoleDorvo regole, const NomiEditore& nomi);
    // Shows zone `indice` of `zone`; the description is held without its leading blanks from now on.
    void Mostra(std::vector<ZonaRec>& zone, int indice);

    QComboBox* CmbIngressi;
    QLineEdit* TxtNomeIng;
    QGroupBox* FraStatoIng;
    std::array<QAbstractButton*, kControlliZona> Controlli{};
    PannelloSettori* Settori;

private:
    ZonaRec* Zona() { return Record(); }
    void Mostra_Controlli();

    RegoleDorvo regole_;
    StatoZona mostrato_{};
    std::array<QButtonGroup*, 3> gruppi_{};
};

class EditorUscitaDorvo : public EditorNodoDorvo<UscitaRec> {
    Q_OBJECT
public:
    // `dorvo`: the window's installation is of the Dorvo family (Controlli_Uscita).
    EditorUscitaDorvo(QWidget* parent, RegoleDorvo regole, const NomiEditore& nomi, bool dorvo);
    void Mostra(std::vector<UscitaRec>& uscite, int indice);

    QComboBox* CmbTipo;
    QGroupBox* FraStato;
    std::array<QAbstractButton*, kControlliUscita> Controlli{};
    PannelloSettori* Settori;
    QGroupBox* FraControllo;  // name and DTMF codes: the remote-controlled type 22 on a serial line only
    QLineEdit* TxtNome;
    QLineEdit* TxtDTMFon;
    QLineEdit* TxtDTMFOff;

    std::function<void(int)> messaggio;  // a status text to show (a refused type, a refused code)

private:
    UscitaRec* Uscita() { return Record(); }
    void Mostra_Controlli();
    void Codice_DTMF(QLineEdit* box, qint16 UscitaRec::*campo);

    RegoleDorvo regole_;
    bool dorvo_;
    StatoUscita mostrato_{};
    QButtonGroup* gruppo_ = nullptr;
};

class QTableWidget;
// The zone grid (number, type, sectors, description, attributes) or the output grid (number, type,
// sectors, attributes) of a node; number centred.
QTableWidget* Crea_GrigliaNodo(QWidget* padre, const char* nome, bool zone);
// Writes a row's cells (the row is added when the grid is shorter).
void Scrivi_RigaNodo(QTableWidget* griglia, int riga, const QStringList& celle);
// Columns fitted to their contents; the grid scrolls rather than widen the window.
void Adatta_GrigliaNodo(QTableWidget* griglia);
// A click on a row, or Enter on the current one, runs `clic` with the row; a double click runs `doppio`.
void Collega_GrigliaNodo(QTableWidget* griglia, std::function<void(int)> clic, std::function<void()> doppio);
