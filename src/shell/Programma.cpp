#include "shell/Programma.h"

#include "link/Porta.h"
#include "link/StatoLinea.h"
#include "storage/Operazioni.h"
#include "platform/system/System.h"
#include "common/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Compatta.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QSysInfo>
#include <QWidget>
#include <memory>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {
bool& terminato()
{
    static bool t = false;
    return t;
}

std::unique_ptr<QLockFile>& blocco()
{
    static std::unique_ptr<QLockFile> b;
    return b;
}

QStringList processiDaProc()
{
    QStringList nomi;
    const QStringList voci = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : voci) {
        bool numero = false;
        e.toInt(&numero);
        if (!numero) continue;
        QString nome = QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(e)).symLinkTarget()).fileName();
        if (nome.isEmpty()) {
            QFile comando(QStringLiteral("/proc/%1/cmdline").arg(e));
            if (comando.open(QIODevice::ReadOnly))
                nome = QFileInfo(QString::fromLocal8Bit(comando.readAll().split('\0').value(0))).fileName();
        }
        nome.remove(QStringLiteral(" (deleted)"));
        if (!nome.isEmpty()) nomi << nome.left(260);
    }
    return nomi;
}
}  // namespace

std::function<void()>& Gestore_Termina()
{
    static std::function<void()> g;
    return g;
}

void Termina_Programma()
{
    terminato() = true;
    if (Gestore_Termina()) {
        Gestore_Termina()();
        return;
    }
    QCoreApplication::exit(0);
}

bool Programma_Terminato() { return terminato(); }

std::function<QStringList()>& Elenco_Processi()
{
    static std::function<QStringList()> f = processiDaProc;
    return f;
}

int Conta_Processi(const QString& testo)
{
    // An empty text (a viewer whose path names no program) is in every name: it names none.
    if (testo.isEmpty()) return 0;
    int n = 0;
    for (const QString& nome : Elenco_Processi()())
        if (nome.toUpper().contains(testo, Qt::CaseSensitive)) ++n;
    return n;
}

BloccoIstanza Blocca_Istanza()
{
    if (blocco() && blocco()->isLocked()) return BloccoIstanza::Preso;
    // Beside the data: one program folder, one running program, whatever settings folder each copy has.
    const QString cartella = platform::sys::programFolder();
    auto b = std::make_unique<QLockFile>(cartella + "/travinel.lock");
    b->setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (!b->tryLock(0)) {
        if (b->error() != QLockFile::LockFailedError) return BloccoIstanza::NonScrivibile;
        // A lock left by a copy that died is removed by the lock itself, unless the folder cannot be written:
        // then the lock is no other copy's, and the folder is what stops the start.
        qint64 pid = 0;
        QString macchina, programma;
        const bool letto = b->getLockInfo(&pid, &macchina, &programma);
        const bool vivo = !letto || macchina != QSysInfo::machineHostName() ||
                          (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM));
        const bool scrivibile = ::access(QFile::encodeName(cartella).constData(), W_OK) == 0;
        return vivo && scrivibile ? BloccoIstanza::AltraCopia : BloccoIstanza::NonScrivibile;
    }
    blocco() = std::move(b);
    return BloccoIstanza::Preso;
}

void Rilascia_Istanza() { blocco().reset(); }

void Azzera_Terminazione() { terminato() = false; }

void Chiudi_Programma()
{
    if (!Sessione().strCodiceImpConn.isEmpty() && Sessione().booInLinea) {
        Mostra_MsgBox(1, Leggi_Dizionario(527), Leggi_Dizionario(107).trimmed().toUpper(),
                      Leggi_Dizionario(216).trimmed() + " " + Sessione().strNomeClienteConn);
        return;
    }
    Esci_Programma();
}

void Esci_Programma(bool senzaDomande)
{
    Scrivi_Messaggio(Leggi_Dizionario(85));
    // The main window takes no input and shows the hourglass while the files are compacted; a failure gives
    // both back, a normal run keeps them to the end. The window is looked up through a guard: whatever serves
    // the event loop meanwhile may replace it.
    const QPointer<QWidget> principale = Finestra_Attiva();
    if (principale) principale->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool registroDanneggiato = false;
    if (!CompattaDB(&registroDanneggiato)) {
        QApplication::restoreOverrideCursor();
        if (principale) principale->setEnabled(true);
    }
    // The compaction's own log line says why; a run the system ends waits for no one.
    if (registroDanneggiato && !senzaDomande)
        Mostra_MsgBox(1, Leggi_Dizionario(1017), Leggi_Dizionario(1022), Percorso_Dati(kDbAnagraf));
    MemOperazione(9, 1, 0);
    Chiudi_Operazioni();  // the log's file left whole, as older releases read it
    Scrivi_Messaggio(Leggi_Dizionario(345));
    Chiudi_Porta();
    Termina_Programma();
}
