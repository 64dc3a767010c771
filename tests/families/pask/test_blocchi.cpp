// The block codec: round trips of every block it builds and parses, the replies it refuses, the stamps, and
// the blocks it refuses altogether because their layout is not known.

#include "FixturePask.h"

#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"

using namespace pasktest;

namespace {

// Feeds panel replies written as hex to the PaskUp functions and checks the rows, stamps and log
// entries they leave, then has the PaskDown functions rebuild the bytes from those same rows.
// Uploads and downloads share nothing but the installation database and the images passed to the
// area calls, so a download that equals the upload proves both directions. Later steps in a test
// build on the rows that earlier ones stored, so their order matters. A refused reply has to leave
// the stored data as it was.
QByteArray H(const char* hex) { return QByteArray::fromHex(hex); }

class BlocchiPask : public FixturePask {
protected:
    QString timbro(const char* colonna) const
    {
        // The column name is put into the SQL text because a placeholder can only stand for a
        // value. A NULL stamp comes back as an empty string, which the tests read as "not
        // stamped".
        return anagrafe(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(QLatin1String(colonna)),
                        {kCodice.toLongLong()})
            .toString();
    }
};

TEST_F(BlocchiPask, NodeListEntryAddsEditsAndEmpties)
{
    // Byte 0x22 gives class cdIngresso and type 2, bytes 02 10 give version 2.16 because 0x10 is
    // 16, and byte 03 is the number of inputs. Six bytes are enough.
    const auto r = PaskUpNodoIO(kCodice, 1, 5, H("05220210" "0300"));
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    PaskNodoRec n = PaskDbNodoGet(kCodice, 1, 5).value();
    EXPECT_EQ(n.DevClass, cdIngresso);
    EXPECT_EQ(n.DevType, 2);
    EXPECT_EQ(n.Versione, "2.16");
    EXPECT_EQ(n.InpNum, 3);
    EXPECT_EQ(n.DevSlot, 0) << "rows the node list creates hold slot 0";

    // Reported again: rewritten, its name kept.
    ASSERT_TRUE(PaskDbNodoEditDesc(kCodice, 1, 5, "Garage", false));
    // Two bytes longer than the first reply and still accepted. Byte 0x21 now gives type 1, and
    // the input count falls from 3 to 1.
    ASSERT_TRUE(PaskUpNodoIO(kCodice, 1, 5, H("0521030001000000")).ok);
    n = PaskDbNodoGet(kCodice, 1, 5).value();
    EXPECT_EQ(n.DevType, 1);
    EXPECT_EQ(n.InpNum, 1);
    EXPECT_EQ(n.DevDesc, "Garage");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Nodo_IO WHERE Nodo = 5").toInt(), 1);

    // The central unit's entry rewrites its row.
    ASSERT_TRUE(PaskUpNodoIO(kCodice, 0, 0, H("001203040203")).ok);
    // The release comes from bytes 03 04 of the entry for node 0.
    EXPECT_EQ(PaskDbPlantGetRelease(kCodice), "3.4");

    // Refused: too short, another node, a line that does not match the node byte.
    struct Caso { qint16 linea, nodo; const char* hex; };
    for (const Caso& c : {Caso{1, 5, "0521030001"}, Caso{1, 6, "052103000100"}, Caso{0, 5, "052103000100"}}) {
        const auto x = PaskUpNodoIO(kCodice, c.linea, c.nodo, H(c.hex));
        EXPECT_FALSE(x.ok) << c.hex;
        EXPECT_FALSE(x.vuoto) << c.hex;
    }
    EXPECT_EQ(righeLog("PaskUpNodoIO"), 3);

    // An empty slot removes the node with its rows.
    esegui("INSERT INTO Zone (Seriale, Nodo, InpIndex) VALUES (1, 5, 1)");
    // With an input and an output row in place, the removal has something to clear in all three
    // tables.
    esegui("INSERT INTO Uscite (Seriale, Nodo, OutIndex) VALUES (1, 5, 1)");
    // A zero after the node byte marks the empty slot. The call returns ok false although it did
    // its work, so callers must look at vuoto to tell this from a refusal.
    const auto vuoto = PaskUpNodoIO(kCodice, 1, 5, H("050000000000"));
    EXPECT_FALSE(vuoto.ok);
    EXPECT_TRUE(vuoto.vuoto);
    EXPECT_EQ(valore("SELECT (SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = 1) + (SELECT COUNT(*) FROM Zone WHERE Seriale = 1) + "
                     "(SELECT COUNT(*) FROM Uscite WHERE Seriale = 1)").toInt(), 0);
}

TEST_F(BlocchiPask, AreaBlockRoundTrip)
{
    // Four areas: modes 1, 2, 0, 1 (bit 1 wins over bit 5), times by code; an unknown code gives 0.
    const QByteArray blocco = H("0F04" "29" "00" "01020304" "05000109");
    // Fills columns that the block does not carry, so that an upload overwriting them would show.
    esegui("UPDATE Settori SET Nomina = 'Zona', AllGenerale = 90, AreaCode = 'c'");
    // In 0x29 the low four bits give mode 1 to areas 1 and 4, and bit 5 gives mode 2 to area 2;
    // area 3 has neither bit and gets 0. The extra bytes after the block are ignored.
    const auto su = PaskUpSettori(kCodice, immagini, blocco + "coda");
    ASSERT_TRUE(su.ok) << su.errore.toStdString();
    EXPECT_FALSE(su.strDataCarico.isEmpty());
    EXPECT_EQ(timbro("UpSettori"), su.strDataCarico);
    EXPECT_EQ(PaskDbAreaGetSize(kCodice), 4);
    // Entry codes 1, 2, 3, 4 become 5, 10, 30 and 60 seconds; exit codes 5, 0, 1, 9 become 90, 0,
    // 5 and 0. The fifth row lies beyond the count and is zeroed.
    EXPECT_EQ(colonna("SELECT Num_Settore || '/' || Prog || '/' || Tempo_E || '/' || Tempo_O || '/' || Nomina || '/' || "
                      "AllGenerale || AreaCode FROM Settori LIMIT 5"),
              "1/1/5/90/Zona/90c|2/2/10/0/Zona/90c|3/0/30/5/Zona/90c|4/1/60/0/Zona/90c|5/0/0/0/Zona/90c")
        << "the columns the block does not carry keep their values";

    const auto giu = PaskDownSettori(kCodice, immagini);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, H("0F04" "29" "00" "01020304" "05000100")) << "the unknown exit code went back as 0";
    EXPECT_TRUE(timbro("DownSettori").isEmpty()) << "built is not sent: the caller stamps once the panel took it";
    ASSERT_TRUE(Timbra_ScaricoSettoriPask(kCodice));
    EXPECT_FALSE(timbro("DownSettori").isEmpty());

    // A count above four is carried as four; two areas send zero codes for the others.
    ASSERT_TRUE(PaskUpSettori(kCodice, immagini, H("0309" "00" "00" "05050505" "05050505")).ok);
    EXPECT_EQ(PaskDbAreaGetSize(kCodice), 4);
    ASSERT_TRUE(PaskUpSettori(kCodice, immagini, H("0302" "30" "00" "02020202" "03030303")).ok);
    // The first byte sent has one bit for each area in use: 03 for two areas, 0F for the four
    // above.
    EXPECT_EQ(PaskDownSettori(kCodice, immagini).dati, H("0302" "30" "00" "02020000" "03030000"));

    // A short reply changes nothing; no areas: no block to send.
    EXPECT_FALSE(PaskUpSettori(kCodice, immagini, H("0302300002020202030303")).ok);
    EXPECT_EQ(PaskDbAreaGetSize(kCodice), 2);
    // A complete block of zeros is valid and stores a count of 0, unlike the short one above.
    ASSERT_TRUE(PaskUpSettori(kCodice, immagini, H("0000000000000000" "00000000")).ok);
    const auto nessuna = PaskDownSettori(kCodice, immagini);
    EXPECT_FALSE(nessuna.ok);
    EXPECT_TRUE(nessuna.dati.isEmpty());
}

TEST_F(BlocchiPask, AreaNamesRoundTrip)
{
    // The count must be set first: with three areas in use, the fourth name in the block is not
    // stored.
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 3));
    const QByteArray nomi = "Ingresso  Notte     Garage    Quarta    ";
    ASSERT_TRUE(PaskUpSettoriDesc(kCodice, immagini, nomi).ok);
    // Names are kept with their padding blanks, exactly ten characters each.
    EXPECT_EQ(colonna("SELECT Nomina FROM Settori LIMIT 4"), "Ingresso  |Notte     |Garage    |");
    const auto giu = PaskDownSettoriDesc(kCodice, immagini);
    ASSERT_TRUE(giu.ok);
    EXPECT_EQ(giu.dati, QByteArray("Ingresso  Notte     Garage              ")) << "blanks beyond the count";
    esegui("UPDATE Settori SET Nomina = 'Un nome troppo lungo' WHERE Num_Settore = 1");
    EXPECT_EQ(PaskDownSettoriDesc(kCodice, immagini).dati.left(10), QByteArray("Un nome tr"));
    EXPECT_FALSE(PaskUpSettoriDesc(kCodice, immagini, nomi.left(39)).ok);
    EXPECT_EQ(righeLog("PaskUpSettoriDesc"), 1);
}

TEST_F(BlocchiPask, NamesGoWhereTheIndexPoints)
{
    nodo(5, cdIngresso, 2, 3, 0);
    nodo(101, cdUscita, 1, 0, 1);
    nodo(120, cdTastiera, 1, 0, 0);
    for (int i = 1; i <= 3; ++i) esegui("INSERT INTO Zone (Seriale, Nodo, InpIndex) VALUES (1, 5, ?)", {i});
    esegui("INSERT INTO Uscite (Seriale, Nodo, OutIndex) VALUES (1, 101, 1)");
    esegui("INSERT INTO Tastiere (Seriale, Nodo) VALUES (1, 120)");

    struct Caso { qint16 linea, nodo, indice; const char* sql; };
    // On node 0, index 0 is the unit itself, index 2 is output 2 and index 5 is input 2, so inputs
    // come three places after their number. On other nodes the index counts from 0: index 2 of
    // node 5 is InpIndex 3.
    const Caso casi[] = {
        {0, 0, 0, "SELECT DevDesc FROM Nodo_IO WHERE Seriale = 0"},
        {0, 0, 2, "SELECT OutDesc FROM Uscite WHERE Seriale = 0 AND OutIndex = 2"},
        {0, 0, 5, "SELECT InpDesc FROM Zone WHERE Seriale = 0 AND InpIndex = 2"},
        {1, 5, 2, "SELECT InpDesc FROM Zone WHERE Nodo = 5 AND InpIndex = 3"},
        {1, 101, 0, "SELECT OutDesc FROM Uscite WHERE Nodo = 101"},
        {1, 120, 0, "SELECT DevDesc FROM Tastiere WHERE Nodo = 120"},
    };
    for (const Caso& c : casi) {
        // leftJustified pads but does not cut, so the text must fit in ten characters; "Nome
        // 120/0" fills them exactly.
        const QByteArray nome = QStringLiteral("Nome %1/%2").arg(c.nodo).arg(c.indice).toLatin1().leftJustified(10, ' ');
        // A reply is the node byte, the index byte and ten characters, which is also the form the
        // download must return.
        const QByteArray risposta = QByteArray(1, char(c.nodo)) + char(c.indice) + nome;
        const auto su = PaskUpDevName(kCodice, c.nodo, c.indice, risposta);
        ASSERT_TRUE(su.ok) << c.sql << " " << su.errore.toStdString();
        EXPECT_EQ(valore(c.sql).toString(), QString::fromLatin1(nome)) << c.sql;
        const auto giu = PaskDownDevName(kCodice, c.linea, c.nodo, c.indice);
        ASSERT_TRUE(giu.ok);
        EXPECT_EQ(giu.dati, risposta) << c.sql;
    }
    EXPECT_EQ(PaskDbNodoGetDesc(kCodice, 1, 120), "Nome 120/0") << "a keypad's name is its node's too";

    // Names that designate nothing: blanks down, refused up.
    EXPECT_EQ(PaskDownDevName(kCodice, 1, 5, 3).dati, QByteArray("\x05\x03          ", 12));
    EXPECT_EQ(PaskDownDevName(kCodice, 0, 0, 6).dati.mid(2), QByteArray(10, ' '));
    EXPECT_EQ(PaskDownDevName(kCodice, 1, 77, 0).dati.mid(2), QByteArray(10, ' '));
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of the name would become part of it.
    EXPECT_FALSE(PaskUpDevName(kCodice, 5, 3, QByteArray("\x05\x03" "abcdefghij", 12)).ok);
    EXPECT_FALSE(PaskUpDevName(kCodice, 5, 1, QByteArray("\x05\x02" "abcdefghij", 12)).ok) << "another index";
    EXPECT_FALSE(PaskUpDevName(kCodice, 5, 1, QByteArray("\x05\x01" "abcdefghi", 11)).ok) << "too short";
    EXPECT_EQ(valore("SELECT InpDesc FROM Zone WHERE Nodo = 5 AND InpIndex = 2").toString(), "");
    EXPECT_FALSE(PaskDownDevName(kCodice, 1, 300, 0).ok) << "a node that does not fit a byte";
    // A long stored name is cut to the panel's ten characters.
    ASSERT_TRUE(PaskDbInputEditDesc(kCodice, 1, 5, 1, "Porta d'ingresso"));
    EXPECT_EQ(PaskDownDevName(kCodice, 1, 5, 0).dati.mid(2), QByteArray("Porta d'in"));
}

TEST_F(BlocchiPask, AreaStatesOfTheStatusReply)
{
    ASSERT_TRUE(PaskDbAreaSaveSize(kCodice, 6));
    // Four bytes plus these 17 make the 21 that the reply needs; the first case has only 20.
    const QByteArray coda(17, '\0');
    // Areas 5 and 6 are in use but not in the reply: unknown, never disarmed.
    struct Caso { QByteArray risposta; bool memorizza; std::optional<bool> armato; const char* stati; };
    // Byte 0x05 is 0101, read from the high bit: area 1 is 0, area 2 is 1, area 3 is 0, area 4 is
    // 1. With memorizza false the answer is the same but no row changes, and a short reply gives
    // no answer at all. The cases run in this order because the last must clear the states the
    // third has stored.
    for (const Caso& c : {Caso{H("00050000") + QByteArray(16, '\0'), true, std::nullopt, "0|0|0|0|0|0|0|0"},
                          Caso{H("000500FF") + coda, false, true, "0|0|0|0|0|0|0|0"},
                          Caso{H("000500FF") + coda, true, true, "0|1|0|1|-1|-1|0|0"},
                          Caso{H("00000000") + coda, true, false, "0|0|0|0|-1|-1|0|0"}}) {
        SCOPED_TRACE(c.risposta.toHex().toStdString());
        EXPECT_EQ(PaskUpStatoSettori(kCodice, c.risposta, c.memorizza), c.armato);
        EXPECT_EQ(colonna("SELECT Stato FROM Settori"), c.stati);
    }
    EXPECT_EQ(righeLog("PaskUpStatoSettori"), 1) << "the short reply";
}

TEST_F(BlocchiPask, BlocksOfUnknownLayoutAreRefused)
{
    const QByteArray prima = colonna("SELECT COUNT(*) FROM Zone").toLatin1();
    struct Caso { const char* nome; bool ok; bool vuoto; };
    const auto su = [](const RisultatoCarico& r) { return Caso{"", r.ok, r.strDataCarico.isEmpty()}; };
    const auto giu = [](const RisultatoScarico& r) { return Caso{"", r.ok, r.dati.isEmpty()}; };
    // All the calls run while this table is being built, so the loop only looks at their results
    // and at the one log row each has left.
    const std::pair<const char*, Caso> casi[] = {
        {"PaskUpZoneGlo", su(PaskUpZoneGlo(kCodice, 0, 0, QByteArray(30, '\0'), true, true))},
        {"PaskUpUscite", su(PaskUpUscite(kCodice, 0, 0, QByteArray(30, '\0'), true))},
        {"PaskDownZoneGlo", giu(PaskDownZoneGlo(kCodice, 0, 0))},
        {"PaskUpTastiera", su(PaskUpTastiera(kCodice, 1, 120, QByteArray(30, '\0')))},
        {"PaskDownTastiera", giu(PaskDownTastiera(kCodice, 1, 120))},
        {"PaskUpTelecomando", su(PaskUpTelecomando(kCodice, 1, 150, QByteArray(30, '\0')))},
        {"PaskDownTelecomando", giu(PaskDownTelecomando(kCodice, 1, 150))},
    };
    for (const auto& [nome, c] : casi) {
        EXPECT_FALSE(c.ok) << nome;
        EXPECT_TRUE(c.vuoto) << nome;
        EXPECT_EQ(righeLog(nome), 1) << nome;
    }
    EXPECT_EQ(colonna("SELECT COUNT(*) FROM Zone").toLatin1(), prima);
    EXPECT_EQ(timbro("UpZone") + timbro("DownZone"), "");
}

TEST(TempiAreaPask, CodesAndSeconds)
{
    const int secondi[] = {0, 5, 10, 30, 60, 90};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Tempo_Area(c), secondi[c]);
        EXPECT_EQ(Codice_Tempo_Area(qint16(secondi[c])), c);
    }
    EXPECT_EQ(Tempo_Area(6), 0);
    EXPECT_EQ(Tempo_Area(-1), 0);
    // 15 seconds has no code and falls back to 0, the code that also stands for no delay.
    EXPECT_EQ(Codice_Tempo_Area(15), 0);
}

}  // namespace
