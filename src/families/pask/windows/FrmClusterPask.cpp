/*
 * Drives the tabbed window that shows a summary of device counts and lets the inputs and outputs
 * of one device at a time be edited. Choosing a device reads its records into the shared plant
 * image; choosing a grid row copies one record from the image into the property panel, and user
 * edits go back through InpEdit or OutEdit, which also refresh the grid and raise a changed flag.
 * Saving passes the image to the archive, after which the device is read again. The flag
 * booEventsOn is lowered while code fills the widgets, and the edit guards refuse to write while
 * it is down. A pending edit is offered for saving before the node number changes, because the
 * save uses the current node.
 */
#include "families/pask/windows/FrmClusterPask.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/CaselleAreePask.h"
#include "families/pask/windows/FrmClusterPaskAusili.h"
#include "link/StatoLinea.h"
#include "programming/Didascalie.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "shell/Controlli.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmClusterPask);

using namespace finestra_cluster_pask;

namespace {

// The division gives about 103.3 pixels at 15 twips per pixel, the same ratio ConfGridSetUp uses
// for its columns.
constexpr double kLimiteNomeArea = 1550.0 / 15.0;  // 1550 twips in pixels

// The result is held between 0 and 8 because there are eight area boxes; a stored maximum of 12
// gives 8, and a negative one gives 0.
int Aree_InUso(StatoImpianto& s) { return qBound(0, int(StatoArchivi(s).intMaxSettori), 8); }

// A pair of option buttons: one of them on (0 or 1), or neither.
void Accendi(const std::array<QRadioButton*, 2>& coppia, int acceso)
{
    // Qt will not let the checked button of an exclusive group be unchecked by code, so
    // exclusivity is lifted around each change. With acceso at 1 the first button goes off and the
    // second on; with -1 both end up off, which an exclusive pair could not otherwise return to.
    for (int k = 0; k < 2; ++k) {
        coppia[size_t(k)]->setAutoExclusive(false);
        coppia[size_t(k)]->setChecked(k == acceso);
        coppia[size_t(k)]->setAutoExclusive(true);
    }
}

// An index outside the list selects nothing, so a stored value the combo does not offer shows as
// blank instead of as a wrong entry.
void Scegli(QComboBox* c, int indice) { c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1); }

// Writes to the current row, the same row the selection handler copied into intInpSel or
// intOutSel. With no current row, currentRow gives -1 and row 0 is used; a cell that has no item
// is left alone.
void Cella(QTableWidget* g, int colonna, const QString& testo)
{
    if (QTableWidgetItem* i = g->item(qMax(0, g->currentRow()), colonna)) i->setText(testo);
}

}  // namespace

// ---- area boxes

void CaselleAreePask::Mostra(bool mostra, const QString& settori)
{
    // The box for all areas is made visible first, whatever the value of mostra; the shared helper
    // then sets the boxes from the area text.
    tutte->setVisible(true);
    Mostra_AreePask(*stato, tutte, aree, mostra, settori);
}

QString CaselleAreePask::Testo() const { return Testo_AreePask(*stato, tutte, aree); }

void CaselleAreePask::Clic_Tutte() { Clic_TutteAreePask(*stato, tutte, aree); }

void CaselleAreePask::Clic_Area() { Clic_AreaPask(*stato, tutte, aree); }

// ---- layout

namespace {

// `nomiAree`: the areas whose names the area image holds.
CaselleAreePask Crea_Aree(StatoImpianto& stato, QWidget* padre, const char* prefisso, int titolo, int nomiAree)
{
    // Builds the frame, the box for all areas and the eight single boxes. The object names come
    // from the prefix: "Inp" gives FraInpArea, ChkInpAreaAll and ChkInpAreaSel_0 to
    // ChkInpAreaSel_7. The stored state pointer is what the click and text methods of the returned
    // structure work on later, so it has to be set here.
    CaselleAreePask a;
    a.stato = &stato;
    a.cornice = Crea<QGroupBox>(padre, QStringLiteral("Fra%1Area").arg(QLatin1String(prefisso)), T(titolo));
    auto* g = new QGridLayout(a.cornice);
    a.tutte = Crea<QCheckBox>(a.cornice, QStringLiteral("Chk%1AreaAll").arg(QLatin1String(prefisso)), Leggi_Dizionario(171));
    g->addWidget(a.tutte, 0, 0, 1, 2);
    const auto& nomi = ImmaginiPask(stato).aPaskArea;
    // Eight boxes are created whatever number of areas the plant uses, so the array holds no null
    // pointer and the constructor can connect each box without a test.
    for (int k = 0; k < 8; ++k) {
        auto* c = Crea<QCheckBox>(a.cornice, QStringLiteral("Chk%1AreaSel_%2").arg(QLatin1String(prefisso)).arg(k), QString::number(k + 1));
        // The area's name, cut from the right to the box; a nameless area keeps its number.
        if (k < Aree_InUso(stato) && k < nomiAree) {
            // The text is measured with the font of the box itself, since the limit is in pixels
            // and not in characters.
            const QFontMetrics fm(c->font());
            const QString nome = Adatta_Didascalia(c->text(), kLimiteNomeArea, nomi[size_t(k)].Nomina.trimmed(),
                                                   [&fm](const QString& t) { return double(fm.horizontalAdvance(t)); });
            if (!nome.isEmpty()) c->setText(nome);
        }
        // Two boxes per row, below the box for all areas: k = 5 goes to row 3, column 1.
        g->addWidget(c, 1 + k / 2, k % 2);
        a.aree[size_t(k)] = c;
    }
    return a;
}

// The picker, the list, the chosen device with its frame, and the grid of one device page; the property
// panel goes beside the grid.
PaginaDispositiviPask Crea_Pagina(QWidget* pagina, const char* nome, int titoloGriglia)
{
    // Builds the part that inputs and outputs have in common and returns the widget pointers; the
    // caller fills PctProps with its own fields. The short name goes into the object names, so
    // "Out" gives PctClsOutIdn, LstClsOutIdn and PctOutProps.
    const QString n = QLatin1String(nome);
    PaginaDispositiviPask p;
    auto* l = new QVBoxLayout(pagina);
    auto* riga = new QHBoxLayout;
    p.PctClsIdn = Crea<QPushButton>(pagina, QStringLiteral("PctCls%1Idn").arg(n), T(269) + QStringLiteral("..."));
    p.PctClsIdn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    p.LblClsIdn = Crea<QPushButton>(pagina, QStringLiteral("LblCls%1Idn").arg(n));
    p.LblClsIdn->setFlat(true);
    p.LblClsIdn->setMinimumWidth(60);
    p.LblClsIdn->setAccessibleName(T(269));  // read by the caption of the button beside it: it shows the device chosen
    p.FraClsProps = Crea<QGroupBox>(pagina, QStringLiteral("FraCls%1Props").arg(n));
    auto* f = new QHBoxLayout(p.FraClsProps);
    // Adds a caption and a value label side by side. The value label is returned through the
    // reference, so the structure member is set by the call itself.
    const auto coppia = [&](const QString& didascalia, const QString& testo, QLabel*& valore, const QString& nomeValore) {
        f->addWidget(Crea<QLabel>(p.FraClsProps, didascalia, testo));
        valore = Crea<QLabel>(p.FraClsProps, nomeValore);
        valore->setMinimumWidth(40);
        f->addWidget(valore);
    };
    coppia(QStringLiteral("LblLblCls%1Tipo").arg(n), QStringLiteral("Tipo"), p.LblClsTipo, QStringLiteral("LblCls%1Tipo").arg(n));
    coppia(QStringLiteral("LblLblCls%1Vers").arg(n), T(5), p.LblClsVers, QStringLiteral("LblCls%1Vers").arg(n));
    coppia(QStringLiteral("LblLblCls%1Num").arg(n), T(titoloGriglia), p.LblClsNum, QStringLiteral("LblCls%1Num").arg(n));
    f->addStretch(1);
    riga->addWidget(p.PctClsIdn);
    riga->addWidget(p.LblClsIdn);
    riga->addWidget(p.FraClsProps, 1);
    l->addLayout(riga);
    p.LstClsIdn = Crea<QListWidget>(pagina, QStringLiteral("LstCls%1Idn").arg(n));
    p.LstClsIdn->setMaximumWidth(120);
    // The list stays hidden until PctClsIdn_Click has filled it with at least one device.
    p.LstClsIdn->setVisible(false);
    // The input page breaks the naming pattern: its label is LblGridIng and its grid GridIng,
    // while the outputs use LblGridOut and GridOut. Comparing with QLatin1String compares the
    // characters, where two plain char pointers would compare addresses.
    p.LblGrid = Crea<QLabel>(pagina, QStringLiteral("LblGrid%1").arg(nome == QLatin1String("Inp") ? QStringLiteral("Ing") : n),
                             T(titoloGriglia));
    l->addWidget(p.LblGrid);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(p.LstClsIdn);
    p.Grid = Griglia_Pask(pagina, nome == QLatin1String("Inp") ? "GridIng" : "GridOut", {800, 1800, 2300, 1800, 4500});
    p.Grid->setRowCount(1);
    corpo->addWidget(p.Grid, 3);
    p.PctProps = Crea<QGroupBox>(pagina, QStringLiteral("Pct%1Props").arg(n));
    Dichiara_Modifica({p.PctProps});
    p.PctProps->setVisible(false);
    corpo->addWidget(p.PctProps, 2);
    l->addLayout(corpo, 1);
    return p;
}

}  // namespace

FrmClusterPask::FrmClusterPask()
    : FinestraPask(QStringLiteral("FrmClusterPask"), 574)
{
    // The line: every entry that opens the window gives "1", the only device line of the family.
    if (LineaBus().toInt() == 0) Imposta_LineaBus(QStringLiteral("1"));
    // The area names must be in the image before Crea_Aree runs below, because the boxes take
    // their captions from it. If the reading fails, the count falls to 0, the boxes keep their
    // numbers, and areeLette_ remembers the failure.
    const std::optional<qint16> aree = PaskDbAreaGetImage(Impianto().strCodiceImp, ImmaginiPask(Stato()));
    areeLette_ = aree.has_value();
    const qint16 nomiAree = aree.value_or(0);

    auto* date = new QHBoxLayout;
    date->addWidget(Crea<QLabel>(this, QStringLiteral("Label4"), T(180)));
    date->addWidget(LblUCD);
    date->addSpacing(24);
    date->addWidget(Crea<QLabel>(this, QStringLiteral("Label5"), T(181)));
    date->addWidget(LblUSD);
    date->addStretch(1);
    Contenuto()->addLayout(date);

    SSTab1 = Crea<QTabWidget>(this, QStringLiteral("SSTab1"));
    Contenuto()->addWidget(SSTab1, 1);

    // The configuration summary.
    {
        auto* pagina = new QWidget(SSTab1);
        auto* l = new QHBoxLayout(pagina);
        GridConf = new QTableWidget(6, 5, pagina);
        GridConf->setObjectName(QStringLiteral("GridConf"));
        GridConf->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridConf->setSelectionMode(QAbstractItemView::NoSelection);
        GridConf->verticalHeader()->hide();
        GridConf->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        GridConf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        GridConf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Both scroll bars are off, so the height has to hold the header, all six rows and the
        // frame at top and bottom; a row added to the table must be added to this sum as well.
        GridConf->setFixedHeight(GridConf->horizontalHeader()->sizeHint().height() + 6 * GridConf->verticalHeader()->defaultSectionSize() +
                                 2 * GridConf->frameWidth());
        l->addWidget(GridConf, 0, Qt::AlignTop);
        l->addStretch(1);
        // The tabs are created without text; ClsSetCaptions names them by position, so the order
        // of the addTab calls matters there and in ClsShowTab.
        SSTab1->addTab(pagina, QString());
    }

    // Inputs.
    {
        auto* pagina = new QWidget(SSTab1);
        Inp = Crea_Pagina(pagina, "Inp", 82);
        auto* p = new QGridLayout(Inp.PctProps);
        LblInpCode = Crea<QLabel>(Inp.PctProps, QStringLiteral("LblInpCode"));
        p->addWidget(LblInpCode, 0, 0, 1, 2);
        p->addWidget(Crea<QLabel>(Inp.PctProps, QStringLiteral("LblInpProg")), 1, 0);
        CmbInpProg = Crea<QComboBox>(Inp.PctProps, QStringLiteral("CmbInpProg"));
        p->addWidget(CmbInpProg, 1, 1);
        p->addWidget(Crea<QLabel>(Inp.PctProps, QStringLiteral("LblInpDesc")), 2, 0);
        TxtInpDesc = Crea<QLineEdit>(Inp.PctProps, QStringLiteral("TxtInpDesc"));
        TxtInpDesc->setMaxLength(10);
        p->addWidget(TxtInpDesc, 2, 1);
        ChkInpEsc = Crea<QCheckBox>(Inp.PctProps, QStringLiteral("ChkInpEsc"));
        ChkInpGong = Crea<QCheckBox>(Inp.PctProps, QStringLiteral("ChkInpGong"));
        p->addWidget(ChkInpEsc, 3, 0);
        p->addWidget(ChkInpGong, 3, 1);
        LblInpAuxType = Crea<QLabel>(Inp.PctProps, QStringLiteral("LblInpAuxType"));
        CmbInpAuxType = Crea<QComboBox>(Inp.PctProps, QStringLiteral("CmbInpAuxType"));
        p->addWidget(LblInpAuxType, 4, 0);
        p->addWidget(CmbInpAuxType, 4, 1);
        LblInpAuxParam = Crea<QLabel>(Inp.PctProps, QStringLiteral("LblInpAuxParam"));
        CmbInpAuxParam = Crea<QComboBox>(Inp.PctProps, QStringLiteral("CmbInpAuxParam"));
        p->addWidget(LblInpAuxParam, 5, 0);
        p->addWidget(CmbInpAuxParam, 5, 1);
        // Builds a framed pair of radio buttons whose position in the array is their meaning to
        // the handlers. The frame is their common parent, and Qt makes radio buttons exclusive per
        // parent, so the pairs on one panel do not switch each other off.
        const auto coppia = [&](const QString& cornice, const QString& prefisso, std::array<QRadioButton*, 2>& opt,
                                std::array<QString, 2> testi, QWidget* padre) {
            auto* fra = Crea<QGroupBox>(padre, cornice);
            auto* h = new QHBoxLayout(fra);
            for (int k = 0; k < 2; ++k) {
                opt[size_t(k)] = Crea<QRadioButton>(fra, QStringLiteral("%1_%2").arg(prefisso).arg(k), testi[size_t(k)]);
                h->addWidget(opt[size_t(k)]);
            }
            return fra;
        };
        FraInpNOC = coppia(QStringLiteral("FraInpNOC"), QStringLiteral("OptInpNOC"), OptInpNOC, {QStringLiteral("NC"), QStringLiteral("NO")}, Inp.PctProps);
        FraInpPulse = coppia(QStringLiteral("FraInpPulse"), QStringLiteral("OptInpPulse"), OptInpPulse,
                             {QStringLiteral("x 1"), QStringLiteral("x 2")}, Inp.PctProps);
        p->addWidget(FraInpNOC, 6, 0);
        p->addWidget(FraInpPulse, 6, 1);
        InpAree = Crea_Aree(Stato(), Inp.PctProps, "Inp", 271, nomiAree);
        p->addWidget(InpAree.cornice, 7, 0, 1, 2);
        // This frame serves inputs of type 5 alone. Its controls use the fields AuxParam, AuxType,
        // Pulse and NOC, which the controls above use with other values for the remaining types.
        FraSensFumo = Crea<QGroupBox>(Inp.PctProps, QStringLiteral("FraSensFumo"));
        auto* s = new QGridLayout(FraSensFumo);
        s->addWidget(Crea<QLabel>(FraSensFumo, QStringLiteral("LbSensFumo")), 0, 0);
        CmbSensFumo = Crea<QComboBox>(FraSensFumo, QStringLiteral("CmbSensFumo"));
        s->addWidget(CmbSensFumo, 0, 1);
        s->addWidget(Crea<QLabel>(FraSensFumo, QStringLiteral("LbSensPolv")), 1, 0);
        CmbSensPolv = Crea<QComboBox>(FraSensFumo, QStringLiteral("CmbSensPolv"));
        s->addWidget(CmbSensPolv, 1, 1);
        auto* led = coppia(QStringLiteral("FraLed"), QStringLiteral("OptResetLed"), OptResetLed,
                           {QStringLiteral("OFF"), QStringLiteral("Reset")}, FraSensFumo);
        led->setTitle(QStringLiteral(" Led"));
        s->addWidget(led, 2, 0);
        // The texts are left empty here; ClsSetCaptions supplies them through the object names
        // OptTacita_0 and OptTacita_1.
        s->addWidget(coppia(QStringLiteral("FraTacita"), QStringLiteral("OptTacita"), OptTacita, {}, FraSensFumo), 2, 1);
        p->addWidget(FraSensFumo, 8, 0, 1, 2);
        p->setRowStretch(9, 1);
        SSTab1->addTab(pagina, QString());
    }

    // Outputs.
    {
        auto* pagina = new QWidget(SSTab1);
        Out = Crea_Pagina(pagina, "Out", 87);
        auto* p = new QGridLayout(Out.PctProps);
        LblOutCode = Crea<QLabel>(Out.PctProps, QStringLiteral("LblOutCode"));
        p->addWidget(LblOutCode, 0, 0, 1, 2);
        p->addWidget(Crea<QLabel>(Out.PctProps, QStringLiteral("LblOutDesc")), 1, 0);
        TxtOutDesc = Crea<QLineEdit>(Out.PctProps, QStringLiteral("TxtOutDesc"));
        TxtOutDesc->setMaxLength(10);
        p->addWidget(TxtOutDesc, 1, 1);
        auto* prog = Crea<QGroupBox>(Out.PctProps, QStringLiteral("FraOutProg"));
        auto* g = new QGridLayout(prog);
        // The index k ties together the box, its caption in ClsSetCaptions and its code in
        // aOutProgCode, so the three have to keep the same order. The clicked signal comes from
        // the user and not from setChecked, so filling the panel does not run the handler.
        for (int k = 0; k < 9; ++k) {
            ChkOutProg[size_t(k)] = Crea<QCheckBox>(prog, QStringLiteral("ChkOutProg_%1").arg(k));
            g->addWidget(ChkOutProg[size_t(k)], k / 2, k % 2);
            connect(ChkOutProg[size_t(k)], &QCheckBox::clicked, this, [this, k] { ChkOutProg_Click(k); });
        }
        p->addWidget(prog, 2, 0, 1, 2);
        FraOutStato = Crea<QGroupBox>(Out.PctProps, QStringLiteral("FraOutStato"));
        auto* st = new QHBoxLayout(FraOutStato);
        LblOutStatoLevel = Crea<QLabel>(FraOutStato, QStringLiteral("LblOutStatoLevel"));
        CmbOutStatoLevel = Crea<QComboBox>(FraOutStato, QStringLiteral("CmbOutStatoLevel"));
        st->addWidget(LblOutStatoLevel);
        st->addWidget(CmbOutStatoLevel);
        st->addStretch(1);
        p->addWidget(FraOutStato, 3, 0, 1, 2);
        OutAree = Crea_Aree(Stato(), Out.PctProps, "Out", 326, nomiAree);
        p->addWidget(OutAree.cornice, 4, 0, 1, 2);
        p->setRowStretch(5, 1);
        SSTab1->addTab(pagina, QString());
    }

    CmdSalva = Crea<QPushButton>(this, QStringLiteral("CmdSalva"));
    // The button goes in just before the last item of the row, which keeps that item at the end.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdSalva);
    CmdSalva->setEnabled(Permesso(Diritto::Salva));

    // Device choice.
    for (bool uscite : {false, true}) {
        PaginaDispositiviPask& pg = uscite ? Out : Inp;
        connect(pg.PctClsIdn, &QPushButton::clicked, this, [this, uscite] { PctClsIdn_Click(uscite); });
        connect(pg.LstClsIdn, &QListWidget::itemClicked, this, [this, uscite] { LstClsIdn_Click(uscite); });
        connect(pg.LstClsIdn, &QListWidget::itemActivated, this, [this, uscite] { LstClsIdn_Click(uscite); });
        connect(pg.LblClsIdn, &QPushButton::clicked, this, [this, uscite] { LblClsIdn_Click(uscite); });
        // The grid row is used directly as the index of the record in the image, so the grid must
        // list the records in image order and must not be sorted.
        const auto scegli = [this, uscite] {
            if (uscite) {
                intOutSel = qint16(Out.Grid->currentRow());
                OutShowProps(true);
            } else {
                intInpSel = qint16(Inp.Grid->currentRow());
                InpShowProps(true);
            }
        };
        connect(pg.Grid, &QTableWidget::cellClicked, this, scegli);
        connect(pg.Grid, &QTableWidget::cellActivated, this, scegli);
        // A double click closes the panel that the first click of the pair has opened. The lambda
        // holds its own copy of the page structure, which is a set of pointers already filled in
        // at this point.
        connect(pg.Grid, &QTableWidget::cellDoubleClicked, this, [pg] {
            pg.PctProps->setVisible(false);
            pg.Grid->clearSelection();
        });
    }

    // Input edits.
    connect(CmbInpProg, &QComboBox::activated, this, [this] { CmbInpProg_Click(); });
    connect(CmbInpAuxType, &QComboBox::activated, this, [this] { CmbInpAuxType_Click(); });
    connect(ChkInpEsc, &QCheckBox::clicked, this, [this] { InpEdit([this](PaskInputRec& r) { r.WorkSwitch = ChkInpEsc->isChecked() ? 1 : 0; }, {4}); });
    connect(ChkInpGong, &QCheckBox::clicked, this, [this] { InpEdit([this](PaskInputRec& r) { r.Gong = ChkInpGong->isChecked() ? 1 : 0; }, {4}); });
    connect(CmbInpAuxParam, &QComboBox::activated, this, [this](int i) {
        // Stored values start at 1 and combo positions at 0: the third entry, i = 2, is stored as
        // 3. InpShowProps subtracts the 1 again.
        if (i >= 0) InpEdit([i](PaskInputRec& r) { r.AuxParam = qint16(i + 1); }, {});
    });
    for (QRadioButton* o : OptInpNOC)
        connect(o, &QRadioButton::clicked, this, [this] {
            // Stored as 1 for the first button, 2 for the second and 0 for neither, the reverse of
            // the mapping in InpShowProps.
            InpEdit([this](PaskInputRec& r) { r.NOC = OptInpNOC[1]->isChecked() ? 2 : OptInpNOC[0]->isChecked() ? 1 : 0; }, {4});
        });
    for (QRadioButton* o : OptInpPulse)
        connect(o, &QRadioButton::clicked, this, [this] {
            InpEdit([this](PaskInputRec& r) { r.Pulse = OptInpPulse[1]->isChecked() ? 2 : OptInpPulse[0]->isChecked() ? 1 : 0; }, {4});
        });
    connect(TxtInpDesc, &QLineEdit::textEdited, this, [this] { InpEdit([this](PaskInputRec& r) { r.InpDesc = TxtInpDesc->text(); }, {3}); });
    connect(CmbSensFumo, &QComboBox::activated, this, [this](int i) {
        // Here the combo position is stored unchanged, unlike the 1-based value that
        // CmbInpAuxParam writes to the same field. InpShowProps reads it back in the same way for
        // inputs of type 5.
        if (i >= 0) InpEdit([i](PaskInputRec& r) { r.AuxParam = qint16(i); }, {});
    });
    connect(CmbSensPolv, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) InpEdit([i](PaskInputRec& r) { r.AuxType = qint16(i); }, {});
    });
    for (QRadioButton* o : OptResetLed)
        connect(o, &QRadioButton::clicked, this, [this] { InpEdit([this](PaskInputRec& r) { r.Pulse = OptResetLed[1]->isChecked() ? 1 : 0; }, {}); });
    for (QRadioButton* o : OptTacita)
        connect(o, &QRadioButton::clicked, this, [this] { InpEdit([this](PaskInputRec& r) { r.NOC = OptTacita[1]->isChecked() ? 1 : 0; }, {}); });
    // The boxes are settled first and their text is taken afterwards, since Testo reads the state
    // of the boxes. Doing both inside InpEdit means they run only when an input is selected, and
    // column 2 is then refreshed from the new text.
    connect(InpAree.tutte, &QCheckBox::clicked, this, [this] {
        InpEdit([this](PaskInputRec& r) {
            InpAree.Clic_Tutte();
            r.Settori = InpAree.Testo();
        }, {2});
    });
    for (QCheckBox* c : InpAree.aree)
        connect(c, &QCheckBox::clicked, this, [this] {
            InpEdit([this](PaskInputRec& r) {
                InpAree.Clic_Area();
                r.Settori = InpAree.Testo();
            }, {2});
        });

    // Output edits.
    connect(CmbOutStatoLevel, &QComboBox::activated, this, [this](int i) {
        // Position 0 is stored as level 1. Level 0 has no entry in the list and shows as no
        // choice.
        if (i >= 0) OutEdit([i](PaskOutputRec& r) { r.StatoLevel = qint16(i + 1); }, 4);
    });
    connect(TxtOutDesc, &QLineEdit::textEdited, this, [this] { OutEdit([this](PaskOutputRec& r) { r.OutDesc = TxtOutDesc->text(); }, 3); });
    // Same order as for the inputs: the boxes are adjusted, then read, then the grid column is
    // refreshed from the record.
    connect(OutAree.tutte, &QCheckBox::clicked, this, [this] {
        OutEdit([this](PaskOutputRec& r) {
            OutAree.Clic_Tutte();
            r.Settori = OutAree.Testo();
        }, 2);
    });
    for (QCheckBox* c : OutAree.aree)
        connect(c, &QCheckBox::clicked, this, [this] {
            OutEdit([this](PaskOutputRec& r) {
                OutAree.Clic_Area();
                r.Settori = OutAree.Testo();
            }, 2);
        });

    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // The tab has already changed when this signal arrives, but both nodes and their images
        // are still in place, so pending edits can be saved before the new page is drawn. Pages
        // are stored from 1, tabs count from 0.
        if (!booEventsOn) return;
        ClsAskSave();
        intPagina() = qint16(tab + 1);
        ClsShowTab();
    });

    Imposta_Menu();
    // The lists and selections are reset before the captions are applied; both calls need the
    // widgets created above, because captions are matched by object name.
    ClsInit();
    ClsSetCaptions();
    // The line entry of the page the window opens on carries the check mark; switching pages leaves it.
    for (int i = 1; i <= 2; ++i)
        if (QAction* v = Voce(this, QStringLiteral("MnuSeriale1_%1").arg(i))) {
            // Menu entry 1 stands for stored page 2, the inputs, and entry 2 for page 3, the
            // outputs. An entry that is not found is skipped.
            v->setCheckable(true);
            v->setChecked(intPagina() == i + 1);
        }
    // With events off, setting the tab does not run the page handler, which would ask about saving
    // and store the page again. ClsShowTab is then called by hand, which also covers the case
    // where the tab was already the right one and no signal is sent. A stored page outside 1 to 3
    // is brought to the nearest tab.
    booEventsOn = false;
    SSTab1->setCurrentIndex(qBound(0, intPagina() - 1, 2));
    ClsShowTab();
    booEventsOn = true;
    // Room for the whole grid beside the property panel.
    resize(std::max(width(), 1100), std::max(height(), 720));
}

void FrmClusterPask::Form_Activate()
{
    FinestraPask::Form_Activate();
    Regola_Attivazione();
    Esito_Letture();
}

// An empty or non-numeric line text converts to 0 and is raised to 1, so the archive calls get a
// line number of at least 1.
qint16 FrmClusterPask::Linea() const { return qint16(qMax(1, LineaBus().toInt())); }

void FrmClusterPask::ClsInit()
{
    // A node or selection of -1 means that nothing is chosen; the save methods, the loaders and
    // the edit guards test for negative values.
    intInpNodo = intOutNodo = -1;
    intInpNum = intOutNum = 0;
    intInpSel = intOutSel = -1;
    booInpChanged = booOutChanged = false;
    recNodoInp = recNodoOut = PaskNodoNew();
    CmbInpProg->clear();
    lstInpProg_.clear();
    CmbInpAuxType->clear();
    // Entry positions follow the stored type minus 1, which CmbInpAuxType_Click and InpShowProps
    // rely on.
    for (int t = 1; t <= 3; ++t) CmbInpAuxType->addItem(PaskAuxTypeText(t));
    CmbInpAuxParam->clear();
    CmbOutStatoLevel->clear();
    for (const char* v : {"1", "2", "3", "4"}) CmbInpAuxParam->addItem(QLatin1String(v));
    for (const char* v : {"1", "2", "3"}) CmbOutStatoLevel->addItem(QLatin1String(v));
    // Maps the index of a program box to its stored code: box 3 stands for code 16, box 7 for code
    // 15. The loops over the boxes stop at nine, so the two closing zeros are not reached.
    // Changing the order here means changing the captions in ClsSetCaptions and the fixed indexes
    // 1, 2 and 7 in ChkOutProg_Click.
    aOutProgCode = {1, 2, 3, 16, 7, 9, 14, 15, 17, 0, 0};
}

void FrmClusterPask::ClsSetCaptions()
{
    // Pairs object names with dictionary numbers. The names must match those given to the widgets
    // in the constructor.
    static const Didascalia kDidascalie[] = {
        {"CmdSalva", 74, true},       {"ChkInpEsc", 576},          {"ChkInpGong", 270},
        {"LblInpAuxType", 995, true}, {"LblInpAuxParam", 1058, true}, {"LblInpProg", 544},
        {"LblInpDesc", 24},           {"LblOutDesc", 24},          {"LbSensFumo", 1066},
        {"LbSensPolv", 1068},         {"OptTacita_1", 4},          {"OptTacita_0", 739},
        {"LblOutStatoLevel", 3, true},
    };
    Imposta_Didascalie(this, kDidascalie);
    FraInpNOC->setTitle(T(996));
    FraInpPulse->setTitle(T(999));
    FraSensFumo->setTitle(Leggi_Dizionario(1065));
    // No member holds this frame, so it is looked up by its object name. The result is used
    // without a null test, so the name here and the one in the constructor must change together.
    findChild<QGroupBox*>(QStringLiteral("FraTacita"))->setTitle(Leggi_Dizionario(1071));
    FraOutStato->setTitle(Leggi_Dizionario(1006));
    for (PaginaDispositiviPask* p : {&Inp, &Out}) p->FraClsProps->setTitle(T(269));
    // Each combo gets two entries, at positions 0 and 1, which are the very values stored in the
    // record. Clearing first keeps the entries from doubling if the captions are set again.
    for (auto [c, t] : {std::pair{CmbSensFumo, 1067}, std::pair{CmbSensPolv, 1070}}) {
        c->clear();
        c->addItems({Leggi_Dizionario(1046), Leggi_Dizionario(t)});
    }
    const QString manomissione = T(480);
    // The nine texts are in the order of the program boxes, and so in the order of the first nine
    // codes of aOutProgCode.
    const QString programmi[9] = {T(376), manomissione + QStringLiteral(" 24H"), manomissione + QStringLiteral(" On"),
                                  manomissione + QLatin1Char(' ') + T(972), T(354), T(356), T(270),
                                  Leggi_Dizionario(1006), Leggi_Dizionario(1007)};
    for (int k = 0; k < 9; ++k) ChkOutProg[size_t(k)]->setText(programmi[k]);
    SSTab1->setTabText(0, T(565));
    SSTab1->setTabText(1, T(82));
    SSTab1->setTabText(2, T(87));
    Inp.Grid->setHorizontalHeaderLabels({Leggi_Dizionario(267), T(269), T(567), T(24), T(327)});
    Out.Grid->setHorizontalHeaderLabels({T(613), T(269), T(567), T(24), T(327)});
}

// ---- pages

void FrmClusterPask::ClsShowTab()
{
    switch (SSTab1->currentIndex()) {
    case 1:
    case 2: {
        const bool uscite = SSTab1->currentIndex() == 2;
        PaginaDispositiviPask& p = uscite ? Out : Inp;
        // Without a chosen device the page is reduced to its picker. With one, nothing is touched,
        // so a page returned to looks as it was left.
        if ((uscite ? intOutNodo : intInpNodo) < 0) {
            for (QWidget* w : std::initializer_list<QWidget*>{p.LblGrid, p.Grid, p.FraClsProps, p.PctProps}) w->setVisible(false);
            p.LblClsIdn->setText(QString());
        }
        break;
    }
    default:
        // The setup clears the cells, so the counts have to be written after it.
        ConfGridSetUp();
        ConfGridShow();
        break;
    }
    PMessaggi->setText(Testo_Riposo());
    ClsShowDates();
}

void FrmClusterPask::ClsShowDates()
{
    // The summary tab asks for the dates with class 0, the two device tabs with the class of their
    // own devices.
    const qint16 classe = SSTab1->currentIndex() == 1 ? cdIngresso : SSTab1->currentIndex() == 2 ? cdUscita : 0;
    const EtichetteDatePask d = PaskPlantShowDate(Impianto().strCodiceImp, QStringLiteral("Device"), classe);
    LblUCD->setText(d.LblUCD);
    LblUSD->setText(d.LblUSD);
}

void FrmClusterPask::ConfGridSetUp()
{
    // Widths are in twips and are divided by 15: 3500 becomes 233 pixels and 600 becomes 40. The
    // separator of 3 would come out as 0 and is raised to 2, which is why the minimum section size
    // is lowered first.
    const int larghezze[] = {3500, 600, 3, 3500, 600};
    GridConf->horizontalHeader()->setMinimumSectionSize(2);
    int larghezza = 2 * GridConf->frameWidth();
    for (int k = 0; k < 5; ++k) {
        GridConf->setColumnWidth(k, qMax(2, larghezze[k] / 15));
        // The width is read back from the table, so the fixed width below matches what the columns
        // really take, with no scroll bar to make up a difference.
        larghezza += GridConf->columnWidth(k);
    }
    GridConf->setFixedWidth(larghezza);
    // The count columns are only 40 pixels wide, so just the first letter of the word is used as
    // their heading.
    const QString numero = T(79).left(1);
    GridConf->setHorizontalHeaderLabels({T(682), numero, QString(), T(682), numero});
    GridConf->clearContents();
    const auto testo = [&](int r, int c, const QString& t) { GridConf->setItem(r, c, new QTableWidgetItem(t)); };
    testo(0, 0, T(982));
    testo(0, 3, T(983));
    testo(1, 0, PaskDevTypeText(cdIngresso, 1));
    testo(2, 0, PaskDevTypeText(cdIngresso, 2));
    // The third input type gets a row only when Pasq() holds; ConfGridShow applies the same test,
    // so the caption and the count appear together.
    if (Pasq()) testo(3, 0, PaskDevTypeText(cdIngresso, 3));
    testo(1, 3, PaskDevTypeText(cdUscita, 1));
}

void FrmClusterPask::ConfGridShow()
{
    const QString& codice = Impianto().strCodiceImp;
    const std::optional<PaskConfRec> conf = PaskDbConfGet(codice, 0);
    // A count that cannot be read shows blank, never as 0.
    const auto numero = [&](int r, int c, std::optional<int> n) {
        // A fresh item replaces the one in the cell, and the table takes ownership of it.
        auto* i = new QTableWidgetItem(n ? QString::number(*n) : QString());
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridConf->setItem(r, c, i);
    };
    // Widens the archive's optional count to the type numero expects and carries a missing value
    // through, so a failed reading stays different from a count of 0.
    const auto conta = [&](qint16 classe, qint16 tipo) -> std::optional<int> {
        const std::optional<qint16> n = PaskDbConfGetDeviceSize(codice, Linea(), classe, tipo);
        return n ? std::optional<int>(*n) : std::nullopt;
    };
    numero(0, 1, conf ? std::optional<int>(conf->ClsIngressi) : std::nullopt);
    numero(1, 1, conta(cdIngresso, 1));
    numero(2, 1, conta(cdIngresso, 2));
    if (Pasq()) numero(3, 1, conta(cdIngresso, 3));
    numero(0, 4, conf ? std::optional<int>(conf->ClsUscite) : std::nullopt);
    numero(1, 4, conta(cdUscita, 1));
}

void FrmClusterPask::MenuImpianto_Click(const QString& matrice, int indice)
{
    // The line entries of the two device pages switch the page in place.
    if (matrice == QLatin1String("MnuSeriale1") && (indice == 1 || indice == 2)) {
        // Entry 1 leads to stored page 2 and tab 1. Setting the tab then runs the currentChanged
        // handler, which asks about pending edits and redraws; if that tab is already showing, no
        // signal is sent and nothing else happens.
        intPagina() = qint16(indice + 1);
        SSTab1->setCurrentIndex(indice);
        return;
    }
    FinestraPask::MenuImpianto_Click(matrice, indice);
}

// ---- saving and leaving

void FrmClusterPask::ClsAskSave()
{
    // A page counts as pending only with a device chosen and an edit made. One question covers
    // both pages, so the user is not asked twice on leaving.
    const bool ing = intInpNodo >= 0 && booInpChanged;
    const bool out = intOutNodo >= 0 && booOutChanged;
    if (!ing && !out) return;
    // The tests run from left to right, so the question appears only when saving is permitted and
    // the data were read in full. A reply of -1 goes on to save; in the other cases both flags are
    // cleared and the question does not come back for the same edits.
    if (!Permesso(Diritto::Salva) || !Dati_Letti() || Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) != -1) {
        booInpChanged = booOutChanged = false;
        return;
    }
    if (ing) InpSave();
    if (out) OutSave();
}

void FrmClusterPask::Salva()
{
    if (Sessione().booOccupato) return;
    // Both saves are run before either result is used, so a failure on the inputs does not hold
    // back the outputs.
    const bool ing = InpSave();
    const bool out = OutSave();
    // A failed save keeps its edits on screen.
    if (ing) InpLoadDevice();
    if (out) OutLoadDevice();
}

void FrmClusterPask::CmdEsci_Click()
{
    // The question has to come before the base class closes the window, while the image still
    // holds the edits.
    ClsAskSave();
    FinestraPask::CmdEsci_Click();
}

bool FrmClusterPask::InpSave()
{
    // With no device chosen there is nothing to store, and that counts as success.
    if (intInpNodo < 0) return true;
    // The write is handed over as a callback together with the changed flag. It reads intInpNodo
    // when it runs, so the node must still be the one the edits belong to.
    return Salva_ImmaginePask(this, booInpChanged, 574, [this] { return PaskDbInputEditImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), Linea(), intInpNodo, true); });
}

bool FrmClusterPask::OutSave()
{
    if (intOutNodo < 0) return true;
    return Salva_ImmaginePask(this, booOutChanged, 574, [this] { return PaskDbOutputEditImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), Linea(), intOutNodo, true); });
}

void FrmClusterPask::InpAskSave()
{
    // Asks for the input page alone, when another device is about to replace the one on screen. It
    // has to run before intInpNodo changes, or the edits would go to the newly chosen node.
    if (intInpNodo < 0 || !booInpChanged) return;
    if (Permesso(Diritto::Salva) && Dati_Letti() && Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) == -1) InpSave();
    else booInpChanged = false;
}

void FrmClusterPask::OutAskSave()
{
    if (intOutNodo < 0 || !booOutChanged) return;
    // The same decision for the outputs: the question is reached only with permission and complete
    // data, and a path that does not save clears the flag.
    if (Permesso(Diritto::Salva) && Dati_Letti() && Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(198)) == -1) OutSave();
    else booOutChanged = false;
}

// ---- device choice

void FrmClusterPask::PctClsIdn_Click(bool uscite)
{
    PaginaDispositiviPask& p = uscite ? Out : Inp;
    // The list is read again at each click, so it reflects the devices in the archive at that
    // moment. For outputs the base kBaseUscite is passed along; LstClsIdn_Click adds it back to
    // the number chosen.
    const ListaPask l = PaskDbLoadListDeviceDesc(Impianto().strCodiceImp, uscite ? cdUscita : cdIngresso, uscite ? kBaseUscite : 0, false);
    p.LstClsIdn->clear();
    p.LstClsIdn->addItems(l.righe);
    // With no device to offer, the list stays hidden instead of opening empty.
    p.LstClsIdn->setVisible(p.LstClsIdn->count() > 0);
}

void FrmClusterPask::LstClsIdn_Click(bool uscite)
{
    PaginaDispositiviPask& p = uscite ? Out : Inp;
    QListWidgetItem* scelta = p.LstClsIdn->currentItem();
    if (!scelta) return;
    // The text is copied before anything else happens, so it no longer depends on the list item
    // while the question box is open.
    const QString testo = scelta->text();
    // Pending edits are settled while the old node number is still in force; the new number is set
    // further down.
    if (uscite) OutAskSave();
    else InpAskSave();
    p.LblGrid->setVisible(true);
    p.Grid->setVisible(true);
    p.PctProps->setVisible(false);
    p.LblClsIdn->setText(testo);
    p.LstClsIdn->setVisible(false);
    p.FraClsProps->setVisible(true);
    if (uscite) {
        // The list shows output devices by their own number, while the archive counts them from
        // kBaseUscite. The text is turned into a number and the base added to obtain the node;
        // inputs need no shift.
        intOutNodo = qint16(testo.toInt() + kBaseUscite);
        OutLoadDevice();
    } else {
        intInpNodo = qint16(testo.toInt());
        InpLoadDevice();
    }
    // Below installer grade the inputs and outputs are shown, not edited.
    p.PctProps->setEnabled(Permesso(Diritto::Salva));
}

void FrmClusterPask::LblClsIdn_Click(bool uscite)
{
    PaginaDispositiviPask& p = uscite ? Out : Inp;
    // Leaves just the picker and the emptied device button in view, as on a page with no device.
    // Choosing an entry of the picker list brings the grid and the device frame back.
    for (QWidget* w : std::initializer_list<QWidget*>{p.LblGrid, p.Grid, p.FraClsProps, p.PctProps, p.LstClsIdn}) w->setVisible(false);
    p.LblClsIdn->setText(QString());
    (uscite ? booOutChanged : booInpChanged) = false;
}

void FrmClusterPask::ShowDevice(bool uscite, bool trovato)
{
    PaginaDispositiviPask& p = uscite ? Out : Inp;
    const PaskNodoRec& n = uscite ? recNodoOut : recNodoInp;
    // Redraws the device frame after a load. The panel is emptied and hidden first, so it does not
    // go on showing a record of the previous device.
    booEventsOn = false;
    for (QLabel* l : {p.LblClsTipo, p.LblClsVers, p.LblClsNum}) l->clear();
    if (uscite) OutShowProps(false);
    else InpShowProps(false);
    // The panel methods raise booEventsOn when they finish, so it has to be lowered once more
    // before the labels are filled.
    booEventsOn = false;
    // When the inputs or outputs were not read, the three labels stay blank, so no type or count
    // is shown for a device that was not loaded.
    if (trovato) {
        p.LblClsTipo->setText(PaskDevTypeText(uscite ? cdUscita : cdIngresso, n.DevType));
        p.LblClsVers->setText(n.Versione);
        p.LblClsNum->setText(QString::number(uscite ? n.OutNum : n.InpNum));
    }
    booEventsOn = true;
}

void FrmClusterPask::InpLoadDevice()
{
    // The count and the image are emptied before the reading, so a failure leaves an empty grid
    // and not the rows of the previous device.
    intInpNum = 0;
    PaskInputClearImage(ImmaginiPask(Stato()));
    bool trovato = false, letto = true;
    if (intInpNodo < 0) {
        recNodoInp = PaskNodoNew();
    } else {
        const std::optional<PaskNodoRec> nodo = PaskDbNodoGet(Impianto().strCodiceImp, Linea(), intInpNodo);
        recNodoInp = nodo.value_or(PaskNodoNew());
        // Starts as a present 0, not as a missing value: a node record whose Seriale is not above
        // 0 has no inputs to read, and that is no failure. The value becomes empty only when the
        // image reading itself fails.
        std::optional<qint16> n = 0;
        if (recNodoInp.Seriale > 0) {
            n = PaskDbInputGetImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), Linea(), intInpNodo);
            intInpNum = n.value_or(0);
            trovato = n.has_value();
        }
        // Tests whether both values are present, not their size, so a device with 0 inputs still
        // counts as read. The result must be in inpLetto_ before Esito_Letture is called.
        letto = nodo && n;
    }
    inpLetto_ = letto;
    Esito_Letture();
    ShowDevice(false, trovato);
    InpShowGrid();
}

void FrmClusterPask::OutLoadDevice()
{
    // Follows the same steps as the input loader: empty the image, read the node, read its
    // outputs, record the outcome, then redraw frame and grid.
    intOutNum = 0;
    PaskOutputClearImage(ImmaginiPask(Stato()));
    bool trovato = false, letto = true;
    if (intOutNodo < 0) {
        recNodoOut = PaskNodoNew();
    } else {
        const std::optional<PaskNodoRec> nodo = PaskDbNodoGet(Impianto().strCodiceImp, Linea(), intOutNodo);
        recNodoOut = nodo.value_or(PaskNodoNew());
        std::optional<qint16> n = 0;
        if (recNodoOut.Seriale > 0) {
            n = PaskDbOutputGetImage(Impianto().strCodiceImp, ImmaginiPask(Stato()), Linea(), intOutNodo);
            intOutNum = n.value_or(0);
            trovato = n.has_value();
        }
        // A missing node or a failed output reading makes this false; an output count of 0 does
        // not.
        letto = nodo && n;
    }
    outLetto_ = letto;
    Esito_Letture();
    ShowDevice(true, trovato);
    OutShowGrid();
}

// ---- inputs

void FrmClusterPask::InpShowGrid() { Riempi_GrigliaPask(Inp.Grid, PaskInputLoadListImage(ImmaginiPask(Stato()), intInpNum, qint16(Aree_InUso(Stato())))); }

// Tells whether an input edit may be written: events are on and the selected row has a record. The
// row must lie below the count and below 4, so with three inputs row 2 passes and row 3 does not,
// and with six inputs row 4 is still refused.
bool FrmClusterPask::GuardiaIng() const { return booEventsOn && intInpSel >= 0 && intInpSel < qMin<int>(intInpNum, 4); }

void FrmClusterPask::InpShowProps(bool mostra)
{
    // Works in two stages: the panel is first emptied and hidden, then filled if a valid input is
    // selected. Called with false, it therefore serves to close the panel.
    booEventsOn = false;
    lstInpProg_.clear();
    CmbInpProg->clear();
    CmbInpAuxType->setCurrentIndex(-1);
    CmbInpAuxParam->setCurrentIndex(-1);
    TxtInpDesc->clear();
    ChkInpEsc->setChecked(false);
    ChkInpGong->setChecked(false);
    Accendi(OptInpNOC, -1);
    Accendi(OptInpPulse, -1);
    InpAree.Mostra(false, QString());
    FraSensFumo->setVisible(false);
    Inp.PctProps->setVisible(false);
    if (mostra && intInpNum > 0 && intInpSel >= 0 && intInpSel < qMin<int>(intInpNum, 4)) {
        PaskInputRec& r = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
        // What the input type allows.
        const bool mm = r.InpType == 4;
        // These flags translate the input type into what can be edited: types 2 to 4 can be
        // excluded, type 2 has pulses, and type 4 has an aux type, which in turn opens either the
        // contact pair or the parameter.
        const bool esc = r.InpType >= 2 && r.InpType <= 4;
        const bool impulsi = r.InpType == 2;
        const bool contatto = mm && r.AuxType == 1;
        const bool sensibilita = mm && (r.AuxType == 2 || r.AuxType == 3);
        if (r.InpType == 5) {
            FraSensFumo->setVisible(true);
            Scegli(CmbSensPolv, r.AuxType);
            Scegli(CmbSensFumo, r.AuxParam);
            // Only 0 and 1 belong to a button here; another stored value leaves both off, so the
            // panel does not show a choice the record does not hold.
            Accendi(OptResetLed, r.Pulse == 0 || r.Pulse == 1 ? r.Pulse : -1);
            Accendi(OptTacita, r.NOC == 0 || r.NOC == 1 ? r.NOC : -1);
        }
        LblInpCode->setText(Leggi_Dizionario(267) + QLatin1Char(' ') + QString::number(r.InpIndex) + QStringLiteral(" : ") + r.InpCode);
        const CodiciTestiPask p = PaskLoadListInpProg(r.DevClass, r.DevType, r.InpType, r.AuxType, Impianto().intFamiglia);
        // The codes and the texts are parallel lists, so a position in the combo is also the
        // position of the code. A stored program missing from the list gives -1 and leaves the
        // combo blank.
        lstInpProg_ = p.codici;
        CmbInpProg->addItems(p.testi);
        CmbInpProg->setCurrentIndex(int(lstInpProg_.indexOf(r.InpProg)));
        // Disabled first, because InpProgOptions runs only when the stored program is in the list
        // and would otherwise leave the state from the previous input.
        ChkInpGong->setEnabled(false);
        // InpProgOptions clears both option boxes, so it must come before the stored values are
        // put back into them below.
        if (CmbInpProg->currentIndex() >= 0) InpProgOptions(r.InpProg);
        const bool pasqBloccato = Pasq() && r.DevClass == cdIngresso && r.DevType == 2 && r.InpType == 4 && r.InpProg == 12;
        ChkInpEsc->setEnabled(esc && !pasqBloccato);
        ChkInpEsc->setChecked(!pasqBloccato && r.WorkSwitch == 1);
        if (r.InpType == 5) ChkInpGong->setEnabled(false);
        TxtInpDesc->setText(r.InpDesc);
        ChkInpGong->setChecked(r.Gong == 1);
        if (r.AuxType >= 1 && r.AuxType <= CmbInpAuxType->count()) CmbInpAuxType->setCurrentIndex(r.AuxType - 1);
        if (r.AuxParam >= 1 && r.AuxParam <= 4) CmbInpAuxParam->setCurrentIndex(r.AuxParam - 1);
        // Stored 1 and 2 become buttons 0 and 1, and a stored 0 leaves both off. The pulse pair
        // below works alike.
        Accendi(OptInpNOC, r.NOC == 1 ? 0 : r.NOC == 2 ? 1 : -1);
        Accendi(OptInpPulse, r.Pulse == 1 ? 0 : r.Pulse == 2 ? 1 : -1);
        InpAree.Mostra(true, r.Settori);
        for (QWidget* w : std::initializer_list<QWidget*>{FraInpPulse, OptInpPulse[0], OptInpPulse[1]}) w->setEnabled(impulsi);
        for (QWidget* w : std::initializer_list<QWidget*>{FraInpNOC, OptInpNOC[0], OptInpNOC[1]}) w->setEnabled(contatto);
        LblInpAuxType->setEnabled(mm);
        CmbInpAuxType->setEnabled(mm);
        LblInpAuxParam->setEnabled(sensibilita);
        CmbInpAuxParam->setEnabled(sensibilita);
        Inp.PctProps->setVisible(true);
        Inp.PctProps->raise();
    }
    // Events are switched on at the end whatever the state at entry, so a caller that needs them
    // off has to lower the flag again, as ShowDevice and CmbInpAuxType_Click do.
    booEventsOn = true;
}

void FrmClusterPask::InpProgOptions(qint16 programma)
{
    // The index is held between 0 and 3, so a selection of -1 still addresses the first record and
    // not memory before the array.
    PaskInputRec& r = ImmaginiPask(Stato()).aPaskInput[size_t(qBound<int>(0, intInpSel, 3))];
    ChkInpEsc->setChecked(false);
    ChkInpGong->setChecked(false);
    // The gong box opens only for programs 1 and 2, and not with aux type 2 or 3 or with input
    // type 5.
    ChkInpGong->setEnabled((programma == 1 || programma == 2) && r.AuxType != 2 && r.AuxType != 3 && r.InpType != 5);
    const bool bloccato = Pasq() && r.DevClass == cdIngresso && r.DevType == 2 && r.InpType == 4 && programma == 12;
    // An input type that cannot be excluded stays so whatever its program.
    ChkInpEsc->setEnabled(!bloccato && r.InpType >= 2 && r.InpType <= 4);
    // In the blocked combination the record itself is changed as well, so no gong setting is left
    // behind a box that can no longer be ticked.
    if (bloccato) r.Gong = 0;
}

void FrmClusterPask::InpGridUpdate(int cosa, const QString& testo)
{
    // The number chooses the grid column. The text is written as it is for 1 and 3 and turned into
    // an area text for 2; for 4 it is ignored and the options are worked out from the image, so
    // the record must be written before the call.
    switch (cosa) {
    case 1: Cella(Inp.Grid, 1, testo); break;
    case 2: Cella(Inp.Grid, 2, PaskAreaText(testo, qint16(Aree_InUso(Stato())))); break;
    case 3: Cella(Inp.Grid, 3, testo); break;
    case 4: Cella(Inp.Grid, 4, PaskInputOptionText(ImmaginiPask(Stato()), intInpSel)); break;
    default: break;
    }
}

void FrmClusterPask::InpEdit(const std::function<void(PaskInputRec&)>& scrivi, std::initializer_list<int> colonne)
{
    // The common path for input edits: check the guard, write the record, refresh the listed
    // columns, raise the changed flag. Events are off while scrivi runs, so an InpEdit called from
    // inside it would be dropped; edits that build on each other have to follow one another, as in
    // CmbInpProg_Click.
    if (!GuardiaIng()) return;
    booEventsOn = false;
    PaskInputRec& r = ImmaginiPask(Stato()).aPaskInput[size_t(intInpSel)];
    scrivi(r);
    // Only columns 2 and 3 receive a text here. Column 1 would be blanked by the empty string, so
    // its callers update it themselves with the program's name.
    for (int c : colonne) InpGridUpdate(c, c == 2 ? r.Settori : c == 3 ? r.InpDesc : QString());
    booInpChanged = true;
    booEventsOn = true;
}

void FrmClusterPask::CmbInpProg_Click()
{
    const int i = CmbInpProg->currentIndex();
    // The position must exist in the code list, since the combo and lstInpProg_ are read side by
    // side.
    if (i >= 0 && i < lstInpProg_.size())
        InpEdit([this, i](PaskInputRec& r) {
            r.InpProg = lstInpProg_[i];
            InpGridUpdate(1, CmbInpProg->currentText());
            InpProgOptions(r.InpProg);
            // InpProgOptions has just cleared the box and decided whether it is enabled. Ticking
            // it exactly when enabled makes exclusion the default: a type 2 input gets a tick, a
            // type 1 input does not.
            ChkInpEsc->setChecked(ChkInpEsc->isEnabled());
        }, {});
    // The options follow the program: excludable where it may be, no chime.
    InpEdit([this](PaskInputRec& r) { r.WorkSwitch = ChkInpEsc->isChecked() ? 1 : 0; }, {4});
    // The box was cleared by the program change, so this stores 0. Coming after WorkSwitch, it
    // also leaves the option column drawn from both new values.
    InpEdit([this](PaskInputRec& r) { r.Gong = ChkInpGong->isChecked() ? 1 : 0; }, {4});
}

void FrmClusterPask::CmbInpAuxType_Click()
{
    const int i = CmbInpAuxType->currentIndex();
    // The guard is tested here as well as in InpEdit, because the rebuild and the grid updates
    // after the edit would otherwise run even when nothing had been written.
    if (i < 0 || !GuardiaIng()) return;
    InpEdit([this, i](PaskInputRec& r) {
        r.AuxType = qint16(i + 1);
        // The dependent fields are reset with the type: type 1 drops the parameter and starts on
        // the first contact button, while types 2 and 3 start at parameter 1 with no contact
        // choice.
        if (r.AuxType == 1) {
            CmbInpAuxParam->setCurrentIndex(-1);
            r.AuxParam = 0;
            r.NOC = 1;
        } else {
            CmbInpAuxParam->setCurrentIndex(0);
            r.AuxParam = 1;
            r.NOC = 0;
        }
    }, {});
    // The panel and the program list rebuilt for the new aux type; the program stays as stored.
    InpShowProps(true);
    // InpShowProps has raised the flag again, so it is lowered for the direct grid writes and
    // restored after them.
    booEventsOn = false;
    // Taken from the rebuilt combo, so the cell turns blank if the stored program is not in the
    // list for the new aux type.
    InpGridUpdate(1, CmbInpProg->currentText());
    InpGridUpdate(4, QString());
    booEventsOn = true;
}

// ---- outputs

void FrmClusterPask::OutShowGrid() { Riempi_GrigliaPask(Out.Grid, PaskOutputLoadListImage(ImmaginiPask(Stato()), intOutNum, qint16(Aree_InUso(Stato())))); }

// The output counterpart of GuardiaIng, with the same limit of four records. ChkOutProg_Click
// depends on it too, since OutProgSet uses intOutSel as an index without a test of its own.
bool FrmClusterPask::GuardiaOut() const { return booEventsOn && intOutSel >= 0 && intOutSel < qMin<int>(intOutNum, 4); }

void FrmClusterPask::OutShowProps(bool mostra)
{
    // Empties the panel before filling it, as on the input page. The level controls start disabled
    // and are opened further down only if the output qualifies.
    booEventsOn = false;
    TxtOutDesc->clear();
    CmbOutStatoLevel->setCurrentIndex(-1);
    CmbOutStatoLevel->setEnabled(false);
    LblOutStatoLevel->setEnabled(false);
    for (QCheckBox* c : ChkOutProg) c->setChecked(false);
    Out.PctProps->setVisible(false);
    OutAree.Mostra(false, QString());
    if (mostra && intOutNum > 0 && intOutSel >= 0 && intOutSel < qMin<int>(intOutNum, 4)) {
        const PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
        LblOutCode->setText(T(613) + QLatin1Char(' ') + QString::number(o.OutIndex) + QStringLiteral(" : ") + o.OutCode);
        for (int j = 0; j < Programmi_InUso(); ++j) {
            const qint16 c = o.OutProgMany[size_t(j)];
            // A slot of 0 is free; free slots can lie between used ones, so the loop goes on
            // instead of stopping at the first.
            if (c <= 0) continue;
            for (int k = 0; k < 9; ++k)
                if (aOutProgCode[size_t(k)] == c) {
                    // The code is looked up to find its box: code 16 is at index 3 and ticks
                    // ChkOutProg_3. A code that is not in the table ticks nothing.
                    ChkOutProg[size_t(k)]->setChecked(true);
                    break;
                }
        }
        TxtOutDesc->setText(o.OutDesc);
        if (o.StatoLevel > 0) Scegli(CmbOutStatoLevel, o.StatoLevel - 1);
        OutAree.Mostra(true, o.Settori);
        OutAree.cornice->setEnabled(true);
        // The level can be changed only on an output of type 3 that already has one; the value
        // itself is shown whenever it is above 0.
        const bool livello = o.StatoLevel > 0 && o.OutType == 3;
        CmbOutStatoLevel->setEnabled(livello);
        LblOutStatoLevel->setEnabled(livello);
        Out.PctProps->setVisible(true);
        Out.PctProps->raise();
    }
    booEventsOn = true;
}

void FrmClusterPask::OutProgSet(bool aggiungi, qint16 codice)
{
    auto& slot = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)].OutProgMany;
    // The number of slots used depends on Programmi_InUso, and the array size caps it so that the
    // loop cannot run past the end.
    const int n = qMin<int>(Programmi_InUso(), int(slot.size()));
    // Adding fills the first free slot and stops; removing zeroes each slot that holds the code
    // and does not close the gap. With slots 2, 0, 9, adding 3 gives 2, 3, 9, and removing 2 then
    // gives 0, 3, 9.
    for (int j = 0; j < n; ++j) {
        if (aggiungi && slot[size_t(j)] == 0) {
            slot[size_t(j)] = codice;
            return;
        }
        if (!aggiungi && slot[size_t(j)] == codice) slot[size_t(j)] = 0;
    }
}

void FrmClusterPask::OutGridUpdate(int cosa, const QString& testo)
{
    // Uses the same column numbers as InpGridUpdate; for 4 the text is likewise ignored and the
    // options are read from the image.
    switch (cosa) {
    case 1: Cella(Out.Grid, 1, testo); break;
    case 2: Cella(Out.Grid, 2, PaskAreaText(testo, qint16(Aree_InUso(Stato())))); break;
    case 3: Cella(Out.Grid, 3, testo); break;
    case 4: Cella(Out.Grid, 4, PaskOutputOptionText(ImmaginiPask(Stato()), intOutSel)); break;
    default: break;
    }
}

void FrmClusterPask::OutEdit(const std::function<void(PaskOutputRec&)>& scrivi, int colonna)
{
    // The output version of InpEdit, with one column instead of a list; 0 means that no column is
    // refreshed. The flag is raised after the record has been written, and events are off
    // throughout.
    if (!GuardiaOut()) return;
    booEventsOn = false;
    PaskOutputRec& o = ImmaginiPask(Stato()).aPaskOutput[size_t(intOutSel)];
    scrivi(o);
    if (colonna > 0) OutGridUpdate(colonna, colonna == 2 ? o.Settori : colonna == 3 ? o.OutDesc : QString());
    booOutChanged = true;
    booEventsOn = true;
}

// The program column of the grid shows the new programs at the next load.
void FrmClusterPask::ChkOutProg_Click(int i)
{
    OutEdit([this, i](PaskOutputRec& o) {
        // Qt has already toggled the box when clicked arrives, so this is the new state: true to
        // add the program, false to remove it.
        const bool aggiungi = ChkOutProg[size_t(i)]->isChecked();
        // Tamper 24H and tamper On exclude each other.
        if (i == 1) ChkOutProg[2]->setChecked(false);
        if (i == 2) ChkOutProg[1]->setChecked(false);
        if (i == 1 || i == 2) {
            // Both codes are taken out before the chosen one goes in, so the slots never keep the
            // two together. Ticking box 2 with slots 2, 0 gives 0, 0 and then 3, 0. When a box is
            // unticked, the third call is a removal that finds nothing left.
            OutProgSet(false, 3);
            OutProgSet(false, 2);
            OutProgSet(aggiungi, i == 1 ? 2 : 3);
            return;
        }
        OutProgSet(aggiungi, aOutProgCode[size_t(i)]);
        // Box 7 carries the level with it: ticking it sets level 1, at combo position 0, and opens
        // the choice; unticking it returns the level to 0 and blanks and closes the combo. Record
        // and controls are changed together so that they agree without reloading the panel.
        if (i == 7) {
            o.StatoLevel = aggiungi ? 1 : 0;
            CmbOutStatoLevel->setCurrentIndex(aggiungi ? 0 : -1);
            CmbOutStatoLevel->setEnabled(aggiungi);
            LblOutStatoLevel->setEnabled(aggiungi);
        }
    }, 0);
}

