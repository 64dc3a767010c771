// The Kest keys page: the grid of the keys holding a sector choice, and beside it the key's name, its enable
// box (the record holds it inverted) and the three sector choices.

#include "families/kest/AttivatoriKest.h"

#include "common/Dizionario.h"
#include "programming/AttivatoriPannello.h"
#include "shell/Vocabolario.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

// The three choices of a key, for Settore 6 to 8: the whole system, sector 1, sector 2.
QString Testo_Scelta(int k) { return k == 0 ? Testo_ImpiantoIntero() : Leggi_Dizionario(320 + k); }

class PannelloChiaviKest final : public PannelloAttivatori {
public:
    explicit PannelloChiaviKest(QWidget* pagina) : PannelloAttivatori(pagina)
    {
        Crea_Griglia("GridKeyKest", true);
        PctSceltaKey = Crea_Editor<QFrame>("PctSceltaKey");
        auto* g = new QFormLayout(PctSceltaKey);
        auto* l21 = Crea<QLabel>(PctSceltaKey, "Label21");
        TxtNomeU = Crea<QLineEdit>(PctSceltaKey, "TxtNomeU");
        TxtNomeU->setMaxLength(13);
        g->addRow(l21, TxtNomeU);
        ChkAbilKey = Crea<QCheckBox>(PctSceltaKey, "ChkAbilKey");
        g->addRow(ChkAbilKey);
        auto* l14 = Crea<QLabel>(PctSceltaKey, "Label14");
        LstChiavi = Crea<QListWidget>(PctSceltaKey, "LstChiavi");
        LstChiavi->setMaximumHeight(90);
        g->addRow(l14, LstChiavi);
        Fine_Editori();
        connect(ChkAbilKey, &QCheckBox::toggled, this, [this](bool on) {
            if (!Chiave_Valida()) return;
            Chiavi()[size_t(intRigaSel)].Abilitato = !on;
            Scrivi_Cella(3, on ? QStringLiteral("X") : QString());
        });
        connect(LstChiavi, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            if (!Chiave_Valida() || !it) return;
            for (int k = 0; k < 3; ++k)
                if (it->text() == Testo_Scelta(k)) {
                    Chiavi()[size_t(intRigaSel)].Settore = 6 + k;
                    break;
                }
            Scrivi_Cella(2, it->text());
        });
        connect(TxtNomeU, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Chiave_Valida()) return;
            if (Riempimento()) return;  // the cell and the record keep the whole name
            Chiavi()[size_t(intRigaSel)].Portatore = Portatore_Campo(t);
            Scrivi_Cella(1, t);
        });
    }

    void Etichette() override
    {
        findChild<QLabel*>(QStringLiteral("Label21"))->setText(T(325));
        findChild<QLabel*>(QStringLiteral("Label14"))->setText(T(326));
        ChkAbilKey->setText(Leggi_Dizionario(440));
    }

    void Riempi() override
    {
        Chiudi();
        Imposta_Griglia({T(36).left(1), T(325), T(326), T(4).left(3)}, {40, 200, 200, 60});
        Riempi_Righe(Attivatori().intNumChiavi, [this](int i) {
            const ChiaveRec& r = Chiavi()[size_t(i)];
            return QStringList{QString::number(r.Indice), r.Portatore,
                               r.Settore >= 6 && r.Settore <= 8 ? Testo_Scelta(r.Settore - 6) : QString(),
                               r.Abilitato ? QString() : QStringLiteral("X")};
        });
    }

    void Nascondi() override { PctSceltaKey->setVisible(false); }

protected:
    void Apri(int riga) override
    {
        intRigaSel = riga;
        if (!Chiave_Valida()) return;
        const ChiaveRec r = Chiavi()[size_t(riga)];
        PctSceltaKey->setVisible(true);
        Spunta(ChkAbilKey, !r.Abilitato);
        Testo(TxtNomeU, r.Portatore);
        LstChiavi->clear();
        for (int k = 0; k < 3; ++k) LstChiavi->addItem(Testo_Scelta(k));
        LstChiavi->setCurrentRow(-1);
    }

    void Doppio_Click() override
    {
        PctSceltaKey->setVisible(false);
        intRigaSel = -1;
    }

private:
    QFrame* PctSceltaKey;
    QCheckBox* ChkAbilKey;
    QLineEdit* TxtNomeU;
    QListWidget* LstChiavi;
};

}  // namespace

PannelloAttivatori* Pannello_ChiaviKest(QWidget* pagina) { return new PannelloChiaviKest(pagina); }
