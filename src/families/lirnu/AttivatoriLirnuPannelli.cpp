// The Lirnu keys page (also the Tuvio's) and the Tuvio readers page: the grid of the rows, and beside it the
// row's name and sector boxes; on the keys page the keys-enable switch (the row numbered 10, which opens no
// editor), on the readers page the reader's state.

#include "families/lirnu/AttivatoriLirnu.h"

#include "programming/AttivatoriPannello.h"
#include "shell/Livelli.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// The name box and the eight sector boxes of an editor, named after its controls.
struct CaselleLirnu {
    QLabel* etichetta;
    QLineEdit* testo;
    std::array<QCheckBox*, 8> settori{};
};
CaselleLirnu Crea_CaselleLirnu(QFrame* editor, const QString& etichetta, const QString& casella, const QString& cornice,
                               const QString& settore, int lunghezza)
{
    CaselleLirnu c;
    auto* v = new QVBoxLayout(editor);
    auto* f = new QFormLayout;
    c.etichetta = new QLabel(editor);
    c.etichetta->setObjectName(etichetta);
    c.testo = new QLineEdit(editor);
    c.testo->setObjectName(casella);
    c.testo->setMaxLength(lunghezza);
    f->addRow(c.etichetta, c.testo);
    v->addLayout(f);
    auto* fra = new QGroupBox(editor);
    fra->setObjectName(cornice);
    auto* gl = new QGridLayout(fra);
    for (int k = 0; k < 8; ++k) {
        auto* b = new QCheckBox(QString::number(k + 1), fra);
        b->setObjectName(settore.arg(k));
        c.settori[size_t(k)] = b;
        gl->addWidget(b, k / 4, k % 4);
    }
    v->addWidget(fra);
    return c;
}

class PannelloChiaviLirnu final : public PannelloAttivatori {
public:
    PannelloChiaviLirnu(QWidget* pagina, int settori, int nome, bool abilitaChiavi) : PannelloAttivatori(pagina)
    {
        GridKeyKest = Crea_Griglia("GridKeyKest", true);
        FraAbilKC = Crea<QGroupBox>(this, "FraAbilKC");
        auto* fa = new QHBoxLayout(FraAbilKC);
        for (int i = 0; i < 2; ++i) {
            OptCKAbil[size_t(i)] = Crea<QRadioButton>(FraAbilKC, QStringLiteral("OptCKAbil_%1").arg(i));
            fa->addWidget(OptCKAbil[size_t(i)]);
        }
        sinistra_->addWidget(FraAbilKC);
        FraAbilKC->setVisible(abilitaChiavi);
        FraAbilKC->setEnabled(Livello_Entro(1));
        PctKeyLirnu = Crea_Editor<QFrame>("PctKeyLirnu");
        caselle_ = Crea_CaselleLirnu(PctKeyLirnu, QStringLiteral("LblNomeULirnu"), QStringLiteral("TxtNomeULirnu"),
                                     QStringLiteral("FraSetLirnu"), QStringLiteral("ChkSetLirnu_%1"), nome);
        Fine_Editori();
        for (int k = 0; k < 8; ++k) {
            caselle_.settori[size_t(k)]->setVisible(k < settori);
            connect(caselle_.settori[size_t(k)], &QCheckBox::toggled, this, [this, k] {
                if (k >= Max_Settori() || !Chiave_Valida()) return;
                Regola_Settori(k, caselle_.settori, Chiavi()[size_t(intRigaSel)]);
            });
        }
        connect(caselle_.testo, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Chiave_Valida()) return;
            if (Riempimento()) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(1, t);
        });
    }

    void Etichette() override
    {
        findChild<QGroupBox*>(QStringLiteral("FraSetLirnu"))->setTitle(T(326));
        caselle_.etichetta->setText(T(24));
        FraAbilKC->setTitle(T(25) + QLatin1Char(' ') + T(537));
        OptCKAbil[0]->setText(T(4));
        OptCKAbil[1]->setText(T(739));
    }

    void Riempi() override
    {
        Chiudi();
        Imposta_Griglia({T(36).left(1), T(325), T(326)}, {40, 200, 200, 60});
        Riempi_Righe(Attivatori().intNumChiavi, [this](int i) {
            const ChiaveRec& r = Chiavi()[size_t(i)];
            return QStringList{QString::number(r.Indice), r.Portatore, Settori(r.Settore)};
        });
    }

    void Nascondi() override { PctKeyLirnu->setVisible(false); }

    void Caricato(const std::optional<bool>& abilitaKC) override
    {
        if (abilitaKC) OptCKAbil[*abilitaKC ? 0 : 1]->setChecked(true);
    }
    bool Abilita_Chiavi() const override { return OptCKAbil[0]->isChecked(); }

protected:
    void Apri(int riga) override
    {
        if (GridKeyKest->item(riga, 0)->text() == QLatin1String("10")) return;  // the keys-enable row
        intRigaSel = riga;
        if (!Chiave_Valida()) return;
        FraAbilKC->setEnabled(false);
        const ChiaveRec r = Chiavi()[size_t(riga)];
        PctKeyLirnu->setVisible(true);
        Testo(caselle_.testo, r.Portatore.trimmed());
        const FlagSettori flag = Flag_Settori(r.Settore);
        for (int k = 0; k < Max_Settori() && k < 8; ++k) Spunta(caselle_.settori[size_t(k)], flag[size_t(k)] == 1);
    }

    void Doppio_Click() override
    {
        PctKeyLirnu->setVisible(false);
        FraAbilKC->setEnabled(Livello_Entro(1));
        intRigaSel = -1;
    }

private:
    QTableWidget* GridKeyKest;
    QGroupBox* FraAbilKC;
    std::array<QRadioButton*, 2> OptCKAbil{};
    QFrame* PctKeyLirnu;
    CaselleLirnu caselle_;
};

class PannelloLettoriLirnu final : public PannelloAttivatori {
public:
    PannelloLettoriLirnu(QWidget* pagina, int nome) : PannelloAttivatori(pagina)
    {
        GridKeyDK = Crea_Griglia("GridKeyDK", true);
        PctKeyDKLirnu = Crea_Editor<QFrame>("PctKeyDKLirnu");
        caselle_ = Crea_CaselleLirnu(PctKeyDKLirnu, QStringLiteral("LblNomeDKLirnu"), QStringLiteral("TxtNomeDKLirnu"),
                                     QStringLiteral("FraSetDKLirnu"), QStringLiteral("ChkSetDKLirnu_%1"), nome);
        BoxStatoDK = Crea_Editor<QGroupBox>("BoxStatoDK");
        auto* v = new QVBoxLayout(BoxStatoDK);
        ChkStatoDK = Crea<QCheckBox>(BoxStatoDK, "ChkStatoDK");
        v->addWidget(ChkStatoDK);
        Fine_Editori();
        for (int k = 0; k < 8; ++k)
            connect(caselle_.settori[size_t(k)], &QCheckBox::toggled, this, [this, k] {
                if (k >= Max_Settori() || !Lettore_Valido()) return;
                ChiaveRec& r = Lettori()[size_t(intRigaSel)];
                GridKeyDK->setCurrentCell(intRigaSel, 2);
                Regola_Settori(k, caselle_.settori, r);
            });
        connect(caselle_.testo, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Lettore_Valido()) return;
            if (Riempimento()) return;  // the cell and the record keep the whole name
            Lettori()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(1, t);
        });
        connect(ChkStatoDK, &QCheckBox::toggled, this, [this](bool on) {
            if (!booEventiAttivi || !Lettore_Valido()) return;
            Lettori()[size_t(intRigaSel)].Stato = on ? 15 : 0;
            Scrivi_Cella(3, T(on ? 4 : 739));
        });
    }

    void Etichette() override
    {
        findChild<QGroupBox*>(QStringLiteral("FraSetDKLirnu"))->setTitle(T(326));
        caselle_.etichetta->setText(T(24));
        BoxStatoDK->setTitle(Leggi_Dizionario(327));
        ChkStatoDK->setText(Leggi_Dizionario(440));
    }

    void Riempi() override
    {
        Imposta_Griglia({T(36).left(1), T(24), T(326), T(327)}, {40, 180, 150, 150});
        Chiudi();
        Riempi_Righe(Attivatori().intNumChiaviDK, [this](int i) {
            const ChiaveRec& r = Lettori()[size_t(i)];
            return QStringList{QString::number(r.Indice), r.Portatore, Settori(r.Settore),
                               T(r.Stato == 0 ? 739 : r.Stato == 255 ? 446 : 4)};
        });
    }

    void Nascondi() override
    {
        PctKeyDKLirnu->setVisible(false);
        BoxStatoDK->setVisible(false);
    }

protected:
    void Apri(int riga) override
    {
        intRigaSel = riga;
        if (!Lettore_Valido()) return;
        booEventiAttivi = false;
        const ChiaveRec r = Lettori()[size_t(riga)];
        Testo(caselle_.testo, r.Portatore.trimmed());
        const FlagSettori flag = Flag_Settori(r.Settore);
        for (int k = 0; k < Max_Settori() && k < 8; ++k) Spunta(caselle_.settori[size_t(k)], flag[size_t(k)] == 1);
        caselle_.etichetta->setText(T(537) + QLatin1Char(' ') + QString::number(r.Indice));
        Spunta(ChkStatoDK, r.Stato != 0 && r.Stato != 255);
        // A reader not in use is shown, not edited.
        PctKeyDKLirnu->setVisible(r.Stato != 255);
        BoxStatoDK->setVisible(r.Stato != 255);
        booEventiAttivi = true;
    }

private:
    bool Lettore_Valido() const { return intRigaSel >= 0 && intRigaSel < Attivatori().intNumChiaviDK; }

    QTableWidget* GridKeyDK;
    QFrame* PctKeyDKLirnu;
    CaselleLirnu caselle_;
    QGroupBox* BoxStatoDK;
    QCheckBox* ChkStatoDK;
};

}  // namespace

PannelloAttivatori* Pannello_ChiaviLirnu(QWidget* pagina, int settori, int nome, bool abilitaChiavi)
{
    return new PannelloChiaviLirnu(pagina, settori, nome, abilitaChiavi);
}

PannelloAttivatori* Pannello_LettoriLirnu(QWidget* pagina, int nome) { return new PannelloLettoriLirnu(pagina, nome); }
