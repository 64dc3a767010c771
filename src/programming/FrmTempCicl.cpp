// The times and cycles window (see FrmTempCicl.h).

#include "programming/FrmTempCicl.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Controlli.h"
#include "shell/Descrittore.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Edits the times of each sector and the alarm cycle counts of an installation, leaving what
// differs between families to the function table parte_ points to. The constructor builds the
// controls for all families, hides those this one does not use, then loads. Picks from the lists
// go straight into the working copy d_, while check boxes, counter and reset mode stay in their
// controls until Dati_Mostrati gathers them. letti_ is the picture taken after each load, against
// which unsaved edits are recognised. Transfers run as lists of steps supplied by the family, and
// a download shares one progress bar with the upload that reads it back.
TRAVINEL_REGISTRA_FINESTRA(FrmTempCicl);

namespace {
// The one/all sectors button: its own text (the shared one names installations elsewhere).
constexpr int kTestoTuttiSettori = 625;
}  // namespace

namespace {

using testo_dizionario::T;

// The rows of the selection's family; a family without them lists no kinds, loads nothing and transfers
// nothing.
const TempiCicliFamiglia& Parte(int famiglia)
{
    if (const TempiCicliFamiglia* p = Tempi_Cicli(famiglia)) return *p;
    // Static, because the constructor keeps the address of what is returned in parte_. Each
    // function the window calls without a test is given a harmless body here; versione, opzioni,
    // contatoreFisso and stampa stay empty and are tested before use.
    static const TempiCicliFamiglia nessuna = [] {
        TempiCicliFamiglia t;
        t.leggi = [](const QString&, int, int, TempiCicliDati&) { return false; };
        t.salva = [](const QString&, int, const TempiCicliDati&) { return false; };
        t.tipi = [](bool) { return QList<int>(); };
        t.testoTipo = t.unita = [](int) { return QString(); };
        t.lista = [](const QString&, int) { return QStringList(); };
        // A null pointer says that the kind has no field in the sector. Code that calls campo must
        // test the result before reading or writing through it.
        t.campo = [](TempiSettore&, int) -> qint16* { return nullptr; };
        t.testoTempo = [](int, qint16 v) { return QString::number(v); };
        t.carico = [](const ContestoCodec&, const QString&) { return std::vector<PassoCarico>(); };
        t.scarico = [](const ContestoCodec&, const QString&) { return std::vector<PassoScarico>(); };
        return t;
    }();
    return nessuna;
}

// The colours of a sector label or counter: as designed, deselected, selected, taking no selection.
enum class Colore { Bianco, Sfondo, Giallo, Menu };
void Colora(QLabel* l, Colore c)
{
    QPalette p = l->palette();
    // The system colours come from the application's palette and not from the label's own, whose
    // Window colour may already have been replaced by an earlier call.
    const QPalette sistema = QApplication::palette();
    switch (c) {
    case Colore::Bianco: p.setColor(QPalette::Window, Qt::white); break;
    case Colore::Sfondo: p.setColor(QPalette::Window, sistema.color(QPalette::Base)); break;
    case Colore::Giallo: p.setColor(QPalette::Window, Qt::yellow); break;
    case Colore::Menu: p.setColor(QPalette::Window, sistema.color(QPalette::Button)); break;
    }
    // Without this a label leaves its background unpainted and the colour would not show.
    l->setAutoFillBackground(true);
    l->setPalette(p);
}

EtichettaCliccabile* Casella(QWidget* padre, const QString& nome)
{
    auto* l = Crea<EtichettaCliccabile>(padre, nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(44);
    l->setCursor(Qt::PointingHandCursor);
    Colora(l, Colore::Bianco);
    return l;
}

}  // namespace

FrmTempCicl::FrmTempCicl() : FinestraProgrammazione(QStringLiteral("FrmTempCicl"))
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    const auto& sel = Impianto();
    const TempiCicliFamiglia& parte = Parte(sel.intFamiglia);
    // Kept as a pointer for the life of the window: the handlers, the store calls and the
    // transfers all go through it.
    parte_ = &parte;
    const bool unico = parte.tempoUnico;
    Crea_Intestazione("Label12", "Label13");
    setWindowTitle(Leggi_Dizionario(626).trimmed().toUpper());

    // Times: kinds, values, unit, one/all
    FraTempi = Crea<QGroupBox>(this, "FraTempi");
    FraTempi->setTitle(Leggi_Dizionario(612));
    auto* vt = new QVBoxLayout(FraTempi);
    CmbTempi = Crea<QComboBox>(FraTempi, "CmbTempi");
    LstTempi = Crea<QListWidget>(FraTempi, "LstTempi");
    LstTempi->setMinimumWidth(120);
    Label6 = Crea<QLabel>(FraTempi, "Label6");
    CmdTotale = Crea<QPushButton>(FraTempi, "CmdTotale");
    vt->addWidget(CmbTempi);
    vt->addWidget(LstTempi, 1);
    vt->addWidget(Label6);
    vt->addWidget(CmdTotale);

    // Sectors
    FraSettori = Crea<QGroupBox>(this, "FraSettori");
    FraSettori->setTitle(Leggi_Dizionario(326));
    auto* gs = new QGridLayout(FraSettori);
    // Three bands of eight, each with a row of numbers above a row of values. Index 10 falls in
    // the second band: number in row 2, value in row 3, column 2.
    for (int i = 0; i < 24; ++i) {
        LblSettori[size_t(i)] = Crea<QLabel>(FraSettori, QStringLiteral("LblSettori_%1").arg(i));
        LblSettori[size_t(i)]->setAlignment(Qt::AlignCenter);
        LblTempoSet[size_t(i)] = Casella(FraSettori, QStringLiteral("LblTempoSet_%1").arg(i));
        gs->addWidget(LblSettori[size_t(i)], (i / 8) * 2, i % 8);
        gs->addWidget(LblTempoSet[size_t(i)], (i / 8) * 2 + 1, i % 8);
        connect(LblTempoSet[size_t(i)], &EtichettaCliccabile::clic, this, [this, i] { LblTempoSet_Click(i); });
        // The index is not passed on: the double click releases whichever sector intSettoreSel
        // holds.
        connect(LblTempoSet[size_t(i)], &EtichettaCliccabile::doppioClic, this, [this] { LblTempoSet_DblClick(); });
    }
    LblTempoAll = Casella(FraSettori, QStringLiteral("LblTempoAll"));
    LblTempoAll->setCursor(Qt::ArrowCursor);
    // Takes the place of the sector cells when the family can do without sectors and none is in
    // use. Row 6 is the first one below the three bands.
    gs->addWidget(LblTempoAll, 6, 0, 1, 2);
    LblTempoAll->setEnabled(false);
    LblTempoAll->setVisible(false);

    FrTimeOut = Crea<QGroupBox>(this, "FrTimeOut");
    FrTimeOut->setTitle(QStringLiteral("TimeOut"));
    auto* ht = new QHBoxLayout(FrTimeOut);
    LbTimeOut = Casella(FrTimeOut, QStringLiteral("LbTimeOut"));
    LbTimeOut->setText(QStringLiteral("5"));
    // A hidden label that holds the stored code, while LbTimeOut shows its text. Vis_Tempi
    // translates the one into the other.
    LbTimeOutdb = Crea<QLabel>(FrTimeOut, "LbTimeOutdb");
    LbTimeOutdb->setVisible(false);
    ht->addWidget(LbTimeOut);
    ht->addWidget(LbTimeOutdb);
    ht->addStretch(1);
    FrTimeOut->setVisible(false);

    // Cycles
    FraCicli = Crea<QGroupBox>(this, "FraCicli");
    FraCicli->setTitle(Leggi_Dizionario(616));
    auto* gc = new QGridLayout(FraCicli);
    // Dictionary entries in the order of d_.cicli: row k shows and edits cicli[k], so moving a
    // caption without its value would mislabel the count.
    const int righe[6] = {353, 352, 356, 354, 355, 357};
    for (int k = 0; k < 6; ++k) {
        Label11[size_t(k)] = Crea<EtichettaCliccabile>(FraCicli, QStringLiteral("Label11_%1").arg(k));
        Label11[size_t(k)]->setText(T(82) + QLatin1Char(' ') + T(righe[k]));
        LblNCicli[size_t(k)] = Casella(FraCicli, QStringLiteral("LblNCicli_%1").arg(k));
        gc->addWidget(Label11[size_t(k)], k, 0);
        gc->addWidget(LblNCicli[size_t(k)], k, 1);
        connect(LblNCicli[size_t(k)], &EtichettaCliccabile::clic, this, [this, k] { LblNCicli_Click(k); });
        connect(LblNCicli[size_t(k)], &EtichettaCliccabile::doppioClic, this, [this] { Chiudi_Cicli(); });
        connect(Label11[size_t(k)], &EtichettaCliccabile::doppioClic, this, [this] { Chiudi_Cicli(); });
    }
    FraProCicli = Crea<QGroupBox>(FraCicli, "FraProCicli");
    FraProCicli->setTitle(T(36) + QLatin1Char(' ') + T(616));
    auto* vp = new QVBoxLayout(FraProCicli);
    LstCicli = Crea<QListWidget>(FraProCicli, "LstCicli");
    LstCicli->setMaximumWidth(90);
    vp->addWidget(LstCicli);
    FraProCicli->setVisible(false);
    // Spans all six rows beside the counts, and stays hidden until a count is clicked.
    gc->addWidget(FraProCicli, 0, 2, 6, 1);
    FraTipo = Crea<QGroupBox>(FraCicli, "FraTipo");
    FraTipo->setTitle(T(199));
    auto* vr = new QVBoxLayout(FraTipo);
    OptManuale = Crea<QRadioButton>(FraTipo, "OptManuale");
    OptAutomatico = Crea<QRadioButton>(FraTipo, "OptAutomatico");
    OptManuale->setText(Leggi_Dizionario(640));
    OptAutomatico->setText(T(640) + QLatin1Char(' ') + T(641));
    vr->addWidget(OptManuale);
    vr->addWidget(OptAutomatico);
    gc->addWidget(FraTipo, 6, 0, 1, 3);

    // One time for the panel: its alarm counter and options
    Frame1 = Crea<QGroupBox>(this, "Frame1");
    auto* h1 = new QHBoxLayout(Frame1);
    Label9 = Crea<QLabel>(Frame1, "Label9");
    cmbCicli = Crea<QComboBox>(Frame1, "cmbCicli");
    h1->addWidget(Label9);
    h1->addWidget(cmbCicli);
    h1->addStretch(1);
    Frame1->setVisible(false);
    Frame2 = Crea<QGroupBox>(this, "Frame2");
    auto* g2 = new QGridLayout(Frame2);
    chkBlocco = Crea<QCheckBox>(Frame2, "chkBlocco");
    chkEsclusione = Crea<QCheckBox>(Frame2, "chkEsclusione");
    Label7 = Crea<QLabel>(Frame2, "Label7");
    Label8 = Crea<QLabel>(Frame2, "Label8");
    g2->addWidget(chkBlocco, 0, 0);
    g2->addWidget(Label7, 0, 1);
    g2->addWidget(chkEsclusione, 1, 0);
    g2->addWidget(Label8, 1, 1);
    g2->setColumnStretch(1, 1);
    chkEsclusione->setEnabled(false);
    Frame2->setVisible(false);
    // toggled is emitted only when the state changes, also from code, so Mostra_Dati calls the
    // handler itself to cover a box that already had the right state.
    connect(chkBlocco, &QCheckBox::toggled, this, [this] { chkBlocco_Click(); });

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(FraTempi);
    auto* centro = new QVBoxLayout;
    centro->addWidget(FraSettori);
    centro->addWidget(FrTimeOut);
    centro->addStretch(1);
    corpo->addLayout(centro, 2);
    auto* destra = new QVBoxLayout;
    destra->addWidget(FraCicli);
    destra->addWidget(Frame1);
    destra->addWidget(Frame2);
    destra->addStretch(1);
    corpo->addLayout(destra, 1);
    Contenuto()->addLayout(corpo, 1);

    ProgressBar1 = Crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);

    // The transfer dates under their captions, beside the buttons.
    for (int i = 0; i < Contenuto()->count(); ++i)
        if (auto* l = Contenuto()->itemAt(i)->layout(); l && l->indexOf(LblUCD) >= 0) {
            // removeWidget takes the label out of the layout without deleting it; both labels are
            // placed again in the button row below.
            l->removeWidget(LblUCD);
            l->removeWidget(LblUSD);
        }
    auto* pulsanti = new QHBoxLayout;
    auto* label4 = Crea<QLabel>(this, "Label4");
    auto* label5 = Crea<QLabel>(this, "Label5");
    label4->setText(Leggi_Dizionario(180));
    label5->setText(Leggi_Dizionario(181));
    for (QLabel* l : {LblUCD, LblUSD}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(150);
    }
    pulsanti->addWidget(label4);
    pulsanti->addWidget(LblUCD);
    pulsanti->addSpacing(16);
    pulsanti->addWidget(label5);
    pulsanti->addWidget(LblUSD);
    CmdSalva = Crea<QPushButton>(this, "CmdSalva");
    CmdAnnulla = Crea<QPushButton>(this, "CmdAnnulla");
    CmdSalva->setText(T(74));
    CmdAnnulla->setText(T(61));
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    Contenuto()->addLayout(pulsanti);

    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStatoI = Crea_VoceStato();
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmTempCicl::CmdAnnulla_Click);
    connect(MnuStampaPG, &QAction::triggered, this, &FrmTempCicl::MnuStampaPG_Click);
    // activated answers to the user's choice only. The setCurrentIndex at the end of the
    // constructor does not pass through CmbTempi_Click.
    connect(CmbTempi, &QComboBox::activated, this, &FrmTempCicl::CmbTempi_Click);
    connect(LstTempi, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstTempi_Click(LstTempi->row(it)); });
    connect(LstCicli, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstCicli_Click(LstCicli->row(it)); });
    connect(CmdTotale, &QPushButton::clicked, this, &FrmTempCicl::CmdTotale_Click);

    // Menus
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_VociFinestre();
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStatoI->setText(Leggi_Dizionario(242));
    // The window's own entry: the programming entry the family's descriptor leads here.
    const DescrittoreFamiglia& famiglia = Descrittore_Famiglia(sel.intFamiglia);
    // The first entry from 5 to 10 that leads to this window is ticked and ends the search. A
    // family without finestraProg skips the loop.
    for (int k = 5; k <= 10 && famiglia.finestraProg; ++k)
        if (famiglia.finestraProg(sel.strTipoCentrale, k) == objectName()) {
            if (QAction* proprio = Voce(this, QStringLiteral("MnuProg_%1").arg(k))) {
                proprio->setCheckable(true);
                proprio->setChecked(true);
            }
            break;
        }
    Imposta_Limiti(Impianto());  // the sectors in use, as the installation card sets them
    if (parte.versione) versioneNota_ = parte.versione(Stato(), sel.strTipoCentrale);
    // This context goes to the transfer steps and to the printout, so it is completed only once
    // the version is known.
    contesto_.strCodiceImp = sel.strCodiceImp;
    contesto_.strTipoCentrale = sel.strTipoCentrale;
    contesto_.intVersioneNota = versioneNota_;
    PMessaggi->setText(Testo_Riposo());
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    CmdTotale->setText(Leggi_Dizionario(kTestoTuttiSettori));
    // Has to follow Imposta_Limiti, which settles the number read here. The clamp keeps it within
    // the 24 cells, since later loops use it as their bound without another check.
    d_.settori = std::clamp<int>(StatoArchivi(Stato()).intMaxSettori, 0, 24);

    // The kinds of the family
    for (int t : parte.tipi(versioneNota_ > 0)) CmbTempi->addItem(parte.testoTipo(t), t);
    if (unico) {
        FraCicli->setVisible(false);
        Frame1->setTitle(T(616));
        Frame1->setVisible(true);
        Frame2->setVisible(parte.opzioni && parte.opzioni(sel.strTipoCentrale, versioneNota_));
        Frame2->setTitle(T(585));
        Label7->setText(T(932));
        Label8->setText(T(933));
        Label9->setText(T(740) + QLatin1Char(':'));
        // The first item stands for a count of 0; the others are the digits 1 to 9. Dati_Mostrati
        // and Mostra_Dati rely on this same text to convert in both directions.
        cmbCicli->addItem(T(739));
        for (int k = 1; k <= 9; ++k) cmbCicli->addItem(QString::number(k));
        for (int i = 0; i < 24; ++i) {
            const bool usato = i < d_.settori;
            LblTempoSet[size_t(i)]->setVisible(usato);
            LblSettori[size_t(i)]->setVisible(usato);
            // With one time for the whole panel the cells only display it. Clicks are shut out,
            // and booTuttiSettori below sends each pick to all the sectors in use.
            LblTempoSet[size_t(i)]->setEnabled(false);
            Colora(LblTempoSet[size_t(i)], Colore::Menu);
        }
        booTuttiSettori = true;
        CmdTotale->setEnabled(false);
    } else {
        for (int i = d_.settori; i < 24; ++i) {
            Colora(LblTempoSet[size_t(i)], Colore::Menu);
            LblTempoSet[size_t(i)]->setEnabled(false);
        }
        if (parte.settoriFacoltativi) {
            // Where sectors are optional only the first cycle count is offered; rows 1 to 5 are
            // hidden.
            for (int k = 1; k < 6; ++k) {
                Label11[size_t(k)]->setVisible(false);
                LblNCicli[size_t(k)]->setVisible(false);
            }
            for (int i = d_.settori; i < 24; ++i) {
                LblTempoSet[size_t(i)]->setVisible(false);
                LblSettori[size_t(i)]->setVisible(false);
            }
            CmdTotale->setVisible(false);
            // With no sector in use there is still one time of each kind to edit. It lives in
            // entry 0 of aSettori and is shown in LblTempoAll.
            if (d_.settori == 0) {
                LblTempoAll->setVisible(true);
                LblTempoAll->setEnabled(true);
                FraSettori->setTitle(T(784));
                CmdTotale->setEnabled(false);
                booTuttiSettori = true;
            }
        }
    }
    if (!parte.stampa) MnuStampaPG->setEnabled(false);
    // settoriOltre numbers all 24 positions, including those not in use; otherwise the numbers
    // stop at the last sector in use.
    for (int i = 0; i < (parte.settoriOltre ? 24 : d_.settori); ++i) LblSettori[size_t(i)]->setText(QString::number(i + 1));
    // The values must be loaded before Vis_Tempi shows them, and tipo_ is set by hand because
    // selecting the first item from code raises no activated signal.
    Carica();
    CmbTempi->setCurrentIndex(0);
    tipo_ = ttEntrata;
    Vis_Tempi();
    resize(1240, 760);
}

void FrmTempCicl::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    const auto& s = Sessione();
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    // Being on line is not enough: the transfer menu opens only when the connected installation is
    // the one selected here, so the data of one cannot go to the panel of another.
    Abilita_Menu(MnuTrasferimento, collegato && s.strCodiceImpConn == Impianto().strCodiceImp);
    // Some models have a fixed alarm counter; the box still shows it but cannot be changed.
    const bool fisso = parte_->contatoreFisso && parte_->contatoreFisso(Impianto().strTipoCentrale);
    cmbCicli->setEnabled(!fisso);
    Label9->setEnabled(!fisso);
}

// ---- store

TempiCicliDati FrmTempCicl::Dati_Mostrati() const
{
    // Starts from d_ because times and cycle counts are written there as they are picked. Only the
    // values that live in controls are read below.
    TempiCicliDati d = d_;
    if (parte_->tempoUnico) {
        d.chkBlocco = chkBlocco->isChecked();
        d.chkEsclusione = chkEsclusione->isChecked();
        // The text of the first item gives 0, and "3" gives 3.
        d.contAllarmi = cmbCicli->currentText() == T(739) ? 0 : qint16(cmbCicli->currentText().toInt());
    } else if (OptAutomatico->isChecked() || OptManuale->isChecked()) {
        // With neither button chosen, the value from the store stays, which may be that none was
        // given.
        d.resetAutomatico = OptAutomatico->isChecked();
    }
    return d;
}

// Compares values instead of remembering that something was touched: a time changed and then put
// back is no difference here, though the base class may still report an edit of its own.
bool FrmTempCicl::Dati_Digitati() const { return FinestraProgrammazione::Dati_Digitati() || Dati_Mostrati() != letti_; }

void FrmTempCicl::Carica()
{
    const QString& codice = Impianto().strCodiceImp;
    d_ = TempiCicliDati{.settori = d_.settori};  // nothing of an earlier load stands for what was not read
    Esito_Caricamento(parte_->leggi(codice, d_.settori, versioneNota_, d_));
    Mostra_Dati();
    // The picture is taken from the controls and not from d_, so a value that the controls show
    // differently from the store does not pass for an edit right after loading.
    letti_ = Dati_Mostrati();
}

void FrmTempCicl::Mostra_Dati()
{
    LblUCD->setText(d_.strUp);
    LblUSD->setText(d_.strDown);
    if (parte_->tempoUnico) {
        // Without a known version the two boxes are left as they are.
        if (versioneNota_ > 0) {
            chkBlocco->setChecked(d_.chkBlocco);
            chkBlocco_Click();
            // The second option holds only together with the first, so a stored pair with the
            // second alone is shown with both off.
            chkEsclusione->setChecked(d_.chkEsclusione && d_.chkBlocco);
        }
        cmbCicli->setCurrentText(d_.contAllarmi == 0 ? T(739) : QString::number(d_.contAllarmi));
        return;
    }
    for (int k = 0; k < 6; ++k) LblNCicli[size_t(k)]->setText(QString::number(d_.cicli[size_t(k)]));
    // The code is refreshed only for a family that lists this kind; Vis_Tempi reads it back from
    // the label.
    if (parte_->tipi(versioneNota_ > 0).contains(ttTimeOutPasq)) LbTimeOutdb->setText(QString::number(d_.timeOut));
    // When the store gives no reset mode, neither button is touched, so no choice is made up for
    // the user.
    if (d_.resetAutomatico) (*d_.resetAutomatico ? OptAutomatico : OptManuale)->setChecked(true);
    Aggiorna_FraTipo();
}

void FrmTempCicl::Aggiorna_FraTipo()
{
    const bool qualcuno = std::any_of(d_.cicli.begin(), d_.cicli.end(), [](qint16 c) { return c != 0; });
    // The reset mode concerns the cycles, so it appears only when at least one of the six counts
    // is not 0 and the family has such a mode.
    FraTipo->setVisible(parte_->tipoReset && qualcuno);
}

void FrmTempCicl::Salva()
{
    const auto& s = Sessione();
    if (!Verifica_DatiLetti()) return;
    // Brings the control values into the working copy before writing. If the write then fails, d_
    // keeps the edits and letti_ stays as loaded, so they still count as unsaved.
    d_ = Dati_Mostrati();
    bool salvato = false;
    {
        TrasferimentoFinestra occupato(this);  // window disabled and booOccupato set, undone on every way out
        salvato = parte_->salva(Impianto().strCodiceImp, versioneNota_, d_);
    }
    (void)s;
    if (!salvato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(228), kColoreErrore);
        return;
    }
    MemOperazione_Impianto(74, 626, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    // Reading back after the write shows what the store now holds and renews letti_, after which
    // the window has no pending difference.
    Carica();
    Vis_Tempi();
}

void FrmTempCicl::CmdAnnulla_Click() { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); }

// ---- display

void FrmTempCicl::Vis_Tempi()
{
    const QString& modello = Impianto().strTipoCentrale;
    Label6->setText(parte_->unita(tipo_));
    LstTempi->clear();
    LstTempi->addItems(parte_->lista(modello, tipo_));
    // 16777215 is Qt's largest widget size and so removes the limit. The other branch works out in
    // whole numbers as 66 + 8, that is 74 pixels, and must be undone when another kind is chosen.
    LstTempi->setMaximumHeight(tipo_ == ttTimeOutLirnu ? 1000 / 15 + 8 : 16777215);
    if (tipo_ == ttTimeOutPasq) {
        const QStringList voci = parte_->lista(modello, tipo_);
        bool ok = false;
        // The code is a position in the list: 2 shows the third item, while 9 in a list of five is
        // shown as 9.
        const int codice = LbTimeOutdb->text().toInt(&ok);
        // A stored code outside the list shows as it is stored.
        LbTimeOut->setText(ok && codice >= 0 && codice < voci.size() ? voci[codice] : LbTimeOutdb->text());
        return;
    }
    for (int i = 0; i < d_.settori; ++i) {
        // A sector without a field for this kind gets an empty cell, so the value of the kind
        // shown before does not linger.
        const qint16* v = parte_->campo(d_.aSettori[size_t(i)], tipo_);
        LblTempoSet[size_t(i)]->setText(v ? parte_->testoTempo(tipo_, *v) : QString());
    }
    if (parte_->settoriFacoltativi && d_.settori == 0) {
        // No sector is in use, so the loop above did nothing; entry 0 holds the time for the whole
        // installation.
        const qint16* v = parte_->campo(d_.aSettori[0], tipo_);
        LblTempoAll->setText(v ? parte_->testoTempo(tipo_, *v) : QString());
    }
}

// ---- editing

void FrmTempCicl::Colora_Settori()
{
    // Stops at the sectors in use, so the cells past them keep the colour that shows they take no
    // selection.
    for (int i = 0; i < d_.settori; ++i)
        Colora(LblTempoSet[size_t(i)], booSettoreSel && i == intSettoreSel ? Colore::Giallo : Colore::Sfondo);
}

void FrmTempCicl::CmbTempi_Click(int indice)
{
    if (indice < 0) return;
    // A new kind starts with no sector chosen and the one/all button in its first state. Otherwise
    // the next pick could land on sectors chosen for the previous kind.
    CmdTotale->setText(Leggi_Dizionario(kTestoTuttiSettori));
    booTuttiSettori = false;
    booSettoreSel = false;
    tipo_ = CmbTempi->itemData(indice).toInt();
    const bool unico = parte_->tempoUnico;
    if (!unico && intSettoreSel < d_.settori) Colora(LblTempoSet[size_t(intSettoreSel)], Colore::Sfondo);
    // The kinds are compared as numbers: those above ultimoTipoSettore do not belong to a single
    // sector. They are applied to all sectors at once, and the grid is closed to clicks.
    if (tipo_ > parte_->ultimoTipoSettore) {
        FraSettori->setEnabled(false);
        booTuttiSettori = true;
        CmdTotale->setEnabled(false);
    } else {
        FraSettori->setEnabled(true);
        // The flag is set and the button disabled together, because in these two cases there is no
        // single sector to go back to.
        const bool tutti = unico || (parte_->settoriFacoltativi && d_.settori == 0);
        booTuttiSettori = tutti;
        CmdTotale->setEnabled(!tutti);
    }
    const bool timeOut = tipo_ == ttTimeOutPasq;
    FrTimeOut->setVisible(timeOut);
    FraSettori->setVisible(!timeOut);
    Vis_Tempi();
}

void FrmTempCicl::LblTempoSet_Click(int i)
{
    // Ignores cells past the sectors in use, and the whole grid when the kind is not one set by
    // sector.
    if (parte_->tempoUnico || i >= d_.settori || !FraSettori->isEnabled()) return;
    intSettoreSel = i;
    booSettoreSel = true;
    Colora_Settori();
}

void FrmTempCicl::LblTempoSet_DblClick()
{
    if (parte_->tempoUnico || !FraSettori->isEnabled()) return;
    // Only the flag is dropped. intSettoreSel keeps its number, but LstTempi_Click does not use it
    // while the flag is off.
    booSettoreSel = false;
    if (intSettoreSel < d_.settori) Colora(LblTempoSet[size_t(intSettoreSel)], Colore::Sfondo);
}

void FrmTempCicl::CmdTotale_Click()
{
    const QString t = CmdTotale->text();
    // The caption of the button is the state that decides the branch, so entries 625 and 442 must
    // have different texts. CmbTempi_Click puts back caption and flag together for the same
    // reason.
    if (t == Leggi_Dizionario(kTestoTuttiSettori)) {
        booSettoreSel = false;
        booTuttiSettori = true;
        if (intSettoreSel < d_.settori) Colora(LblTempoSet[size_t(intSettoreSel)], Colore::Sfondo);
        CmdTotale->setText(Leggi_Dizionario(442));
    } else if (t == Leggi_Dizionario(442)) {
        booTuttiSettori = false;
        CmdTotale->setText(Leggi_Dizionario(kTestoTuttiSettori));
    }
}

void FrmTempCicl::LstTempi_Click(int riga)
{
    if (riga < 0 || riga >= LstTempi->count()) return;
    const QString voce = LstTempi->item(riga)->text();
    const QString t = voce.trimmed();
    const qint16 v = Valore_Voce(voce);
    if (tipo_ == ttTimeOutPasq) {
        LbTimeOut->setText(voce);
        // The time-out is stored as the position in the list, not as the number in the text: the
        // third item stores 2. It belongs to the panel, so no sector is involved.
        LbTimeOutdb->setText(QString::number(riga));
        d_.timeOut = qint16(riga);
        return;
    }
    if (booTuttiSettori) {
        for (int i = 0; i < d_.settori; ++i)
            if (qint16* campo = parte_->campo(d_.aSettori[size_t(i)], tipo_)) {
                *campo = v;
                LblTempoSet[size_t(i)]->setText(t);
            }
        // The loop above ran zero times when there are no sectors, so the pick is written to entry
        // 0, which Vis_Tempi reads in that case.
        if (parte_->settoriFacoltativi && d_.settori == 0)
            if (qint16* campo = parte_->campo(d_.aSettori[0], tipo_)) {
                *campo = v;
                LblTempoAll->setText(t);
            }
        return;
    }
    // With neither a sector nor all of them chosen, the pick has no destination: nothing changes
    // and the user is warned.
    if (!booSettoreSel || intSettoreSel >= d_.settori) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(421), kColoreAvviso);
        return;
    }
    if (qint16* campo = parte_->campo(d_.aSettori[size_t(intSettoreSel)], tipo_)) *campo = v;
    LblTempoSet[size_t(intSettoreSel)]->setText(t);
    // An exit time loses its highlight and stays the target of further picks.
    if (tipo_ == ttUscita) Colora(LblTempoSet[size_t(intSettoreSel)], Colore::Sfondo);
}

void FrmTempCicl::LblNCicli_Click(int i)
{
    if (parte_->tempoUnico) return;
    // Remembers which count LstCicli_Click will write; the list itself does not know whom it was
    // opened for.
    intCicloSel = i;
    for (int k = 0; k < 6; ++k) Colora(LblNCicli[size_t(k)], k == i ? Colore::Giallo : Colore::Sfondo);
    FraProCicli->setVisible(true);
    LstCicli->clear();
    LstCicli->addItems(parte_->cicli);
}

void FrmTempCicl::Chiudi_Cicli()
{
    FraProCicli->setVisible(false);
    // A negative index means that no count has been clicked yet, so there is no highlight to
    // remove.
    if (intCicloSel >= 0) Colora(LblNCicli[size_t(intCicloSel)], Colore::Sfondo);
}

void FrmTempCicl::LstCicli_Click(int riga)
{
    if (riga < 0 || riga >= LstCicli->count() || intCicloSel < 0 || intCicloSel > 5) return;
    const QString voce = LstCicli->item(riga)->text();
    // The number goes into the working copy and the text of the item into the cell. It reaches the
    // store only with Salva.
    d_.cicli[size_t(intCicloSel)] = Valore_Voce(voce);
    LblNCicli[size_t(intCicloSel)]->setText(voce);
    // Changing the last count to 0 hides the reset mode, and the first count above 0 brings it
    // back.
    Aggiorna_FraTipo();
}

void FrmTempCicl::chkBlocco_Click()
{
    const bool on = chkBlocco->isChecked();
    chkEsclusione->setEnabled(on);
    // Clearing the second box as well as disabling it matters, since Dati_Mostrati reads its tick
    // whether or not it is enabled.
    if (!on) chkEsclusione->setChecked(false);
    Label8->setEnabled(on);
}

// ---- transfer

std::vector<PassoCarico> FrmTempCicl::Elenco_Carico() { return parte_->carico(contesto_, windowTitle()); }

std::vector<PassoScarico> FrmTempCicl::Elenco_Scarico() { return parte_->scarico(contesto_, windowTitle()); }

namespace {
template <typename Passo, typename Esecuzione>
bool Corri(const QString& codice, const QString& procedura, const std::vector<Passo>& passi,
           const PresentazioneSequenza& p, Esecuzione corri)
{
    // A family with no steps leaves a line in the log and returns true without starting a run.
    if (passi.empty()) {
        Scrivi_LogErrore(procedura, 0, QStringLiteral("No transfer for this family"));
        return true;
    }
    bool fallito = false;
    // Two progress units are planned for each step, so 5 steps make 10.
    const Corsa k(codice, p, int(passi.size()) * 2, fallito);
    return k.esegui(procedura, [&] { corri(k, std::span<const Passo>(passi)); });
}

// Every payload is built before the first is sent: a block that cannot be built leaves the panel untouched,
// never half programmed.
void Scarica_Costruiti(const Corsa& k, std::span<const PassoScarico> passi)
{
    // Works on a copy because the span is read-only and each builder is replaced below.
    std::vector<PassoScarico> pronti(passi.begin(), passi.end());
    for (PassoScarico& s : pronti) {
        k.caption(s.didascalia);
        const RisultatoScarico r = s.builder();
        k.payload(r);  // a block not built fails the run here
        // The builder now hands back the finished block, so k.scarica sends exactly what was
        // checked here and does not build it a second time.
        s.builder = [r] { return r; };
    }
    k.scarica(pronti, 1);
}
}  // namespace

bool FrmTempCicl::Passi_Carico()
{
    const PresentazioneSequenza p{[this](int n) { Avanza_Progress(n); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    return Corri(Impianto().strCodiceImp, QStringLiteral("FrmTempCicl.MnuCarica_Click"), Elenco_Carico(), p,
                 [](const Corsa& k, std::span<const PassoCarico> passi) { k.carica(passi, 1); });
}

bool FrmTempCicl::Passi_Scarico()
{
    const PresentazioneSequenza p{[this](int n) { Avanza_Progress(n); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    return Corri(Impianto().strCodiceImp, QStringLiteral("FrmTempCicl.MnuScarica_Click"), Elenco_Scarico(), p,
                 Scarica_Costruiti);
}

void FrmTempCicl::Avanza_Progress(int n)
{
    // The leading :: calls the free function; without it the name would resolve to this method.
    // The coefficient is 0.5 from the start of a download, which leaves room on the bar for the
    // read-back.
    ProgressBar1->setValue(::Avanza_Progress(ProgressBar1->value(), ProgressBar1->maximum(), n, StatoSequenza().dblCoeffProgress));
}

void FrmTempCicl::Fine_Progress()
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    // These values are put back for the next transfer: with the flag still set, Inizio_Carico
    // would take a plain upload for a read-back and leave the bar as it found it.
    StatoSequenza().dblCoeffProgress = 1;
    scaricoInCorso_ = false;
}

namespace {
// The status poll stops for the transfer; it runs again afterwards on the direct line, where the family
// wants it.
void Riarma_Poll(const TempiCicliFamiglia& parte, const QString& codice)
{
    if (parte.pollRiarmato && Setup().intTipoLinea == 0) Arma_PollStato(codice);
}
}  // namespace

void FrmTempCicl::Inizio_Carico()
{
    // An upload that follows a download continues the same bar with the same coefficient. Only one
    // started by itself begins from 0 at full weight.
    if (!scaricoInCorso_) {
        ProgressBar1->setValue(0);
        StatoSequenza().dblCoeffProgress = 1;
    }
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
}

void FrmTempCicl::Fine_Carico()
{
    Riarma_Poll(*parte_, Impianto().strCodiceImp);
    Fine_Progress();
}

// The bar, the coefficient and the flag may still be set from a download, so they are reset here
// too when no upload follows.
void FrmTempCicl::Carico_Rifiutato() { Fine_Progress(); }

void FrmTempCicl::Inizio_Scarico()
{
    scaricoInCorso_ = true;
    StatoSequenza().dblCoeffProgress = 0.5;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Stopped only for families in which Riarma_Poll starts it again, so the others are not left
    // without polling by a download.
    if (parte_->pollRiarmato) Ferma_PollStato();
}

void FrmTempCicl::Fine_Scarico(bool fallito)
{
    Riarma_Poll(*parte_, Impianto().strCodiceImp);
    // After a good download the bar and scaricoInCorso_ stay as they are for the read-back, and
    // Fine_Carico resets them. A failed one has no second half, so it resets them at once.
    if (fallito) Fine_Progress();
}

void FrmTempCicl::Mostra_Carico()
{
    // What the panel holds replaces the unsaved edits.
    Carica();
    // Carica renews the data but not the cells and the list, which Vis_Tempi draws for the kind
    // chosen at the moment.
    Vis_Tempi();
    FinestraProgrammazione::Mostra_Carico();
    // Codecs that stamp their own sections: the label shows this upload.
    if (parte_->timbroCarico) LblUCD->setText(Testo_Etichetta_Data(QDateTime::currentDateTime()));
}

// ---- printout

void FrmTempCicl::MnuStampaPG_Click()
{
    // The family may have no print function; the constructor disables the menu entry on the same
    // condition.
    if (!parte_->stampa) return;
    const ImpiantoScelto sel = Impianto();
    // The print function receives the context and the number of sectors but not d_, so times
    // edited on the window are not handed to it. All it needs is copied before the job starts.
    const int settori = d_.settori;
    const ContestoCodec contesto = contesto_;
    const auto stampa = parte_->stampa;
    const QString titolo = windowTitle();
    registro::Esegui_Stampa(this, QStringLiteral("FrmTempCicl.MnuStampaPG_Click"), [=] {
        // The single document is created inside the vector and filled through the reference, so it
        // is returned without a separate copy.
        std::vector<platform::printer::PrintDocument> docs(1);
        auto& doc = docs.front();
        StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp));
        stampa(doc, contesto, settori);
        return docs;
    });
}
