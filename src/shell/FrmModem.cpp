/*
 * Fills the modem choice window from the modem table and turns the user's choice into a string
 * that the modem has been sent. Scegli_Modem runs the dialog and reads strModemScelto afterwards,
 * which OK and Cancel both set before closing. The three lists are filled together, so one row
 * number finds the display line, the string and the model name. The dial mode takes another path:
 * it goes into Setup() at each click. Comando_Hayes_Valido and Memorizza_StringaModem keep no
 * state in the dialog, so another window can use them.
 */
#include "shell/FrmModem.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/AvvisoSistema.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Puntatore.h"
#include "link/StatoLinea.h"
#include "platform/serial/CommPort.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "shell/PannelloDialogo.h"
#include "shell/TabelleSistema.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Also the cut applied to the names in List3, so Text2 shows a long model name exactly as the
// visible list does.
constexpr int kCampoModello = 23;
}  // namespace

bool Comando_Hayes_Valido(const QString& comando)
{
    // "AT" alone is accepted. The upper limit equals the maximum length of Text1.
    if (comando.size() < 2 || comando.size() > 254) return false;
    // Both letters must have the same case: "ATZ" and "atz" pass, "AtZ" does not.
    if (!comando.startsWith(QLatin1String("AT")) && !comando.startsWith(QLatin1String("at"))) return false;
    // A carriage return inside the text would end the command early and start a second one, so
    // control characters are refused. Staying within ASCII also means that toLatin1 loses nothing
    // when the string is sent.
    for (QChar c : comando)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

QString Riga_ListaModem(const QString& modello, const QString& config)
{
    // Cut first, then padded: a name of 30 characters loses its last 7, one of 8 gains 15 blanks,
    // and in both cases the string starts at position 23. The columns line up because List1 has a
    // fixed-pitch font.
    return modello.left(kCampoModello).leftJustified(kCampoModello, QLatin1Char(' ')) + config;
}

QString Stato_StringaModem(const QString& stringa)
{
    return Leggi_Dizionario(173).trimmed() + QStringLiteral(": ") + stringa;
}

FrmModem::FrmModem() : DialogoModale(QStringLiteral("FrmModem"))
{
    setWindowTitle(Leggi_Dizionario(172));
    auto* colonna = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setMinimumWidth(560);
    colonna->addWidget(List1);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();
    List3 = new QListWidget(this);
    List3->setObjectName(QStringLiteral("List3"));
    List3->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(254);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Text2);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(Text1);
    auto* campi = new QGridLayout;
    campi->addWidget(Label1, 0, 0);
    campi->addWidget(Text2, 0, 1);
    campi->addWidget(Label2, 1, 0);
    campi->addWidget(Text1, 1, 1);
    colonna->addLayout(campi);

    auto* cornice = new QGroupBox(this);
    cornice->setObjectName(QStringLiteral("FraSquillo"));
    auto* opzioni = new QHBoxLayout(cornice);
    for (int i = 0; i < 2; ++i) {
        SSOptSquillo[i] = new QRadioButton(cornice);
        SSOptSquillo[i]->setObjectName(QStringLiteral("SSOptSquillo_%1").arg(i));
        opzioni->addWidget(SSOptSquillo[i]);
        // The clicked signal comes from the user only, not from setChecked, which is why Form_Load
        // calls SSOptSquillo_Click itself.
        connect(SSOptSquillo[i], &QRadioButton::clicked, this, [this, i] { SSOptSquillo_Click(i); });
    }
    colonna->addWidget(cornice);

    auto* pulsanti = new QHBoxLayout;
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    colonna->addLayout(pulsanti);
    const PannelloDialogo p = Crea_PannelloDialogo(this, colonna);
    PMessaggi = p.PMessaggi;
    PctConn = p.PctConn;
    Blocca_Finestra(this);

    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) { List1_Click(List1->row(voce)); });
    connect(Command1, &QPushButton::clicked, this, &FrmModem::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmModem::Command2_Click);
    Form_Load();
}

void FrmModem::Form_Load()
{
    List1->clear();
    List2->clear();
    List3->clear();
    Label1->setText(Leggi_Dizionario(172).trimmed() + QLatin1Char(':'));
    Label2->setText(Leggi_Dizionario(173).trimmed() + QLatin1Char(':'));
    Command1->setText(Leggi_Dizionario(441));
    Command2->setText(Leggi_Dizionario(442));
    SSOptSquillo[0]->setText(Leggi_Dizionario(886).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(332).trimmed());
    SSOptSquillo[1]->setText(Leggi_Dizionario(886).trimmed() + QStringLiteral(" DTMF"));
    // The current string and dial mode show even when the modem table cannot be read.
    Text1->setText(Setup().strModemIni);
    // Whatever is not "DP", an empty setting included, counts as tone. The call below writes the
    // mode back, so such a value becomes "DT" as soon as the window opens.
    const int modo = Setup().strSquillo == QLatin1String("DP") ? 0 : 1;
    SSOptSquillo[modo]->setChecked(true);
    SSOptSquillo_Click(modo);
    // The three lists must grow by one entry each per modem, in the same order, because
    // List1_Click uses a single row number for all of them. A table that cannot be read is logged
    // and the window stays usable for a typed string.
    try {
        for (const RigaModem& m : Leggi_Modem()) {
            List1->addItem(Riga_ListaModem(m.modello, m.config));
            List2->addItem(m.config);
            List3->addItem(m.modello.left(kCampoModello).trimmed());
        }
        Scrivi_Messaggio(Stato_StringaModem(Text1->text()));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmModem.Form_Load"), e);
    }
}

void FrmModem::List1_Click(int riga)
{
    // QListWidget::row gives -1 for an item it does not hold.
    if (riga < 0 || riga >= List2->count()) return;
    List2->setCurrentRow(riga);
    List3->setCurrentRow(riga);
    // Taken from the hidden lists and not cut out of the visible row, where the model name may be
    // shortened or padded.
    Text1->setText(List2->item(riga)->text());
    Text2->setText(List3->item(riga)->text());
}

// Acts on the setting at once; Cancel does not restore the earlier mode.
void FrmModem::SSOptSquillo_Click(int indice) { Setup().strSquillo = indice == 0 ? QStringLiteral("DP") : QStringLiteral("DT"); }

void FrmModem::Command1_Click()
{
    const QString stringa = Text1->text();
    // Only a modem command goes to the modem; the placeholder "Not Used" turns the initialisation off.
    if (stringa != kNonUsato && !Comando_Hayes_Valido(stringa)) {
        Suona_Beep(0);
        PMessaggi->setText(Leggi_Dizionario(160));
        return;
    }
    // Set before the sending, whose outcome is not looked at here: the confirmed string is the
    // result even when the port reports an error.
    strModemScelto = stringa;
    // The Hayes escape sequence, which brings a modem from data mode back to command mode. It is
    // set for the placeholder too.
    Setup().strModemHangUp = QStringLiteral("+++");
    if (stringa == kNonUsato) {
        accept();
        return;
    }
    Memorizza_StringaModem(*this, stringa);
    accept();
}

bool Memorizza_StringaModem(QWidget& finestra, const QString& stringa)
{
    Imposta_Clessidra(true);
    // Disabled during the exchange so that a second click cannot start another one in the middle
    // of the pause.
    finestra.setEnabled(false);
    bool riuscito = true;
    try {
        platform::serial::CommPort& porta = FrmPass::Istanza().MSComm1();
        Imposta_InitModem(true);
        // A modem carries out a command line when the carriage return arrives.
        porta.output(stringa.toLatin1() + '\r');
        // Gives the modem time to finish the string before the next command. AT&W stores the
        // profile active at that moment, so it has to come after the string has taken effect.
        Attendi_Secondi(1);
        porta.output(QByteArrayLiteral("AT&W\r"));
    } catch (const std::exception& e) {
        // The hourglass is taken away before the error box appears; the window itself is enabled
        // again only after it.
        Imposta_Clessidra(false);
        Mostra_AvvisoSistema(Testo_Errore(e));
        riuscito = false;
    }
    Imposta_Clessidra(false);
    finestra.setEnabled(true);
    return riuscito;
}

void FrmModem::Command2_Click()
{
    strModemScelto = Setup().strModemIni;
    // The base version by name: a plain reject() would come back here through the override and
    // never end.
    QDialog::reject();
}

void FrmModem::reject() { Command2_Click(); }

QString Scegli_Modem(const QString& chiamante)
{
    Dialogo<FrmModem> f;
    // The result starts as the current string, so it has a meaningful value before any button is
    // pressed. It is read while the dialog still exists, at the end of this function.
    f->strModemScelto = Setup().strModemIni;
    f->Esegui(chiamante);
    return f->strModemScelto;
}
