// What the programming windows read of the registry row besides its stamps, and every model's codes and
// keys part.

#include "Ambiente.h"

#include "programming/RigaImpianto.h"
#include "registry/CodiciAccesso.h"
#include "shell/Descrittore.h"
#include "storage/Percorsi.h"

#include <QFile>

namespace {

using RigaImpianto = AmbienteCodici;

// One row is registered, then both lookups are asked for its code and for a code that has no row.
TEST_F(RigaImpianto, ReadsTheGradesCodeOfItsOwnRowOnly)
{
    Impianto(QStringLiteral("Lirne"), QStringLiteral("345678"), QStringLiteral("456789"), true);
    const auto codici = Codici_Registro(kCodice, QStringLiteral("TeleSorvegl"));
    ASSERT_TRUE(codici);
    // The code set up third comes back only when the column name read above is also the one passed
    // to decryption.
    EXPECT_EQ(Decifra_CodiceAccesso(codici->accesso, kCodice, QStringLiteral("TeleSorvegl")), QStringLiteral("456789"))
        << "the stored form of the column asked for";
    EXPECT_EQ(codici->utente2.toInt(), 1);
    EXPECT_TRUE(Codice_Registrato(kCodice));

    const QString altro = QStringLiteral("00000043");
    // A missing row is an ordinary answer here, empty or false, and raises nothing.
    EXPECT_FALSE(Codici_Registro(altro, QStringLiteral("CodInstalla")));
    EXPECT_FALSE(Codice_Registrato(altro));
}

TEST_F(RigaImpianto, AnUnreadableRegistryIsAnErrorNotAnEmptyRow)
{
    Impianto(QStringLiteral("Dorvmini"));
    // Asserted because with the file still there the reads below could succeed and prove nothing.
    ASSERT_TRUE(QFile::remove(Percorso_Dati(kDbAnagraf)));
    EXPECT_ANY_THROW(Codici_Registro(kCodice, QStringLiteral("CodInstalla")));
    EXPECT_ANY_THROW(Codice_Registrato(kCodice)) << "a code would pass as free when the registry cannot be read";
}

// A family whose descriptor names no part would leave its keys page without a grid, a store or steps.
TEST(PartiAttivatori, EveryModelHasItsKeysPageAndItsSteps)
{
    for (const char* modello : {"Kest", "Dorvmini", "Dorvmaxim", "Lirna", "Lirne", "Lirni", "Tuvio", "Pask", "Pasq"}) {
        const QString m = QLatin1String(modello);
        const AttivatoriModello& p = Attivatori_Di(Famiglia_Modello(m), m);
        EXPECT_TRUE(p.pannelloChiavi) << modello;
        EXPECT_TRUE(p.passiCaricoChiavi && p.passiScaricoChiavi) << modello;
        // A model with senzaFili set may lack these three functions; any other needs all of them.
        EXPECT_TRUE(p.senzaFili || (p.caricaChiavi && p.salvaChiavi && p.stampaChiavi)) << modello;
        // Equality checks both directions: steps present without the flag fail just as the flag
        // without steps does.
        EXPECT_EQ(p.lettori, bool(p.passiCaricoLettori)) << modello;
        EXPECT_EQ(p.lettori, bool(p.pannelloLettori)) << modello;
    }
    // With no family the lookup still returns a descriptor, but one whose keys panel is unset.
    EXPECT_FALSE(Attivatori_Di(famNessuna, QString()).pannelloChiavi);
}

}  // namespace
