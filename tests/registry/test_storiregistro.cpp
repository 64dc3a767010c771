// The registry's stores without their windows: the side records keep to their installation and their row,
// the lists of installations and customers read what the windows show.

#include "Ambiente.h"

#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/Clienti.h"
#include "registry/ElenchiImpianti.h"
#include "registry/RigheLaterali.h"
#include "storage/Percorsi.h"

#include <QDate>

namespace {

// Installation 42 in the eight-digit form the stores take; SetUp registers it by its number.
const QString kImpiantoStori = QStringLiteral("00000042");

// Runs f and gives the number of the PlatformError it throws, or 0 when it throws none. A call
// that wrongly succeeds therefore shows up as 0 against the expected number; an exception of
// another type passes through and fails the test.
int Numero_Errore(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::PlatformError& e) {
        return e.number();
    }
    return 0;
}

// Gives each test the same registry: two customers, three installations and one operator. The
// installations differ on purpose: 42 has card fields and a database made for it, 43 has neither,
// and 44 points to customer 99, who is not added.
class StoriRegistro : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiCliente(3, QStringLiteral("Bianchi"));
        AggiungiImpianto(42, QStringLiteral("Dorvmaxim"), 7, {{"DataInst", QDate(2019, 4, 2)}, {"Controchiamata", 1}});
        AggiungiImpianto(43, QStringLiteral("Kest"), 3);
        AggiungiImpianto(44, QStringLiteral("Pask"), 99);  // its customer row is missing
        CreaDatabase(42, QStringLiteral("Dorvmaxim"));
        // Operator 5 is the one the visits are booked to; 77, used below as an absent one, is not
        // added.
        AggiungiOperatore(5, QStringLiteral("Bruno"));
    }
    // Collects the rows into a vector, so that a test can index them and use their keys after the
    // reading has ended.
    static std::vector<Contatto> Contatti(bool perNome)
    {
        std::vector<Contatto> v;
        Leggi_Contatti(kImpiantoStori, perNome, [&](const Contatto& c) { v.push_back(c); });
        return v;
    }
    static std::vector<Visita> Visite(const QString& codice)
    {
        std::vector<Visita> v;
        Leggi_Visite(codice, [&](const Visita& x) { v.push_back(x); });
        return v;
    }
};

TEST_F(StoriRegistro, ContactsByNameOrAsStoredAndOnlyTheRowOfTheKey)
{
    // With std::nullopt as the key a row is added. The 0 in each record is not its key: the three
    // rows are told apart later by the keys read back.
    Scrivi_Contatto(kImpiantoStori, std::nullopt, {0, "Zeta", "Via 1", "111", ""});
    Scrivi_Contatto(kImpiantoStori, std::nullopt, {0, "Alfa", "Via 2", "222", ""});
    Scrivi_Contatto(kImpiantoStori, std::nullopt, {0, "Alfa", "Via 3", "333", ""});
    auto perNome = Contatti(true);
    ASSERT_EQ(perNome.size(), 3u);
    EXPECT_EQ(perNome[0].indirizzo + perNome[1].indirizzo + perNome[2].indirizzo, "Via 2Via 3Via 1") << "ties by key";
    EXPECT_EQ(Contatti(false).front().nome, "Zeta");

    // The key argument picks the row, not the name or the 0 in the record: of the two rows named
    // Alfa only the one at Via 3 becomes Via 4.
    Scrivi_Contatto(kImpiantoStori, perNome[1].chiave, {0, "Alfa", "Via 4", "444", "nota"});
    perNome = Contatti(true);
    EXPECT_EQ(perNome[0].indirizzo, "Via 2") << "the other row of the same name is untouched";
    EXPECT_EQ(perNome[1].indirizzo, "Via 4");
    Elimina_Contatto(kImpiantoStori, perNome[1].chiave);
    EXPECT_EQ(Contatti(true).size(), 2u);

    // A row removed meanwhile is an error, not a silent success.
    const qint64 via = perNome[1].chiave;
    EXPECT_EQ(Numero_Errore([&] { Elimina_Contatto(kImpiantoStori, via); }), platform::db::errors::kNoCurrentRecord);
    EXPECT_EQ(Numero_Errore([&] { Scrivi_Contatto(kImpiantoStori, via, {0, "X", "", "", ""}); }), platform::db::errors::kNoCurrentRecord);
    EXPECT_EQ(Numero_Errore([&] { Scrivi_Articolo(kImpiantoStori, 999, {}, QDate(2020, 1, 1)); }), platform::db::errors::kNoCurrentRecord);
    EXPECT_EQ(Numero_Errore([&] { Elimina_Articolo(kImpiantoStori, 999); }), platform::db::errors::kNoCurrentRecord);
    // Still two rows: the refused write did not turn into an insertion.
    EXPECT_EQ(Contatti(true).size(), 2u);
}

TEST_F(StoriRegistro, ArticlesUndatedFirstThenByDate)
{
    // Stored with the later date first, so the expected order cannot come from the order of
    // insertion.
    Scrivi_Articolo(kImpiantoStori, std::nullopt, {0, {}, "Sirena", "1", "50"}, QDate(2021, 5, 1));
    Scrivi_Articolo(kImpiantoStori, std::nullopt, {0, {}, "Tastiera", "2", "80"}, QDate(2020, 1, 9));
    {
        platform::db::Database db(Percorso_Impianto(kImpiantoStori));
        // The undated row goes in by plain SQL, since the Scrivi_Articolo calls here all pass a
        // date.
        db.execute("INSERT INTO Descriz (Articolo) VALUES ('Batteria')");
    }
    QStringList ordine;
    // The "@" marks a dated article, so one list checks both the order and which row has no date.
    Leggi_Articoli(kImpiantoStori, [&](const Articolo& a) { ordine << a.articolo + (a.data.isNull() ? "" : "@"); });
    EXPECT_EQ(ordine, QStringList({"Batteria", "Tastiera@", "Sirena@"}));
}

TEST_F(StoriRegistro, VisitsNeedAnOperatorAndKeepToTheirInstallation)
{
    Visita v;
    v.anomalia = "Guasto";
    const QDate giorno(2022, 3, 4);
    // The two refusals are distinct: no operator given at all, and a number, 77, that no operator
    // has.
    EXPECT_EQ(Scrivi_Visita(kImpiantoStori, std::nullopt, std::nullopt, v, giorno), EsitoVisita::SenzaTecnico);
    EXPECT_EQ(Scrivi_Visita(kImpiantoStori, std::nullopt, 77, v, giorno), EsitoVisita::TecnicoAssente);
    EXPECT_TRUE(Visite(kImpiantoStori).empty()) << "a refused visit stores nothing";

    EXPECT_EQ(Scrivi_Visita(kImpiantoStori, std::nullopt, 5, v, giorno), EsitoVisita::Scritta);
    // Unlike 77, the number -1 is accepted without an operator row behind it.
    EXPECT_EQ(Scrivi_Visita(kImpiantoStori, std::nullopt, -1, v, giorno), EsitoVisita::Scritta) << "the planned visit's placeholder";
    // A third visit under another installation, so that the two counted below show that the
    // reading is filtered by code.
    EXPECT_EQ(Scrivi_Visita("00000043", std::nullopt, 5, v, giorno), EsitoVisita::Scritta);
    const auto qui = Visite(kImpiantoStori);
    ASSERT_EQ(qui.size(), 2u);
    // The record written held no name; it is found through operator number 5.
    EXPECT_EQ(qui[0].nomeTecnico, "Bruno");
    EXPECT_EQ(qui[0].tecnico.toLongLong(), 5);
    EXPECT_EQ(qui[0].quando.date(), giorno);

    // The key of another installation's visit does not reach it from this one.
    const qint64 altra = Visite("00000043").front().chiave;
    EXPECT_EQ(Numero_Errore([&] { Elimina_Visita(kImpiantoStori, altra); }), platform::db::errors::kNoCurrentRecord);
    EXPECT_EQ(Numero_Errore([&] { Scrivi_Visita(kImpiantoStori, altra, 5, v, giorno); }), platform::db::errors::kNoCurrentRecord);
    EXPECT_EQ(Visite("00000043").size(), 1u);
    Elimina_Visita(kImpiantoStori, qui[0].chiave);
    EXPECT_EQ(Visite(kImpiantoStori).size(), 1u);
}

TEST_F(StoriRegistro, InstallationListsAndCardFields)
{
    QStringList copiabili, conCliente;
    Leggi_ImpiantiCopiabili([&](const ImpiantoCopiabile& i) { copiabili << i.codice + ":" + i.nome; });
    Leggi_ImpiantiClienti([&](const ImpiantoCliente& i) { conCliente << i.codice + ":" + i.nome; });
    // Installation 44 has no customer row: the copyable list keeps it with an empty name, while
    // the list with customers leaves it out.
    EXPECT_EQ(copiabili, QStringList({"00000042:Rossi", "00000043:Bianchi", "00000044:"}));
    EXPECT_EQ(conCliente, QStringList({"00000042:Rossi", "00000043:Bianchi"}));
    EXPECT_EQ(Codici_Impianti(), QSet<QString>({"00000042", "00000043", "00000044"}));
    EXPECT_EQ(Impianti_Cliente("3").size(), 1u);
    // Text that is not a plain number finds nothing; pasted into a condition as it stands, this
    // one would match all three installations.
    EXPECT_TRUE(Impianti_Cliente("3 OR 1=1").empty()) << "a customer is a number";

    QStringList clienti;
    Leggi_Clienti([&](const VoceCliente& c) { clienti << c.nome + "#" + QString::number(c.numero); });
    // SetUp adds Rossi first, so this order is not that of insertion.
    EXPECT_EQ(clienti, QStringList({"Bianchi#3", "Rossi#7"}));

    EXPECT_EQ(Data_Installazione(kImpiantoStori).toDate(), QDate(2019, 4, 2));
    EXPECT_TRUE(Controchiamata_Impianto(kImpiantoStori));
    // 43 was added without the Controchiamata field, and that reads as false.
    EXPECT_FALSE(Controchiamata_Impianto("00000043"));
    const QDateTime ora(QDate(2023, 1, 2), QTime(3, 4, 5));
    EXPECT_TRUE(Segna_CaricoTotale(kImpiantoStori, ora));
    EXPECT_FALSE(Segna_CaricoTotale("00000099", ora)) << "no row to stamp";
    // Exactly one stamped row: the call for 42 touched no other installation, and the one for 99
    // added none.
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti WHERE UpTotale IS NOT NULL"), 1);
}

}  // namespace
