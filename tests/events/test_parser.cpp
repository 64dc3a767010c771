// The columns each family's parser writes for its event types (the uploads' own road runs end to end in
// test_carico.cpp; here the parsers get the joined replies the driver would hand them).

#include "AmbienteEventi.h"
#include "Record.h"

#include "events/ArchivioEventi.h"
#include "events/CaricoEventi.h"
#include "events/ElencoEventi.h"
#include "families/Famiglia.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QFile>

using record::Quando;

namespace {

const Quando q{2024, 6, 1, 12, 0, 0};
const QStringList kColonne{"Tipo",       "Tipologia", "TipologiaB", "Seriale", "Nodo",    "Zona",   "Settori",
                           "OpMaster",   "OpSlave",   "Stato1",     "Stato2",  "Stato3",  "Stato4", "ProgGuasto",
                           "Num_Gruppo", "NSerNodoA", "NNodoA",     "NZonaA",  "NSerNodoB", "NNodoB", "NZonaB"};

// The columns of a stored row that hold a value, "name=value" joined by blanks.
QString Piene(const QString& riga)
{
    const QStringList v = riga.split('/');
    QStringList out;
    for (int i = 0; i < kColonne.size(); ++i)
        if (!v[i].isEmpty()) out << kColonne[i] + '=' + v[i];
    return out.join(' ');
}

class Parser : public AmbienteEventi {
protected:
    QStringList Memorizzati() const
    {
        QStringList out;
        for (const QString& r : Archivio(kColonne)) out << Piene(r);
        return out;
    }
};

TEST_F(Parser, DorvoOperandsByEventType)
{
    Impianto("Dorvmaxim");
    struct Caso {
        int tipo;
        QList<int> operandi;  // bytes 11 to 20
        const char* colonne;
    };
    const Caso casi[] = {
        {5, {1, 2, 3}, "Tipo=5 Seriale=1 Nodo=2"},
        {63, {1, 2, 3}, "Tipo=63 Seriale=1 Nodo=2 Zona=3"},
        {55, {5, 9, 8}, "Tipo=55 Tipologia=5 ProgGuasto=9"},
        {55, {3, 9, 8}, "Tipo=55 Tipologia=3 Seriale=9 Nodo=8"},
        {55, {6, 9, 8}, "Tipo=55 Tipologia=6"},
        {56, {1, 2, 3, 0}, "Tipo=56 Stato1=1 Stato2=2 Stato3=3 Stato4=0"},
        {60, {255, 1, 2, 3, 4, 5, 6, 7, 8}, "Tipo=60 Tipologia=4 TipologiaB=8 Num_Gruppo=256 NSerNodoA=1 NNodoA=2 NZonaA=3 "
                                            "NSerNodoB=5 NNodoB=6 NZonaB=7"},
        {61, {1, 2, 3, 3, 0, 0, 0, 1, 0, 2}, "Tipo=61 Tipologia=3 Settori=65538"},
        {61, {1, 2, 3, 0, 0, 0, 0, 0, 0, 2}, "Tipo=61 Tipologia=0 Seriale=1 Nodo=2 Zona=3 Settori=2"},
        {61, {1, 2, 3, 2, 7, 200, 0, 0, 0, 2}, "Tipo=61 Tipologia=2 Seriale=1 Nodo=2 Settori=2 OpMaster=968 Stato1=4"},
        {70, {1, 2, 3, 2, 7, 200}, "Tipo=70 Tipologia=2 Seriale=1 Nodo=2 Zona=3 OpMaster=968 Stato1=4"},
        {65, {1, 2, 3, 2, 7, 200}, "Tipo=65 Tipologia=2 Seriale=1 Nodo=2 Zona=3"},
        {74, {0xFE, 10, 0x05, 20}, "Tipo=74 OpMaster=522 OpSlave=276 Stato1=252 Stato2=4"},
        {82, {1, 2, 0, 0, 1, 3}, "Tipo=82 Settori=259 OpMaster=258 Stato1=0"},
        {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "Tipo=10"},
        {54, {1, 2, 3}, "Tipo=54"},
    };
    QByteArray memoria;
    QStringList attese;
    int s = 0;
    for (const Caso& c : casi) {
        memoria += record::Dorvo({2024, 6, 1, 12, 0, s++}, c.tipo, 1, c.operandi);
        attese << QLatin1String(c.colonne);
    }
    const eventi::EsitoEventi esito = eventi::UpEventiDorvo(Selezione(), memoria);
    EXPECT_TRUE(esito.riuscito);
    EXPECT_EQ(esito.memorizzati, int(std::size(casi)));
    EXPECT_EQ(Memorizzati(), attese);
    // The bytes that are not read never reach the archive: the phase is the tenth byte, nothing else.
    EXPECT_EQ(Archivio({"Fase"}).first(), "1");
    EXPECT_EQ(eventi::Numero_Operatore(memoria, 12, 11, 12), 522);
}

TEST_F(Parser, LirnuOperandsByModelAndFirmware)
{
    struct Caso {
        const char* modello;
        int nota;
        QByteArray record;
        const char* colonne;
    };
    const Caso casi[] = {
        {"Lirna", 0, QByteArray(1, char(0x35)) + char(0x21) + char(0xC5) + char(12) + char(30) + char(0x40 | 15) +
                         char(0x16) + char(24),
         "Tipo=5 Tipologia=33 Seriale=197 Zona=33 Settori=3 OpMaster=69"},
        {"Lirni", 1, record::Lirne(q, 0, 7, 0x93, 6), "Tipo=0 Tipologia=3 Settori=7 OpMaster=105"},
        {"Lirni", 0, record::Lirne(q, 0, 7, 0x93, 6), "Tipo=0 Tipologia=3 Settori=7 OpMaster=9"},
        {"Lirne", 1, record::Lirne(q, 12, 2, 0x4B, 5), "Tipo=12 Seriale=4 Zona=11 Settori=2 OpMaster=5"},
        {"Lirne", 0, record::Lirne(q, 12, 2, 0x4B, 5), "Tipo=12 Settori=2"},
        {"Lirne", 0, record::Lirne(q, 8, 0, 0x4B), "Tipo=8 Tipologia=75 Settori=0"},
        {"Lirne", 0, record::Lirne(q, 9, 1, 0x4B), "Tipo=9 Settori=1"},
    };
    int codice = 60;
    for (const Caso& c : casi) {
        const QString imp = QString::number(++codice).rightJustified(8, '0');
        Impianto(c.modello, imp);
        StatoArchivi(Stato_Selezione()).intVersioneNota = qint16(c.nota);
        EXPECT_TRUE(eventi::UpEventiLirnu(Selezione(), c.record).riuscito) << c.modello;
        QStringList righe;
        for (const QString& r : Archivio(kColonne, imp)) righe << Piene(r);
        EXPECT_EQ(righe, QStringList{QLatin1String(c.colonne)}) << c.modello << " " << c.nota;
    }
    // The Lirna record takes its second from byte 6 and its day's bit 4 from that byte's bit 6.
    EXPECT_EQ(Archivio({"DataeOra"}, "00000061"), QStringList{"2024-06-17 12:30:15"});
}

TEST_F(Parser, LirnuYearCodesAndRefusedDates)
{
    Impianto("Lirne");
    const auto anno = [](int codiceAnno) {
        QByteArray r = record::Lirne(q, 1, 0, 0);
        r[6] = char(codiceAnno);
        return r;
    };
    EXPECT_TRUE(eventi::UpEventiLirnu(Selezione(), anno(99) + anno(0) + anno(98)).riuscito);
    QStringList anni;
    for (const QString& d : Archivio({"DataeOra"})) anni << d.left(4);
    EXPECT_EQ(anni, QStringList({"1999", "2000", "2098"}));
    // A record without a readable date is stored without one and matches no archived event: each reply adds
    // it again, behind the dated record it follows (stored once).
    int righe = 3;
    for (const QByteArray& r : {anno(100), record::Lirne({2024, 6, 0, 1, 1, 1}, 1, 0, 0), record::Lirne({2024, 6, 1, 1, 60, 1}, 1, 0, 0)}) {
        EXPECT_TRUE(eventi::UpEventiLirnu(Selezione(), record::Lirne({2025, 1, 1, 0, 0, 0}, 1, 0, 0) + r).riuscito);
        righe += righe == 3 ? 2 : 1;
        EXPECT_EQ(Archivio({"DataeOra"}).size(), righe);
    }
    EXPECT_EQ(Archivio({"DataeOra"}).mid(3), QStringList({"2025-01-01 00:00:00", "", "", ""}));
    // A reply that ends inside a record stores nothing.
    EXPECT_FALSE(eventi::UpEventiLirnu(Selezione(), record::Lirne({2025, 1, 2, 0, 0, 0}, 1, 0, 0) + record::Lirne(q, 1, 0, 0).left(6)).riuscito);
    EXPECT_EQ(Archivio({"DataeOra"}).size(), righe);
    EXPECT_FALSE(eventi::UpEventiLirnu(Selezione(), QByteArray()).riuscito);
}

TEST_F(Parser, PaskOperandsAndTheRecordArchivedLast)
{
    Impianto("Pask");
    struct Caso {
        int tipo;
        QList<int> operandi;  // bytes 12 to 16
        const char* colonne;
    };
    const Caso casi[] = {
        {29, {1, 2, 3, 4, 5}, "Tipo=29 Seriale=1 Nodo=2"},
        {14, {1, 2, 3, 4, 5}, "Tipo=14 Seriale=1 Nodo=2 Zona=3"},
        {86, {1, 2, 3, 4, 5}, "Tipo=86 Tipologia=5 Seriale=1 Nodo=2"},
        {33, {1, 2, 3, 4, 5}, "Tipo=33 Tipologia=5 Seriale=1 Nodo=2 Zona=3 Settori=4"},
        {55, {1, 2, 3, 4, 5}, "Tipo=55 Tipologia=1 Seriale=2 Nodo=3"},
        {67, {1, 2, 3, 4, 5}, "Tipo=67 Seriale=1 Nodo=2 Settori=4 OpMaster=5"},
        {70, {1, 2, 3, 4, 5}, "Tipo=70 Tipologia=4 Seriale=1 Nodo=2 Zona=3 OpMaster=5"},
        {76, {1, 2, 3, 4, 5}, "Tipo=76 Seriale=1 OpMaster=5"},
        {77, {1, 2, 3, 4, 5}, "Tipo=77 Seriale=1"},
        {40, {1, 2, 3, 4, 5}, "Tipo=40"},
    };
    QByteArray memoria;  // newest first
    QStringList attese;   // stored oldest first
    int s = 0;
    for (const Caso& c : casi) {
        memoria.prepend(record::Pask({2024, 6, 1, 12, 0, s++}, c.tipo, 2, c.operandi));
        attese << QLatin1String(c.colonne);
    }
    EXPECT_TRUE(eventi::UpEventiPask(Selezione(), memoria).riuscito);
    EXPECT_EQ(Memorizzati(), attese);

    const PaskEventLastRec ultimo = PaskDbEventGetLast(kCodice).value();
    EXPECT_EQ(ultimo.Tipo, 40);
    EXPECT_EQ(ultimo.DataeOra, QStringLiteral("01-06-2024 12.00.09"));
    EXPECT_FALSE(eventi::Verifica_NuovoEvento(memoria.left(19), ultimo));
    // The same time with another type is a new event; a record without a date always is.
    EXPECT_TRUE(eventi::Verifica_NuovoEvento(record::Pask({2024, 6, 1, 12, 0, 9}, 41, 2), ultimo));
    EXPECT_TRUE(eventi::Verifica_NuovoEvento(record::Pask({2024, 13, 1, 12, 0, 9}, 40, 2), ultimo));
    EXPECT_TRUE(eventi::Verifica_NuovoEvento(memoria.left(19), PaskEventLastRec{}));
    // The year byte runs to 2255.
    EXPECT_TRUE(eventi::UpEventiPask(Selezione(), record::Pask({2255, 12, 31, 23, 59, 59}, 1, 0)).riuscito);
    EXPECT_EQ(Archivio({"DataeOra"}).last(), QStringLiteral("2255-12-31 23:59:59"));
}

TEST_F(Parser, AnEventIsStoredOnceWhateverTheArchiveHoldsNewer)
{
    Impianto("Dorvmaxim");
    const QByteArray memoria = record::Dorvo(q, 21, 1, {1, 2, 3}) + record::Dorvo({2024, 6, 1, 12, 0, 1}, 21, 1, {1, 2, 4});
    ASSERT_TRUE(eventi::UpEventiDorvo(Selezione(), memoria).riuscito);
    // A newer event the panel no longer holds (its clock was set back): no record marks the end of the
    // archive, yet nothing is stored twice.
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2030-01-01 00:00:00"}, {"Tipo", 99}, {"Sequenza", 3}, {"Identita", "x"}});
    const eventi::EsitoEventi esito = eventi::UpEventiDorvo(Selezione(), memoria + record::Dorvo({2024, 6, 2, 0, 0, 0}, 22, 1));
    EXPECT_TRUE(esito.riuscito);
    EXPECT_EQ(esito.memorizzati, 1);
    EXPECT_EQ(Archivio({"Tipo", "Sequenza"}), QStringList({"21/1", "21/2", "99/3", "22/4"}));
    // Without a registry row the events are stored and nothing is stamped.
    Esegui(Percorso_Dati(kDbAnagraf), "DELETE FROM Impianti");
    const eventi::EsitoEventi senzaRiga = eventi::UpEventiDorvo(Selezione(), record::Dorvo({2024, 6, 3, 0, 0, 0}, 22, 1));
    EXPECT_TRUE(senzaRiga.riuscito);
    EXPECT_TRUE(senzaRiga.strDataCarico.isEmpty());
    EXPECT_EQ(senzaRiga.memorizzati, 1);
}

// An event whose bytes equal those of one stored before (that one has left the memory) is a new event after
// the boundary; the same memory again stores nothing twice.
TEST_F(Parser, ANewEventEqualToOneStoredBeforeIsStored)
{
    Impianto("Dorvmaxim");
    const QByteArray a = record::Dorvo(q, 21, 1, {1, 2, 3}), x = record::Dorvo({2024, 6, 1, 12, 0, 1}, 30, 1),
                     y = record::Dorvo({2024, 6, 1, 12, 0, 2}, 31, 1);
    ASSERT_TRUE(eventi::UpEventiDorvo(Selezione(), a + x).riuscito);
    const eventi::EsitoEventi dopo = eventi::UpEventiDorvo(Selezione(), x + y + a);
    EXPECT_TRUE(dopo.riuscito);
    EXPECT_EQ(dopo.memorizzati, 2);
    EXPECT_EQ(Archivio({"Tipo", "Sequenza"}), QStringList({"21/1", "30/2", "31/3", "21/4"}));
    EXPECT_EQ(eventi::UpEventiDorvo(Selezione(), x + y + a).memorizzati, 0);
    EXPECT_EQ(Archivio({"Tipo"}).size(), 4);
}

TEST_F(Parser, AnArchiveOfAnOlderReleaseTakesNewEventsAfterItsOwn)
{
    Impianto("Dorvmaxim");
    // The table as an older release left it: no storing order, no identities.
    QFile::remove(Percorso_Dati(kDbEventi));
    {
        platform::db::Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::CreateIfMissing);
        db.execute("CREATE TABLE Eventi (IdRiga INTEGER PRIMARY KEY, CodiceImpianto INTEGER, DataeOra TEXT, Tipo INTEGER)");
        db.execute("INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo) VALUES (42, '2024-06-01 12:00:00', 21)");
        ASSERT_TRUE(schema::Completa_Schema(db, schema::Archivio::Eventi));
    }
    // The old row is the newest archived event: only what follows it is stored, and listed before it.
    const eventi::EsitoEventi esito =
        eventi::UpEventiDorvo(Selezione(), record::Dorvo(q, 21, 1) + record::Dorvo({2024, 6, 1, 12, 0, 1}, 22, 1));
    EXPECT_TRUE(esito.riuscito);
    EXPECT_EQ(esito.memorizzati, 1);
    const std::vector<EventoRec> elenco = eventi::Leggi_Eventi(kCodice, famDorvo, {});
    ASSERT_EQ(elenco.size(), 2u);
    EXPECT_EQ(elenco[0].tipo, 22);
    EXPECT_EQ(elenco[1].tipo, 21);
}

}  // namespace
