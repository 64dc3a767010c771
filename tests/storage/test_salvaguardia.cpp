// The guard of a step that replaces much of an installation's database: confirmed, the step's writes stay and
// the copy goes; unconfirmed (a failure, an exception on the way), the database is put back as it was.

#include "Aiuti.h"

#include "storage/Salvaguardia.h"

#include <QFile>
#include <stdexcept>

using namespace storagetest;
using platform::db::Database;

namespace {

const QString kCodice = QStringLiteral("00000042");

class SalvaguardiaTest : public ArchiviTest {
protected:
    void SetUp() override
    {
        ArchiviTest::SetUp();
        preparaArchivi();
        registraImpianto(kCodice, "Pask");
        Database(dati(kCodice + ".mdb")).execute("UPDATE Configurazione SET CRC = 5");
    }
    QString crc() const { return valore(kCodice + ".mdb", "SELECT group_concat(CRC) FROM Configurazione").toString(); }
    void scrivi() const { Database(dati(kCodice + ".mdb")).execute("UPDATE Configurazione SET CRC = 9"); }
    bool copia() const { return QFile::exists(dati(kCodice + ".ricostruzione")); }
    bool segno() const { return QFile::exists(dati("Ricostruzione.in-corso")); }
};

TEST_F(SalvaguardiaTest, ConfirmedKeepsTheWritesAnythingElsePutsTheDatabaseBack)
{
    const QString prima = crc();
    ASSERT_EQ(prima, "5,5");
    {
        Salvaguardia g(kCodice, "Prova");
        ASSERT_TRUE(g.pronta());
        EXPECT_TRUE(copia());
        EXPECT_TRUE(segno()) << "a kill from here on leaves the mark beside the copy";
        {
            Salvaguardia altra(QStringLiteral("00000043"), "Prova");  // no database: it fails
            EXPECT_FALSE(altra.pronta());
        }
        EXPECT_TRUE(segno()) << "kept while a copy is held";
        scrivi();
        g.conferma();
    }
    EXPECT_EQ(crc(), "9,9");
    EXPECT_FALSE(copia());
    EXPECT_FALSE(segno());

    {
        Salvaguardia g(kCodice, "Prova");
        scrivi();
        Database(dati(kCodice + ".mdb")).execute("DELETE FROM Nodo_IO");
        EXPECT_TRUE(g.ripristina());
        EXPECT_EQ(crc(), "9,9");
    }
    EXPECT_EQ(conta(kCodice + ".mdb", "SELECT COUNT(*) FROM Nodo_IO"), 1);

    // Left by an exception: the destructor puts it back.
    try {
        Salvaguardia g(kCodice, "Prova");
        Database(dati(kCodice + ".mdb")).execute("UPDATE Configurazione SET CRC = 1");
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(crc(), "9,9");
    EXPECT_FALSE(copia());
    EXPECT_FALSE(segno());
    EXPECT_EQ(righeLog("Prova"), 1) << "only the guard of the installation without a database";
}

// The start undoes a rebuild only where a guard marked the folder: a kill between the mark and the copy, or
// between the copy's end and the mark's, leaves the mark alone, which the start removes touching nothing else.
TEST_F(SalvaguardiaTest, TheStartLooksForCopiesOnlyWhereAGuardMarkedTheFolder)
{
    const QString prima = crc();
    ASSERT_TRUE(QFile::copy(dati(kCodice + ".mdb"), dati(kCodice + ".ricostruzione")));
    scrivi();
    Recupera_Ricostruzioni();
    EXPECT_EQ(crc(), "9,9") << "no mark: no rebuild was under way";

    ASSERT_TRUE(QFile::remove(dati(kCodice + ".ricostruzione")));
    folder.writeFile("Dati/Ricostruzione.in-corso", "");
    Recupera_Ricostruzioni();
    EXPECT_FALSE(segno());
    EXPECT_EQ(crc(), "9,9");
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();

    {
        Salvaguardia g(kCodice, "Prova");
        ASSERT_TRUE(g.pronta());
        Database(dati(kCodice + ".mdb")).execute("UPDATE Configurazione SET CRC = 1");
        // The next start while this one still rebuilds: the copy is the guard's.
        Recupera_Ricostruzioni();
        EXPECT_TRUE(copia());
        EXPECT_TRUE(segno());
    }
    EXPECT_EQ(crc(), "9,9");
    EXPECT_FALSE(segno());
    EXPECT_NE(prima, crc());
}

TEST_F(SalvaguardiaTest, WithoutACopyTheStepDoesNotStart)
{
    Salvaguardia g(QStringLiteral("00000099"), "Prova");
    EXPECT_FALSE(g.pronta());
    EXPECT_FALSE(g.ripristina());
    EXPECT_EQ(righeLog("Prova"), 1);
}

}  // namespace
