/*
 * Moves the communicator programming between the tables NumTel, Modem and Zone and the
 * installation's shared working record. Loading fills that record in place and also returns a
 * snapshot of it with the row keys; saving needs that same snapshot, since it finds the rows by
 * its keys and detects edits in channels and codes by comparing against it. Row order therefore
 * has to stay as loaded between the two calls. The rest turns codes, zone types and protocol
 * numbers into the labels of the window and the printout, and reads the printout's data straight
 * from the database.
 */
#include "families/dorvo/stores/DatiTelModemDorvo.h"

#include "common/Dizionario.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "storage/Percorsi.h"
#include "shell/Vocabolario.h"

#include <algorithm>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {

constexpr int kNumeri = 6;
constexpr int kCanali = 8;
constexpr int kSurCesa = 8;
constexpr int kCesa = 49;

QString col(const char* radice, int i) { return QLatin1String(radice) + QString::number(i); }

// The default stands for a database Null alone; a stored text that is not a number converts to 0,
// not to `nullo`.
qint16 intero(const QVariant& v, qint16 nullo) { return v.isNull() ? nullo : qint16(v.toLongLong()); }

// Marked as not returning, so callers use it as a guard and run on below it with the condition
// settled.
[[noreturn]] void errore(const QString& testo) { throw platform::PlatformError(3265, testo); }

// Gives exactly `n` characters: shorter text is filled with blanks on the right, longer text is
// cut.
QString riempi(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

}  // namespace

// Serves two callers: the load reads these columns, and the save accepts no other name for its
// UPDATE. A column added for the window has to be added here or saving it fails.
QStringList Colonne_ModemDorvo()
{
    QStringList c{"Rete",     "TRit",       "TPausa",     "Sel",       "Abil",    "AbilRing", "NumRing",
                  "AbiRisp",  "NRisp",      "NumVoc",     "AbiTest",   "TipoTest", "AbiChCicl", "TipoChCicl",
                  "RipChCicl", "Ciclica",   "TTFVers",    "Backup",    "Proto"};
    for (int k = 1; k <= kCanali; ++k) c << col("Canale", k);
    for (int k = 1; k <= kSurCesa; ++k) c << col("SurCesa", k);
    for (int k = 1; k <= kCesa; ++k) c << col("Cesa", k);
    return c;
}

CaricoModemDorvo Carica_ModemDorvo(const QString& codice)
{
    // Into the object of the installation, which the window that loads it holds.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    // A reference into the shared state, so each assignment below is at once visible to whoever
    // else holds that state.
    RecordComunicatore& r = Comunicazione(*stato);
    // Cleared before the database is opened, so that a failed open does not leave another load's
    // values in the record.
    r.Azzera();
    CaricoModemDorvo out;
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);

    Recordset tel = db.openRecordset(QStringLiteral("SELECT * FROM NumTel ORDER BY %1").arg(db.keyColumn("NumTel")));
    if (tel.eof()) errore(QStringLiteral("NumTel has no rows"));
    const QString chiaveTel = db.keyColumn("NumTel");
    // With fewer than six rows the remaining entries keep their reset values, and `righeNumeri`
    // tells the save how many entries have a row behind them.
    for (int i = 0; i < kNumeri && !tel.eof(); ++i, tel.moveNext()) {
        NumTelRec& n = r.aNumTel[size_t(i)];
        const QString numero = tel.text(QStringLiteral("Numero"));
        // Blank and "FF" both become the bare "FF", while a real number is brought to 20
        // characters: "12345" gets 15 blanks after it.
        n.Numero = numero.trimmed().isEmpty() || numero.trimmed() == QLatin1String("FF") ? QStringLiteral("FF")
                                                                                          : riempi(numero, 20);
        n.Protocollo = intero(tel.field(QStringLiteral("Protocollo")), 0);
        // Any stored value other than 0 counts as set and is normalised to 1.
        for (int k = 0; k < kClassiEvento; ++k)
            Flag_Classe(n, k) = intero(tel.field(QLatin1String(Colonna_Classe(k))), 0) != 0 ? 1 : 0;
        // Kept at the same index as the number, because the save addresses the row by this key and
        // not by its position.
        out.chiaviNumeri[size_t(i)] = tel.integer(chiaveTel);
        out.righeNumeri = i + 1;
    }

    // The row with the lowest key is the one used; the save picks it again with MIN over the same
    // key.
    Recordset modem = db.openRecordset(QStringLiteral("SELECT * FROM Modem ORDER BY %1 LIMIT 1").arg(db.keyColumn("Modem")));
    if (modem.eof()) errore(QStringLiteral("Modem has no row"));
    for (const QString& c : Colonne_ModemDorvo()) {
        // Checked apart from the value, since a missing column is an error while a Null in an
        // existing one is accepted and gets a default below.
        if (!modem.hasField(c)) errore(QStringLiteral("Modem has no column %1").arg(c));
        out.modem.insert(c, modem.field(c));
    }
    // Column names count from 1 and the arrays from 0, so `Canale1` lands in entry 0; the code
    // columns below follow the same shift.
    for (int k = 0; k < kCanali; ++k) r.aPriorita[size_t(k)].Canale = intero(out.modem.value(col("Canale", k + 1)), 0);
    for (int j = 0; j < kClassiEvento; ++j) r.aClassiEvento[size_t(j)] = Leggi_Dizionario(352 + j);
    // Sized one longer than the 49 columns; the loop fills entries 0 to 48 and the last one stays
    // 0.
    r.aCodiciCesa = QVector<qint16>(kCesa + 1, 0);
    for (int k = 0; k < kCesa; ++k) r.aCodiciCesa[k] = intero(out.modem.value(col("Cesa", k + 1)), 255);
    for (int k = 0; k < kSurCesa; ++k) r.aSurCesa[size_t(k)] = intero(out.modem.value(col("SurCesa", k + 1)), 255);
    // One bit per telephone number, lowest bit first: a stored 5 (binary 101) marks the first and
    // third numbers. A Null reads as 0 and marks none.
    const qint64 ciclica = out.modem.value(QStringLiteral("Ciclica")).toLongLong();
    for (int i = 0; i < kNumeri; ++i) r.aCiclica[size_t(i)] = qint16((ciclica >> i) & 1);

    const QString chiaveZone = db.keyColumn("Zone");
    // The key is selected under a fixed alias, so the loop can read it whatever the key column of
    // the table is called.
    Recordset zone = db.openRecordset(
        QStringLiteral("SELECT %1 AS Chiave_, Zona, Seriale, Nodo, Descrizione, TipoIngresso, Codici FROM Zone "
                       "WHERE TipoIngresso IN (%2) ORDER BY Seriale, Nodo, Zona")
            .arg(chiaveZone, QLatin1String(kTipiZoneCodici)));
    for (; !zone.eof(); zone.moveNext()) {
        ZonaCodiceRec z;
        z.Zona = zone.text(QStringLiteral("Zona"));
        z.Seriale = zone.text(QStringLiteral("Seriale"));
        z.Nodo = qint16(zone.integer(QStringLiteral("Nodo")));
        z.Descrizione = riempi(zone.text(QStringLiteral("Descrizione")), 16);
        z.TipoIngresso = qint16(zone.integer(QStringLiteral("TipoIngresso")));
        z.Codici = intero(zone.field(QStringLiteral("Codici")), 255);
        r.aZoneCodici << z;
        // Appended in step with `aZoneCodici`: entry z of both lists is the same zone, which the
        // save relies on.
        out.chiaviZone << zone.integer(QStringLiteral("Chiave_"));
    }
    // Without a reporting zone the list still gets one placeholder, with code -1. It has no key in
    // `chiaviZone`, so the save skips it.
    if (r.aZoneCodici.isEmpty()) {
        ZonaCodiceRec vuota;
        vuota.Codici = -1;
        r.aZoneCodici << vuota;
    }
    // Copied last, so that the snapshot includes everything filled in above, the placeholder too.
    out.record = r;
    return out;
}

// Stops at the end of the table, so the list can be shorter than `righe`; with `righe` at 0 or
// below it is empty.
QStringList Numeri_ModemDorvo(const QString& codice, int righe)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT Numero FROM NumTel ORDER BY %1").arg(db.keyColumn("NumTel")));
    QStringList numeri;
    for (int i = 0; i < righe && !rs.eof(); ++i, rs.moveNext()) numeri << rs.text(QStringLiteral("Numero"));
    return numeri;
}

std::optional<int> Canale_Doppio(const RecordComunicatore& r)
{
    for (int i = 1; i < kCanali; ++i) {
        const qint16 c = r.aPriorita[size_t(i)].Canale;
        // `c & (c - 1)` is 0 for a single bit, so channels with no class or with several at once
        // are passed over. With classes 4, 1, 4 the third channel finds the first one equal and
        // the result is 3.
        if (c <= 0 || (c & (c - 1)) != 0 || c > 128) continue;
        for (int j = 0; j < i; ++j)
            if (r.aPriorita[size_t(j)].Canale == c) return i + 1;
    }
    return std::nullopt;
}

void Salva_ModemDorvo(const QString& codice, const CaricoModemDorvo& caricato, const RecordComunicatore& r,
                      const ModificheModemDorvo& m)
{
    Database db(Percorso_Impianto(codice));
    platform::db::Transaction t(db);

    // Capped at six, the length of the number, key and record arrays indexed below.
    const int numeri = std::min(m.intMaxTelefoni, kNumeri);
    // Tested before the first UPDATE: a number without a loaded row has no key to be written
    // under.
    if (caricato.righeNumeri < numeri)
        errore(QStringLiteral("NumTel has %1 rows, %2 numbers are saved").arg(caricato.righeNumeri).arg(numeri));
    const QString chiaveTel = db.keyColumn("NumTel");
    for (int i = 0; i < numeri; ++i) {
        const NumTelRec& n = r.aNumTel[size_t(i)];
        // The number text comes from the window's labels, not from the record, whose copy is
        // padded to 20 characters.
        QVariantList p{m.numeri[size_t(i)].isEmpty() ? QStringLiteral("FF") : m.numeri[size_t(i)], n.Protocollo};
        QString set = QStringLiteral("Numero = ?, Protocollo = ?");
        // Column names go into the statement text and values into `p`; both must grow in the same
        // order, with the row key last for the WHERE.
        for (int k = 0; k < kClassiEvento; ++k) {
            set += QStringLiteral(", %1 = ?").arg(QLatin1String(Colonna_Classe(k)));
            p << Flag_Classe(n, k);
        }
        p << caricato.chiaviNumeri[size_t(i)];
        db.execute(QStringLiteral("UPDATE NumTel SET %1 WHERE %2 = ?").arg(set, chiaveTel), p);
    }

    // Starts from the operator's columns and adds the channels and codes that differ from the
    // snapshot; an entry of the same name is replaced. A third channel changed from 4 to 8 adds
    // `Canale3` = 8.
    QVariantMap modem = m.modem;
    for (int k = 0; k < kCanali; ++k)
        if (r.aPriorita[size_t(k)].Canale != caricato.record.aPriorita[size_t(k)].Canale)
            modem.insert(col("Canale", k + 1), r.aPriorita[size_t(k)].Canale);
    for (int k = 0; k < kSurCesa; ++k)
        if (r.aSurCesa[size_t(k)] != caricato.record.aSurCesa[size_t(k)]) modem.insert(col("SurCesa", k + 1), r.aSurCesa[size_t(k)]);
    // An entry beyond the end of the snapshot counts as changed, and the bound of 49 leaves out
    // the extra last entry, which has no column.
    for (int k = 0; k < kCesa && k < r.aCodiciCesa.size(); ++k)
        if (k >= caricato.record.aCodiciCesa.size() || r.aCodiciCesa[k] != caricato.record.aCodiciCesa[k])
            modem.insert(col("Cesa", k + 1), r.aCodiciCesa[k]);
    const QStringList ammesse = Colonne_ModemDorvo();
    // With nothing changed the statement would have an empty SET list, so it is left out
    // altogether.
    if (!modem.isEmpty()) {
        QStringList set;
        QVariantList p;
        for (auto it = modem.cbegin(); it != modem.cend(); ++it) {
            // The names become part of the SQL text, where they cannot be bound as parameters, so
            // each must be a known column. The throw comes before the commit.
            if (!ammesse.contains(it.key())) errore(QStringLiteral("%1 is not a communicator column").arg(it.key()));
            set << it.key() + QStringLiteral(" = ?");
            p << it.value();
        }
        const QString chiave = db.keyColumn("Modem");
        db.execute(QStringLiteral("UPDATE Modem SET %1 WHERE %2 = (SELECT MIN(%2) FROM Modem)").arg(set.join(QStringLiteral(", ")), chiave), p);
    }

    // Pairs keys and codes by index, so the zones must not be reordered after loading. The bound
    // on `chiaviZone` is what keeps the placeholder out.
    for (int z = 0; z < caricato.chiaviZone.size() && z < r.aZoneCodici.size(); ++z)
        if (r.aZoneCodici[z].Codici != caricato.record.aZoneCodici[z].Codici)
            db.execute(QStringLiteral("UPDATE Zone SET Codici = ? WHERE %1 = ?").arg(db.keyColumn("Zone")),
                       {r.aZoneCodici[z].Codici, caricato.chiaviZone[z]});
    t.commit();
}

namespace {
using testo_dizionario::T;
}  // namespace

// Each row carries its entry number, which need not be its position in the list: with 2 sectors,
// entry 41 directly follows entry 18. Callers must index the codes by `voce`.
QVector<RigaCodice> Righe_CodiciCesa(int settori, bool stampa)
{
    const QString uc = QStringLiteral(" UC"), ur = QStringLiteral(" UR");
    QVector<RigaCodice> r{{0, Leggi_Dizionario(353)},
                          {1, Leggi_Dizionario(355)},
                          {2, Leggi_Dizionario(354)},
                          {3, Leggi_Dizionario(356)},
                          {4, Leggi_Dizionario(357)},
                          {5, T(359) + uc},
                          {6, T(359) + ur},
                          {7, T(596) + uc},
                          {8, T(596) + ur},
                          {9, T(595) + uc},
                          {10, T(595) + ur},
                          {11, T(352) + QLatin1Char(' ') + T(566)},
                          {12, T(352) + uc},
                          {13, T(352) + ur},
                          {14, T(352) + QLatin1Char(' ') + T(82)},
                          {15, T(756)},
                          {16, T(118) + QLatin1Char(' ') + T(kTestoImpiantoIntero)}};
    // Sector 1 is entry 17 and sector 24 entry 40, just below the fixed entry 41; the clamp keeps
    // sector rows from running into it, and a negative count gives none.
    for (int s = 1; s <= std::clamp(settori, 0, 24); ++s)
        r.push_back({16 + s, T(118) + QLatin1Char(' ') + T(271) + QLatin1Char(' ') + QString::number(s)});
    r.push_back({41, T(611)});
    r.push_back({42, T(stampa ? 757 : 647)});
    r.push_back({43, T(112)});
    r.push_back({44, T(373)});
    return r;
}

QString Etichetta_SurCesa(int k) { return Leggi_Dizionario(352 + k); }

// With `ff` false a 255 is shown as "255".
QString Testo_Codice(int codice, bool ff) { return ff && codice == 255 ? QStringLiteral("FF") : QString::number(codice); }

std::optional<qint16> Leggi_Codice(const QString& testo)
{
    const QString t = testo.toUpper();
    // Compared before trimming, so " F" counts as no code while "F " falls through to the number
    // test and is refused. Lower case is accepted.
    if (t.isEmpty() || t == QLatin1String("F") || t == QLatin1String(" F") || t == QLatin1String("FF")) return 255;
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    // A typed "255" is refused like any number above 99; that value is reached through the "F"
    // forms or an empty text.
    if (!ok || v < 0 || v > 99) return std::nullopt;
    return qint16(v);
}

QString Indirizzo_ZonaCodice(int seriale, int nodo, const QString& zona)
{
    return (seriale == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(seriale) +
           QStringLiteral("%1").arg(nodo, 2, 10, QLatin1Char('0')) + QLatin1Char('-') + zona;
}

// This grouping must agree with the type lists in Leggi_StampaProtoDorvo, which are indexed by the
// tab returned here, and with `kTipiZoneCodici`, their union.
int Scheda_ZonaCodice(int tipo)
{
    switch (tipo) {
    case 1: case 2: case 3: case 4: case 7: return 0;
    case 12: return 1;
    case 14: return 2;
    case 11: return 3;
    case 16: return 4;
    default: return -1;
    }
}

QString Classe_ZonaCodice(int tipo)
{
    // Indexed by tab number, so its order follows Scheda_ZonaCodice.
    static constexpr int kClassi[] = {353, 354, 355, 606, 357};
    const int s = Scheda_ZonaCodice(tipo);
    return s < 0 ? QString() : T(kClassi[s]);
}

QString Nome_Protocollo(int numero)
{
    switch (numero) {
    case 1: return QStringLiteral("ADF");
    case 2: return QStringLiteral("S1400");
    case 3: return QStringLiteral("C200B");
    case 4: return QStringLiteral("SRIE");
    case 5: return QStringLiteral("STEL");
    case 6: return QStringLiteral("SRTC");
    case 9: return QStringLiteral("IDP");
    case 10: return QStringLiteral("DGF");
    default: return {};
    }
}

StampaProtoDorvo Leggi_StampaProtoDorvo(const QString& codice, int tabella, int schedaZone, int settori)
{
    Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
    auto modem = db.openRecordset(QStringLiteral("SELECT * FROM Modem ORDER BY %1 LIMIT 1").arg(db.keyColumn("Modem")));
    if (modem.eof()) throw platform::PlatformError(3021, QStringLiteral("Modem has no row"));
    StampaProtoDorvo s;
    for (int k = 0; k < kCanali; ++k) s.canali[size_t(k)] = modem.integer(col("Canale", k + 1));
    s.ttf = modem.text(QStringLiteral("TTFVers"));
    // The higher bits of the column are masked off: a stored 35 is protocol 3.
    s.proto = int(modem.integer(QStringLiteral("Proto")) & 31);
    // Fills at most one code table; for another protocol, or protocol 3 with neither table open,
    // the lists keep their defaults.
    if (s.proto == 3 && tabella == 1) {
        for (const RigaCodice& c : Righe_CodiciCesa(settori, true)) s.generali.push_back({c, modem.integer(col("Cesa", c.voce + 1))});
    } else if (s.proto == 3 && tabella == 2) {
        // Entries 0 to 4 match the tabs and entry 5 takes the types of all of them; a tab number
        // outside 0 to 5 is clamped to the nearest.
        static constexpr const char* kTipi[] = {"1, 2, 3, 4, 7", "12", "14", "11", "16", kTipiZoneCodici};
        auto zone = db.openRecordset(QStringLiteral("SELECT * FROM Zone WHERE TipoIngresso IN (%1) ORDER BY %2")
                                         .arg(QLatin1String(kTipi[std::clamp(schedaZone, 0, 5)]), db.keyColumn("Zone")));
        for (; !zone.eof(); zone.moveNext())
            s.zone.push_back({int(zone.integer(QStringLiteral("Seriale"))), int(zone.integer(QStringLiteral("Nodo"))),
                              int(zone.integer(QStringLiteral("TipoIngresso"))), int(zone.integer(QStringLiteral("Codici"))),
                              zone.text(QStringLiteral("Zona")), zone.text(QStringLiteral("Descrizione"))});
    } else if (s.proto == 6) {
        for (int k = 0; k < kSurCesa; ++k) s.surCesa[size_t(k)] = modem.integer(col("SurCesa", k + 1));
    }
    return s;
}
