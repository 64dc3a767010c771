// Per-operator lists of Dorvo installations and sectors: the slot rebuilds, the visibility test and the
// upkeep when installations are added, renumbered, deleted or restored.
#include "Ambiente.h"

#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

namespace {
const QString B8 = QStringLiteral("        ");
}

TEST(SlotRebuild, TableOfCases)
{
    const struct {
        const char* caso;
        ListeOperatore vecchie;
        QStringList codici;
        QString codice;
        ListeOperatore slot;
        ListeOperatore atteso;
    } casi[] = {
        {"new code first, others keep code and slice", {"00000005|00000009|", "7       |00004095|"},
         {"00000003", "00000005", "00000009"}, "00000003", {"00000003", "16777215"},
         {"00000003|00000005|00000009|", "16777215|7       |00004095|"}},
        {"unassigned slot gets blanks whatever its old slice", {"........|00000009|", "12345678|00000001|"},
         {"00000005", "00000009", "00000010"}, "00000010", {"00000010", "00004095"},
         {"........|00000009|00000010|", B8 + "|00000001|00004095|"}},
        {"codes no longer registered vanish", {"00000001|00000005|", "00000011|00000055|"}, {"00000005"}, "",
         {}, {"00000005|", "00000055|"}},
        {"empty old lists", {"", ""}, {"00000005", "00000009"}, "00000009", {"00000009", "16777215"},
         {"........|00000009|", B8 + "|16777215|"}},
        {"a slice shorter than its slot is padded", {"00000005|", "7|"}, {"00000005"}, "", {},
         {"00000005|", "7|      |"}},
        {"the special form of a lost last slot", {"........", B8}, {"00000005"}, "00000005", {"00000005", "16777215"},
         {"00000005|", "16777215|"}},
        {"no installation at all", {"00000005|", "16777215|"}, {}, "", {}, {"", ""}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Ricostruisci_Liste(c.vecchie, c.codici, c.codice, c.slot), c.atteso) << c.caso;
}

TEST(SlotRebuild, DroppingASlot)
{
    const struct {
        ListeOperatore vecchie;
        int p;
        ListeOperatore atteso;
    } casi[] = {
        {{"00000005|00000009|00000012|", "1       |2       |3       |"}, 1, {"00000005|00000012|", "1       |3       |"}},
        {{"00000005|00000009|", "1       |2       |"}, 0, {"00000009|", "2       |"}},
        {{"00000005|", "16777215|"}, 0, {"........", B8}},
        {{"00000005|", "16777215|"}, -1, {"00000005|", "16777215|"}},
        {{"00000005|", "16777215|"}, 3, {"00000005|", "16777215|"}},
        {{"........", B8}, 0, {"........", B8}},
        {{"", ""}, 0, {"........", B8}},
    };
    for (const auto& c : casi) EXPECT_EQ(Elimina_Slot(c.vecchie, c.p), c.atteso) << c.vecchie.centrali.toStdString();
}

TEST(SlotRebuild, CodesAndModels)
{
    // Digits become eight (blanks round them dropped, more than eight kept); anything else stays as it is.
    const std::pair<const char*, const char*> codici[] = {
        {"12", "00000012"}, {"00000012", "00000012"}, {"0012", "00000012"}, {" 12 ", "00000012"},
        {"123456789", "123456789"}, {"000000012", "00000012"}, {"abc", "abc"}, {"", ""}, {"-5", "-5"}, {"1 2", "1 2"},
    };
    for (const auto& [codice, atteso] : codici) EXPECT_EQ(Codice_Otto(codice), atteso) << codice;
    EXPECT_TRUE(Centrale_Dorvo("Dorvmini") && Centrale_Dorvo("Dorvmaxim"));
    for (const char* m : {"Kest", "Dorvo", "dorvmini", "", "Pask"}) EXPECT_FALSE(Centrale_Dorvo(m)) << m;
    EXPECT_EQ(Trova_Slot("........|00000012|", "00000012"), 1);
    EXPECT_EQ(Trova_Slot("........|00000012|", "00000005"), -1);
}

class ListeOp : public AmbienteOperatori {
protected:
    // Two Dorvo installations 5 and 9 and one of another family; Anna (level 1) is logged in.
    void SetUp() override
    {
        AmbienteOperatori::SetUp();
        AggiungiImpianto(5, "Dorvmini");
        AggiungiImpianto(9, "Dorvmaxim");
        AggiungiImpianto(7, "Kest");
        Crea_ParamOper();
        AggiungiOperatore(1, "Anna", "111111", 1, true, "00000005|00000009|", "00004095|16777215|");
        AggiungiOperatore(0, "Bruno", "222222", 2, true, "........|00000009|", "7       |00000003|");
        AggiungiOperatore(2, "Carla", "333333", 4, true);  // lists never filled
        AggiungiOperatore(3, "Dario", "444444", 4, true, "", "");
        AggiungiOperatore(-1, "?????", "", 0, false, "", "");
        Accedi("111111");
    }
    c_ParamOper& o() { return objParamOper(); }
    // What the registration of a new installation does with the lists: rewritten in the transaction of the
    // new registry row (stored before), reloaded once it committed. False when the transaction failed.
    bool NuovaCentrale(const QString& codice, const QString& modello)
    {
        try {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            platform::db::Transaction tr(db);
            o().Gestisci_NuovaCentrale(db, codice, modello);
            tr.commit();
            if (Centrale_Dorvo(modello)) o().Gestisci_Ripristino(db);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(ListeOp, VisibilityFollowsTheLoggedInOperatorsSlots)
{
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmini", "5")) << "a numeric code without its leading zeros";
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "00000009"));
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmaxim", "00000012"));
    EXPECT_TRUE(o().booConfronta_Centrali("Kest", "12")) << "other families are never restricted";
    Accedi("222222");
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "9"));
}

TEST_F(ListeOp, WithoutDorvoInstallationsNoDorvoIsVisible)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE Centrale <> 'Kest'");
    }
    Crea_ParamOper();
    Accedi("111111");
    EXPECT_EQ(Operatori().aCentraliDorvo, QStringList{QString()});
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", ""));
    EXPECT_TRUE(o().booConfronta_Centrali("Lirne", "5"));
}

TEST_F(ListeOp, ANewDorvoInstallationIsGivenToEveryOperatorWithAllItsSectors)
{
    AggiungiImpianto(3, "Dorvmini");
    NuovaCentrale("00000003", "Dorvmini");
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000003", "00000005", "00000009", QString()}));
    EXPECT_EQ(o().Elementi(), 4);
    EXPECT_EQ(Liste(1), "00000003|00000005|00000009| / 00004095|00004095|16777215|");
    EXPECT_EQ(Liste(0), "00000003|........|00000009| / 00004095|" + B8 + "|00000003|");
    EXPECT_EQ(Liste(2), "00000003|........|........| / 00004095|" + B8 + "|" + B8 + "|")
        << "a row never filled gets the new installation in its own slot";
    EXPECT_EQ(Liste(3), "00000003|........|........| / 00004095|" + B8 + "|" + B8 + "|");
    EXPECT_EQ(Liste(-1), " / ") << "the placeholder is never touched";
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmini", "3")) << "the logged-in operator's lists are reloaded";
    EXPECT_EQ(o().strSectAss(0), "00004095");
    EXPECT_EQ(o().strCentAss(1), "00000005");

    AggiungiImpianto(20, "Dorvmaxim");
    NuovaCentrale("20", "Dorvmaxim");
    EXPECT_EQ(Liste(0), "00000003|........|00000009|00000020| / 00004095|" + B8 + "|00000003|16777215|");
}

TEST_F(ListeOp, ANewInstallationOfAnotherFamilyChangesNothing)
{
    const QString prima = Liste(0);
    AggiungiImpianto(1, "Kest");
    NuovaCentrale("00000001", "Kest");
    EXPECT_EQ(Liste(0), prima);
    EXPECT_EQ(Liste(2), "<null> / <null>");
    EXPECT_EQ(o().Elementi(), 3);
    EXPECT_EQ(Operatori().aCentraliDorvo.size(), 3);
}

TEST_F(ListeOp, TheFirstDorvoInstallationReachesOperatorsSavedWithoutAny)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti");
        db.execute("UPDATE Operator SET ListaCentrali = '', ListaSettori = '' WHERE ID = 1");
    }
    Crea_ParamOper();
    Accedi("111111");
    AggiungiImpianto(4, "Dorvmaxim");
    NuovaCentrale("00000004", "Dorvmaxim");
    EXPECT_EQ(Liste(1), "00000004| / 16777215|");
    EXPECT_EQ(Liste(2), "00000004| / 16777215|");
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "4"));
}

TEST_F(ListeOp, ANewCodeKeepsTheSlicesOfAssignedOperatorsAndMovesThemInCodeOrder)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET CodiceImp = 2 WHERE CodiceImp = 9");
    }
    o().Gestisci_CambioCodice("00000002", "00000009");
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000002", "00000005", QString()}));
    EXPECT_EQ(Liste(1), "00000002|00000005| / 16777215|00004095|") << "last to first: the slice moves with it";
    EXPECT_EQ(Liste(0), "00000002|........| / 00000003|" + B8 + "|");
    EXPECT_EQ(Liste(2), "00000002|........| / " + B8 + "|" + B8 + "|");
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "2"));
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmaxim", "9"));
    EXPECT_EQ(o().strSectAss(0), "16777215");
}

TEST_F(ListeOp, ANewCodeOfAnInstallationAnOperatorDoesNotHaveStaysUnassigned)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET CodiceImp = 6 WHERE CodiceImp = 5");
    }
    o().Gestisci_CambioCodice("6", "5");
    EXPECT_EQ(Liste(0), "........|00000009| / " + B8 + "|00000003|");
    EXPECT_EQ(Liste(1), "00000006|00000009| / 00004095|16777215|");
    EXPECT_EQ(Liste(3), "........|........| / " + B8 + "|" + B8 + "|") << "later operators are rewritten too";
}

TEST_F(ListeOp, DeletingAnInstallationDropsItsSlotFromEveryList)
{
    // The reference operator 0 (Bruno) holds installation 9 in slot 1.
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE CodiceImp = 9");
    }
    o().Elimina_CentraleAssociata("9");
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000005", QString()}));
    EXPECT_EQ(o().Elementi(), 2);
    EXPECT_EQ(Liste(1), "00000005| / 00004095|");
    EXPECT_EQ(Liste(0), "........| / 7       |");
    EXPECT_EQ(Liste(2), "<null> / <null>") << "a row never filled is skipped";
    EXPECT_EQ(Liste(3), "........ / " + B8) << "a list without slots";
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmaxim", "9"));

    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE CodiceImp = 5");
    }
    o().Elimina_CentraleAssociata("00000005");
    EXPECT_EQ(Operatori().aCentraliDorvo, QStringList{QString()});
    EXPECT_EQ(Liste(1), "........ / " + B8) << "the last slot leaves the special form, without \"|\"";
    EXPECT_EQ(Liste(0), "........ / " + B8);
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "5"));
}

TEST_F(ListeOp, DeletingAnInstallationTheReferenceOperatorLacksStillDropsItsSlot)
{
    // Operator 0 (Bruno) is not assigned installation 5: the slot is found from the code list before deletion,
    // and slot 0 then belongs to the installation that followed.
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE CodiceImp = 5");
    }
    o().Elimina_CentraleAssociata("00000005");
    EXPECT_EQ(Liste(1), "00000009| / 16777215|");
    EXPECT_EQ(Liste(0), "00000009| / 00000003|");
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "9"));
}
TEST_F(ListeOp, DeletingSeveralInstallationsWithOneCallEachKeepsTheSlotsInStep)
{
    AggiungiImpianto(12, "Dorvmaxim");
    NuovaCentrale("12", "Dorvmaxim");
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Operator SET ListaCentrali = '........|........|........|' WHERE ID = 0");
        db.execute("DELETE FROM Impianti WHERE CodiceImp IN (5, 9)");  // a customer's installations, all at once
    }
    o().Elimina_CentraleAssociata("5");
    o().Elimina_CentraleAssociata("9");
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000012", QString()}));
    EXPECT_EQ(Liste(1), "00000012| / 16777215|");
    EXPECT_EQ(Liste(0), "........| / 16777215|");
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmaxim", "12"));
    o().Elimina_CentraleAssociata("7");  // then an installation of another family
    EXPECT_EQ(Liste(1), "00000012| / 16777215|");
}

TEST_F(ListeOp, DeletingAnInstallationOfAnotherFamilyLeavesTheListsAlone)
{
    const QString anna = Liste(1), bruno = Liste(0);
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE CodiceImp = 7");
    }
    o().Elimina_CentraleAssociata("7");
    EXPECT_EQ(Liste(1), anna);
    EXPECT_EQ(Liste(0), bruno);
    EXPECT_EQ(o().Elementi(), 3);
}

TEST_F(ListeOp, ARestoreReloadsTheCodeListAndTheLoggedInOperatorFromTheRestoredRegistry)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Impianti (CodiceImp, Centrale) VALUES (1, 'Dorvmaxim')");
    db.execute("UPDATE Operator SET ListaCentrali = '........|00000005|........|' WHERE ID = 1");
    o().Gestisci_Ripristino(db);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000001", "00000005", "00000009", QString()}));
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmaxim", "9"));
    EXPECT_EQ(Liste(1), "........|00000005|........| / 00004095|16777215|") << "stored lists are not rewritten";

    // A restored registry without the logged-in operator: logged, and no Dorvo installation is visible.
    db.execute("DELETE FROM Operator WHERE ID = 1");
    o().Gestisci_Ripristino(db);
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "5"));
    EXPECT_TRUE(LogErrori().contains("c_ParamOper.Gestisci_Ripristino"));

    // Without Dorvo installations nothing changes.
    db.execute("DELETE FROM Impianti");
    o().Gestisci_Ripristino(db);
    EXPECT_EQ(Operatori().aCentraliDorvo.size(), 4);
}

TEST_F(ListeOp, AFailedRewriteLeavesEveryStoredListAsItWas)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("CREATE TRIGGER guasto BEFORE UPDATE ON Operator WHEN NEW.ID = 3 BEGIN SELECT RAISE(ABORT, 'disk'); END");
    }
    const QString anna = Liste(1), bruno = Liste(0);
    AggiungiImpianto(3, "Dorvmini");
    EXPECT_FALSE(NuovaCentrale("00000003", "Dorvmini"));
    EXPECT_EQ(Liste(1), anna) << "Anna's row came before the failure and was rolled back";
    EXPECT_EQ(Liste(0), bruno);
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000005", "00000009", QString()}))
        << "the code list in memory stays in step with the stored slots";
    EXPECT_TRUE(o().booConfronta_Centrali("Dorvmini", "5")) << "the in-memory lists stay as they were";
    EXPECT_FALSE(o().booConfronta_Centrali("Dorvmini", "3"));
}

TEST_F(ListeOp, AMissingLoggedInOperatorIsLoggedAfterTheRewrite)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Operator WHERE ID = 1");
    }
    AggiungiImpianto(3, "Dorvmaxim");
    EXPECT_TRUE(NuovaCentrale("00000003", "Dorvmaxim"));
    EXPECT_EQ(Liste(0), "00000003|........|00000009| / 16777215|" + B8 + "|00000003|");
    EXPECT_TRUE(LogErrori().contains("c_ParamOper.Gestisci_Ripristino"));
}
