// What the programming windows read of the registry row, and every model's codes and keys part.

#include "Ambiente.h"

#include "families/Descrittore.h"
#include "platform/db/Database.h"
#include "programming/RigaImpianto.h"
#include "registry/CodiciAccesso.h"
#include "storage/Percorsi.h"

#include <QFile>

namespace {

class RigaImpianto : public AmbienteCodici {
protected:
    void Registro(const QString& sql, const QVariantList& p = {})
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute(sql, p);
    }
};

TEST_F(RigaImpianto, ReadsThePagesStampsAndTheGradesCodeOfItsOwnRowOnly)
{
    Impianto(QStringLiteral("Lirne"), QStringLiteral("345678"), QStringLiteral("456789"), true);
    Registro(QStringLiteral("UPDATE Impianti SET UpChiavi = ?, DownChiavi = NULL WHERE CodiceImp = 42"),
             {QStringLiteral("2026-03-04 05:06:07")});

    const auto timbri = Timbri_Pagina(kCodice, QStringLiteral("UpChiavi"), QStringLiteral("DownChiavi"));
    ASSERT_TRUE(timbri);
    EXPECT_EQ(timbri->first.toString(), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_TRUE(timbri->second.isNull()) << "a page never downloaded has no stamp";

    const auto codici = Codici_Registro(kCodice, QStringLiteral("TeleSorvegl"));
    ASSERT_TRUE(codici);
    EXPECT_EQ(Decifra_CodiceAccesso(codici->accesso, kCodice, QStringLiteral("TeleSorvegl")), QStringLiteral("456789"))
        << "the stored form of the column asked for";
    EXPECT_EQ(codici->utente2.toInt(), 1);
    EXPECT_TRUE(Codice_Registrato(kCodice));

    const QString altro = QStringLiteral("00000043");
    EXPECT_FALSE(Timbri_Pagina(altro, QStringLiteral("UpChiavi"), QStringLiteral("DownChiavi")));
    EXPECT_FALSE(Codici_Registro(altro, QStringLiteral("CodInstalla")));
    EXPECT_FALSE(Codice_Registrato(altro));
}

TEST_F(RigaImpianto, AnUnreadableRegistryIsAnErrorNotAnEmptyRow)
{
    Impianto(QStringLiteral("Dorvmini"));
    ASSERT_TRUE(QFile::remove(Percorso_Dati(kDbAnagraf)));
    EXPECT_ANY_THROW(Timbri_Pagina(kCodice, QStringLiteral("UpCodici"), QStringLiteral("DownCodici")));
    EXPECT_ANY_THROW(Codici_Registro(kCodice, QStringLiteral("CodInstalla")));
    EXPECT_ANY_THROW(Codice_Registrato(kCodice)) << "a code would pass as free when the registry cannot be read";
}

// A family whose descriptor names no part would leave its keys page without a grid, a store or steps.
TEST(PartiAttivatori, EveryModelHasItsKeysPageAndItsSteps)
{
    for (const char* modello : {"Kest", "Dorvmini", "Dorvmaxim", "Lirna", "Lirne", "Lirni", "Tuvio", "Pask", "Pasq"}) {
        const QString m = QLatin1String(modello);
        const AttivatoriModello& p = Attivatori_Di(Famiglia_Modello(m), m);
        EXPECT_NE(p.pannello, PannelloChiavi::Nessuno) << modello;
        EXPECT_TRUE(p.passiCaricoChiavi && p.passiScaricoChiavi) << modello;
        EXPECT_TRUE(p.senzaFili || (p.caricaChiavi && p.salvaChiavi && p.stampaChiavi)) << modello;
        EXPECT_EQ(p.lettori, bool(p.passiCaricoLettori)) << modello;
    }
    EXPECT_EQ(Attivatori_Di(famNessuna, QString()).pannello, PannelloChiavi::Nessuno);
}

}  // namespace
