// The codes and keys window (see FrmAttivatori.h).

#include "programming/FrmAttivatori.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/Attivatori.h"
#include "programming/CambioCodice.h"
#include "programming/CodiciChiavi.h"
#include "programming/Didascalie.h"
#include "programming/AttivatoriPannello.h"
#include "programming/FrmDnCodici.h"
#include "programming/FrmLogin.h"
#include "programming/RigaImpianto.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/FamigliaCorrente.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/Controlli.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

// Builds the codes and keys window, loads what it shows and composes its printouts. The
// constructor creates the controls once; Form_Activate then matches menus and page to the session,
// and DB_Attivatori reads the codes and records when the window has not read them yet. Page
// changes from the tab bar or the menu meet in Vis_Tab, which redraws the dates and the current
// page. The page number intPagina() counts from 1 and the tabs from 0, so both must change
// together. chiavi_ and lettori_ are null where the model supplies no panel, so each use tests
// them first.
TRAVINEL_REGISTRA_FINESTRA(FrmAttivatori);

using namespace finestra_attivatori;

namespace {

// The page-3 caption: the keys caption without its "DK".
// "Keys DK" whole: without its "DK" it would read as the keys page beside it.
QString Didascalia_Lettori() { return T(191); }
QString Didascalia_Chiavi(const AttivatoriModello& modello) { return T(modello.testoChiavi); }

}  // namespace

FrmAttivatori::FrmAttivatori() : FinestraProgrammazione(QStringLiteral("FrmAttivatori"))
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true, .nessunTelefono = true});
    Crea_Intestazione("Label6", "Label19");
    SSTab1 = Crea<QTabWidget>(this, "SSTab1");
    const AttivatoriModello& modello = Modello();
    // The sectors the model's keys take, whatever the card counted.
    if (modello.settoriChiavi > 0) StatoArchivi(Stato()).intMaxSettori = qint16(modello.settoriChiavi);
    // The pages are added in the order codes, keys, readers, and the rest of the window relies on
    // it: tab 0 is page 1, tab 1 the keys, tab 2 the readers. Another order would send dates, menu
    // ticks and printouts to the wrong page.
    Crea_Pagina1();
    chiavi_ = Crea_Pagina("Pagina2", modello.pannelloChiavi);
    lettori_ = Crea_Pagina("Pagina3", modello.pannelloLettori);
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = Crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);
    // The transfer dates under their captions, beside the buttons.
    auto* pulsanti = new QHBoxLayout;
    // Finds the row of the content layout that holds the date labels and takes them out, so that
    // they can join the button row below. removeWidget only detaches a label from its layout; the
    // label itself lives on. Items that are plain widgets give a null layout and are skipped.
    for (int i = 0; i < Contenuto()->count(); ++i)
        if (auto* l = Contenuto()->itemAt(i)->layout(); l && l->indexOf(LblUCD) >= 0) {
            l->removeWidget(LblUCD);
            l->removeWidget(LblUSD);
        }
    auto* label4 = Crea<QLabel>(this, "Label4");
    auto* label5 = Crea<QLabel>(this, "Label5");
    label4->setText(T(180) + QLatin1Char(':'));
    label5->setText(T(181) + QLatin1Char(':'));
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
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    Contenuto()->addLayout(pulsanti);
    MnuStampaPG = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaPG"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));

    // Connected only after the tabs exist: QTabWidget emits currentChanged when its first tab is
    // added, and that would overwrite the remembered page with 1 and run Vis_Tab on a half-built
    // window.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        intPagina() = qint16(i + 1);
        Vis_Tab();
    });
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmAttivatori::CmdAnnulla_Click);
    connect(MnuStampaP, &QAction::triggered, this, &FrmAttivatori::MnuStampaP_Click);
    connect(MnuStampaPG, &QAction::triggered, this, &FrmAttivatori::MnuStampaPG_Click);

    // Captions
    MnuStampaPG->setText(Leggi_Dizionario(55));
    MnuStampaP->setText(Leggi_Dizionario(30));
    MnuTrasferimento->setTitle(Leggi_Dizionario(239));
    MnuCarica->setText(Leggi_Dizionario(240).trimmed());
    MnuScarica->setText(Leggi_Dizionario(241).trimmed());
    if (auto* stato = Voce(this, QStringLiteral("MnuStatoI"))) stato->setText(Leggi_Dizionario(242));
    CmdAnnulla->setText(T(61));
    CmdSalva->setText(T(74));
    setWindowTitle(Leggi_Dizionario(381).toUpper().trimmed());
    PMessaggi->setText(Testo_Riposo());

    // The operator's level
    CmdSalva->setEnabled(Permesso(Diritto_Salva()));

    // By model
    Picture2->setVisible(modello.utente2Mostrato);
    // The readers tab is hidden, not removed, so the tab indexes are the same for every model.
    SSTab1->setTabVisible(2, modello.lettori);
    SSTab1->setTabText(0, T(524));
    SSTab1->setTabText(1, Didascalia_Chiavi(modello));
    SSTab1->setTabText(2, Didascalia_Lettori());
    // Without the installer grade the keys page is closed. A remembered page 2 goes back to 1
    // here, before the first activation chooses the tab from it.
    if (!Operatori().booInstallatore) {
        if (intPagina() == 2) intPagina() = 1;
        SSTab1->setTabEnabled(1, false);
    }
    if (Senza_Fili()) {
        MnuStampaP->setEnabled(false);
        MnuStampaPG->setEnabled(false);
    }
}

// Inside the class these members hide the free functions of the same name in finestra_attivatori.
// The free Modello() follows the current selection, while this one follows the window's own
// installation, so the two must not be swapped.
const AttivatoriModello& FrmAttivatori::Modello() const { return Attivatori_Impianto(Impianto()); }
bool FrmAttivatori::Senza_Fili() const { return Modello().senzaFili; }
const UtentiAttivatori* FrmAttivatori::Utenti() const { return Modello().utenti; }

void FrmAttivatori::Crea_Pagina1()
{
    auto* p = new QWidget(SSTab1);
    p->setObjectName(QStringLiteral("Pagina1"));
    auto* modulo = new QFormLayout;
    Label16 = Crea<QLabel>(p, "Label16");
    Label15 = Crea<QLabel>(p, "Label15");
    Label17 = Crea<QLabel>(p, "Label17");
    LblCodiceImp = Crea<EtichettaCliccabile>(p, "LblCodiceImp");
    LblTeleGest = Crea<EtichettaCliccabile>(p, "LblTeleGest");
    LblTeleS = Crea<EtichettaCliccabile>(p, "LblTeleS");
    for (QLabel* l : {static_cast<QLabel*>(LblCodiceImp), static_cast<QLabel*>(LblTeleGest), static_cast<QLabel*>(LblTeleS)}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(140);
        l->setMaximumWidth(220);
    }
    modulo->addRow(Label16, LblCodiceImp);
    modulo->addRow(Label15, LblTeleGest);
    modulo->addRow(Label17, LblTeleS);
    Picture2 = Crea<QFrame>(p, "Picture2");
    auto* h = new QVBoxLayout(Picture2);
    // Both buttons have Picture2 as parent, which makes them exclusive: checking one clears the
    // other. Neither is checked until DB_Attivatori reads the registry value.
    OptUtente2 = Crea<QRadioButton>(Picture2, "OptUtente2");
    OptUtente2Dis = Crea<QRadioButton>(Picture2, "OptUtente2Dis");
    h->addWidget(OptUtente2);
    h->addWidget(OptUtente2Dis);
    auto* v = new QVBoxLayout(p);
    v->addLayout(modulo);
    v->addWidget(Picture2);
    v->addStretch(1);
    SSTab1->addTab(p, QString());
    connect(LblCodiceImp, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblCodiceImp_Click);
    connect(LblTeleGest, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblTeleGest_Click);
    connect(LblTeleS, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblTeleS_Click);
}

// The tab is added even when the model has no part for it, so the later tabs keep their index. The
// caption is left empty here and set by the constructor once all the pages exist.
PannelloAttivatori* FrmAttivatori::Crea_Pagina(const char* nome, const std::function<PannelloAttivatori*(QWidget*)>& parte)
{
    auto* p = new QWidget(SSTab1);
    p->setObjectName(QLatin1String(nome));
    auto* v = new QVBoxLayout(p);
    PannelloAttivatori* pannello = parte ? parte(p) : nullptr;
    if (pannello) v->addWidget(pannello);
    SSTab1->addTab(p, QString());
    return pannello;
}

void FrmAttivatori::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(T(94));
    Etichette_Pannelli();
    const auto& s = Sessione();
    // Transfers need a live session whose code is the one of this window's installation. The test
    // for an empty code keeps a session without a code from matching an installation without one.
    Abilita_Menu(MnuTrasferimento, s.booInLinea && !s.strCodiceImpConn.isEmpty() &&
                                               s.strCodiceImpConn == Impianto().strCodiceImp);
    // Read when the window opens and after a code change, not at each activation: back from the alarm
    // archive the window holds what the operator typed before it.
    if (!booLetti_) {
        booLetti_ = true;
        DB_Attivatori();
        // Every page's grid laid out with what was read: the window takes the room of its widest page now and
        // keeps it as the operator turns the pages.
        for (PannelloAttivatori* p : {chiavi_, lettori_})
            if (p) p->Riempi();
    }
    // Brings the remembered page into range, then onto a tab that can be used. With no readers,
    // page 3 becomes 2; if the keys tab is disabled too, tab 0 is taken and intPagina() ends as 1.
    const int pagina = std::clamp(int(intPagina()), 1, Modello().lettori ? 3 : 2);
    const int tab = SSTab1->isTabEnabled(pagina - 1) ? pagina - 1 : 0;
    // Signals are held back so that the change of tab does not run Vis_Tab a second time. The
    // explicit call below is still needed, because the page must be redrawn even when the index
    // stays the same.
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(tab);
    SSTab1->blockSignals(false);
    intPagina() = qint16(tab + 1);
    Vis_Tab();
}

QString FrmAttivatori::Didascalia_Tab() const { return SSTab1->tabText(SSTab1->currentIndex()); }

void FrmAttivatori::DB_Attivatori()
{
    const ImpiantoScelto& sel = Impianto();
    LblCodiceImp->setText(sel.strCodiceImp);
    LblCodice->setText(sel.strCodiceImp);
    LblTeleGest->clear();
    LblTeleS->clear();
    // A reload drops an access code that was entered but not saved, since the label is about to
    // show the stored one again.
    codiceNuovo_.reset();
    const bool installatore = Operatori().booInstallatore;
    // Save and the downloads write or send what this load read: a part it could not read refuses them.
    bool letti = true;
    try {
        const QString colonna = installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
        if (const auto riga = Codici_Registro(sel.strCodiceImp, colonna)) {
            // The stored form: never decrypted to be shown, the mask does not give the length away.
            Prendi_CodiceAccesso(riga->accesso);
            (installatore ? LblTeleGest : LblTeleS)->setText(Maschera_CodiceAccesso(riga->accesso));
            if (Modello().utente2) {
                // A null second-user value counts as enabled: null or 1 checks OptUtente2, and
                // only 0 checks OptUtente2Dis.
                const QVariant& u2 = riga->utente2;
                (u2.isNull() || u2.toLongLong() != 0 ? OptUtente2 : OptUtente2Dis)->setChecked(true);
            }
        } else {
            // With no registry row the window's access code is emptied, so that the one held
            // before is not taken for this installation's.
            Prendi_CodiceAccesso(QString());
            Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), 0,
                             QStringLiteral("No registry row for installation %1").arg(sel.strCodiceImp));
            letti = false;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), e);
        letti = false;
    }
    // A model with a users page loads its users in place of the keys and leaves here. A failed
    // load gives a count of 0 and is reported as a failure, unlike a load that really finds 0
    // users.
    if (const UtentiAttivatori* utenti = Utenti()) {
        const std::optional<int> n = utenti->carica(Stato(), sel.strCodiceImp);
        StatoAttivatori(Stato()).intNumChiavi = n.value_or(0);
        Esito_Caricamento(letti && n);
        return;
    }
    std::optional<bool> abilitaKC;
    // The call stands to the left of && on purpose: the keys are read even when the codes failed,
    // and letti stays true only if both succeeded. Swapping the operands would skip the keys after
    // a codes failure.
    letti = Carica_Chiavi(Stato(), sel.strCodiceImp, sel.intFamiglia, sel.strTipoCentrale, abilitaKC) && letti;
    if (chiavi_) chiavi_->Caricato(abilitaKC);
    Esito_Caricamento(letti);
}

// Changes only the access code in a copy of the window's installation and sets the whole back. The
// value stays in its stored form; Codice_Click decrypts it when the operator opens the code for
// editing.
void FrmAttivatori::Prendi_CodiceAccesso(const QString& memorizzato)
{
    ImpiantoScelto impianto = Impianto();
    impianto.strCodAccesso = memorizzato;
    Imposta_Impianto(impianto);
    Segui_CodiceAccesso(impianto);
}

void FrmAttivatori::Vis_Tab()
{
    // Both panels are hidden before anything is redrawn, so the page being left keeps no editor
    // open over the new one.
    for (PannelloAttivatori* p : {chiavi_, lettori_})
        if (p) p->Nascondi();
    Vis_Date();
    if (SSTab1->currentIndex() == 0) {
        Vis_Codici();
    } else {
        Etichette_Pannelli();
        if (PannelloAttivatori* p = SSTab1->currentIndex() == 1 ? chiavi_ : lettori_) p->Riempi();
    }
    // Ticks the menu entry of the current page and clears the other two. Entries the menu does not
    // have are passed over.
    for (int i = 1; i <= 3; ++i)
        if (QAction* a = Voce(this, QStringLiteral("MnuProgAttivatori_%1").arg(i))) {
            a->setCheckable(true);
            a->setChecked(i == intPagina());
        }
    // Must come after Vis_Codici, which enables the two buttons by grade. Run earlier, this lock
    // would be undone for an installer.
    if (Modello().utente2Fisso) {
        OptUtente2->setEnabled(false);
        OptUtente2Dis->setEnabled(false);
    }
}

void FrmAttivatori::Vis_Date()
{
    const int tab = SSTab1->currentIndex();
    // Only the first two pages have date columns here. On the readers page the labels are left
    // untouched.
    if (tab > 1) return;
    const char* su = tab == 0 ? "UpCodici" : "UpChiavi";
    const char* giu = tab == 0 ? "DownCodici" : "DownChiavi";
    const QString procedura = QStringLiteral("FrmAttivatori.Vis_Date");
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, QLatin1String(su), QLatin1String(giu), procedura);
    if (!timbri) return;
    if (!timbri->trovato) {
        Scrivi_LogErrore(procedura, platform::db::errors::kNoCurrentRecord, QStringLiteral("No registry row"));
        return;
    }
    // A stamp that does not parse as a date empties its label, so no date of the page shown before
    // remains.
    const auto mostra = [](QLabel* l, const QVariant& timbro) {
        const QDateTime q = Ora_Da_Testo(timbro);
        l->setText(q.isValid() ? Testo_Etichetta_Data(q) : QString());
    };
    mostra(LblUCD, timbri->carico);
    mostra(LblUSD, timbri->scarico);
}

void FrmAttivatori::Vis_Codici()
{
    Label15->setText(T(385) + QLatin1Char(':'));
    Label16->setText(T(383) + QLatin1Char(':'));
    Label17->setText(T(384) + QLatin1Char(':'));
    OptUtente2->setText(T(386) + QLatin1Char(' ') + T(4));
    OptUtente2Dis->setText(T(386) + QLatin1Char(' ') + T(739));
    // The grade decides which access code is on view: the installer sees LblTeleGest, the others
    // LblTeleS, never both. It matches the column DB_Attivatori reads, so the visible label is the
    // one that was filled.
    const bool inst = Operatori().booInstallatore;
    Label15->setVisible(inst);
    LblTeleGest->setVisible(inst);
    Label17->setVisible(!inst);
    LblTeleS->setVisible(!inst);
    OptUtente2->setEnabled(inst);
    OptUtente2Dis->setEnabled(inst);
}

void FrmAttivatori::Etichette_Pannelli()
{
    for (PannelloAttivatori* p : {chiavi_, lettori_})
        if (p) p->Etichette();
}

void FrmAttivatori::Chiudi_Pannelli()
{
    for (PannelloAttivatori* p : {chiavi_, lettori_})
        if (p) p->Chiudi();
}

// ---- the menus

void FrmAttivatori::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuSchedaA")) {
        Cambia_Form(this, QStringLiteral("FrmSchedaA"));
        return;
    }
    if (matrice == QLatin1String("MnuProgAttivatori")) {
        // Choosing the page already shown does nothing. The range is tested before the tab is
        // asked about, and a hidden or disabled tab is refused silently; the entry counts as
        // handled either way and does not reach the base class.
        if (indice == intPagina()) return;
        if (indice >= 1 && indice <= 3 && SSTab1->isTabEnabled(indice - 1) && SSTab1->isTabVisible(indice - 1)) {
            intPagina() = qint16(indice);
            SSTab1->setCurrentIndex(indice - 1);
        }
        return;
    }
    FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
}

// ---- the printouts

std::vector<platform::printer::PrintDocument> FrmAttivatori::Componi_Stampa(bool tutto) const
{
    // A full print starts from page 1 whatever tab is open, then appends the keys under their own
    // title. A single print on tab 1 gives page 2, so only the keys section is composed; the
    // readers tab gives page 3 and takes the same section under its own caption.
    const int pagina = tutto ? 1 : SSTab1->currentIndex() + 1;
    const ImpiantoScelto& impianto = Impianto();
    stampe::Documento doc = stampe::Nuovo_Report(impianto, SSTab1->tabText(pagina - 1), windowTitle());
    const auto chiavi = [&] {
        const AttivatoriModello& modello = Modello();
        // A model without a keys printout adds nothing here, and the document keeps just its other
        // parts.
        if (!modello.stampaChiavi) return;
        stampe::Con_Impianto(doc, impianto, modello.sezioneChiavi, [&](stampe::Database& db) {
            modello.stampaChiavi(doc, db, Numero_Settori(Stato()));
        });
    };
    if (pagina == 1)
        stampe::Con_Anagrafica(doc, QStringLiteral("StampaCod"), [&](stampe::Database& db) { stampe::StampaCod(doc, db, impianto); });
    else chiavi();
    if (tutto) {
        Attendi_Secondi(1);
        stampe::StampaTitolo(doc, SSTab1->tabText(1));
        chiavi();
    }
    return {std::move(doc)};
}

void FrmAttivatori::MnuStampaP_Click()
{
    // The constructor already disables both print entries for a wireless model; the test here also
    // covers a direct call of the slot.
    if (Senza_Fili()) return;
    registro::Esegui_Stampa(this, QStringLiteral("FrmAttivatori.MnuStampaP_Click"), [this] { return Componi_Stampa(false); });
}

void FrmAttivatori::MnuStampaPG_Click()
{
    if (Senza_Fili()) return;
    registro::Esegui_Stampa(this, QStringLiteral("FrmAttivatori.MnuStampaPG"), [this] { return Componi_Stampa(true); });
}
