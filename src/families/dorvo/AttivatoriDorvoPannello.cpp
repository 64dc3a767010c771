// The Dorvo keys page: the grid of the key records from position 3 up, and beside it the whole record: name,
// enable, sectors (all, or sector 1 alone, at a click), level, hold-up flag and the reader units it shows.
// A level follows the record's kind: the master level is a key's, "R1" and "R2" a code's, and the hold-up
// flag exists only on a code of level 1 or 2.

#include "families/dorvo/AttivatoriDorvo.h"

#include "programming/AttivatoriPannello.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// Turns a stored level into the text of its grid cell: 0 gives "M", 3 gives "3", 5 gives "R1". A
// level outside 0 to 6 leaves the cell empty.
QString Livello_Dorvo(qint16 l)
{
    if (l == 0) return QStringLiteral("M");
    if (l >= 1 && l <= 4) return QString::number(l);
    if (l == 5) return QStringLiteral("R1");
    if (l == 6) return QStringLiteral("R2");
    return {};
}

// Edits one key record at a time, the one at intRigaSel. The editors' handlers write straight to
// that record and to its grid cell, with no separate confirm step, and first check Chiave_Valida()
// because a signal can arrive when no record is open. Apri fills the editors from a record, Riempi
// rebuilds the grid.
class PannelloChiaviDorvo final : public PannelloAttivatori {
public:
    PannelloChiaviDorvo(QWidget* pagina, int unita) : PannelloAttivatori(pagina), unita_(unita)
    {
        Crea_Griglia("GridKeyDorvo", true);
        PctKeyDorvo = Crea_Editor<QFrame>("PctKeyDorvo");
        auto* v = new QVBoxLayout(PctKeyDorvo);
        auto* f = new QFormLayout;
        auto* l20 = Crea<QLabel>(PctKeyDorvo, "Label20");
        TxtNomeUDorvo = Crea<QLineEdit>(PctKeyDorvo, "TxtNomeUDorvo");
        TxtNomeUDorvo->setMaxLength(16);
        f->addRow(l20, TxtNomeUDorvo);
        auto* l22 = Crea<QLabel>(PctKeyDorvo, "Label22");
        auto* zona = Crea<QLineEdit>(PctKeyDorvo, "TxtZona");
        // Disabled and without a handler: the zone is not editable on this page, and its grid
        // column stays empty too.
        zona->setEnabled(false);
        f->addRow(l22, zona);
        ChkAbilDorvo = Crea<QCheckBox>(PctKeyDorvo, "ChkAbilDorvo");
        f->addRow(ChkAbilDorvo);
        v->addLayout(f);
        auto* fs = Crea<QGroupBox>(PctKeyDorvo, "FraSettori");
        auto* gs = new QGridLayout(fs);
        // All 24 boxes are made for either panel, in three rows of eight: k 13 is sector 14, in
        // row 1, column 5. Apri enables only those below Max_Settori().
        for (int k = 0; k < 24; ++k) {
            auto* c = Crea<QCheckBox>(fs, QStringLiteral("ChkSettore_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkSettore[size_t(k)] = c;
            gs->addWidget(c, k / 8, k % 8);
            connect(c, &QCheckBox::toggled, this, [this, k] {
                // Boxes beyond the panel's own sectors must not reach the record.
                if (k >= Max_Settori() || !Chiave_Valida()) return;
                Regola_Settori(k, ChkSettore, Chiavi()[size_t(intRigaSel)]);
            });
        }
        auto* tutti = Crea<QPushButton>(fs, "CmdAssKey");
        auto* primo = Crea<QPushButton>(fs, "CmdNoAssKey");
        gs->addWidget(tutti, 3, 0, 1, 4);
        gs->addWidget(primo, 3, 4, 1, 4);
        v->addWidget(fs);
        auto* fl = Crea<QGroupBox>(PctKeyDorvo, "FraLivelli");
        auto* gl = new QGridLayout(fl);
        auto* gruppo = new QButtonGroup(fl);
        for (int k = 0; k < 6; ++k) {
            auto* o = Crea<QRadioButton>(fl, QStringLiteral("OptLivello_%1").arg(k));
            OptLivello[size_t(k)] = o;
            gruppo->addButton(o, k);
            gl->addWidget(o, k / 3, k % 3);
        }
        // idClicked comes only from a click, not from setChecked, so Apri has to call
        // Regola_Livello itself.
        connect(gruppo, &QButtonGroup::idClicked, this, [this](int k) { Regola_Livello(k); });
        v->addWidget(fl);
        ChkSceltaAR = Crea<QCheckBox>(PctKeyDorvo, "ChkSceltaAR");
        v->addWidget(ChkSceltaAR);
        FraIns = Crea<QGroupBox>(PctKeyDorvo, "FraIns");
        auto* gi = new QGridLayout(FraIns);
        for (int k = 0; k < 24; ++k) {
            auto* c = Crea<QCheckBox>(FraIns, QStringLiteral("ChkAssIns_%1").arg(k));
            ChkAssIns[size_t(k)] = c;
            gi->addWidget(c, k / 8, k % 8);
        }
        // The reader units are shown only; the whole group is disabled.
        FraIns->setEnabled(false);
        v->addWidget(FraIns);
        Fine_Editori();
        connect(ChkAbilDorvo, &QCheckBox::toggled, this, [this](bool on) {
            if (!Chiave_Valida()) return;
            Chiavi()[size_t(intRigaSel)].Abilitato = on;
            Scrivi_Cella(3, on ? QStringLiteral("X") : QString());
        });
        connect(TxtNomeUDorvo, &QLineEdit::textChanged, this, [this](const QString& t) {
            // Leading blanks are not accepted: "  ab" gives i = 2 and the field is set to "ab".
            // That change runs this handler again with i = 0, and it is this second pass that
            // stores the name.
            qsizetype i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
            if (i > 0) {
                TxtNomeUDorvo->setText(t.mid(i));  // its own change writes the record
                return;
            }
            if (!Chiave_Valida()) return;
            if (Riempimento()) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(1, t);
        });
        // Serves both buttons: true ticks every sector of the panel, false leaves sector 1 alone.
        // Sector 1 is ticked in both cases, so neither button can leave a key without sectors.
        const auto assegna = [this](bool ognuno) {
            for (int k = 0; k < Max_Settori(); ++k) Spunta(ChkSettore[size_t(k)], ognuno || k == 0);
            if (!Chiave_Valida()) return;
            FlagSettori flag{};
            // The mask is rebuilt from the boxes and written once, together with its cell, after
            // all of them have their new state.
            for (int k = 0; k < Max_Settori(); ++k) flag[size_t(k)] = ChkSettore[size_t(k)]->isChecked();
            Chiavi()[size_t(intRigaSel)].Settore = Maschera_Settori(flag, Max_Settori());
            Scrivi_Cella(2, Settori(Chiavi()[size_t(intRigaSel)].Settore));
        };
        connect(tutti, &QPushButton::clicked, this, [assegna] { assegna(true); });
        connect(primo, &QPushButton::clicked, this, [assegna] { assegna(false); });
        connect(ChkSceltaAR, &QCheckBox::toggled, this, [this](bool on) {
            if (!Chiave_Valida()) return;
            // A set flag is stored as -1; the readers in this class test it only against zero.
            Chiavi()[size_t(intRigaSel)].AntiRapina = on ? -1 : 0;
            Scrivi_Cella(8, on ? QStringLiteral("X") : QString());
        });
    }

    void Etichette() override
    {
        // Looks the name up as a label, then a group box, then a button, because the caption is
        // set by a different method on each. A name that matches none is passed over.
        const auto testo = [this](const char* nome, const QString& t) {
            if (auto* l = findChild<QLabel*>(QLatin1String(nome))) l->setText(t);
            else if (auto* g = findChild<QGroupBox*>(QLatin1String(nome))) g->setTitle(t);
            else if (auto* b = findChild<QAbstractButton*>(QLatin1String(nome))) b->setText(t);
        };
        testo("Label20", T(325));
        testo("Label22", T(82));
        testo("ChkAbilDorvo", Leggi_Dizionario(440));
        testo("ChkSceltaAR", Leggi_Dizionario(539));
        testo("FraSettori", T(326));
        testo("FraLivelli", T(3));
        testo("CmdAssKey", Leggi_Dizionario(171));
        testo("CmdNoAssKey", Leggi_Dizionario(224));
        testo("FraIns", Leggi_Dizionario(190));
        for (int n = 0; n < 24; ++n) {
            // Units are numbered in three blocks of eight: n 7 is UR107, n 9 is UR201 and n 16 is
            // UR300. With 16 units the last one visible is UR207.
            const int base = n < 8 ? 100 + n : n < 16 ? 200 + n - 8 : 300 + n - 16;
            ChkAssIns[size_t(n)]->setText(QStringLiteral("UR") + QString::number(base));
            ChkAssIns[size_t(n)]->setVisible(n < unita_);
        }
    }

    void Riempi() override
    {
        Chiudi();
        // Nine headings, nine widths and nine texts a row must stay in step. The handlers address
        // cells by these positions: 1 name, 2 sectors, 3 enabled, 5 level, 8 hold-up flag.
        Imposta_Griglia({T(36).left(1), T(325), T(326), T(4).left(3), T(269), T(3).left(3), T(190), T(82), T(538)},
                        {30, 130, 90, 35, 55, 35, 80, 45, 70});
        Riempi_Righe(Attivatori().intNumChiavi, [this](int i) {
            const ChiaveRec& r = Chiavi()[size_t(i)];
            // Column 4: 25 names a code, 537 a key.
            const QString tipo = r.CK == 0 ? T(25) : r.CK == 1 ? T(537) : QString();
            return QStringList{QString::number(r.Indice), r.Portatore, Settori(r.Settore),
                               r.Abilitato ? QStringLiteral("X") : QString(), tipo, Livello_Dorvo(r.Livello),
                               Settori(r.Lettore), QString(), r.AntiRapina ? QStringLiteral("X") : QString()};
        });
    }

protected:
    void Apri(int riga) override
    {
        // Set before the check, which takes no argument, and before the editors are filled, since
        // their handlers write to the record at this index.
        intRigaSel = riga;
        if (!Chiave_Valida()) return;
        PctKeyDorvo->setVisible(true);
        ChkSceltaAR->setEnabled(false);
        // A copy, not a reference: Regola_Livello below can change the stored record, and the
        // tests that follow must still see the values as they were on opening.
        const ChiaveRec r = Chiavi()[size_t(riga)];
        Spunta(ChkAbilDorvo, r.Abilitato);
        Testo(TxtNomeUDorvo, r.Portatore.trimmed());
        const FlagSettori flag = Flag_Settori(r.Settore);
        for (int k = 0; k < 24; ++k) {
            ChkSettore[size_t(k)]->setEnabled(k < Max_Settori());
            if (k < Max_Settori()) Spunta(ChkSettore[size_t(k)], flag[size_t(k)] == 1);
        }
        for (int k = 0; k < 4; ++k) OptLivello[size_t(k)]->setText(T(3) + QLatin1Char(' ') + QString::number(k + 1));
        // The labels follow the kind. A code has two extra levels in options 4 and 5; otherwise
        // option 4 reads MASTER and option 5 is hidden.
        const bool codice = r.CK == 0;
        if (codice) {
            OptLivello[4]->setText(T(542) + QStringLiteral(" 1"));
            OptLivello[5]->setText(T(542) + QStringLiteral(" 2"));
        } else {
            OptLivello[4]->setText(QStringLiteral("MASTER"));
        }
        OptLivello[5]->setVisible(codice);
        // A level outside 0 to 6 selects no option and is kept as it is.
        int opzione = -1;
        // Levels 0 and 5 share option 4, the master level of a key and the "R1" of a code. Level 2
        // gives option 1.
        if (r.Livello == 0 || r.Livello == 5) opzione = 4;
        else if (r.Livello == 6) opzione = 5;
        else if (r.Livello >= 1 && r.Livello <= 4) opzione = r.Livello - 1;
        if (opzione >= 0) {
            OptLivello[size_t(opzione)]->setChecked(true);
            // This writes the level back as well as setting up the hold-up box, so opening a row
            // can adjust the record to its kind: level 0 on a code becomes 5, and a hold-up flag
            // on a key is cleared.
            Regola_Livello(opzione);
        } else {
            for (QRadioButton* o : OptLivello) {
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
        }
        // The flag shows as stored and is set only once the operator chose level 1 or 2 for the code.
        Spunta(ChkSceltaAR, Chiavi()[size_t(riga)].AntiRapina != 0);
        // Regola_Livello has just enabled the box for a code of level 1 or 2. Without this line
        // the flag could be changed as soon as the row opens.
        ChkSceltaAR->setEnabled(false);
        griglia_->setCurrentCell(riga, 1);
    }

    void Doppio_Click() override
    {
        PctKeyDorvo->setVisible(false);
        // With no row selected, later signals from the hidden editors have no record to write to.
        intRigaSel = -1;
    }

private:
    // Stores the level that option k stands for and brings the hold-up flag into line with it. It
    // runs both on a click and from Apri.
    void Regola_Livello(int k)
    {
        if (!Chiave_Valida()) return;
        ChiaveRec& r = Chiavi()[size_t(intRigaSel)];
        // Options 0 to 3 are levels 1 to 4. Option 4 depends on the kind: 0 for a key, 5 for a
        // code.
        if (k <= 3) r.Livello = qint16(k + 1);
        else if (k == 4) r.Livello = r.CK == 1 ? 0 : r.CK == 0 ? 5 : 6;
        else r.Livello = 6;
        Scrivi_Cella(5, Livello_Dorvo(r.Livello));
        // Options 0 and 1, levels 1 and 2, allow the hold-up flag on a code. Any other choice
        // drops it: a code moved from level 2 to 3 loses a flag set before.
        if (k <= 1 && r.CK == 0) {
            ChkSceltaAR->setEnabled(true);
        } else {
            ChkSceltaAR->setEnabled(false);
            Spunta(ChkSceltaAR, false);
            // Record and cell are cleared here directly, so the result does not depend on the box
            // having changed state.
            r.AntiRapina = 0;
            Scrivi_Cella(8, QString());
        }
    }

    int unita_;
    QFrame* PctKeyDorvo;
    QCheckBox* ChkAbilDorvo;
    QLineEdit* TxtNomeUDorvo;
    std::array<QCheckBox*, 24> ChkSettore{};
    std::array<QRadioButton*, 6> OptLivello{};
    QCheckBox* ChkSceltaAR;
    QGroupBox* FraIns;
    std::array<QCheckBox*, 24> ChkAssIns{};
};

}  // namespace

PannelloAttivatori* Pannello_ChiaviDorvo(QWidget* pagina, int unita) { return new PannelloChiaviDorvo(pagina, unita); }
