// Time-programming store: the week (`WeekJob`), the job chains (`ChainJob`) and the switches of `Centrale`,
// and the Tuvio lists of areas and time-programmable outputs.

#include "families/progor/ProgOrCatene.h"

#include "storage/AccessoDb.h"

using namespace accessodb;

namespace {

// The order decides which rows survive the limit in PaskDbJobGet: chain 0 comes first, then chain
// 1, each by job number. A negative `catena` drops the filter and reads all chains.
Recordset righe_job(Database& db, qint16 catena)
{
    const QString ordine = QStringLiteral("JobChain, JobIdn");
    if (catena >= 0) return db.openTable(QStringLiteral("ChainJob"), QStringLiteral("JobChain = ?"), {catena}, ordine);
    return db.openTable(QStringLiteral("ChainJob"), {}, {}, ordine);
}

// The cap is 40 although the image has 41 entries, so its last entry is neither loaded nor saved.
// A limit of 0 or less lets the loops run zero times.
int limite_job(qint16 limite) { return std::min<int>(limite, kJobMassimi); }

QString testo_riga(const Recordset& rs, const char* colonna)
{
    QString t;
    Testo(rs, colonna, t);
    return t.trimmed();
}

// Each day to its own row (`DayIdn`), days 1 to the array's last index; a missing day's row is added.
void scrivi_settimana(Database& db, const QList<qint16>& settimana)
{
    const int ultimo = int(settimana.size()) - 1;
    // Days count from 1 and array entries from 0: with the usual 8 entries `ultimo` is 7, day 1
    // takes entry 0, day 7 takes entry 6, and entry 7 is not written.
    for (int giorno = 1; giorno <= ultimo; ++giorno) {
        Recordset rs = Righe(db, "WeekJob", QStringLiteral("DayIdn = ?"), {giorno});
        if (rs.eof()) {
            rs.addNew();
            Imposta(rs, "DayIdn", giorno);
        } else {
            rs.edit();
        }
        Imposta(rs, "DayType", settimana[giorno - 1]);
        rs.update();
    }
}

// Leaves `JobChain` and `JobIdn` alone. The callers set that key themselves, and imposta_job
// likewise writes just the six other columns.
void leggi_job(const Recordset& rs, PaskJobRec& r)
{
    r.JobTask = Int16(rs, "JobTask");
    r.JobHour = Int16(rs, "JobHour");
    r.JobMinute = Int16(rs, "JobMinute");
    r.JobParam1 = Int16(rs, "JobParam1");
    r.JobParam2 = Int16(rs, "JobParam2");
    r.JobParam3 = Int16(rs, "JobParam3");
}

void imposta_job(Recordset& rs, const PaskJobRec& r)
{
    Imposta(rs, "JobTask", r.JobTask);
    Imposta(rs, "JobHour", r.JobHour);
    Imposta(rs, "JobMinute", r.JobMinute);
    Imposta(rs, "JobParam1", r.JobParam1);
    Imposta(rs, "JobParam2", r.JobParam2);
    Imposta(rs, "JobParam3", r.JobParam3);
}

// The row of one job, positioned for its write: found and in edit, or added with its key.
Recordset riga_job(Database& db, qint16 catena, qint16 job, PaskJobRec* letto)
{
    // The caller must still set the columns and call update(). When the row is new, `letto` keeps
    // what the caller put in it, so a block save then starts from zeros instead of stored values.
    Recordset rs = Righe(db, "ChainJob", QStringLiteral("JobChain = ? AND JobIdn = ?"), {catena, job});
    if (rs.eof()) {
        rs.addNew();
        Imposta(rs, "JobChain", catena);
        Imposta(rs, "JobIdn", job);
    } else {
        if (letto) leggi_job(rs, *letto);
        rs.edit();
    }
    return rs;
}

// Each job of the image to its own row (`JobChain`, `JobIdn`), added when missing; a cleared entry names no
// job and writes nothing, and with `catena` 0 or more only that chain's jobs are written.
void scrivi_job(Database& db, const ImmagineJobPask& j, qint16 catena, qint16 limite)
{
    righe_job(db, catena);  // a table that cannot be read fails the save, also with nothing to write
    // The limit counts image entries, not job numbers: with 24, entries 24 to 39 are skipped even
    // if filled. Rows of jobs absent from the image stay in the table, as nothing is deleted here.
    for (int i = 0; i < limite_job(limite); ++i) {
        const PaskJobRec& r = j[i];
        if (r.JobChain < 0 || r.JobIdn < 0 || (catena >= 0 && r.JobChain != catena)) continue;
        Recordset rs = riga_job(db, r.JobChain, r.JobIdn, nullptr);
        imposta_job(rs, r);
        rs.update();
    }
}

void scrivi_selfing(Database& db, const PaskSelfingRec& r)
{
    Recordset rs = Righe(db, "Centrale");
    // Raised inside the caller's transaction, so in the combined saves a missing row also stops
    // the week and the jobs from being stored.
    if (rs.eof()) Fallisci(3021, QStringLiteral("The installation has no central-unit row"));
    rs.edit();
    Imposta(rs, "ProgOrario", r.ProgOrario);
    Imposta(rs, "Preavviso", r.Preavviso);
    rs.update();
}

}  // namespace

void PaskChainClearImage(ImmaginiProgOrPask& img)
{
    for (int i = 0; i < kCateneMassime; ++i) img.aPaskChain[i] = PaskChainNew();
}

void PaskDbChainGetImage(ImmaginiProgOrPask& img, const QStringList& nomi)
{
    PaskChainClearImage(img);
    auto& c = img.aPaskChain;
    // The chain number is the position in the list. Three names fill entries 0 to 2, while entry 3
    // keeps number 0 and an empty name, so an unused entry shows by its name, not by its number.
    for (int i = 0; i < kCateneMassime && i < nomi.size(); ++i) c[size_t(i)] = {qint16(i), nomi[i]};
}

// Chain names come from the caller's list and not from a table, so there is nothing to write and
// the call succeeds for any arguments.
bool PaskDbChainSaveImage(const QString&, qint16) { return true; }

bool PaskDbWeekGet(const QString& codice, QList<qint16>& settimana)
{
    // The caller's array is zeroed before the store is opened: a day without a row reads as 0, and
    // the earlier contents are gone even when the read fails.
    settimana.fill(0);
    const int ultimo = settimana.size() - 1;
    // An array of one entry or none has no room for a day, which counts as success here, whereas
    // PaskDbWeekEdit refuses the same array.
    if (ultimo <= 0) return true;
    return Esegui("PaskDbWeekGet", codice, false, [&](Database& db) {
        for (Recordset rs = Righe(db, "WeekJob"); !rs.eof(); rs.moveNext()) {
            const qint16 giorno = Int16(rs, "DayIdn");
            // Rows numbered outside 1 to `ultimo` are ignored, which also keeps the index in
            // range. Day 3 goes to entry 2; if a day had two rows, the later one read would win.
            if (giorno >= 1 && giorno <= ultimo) settimana[giorno - 1] = Int16(rs, "DayType");
        }
    });
}

bool PaskDbWeekEdit(const QString& codice, const QList<qint16>& settimana)
{
    if (settimana.size() <= 1) return false;
    return Esegui("PaskDbWeekEdit", codice, true, [&](Database& db) { scrivi_settimana(db, settimana); });
}

void PaskJobClearImage(ImmaginiProgOrPask& img)
{
    for (int i = 0; i < kJobMassimi; ++i) img.aPaskJob[i] = PaskJobNew();
}

std::optional<qint16> PaskDbJobGetImage(const QString& codice, ImmaginiProgOrPask& img, qint16 catena, qint16 limite)
{
    return PaskDbJobGet(codice, catena, limite, img.aPaskJob);
}

std::optional<qint16> PaskDbJobGet(const QString& codice, qint16 catena, qint16 limite, ImmagineJobPask& j)
{
    for (int i = 0; i < kJobMassimi; ++i) j[i] = PaskJobNew();
    qint16 n = 0;
    const bool ok = Esegui("PaskDbJobGetImage", codice, false, [&](Database& db) {
        // Entries are filled without gaps, so a position says nothing about the job: if chain 0
        // has no row for job 3, its job 4 lands in entry 2. Look jobs up by their key, as
        // WwJobFind does.
        for (Recordset rs = righe_job(db, catena); !rs.eof() && n < limite_job(limite); rs.moveNext()) {
            PaskJobRec& r = j[n];
            r.JobChain = Int16(rs, "JobChain");
            r.JobIdn = Int16(rs, "JobIdn");
            leggi_job(rs, r);
            ++n;
        }
    });
    if (!ok) return std::nullopt;
    return n;
}

bool PaskDbJobSaveImage(const QString& codice, const ImmaginiProgOrPask& img, qint16 catena, qint16 limite)
{
    return Esegui("PaskDbJobSaveImage", codice, true, [&](Database& db) { scrivi_job(db, img.aPaskJob, catena, limite); });
}

std::optional<PaskSelfingRec> PaskDbSelfingGet(const QString& codice)
{
    PaskSelfingRec r = PaskSelfingNew();
    const bool ok = Esegui("PaskDbSelfingGet", codice, false, [&](Database& db) {
        const Recordset rs = Righe(db, "Centrale");
        // Failing here lets the caller tell a missing row from a row whose two switches are both
        // 0.
        if (rs.eof()) Fallisci(3021, QStringLiteral("Centrale has no row"));
        r.ProgOrario = Int16(rs, "ProgOrario");
        r.Preavviso = Int16(rs, "Preavviso");
    });
    if (!ok) return std::nullopt;
    return r;
}

bool PaskDbSelfingEdit(const QString& codice, const PaskSelfingRec& r)
{
    return Esegui("PaskDbSelfingEdit", codice, true, [&](Database& db) { scrivi_selfing(db, r); });
}

bool PaskDbProgOrSave(const QString& codice, const ImmaginiProgOrPask& img, const PaskSelfingRec* selfing,
                      const QList<qint16>& settimana,
                      qint16 limite)
{
    if (settimana.size() <= 1) return false;
    return Esegui("PaskDbProgOrSave", codice, true, [&](Database& db) {
        // With a null `selfing` the `Centrale` table is not touched, so an installation without
        // these switches needs nothing from it.
        if (selfing) scrivi_selfing(db, *selfing);
        scrivi_settimana(db, settimana);
        scrivi_job(db, img.aPaskJob, -1, limite);
    });
}

bool PaskDbProgOrSaveBlocco(const QString& codice, const PaskSelfingRec* selfing, const QList<qint16>* settimana,
                            qint16 primaCatena, qint16 ultimaCatena, const std::function<void(PaskJobRec&)>& job)
{
    // A null week means the block carries none and is fine; a week too short to hold a day is
    // refused before the store is opened.
    if (settimana && settimana->size() <= 1) return false;
    return Esegui("PaskDbProgOrSaveBlocco", codice, true, [&](Database& db) {
        if (selfing) scrivi_selfing(db, *selfing);
        if (settimana) scrivi_settimana(db, *settimana);
        // Both bounds are included: chains 0 to 2 give 3 x 8 = 24 rows. A last chain below the
        // first writes no job.
        for (qint16 c = primaCatena; c <= ultimaCatena; ++c)
            for (qint16 n = 1; n <= kJobPerCatena; ++n) {
                PaskJobRec r = PaskJobNew();
                r.JobChain = c;
                r.JobIdn = n;
                Recordset rs = riga_job(db, c, n, &r);
                // The callback sees the stored values, so it may change some fields and leave the
                // others as they were. A chain or job number it alters is not written, since the
                // row's key is already fixed.
                job(r);
                imposta_job(rs, r);
                rs.update();
            }
    });
}

// Address 0 has five outputs, codes 0 to 4; addresses 1 to 4 have four each, codes 5 to 20.
// Address 3, output 2 gives 5 + 4 * 2 + 1 = 14.
qint16 TuvioOutIndex(qint16 indirizzo, qint16 uscita)
{
    if (indirizzo == 0 && uscita >= 1 && uscita <= 5) return qint16(uscita - 1);
    if (indirizzo >= 1 && indirizzo <= 4 && uscita >= 1 && uscita <= 4)
        return qint16(5 + 4 * (indirizzo - 1) + (uscita - 1));
    return -1;
}

QString TuvioAreaText(qint16 maschera)
{
    QString t;
    if (maschera <= 0) return t;
    // Higher bits drop out without notice: 257 (bits 0 and 8) gives " 1", and 256 gives the empty
    // text.
    for (int n = 0; n < 8; ++n)
        if (maschera & (1 << n)) t += QLatin1Char(' ') + QString::number(n + 1);
    return t;
}

QStringList TuvioDbAreaGetListDesc(const QString& codice)
{
    QStringList l;
    Esegui("TuvioDbAreaGetListDesc", codice, false, [&](Database& db) {
        // A blank name still gets its entry, so the position in the list stays the position of the
        // row.
        for (Recordset rs = Righe(db, "Settori"); !rs.eof(); rs.moveNext()) l << testo_riga(rs, "Nomina");
    });
    return l;
}

UsciteTuvio TuvioDbOutputGetListDesc(const QString& codice, qint16 tipo)
{
    UsciteTuvio u;
    Esegui("TuvioDbOutputGetListDesc", codice, false, [&](Database& db) {
        Recordset rs = tipo < 0 ? Righe(db, "Uscite") : Righe(db, "Uscite", QStringLiteral("Tipo = ?"), {tipo});
        for (; !rs.eof(); rs.moveNext()) {
            // An output outside the known addresses is listed with the code "-1" and not skipped,
            // which keeps codes and descriptions in step entry by entry.
            u.codici << QString::number(TuvioOutIndex(Int16(rs, "Indirizzo"), Int16(rs, "Num_Uscita")));
            u.descrizioni << testo_riga(rs, "Descrizione");
        }
    });
    return u;
}
