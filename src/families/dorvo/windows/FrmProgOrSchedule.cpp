// The time programmer's tabs 4 to 6: the commands of an entity's day type, of a temporary day and of the
// current day, each edited through its command entry panel.

#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Attese.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "shell/FrmMsgBox.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace finestra_progor;

// ---- Tabs 4 to 6: schedules --------------------------------------------------------------------------------

namespace {
// The head of a schedule tab: number box, show and cancel buttons.
QHBoxLayout* Testa_Schedule(QWidget* tab, const char* etichetta, QLineEdit*& box, const char* nomeBox,
                            std::array<QPushButton*, 2>& pulsanti, const char* nomePulsanti)
{
    // The box and the two buttons are handed back through the references, so each tab keeps its
    // own in its members; the layout is returned so that the tab can add its labels behind them.
    auto* h = new QHBoxLayout;
    h->addWidget(Nome(new QLabel(tab), etichetta));
    box = Nome(new QLineEdit(tab), nomeBox);
    box->setMaxLength(2);
    box->setMaximumWidth(50);
    new FiltroTasti(box, FiltroTasti::Cifre);
    h->addWidget(box);
    for (int i = 0; i < 2; ++i) {
        pulsanti[size_t(i)] = Nome(new QPushButton(tab), N(nomePulsanti, i));
        h->addWidget(pulsanti[size_t(i)]);
    }
    return h;
}
// Makes the grid that the three tabs share: number, time, kind and target. Griglia_Click reads
// column 0 as the slot and column 1 as the time, so these positions have to stay.
QTableWidget* Griglia_Schedule(QWidget* tab, const char* nome)
{
    auto* g = Crea_Griglia(tab, nome, {T(36), T(116), T(716), T(717)}, {650, 500, 2180, 1650});
    return g;
}
}  // namespace

void FrmProgOr::Crea_Comandi(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label34", TxtNumEnte, "TxtNumEnte", CmdVisualizza, "CmdVisualizza");
    LblNomeEnte = Nome(new QLabel(tab), "LblNomeEnte");
    testa->addWidget(LblNomeEnte, 1);
    v->addLayout(testa);
    FraTipol = Nome(new QGroupBox(tab), "FraTipol");
    auto* ht = new QHBoxLayout(FraTipol);
    for (int t = 0; t < kNumTipologie; ++t) {
        OptTipol[size_t(t)] = Nome(new QRadioButton(FraTipol), N("OptTipol", t));
        ht->addWidget(OptTipol[size_t(t)]);
        connect(OptTipol[size_t(t)], &QRadioButton::clicked, this, [this, t] { OptTipol_Click(t); });
    }
    // The day types open when CmdVisualizza_Click has accepted an entity, since a type alone does
    // not name a list of commands.
    FraTipol->setEnabled(false);
    v->addWidget(FraTipol);
    auto* h = new QHBoxLayout;
    Grid4 = Griglia_Schedule(tab, "Grid4");
    h->addWidget(Grid4, 1);
    // The names are matched by position, so their order has to follow the fields of
    // PannelloComando::Nomi. The last value sets listeMute, which Picture9 does not give.
    Picture6 = new PannelloComando(tab, {"Picture6", "CmbComandi", "CmbOutCom", "Label40", "TxtNumGruppo", "Label39", "PctAtt",
                                         "OptAtt", "TxtOraC", "CmdComando", "Label37", "Label38", true}, Stato());
    h->addWidget(Picture6);
    v->addLayout(h, 1);
    // textChanged fires for typing and for clear() alike, so Azzera_Tab(4) runs as soon as the
    // number differs from the one whose commands were shown. OptTipol_Click enables the cancel
    // button again.
    connect(TxtNumEnte, &QLineEdit::textChanged, this, [this](const QString& t) {
        Azzera_Tab(4);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisualizza[1]->setEnabled(false);
        } else {
            CmdVisualizza[0]->setEnabled(false);
        }
    });
    connect(CmdVisualizza[0], &QPushButton::clicked, this, [this] { CmdVisualizza_Click(0); });
    connect(CmdVisualizza[1], &QPushButton::clicked, this, [this] { CmdVisualizza_Click(1); });
    Collega_Griglia(Grid4, Picture6, true);
    // One confirmation method serves the three tabs; the member function passed here tells it in
    // which list of the model the chosen slot lies.
    connect(Picture6->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid4, Picture6, &FrmProgOr::Slot_Comandi); });
    connect(Picture6->CmdComando[1], &QPushButton::clicked, Picture6, &PannelloComando::Svuota);
}

void FrmProgOr::Crea_Temporaneo(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label44", TxtNumTemp, "TxtNumTemp", CmdVisTemp, "CmdVisTemp");
    testa->addStretch(1);
    v->addLayout(testa);
    Picture10 = Nome(new QGroupBox(tab), "Picture10");
    auto* hd = new QHBoxLayout(Picture10);
    hd->addWidget(Nome(new QLabel(Picture10), "Label46"));
    TxtDataTemp = Nome(new QLineEdit(Picture10), "TxtDataTemp");
    TxtDataTemp->setMaxLength(5);
    new FiltroTasti(TxtDataTemp, FiltroTasti::DataTemp);
    hd->addWidget(TxtDataTemp);
    hd->addWidget(Nome(new QLabel(Picture10), "Label45"));
    TxtEnteTemp = Nome(new QLineEdit(Picture10), "TxtEnteTemp");
    TxtEnteTemp->setMaxLength(2);
    new FiltroTasti(TxtEnteTemp, FiltroTasti::Cifre);
    hd->addWidget(TxtEnteTemp);
    for (int i = 0; i < 3; ++i) {
        CmdCopiaTemp[size_t(i)] = Nome(new QPushButton(Picture10), N("CmdCopiaTemp", i));
        hd->addWidget(CmdCopiaTemp[size_t(i)]);
        connect(CmdCopiaTemp[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdCopiaTemp_Click(i); });
    }
    hd->addStretch(1);
    Picture10->setVisible(false);
    v->addWidget(Picture10);
    FraSelComT = Nome(new QGroupBox(tab), "FraSelComT");
    auto* hc = new QHBoxLayout(FraSelComT);
    hc->addWidget(Nome(new QLabel(FraSelComT), "Label53"));
    TxtEnteCopia = Nome(new QLineEdit(FraSelComT), "TxtEnteCopia");
    TxtEnteCopia->setMaxLength(2);
    TxtEnteCopia->setMaximumWidth(50);
    new FiltroTasti(TxtEnteCopia, FiltroTasti::Cifre);
    hc->addWidget(TxtEnteCopia);
    auto* fra = Nome(new QGroupBox(FraSelComT), "FraTipolT");
    auto* hf = new QHBoxLayout(fra);
    for (int t = 0; t < kNumTipologie; ++t) {
        OptTipolT[size_t(t)] = Nome(new QRadioButton(fra), N("OptTipolT", t));
        hf->addWidget(OptTipolT[size_t(t)]);
        connect(OptTipolT[size_t(t)], &QRadioButton::clicked, this, [this, t] { intTipologiaCopia = t; });
    }
    hc->addWidget(fra, 1);
    for (int i = 0; i < 2; ++i) {
        CmdConfCopia[size_t(i)] = Nome(new QPushButton(FraSelComT), N("CmdConfCopia", i));
        hc->addWidget(CmdConfCopia[size_t(i)]);
        connect(CmdConfCopia[size_t(i)], &QPushButton::clicked, this, [this, i] { CmdConfCopia_Click(i); });
    }
    FraSelComT->setVisible(false);
    v->addWidget(FraSelComT);
    auto* h = new QHBoxLayout;
    Grid5 = Griglia_Schedule(tab, "Grid5");
    h->addWidget(Grid5, 1);
    Picture9 = new PannelloComando(tab, {"Picture9", "CmbComandiT", "CmbOutComT", "Label49", "TxtNGruppoT", "Label50", "PctAttT",
                                         "OptAttT", "TxtOraT", "CmdComTem", "Label52", "Label51"}, Stato());
    h->addWidget(Picture9);
    v->addLayout(h, 1);
    connect(TxtNumTemp, &QLineEdit::textChanged, this, [this](const QString& t) {
        Azzera_Tab(5);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisTemp[1]->setEnabled(false);
        } else {
            CmdVisTemp[0]->setEnabled(false);
        }
    });
    connect(CmdVisTemp[0], &QPushButton::clicked, this, [this] { CmdVisTemp_Click(0); });
    connect(CmdVisTemp[1], &QPushButton::clicked, this, [this] { CmdVisTemp_Click(1); });
    // With false here a double click on this grid gets no handler of its own, so the panel opened
    // by the first click stays open.
    Collega_Griglia(Grid5, Picture9, false);
    connect(Picture9->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid5, Picture9, &FrmProgOr::Slot_Temporaneo); });
    connect(Picture9->CmdComando[1], &QPushButton::clicked, Picture9, &PannelloComando::Svuota);
}

void FrmProgOr::Crea_Corrente(QWidget* tab)
{
    auto* v = new QVBoxLayout(tab);
    auto* testa = Testa_Schedule(tab, "Label17", TxtNEnteG, "TxtNEnteG", CmdVisCorrente, "CmdVisCorrente");
    testa->addWidget(Nome(new QLabel(tab), "Label41"));
    LblNomeEnteG = Nome(new QLabel(tab), "LblNomeEnteG");
    testa->addWidget(LblNomeEnteG, 1);
    v->addLayout(testa);
    auto* h = new QHBoxLayout;
    Grid6 = Griglia_Schedule(tab, "Grid6");
    h->addWidget(Grid6, 1);
    Picture8 = new PannelloComando(tab, {"Picture8", "CmbComandiG", "CmbOutComG", "Label47", "TxtNGruppoG", "Label48", "PctAttG",
                                         "OptAttG", "TxtOraG", "CmdComCor", "Label42", "Label43", true}, Stato());
    h->addWidget(Picture8);
    v->addLayout(h, 1);
    connect(TxtNEnteG, &QLineEdit::textChanged, this, [this](const QString& t) {
        Azzera_Tab(6);
        if (!t.isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(727));
            CmdVisCorrente[1]->setEnabled(false);
        } else {
            CmdVisCorrente[0]->setEnabled(false);
        }
    });
    // This button has the day read through Leggi_GiornoCorrente, while the show buttons of the
    // other two tabs work on lists already in the model.
    connect(CmdVisCorrente[0], &QPushButton::clicked, this, [this] { CmdVisCorrente_Click(0); });
    connect(CmdVisCorrente[1], &QPushButton::clicked, this, [this] { CmdVisCorrente_Click(1); });
    Collega_Griglia(Grid6, Picture8, true);
    connect(Picture8->CmdComando[0], &QPushButton::clicked, this, [this] { Conferma_Comando(Grid6, Picture8, &FrmProgOr::Slot_Corrente); });
    connect(Picture8->CmdComando[1], &QPushButton::clicked, Picture8, &PannelloComando::Svuota);
}

void FrmProgOr::Riempi_Schedule(QTableWidget* g, const ComandiGiorno* lista, bool verificaNodi)
{
    // Emptied before the test on the list, so a null list, which means that nothing valid is
    // chosen, leaves an empty grid.
    Azzera_Griglia(g);
    Larghezza_Contenuta(g);
    if (!lista) return;
    const NomiImpianto nomi(Impianto().strCodiceImp, QStringLiteral("FrmProgOr.") + g->objectName());
    QStringList righe;
    // Two limits apply, the length of the list and the number of commands the model allows. The
    // Slot_ methods test both as well, so a row shown here has a slot that can be edited.
    const int n = qMin(int(lista->size()), int(ProgOr(Stato()).intNumMaxComando));
    for (int i = 0; i < n; ++i) {
        const ComandoRec& c = (*lista)[size_t(i)];
        QString ora, tipo, dest;
        // An empty slot keeps its row with just the number. Griglia_Click takes the slot from that
        // number and the missing time as the sign of an empty slot.
        if (c.Tipo != kComandoVuoto) {
            ora = c.Ora;
            tipo = Testo_TipoComando(c.Tipo);
            if (Settori_(c.Tipo)) {
                dest = c.Attributo == 0 ? Testo_ImpiantoIntero() : nomi.settori.value(Numero_Settore(c.Param, c.Attributo));
            } else if (Gruppo_(c.Tipo)) {
                dest = QString::number(c.Param);
            } else if (Uscita_(c.Tipo)) {
                dest = Codice_Uscita(c.Attributo, c.Param / 16, c.Param % 16);
                // A command whose bus node is gone is marked, never emptied: the operator decides.
                if (verificaNodi && nomi.letto && !nomi.nodi.contains(c.Attributo * 16 + c.Param / 16))
                    dest += QLatin1Char(' ') + T(512);
            }
        }
        righe << QStringList{QString::number(i + 1), ora, tipo, dest}.join(QLatin1Char('\t'));
    }
    Riempi_Griglia(g, righe, {}, {0});
    Larghezza_Contenuta(g);
}

// Refills the grid, or empties it when the choice of entity and day type is incomplete. aComandi
// is indexed by the entity number itself, so entity 5 is at 5, while aEnti and aEccezioni use the
// number minus one.
void FrmProgOr::Pulisci_GrigliaComandi()
{
    const auto& m = ProgOr(Stato());
    const int ente = aEnteSel[4];
    const bool scelto = !TxtNumEnte->text().isEmpty() && ente >= 1 && ente < int(m.aComandi.size()) &&
                        intTipologiaSel >= 0 && intTipologiaSel < kNumTipologie;
    Riempi_Schedule(Grid4, scelto ? &m.aComandi[size_t(ente)][size_t(intTipologiaSel)] : nullptr, true);
}

void FrmProgOr::Pulisci_GrigliaCorrente()
{
    const bool scelto = !TxtNEnteG->text().isEmpty() && aEnteSel[6] >= 1;
    Riempi_Schedule(Grid6, scelto ? &ProgOr(Stato()).aGiornoCorrente : nullptr, false);
}

void FrmProgOr::Riempi_GrigliaTemporaneo()
{
    const auto& m = ProgOr(Stato());
    const int d = intGiornoTempSel;
    const bool scelto = !TxtNumTemp->text().isEmpty() && d >= 1 && d < int(m.aTemporanei.size());
    if (scelto) {
        const DataTempRec& data = m.aDateTemporanei[size_t(d)];
        const bool libero = data.IndiceEnte == kGiornoLibero;
        CmdCopiaTemp[1]->setEnabled(!libero);
        CmdCopiaTemp[2]->setEnabled(!libero);
        // A free day has no entity for its commands, so the grid stays closed until
        // CmdCopiaTemp_Click(0) stores a date and an entity.
        Grid5->setEnabled(!libero);
        // The record keeps the entity as an index from 0 and the box shows a number from 1: index
        // 4 is shown as 5, and CmdCopiaTemp_Click subtracts the one again.
        TxtEnteTemp->setText(libero ? QString() : QString::number(data.IndiceEnte + 1));
        TxtDataTemp->setText(libero ? QString() : Due(data.Giorno) + QLatin1Char('-') + Due(data.Mese));
        // With 0 the panel has no entity, and Scrivi_lista then offers no sectors.
        Picture9->intEnte = libero ? 0 : data.IndiceEnte + 1;
    }
    Riempi_Schedule(Grid5, scelto ? &m.aTemporanei[size_t(d)] : nullptr, false);
}

void FrmProgOr::CmdVisualizza_Click(int i)
{
    if (i == 0) {
        const int n = TxtNumEnte->text().toInt();
        if (n < 1 || n > ProgOr(Stato()).intNumEnti) {
            aEnteSel[4] = 0;
            Rifiuta(725, TxtNumEnte);
            CmdVisualizza[0]->setEnabled(false);
            return;
        }
        LblNomeEnte->setText(ProgOr(Stato()).aEccezioni[size_t(n - 1)].Nomina.trimmed());
        // The number is kept, not the index, since aComandi is indexed by it. The commands appear
        // once OptTipol_Click adds the day type.
        aEnteSel[4] = n;
        Picture6->intEnte = n;
        Scrivi_Messaggio(T(726));
        FraTipol->setEnabled(true);
        for (QRadioButton* o : OptTipol) Deseleziona(o);
        return;
    }
    TxtNumEnte->clear();
    Azzera_Tab(4);
    CmdVisualizza[0]->setEnabled(false);
    CmdVisualizza[1]->setEnabled(false);
    for (QRadioButton* o : OptTipol) Deseleziona(o);
}

void FrmProgOr::OptTipol_Click(int i)
{
    Picture6->setVisible(true);
    Picture6->CmbComandi->setCurrentIndex(-1);
    Picture6->TxtOraC->clear();
    // The panel is shown but closed, because the slot chosen before may belong to another list;
    // Griglia_Click opens it again.
    Picture6->Abilita(false);
    Colora_Scelto(OptTipol, i, Colore::Menu);
    CmdVisualizza[1]->setEnabled(true);
    // Has to be set before the grid is rebuilt, since Pulisci_GrigliaComandi picks the list by
    // entity and day type.
    intTipologiaSel = i;
    Pulisci_GrigliaComandi();
}

void FrmProgOr::CmdVisTemp_Click(int i)
{
    if (i == 0) {
        const int n = TxtNumTemp->text().toInt();
        if (n < 1 || n > ProgOr(Stato()).intNumMaxGiorni) {
            intGiornoTempSel = 0;
            Rifiuta(744, TxtNumTemp);
            CmdVisTemp[0]->setEnabled(false);
            return;
        }
        Picture10->setVisible(true);
        Picture9->setVisible(true);
        Picture9->Abilita(false);
        CmdVisTemp[1]->setEnabled(true);
        Picture9->CmbComandi->setCurrentIndex(-1);
        Picture9->TxtOraC->clear();
        // Stored before the refill, which takes the day from this field and not from the box.
        intGiornoTempSel = n;
        Riempi_GrigliaTemporaneo();
        return;
    }
    TxtNumTemp->clear();
    intGiornoTempSel = 0;
    Azzera_Tab(5);
    CmdVisTemp[0]->setEnabled(false);
    CmdVisTemp[1]->setEnabled(false);
    Scrivi_Messaggio(T(752));
}

// Three buttons act on the chosen day: 0 stores date and entity, 1 frees the day, and 2 opens the
// row for copying the commands of an entity's day type.
void FrmProgOr::CmdCopiaTemp_Click(int i)
{
    auto& m = ProgOr(Stato());
    const int d = intGiornoTempSel;
    if (d < 1 || d >= int(m.aTemporanei.size())) return;
    if (i == 0) {
        if (TxtDataTemp->text().isEmpty() || TxtEnteTemp->text().isEmpty()) {
            Rifiuta(23);
            return;
        }
        const QString t = TxtDataTemp->text();
        const int trattino = t.indexOf(QLatin1Char('-'));
        bool okG = false, okM = false;
        // Without a dash both numbers stay 0 and both flags false, so the date is refused. "15-8"
        // gives day 15 and month 8, which Controlla_Data then tests together.
        const int giorno = trattino < 0 ? 0 : t.left(trattino).trimmed().toInt(&okG);
        const int mese = trattino < 0 ? 0 : t.mid(trattino + 1).trimmed().toInt(&okM);
        if (!okG || !okM || !Controlla_Data(giorno, mese)) {
            Rifiuta(701);
            return;
        }
        const int ente = TxtEnteTemp->text().toInt();
        if (ente < 1 || ente > m.intNumEnti) {
            Rifiuta(725);
            return;
        }
        // Written after all tests have passed, so a refusal leaves the stored day unchanged.
        m.aDateTemporanei[size_t(d)] = {qint16(giorno), qint16(mese), qint16(ente - 1)};
        Grid5->setEnabled(true);
        aEnteSel[5] = ente;
        Picture9->intEnte = ente;
        Scrivi_Messaggio(T(139));
        CmdCopiaTemp[2]->setEnabled(true);
    } else if (i == 1) {
        m.aDateTemporanei[size_t(d)] = {kGiornoLibero, kGiornoLibero, kGiornoLibero};
        // Only the kind is reset; time and target remain in the record, but Riempi_Schedule goes
        // by the kind and shows blank cells.
        for (auto& c : m.aTemporanei[size_t(d)]) c.Tipo = kComandoVuoto;
        Scrivi_Messaggio(T(486));
        TxtDataTemp->clear();
        TxtEnteTemp->clear();
        Riempi_Schedule(Grid5, &m.aTemporanei[size_t(d)], false);
    } else {
        FraSelComT->setVisible(true);
        TxtEnteCopia->clear();
        for (QRadioButton* o : OptTipolT) Deseleziona(o);
        // -1 forces a new choice of day type: CmdConfCopia_Click refuses a negative one.
        intTipologiaCopia = -1;
    }
}

void FrmProgOr::CmdConfCopia_Click(int i)
{
    auto& m = ProgOr(Stato());
    if (i == 1) {
        intTipologiaCopia = 0;
        FraSelComT->setVisible(false);
        return;
    }
    if (TxtEnteCopia->text().isEmpty() || intTipologiaCopia < 0 || intTipologiaCopia >= kNumTipologie) {
        Rifiuta(23);
        return;
    }
    const int e = TxtEnteCopia->text().toInt();
    // Both upper limits are needed: the model's count says which entities exist, and the array
    // length bounds the number, which is used directly as index.
    if (e < 1 || e > m.intNumEnti || e >= int(m.aComandi.size())) {
        Rifiuta(725);
        return;
    }
    const int d = intGiornoTempSel;
    if (d < 1 || d >= int(m.aTemporanei.size())) return;
    // The whole list of the day is replaced, including slots filled by hand before. Date and
    // entity of the day stay as they are.
    m.aTemporanei[size_t(d)] = m.aComandi[size_t(e)][size_t(intTipologiaCopia)];
    Riempi_GrigliaTemporaneo();
    FraSelComT->setVisible(false);
    Picture9->Abilita(false);  // no slot is chosen after the copy: the panel waits for one
}

void FrmProgOr::CmdVisCorrente_Click(int i)
{
    if (i == 0) {
        const int n = TxtNEnteG->text().toInt();
        // The day is copied first because the read gets the model itself and can change it even
        // when it reports failure; the comparison then tells whether memorizzato_ has to follow.
        const ComandiGiorno prima = ProgOr(Stato()).aGiornoCorrente;
        const bool letto = Leggi_GiornoCorrente(this, Impianto(), ProgOr(Stato()), n, booConfigRifiutata, SSTab1->tabText(6));
        // A day read (or emptied by a read that failed) is no edit: edits of the day shown before are gone.
        if (ProgOr(Stato()).aGiornoCorrente != prima) memorizzato_.aGiornoCorrente = ProgOr(Stato()).aGiornoCorrente;
        if (!letto) {
            // A number out of range is cleared from the box; after another failure the number
            // stays there.
            if (n < 1 || n > ProgOr(Stato()).intNumEnti) {
                TxtNEnteG->clear();
                CmdVisCorrente[0]->setEnabled(false);
            }
            return;
        }
        // Set before the grid is filled: Pulisci_GrigliaCorrente and Slot_Corrente both treat a
        // value below 1 as no day shown.
        aEnteSel[6] = n;
        Picture8->intEnte = n;
        LblNomeEnteG->setText(ProgOr(Stato()).aEccezioni[size_t(n - 1)].Nomina.trimmed());
        Picture8->setVisible(true);
        Picture8->Abilita(false);
        CmdVisCorrente[1]->setEnabled(true);
        Pulisci_GrigliaCorrente();
        return;
    }
    TxtNEnteG->clear();
    Azzera_Tab(6);
    CmdVisCorrente[0]->setEnabled(false);
    CmdVisCorrente[1]->setEnabled(false);
}

void FrmProgOr::Collega_Griglia(QTableWidget* g, PannelloComando* p, bool doppioClic)
{
    connect(g, &QTableWidget::cellClicked, this, [this, g, p](int r) { Griglia_Click(g, p, r); });
    Invio_Griglia(g, [this, g, p](int r, int) { Griglia_Click(g, p, r); });
    // A double click chooses the slot and leaves its panel closed.
    if (doppioClic)
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g, p](int r) {
            Griglia_Click(g, p, r);
            p->Abilita(false);
        });
}

void FrmProgOr::Griglia_Click(QTableWidget* g, PannelloComando* p, int riga)
{
    const QString numero = Testo_Cella(g, riga, 0);
    if (numero.isEmpty()) return;
    intComandoSel = numero.toInt() - 1;
    p->Abilita(true);
    // The kinds are filled in before Mostra, which selects one of them by index.
    p->Riempi_Tipi();
    const QString ora = Testo_Cella(g, riga, 1);
    if (!ora.isEmpty()) {
        p->TxtOraC->setText(ora);
        // The grid tells in which list the slot lies. Mostra does not set the time, which is why
        // it was taken from the row just before.
        ComandoRec* c = g == Grid4 ? Slot_Comandi(intComandoSel) : g == Grid5 ? Slot_Temporaneo(intComandoSel) : Slot_Corrente(intComandoSel);
        if (c) p->Mostra(*c);
        return;
    }
    p->Slot_Vuoto();
}

// Returns the place of command i in the model, so that Conferma_Comando can write through it, or
// null if entity, day type or index is out of range. The index has to fit both the list and
// intNumMaxComando.
ComandoRec* FrmProgOr::Slot_Comandi(int i)
{
    auto& m = ProgOr(Stato());
    const int ente = aEnteSel[4];
    if (ente < 1 || ente >= int(m.aComandi.size()) || intTipologiaSel < 0 || intTipologiaSel >= kNumTipologie) return nullptr;
    auto& l = m.aComandi[size_t(ente)][size_t(intTipologiaSel)];
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

ComandoRec* FrmProgOr::Slot_Temporaneo(int i)
{
    auto& m = ProgOr(Stato());
    if (intGiornoTempSel < 1 || intGiornoTempSel >= int(m.aTemporanei.size())) return nullptr;
    auto& l = m.aTemporanei[size_t(intGiornoTempSel)];
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

ComandoRec* FrmProgOr::Slot_Corrente(int i)
{
    auto& m = ProgOr(Stato());
    if (aEnteSel[6] < 1) return nullptr;
    auto& l = m.aGiornoCorrente;
    return i >= 0 && i < int(l.size()) && i < m.intNumMaxComando ? &l[size_t(i)] : nullptr;
}

void FrmProgOr::Conferma_Comando(QTableWidget* g, PannelloComando* p, ComandoRec* (FrmProgOr::*slot)(int))
{
    // A disabled panel counts as no slot. The current row must also still be the chosen slot:
    // moving with the arrow keys changes the row without choosing it, and storing then would hit a
    // command other than the highlighted one.
    ComandoRec* c = p->isEnabled() ? (this->*slot)(intComandoSel) : nullptr;
    if (!c || g->currentRow() != intComandoSel) {
        Rifiuta(516);
        return;
    }
    int rifiuto = 23;
    const auto nuovo = p->Componi(ProgOr(Stato()).intNumTecno, rifiuto);
    if (!nuovo) {
        Rifiuta(rifiuto);
        return;
    }
    *c = *nuovo;
    // The row shows what was stored: the grid is built again from the model.
    const int riga = intComandoSel;
    if (g == Grid4) Pulisci_GrigliaComandi();
    else if (g == Grid5) Riempi_GrigliaTemporaneo();
    else Pulisci_GrigliaCorrente();
    // The rebuilt grid needs its current row back, since the test at the top compares it with
    // intComandoSel; without this a second confirmation of the same slot could be refused.
    g->setCurrentCell(riga, 0);
    intComandoSel = riga;
    // Shows the time as Controlla_Ora returned it, which may differ from what was typed. An
    // emptied command carries "0" instead, which is not shown.
    if (nuovo->Tipo != kComandoVuoto) p->TxtOraC->setText(nuovo->Ora);
}
