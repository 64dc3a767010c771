#pragma once
// The base of the communicator windows of every family, laid over the family's own frame (`Cornice`: the
// programming-window frame or the family's subclass of it): the pages in `SSTab1` with Save and Cancel, the
// page entries of the programming menu (ticked for the page on show, and how they bring a page), the page
// brought when the window comes forward, the way back through the logo, the pages an operator without
// installer rights does not reach, the numbers such an operator may not change, the editing controls the
// pages declare (read-only at a level that cannot save, and the typing leaving asks about), the pick lists and the
// event-class pick, the headings and the stamps of the page's blocks, the end of a load and of a save; the
// code views of a protocol page; and the makers of the pages' value labels, lists, read-only grids and marks. Each family's window adds its pages, its load, save and transfers;
// its family's communicator store reads and writes the databases.

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/PassiComunicatore.h"
#include "operators/Operatori.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "registry/FinestraProgrammazione.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

namespace comunicatore {

// A dictionary text without its blanks.
QString T(int id);

template <class W>
W* nome(W* w, const QString& n)
{
    w->setObjectName(n);
    return w;
}

// A value label of a page: a sunken panel at least `larghezza` wide, its background filled (`pieno`) for the
// yellow mark of a choice.
EtichettaCliccabile* Valore(QWidget* padre, const QString& n, int larghezza, bool pieno = true);

// A pick list of a page, hidden until it opens, at most `altezza` high (and `larghezza` wide, 0 for any).
QListWidget* Lista(QWidget* padre, const QString& n, int altezza, int larghezza = 0);

// A read-only grid of a page without row numbers; a click picks the whole row (`righe`) or one cell.
QTableWidget* Griglia(QWidget* padre, const QString& n, bool righe = true);

// The text of a grid cell, the item made when the cell has none.
void Cella(QTableWidget* g, int r, int c, const QString& t);

// The telephone numbers of a numbers page: number i has its heading `titolo(box, i)` and its value label
// LblTelSG_<i> (at least `larghezza` wide, filled when `pieno`) side by side in the grid of its box, the first
// `quanti` in `primi`, the rest in `altri`, a row each; a click on the value calls `scelta(i)`.
void Righe_Numeri(QObject* contesto, std::span<EtichettaCliccabile*> numeri, QGroupBox* primi, int quanti, QGroupBox* altri,
                  int larghezza, bool pieno, const std::function<QWidget*(QGroupBox* box, int i)>& titolo,
                  const std::function<void(int i)>& scelta);

// The grid Grid1 of the event classes by channel or position: eight rows, the number (centred, column
// `numero` wide) and the class (`classe` wide), every cell empty.
QTableWidget* GrigliaClassi(QWidget* padre, int numero, int classe);

// The first `righe` rows of a grid of the event classes: the row's number, and the class `classe` gives for
// the row (none leaves the class cell as it is).
void Riempi_Classi(QTableWidget* g, int righe, const std::function<std::optional<QString>(int riga)>& classe);

// Entry `voce` of `lista` picked for the current row of grid `g`: `scelta(riga, voce)` keeps it and the
// row's column 1 shows it. False, and nothing changed, without a row or an entry.
bool Scegli_Voce(QTableWidget* g, QListWidget* lista, int voce, const std::function<void(int riga, int voce)>& scelta);

// The yellow mark of the choice on show; off, the colour `spento` of the parent's palette.
void Marca(QWidget* w, bool si, QPalette::ColorRole spento);

// Both options of a pair unticked, as when neither was chosen yet.
void Azzera_Scelte(const std::array<QRadioButton*, 2>& opzioni);

// A pick list filled with `voci` and shown.
void Apri_Lista(QListWidget* lista, const QStringList& voci);

// A click in a grid of the event classes (the class in column 1): elsewhere it moves to the class, on the
// class it opens `lista` with the eight event classes.
void Apri_ClassiEvento(QTableWidget* griglia, QListWidget* lista, int riga, int colonna);

// Event class `voce` of `lista` picked for the current row of `griglia`: kept by `scelta`, shown, the class
// cell current and the list closed.
void Scegli_ClasseEvento(QTableWidget* griglia, QListWidget* lista, int voce, const std::function<void(int riga, int voce)>& scelta);

// The entries MnuProgModem_1.. of the `pagine` pages of `finestra`, checkable, the one of `pagina` (1 the
// first page) ticked.
void Spunta_Pagine(QWidget* finestra, int pagine, int pagina);

// Without installer rights: the installer's numbers hidden (`installatore`, may be none), what `fisse` hold
// shown but fixed. The numbers the operator edits: 6, or 2 without installer rights.
int Limita_Numeri(QWidget* installatore, std::initializer_list<QWidget*> fisse);

// Without installer rights the dialler and the voice pages (1 and 3) of `pagine` are closed: the numbers page
// shows in their place.
void Chiudi_PagineInstallatore(QTabWidget* pagine);

// The last upload (`su`) and download (`giu`) of the blocks of page `scheda` (0 the first) of `finestra` from
// the registry; a registry that fails leaves the labels as they were and is logged.
void Mostra_TimbriPagina(const QWidget* finestra, const QString& codice, int scheda, QLabel* su, QLabel* giu);

// The end of a save in the status panel `messaggi`: refused, two beeps and text 862, the failure `errore` logged
// as `procedura` unless the store logged it (empty); done, the operations-log entry and one beep. True when
// saved.
bool Esito_Salvataggio(QLabel* messaggi, const ImpiantoScelto& impianto, bool salvato, const QString& procedura = {}, const QString& errore = {});

// The editing controls of `finestra` (those its pages declared) made read-only for an operator whose level
// cannot save them, `perche` in the tooltip of every control so held: the boxes take no typing, the choices,
// lists and confirm buttons stay disabled whatever the page display enables later.
void Sola_Lettura(QWidget* finestra, const QString& perche);
// Why the pages are read-only at the operator's level (text 795 with the level).
QString Testo_SolaLettura();


// The code views of a protocol page: the button that opens and closes them, the choice between the general
// codes and the codes per zone, the general codes (Grid2) with the box that edits one, the codes per zone (a
// grid a page of SSTab2) with the box that edits one and the button that closes them.
struct VisteCodici {
    QPushButton *CmdTabelle = nullptr, *CmdConferma = nullptr, *CmdProto = nullptr, *CmdChiudi = nullptr;
    QGroupBox *FraProto = nullptr, *FraSelCodice = nullptr, *FraSelProto = nullptr;
    std::array<QRadioButton*, 2> OptProto{};  // general codes, codes per zone
    QTableWidget* Grid2 = nullptr;
    QLineEdit *TxtSelCodice = nullptr, *TxtProto = nullptr;
    QTabWidget* SSTab2 = nullptr;

    // Every code view closed, as the page opens.
    void Chiudi_Viste() const;
    // The code grids closed, with the zone code box and the close button; the general code box and the
    // choice stay as they are.
    void Chiudi_Griglie() const;
};

// How the page entries MnuProgModem_1.. of the programming menu bring a page.
enum class VociPagine {
    Frame,          // the frame routes them (to the window's own entries)
    Gradi,          // an entry the grade rules refuse beeps; the page intPagina() names stays as it is
    GradiRipetute,  // an entry the grade rules refuse beeps; the entry of the page on show sets intPagina() again
    Libere,         // no grade rules; an entry past the pages goes to the frame
};

// How a window coming forward brings the page intPagina() names.
enum class AperturaPagina {
    Silenziosa,  // the tab changes without its handler: the page display runs here
    Diretta,     // the page display runs from the tab change, here when the page is on show already
    SoloAperte,  // as Diretta, but a closed page is not brought: the page on show becomes intPagina()
};

}  // namespace comunicatore

template <class Cornice>
class FinestraComunicatore : public Cornice {
public:
    using Cornice::Cornice;

    QTabWidget* SSTab1 = nullptr;
    QPushButton* CmdSalva = nullptr;
    QPushButton* CmdAnnulla = nullptr;

protected:
    // The page display of the tab on show.
    virtual void Display_Menu() = 0;

    // The communicator codecs' context of the window's installation, made where a transfer starts.
    ContestoComm Contesto_Comunicatore() const { return ::Contesto_Comunicatore(Cornice::Contesto()); }

    // The communicator's own rights: Save refused at levels 4 and 6 only, the downloads at 3 and 4 only.
    Diritto Diritto_Salva() const override { return Diritto::SalvaComunicatore; }
    Diritto Diritto_Scarica() const override { return Diritto::ScaricaComunicatore; }

    comunicatore::VociPagine vociPagine_ = comunicatore::VociPagine::Frame;
    // Back through the logo, the next communicator window opens on its first page (`logoPrimaPagina_`).
    bool logoPrimaPagina_ = true;

    void Image1_Click() override
    {
        // Asked before the page of the window it goes back to is set: staying changes nothing.
        if (!this->Consenti_Uscita()) return;
        if (logoPrimaPagina_) intPagina() = 1;
        Cornice::Image1_Click();
    }

    void MenuImpianto_Click(const QString& matrice, int indice) override
    {
        using comunicatore::VociPagine;
        const bool pagina = indice >= 1 && indice <= SSTab1->count();
        if (vociPagine_ == VociPagine::Frame || matrice != QLatin1String("MnuProgModem") || (vociPagine_ == VociPagine::Libere && !pagina)) {
            Cornice::MenuImpianto_Click(matrice, indice);
            return;
        }
        if (vociPagine_ != VociPagine::Libere && !this->Voce_Impianto_Consentita(QStringLiteral("MnuProgModem_%1").arg(indice))) {
            Suona_Beep(0);
            return;
        }
        if (!pagina || !SSTab1->isTabEnabled(indice - 1)) return;
        const bool mostrata = vociPagine_ == VociPagine::Gradi ? indice == intPagina() : SSTab1->currentIndex() == indice - 1;
        if (mostrata && vociPagine_ != VociPagine::GradiRipetute) return;
        intPagina() = qint16(indice);
        if (!mostrata) SSTab1->setCurrentIndex(indice - 1);
    }

    // The page display follows the tab on show (once the pages are made): what the page left closes, then
    // intPagina() and the display.
    void Segui_Pagine()
    {
        QObject::connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) {
            Pagina_Lasciata();
            intPagina() = qint16(t + 1);
            Display_Menu();
            Regole_Livello();
        });
    }
    virtual void Pagina_Lasciata() {}

    // The page intPagina() names (within the pages) on show and displayed, as `modo` says.
    void Apri_Pagina(comunicatore::AperturaPagina modo)
    {
        using comunicatore::AperturaPagina;
        const int tab = qBound(0, intPagina() - 1, SSTab1->count() - 1);
        if (tab != SSTab1->currentIndex()) {
            if (modo == AperturaPagina::Silenziosa) {
                QSignalBlocker b(SSTab1);
                SSTab1->setCurrentIndex(tab);
            } else if (modo == AperturaPagina::Diretta || SSTab1->isTabEnabled(tab)) {
                SSTab1->setCurrentIndex(tab);
                return;
            }
        }
        if (modo == AperturaPagina::SoloAperte) intPagina() = qint16(SSTab1->currentIndex() + 1);
        Display_Menu();
        Regole_Livello();
    }

    // Once the pages are on show: an operator whose level cannot save them finds them read-only, and is told
    // why in the status panel and in the tooltips of Save and of what he cannot change.
    void Regole_Livello()
    {
        if (soloLettura_ || this->Permesso(Diritto_Salva())) return;
        soloLettura_ = true;
        const QString perche = comunicatore::Testo_SolaLettura();
        comunicatore::Sola_Lettura(this, perche);
        CmdSalva->setToolTip(perche);
        this->PMessaggi->setText(perche);
    }

    // The entries MnuProgModem_1.. of the pages, checkable, the one of `pagina` (1 the first page) ticked.
    void Spunta_Pagine(int pagina) { comunicatore::Spunta_Pagine(this, SSTab1->count(), pagina); }

    // Without installer rights the dialler and the voice pages (1 and 3) are closed: the numbers page shows
    // in their place.
    void Chiudi_PagineInstallatore() { comunicatore::Chiudi_PagineInstallatore(SSTab1); }

    // Without installer rights: the installer's numbers hidden, what `fisse` hold fixed (6 numbers, or 2).
    static int Limita_Numeri(QWidget* installatore, std::initializer_list<QWidget*> fisse)
    {
        return comunicatore::Limita_Numeri(installatore, fisse);
    }

    // After reading the programming from the database: a half-read one is never shown, nor saved or sent over
    // the stored one (Save disabled, the failure `errore` logged, text 393). True when it was read.
    bool Esito_Lettura(bool letto, const QString& errore)
    {
        this->Esito_Caricamento(letto);
        CmdSalva->setEnabled(letto && this->Permesso(Diritto_Salva()));
        if (letto) return true;
        Scrivi_LogErrore(this->objectName() + QStringLiteral(".DB_Modem"), 0, errore);
        this->PMessaggi->setText(Leggi_Dizionario(393));
        return false;
    }

    // The pick lists and the event-class pick of the pages (see comunicatore::).
    static void Apri_Lista(QListWidget* lista, const QStringList& voci) { comunicatore::Apri_Lista(lista, voci); }
    static void Apri_ClassiEvento(QTableWidget* griglia, QListWidget* lista, int riga, int colonna)
    {
        comunicatore::Apri_ClassiEvento(griglia, lista, riga, colonna);
    }
    static void Scegli_ClasseEvento(QTableWidget* griglia, QListWidget* lista, int voce, const std::function<void(int riga, int voce)>& scelta)
    {
        comunicatore::Scegli_ClasseEvento(griglia, lista, voce, scelta);
    }

    // The headings `su` and `giu` before the stamp labels of the frame's header.
    void Titoli_Timbri(const QString& su, const QString& giu)
    {
        for (int i = 0; i < this->Contenuto()->count(); ++i) {
            auto* riga = qobject_cast<QHBoxLayout*>(this->Contenuto()->itemAt(i)->layout());
            if (!riga || riga->indexOf(this->LblUCD) < 0) continue;
            riga->insertWidget(riga->indexOf(this->LblUCD), comunicatore::nome(new QLabel(su, this), QStringLiteral("Label15")));
            riga->insertWidget(riga->indexOf(this->LblUSD), comunicatore::nome(new QLabel(giu, this), QStringLiteral("Label16")));
            break;
        }
    }

    // The last upload and download of the blocks of page `scheda` (0 the first) from the registry; a
    // registry that fails leaves the labels as they were.
    void Mostra_TimbriPagina(int scheda) { comunicatore::Mostra_TimbriPagina(this, this->Impianto().strCodiceImp, scheda, this->LblUCD, this->LblUSD); }

    // The frame of every transfer: the bar opens as it starts (a download weighs half: its read-back fills
    // the rest), the family's steps around it, the bar closed as an upload ends or a download fails.
    virtual QProgressBar* Barra_Trasferimento() const = 0;
    virtual double& Peso_Trasferimento() = 0;
    // Before the first request (`scarico` for a download), with the bar on show.
    virtual void Inizio_Trasferimento(bool scarico) = 0;
    // After the last reply, before the bar closes (`scarico` for a download, `fallito` when it failed).
    virtual void Fine_Trasferimento(bool scarico, bool fallito) = 0;

    void Inizio_Carico() final { Apri_Barra(false); }
    void Inizio_Scarico() final { Apri_Barra(true); }
    void Fine_Carico() final
    {
        Fine_Trasferimento(false, false);
        Chiudi_Barra();
    }
    void Fine_Scarico(bool fallito) final
    {
        Fine_Trasferimento(true, fallito);
        if (fallito) Chiudi_Barra();
    }

private:
    bool soloLettura_ = false;

    void Apri_Barra(bool scarico)
    {
        Barra_Trasferimento()->setVisible(true);
        if (scarico) Peso_Trasferimento() = 0.5;
        Inizio_Trasferimento(scarico);
    }
    void Chiudi_Barra()
    {
        Barra_Trasferimento()->setVisible(false);
        Barra_Trasferimento()->setValue(0);
        Peso_Trasferimento() = 1.0;
    }
};
