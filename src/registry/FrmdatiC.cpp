/*
 * Shows one customer for editing and saves, deletes or prints it. The constructor builds the card
 * and fills it from storage when the selection already has a customer number; otherwise the first
 * activation gives the card the next free number. The name and number are passed on to the
 * selection as they change, and the save, delete and print steps read them back from there. While
 * a new installation is being entered, the menus and the way back are closed, and leaving goes on
 * to the installation card instead of the customer list.
 */
#include "registry/FrmdatiC.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "registry/Clienti.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "shell/FrmMsgBox.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmdatiC);

namespace {
QLineEdit* campo(QWidget* padre, const char* nome, int lunghezza)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(lunghezza);
    return e;
}
QLabel* etichetta(QWidget* padre, const char* nome, int testo)
{
    auto* l = new QLabel(Leggi_Dizionario(testo), padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}
}  // namespace

FrmdatiC::FrmdatiC() : FinestraArchivi(QStringLiteral("FrmdatiC"))
{
    MnuDatiC = Crea_Menu(this, nullptr, "MnuDatiC");
    MnuElenco = Crea_Voce(MnuDatiC, "MnuElenco");
    MnuStampaP = Crea_Voce(MnuStampa, "MnuStampaP");

    auto* pannello = new QWidget(this);
    LblNumero = new EtichettaCliccabile(pannello);
    LblNumero->setObjectName("LblNumero");
    TxtNomeCliente = campo(pannello, "TxtNomeCliente", 50);
    TxtGruppoCliente = campo(pannello, "TxtGruppoCliente", 20);
    TxtIndCliente = campo(pannello, "TxtIndCliente", 80);
    TxtCittaCliente = campo(pannello, "TxtCittaCliente", 30);
    TxtProCliente = campo(pannello, "TxtProCliente", 2);
    TxtCapCliente = campo(pannello, "TxtCapCliente", 5);
    TxtCFCliente = campo(pannello, "TxtCFCliente", 16);
    TxtPICliente = campo(pannello, "TxtPICliente", 11);
    TxtTel1Cliente = campo(pannello, "TxtTel1Cliente", 15);
    TxtTel2Cliente = campo(pannello, "TxtTel2Cliente", 15);
    TxtNote = new QPlainTextEdit(pannello);
    TxtNote->setObjectName("TxtNote");
    // A new input box has to be added here and also in Form_Load, CmdSalva_Click and Svuota_Campi,
    // or it will be missed when the card is loaded, stored or emptied.
    Dichiara_Modifica({TxtNomeCliente, TxtGruppoCliente, TxtIndCliente, TxtCittaCliente, TxtProCliente, TxtCapCliente,
                       TxtCFCliente, TxtPICliente, TxtTel1Cliente, TxtTel2Cliente, TxtNote});
    CmdElimina = new QPushButton(pannello);
    CmdElimina->setObjectName("CmdElimina");
    CmdEsci = new QPushButton(pannello);
    CmdEsci->setObjectName("CmdEsci");
    CmdSalva = new QPushButton(pannello);
    CmdSalva->setObjectName("CmdSalva");
    LblDataAt = new QLabel(pannello);
    LblDataAt->setObjectName("LblDataAt");

    auto* g = new QGridLayout(pannello);
    g->addWidget(etichetta(pannello, "Label1", 95), 0, 0);
    g->addWidget(LblNumero, 0, 1);
    g->addWidget(etichetta(pannello, "Label3", 150), 0, 2);
    g->addWidget(TxtGruppoCliente, 0, 3);
    g->addWidget(etichetta(pannello, "Label2", 24), 1, 0);
    g->addWidget(TxtNomeCliente, 1, 1, 1, 3);
    g->addWidget(etichetta(pannello, "Label4", 26), 2, 0);
    g->addWidget(TxtIndCliente, 2, 1, 1, 3);
    g->addWidget(etichetta(pannello, "Label5", 153), 3, 0);
    g->addWidget(TxtCittaCliente, 3, 1);
    auto* proCap = new QHBoxLayout;
    proCap->addWidget(etichetta(pannello, "Label6", 154));
    proCap->addWidget(TxtProCliente);
    proCap->addWidget(etichetta(pannello, "Label7", 152));
    proCap->addWidget(TxtCapCliente);
    g->addLayout(proCap, 3, 2, 1, 2);
    g->addWidget(etichetta(pannello, "Label10", 157), 4, 0);
    g->addWidget(TxtTel1Cliente, 4, 1);
    g->addWidget(etichetta(pannello, "Label11", 158), 5, 0);
    g->addWidget(TxtTel2Cliente, 5, 1);
    g->addWidget(etichetta(pannello, "Label8", 155), 6, 0);
    g->addWidget(TxtCFCliente, 6, 1);
    g->addWidget(etichetta(pannello, "Label9", 156), 7, 0);
    g->addWidget(TxtPICliente, 7, 1);
    g->addWidget(etichetta(pannello, "Label12", 28), 4, 2);
    g->addWidget(TxtNote, 5, 2, 3, 2);
    auto* data = new QHBoxLayout;
    data->addWidget(etichetta(pannello, "Label13", 45));
    data->addWidget(LblDataAt);
    data->addWidget(etichetta(pannello, "Label14", 116));
    data->addWidget(LblOraAt);  // the clock beside its caption
    data->addStretch(1);
    g->addLayout(data, 8, 0, 1, 4);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(CmdElimina);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdEsci);
    pulsanti->addWidget(CmdSalva);
    g->addLayout(pulsanti, 9, 0, 1, 4);
    Contenuto()->addWidget(pannello, 1);
    // Tab follows the fields as they are read: the name, the address down to the numbers and the note, then
    // the group, then the buttons.
    QWidget* prima = nullptr;
    // Each widget is linked to the one before it, so the first pass only remembers TxtNomeCliente
    // and the 14 widgets give 13 links.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtNomeCliente, TxtIndCliente, TxtCittaCliente, TxtProCliente,
                                                      TxtCapCliente, TxtTel1Cliente, TxtTel2Cliente, TxtCFCliente,
                                                      TxtPICliente, TxtNote, TxtGruppoCliente, CmdEsci, CmdElimina,
                                                      CmdSalva}) {
        if (prima) setTabOrder(prima, w);
        prima = w;
    }

    // textChanged also fires when code changes the text, so loading a customer and emptying the
    // card update the selected name just as typing does. CmdSalva_Click relies on this when it
    // checks the selection's name instead of the box.
    connect(TxtNomeCliente, &QLineEdit::textChanged, this,
            [this](const QString& nome) { Scegli_Cliente(&ImpiantoScelto::strNomeCliente, nome); });
    TxtNomeCliente->installEventFilter(this);
    TxtProCliente->installEventFilter(this);
    connect(LblNumero, &EtichettaCliccabile::clic, this,
            [this] { Scegli_Cliente(&ImpiantoScelto::strIdCliente, LblNumero->text()); });
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    // The flag is read at each click, so the entry does nothing during a new installation even if
    // it can be reached.
    connect(MnuElenco, &QAction::triggered, this, [this] {
        if (!NuovoImpianto().booNuovoImp) Cambia_Form(this, QStringLiteral("FrmImpianto"));
    });
    connect(MnuStampaP, &QAction::triggered, this, [this] { MnuStampaP_Click(); });
    // Comes after the connections, so that the name loaded here already reaches the selection.
    Form_Load();
}

void FrmdatiC::Form_Load()
{
    const bool nuovoImp = NuovoImpianto().booNuovoImp;
    Image1->setEnabled(!nuovoImp);
    Abilita_Menu(MnuArchivi, !nuovoImp);
    Abilita_Menu(MnuDatiC, !nuovoImp);
    Etichette_MenuArchivi(this);
    setWindowTitle(Leggi_Dizionario(147).toUpper());
    PMessaggi->setText(Leggi_Dizionario(437));
    CmdSalva->setText(Leggi_Dizionario(74));
    CmdElimina->setText(Leggi_Dizionario(72));
    CmdEsci->setText(Leggi_Dizionario(61));
    MnuDatiC->setTitle(Leggi_Dizionario(205));
    MnuElenco->setText(Leggi_Dizionario(207));
    MnuStampaP->setText(Leggi_Dizionario(30));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    // Set from the operator's right first; the returns below then switch the button off when there
    // is no stored customer to delete.
    Abilita_Elimina();

    // A copy, because setting the name further down rewrites the selected installation through
    // Scegli_Cliente.
    const QString id = Impianto().strIdCliente;
    if (id.isEmpty()) {
        CmdElimina->setEnabled(false);
        return;
    }
    try {
        const std::optional<DatiCliente> c = Leggi_Cliente(id);
        // A number that names no customer shows an empty card for that number; nothing else is touched.
        LblNumero->setText(c ? c->ID : id);
        if (!c) {
            CmdElimina->setEnabled(false);
            return;
        }
        TxtNomeCliente->setText(c->Nome);
        TxtGruppoCliente->setText(c->Gruppo);
        TxtIndCliente->setText(c->Indirizzo);
        TxtCittaCliente->setText(c->Citta);
        TxtProCliente->setText(c->Provincia);
        TxtCapCliente->setText(c->CAP);
        TxtCFCliente->setText(c->CodiceFiscale);
        TxtPICliente->setText(c->PartitaIVA);
        TxtTel1Cliente->setText(c->Telefono1);
        TxtTel2Cliente->setText(c->Telefono2);
        TxtNote->setPlainText(c->Annotazioni);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmDatiC.Form_Load"), e);
    }
}

void FrmdatiC::Form_Activate()
{
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);
    // Only a card without a customer goes on to take a number. Once Scegli_Cliente has recorded it
    // below, later activations stop here and the number stays the same.
    if (!Impianto().strIdCliente.isEmpty()) return;
    try {
        const std::optional<int> n = Prossimo_NumeroCliente();
        // An empty result means no number is free. Thrown inside the try, it is logged in the same
        // way as a storage error, and the card stays without a number.
        if (!n) throw platform::PlatformError(platform::db::errors::kFailure, QStringLiteral("Every customer number is in use"));
        LblNumero->setText(QString::number(*n));
        Scegli_Cliente(&ImpiantoScelto::strIdCliente, LblNumero->text());
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmDatiC.Form_Activate"), e);
    }
}

bool FrmdatiC::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the key press, so the apostrophe never reaches the box: typing
    // "L'Aquila" leaves "LAquila".
    if (o == TxtNomeCliente && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->text() == QLatin1String("'"))
        return true;
    // Typing "mi" shows "MI" once the box loses focus. The event is not consumed here, so it still
    // goes on to the base class and the box's own handling.
    if (o == TxtProCliente && e->type() == QEvent::FocusOut) TxtProCliente->setText(TxtProCliente->text().toUpper());
    return FinestraArchivi::eventFilter(o, e);
}

void FrmdatiC::Image1_Click()
{
    if (!NuovoImpianto().booNuovoImp) Torna_Precedente(this);
}

void FrmdatiC::Abilita_Elimina() { CmdElimina->setEnabled(Registro_Consente(DirittoRegistro::EliminaCliente)); }

void FrmdatiC::CmdSalva_Click()
{
    // An empty name stops the save before anything is read from the card or written, and the
    // cursor goes back to the name box.
    if (Impianto().strNomeCliente.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        TxtNomeCliente->setFocus();
        return;
    }
    DatiCliente c;
    c.ID = LblNumero->text();
    c.Nome = TxtNomeCliente->text();
    c.Gruppo = TxtGruppoCliente->text();
    c.Indirizzo = TxtIndCliente->text();
    c.Citta = TxtCittaCliente->text();
    // Upper case is applied again because saving does not depend on the box having lost focus
    // first; after a successful save the stored form is written back to the box.
    c.Provincia = TxtProCliente->text().toUpper();
    c.CAP = TxtCapCliente->text();
    c.CodiceFiscale = TxtCFCliente->text();
    c.PartitaIVA = TxtPICliente->text();
    c.Telefono1 = TxtTel1Cliente->text();
    c.Telefono2 = TxtTel2Cliente->text();
    c.Annotazioni = TxtNote->toPlainText();
    Imposta_Occupato(true);
    // The window stays disabled while the customer is written. The exception is caught inside this
    // stretch, so a failed save also reaches the lines that enable the window again, and salvato
    // carries the outcome on to the message.
    setEnabled(false);
    bool salvato = false;
    try {
        Salva_Cliente(c);
        salvato = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmDatiC.CmdSalva_Click"), e);
    }
    if (salvato) {
        TxtProCliente->setText(c.Provincia);
        // Reached only after a successful write, so a failed save does not mark the card as saved.
        // The numbers 74 and 147 are those Form_Load uses for the button's caption and the
        // window's title.
        Dati_Salvati();
        MemOperazione(74, 147);
    }
    // Form_Load had switched the button off for a customer not yet stored; from here the
    // operator's right alone decides.
    Abilita_Elimina();
    setEnabled(true);
    Imposta_Occupato(false);
    if (!salvato) {
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNonSalvato), kColoreErrore);
        return;
    }
    Scrivi_Messaggio(Leggi_Dizionario(430));
    if (NuovoImpianto().booNuovoImp) {
        // The confirmation stays on show for this wait before the next message takes its place.
        Attendi_Secondi(1);
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(514));
    }
}

// Leaves LblNumero as it is. Clearing the name also empties the selection's name through
// textChanged, so a save is refused until a new name is typed.
void FrmdatiC::Svuota_Campi()
{
    for (QLineEdit* e : {TxtNomeCliente, TxtGruppoCliente, TxtIndCliente, TxtCittaCliente, TxtProCliente, TxtCapCliente,
                         TxtCFCliente, TxtPICliente, TxtTel1Cliente, TxtTel2Cliente})
        e->clear();
    TxtNote->clear();
}

void FrmdatiC::CmdElimina_Click()
{
    // The right is checked again at the click, since the button's state dates from the last time
    // it was set.
    if (!Registro_Consente(DirittoRegistro::EliminaCliente)) {
        CmdElimina->setEnabled(false);
        return;
    }
    if (Impianto().strIdCliente.isEmpty()) {
        Suona_Beep(2);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    // An answer of 0 abandons the deletion: the card and the stored customer stay as they are, and
    // only a message is shown.
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(131), TxtNomeCliente->text()) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    Imposta_Occupato(true);
    setEnabled(false);
    // The outcome has two separate flags. eliminato decides whether the card is emptied, riuscita
    // which message appears, so a customer that is gone while some other step failed leaves an
    // empty card together with the error text from esito.testo.
    const EsitoEliminaCliente esito = Elimina_Cliente(Impianto().strIdCliente);
    if (esito.eliminato) {
        Svuota_Campi();
        Dati_Salvati();  // what was typed went with the customer
        MemOperazione(72, 147);
        CmdElimina->setEnabled(false);
    }
    setEnabled(true);
    Imposta_Occupato(false);
    if (esito.riuscita) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(429));
    } else {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(esito.testo), kColoreErrore);
    }
}

void FrmdatiC::CmdEsci_Click()
{
    // Asked before the new installation is told its customer is made: staying changes nothing.
    if (!Consenti_Uscita()) return;
    NuovoImpianto_ClienteScelto();
    frmPrecedente() = objectName();
    // The flag is read only after NuovoImpianto_ClienteScelto has run, and it decides between
    // going on with the new installation and returning to the customer list.
    Cambia_Form(this, NuovoImpianto().booNuovoImp ? QStringLiteral("FrmAnImpianto") : QStringLiteral("FrmClienti"));
}

void FrmdatiC::MnuStampaP_Click()
{
    const QString titolo = windowTitle();
    // Title and number are captured by value, so building the document reads nothing from the
    // window. The customer comes from storage, which means that edits not yet saved are not
    // printed, and an empty list is returned when there is no such customer.
    registro::Esegui_Stampa(this, QStringLiteral("FrmDatiC.MnuStampaP_Click"), [titolo, id = Impianto().strIdCliente] {
        std::vector<PrintDocument> documenti;
        const std::optional<DatiCliente> c = Leggi_Cliente(id);
        if (!c) return documenti;  // never saved: nothing to print
        PrintDocument doc;
        Stampa_SchedaCliente(doc, titolo, *c);
        documenti.push_back(std::move(doc));
        return documenti;
    });
}

// The pointer to member says which field to set: with &ImpiantoScelto::strNomeCliente and "Prova"
// only the name changes. The global function of the same name needs its leading "::", because
// without it the call would find this method and recurse without end.
void FrmdatiC::Scegli_Cliente(QString ImpiantoScelto::*campo, const QString& valore)
{
    ::Scegli_Cliente(campo, valore);
    // The window's installation is copied, changed in one field and set back whole, so its other
    // fields keep their values.
    ImpiantoScelto impianto = Impianto();
    impianto.*campo = valore;
    Imposta_Impianto(impianto);
}
