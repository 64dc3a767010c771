#include "app/Avvio.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "operators/FrmPrimoOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "shell/StatoLogin.h"
#include "operators/StatoOperatori.h"
#include "platform/db/Database.h"
#include "platform/profile/Profile.h"
#include "platform/serial/CommPort.h"
#include "platform/system/System.h"
#include "registry/CodiciAccesso.h"
#include "registry/StatoRegistro.h"
#include "shell/FrmMain.h"
#include "shell/FrmMsgBox.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"
#include "shell/NomiAccessibili.h"
#include "shell/TestiShell.h"
#include "storage/Aggiorna.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {
// Own texts of the start-up.
constexpr int kCartellaNonScrivibile = 1040;  // the program folder cannot be written (its path follows)
constexpr int kColonneMancanti = 1034;        // the registry lacks columns (which ones follow)
constexpr int kDatiNonScrivibili = 1001;      // the data folder cannot be written (its path follows)
constexpr int kArchiviIlleggibili = 1032;     // databases found unreadable (their names follow)
constexpr int kDizionarioRifiutato = 877;    // dictionaries found damaged (their names follow)
constexpr int kImpostazioniRifiutate = 952;  // settings refused for their defaults (key=value follows)
constexpr int kColonneMancantiAllarmi = 264;  // the alarm archive lacks columns (which ones follow)
constexpr int kAllarmiAltroFormato = 163;     // the alarm archive is of another layout

// A box of the start, one button. None once the system has ended the program (a SIGTERM while an earlier
// box was up): nobody is there to read it.
void Avviso_Avvio(const QString& riga1, const QString& riga2, const QString& riga3)
{
    if (Programma_Terminato()) return;
    Mostra_MsgBox(1, riga1, riga2, riga3);
}

// The access-code key must read the codes the registry holds: a missing or wrong key is said, with the file
// to restore, and nothing is converted. Else the codes of older forms get the current one, once. The check ran
// on a worker thread from the end of the upgrades (Avvia_VerificaCodici); its answer is taken here, once the
// main window is on screen (DopoPrimoDisegno).
void Cifra_CodiciRegistro()
{
    if (Programma_Terminato()) {
        Attendi_VerificaCodici();  // the end came first: nobody is there to read the notice
        return;
    }
    const EsitoVerificaCodici esito = Prendi_VerificaCodici();
    if (!esito.problema.isEmpty()) {
        Scrivi_LogErrore(QStringLiteral("Kest.Cifra_CodiciRegistro"), platform::db::errors::kFailure, esito.problema);
        Avviso_Avvio(Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(1019),
                     Leggi_Dizionario(1020) + QLatin1Char(' ') + Percorso_ChiaveCodici());
        return;
    }
    // The same scan said whether any code is of an older form; the conversion's pass over every row runs
    // only then.
    if (!esito.vecchi) return;
    try {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::Existing);
        Aggiorna_CodiciAccesso(anagraf);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Cifra_CodiciRegistro"), e);
    }
}

// A start that stops before the main window still waits for the check's thread: nothing reads the registry
// after the start has ended. A start that reaches the main window leaves the check running (lascia).
struct VerificaInCorso {
    bool lasciata = false;
    void lascia() { lasciata = true; }
    ~VerificaInCorso()
    {
        if (!lasciata) Attendi_VerificaCodici();
    }
};

// The start that runs now: what an earlier start (a test's) left waiting is not this one's.
quint64 gAvvio = 0;

// Runs `passo` from the event loop once the main window `finestra` has had its first paint, so that what the
// start still has to say (the check of the stored codes, which may run on) waits for the window, not the
// window for it. A window gone before its first paint (the screen went to another at once) runs it then.
class DopoPrimoDisegno : public QObject {
public:
    DopoPrimoDisegno(QWidget* finestra, std::function<void()> passo)
        : QObject(QCoreApplication::instance()), finestra_(finestra), passo_(std::move(passo)), avvio_(gAvvio)
    {
        finestra->installEventFilter(this);
        connect(finestra, &QObject::destroyed, this, [this] { esegui(); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == finestra_ && e->type() == QEvent::Paint) esegui();
        return false;
    }

private:
    void esegui()
    {
        if (fatto_) return;
        fatto_ = true;
        if (finestra_) finestra_->removeEventFilter(this);
        // After the paint has reached the screen, and never inside it: the step may open a dialog.
        QTimer::singleShot(0, this, [this] {
            if (avvio_ == gAvvio) passo_();
            deleteLater();
        });
    }
    QPointer<QWidget> finestra_;
    std::function<void()> passo_;
    quint64 avvio_;
    bool fatto_ = false;
};

// Names for a line of the message box: the first few, then how many more.
QString Elenco_Breve(const QStringList& nomi)
{
    constexpr int kMostrati = 4;
    QString elenco = QStringList(nomi.mid(0, kMostrati)).join(QStringLiteral(", "));
    if (nomi.size() > kMostrati) elenco += QStringLiteral(" (+%1)").arg(nomi.size() - kMostrati);
    return elenco;
}

// A registry or an alarm archive whose tables lack columns that every release had is of another layout, not
// an older one: the start stops before any upgrade writes into it, and says which columns are missing (all of
// them in the error log). A database that cannot be opened is left to the checks that follow.
bool Schema_Usabile()
{
    const struct {
        QString nome;
        schema::Archivio archivio;
        int titolo, colonne;
    } archivi[] = {{kDbAnagraf, schema::Archivio::Anagraf, 1017, kColonneMancanti},
                   {kDbAllarmi, schema::Archivio::Allarmi, kAllarmiAltroFormato, kColonneMancantiAllarmi}};
    for (const auto& [nome, archivio, titolo, colonne] : archivi) {
        const QString percorso = Percorso_Dati(nome);
        QStringList mancanti;
        try {
            if (!QFileInfo(percorso).isFile()) continue;
            platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
            mancanti = schema::Colonne_Mancanti(db, archivio);
        } catch (const std::exception&) {
            continue;
        }
        if (mancanti.isEmpty()) continue;
        Scrivi_LogErrore(QStringLiteral("Kest.Main"), platform::db::errors::kNoSuchField,
                         QStringLiteral("%1 lacks the columns %2").arg(percorso, mancanti.join(", ")));
        Carica_Dizionario();
        Avviso_Avvio(Leggi_Dizionario(titolo), Leggi_Dizionario(colonne) + QLatin1Char(' ') + Elenco_Breve(mancanti), percorso);
        return false;
    }
    return true;
}

// What the start found wrong with the data but can run with is said, not only logged: a data folder that
// cannot be written, and the databases it could not read (the registry has its own refusal).
void Avvisa_Dati()
{
    if (!platform::sys::prepareDataFolder())
        Avviso_Avvio(Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(kDatiNonScrivibili), platform::sys::dataFolder());
    QStringList nomi;
    for (const QString& percorso : Archivi_Illeggibili())
        if (percorso != Percorso_Dati(kDbAnagraf)) nomi << QFileInfo(percorso).fileName();
    nomi.removeDuplicates();
    if (!nomi.isEmpty())
        Avviso_Avvio(Leggi_Dizionario(527).trimmed(), Leggi_Dizionario(kArchiviIlleggibili), Elenco_Breve(nomi));
}

// A damaged dictionary or settings file keeps the program going (English, the defaults), but not unsaid. With
// no dictionary at all the words come from here.
void Avvisa_Configurazione(const QStringList& dizionari, const QStringList& impostazioni)
{
    const auto testo = [](int numero, const char* inglese) {
        const QString t = Leggi_Dizionario(numero).trimmed();
        return t.isEmpty() ? QString::fromLatin1(inglese) : t;
    };
    const QString titolo = testo(527, "WARNING!");
    QStringList nomi;
    for (const QString& d : dizionari) nomi << QFileInfo(d).fileName();
    nomi.removeDuplicates();
    if (!nomi.isEmpty())
        Avviso_Avvio(titolo, testo(kDizionarioRifiutato, "Damaged dictionary, another one is in use:"), Elenco_Breve(nomi));
    if (!impostazioni.isEmpty())
        Avviso_Avvio(titolo, testo(kImpostazioniRifiutate, "Settings not valid, defaults used:"), Elenco_Breve(impostazioni));
}

// A registry that cannot be read whole, or that lost its operators, stops the start here: no log-in and no
// first operator over it. The file is kept as it is for a repair or a restore.
bool Registro_Usabile(StatoOperatori stato, const QString& motivo)
{
    if (stato != StatoOperatori::Illeggibile && stato != StatoOperatori::Persi) return true;
    Scrivi_LogErrore(QStringLiteral("Kest.Main"), platform::db::errors::kNotADatabase, motivo);
    Avviso_Avvio(Leggi_Dizionario(1017), Leggi_Dizionario(1018), Percorso_Dati(kDbAnagraf));
    return false;
}

// A start refused by the lock ends here, before it reads or writes anything of the data: the box with text
// 107 and the reason under it, then the end.
void Rifiuta_Avvio(BloccoIstanza perche)
{
    // The settings folder is not made for this: a missing file only means no dictionary.
    Setup().strDizionario = platform::profile::getString(platform::sys::settingsFolder() + QStringLiteral("/travinel.INI"),
                                                         QStringLiteral("linguaggio"), QStringLiteral("dizionario"));
    if (!Setup().strDizionario.isEmpty()) Carica_Dizionario_File(Setup().strDizionario);
    const bool altraCopia = perche == BloccoIstanza::AltraCopia;
    QString motivo = Leggi_Dizionario(altraCopia ? testiShell::kGiaInEsecuzione : kCartellaNonScrivibile).trimmed();
    if (motivo.isEmpty())
        motivo = altraCopia ? QStringLiteral("The program is already running")
                            : QStringLiteral("The program folder cannot be written:");
    if (!altraCopia) motivo += QLatin1Char(' ') + platform::sys::programFolder();
    Mostra_MsgBox(1, QString(), Leggi_Dizionario(107).trimmed(), motivo);
    Termina_Programma();
}
// SIGTERM (a log-out, a shutdown) ends the program through its exit, not where it stands: the exit is
// logged, the port closed and the lock removed. A question open then is closed first, as its caller's cancel,
// and none is asked after it.
int tuboTermine[2] = {-1, -1};

void Al_Segnale(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t scritti = ::write(tuboTermine[1], &c, 1);
}

void Fine_DaSistema(int tentativi)
{
    if (Programma_Terminato()) return;
    if (QWidget* modale = QApplication::activeModalWidget(); modale && tentativi > 0) {
        if (auto* d = qobject_cast<QDialog*>(modale)) d->reject();
        else modale->close();
        QTimer::singleShot(0, [tentativi] { Fine_DaSistema(tentativi - 1); });
        return;
    }
    // The start's check of the codes may still be reading the registry: the exit's compaction would find it
    // open and leave it uncompacted (a damaged one unrepaired).
    Attendi_VerificaCodici();
    Esci_Programma(true);
}

void Segui_Termine()
{
    if (tuboTermine[0] >= 0) return;
    if (::pipe2(tuboTermine, O_CLOEXEC | O_NONBLOCK) != 0) {
        tuboTermine[0] = tuboTermine[1] = -1;
        return;
    }
    auto* notifica = new QSocketNotifier(tuboTermine[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifica, &QSocketNotifier::activated, [] {
        char c = 0;
        while (::read(tuboTermine[0], &c, 1) > 0) {
        }
        constexpr int kDomandeChiuse = 20;  // questions that follow one another before the exit goes on
        Fine_DaSistema(kDomandeChiuse);
    });
    struct sigaction sa {};
    sa.sa_handler = Al_Segnale;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}
}  // namespace

std::function<void()>& Ripara_Interrotti()
{
    static std::function<void()> r;
    return r;
}

void Main()
{
    ++gAvvio;
    Installa_NomiAccessibili();
    Azzera_Terminazione();
    Segui_Termine();
    Registra_Finestra(QStringLiteral("FrmMain"), [] { return new FrmMain; });
    // 1. The program folder is the current folder.
    QDir::setCurrent(platform::sys::programFolder());
    // Only one copy: refused before anything is written (error log, settings, databases, dictionaries) and
    // before the leftovers of a restore or a guard copy are mended, since those may be the other copy's work.
    if (const BloccoIstanza b = Blocca_Istanza(); b != BloccoIstanza::Preso) {
        Rifiuta_Avvio(b);
        return;
    }
    // The data folder is listed meanwhile, for the steps that look at its thousands of names.
    Avvia_ElencoDati();
    // 2. This run's error log (created by its first line).
    Apri_LogErrore();
    // 3., 4. (the wireless constants are fixed tables of the wireless family's folder; the watch file is the
    // program folder's, registry/ControlloChiamate)
    // 5., 6. Settings, with the language chooser on a first run; its Exit ends here, before any write.
    QStringList impostazioniRifiutate;
    // A settings file that holds no settings is said before the language chooser, which would otherwise
    // look like a first run.
    if (Impostazioni_Illeggibili()) Avvisa_Configurazione({}, {platform::sys::settingsFile()});
    if (Programma_Terminato()) return;
    if (!Leggi_Setup(&impostazioniRifiutate)) {
        Termina_Programma();
        return;
    }
    Scrivi_Setup();
    Copia_Dizionari();
    // A restore or a guard copy cut short (power loss, a kill) is finished or undone before any database opens.
    if (Ripara_Interrotti()) Ripara_Interrotti()();
    // The registry's installations are read from here on, beside the check of its layout.
    Avvia_LetturaImpianti();
    if (!Schema_Usabile()) {
        Scarta_LetturaImpianti();
        Termina_Programma();
        return;
    }
    // 7. The port window: its loading runs every database upgrade.
    FrmPass::Istanza();
    Scarta_LetturaImpianti();  // a port window loaded already upgraded nothing
    // The registry is upgraded: its stored access codes are checked against the key meanwhile, on a thread
    // of their own, and the answer taken once the main window is on screen.
    Avvia_VerificaCodici();
    VerificaInCorso verifica;
    // 8.
    const QStringList dizionariRifiutati = Carica_Dizionario();
    QString motivo;
    const StatoOperatori operatori = Stato_Operatori(&motivo);
    if (!Registro_Usabile(operatori, motivo)) {
        Termina_Programma();
        return;
    }
    if (operatori == StatoOperatori::Presenti) Segna_Operatori();
    // 10. Start values of the shared state.
    Login_Avvio();
    NuovoImpianto_Azzera();
    Imposta_LineaBus(QStringLiteral("0"));
    Avvia_Promemoria(QDate::currentDate());
    Imposta_ErroreTrasf(false);
    Imposta_Occupato(false);
    Imposta_Rilettura(false);
    Imposta_GestAllarme(false);
    Operatori().booInstallatore = true;
    // 11. The link: reset, port, settings, modem initialisation unless "Not Used".
    Azzera_Linea();
    Apri_Porta();
    Imposta_Porta();
    if (Setup().strModemIni != QLatin1String("Not Used")) Inizializza_Modem();
    // 12. (the port number in use is the port window's own port's: ConfigPort reads it there)
    // 13.
    frmPrecedente() = QStringLiteral("FrmMain");
    // 14., 15. The operator object, then the list columns of the operator table.
    Crea_ParamOper();
    Crea_CampiOperatori();
    // What the start found wrong is said with the line open: a notice waits for the operator, the calls do not.
    Avvisa_Dati();
    Avvisa_Configurazione(dizionariRifiutati, impostazioniRifiutate);
    if (Programma_Terminato()) return;  // the system ended the program while a notice was up
    // A new registry holds no operator: the first one is asked for here (no code is built in).
    if (operatori == StatoOperatori::MaiAvuti && !FrmPrimoOperatore::Chiedi()) {
        Termina_Programma();
        return;
    }
    // 16. The check of the stored codes answers once the window is on screen; a call that sends a code
    // meanwhile waits for it (Decifra_CodiceAccesso).
    QWidget* principale = Mostra_Form(QStringLiteral("FrmMain"));
    if (!principale) return;  // without the window the check's thread is waited for here
    new DopoPrimoDisegno(principale, Cifra_CodiciRegistro);
    verifica.lascia();
}
