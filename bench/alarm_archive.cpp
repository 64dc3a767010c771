// The alarm archive window over 10^6 and then 10^7 received alarms of 2,000 installations of every family
// (1,000 customers, an alarm every minute or so): opening the window to its first screen of decoded rows,
// each filter of the selection frame (installation, customer, a month, alarm type, all four together) to
// its first screen, reversing the order by date, and the jump to the end of the list (Ctrl+End). Goal
// 200 ms each; each figure is the median of five runs, every run on a window opened afresh. The first
// opening of each size, which reads the installation databases its first screen names, is printed on its
// own; the later ones find those lookups kept, as the databases have not changed. ALARM_ARCHIVE_N names one
// size instead of both. Each archive is made once into the benchmarks' cache folder (CacheBench.h).
#include "AmbienteBench.h"
#include "CacheBench.h"
#include "ImpiantoBench.h"
#include "alarms/FrmAllarmi.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/StatoRegistro.h"
#include "storage/StatoArchivi.h"
#include "shell/Dizionario.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using platform::db::Database;

namespace {

constexpr int kImpianti = 2000;
constexpr int kClienti = 1000;
constexpr int kGiri = 5;
constexpr double kObiettivoMs = 200.0;

bool tutto_ok = true;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void riporta(const char* cosa, const std::function<double()>& misura)
{
    std::vector<double> t;
    for (int i = 0; i < kGiri; ++i) t.push_back(misura());
    std::sort(t.begin(), t.end());
    const double m = t[t.size() / 2];
    const bool ok = m <= kObiettivoMs;
    tutto_ok = tutto_ok && ok;
    std::printf("alarm_archive: %-44s %8.1f ms (goal %.0f ms, ratio %.2f) %s\n", cosa, m, kObiettivoMs,
                m / kObiettivoMs, ok ? "pass" : "FAIL");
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
    platform::db::Transaction tr(archivio);
    archivio.execute(QStringLiteral(
        "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo, Flag) "
        "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1 - 1), "
        "a(k, imp) AS (SELECT k, (k * 7919) % %2 + 1 FROM n) "
        "SELECT datetime('2017-01-01', '+' || (a.k * 31) || ' seconds'), a.imp, t.Allarme, m.Record, "
        "(a.imp - 1) % %3 + 1, m.Tipo, 1 FROM a JOIN Modelli m ON m.i = a.imp % %4 JOIN Tipi t ON t.i = a.k % 20")
                         .arg(allarmi)
                         .arg(kImpianti)
                         .arg(kClienti)
                         .arg(modelli.size()));
    for (const QString& sql : indici) archivio.execute(sql);
    tr.commit();
}

// Ctrl+End on the list, as the keyboard sends it.
void fine_lista(FrmAllarmi* f)
{
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(f->GridAll, &premuto);
}

// Opens the frame, sets the boxes with `imposta` (each picks through the control), then times the
// confirmation to the first screen of the filtered list.
double filtro(const std::function<void(FrmAllarmi*)>& imposta)
{
    auto f = apri();
    schermata(f.get());
    f->CmdSelezione->click();
    imposta(f.get());
    QElapsedTimer t;
    t.start();
    f->CmdConferma->click();
    schermata(f.get());
    const double d = ms(t);
    if (f->GridAll->Modello()->Numero_Allarmi() == 0) std::printf("alarm_archive: the filter found nothing\n");
    return d;
}

void scegli(QComboBox* c, int pos)
{
    c->setCurrentIndex(pos);
    emit c->activated(pos);
}

void installazione(FrmAllarmi* f)
{
    f->ChkSel[0]->click();
    scegli(f->CmbSel[0], 1234);
}
void cliente(FrmAllarmi* f)
{
    f->ChkSel[1]->click();
    scegli(f->CmbSel[1], 567);
}
void mese(FrmAllarmi* f)
{
    f->ChkSel[2]->click();
    f->TxtDataInit->setText(QStringLiteral("01-03-2017"));
    f->TxtDataEnd->setText(QStringLiteral("31-03-2017"));
}
void tipo(FrmAllarmi* f)
{
    f->ChkSel[3]->click();
    scegli(f->CmbAll, 15);
}

// The figures of one archive size.
void misura(int allarmi)
{
    Registro().reset();
    StatoArchivi().reset();
    QElapsedTimer preparazione;
    preparazione.start();
    const bool fatto = Dati_DaCache(QStringLiteral("alarm_archive-%1").arg(allarmi), [allarmi] { prepara(allarmi); });
    std::printf("alarm_archive: %d alarms of %d installations %s in %.1f s (archive of %.1f MB)\n", allarmi, kImpianti,
                fatto ? "made" : "copied from the cache", ms(preparazione) / 1000.0,
                double(QFileInfo(Percorso_Dati(kDbAllarmi)).size()) / 1e6);
    std::fflush(stdout);
    // An operator of level 1 with every Dorvo installation assigned.
    c_ParamOper& oper = objParamOper();
    oper.intLivello = 1;
    QStringList dorvo;
    {
        Database anagraf(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        for (auto rs = anagraf.openRecordset("SELECT CodiceImp FROM Impianti WHERE Centrale LIKE 'Dorv%' ORDER BY CodiceImp");
             !rs.eof(); rs.moveNext())
            dorvo << Codice_Da_Valore(rs.field("CodiceImp"));
    }
    oper.Dimensiona(int(dorvo.size()) + 1);
    for (int i = 0; i < dorvo.size(); ++i) oper.strCentAss(i, dorvo[i]);

    {
        // The very first opening reads every installation database the first screen names; later ones find
        // the lookups of the databases that have not changed.
        QElapsedTimer t;
        t.start();
        auto f = apri();
        schermata(f.get());
        std::printf("alarm_archive: %-44s %8.1f ms (each installation database read once)\n",
                    "first open of the size", ms(t));
    }
    riporta("open to the first screen", [] {
        QElapsedTimer t;
        t.start();
        auto f = apri();
        schermata(f.get());
        return ms(t);
    });
    riporta("filter: one installation", [] { return filtro(installazione); });
    riporta("filter: one customer", [] { return filtro(cliente); });
    riporta("filter: one month", [] { return filtro(mese); });
    riporta("filter: alarm type", [] { return filtro(tipo); });
    riporta("filter: all four", [] {
        return filtro([](FrmAllarmi* f) {
            installazione(f);
            cliente(f);
            mese(f);
            tipo(f);
        });
    });
    riporta("sort by date (oldest first)", [] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        emit f->GridAll->horizontalHeader()->sectionClicked(0);
        schermata(f.get());
        return ms(t);
    });
    riporta("jump to the end of the list", [] {
        auto f = apri();
        schermata(f.get());
        QElapsedTimer t;
        t.start();
        fine_lista(f.get());
        schermata(f.get());
        return ms(t);
    });
    riporta("jump to the end, 1,000 pages down", [] {
        auto f = apri();
        schermata(f.get());
        for (int i = 0; i < 1000; ++i) f->GridAll->Modello()->fetchMore({});
        QElapsedTimer t;
        t.start();
        fine_lista(f.get());
        schermata(f.get());
        return ms(t);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    AmbienteBench ambiente(argc, argv);
    Copia_Dizionari(QCoreApplication::applicationDirPath() + "/..");
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    const int scelta = qEnvironmentVariableIntValue("ALARM_ARCHIVE_N");
    const std::vector<int> misure = scelta > 0 ? std::vector<int>{scelta} : std::vector<int>{1000000, 10000000};
    for (int n : misure) misura(n);
    return tutto_ok ? 0 : 1;
}
