/*
 * Gives the time-programmer tests a second installation, queries on it, and a densely filled
 * programme for the first one. Realistico writes into the shared model that ProgOr_Selezione
 * returns, not into a copy, and then saves it in two steps. In the prepared mode it may instead
 * swap in a database saved earlier; it must then bring the model in memory and the log to the
 * state that the two saves would have left. Descrivi only reads a model and flattens it to text.
 */
#include "FixtureProgOr.h"

#include "platform/db/Database.h"
#include "shell/Settori.h"
#include "registry/Selezione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QFile>

#include <optional>

using platform::db::Database;
using platform::db::OpenMode;

namespace dorvotest {

void FixtureProgOr::SetUp()
{
    // The base runs first, because installation 43 is added to the environment it prepares.
    FixtureDorvo::SetUp();
    AggiungiImpianto(43, QStringLiteral("Dorvmini"), 7);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceMini), QStringLiteral("Dorvmini")));
}

void FixtureProgOr::EseguiMini(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodiceMini));
    db.execute(sql, p);
}

QVariant FixtureProgOr::ValoreMini(const QString& sql, const QVariantList& p)
{
    // Opened read-only, so a check cannot alter the database it looks at.
    Database db(Percorso_Impianto(kCodiceMini), OpenMode::ReadOnly);
    return db.scalar(sql, p);
}

ComandoRec Cmd(int tipo, const char* ora, int param, int attributo)
{
    // The record's members come in another order than the arguments: the time is last. The casts
    // are needed because brace initialisation refuses to narrow an int to qint16.
    return {qint16(tipo), qint16(param), qint16(attributo), QString::fromLatin1(ora)};
}

void FixtureProgOr::Programma_Realistico() { Realistico(false); }

void FixtureProgOr::Programma_Realistico_Preparato() { Realistico(true); }

void FixtureProgOr::Realistico(bool preparato)
{
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
    ProgrammaOrario& m = ProgOr_Selezione();
    m.intNumEnti = 3;
    ASSERT_TRUE(Imposta_NumEnti(m));
    m.intNumTotTecno = m.intNumTecno = 2;
    m.intNumTotRonde = m.intNumRonde = 2;
    m.intNumCA = m.intNumCoAccessi = 9;
    m.intAbilOraL = 1;
    m.aNumMeseOra = {10, 3, 0};
    m.aMesiOra = {Nome_Fisso16(QStringLiteral("October"), kLungMese), Nome_Fisso16(QStringLiteral("March"), kLungMese)};
    m.intSettimanaS = 1;
    m.intSettimanaL = 1;
    m.intAbilPasqua = 1;
    const char* tipi[] = {"Feriale", "Sabato", "Festivo", "Ferie", "Chiusura"};
    for (int t = 0; t < 5; ++t) m.aTipologie[t].Tipologia = Nome_Fisso16(QString::fromLatin1(tipi[t]));
    for (int e = 0; e < 3; ++e) {
        m.aEnti[e].Nomina = Nome_Fisso16(QStringLiteral("Uffici %1").arg(e + 1));
        // The first two entities get masks 0x101 and 0x102, one bit of their own plus the shared
        // bit 8; the third gets every sector.
        m.aEnti[e].Settori = e == 2 ? kTuttiSettori : (1 << e) | 0x100;
        Imposta_TipologiaSettimana(m.aSettimanaTipo[e].Dati, 5, 1 + e);
        Scrivi_Eccezione(m.aEccezioni[e].Dati, 0, {false, 0, 25, 12, 2});
        Scrivi_Eccezione(m.aEccezioni[e].Dati, 1, {false, 1, 1, 8, 1});
        Scrivi_Eccezione(m.aEccezioni[e].Dati, 2, {false, 2, 31, 8, 1});
    }
    // Slot 23 lies beyond the three entities counted above, as do rounds 13 and technical slot 19
    // beyond their counts of two. Data there shows whether whole tables are kept or just the
    // counted part.
    m.aEnti[23].Nomina = Nome_Fisso16(QStringLiteral("Ultimo"));
    m.aEnti[23].Settori = 1 << 23;
    m.aRonde[0].Nomina = Nome_Fisso16(QStringLiteral("Giro notte"));
    m.aRonde[0].Settori = 0x0F0F0F;
    m.aRonde[13].Nomina = Nome_Fisso16(QStringLiteral("Giro 14"));
    m.aTecno[0].Nomina = Nome_Fisso16(QStringLiteral("Luci"));
    Scrivi_UscitaTecno(m.aTecno[0].Dati, 0, {false, 2, 3, 5});
    Scrivi_UscitaTecno(m.aTecno[0].Dati, 3, {false, 0, 0, 5});
    m.aTecno[19].Nomina = Nome_Fisso16(QStringLiteral("Irrigazione"));
    Scrivi_UscitaTecno(m.aTecno[19].Dati, 9, {false, 1, 15, 15});
    m.aCoAccessi[0].Nomina = Nome_Fisso16(QStringLiteral("Ingresso"));
    Scrivi_LettoreAccesso(m.aCoAccessi[0].Dati, 0, {false, 1, 5});
    Scrivi_LettoreAccesso(m.aCoAccessi[0].Dati, 1, {false, 0, 5});
    m.aCoAccessi[30].Nomina = Nome_Fisso16(QStringLiteral("Magazzino"));
    Scrivi_LettoreAccesso(m.aCoAccessi[30].Dati, 9, {false, 3, 15});
    // Schedules are indexed by entity from 1, while aEnti starts at 0. The filled positions leave
    // gaps, so a command that moves to another position shows.
    for (int e = 1; e <= 3; ++e)
        for (int t = 0; t < 5; ++t) {
            m.Comando(e, t, 0) = Cmd(1, "07.30", 0, 0);
            m.Comando(e, t, 3) = Cmd(2, "18.45", 4, 2);
            m.Comando(e, t, 7) = Cmd(4, "12.05", 0x35, 2);
            // The type varies with the day type: t from 0 to 4 gives 3, 4, 5, 3, 4.
            m.Comando(e, t, 66) = Cmd(3 + t % 3, "23.59", e, 1);
            m.Comando(e, t, 67) = Cmd(8, "00.00", 0, 3);
        }
    m.aDateTemporanei[2] = {21, 3, 2};
    m.aTemporanei[2][0] = Cmd(7, "06.00", 0, 0);
    m.aTemporanei[2][5] = Cmd(6, "20.15", 0xFF, 3);
    m.aDateTemporanei[6] = {16, 12, 0};
    m.aTemporanei[6][67] = Cmd(1, "09.09", 128, 3);
    // Kept apart because these commands enter the model between the two saves, and also when no
    // save runs.
    const auto giornoCorrente = [&m] {
        m.aGiornoCorrente[1] = Cmd(5, "08.00", 2, 0);
        m.aGiornoCorrente[66] = Cmd(2, "17.00", 0, 0);
    };
    // The second save runs only if the first succeeded, but the current day's commands are set in
    // either case.
    const auto salva = [&] {
        const bool tutto = Salva_ProgOr(m, Selezione(), 0, 0);
        giornoCorrente();
        return tutto && Salva_ProgOr(m, Selezione(), 6, 2);
    };
    if (!preparato) {
        ASSERT_TRUE(salva());
        return;
    }
    // The first case saves it and keeps a copy of the database; the others take that copy in its place.
    const QString nostro = Percorso_Impianto(kCodice);
    // The copy sits beside the database, so the later rename stays within one folder.
    const QString copia = nostro + QStringLiteral(".preparato");
    // Three outcomes: empty when the callback did not run, otherwise the result of the saves it
    // made.
    std::optional<bool> salvato;
    const bool preso =
        testsupport::Copia_Preparato(QStringLiteral("FixtureProgOr-Realistico"), copia, [&](const QString& p) {
            salvato = salva();
            return *salvato && QFile::copy(nostro, p);
        });
    // The callback ran here, so this installation's own database is already saved and the copy is
    // surplus. Only the saves decide the test; a failed file copy does not.
    if (salvato) {
        QFile::remove(copia);
        ASSERT_TRUE(*salvato);
        return;
    }
    // Neither a copy nor a save was made, so the programme is saved directly.
    if (!preso) {
        ASSERT_TRUE(salva());
        return;
    }
    // QFile::rename does not overwrite an existing file, so the old database has to go first.
    ASSERT_TRUE(QFile::remove(nostro) && QFile::rename(copia, nostro));
    // The copied file holds the saved commands, but the model in memory has not been through
    // salva.
    giornoCorrente();
    // Two entries match the two Salva_ProgOr calls in salva; the two must stay in step.
    for (int i = 0; i < 2; ++i)  // what each save logs
        MemOperazione_Impianto(74, kOggettoProgOr, Selezione().strIdCliente, Selezione().strCodiceImpLog);
}

QStringList Descrivi(const ProgrammaOrario& m)
{
    QStringList out;
    // Each arg call fills the lowest marker left, so the calls must follow the order of the
    // numbers.
    out << QStringLiteral("%1 %2/%3 tot %4 %5 %6 %7 num %8 %9 %10 %11 cmd %12 giorni %13 exp %14")
               .arg(m.strTipoCentrale).arg(m.intMaxEnti).arg(m.intMaxCA).arg(m.intNumTotEnti).arg(m.intNumTotTecno)
               .arg(m.intNumTotRonde).arg(m.intNumCA).arg(m.intNumEnti).arg(m.intNumTecno).arg(m.intNumRonde)
               .arg(m.intNumCoAccessi).arg(m.intNumMaxComando).arg(m.intNumMaxGiorni).arg(m.intExpCom);
    out << QStringLiteral("mesi %1 %2 [%3] [%4] sett %5 %6 ora %7 pasqua %8")
               .arg(m.aNumMeseOra[0]).arg(m.aNumMeseOra[1]).arg(m.aMesiOra[0], m.aMesiOra[1]).arg(m.intSettimanaS)
               .arg(m.intSettimanaL).arg(m.intAbilOraL).arg(m.intAbilPasqua);
    for (const auto& t : m.aTipologie) out << QStringLiteral("tip %1 [%2]").arg(t.NumTipologia).arg(t.Tipologia);
    const auto hex = [](const QByteArray& b) { return QString::fromLatin1(b.toHex()); };
    // All 25 slots are written whatever the counts say, so leftovers beyond them show up.
    for (int i = 0; i < 25; ++i) {
        const auto& e = m.aEnti[i];
        const auto& r = m.aRonde[i];
        out << QStringLiteral("ente %1 [%2] %3 %4 | ronda %5 [%6] %7").arg(e.Numero).arg(e.Nomina).arg(e.Settori)
                   .arg(e.Presenza).arg(r.Numero).arg(r.Nomina).arg(r.Settori);
        out << QStringLiteral("tecno %1 [%2] %3").arg(m.aTecno[i].Numero).arg(m.aTecno[i].Nomina, hex(m.aTecno[i].Dati));
        out << QStringLiteral("sett %1 %2 ecc %3 %4").arg(m.aSettimanaTipo[i].NumeroEnte).arg(hex(m.aSettimanaTipo[i].Dati))
                   .arg(m.aEccezioni[i].NumeroEnte).arg(hex(m.aEccezioni[i].Dati));
    }
    for (const auto& a : m.aCoAccessi) out << QStringLiteral("acc %1 [%2] %3").arg(a.Numero).arg(a.Nomina, hex(a.Dati));
    // Every position is written, blank ones too, so a command that shifts changes the line.
    const auto lista = [](const ComandiGiorno& l) {
        QStringList s;
        for (const auto& c : l) s << QStringLiteral("%1/%2/%3/%4").arg(c.Tipo).arg(c.Param).arg(c.Attributo).arg(c.Ora);
        return s.join(' ');
    };
    // Starts at 1, as the entities of the schedules do; entry 0 is not written.
    for (std::size_t e = 1; e < m.aComandi.size(); ++e)
        for (int t = 0; t < 5; ++t) out << QStringLiteral("cmd %1.%2 %3").arg(e).arg(t).arg(lista(m.aComandi[e][t]));
    for (std::size_t d = 1; d < m.aTemporanei.size(); ++d)
        out << QStringLiteral("temp %1 %2-%3 e%4 %5").arg(d).arg(m.aDateTemporanei[d].Giorno).arg(m.aDateTemporanei[d].Mese)
                   .arg(m.aDateTemporanei[d].IndiceEnte).arg(lista(m.aTemporanei[d]));
    return out;
}

}  // namespace dorvotest
