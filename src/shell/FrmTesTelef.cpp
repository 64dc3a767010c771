/*
 * Lets the user call an installation by hand and edit the modem string. A click on a row stores
 * the installation's two enciphered codes, a click on a number fills LblTel, and CmdChiama_Click
 * checks these, deciphers the code chosen with the radio buttons and dials through Connetti. Two
 * states steer the same button: booComponendo while the call is being set up, and the property
 * "chiamata" once it stands. An established call has to be ended before the exit button closes the
 * window. The modem string follows its own path: valid text goes into Setup() while it is typed,
 * and CmdConferma_Click saves and sends it.
 */
#include "shell/FrmTesTelef.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Famiglia.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Porta.h"
#include "link/Puntatore.h"
#include "link/RegistroChiamate.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "shell/Agganci.h"
#include "shell/Finestra.h"
#include "shell/FrmModem.h"
#include "shell/Navigazione.h"
#include "shell/PannelloDialogo.h"
#include "shell/TempoAttesa.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Size of the label arrays, of the scroll page and of each database read; the three must agree.
constexpr int kRighe = 5;
constexpr int kSecondiChiamata = 99;

QString TTesTelef(int id) { return Leggi_Dizionario(id); }
// Pads with zeros to the eight digits that the call later encodes: 1234 becomes "00001234". A
// longer number is not cut.
QString Codice_Testo(qint64 codice) { return QStringLiteral("%1").arg(codice, 8, 10, QLatin1Char('0')); }
}  // namespace

bool Numero_Composizione_Valido(const QString& numero)
{
    // An empty number is refused here because the loop below would let it through.
    if (numero.isEmpty()) return false;
    for (QChar c : numero) {
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Besides digits, only the dial modifiers pass, in capitals: the comma is a pause, W waits
        // for the dial tone, P and T choose pulse or tone. "0,5551234" is accepted; "555 1234",
        // "555-1234" and "0w555" are not. Other characters could be read by the modem as further
        // commands.
        if (!cifra && !QStringLiteral("*#,WPT").contains(c)) return false;
    }
    return true;
}

FrmTesTelef::FrmTesTelef() : DialogoModale(QStringLiteral("FrmTesTelef"))
{
    auto* colonna = new QVBoxLayout(this);
    const auto etichetta = [this](const QString& nome, QWidget* padre) {
        // A null parent means the dialog itself.
        auto* l = new QLabel(padre ? padre : this);
        l->setObjectName(nome);
        return l;
    };

    // The list of installations: five rows and a scroll bar.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* elenco = new QGridLayout(Picture2);
    Label6 = etichetta(QStringLiteral("Label6"), Picture2);
    Label7 = etichetta(QStringLiteral("Label7"), Picture2);
    Label8 = etichetta(QStringLiteral("Label8"), Picture2);
    // Headings over their columns: installation (33), telephone 1 (157), telephone 2 (158).
    elenco->addWidget(Label8, 0, 0);
    elenco->addWidget(Label7, 0, 1);
    elenco->addWidget(Label6, 0, 2);
    for (int i = 0; i < kRighe; ++i) {
        // Takes i by reference, which is fine because it runs within the same turn of the loop.
        // The click handlers below run much later and therefore copy i.
        const auto cella = [&](const QString& nome, int c) {
            auto* l = new EtichettaCliccabile(Picture2);
            l->setObjectName(QStringLiteral("%1_%2").arg(nome).arg(i));
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setMinimumWidth(120);
            l->setCursor(Qt::PointingHandCursor);
            elenco->addWidget(l, i + 1, c);
            return l;
        };
        LblImp[i] = cella(QStringLiteral("LblImp"), 0);
        LblTel1[i] = cella(QStringLiteral("LblTel1"), 1);
        LblTel2[i] = cella(QStringLiteral("LblTel2"), 2);
        connect(LblImp[i], &EtichettaCliccabile::clic, this, [this, i] { LblImp_Click(i); });
        // The label is passed, not its text: scrolling changes the text, and the click must take
        // the number shown at that moment.
        connect(LblTel1[i], &EtichettaCliccabile::clic, this, [this, i] { LblTel_Click(LblTel1[i]); });
        connect(LblTel2[i], &EtichettaCliccabile::clic, this, [this, i] { LblTel_Click(LblTel2[i]); });
    }
    VsbScelta = new QScrollBar(Qt::Vertical, Picture2);
    VsbScelta->setObjectName(QStringLiteral("VsbScelta"));
    VsbScelta->setRange(0, 0);
    VsbScelta->setSingleStep(1);
    VsbScelta->setPageStep(kRighe);
    elenco->addWidget(VsbScelta, 1, 3, kRighe, 1);
    colonna->addWidget(Picture2);

    // The choice.
    auto* scelta = new QGridLayout;
    Label1 = etichetta(QStringLiteral("Label1"), nullptr);
    LblImpianto = etichetta(QStringLiteral("LblImpianto"), nullptr);
    Label2 = etichetta(QStringLiteral("Label2"), nullptr);
    LblTel = etichetta(QStringLiteral("LblTel"), nullptr);
    Label3 = etichetta(QStringLiteral("Label3"), nullptr);
    for (QLabel* l : {LblImpianto, LblTel}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Both buttons have the same parent, so Qt lets only one be checked. Neither is checked at the
    // start, and CmdChiama_Click insists on a choice.
    OptTeleG = new QRadioButton(this);
    OptTeleG->setObjectName(QStringLiteral("OptTeleG"));
    OptTeleS = new QRadioButton(this);
    OptTeleS->setObjectName(QStringLiteral("OptTeleS"));
    scelta->addWidget(Label1, 0, 0);
    scelta->addWidget(LblImpianto, 0, 1);
    scelta->addWidget(Label2, 1, 0);
    scelta->addWidget(LblTel, 1, 1);
    scelta->addWidget(Label3, 2, 0);
    auto* codici = new QHBoxLayout;
    codici->addWidget(OptTeleG);
    codici->addWidget(OptTeleS);
    scelta->addLayout(codici, 2, 1);
    colonna->addLayout(scelta);

    // The modem string.
    auto* modem = new QHBoxLayout;
    TxtModem = new QLineEdit(this);
    TxtModem->setObjectName(QStringLiteral("TxtModem"));
    // The same limit as in Comando_Hayes_Valido.
    TxtModem->setMaxLength(254);
    CmdConferma = new QPushButton(this);
    CmdConferma->setObjectName(QStringLiteral("CmdConferma"));
    modem->addWidget(TxtModem, 1);
    modem->addWidget(CmdConferma);
    colonna->addLayout(modem);

    auto* pulsanti = new QHBoxLayout;
    CmdChiama = new QPushButton(this);
    CmdChiama->setObjectName(QStringLiteral("CmdChiama"));
    CmdEsci = new QPushButton(this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    // Without this, Return pressed in the modem string could trigger one of the buttons, for
    // instance start a call.
    for (QPushButton* b : {CmdConferma, CmdChiama, CmdEsci}) b->setAutoDefault(false);
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdChiama);
    pulsanti->addWidget(CmdEsci);
    colonna->addLayout(pulsanti);
    const PannelloDialogo p = Crea_PannelloDialogo(this, colonna);
    PMessaggi = p.PMessaggi;
    PctConn = p.PctConn;
    Blocca_Finestra(this);

    connect(VsbScelta, &QScrollBar::valueChanged, this, &FrmTesTelef::VsbScelta_Scroll);
    connect(CmdChiama, &QPushButton::clicked, this, &FrmTesTelef::CmdChiama_Click);
    connect(CmdConferma, &QPushButton::clicked, this, &FrmTesTelef::CmdConferma_Click);
    connect(CmdEsci, &QPushButton::clicked, this, &FrmTesTelef::CmdEsci_Click);
    Form_Load();
    // Every change of the string is the setting at once; the settings file is written by CmdConferma only.
    // Connected after the loading, which only shows the setting.
    connect(TxtModem, &QLineEdit::textChanged, this, &FrmTesTelef::TxtModem_Change);
}

void FrmTesTelef::Mostra(const QString& chiamante)
{
    // The dialog lives for this call only, so its choices and the codes it holds go with it.
    Dialogo<FrmTesTelef> f;
    f->Esegui(chiamante);
}

void FrmTesTelef::Form_Load()
{
    setWindowTitle(TTesTelef(549));
    Label1->setText(TTesTelef(96));
    Label2->setText(TTesTelef(99));
    Label3->setText(TTesTelef(225));
    Label6->setText(TTesTelef(158));
    Label7->setText(TTesTelef(157));
    Label8->setText(TTesTelef(33));
    CmdEsci->setText(TTesTelef(61));
    CmdChiama->setText(TTesTelef(89));
    CmdConferma->setText(TTesTelef(435));
    OptTeleS->setText(TTesTelef(338).trimmed());
    OptTeleG->setText(TTesTelef(92).trimmed());
    TxtModem->setText(Setup().strModemIni);
    try {
        const int righe = Numero_Impianti();
        // The value is the index of the first row shown. With 12 installations it runs from 0 to
        // 11, and at 11 the last one stands alone at the top. An empty archive gives 0, not -1.
        VsbScelta->setMaximum(qMax(0, righe - 1));
    } catch (const std::exception& e) {
        // After a failed count the window still opens, since the modem string can be edited
        // without the archive.
        Scrivi_LogErrore(QStringLiteral("FrmTesTelef.Form_Load"), e);
    }
    // Called directly because the scroll bar stays at 0 during loading and so sends no
    // valueChanged for the first page.
    VsbScelta_Scroll();
}

// A text that is no modem command stays in the box only: it must not reach the modem by another road.
void FrmTesTelef::TxtModem_Change()
{
    const QString stringa = TxtModem->text();
    // Typing passes through invalid states, and the setting keeps the last valid one. Deleting
    // "ATZ" letter by letter gives "AT", "A" and "": the setting stops at "AT" while the box is
    // empty.
    if (stringa == kNonUsato || Comando_Hayes_Valido(stringa)) Setup().strModemIni = stringa;
}

void FrmTesTelef::showEvent(QShowEvent* e)
{
    DialogoModale::showEvent(e);
    Form_Activate();
}

// Called at every show, so the connection sign matches the session as it is then and not as it was
// at construction.
void FrmTesTelef::Form_Activate() { Imposta_PctConn(Sessione_Attiva(), this); }

void FrmTesTelef::VsbScelta_Scroll()
{
    // All rows are emptied first because a page near the end fills only some of them. With 12
    // installations and the bar at 10, two rows are filled; the other three would otherwise keep
    // old codes that a click could select.
    for (int i = 0; i < kRighe; ++i) {
        LblImp[i]->clear();
        LblTel1[i]->clear();
        LblTel2[i]->clear();
    }
    Display_Scelta();
}

void FrmTesTelef::Display_Scelta()
{
    try {
        int i = 0;
        // The callback runs once per installation and i moves to the next row. i has no limit of
        // its own: the requested count, kRighe, keeps it inside the label arrays.
        Leggi_TelefoniImpianti(VsbScelta->value(), kRighe, [&](qint64 codice, const QString& tel1, const QString& tel2) {
            LblImp[i]->setText(Codice_Testo(codice));
            LblTel1[i]->setText(tel1);
            LblTel2[i]->setText(tel2);
            ++i;
        });
    } catch (const std::exception& e) {
        // Rows filled before the error stay; the others are already blank.
        Scrivi_LogErrore(QStringLiteral("FrmTesTelef.Display_Scelta"), e);
    }
}

void FrmTesTelef::LblImp_Click(int i)
{
    const QString codice = LblImp[i]->text();
    // A blank row beyond the last installation leaves the current choice as it is.
    if (codice.isEmpty()) return;
    LblImpianto->setText(codice);
    // Cleared before the lookup, so that an installation without codes, or a failed read, cannot
    // be called with the codes of the one chosen before. LblTel is not touched: the number is
    // chosen separately.
    strCodInstalla.clear();
    strTeleSorvegl.clear();
    try {
        if (const std::optional<CodiciChiamata> c = Codici_Chiamata(codice)) {
            // Kept as stored, still enciphered; CmdChiama_Click deciphers the one it needs.
            strCodInstalla = c->codInstalla;
            strTeleSorvegl = c->teleSorvegl;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmTesTelef.LblImp_Click"), e);
    }
}

void FrmTesTelef::LblTel_Click(const QLabel* etichetta)
{
    // A click on a blank cell, such as a missing second number, does not erase the number already
    // chosen.
    if (!etichetta->text().isEmpty()) LblTel->setText(etichetta->text());
}

// Before the first call the property does not exist; Qt then returns an invalid value, which reads
// as false.
bool FrmTesTelef::Chiamata_InCorso() const { return CmdChiama->property("chiamata").toBool(); }

void FrmTesTelef::Abilita_Comandi(bool abilita)
{
    // CmdChiama is left out on purpose: during dialling it is the button that abandons the call.
    for (QWidget* w : std::initializer_list<QWidget*>{Picture2, CmdEsci, CmdConferma, TxtModem, PctConn, OptTeleG, OptTeleS})
        w->setEnabled(abilita);
}

void FrmTesTelef::CmdChiama_Click()
{
    const auto& s = Sessione();
    // Pressed again while the call is being set up: that call is abandoned, as with Escape.
    if (booComponendo) {
        // This press arrives while the earlier one is still inside Connetti. It only raises the
        // request and returns; the first call of this method does the tidying up when Connetti
        // comes back.
        Imposta_AnnullaChiamata(true);
        return;
    }
    Imposta_AllarmiRicevuti(false);
    if (Chiamata_InCorso()) {
        // With a call standing the button hangs up. Caption and property change together, so the
        // next press dials again.
        Sconnetti();
        PMessaggi->setText(TTesTelef(217));
        CmdChiama->setText(TTesTelef(89));
        CmdChiama->setProperty("chiamata", false);
        return;
    }
    const QString codice = LblImpianto->text();
    const QString numero = LblTel->text();
    // The choice must be complete: an installation, a number and one of the two access codes.
    if (numero.isEmpty() || codice.isEmpty() || (!OptTeleG->isChecked() && !OptTeleS->isChecked())) {
        Suona_Beep(0);
        PMessaggi->setText(TTesTelef(23));
        return;
    }
    // The password: the access code in clear only here, never shown or logged.
    const std::optional<QString> accesso =
        OptTeleG->isChecked() ? Decifra_CodiceChiamata(strCodInstalla, codice, QStringLiteral("CodInstalla"))
                              : Decifra_CodiceChiamata(strTeleSorvegl, codice, QStringLiteral("TeleSorvegl"));
    // A code that could not be deciphered stays empty through this step and is refused by the
    // common test below, together with one that does not encode as six digits.
    const std::optional<QByteArray> cifreAccesso = accesso ? Codifica_Cifre(*accesso, 6) : std::nullopt;
    const std::optional<QByteArray> cifreCodice = Codifica_Cifre(codice, 8);
    // All checks come before the window is locked, so these early returns have nothing to undo.
    if (!Numero_Composizione_Valido(numero) || !cifreAccesso || !cifreCodice) {
        Suona_Beep(0);
        PMessaggi->setText(TTesTelef(160));
        return;
    }
    Abilita_Comandi(false);
    // Set around Connetti only. It makes a second press of the button mean "abandon" instead of
    // starting a second call.
    booComponendo = true;
    QString esito;
    {
        // The block ends the waiting display before the result is written, as both use PMessaggi.
        const MostraTempoAttesa tempo(true, PMessaggi);
        // The password is the six-digit access code followed by the eight-digit installation code,
        // in this order.
        esito = Connetti(Impianto_DaRegistro(codice, famNessuna), numero, *cifreAccesso + *cifreCodice, kSecondiChiamata);
    }
    booComponendo = false;
    PMessaggi->setText(esito);
    // Success is read from the session, not from the returned text. After a failed call the
    // property stays false, so the next press tries again.
    if (s.booInLinea) {
        CmdChiama->setText(TTesTelef(9));
        CmdChiama->setProperty("chiamata", true);
    }
    Abilita_Comandi(true);
    // Only a call that reached the panel and was let in counts as the installation's last call.
    if (s.booInLinea && s.strCodiceImpConn == codice && !s.booAccessoNegato) Aggiorna_Data_Ora(codice, tcDaPC);
}

void FrmTesTelef::CmdConferma_Click()
{
    const QString stringa = TxtModem->text();
    // The placeholder is no modem command and has to be let through separately.
    if (stringa != kNonUsato && !Comando_Hayes_Valido(stringa)) {
        Suona_Beep(0);
        PMessaggi->setText(TTesTelef(160));
        return;
    }
    // Assigned again although typing already does it, so that what is saved is exactly the text
    // just checked.
    Setup().strModemIni = stringa;
    // Saved before the modem is addressed: a port error does not lose the string.
    Scrivi_Setup();
    Scrivi_Messaggio(stringa);  // the configuration window's status panel
    // The placeholder is stored as the setting, but there is nothing to send for it.
    if (stringa == kNonUsato) return;
    if (!Memorizza_StringaModem(*this, stringa)) accept();
}

void FrmTesTelef::CmdEsci_Click()
{
    // The call has to be ended with CmdChiama first; leaving would take away the button that hangs
    // up.
    if (Chiamata_InCorso()) {
        Suona_Beep(0);
        PMessaggi->setText(TTesTelef(107));
        return;
    }
    accept();
}

// Other ways of closing meet the same test for a standing call. CmdEsci_Click ends with accept, so
// it does not come back here.
void FrmTesTelef::reject() { CmdEsci_Click(); }

void FrmTesTelef::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // QDialog would close the window on Escape. Here the key only asks for the call to be
        // abandoned and is not passed on.
        Imposta_AnnullaChiamata(true);  // ends the dial-up wait
        e->accept();
        return;
    }
    DialogoModale::keyPressEvent(e);
}
