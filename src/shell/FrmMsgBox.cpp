/*
 * Shows the shared message box and hands back its answer through one MsgBoxStato. The callers fill
 * that state first, because the constructor reads it through Form_Load; a text set later does not
 * reach the box. Premi then stores the answer and empties the inputs, and Mostra returns the
 * answer once the dialog has closed. The helper functions wrap this sequence in one call. Two
 * further functions report the end of a transfer and look up a customer name.
 */
#include "shell/FrmMsgBox.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "shell/Agganci.h"
#include "shell/Navigazione.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MsgBoxStato& StatoMsgBox()
{
    // Created at first use, so it can be called at any point of the program's start. There is one
    // state for the whole program: an answer has to be read before the next box is shown.
    static MsgBoxStato s;
    return s;
}

FrmMsgBox::FrmMsgBox() : DialogoModale("FrmMsgBox")
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    int n = 1;
    for (QLabel* l : {Label1, Label2, Label3}) {
        l->setObjectName(QStringLiteral("Label%1").arg(n++));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        colonna->addWidget(l);
    }
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);
    Command3 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command2->setObjectName("Command2");
    Command3->setObjectName("Command3");
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setMinimumWidth(90);
        // With autoDefault on, Qt moves the Return key to whichever button has the focus. Off,
        // Return stays with the default button chosen in Form_Load.
        b->setAutoDefault(false);
    }
    // Command3 stands between the other two when all three show.
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(Command1);
    riga->addWidget(Command3);
    riga->addWidget(Command2);
    riga->addStretch(1);
    colonna->addSpacing(8);
    colonna->addLayout(riga);
    // As large as its texts and buttons and no larger, and not resizable: the window manager draws no resize
    // handle under it.
    Label2->setMinimumWidth(360);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);
    // The numbers follow the button names, not the places on screen: the rightmost button is 2,
    // the middle one 3.
    connect(Command1, &QPushButton::clicked, this, [this] { Premi(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { Premi(2); });
    connect(Command3, &QPushButton::clicked, this, [this] { Premi(3); });
    Form_Load();
}

void FrmMsgBox::Form_Load()
{
    const MsgBoxStato& s = StatoMsgBox();
    Label1->clear();
    Label2->clear();
    Label3->clear();
    // The start shows boxes before any dictionary is loaded: the standard words then come from here.
    const auto testo = [](int numero, const char* inglese) {
        const QString t = Leggi_Dizionario(numero);
        // A text of blanks only counts as missing, so no standard button is left without a
        // caption.
        return t.trimmed().isEmpty() ? QString::fromLatin1(inglese) : t;
    };
    setWindowTitle(testo(208, "Message"));
    // One caption given switches off all the standard ones, so a caller must supply one for each
    // button it shows. A single button is Command3, hence its own caption belongs in strMsgTasto3.
    if (!s.strMsgTasto1.isEmpty() || !s.strMsgTasto2.isEmpty() || !s.strMsgTasto3.isEmpty()) {
        Command1->setText(s.strMsgTasto1);
        Command2->setText(s.strMsgTasto2);
        Command3->setText(s.strMsgTasto3);
    } else {
        Command1->setText(testo(578, "Yes"));
        Command2->setText(testo(579, "No"));
        Command3->setText(testo(441, "OK"));
    }
    switch (s.intMsgTipo) {
    case 1:
        Command1->hide();
        Command2->hide();
        Command3->show();
        Command3->setDefault(true);
        break;
    case 2:
        Command1->show();
        Command2->show();
        Command3->hide();
        (s.booMsgNoPredefinito ? Command2 : Command1)->setDefault(true);
        // Return presses the default button, but the space bar presses the one with the focus;
        // both have to be No.
        if (s.booMsgNoPredefinito) Command2->setFocus();
        break;
    default:  // 3; any other count keeps every button, so the box can always be closed
        Command1->show();
        Command2->show();
        Command3->show();
        Command1->setDefault(true);
        break;
    }
    Label1->setText(s.strMsgRiga1);
    Label2->setText(s.strMsgRiga2);
    Label3->setText(s.strMsgRiga3);
}

void FrmMsgBox::Premi(int tasto)
{
    MsgBoxStato& s = StatoMsgBox();
    // Emptied so that the next caller, who may set only some of the fields, does not inherit texts
    // or captions. The type stays, since the answer below depends on it.
    s.strMsgRiga1.clear();
    s.strMsgRiga2.clear();
    s.strMsgRiga3.clear();
    s.strMsgTasto1.clear();
    s.strMsgTasto2.clear();
    s.strMsgTasto3.clear();
    s.booMsgNoPredefinito = false;
    // With three buttons the answers are -1, 0 and 2. The single OK button is also number 3 but
    // gives 0, because the type is then 1.
    s.intMsgRisposta = tasto == 1 ? -1 : tasto == 2 ? 0 : (s.intMsgTipo == 3 ? 2 : 0);
    accept();
}

QString FrmMsgBox::Pulsante_Rifiuto() const
{
    // Names a button that is visible in each case: Command3 is hidden only with two buttons, where
    // Command2 is the No.
    return StatoMsgBox().intMsgTipo == 2 ? QStringLiteral("Command2") : QStringLiteral("Command3");
}

// QDialog sends Escape and the close box here. Doing nothing keeps the box open until Premi has
// written an answer, so Mostra does not return that of an earlier box.
void FrmMsgBox::reject() {}  // answered only with its buttons

int FrmMsgBox::Mostra(const QString& chiamante)
{
    Dialogo<FrmMsgBox> box;
    box->Esegui(chiamante);
    return StatoMsgBox().intMsgRisposta;
}

namespace {
int mostraMsgBox(const QString& chiamante, int tipo, const QString& riga1, const QString& riga2,
                 const QString& riga3, const QString& tasto1, const QString& tasto2, const QString& tasto3)
{
    // Every text is assigned, empty ones too, so nothing left by a caller that filled the state by
    // hand shows up. booMsgNoPredefinito is left alone, which lets Chiedi_SiNo_No set it
    // beforehand.
    MsgBoxStato& s = StatoMsgBox();
    s.intMsgTipo = qint16(tipo);
    s.strMsgRiga1 = riga1;
    s.strMsgRiga2 = riga2;
    s.strMsgRiga3 = riga3;
    s.strMsgTasto1 = tasto1;
    s.strMsgTasto2 = tasto2;
    s.strMsgTasto3 = tasto3;
    return FrmMsgBox::Mostra(chiamante);
}
}  // namespace

int Mostra_MsgBox(int tipo, const QString& riga1, const QString& riga2, const QString& riga3,
                  const QString& tasto1, const QString& tasto2, const QString& tasto3)
{
    return mostraMsgBox({}, tipo, riga1, riga2, riga3, tasto1, tasto2, tasto3);
}

bool Chiedi_SiNo_No(const QString& riga1, const QString& riga2, const QString& riga3)
{
    // Must be set before the box is built, because Form_Load reads it in the constructor.
    StatoMsgBox().booMsgNoPredefinito = true;
    const bool si = mostraMsgBox({}, 2, riga1, riga2, riga3, {}, {}, {}) == -1;
    // Premi clears it as well; repeated here so that it cannot outlast this question however the
    // box ended.
    StatoMsgBox().booMsgNoPredefinito = false;
    return si;
}

int Mostra_MsgBoxPer(const QString& chiamante, int tipo, const QString& riga1, const QString& riga2,
                     const QString& riga3)
{
    return mostraMsgBox(chiamante, tipo, riga1, riga2, riga3, {}, {}, {});
}

void Esito_Trasferimento(const EsitoTrasferimento& esito)
{
    Abilita_FinestraAttiva(true);
    Imposta_Occupato(false);
    // The time-out is tested first and has its own text. A transfer that was done writes nothing,
    // so the panel keeps what it shows.
    if (esito.scaduto())
        Scrivi_Messaggio(Leggi_Dizionario(162), kColoreErrore);
    else if (!esito.fatto())
        Scrivi_Messaggio(Leggi_Dizionario(218).trimmed() + " " + Sessione().strDescrTrasf, kColoreErrore);
}

QString Nome_Cliente()
{
    // The connected code only tells whether there is a session; the name is looked up with the
    // code from Codice_ImpiantoLog, and only if that one is valid.
    if (Sessione().strCodiceImpConn.isEmpty()) return {};
    const QString codice = Codice_ImpiantoLog();
    if (!Codice_Impianto_Valido(codice)) return {};
    try {
        return Nome_ClienteImpianto(codice);
    } catch (const std::exception& e) {
        // A failed lookup is logged and gives the same empty name as no session, so the caller
        // needs no handling of its own.
        Scrivi_LogErrore("Kest.Nome_Cliente", e);
        return {};
    }
}

namespace {
// Runs during static initialisation. The lambda fetches the state through StatoMsgBox, so it does
// not depend on the order in which static objects are created.
const RegistraStato registraStato([] { StatoMsgBox().reset(); });
}  // namespace
