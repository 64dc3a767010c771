// The operations-log store without its window: the filter's pick lists and the keys behind their
// positions, and the count and deletion of a query's entries.

#include "Ambiente.h"

#include "archive/ArchivioSistema.h"
#include "storage/Percorsi.h"

namespace {

// Customers and installations are added out of key order (9 before 5, 123 before 7), so a list in
// insertion order would fail the checks. The two entries of 123 lie on either side of the one of
// 7, so a deletion by installation has to leave the middle one.
class ArchivioSistemaStore : public AmbienteArchivio {
protected:
    void SetUp() override
    {
        AmbienteArchivio::SetUp();
        AggiungiCliente(9, "Neri");
        AggiungiCliente(5, "Neri");  // the same name: the key orders them
        AggiungiCliente(6, "Bianchi");
        AggiungiImpianto(123, "Kest", 5);
        AggiungiImpianto(7, "Dorvmaxim", 6);
        AggiungiOperatore(2, "Carlo", "2222", 2);
        for (const auto& [quando, impianto] : {std::pair{"2007-03-01 10:00:00", 123}, std::pair{"2007-03-02 10:00:00", 7},
                                               std::pair{"2007-03-03 10:00:00", 123}})
            Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, CodiceImpianto) VALUES (?, 240, ?)", {quando, impianto});
    }
    // Counts the whole log, so the tests compare differences rather than fixed totals.
    static int Voci() { return Valore(kDbOperaz, "SELECT count(*) FROM Sistema").toInt(); }
};

TEST_F(ArchivioSistemaStore, PickListsAndTheKeyAtAPosition)
{
    EXPECT_EQ(Voci_ListaSistema(ListaSistema::Impianti), QStringList({"00000007", "00000123"}));
    EXPECT_EQ(Voci_ListaSistema(ListaSistema::Clienti), QStringList({"Bianchi", "Neri", "Neri"}));
    const QStringList operatori = Voci_ListaSistema(ListaSistema::Operatori);
    ASSERT_EQ(operatori.size(), Valore(kDbAnagraf, "SELECT count(*) FROM Operator WHERE ID <> -1").toInt());
    // The sorted customers are Bianchi (6), Neri (5) and Neri (9), which gives the keys at
    // positions 0 to 2. Carlo's position is looked up by name, so the operators' order is not
    // assumed.
    const struct { ListaSistema lista; int posizione, id; } casi[] = {
        {ListaSistema::Clienti, 0, 6}, {ListaSistema::Clienti, 1, 5}, {ListaSistema::Clienti, 2, 9},
        {ListaSistema::Clienti, 3, 0},  // beyond the list
        {ListaSistema::Operatori, int(operatori.indexOf("Carlo")), 2},
    };
    for (const auto& c : casi) EXPECT_EQ(Id_ListaSistema(c.lista, c.posizione), c.id) << c.posizione;
}

TEST_F(ArchivioSistemaStore, ADeletionTakesWhatTheQueryCountsAndARefusedOneThrowsAndKeepsAll)
{
    const auto query = Componi_QuerySistema({1, "00000123"});
    ASSERT_TRUE(query);
    EXPECT_EQ(Conta_Sistema(*query), 2);

    // The trigger is stored in the database file, so it also acts on the store's own connection,
    // and it must be dropped before the deletion that is to succeed.
    Esegui(kDbOperaz, "CREATE TRIGGER rifiuta BEFORE DELETE ON Sistema BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int prima = Voci();
    EXPECT_ANY_THROW(Cancella_Sistema(*query));
    EXPECT_EQ(Voci(), prima);
    Esegui(kDbOperaz, "DROP TRIGGER rifiuta");

    EXPECT_EQ(Cancella_Sistema(*query), 2);
    // Exactly the two entries of 123 are gone, which also shows that the deletion logs nothing
    // itself.
    EXPECT_EQ(Voci(), prima - 2);
    EXPECT_EQ(Conta_Sistema(*query), 0);
}

}  // namespace
