#include "families/pask/windows/FrmConfPask.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmProgOggPask.h"
#include "programming/TestoDizionario.h"
#include "shell/Navigazione.h"
#include "shell/PannelloDialogo.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmConfPask);

namespace {

using testo_dizionario::T;

// Rows 2 to 5: the class and its node base.
struct RigaClasse {
    // Dictionary number of the row's caption, used in the grid and again as the title of the
    // device list.
    int testo;
    qint16 classe, base;
};
// Position is the grid row counted from 0. Row 2 gives class 3 and base 99, the same offset that
// makes output node 101 show as device 2. Row 0 carries no class and is never listed.
constexpr RigaClasse kRighe[] = {{973, 0, 0}, {982, 2, 0}, {983, 3, 99}, {554, 4, 119}, {989, 5, 149}};

}  // namespace

FrmConfPask::FrmConfPask()
    : FinestraPask(QStringLiteral("FrmConfPask"), 565)
{
    Imposta_LineaBus(QStringLiteral("0"));
    auto* tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina = new QWidget(tab);
    auto* l = new QHBoxLayout(pagina);
    GridConf = new QTableWidget(6, 2, pagina);
    GridConf->setObjectName(QStringLiteral("GridConf"));
    GridConf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConf->setSelectionMode(QAbstractItemView::SingleSelection);
    GridConf->verticalHeader()->hide();
    GridConf->setHorizontalHeaderLabels({T(682), T(79)});
    // Whole-number division: 3500 / 15 gives 233 pixels and 1200 / 15 gives 80, so the minimum
    // width of 326 leaves 13 for the frame.
    GridConf->setColumnWidth(0, 3500 / 15);
    GridConf->setColumnWidth(1, 1200 / 15);
    GridConf->setMinimumWidth(4900 / 15);
    l->addWidget(GridConf);
    auto* destra = new QVBoxLayout;
    LblCentraleDesc = new QLabel(PaskDbNodoGetDesc(Impianto().strCodiceImp, 0, 0).trimmed(), pagina);
    LblCentraleDesc->setObjectName(QStringLiteral("LblCentraleDesc"));
    FraInd = new QGroupBox(pagina);
    FraInd->setObjectName(QStringLiteral("FraInd"));
    auto* f = new QVBoxLayout(FraInd);
    LstInd = new QListWidget(FraInd);
    LstInd->setObjectName(QStringLiteral("LstInd"));
    f->addWidget(LstInd);
    FraInd->setVisible(false);
    destra->addWidget(LblCentraleDesc);
    destra->addWidget(FraInd, 1);
    l->addLayout(destra, 1);
    tab->addTab(pagina, T(565));
    Contenuto()->addWidget(tab, 1);

    // New and Delete add or remove one device object through the object dialog.
    CmdNuovo = new QPushButton(T(73), this);
    CmdNuovo->setObjectName(QStringLiteral("CmdNuovo"));
    CmdElimina = new QPushButton(T(72), this);
    CmdElimina->setObjectName(QStringLiteral("CmdElimina"));
    // Inserting at count - 1 keeps the row's last item last; the second insertion therefore lands
    // after the first, giving New, Delete, then that item.
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdNuovo);
    RigaPulsanti()->insertWidget(RigaPulsanti()->count() - 1, CmdElimina);
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { Apri_Oggetto(true); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { Apri_Oggetto(false); });

    connect(GridConf, &QTableWidget::cellClicked, this, [this] { GridConf_Click(); });
    connect(GridConf, &QTableWidget::cellDoubleClicked, this, [this] { FraInd->setVisible(false); });
    Imposta_Menu();
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_10"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }
    Abilita_Oggetti();
    Riempi_GrigliaConf();
}

void FrmConfPask::Form_Activate()
{
    FinestraPask::Form_Activate();
    Abilita_Oggetti();
    Riempi_GrigliaConf();
}

// Not while a panel session is up: the store must not change under a transfer.
void FrmConfPask::Abilita_Oggetti()
{
    const bool libero = !Sessione_Attiva();
    CmdNuovo->setEnabled(libero && Oggetto_Consentito(true));
    CmdElimina->setEnabled(libero && Oggetto_Consentito(false));
}

void FrmConfPask::Apri_Oggetto(bool nuovo)
{
    // Tested again although the buttons follow the same rule: they are only refreshed at certain
    // moments, and a session may have started since.
    if (Sessione_Attiva() || !Oggetto_Consentito(nuovo)) {
        Suona_Beep(3);
        return;
    }
    // The open list could name a device the dialog is about to remove.
    FraInd->setVisible(false);
    {
        Dialogo<FrmProgOggPask> dialogo(nuovo, Impianto(), this);
        dialogo->Esegui(nuovo ? QStringLiteral("FrmConfPask") : QString());
    }
    // Everything below touches this window's widgets, so it must not run once the window has been
    // unloaded.
    if (Finestra_Scaricata(this)) return;  // left while the dialog was up
    // The counters the dialog moved show at once.
    Abilita_Oggetti();
    Riempi_GrigliaConf();
}

void FrmConfPask::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuProg") && indice == 10) return;  // this window
    FinestraPask::MenuImpianto_Click(matrice, indice);
}

void FrmConfPask::Riempi_GrigliaConf()
{
    // Counts that cannot be read show blank, never as 0.
    const std::optional<PaskConfRec> c = PaskDbConfGet(Impianto().strCodiceImp, 0);
    // Same order as the row table, one entry for each of its five rows. The zeros used when the
    // record is unreadable only fill the array; the cell text tests the record again.
    const qint16 conteggi[] = {c ? c->NumSeriali : qint16(0), c ? c->ClsIngressi : qint16(0), c ? c->ClsUscite : qint16(0),
                               c ? c->Tastiere : qint16(0), c ? c->Telecomandi : qint16(0)};
    for (int r = 0; r < 6; ++r) {
        // The grid has six rows and the table five, so the bound keeps the last row blank instead
        // of reading past the end.
        GridConf->setItem(r, 0, new QTableWidgetItem(r < 5 ? T(kRighe[r].testo) : QString()));
        auto* n = new QTableWidgetItem(r < 5 && c ? QString::number(conteggi[r]) : QString());
        n->setTextAlignment(Qt::AlignCenter);
        GridConf->setItem(r, 1, n);
    }
}

void FrmConfPask::GridConf_Click()
{
    FraInd->setVisible(false);
    LstInd->clear();
    const int r = GridConf->currentRow();
    const QTableWidgetItem* cella = GridConf->currentItem();
    // Only a non-zero count in the second column opens a list; a blank cell, meaning an unread
    // count or the spare row, stops here.
    if (!cella || cella->text().isEmpty() || GridConf->currentColumn() != 1 || cella->text().toInt() == 0) return;
    if (r < 1 || r > 4) return;
    const RigaClasse& k = kRighe[r];
    FraInd->setTitle(T(k.testo));
    LstInd->addItems(PaskDbLoadListDeviceDesc(Impianto().strCodiceImp, k.classe, k.base, true).righe);
    FraInd->setVisible(true);
}
