// The time programmer's tabs 2 and 3: the day type of each weekday of a week type, and the exceptions.

#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Dizionario.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace finestra_progor;

// ---- Tab 2: week types -------------------------------------------------------------------------------------

void FrmProgOr::Crea_SetTipo(QWidget* tab)
{
    // Grid on the left, the hidden panel Picture4 on the right. A click on a row opens the panel
    // through Grid2_Click, a click on a weekday label arms the list, and CmdConfSet_Click writes
    // the week.
    auto* h = new QHBoxLayout(tab);
    // Two columns, number and name, come before the weekdays, so weekday d sits in grid column d +
    // 2. Grid2_Click and CmdConfSet_Click count on that offset.
    QStringList intestazioni{T(111), T(24)};
    for (int d = 0; d < 7; ++d) intestazioni << T(694 + d);
    Grid2 = Crea_Griglia(tab, "Grid2", intestazioni, {700, 1700, 1500, 1500, 1500, 1500, 1500, 1500, 1500});
    h->addWidget(Grid2, 1);
    connect(Grid2, &QTableWidget::cellClicked, this, [this](int riga, int) { Grid2_Click(riga); });
    Invio_Griglia(Grid2, [this](int riga, int) { Grid2_Click(riga); });
    // The range test is needed because intColonnaSel is -1 until a weekday is chosen, and the
    // exceptions tab uses the same member for its slot index.
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this] {
        Picture4->setVisible(false);
        if (intColonnaSel >= 0 && intColonnaSel < 7) Colora(LblSet[size_t(intColonnaSel)], Colore::Finestra);
    });
    Picture4 = Nome(new QGroupBox(tab), "Picture4");
    auto* g = new QGridLayout(Picture4);
    g->addWidget(Nome(new QLabel(Picture4), "Label26"), 0, 0, 1, 2);
    for (int d = 0; d < 7; ++d) {
        // Object names carry the grid column, the array the weekday: weekday 0 has the number 2 in
        // its names and index 0 in LblSet.
        g->addWidget(Nome(new QLabel(T(694 + d), Picture4), N("Label25", d + 2)), d + 1, 0);
        LblSet[size_t(d)] = Nome(new EtichettaCliccabile(Picture4), N("LblSet", d + 2));
        LblSet[size_t(d)]->setFrameShape(QFrame::Panel);
        LblSet[size_t(d)]->setMinimumWidth(130);
        g->addWidget(LblSet[size_t(d)], d + 1, 1);
        connect(LblSet[size_t(d)], &EtichettaCliccabile::clic, this, [this, d] { LblSet_Click(d); });
    }
    g->addWidget(Nome(new QLabel(Picture4), "Label27"), 8, 0, 1, 2);
    LstSet = Nome(new QListWidget(Picture4), "LstSet");
    g->addWidget(LstSet, 9, 0, 1, 2);
    CmdConfSet = Nome(new QPushButton(Picture4), "CmdConfSet");
    g->addWidget(CmdConfSet, 10, 1);
    Picture4->setVisible(false);
    h->addWidget(Picture4);
    // A pick changes the working copy aTipologiaGiorno and the label, not the programme, which
    // waits for CmdConfSet_Click. The list row can serve as the day type's index because
    // Grid2_Click fills the list in the order of aTipologie.
    connect(LstSet, &QListWidget::itemClicked, this, [this] {
        if (intColonnaSel < 0 || intColonnaSel > 6 || LstSet->currentRow() < 0) return;
        aTipologiaGiorno[size_t(intColonnaSel)] = LstSet->currentRow();
        LblSet[size_t(intColonnaSel)]->setText(LstSet->currentItem()->text());
    });
    connect(CmdConfSet, &QPushButton::clicked, this, &FrmProgOr::CmdConfSet_Click);
}

void FrmProgOr::Crea_Eccezioni(QWidget* tab)
{
    auto* h = new QHBoxLayout(tab);
    QStringList intestazioni{T(111), T(24)};
    QList<int> larghezze{700, 1700};
    // Slot s, counted from 0, sits in column s + 2 and is numbered s + 1 in its heading.
    for (int s = 0; s < kSlotEccezioni; ++s) {
        intestazioni << QStringLiteral("%1 %2: %3").arg(T(67), T(36)).arg(s + 1);
        larghezze << 2800;
    }
    Grid3 = Crea_Griglia(tab, "Grid3", intestazioni, larghezze);
    // Single cells are selected, not whole rows, because the column clicked decides which slot is
    // edited.
    Grid3->setSelectionBehavior(QAbstractItemView::SelectItems);
    h->addWidget(Grid3, 1);
    connect(Grid3, &QTableWidget::cellClicked, this, &FrmProgOr::Grid3_Click);
    Invio_Griglia(Grid3, [this](int riga, int colonna) { Grid3_Click(riga, colonna); });
    connect(Grid3, &QTableWidget::cellDoubleClicked, this, [this] { Picture5->setVisible(false); });
    Picture5 = Nome(new QGroupBox(tab), "Picture5");
    auto* g = new QGridLayout(Picture5);
    g->addWidget(Nome(new QLabel(Picture5), "Label29"), 0, 0, 1, 3);
    g->addWidget(Nome(new QLabel(Picture5), "Label35"), 1, 0, 1, 3);
    auto* fra = Nome(new QGroupBox(Picture5), "FraTipoEcc");
    auto* hf = new QHBoxLayout(fra);
    for (int i = 0; i < 2; ++i) {
        OptTipo[size_t(i)] = Nome(new QRadioButton(fra), N("OptTipo", i));
        hf->addWidget(OptTipo[size_t(i)]);
        // Option 0 is a single day, option 1 a range; the fields for the last day open with the
        // range alone. Qt sends clicked for the user's action and not for setChecked, so
        // Grid3_Click has to set these same widgets itself.
        connect(OptTipo[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            intTipoEcc = i;
            TxtDataF[0]->setEnabled(i == 1);
            TxtDataF[1]->setEnabled(i == 1);
            // The label is looked up by its object name and used without a test, so the name must
            // stay the same here, in Grid3_Click and where the label is created.
            findChild<QLabel*>(QStringLiteral("Label36"))->setVisible(i == 1);
        });
    }
    g->addWidget(fra, 2, 0, 1, 3);
    // The day and month columns under their headings; the first day on the first row, the last below it.
    g->addWidget(Nome(new QLabel(Picture5), "Label31"), 3, 1);
    g->addWidget(Nome(new QLabel(Picture5), "Label32"), 3, 2);
    g->addWidget(Nome(new QLabel(Picture5), "Label30"), 4, 0);
    g->addWidget(Nome(new QLabel(Picture5), "Label36"), 5, 0);
    // Index 0 is the day and index 1 the month, in both pairs of fields.
    for (int i = 0; i < 2; ++i) {
        TxtData[size_t(i)] = Nome(new QLineEdit(Picture5), N("TxtData", i));
        TxtDataF[size_t(i)] = Nome(new QLineEdit(Picture5), N("TxtDataF", i));
        for (QLineEdit* b : {TxtData[size_t(i)], TxtDataF[size_t(i)]}) {
            b->setMaxLength(2);
            new FiltroTasti(b, FiltroTasti::GiornoMese);
        }
        g->addWidget(TxtData[size_t(i)], 4, 1 + i);
        g->addWidget(TxtDataF[size_t(i)], 5, 1 + i);
    }
    g->addWidget(Nome(new QLabel(Picture5), "Label28"), 6, 0);
    LblTipoEcc = Nome(new QLabel(Picture5), "LblTipoEcc");
    LblTipoEcc->setFrameShape(QFrame::Panel);
    g->addWidget(LblTipoEcc, 6, 1, 1, 2);
    LstEcc = Nome(new QListWidget(Picture5), "LstEcc");
    g->addWidget(LstEcc, 7, 0, 1, 3);
    CmdEcc = Nome(new QPushButton(Picture5), "CmdEcc");
    CmdCancEcc = Nome(new QPushButton(Picture5), "CmdCancEcc");
    g->addWidget(CmdEcc, 8, 1);
    g->addWidget(CmdCancEcc, 8, 2);
    Picture5->setVisible(false);
    h->addWidget(Picture5);
    // The row chosen is the index of the day type, as on tab 2; it is held in intTipologiaEcc
    // until CmdEcc_Click stores it.
    connect(LstEcc, &QListWidget::itemClicked, this, [this] {
        intTipologiaEcc = LstEcc->currentRow();
        LblTipoEcc->setText(LstEcc->currentItem()->text());
    });
    connect(CmdEcc, &QPushButton::clicked, this, &FrmProgOr::CmdEcc_Click);
    // This button empties the form and raises booCancellaEcc, but the slot keeps its content until
    // CmdEcc is pressed. A click on a slot lowers the flag again.
    connect(CmdCancEcc, &QPushButton::clicked, this, [this] {
        Deseleziona(OptTipo[0]);
        Deseleziona(OptTipo[1]);
        for (QLineEdit* b : {TxtData[0], TxtData[1], TxtDataF[0], TxtDataF[1]}) b->clear();
        LblTipoEcc->clear();
        booCancellaEcc = true;
    });
}

void FrmProgOr::Riempi_GrigliaSetTipo()
{
    // Builds one tab-separated line per entity, 25 at most, and hands them all to the grid
    // together.
    const auto& m = ProgOr(Stato());
    QStringList righe;
    for (int e = 0; e < m.intNumEnti && e < 25; ++e) {
        const auto& s = m.aSettimanaTipo[size_t(e)];
        // A stored number of 0 is replaced by the position: the entity at e = 4 shows 5.
        // Grid2_Click later takes 1 from the number shown to get back to the array index.
        QString r = QStringLiteral("%1\t%2\t").arg(s.NumeroEnte ? s.NumeroEnte : e + 1).arg(s.Nomina);
        for (int d = 0; d < 7; ++d) {
            const int t = Tipologia_Settimana(s.Dati, d);
            // An index outside the table gives an empty cell, but the tab is still added; without
            // it the following weekdays would slide one column to the left.
            r += (t >= 0 && t < kNumTipologie ? m.aTipologie[size_t(t)].Tipologia : QString()) + QLatin1Char('\t');
        }
        righe << r;
    }
    Riempi_Griglia(Grid2, righe, {}, {0});
    Larghezza_Contenuta(Grid2);
}

void FrmProgOr::Grid2_Click(int riga)
{
    // Opens the panel on the entity of the row clicked. A row without a number has no entity
    // behind it and leaves the panel as it is.
    const QString numero = Testo_Cella(Grid2, riga, 0);
    if (numero.isEmpty()) return;
    const auto& m = ProgOr(Stato());
    Scrivi_Messaggio(Leggi_Dizionario(592));
    findChild<QLabel*>(QStringLiteral("Label26"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
    // The index comes from the number shown, so number 7 gives index 6. The exceptions tab writes
    // the same member, so it belongs to the last row clicked on either tab.
    intRigaGriglia = numero.toInt() - 1;
    LstSet->clear();
    // Day types with a blank name are added too: skipping one would shift the rows, and LstSet's
    // row is stored as the index.
    for (const auto& t : m.aTipologie) LstSet->addItem(t.Tipologia.trimmed());
    LstSet->setEnabled(false);
    // The week shown is the stored one: a day type chosen on another row and not confirmed is dropped.
    for (int d = 0; d < 7; ++d) {
        aTipologiaGiorno[size_t(d)] = Tipologia_Settimana(m.aSettimanaTipo[size_t(intRigaGriglia)].Dati, d);
        LblSet[size_t(d)]->setText(Testo_Cella(Grid2, riga, d + 2));
        Colora(LblSet[size_t(d)], Colore::Finestra);
    }
    // No weekday is chosen yet, so CmdConfSet_Click does nothing and the list stays locked until
    // LblSet_Click.
    intColonnaSel = -1;
    Picture4->setVisible(true);
}

void FrmProgOr::LblSet_Click(int i)
{
    // The weekday chosen here is the one the next pick from LstSet will change.
    intColonnaSel = i;
    LstSet->setEnabled(true);
    Colora_Scelto(LblSet, i, Colore::Finestra);
}

void FrmProgOr::CmdConfSet_Click()
{
    // Nothing to confirm until a weekday of the entity shown is chosen.
    if (intRigaGriglia < 0 || intRigaGriglia >= 25 || intColonnaSel < 0 || intColonnaSel > 6) return;
    // The whole week is written in one go, so all seven days need a valid type, even those not
    // touched. One stored day with an index out of range is enough to refuse the confirmation,
    // with the programme unchanged.
    for (int d = 0; d < 7; ++d)
        if (aTipologiaGiorno[size_t(d)] < 0 || aTipologiaGiorno[size_t(d)] >= kNumTipologie) {
            Rifiuta(23);
            return;
        }
    // The list locks again until another weekday is clicked, while intColonnaSel keeps the last
    // one.
    Colora(LblSet[size_t(intColonnaSel)], Colore::Finestra);
    LstSet->setEnabled(false);
    // The week packs into the first four characters; the rest of the field is blank.
    QByteArray dati(kLungSettimana, ' ');
    // The week is packed into a new buffer rather than into the stored one, so nothing of the
    // previous field survives.
    for (int d = 0; d < 7; ++d) Imposta_TipologiaSettimana(dati, d, aTipologiaGiorno[size_t(d)]);
    ProgOr(Stato()).aSettimanaTipo[size_t(intRigaGriglia)].Dati = dati;
    // The row shows the week stored; the panel stays open for the next weekday.
    const auto& m = ProgOr(Stato());
    // QTableWidget returns null for a cell that holds no item, hence the test. The types used as
    // indexes here were checked above.
    for (int d = 0; d < 7; ++d)
        if (QTableWidgetItem* c = Grid2->item(intRigaGriglia, d + 2)) c->setText(m.aTipologie[size_t(aTipologiaGiorno[size_t(d)])].Tipologia);
}

// ---- Tab 3: exceptions -------------------------------------------------------------------------------------

namespace {

int Numero_Box(const QLineEdit* b)
{
    // Empty or unreadable text gives -1, which is no day or month: "05" gives 5, "" gives -1.
    bool ok = false;
    const int n = b->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}
}  // namespace

QString FrmProgOr::Testo_Eccezione(const Eccezione& e) const
{
    // Indexed by the kind of slot: 0 a single day, 1 the first day of a range, 2 its last. Another
    // kind gets no prefix. A slot of kind 0 for day 24 of month 12 reads as text 68, then /24-12/
    // and the day type's name.
    static const int prefissi[] = {68, 70, 71};
    const QString tipologia = e.tipologia >= 0 && e.tipologia < kNumTipologie ? ProgOr(Stato()).aTipologie[size_t(e.tipologia)].Tipologia : QString();
    const QString prefisso = e.tipo >= 0 && e.tipo <= 2 ? T(prefissi[e.tipo]) + QLatin1Char('/') : QString();
    return prefisso + Due(e.giorno) + QLatin1Char('-') + Due(e.mese) + QLatin1Char('/') + tipologia;
}

void FrmProgOr::Riempi_GrigliaEccezioni()
{
    // Same layout as Riempi_GrigliaSetTipo, with slots in place of weekdays. A free slot leaves
    // its cell empty but keeps its tab, so the later slots stay under their headings.
    const auto& m = ProgOr(Stato());
    QStringList righe;
    for (int e = 0; e < m.intNumEnti && e < 25; ++e) {
        const auto& r = m.aEccezioni[size_t(e)];
        QString t = QStringLiteral("%1\t%2\t").arg(r.NumeroEnte ? r.NumeroEnte : e + 1).arg(r.Nomina);
        for (int s = 0; s < kSlotEccezioni; ++s) {
            const Eccezione x = Leggi_Eccezione(r.Dati, s);
            if (!x.libera) t += Testo_Eccezione(x);
            t += QLatin1Char('\t');
        }
        righe << t;
    }
    Riempi_Griglia(Grid3, righe, {}, {0});
    Larghezza_Contenuta(Grid3);
}

void FrmProgOr::Grid3_Click(int riga, int colonna)
{
    // Opens the panel on one slot of one entity. Columns 0 and 1 hold the number and the name, not
    // slots, so a click there is ignored.
    const QString numero = Testo_Cella(Grid3, riga, 0);
    if (colonna < 2 || numero.isEmpty()) return;
    const auto& m = ProgOr(Stato());
    // A cancellation prepared on another slot and not confirmed must not carry over to this one.
    booCancellaEcc = false;
    intColonnaSel = colonna - 2;
    intRigaGriglia = numero.toInt() - 1;
    LstEcc->clear();
    for (const auto& t : m.aTipologie) LstEcc->addItem(t.Tipologia.trimmed());
    findChild<QLabel*>(QStringLiteral("Label29"))->setText(T(715) + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + numero);
    auto* label35 = findChild<QLabel*>(QStringLiteral("Label35"));
    auto* fra = findChild<QGroupBox*>(QStringLiteral("FraTipoEcc"));
    const QByteArray& dati = m.aEccezioni[size_t(intRigaGriglia)].Dati;
    const Eccezione x = Leggi_Eccezione(dati, intColonnaSel);
    // A slot of kind 3, as the panel sent it, is shown alone: neither a single day nor an end of a range.
    const bool periodo = x.tipo == 1 || x.tipo == 2;
    for (QLineEdit* b : {TxtData[0], TxtData[1], TxtDataF[0], TxtDataF[1]}) b->clear();
    // Qt does not let setChecked(false) clear the checked button of an exclusive group, so both
    // options go through Deseleziona.
    Deseleziona(OptTipo[0]);
    Deseleziona(OptTipo[1]);
    if (!x.libera) {
        Scrivi_Messaggio(Leggi_Dizionario(592));
        // The kind of an occupied slot is locked: turning half a range into a single day would
        // leave the other half alone. To change the kind, the slot is cancelled first.
        fra->setEnabled(false);
        CmdCancEcc->setEnabled(true);
        intTipologiaEcc = x.tipologia;
        intTipoEcc = x.tipo;
        LblTipoEcc->setText(x.tipologia >= 0 && x.tipologia < kNumTipologie ? m.aTipologie[size_t(x.tipologia)].Tipologia.trimmed() : QString());
        // A range fills two neighbouring slots, so the other end is read from the right for kind 1
        // and from the left for kind 2. At the edge of the table both ends stay equal to the slot
        // itself.
        Eccezione primo = x, ultimo = x;
        if (x.tipo == 1 && intColonnaSel + 1 < kSlotEccezioni) ultimo = Leggi_Eccezione(dati, intColonnaSel + 1);
        if (x.tipo == 2 && intColonnaSel > 0) primo = Leggi_Eccezione(dati, intColonnaSel - 1);
        // A slot of kind 3 marks neither option, so CmdEcc_Click refuses to rewrite it, but it can
        // still be cancelled.
        if (x.tipo <= 2) OptTipo[x.tipo == 0 ? 0 : 1]->setChecked(true);
        TxtDataF[0]->setEnabled(periodo);
        TxtDataF[1]->setEnabled(periodo);
        findChild<QLabel*>(QStringLiteral("Label36"))->setVisible(periodo);
        intTipoEcc = x.tipo;
        // Both halves of a range show the same pair of numbers: slot index 2 of kind 1 gives 3-4,
        // and slot index 3 of kind 2 gives 3-4 as well.
        label35->setText(!periodo ? T(67) + QLatin1Char(' ') + QString::number(intColonnaSel + 1)
                                     : T(337) + QLatin1Char(' ') + QString::number(intColonnaSel + (x.tipo == 1 ? 1 : 0)) +
                                           QLatin1Char('-') + QString::number(intColonnaSel + (x.tipo == 1 ? 2 : 1)));
        TxtData[0]->setText(Due(primo.giorno));
        TxtData[1]->setText(Due(primo.mese));
        if (periodo) {
            TxtDataF[0]->setText(Due(ultimo.giorno));
            TxtDataF[1]->setText(Due(ultimo.mese));
        }
    } else {
        label35->setText(T(67) + QLatin1Char(' ') + QString::number(intColonnaSel + 1));
        CmdCancEcc->setEnabled(false);
        fra->setEnabled(true);
        // A new range needs this slot and the next, so the option is offered only when the next
        // one exists and is free. On the last slot it is off.
        const bool destraLibera = intColonnaSel + 1 < kSlotEccezioni && Leggi_Eccezione(dati, intColonnaSel + 1).libera;
        OptTipo[1]->setEnabled(destraLibera);
        TxtDataF[0]->setEnabled(false);
        TxtDataF[1]->setEnabled(false);
        LblTipoEcc->clear();
        // With -1 the day type must be picked before anything is stored. A click on an option then
        // sets the kind to 0 or 1, not 2, so a new range starts at this slot.
        intTipoEcc = intTipologiaEcc = -1;
    }
    Picture5->setVisible(true);
}

void FrmProgOr::CmdEcc_Click()
{
    // Both indexes are shared with tab 2, so they are checked against this tab's own limits before
    // use.
    if (intRigaGriglia < 0 || intRigaGriglia >= 25 || intColonnaSel < 0 || intColonnaSel >= kSlotEccezioni) return;
    QByteArray& dati = ProgOr(Stato()).aEccezioni[size_t(intRigaGriglia)].Dati;
    const int s = intColonnaSel;
    if (booCancellaEcc) {
        Scrivi_Eccezione(dati, s, Eccezione{});
        // A range goes as a whole: kind 1 chosen at slot 2 clears 2 and 3, kind 2 chosen at slot 3
        // clears 3 and 2. intTipoEcc is still the stored kind, because the options are locked on
        // an occupied slot.
        if (intTipoEcc == 1 && s + 1 < kSlotEccezioni) Scrivi_Eccezione(dati, s + 1, Eccezione{});
        if (intTipoEcc == 2 && s > 0) Scrivi_Eccezione(dati, s - 1, Eccezione{});
    } else {
        const bool periodo = OptTipo[1]->isChecked();
        if ((!periodo && !OptTipo[0]->isChecked()) || intTipologiaEcc < 0) {
            Rifiuta(23);
            return;
        }
        const int g = Numero_Box(TxtData[0]), me = Numero_Box(TxtData[1]);
        const int gf = Numero_Box(TxtDataF[0]), mf = Numero_Box(TxtDataF[1]);
        // The last day is checked only for a range. The two dates are not compared with each
        // other, so the order of 24-12 and 06-01 is no ground for refusal here.
        if (!Controlla_Data(g, me) || (periodo && !Controlla_Data(gf, mf))) {
            Rifiuta(701);
            return;
        }
        if (!periodo) {
            // The values are, in order: free flag, kind, day, month, day type.
            Scrivi_Eccezione(dati, s, {false, 0, g, me, intTipologiaEcc});
        } else {
            // A new range, or one chosen by its first slot, takes this slot and the next; one chosen by its
            // last slot, this and the one before.
            const int primo = intTipoEcc == 2 ? s - 1 : s;
            // The pair must fit in the table, and this is settled before either half is written,
            // so a refusal leaves no half range.
            if (primo < 0 || primo + 1 >= kSlotEccezioni) {
                Rifiuta(23);
                return;
            }
            // Both halves carry the same day type and lie side by side, first day then last;
            // Grid3_Click and the cancellation find one from the other by that order.
            Scrivi_Eccezione(dati, primo, {false, 1, g, me, intTipologiaEcc});
            Scrivi_Eccezione(dati, primo + 1, {false, 2, gf, mf, intTipologiaEcc});
        }
    }
    Picture5->setVisible(false);
    // The grid is rebuilt whole, since one confirmation can change two cells.
    Riempi_GrigliaEccezioni();
}
