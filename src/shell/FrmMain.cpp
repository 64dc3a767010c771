#include "shell/FrmMain.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/Chiamate.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "shell/StatoLogin.h"
#include "platform/clock/Clock.h"
#include "platform/system/System.h"
#include "shell/Agganci.h"
#include "shell/Programma.h"
#include "shell/Livelli.h"
#include "shell/Manutenzione.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/TestiShell.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTime>
#include <QTimer>

TRAVINEL_REGISTRA_FINESTRA(FrmMain);

namespace {
FrmMain* principale() { return qobject_cast<FrmMain*>(Finestra_Attiva()); }
QLabel* etichetta(QWidget* padre, const char* nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}
}  // namespace


FrmMain::FrmMain() : Finestra(QStringLiteral("FrmMain"))
{
    Imposta_ControlliSessione({.nessunTelefono = true});
    MnuAzioni = Crea_Menu(this, nullptr, "MnuAzioni");
    MnuAccedi = Crea_Voce(MnuAzioni, "MnuAccedi");
    MnuEsci = Crea_Voce(MnuAzioni, "MnuEsci");
    MnuChiudi = Crea_Voce(MnuAzioni, "MnuChiudi");
    MnuArchivi = Crea_Menu(this, nullptr, "MnuArchivi");
    MnuClienti = Crea_Voce(MnuArchivi, "MnuClienti");
    MnuOperatori = Crea_Voce(MnuArchivi, "MnuOperatori");
    MnuConfig = Crea_Voce(MnuArchivi, "MnuConfig");
    MnuSistema = Crea_Voce(MnuArchivi, "MnuSistema");
    MnuImpianti = Crea_Voce(MnuArchivi, "MnuImpianti");
    MnuAllarmi = Crea_Voce(MnuArchivi, "MnuAllarmi");

    QWidget* pannello = new QWidget(this);
    auto* g = new QGridLayout(pannello);
    LblAccess = etichetta(pannello, "LblAccess");
    QFont grande = LblAccess->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    LblAccess->setFont(grande);
    LblAccess->setAlignment(Qt::AlignCenter);
    Label1 = etichetta(pannello, "Label1");
    Label2 = etichetta(pannello, "Label2");
    Label3 = etichetta(pannello, "Label3");
    Label4 = etichetta(pannello, "Label4");
    Label5 = etichetta(pannello, "Label5");
    Label6 = etichetta(pannello, "Label6");
    Label7 = etichetta(pannello, "Label7");
    Label8 = etichetta(pannello, "Label8");
    LblDataAt = etichetta(pannello, "LblDataAt");
    LblLevelOp = etichetta(pannello, "LblLevelOp");
    LblLevelOp->setText(QStringLiteral("TRAVINEL "));
    LblLevelOp->setFont(grande);
    lblLivello = etichetta(pannello, "lblLivello");
    lblLivello->setText(QStringLiteral("0"));  // nobody logged in yet
    chkAbilitato = new QCheckBox(pannello);
    chkAbilitato->setObjectName("chkAbilitato");
    chkAbilitato->setAttribute(Qt::WA_TransparentForMouseEvents);  // shows a state, not a choice
    chkAbilitato->setFocusPolicy(Qt::NoFocus);
    Label4->setBuddy(chkAbilitato);  // the box has no text: it is read by the caption beside it
    g->addWidget(LblAccess, 0, 0, 1, 4);
    g->addWidget(LblLevelOp, 1, 0, 1, 4, Qt::AlignCenter);
    g->addWidget(Label1, 2, 0);
    g->addWidget(lblLivello, 2, 1);
    g->addWidget(Label4, 2, 2);
    g->addWidget(chkAbilitato, 2, 3);
    g->addWidget(Label5, 3, 0);
    g->addWidget(LblDataAt, 3, 1);
    g->addWidget(Label6, 3, 2);
    // The clock of the frame goes beside its caption here.
    g->addWidget(LblOraAt, 3, 3);
    g->addWidget(Label2, 4, 0);
    g->addWidget(Label3, 4, 1);
    g->addWidget(Label7, 4, 2);
    g->addWidget(Label8, 4, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    Contenuto()->addWidget(pannello);
    setMinimumSize(560, 380);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);

    connect(MnuAccedi, &QAction::triggered, this, &FrmMain::MnuAccedi_Click);
    connect(MnuEsci, &QAction::triggered, this, &FrmMain::MnuEsci_Click);
    connect(MnuChiudi, &QAction::triggered, this, &FrmMain::MnuChiudi_Click);
    for (QAction* a : {MnuClienti, MnuOperatori, MnuConfig, MnuSistema, MnuImpianti, MnuAllarmi}) {
        const QString voce = a->objectName();
        connect(a, &QAction::triggered, this, [this, voce] { Archivio_Click(voce); });
    }
    Form_Load();
}

void FrmMain::Form_Load()
{
    MnuArchivi->setTitle(Leggi_Dizionario(10));
    MnuClienti->setText(Leggi_Dizionario(11));
    MnuOperatori->setText(Leggi_Dizionario(12));
    MnuConfig->setText(Leggi_Dizionario(13));
    MnuSistema->setText(Leggi_Dizionario(14));
    MnuImpianti->setText(Leggi_Dizionario(15));
    MnuAllarmi->setText(Leggi_Dizionario(16));
    LblAccess->setText(Leggi_Dizionario(1).trimmed());
    // The program's name: text 1 ("Operator access") is the log-in dialog's caption, shown over this window.
    setWindowTitle(QStringLiteral("TRAVINEL"));
    Label1->setText(Leggi_Dizionario(3));
    Label2->setText(Leggi_Dizionario(5));
    Label4->setText(Leggi_Dizionario(4));
    Label5->setText(Leggi_Dizionario(45));
    Label6->setText(Leggi_Dizionario(116));
    Label7->setText(Leggi_Dizionario(testiShell::kDataProgramma));  // beside the executable's date, not today's
    // The version is the program's own; the date is that of the executable file.
    Label3->setText(Etichetta_Versione(platform::sys::executableVersion()));
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Written as the window's other date is, with its time.
    const QDateTime modificato = exe.lastModified();
    Label8->setText(exe.exists() ? Data_Schermo(modificato.date()) + QLatin1Char(' ') +
                                       modificato.time().toString(QStringLiteral("hh:mm:ss"))
                                 : QString());
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));

    MnuAzioni->setTitle(Leggi_Dizionario(6).toUpper());
    MnuAccedi->setText(Leggi_Dizionario(7));
    MnuEsci->setText(Leggi_Dizionario(8));
    MnuChiudi->setText(Leggi_Dizionario(9));

    if (Login().booRichiediLogin) {
        Abilita_Menu(MnuAzioni, false);
        Abilita_Menu(MnuArchivi, false);
        PMessaggi->clear();
        return;
    }
    const OperatoreAttivo operatore = Leggi_OperatoreAttivo();
    LblLevelOp->setText(operatore.strNome);
    lblLivello->setText(QString::number(operatore.intLivello));
    Abilita_Menu(MnuAzioni, true);
    MnuAccedi->setEnabled(false);
    Abilita_Menu(MnuArchivi, Login().booOperatoreAttivo);
    Disabilita_ArchiviMancanti(this);
    PMessaggi->setText(Leggi_Dizionario(17));
}

void FrmMain::Form_Activate()
{
    Imposta_PctConn(!Sessione().strCodiceImpConn.isEmpty() && Sessione().booInLinea, this);
    const LoginStato& login = Login();
    if (login.booRichiediLogin) {
        PMessaggi->setText(Leggi_Dizionario(529));
        const QString codice = Chiedi_Codice();
        const int esito = Verifica_CodiceOperatore(codice);
        if (codice.isEmpty()) {
            Abilita_Menu(MnuAzioni, true);
            MnuEsci->setEnabled(false);
            PMessaggi->setText(Leggi_Dizionario(17));
        } else {
            switch (esito) {
            case 0:
                Abilita_Menu(MnuAzioni, true);
                MnuEsci->setEnabled(false);
                PMessaggi->setText(Leggi_Dizionario(22) + QString::number(login.intTentativi));
                if (login.intTentativi == 5) {
                    constexpr qint64 kBloccoMs = 60000;
                    platform::clock::start(*Timer1, kBloccoMs);
                    setEnabled(false);
                    // Why nothing answers, and until when (from the lock's length: a timer on the virtual
                    // clock carries no real interval).
                    const QTime fine = QTime::currentTime().addMSecs(platform::clock::scaledMs(kBloccoMs));
                    PMessaggi->setText(PMessaggi->text() + QStringLiteral(" - ") + Leggi_Dizionario(testiShell::kBloccoAccesso) +
                                       QLatin1Char(' ') + fine.toString(QStringLiteral("hh:mm:ss")));
                }
                Login_TentativoFallito();
                break;
            case 1:
                Suona_Beep(3);
                Login_OperatoreDisabilitato();
                chkAbilitato->setChecked(false);
                PMessaggi->setText(Leggi_Dizionario(159));
                Abilita_Menu(MnuAzioni, true);
                MnuEsci->setEnabled(false);
                return;
            default: {
                Login_Accettato();
                const OperatoreAttivo op = Leggi_OperatoreAttivo();
                chkAbilitato->setChecked(true);
                LblLevelOp->setText(op.strNome);  // who is logged in shows at once, not at the next load
                lblLivello->setText(QString::number(op.intLivello));
                Abilita_Menu(MnuAzioni, true);
                MnuEsci->setEnabled(true);
                MnuChiudi->setEnabled(true);
                MnuAccedi->setEnabled(false);
                Abilita_Menu(MnuArchivi, true);
                for (QAction* a : {MnuClienti, MnuOperatori, MnuSistema, MnuImpianti}) a->setEnabled(true);
                PMessaggi->setText(Leggi_Dizionario(17));
                MemOperazione(7, 1, 0);
                Scrivi_Livello(op.intLivello);
                // An alarm that came while nobody was logged in is put before the operator now.
                QTimer::singleShot(0, this, [] {
                    if (const auto& dopo = Aggancio_DopoAccesso()) dopo();
                });
                break;
            }
            }
        }
        Login_CodiceChiesto();
    }
    if (login.intOperAbilitato == 1) chkAbilitato->setChecked(true);
    else if (login.intOperAbilitato == 0) chkAbilitato->setChecked(false);
    Regole_Livello();
}

void FrmMain::Regole_Livello()
{
    // The rules only disable; an accepted log-in or a fresh load enables again.
    const int livello = Leggi_OperatoreAttivo().intLivello;
    if (Livello_Consente(Diritto::Configurazione, livello)) {
        MnuConfig->setEnabled(true);
    } else {
        MnuConfig->setEnabled(false);
        if (!Livello_Consente(Diritto::Clienti, livello)) {
            MnuClienti->setEnabled(false);
            MnuSistema->setEnabled(false);
        }
        if (!Livello_Consente(Diritto::Impianti, livello)) {
            MnuImpianti->setEnabled(false);
            MnuOperatori->setEnabled(false);
        }
        if (!Livello_Consente(Diritto::Chiudi, livello)) MnuChiudi->setEnabled(false);
    }
    Disabilita_ArchiviMancanti(this);
}

void FrmMain::MnuAccedi_Click()
{
    MnuEsci->setEnabled(true);
    Disabilita_MenuMain();
    Login_Richiesto();
    PMessaggi->setText(Leggi_Dizionario(529));
    Form_Activate();
}

void FrmMain::MnuEsci_Click()
{
    if (Sessione().booInLinea) {
        Suona_Beep(3);
        // Why, in one sentence: who the open session is with.
        const auto& s = Sessione();
        const QString con = !s.strNomeClienteConn.trimmed().isEmpty() ? s.strNomeClienteConn.trimmed()
                                                                      : s.strCodiceImpConn;
        PMessaggi->setText(Leggi_Dizionario(testiShell::kUscitaInSessione).trimmed().arg(con).trimmed());
        return;
    }
    LblLevelOp->setText(QStringLiteral("TRAVINEL"));
    lblLivello->setText(QStringLiteral("0"));
    chkAbilitato->setChecked(false);
    MnuAccedi->setEnabled(true);
    MnuEsci->setEnabled(false);
    Abilita_Menu(MnuArchivi, false);
    MemOperazione(8, 1, 0);

    Login_Uscito();
    Imposta_Rilettura(false);
    Esegui_Uscita();
    Riattiva_Promemoria();
    Chiamata_Azzera();
    Imposta_GestAllarme(false);
    Imposta_Occupato(false);
    Imposta_LineaBus(QStringLiteral("0"));
    PMessaggi->setText(Leggi_Dizionario(19));
}

void FrmMain::MnuChiudi_Click()
{
    if (!MnuChiudi->isEnabled() || !Livello_Consente(Diritto::Chiudi)) return;
    Chiudi_Programma();
}

void FrmMain::Timer1_Timer()
{
    setEnabled(true);
    // Back to logged out and idle: only the log-in (and the exit) can be chosen. After the window, since
    // enabling it enables its menus too.
    Abilita_Menu(MnuAzioni, true);
    MnuAccedi->setEnabled(true);
    MnuEsci->setEnabled(false);
    Abilita_Menu(MnuArchivi, false);
    Login_Sbloccato();
    PMessaggi->setText(Leggi_Dizionario(17));
    Timer1->stop();
}

void FrmMain::Image1_Click() { Suona_Beep(0); }

void FrmMain::closeEvent(QCloseEvent* e)
{
    Finestra::closeEvent(e);
    if (!isVisible()) return;
    const QString uscita = MnuAzioni->title().remove(QLatin1Char('&')).trimmed() + QStringLiteral(" > ") +
                           MnuChiudi->text().remove(QLatin1Char('&')).trimmed();
    PMessaggi->setText(Leggi_Dizionario(testiShell::kChiudiProgramma).trimmed().arg(uscita));
}

void FrmMain::Archivio_Click(const QString& voce)
{
    // Checked again here: the menus are disabled for what the level or the logged-out state refuse.
    if (!Login().booOperatoreAttivo || !MnuArchivi->menuAction()->isEnabled()) return;
    if (!Voce_Archivio_Consentita(voce)) return;
    Cambia_Form(this, Finestra_Archivio(voce));
}

void Disabilita_MenuMain()
{
    FrmMain* m = principale();
    if (!m) return;
    Abilita_Menu(m->MnuAzioni, false);
    Abilita_Menu(m->MnuArchivi, false);
    m->PMessaggi->clear();
}

QString Chiedi_Codice()
{
    return Chiedi_CodiceOperatore(QStringLiteral("FrmMain"));
}

QString Etichetta_Versione(const QString& versioneFile)
{
    QString v = versioneFile;
    if (v.count('.') == 2) {  // "major.minor.revision" of this build: the revision is the fourth part
        const QStringList p = v.split('.');
        v = p[0] + "." + p[1] + ".0." + p[2];
    }
    if (v.size() < 4) return {};
    const int n = v.at(3) == '.' ? 3 : 4;
    const QChar revisione = n + 3 < v.size() ? v.at(n + 3) : QChar(u'0');
    if (revisione.isDigit() && revisione != '0')
        return "V " + v.left(n) + " " + QChar(char16_t(revisione.digitValue() + 96));
    return "V " + v.left(n);
}

void FrmMain::Stato_Sessione(bool inLinea, bool)
{
    if (!inLinea) PMessaggi->setText(Leggi_Dizionario(217));
}
