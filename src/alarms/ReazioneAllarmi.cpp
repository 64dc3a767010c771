#include "alarms/ReazioneAllarmi.h"

#include "alarms/BIG_AL.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Chiamate.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Programma.h"
#include "shell/StatoLogin.h"
#include "shell/Visore3D.h"
#include "storage/Formati.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"
#include "storage/Operazioni.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The moment a notice of the alarm road names, in the one form both notices write it.
QString Momento_Avviso() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// What the alarm window is to name: the latest alarm to handle, and how many alarms it stands for.
struct AllarmeDaGestire {
    QString testo;
    int quanti = 0;
    void aggiungi(const QString& t, int n)
    {
        testo = t;
        quanti += n;
    }
};

// The reaction to what the link tells of alarm calls, and all it keeps between one call and the next: one
// instance, the only writer of its state.
class Reazione {
public:
    // An alarm message came: the selection the window on screen works on is what comes back with it.
    void messaggio();
    void allarmi(const AllarmiChiamata& esito);
    void nonMemorizzato(const QString& codice, int numero, const QString& motivo);
    void mostraInAttesa();
    void sessioneChiusa(const QString& codice);
    void azzera() { *this = Reazione(); }

private:
    // What needed no handling: the beeps, the calls' notice, the archive refreshed and, with the call's session
    // still up, its end.
    void ricevuti(const AllarmiChiamata& e, const QString& nome, bool inSessione);

    // Puts back the selection the window on screen worked on when the call's last alarm message came.
    SelezioneCorrente selezione_;  // as the message found it: the window it hides comes back to it
    // The alarms no logged-in operator has seen yet.
    AllarmeDaGestire inAttesa_;
    // The alarms of a reaction that waits its second before the window rises: a call that comes meanwhile
    // (the wait serves the line) joins them.
    std::optional<AllarmeDaGestire> inSalita_;
    // The installation of the last notice of an alarm not stored.
    QString ultimoNonMemorizzato_;
    // Alarms of a call whose latest message was refused: the call goes on for the panel's repeat, and they are
    // told with what it brings, or when the session ends.
    std::optional<AllarmiChiamata> rimandati_;
};
Reazione gReazione;
const RegistraStato registra([] { gReazione.azzera(); });

// The modal dialog on screen, if any, by name.
QString Nome_DialogoAttivo()
{
    QWidget* w = QApplication::activeModalWidget();
    return w ? w->objectName() : QString();
}

bool Accesso_Attivo()
{
    return Nome_DialogoAttivo() == QLatin1String("FrmAcces") || Nome_FinestraAttiva() == QLatin1String("FrmAcces");
}

void Chiudi_DialogoAttivo(const QString& nome = {})
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && (nome.isEmpty() || d->objectName() == nome)) d->reject();
}

bool Visore3D_InEsecuzione() { return Conta_Processi(QFileInfo(Percorso_Visore3D()).fileName().toUpper()) > 0; }

// Only an operator who is logged in handles an alarm; a cancelled log-in leaves nobody logged in.
bool Operatore_InServizio()
{
    const LoginStato& login = Login();
    return login.booOperatoreAttivo && !login.booLogout && !login.booRichiediLogin;
}

// The customer's name of a call's installation, from the registry.
QString Nome_ClienteChiamata(const QString& codice)
{
    if (!Codice_Impianto_Valido(codice)) return {};
    try {
        return Nome_ClienteImpianto(codice);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Nome_Cliente"), e);
        return {};
    }
}

void Reazione::messaggio()
{
    selezione_ = Selezione();
}

// What an earlier handling of the call brought and did not tell, added to what its repeat brings.
AllarmiChiamata Con_Rimandati(std::optional<AllarmiChiamata>& rimandati, const AllarmiChiamata& e)
{
    if (!rimandati) return e;
    const AllarmiChiamata prima = *std::exchange(rimandati, std::nullopt);
    if (prima.codiceImp != e.codiceImp) return e;
    AllarmiChiamata u = e;
    u.memorizzati += prima.memorizzati;
    u.ricevuti = u.ricevuti || prima.ricevuti;
    if (u.manuali == 0 && prima.manuali > 0) {
        u.testoManuale = prima.testoManuale;
        u.codiceManuale = prima.codiceManuale;
        u.infoManuale = prima.infoManuale;
    }
    u.manuali += prima.manuali;
    // What the earlier alarms lack is told with them.
    u.mancanze = prima.mancanze;
    Mancanze_Aggiungi(u.mancanze, e.mancanze);
    return u;
}

void Reazione::allarmi(const AllarmiChiamata& chiamata)
{
    const AllarmiChiamata e = Con_Rimandati(rimandati_, chiamata);
    const QString& codice = e.codiceImp;
    const bool manuale = e.manuali > 0;
    // What the call brought names its own installation: its session may have ended meanwhile, and then the
    // reaction leaves the line, and the session that may have followed, alone.
    const bool inSessione = !codice.isEmpty() && Sessione().strCodiceImpConn == codice;
    const QString nome = Nome_ClienteChiamata(codice);
    const int daGestire = std::max(1, e.manuali);
    if (!codice.isEmpty() && Operatore_InServizio() && manuale) {
        const bool accesso = Accesso_Attivo();
        if (!accesso && inSessione) Imposta_NomeClienteConn(nome);
        const QString testo = BIG_AL::Testo_Allarme(e, nome);
        // The window up (or about to rise, or kept back by the log-in window) names the newer alarm too.
        const bool aperta = Chiamata().booAllarmeAperto && (BIG_AL::Aperta() || accesso);
        if (inSalita_ || aperta) {
            if (inSalita_) inSalita_->aggiungi(testo, daGestire);
            else if (BIG_AL::Aperta()) BIG_AL::Mostra(testo, daGestire);
            else inAttesa_.aggiungi(testo, daGestire);
            Aggiorna_ArchivioAperto();
            if (inSessione) Arma_FineAllarme();
            return;
        }
        if (!accesso) {
            // What the windows opened for themselves gives way (the wizard keeps what was typed in it).
            Interrompi_Dialoghi();
            // The alarm archive belongs to its own subsystem: without it the window on screen stays. What was
            // typed in the window on screen stays: it waits behind the archive, and comes back with the
            // selection it worked on. An archive already on screen shows the alarm the window will name.
            if (Nome_FinestraAttiva() == QLatin1String("FrmAllarmi"))
                Aggiorna_ArchivioAperto();
            else if (Finestra_Registrata(QStringLiteral("FrmAllarmi")))
                Sospendi_Form(Finestra_Attiva(), QStringLiteral("FrmAllarmi"), Custodisci_Selezione(selezione_));
            Pannello_Testo(Leggi_Dizionario(216).trimmed() + QLatin1Char(' ') + nome);
        }
        inSalita_ = AllarmeDaGestire{testo, daGestire};
        // However the wait ends, a later call finds no window about to rise.
        struct FineSalita {
            std::optional<AllarmeDaGestire>& inSalita;
            ~FineSalita() { inSalita.reset(); }
        } fineSalita{inSalita_};
        Attendi_Secondi(1);
        const AllarmeDaGestire allarme = inSalita_.value_or(AllarmeDaGestire{testo, daGestire});
        inSalita_.reset();
        if (inSessione) Arma_FineAllarme();
        if (Visore3D_InEsecuzione()) {
            Ferma_FineAllarme();
        } else {
            // Behind the log-in window the alarm waits for the operator being logged in.
            if (!accesso) BIG_AL::Mostra(allarme.testo, allarme.quanti);
            else inAttesa_.aggiungi(allarme.testo, allarme.quanti);
            Allarme_Aperto();
        }
    } else if (e.ricevuti) {
        // The panel sends the refused message again in this session: nothing is told, nor the session ended,
        // before it came.
        if (e.ripetizioneAttesa && inSessione) {
            rimandati_ = e;
            return;
        }
        if (inSessione) Imposta_NomeClienteConn(nome);
        // An alarm that needs handling and finds nobody logged in is shown at the next log-in.
        if (!codice.isEmpty() && manuale) inAttesa_.aggiungi(BIG_AL::Testo_Allarme(e, nome), daGestire);
        ricevuti(e, nome, inSessione);
    }
}

void Reazione::ricevuti(const AllarmiChiamata& e, const QString& nome, bool inSessione)
{
    // The status panel's text goes with the session's end: the notice stays until the operator has seen it.
    if (e.memorizzati > 0) {
        QString riga = (Codice_PerTesto(e.codiceImp) + QLatin1Char(' ') + nome).trimmed() + QStringLiteral(" - ") +
                       Leggi_Dizionario(221).trimmed() + QStringLiteral(": ") + QString::number(e.memorizzati);
        // What the stored alarms lack follows their count.
        for (const QString& mancanza : e.mancanze) riga += QStringLiteral(" - ") + mancanza;
        Segnala_Chiamata(riga);
    }
    Suona_Beep(3);
    Chiudi_DialogoAttivo(QStringLiteral("FrmMsgBox"));
    Pannello_Testo(Leggi_Dizionario(221));
    Aggiorna_ArchivioAperto();
    if (inSessione) Sconnetti();
}

// The session of a call that waited for a repeat ended without it: what the call brought is told now.
void Reazione::sessioneChiusa(const QString& codice)
{
    if (!rimandati_ || rimandati_->codiceImp != codice) return;
    const AllarmiChiamata e = *std::exchange(rimandati_, std::nullopt);
    const QString nome = Nome_ClienteChiamata(e.codiceImp);
    if (e.manuali > 0) inAttesa_.aggiungi(BIG_AL::Testo_Allarme(e, nome), std::max(1, e.manuali));
    ricevuti(e, nome, false);
}

// A notice by objectName while it is on screen.
QMessageBox* Avviso_Aperto(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->objectName() == nome && box->isVisible()) return box;
    }
    return nullptr;
}

// A notice: modeless, on top, deleted when closed; each line one thing it reports, added to the notice of that
// name while it is up.
void Aggiungi_Avviso(const QString& nome, QMessageBox::Icon icona, int titolo, const QString& riga)
{
    if (QMessageBox* aperto = Avviso_Aperto(nome)) {
        aperto->setText(aperto->text() + QLatin1Char('\n') + riga);
        aperto->raise();
        return;
    }
    auto* box = new QMessageBox(icona, Leggi_Dizionario(titolo).trimmed(), riga, QMessageBox::Ok);
    box->setObjectName(nome);
    box->button(QMessageBox::Ok)->setObjectName(QStringLiteral("CmdOK"));
    box->button(QMessageBox::Ok)->setText(Leggi_Dizionario(441).trimmed());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setModal(false);
    Avviso_SopraDialoghi(box);
    box->show();
}

void Reazione::nonMemorizzato(const QString& codice, int numero, const QString& motivo)
{
    // The panel sends a refused message again: while its notice is up, the repeats add nothing to it.
    if (Avviso_AllarmeAperto() && ultimoNonMemorizzato_ == codice) return;
    ultimoNonMemorizzato_ = codice;
    MemOperazione_Impianto(1021, 32, Sessione().strIdClienteConn, codice);
    // Why, as the operator can act on it: a full disk in words, else what failed without its statement.
    QString perche = motivo;
    const qsizetype istruzione = perche.lastIndexOf(QStringLiteral(" ["));
    if (istruzione > 0 && perche.endsWith(QLatin1Char(']'))) perche.truncate(istruzione);
    if (numero == platform::db::errors::kDiskFull) perche = Leggi_Dizionario(513).trimmed();
    const QString riga = Leggi_Dizionario(1021).trimmed() + QStringLiteral(" - ") + Leggi_Dizionario(32).trimmed() +
                         QLatin1Char(' ') + codice + QStringLiteral(" - ") +
                         Momento_Avviso() +
                         QStringLiteral(": ") + perche;
    if (!Avviso_AllarmeAperto()) Dialoghi_Mostrati().append(QStringLiteral("AvvisoAllarme"));
    Aggiungi_Avviso(QStringLiteral("AvvisoAllarme"), QMessageBox::Critical, 527, riga);
}

// A reaction runs inside the link's receive event: what fails in it is logged, and the link goes on.
template <typename F>
void Protetta(const char* passo, F&& reazione)
{
    try {
        reazione();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Allarmi.%1").arg(QLatin1String(passo)), e);
    }
}

const bool gReazioni = [] {
    NotizieLinea* n = &Notizie_Linea();
    QObject::connect(n, &NotizieLinea::messaggioAllarme, [](const QString&) { gReazione.messaggio(); });
    QObject::connect(n, &NotizieLinea::allarmiMemorizzati, [](const AllarmiChiamata& esito) {
        Protetta("Reagisci_Allarmi", [&] { gReazione.allarmi(esito); });
    });
    QObject::connect(n, &NotizieLinea::chiamataRifiutata, [](const QString& codice, int testo) {
        const QString motivo = Leggi_Dizionario(testo).trimmed();
        Segnala_Chiamata(codice.isEmpty() ? motivo : Codice_PerTesto(codice) + QStringLiteral(" - ") + motivo);
    });
    QObject::connect(n, &NotizieLinea::sessioneChiusa, [](const QString& codice, int) {
        Protetta("Segnala_Rimandati", [&] { gReazione.sessioneChiusa(codice); });
    });
    QObject::connect(n, &NotizieLinea::allarmeNonMemorizzato, [](const QString& codice, int numero, const QString& motivo) {
        Protetta("Segnala_NonMemorizzato", [&] { gReazione.nonMemorizzato(codice, numero, motivo); });
    });
    Aggancio_DopoAccesso() = [] { Mostra_AllarmeInAttesa(); };
    return true;
}();

void Reazione::mostraInAttesa()
{
    if (inAttesa_.quanti == 0) return;
    const AllarmeDaGestire allarme = std::exchange(inAttesa_, AllarmeDaGestire());
    if (Finestra_Registrata(QStringLiteral("FrmAllarmi")) && Nome_FinestraAttiva() != QLatin1String("FrmAllarmi"))
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAllarmi"));
    BIG_AL::Mostra(allarme.testo, allarme.quanti);
    Allarme_Aperto();
}

}  // namespace

void Mostra_AllarmeInAttesa() { gReazione.mostraInAttesa(); }

QMessageBox* Avviso_ChiamateAperto() { return Avviso_Aperto(QStringLiteral("AvvisoChiamate")); }

void Segnala_Chiamata(const QString& riga)
{
    Aggiungi_Avviso(QStringLiteral("AvvisoChiamate"), QMessageBox::Information, 221,
                    Momento_Avviso() + QStringLiteral("  ") +
                        riga);
}

QMessageBox* Avviso_AllarmeAperto() { return Avviso_Aperto(QStringLiteral("AvvisoAllarme")); }
