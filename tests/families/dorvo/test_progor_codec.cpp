// The time-programme blocks: each builder against its layout, each parser against its reply, the length
// checks that keep a short or miscounted reply out of the database, and names in Windows-1252.

#include "FixtureProgOr.h"

#include "families/dorvo/codecs/CodecProgOr.h"
#include "storage/Percorsi.h"

#include <QFile>

using namespace dorvotest;

namespace {

QByteArray H(const char* esa) { return QByteArray::fromHex(esa); }
QByteArray Rip(int v, int n) { return QByteArray(n, char(static_cast<unsigned char>(v))); }

class CodecProgOr : public FixtureProgOr {
protected:
    void SetUp() override
    {
        FixtureProgOr::SetUp();
        Programma_Realistico_Preparato();
    }
    ContestoProgOr maxi{kCodice, QStringLiteral("Dorvmaxim"), 3};
    ContestoProgOr mini{kCodiceMini, QStringLiteral("Dorvmini"), 0};
};

}  // namespace

TEST_F(CodecProgOr, GeneralDataTravelAsEightyEightBytesWithWindows1252Names)
{
    Esegui("UPDATE Tipologia SET Tipologia = ? WHERE NumTipologia = 1", {QStringLiteral("Sedici caratteri")});
    Esegui("UPDATE Tipologia SET Tipologia = '' WHERE NumTipologia = 2");
    Esegui("UPDATE Tipologia SET Tipologia = ? WHERE NumTipologia = 3", {QStringLiteral("Festività")});
    const RisultatoScarico d = DownVarie(maxi);
    ASSERT_TRUE(d.ok) << d.errore.toStdString();
    ASSERT_EQ(d.dati.size(), 88);
    EXPECT_EQ(d.dati.left(5), H("0301" "0a01" "01"));  // summer time first: March, last week; October, last week
    EXPECT_EQ(d.dati.mid(5, 16), QByteArray("Feriale         "));
    EXPECT_EQ(d.dati.mid(21, 16), QByteArray("Sedici caratteri"));
    EXPECT_EQ(d.dati.mid(37, 16), QByteArray(16, ' '));
    EXPECT_EQ(d.dati.mid(53, 16), QByteArray("Festivit\xe0       "));
    EXPECT_EQ(d.dati.right(3), H("020209"));

    // Back: the accented letter is kept, the control byte dropped, the bytes after 88 ignored.
    QByteArray r = d.dati;
    r[4] = 0;
    r[6] = '\x07';
    r += "garbage";
    const RisultatoCarico u = UpVarie(maxi, r);
    ASSERT_TRUE(u.ok) << u.errore.toStdString();
    EXPECT_FALSE(u.strDataCarico.isEmpty());
    EXPECT_EQ(Anagrafe("SELECT UpGenerale FROM Impianti WHERE CodiceImp = 42").toString(), u.strDataCarico);
    EXPECT_EQ(Valore("SELECT Tipologia FROM Tipologia WHERE NumTipologia = 3").toString(), QStringLiteral("Festività") + QString(7, ' '));
    EXPECT_EQ(Valore("SELECT Tipologia FROM Tipologia WHERE NumTipologia = 0").toString(), QStringLiteral("Friale") + QString(9, ' '));
    EXPECT_EQ(Valore("SELECT Stato1 FROM GenPO").toInt(), 0);

    // A reply one byte short writes nothing and stamps nothing.
    Esegui("UPDATE GenPO SET Stato1 = 1");
    const RisultatoCarico corta = UpVarie(maxi, d.dati.left(87));
    EXPECT_FALSE(corta.ok);
    EXPECT_EQ(Valore("SELECT Stato1 FROM GenPO").toInt(), 1);
    EXPECT_EQ(Anagrafe("SELECT UpGenerale FROM Impianti WHERE CodiceImp = 42").toString(), u.strDataCarico);
    EXPECT_NE(LogErrori().indexOf("FrmProgOr.UpVarie"), -1);

    // An installation without a registry row: the data are written, nothing is stamped.
    ContestoProgOr senza = mini;
    senza.strCodiceImp = QStringLiteral("00000099");
    ASSERT_TRUE(QFile::copy(Percorso_Impianto(kCodiceMini), Percorso_Impianto(senza.strCodiceImp)));
    const RisultatoCarico s = UpVarie(senza, d.dati);
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.strDataCarico.isEmpty());
}

TEST_F(CodecProgOr, GroupFramesCarryTheirRecordsAndTheJoinedRepliesFillTheRowsInOrder)
{
    // Entities of a Dorvmaxim: two frames of twelve, each with the entity count first.
    const RisultatoScarico e1 = DownEnti(maxi, 0), e2 = DownEnti(maxi, 12);
    ASSERT_TRUE(e1.ok && e2.ok);
    ASSERT_EQ(e1.dati.size(), 241);
    EXPECT_EQ(e1.dati.left(2), H("0301"));
    EXPECT_EQ(e1.dati.mid(2, 16), QByteArray("Uffici 1        "));
    EXPECT_EQ(e1.dati.mid(18, 3), H("000101"));
    EXPECT_EQ(e1.dati.mid(1 + 40 + 17, 3), H("ffffff"));  // entity 3: all 24 sectors
    EXPECT_EQ(e2.dati.left(2), H("030d"));
    EXPECT_EQ(e2.dati.mid(1 + 220 + 17, 3), H("800000"));  // entity 24: sector 24
    EXPECT_FALSE(DownEnti(maxi, 6).ok);   // no frame starts there
    EXPECT_FALSE(DownEnti(maxi, 24).ok);

    // Back: the second reply without its first byte; the group numbers of the panel are not used.
    Esegui("UPDATE Ente SET Nomina = 'x', Settori = 0");
    QByteArray r = e1.dati + e2.dati.mid(1);
    r[1] = 99;
    EXPECT_FALSE(UpEnti(maxi, r.left(r.size() - 1)).ok);
    EXPECT_EQ(Valore("SELECT count(*) FROM Ente WHERE Nomina = 'x'").toInt(), 24);
    const RisultatoCarico u = UpEnti(maxi, r);
    ASSERT_TRUE(u.ok) << u.errore.toStdString();
    EXPECT_EQ(Colonna("SELECT Settori FROM Ente WHERE Numero IN (1, 3, 24) ORDER BY Numero"), QStringLiteral("257|16777215|8388608"));
    EXPECT_EQ(Colonna("SELECT Nomina FROM Ente WHERE Numero IN (1, 24) ORDER BY Numero"),
              QStringLiteral("Uffici 1        |Ultimo          "));

    // Rounds: no count byte, the replies joined whole.
    const RisultatoScarico r1 = DownRonda(maxi, 0);
    ASSERT_TRUE(r1.ok);
    EXPECT_EQ(r1.dati.size(), 240);
    EXPECT_EQ(r1.dati.left(20), QByteArray("\x01Giro notte      \x0f\x0f\x0f", 20));

    // Technological groups: six records of 37 bytes, the output slots as stored, free ones 128, 0.
    const RisultatoScarico t = DownTecno(maxi, 0);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.dati.size(), 222);
    EXPECT_EQ(t.dati.mid(17, 8), H("0235" "8000" "8000" "0005"));
    Esegui("UPDATE Tecno SET Dati = X'8000' WHERE Numero = 2");
    EXPECT_FALSE(DownTecno(maxi, 0).ok);  // data shorter than the ten slots: nothing is sent
    Esegui("UPDATE Tecno SET Dati = ? WHERE Numero = 2", {Rip(0xFE, 20)});
    QByteArray tutti;
    for (int f = 0; f < 4; ++f) tutti += DownTecno(maxi, 6 * f).dati;
    ASSERT_EQ(tutti.size(), 4 * 222);
    ASSERT_TRUE(UpTecnologico(maxi, tutti).ok);
    EXPECT_EQ(Valore("SELECT hex(Dati) FROM Tecno WHERE Numero = 2").toString(), QStringLiteral("FE").repeated(20));
    EXPECT_FALSE(UpTecnologico(maxi, tutti.left(3 * 222)).ok);

    // Access control: eight records of 27 bytes, four frames on a Dorvmaxim, one on a Dorvmini.
    const RisultatoScarico a = DownContAcc(maxi, 0);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.dati.size(), 216);
    EXPECT_EQ(a.dati.mid(17, 3), H("150580"));
    EXPECT_EQ(Frame_Gruppo(GruppoProgOr::CoAccessi, QStringLiteral("Dorvmini")), 1);
    EXPECT_TRUE(DownContAcc(mini, 0).ok);
    EXPECT_FALSE(DownContAcc(mini, 8).ok);
}

TEST_F(CodecProgOr, WeekTypesAndExceptionsGoByEntity)
{
    const RisultatoScarico wm = DownSetTipo(mini), wx = DownSetTipo(maxi);
    ASSERT_TRUE(wm.ok && wx.ok);
    EXPECT_EQ(wm.dati.size(), 60);
    ASSERT_EQ(wx.dati.size(), 120);
    EXPECT_EQ(wx.dati.mid(10, 5), H("0300000320"));  // entity 3: day type 3 on weekday 5
    // A reply of 62 bytes fills the twelve rows and drops the rest; 59 bytes are too few.
    QByteArray r = wm.dati + "zz";
    r[1] = '\x12';
    ASSERT_TRUE(UpSetTipo(mini, r).ok);
    EXPECT_EQ(ValoreMini("SELECT hex(Dati) FROM SettimamaTipo WHERE NumeroEnte = 1").toString(), QStringLiteral("12000000"));
    EXPECT_FALSE(UpSetTipo(mini, wm.dati.left(59)).ok);

    // Exceptions: entity number, count, the 50 bytes; three entities upload 156 bytes.
    const RisultatoScarico e2 = DownEccezioni(maxi, 2);
    ASSERT_TRUE(e2.ok);
    ASSERT_EQ(e2.dati.size(), 52);
    EXPECT_EQ(e2.dati.left(8), H("0203" "19c2" "2181" "5f81"));
    EXPECT_FALSE(DownEccezioni(maxi, 30).ok);
    QByteArray tutte;
    for (int e = 1; e <= 3; ++e) tutte += DownEccezioni(maxi, e).dati;
    tutte[52 + 2] = '\x4f';
    ASSERT_TRUE(UpEccezioni(maxi, tutte).ok);
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 1, 2)) FROM Eccezioni WHERE NumeroEnte = 2").toString(), QStringLiteral("4FC2"));
    Esegui("UPDATE Eccezioni SET Dati = X'00'");
    EXPECT_FALSE(UpEccezioni(maxi, tutte.left(155)).ok);
    EXPECT_EQ(Valore("SELECT count(*) FROM Eccezioni WHERE Dati = X'00'").toInt(), 24);
    // Slot 2 of the third entity of kind 3 (0xFF 0xFF, as an unset panel sends it) is no kind of day: stored as
    // sent, and its download refused naming it.
    QByteArray tipo3 = tutte;
    tipo3[104 + 4] = tipo3[104 + 5] = '\xff';
    ASSERT_TRUE(UpEccezioni(maxi, tipo3).ok);
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 1, 4)) FROM Eccezioni WHERE NumeroEnte = 3").toString(), QStringLiteral("19C2FFFF"));
    const RisultatoScarico e3 = DownEccezioni(maxi, 3);
    EXPECT_FALSE(e3.ok);
    EXPECT_EQ(e3.errore, QStringLiteral("Entity 3: Exception slot 2 holds ffff, no kind of day"));
    EXPECT_TRUE(DownEccezioni(maxi, 2).ok);
}

TEST_F(CodecProgOr, CommandListsTravelInBlocksOfFourAndAReplyIsStoredWithItsOwnCountThatItsLengthMustHold)
{
    // 68 commands: 17 blocks of 14 bytes after the header.
    const RisultatoScarico s = DownOrariComandi(maxi, 2, 1);
    ASSERT_TRUE(s.ok) << s.errore.toStdString();
    ASSERT_EQ(s.dati.size(), 5 + 17 * 14);
    EXPECT_EQ(s.dati.left(5), H("0344020111"));
    EXPECT_EQ(s.dati.mid(5, 2), H("013e"));     // block 1: attributes 0, -, -, 2 (empty slots keep 3)
    EXPECT_EQ(s.dati.mid(7, 3), H("075e00"));   // slot 0: kind 1 at 07:30, all sectors
    EXPECT_EQ(s.dati.mid(16, 3), H("12ad04"));  // slot 3: kind 2 at 18:45, sector bit 3
    const RisultatoScarico temp = DownGiornoTemporaneo(maxi, 2);
    ASSERT_TRUE(temp.ok);
    EXPECT_EQ(temp.dati.size(), 245);
    EXPECT_EQ(temp.dati.left(7), H("034406028253" "11"));
    EXPECT_FALSE(DownGiornoCorrente(maxi, 1).ok);  // never saved: nothing to send
    const RisultatoScarico cor = DownGiornoCorrente(maxi, 2);
    ASSERT_TRUE(cor.ok);
    EXPECT_EQ(cor.dati.left(4), H("03440211"));

    // Back, in the download's layout; the stored list is what the panel sent.
    const QByteArray salvata = Valore("SELECT Dati FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 1").toByteArray();
    Esegui("UPDATE OrariComandi SET Dati = NULL WHERE NumeroEnte = 2 AND NumeroTipologia = 1");
    ASSERT_TRUE(UpOrariComandi(maxi, 2, 1, s.dati).ok);
    EXPECT_EQ(Valore("SELECT Dati FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 1").toByteArray(), salvata);
    ASSERT_TRUE(UpGiorniStraordinari(maxi, 5, temp.dati).ok);
    EXPECT_EQ(Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 5").toByteArray(),
              Valore("SELECT Dati FROM Temporanei WHERE NumeroGiorno = 2").toByteArray());
    // A count of more blocks than the reply holds is refused and writes nothing.
    QByteArray falsa = s.dati.left(5 + 16 * 14);
    EXPECT_FALSE(UpOrariComandi(maxi, 2, 1, falsa).ok);
    EXPECT_FALSE(UpGiorniStraordinari(maxi, 5, temp.dati.left(7 + 16 * 14 + 4)).ok);
    EXPECT_EQ(Valore("SELECT Dati FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 1").toByteArray(), salvata);
    // More blocks than the budget holds (18 of 17), whole as they are, are refused: the loaders would read the
    // extra attribute bytes as commands.
    QByteArray lunga = s.dati + s.dati.mid(5 + 16 * 14, 14);
    lunga[4] = 18;
    EXPECT_FALSE(UpOrariComandi(maxi, 2, 1, lunga).ok);
    EXPECT_EQ(Valore("SELECT Dati FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 1").toByteArray(), salvata);
    // Another count than the budget's (16 of 17, none) is stored as the panel gave it.
    falsa[4] = 16;
    ASSERT_TRUE(UpOrariComandi(maxi, 2, 1, falsa).ok);
    EXPECT_EQ(Valore("SELECT Dati FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 1").toByteArray(),
              salvata.left(16) + salvata.mid(17, 16 * 12));
    ASSERT_TRUE(UpGiornoCorrente(maxi, 2, H("034402" "00")).ok);
    EXPECT_EQ(Valore("SELECT hex(Dati) FROM GiornoCorrente WHERE NumeroEnte = 2").toString(), QString());
    ASSERT_TRUE(UpGiorniStraordinari(maxi, 5, H("03440605" "8253" "00")).ok);
    EXPECT_EQ(Valore("SELECT hex(Dati) FROM Temporanei WHERE NumeroGiorno = 5").toString(), QStringLiteral("8253"));
    EXPECT_TRUE(Eco_Valida(s.dati, kEcoOrari, 2));
    EXPECT_FALSE(Eco_Valida(s.dati, kEcoOrari, 3));
    EXPECT_FALSE(Eco_Valida(H("0344"), kEcoOrari, 2));
}

TEST_F(CodecProgOr, ListsOfALengthNotAMultipleOfFourEndInAShortBlock)
{
    // 38 commands (E = 10): a stored list of exactly 124 bytes sends 9 full blocks and one of 8 bytes.
    Esegui("UPDATE GenPO SET NumMaxComando = 38");
    QByteArray lista(10 + 3 * 38, char(0xFF));
    lista[10] = '\x27';  // the first command at 07.30
    lista[11] = '\x1e';
    Esegui("UPDATE OrariComandi SET Dati = ? WHERE NumeroEnte = 1 AND NumeroTipologia = 0", {lista});
    const RisultatoScarico s = DownOrariComandi(maxi, 1, 0);
    ASSERT_TRUE(s.ok) << s.errore.toStdString();
    EXPECT_EQ(s.dati.size(), 5 + 9 * 14 + 8);
    EXPECT_EQ(quint8(s.dati[4]), 10);
    // The same short reply is taken back (its last block holds the two commands the list has).
    ASSERT_TRUE(UpOrariComandi(maxi, 1, 0, s.dati).ok);
    EXPECT_EQ(Valore("SELECT length(Dati) FROM OrariComandi WHERE NumeroEnte = 1 AND NumeroTipologia = 0").toInt(), 124);
    EXPECT_FALSE(UpOrariComandi(maxi, 1, 0, s.dati.left(s.dati.size() - 1)).ok);
    // Ten full blocks store 130 bytes, and the next download carries full blocks.
    QByteArray piena = s.dati + QByteArray(6, char(0xFF));
    ASSERT_TRUE(UpOrariComandi(maxi, 1, 0, piena).ok);
    EXPECT_EQ(Valore("SELECT length(Dati) FROM OrariComandi WHERE NumeroEnte = 1 AND NumeroTipologia = 0").toInt(), 130);
    EXPECT_EQ(DownOrariComandi(maxi, 1, 0).dati.size(), 5 + 10 * 14);
    // No command budget stored: nothing is built.
    Esegui("UPDATE GenPO SET NumMaxComando = 0");
    EXPECT_FALSE(DownOrariComandi(maxi, 1, 0).ok);
}
