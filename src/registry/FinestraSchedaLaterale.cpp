/*
 * Base for windows that show one installation's records as a grid with a single edit row below it,
 * each window described by a Profilo and a set of hooks for reading, writing, deleting and
 * printing rows. Form_Load prepares the grid's columns and then calls DipVar, which reads the rows
 * into righe_ and the grid. Choosing a row or pressing New opens the edit row; Save, Delete and
 * Cancel bring it back to rest through Stato_Riposo. booModifica and chiaveScelta_ are the shared
 * state: together they decide whether Save inserts a row or overwrites one, and which row Delete
 * removes.
 */
#include "registry/FinestraSchedaLaterale.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/FrmAnImpianto.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "shell/Controlli.h"
#include "shell/Elenco.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

using platform::printer::PrintDocument;

namespace {
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// Turns every printable character but a digit typed into the box into "-".
class FiltroData : public QObject {
public:
    using QObject::QObject;
    // Keys whose text is empty or longer than one character, digits, and codes up to 32
    // (Backspace, Enter, space, Ctrl+V) pass through to the box. So "5/3" typed gives "5-3", while
    // text that is pasted does not go through this replacement. Returning true swallows the
    // original key after the dash is inserted. The cast requires that the filter be installed on a
    // QLineEdit, as Filtra_Data does.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.size() != 1 || t[0].isDigit() || t[0].unicode() <= 32) return false;
        static_cast<QLineEdit*>(o)->insert(QStringLiteral("-"));
        return true;
    }
};
}  // namespace

namespace schede {

// Null gives an empty string. The first 19 characters are tried as date and time, which drops
// fractions of a second, then the first 10 as a date alone; "2024-03-05 00:00:00" with
// "dd-MM-yyyy" gives "05-03-2024". Text that fits neither form is returned unchanged, so an odd
// stored value stays visible.
QString Data(const QVariant& valore, const char* formato)
{
    if (valore.isNull()) return {};
    const QDateTime d = QDateTime::fromString(valore.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (d.isValid()) return d.toString(QLatin1String(formato));
    const QDate g = QDate::fromString(valore.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return g.isValid() ? g.toString(QLatin1String(formato)) : valore.toString();
}

void Riga_Etichetta(PrintDocument& doc, int etichetta, const QString& valore)
{
    registro::Riga_Etichetta(doc, T(etichetta), 21, 23, valore);
}

// A value over 50 characters continues on a second line at tab 23, the same column number
// Riga_Etichetta passes on for the value. With 60 characters, 50 go on the first line and 10 on
// the second, which takes at most 74. The length is measured before trimming, so trailing blanks
// count towards the 50.
void Riga_Lunga(PrintDocument& doc, int etichetta, const QString& valore)
{
    if (valore.size() <= 50) {
        Riga_Etichetta(doc, etichetta, valore.trimmed());
        return;
    }
    Riga_Etichetta(doc, etichetta, valore.left(50));
    doc.tab(23);
    doc.text(valore.mid(50, 74));
    doc.endLine();
}

// The box is the filter's parent, so Qt deletes the filter together with it.
void Filtra_Data(QLineEdit* casella) { casella->installEventFilter(new FiltroData(casella)); }

}  // namespace schede

FinestraSchedaLaterale::FinestraSchedaLaterale(const Profilo& p)
    : FinestraImpianto(QLatin1String(p.nome)), profilo_(p)
{
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");
    MnuStampaP = Crea_Voce(MnuStampa, "MnuStampaP");

    // Heading: code and model, customer and installation date.
    Label1 = Crea<QLabel>(this, "Label1");
    Label2 = Crea<QLabel>(this, "Label2");
    Label3 = Crea<QLabel>(this, "Label3");
    Label4 = Crea<QLabel>(this, "Label4");
    LblCentrale = Crea<QLabel>(this, "LblCentrale");
    LblNome = Crea<QLabel>(this, "LblNome");
    LblData = Crea<QLabel>(this, "LblData");
    // LblCodice sits in the top row and moves into the heading grid; a widget can be managed by
    // one layout at a time, so it leaves the old one first. LblOraAt is moved the same way below.
    RigaAlta()->removeWidget(LblCodice);
    auto* testa = new QGridLayout;
    const std::pair<QLabel*, QLabel*> coppie[] = {{Label1, LblCodice}, {Label2, LblCentrale}, {Label3, LblNome}, {Label4, LblData}};
    for (int i = 0; i < 4; ++i) {
        auto [etichetta, valore] = coppie[i];
        QFont f = valore->font();
        f.setBold(true);
        valore->setFont(f);
        // Two caption and value pairs per row: i = 1 lands in row 0, columns 2 and 3; i = 2 in row
        // 1, columns 0 and 1.
        testa->addWidget(etichetta, i / 2, (i % 2) * 2);
        testa->addWidget(valore, i / 2, (i % 2) * 2 + 1);
    }
    testa->setColumnStretch(3, 1);
    testa->setColumnMinimumWidth(1, 160);
    Contenuto()->addLayout(testa);

    Grid1 = new VistaElenco(this, "Grid1");
    Contenuto()->addWidget(Grid1, 1);
    Panel3D = Crea<QWidget>(this, "Panel3D");
    Dichiara_Modifica({Panel3D});  // the boxes of the row in hand
    campi_ = new QHBoxLayout(Panel3D);
    campi_->setContentsMargins(0, 0, 0, 0);
    Contenuto()->addWidget(Panel3D);

    // Today's date and the clock, then the buttons, left to right Delete, Exit, Cancel, Save, New.
    auto* basso = new QHBoxLayout;
    auto* orologio = new QGridLayout;
    auto* dData = new QLabel(this);
    dData->setObjectName(QLatin1String(p.didascaliaData));
    auto* dOra = new QLabel(this);
    dOra->setObjectName(QLatin1String(p.didascaliaOra));
    LblDataAt = Crea<QLabel>(this, "LblDataAt");
    RigaAlta()->removeWidget(LblOraAt);
    orologio->addWidget(dData, 0, 0);
    orologio->addWidget(LblDataAt, 0, 1);
    orologio->addWidget(dOra, 1, 0);
    orologio->addWidget(LblOraAt, 1, 1);
    basso->addLayout(orologio);
    basso->addStretch(1);
    CmdCancella = Crea<QPushButton>(this, "CmdCancella");
    CmdEsci = Crea<QPushButton>(this, "CmdEsci");
    CmdAnnulla = Crea<QPushButton>(this, "CmdAnnulla");
    CmdSalva = Crea<QPushButton>(this, "CmdSalva");
    CmdNuovo = Crea<QPushButton>(this, "CmdNuovo");
    for (QPushButton* b : {CmdCancella, CmdEsci, CmdAnnulla, CmdSalva, CmdNuovo}) {
        b->setMinimumSize(90, 33);
        // In a dialog, an auto-default button would be pressed by Enter while the operator is
        // typing in a box.
        b->setAutoDefault(false);
        basso->addWidget(b);
    }
    Contenuto()->addLayout(basso);

    Grid1->Alla_Scelta([this](int r, int) { Grid1_Click(r); });
    connect(CmdNuovo, &QPushButton::clicked, this, &FinestraSchedaLaterale::CmdNuovo_Click);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraSchedaLaterale::CmdSalva_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FinestraSchedaLaterale::CmdAnnulla_Click);
    connect(CmdCancella, &QPushButton::clicked, this, &FinestraSchedaLaterale::CmdCancella_Click);
    connect(CmdEsci, &QPushButton::clicked, this, &FinestraSchedaLaterale::CmdEsci_Click);
    connect(MnuStampaE, &QAction::triggered, this, &FinestraSchedaLaterale::MnuStampaE_Click);
    connect(MnuStampaP, &QAction::triggered, this, &FinestraSchedaLaterale::MnuStampaP_Click);
}

// Boxes appear left to right in the order of the calls. `larghezza` is both the minimum width and
// the stretch factor, so boxes of 100 and 200 share spare room 1 to 2. As children of Panel3D they
// are enabled, disabled and destroyed with it. A `didascalia` of 0 sets no accessible name.
void FinestraSchedaLaterale::Aggiungi_Campo(QWidget* campo, int larghezza, int didascalia)
{
    if (didascalia) campo->setAccessibleName(Leggi_Dizionario(didascalia).trimmed());
    campo->setParent(Panel3D);
    campo->setMinimumWidth(larghezza);
    campi_->addWidget(campo, larghezza);
}

QString FinestraSchedaLaterale::Procedura(const char* evento) const
{
    return QLatin1String(profilo_.nome) + QLatin1Char('.') + QLatin1String(evento);
}

void FinestraSchedaLaterale::Form_Load()
{
    // The frame: menus captioned and gated, the window's own entry checked.
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    for (QAction* a : {MnuImpianti, Voce(this, QLatin1String(profilo_.voce))}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    const Didascalia didascalie[] = {
        {"MnuStampaE", 29}, {"MnuStampaP", 30}, {"Label1", 96, true}, {"Label2", 100, true},
        {"Label3", 94, true}, {"Label4", 41, true}, {profilo_.didascaliaData, 45}, {profilo_.didascaliaOra, 116},
        {"CmdNuovo", 73}, {"CmdSalva", 74}, {"CmdCancella", 72}, {"CmdEsci", 61}, {"CmdAnnulla", 442}};
    Imposta_Didascalie(this, didascalie);
    setWindowTitle(Leggi_Dizionario(profilo_.titolo).toUpper());
    PMessaggi->setText(Leggi_Dizionario(139));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    TmrOra_Timer();

    const ImpiantoScelto& sel = Impianto();
    LblCodice->setText(sel.strCodiceImp);
    LblCentrale->setText(sel.strTipoCentrale);
    LblNome->setText(sel.strNomeCliente);
    // False leaves New untouched here; the next line sets it from the operator's level.
    Stato_Riposo(false);
    CmdNuovo->setEnabled(Livello_Entro(3));
    booModifica = true;
    // The columns must exist before DipVar, which takes their count for its empty row. If the
    // installation date or the grid setup fails, the error is logged and no rows are loaded.
    try {
        LblData->setText(schede::Data(Data_Installazione(sel.strCodiceImp), "dd-MM-yyyy"));
        Imposta_Griglia();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Procedura("Form_Load"), e);
        return;
    }
    DipVar();
}

void FinestraSchedaLaterale::Form_Activate()
{
    FinestraImpianto::Form_Activate();
    // The connection indicator needs both an open line and a known code of the connected
    // installation.
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
}

// Rereads the rows and refills the grid. A failed read is logged and not passed on to the caller;
// the grid then shows whatever rows were collected before the failure, or the empty row. Each
// row's key travels beside its cells, so a click can be traced back to its record.
void FinestraSchedaLaterale::DipVar()
{
    std::vector<RigaLetta> righe;
    try {
        Leggi_Righe(righe);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Procedura(profilo_.ricarica), e);
    }
    std::vector<QStringList> celle;
    QVariantList chiavi;
    for (const RigaLetta& r : righe) {
        celle.push_back(r.celle);
        chiavi.push_back(r.chiave);
    }
    // An empty list still shows one empty row under its headings; its empty key cell cannot be chosen.
    if (celle.empty()) {
        celle.emplace_back(Grid1->Modello()->columnCount());
        chiavi.push_back(QVariant());
    }
    // righe_ is replaced together with the grid's contents because Grid1_Click looks up in it the
    // keys the grid holds.
    righe_ = std::move(righe);
    Grid1->Riempi(std::move(celle), chiavi);
}

// Browsing: the edit row empty and disabled (nothing typed left in it), Save and Delete disabled; New as
// `nuovo` says when given.
void FinestraSchedaLaterale::Stato_Riposo(bool nuovo)
{
    Svuota_Campi();
    Dati_Salvati();
    Panel3D->setEnabled(false);
    CmdSalva->setEnabled(false);
    CmdCancella->setEnabled(false);
    if (nuovo) CmdNuovo->setEnabled(Livello_Entro(3));
    // With no key held, Delete does nothing and Save in modify mode writes nothing, even if their
    // handlers are called.
    chiaveScelta_.reset();
}

// Handlers call this themselves, besides the enabling of the buttons, since a grid click has no
// button to disable. A refusal has already beeped and shown text 456, so the caller just returns.
bool FinestraSchedaLaterale::Consenti_Livello(int massimo)
{
    if (Livello_Entro(massimo)) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(Leggi_Dizionario(456));
    return false;
}

void FinestraSchedaLaterale::Grid1_Click(int riga)
{
    if (!Consenti_Livello(3)) return;
    // Stops at the placeholder row of an empty list, whose missing key would otherwise convert to
    // 0.
    if (riga < 0 || Grid1->Modello()->Testo(riga, profilo_.colonnaChiave).isEmpty()) return;
    const qint64 chiave = Grid1->Modello()->Dato(riga).toLongLong();
    // The record is found by key and not by row number, so the grid's row order need not match
    // righe_.
    const auto trovata = std::find_if(righe_.cbegin(), righe_.cend(), [&](const RigaLetta& r) { return r.chiave == chiave; });
    if (trovata == righe_.cend()) return;
    // The chosen row is the one Save and Delete act on, also after New.
    chiaveScelta_ = chiave;
    booModifica = true;
    Panel3D->setEnabled(true);
    CmdNuovo->setEnabled(false);
    CmdSalva->setEnabled(true);
    // Deleting asks for level 2 where editing asks for 3, the same limits the handlers check.
    CmdCancella->setEnabled(Livello_Entro(2));
    Mostra_Riga(*trovata);
    Primo_Campo()->setFocus();
}

void FinestraSchedaLaterale::CmdNuovo_Click()
{
    if (!Consenti_Livello(3)) return;
    // With booModifica false, Save passes no key to Scrivi_Riga, which means a new row. A grid
    // click before saving sets it back to true and turns the edit into an overwrite of the chosen
    // row.
    booModifica = false;
    chiaveScelta_.reset();
    CmdCancella->setEnabled(false);
    CmdNuovo->setEnabled(false);
    CmdSalva->setEnabled(true);
    Panel3D->setEnabled(true);
    // Emptying comes before Campi_Nuovi, otherwise it would wipe the values that hook puts in for
    // a new row.
    Svuota_Campi();
    Campi_Nuovi();
    Primo_Campo()->setFocus();
}

void FinestraSchedaLaterale::CmdSalva_Click()
{
    if (!Consenti_Livello(3)) return;  // as New and the choice of a row
    if (Campo_Chiave()->text().isEmpty()) {
        Suona_Beep(2);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        Campo_Chiave()->setFocus();
        return;
    }
    if (booModifica && !chiaveScelta_) return;  // nothing chosen to write over
    Imposta_Occupato(true);
    setEnabled(false);
    bool fatto = false;
    try {
        // The chosen key means overwrite that row; nullopt means add one.
        Scrivi_Riga(booModifica ? chiaveScelta_ : std::nullopt);
        fatto = true;
    } catch (const std::exception& e) {
        // The window is enabled again before the focus is set, because a disabled widget does not
        // take it. The typed values, booModifica and the chosen key are left alone, so the
        // operator can correct the row and save again.
        Imposta_Occupato(false);
        setEnabled(true);
        Suona_Beep(profilo_.beepFallito);
        // A RigaRifiutata carries the id of its own explanation; other errors show the general
        // text 160.
        const auto* rifiuto = dynamic_cast<const RigaRifiutata*>(&e);
        Scrivi_Messaggio(Leggi_Dizionario(rifiuto ? rifiuto->testo : 160));
        Primo_Campo()->setFocus();
        Scrivi_LogErrore(Procedura("CmdSalva_Click"), e);
    }
    if (!fatto) return;
    booModifica = true;
    Stato_Riposo(false);
    CmdNuovo->setEnabled(true);
    // Reached only after the write went through, so a failed save leaves no entry in the
    // operations log. 74 is also the caption id of the Save button, as 72 is of Delete.
    MemOperazione_Impianto(74, profilo_.titolo, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Imposta_Occupato(false);
    setEnabled(true);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    DipVar();
}

void FinestraSchedaLaterale::CmdCancella_Click()
{
    if (!Consenti_Livello(2) || !chiaveScelta_) return;
    // Only -1 confirms; any other answer cancels the edit as the Cancel button would.
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(131), Testo_Conferma()) != -1) {
        Suona_Beep(3);
        CmdAnnulla_Click();
        // Written after CmdAnnulla_Click, which for some profiles shows text 139 and would
        // otherwise replace this message.
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    Imposta_Occupato(true);
    setEnabled(false);
    try {
        Elimina_Riga(*chiaveScelta_);
    } catch (const std::exception& e) {
        // After a failed delete the row stays chosen and its values stay in the boxes, so the
        // operator can try again or cancel.
        Scrivi_LogErrore(Procedura("CmdCancella_Click"), e);
        setEnabled(true);
        Imposta_Occupato(false);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNonEliminato));
        return;
    }
    Stato_Riposo(false);
    CmdNuovo->setEnabled(true);
    MemOperazione_Impianto(72, profilo_.titolo, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(429));
    setEnabled(true);
    Imposta_Occupato(false);
    DipVar();
}

void FinestraSchedaLaterale::CmdAnnulla_Click()
{
    booModifica = true;
    // True gives New back only if the operator's level allows it. Whether text 139 is shown and
    // the rows are reread depends on the profile.
    Stato_Riposo(true);
    if (profilo_.annullaScrive139) Scrivi_Messaggio(Leggi_Dizionario(139));
    if (profilo_.annullaRicarica) DipVar();
}

void FinestraSchedaLaterale::CmdEsci_Click() { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); }

void FinestraSchedaLaterale::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (indice == 0 && matrice == QLatin1String(profilo_.voce)) return;  // the window on show
    // Index 0 is the bare entry name; index 2 of "MnuX" gives "MnuX_2".
    const QString nome = indice > 0 ? matrice + '_' + QString::number(indice) : matrice;
    // Entries that are not permitted, and MnuPiantine in any case, go to the base class; the rest
    // are opened by the window's own Apri_Voce.
    if (!Voce_Impianto_Consentita(nome) || matrice == QLatin1String("MnuPiantine")) {
        FinestraImpianto::MenuImpianto_Click(matrice, indice);
        return;
    }
    Apri_Voce(matrice, indice);
}

// ---- printouts

void FinestraSchedaLaterale::MnuStampaE_Click() { Stampa(false); }

void FinestraSchedaLaterale::MnuStampaP_Click()
{
    // The test is on the key box, not on chiaveScelta_, so a row still being typed under New can
    // be printed too.
    if (Campo_Chiave()->text().isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(521));
        return;
    }
    Stampa(true);
}

// The page header (and the window's title line) at the top of every page; the document is printed whole or,
// when building it fails, not at all.
void FinestraSchedaLaterale::Stampa(bool scheda)
{
    const QString procedura = Procedura(scheda ? "MnuStampaP_Click" : "MnuStampaE_Click");
    const QString titolo = windowTitle();
    registro::Esegui_Stampa(this, procedura, [&] {
        const ImpiantoScelto& sel = Impianto();
        QString indirizzo;
        try {
            indirizzo = Indirizzo_Impianto(sel.strCodiceImp);
        } catch (const std::exception&) {
            // A missing address stops the printout, except for a single card in a window that
            // tolerates it, which is then printed with an empty address.
            if (!(scheda && Scheda_Tollerante())) throw;
        }
        std::vector<PrintDocument> documenti(1);
        // A reference into the vector: adding another document to it while `doc` is in use could
        // leave the reference dangling.
        PrintDocument& doc = documenti.front();
        StampaIntestazione(doc, titolo, sel.strNomeCliente, indirizzo);  // first page only
        Titolo_Stampa(doc);
        if (scheda) Corpo_Scheda(doc);
        else Corpo_Elenco(doc);
        return documenti;
    });
}
