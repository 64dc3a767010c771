/*
 * Shows an installation's archived events in a paged list and lets the operator narrow them to a
 * time range, upload the panel's memory, delete, export and print. The family's ProfiloEventi
 * decides which of three upload loops runs and what happens around it. Filtro turns the selection
 * state (vntSelezione, rangeConfermato_, filtro_) into the filter that the list, the deletion, the
 * export and the printout share. After an upload, a deletion or a changed range, DipVarEventi
 * reads the list again.
 */
#include "events/FrmEventi.h"

#include "alarms/DatiImpianto.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "events/ArchivioEventi.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "events/SceltaFile.h"
#include "link/Corsa.h"
#include "link/Puntatore.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"  // error codes
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "registry/Anagrafica.h"
#include "registry/FrmAnImpianto.h"
#include "registry/StampeRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/CartellaEsportazioni.h"
#include "shell/Controlli.h"
#include "shell/Elenco.h"
#include "shell/ElencoPagine.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Livelli.h"
#include "shell/TestiShell.h"
#include "storage/Compatta.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Versione.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <cmath>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmEventi);

namespace {

// T trims the dictionary text, for headings and for pieces joined into a longer message; D keeps
// it as stored.
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString D(int id) { return Leggi_Dizionario(id); }

// Deleting events is for levels 1 and 2: the entry is disabled above, and the handler asks again.
bool Cancellazione_Consentita() { return Livello_Entro(2); }

// A typed date "dd-mm-yyyy" (a two-digit year is of this century, no year is this year) and a time "hh.mm"
// or "hh.mm.ss"; invalid when they form no date and time.
QDateTime Leggi_Limite(const QString& data, const QString& ora)
{
    const QStringList d = data.trimmed().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    // Empty parts are dropped, so "7--3" reads like "7-3". Two or three parts must remain for the
    // date and for the time.
    const QStringList o = ora.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (d.size() < 2 || d.size() > 3 || o.size() < 2 || o.size() > 3) return {};
    // The flags start true because the year and the seconds may be absent; a part that is not
    // there must not make the whole limit invalid.
    bool ok[6] = {true, true, true, true, true, true};
    const int giorno = d[0].toInt(&ok[0]), mese = d[1].toInt(&ok[1]);
    int anno = d.size() == 3 ? d[2].toInt(&ok[2]) : QDate::currentDate().year();
    // The length of the typed text decides, not its value: "24" becomes 2024, while "0024" stays
    // the year 24.
    if (d.size() == 3 && d[2].size() <= 2) anno += 2000;
    const int ore = o[0].toInt(&ok[3]), minuti = o[1].toInt(&ok[4]), secondi = o.size() == 3 ? o[2].toInt(&ok[5]) : 0;
    for (bool b : ok)
        if (!b) return {};
    return eventi::Data_Record(anno, mese, giorno, ore, minuti, secondi);
}

}  // namespace

FrmEventi::FrmEventi() : FinestraImpianto(QStringLiteral("FrmEventi"))
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    // Menus: the transfer menu and the file menu before the common ones. The frame's print menu gives way
    // to the file menu's print entry.
    MnuTrasferimento = Crea_Menu(this, nullptr, "MnuTrasferimento");
    MnuCaricaD = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaD"));
    MnuFile = Crea_Menu(this, nullptr, "MnuFile");
    MnuSalva = Crea_Voce(MnuFile, QStringLiteral("MnuSalva"));
    MnuCancella = Crea_Voce(MnuFile, QStringLiteral("MnuCancella"));
    // Taking the action off the menu bar does not delete the menu, so the inherited member stays
    // valid. The renaming that follows frees the name MnuStampa for the entry created next, which
    // the caption table in Etichette refers to by that name.
    menuBar()->removeAction(FinestraArchivi::MnuStampa->menuAction());
    FinestraArchivi::MnuStampa->setObjectName(QStringLiteral("MnuStampaArchivi"));
    FinestraArchivi::MnuStampa->menuAction()->setObjectName(QStringLiteral("MnuStampaArchivi"));
    MnuStampa = Crea_Voce(MnuFile, QStringLiteral("MnuStampa"));
    for (QMenu* m : {MnuTrasferimento, MnuFile}) {
        // Each menu is taken out and put back directly before MnuArchivi, so the order of this
        // loop is the order on the bar: transfer, file, then the common menus.
        menuBar()->removeAction(m->menuAction());
        menuBar()->insertAction(MnuArchivi->menuAction(), m->menuAction());
    }
    connect(MnuCaricaD, &QAction::triggered, this, &FrmEventi::MnuCaricaD_Click);
    connect(MnuSalva, &QAction::triggered, this, &FrmEventi::MnuSalva_Click);
    connect(MnuCancella, &QAction::triggered, this, &FrmEventi::MnuCancella_Click);
    connect(MnuStampa, &QAction::triggered, this, &FrmEventi::MnuStampa_Click);

    // Heading: code, customer, model, last upload.
    auto* testa = new QGridLayout;
    Label1 = Crea<QLabel>(this, "Label1");
    Label3 = Crea<QLabel>(this, "Label3");
    Label2 = Crea<QLabel>(this, "Label2");
    Label17 = Crea<QLabel>(this, "Label17");
    LblNome = Crea<QLabel>(this, "LblNome");
    LblCentrale = Crea<QLabel>(this, "LblCentrale");
    LblUCD = Crea<QLabel>(this, "LblUCD");
    // The label is inherited and already sits in the top row. It leaves that layout before it
    // joins the heading grid, since a widget belongs in one layout at a time.
    RigaAlta()->removeWidget(LblCodice);
    const std::pair<QLabel*, QLabel*> coppie[] = {{Label1, LblCodice}, {Label3, LblNome}, {Label2, LblCentrale}, {Label17, LblUCD}};
    // Each pair takes two columns, so the four pairs fill columns 0 to 7. The stretch set after
    // the loop goes to column 7, the value of the last upload.
    int colonna = 0;
    for (auto [etichetta, valore] : coppie) {
        QFont f = valore->font();
        f.setBold(true);
        valore->setFont(f);
        testa->addWidget(etichetta, 0, colonna++);
        testa->addWidget(valore, 0, colonna++);
    }
    testa->setColumnStretch(colonna - 1, 1);
    // The window keeps the size it first shows with, and an installation never uploaded shows no stamp
    // until its first upload: room for one is kept from the start.
    LblUCD->setMinimumWidth(LblUCD->fontMetrics().horizontalAdvance(
        eventi::Testo_Timbro(QDateTime(QDate(2000, 12, 28), QTime(20, 58)))));
    Contenuto()->addLayout(testa);

    Grid1 = new VistaPagine(this, "Grid1");
    Contenuto()->addWidget(Grid1, 1);

    // The selection panel, then the buttons and the date.
    PctSelezione = Crea<QGroupBox>(this, "PctSelezione");
    auto* g = new QGridLayout(PctSelezione);
    ChkSel = Crea<QCheckBox>(PctSelezione, "ChkSel");
    Label7 = Crea<QLabel>(PctSelezione, "Label7");
    Label14 = Crea<QLabel>(PctSelezione, "Label14");
    Label15 = Crea<QLabel>(PctSelezione, "Label15");
    Label16 = Crea<QLabel>(PctSelezione, "Label16");
    Label18 = Crea<QLabel>(PctSelezione, "Label18");
    Label19 = Crea<QLabel>(PctSelezione, "Label19");
    TxtDataInit = Crea<QLineEdit>(PctSelezione, "TxtDataInit");
    TxtOraInit = Crea<QLineEdit>(PctSelezione, "TxtOraInit");
    TxtDataEnd = Crea<QLineEdit>(PctSelezione, "TxtDataEnd");
    TxtOraEnd = Crea<QLineEdit>(PctSelezione, "TxtOraEnd");
    CmdConferma = Crea<QPushButton>(PctSelezione, "CmdConferma");
    for (QLineEdit* e : {TxtDataInit, TxtDataEnd}) {
        // Ten characters hold exactly "dd-mm-yyyy"; a shorter date such as "7-3" fits as well and
        // is completed by Leggi_Limite.
        e->setMaxLength(10);
        e->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    }
    for (QLineEdit* e : {TxtOraInit, TxtOraEnd}) {
        // Five characters hold "hh.mm", so seconds cannot be typed. CmdConferma_Click adds those
        // of the end time.
        e->setMaxLength(5);
        e->setPlaceholderText(QStringLiteral("hh.mm"));
    }
    g->addWidget(ChkSel, 0, 0, 1, 5);
    g->addWidget(Label7, 1, 1);
    g->addWidget(Label14, 1, 3);
    g->addWidget(Label15, 2, 0);
    g->addWidget(TxtDataInit, 2, 1);
    g->addWidget(Label18, 2, 2);
    g->addWidget(TxtOraInit, 2, 3);
    g->addWidget(Label16, 3, 0);
    g->addWidget(TxtDataEnd, 3, 1);
    g->addWidget(Label19, 3, 2);
    g->addWidget(TxtOraEnd, 3, 3);
    g->addWidget(CmdConferma, 2, 4, 2, 1);
    for (QLineEdit* e : {TxtDataInit, TxtOraInit, TxtDataEnd, TxtOraEnd}) {
        // The filter sends the key presses of these four fields through eventFilter. They stay
        // disabled until ChkSel is ticked.
        e->installEventFilter(this);
        e->setEnabled(false);
    }

    auto* basso = new QHBoxLayout;
    CmdEsci = Crea<QPushButton>(this, "CmdEsci");
    CmdSelezione = Crea<QPushButton>(this, "CmdSelezione");
    Label13 = Crea<QLabel>(this, "Label13");
    LblDataAt = Crea<QLabel>(this, "LblDataAt");
    Label12 = Crea<QLabel>(this, "Label12");
    basso->addWidget(PctSelezione);
    basso->addStretch(1);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSelezione);
    pulsanti->addWidget(CmdEsci);
    basso->addLayout(pulsanti);
    auto* orologio = new QGridLayout;
    orologio->addWidget(Label13, 0, 0);
    orologio->addWidget(LblDataAt, 0, 1);
    orologio->addWidget(Label12, 1, 0);
    RigaAlta()->removeWidget(LblOraAt);  // the clock's time beside its label
    orologio->addWidget(LblOraAt, 1, 1);
    basso->addLayout(orologio);
    Contenuto()->addLayout(basso);

    ProgressBar1 = Crea<QProgressBar>(this, "ProgressBar1");
    // The upper end, 100, is the full scale that controllo_progress and Imposta_ProgressBar read
    // back with maximum().
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);

    connect(CmdSelezione, &QPushButton::clicked, this, &FrmEventi::CmdSelezione_Click);
    // The signal is clicked, which Qt sends for an operator's click and not for setChecked, so
    // code that changes the box must call ChkSel_Click itself.
    connect(ChkSel, &QCheckBox::clicked, this, &FrmEventi::ChkSel_Click);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmEventi::CmdConferma_Click);
    connect(CmdEsci, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });

    // Loading.
    const ImpiantoScelto& sel = Impianto();
    LblCodice->setText(sel.strCodiceImp);
    LblCentrale->setText(sel.strTipoCentrale);
    LblNome->setText(sel.strNomeCliente);
    // Filtro reads this, so it has to be set before the first DipVarEventi at the end of the
    // constructor.
    vntSelezione = 0;
    setWindowTitle(D(114).trimmed().toUpper());
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    Etichette();
    PctSelezione->setVisible(false);
    MnuCancella->setEnabled(Cancellazione_Consentita());
    const eventi::ProfiloEventi* profilo = eventi::Profilo_Eventi(sel.intFamiglia);
    // A family without a profile leaves the button as it is; the list then stays empty because
    // Lettore_Eventi gives no reader.
    if (profilo && !profilo->selezione) CmdSelezione->setEnabled(false);
    // The hook of the family is optional. It runs before the list is loaded, so whatever it does
    // to the archive is done by the time the events are read.
    if (profilo && profilo->apertura) profilo->apertura(sel.strCodiceImp);
    MnuStampa->setEnabled(eventi::Stampa_Prevista(sel.intFamiglia));
    // The columns come before the rows: DipVarEventi fills the grid with rows of five texts that
    // match these five headings.
    Imposta_GrigliaEventi();
    DipVarEventi();
}

FrmEventi::~FrmEventi() = default;

void FrmEventi::Etichette()
{
    static const Didascalia kDidascalie[] = {
        {"MnuFile", 88},  {"MnuSalva", 74},    {"MnuCancella", 135}, {"MnuStampa", 29}, {"MnuTrasferimento", 239},
        {"MnuCaricaD", 240}, {"PMessaggi", 144}, {"Label1", 96, true}, {"Label2", 100, true}, {"Label3", 94, true},
        {"Label7", 45},   {"Label12", 116},    {"Label13", 45},     {"Label14", 116},  {"Label15", 245},
        {"Label16", 246}, {"Label17", 180},    {"Label18", 245},    {"Label19", 246},  {"CmdEsci", 61},
        {"CmdSelezione", 331}, {"CmdConferma", 435}};
    Imposta_Didascalie(this, kDidascalie);
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    // This caption is made of two dictionary entries, so it cannot stand in the table above.
    ChkSel->setText(T(45) + QLatin1Char('-') + T(116));
}

void FrmEventi::Imposta_GrigliaEventi()
{
    const ImpiantoScelto& sel = Impianto();
    const int dispositivo = eventi::Testo_Dispositivo(sel.intFamiglia, sel.strTipoCentrale);
    // Four headings are fixed. The device heading depends on the family and on the model, so it is
    // asked for each window.
    Grid1->Modello()->Imposta_Colonne({T(115), T(116), T(117), T(dispositivo), T(269)}, {0, 2});
}

void FrmEventi::Form_Activate()
{
    FinestraImpianto::Form_Activate();
    const auto& s = Sessione();
    // A session counts as connected only when it names an installation and is also on line.
    const bool connesso = !s.strCodiceImpConn.isEmpty() && s.booInLinea;
    Imposta_PctConn(connesso, this);
    // Being connected is not enough: the transfer menu opens only when the connected installation
    // is the one shown here. The upload handler checks the session again, because this state is
    // set only as the window is activated.
    Abilita_Menu(MnuTrasferimento, connesso && s.strCodiceImpConn == Impianto().strCodiceImp);
    MnuCaricaD->setEnabled(Livello_Consente(Diritto::Carica));  // nobody's before a log-in
}

void FrmEventi::MenuImpianto_Click(const QString& matrice, int indice)
{
    // An index above 0 is added to the name, as in "MnuX_2"; index 0 uses the plain name. The
    // permission is asked for that full name.
    const QString nome = indice > 0 ? matrice + '_' + QString::number(indice) : matrice;
    // Entries the operator may not use, and MnuPiantine in any case, go to the base window's
    // handler. The others are opened here.
    if (!Voce_Impianto_Consentita(nome) || matrice == QLatin1String("MnuPiantine")) {
        FinestraImpianto::MenuImpianto_Click(matrice, indice);
        return;
    }
    Apri_Voce(matrice, indice);
}

// ---- the list

eventi::FiltroEventi FrmEventi::Filtro() const
{
    eventi::FiltroEventi f = filtro_;
    // The limits kept in filtro_ count only while the box is ticked and the range was confirmed. A
    // ticked box without a confirmed range gives an inactive filter, which is why the deletion
    // tests that state on its own before it calls this.
    f.attivo = vntSelezione == 1 && rangeConfermato_;
    return f;
}

void FrmEventi::DipVarEventi()
{
    const ImpiantoScelto& sel = Impianto();
    // The stamp has its own try block, so a failure to read it clears the label and the list is
    // still loaded.
    try {
        LblUCD->setText(eventi::Testo_Timbro(eventi::Leggi_UpEventi(sel.strCodiceImp)));
    } catch (const std::exception& e) {
        LblUCD->clear();
        Scrivi_LogErrore(QStringLiteral("FrmEventi.DipVarEventi"), e);
    }
    try {
        // The keys, zones and users of the installation as they are now.
        dati_ = std::make_shared<const DatiImpianto>(Carica_DatiImpianto(sel.strCodiceImp, QStringLiteral("FrmEventi.DipVarEventi")));
        QStringList colonne;
        // The call also fills colonne. The decoding function below copies that list, so it must be
        // created after this line.
        auto lettore = eventi::Lettore_Eventi(sel.strCodiceImp, sel.intFamiglia, Filtro(), &colonne);
        if (!lettore) {
            Grid1->Svuota();
            return;
        }
        // The rows are decoded a page at a time as the list shows them, with the lookups read here.
        const int famiglia = sel.intFamiglia;
        // The function keeps its own share of the lookups. Pages may be decoded later, and a
        // reload that replaces dati_ does not pull the old data from under them.
        std::shared_ptr<const DatiImpianto> dati = dati_;
        Grid1->Carica(std::move(*lettore), [famiglia, dati, colonne](const QVariantList& valori, qint64 posizione) {
            return eventi::Riga_Elenco(famiglia, *dati, Leggi_Evento(colonne, valori), int(posizione));
        });
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmEventi.DipVarEventi"), e);
        // After a failure the grid is emptied, so no rows of an earlier filter remain on the
        // screen.
        Grid1->Svuota();
    }
}

// ---- the selection panel

void FrmEventi::CmdSelezione_Click()
{
    // The button works as a switch: the first click opens the panel and changes nothing in the
    // list, the second closes it, drops the selection and reads the whole list again.
    if (!PctSelezione->isVisible()) {
        CmdSelezione->setText(Leggi_Dizionario(442));
        PctSelezione->setVisible(true);
        return;
    }
    Imposta_Clessidra(true);
    PctSelezione->setVisible(false);
    // The box is cleared first because ChkSel_Click reads its state. That call then empties and
    // disables the four fields and withdraws the confirmed range.
    ChkSel->setChecked(false);
    ChkSel_Click();
    CmdSelezione->setText(Leggi_Dizionario(331));
    vntSelezione = 0;
    DipVarEventi();
    Imposta_Clessidra(false);
}

void FrmEventi::ChkSel_Click()
{
    const bool spuntato = ChkSel->isChecked();
    for (QLineEdit* e : {TxtDataInit, TxtOraInit, TxtDataEnd, TxtOraEnd}) {
        // Unticking also wipes what was typed. Ticking only enables the fields; the list stays as
        // it is until CmdConferma or CmdSelezione reloads it.
        if (!spuntato) e->clear();
        e->setEnabled(spuntato);
    }
    vntSelezione = spuntato ? 1 : 0;
    // A range is in force only once it has been confirmed while the box is ticked.
    rangeConfermato_ = false;
}

bool FrmEventi::eventFilter(QObject* o, QEvent* e)
{
    auto* campo = qobject_cast<QLineEdit*>(o);
    if (campo && e->type() == QEvent::KeyPress) {
        const QString testo = static_cast<QKeyEvent*>(e)->text();
        // A visible character that is no digit is swallowed and the field's separator is put in
        // instead, so typing "7/3" in a date field gives "7-3". Backspace (code 8) and the space
        // (code 32) lie outside the test and reach the field unchanged.
        if (testo.size() == 1 && testo.at(0).unicode() > 32 && !testo.at(0).isDigit()) {
            const bool data = campo == TxtDataInit || campo == TxtDataEnd;
            campo->insert(data ? QStringLiteral("-") : QStringLiteral("."));
            return true;
        }
    }
    return FinestraImpianto::eventFilter(o, e);
}

void FrmEventi::CmdConferma_Click()
{
    // Only the start date is compulsory. The other three fields have defaults, filled in below.
    if (TxtDataInit->text().isEmpty()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23), kColoreAvviso);
        TxtDataInit->setFocus();
        return;
    }
    Imposta_Clessidra(true);
    const QString oraInizio = TxtOraInit->text().isEmpty() ? QStringLiteral("00.00") : TxtOraInit->text();
    // The end takes in its whole last minute: "18.30" becomes "18.30.59", and an empty field means
    // the last second of the day. The start needs no such addition, as missing seconds read as 0.
    const QString oraFine = TxtOraEnd->text().isEmpty() ? QStringLiteral("23.59.59") : TxtOraEnd->text() + QStringLiteral(".59");
    const QString dataFine = TxtDataEnd->text().isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                                                          : TxtDataEnd->text();
    const QDateTime inizio = Leggi_Limite(TxtDataInit->text(), oraInizio);
    const QDateTime fine = Leggi_Limite(dataFine, oraFine);
    // Both limits are checked before filtro_ is touched, so a wrong date leaves the previous range
    // and the list as they were. The hourglass has to be taken back here too.
    if (!inizio.isValid() || !fine.isValid()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(160), kColoreErrore);
        TxtDataInit->setFocus();
        Imposta_Clessidra(false);
        return;
    }
    filtro_.inizio = inizio;
    filtro_.fine = fine;
    // With the box unticked the limits are stored but do not take effect.
    rangeConfermato_ = vntSelezione == 1;
    DipVarEventi();
    Imposta_Clessidra(false);
    Scrivi_Messaggio(Leggi_Dizionario(144));
}

// ---- the upload of the panel's memory

void FrmEventi::Imposta_ProgressBar(double frazione, double peso)
{
    const double massimo = ProgressBar1->maximum();
    // The exact position is kept in valoreProgress_ because the bar holds whole numbers. Two steps
    // of 1/62 make 3.23 and show 3; adding rounded steps of 2 would show 4. The sum is capped at
    // the maximum.
    if (valoreProgress_ <= massimo) valoreProgress_ = std::min(massimo, valoreProgress_ + massimo * frazione * peso);
    ProgressBar1->setValue(int(std::lround(valoreProgress_)));
}

void FrmEventi::controllo_progress(int n)
{
    const double massimo = ProgressBar1->maximum();
    const eventi::ProfiloEventi* profilo = eventi::Profilo_Eventi(Impianto().intFamiglia);
    // Such a family moves a quarter for any n, 0 included. With Memoria::Una the steps are one
    // before the upload, two in Carica_Una and the closing one, which together make 100.
    if (profilo && profilo->avanzamentoFisso) {
        Imposta_ProgressBar(0.25, 1);
        return;
    }
    // A call with 0 fills the bar, a call with 1 makes a small step of 1/62, and a higher number
    // makes a step that depends on what is left.
    if (n == 0) {
        valoreProgress_ = massimo;
        ProgressBar1->setValue(int(massimo));
    } else if (n == 1) {
        Imposta_ProgressBar(1.0 / 62, 1);
    } else {
        // The divisor is a third of the remaining distance, so steps grow towards the end. At 40
        // it is 60/3 = 20 and the bar gains 100/20 = 5. At 70 it is 10 and the bar gains 10.
        const double a = std::nearbyint((massimo - valoreProgress_) / 3);  // halves to even
        // With 1.5 or less remaining the divisor rounds to 0; the bar is filled and the division
        // by zero avoided.
        if (a == 0) {
            valoreProgress_ = massimo;
            ProgressBar1->setValue(int(massimo));
        } else {
            Imposta_ProgressBar(1.0 / a, 1);
        }
    }
}

namespace {
// The registry stamp an upload ends with, nothing when it failed. An upload that found nothing new stamps it
// too: the panel's memory was read all the same (never the link's strDataCarico, which may be another
// transfer's or another installation's).
std::optional<QString> Timbro(const eventi::EsitoEventi& esito)
{
    return esito.riuscito ? std::optional<QString>(esito.strDataCarico) : std::nullopt;
}
}  // namespace

std::optional<QString> FrmEventi::Carica_Una(const eventi::ProfiloEventi& profilo,
                                             std::optional<EsitoTrasferimento>& fallita)
{
    // The three upload methods answer alike: a stamp for success; nothing with fallita set when
    // the transfer itself failed; nothing with fallita empty when the transfer worked but its
    // content could not be used. MnuCaricaD_Click chooses its message from this.
    const auto& s = Sessione();
    Imposta_DescrTrasf(windowTitle());
    const EsitoTrasferimento carico = Carica_Comando(Impianto().strCodiceImp, QStringLiteral("UP_EVENTI"), 35, s.strDescrTrasf);
    // The reply goes into the session and is read back from there through s, so it has to be
    // stored before the parser is called.
    Imposta_RispCarico(carico.testo());
    controllo_progress(1);
    if (!carico.fatto()) {
        fallita = carico;
        return std::nullopt;
    }
    Imposta_Clessidra(true);
    Scrivi_Messaggio(T(194));
    const eventi::EsitoEventi esito = profilo.leggi(Impianto(), s.strRispCarico);
    controllo_progress(1);
    Imposta_Clessidra(false);
    return Timbro(esito);
}

std::optional<QString> FrmEventi::Carica_Blocchi(const eventi::ProfiloEventi& profilo,
                                                 std::optional<EsitoTrasferimento>& fallita)
{
    const auto& s = Sessione();
    const QString codice = Impianto().strCodiceImp;
    int blocco = 1;
    // The function sees blocco by reference, so the description names the block being asked for.
    // The counter must be raised before the call.
    const auto richiedi = [&](const QString& comando) {
        Imposta_DescrTrasf(windowTitle() + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + QString::number(blocco));
        const EsitoTrasferimento carico = Carica_Comando(codice, comando, 35, s.strDescrTrasf);
        Imposta_RispCarico(carico.testo());
        controllo_progress(1);
        // An empty reply is refused even when the transfer succeeded. The loop below ends only on
        // a reply of one byte and would otherwise go on asking after an empty one.
        if (carico.fatto() && !carico.risposta().isEmpty()) return true;
        if (!carico.fatto()) fallita = carico;  // an empty block is unreadable
        else
            Scrivi_LogErrore(QStringLiteral("FrmEventi.MnuCaricaD_Click"), 0,
                             QStringLiteral("Block %1 of the event memory is empty").arg(blocco));
        return false;
    };
    if (!richiedi(QStringLiteral("UP_EVENTI"))) return std::nullopt;
    // The first block is copied out before the next request replaces the reply in the session.
    QByteArray raccolta = s.strRispCarico;
    while (s.strRispCarico.size() != 1) {
        ++blocco;
        if (!richiedi(QStringLiteral("UP_EVENTI_NEXT"))) return std::nullopt;
        // The closing one-byte reply is not part of the events. Replies of 200, 200 and 1 bytes
        // leave 400 collected bytes and blocco at 3.
        if (s.strRispCarico.size() != 1) raccolta += s.strRispCarico;
    }
    controllo_progress(blocco);
    // One collected byte means the very first reply was already the closing one: there is nothing
    // to parse and only the stamp is renewed.
    const std::optional<QString> timbro =
        Timbro(raccolta.size() == 1 ? eventi::Timbra_SenzaNuovi(codice) : profilo.leggi(Impianto(), raccolta));
    if (timbro) controllo_progress(blocco);
    return timbro;
}

std::optional<QString> FrmEventi::Carica_Coppie(const eventi::ProfiloEventi& profilo,
                                                std::optional<EsitoTrasferimento>& fallita)
{
    const auto& s = Sessione();
    const QString codice = Impianto().strCodiceImp;
    // Without the event archived last every record would count as new: nothing is asked for.
    const std::optional<PaskEventLastRec> letto = PaskDbEventGetLast(codice);
    // The return leaves fallita empty, so the operator reads the message for a refused reply and
    // not the one for a failed line.
    if (!letto) return std::nullopt;
    const PaskEventLastRec& ultimo = *letto;
    const auto vuoto = [](const QByteArray& r) {
        // Nine zero bytes at the start of a record mark it as empty; the bytes after them are not
        // looked at.
        for (int i = 0; i < 9; ++i)
            if (r.at(i) != '\0') return false;
        return true;
    };
    QByteArray raccolta;
    // The record the reading stopped at when it is the event archived last: it goes to the parser after the new
    // ones, which count their equal events up to it.
    QByteArray confine;
    // True while the reading goes on: the record is neither empty nor the event archived last.
    const auto nuovo = [&](const QByteArray& r) {
        // The empty test comes first, so an empty record is neither compared with the last
        // archived event nor kept as confine.
        if (vuoto(r)) return false;
        if (eventi::Verifica_NuovoEvento(r, ultimo)) return true;
        confine = r;
        return false;
    };
    // Each selector brings two records, so the loop reads at most 500. The highest selector, 250,
    // still fits the single byte sent with the command.
    for (int selettore = 1; selettore <= 250; ++selettore) {
        Imposta_DescrTrasf(windowTitle() + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + QString::number(selettore));
        const EsitoTrasferimento carico =
            Carica_Comando(codice, QStringLiteral("UP_EVENTI"), 35, s.strDescrTrasf, QByteArray(1, char(selettore)));
        Imposta_RispCarico(carico.testo());
        controllo_progress(selettore);
        if (!carico.fatto()) {
            fallita = carico;
            return std::nullopt;
        }
        // A usable reply is one leading byte followed by two records of equal size. Any other
        // length ends the reading, and what was collected so far is still handled.
        if (s.strRispCarico.size() != 1 + 2 * eventi::kRecordPask) break;
        const QByteArray primo = s.strRispCarico.mid(1, eventi::kRecordPask);
        // The first record that is not new stops everything: its neighbour in the same reply is
        // skipped and no further selector is asked for.
        if (!nuovo(primo)) break;
        raccolta += primo;
        const QByteArray secondo = s.strRispCarico.mid(1 + eventi::kRecordPask, eventi::kRecordPask);
        if (!nuovo(secondo)) break;
        raccolta += secondo;
    }
    // With three new events and then the archived one, selector 1 gives two records, selector 2
    // gives the third and the boundary, and the parser receives four. When the reading stopped for
    // another reason, confine is empty and adds nothing.
    return Timbro(raccolta.isEmpty() ? eventi::Timbra_SenzaNuovi(codice) : profilo.leggi(Impianto(), raccolta + confine));
}

void FrmEventi::MnuCaricaD_Click()
{
    const auto& s = Sessione();
    const ImpiantoScelto& sel = Impianto();
    // Asked here whatever enabled the entry: an operator's right, this installation's session.
    if (const int rifiuto = FinestraProgrammazione::Rifiuto_Diritto(Diritto::Carica, sel)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(rifiuto));
        return;
    }
    // The right alone is not enough; the open session must belong to this installation, or the
    // events of another panel would be filed under this one.
    if (!Sessione_Di(sel)) {
        Suona_Beep(3);
        return;
    }
    const eventi::ProfiloEventi* profilo = eventi::Profilo_Eventi(sel.intFamiglia);
    const bool lineaDiretta = Impostazioni().intTipoLinea == 0;
    std::optional<QString> timbro;
    std::optional<EsitoTrasferimento> fallita;  // the upload that failed, none when a reply was refused
    {
        // This object lives to the end of the block, so it also ends on the early return of a
        // failed upload, and before the final one-second wait.
        TrasferimentoFinestra trasferimento(this);
        // The status poll is stopped before the first command goes out. Below it is armed again
        // only on a direct line, and only where the profile asks for it, separately for failure
        // and success.
        Ferma_PollStato();
        valoreProgress_ = 0;
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        controllo_progress(1);
        // Without a profile nothing is sent: timbro and fallita both stay empty and the refusal
        // message follows.
        if (profilo) {
            switch (profilo->memoria) {
            case eventi::ProfiloEventi::Memoria::Una: timbro = Carica_Una(*profilo, fallita); break;
            case eventi::ProfiloEventi::Memoria::Blocchi: timbro = Carica_Blocchi(*profilo, fallita); break;
            case eventi::ProfiloEventi::Memoria::Coppie: timbro = Carica_Coppie(*profilo, fallita); break;
            }
        }

        if (!timbro) {
            ProgressBar1->setVisible(false);
            ProgressBar1->setValue(0);
            StatoSequenza().dblCoeffProgress = 1;
            // A timeout has its own text. Another transfer failure names the transfer and its
            // cause, and the last case covers content that was refused.
            if (fallita && fallita->scaduto()) Scrivi_Messaggio(Leggi_Dizionario(162), kColoreErrore);
            else if (fallita)
                Scrivi_Messaggio(Con_Causa(T(218) + QLatin1Char(' ') + s.strDescrTrasf.trimmed()), kColoreErrore);
            else Scrivi_Messaggio(T(218) + QLatin1Char(' ') + Leggi_Dizionario(160), kColoreErrore);  // the reply was refused
            if (lineaDiretta && profilo && profilo->pollDopoErrore) Arma_PollStato(Impianto().strCodiceImp);
            return;
        }
        if (lineaDiretta && profilo && profilo->pollDopoCarico) Arma_PollStato(Impianto().strCodiceImp);
        Imposta_DataCarico(*timbro);
        // The stamp must have exactly this format; other text would give an invalid time.
        LblUCD->setText(eventi::Testo_Timbro(QDateTime::fromString(*timbro, QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        DipVarEventi();
        // This call comes after the list is reloaded, so a full bar means that the new events are
        // already on view.
        controllo_progress(0);
        Suona_Beep(0);
    }
    // The full bar stays visible for a second before it is hidden and reset.
    Attendi_Secondi(1);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    StatoSequenza().dblCoeffProgress = 1;
    Scrivi_Messaggio(Testo_Riuscito(false, Leggi_Dizionario(114)));
}

// ---- deletion

void FrmEventi::MnuCancella_Click()
{
    if (!Cancellazione_Consentita()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiFrame::kLivello));
        return;
    }
    // Only the answer -1 goes on with the deletion; any other counts as a refusal.
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(131), Leggi_Dizionario(114)) != -1) {
        Suona_Beep(2);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    const ImpiantoScelto& sel = Impianto();
    {
        TrasferimentoFinestra occupato(this);
        Imposta_Clessidra(true);
        // The state is taken once, before vntSelezione is reset further down, because the catch
        // block needs it too.
        const bool senzaIntervallo = vntSelezione == 1 && !rangeConfermato_;
        bool cancellati = false;
        try {
            // A ticked box without a confirmed range selects nothing: nothing is deleted.
            if (senzaIntervallo) {
                Suona_Beep(3);
                Scrivi_Messaggio(Leggi_Dizionario(160), kColoreErrore);
                // The exception leads to the common logging below, which then shows no second
                // message because senzaIntervallo is set.
                throw platform::PlatformError(platform::db::errors::kFailure, QStringLiteral("No range was confirmed"));
            }
            const int quanti = eventi::Cancella_Eventi(sel.strCodiceImp, Filtro());
            // Set right after the deletion, so that a failure in the steps that follow is logged
            // but not told as a failed deletion.
            cancellati = true;
            // When no event matched, no operation is recorded and the archive is not compacted.
            if (quanti == 0) {
                Suona_Beep(3);
                Scrivi_Messaggio(Leggi_Dizionario(104));
            } else {
                MemOperazione_Impianto(72, 114, sel.strIdCliente, sel.strCodiceImpLog);
                Suona_Beep(0);
                Scrivi_Messaggio(Leggi_Dizionario(429));
                // A checked copy replaces the file in one step: the archive is never missing.
                Compatta_Archivio(Percorso_Dati(kDbEventi), Percorso_Dati(QStringLiteral("Storici.mdb")));
            }
            vntSelezione = 0;
            DipVarEventi();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmEventi.MnuCancella_Click"), e);
            // The missing range was told already; a compaction that fails after the deletion loses nothing.
            if (!senzaIntervallo && !cancellati) {
                // A full disk gets its own message, other failures a general one.
                Suona_Beep(3);
                Scrivi_Messaggio(Leggi_Dizionario(platform::db::diskFull(e) ? 513 : 861), kColoreErrore);
            }
        }
        Imposta_Clessidra(false);
    }
}

// ---- text export

void FrmEventi::MnuSalva_Click()
{
    const ImpiantoScelto& sel = Impianto();
    const auto scelto = eventi::Scegli_FileSalvataggio(this, Cartella_Esportazioni(),
                                                       sel.strCodiceImp + QStringLiteral(".txt"));
    if (!scelto) return;
    const std::optional<QString> percorso = Con_Estensione(*scelto, QStringLiteral(".txt"));
    if (QFileInfo::exists(*percorso) && Mostra_MsgBox(2, QString(), Leggi_Dizionario(258)) != -1) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    const eventi::ProfiloEventi* profilo = eventi::Profilo_Eventi(sel.intFamiglia);
    if (!profilo) return;
    const QString procedura = QLatin1String(profilo->esportazione);
    QStringList righe;
    try {
        // Lookups and events are both read before the file is opened, so a failure here leaves an
        // existing file untouched.
        const DatiImpianto dati = Carica_DatiImpianto(sel.strCodiceImp, procedura);
        righe = eventi::Righe_Esportazione(sel.intFamiglia, dati, eventi::Leggi_Eventi(sel.strCodiceImp, sel.intFamiglia, Filtro()));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(513), kColoreErrore);
        return;
    }
    // The bus families write no file for an empty selection; the operator is told.
    if (righe.isEmpty() && !profilo->esportaVuoto) {
        Scrivi_Messaggio(Leggi_Dizionario(525));
        return;
    }
    // Written beside the chosen name and put in its place when whole: a failure leaves what was there.
    QSaveFile file(*percorso);
    QByteArray testo;
    // Every line, the last one included, ends with CR LF, and the text is stored in code page
    // 1252.
    for (const QString& r : righe) testo += platform::text::toCp1252(r) + "\r\n";
    // The three steps run in order and stop at the first failure. A short write counts as one, and
    // without commit QSaveFile never replaces the chosen file.
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size() || !file.commit()) {
        Scrivi_LogErrore(procedura, 0, QStringLiteral("Cannot write %1: %2").arg(*percorso, file.errorString()));
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(513), kColoreErrore);
        return;
    }
    // The path is remembered only once the file is in place.
    Ricorda_Esportazione(*percorso);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
}

// ---- printing

void FrmEventi::MnuStampa_Click()
{
    const ImpiantoScelto& sel = Impianto();
    // The same question sets the menu entry in the constructor; it is asked again before any work
    // starts.
    if (!eventi::Stampa_Prevista(sel.intFamiglia)) return;
    const QString titolo = windowTitle();
    const eventi::FiltroEventi filtro = Filtro();
    registro::Esegui_Stampa(this, QStringLiteral("FrmEventi.MnuStampa_Click"), [&] {
        // A failure here (registry, archive, installation database) throws: nothing is printed.
        const QString indirizzo = Indirizzo_Impianto(sel.strCodiceImp);
        const std::vector<EventoRec> righe = eventi::Leggi_Eventi(sel.strCodiceImp, sel.intFamiglia, filtro);
        const DatiImpianto dati = Carica_DatiImpianto(sel.strCodiceImp, QStringLiteral("FrmEventi.MnuStampa_Click"));
        PrintDocument doc;
        // The customer may have several installations: the header names the one whose events these are.
        StampaIntestazione(doc, titolo, sel.strNomeCliente, indirizzo,
                           Leggi_Dizionario(96).trimmed() + QStringLiteral(": ") + sel.strCodiceImp);
        // This inner try covers the event list alone. The header is already in doc by now, so a
        // failure part way still gives a document with the header and the lines printed up to
        // then.
        try {
            eventi::Stampa_Eventi(doc, sel.intFamiglia, dati, sel.strTipoCentrale, righe);
        } catch (const std::exception& e) {
            // What was printed so far goes out as the document.
            Scrivi_LogErrore(eventi::Procedura_Stampa(sel.intFamiglia), e);
        }
        return std::vector<PrintDocument>{std::move(doc)};
    });
}
