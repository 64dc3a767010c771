// What every family gives the link for the calls of its panels: held against the families that register their
// models, so that a family whose rules lack a part, or that registers none, is caught here.
#include "common/Famiglia.h"
#include "link/Chiamate.h"
#include "link/RegoleLinea.h"
#include "link/StatoLinea.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(RegoleLinea, EveryFamilyGivesTheCodeTheDecoderAndTheStoreOfItsCalls)
{
    std::set<int> conModelli;
    for (const QString& modello : Modelli_Famiglie()) conModelli.insert(Famiglia_Modello(modello));
    std::set<int> regolate;
    std::set<QByteArray> codici;
    std::set<QString> nomi;
    for (const RegoleLinea* r : Regole_Registrate()) {
        SCOPED_TRACE(r->famiglia);
        regolate.insert(r->famiglia);
        EXPECT_EQ(r->codiceIdentificazione.size(), 2);
        EXPECT_FALSE(r->famigliaChiamata.isEmpty());
        EXPECT_NE(r->tramaChiamata, tramaNessuna);
        EXPECT_TRUE(r->decodificaAllarmi) << "its alarm messages are decoded";
        EXPECT_TRUE(r->infoAllarmi) << "its alarms say what they store";
        EXPECT_TRUE(codici.insert(r->codiceIdentificazione).second) << "a code names one family";
        EXPECT_TRUE(nomi.insert(r->famigliaChiamata).second) << "a session's family text names one family";
        // The identification and the alarm store find the family again by its code and its text.
        FamigliaChiamata f;
        ASSERT_TRUE(Famiglia_DaCodice(r->codiceIdentificazione, f));
        EXPECT_EQ(f.famiglia, r->famigliaChiamata);
        EXPECT_EQ(f.tipoTrama, r->tramaChiamata);
        EXPECT_EQ(&Regole_Chiamata(r->famigliaChiamata), r);
    }
    EXPECT_EQ(regolate, conModelli) << "every family with models registers its link rules";
    FamigliaChiamata f;
    EXPECT_FALSE(Famiglia_DaCodice("59", f));
    EXPECT_FALSE(Regole_Chiamata(QStringLiteral("Vant")).decodificaAllarmi);
}

}  // namespace
