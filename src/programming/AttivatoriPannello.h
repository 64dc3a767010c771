#pragma once
// The keys and readers pages of the codes and keys window as the models' parts build them: the base of a page's
// panel (the grid of the page's records, the editor that opens beside it on a picked row, the rules its boxes
// follow), and what the window and the panels share: the model's part, the grade, the sector lists, the boxes
// filled without a change event, the records.
//
// A model's part makes its panels (`pannelloChiavi`, `pannelloLettori`, shell/PartiAttivatori.h) in its
// family's folder; the window places the panel it is given on its page and tells it when to caption, fill,
// hide and close itself, and asks it for the keys-enable switch the save writes. The model's part is the
// window's (FrmAttivatori::Modello), for the installation it works on.

#include "common/Dizionario.h"
#include "common/ImpiantoScelto.h"
#include "operators/ParamOper.h"
#include "programming/Attivatori.h"
#include "shell/Controlli.h"
#include "shell/PartiAttivatori.h"
#include "shell/Settori.h"
#include "storage/StatoArchivi.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QFrame;
class QTableWidget;
class QVBoxLayout;

namespace finestra_attivatori {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
inline int Livello() { return objParamOper().intLivello; }
// A sector list as the grids show it: the numbers joined by "-", none after the last (`settori`: the
// installation's sector count).
inline QString Settori(qint32 maschera, int settori)
{
    QString t = Testo_Settori(maschera, settori);
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}

// Sets a box without a change event when it already holds the value.
inline void Spunta(QCheckBox* c, bool v)
{
    if (c->isChecked() != v) c->setChecked(v);
}
// A name box filled by the window: the box shows what its typing limit allows, and the flag keeps its
// change from writing that cut text over the record's whole name.
inline bool booRiempimento = false;
inline void Testo(QLineEdit* e, const QString& t)
{
    if (e->text() == t) return;
    booRiempimento = true;
    e->setText(t);
    booRiempimento = false;
}

}  // namespace finestra_attivatori

// A page's panel: its grid on the left, its editors in a column on the right (hidden until a row is picked).
class PannelloAttivatori : public QWidget {
    Q_OBJECT
public:
    explicit PannelloAttivatori(QWidget* pagina);

    // Captions of the editors (when the window comes forward and each time a page comes up).
    virtual void Etichette() {}
    // Lays out the grid and fills it from the records; no editor stays open on a row it showed before.
    virtual void Riempi() = 0;
    // Hides the editors the window's own steps close (a page shown, Save); the picked row stays picked.
    virtual void Nascondi() {}
    // Closes every editor: no row is edited until one is picked again (a refill, a transfer).
    void Chiudi();
    // After the window loaded the records: the keys-enable switch where the model has one.
    virtual void Caricato(const std::optional<bool>& /*abilitaKC*/) {}
    // The keys-enable switch as Save writes it.
    virtual bool Abilita_Chiavi() const { return false; }
    // The installation of the window whose page holds the panel (none outside a window).
    const ImpiantoScelto& Impianto() const;
    // The object of that installation, and the records the panel edits: those of that installation.
    StatoImpianto& Stato() const { return Stato_Di(Impianto()); }
    AttivatoriStato& Attivatori() const { return StatoAttivatori(Stato()); }

protected:
    // The panel's grid (`invio`: Enter picks the current row as a click does); its click on a numbered row
    // calls Apri, its double click Doppio_Click.
    QTableWidget* Crea_Griglia(const char* nome, bool invio);
    // An editor in the right-hand column, hidden; Chiudi hides it.
    template <class W>
    W* Crea_Editor(const char* nome)
    {
        auto* w = new W(this);
        w->setObjectName(QLatin1String(nome));
        w->setVisible(false);
        Aggiungi_Editor(w);
        return w;
    }
    // A numbered row was picked (clicked, or Enter): `riga` the record's index.
    virtual void Apri(int riga) = 0;
    virtual void Doppio_Click() {}
    // Ends the right-hand column (after the last editor).
    void Fine_Editori();

    void Imposta_Griglia(const QStringList& titoli, const QList<int>& larghezze = {});
    // `n` rows from `riga` (one empty row when there is none), the number and the short columns centred.
    void Riempi_Righe(int n, const std::function<QStringList(int)>& riga);
    // The picked row is one of the key records loaded (`aChiavi`).
    bool Chiave_Valida() const;
    // A cell of the picked row.
    void Scrivi_Cella(int colonna, const QString& testo);
    // The sector rule: a click on box k of `caselle` (within the sector count) copies boxes 0 to k over the
    // record's sectors (those above keep the record's: the boxes there are still being filled), packs them
    // into the record's mask and shows it in column 2.
    void Regola_Settori(int k, std::span<QCheckBox* const> caselle, ChiaveRec& r);
    // The flags of a record's mask, for its boxes.
    FlagSettori Flag_Settori(qint32 maschera) const;

    static QString T(int id) { return finestra_attivatori::T(id); }
    static int Livello() { return finestra_attivatori::Livello(); }
    // The sector count of the installation of the panel's window.
    int Max_Settori() const { return Numero_Settori(Stato_Di(Impianto())); }
    QString Settori(qint32 maschera) const { return finestra_attivatori::Settori(maschera, Max_Settori()); }
    static void Spunta(QCheckBox* c, bool v) { finestra_attivatori::Spunta(c, v); }
    static void Testo(QLineEdit* e, const QString& t) { finestra_attivatori::Testo(e, t); }
    static bool Riempimento() { return finestra_attivatori::booRiempimento; }
    std::vector<ChiaveRec>& Chiavi() const { return Attivatori().aChiavi; }
    std::vector<ChiaveRec>& Lettori() const { return Attivatori().aChiaviDK; }

    bool eventFilter(QObject* o, QEvent* e) override;

    QVBoxLayout* sinistra_;
    QVBoxLayout* destra_;
    QTableWidget* griglia_ = nullptr;
    int intRigaSel = -1;  // the picked record of the open editor; -1 when none edits one
    bool booEventiAttivi = false;

private:
    void Aggiungi_Editor(QWidget* w);
    void Griglia_Click(int riga);
    bool invio_ = false;
    std::vector<QWidget*> editori_;
};
