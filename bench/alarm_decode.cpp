// A decoded listing of 100,000 stored alarms of every family, spread over 60 installations: the time to read
// the archive and decode each row's description and information, with each installation's lookups read
// once. Goal: 1 s per 100,000 rows on a release build. Every row must be read and decoded to a description.
#include "ImpiantoBench.h"
#include "alarms/ListaAllarmi.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using platform::db::Database;

namespace {

constexpr int kAllarmi = 100000;
constexpr int kImpianti = 60;
constexpr double kObiettivoMs = 1000.0;

// Positions count from 1, as p - 1 shows: {9, 21} puts 21 into r[8]. Positions not listed stay
// zero, and each must lie between 1 and `lunghezza`.
QByteArray record(std::initializer_list<std::pair<int, int>> posizioni, int lunghezza)
{
    QByteArray r(lunghezza, '\0');
    for (auto [p, v] : posizioni) r[p - 1] = char(v);
    return r;
}

// `modello` picks the database created for an installation, while `tipo` is stored with each alarm
// and handed to the decoder. `record` must not be empty, since the fill takes an index modulo its
// size.
struct Famiglia {
    const char* modello;
    const char* tipo;
    std::vector<QByteArray> record;
};

}  // namespace

int main(int argc, char** argv)
{
    // Declared before the application object, so the temporary folder is removed only after that
    // object is gone.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QCoreApplication app(argc, argv);
    platform::sys::setHomeArgument(home.path());
    Apri_LogErrore();
    Crea_Archivi_Mancanti();
    Copia_Dizionari(QCoreApplication::applicationDirPath() + "/..");
    Carica_Dizionario_File(QStringLiteral("English.dic"));

    const std::vector<Famiglia> famiglie = {
        {"Dorvmaxim", "Dorvo",
         {record({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22), record({{9, 61}, {11, 1}, {12, 2}, {14, 2}, {15, 129},
                                                                   {16, 4}, {20, 5}}, 22),
          record({{9, 60}, {11, 1}, {12, 1}, {13, 3}, {14, 5}, {16, 2}, {17, 20}, {18, 3}}, 22)}},
        {"Dorvmini", "Dorvo", {record({{9, 62}, {18, 255}, {19, 255}, {20, 255}}, 22), record({{9, 55}, {11, 1}, {12, 5}}, 22)}},
        {"Lirne", "Lirnu", {record({{1, 1}, {2, 0x15}}, 2), record({{1, 7}, {2, 0x52}}, 2)}},
        {"Tuvio", "Lirnu", {record({{1, 9}, {2, 6}, {3, 5}}, 3), record({{1, 4}, {2, 0xA6}}, 3)}},
        {"Pask", "Pask", {record({{1, 67}, {2, 1}, {9, 7}, {12, 5}, {13, 7}}, 14), record({{1, 21}, {2, 0}, {9, 2}, {10, 3}, {11, 1}}, 14)}},
        {"Pasq", "Pasq", {record({{1, 70}, {2, 1}, {9, 3}, {11, 1}, {12, 7}, {13, 4}}, 14)}},
    };
    for (int i = 0; i < kImpianti; ++i) {
        const Famiglia& f = famiglie[size_t(i) % famiglie.size()];
        // The code is i + 1 padded to eight digits, so i = 0 gives "00000001". The alarms below
        // store the same number as impianto + 1; the two must agree for a row to find its
        // installation's database.
        const QString codice = QStringLiteral("%1").arg(i + 1, 8, 10, QChar('0'));
        Crea_ImpiantoBench(Percorso_Impianto(codice), QLatin1String(f.modello));
    }
    {
        Database db(Percorso_Dati(kDbAllarmi));
        // One transaction around all the inserts; otherwise SQLite would commit each of the
        // 100,000 rows on its own.
        platform::db::Transaction tr(db);
        // Installations take turns row by row, and the record changes once per full round. With k
        // = 127: installation index 7 (code 8), family 7 % 6 = 1 (Dorvmini), record 127 / 60 % 2 =
        // 0, Allarme 16 + 7 = 23. Indexing the record by k alone would tie an installation to one
        // record, because 60 is a multiple of 2 and 3.
        for (int k = 0; k < kAllarmi; ++k) {
            const int impianto = k % kImpianti;
            const Famiglia& f = famiglie[size_t(impianto) % famiglie.size()];
            db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, Tipo, Flag) VALUES (?, ?, ?, ?, ?, 0)",
                       {QStringLiteral("2024-05-01 08:00:00"), impianto + 1, 16 + k % 20, f.record[size_t(k / kImpianti) % f.record.size()],
                        QLatin1String(f.tipo)});
        }
        tr.commit();
    }

    // The fill is left out of the time; opening the archive, the sorted query and the closing of
    // both objects are in it.
    QElapsedTimer t;
    t.start();
    qint64 caratteri = 0;
    int righe = 0, senzaTesto = 0;
    {
        // One context serves the whole loop, since a fresh one for each row would lose the lookups
        // already read.
        ContestoAllarmi contesto;
        Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImpianto, Allarme, Info, Tipo FROM Allarmi ORDER BY DataOra DESC"));
        for (; !rs.eof(); rs.moveNext(), ++righe) {
            const TestiAllarme testi = Decodifica_Allarme(contesto, rs.text(QStringLiteral("Tipo")), rs.field(QStringLiteral("CodiceImpianto")),
                                                          rs.field(QStringLiteral("Allarme")), rs.field(QStringLiteral("Info")));
            caratteri += testi.descrizione.size() + testi.info.size();
            // A description of blanks alone counts as missing; an empty information text does not.
            if (testi.descrizione.trimmed().isEmpty()) ++senzaTesto;
        }
    }
    const double totale = double(t.nsecsElapsed()) / 1e6;
    // With no rows this floating-point division yields infinity, and `fatto` is false anyway.
    const double per100k = totale * 100000.0 / righe;
    std::printf("decoded alarm listing: %d rows in %.1f ms (%lld characters)\n", righe, totale, caratteri);
    // The row count guards against a short read passing as a fast one.
    const bool fatto = righe == kAllarmi && senzaTesto == 0;
    const bool ok = fatto && per100k <= kObiettivoMs;
    std::printf("per 100,000 rows: %.1f ms; goal %.0f ms; ratio to the goal %.2f; %d of %d rows decoded to a "
                "description: %s\n",
                per100k, kObiettivoMs, per100k / kObiettivoMs, righe - senzaTesto, kAllarmi,
                ok ? "pass" : fatto ? "FAIL" : "FAIL (the work was not done)");
    return ok ? 0 : 1;
}
