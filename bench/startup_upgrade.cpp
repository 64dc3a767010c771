// The start-up to the main window's first paint, the part of it that grows with the registry: on an empty
// registry and on one of 5,000 installations whose databases and histories are current, the day after an exit,
// without access codes and with both codes of every installation stored (10,000 encrypted values, each checked
// against the key at the start) (goal: the 5,000 add at most 20 ms, either way), with the check that the
// current files are not rewritten, and that every start reached the main window with no notice beside the
// empty registry's (a code that did not match its key would bring one). Also the first start of those 5,000,
// which makes their alarm histories from an archive of 100,000 alarms (no goal, for the record). The starts on
// the three registries alternate, so that each meets the machine as it is at that moment, and what the first
// start wrote is on disk before them, as it is the day after. The processor time of the same starts (of all
// their threads together: the looks at the files are shared among several) is printed beside, for a machine
// under load.
#include "ProcessoriBench.h"
#include "archive/Ripristino.h"
#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "app/Avvio.h"
#include "registry/CodiciAccesso.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kImpianti = 5000;
constexpr int kAllarmi = 100000;
constexpr double kObiettivoMs = 20;

struct Impronta {
    QByteArray hash;
    QDateTime modificato;
    bool operator==(const Impronta& o) const { return hash == o.hash && modificato == o.modificato; }
};

QMap<QString, Impronta> impronte(const QString& cartella)
{
    QMap<QString, Impronta> out;
    for (const QFileInfo& fi : QDir(cartella).entryInfoList(QDir::Files)) {
        QFile f(fi.filePath());
        f.open(QIODevice::ReadOnly);
        out.insert(fi.fileName(), {QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1), fi.lastModified()});
    }
    return out;
}

double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Tempi {
    double ms = 0, cpu = 0;
};

// What a start showed: the window it ended on and the dialogs it opened, which every start of a folder
// must repeat (the first start's are those of the folder).
struct Esito {
    QString finestra;
    QStringList dialoghi;
};
Esito gUltimo;

// The first paint of the main window: the time it came, on the start's clock.
class PrimoDisegno : public QObject {
public:
    explicit PrimoDisegno(const QElapsedTimer& c) : c_(c) { QCoreApplication::instance()->installEventFilter(this); }
    ~PrimoDisegno() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::optional<Tempi> quando;
    double cpu0 = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!quando && e->type() == QEvent::Paint && o->objectName() == QLatin1String("FrmMain"))
            quando = Tempi{double(c_.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
        return false;
    }

private:
    const QElapsedTimer& c_;
};

// One start as the program makes it, from Main to the main window's first paint (the log-in it asks for is
// closed unanswered), then, once what the start says after that has been said, everything it left is taken
// down for the next; with `esci`, ended by the exit command first, as a working day ends.
Tempi avvio(bool esci = false)
{
    Dialoghi_Mostrati().clear();
    QElapsedTimer c;
    PrimoDisegno disegno(c);
    disegno.cpu0 = cpuMs();
    c.start();
    Main();
    QElapsedTimer limite;
    limite.start();
    while (!disegno.quando && Nome_FinestraAttiva() == QLatin1String("FrmMain") && limite.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const Tempi t = disegno.quando.value_or(Tempi{1e9, 1e9});
    // The check of the stored codes answers after the paint: its notice, if any, is counted with the rest.
    while (VerificaCodici_InCorso() && limite.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    gUltimo = {Nome_FinestraAttiva(), Dialoghi_Mostrati()};
    if (gUltimo.dialoghi.isEmpty()) gUltimo.dialoghi << QStringLiteral("no dialog");
    if (esci) Chiudi_Programma();
    Chiudi_Finestre();
    FrmPass::Scarica();
    Rilascia_Istanza();
    QApplication::processEvents();
    return t;
}

Tempi mediana(std::vector<Tempi> giri)
{
    std::vector<double> ms, cpu;
    for (const Tempi& t : giri) {
        ms.push_back(t.ms);
        cpu.push_back(t.cpu);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms[ms.size() / 2], cpu[cpu.size() / 2]};
}

// The program folder (and its settings) of the next start.
void usa(const QTemporaryDir& home)
{
    platform::sys::setHomeArgument(home.path());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
}

// `giri` starts in each program folder, in turn, and the median of each; `atteso` what each start of each
// folder must show. The starts that did not show it are counted in `diversi`, the first of them printed.
std::vector<Tempi> alterne(const std::vector<const QTemporaryDir*>& cartelle, const std::vector<Esito>& atteso,
                           int giri, int& diversi)
{
    std::vector<std::vector<Tempi>> t(cartelle.size());
    for (int i = 0; i < giri; ++i)
        for (std::size_t k = 0; k < cartelle.size(); ++k) {
            usa(*cartelle[k]);
            t[k].push_back(avvio());
            if (gUltimo.finestra != atteso[k].finestra || gUltimo.dialoghi != atteso[k].dialoghi) {
                if (++diversi == 1)
                    std::printf("startup_upgrade: a start of folder %zu ended on %s showing %s, not on %s showing %s\n", k,
                                qPrintable(gUltimo.finestra), qPrintable(gUltimo.dialoghi.join(", ")),
                                qPrintable(atteso[k].finestra), qPrintable(atteso[k].dialoghi.join(", ")));
            }
        }
    std::vector<Tempi> m;
    for (const auto& v : t) m.push_back(mediana(v));
    return m;
}

// A program folder with the shipped dictionaries, the settings, every database and one operator.
void nuovaCartella(QTemporaryDir& home)
{
    usa(home);
    const QString costruzione = QCoreApplication::applicationDirPath() + "/..";
    for (const char* dic : {"English.dic", "Italian.dic"})
        QFile::copy(costruzione + '/' + dic, home.path() + '/' + dic);
    QDir().mkpath(home.path() + "/config");
    QFile ini(home.path() + "/config/travinel.INI");
    ini.open(QIODevice::WriteOnly);
    ini.write("[linguaggio]\r\ndizionario=English.dic\r\n[setup]\r\nCommDevice=/dev/null\r\n");
    ini.close();
    Apri_LogErrore();
    Crea_Archivi_Mancanti();
    platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
    anagraf.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato) VALUES (1, 'Bench', 'x', 1, 1)");
}

// A program folder with kImpianti installations of every model, each with its database, and an archive of
// kAllarmi alarms among them; with `codici`, both access codes of every installation stored as the card
// stores them.
void riempi(QTemporaryDir& home, bool codici)
{
    nuovaCartella(home);
    const QStringList modelli = schema::Modelli();
    platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
    platform::db::Transaction tr(anagraf);
    for (int i = 1; i <= kImpianti; ++i) {
        const QString modello = modelli[i % modelli.size()];
        const QString codice = QStringLiteral("%1").arg(i, 8, 10, QChar('0'));
        anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {i, modello});
        QFile::copy(schema::Percorso_Modello(modello), Percorso_Impianto(codice));
        if (!codici) continue;
        for (const char* colonna : {"CodInstalla", "TeleSorvegl"})
            if (!Scrivi_CodiceAccesso(anagraf, codice, QLatin1String(colonna), QString::number(100000 + i)))
                std::printf("startup_upgrade: the access code of %s could not be stored\n", qPrintable(codice));
    }
    tr.commit();
    platform::db::Database allarmi(Percorso_Dati(kDbAllarmi));
    allarmi.execute(QStringLiteral("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo, Flag) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "SELECT datetime('2020-01-01', '+' || i || ' minutes'), 1 + i % %2, 19, 1, 'Dorvo', 0 FROM n")
                        .arg(kAllarmi)
                        .arg(kImpianti));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No one is at the keyboard: the log-in and any other dialog are closed unanswered, the end is a no-op.
    Imposta_SoloRisposte(true);
    Gestore_Termina() = [] {};
    Ripara_Interrotti() = Pulisci_Residui;  // as the program's entry installs it
    Stampa_Processori("startup_upgrade");

    QTemporaryDir vuota;
    nuovaCartella(vuota);
    avvio(true);

    // The empty registry's start shows what every start shows: the main window and the log-in.
    const Esito vuoto0 = gUltimo;

    QTemporaryDir home, codici;
    riempi(home, false);
    const double msPrimo = avvio(true).ms;  // the first start: every history is made
    riempi(codici, true);
    avvio(true);
    usa(codici);
    const int cifrati = Conta_CodiciCifrati();
    ::sync();

    QMap<QString, Impronta> prima[2];
    const QTemporaryDir* piene[2] = {&home, &codici};
    for (int k = 0; k < 2; ++k) {
        usa(*piene[k]);
        prima[k] = impronte(platform::sys::dataFolder());
    }
    int diversi = 0;
    const std::vector<Tempi> m = alterne({&vuota, &home, &codici}, {vuoto0, vuoto0, vuoto0}, 15, diversi);
    const Tempi vuoto = m[0], pieno = m[1], conCodici = m[2];
    int riscritti = 0;
    for (int k = 0; k < 2; ++k) {
        usa(*piene[k]);
        const QMap<QString, Impronta> dopo = impronte(platform::sys::dataFolder());
        for (auto it = prima[k].cbegin(); it != prima[k].cend(); ++it)
            if (!(dopo.value(it.key()) == it.value())) {
                if (++riscritti <= 5) std::printf("rewritten: %s\n", qPrintable(it.key()));
            }
        riscritti += int(dopo.size()) - int(prima[k].size());
    }

    const double aggiunti = pieno.ms - vuoto.ms, aggiuntiCodici = conCodici.ms - vuoto.ms;
    // Every start of the two registries showed what the empty one showed: a notice of codes that did not match
    // their key, or of databases that could not be read, would be more.
    const bool fatto = vuoto0.finestra == QLatin1String("FrmMain") && diversi == 0 && cifrati == kImpianti;
    const bool ok = fatto && riscritti == 0 && aggiunti <= kObiettivoMs && aggiuntiCodici <= kObiettivoMs;
    std::printf("startup_upgrade: first start of %d installations (histories made from %d alarms) %.0f ms\n",
                kImpianti, kAllarmi, msPrimo);
    std::printf("startup_upgrade: start-up to the main window's first paint, empty registry %.1f ms, %d current installations "
                "%.1f ms: the %d add %.1f ms (goal %.0f ms, ratio %.2f); %d files rewritten: %s\n",
                vuoto.ms, kImpianti, pieno.ms, kImpianti, aggiunti, kObiettivoMs, aggiunti / kObiettivoMs, riscritti,
                riscritti == 0 && aggiunti <= kObiettivoMs ? "pass" : "FAIL");
    std::printf("startup_upgrade: with both access codes of each stored (%d rows of encrypted codes) %.1f ms: the %d "
                "add %.1f ms (goal %.0f ms, ratio %.2f): %s\n",
                cifrati, conCodici.ms, kImpianti, aggiuntiCodici, kObiettivoMs, aggiuntiCodici / kObiettivoMs,
                aggiuntiCodici <= kObiettivoMs ? "pass" : "FAIL");
    std::printf("startup_upgrade: every start on %s showing %s (%d starts otherwise, %d rows of codes of %d): %s\n",
                qPrintable(vuoto0.finestra), qPrintable(vuoto0.dialoghi.join(", ")), diversi, cifrati, kImpianti,
                fatto ? "done" : "FAIL");
    std::printf("startup_upgrade: processor time of the same starts, all threads, %.1f ms, %.1f ms and %.1f ms: the %d "
                "add %.1f ms, with codes %.1f ms\n",
                vuoto.cpu, pieno.cpu, conCodici.cpu, kImpianti, pieno.cpu - vuoto.cpu, conCodici.cpu - vuoto.cpu);
    return ok ? 0 : 1;
}
