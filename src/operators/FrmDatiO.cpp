/*
 * Shows one operator's card, with personal data on the first tab and rights on the second, and
 * saves, deletes or prints it. The constructor builds the widgets and Form_Load fills them from
 * the record named by Operatori().strIdOperatore; Form_Activate then refills the installation
 * list, and runs again after the code and level dialogs. Installations and sectors are kept as
 * lists with one slot per row of lstCentrali, so row order ties the widgets, aSettoriOper and the
 * saved strings together. Sector edits stay in aSettoriOper until CmdSalva_Click stores the whole
 * card.
 */
#include "operators/FrmDatiO.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/FrmLivelliOp.h"
#include "operators/FrmPassOperatore.h"
#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "operators/StampeOperatori.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmDatiO);

namespace {
// What TxtLogin shows while a code is set: never the code, nor its stored form.
const QString kCodiceImpostato = QStringLiteral("******");

QLabel* etichetta(QWidget* padre, const char* nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QPushButton* pulsante(QWidget* padre, const char* nome)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QLatin1String(nome));
    // A QPushButton inside a QDialog is otherwise auto-default and could be pressed by Return
    // typed in a text field.
    b->setAutoDefault(false);
    return b;
}

bool livelloValido(const QString& t)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    // The length test turns away text that converts to a number in range but is not a single
    // digit, such as "03" or "+3".
    return ok && t.size() == 1 && n >= 0 && n <= 6;
}

// The card's own dialogs and message boxes name it as their opener.
const QString kChiamante = QStringLiteral("FrmDatiO");
}  // namespace

// Proposes the highest free number below the largest one in use, or the next one up when there is
// no gap: 1, 2, 4 gives 3; 1, 3, 5 gives 4, not 2; 1, 2, 3 gives 4. An empty list gives 1, and so
// does one without positive numbers, because the maximum starts from 0.
qint64 Proponi_NumeroOperatore(const QList<qint64>& numeri)
{
    qint64 massimo = 0;
    for (qint64 n : numeri) massimo = qMax(massimo, n);
    if (massimo <= 0) return 1;
    for (qint64 n = massimo; n > 0; --n)
        if (!numeri.contains(n)) return n;
    return massimo + 1;
}

FrmDatiO::FrmDatiO() : FinestraArchivi("FrmDatiO")
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto* dati = new QWidget(SSTab1);
    dati->setObjectName("SSTab1_0");
    auto* diritti = new QWidget(SSTab1);
    diritti->setObjectName("SSTab1_1");
    SSTab1->addTab(dati, QString());
    SSTab1->addTab(diritti, QString());

    // Tab 0: the data.
    auto* g0 = new QGridLayout(dati);
    Label1 = etichetta(dati, "Label1");
    lblNumOpe = etichetta(dati, "lblNumOpe");
    lblNumOpe->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label4 = etichetta(dati, "Label4");
    TxtLogin = new QLineEdit(dati);
    TxtLogin->setObjectName("TxtLogin");
    TxtLogin->setReadOnly(true);
    TxtLogin->setEchoMode(QLineEdit::Password);
    TxtLogin->setMaxLength(6);
    // The box is read-only, so a click on it reaches the code dialog through eventFilter.
    TxtLogin->installEventFilter(this);
    Label2 = etichetta(dati, "Label2");
    txtNome = new QLineEdit(dati);
    txtNome->setObjectName("txtNome");
    txtNome->setMaxLength(50);
    Label3 = etichetta(dati, "Label3");
    txtTelefono = new QLineEdit(dati);
    txtTelefono->setObjectName("txtTelefono");
    txtTelefono->setMaxLength(30);
    Label7 = etichetta(dati, "Label7");
    txtIndirizzo = new QPlainTextEdit(dati);
    txtIndirizzo->setObjectName("txtIndirizzo");
    txtIndirizzo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of putting a tab character into the address.
    txtIndirizzo->setTabChangesFocus(true);
    Dichiara_Modifica({txtNome, txtTelefono, txtIndirizzo});
    g0->addWidget(Label1, 0, 0);
    g0->addWidget(lblNumOpe, 0, 1);
    g0->addWidget(Label4, 1, 0);
    g0->addWidget(TxtLogin, 1, 1);
    g0->addWidget(Label2, 2, 0);
    g0->addWidget(txtNome, 2, 1);
    g0->addWidget(Label3, 3, 0);
    g0->addWidget(txtTelefono, 3, 1);
    g0->addWidget(Label7, 4, 0, Qt::AlignTop);
    g0->addWidget(txtIndirizzo, 4, 1);
    g0->setRowStretch(4, 1);  // a taller window gives the room to the address, the rows above stay together

    // Tab 1: the rights.
    auto* c1 = new QVBoxLayout(diritti);
    auto* rigaLivello = new QHBoxLayout;
    Label5 = etichetta(diritti, "Label5");
    // The level shown as its digit on a button that opens the level chooser: reached with the keyboard as
    // with the mouse.
    lblLivello = new QPushButton(diritti);
    lblLivello->setObjectName("lblLivello");
    lblLivello->setAutoDefault(false);
    lblLivello->setMinimumWidth(48);
    chkAbilitato = new QCheckBox(diritti);
    chkAbilitato->setObjectName("chkAbilitato");
    rigaLivello->addWidget(Label5);
    rigaLivello->addWidget(lblLivello);
    rigaLivello->addSpacing(20);
    rigaLivello->addWidget(chkAbilitato);
    rigaLivello->addStretch(1);
    c1->addLayout(rigaLivello);
    auto* rigaAss = new QHBoxLayout;
    chkAssociazione = new QCheckBox(diritti);
    chkAssociazione->setObjectName("chkAssociazione");
    cmdAssociaC = pulsante(diritti, "cmdAssociaC");
    rigaAss->addWidget(chkAssociazione);
    rigaAss->addWidget(cmdAssociaC);
    rigaAss->addStretch(1);
    c1->addLayout(rigaAss);

    Picture1 = new QFrame(diritti);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* p1 = new QGridLayout(Picture1);
    Label6 = etichetta(Picture1, "Label6");
    lstCentrali = new QListWidget(Picture1);
    lstCentrali->setObjectName("lstCentrali");
    // A click switches one row on or off and leaves the others alone, so the selection can stand
    // for the set of assigned installations.
    lstCentrali->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdSelSettori = pulsante(Picture1, "cmdSelSettori");
    Picture2 = new QFrame(Picture1);
    Picture2->setObjectName("Picture2");
    Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* p2 = new QVBoxLayout(Picture2);
    FraSectIng = new QGroupBox(Picture2);
    FraSectIng->setObjectName("FraSectIng");
    auto* gs = new QGridLayout(FraSectIng);
    for (int k = 0; k < 24; ++k) {
        // Index and caption differ by one: ChkSetIng[10] is sector 11, placed in row 1, column 2
        // of the grid. The same index is the sector's bit in the mask.
        ChkSetIng[k] = new QCheckBox(QString::number(k + 1), FraSectIng);
        ChkSetIng[k]->setObjectName(QStringLiteral("ChkSetIng_%1").arg(k));
        gs->addWidget(ChkSetIng[k], k / 8, k % 8);
    }
    p2->addWidget(FraSectIng);
    auto* rigaSettori = new QHBoxLayout;
    CmdAssIng = pulsante(Picture2, "CmdAssIng");
    CmdNoAssIng = pulsante(Picture2, "CmdNoAssIng");
    cmdConferma = pulsante(Picture2, "cmdConferma");
    rigaSettori->addWidget(CmdAssIng);
    rigaSettori->addWidget(CmdNoAssIng);
    rigaSettori->addStretch(1);
    rigaSettori->addWidget(cmdConferma);
    p2->addLayout(rigaSettori);
    p1->addWidget(Label6, 0, 0, 1, 2);
    p1->addWidget(lstCentrali, 1, 0);
    p1->addWidget(cmdSelSettori, 2, 0);
    p1->addWidget(Picture2, 1, 1, 2, 1);
    c1->addWidget(Picture1, 1);
    c1->addStretch(0);
    // Both panels start closed: cmdAssociaC_Click opens Picture1 with the installations, and
    // cmdSelSettori_Click opens Picture2, inside it, with the sectors.
    Picture1->hide();
    Picture2->hide();

    Contenuto()->addWidget(SSTab1, 1);
    Lblmessaggio = etichetta(this, "Lblmessaggio");
    Contenuto()->addWidget(Lblmessaggio);
    auto* pulsanti = new QHBoxLayout;
    CmdSalva = pulsante(this, "CmdSalva");
    CmdAnnulla = pulsante(this, "CmdAnnulla");
    CmdElimina = pulsante(this, "CmdElimina");
    CmdNuovo = pulsante(this, "CmdNuovo");
    Label8 = etichetta(this, "Label8");
    LblDataAt = etichetta(this, "LblDataAt");
    Label9 = etichetta(this, "Label9");
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdAnnulla);
    pulsanti->addWidget(CmdElimina);
    pulsanti->addWidget(CmdNuovo);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Label8);
    pulsanti->addWidget(LblDataAt);
    pulsanti->addWidget(Label9);
    pulsanti->addWidget(LblOraAt);  // the card's clock stands beside its caption, at the bottom
    Contenuto()->addLayout(pulsanti);

    mnuDatiO = Crea_Menu(this, nullptr, "mnuDatiO");
    MnuImpiantiI = Crea_Voce(mnuDatiO, "MnuImpiantiI");
    MnuImpiantiC = Crea_Voce(mnuDatiO, "MnuImpiantiC");
    MnuInterventiE = Crea_Voce(mnuDatiO, "MnuInterventiE");
    MnuInterventiI = Crea_Voce(mnuDatiO, "MnuInterventiI");
    MnuStampaP = Crea_Voce(MnuStampa, "MnuStampaP");

    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { CmdNuovo_Click(); });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { CmdAnnulla_Click(); });
    connect(lblLivello, &QPushButton::clicked, this, [this] { lblLivello_Click(); });
    // The clicked signal fires for the user's clicks but not for setChecked, so code that changes
    // this box has to call chkAssociazione_Click itself, as Form_Load and Form_Activate do.
    connect(chkAssociazione, &QCheckBox::clicked, this, [this] { chkAssociazione_Click(); });
    connect(cmdAssociaC, &QPushButton::clicked, this, [this] { cmdAssociaC_Click(); });
    connect(lstCentrali, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstCentrali_Click(lstCentrali->row(item)); });
    connect(cmdSelSettori, &QPushButton::clicked, this, [this] { cmdSelSettori_Click(); });
    connect(CmdAssIng, &QPushButton::clicked, this, [this] { CmdAssIng_Click(); });
    connect(CmdNoAssIng, &QPushButton::clicked, this, [this] { CmdNoAssIng_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    // The string is the list mode stored by Elenco_Operatore. The first two do not follow the menu
    // order: MnuImpiantiI is "2" and MnuImpiantiC is "1".
    connect(MnuImpiantiI, &QAction::triggered, this, [this] { Elenco_Operatore("2"); });
    connect(MnuImpiantiC, &QAction::triggered, this, [this] { Elenco_Operatore("1"); });
    connect(MnuInterventiE, &QAction::triggered, this, [this] { Elenco_Operatore("3"); });
    connect(MnuInterventiI, &QAction::triggered, this, [this] { Elenco_Operatore("4"); });
    connect(MnuStampaP, &QAction::triggered, this, [this] { MnuStampaP_Click(); });

    // Comes last because it writes to the widgets and menu entries created above.
    Form_Load();
}

bool FrmDatiO::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Acts on the release of the button and consumes the event, so the line edit does not handle
    // it too. Other events go on to the base class.
    if (oggetto == TxtLogin && evento->type() == QEvent::MouseButtonRelease && TxtLogin->isEnabled()) {
        TxtLogin_Click();
        return true;
    }
    return FinestraArchivi::eventFilter(oggetto, evento);
}

void FrmDatiO::Imposta_Login(const QString& memorizzato)
{
    // strLogin_ keeps the stored form, while the box only gets a fixed mask or nothing. Code that
    // needs the login, or needs to know whether there is one, must read strLogin_ and not
    // TxtLogin.
    strLogin_ = memorizzato;
    TxtLogin->setText(memorizzato.isEmpty() ? QString() : kCodiceImpostato);
}

void FrmDatiO::Mostra_Livello(const QString& livello)
{
    lblLivello->setText(livello);
    lblLivello->setAccessibleDescription(livello);  // the level it shows, read beside its name (Form_Load)
    // A level outside 0 to 6, or none at all, clears the description instead of looking up a text
    // for it.
    Lblmessaggio->setText(livelloValido(livello) ? Leggi_Dizionario(Testo_Livello(livello.toInt())) : QString());
}

void FrmDatiO::Form_Load()
{
    PMessaggi->setText(Leggi_Dizionario(437));
    Etichette_MenuArchivi(this);
    setWindowTitle(Leggi_Dizionario(129).toUpper());
    SSTab1->setTabText(0, Leggi_Dizionario(69).trimmed());  // as written, as every other caption
    SSTab1->setTabText(1, Leggi_Dizionario(681));
    Label1->setText(Leggi_Dizionario(36));
    Label4->setText(Leggi_Dizionario(25));
    Label2->setText(Leggi_Dizionario(24));
    Label3->setText(Leggi_Dizionario(27));
    Label7->setText(Leggi_Dizionario(26));
    Label5->setText(Leggi_Dizionario(3));
    lblLivello->setAccessibleName(Leggi_Dizionario(3).trimmed());  // its text is the level, not what it sets
    chkAbilitato->setText(Leggi_Dizionario(4));
    chkAssociazione->setText(Leggi_Dizionario(719).trimmed() + " " + Leggi_Dizionario(320).trimmed());
    cmdAssociaC->setText(Leggi_Dizionario(63).trimmed() + " >>>");
    Label6->setText(Leggi_Dizionario(719).trimmed() + " " + Leggi_Dizionario(100).trimmed());
    cmdSelSettori->setText(Leggi_Dizionario(326).trimmed() + " >>>");
    CmdAssIng->setText(Leggi_Dizionario(171).trimmed());
    CmdNoAssIng->setText(Leggi_Dizionario(224).trimmed());
    cmdConferma->setText(Leggi_Dizionario(435).trimmed());
    CmdSalva->setText(Leggi_Dizionario(74));
    CmdAnnulla->setText(Leggi_Dizionario(61).trimmed());
    CmdElimina->setText(Leggi_Dizionario(72));
    CmdNuovo->setText(Leggi_Dizionario(73));
    Label8->setText(Leggi_Dizionario(45));
    Label9->setText(Leggi_Dizionario(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    mnuDatiO->setTitle(Leggi_Dizionario(230));
    MnuImpiantiI->setText(Leggi_Dizionario(231));
    MnuImpiantiC->setText(Leggi_Dizionario(232));
    MnuInterventiE->setText(Leggi_Dizionario(233));
    MnuInterventiI->setText(Leggi_Dizionario(234));
    MnuStampaP->setText(Leggi_Dizionario(30));

    // An empty id means a card without a record: the fields stay blank and there is nothing to
    // delete. A failed read is logged, and the card still opens.
    const QString id = Operatori().strIdOperatore;
    if (!id.isEmpty()) {
        try {
            if (const std::optional<SchedaOperatore> s = Leggi_Operatore(id)) {
                txtNome->setText(s->nome);
                Imposta_Login(s->login);
                lblNumOpe->setText(s->id);
                txtIndirizzo->setPlainText(s->indirizzo);
                txtTelefono->setText(s->telefono);
                Mostra_Livello(s->livello);
                chkAbilitato->setChecked(s->abilitato);
                chkAssociazione->setChecked(s->centraleAss);
                strListaCentraliOper = s->listaCentrali;
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore("FrmDatiO.Form_Load", e);
        }
        if (chkAssociazione->isChecked()) chkAssociazione_Click();
    } else {
        CmdElimina->setEnabled(false);
    }
    // Without the operator-management right the rights tab, Delete and New are closed, but Save is
    // not touched here, so the personal data can still be stored. The handlers behind the closed
    // controls ask for the right again through Consenti_Gestione.
    if (!Livello_Consente(Diritto::GestioneOperatori)) {
        SSTab1->widget(1)->setEnabled(false);
        SSTab1->setTabEnabled(1, false);
        CmdElimina->setEnabled(false);
        CmdNuovo->setEnabled(false);  // as the list's New
    }
    aSettoriOper = QStringList();
    // One sector slot and one "modified" flag for each entry of aCentraliDorvo. Both must have
    // their size before Gestisci_Settori runs, because it fills existing slots and adds none.
    for (qsizetype i = 0; i < Operatori().aCentraliDorvo.size(); ++i) aSettoriOper << kSettoriVuoti;
    aSettoriModificati_.assign(size_t(aSettoriOper.size()), false);
    Gestisci_Settori();
}

int FrmDatiO::Esegui_Dialogo(DialogoModale& dialogo)
{
    return dialogo.Esegui(kChiamante);
}

void FrmDatiO::Proponi_Numero()
{
    try {
        // Numeri_Operatori is evaluated before either assignment, so if it throws, the label and
        // strIdOperatore keep their old values. A label left without a number is then stopped by
        // the numeric check in CmdSalva_Click.
        const QString numero = QString::number(Proponi_NumeroOperatore(Numeri_Operatori()));
        lblNumOpe->setText(numero);
        Operatori().strIdOperatore = numero;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmDatiO.Form_Activate", e);
    }
}

void FrmDatiO::Form_Activate()
{
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
    OperatoriStato& s = Operatori();
    // First showing of a new card: it takes a number, then asks for the code, and without an
    // accepted code goes back to FrmOper. booNuovo_ is cleared only at the end, so later
    // activations skip this block and do not ask again.
    if (booNuovo_) {
        Proponi_Numero();
        {
            // The inner block destroys the dialog, which was given a reference to this card,
            // before the checks below can leave or replace the card.
            Dialogo<frmPassOperatore> dialogo(*this);
            Esegui_Dialogo(*dialogo);
        }
        // The dialog runs its own event loop, during which the card may be unloaded. Members must
        // not be used until this test has passed; the other handlers that open a dialog and carry
        // on make the same test.
        if (Finestra_Scaricata(this)) return;  // left while the dialog was up
        if (!s.booCodiceAccettato) {
            Cambia_Form(this, QStringLiteral("FrmOper"));
            return;
        }
        // A new operator starts with all installations assigned; the handler is called by hand to
        // bring the button, the panel and the selection into line.
        chkAssociazione->setChecked(true);
        chkAssociazione_Click();
        booNuovo_ = false;
    }
    // While a newly accepted code waits to be saved the list is filled by Riempi_CentraliTutte,
    // otherwise from the operator's own list. A successful save resets the flag and so returns to
    // the second case.
    if (s.booCodiceAccettato)
        Riempi_CentraliTutte(lstCentrali);
    else
        Riempi_CentraliOperatore(lstCentrali, strListaCentraliOper);
    // Level 1 is kept enabled: the box is ticked and locked. Any other level unlocks it and leaves
    // the tick as it was, which is why lblLivello_Click runs this method again after the chooser.
    if (lblLivello->text() == QLatin1String("1")) {
        chkAbilitato->setChecked(true);
        chkAbilitato->setEnabled(false);
    } else {
        chkAbilitato->setEnabled(true);
    }
}

void FrmDatiO::lblLivello_Click()
{
    if (!Consenti_Gestione()) return;
    OperatoriStato& s = Operatori();
    // The chooser opens on the level shown, -1 when none; Cancel leaves the level and its description as they
    // were (no "0" for a level never chosen).
    s.intLivelloScelto = qint16(livelloValido(lblLivello->text()) ? lblLivello->text().toInt() : -1);
    {
        Dialogo<FrmLivelliOp> scelta;
        Esegui_Dialogo(*scelta);
    }
    if (Finestra_Scaricata(this)) return;
    // An empty strLivelloScelto means that nothing was chosen. The number alone cannot tell, since
    // it was preset above to the level on show.
    if (!s.strLivelloScelto.isEmpty()) Mostra_Livello(QString::number(s.intLivelloScelto));
    Form_Activate();
}

bool FrmDatiO::Consenti_Gestione()
{
    // Gate shared by the handlers that change rights or remove and create operators. It reports
    // the refusal itself, so callers just return on false.
    if (Livello_Consente(Diritto::GestioneOperatori)) return true;
    Suona_Beep(3);
    PMessaggi->setText(Leggi_Dizionario(456));
    return false;
}

void FrmDatiO::TxtLogin_Click()
{
    // Without the management right an operator may change only the code whose stored form equals
    // strCodiceLogin. For any other card the focus moves to the name and the refusal is shown.
    if (!Livello_Consente(Diritto::GestioneOperatori) && strLogin_ != Operatori().strCodiceLogin) {
        txtNome->setFocus();
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(456));
        return;
    }
    {
        Dialogo<frmPassOperatore> dialogo(*this);
        Esegui_Dialogo(*dialogo);
    }
    if (Finestra_Scaricata(this)) return;
    Form_Activate();
}

QString FrmDatiO::Lista_Centrali() const
{
    QString lista;
    for (int i = 0; i < lstCentrali->count(); ++i) {
        QListWidgetItem* voce = lstCentrali->item(i);
        // Each row gives one slot closed by '|', and unassigned rows get a placeholder instead of
        // being left out, so slot i still belongs to row i. With rows A, B, C and B not selected
        // the result is "A|", the placeholder, then "|C|". When chkAssociazione is ticked the
        // selection is ignored and all names are written.
        lista += (chkAssociazione->isChecked() || voce->isSelected() ? voce->text() : kCentraleNonAssegnata) + '|';
    }
    return lista;
}

void FrmDatiO::CmdSalva_Click()
{
    // The checks run in order and each one ends the save. A missing code or level also opens its
    // dialog, but the save does not resume afterwards: Save has to be pressed again.
    if (txtNome->text().isEmpty()) {
        Suona_Beep(2);
        PMessaggi->setText(Leggi_Dizionario(23));
        txtNome->setFocus();
        return;
    }
    if (strLogin_.isEmpty()) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(105));
        TxtLogin_Click();
        return;
    }
    if (!livelloValido(lblLivello->text())) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(23));
        lblLivello_Click();
        return;
    }
    bool numerico = false;
    lblNumOpe->text().toLongLong(&numerico);
    if (!numerico) {  // no number could be proposed: the row would have no identity
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(23));
        return;
    }
    bool salvato = false;
    Imposta_Occupato(true);
    // The window takes no input while the record is written. Database errors are caught below, so
    // success and failure both reach the lines at the end that enable it again.
    setEnabled(false);
    const QString centrali = Lista_Centrali();
    QString settori;
    try {
        const qint64 numero = lblNumOpe->text().toLongLong();
        SchedaOperatore scheda;
        scheda.login = strLogin_;
        scheda.nome = txtNome->text();
        scheda.indirizzo = txtIndirizzo->toPlainText();
        scheda.telefono = txtTelefono->text();
        scheda.livello = lblLivello->text();
        scheda.abilitato = chkAbilitato->isChecked();
        scheda.centraleAss = chkAssociazione->isChecked();
        scheda.listaCentrali = centrali;
        // The sector list is built in a callback because it depends on whether the record is new,
        // which is known only through the argument Salva_Operatore passes. The returned string is
        // kept to refresh objParamOper further down.
        settori = Salva_Operatore(Operatori().strIdOperatore, numero, scheda, [&](bool nuovo) {
            QString lista;
            for (int i = 0; i < lstCentrali->count(); ++i) {
                // A new operator gets every sector, except where the sector panel set them.
                const bool modificato = i < int(aSettoriModificati_.size()) && aSettoriModificati_[size_t(i)];
                // For a new operator with three rows, where only the second was set in the sector
                // panel, the slots are kSettoriTutti, the chosen mask, kSettoriTutti. For an
                // existing one each slot comes from aSettoriOper, and a row without a slot there
                // gets kSettoriVuoti.
                lista += (nuovo && !modificato ? kSettoriTutti : aSettoriOper.value(i, kSettoriVuoti)) + '|';
            }
            return lista;
        });
        // Memory follows the database: these are set only once Salva_Operatore has returned
        // without throwing, so after a failure the card still refers to the previous state.
        strListaCentraliOper = centrali;
        Operatori().strIdOperatore = QString::number(numero);
        salvato = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmDatiO.CmdSalva_Click", e);
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(platform::db::diskFull(e) ? 513 : 862));
    }
    if (salvato) {
        c_ParamOper& o = objParamOper();
        // If the saved card is the operator held in objParamOper, that copy is refreshed so the
        // new rights apply without reading the record again. Dimensiona comes before the slots are
        // filled, and intLivello is set before booInstallatore is worked out from it.
        if (lblNumOpe->text().toLongLong() == o.intNumOper) {
            o.booAbilitato = chkAbilitato->isChecked();
            o.intLivello = qint16(lblLivello->text().toInt());
            o.intNumOper = qint16(lblNumOpe->text().toInt());
            o.strNome = txtNome->text();
            o.strLogin = strLogin_;
            o.booAllCentrali = chkAssociazione->isChecked();
            o.Dimensiona(int(Operatori().aCentraliDorvo.size()));
            for (int i = 0; i < lstCentrali->count(); ++i) {
                o.strCentAss(i, Slot_Lista(centrali, i));
                o.strSectAss(i, Slot_Lista(settori, i));
            }
            Operatori().booInstallatore = Livello_Consente(Diritto::Installatore, o.intLivello);
        }
        MemOperazione(74, 129);
        if (Livello_Consente(Diritto::GestioneOperatori)) CmdElimina->setEnabled(true);
        Operatori().booCodiceAccettato = false;
        std::fill(aSettoriModificati_.begin(), aSettoriModificati_.end(), false);
        Dati_Salvati();
        PMessaggi->setText(Leggi_Dizionario(430));
    }
    setEnabled(true);
    Imposta_Occupato(false);
}

// A new operator from the card, as from the list: the card opens again, empty, on a proposed number. What
// was typed on this card is not dropped unasked, as on every road out (asked before the card forgets whose
// it is).
void FrmDatiO::CmdNuovo_Click()
{
    if (!Consenti_Gestione() || !Consenti_Uscita()) return;
    // Cleared before the change of window, so that Form_Load of the card being opened finds no
    // operator to read. Apri_Nuovo is called on that card, not on this one.
    Operatori().strIdOperatore.clear();
    Cambia_Form(this, QStringLiteral("FrmDatiO"), [](QWidget& w) {
        if (auto* scheda = qobject_cast<FrmDatiO*>(&w)) scheda->Apri_Nuovo();
    });
}

void FrmDatiO::CmdElimina_Click()
{
    if (!Consenti_Gestione()) return;
    // toLongLong gives 0 for an empty or non-numeric label, so the test below also covers a card
    // without a number.
    const qint64 numero = lblNumOpe->text().toLongLong();
    if (numero == 0) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(134));
        return;
    }
    int risposta = 0;
    risposta = Mostra_MsgBoxPer(kChiamante, 2, QString(), Leggi_Dizionario(131), txtNome->text());
    // Only -1 goes ahead with the deletion; any other result, however the box was closed, counts
    // as a refusal.
    if (risposta != -1) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    Imposta_Occupato(true);
    setEnabled(false);
    bool eliminato = false;
    try {
        Elimina_Operatore(numero);
        eliminato = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmDatiO.CmdElimina_Click", e);
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(platform::db::diskFull(e) ? 513 : 861));
    }
    if (eliminato) {
        // Reached only after Elimina_Operatore has succeeded; on an error the fields keep their
        // content. With name and code emptied, a later Save stops at its first checks.
        Imposta_Login(QString());
        txtNome->clear();
        txtIndirizzo->clear();
        txtTelefono->clear();
        lblLivello->setText(QString());
        Lblmessaggio->clear();
        chkAbilitato->setChecked(false);
        MemOperazione(72, 129);
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(429));
        CmdElimina->setEnabled(false);
        Dati_Salvati();  // what was typed went with the operator
    }
    setEnabled(true);
    Imposta_Occupato(false);
}

// --- the installations and sectors of the rights tab

void FrmDatiO::Gestisci_Settori()
{
    const int elementi = int(aSettoriOper.size());
    // The slots are reset first, so a missing record or a failed read leaves them at kSettoriVuoti
    // and not at older values.
    for (int i = 0; i < elementi; ++i) aSettoriOper[i] = kSettoriVuoti;
    // A new operator (no number yet) has no sectors to read.
    if (booNuovo_ || Operatori().strIdOperatore.isEmpty()) return;
    try {
        const std::optional<SchedaOperatore> s = Leggi_Operatore(Operatori().strIdOperatore);
        if (!s) return;
        const QString& settori = s->listaSettori;
        // Padded to the eight-character width that CmdConferma_Click also writes: "5" becomes "5"
        // and seven spaces.
        for (int i = 0; i < elementi; ++i) aSettoriOper[i] = Slot_Lista(settori, i).leftJustified(8, ' ');
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmDatiO.Gestisci_Settori", e);
    }
}

void FrmDatiO::chkAssociazione_Click()
{
    // Ticked means all installations, so the panel for choosing them closes and its button is
    // disabled. The rows are selected too, because printing reads the selection. Unticking only
    // enables the button and does not open the panel.
    if (chkAssociazione->isChecked()) {
        cmdAssociaC->setEnabled(false);
        Picture1->hide();
        for (int i = 0; i < lstCentrali->count(); ++i) lstCentrali->item(i)->setSelected(true);
    } else {
        cmdAssociaC->setEnabled(true);
    }
}

void FrmDatiO::cmdAssociaC_Click()
{
    if (!Consenti_Gestione()) return;
    // isHidden tells whether the panel itself was closed, whereas isVisible would also be false
    // when a parent is not on screen.
    if (!Picture1->isHidden()) {
        Picture1->hide();
        // Picture2 lies inside Picture1 and goes out of view with it, so Save, which
        // cmdSelSettori_Click turns off, is given back here.
        CmdSalva->setEnabled(true);
    } else if (Numero_CentraliDorvo() != 0) {
        Picture1->show();
    } else {
        Mostra_MsgBoxPer(kChiamante, 1, Leggi_Dizionario(894), Leggi_Dizionario(895), Leggi_Dizionario(896));
        // With no installations to choose from, the card returns to "all", and Form_Activate fills
        // the list again.
        chkAssociazione->setChecked(true);
        chkAssociazione_Click();
        Form_Activate();
    }
}

void FrmDatiO::lstCentrali_Click(int indice) { intCentraleSel = indice; }

void FrmDatiO::cmdSelSettori_Click()
{
    if (!Consenti_Gestione()) return;
    const QString livello = lblLivello->text();
    // Sectors can be set only for levels 4 and 5; for the others a message is shown and the panel
    // stays closed.
    if (livello != QLatin1String("4") && livello != QLatin1String("5")) {
        Mostra_MsgBoxPer(kChiamante, 1, Leggi_Dizionario(891), Leggi_Dizionario(892), Leggi_Dizionario(893));
        Form_Activate();
        return;
    }
    const int corrente = lstCentrali->currentRow();
    // With multiple selection the current row can be one that was just switched off, so being
    // current is not enough: it must also be selected.
    if (corrente < 0 || !lstCentrali->item(corrente)->isSelected()) return;
    intCentraleSel = corrente;
    // The list is locked until the sectors are confirmed, so intCentraleSel keeps pointing to the
    // row whose boxes are shown. Save is off for the same time, because the boxes are not yet in
    // aSettoriOper.
    lstCentrali->setEnabled(false);
    Picture2->show();
    Visualizza_Settori(lstCentrali->item(corrente)->text());
    cmdSelSettori->setEnabled(false);
    CmdSalva->setEnabled(false);
}

void FrmDatiO::Visualizza_Settori(const QString& strCodImpLista)
{
    try {
        // Held between 0 and 24 because the loops here and in the sector buttons use it to index
        // the 24 boxes: a maximum of 30 becomes 24.
        intSettoriLista = qint16(qBound(0, int(Massimo_Settori(strCodImpLista)), 24));
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmDatiO.Visualizza_Settori", e);
        return;
    }
    qint32 maschera = 0;
    for (int i = 0; i < lstCentrali->count(); ++i)
        if (lstCentrali->item(i)->text() == strCodImpLista) {
            const QString slice = aSettoriOper.value(i);
            // The slot holds the mask as a decimal number, bit 0 being sector 1. "5" is binary 101
            // and ticks sectors 1 and 3; kSettoriVuoti leaves the mask at 0.
            if (slice != kSettoriVuoti) maschera = qint32(slice.trimmed().toLongLong());
            break;
        }
    // All boxes are reset first, so ticks and disabled boxes from the installation shown before do
    // not carry over.
    for (QCheckBox* c : ChkSetIng) {
        c->setEnabled(true);
        c->setChecked(false);
    }
    const int n = intSettoriLista;
    for (int i = 0; i < n; ++i) ChkSetIng[size_t(i)]->setChecked((maschera >> i) & 1);
    for (int i = n; i < 24; ++i) ChkSetIng[size_t(i)]->setEnabled(false);
}

void FrmDatiO::CmdAssIng_Click()
{
    for (int i = 0; i < intSettoriLista; ++i) ChkSetIng[size_t(i)]->setChecked(true);
}

void FrmDatiO::CmdNoAssIng_Click()
{
    // Sector 1 stays ticked, so with at least one sector available this leaves mask 1 and not an
    // empty one.
    ChkSetIng[0]->setChecked(true);
    for (int i = 1; i < intSettoriLista; ++i) ChkSetIng[size_t(i)]->setChecked(false);
}

void FrmDatiO::CmdConferma_Click()
{
    if (!Consenti_Gestione()) return;
    lstCentrali->setEnabled(true);
    Picture2->hide();
    cmdSelSettori->setEnabled(true);
    qint32 maschera = 0;
    // Reverse of Visualizza_Settori: sectors 1 and 3 give 1 + 4 = 5. With all 24 ticked the mask
    // is 16777215, which fits a qint32 and exactly fills the eight characters of a slot.
    for (int i = 0; i < intSettoriLista; ++i)
        if (ChkSetIng[size_t(i)]->isChecked()) maschera |= qint32(1) << i;
    if (intCentraleSel >= 0 && intCentraleSel < aSettoriOper.size()) {
        aSettoriOper[intCentraleSel] = QString::number(maschera).leftJustified(8, ' ');
        // Tells CmdSalva_Click to store this mask even for a new operator, whose untouched slots
        // are saved as kSettoriTutti.
        aSettoriModificati_[size_t(intCentraleSel)] = true;
    }
    CmdSalva->setEnabled(true);
}

void FrmDatiO::CmdAnnulla_Click() { Cambia_Form(this, QStringLiteral("FrmOper")); }

void FrmDatiO::Elenco_Operatore(const QString& modo)
{
    // Set before the window changes, so the mode is already in the shared state when FrmImpOper
    // opens.
    Operatori().strTipoElenco = modo;
    Cambia_Form(this, QStringLiteral("FrmImpOper"));
}

void FrmDatiO::MnuStampaP_Click()
{
    // The sheet is taken from the widgets, not from the database, so it prints the card as shown,
    // unsaved changes included.
    SchedaOperatoreStampa scheda;
    scheda.nome = txtNome->text();
    scheda.indirizzo = txtIndirizzo->toPlainText();
    scheda.telefono = txtTelefono->text();
    scheda.livello = lblLivello->text();
    scheda.abilitato = chkAbilitato->isChecked();
    scheda.tutte = chkAssociazione->isChecked();
    for (int i = 0; i < lstCentrali->count(); ++i)
        if (lstCentrali->item(i)->isSelected()) scheda.centrali << lstCentrali->item(i)->text();
    // The lambda holds its own copy of the data, so composing the document does not read the
    // card's widgets. It returns a vector with a single document.
    Esegui_Stampa(this, QStringLiteral("FrmDatiO.MnuStampaP_Click"), [scheda] {
        std::vector<platform::printer::PrintDocument> doc(1);
        Componi_SchedaOperatore(doc.front(), scheda);
        return doc;
    });
}
