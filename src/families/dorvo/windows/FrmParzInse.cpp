// The inserter and partialiser window (see FrmParzInse.h).

#include "families/dorvo/windows/FrmParzInse.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/codecs/InseritoriDorvo.h"
#include "families/dorvo/codecs/ParzializzatoriDorvo.h"
#include "families/dorvo/stores/StoreParzInse.h"
#include "families/dorvo/windows/FinestraDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Controlli.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmParzInse);

namespace {

using testo_dizionario::T;
constexpr int kMaxPartSettori = 4;  // sectors a partialiser may be given

// Fills the caller's array with 24 boxes in three rows of eight. Names count from 0 and captions
// from 1: index 8 is named radice followed by 8, is captioned 9 and starts the second row.
QGroupBox* Caselle(QWidget* padre, const char* nome, const char* radice, QCheckBox** caselle)
{
    auto* f = Crea<QGroupBox>(padre, QLatin1String(nome));
    f->setTitle(Leggi_Dizionario(326));
    auto* g = new QGridLayout(f);
    for (int i = 0; i < 24; ++i) {
        caselle[i] = Crea<QCheckBox>(f, QLatin1String(radice) + QString::number(i));
        caselle[i]->setText(QString::number(i + 1));
        g->addWidget(caselle[i], i / 8, i % 8);
    }
    return f;
}

QString Linea_Caption(int testo, int linea)
{
    return T(testo) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea);
}

}  // namespace

FrmParzInse::FrmParzInse() : FinestraStrutture(QStringLiteral("FrmParzInse"), 351, "Label19", "Label21")
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    auto& st = StatoParzInse(Stato());
    // This state is kept outside the window's own members. To the click handlers a non-empty node
    // means an object is on view, so one left from an earlier opening must go before anything is
    // chosen.
    st.strNodoIns.clear();
    st.strNodoParz.clear();
    st.intSerialeIns = 0;
    // A failed read is logged and the window still opens with the sector count already in the
    // state, which Massimo brings within 0 to 24.
    try {
        StatoArchivi(Stato()).intMaxSettori = Settori_InUso(Impianto().strCodiceImp);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmParzInse.Form_Load"), e);
    }
    MnuStampaP->setObjectName(QStringLiteral("MnuStampaPG"));
    MnuStampaP->setText(Leggi_Dizionario(55));
    CmdEsci->setVisible(false);  // CmdAnnulla goes back to the card

    auto* righe = new QHBoxLayout;
    auto* label9 = Crea<QLabel>(this, QStringLiteral("Label9"));
    label9->setText(Leggi_Dizionario(758));
    righe->addWidget(label9);
    for (int l = 1; l <= 3; ++l) {
        CmdSeriale[l] = Crea<QPushButton>(this, QStringLiteral("CmdSeriale_%1").arg(l));
        CmdSeriale[l]->setText(QString::number(l));
        CmdSeriale[l]->setAccessibleName(Leggi_Dizionario(101).trimmed() + QLatin1Char(' ') + QString::number(l));  // "Serial line 2"
        righe->addWidget(CmdSeriale[l]);
        connect(CmdSeriale[l], &QPushButton::clicked, this, [this, l] { CmdSeriale_Click(l); });
    }
    CmdSeriale[0] = nullptr;
    CmdSeriale[3]->setEnabled(Impianto().strTipoCentrale != QLatin1String("Dorvmini"));
    righe->addStretch(1);
    Contenuto()->addLayout(righe);

    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
    // Tab 0: the inserters.
    auto* pagI = new QWidget;
    auto* hI = new QHBoxLayout(pagI);
    auto* vI = new QVBoxLayout;
    LblIndI = Crea<EtichettaCliccabile>(pagI, QStringLiteral("LblIndI"));
    LstIndI = Crea<QListWidget>(pagI, QStringLiteral("LstIndI"));
    LstIndI->setMaximumWidth(LstIndI->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 24);
    vI->addWidget(LblIndI);
    vI->addWidget(LstIndI, 1);
    hI->addLayout(vI);
    FraProI = Crea<QGroupBox>(pagI, QStringLiteral("FraProI"));
    auto* fI = new QVBoxLayout(FraProI);
    FraSectI = Caselle(FraProI, "FraSectI", "ChkSectI_", ChkSectI);
    fI->addWidget(FraSectI);
    auto* pulsI = new QHBoxLayout;
    CmdAssIns = Crea<QPushButton>(FraProI, QStringLiteral("CmdAssIns"));
    CmdNoAssIns = Crea<QPushButton>(FraProI, QStringLiteral("CmdNoAssIns"));
    pulsI->addWidget(CmdAssIns);
    pulsI->addWidget(CmdNoAssIns);
    pulsI->addStretch(1);
    fI->addLayout(pulsI);
    auto* versI = new QHBoxLayout;
    auto* labelVersI = Crea<QLabel>(FraProI, QStringLiteral("Label7"));
    LblVersI = Crea<QLabel>(FraProI, QStringLiteral("LblVersI"));
    versI->addWidget(labelVersI);
    versI->addWidget(LblVersI, 1);
    fI->addLayout(versI);
    FraMask = Crea<QGroupBox>(FraProI, QStringLiteral("FraMask"));
    auto* m = new QHBoxLayout(FraMask);
    ChkMask = Crea<QCheckBox>(FraMask, QStringLiteral("ChkMask"));
    m->addWidget(ChkMask);
    fI->addWidget(FraMask);
    fI->addStretch(1);
    hI->addWidget(FraProI, 1);
    SSTab1->addTab(pagI, T(190));

    // Tab 1: the partialisers.
    auto* pagP = new QWidget;
    auto* hP = new QHBoxLayout(pagP);
    auto* vP = new QVBoxLayout;
    LblIndP = Crea<EtichettaCliccabile>(pagP, QStringLiteral("LblIndP"));
    LstIndP = Crea<QListWidget>(pagP, QStringLiteral("LstIndP"));
    LstIndP->setMaximumWidth(LstIndI->maximumWidth());
    vP->addWidget(LblIndP);
    vP->addWidget(LstIndP, 1);
    hP->addLayout(vP);
    FraProP = Crea<QGroupBox>(pagP, QStringLiteral("FraProP"));
    auto* fP = new QGridLayout(FraProP);
    auto* tipi = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        OptTipo[i] = Crea<QRadioButton>(FraProP, QStringLiteral("OptTipo_%1").arg(i));
        tipi->addWidget(OptTipo[i]);
    }
    tipi->addStretch(1);
    fP->addLayout(tipi, 0, 0);
    FraSectP = Caselle(FraProP, "FraSectP", "ChkSectP_", ChkSectP);
    fP->addWidget(FraSectP, 1, 0);
    auto* versP = new QHBoxLayout;
    auto* labelVersP = Crea<QLabel>(FraProP, QStringLiteral("Label8"));
    LblVersP = Crea<QLabel>(FraProP, QStringLiteral("LblVersP"));
    versP->addWidget(labelVersP);
    versP->addWidget(LblVersP, 1);
    fP->addLayout(versP, 2, 0);
    Grid1 = Crea<QTableWidget>(FraProP, QStringLiteral("Grid1"));
    Grid1->setColumnCount(2);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->setVisible(false);
    fP->addWidget(Grid1, 0, 1, 3, 1);
    hP->addWidget(FraProP, 1);
    SSTab1->addTab(pagP, T(555));
    Contenuto()->addWidget(SSTab1, 1);
    Completa_Layout();
    // Nothing can be edited until a line button has filled a list and an entry has been chosen in
    // it.
    for (QWidget* w : std::initializer_list<QWidget*>{FraProI, FraProP, LstIndI, LstIndP}) w->setVisible(false);

    // Captions of both frames (Etichette_Inse, Etichette_Parz).
    labelVersI->setText(T(5));
    labelVersP->setText(T(5));
    FraMask->setTitle(Leggi_Dizionario(316));
    ChkMask->setText(Leggi_Dizionario(317));
    CmdAssIns->setText(Leggi_Dizionario(171));
    CmdNoAssIns->setText(Leggi_Dizionario(224));
    OptTipo[0]->setText(T(269) + QStringLiteral(" A"));
    OptTipo[1]->setText(T(269) + QStringLiteral(" B"));
    Grid1->setHorizontalHeaderLabels({Leggi_Dizionario(190), QStringLiteral("associa")});
    Grid1->setColumnWidth(0, 60);
    Grid1->setColumnWidth(1, 60);
    Grid1->setMinimumWidth(140);

    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"));
    CmdSalva->setText(T(74));
    CmdAnnulla = Crea<QPushButton>(this, QStringLiteral("CmdAnnulla"));
    CmdAnnulla->setText(T(61));
    RigaPulsanti()->insertWidget(1, CmdSalva);
    RigaPulsanti()->insertWidget(2, CmdAnnulla);
    Imposta_Menu();
    if (QAction* proprio = Voce(this, QStringLiteral("MnuProg_5"))) {
        proprio->setCheckable(true);
        proprio->setChecked(true);
    }
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    PMessaggi->setText(Testo_Riposo());

    connect(LstIndI, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        LstIndI->setCurrentItem(i);
        LstIndI_Click();
    });
    connect(LstIndP, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        LstIndP->setCurrentItem(i);
        LstIndP_Click();
    });
    connect(LblIndI, &EtichettaCliccabile::clic, this, &FrmParzInse::LblIndI_Click);
    connect(LblIndP, &EtichettaCliccabile::clic, this, &FrmParzInse::LblIndP_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmParzInse::SSTab1_Click);
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int) { grid1_Click(r); });
    connect(CmdAssIns, &QPushButton::clicked, this, [this] { CmdAssIns_Click(true); });
    connect(CmdNoAssIns, &QPushButton::clicked, this, [this] { CmdAssIns_Click(false); });
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });
    for (int i = 0; i < 24; ++i) {
        // clicked comes from the operator; setChecked in Imposta_Caselle does not raise it, so
        // showing a record does not mark it as edited.
        connect(ChkSectI[i], &QCheckBox::clicked, this, [this] {
            booModificato = true;
            lngSettoriIns = Maschera(ChkSectI, lngSettoriIns);
        });
        connect(ChkSectP[i], &QCheckBox::clicked, this, [this, i] { ChkSectP_Click(i); });
    }
    // The mode is saved with the partialiser: choosing one is an edit like the others.
    for (QRadioButton* o : OptTipo) connect(o, &QRadioButton::clicked, this, [this] { booModificato = true; });
    intPagina() = 1;
    SSTab1->setCurrentIndex(0);
    resize(900, 620);
}

FrmParzInse::~FrmParzInse() = default;

// The upper bound is the number of boxes on each tab: a stored count of 30 becomes 24 and a
// negative one 0, so the loops that run up to this value stay inside the arrays.
int FrmParzInse::Massimo() const { return std::clamp(int(StatoArchivi(Stato()).intMaxSettori), 0, 24); }
int FrmParzInse::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }

// Takes the boxes of the sectors in use and keeps the other bits of base. With 8 sectors, base
// 0x0F05 and boxes 1 and 2 checked, propri is 0xFF, 0x0F00 is kept and the result is 0x0F03.
// Without base, an edit would erase stored bits that have no usable box.
qint32 FrmParzInse::Maschera(QCheckBox* const* caselle, qint32 base) const
{
    const int n = Massimo();
    const qint64 propri = (qint64(1) << n) - 1;
    // The step through quint32 keeps a set top bit from spreading over the upper half of the
    // 64-bit value.
    qint64 m = qint64(quint32(base)) & ~propri;
    for (int i = 0; i < n; ++i)
        if (caselle[i]->isChecked()) m |= qint64(1) << i;
    return qint32(quint32(m));
}

// Boxes from the sector count on are shown unchecked and disabled even if their bit is set in
// maschera; the bit itself lives on in the lngSettori member that is later passed to Maschera as
// base.
void FrmParzInse::Imposta_Caselle(QCheckBox* const* caselle, qint32 maschera, bool abilitate)
{
    const int n = Massimo();
    for (int i = 0; i < 24; ++i) {
        caselle[i]->setChecked(i < n && (quint32(maschera) >> i) & 1u);
        caselle[i]->setEnabled(i < n && abilitate);
    }
}

// ---- selection

void FrmParzInse::CmdSeriale_Click(int linea)
{
    // SalvaDati returns true when the edits are still unsaved, so the line change is given up with
    // the object left on view. It must run before the labels are cleared, because Salva goes by
    // them to know what to write.
    if (booModificato && SalvaDati()) return;
    ScriviData(linea);
    LblIndI->clear();
    LblIndP->clear();
    FraProI->setVisible(false);
    FraProP->setVisible(false);
    auto& st = StatoParzInse(Stato());
    const QString codice = Impianto().strCodiceImp;
    try {
        if (SSTab1->currentIndex() == 1) {
            const QStringList p = Elenco_Parzializzatori(codice, linea);
            LstIndP->clear();
            LstIndP->addItems(p);
            LstIndP->setVisible(!p.isEmpty());
            if (!p.isEmpty()) st.intSerialeParz = qint16(linea);
        } else {
            const QStringList i = Elenco_Inseritori(codice, linea);
            LstIndI->clear();
            LstIndI->addItems(i);
            LstIndI->setVisible(!i.isEmpty());
            st.intSerialeIns = qint16(linea);
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmParzInse.CmdSeriale_Click"), e);
    }
}

void FrmParzInse::LstIndI_Click()
{
    auto& st = StatoParzInse(Stato());
    if (!LstIndI->currentItem()) return;
    const QString voce = LstIndI->currentItem()->text();
    // Asked before label and node change, since Salva builds its record from both; afterwards the
    // old edits would be written to the newly chosen inserter.
    if (!st.strNodoIns.isEmpty() && booModificato && SalvaDati()) {
        LstIndI->setVisible(false);
        return;
    }
    LblIndI->setText(voce);
    // The two characters after the line digit are the inserter number, and inserter nodes are
    // offset by 24: entry "103" gives 3 + 24 = 27.
    st.strNodoIns = QString::number(voce.mid(1, 2).toInt() + 24);
    FraProI->setTitle(T(439) + QLatin1Char(' ') + voce.mid(1, 2));
    FraProI->setVisible(true);
    booModificato = false;
    Aggiorna_Pagina();
}

void FrmParzInse::LstIndP_Click()
{
    auto& st = StatoParzInse(Stato());
    if (!LstIndP->currentItem()) return;
    const QString voce = LstIndP->currentItem()->text();
    if (!st.strNodoParz.isEmpty() && booModificato && SalvaDati()) {
        LstIndP->setVisible(false);
        return;
    }
    // Closes the inserter side, clearing its label and node, so that a later save concerns the
    // partialiser alone.
    LblIndI_Click();
    LblIndP->setText(voce);
    // Partialiser nodes are offset by 32 instead of 24: entry "102" gives 2 + 32 = 34.
    st.strNodoParz = QString::number(voce.mid(1, 2).toInt() + 32);
    FraProP->setTitle(T(555) + QLatin1Char(' ') + voce);
    FraProP->setVisible(true);
    booModificato = false;
    Aggiorna_Pagina();
}

// A click on the address label closes the inserter: pending edits are offered for saving, then
// label, list, frame and node are cleared together. A failed save returns early and keeps the
// object on view with its edits.
void FrmParzInse::LblIndI_Click()
{
    auto& st = StatoParzInse(Stato());
    if (!st.strNodoIns.isEmpty() && booModificato && SalvaDati()) return;
    LblIndI->clear();
    LstIndI->setVisible(false);
    FraProI->setVisible(false);
    st.strNodoIns.clear();
    booModificato = false;
}

void FrmParzInse::LblIndP_Click()
{
    auto& st = StatoParzInse(Stato());
    if (!st.strNodoParz.isEmpty() && booModificato && SalvaDati()) return;
    LblIndP->clear();
    LstIndP->setVisible(false);
    FraProP->setVisible(false);
    st.strNodoParz.clear();
    booModificato = false;
}

void FrmParzInse::SSTab1_Click()
{
    // The tab change drops the other tab's object: its edits are saved or dropped now, while it is still named;
    // a save that failed keeps that tab on view.
    if (booModificato && SalvaDati()) {
        // Without the blocker, putting the index back would raise currentChanged again and ask
        // about the same edits a second time. currentIndex already holds the new tab, hence the
        // remembered tabMostrato_.
        const QSignalBlocker fermo(SSTab1);
        SSTab1->setCurrentIndex(tabMostrato_);
        return;
    }
    tabMostrato_ = SSTab1->currentIndex();
    booModificato = false;
    // The tab just left loses its label, list and frame, so that a save names one kind at a time.
    if (SSTab1->currentIndex() == 0) {
        LstIndP->setVisible(false);
        LblIndP->clear();
        FraProP->setVisible(false);
    } else {
        LstIndI->setVisible(false);
        LblIndI->clear();
        FraProI->setVisible(false);
    }
    Aggiorna_Pagina();
}

// Reloads what the current tab shows: first the transfer stamps of its line, then the object
// itself. Fine_Carico calls it too, which is how uploaded values reach the screen.
void FrmParzInse::Aggiorna_Pagina()
{
    const auto& st = StatoParzInse(Stato());
    ScriviData(SSTab1->currentIndex() == 0 ? st.intSerialeIns : st.intSerialeParz);
    if (SSTab1->currentIndex() == 0) Db_Inse();
    else Db_Parz();
}

void FrmParzInse::ScriviData(int linea)
{
    LblUCD->clear();
    LblUSD->clear();
    const int tab = SSTab1->currentIndex();
    // The inserter line is 0 from the opening of the window until a line is chosen; the stamps
    // then stay blank.
    if (linea < 1 || linea > 3 || tab < 0 || tab > 1) return;
    const QString radice = tab == 0 ? QStringLiteral("Inse") : QStringLiteral("Parz");
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, QStringLiteral("Up") + radice + QString::number(linea),
                                      QStringLiteral("Down") + radice + QString::number(linea),
                                      QStringLiteral("FrmParzInse.ScriviData"));
    if (!timbri || !timbri->trovato) return;
    const auto mostra = [](QLabel* l, const QVariant& timbro) {
        const QDateTime q = Ora_Da_Testo(timbro);
        if (q.isValid()) l->setText(Testo_Etichetta_Data(q));
    };
    mostra(LblUCD, timbri->carico);
    mostra(LblUSD, timbri->scarico);
}

void FrmParzInse::Db_Inse()
{
    // Nothing of the object shown before stays: a failed read leaves the page empty and not to be saved.
    LblVersI->clear();
    lngSettoriIns = 0;
    Imposta_Caselle(ChkSectI, 0, false);
    // No object chosen counts as a good load, not as a failed one.
    if (LblIndI->text().isEmpty()) {
        Esito_Caricamento(true);
        return;
    }
    const auto& st = StatoParzInse(Stato());
    try {
        const auto r = Leggi_Inseritore(Impianto().strCodiceImp, st.intSerialeIns, st.strNodoIns.toInt());
        // A missing record is turned into an exception so that it takes the same path as a
        // database error: logged, boxes empty and disabled, and the load marked as failed, which
        // makes Salva refuse to write.
        if (!r)
            throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                          QStringLiteral("No inserter %1 on line %2").arg(st.strNodoIns).arg(st.intSerialeIns));
        LblVersI->setText(r->Versione);
        lngSettoriIns = r->Settori;
        Imposta_Caselle(ChkSectI, r->Settori, true);
        Esito_Caricamento(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmParzInse.Db_Inse"), e);
        Esito_Caricamento(false);
    }
}

void FrmParzInse::Db_Parz()
{
    LblVersP->clear();
    // Everything that Salva or the grid reads is reset first, for the same reason as in Db_Inse:
    // an early return or an exception must not leave values of the partialiser shown before.
    intAssInsOld = 0;
    lngSettoriParzOld = 0;
    lngSettoriParz = 0;
    intMarcheAssIns = 0;
    OptTipo[0]->setChecked(true);
    Imposta_Caselle(ChkSectP, 0, false);
    Grid1->setRowCount(0);
    if (LblIndP->text().isEmpty()) {
        Esito_Caricamento(true);
        return;
    }
    const auto& st = StatoParzInse(Stato());
    try {
        const auto p = Leggi_Parzializzatore(Impianto().strCodiceImp, st.intSerialeParz, st.strNodoParz.toInt());
        if (!p)
            throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                          QStringLiteral("No partialiser %1 on line %2").arg(st.strNodoParz).arg(st.intSerialeParz));
        LblVersP->setText(p->Versione);
        // AssIns 0 means that no inserter is associated. The sectors and mode in the record are
        // then ignored, and the boxes stay disabled until a mark in the grid enables them.
        if (p->AssIns != 0) {
            intAssInsOld = p->AssIns;
            lngSettoriParzOld = p->Settori;
            // Shown as stored, more than four sectors included: the limit applies to what the operator adds.
            lngSettoriParz = p->Settori;
            OptTipo[p->Stato1 == 0 ? 0 : 1]->setChecked(true);
            Imposta_Caselle(ChkSectP, p->Settori, true);
        } else {
            intAssInsOld = 0;
            lngSettoriParzOld = 0;
            lngSettoriParz = 0;
            OptTipo[0]->setChecked(true);
            Imposta_Caselle(ChkSectP, 0, false);
        }
        DipVarAssIns();
        Esito_Caricamento(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmParzInse.Db_Parz"), e);
        Grid1->setRowCount(0);
        Esito_Caricamento(false);
    }
}

void FrmParzInse::DipVarAssIns()
{
    intMarcheAssIns = 0;
    const QList<InseritoreRec> righe = Inseritori_Associabili(Impianto().strCodiceImp);
    Grid1->setRowCount(int(righe.size()));
    for (int r = 0; r < righe.size(); ++r) {
        const InseritoreRec& i = righe[r];
        const bool segnato = intAssInsOld == 16 * i.Seriale + i.Nodo - 24;
        if (segnato) ++intMarcheAssIns;
        Grid1->setItem(r, 0, new QTableWidgetItem(Codice_Dispositivo(i.Seriale, i.Nodo - 24)));
        auto* x = new QTableWidgetItem(segnato ? QStringLiteral("X") : QString());
        x->setTextAlignment(Qt::AlignCenter);
        Grid1->setItem(r, 1, x);
    }
}

// ---- editing

void FrmParzInse::ChkSectP_Click(int indice)
{
    booModificato = true;
    int accese = 0;
    // The clicked box is already counted: with four on, checking a fifth makes 5 and is undone,
    // leaving lngSettoriParz untouched. Of six loaded boxes, unchecking one leaves 5 and is
    // accepted, as the clicked box is now off.
    for (int i = 0; i < Massimo(); ++i) accese += ChkSectP[i]->isChecked();
    // Only a box the operator checks is held to the limit; a partialiser loaded with more keeps them.
    if (ChkSectP[indice]->isChecked() && accese > kMaxPartSettori) {
        ChkSectP[indice]->setChecked(false);
        Suona_Beep(3);
        return;
    }
    lngSettoriParz = Maschera(ChkSectP, lngSettoriParz);
}

void FrmParzInse::CmdAssIns_Click(bool tutti)
{
    // setChecked raises no clicked signal, so mask and flag are set by hand below. Box 0 is
    // checked in both cases.
    for (int i = 0; i < Massimo(); ++i) ChkSectI[i]->setChecked(tutti || i == 0);
    // Every sector in use, or sector 1 alone: nothing else stays.
    lngSettoriIns = Maschera(ChkSectI, 0);
    booModificato = true;
}

void FrmParzInse::grid1_Click(int riga)
{
    QTableWidgetItem* codice = Grid1->item(riga, 0);
    QTableWidgetItem* marca = Grid1->item(riga, 1);
    if (!codice || codice->text().isEmpty() || !marca) return;
    booModificato = true;
    // Clicks can set one mark at a time. A click on the marked row clears it and a click elsewhere
    // marks only if no mark exists, so moving the mark takes two clicks; the first of them also
    // clears the sectors below.
    if (marca->text() == QLatin1String("X")) {
        marca->setText(QString());
        --intMarcheAssIns;
    } else if (intMarcheAssIns == 0) {
        marca->setText(QStringLiteral("X"));
        intMarcheAssIns = 1;
        for (int i = 0; i < Massimo(); ++i) ChkSectP[i]->setEnabled(true);
    }
    if (intMarcheAssIns == 0) {
        // A partialiser without an inserter has no sectors.
        Imposta_Caselle(ChkSectP, 0, false);
        lngSettoriParz = 0;
    }
}

bool FrmParzInse::SalvaDati()
{
    // Any answer but 0 goes on to save. The flag is read again after the box closes, and the
    // return value tells the caller whether edits are still pending, in which case it must stay on
    // the current object.
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) != 0 && booModificato) {
        Salva_Click();
        // A refused Save (the right, a load that failed) drops the edits, as a declined one; a failed one keeps them.
        if (!Permesso(Diritto_Salva()) || !Dati_Letti()) booModificato = false;
    } else {
        booModificato = false;
    }
    return booModificato;
}

void FrmParzInse::Salva()
{
    // After a failed load the fields are blank and are not the record's values; writing them would
    // replace the stored ones, so the save stops and the edits are dropped.
    if (!Verifica_DatiLetti()) {
        booModificato = false;
        return;
    }
    const auto& st = StatoParzInse(Stato());
    SalvataggioParzInse s;
    // What to write follows from the labels, not from the tab: SSTab1_Click saves when the index
    // has already changed but the old label is still set.
    if (!LblIndI->text().isEmpty()) s.inseritore = InseritoreRec{st.intSerialeIns, st.strNodoIns.toInt(), {}, lngSettoriIns};
    if (!LblIndP->text().isEmpty()) {
        int nuova = 0;
        // The scan ends at the first marked row that yields a code; no mark leaves 0, which stands
        // for no inserter and forces the sectors to 0 as well.
        for (int r = 0; r < Grid1->rowCount() && nuova == 0; ++r)
            if (Grid1->item(r, 1) && Grid1->item(r, 1)->text() == QLatin1String("X") && Grid1->item(r, 0))
                nuova = Associazione_DaCodice(Grid1->item(r, 0)->text());
        ParzializzatoreRec p;
        p.Seriale = st.intSerialeParz;
        p.Nodo = st.strNodoParz.toInt();
        p.AssIns = nuova;
        p.Stato1 = OptTipo[0]->isChecked() ? 0 : 1;
        p.Settori = nuova != 0 ? lngSettoriParz : 0;
        s.parzializzatore = p;
        s.intAssInsOld = intAssInsOld;
    }
    {
        TrasferimentoFinestra occupato(this);
        try {
            // Failures arrive as exceptions and leave booModificato set, which is how SalvaDati
            // learns that the edits are still pending. The operation entry, beep and message need
            // a true result.
            if (Salva_ParzInse(Impianto().strCodiceImp, s)) {
                MemOperazione_Impianto(74, 351, Impianto().strIdCliente, Impianto().strCodiceImpLog);
                Suona_Beep(0);
                Scrivi_Messaggio(Leggi_Dizionario(430));
            }
            // What was saved is now the state as stored: a second save starts from it.
            if (s.parzializzatore) {
                intAssInsOld = s.parzializzatore->AssIns;
                lngSettoriParzOld = s.parzializzatore->Settori;
            }
            booModificato = false;
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmParzInse.CmdSalva_Click"), e);
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(107));
        }
    }
}

// ---- transfers

double FrmParzInse::Frazione_Passo() const { return 1.0 / (4 * Numero_Seriali(Impianto().strTipoCentrale) + 2); }

// The poll is armed again whether or not the upload worked. Only a good one reloads the page;
// booModificato is cleared after it, so old edits are not offered for saving over what the panel
// sent.
void FrmParzInse::Fine_Carico()
{
    Riarma_PollDorvo(Impianto());
    if (!caricoFallito_) {
        controllo_progress();
        Aggiorna_Pagina();
        booModificato = false;  // the object shown as the panel sent it: its edits are gone
        Attendi_Secondi(1);
    }
    Chiudi_Progresso(false);
}

void FrmParzInse::Fine_Scarico(bool fallito)
{
    Riarma_PollDorvo(Impianto());
    // Only a failure closes the progress here; after a good download it stays open while the
    // messages follow each other.
    if (fallito) {
        Chiudi_Progresso(false);
        return;
    }
    Scrivi_Messaggio(Leggi_Dizionario(121));
    Attendi_Secondi(1);
    Scrivi_Messaggio(Leggi_Dizionario(502));
    Attendi_Secondi(1);
    controllo_progress();
}

// Pages 0 and 1 are the tab numbers of inserters and partialisers. Both are stamped whichever tab
// is on view, since Passi_Scarico sends both: with three lines, six stamps.
void FrmParzInse::Timbra_Scaricati(const QString& codice)
{
    // Every line and kind that was sent gets its download stamp.
    for (int linea = 1; linea <= Numero_Seriali(Impianto().strTipoCentrale); ++linea)
        for (int pagina : {0, 1}) DataDown(objectName(), pagina, codice, QString::number(linea));  // a failure is logged
}

bool FrmParzInse::Passi_Carico()
{
    return Esegui_Carico([&](const Corsa& k) {
        const int linee = Numero_Seriali(Impianto().strTipoCentrale);
        const auto tipo = [&](int testo, const QString& comando, RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&)) {
            for (int linea = 1; linea <= linee; ++linea) {
                k.caption(Linea_Caption(testo, linea));
                // The request carries the line number as a single raw byte, the value 1 and not
                // the character '1', while the parser learns it as text from strSeriale; both must
                // name the same line.
                const QByteArray r = k.richiedi_o_fallisci(comando, QByteArray(1, char(linea)));
                k.tick();
                ContestoCodec c = Contesto();
                c.strSeriale = QString::number(linea);
                k.verifica(parser(c, r));
                k.tick();
            }
        };
        tipo(190, QStringLiteral("UP_NODO_INSE"), &UpInseritori);
        tipo(555, QStringLiteral("UP_NODO_PARZ"), &UpParzializzatori);
    });
}

bool FrmParzInse::Passi_Scarico()
{
    return Esegui_Scarico([&](const Corsa& k) {
        const int linee = Numero_Seriali(Impianto().strTipoCentrale);
        const auto tipo = [&](int testo, const QString& comando, RisultatoScarico (*builder)(const ContestoCodec&)) {
            for (int linea = 1; linea <= linee; ++linea) {
                ContestoCodec c = Contesto();
                c.strSeriale = QString::number(linea);
                // The payload is put in place before invia names the command; each line needs its
                // own, built from a context with that line in strSeriale.
                k.payload(builder(c));
                k.tick();
                k.caption(Linea_Caption(testo, linea));
                k.invia(comando);
                k.tick();
            }
        };
        tipo(190, QStringLiteral("DN_NODO_INSE"), &DownInseritori);
        tipo(555, QStringLiteral("DN_NODO_PARZ"), &DownParzializzatori);
    });
}

// ---- printout

void FrmParzInse::MnuStampaP_Click()
{
    const QString titolo = windowTitle(), sottotitolo = SSTab1->tabText(SSTab1->currentIndex());
    const bool inseritori = SSTab1->currentIndex() == 0;
    // Copies taken at the click: the job prints the object chosen then and does not follow later
    // choices in the window.
    const ParzInseStato st = StatoParzInse(Stato());
    const ImpiantoScelto sel = Impianto();
    registro::Esegui_Stampa(this, QStringLiteral("FrmParzInse.MnuStampaPG_Click"), [=] {
        platform::printer::PrintDocument doc;
        StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp), sottotitolo);
        // Turns a node back into the number the operator sees: node 27 is inserter 3 and node 34
        // partialiser 2. The same InseritoreRec carries both kinds.
        const int base = inseritori ? 24 : 32;
        const int linea = inseritori ? st.intSerialeIns : st.intSerialeParz;
        const QString nodo = inseritori ? st.strNodoIns : st.strNodoParz;
        try {
            Leggi_StampaParzInse(sel.strCodiceImp, inseritori, linea, nodo, [&](const InseritoreRec& r) {
                registro::Riga_Etichetta(doc, T(682), 12, 14, Codice_Dispositivo(r.Seriale, r.Nodo - base));
                registro::Riga_Etichetta(doc, T(271), 12, 14, Testo_Settori(r.Settori, Numero_Settori(Stato_Di(sel))));
                registro::Riga_Etichetta(doc, T(5), 12, 14, r.Versione.trimmed());
                doc.endLine();
            });
        } catch (const std::exception& e) {
            Scrivi_LogErrore(inseritori ? QStringLiteral("FrmParzInse.StampaInse") : QStringLiteral("FrmParzInse.StampaParz"), e);
            // The rows composed so far stay in the printout, followed by the mark of an incomplete
            // section.
            stampe::Stampa_SezioneIncompleta(doc);
        }
        return std::vector<platform::printer::PrintDocument>{std::move(doc)};
    });
}
