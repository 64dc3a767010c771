// The Kest store without a window: the central-unit page and the stored status read from the installation
// database, and every read that cannot be taken whole given as nothing and logged under its caller.

#include "FixtureKest.h"

#include "families/kest/stores/StoreKest.h"
#include "storage/Percorsi.h"

#include <QFile>

#include <functional>

using namespace kesttest;

namespace {

// Left empty on purpose: it gives these tests a suite name of their own. GoogleTest builds a new
// fixture object for each test, so nothing a test keeps in the object reaches the next one.
class StoreKest : public FixtureKest {};

TEST_F(StoreKest, ThePageAndTheStatusReadAsStored)
{
    // Neighbouring fields get different values, such as ErrBatt 1 beside ErrBus 0, so that a
    // reader mixing up two columns fails.
    Esegui("UPDATE Centrale SET Buzzer = 2, Masking = NULL, TempoDiAlla = 12, Ritardo = 7, AND1 = 35, AND2 = 0, "
           "Stato = 4, ErrBatt = 1, ErrBus = 0");
    // Only zone 3 is changed. It must come back at index 2, while zone 2 at index 1 stays as the
    // untouched row to compare with.
    Esegui("UPDATE Zone SET TipoIngresso = 8, Gong = 1, Settore = NULL, InAllarme = 1, StEscluso = 1 WHERE Zona = 3");
    Esegui("UPDATE Inseritori SET Tipo = 7 WHERE rowid = (SELECT MIN(rowid) FROM Inseritori)");
    Esegui("UPDATE Uscite SET Prog = 5, Stato = 1 WHERE Sigla = 'TC1'");

    const auto c = Leggi_CentraleKest(kCodice, "P");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->buzzer.toInt(), 2);
    EXPECT_TRUE(c->masking.isNull()) << "a Null setting stays Null for the page to show its default";
    EXPECT_EQ(c->tempoAllarme.toInt(), 12);
    EXPECT_EQ(c->ritardo, 7);
    EXPECT_EQ(c->and1, 35);

    const auto zone = Leggi_ZoneKest(kCodice, "P");
    ASSERT_TRUE(zone);
    // ASSERT rather than EXPECT, because the lines below index the vector and would read past its
    // end if it were short.
    ASSERT_GE(zone->size(), 10u);
    EXPECT_EQ((*zone)[2].zona, 3);
    EXPECT_EQ((*zone)[2].tipo, 8);
    EXPECT_TRUE((*zone)[2].gong);
    EXPECT_TRUE((*zone)[2].settore.isNull());
    EXPECT_FALSE((*zone)[1].gong);

    const auto inseritori = Leggi_InseritoriKest(kCodice, "P");
    ASSERT_TRUE(inseritori);
    ASSERT_EQ(inseritori->size(), 4u);
    EXPECT_EQ(inseritori->front().toInt(), 7);

    const auto uscite = Leggi_UsciteKest(kCodice, "P");
    ASSERT_TRUE(uscite);
    // Found by Sigla, so the test does not depend on the order of the outputs; the check after it
    // keeps end() from being dereferenced.
    const auto tc1 = std::find_if(uscite->begin(), uscite->end(), [](const UscitaKestRec& u) { return u.sigla == "TC1"; });
    ASSERT_NE(tc1, uscite->end());
    EXPECT_EQ(tc1->prog, 5);

    const auto stato = Leggi_CentraleStatoKest(kCodice, "P");
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->stato, 4);
    EXPECT_TRUE(stato->errBatt);
    EXPECT_FALSE(stato->errBus);
    const auto zs = Leggi_ZoneStatoKest(kCodice, "P");
    ASSERT_TRUE(zs);
    // The status record gives the zone number as text, where the page record gives it as an
    // integer.
    EXPECT_EQ((*zs)[2].zona, "3");
    EXPECT_TRUE((*zs)[2].allarme);
    EXPECT_TRUE((*zs)[2].esclusa);
    EXPECT_FALSE((*zs)[1].esclusa);
    const auto us = Leggi_UsciteStatoKest(kCodice, "P");
    ASSERT_TRUE(us);
    EXPECT_EQ(us->size(), uscite->size());
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(StoreKest, AReadThatCannotBeTakenWholeGivesNothing)
{
    // One way to spoil the database: guasto is the SQL that does it, letto tells whether the read
    // still gives a value, and perche is text that the log line must contain.
    struct Caso {
        const char* guasto;
        // Reduced to a bool so that readers returning different record types fit in one table.
        std::function<bool()> letto;
        const char* perche;
    };
    const auto centrale = [] { return Leggi_CentraleKest(kCodice, "Guasto").has_value(); };
    // Null is refused in Ritardo, Sigla and TipoIngresso, although the test above accepts it in
    // Masking and Settore: only some columns may be empty.
    const Caso casi[] = {
        {"UPDATE Centrale SET Ritardo = NULL", centrale, "Ritardo is Null"},
        {"UPDATE Centrale SET AND2 = 'x'", centrale, "AND2 is not a number"},
        {"DELETE FROM Centrale", centrale, "Centrale has no row"},
        {"DELETE FROM Centrale", [] { return Leggi_CentraleStatoKest(kCodice, "Guasto").has_value(); }, "Centrale has no row"},
        {"UPDATE Uscite SET Sigla = NULL WHERE Sigla = 'TC2'", [] { return Leggi_UsciteKest(kCodice, "Guasto").has_value(); },
         "Sigla is Null"},
        {"DELETE FROM Zone WHERE Zona = 10", [] { return Leggi_ZoneKest(kCodice, "Guasto").has_value(); },
         "the page ten"},
        {"UPDATE Zone SET TipoIngresso = NULL WHERE Zona = 10", [] { return Leggi_ZoneKest(kCodice, "Guasto").has_value(); },
         "TipoIngresso is Null"},
        {"DELETE FROM Inseritori WHERE rowid = (SELECT MAX(rowid) FROM Inseritori)",
         [] { return Leggi_InseritoriKest(kCodice, "Guasto").has_value(); }, "fewer than four"},
        {"ALTER TABLE Zone DROP COLUMN Aperto", [] { return Leggi_ZoneStatoKest(kCodice, "Guasto").has_value(); }, "Aperto"},
        {"DROP TABLE Uscite", [] { return Leggi_UsciteStatoKest(kCodice, "Guasto").has_value(); }, "Uscite"},
    };
    const QString sano = Percorso_Impianto(kCodice) + ".sano";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.guasto);
        // Checked before the damage, so that a later failure can only come from this case's SQL
        // and not from what an earlier case left behind.
        ASSERT_TRUE(c.letto()) << "the sound table reads";
        // QFile::copy does not overwrite, so this works on the second and later cases only because
        // the rename at the end of the loop takes the copy away.
        ASSERT_TRUE(QFile::copy(Percorso_Impianto(kCodice), sano));
        Esegui(c.guasto);
        EXPECT_FALSE(c.letto());
        // The log grows from case to case, so only its last line belongs to this one. Skipping
        // empty parts keeps a final newline from becoming that last line.
        const QStringList righe = LogErrori().split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_TRUE(righe.back().contains("Guasto")) << righe.back().toStdString();
        EXPECT_TRUE(righe.back().contains(c.perche)) << righe.back().toStdString();
        // The spoiled file has to go first, because QFile::rename fails when the target exists.
        ASSERT_TRUE(QFile::remove(Percorso_Impianto(kCodice)));
        ASSERT_TRUE(QFile::rename(sano, Percorso_Impianto(kCodice)));
    }
}

TEST_F(StoreKest, ThePageIsSavedWholeOrNotAtAll)
{
    // The alarm time is not set here; the value kept in tempo below shows later that the save left
    // it alone.
    SalvaCentraleKest v;
    v.tipo = "Kest";
    v.buzzer = 3;
    v.masking = 0;
    v.ritardo = "9";
    v.and1 = 0x21;
    v.prog = {{"TC1", 6}, {"RELEB", 1}};
    v.primaZona = 1;
    v.righeZone = 10;
    // Each of the first three zones differs in one field: zone 1 in nc_no, zone 2 in gong, zone 3
    // in type 8 instead of 1. A row written to the wrong zone would therefore show.
    for (int i = 0; i < 10; ++i) v.zone.push_back({i == 0, 0, i == 1, false, qint16(i == 2 ? 8 : 1)});
    v.inseritori = {6, 7, 8, 8};
    const QString tempo = Valore("SELECT TempoDiAlla FROM Centrale").toString();

    // A write refused on the last table leaves every table as it was.
    Esegui("CREATE TRIGGER guasto BEFORE UPDATE ON Inseritori BEGIN SELECT RAISE(ABORT, 'disco guasto'); END");
    // In SQLite, ABORT undoes only the statement that failed. Ritardo and Prog can keep their old
    // values after it only if the save rolls back what it had already written to the other tables.
    EXPECT_FALSE(Salva_CentraleKest(kCodice, v));
    EXPECT_NE(Valore("SELECT Ritardo FROM Centrale").toInt(), 9);
    EXPECT_NE(Valore("SELECT Prog FROM Uscite WHERE Sigla = 'TC1'").toInt(), 6);
    EXPECT_EQ(RigheErrore("FrmCentrale.CmdSalva_Click"), 1);
    // While the trigger exists, any update of a row in Inseritori fails, so the good save below
    // needs it gone.
    Esegui("DROP TRIGGER guasto");

    // The zone list still holds ten entries; the row count alone is enough to have the save
    // refused.
    v.righeZone = 11;
    EXPECT_FALSE(Salva_CentraleKest(kCodice, v)) << "more zones than the page's ten";
    v.righeZone = 10;
    ASSERT_TRUE(Salva_CentraleKest(kCodice, v));
    // Read back through the store's own readers, so that saving and reading must agree on columns
    // and order. The delay was given as the text "9" and comes back as the number 9.
    const auto c = Leggi_CentraleKest(kCodice, "P");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->buzzer.toInt(), 3);
    EXPECT_EQ(c->masking.toInt(), 0);
    EXPECT_EQ(c->tempoAllarme.toString(), tempo) << "an alarm time not chosen stays as stored";
    EXPECT_EQ(c->ritardo, 9);
    EXPECT_EQ(c->and1, 0x21);
    const auto uscite = Leggi_UsciteKest(kCodice, "P");
    ASSERT_TRUE(uscite);
    for (const UscitaKestRec& u : *uscite) {
        if (u.sigla == "TC1") {
            EXPECT_EQ(u.prog, 6);
        } else if (u.sigla == "RELEB") {
            EXPECT_EQ(u.prog, 1);
        }
    }
    const auto zone = Leggi_ZoneKest(kCodice, "P");
    ASSERT_TRUE(zone);
    EXPECT_TRUE((*zone)[0].nc_no);
    EXPECT_TRUE((*zone)[1].gong);
    EXPECT_EQ((*zone)[2].tipo, 8);
    EXPECT_EQ((*zone)[2].settore.toInt(), 0);
    const auto inseritori = Leggi_InseritoriKest(kCodice, "P");
    ASSERT_TRUE(inseritori);
    EXPECT_EQ((*inseritori)[1].toInt(), 7);
    EXPECT_EQ((*inseritori)[3].toInt(), 8);
}

}  // namespace
