// A listing of stored alarms of every family: each row decoded by its family, with the lookups of its own
// installation read once per listing.

#include "support/Decodifica.h"

#include "alarms/ListaAllarmi.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QFile>

using namespace decodtest;
using platform::db::Database;

namespace {

// Each test fills the system, alarm and installation databases, then runs a whole listing through
// one ContestoAllarmi and compares the text pairs. The context is passed in by the test, so a test
// decides which rows share lookups.
class ListaAllarmi : public DecodificaTest {
protected:
    void SetUp() override
    {
        DecodificaTest::SetUp();
        Crea_Archivi_Mancanti();
        Database sistema(Percorso_Dati(kDbSistema));
        // The table is emptied first, so exactly four alarm numbers have a description here. 16,
        // 67 and 77 have none: an expected text for them comes from the record, or is empty.
        sistema.execute("DELETE FROM DESC_ALARM");
        for (auto [allarme, descr] : {std::pair{19, 460}, {17, 461}, {30, 1074}, {18, 447}})
            sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr) VALUES (?, ?)", {allarme, descr});
    }
    // The code is a QVariant so that a row can also be stored with a null one. Every row gets the
    // same time, so the time cannot tell rows apart and the expected lists rely on storing order.
    void allarme(const QVariant& codice, int allarme, const QVariant& info, const QString& tipo)
    {
        Database db(Percorso_Dati(kDbAllarmi));
        db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, Tipo, Flag) VALUES (?, ?, ?, ?, ?, 0)",
                   {QStringLiteral("2024-05-01 08:00:00"), codice, allarme, info, tipo});
    }
    // The two texts of every stored alarm in key order, as one listing decodes them.
    QStringList elenco(ContestoAllarmi& contesto)
    {
        QStringList righe;
        Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        for (auto rs = db.openTable("Allarmi"); !rs.eof(); rs.moveNext()) {
            // Code, number and info go in as raw field values, since the rows hold nulls, byte
            // records and plain text; only the family is read as text.
            const TestiAllarme t = Decodifica_Allarme(contesto, rs.text("Tipo"), rs.field("CodiceImpianto"),
                                                      rs.field("Allarme"), rs.field("Info"));
            righe << t.descrizione + "|" + t.info;
        }
        return righe;
    }
};

// One context serves eleven rows of several installations, so a lookup taken from the wrong one
// would show as a wrong name, sector count or text.
TEST_F(ListaAllarmi, EveryFamilyByItsOwnInstallation)
{
    impianto("00000051", "Dorvmini");
    impianto("00000052", "Dorvmaxim");
    impianto("00000053", "Tuvio");
    impianto("00000054", "Lirne");
    impianto("00000055", "Pask");
    impianto("00000056", "Pasq");
    zonaBus("00000052", 1, 3, 5, "Porta");
    zonaIndirizzo("00000053", "0", 5, "Ingresso");
    utentePask("00000055", 7, "Anna");
    utentePask("00000056", 7, "Bruno");
    // The same bytes serve two models: with all three bytes at 255, installation 51 lists sectors
    // 1 to 12 and installation 52 lists 1 to 24.
    const QByteArray tutti = Rec({{9, 62}, {18, 255}, {19, 255}, {20, 255}}, 22);
    allarme(51, 17, tutti, "Dorvo");
    // The blanks around the family name must not matter: the row decodes as Dorvo all the same.
    allarme(52, 17, tutti, " Dorvo ");
    allarme(52, 18, Rec({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22), "Dorvo");
    // Both rows carry the family Lirnu and the bytes 06 05, so only the model of the installation
    // can separate them: 53 gives "UC0-05 Ingresso", 54 the text 593.
    allarme(53, 18, QByteArray::fromHex("0605"), "Lirnu");  // `Tuvio` kind 6: a zone
    allarme(54, 18, QByteArray::fromHex("0605"), "Lirnu");  // `Lirnu` kind 6: a fault
    // User 7 exists in both installations under different names; equal records must give Anna for
    // 55 and Bruno for 56.
    allarme(55, 67, Rec({{1, 67}, {2, 1}, {9, 7}, {12, 1}, {13, 7}}, 14), "Pask");
    allarme(56, 67, Rec({{1, 67}, {2, 1}, {9, 7}, {12, 1}, {13, 7}}, 14), "Pasq");
    allarme(56, 77, Rec({{1, 77}, {9, 1}}, 14), "Pasq");
    // Installation 57 is never created. A Kest info is already text and passes through unchanged,
    // while alarm 16 has no description, hence "|Z3-Z12-".
    allarme(57, 16, QStringLiteral("Z3-Z12-"), "Kest");
    // For a family not known to the decoder the description still comes from DESC_ALARM (19 gives
    // 460) and the info stays empty.
    allarme(57, 19, QByteArray("x"), "Altro");
    // Alarm 30 does have a description, yet a Dorvo row with a null info yields two empty texts.
    allarme(58, 30, QVariant(), "Dorvo");

    ContestoAllarmi contesto;
    const QString s12 = "1-2-3-4-5-6-7-8-9-10-11-12", s24 = s12 + "-13-14-15-16-17-18-19-20-21-22-23-24";
    const QString utente = " " + t(326) + " 1 _ _ _ " + t(969) + " 5 ";
    EXPECT_EQ(elenco(contesto),
              QStringList({t(461).toUpper() + "| " + t(611) + " " + t(326) + ":" + s12,
                           t(461).toUpper() + "| " + t(611) + " " + t(326) + ":" + s24,
                           t(447).toUpper() + "|UR103-5 Porta " + t(447),
                           t(447).toUpper() + "|UC0-05 Ingresso ",
                           t(447).toUpper() + "| " + t(593),
                           (t(716) + " " + t(646)).toUpper() + "|" + utente + "Anna " + t(1008),
                           (t(716) + " " + t(646)).toUpper() + "|" + utente + "Bruno " + t(1008),
                           t(802).toUpper() + "|",
                           "|Z3-Z12-",
                           t(460).toUpper() + "|",
                           "|"}));
}

TEST_F(ListaAllarmi, LookupsAreReadOncePerListing)
{
    impianto("00000052", "Dorvmaxim");
    zonaBus("00000052", 1, 3, 5, "Porta");
    const QByteArray zona = Rec({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22);
    allarme(52, 18, zona, "Dorvo");
    allarme(52, 18, zona, "Dorvo");
    ContestoAllarmi contesto;
    // Asking for the installation before the listing loads its lookups into the context while the
    // database still exists.
    const DatiImpianto& dati = contesto.Impianto("00000052");
    EXPECT_TRUE(dati.aperto);
    // With the database gone, the name Porta can only come from what the context already holds.
    ASSERT_TRUE(QFile::remove(Percorso_Impianto("00000052")));
    EXPECT_EQ(elenco(contesto).last(), t(447).toUpper() + "|UR103-5 Porta " + t(447));
    // A fresh context finds no database: the zone keeps its number, UR103-5, and loses only its
    // name.
    ContestoAllarmi nuovo;
    EXPECT_EQ(elenco(nuovo).last(), t(447).toUpper() + "|UR103-5 " + t(447));
    EXPECT_EQ(righeLog("FrmAllarmi.GetRecordAll"), 1);  // one line for the listing, not one per row
}

TEST_F(ListaAllarmi, CodesThatNameNoFileAndShortWirelessRecords)
{
    // A null code and one of nine digits, where installation codes have eight, must both decode
    // without a zone name.
    allarme(QVariant(), 18, Rec({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22), "Dorvo");
    allarme(123456789, 18, Rec({{9, 21}, {11, 1}, {12, 3}, {13, 5}}, 22), "Dorvo");
    // One byte shorter than the 14-byte Pask records used above: the description survives, the
    // info is empty.
    allarme(55, 18, Rec({{1, 0}}, 13), "Pask");
    ContestoAllarmi contesto;
    EXPECT_EQ(elenco(contesto), QStringList({t(447).toUpper() + "|UR103-5 " + t(447),
                                             t(447).toUpper() + "|UR103-5 " + t(447), t(447).toUpper() + "|"}));
    // One line for the codes that name no file (both read as no code), one for the missing database of
    // installation 55, one for its short record.
    EXPECT_EQ(righeLog("FrmAllarmi.GetRecordAll"), 3);
    // An empty code joined to the extension would give this name, so no database may have been
    // created under it.
    EXPECT_FALSE(QFile::exists(Percorso_Dati(".mdb")));
}

}  // namespace
