// The time programmer's tab 1: the four kinds of group, their sectors and the outputs of a technological group.

#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Dizionario.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace finestra_progor;

// ---- Tab 1: groups -----------------------------------------------------------------------------------------

void FrmProgOr::Crea_Gruppi(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* sel = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        CmdSel[size_t(i)] = Nome(new QPushButton(tab), N("CmdSel", i));
        sel->addWidget(CmdSel[size_t(i)]);
        connect(CmdSel[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdSel_Click(i); });
    }
    sel->addStretch(1);
    v->addLayout(sel);
    Label23 = Nome(new QLabel(tab), "Label23");
    v->addWidget(Label23);
    auto* h = new QHBoxLayout;
    auto* pila = new QVBoxLayout;
    // All four grids are built at once and stacked in one column; Evidenzia_Selezione later shows
    // the grid of the chosen kind and hides the other three. The index k is the same number as
    // intTipoGruppo.
    for (int k = 0; k < 4; ++k) {
        Grid1[size_t(k)] = Nome(new QTableWidget(tab), N("Grid1", k));
        pila->addWidget(Grid1[size_t(k)]);
        connect(Grid1[size_t(k)], &QTableWidget::cellClicked, this, [this, k](int riga, int) { Grid1_Click(k, riga); });
        Invio_Griglia(Grid1[size_t(k)], [this, k](int riga, int) { Grid1_Click(k, riga); });
        // Qt sends the first click of a double click as a plain click, so Grid1_Click may already
        // have opened an editing panel; this handler closes it again. The range test on
        // intColonnaSel is needed because Grid1_Click leaves it at -1 until an output label is
        // picked.
        connect(Grid1[size_t(k)], &QTableWidget::cellDoubleClicked, this, [this, k] {
            Picture1->setVisible(false);
            Picture3->setVisible(false);
            if (k >= 2 && intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) Colora(LblOut[size_t(intColonnaSel)], Colore::Finestra);
        });
    }
    h->addLayout(pila, 1);

    Picture1 = Nome(new QGroupBox(tab), "Picture1");
    auto* g1 = new QGridLayout(Picture1);
    g1->addWidget(Nome(new QLabel(Picture1), "Label9"), 0, 0, 1, 2);
    g1->addWidget(Nome(new QLabel(Picture1), "Label33"), 1, 0);
    TxtNomeGruppo = Nome(new QLineEdit(Picture1), "TxtNomeGruppo");
    TxtNomeGruppo->setMaxLength(kLungNome);
    Dichiara_Modifica({TxtNomeGruppo});
    new FiltroTasti(TxtNomeGruppo, FiltroTasti::NomeBeep);
    // clear() does not emit textEdited, so the change handler is called by hand; otherwise the box
    // would be empty while the model and the grid kept the old name.
    Doppio_Clic(TxtNomeGruppo, [this] {
        TxtNomeGruppo->clear();
        TxtNomeGruppo_Change();
    });
    g1->addWidget(TxtNomeGruppo, 1, 1);
    auto* fra = Nome(new QGroupBox(Picture1), "FraSettori");
    auto* gs = new QGridLayout(fra);
    for (int i = 0; i < 24; ++i) {
        // Index i stands for sector i + 1 and for bit i of the stored mask. With six boxes to a
        // row, i = 13 carries the caption 14 and sits in row 2, column 1.
        ChkSettore[size_t(i)] = Nome(new QCheckBox(QString::number(i + 1), fra), N("ChkSettore", i));
        gs->addWidget(ChkSettore[size_t(i)], i / 6, i % 6);
        // Listening to clicked and not to toggled matters: Visual_Settori sets the boxes from the
        // record, and those calls must not write a half-filled mask back into it.
        connect(ChkSettore[size_t(i)], &QCheckBox::clicked, this, &FrmProgOr::ChkSettore_Click);
    }
    g1->addWidget(fra, 2, 0, 1, 2);
    CmdAss = Nome(new QPushButton(Picture1), "CmdAss");
    CmdNoAss = Nome(new QPushButton(Picture1), "CmdNoAss");
    g1->addWidget(CmdAss, 3, 0);
    g1->addWidget(CmdNoAss, 3, 1);
    g1->setRowStretch(4, 1);
    Picture1->setVisible(false);
    h->addWidget(Picture1);
    connect(TxtNomeGruppo, &QLineEdit::textEdited, this, &FrmProgOr::TxtNomeGruppo_Change);
    // setChecked does not emit clicked, so the mask is stored once, by the call after the loop.
    // With 8 sectors CmdAss sets the low eight bits to 255, while CmdNoAss sets them to 1, because
    // the first sector stays checked.
    const auto tutti = [this](bool tutti) {
        for (int i = 0; i < Max_Settori(Stato()); ++i) ChkSettore[size_t(i)]->setChecked(tutti || i == 0);
        ChkSettore_Click();
    };
    connect(CmdAss, &QPushButton::clicked, this, [tutti] { tutti(true); });
    connect(CmdNoAss, &QPushButton::clicked, this, [tutti] { tutti(false); });

    Picture3 = Nome(new QGroupBox(tab), "Picture3");
    auto* g3 = new QGridLayout(Picture3);
    g3->addWidget(Nome(new QLabel(Picture3), "Label22"), 0, 0, 1, 5);
    g3->addWidget(Nome(new QLabel(Picture3), "Label24"), 1, 0);
    TxtNomeTec = Nome(new QLineEdit(Picture3), "TxtNomeTec");
    TxtNomeTec->setMaxLength(kLungNome);
    Dichiara_Modifica({TxtNomeTec});
    // While an output slot is chosen a typed key opens the confirmation, one the box refuses closes it.
    new FiltroTasti(TxtNomeTec, FiltroTasti::NomeMuto, [this](bool preso) {
        if (intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) CmdConfOut->setEnabled(true);
        if (!preso) CmdConfOut->setEnabled(false);
    });
    Doppio_Clic(TxtNomeTec, [this] { TxtNomeTec->clear(); });
    g3->addWidget(TxtNomeTec, 1, 1, 1, 4);
    for (int s = 0; s < kSlotGruppo; ++s) {
        LblOut[size_t(s)] = Nome(new EtichettaCliccabile(Picture3), N("LblOut", s + 2));
        LblOut[size_t(s)]->setFrameShape(QFrame::Panel);
        LblOut[size_t(s)]->setMinimumWidth(150);
        g3->addWidget(new QLabel(QStringLiteral("%1 %2").arg(T(613)).arg(s + 1), Picture3), 2 + s / 2, (s % 2) * 2);
        g3->addWidget(LblOut[size_t(s)], 2 + s / 2, (s % 2) * 2 + 1);
        connect(LblOut[size_t(s)], &EtichettaCliccabile::clic, this, [this, s] { LblOut_Click(s); });
    }
    g3->addWidget(Nome(new QLabel(Picture3), "Label10"), 7, 0, 1, 4);
    LstOut = Nome(new QListWidget(Picture3), "LstOut");
    g3->addWidget(LstOut, 8, 0, 1, 4);
    CmdConfOut = Nome(new QPushButton(Picture3), "CmdConfOut");
    CmdCancella = Nome(new QPushButton(Picture3), "CmdCancella");
    g3->addWidget(CmdConfOut, 9, 2);
    g3->addWidget(CmdCancella, 9, 3);
    Picture3->setVisible(false);
    h->addWidget(Picture3);
    connect(LstOut, &QListWidget::itemClicked, this, [this] { LstOut_Click(); });
    connect(CmdConfOut, &QPushButton::clicked, this, &FrmProgOr::CmdConfOut_Click);
    // Clearing touches the label and the working copy aUsciteTecno; the stored group changes when
    // CmdConfOut_Click writes the slots. Both are emptied together because that method looks at
    // the label text to decide whether a slot is free.
    connect(CmdCancella, &QPushButton::clicked, this, [this] {
        if (intColonnaSel < 0 || intColonnaSel >= kSlotGruppo) return;
        LblOut[size_t(intColonnaSel)]->clear();
        aUsciteTecno[size_t(intColonnaSel)] = UscitaTecno{};
        CmdCancella->setEnabled(false);
    });
    // Leading spaces are removed while typing, so "  Pompa" becomes "Pompa". setText does not emit
    // textEdited, so the handler cannot call itself, and the test for a difference spares the
    // cursor a jump to the end when nothing was removed.
    connect(TxtNomeTec, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
        if (s != t) TxtNomeTec->setText(s);
    });
    v->addLayout(h, 1);
}

// Changes the kind of group on show. Both panels close first, since they belong to a row of the
// former kind, and intTipoGruppo must be set before the last two calls because both choose their
// grid and their data by it.
void FrmProgOr::CmdSel_Click(int i)
{
    Picture1->setVisible(false);
    Picture3->setVisible(false);
    intTipoGruppo = i;
    Visual_Date_UpDown(1);
    Evidenzia_Selezione();
    Riempi_GrigliaGruppi();
}

void FrmProgOr::Evidenzia_Selezione()
{
    static const int testi[] = {111, 127, 257, 632};
    for (int a = 0; a < 4; ++a) {
        const QString c = T(testi[a]);
        if (a == intTipoGruppo) {
            Label23->setText(a == 0 ? c : T(151) + QLatin1Char(' ') + c);
            CmdSel[size_t(a)]->setText(c.toUpper());
        } else {
            CmdSel[size_t(a)]->setText(c.toLower());
        }
        Grid1[size_t(a)]->setVisible(a == intTipoGruppo);
    }
    QStringList intestazioni{T(36), T(24)};
    QList<int> larghezze{700, 1700};
    // Kinds 0 and 1 list their sectors in one column, so their grids have three; kinds 2 and 3 get
    // one column per slot, 2 + kSlotGruppo in all. Riga_Gruppo must produce its fields in this
    // same order.
    if (intTipoGruppo <= 1) {
        intestazioni << T(326);
        larghezze << 4650;
    } else {
        for (int s = 1; s <= kSlotGruppo; ++s) {
            intestazioni << T(613) + QLatin1Char(' ') + QString::number(s);
            larghezze << 800;
        }
    }
    Imposta_Griglia(Grid1[size_t(intTipoGruppo)], intestazioni, larghezze);
}

QString FrmProgOr::Riga_Gruppo(int slot) const
{
    const auto& m = ProgOr(Stato());
    switch (intTipoGruppo) {
    case 0:
    case 1: {
        const EnteRec& e = intTipoGruppo == 0 ? m.aEnti[size_t(slot)] : m.aRonde[size_t(slot)];
        // A record whose number is 0 is shown by its position: slot 4 then reads 5. Name and
        // sectors go into one arg call, so a name that contains a text like %3 is not taken for a
        // place marker.
        return QStringLiteral("%1\t%2\t%3").arg(e.Numero ? e.Numero : slot + 1).arg(e.Nomina, Testo_Settori(e.Settori, Max_Settori(Stato())));
    }
    case 2:
    case 3: {
        const bool tecno = intTipoGruppo == 2;
        const QString nome = tecno ? m.aTecno[size_t(slot)].Nomina : m.aCoAccessi[size_t(slot)].Nomina;
        QString r = QStringLiteral("%1\t%2\t").arg(slot + 1).arg(nome);
        for (int s = 0; s < kSlotGruppo; ++s) {
            if (tecno) {
                const UscitaTecno u = Leggi_UscitaTecno(m.aTecno[size_t(slot)].Dati, s);
                if (!u.libera) r += Codice_Uscita(u.linea, u.nodo, u.uscita);
            } else {
                const LettoreAccesso l = Leggi_LettoreAccesso(m.aCoAccessi[size_t(slot)].Dati, s);
                if (!l.libero) r += QStringLiteral("%1%2").arg(l.linea).arg(Due(l.nodo));
            }
            // The tab is added even for a free slot; without it the outputs that follow would move
            // one column to the left.
            r += QLatin1Char('\t');
        }
        return r;
    }
    default: return {};
    }
}

void FrmProgOr::Riempi_GrigliaGruppi()
{
    const auto& m = ProgOr(Stato());
    const int righe[] = {m.intNumEnti, m.intNumRonde, m.intNumTecno, m.intNumCoAccessi};
    const int limite[] = {25, 25, 25, 33};
    QStringList testi;
    for (int s = 0; s < qMin(righe[intTipoGruppo], limite[intTipoGruppo]); ++s) testi << Riga_Gruppo(s);
    Riempi_Griglia(Grid1[size_t(intTipoGruppo)], testi, {}, {0});
    Larghezza_Contenuta(Grid1[size_t(intTipoGruppo)]);
    // No row is chosen after a refill. ChkSettore_Click, TxtNomeGruppo_Change and CmdConfOut_Click
    // test for a negative value and then write nothing to the model.
    intRigaGriglia = -1;
}

void FrmProgOr::Grid1_Click(int k, int riga)
{
    QTableWidget* g = Grid1[size_t(k)];
    const QString numero = Testo_Cella(g, riga, 0);
    if (numero.isEmpty()) return;
    // The slot comes from the number shown in the row, so "7" means index 6. The editing methods
    // use intRigaGriglia both as index into the model and as grid row, so the two must go on
    // matching.
    const int slot = numero.toInt() - 1;
    if (k == 0) {
        Scrivi_Messaggio(Leggi_Dizionario(592));
        findChild<QLabel*>(QStringLiteral("Label9"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
        intRigaGriglia = slot;
        Picture3->setVisible(false);
        Picture1->setVisible(true);
        Visual_Settori();
    } else if (k == 2) {
        // The names are read before anything is changed. If the read fails or there are no
        // outputs, the method leaves with the earlier choice of group and the open panels as they
        // were.
        const NomiImpianto nomi(Impianto().strCodiceImp, QStringLiteral("FrmProgOr.grid1_Click"));
        if (!nomi.letto) return;
        if (nomi.uscite.isEmpty()) {
            Scrivi_Messaggio(T(521));
            return;
        }
        Scrivi_Messaggio(Leggi_Dizionario(592));
        findChild<QLabel*>(QStringLiteral("Label22"))->setText(T(150) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
        intRigaGriglia = slot;
        LstOut->clear();
        LstOut->addItems(nomi.uscite);
        LstOut->setEnabled(false);
        // The slots are taken from the stored group: a pick not confirmed on another group is gone.
        const QByteArray& dati = ProgOr(Stato()).aTecno[size_t(slot)].Dati;
        for (int s = 0; s < kSlotGruppo; ++s) {
            aUsciteTecno[size_t(s)] = Leggi_UscitaTecno(dati, s);
            LblOut[size_t(s)]->setText(Testo_Cella(g, riga, s + 2));
            Colora(LblOut[size_t(s)], Colore::Finestra);
        }
        intColonnaSel = -1;
        TxtNomeTec->setText(ProgOr(Stato()).aTecno[size_t(slot)].Nomina.trimmed());
        CmdConfOut->setEnabled(false);
        CmdCancella->setEnabled(false);
        Picture1->setVisible(false);
        Picture3->setVisible(true);
    }
}

void FrmProgOr::Visual_Settori()
{
    const EnteRec& e = ProgOr(Stato()).aEnti[size_t(intRigaGriglia)];
    for (int i = 0; i < 24; ++i) {
        // Bit i is sector i + 1: a mask of 5 checks boxes 1 and 3. Boxes beyond the installation's
        // sectors are shown unchecked and disabled whatever the record holds.
        ChkSettore[size_t(i)]->setChecked(i < Max_Settori(Stato()) && (e.Settori & (1 << i)));
        ChkSettore[size_t(i)]->setEnabled(i < Max_Settori(Stato()));
    }
    TxtNomeGruppo->setText(e.Nomina.trimmed());
}

void FrmProgOr::ChkSettore_Click()
{
    if (intRigaGriglia < 0 || intTipoGruppo != 0) return;
    EnteRec& e = ProgOr(Stato()).aEnti[size_t(intRigaGriglia)];
    // With 8 sectors and a stored mask of 0x105 the start value is 0x100; boxes 1 and 2 checked
    // then give 0x103. The bits kept here are those whose boxes are disabled.
    qint32 maschera = e.Settori & ~((1 << Max_Settori(Stato())) - 1);  // sectors beyond the installation's stay
    for (int i = 0; i < Max_Settori(Stato()); ++i)
        if (ChkSettore[size_t(i)]->isChecked()) maschera |= 1 << i;
    e.Settori = maschera;
    if (QTableWidgetItem* c = Grid1[0]->item(intRigaGriglia, 2)) c->setText(Testo_Settori(maschera, Max_Settori(Stato())));
}

void FrmProgOr::TxtNomeGruppo_Change()
{
    const QString t = TxtNomeGruppo->text();
    const QString s = QString(t).remove(QRegularExpression(QStringLiteral("^ +")));
    if (s != t) TxtNomeGruppo->setText(s);
    if (intRigaGriglia < 0 || intTipoGruppo != 0) return;
    ProgOr(Stato()).aEnti[size_t(intRigaGriglia)].Nomina = Nome_Fisso16(s);
    if (QTableWidgetItem* c = Grid1[0]->item(intRigaGriglia, 1)) c->setText(Nome_Fisso16(s));
}

void FrmProgOr::LblOut_Click(int j)
{
    intColonnaSel = j;
    LstOut->setEnabled(true);
    CmdConfOut->setEnabled(true);
    CmdCancella->setEnabled(!LblOut[size_t(j)]->text().isEmpty());
    Colora_Scelto(LblOut, j, Colore::Finestra);
}

void FrmProgOr::LstOut_Click()
{
    if (intColonnaSel < 0 || intColonnaSel >= kSlotGruppo || !LstOut->currentItem()) return;
    const QString voce = LstOut->currentItem()->text();
    const auto u = Leggi_CodiceUscita(voce);
    if (!u || !Entra_Uscita(*u)) {
        Rifiuta(515);
        return;
    }
    aUsciteTecno[size_t(intColonnaSel)] = *u;
    LblOut[size_t(intColonnaSel)]->setText(voce);
}

void FrmProgOr::CmdConfOut_Click()
{
    if (intRigaGriglia < 0 || intTipoGruppo != 2) return;
    if (intColonnaSel >= 0 && intColonnaSel < kSlotGruppo) Colora(LblOut[size_t(intColonnaSel)], Colore::Finestra);
    LstOut->setEnabled(false);
    TecnoRec& t = ProgOr(Stato()).aTecno[size_t(intRigaGriglia)];
    // All slots are written, not just the chosen one, so picks made on several labels are stored
    // by one confirmation. An empty label stores a default UscitaTecno, as the clear button does
    // in the working copy.
    for (int s = 0; s < kSlotGruppo; ++s)
        Scrivi_UscitaTecno(t.Dati, s, LblOut[size_t(s)]->text().isEmpty() ? UscitaTecno{} : aUsciteTecno[size_t(s)]);
    t.Nomina = Nome_Fisso16(TxtNomeTec->text());
    QTableWidget* g = Grid1[2];
    // Read back from the model, so the row shows what was stored. Column 0 is left alone because
    // the number does not change, and the trailing tab of Riga_Gruppo makes one field more than
    // there are columns, hence the two limits.
    const QStringList celle = Riga_Gruppo(intRigaGriglia).split(QLatin1Char('\t'));
    for (int c = 1; c < g->columnCount() && c < celle.size(); ++c)
        if (QTableWidgetItem* i = g->item(intRigaGriglia, c)) i->setText(celle[c]);
}
