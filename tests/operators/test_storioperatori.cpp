// The operators' store without the card: the card's row read and saved, the code checked against the other
// operators, the deletion with the operator's log entries.

#include "Ambiente.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "operators/Operatori.h"
#include "storage/Percorsi.h"

namespace {

class StoriOperatori : public AmbienteOperatori {
protected:
    // The count goes through a read-only connection of its own, so it sees what the store
    // functions have committed to the file and cannot change it.
    static int Conta(const QString& db, const QString& sql, const QVariantList& p = {})
    {
        platform::db::Database d(db, platform::db::OpenMode::ReadOnly);
        return d.scalar(sql, p).toInt();
    }
    // Only the operator number differs from one entry to the next, because that is the column the
    // deletion test counts by.
    static void Log(int operatore)
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        db.execute("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) VALUES (?, 240, 32, ?)",
                   {QDateTime::currentDateTime(), operatore});
    }
};

TEST_F(StoriOperatori, CardSavedAsNewOrOverItsRowWithTheSectorsOfEither)
{
    SchedaOperatore s;
    s.nome = "Carla";
    s.livello = "3";
    s.abilitato = true;
    s.listaCentrali = "00000011|";
    QList<bool> chiesto;
    // The callback notes each question and answers with a different list for a new and an existing
    // operator, so the string Salva_Operatore returns shows which case it took.
    const auto settori = [&](bool nuovo) {
        chiesto << nuovo;
        return nuovo ? QStringLiteral("16777215|") : QStringLiteral("00000007|");
    };
    // The same number is saved twice. The first call finds no row 4 and asks with true, the second
    // finds the row just written and asks with false.
    EXPECT_EQ(Salva_Operatore("4", 4, s, settori), "16777215|");
    s.nome = "Carla B.";
    EXPECT_EQ(Salva_Operatore("4", 4, s, settori), "00000007|");
    EXPECT_EQ(chiesto, QList<bool>({true, false}));

    const std::optional<SchedaOperatore> letto = Leggi_Operatore("4");
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->nome, "Carla B.");
    EXPECT_EQ(letto->livello, "3");
    EXPECT_TRUE(letto->abilitato);
    EXPECT_FALSE(letto->centraleAss);
    EXPECT_EQ(letto->listaSettori, "00000007|");
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Operator WHERE ID = 4"), 1) << "saved over, not added";
    EXPECT_FALSE(Leggi_Operatore("9"));
    EXPECT_TRUE(Numeri_Operatori().contains(4));
    EXPECT_FALSE(Numeri_Operatori().contains(-1)) << "the placeholder row is no operator";
}

TEST_F(StoriOperatori, ACodeIsTakenOnlyByAnotherOperator)
{
    AggiungiOperatore(1, "Anna", "11111", 1);
    AggiungiOperatore(2, "Bruno", "22222", 3);
    // The code 11111 belongs to operator 1, so it is free for 1 and taken for 2. The code 33333
    // belongs to nobody.
    EXPECT_FALSE(Codice_DiAltroOperatore("11111", 1)) << "the operator's own code";
    EXPECT_TRUE(Codice_DiAltroOperatore("11111", 2));
    EXPECT_FALSE(Codice_DiAltroOperatore("33333", 2));
}

TEST_F(StoriOperatori, DeletionTakesTheOperatorsLogEntriesOnly)
{
    AggiungiOperatore(1, "Anna", "11111", 1);
    AggiungiOperatore(2, "Bruno", "22222", 3);
    // One entry for operator 1 and two for operator 2: a deletion that took one entry too few, or
    // the other operator's as well, would show in the counts.
    Log(1);
    Log(2);
    Log(2);
    Elimina_Operatore(2);
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Operator WHERE ID = 2"), 0);
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Operator WHERE ID = 1"), 1);
    EXPECT_EQ(Conta(Percorso_Dati(kDbOperaz), "SELECT COUNT(*) FROM Sistema WHERE ID_Operatore = 2"), 0);
    EXPECT_EQ(Conta(Percorso_Dati(kDbOperaz), "SELECT COUNT(*) FROM Sistema WHERE ID_Operatore = 1"), 1);
}

TEST_F(StoriOperatori, NamesListStopsAtAnOperatorWithoutName)
{
    AggiungiOperatore(1, "Anna", "11111", 1);
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // Nome is left out and so is NULL. The row's ID 2 puts it after Anna's, which has been
        // handed over by the time the reading fails.
        db.execute("INSERT INTO Operator (ID, Livello) VALUES (2, 1)");
    }
    QStringList nomi;
    bool fallito = false;
    try {
        Leggi_NomiOperatori([&](qint64 id, const QString& nome) { nomi << QString::number(id) + nome; });
    } catch (const platform::PlatformError&) {
        fallito = true;
    }
    EXPECT_TRUE(fallito);
    EXPECT_EQ(nomi, QStringList({"1Anna"})) << "the operators read before it are handed over";
}

}  // namespace
