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
};

TEST_F(SalvaguardiaTest, ConfirmedKeepsTheWritesAnythingElsePutsTheDatabaseBack)
{
    const QString prima = crc();
    ASSERT_EQ(prima, "5,5");
    {
        Salvaguardia g(kCodice, "Prova");
        ASSERT_TRUE(g.pronta());
        EXPECT_TRUE(copia());
        scrivi();
        g.conferma();
    }
    EXPECT_EQ(crc(), "9,9");
    EXPECT_FALSE(copia());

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
    EXPECT_TRUE(righeLog().isEmpty()) << righeLog().join('\n').toStdString();
}

TEST_F(SalvaguardiaTest, WithoutACopyTheStepDoesNotStart)
{
    Salvaguardia g(QStringLiteral("00000099"), "Prova");
    EXPECT_FALSE(g.pronta());
    EXPECT_FALSE(g.ripristina());
    EXPECT_EQ(righeLog("Prova"), 1);
}

}  // namespace
