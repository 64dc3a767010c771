// The alarm archive window over 10^5, 10^6 and then 10^7 received alarms of 2,000 installations of every family
// (1,000 customers, an alarm every minute or so, each flagged copied into its installation's history):
// opening the window to its first screen of decoded rows,
// each filter of the selection frame (installation, customer, a month, alarm type, all four together, each
// finding alarms) to its first screen, reversing the order by date, and the jump to the end of the list
// (Ctrl+End), which must reach the oldest alarm. Goal 200 ms each; each figure is the median of five runs,
// every run on a window opened afresh. The first opening after the program starts is timed in a new
// process, after the main window has been painted there, to the end of the list's first paint, with the
// data folder's files dropped from the file cache first (cold) and then again kept (warm), goals 150 ms
// cold and 100 ms warm, by three operators: one given every installation (assigned every Dorvo
// installation), one with an assigned list (every other Dorvo installation) and one with none (the list
// leaves out the alarms of the Dorvo installations they are not assigned), each beside its floor measured
// in turn with it: the statements the screen needs (those the opening ran up to its paint, recorded once,
// of the installation databases only those of the rows on screen) run alone in a new process, the window
// within 1.2 times them; the installation databases the opening read are counted beside the rows on
// screen, and every run then takes the list to its last row with Ctrl+End (untimed), which must be the
// oldest alarm the operator may see. The later openings in one process (the operator given every
// installation) find the lookups of the installation databases kept.
// Then the alarm histories of 1,250, 2,500 and 5,000 installations: the switch to the histories tab (goal
// 100 ms; it lists every installation), the histories of all installations over a day to the first
// screen (goal 200 ms), whose growth with the number of installations is printed beside them, and Ctrl+End
// over two and over all of them to the painted last row (goal 200 ms; the histories between are counted
// after it, not timed, and the row reached must stay the last of the whole list).
// ALARM_ARCHIVE_N names one archive size instead of the three (0: none); ALARM_ARCHIVE_FIRST_ONLY=1 times
// the first openings alone; ALARM_HISTORIES_N one number of installations (0: none). Each data set is made
// once into the benchmarks' cache folder (CacheBench.h).
#include "AmbienteBench.h"
#include "CacheBench.h"
#include "ImpiantoBench.h"
#include "MisuraBench.h"
#include "ProcessoriBench.h"
#include "alarms/FrmAllarmi.h"
#include "storage/Aggiorna.h"
#include "storage/TipiAllarme.h"
#include "shell/Dialoghi.h"
#include "common/Dizionario.h"
#include "operators/ParamOper.h"
#include "shell/FrmMain.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/StatoRegistro.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QHeaderView>
#include <QScrollBar>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using platform::db::Database;

namespace {

constexpr int kImpianti = 2000;
constexpr int kClienti = 1000;
constexpr int kGiri = 5;
constexpr double kObiettivoMs = 200.0;
constexpr double kObiettivoFiltroMs = 100.0;

MisuraBench misure{"alarm_archive", kObiettivoMs, kGiri};

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void riporta(const char* cosa, const std::function<double()>& misura, double obiettivo = kObiettivoMs)
{
    misure.riporta(cosa, misura, obiettivo);
}

// The rows on screen painted: every visible cell asks the model for its text.
void schermata(FrmAllarmi* f)
{
    QApplication::processEvents();
    (void)f->GridAll->viewport()->grab();
}

std::unique_ptr<FrmAllarmi> apri()
{
    auto f = std::make_unique<FrmAllarmi>();
    f->resize(1280, 1024);
    f->show();
    return f;
}

struct Modello {
    const char* modello;
    const char* tipo;
    QByteArray record;
};

QByteArray rec(std::initializer_list<std::pair<int, int>> posizioni, int lunghezza)
{
    QByteArray r(lunghezza, '\0');
    for (auto [p, v] : posizioni) r[p - 1] = char(v);
    return r;
}

void prepara(int allarmi)
{
    Crea_Archivi_Mancanti();
    const std::vector<Modello> modelli = {
        {"Kest", "Kest", QByteArray("Z3-Z12-")},
        {"Dorvmaxim", "Dorvo", rec({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22)},
        {"Dorvmini", "Dorvo", rec({{9, 37}, {18, 0}, {19, 0}, {20, 5}}, 22)},
        {"Lirne", "Lirnu", rec({{1, 1}, {2, 0x15}}, 2)},
        {"Tuvio", "Lirnu", rec({{1, 9}, {2, 6}, {3, 5}}, 3)},
        {"Pask", "Pask", rec({{1, 67}, {2, 1}, {9, 7}, {12, 5}, {13, 7}}, 14)},
    };
    // One database per model, with zones and keys, copied for every installation of that model.
    for (const Modello& m : modelli) {
        const QString file = Percorso_Dati(QStringLiteral("modello_%1.mdb").arg(QLatin1String(m.modello)));
        Crea_ImpiantoBench(file, QLatin1String(m.modello));
    }
    {
        Database anagraf(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction tr(anagraf);
        for (int c = 1; c <= kClienti; ++c)
            anagraf.execute("INSERT INTO Clienti (ID, Nome) VALUES (?, ?)", {c, QStringLiteral("Cliente %1").arg(c)});
        for (int i = 1; i <= kImpianti; ++i) {
            const Modello& m = modelli[std::size_t(i) % modelli.size()];
            anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, ?)",
                            {i, QLatin1String(m.modello), (i - 1) % kClienti + 1});
            const QString codice = QString::number(i).rightJustified(8, '0');
            QFile::copy(Percorso_Dati(QStringLiteral("modello_%1.mdb").arg(QLatin1String(m.modello))),
                        Percorso_Impianto(codice));
        }
        tr.commit();
    }
    // An alarm every minute or so, round the installations, made by SQLite itself; the indexes are made
    // once over the whole table rather than kept up row by row.
    Database archivio(Percorso_Dati(kDbAllarmi));
    archivio.execute("PRAGMA journal_mode = OFF");
    archivio.execute("PRAGMA synchronous = OFF");
    QStringList indici;
    for (auto rs = archivio.openRecordset("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                          "tbl_name = 'Allarmi' AND sql IS NOT NULL");
         !rs.eof(); rs.moveNext()) {
        indici << rs.text("sql");
        archivio.execute(QStringLiteral("DROP INDEX \"%1\"").arg(rs.text("name")));
    }
    archivio.execute("CREATE TEMP TABLE Modelli (i INTEGER PRIMARY KEY, Tipo TEXT, Record BLOB)");
    for (std::size_t i = 0; i < modelli.size(); ++i)
        archivio.execute("INSERT INTO Modelli VALUES (?, ?, ?)", {int(i), QLatin1String(modelli[i].tipo), modelli[i].record});
    archivio.execute("CREATE TEMP TABLE Tipi (i INTEGER PRIMARY KEY, Allarme INTEGER)");
    for (int i = 0; i < 20; ++i) archivio.execute("INSERT INTO Tipi VALUES (?, ?)", {i, kTipiAllarme[i]});
    // A wireless record keeps its panel's event code (and the phase in its second byte): the first event
    // of each type it has, an event of no type (99) for the others.
    archivio.execute("CREATE TEMP TABLE EventiPask (tipo INTEGER PRIMARY KEY, evento INTEGER, fase INTEGER)");
    for (const TipoEventoPask& e : kTipiEventoPask)
        archivio.execute("INSERT OR IGNORE INTO EventiPask VALUES (?, ?, ?)", {e.tipo, e.evento, std::max(0, e.fase)});
    platform::db::Transaction tr(archivio);
    archivio.execute(QStringLiteral(
        "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo, Flag) "
        "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1 - 1), "
        "a(k, imp) AS (SELECT k, (k * 7919) % %2 + 1 FROM n) "
        "SELECT datetime('2017-01-01', '+' || (a.k * 31) || ' seconds'), a.imp, "
        "CASE WHEN m.Tipo = 'Pask' THEN COALESCE(e.evento, 99) ELSE t.Allarme END, "
        "CASE WHEN m.Tipo = 'Pask' THEN CAST(char(COALESCE(e.evento, 99), COALESCE(e.fase, 0)) AS BLOB) || "
        "substr(m.Record, 3) ELSE m.Record END, "
        "(a.imp - 1) % %3 + 1, m.Tipo, 1 FROM a JOIN Modelli m ON m.i = a.imp % %4 JOIN Tipi t ON t.i = a.k % 20 "
        "LEFT JOIN EventiPask e ON e.tipo = t.Allarme")
                         .arg(allarmi)
                         .arg(kImpianti)
                         .arg(kClienti)
                         .arg(modelli.size()));
    for (const QString& sql : indici) archivio.execute(sql);
    tr.commit();
    // Every alarm is flagged copied: each installation's history holds its alarms, as the copy left them.
    const QString vuoto = Percorso_Dati(QStringLiteral("storico_vuoto.mdb"));
    schema::Crea_Archivio(vuoto, schema::Archivio::Storico);
    for (int i = 1; i <= kImpianti; ++i) {
        const QString storico = Percorso_Storico(QString::number(i).rightJustified(8, '0'));
        QFile::copy(vuoto, storico);
        archivio.execute("ATTACH DATABASE ? AS storico", {storico});
        archivio.execute("INSERT INTO storico.Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo) "
                         "SELECT DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo FROM main.Allarmi "
                         "WHERE CodiceImpianto = ? ORDER BY DataOra",
                         {i});
        archivio.execute("DETACH DATABASE storico");
    }
    QFile::remove(vuoto);
}

// Ctrl+End on the list, as the keyboard sends it.
void fine_lista(FrmAllarmi* f)
{
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(f->GridAll, &premuto);
}

// Opens the frame, sets the boxes with `imposta` (each picks through the control), then times the
// confirmation to the first screen of the filtered list.
void svuota_cache(const QString& solo = {});

double filtro(const std::function<void(FrmAllarmi*)>& imposta, bool fredda = false)
{
    auto f = apri();
    schermata(f.get());
    f->CmdSelezione->click();
    imposta(f.get());
    if (fredda) svuota_cache(kDbAllarmi);
    QElapsedTimer t;
    t.start();
    f->Selettore().CmdConferma->click();
    schermata(f.get());
    const double d = ms(t);
    misure.fatto(f->GridAll->Modello()->Numero_Allarmi() > 0 && Righe_Mostrate(f->GridAll),
                 QStringLiteral("the filter found nothing"));
    return d;
}

void scegli(QComboBox* c, int pos)
{
    c->setCurrentIndex(pos);
    emit c->activated(pos);
}

void installazione(FrmAllarmi* f)
{
    f->Selettore().ChkSel[0]->click();
    scegli(f->Selettore().CmbSel[0], f->Selettore().CmbSel[0]->findText(QStringLiteral("00001234")));
}
// Customer `numero` by its name: the list is ordered by name, not by number.
void cliente_n(FrmAllarmi* f, int numero)
{
    f->Selettore().ChkSel[1]->click();
    scegli(f->Selettore().CmbSel[1], f->Selettore().CmbSel[1]->findText(QStringLiteral("Cliente %1").arg(numero)));
}
void cliente(FrmAllarmi* f) { cliente_n(f, 567); }
// The month the month filters ask for, chosen from what the archive holds (its alarms start on 1 January
// 2017): March 2017 when the archive goes past it, else January, which a smaller archive fills.
QDate meseScelto(2017, 3, 1);
void scegli_mese()
{
    Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
    const QDateTime ultimo = archivio.scalar("SELECT MAX(DataOra) FROM Allarmi").toDateTime();
    meseScelto = ultimo >= QDateTime(QDate(2017, 4, 1), QTime(0, 0)) ? QDate(2017, 3, 1) : QDate(2017, 1, 1);
}
QString fine_mese(const QString& forma)
{
    return meseScelto.addMonths(1).addDays(-1).toString(forma);
}
void mese(FrmAllarmi* f)
{
    f->Selettore().ChkSel[2]->click();
    f->Selettore().TxtDataInit->setText(meseScelto.toString(QStringLiteral("dd-MM-yyyy")));
    f->Selettore().TxtDataEnd->setText(fine_mese(QStringLiteral("dd-MM-yyyy")));
}
void tipo(FrmAllarmi* f)
{
    f->Selettore().ChkSel[3]->click();
    scegli(f->Selettore().CmbAll, 15);
}
// A type that the wireless records also read as (their event 67, phase 1): every family's rows of it.
void tipo_tutte(FrmAllarmi* f)
{
    f->Selettore().ChkSel[3]->click();
    scegli(f->Selettore().CmbAll, 0);
}
// The alarm type that installation `impianto` reported in the month chosen: its position in the type list.
int tipo_di(int impianto)
{
    Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
    const int allarme = archivio.scalar("SELECT Allarme FROM Allarmi WHERE CodiceImpianto = ? AND DataOra BETWEEN "
                                        "? AND ? ORDER BY DataOra DESC LIMIT 1",
                                        {impianto, meseScelto.toString(QStringLiteral("yyyy-MM-dd")),
                                         fine_mese(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")})
                            .toInt();
    for (int i = 0; i < 20; ++i)
        if (kTipiAllarme[i] == allarme) return i;
    return -1;
}

// The operators of the openings (ALARM_ARCHIVE_OPERATOR): "every" is given every installation (assigned every
// Dorvo installation), "list" has an assigned list (every other Dorvo installation: the alarms of the others
// the list leaves out), "none" has no list (no Dorvo installation, as a centre's operator who sees all but a
// few). Unset: "every".
enum class Operatore { Tutte, Lista, Nessuna };
constexpr Operatore kOperatori[] = {Operatore::Tutte, Operatore::Lista, Operatore::Nessuna};
const char* nome_operatore(Operatore o)
{
    return o == Operatore::Tutte ? "every" : o == Operatore::Lista ? "list" : "none";
}
Operatore operatore_scelto()
{
    const QByteArray v = qgetenv("ALARM_ARCHIVE_OPERATOR");
    return v == "list" ? Operatore::Lista : v == "none" ? Operatore::Nessuna : Operatore::Tutte;
}

// The Dorvo installations of the registry, in code order.
QStringList impianti_dorvo()
{
    QStringList dorvo;
    Database anagraf(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    for (auto rs = anagraf.openRecordset("SELECT CodiceImp FROM Impianti WHERE Centrale LIKE 'Dorv%' ORDER BY CodiceImp");
         !rs.eof(); rs.moveNext())
        dorvo << Codice_Da_Valore(rs.field("CodiceImp"));
    return dorvo;
}

// The Dorvo installations the operator is assigned.
QStringList assegnate(Operatore o)
{
    if (o == Operatore::Nessuna) return {};
    const QStringList dorvo = impianti_dorvo();
    if (o == Operatore::Tutte) return dorvo;
    QStringList meta;
    for (int i = 0; i < dorvo.size(); i += 2) meta << dorvo[i];
    return meta;
}

// The operator chosen, of level 1.
void operatore()
{
    c_ParamOper& oper = objParamOper();
    oper.intLivello = 1;
    const QStringList lista = assegnate(operatore_scelto());
    oper.Dimensiona(int(lista.size()) + 1);
    for (int i = 0; i < lista.size(); ++i) oper.strCentAss(i, lista[i]);
}

// The key of the oldest alarm the operator's list keeps: that of the Dorvo installations they are not
// assigned left out.
qint64 piu_vecchio_visibile(Operatore o)
{
    const QStringList si = assegnate(o);
    QStringList fuori;
    for (const QString& c : impianti_dorvo())
        if (!si.contains(c)) fuori << QString::number(c.toLongLong());
    Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
    return archivio
        .scalar("SELECT IdRiga FROM Allarmi WHERE CodiceImpianto IS NULL OR CodiceImpianto NOT IN (SELECT value FROM "
                "json_each(?)) ORDER BY DataOra ASC, IdRiga ASC LIMIT 1",
                {QLatin1Char('[') + fuori.join(QLatin1Char(',')) + QLatin1Char(']')})
        .toLongLong();
}

// Drops the data folder's files (or only `solo`) from the file cache: what is clean there goes (no root needed, nothing
// else on the machine is touched).
void svuota_cache(const QString& solo)
{
    const QDir dati(platform::sys::dataFolder());
    for (const QString& nome : dati.entryList(QDir::Files)) {
        if (!solo.isEmpty() && nome != solo) continue;
        const int fd = ::open(QFile::encodeName(dati.filePath(nome)).constData(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// A figure of this process's memory from /proc/self/status (VmRSS: resident now, VmHWM: its peak), in kB.
qint64 memoria_kB(const char* voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith(voce)) return riga.mid(qsizetype(std::strlen(voce))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// What the first openings' processes held: the growth of the window's opening and the process's peak, in kB.
std::vector<std::pair<qint64, qint64>> memorie;

// What the first opening's child told beside its time: the processor time of the opening (all its threads),
// and with a trace the installation databases it read to its paint, the rows on screen and the installations
// they name.
struct Apertura {
    double cpu = 0;
    int lette = -1, righe = 0, impianti = 0;
};

// The first opening of the window in a new process of this program over the same program folder, as the
// operator's first look at the list after the start: the time the child measured. With `traccia`, the child
// writes the statements it ran to that file; with `floor`, the child runs those statements alone instead.
double prima_apertura(bool fredda, const QString& traccia = {}, const QString& floor = {}, Apertura* apertura = nullptr)
{
    if (fredda) svuota_cache();
    QProcess figlio;
    QStringList ambiente = QProcess::systemEnvironment();
    ambiente << QStringLiteral("ALARM_ARCHIVE_FIRST_OPEN=") + platform::sys::programFolder();
    if (!traccia.isEmpty()) ambiente << QStringLiteral("ALARM_ARCHIVE_TRACE=") + traccia;
    if (fredda) ambiente << QStringLiteral("ALARM_ARCHIVE_COLD=1");
    if (!floor.isEmpty()) ambiente << QStringLiteral("ALARM_ARCHIVE_SQL_FLOOR=") + floor;
    figlio.setEnvironment(ambiente);
    figlio.start(QCoreApplication::applicationFilePath(), {});
    figlio.waitForFinished(-1);
    bool ok = false;
    const QStringList uscita = QString::fromLatin1(figlio.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    const double d = uscita.value(0).toDouble(&ok);
    if (ok && floor.isEmpty()) memorie.push_back({uscita.value(1).toLongLong(), uscita.value(2).toLongLong()});
    if (ok && apertura)
        *apertura = {uscita.value(6).toDouble(), uscita.value(3).toInt(), uscita.value(4).toInt(), uscita.value(5).toInt()};
    if (!misure.fatto(ok && figlio.exitCode() == 0, QStringLiteral("the first-open process failed: %1")
                                                        .arg(QString::fromLocal8Bit(figlio.readAllStandardError()))))
        return 1e9;
    return d;
}

// The statements the first opening runs, each under its connection (in the order the connections opened)
// and its file, with its parameters written in: recorded by a first opening once, then run alone by the
// floor's processes.
struct Istruzione {
    int connessione;
    QString file;
    QByteArray sql;
};
std::vector<Istruzione> istruzioni;
std::map<sqlite3*, int> connessioni;  // each open connection by its number (a handle closed may come back)
int aperte = 0;
std::mutex tracciaMutex;  // the window may read databases on threads of its own
bool tracciaChiusa = false;  // the first screen painted: what runs after it is no part of the opening

int traccia(unsigned, void*, void* p, void*)
{
    const std::lock_guard<std::mutex> lock(tracciaMutex);
    if (tracciaChiusa) return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    sqlite3* db = sqlite3_db_handle(st);
    char* sql = sqlite3_expanded_sql(st);
    if (sql) {
        istruzioni.push_back({connessioni[db], QString::fromUtf8(sqlite3_db_filename(db, "main")), QByteArray(sql)});
        sqlite3_free(sql);
    }
    return 0;
}

int registra(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    {
        const std::lock_guard<std::mutex> lock(tracciaMutex);
        connessioni[db] = aperte++;
    }
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traccia, nullptr);
    return SQLITE_OK;
}

// The installation code of a file of the data folder that is an installation database ("12345678.mdb"); empty
// for any other file.
QString codice_file(const QString& file)
{
    const QFileInfo fi(file);
    if (fi.absolutePath() != QFileInfo(platform::sys::dataFolder()).absoluteFilePath() || fi.suffix() != QLatin1String("mdb"))
        return {};
    const QString nome = fi.completeBaseName();
    return Codice_Impianto_Valido(nome) ? nome : QString();
}

// The first opening's statements written to `file`, a line each: connection, file, statement (escaped); of
// the installation databases only those of `mostrate`, the installations the rows on screen decode with (the
// floor is what the screen needs). The installation databases the opening read are counted in `lette`.
void scrivi_istruzioni(const QString& file, const QSet<QString>& mostrate, int* lette)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    QSet<QString> impianti;
    for (const Istruzione& i : istruzioni) {
        const QString codice = codice_file(i.file);
        if (!codice.isEmpty()) {
            impianti.insert(codice);
            if (!mostrate.contains(codice)) continue;
        }
        QByteArray sql = i.sql;
        sql.replace('\\', "\\\\").replace('\n', "\\n");
        f.write(QByteArray::number(i.connessione) + '\t' + QFile::encodeName(i.file) + '\t' + sql + '\n');
    }
    *lette = int(impianti.size());
}

// In the floor's child: the first opening's statements run alone, each connection's after the one before,
// every row of every statement stepped through; the time printed alone.
int sql_da_solo(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    std::vector<Istruzione> lette;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        const QList<QByteArray> campi = riga.split('\t');
        if (campi.size() < 3) continue;
        QByteArray sql = riga.mid(campi[0].size() + campi[1].size() + 2);
        QByteArray testo;
        for (qsizetype k = 0; k < sql.size(); ++k) {
            if (sql[k] == '\\' && k + 1 < sql.size()) {
                testo += sql[k + 1] == 'n' ? '\n' : sql[k + 1];
                ++k;
            } else {
                testo += sql[k];
            }
        }
        lette.push_back({campi[0].toInt(), QFile::decodeName(campi[1]), testo});
    }
    int fallite = 0;
    QElapsedTimer t;
    t.start();
    std::map<int, sqlite3*> aperte;
    for (const Istruzione& i : lette) {
        // A statement the engine ran inside another (a table-valued pragma's) is run by that one.
        if (i.sql.startsWith("--")) continue;
        sqlite3*& db = aperte[i.connessione];
        if (!db && sqlite3_open_v2(QFile::encodeName(i.file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ++fallite;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, i.sql.constData(), int(i.sql.size()), &st, nullptr) != SQLITE_OK || !st) {
            if (++fallite == 1) std::fprintf(stderr, "%s: %s\n", i.sql.constData(), sqlite3_errmsg(db));
            continue;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
        }
        if (rc != SQLITE_DONE && ++fallite == 1) std::fprintf(stderr, "%s: %s\n", i.sql.constData(), sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    for (auto& [n, db] : aperte) sqlite3_close_v2(db);
    const double d = ms(t);
    std::printf("%.3f\n", d);
    if (fallite == 0 && !lette.empty()) return 0;
    std::fprintf(stderr, "%d of the first opening's %zu statements failed alone\n", fallite, lette.size());
    return 1;
}

// In the child: the window opened to its first screen, timed to the end of the list's first paint; the time
// printed first. Before it, what the start put on screen: the main window, painted (the fonts, the style
// and the glyphs of its texts loaded, as in the program before any archive opens), then unloaded as the
// navigation unloads it for the archive; cold, the data folder's files are dropped from the file cache after
// it. With a file named, the statements the opening ran to its paint are written there, and the installation
// databases it read are counted beside the rows on screen and the installations they decode with. Then
// (untimed) Ctrl+End takes the list to its last row, which must be the oldest alarm the operator may see.
int apri_una_volta(int argc, char** argv, const QString& cartella)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::sys::setHomeArgument(cartella);
    Apri_LogErrore();
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    operatore();
    const qint64 ultimo = piu_vecchio_visibile(operatore_scelto());
    {
        FrmMain principale;
        principale.show();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    // Cold: whatever the main window read is out of the file cache again.
    if (qEnvironmentVariableIntValue("ALARM_ARCHIVE_COLD") != 0) svuota_cache();
    const QString traccia = qEnvironmentVariable("ALARM_ARCHIVE_TRACE");
    if (!traccia.isEmpty()) sqlite3_auto_extension(reinterpret_cast<void (*)()>(registra));
    const qint64 prima = memoria_kB("VmRSS:");
    timespec cpu0 {}, cpu1 {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    QElapsedTimer t;
    t.start();
    auto f = apri();
    const double d = PrimaSchermata_Bench(f->GridAll, t);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    const double cpu = double(cpu1.tv_sec - cpu0.tv_sec) * 1e3 + double(cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    {
        const std::lock_guard<std::mutex> lock(tracciaMutex);
        tracciaChiusa = true;
    }
    const qint64 memoria = memoria_kB("VmRSS:") - prima;
    // The rows on screen and the installations they decode with.
    GrigliaAllarmi* g = f->GridAll;
    const int da = g->rowAt(0);
    int a = g->rowAt(g->viewport()->height() - 1);
    if (a < 0) a = g->model()->rowCount() - 1;
    QSet<QString> mostrate;
    for (int r = std::max(da, 0); r <= a; ++r) mostrate.insert(g->Modello()->Testo(r, 2));
    int lette = -1;
    if (!traccia.isEmpty()) scrivi_istruzioni(traccia, mostrate, &lette);
    std::printf("%.3f %lld %lld %d %d %d %.3f\n", d, memoria, memoria_kB("VmHWM:"), lette, da >= 0 ? a - da + 1 : 0,
                int(mostrate.size()), cpu);
    const bool mostrateRighe = d >= 0 && Righe_Mostrate(g);
    // The list to its end: its last row is the oldest alarm the operator may see.
    FineLista_Bench(g);
    QApplication::processEvents();
    while (!g->Modello()->Tutte_Contate()) QApplication::processEvents();
    QApplication::processEvents();
    const int r = g->currentIndex().row();
    const auto chiave = g->Modello()->Chiave(r);
    const bool fine = RigaLista_Bench(g, r) == RigheLista_Bench(g) - 1 && chiave && chiave->chiave == ultimo;
    if (!mostrateRighe) std::fprintf(stderr, "the window opened showing no alarm\n");
    if (!fine)
        std::fprintf(stderr, "Ctrl+End reached row %lld of %lld, alarm %lld, not the oldest visible alarm %lld\n",
                     RigaLista_Bench(g, r) + 1, RigheLista_Bench(g), chiave ? chiave->chiave : -1, ultimo);
    return mostrateRighe && fine ? 0 : 1;
}

// The first opening after the start, cold and warm, each beside its floor: the same statements run alone in
// a new process (each connection's after the one before), measured in turn with the window's runs. The
// goals: 150 ms cold, 100 ms warm, and 1.2 times the floor.
void prima_e_floor(Operatore operatore)
{
    qputenv("ALARM_ARCHIVE_OPERATOR", nome_operatore(operatore));
    const auto ripristina = qScopeGuard([] { qunsetenv("ALARM_ARCHIVE_OPERATOR"); });
    constexpr double kObiettivoFreddaMs = 150.0, kObiettivoCaldaMs = 100.0, kObiettivoFloor = 1.2;
    const QString traccia = QDir(platform::sys::programFolder()).filePath(QStringLiteral("first_open.sql"));
    QFile::remove(traccia);
    Apertura registrata;
    prima_apertura(false, traccia, {}, &registrata);
    misure.fatto(QFileInfo(traccia).size() > 0, QStringLiteral("the first opening's statements were not recorded"));
    std::printf("alarm_archive: first open, operator given %s: %d installation databases read for the %d rows on "
                "screen, which name %d installations\n",
                operatore == Operatore::Tutte ? "every installation" : operatore == Operatore::Lista ? "an assigned list" : "no list",
                registrata.lette, registrata.righe, registrata.impianti);
    for (const bool fredda : {true, false}) {
        const int mancatiPrima = misure.verifica.mancati;
        std::vector<double> finestra, floor, cpu;
        for (int i = 0; i < kGiri; ++i) {
            Apertura a;
            finestra.push_back(prima_apertura(fredda, {}, {}, &a));
            cpu.push_back(a.cpu);
            floor.push_back(prima_apertura(fredda, {}, traccia));
        }
        std::sort(finestra.begin(), finestra.end());
        std::sort(floor.begin(), floor.end());
        std::sort(cpu.begin(), cpu.end());
        const double m = finestra[finestra.size() / 2], f = floor[floor.size() / 2];
        const double obiettivo = fredda ? kObiettivoFreddaMs : kObiettivoCaldaMs;
        const bool ok = m <= obiettivo && m <= kObiettivoFloor * f && misure.verifica.mancati == mancatiPrima;
        misure.tutto_ok = misure.tutto_ok && ok;
        const std::string cosa = std::string(fredda ? "first open after start, cold" : "first open after start, warm") +
                                 ", operator " + nome_operatore(operatore);
        std::printf("alarm_archive: %-44s %8.1f ms (goal %.0f ms, ratio %.2f); its screen's SQL alone %.1f ms, the window "
                    "%.2f times it (goal %.1f) %s; processor %.1f ms\n",
                    cosa.c_str(), m, obiettivo, m / obiettivo, f, m / f, kObiettivoFloor,
                    ok ? "pass" : misure.verifica.mancati == mancatiPrima ? "FAIL" : "FAIL (the work was not done)",
                    cpu[cpu.size() / 2]);
        std::fflush(stdout);
    }
    QFile::remove(traccia);
}

// The figures of one archive size.
void misura(int allarmi)
{
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    QElapsedTimer preparazione;
    preparazione.start();
    const bool fatto = Dati_DaCache(QStringLiteral("alarm_archive-histories-%1").arg(allarmi), [allarmi] { prepara(allarmi); });
    std::printf("alarm_archive: %d alarms of %d installations %s in %.1f s (archive of %.1f MB)\n", allarmi, kImpianti,
                fatto ? "made" : "copied from the cache", ms(preparazione) / 1000.0,
                double(QFileInfo(Percorso_Dati(kDbAllarmi)).size()) / 1e6);
    std::fflush(stdout);
    operatore();

    // The first opening after the program starts reads every installation database its first screen names:
    // each run in a new process, the first of them with the data folder's files out of the file cache.
    for (const Operatore o : kOperatori) prima_e_floor(o);
    if (!memorie.empty()) {
        // The list view keeps a record of every row (its row header's, whatever its settings): that is most of it.
        std::sort(memorie.begin(), memorie.end());
        const auto [finestra, picco] = memorie[memorie.size() / 2];
        std::printf("alarm_archive: first open, memory: the window %.1f MB, the process's peak %.1f MB (%d alarms archived)\n",
                    double(finestra) / 1024.0, double(picco) / 1024.0, allarmi);
        memorie.clear();
    }
    if (qEnvironmentVariableIntValue("ALARM_ARCHIVE_FIRST_ONLY") != 0) return;
    riporta("open to the first screen", [] {
        QElapsedTimer t;
        t.start();
        auto f = apri();
        schermata(f.get());
        const double d = ms(t);
        misure.fatto(Righe_Mostrate(f->GridAll), QStringLiteral("the window opened showing no alarm"));
        return d;
    });
    // Installation 1234 belongs to customer 234, and its alarms (of the month chosen, of any month) have one type: the
    // type with either, and the four together, find them. Cold: the archive's pages out of the file cache,
    // the installation databases that the first screen decodes with kept (the window opened first).
    scegli_mese();
    const int tipoMese = tipo_di(1234);
    const std::pair<const char*, std::function<void(FrmAllarmi*)>> filtri[] = {
        {"one installation", installazione},
        {"one customer", cliente},
        {"one month", mese},
        {"alarm type", tipo},
        {"alarm type of every family", tipo_tutte},
        {"type and installation", [tipoMese](FrmAllarmi* f) {
             installazione(f);
             f->Selettore().ChkSel[3]->click();
             scegli(f->Selettore().CmbAll, tipoMese);
         }},
        {"type and customer", [tipoMese](FrmAllarmi* f) {
             cliente_n(f, 234);
             f->Selettore().ChkSel[3]->click();
             scegli(f->Selettore().CmbAll, tipoMese);
         }},
        {"type and month", [](FrmAllarmi* f) { mese(f); tipo_tutte(f); }},
        {"all four", [tipoMese](FrmAllarmi* f) {
             installazione(f);
             cliente_n(f, 234);
             mese(f);
             f->Selettore().ChkSel[3]->click();
             scegli(f->Selettore().CmbAll, tipoMese);
         }},
    };
    for (const auto& voce : filtri)
        for (const bool fredda : {false, true}) {
            const auto& [nome, imposta] = voce;
            const std::string cosa = std::string("filter: ") + nome + (fredda ? ", cold" : "");
            riporta(cosa.c_str(), [&voce, fredda] { return filtro(voce.second, fredda); }, kObiettivoFiltroMs);
        }
    riporta("sort by date (oldest first)", [] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        const QString primo = f->GridAll->Modello()->Testo(0, 0) + f->GridAll->Modello()->Testo(0, 1);
        emit f->GridAll->horizontalHeader()->sectionClicked(0);
        schermata(f.get());
        const double d = ms(t);
        misure.fatto(!f->GridAll->Modello()->Decrescente() && Righe_Mostrate(f->GridAll) &&
                         f->GridAll->Modello()->Testo(0, 0) + f->GridAll->Modello()->Testo(0, 1) != primo,
                     QStringLiteral("the order was not reversed"));
        return d;
    });
    QString piuVecchio;
    {
        Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        const QDateTime d = archivio.scalar("SELECT MIN(DataOra) FROM Allarmi").toDateTime();
        piuVecchio = d.toString("dd-MM-yyyy") + QLatin1Char('|') + d.toString("hh:mm");
    }
    riporta("jump to the end of the list", [piuVecchio] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        fine_lista(f.get());
        schermata(f.get());
        const double d = ms(t);
        const int r = f->GridAll->currentIndex().row();
        misure.fatto(RigaLista_Bench(f->GridAll, r) == RigheLista_Bench(f->GridAll) - 1,
                     QStringLiteral("the end reached row %1 of %2").arg(RigaLista_Bench(f->GridAll, r) + 1)
                         .arg(RigheLista_Bench(f->GridAll)));
        const QString ultimo = f->GridAll->Modello()->Testo(r, 0) + QLatin1Char('|') + f->GridAll->Modello()->Testo(r, 1);
        misure.fatto(ultimo == piuVecchio, QStringLiteral("the end reached row %1, %2, not the oldest alarm %3")
                                               .arg(r).arg(ultimo, piuVecchio));
        return d;
    });
    riporta("scrollbar dragged to the end", [] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        QScrollBar* barra = Barra_Bench(f->GridAll);
        barra->setValue(barra->maximum());
        schermata(f.get());
        const double d = ms(t);
        // The last row of the list on screen, the oldest alarm.
        const int ultima = f->GridAll->rowAt(f->GridAll->viewport()->height() - 2);
        const int r = ultima >= 0 ? ultima : f->GridAll->model()->rowCount() - 1;
        misure.fatto(RigaLista_Bench(f->GridAll, r) == RigheLista_Bench(f->GridAll) - 1 &&
                         !f->GridAll->Modello()->Testo(r, 0).isEmpty(),
                     QStringLiteral("the scrollbar at its end showed row %1 of %2").arg(RigaLista_Bench(f->GridAll, r) + 1)
                         .arg(RigheLista_Bench(f->GridAll)));
        return d;
    });
    bool contato = false;
    riporta("scrollbar to the middle of the list", [&contato] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        QScrollBar* barra = Barra_Bench(f->GridAll);
        barra->setValue(barra->maximum() / 2);
        schermata(f.get());
        const double d = ms(t);
        // The place the list gave the alarm on top of the screen, against its true place, counted once.
        const int r = f->GridAll->rowAt(0);
        const auto chiave = f->GridAll->Modello()->Chiave(r);
        if (!misure.fatto(chiave && !f->GridAll->Modello()->Testo(r, 0).isEmpty(),
                          QStringLiteral("the middle of the list showed no alarm at row %1").arg(r))) {
        } else if (!contato) {
            contato = true;
            Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
            const QVariant quando = archivio.scalar("SELECT DataOra FROM Allarmi WHERE IdRiga = ?", {chiave->chiave});
            const qint64 prima = archivio.scalar("SELECT COUNT(*) FROM Allarmi WHERE (DataOra, IdRiga) > (?, ?)",
                                                 {quando, chiave->chiave})
                                     .toLongLong();
            const qint64 riga = RigaLista_Bench(f->GridAll, r);
            std::printf("alarm_archive: the middle showed at row %lld the alarm of row %lld (%.4f%% of the list apart)\n", riga,
                        prima, 100.0 * double(std::llabs(prima - riga)) / double(RigheLista_Bench(f->GridAll)));
        }
        return d;
    });
}

// The start-up upgrade of an archive of an older release, without the indexes of the alarm types: it makes
// them once, telling it on screen when it runs long; the next start finds them. The installations' histories
// exist, as after any earlier start.
void aggiornamento(int allarmi)
{
    const QString vuoto = Percorso_Dati(QStringLiteral("storico_vuoto.mdb"));
    schema::Crea_Archivio(vuoto, schema::Archivio::Storico);
    for (int i = 1; i <= kImpianti; ++i) QFile::copy(vuoto, Percorso_Storico(QString::number(i).rightJustified(8, '0')));
    QFile::remove(vuoto);
    {
        Database archivio(Percorso_Dati(kDbAllarmi));
        QStringList nomi;
        for (auto rs = archivio.openRecordset("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%TipoLista%'");
             !rs.eof(); rs.moveNext())
            nomi << rs.text("name");
        for (const QString& n : nomi) archivio.execute(QStringLiteral("DROP INDEX \"%1\"").arg(n));
        archivio.execute("PRAGMA user_version = 1");
    }
    Dialoghi_Mostrati().clear();
    QElapsedTimer t;
    t.start();
    Aggiorna_Database();
    const double prima = ms(t);
    const bool detto = Dialoghi_Mostrati().contains(QStringLiteral("AvvisoAggiornamento"));
    Dialoghi_Mostrati().clear();
    t.restart();
    Aggiorna_Database();
    const double seconda = ms(t);
    int indici = 0;
    {
        Database archivio(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        indici = archivio.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE '%TipoLista%'").toInt();
    }
    std::printf("alarm_archive: start-up upgrade of %d alarms adding the %d type indexes %.1f s, notice %s; the next "
                "start %.1f ms%s\n",
                allarmi, indici, prima / 1000.0, detto ? "shown" : "NOT shown", seconda,
                Dialoghi_Mostrati().isEmpty() ? "" : " (notice shown AGAIN)");
    std::fflush(stdout);
    misure.fatto(indici > 0 && detto && Dialoghi_Mostrati().isEmpty(),
                 QStringLiteral("the upgrade did not add the type indexes once with its notice"));
}

// The histories of `impianti` Kest installations (four to a customer), forty alarms each, one every twelve
// hours back from 20 March 2024: two of each history fall on 10 March.
void prepara_storici(int impianti)
{
    Crea_Archivi_Mancanti();
    const QString modello = Percorso_Dati(QStringLiteral("modello_storico.mdb"));
    schema::Crea_Archivio(modello, schema::Archivio::Storico);
    {
        Database db(modello);
        platform::db::Transaction tr(db);
        for (int k = 0; k < 40; ++k)
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo) VALUES "
                       "(datetime('2024-03-20', ?), 0, ?, 'Z3-Z12-', 0, 'Kest')",
                       {QStringLiteral("-%1 hours").arg(12 * k), kTipiAllarme[k % 20]});
        tr.commit();
    }
    Database anagraf(Percorso_Dati(kDbAnagraf));
    platform::db::Transaction tr(anagraf);
    for (int c = 1; c <= (impianti + 3) / 4; ++c)
        anagraf.execute("INSERT INTO Clienti (ID, Nome) VALUES (?, ?)", {c, QStringLiteral("Cliente %1").arg(c)});
    for (int i = 1; i <= impianti; ++i) {
        const int cliente = (i - 1) / 4 + 1;
        anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, 'Kest', ?)", {i, cliente});
        const QString storico = Percorso_Storico(QString::number(i).rightJustified(8, '0'));
        QFile::copy(modello, storico);
        Database db(storico);
        db.execute("UPDATE Allarmi SET CodiceImpianto = ?, ID_Cliente = ?", {i, cliente});
    }
    tr.commit();
    QFile::remove(modello);
}

// The histories tab entered (the copy into the histories, the list of every installation).
double entra_storici(FrmAllarmi* f)
{
    QElapsedTimer t;
    t.start();
    f->SSTAllarmi->setCurrentIndex(1);
    QApplication::processEvents();
    return ms(t);
}

// The period of 10 March 2024 typed.
void giorno(FrmAllarmi* f)
{
    f->Storici().txtdadata->setText(QStringLiteral("10-03-2024"));
    f->Storici().txtdaora->setText(QStringLiteral("00:00:00"));
    f->Storici().txtadata->setText(QStringLiteral("10-03-2024"));
    f->Storici().txtaora->setText(QStringLiteral("23:59:59"));
}

// The histories chosen, over 10 March 2024, shown to their first screen.
void giorno_storici(FrmAllarmi* f)
{
    giorno(f);
    f->Storici().CmdVisualizza->click();
    QApplication::processEvents();
    (void)f->Storici().grdAllImpianto->viewport()->grab();
}

// The figures of the histories of `impianti` installations; `base` the time of all histories at the first
// number measured, for the growth.
void misura_storici(int impianti, double* base, int* impiantiBase)
{
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    QElapsedTimer preparazione;
    preparazione.start();
    const bool fatto =
        Dati_DaCache(QStringLiteral("alarm_histories-%1").arg(impianti), [impianti] { prepara_storici(impianti); });
    std::printf("alarm_archive: histories of %d installations %s in %.1f s\n", impianti,
                fatto ? "made" : "copied from the cache", ms(preparazione) / 1000.0);
    std::fflush(stdout);
    objParamOper().intLivello = 1;
    objParamOper().Dimensiona(1);
    char cosa[64];
    std::snprintf(cosa, sizeof cosa, "histories tab, %d entries", impianti + 1);
    riporta(cosa, [impianti] {
        auto f = apri();
        schermata(f.get());
        const double d = entra_storici(f.get());
        misure.fatto(f->Storici().lstImpianto->count() == impianti + 1,
                     QStringLiteral("the histories tab lists %1 entries").arg(f->Storici().lstImpianto->count()));
        return d;
    }, 100.0);
    std::vector<double> tempi;
    std::snprintf(cosa, sizeof cosa, "all %d histories, first screen", impianti);
    riporta(cosa, [&tempi] {
        auto f = apri();
        schermata(f.get());
        entra_storici(f.get());
        QElapsedTimer t;
        t.start();
        f->Storici().optImpianto->click();
        giorno(f.get());
        f->Storici().CmdVisualizza->click();
        const double d = PrimaSchermata_Bench(f->Storici().grdAllImpianto, t);
        // The screen holds the day's alarms of the first histories, newest first.
        (void)f->Storici().grdAllImpianto->viewport()->grab();
        misure.fatto(d >= 0 && Righe_Mostrate(f->Storici().grdAllImpianto) &&
                         f->Storici().grdAllImpianto->Modello()->Testo(0, 0) == QLatin1String("10-03-2024") &&
                         f->Storici().grdAllImpianto->Modello()->Testo(0, 2) == QLatin1String("00000001"),
                     QStringLiteral("the histories showed no alarm of the first installation's day (%1 %2)")
                         .arg(f->Storici().grdAllImpianto->Modello()->Testo(0, 0), f->Storici().grdAllImpianto->Modello()->Testo(0, 2)));
        tempi.push_back(d);
        return d;
    });
    // Ctrl+End over the histories of two installations and of all: one press to the last row, the oldest
    // alarm of the day of the last installation chosen, painted; then the others counted, still on it.
    for (const bool tutte : {false, true}) {
        std::snprintf(cosa, sizeof cosa, "%s histories, Ctrl+End to the last row", tutte ? "all" : "two");
        riporta(cosa, [tutte, impianti] {
            auto f = apri();
            schermata(f.get());
            entra_storici(f.get());
            f->Storici().optImpianto->click();
            if (!tutte) {
                f->Storici().lstImpianto->clearSelection();
                f->Storici().lstImpianto->item(1)->setSelected(true);
                f->Storici().lstImpianto->item(2)->setSelected(true);
            }
            giorno_storici(f.get());
            QElapsedTimer t;
            t.start();
            FineLista_Bench(f->Storici().grdAllImpianto);
            QApplication::processEvents();
            (void)f->Storici().grdAllImpianto->viewport()->grab();
            const double d = ms(t);
            // The histories between, counted from the event loop after the press (not timed): the row reached
            // stays the last.
            while (!f->Storici().grdAllImpianto->Modello()->Tutte_Contate()) QApplication::processEvents();
            QApplication::processEvents();
            const qint64 righe = RigheLista_Bench(f->Storici().grdAllImpianto);
            const qint64 riga = RigaLista_Bench(f->Storici().grdAllImpianto, f->Storici().grdAllImpianto->currentIndex().row());
            const QString codice = f->Storici().grdAllImpianto->Modello()->Testo(f->Storici().grdAllImpianto->currentIndex().row(), 2);
            const QString atteso = QString::number(tutte ? impianti : 2).rightJustified(8, '0');
            misure.fatto(righe == 2 * (tutte ? impianti : 2) && riga == righe - 1 && codice == atteso,
                         QStringLiteral("Ctrl+End reached row %1 of %2, installation %3 (expected the last of %4, %5)")
                             .arg(riga + 1).arg(righe).arg(codice).arg(2 * (tutte ? impianti : 2)).arg(atteso));
            return d;
        });
    }
    std::sort(tempi.begin(), tempi.end());
    const double mediana = tempi[tempi.size() / 2];
    if (*base <= 0) {
        *base = mediana;
        *impiantiBase = impianti;
    } else {
        const double crescita = (mediana / *base) / (double(impianti) / *impiantiBase);
        std::printf("alarm_archive: all histories at %d against %d installations: %.2f times the linear growth %s\n",
                    impianti, *impiantiBase, crescita, crescita <= 1.25 ? "pass" : "FAIL");
        misure.tutto_ok = misure.tutto_ok && crescita <= 1.25;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const QString floor = qEnvironmentVariable("ALARM_ARCHIVE_SQL_FLOOR");
    if (!floor.isEmpty()) return sql_da_solo(floor);
    const QString primaApertura = qEnvironmentVariable("ALARM_ARCHIVE_FIRST_OPEN");
    if (!primaApertura.isEmpty()) return apri_una_volta(argc, argv, primaApertura);
    AmbienteBench ambiente(argc, argv);
    Stampa_Processori("alarm_archive");
    Copia_Dizionari(QCoreApplication::applicationDirPath() + "/..");
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    bool impostato = false;
    const int scelta = qEnvironmentVariableIntValue("ALARM_ARCHIVE_N", &impostato);
    const std::vector<int> dimensioni = impostato ? (scelta > 0 ? std::vector<int>{scelta} : std::vector<int>{})
                                                  : std::vector<int>{100000, 1000000, 10000000};
    for (int n : dimensioni) {
        misura(n);
        if (qEnvironmentVariableIntValue("ALARM_ARCHIVE_FIRST_ONLY") == 0 &&
            (qEnvironmentVariableIntValue("ALARM_ARCHIVE_UPGRADE") != 0 || n >= 10000000))
            aggiornamento(n);
    }
    const int storici = qEnvironmentVariableIntValue("ALARM_HISTORIES_N", &impostato);
    const std::vector<int> numeri = impostato ? (storici > 0 ? std::vector<int>{storici} : std::vector<int>{})
                                              : std::vector<int>{1250, 2500, 5000};
    double base = 0;
    int impiantiBase = 0;
    for (int n : numeri) misura_storici(n, &base, &impiantiBase);
    return misure.ok() ? 0 : 1;
}
