// The wireless users page: the grid of the users of the user image from user 4 up (shown from 1), and beside
// it a user's enable box, name and areas: the all-areas box and one box for each area the panel supports, of
// which those in use can be ticked. Every change goes into the image at once; Save writes it.

#include "families/pask/AttivatoriPask.h"

#include "programming/AttivatoriPannello.h"
#include "programming/Didascalie.h"
#include "registry/Anagrafica.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// The areas the panel of `impianto` supports, at most the eight boxes.
int Aree_Panel(const ImpiantoScelto& impianto) { return std::clamp<int>(LimitiImpianto(Stato_Di(impianto)).intLimSettori, 0, 8); }

class PannelloUtentiPask final : public PannelloAttivatori {
public:
    PannelloUtentiPask(QWidget* pagina, const UtentiAttivatori& utenti) : PannelloAttivatori(pagina), utenti_(utenti)
    {
        GridKeyPask = Crea_Griglia("GridKeyPask", false);
        PctKeyPask = Crea_Editor<QFrame>("PctKeyPask");
        auto* v = new QVBoxLayout(PctKeyPask);
        ChkUsrOn = Crea<QCheckBox>(PctKeyPask, "ChkUsrOn");
        v->addWidget(ChkUsrOn);
        auto* f = new QFormLayout;
        LblUsrNoun = Crea<QLabel>(PctKeyPask, "LblUsrNoun");
        txtUsrNoun = Crea<QLineEdit>(PctKeyPask, "txtUsrNoun");
        txtUsrNoun->setMaxLength(10);
        f->addRow(LblUsrNoun, txtUsrNoun);
        v->addLayout(f);
        FraUsrArea = Crea<QGroupBox>(PctKeyPask, "FraUsrArea");
        auto* gl = new QGridLayout(FraUsrArea);
        ChkUsrAreaAll = Crea<QCheckBox>(FraUsrArea, "ChkUsrAreaAll");
        gl->addWidget(ChkUsrAreaAll, 0, 0, 1, 2);
        for (int k = 0; k < 8; ++k) {
            auto* c = Crea<QCheckBox>(FraUsrArea, QStringLiteral("ChkUsrAreaSel_%1").arg(k));
            c->setText(QString::number(k + 1));
            ChkUsrAreaSel[size_t(k)] = c;
            gl->addWidget(c, 1 + k / 2, k % 2);
            connect(c, &QCheckBox::toggled, this, [this] { Aree_Cambiate(false); });
        }
        v->addWidget(FraUsrArea);
        Fine_Editori();
        connect(ChkUsrAreaAll, &QCheckBox::toggled, this, [this] { Aree_Cambiate(true); });
        connect(ChkUsrOn, &QCheckBox::toggled, this, [this](bool on) {
            if (!Utente_Valido()) return;
            UtenteAttivatori u = utenti_.utente(Stato(), intRigaSel);
            u.attivo = on ? 1 : 0;
            utenti_.modifica(Stato(), intRigaSel, u);
            Scrivi_Cella(3, on ? QStringLiteral("X") : QString());
        });
        connect(txtUsrNoun, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!Utente_Valido()) return;
            if (Riempimento()) return;  // the cell and the record keep the whole name
            UtenteAttivatori u = utenti_.utente(Stato(), intRigaSel);
            u.nome = t;
            utenti_.modifica(Stato(), intRigaSel, u);
            Scrivi_Cella(1, t);
        });
        // The names of the areas the store holds; the others (all, when it cannot be read) keep their numbers.
        const QStringList aree = utenti_.nomiAree(Impianto().strCodiceImp);
        const int limite = qRound(1550 / 15.0);  // twips to pixels
        for (int i = 0; i < std::min({Max_Settori(), 8, int(aree.size())}); ++i) {
            QCheckBox* c = ChkUsrAreaSel[size_t(i)];
            const QFontMetrics fm(c->font());
            const QString t =
                Adatta_Didascalia(c->text(), limite, aree[i], [&](const QString& s) { return double(fm.horizontalAdvance(s)); });
            if (!t.isEmpty()) c->setText(t);
        }
    }

    void Etichette() override
    {
        LblUsrNoun->setText(Leggi_Dizionario(24));
        ChkUsrOn->setText(T(4));
        FraUsrArea->setTitle(T(326));
        ChkUsrAreaAll->setText(T(testiAttivatori::kTutteAree));
    }

    void Riempi() override
    {
        Chiudi();
        Imposta_Griglia({T(36).left(1), T(325), T(326), T(4).left(3)}, {27, 120, 310, 27});
        Riempi_Righe(std::min<int>(Attivatori().intNumChiavi, utenti_.posti), [this](int i) {
            const UtenteAttivatori u = utenti_.utente(Stato(), i);
            return QStringList{QString::number(u.numero - 3), u.nome, utenti_.testoAree(u.aree, Max_Settori()),
                               u.attivo == 1 ? QStringLiteral("X") : QString()};
        });
    }

protected:
    void Apri(int riga) override
    {
        intRigaSel = riga;
        if (!Utente_Valido()) return;
        PctKeyPask->setVisible(true);
        booEventiAttivi = false;
        Imposta_AreeUtente(false, QString());
        const UtenteAttivatori u = utenti_.utente(Stato(), riga);
        Spunta(ChkUsrOn, u.attivo == 1);
        Testo(txtUsrNoun, u.nome);
        Imposta_AreeUtente(true, u.aree);
        booEventiAttivi = true;
        GridKeyPask->setCurrentCell(riga, 1);
    }

    void Doppio_Click() override
    {
        PctKeyPask->setVisible(false);
        intRigaSel = -1;
    }

private:
    bool Utente_Valido() const
    {
        return intRigaSel >= 0 && intRigaSel < std::min<int>(Attivatori().intNumChiavi, utenti_.posti);
    }

    // The area boxes: those the panel supports shown, unticked and disabled; filled from `aree`, the all-areas
    // box and the boxes of the areas in use enabled and ticked as the text says.
    void Imposta_AreeUtente(bool riempi, const QString& aree)
    {
        const bool prima = booEventiAttivi;
        booEventiAttivi = false;
        const int lim = Aree_Panel(Impianto());
        const int max = std::min(Max_Settori(), lim);
        Spunta(ChkUsrAreaAll, false);
        ChkUsrAreaAll->setEnabled(false);
        for (int k = 0; k < 8; ++k) {
            Spunta(ChkUsrAreaSel[size_t(k)], false);
            ChkUsrAreaSel[size_t(k)]->setEnabled(false);
            ChkUsrAreaSel[size_t(k)]->setVisible(k < lim);
        }
        if (riempi && max > 0) {
            Spunta(ChkUsrAreaAll, aree.left(1) == QLatin1String("1"));
            ChkUsrAreaAll->setEnabled(true);
            for (int k = 1; k <= max; ++k) {
                Spunta(ChkUsrAreaSel[size_t(k - 1)], aree.mid(k, 1) == QLatin1String("1"));
                ChkUsrAreaSel[size_t(k - 1)]->setEnabled(true);
            }
        }
        booEventiAttivi = prima;
    }

    // The area text of the boxes: the all-areas flag, then one character for each area the panel supports.
    QString Testo_AreeUtente() const
    {
        const int lim = Aree_Panel(Impianto());
        QString t(lim + 1, QLatin1Char('0'));
        if (ChkUsrAreaAll->isChecked()) t[0] = QLatin1Char('1');
        for (int k = 1; k <= std::min(Max_Settori(), lim); ++k)
            if (ChkUsrAreaSel[size_t(k - 1)]->isChecked()) t[k] = QLatin1Char('1');
        return t;
    }

    // The all-areas box ticks or clears every area in use; an area box ticks the all-areas box when every
    // area in use is ticked.
    void Aree_Cambiate(bool tutte)
    {
        if (!booEventiAttivi || !Utente_Valido()) return;
        booEventiAttivi = false;
        const int max = std::min<int>(Max_Settori(), Aree_Panel(Impianto()));
        if (tutte) {
            for (int k = 0; k < max; ++k) Spunta(ChkUsrAreaSel[size_t(k)], ChkUsrAreaAll->isChecked());
        } else {
            bool ognuna = max > 0;
            for (int k = 0; k < max; ++k) ognuna = ognuna && ChkUsrAreaSel[size_t(k)]->isChecked();
            Spunta(ChkUsrAreaAll, ognuna);
        }
        UtenteAttivatori u = utenti_.utente(Stato(), intRigaSel);
        u.aree = Testo_AreeUtente();
        utenti_.modifica(Stato(), intRigaSel, u);
        GridKeyPask->setCurrentCell(intRigaSel, 2);
        Scrivi_Cella(2, utenti_.testoAree(u.aree, Max_Settori()));
        booEventiAttivi = true;
    }

    const UtentiAttivatori& utenti_;
    QTableWidget* GridKeyPask;
    QFrame* PctKeyPask;
    QCheckBox* ChkUsrOn;
    QLabel* LblUsrNoun;
    QLineEdit* txtUsrNoun;
    QGroupBox* FraUsrArea;
    QCheckBox* ChkUsrAreaAll;
    std::array<QCheckBox*, 8> ChkUsrAreaSel{};
};

}  // namespace

PannelloAttivatori* Pannello_UtentiPask(QWidget* pagina, const UtentiAttivatori& utenti)
{
    return new PannelloUtentiPask(pagina, utenti);
}
