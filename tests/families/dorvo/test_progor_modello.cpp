// The time-programmer model: the panel-memory budget at its limits, the packed layouts, the load and the
// save of the installation database.

#include "FixtureProgOr.h"

#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"

using namespace dorvotest;

namespace {

ProgrammaOrario modello(const char* testo)
{
    ProgrammaOrario m;
    m.strTipoCentrale = QString::fromLatin1(testo);
    m.intMaxEnti = qint16(Max_Gruppi(m.strTipoCentrale));
    m.intMaxCA = qint16(Max_CoAccessi(m.strTipoCentrale));
    return m;
}

QByteArray HModello(const char* esa) { return QByteArray::fromHex(esa); }

}  // namespace

TEST(BudgetProgOr, TellingValuesAtTheLimits)
{
    struct Caso {
        const char* modello;
        int enti, comandi, giorni, attributi;
    };
    const Caso casi[] = {
        {"Dorvmini", 1, 68, 2, 17},  {"Dorvmini", 3, 64, 6, 16},  {"Dorvmini", 8, 24, 17, 6},
        {"Dorvmini", 12, 16, 25, 4}, {"Dorvmaxim", 1, 68, 2, 17}, {"Dorvmaxim", 5, 68, 11, 17},
        {"Dorvmaxim", 12, 32, 26, 8}, {"Dorvmaxim", 24, 16, 50, 4},
    };
    for (const Caso& c : casi) {
        const auto l = Calcola_Limiti(QString::fromLatin1(c.modello), c.enti);
        ASSERT_TRUE(l) << c.modello << " " << c.enti;
        EXPECT_EQ(*l, (LimitiProgOr{c.comandi, c.giorni})) << c.modello << " " << c.enti;
        ProgrammaOrario m = modello(c.modello);
        ASSERT_TRUE(Calcola_Limiti(m, c.enti));
        Calcola_ExpCom(m);
        EXPECT_EQ(m.intNumMaxComando, c.comandi);
        EXPECT_EQ(m.intExpCom, c.attributi) << c.modello << " " << c.enti;
    }
    // Twelve entities on a Dorvmini: a schedule of 52 bytes.
    ProgrammaOrario m = modello("Dorvmini");
    ASSERT_TRUE(Calcola_Limiti(m, 12));
    Calcola_ExpCom(m);
    EXPECT_EQ(m.Lunghezza_Schedule(), 52);
}

TEST(BudgetProgOr, NoBudgetForNoEntityAndOnlyTheCapOnOtherModels)
{
    for (const int n : {0, -1}) {
        EXPECT_FALSE(Calcola_Limiti(QStringLiteral("Dorvmini"), n, {20, 7})) << n;
        ProgrammaOrario m = modello("Dorvmini");
        m.intNumMaxComando = 20, m.intNumMaxGiorni = 7;
        EXPECT_FALSE(Calcola_Limiti(m, n));
        EXPECT_EQ(m.intNumMaxComando, 20);
        EXPECT_EQ(m.intNumMaxGiorni, 7);
    }
    EXPECT_EQ(Calcola_Limiti(QStringLiteral("Kest"), 3, {100, 9}), (LimitiProgOr{68, 9}));
    EXPECT_EQ(Calcola_Limiti(QStringLiteral("Kest"), 3, {20, 9}), (LimitiProgOr{20, 9}));
    // The largest entity count a byte can carry still has a budget, without overflow.
    EXPECT_EQ(Calcola_Limiti(QStringLiteral("Dorvmaxim"), 255), (LimitiProgOr{1, 275}));
}

TEST(BudgetProgOr, ANewEntityCountResetsThePlanAndRefusesWhatHasNoBudget)
{
    ProgrammaOrario m = modello("Dorvmaxim");
    m.aTipologie[2].Tipologia = QStringLiteral("Festivo");
    m.aEnti[20].Nomina = QStringLiteral("Vecchio");
    m.aRonde[3].Settori = 5;
    m.intNumRonde = 4;
    m.intNumEnti = 5;
    ASSERT_TRUE(Imposta_NumEnti(m));
    EXPECT_EQ(m.intNumTotEnti, 5);
    EXPECT_EQ(m.intNumMaxComando, 68);
    EXPECT_EQ(m.intNumMaxGiorni, 11);
    ASSERT_EQ(m.aComandi.size(), 6u);
    for (int e = 1; e <= 5; ++e)
        for (int t = 0; t < 5; ++t) {
            ASSERT_EQ(m.aComandi[e][t].size(), 68u);
            for (const ComandoRec& c : m.aComandi[e][t]) EXPECT_EQ(c.Tipo, kComandoVuoto);
        }
    ASSERT_EQ(m.aDateTemporanei.size(), 12u);
    for (int d = 1; d <= 11; ++d) EXPECT_EQ(m.aDateTemporanei[d].IndiceEnte, kGiornoLibero);
    EXPECT_EQ(m.aEnti[20].Nomina, QString(16, ' '));
    EXPECT_EQ(m.aRonde[3].Settori, 0);
    EXPECT_EQ(m.aSettimanaTipo[0].Dati, HModello("00000120") + QByteArray(4, ' '));
    EXPECT_EQ(Leggi_UscitaTecno(m.aTecno[23].Dati, 9).libera, true);
    EXPECT_EQ(m.aTipologie[2].Tipologia, QStringLiteral("Festivo"));
    EXPECT_EQ(m.intNumRonde, 4);

    for (const int n : {0, 25}) {
        ProgrammaOrario prima = m;
        m.intNumEnti = qint16(n);
        EXPECT_FALSE(Imposta_NumEnti(m));
        EXPECT_EQ(m.intNumMaxComando, prima.intNumMaxComando);
        EXPECT_EQ(m.aComandi.size(), prima.aComandi.size());
    }
}

TEST(LayoutProgOr, CommandsAttributesAndDaysPackAndUnpack)
{
    // Kind 5 at 07:30 on target 2, attributes 1, 0, 3, 2 of slots 0 to 3.
    ComandiGiorno c(4, ComandoRec{kComandoVuoto, 0, 0, {}});
    c[0] = Cmd(5, "07.30", 2, 1);
    c[1] = Cmd(1, "7.5", 0, 0);
    c[2] = Cmd(2, "23.59", 255, 3);
    c[3] = Cmd(8, "00.00", 0, 2);
    QByteArray dati(1 + 12, char(0xFF));
    ASSERT_TRUE(Codifica_Comandi(dati, 0, c, 4, 1));
    EXPECT_EQ(quint8(dati[0]), 78);
    EXPECT_EQ(dati.mid(1, 3), HModello("275e02"));
    EXPECT_EQ(dati.mid(4, 2), HModello("0745"));  // one digit each side reads as two
    ComandiGiorno letti = Decodifica_Comandi(dati, 0, 4, 1);
    EXPECT_EQ(letti[0], Cmd(5, "07.30", 2, 1));
    EXPECT_EQ(letti[1], Cmd(1, "07.05", 0, 0));
    EXPECT_EQ(letti[3], Cmd(8, "00.00", 0, 2));

    // An emptied slot sets its first byte alone; the others and its attribute bits keep their values.
    c[2] = ComandoRec{kComandoVuoto, 0, 0, {}};
    ASSERT_TRUE(Codifica_Comandi(dati, 0, c, 4, 1));
    EXPECT_EQ(quint8(dati[7]), 255);
    EXPECT_EQ(dati.mid(8, 2), HModello("bbff"));
    EXPECT_EQ(quint8(dati[0]) & 0x0C, 0x0C);

    // A stored slot: attribute byte 0x80, bytes 27 2D 53.
    const ComandiGiorno s = Decodifica_Comandi(HModello("80272d53"), 0, 1, 1);
    EXPECT_EQ(s[0], Cmd(4, "07.45", 83, 2));
    // One byte short: every slot empty.
    EXPECT_EQ(Decodifica_Comandi(HModello("80272d"), 0, 1, 1)[0].Tipo, kComandoVuoto);
    // A time beyond the day reads and packs back as the panel sent it; only the check a download makes
    // names its slot.
    for (const auto& [stored, ora] : {std::pair{"382d53", "24.45"}, std::pair{"3f2d53", "31.45"}, std::pair{"273c53", "07.60"},
                                      std::pair{"27ff53", "07.63"}}) {
        const QByteArray dati = HModello("00" "ff0000") + HModello(stored);  // slot 1 empty, slot 2 as the panel sent it
        const ComandiGiorno letti2 = Decodifica_Comandi(dati, 0, 2, 1);
        EXPECT_EQ(letti2[1].Ora, QString::fromLatin1(ora)) << stored;
        EXPECT_EQ(Errore_Comandi(dati, 0, 2, 1), QStringLiteral("Command 2 is at %1, no time of day").arg(ora));
        QByteArray again(dati.size(), char(0xFF));
        ASSERT_TRUE(Codifica_Comandi(again, 0, letti2, 2, 1)) << ora;
        EXPECT_EQ(again.mid(4, 3), dati.mid(4, 3)) << ora;
    }
    EXPECT_EQ(Errore_Comandi(HModello("80" "372d53"), 0, 1, 1), "") << "23.45 is a time of day";

    // Slot 5 has its attribute in the second byte at shift 4.
    ComandiGiorno sei(6, ComandoRec{kComandoVuoto, 0, 0, {}});
    sei[5] = Cmd(1, "01.01", 1, 3);
    QByteArray d6(2 + 18, '\0');
    ASSERT_TRUE(Codifica_Comandi(d6, 0, sei, 6, 2));
    EXPECT_EQ(quint8(d6[1]), 0x30);

    // What cannot be packed is refused and leaves the text as it was.
    for (const ComandoRec& cattivo : {Cmd(1, "32.00", 0, 0), Cmd(1, "01.64", 0, 0), Cmd(1, "12.", 0, 0), Cmd(1, ".30", 0, 0), Cmd(1, "1.234", 0, 0),
                                      Cmd(1, "0", 0, 0), Cmd(32, "01.00", 0, 0), Cmd(1, "01.00", 256, 0), Cmd(1, "01.00", 0, 4)}) {
        ComandiGiorno uno{cattivo};
        QByteArray t(4, char(0xFF));
        EXPECT_FALSE(Codifica_Comandi(t, 0, uno, 1, 1)) << cattivo.Ora.toStdString();
        EXPECT_EQ(t, QByteArray(4, char(0xFF)));
    }

    // Temporary days: the 21st of March of entity 5, the 31st of December and the 15th of March of entity 3.
    EXPECT_EQ(Byte_GiornoTemp({21, 3, 4}), std::pair(132, 83));
    EXPECT_EQ(Byte_GiornoTemp({31, 12, 2}), std::pair(130, 252));
    EXPECT_EQ(Byte_GiornoTemp({15, 3, 2}), std::pair(2, 243));
    EXPECT_EQ(Data_GiornoTemp(0x82, 0xF3), (DataTempRec{31, 3, 2}));
    EXPECT_EQ(Data_GiornoTemp(0x80, 0x05), (DataTempRec{16, 5, 0}));
    EXPECT_EQ(Data_GiornoTemp(255, 0).IndiceEnte, kGiornoLibero);

    // Week type 18 52 1 32 and exception slots.
    const QByteArray sett = HModello("12340120");
    int tipi[7];
    for (int g = 0; g < 7; ++g) tipi[g] = Tipologia_Settimana(sett, g);
    EXPECT_EQ(std::vector<int>(tipi, tipi + 7), (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
    const Eccezione e = Leggi_Eccezione(HModello("4fc2"), 0);
    EXPECT_EQ(std::vector<int>({e.tipo, e.giorno, e.mese, e.tipologia}), (std::vector<int>{2, 15, 12, 2}));
    EXPECT_TRUE(Leggi_Eccezione(HModello("4000"), 0).libera);
    // Kind 3 is none of a single day and the two ends of a period: read as sent, named by the download's check.
    const Eccezione tre = Leggi_Eccezione(HModello("4000" "6fc2"), 1);
    EXPECT_EQ(std::vector<int>({tre.libera, tre.tipo, tre.giorno, tre.mese, tre.tipologia}), (std::vector<int>{0, 3, 15, 12, 2}));
    EXPECT_EQ(Errore_Eccezioni(HModello("4000" "6fc2") + QByteArray(46, '\x40')).left(16), "Exception slot 2");
    EXPECT_EQ(Errore_Eccezioni(QByteArray(50, '\x40')), "");
    QByteArray ecc;
    Scrivi_Eccezione(ecc, 0, {false, 0, 25, 12, 2});
    Scrivi_Eccezione(ecc, 1, {false, 1, 1, 8, 1});
    Scrivi_Eccezione(ecc, 2, {false, 2, 31, 8, 1});
    EXPECT_EQ(ecc.left(6), QByteArray::fromRawData("\x19\xc2\x21\x81\x5f\x81", 6));
    const UscitaTecno u = Leggi_UscitaTecno(HModello("0253"), 0);
    EXPECT_EQ(std::vector<int>({u.linea, u.nodo, u.uscita}), (std::vector<int>{2, 5, 3}));
    EXPECT_TRUE(Leggi_UscitaTecno(HModello("8000"), 0).libera);
}

TEST(LayoutProgOr, OneTimeRuleForEveryStoredCommand)
{
    struct Caso {
        const char* testo;
        bool valida;
        int ore, minuti;
    };
    const Caso casi[] = {{"08.30", true, 8, 30}, {"8.30", true, 8, 30}, {"23.59", true, 23, 59}, {"12.5", true, 12, 5},
                         {" 7.05 ", true, 7, 5}, {"24.00", false}, {"23.60", false}, {"0830", false}, {".", false},
                         {".30", false}, {"12.", false}, {"1.234", false}, {"123.4", false}, {"0", false}, {"1.2.3", false},
                         {"a.30", false}, {"", false}};
    for (const Caso& c : casi) {
        const auto o = Ora_Comando(QString::fromLatin1(c.testo));
        ASSERT_EQ(o.has_value(), c.valida) << c.testo;
        if (o) {
            EXPECT_EQ(*o, std::pair(c.ore, c.minuti)) << c.testo;
        }
    }
}

TEST_F(FixtureProgOr, ASavedProgrammeLoadsBackWhole)
{
    Programma_Realistico();
    const QStringList salvato = Descrivi(ProgOr_Selezione());
    ProgOr_Selezione() = ProgrammaOrario();
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
    EXPECT_EQ(Descrivi(ProgOr_Selezione()), salvato);
    const ProgrammaOrario& m = ProgOr_Selezione();
    EXPECT_EQ(m.intNumMaxComando, 68);
    EXPECT_EQ(m.intNumMaxGiorni, 6);
    EXPECT_EQ(m.aMesiOra[0], QStringLiteral("October     "));  // the dictionary's month, 12 characters
    EXPECT_EQ(Valore("SELECT length(Dati) FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 4").toInt(), 17 + 3 * 68);
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 1, 2)) FROM Temporanei WHERE NumeroGiorno = 2").toString(), QStringLiteral("8253"));
    EXPECT_EQ(Valore("SELECT Nomina FROM Ente WHERE Numero = 24").toString(), QStringLiteral("Ultimo          "));
    // One log entry per save: the whole plan, then the current day.
    EXPECT_EQ(RigheLog().filter(QStringLiteral("74/629")).size(), 2);

    // The current day reads back for its entity alone.
    ProgrammaOrario c = ProgOr_Selezione();
    ASSERT_TRUE(DB_GiornoCorrente(c, kCodice, 2));
    EXPECT_EQ(c.aGiornoCorrente[1], Cmd(5, "08.00", 2, 0));
    EXPECT_EQ(c.aGiornoCorrente[66], Cmd(2, "17.00", 0, 0));
    EXPECT_EQ(c.aGiornoCorrente[0].Tipo, kComandoVuoto);
    ASSERT_TRUE(DB_GiornoCorrente(c, kCodice, 1));
    EXPECT_EQ(c.aGiornoCorrente[1].Tipo, kComandoVuoto);  // never saved: empty Dati
}

TEST_F(FixtureProgOr, TheCurrentDayTabSavesOnlyItsEntityAndAFailedSaveWritesNothing)
{
    Programma_Realistico();
    const QString prima = Colonna("SELECT hex(Dati) FROM OrariComandi ORDER BY NumeroEnte, NumeroTipologia");
    ProgrammaOrario m = ProgOr_Selezione();
    m.aEnti[0].Nomina = QStringLiteral("Cambiato");
    m.aGiornoCorrente.assign(68, ComandoRec{kComandoVuoto, 0, 0, {}});
    m.aGiornoCorrente[0] = Cmd(1, "05.00", 0, 0);
    ASSERT_TRUE(Salva_ProgOr(m, Selezione(), 6, 3));
    EXPECT_EQ(Valore("SELECT Nomina FROM Ente WHERE Numero = 1").toString(), QStringLiteral("Uffici 1        "));
    EXPECT_EQ(Valore("SELECT hex(substr(Dati, 18, 3)) FROM GiornoCorrente WHERE NumeroEnte = 3").toString(), QStringLiteral("054000"));
    EXPECT_FALSE(Salva_ProgOr(m, Selezione(), 6, 0));  // no entity shown

    // A command that cannot be packed, halfway through the plan: nothing of it lands, no log entry.
    const int log = RigheLog().size();
    m.Comando(3, 4, 10) = Cmd(1, "32.00", 0, 0);
    EXPECT_FALSE(Salva_ProgOr(m, Selezione(), 0, 0));
    EXPECT_EQ(Valore("SELECT Nomina FROM Ente WHERE Numero = 1").toString(), QStringLiteral("Uffici 1        "));
    EXPECT_EQ(Colonna("SELECT hex(Dati) FROM OrariComandi ORDER BY NumeroEnte, NumeroTipologia"), prima);
    EXPECT_EQ(RigheLog().size(), log);
    EXPECT_NE(LogErrori().indexOf("FrmProgOr.CmdSalva_Click"), -1);
}

TEST_F(FixtureProgOr, AScheduleOfAnotherLengthIsRefilledBeforeItIsPacked)
{
    Programma_Realistico();
    Esegui("UPDATE OrariComandi SET Dati = X'0102' WHERE NumeroEnte = 1 AND NumeroTipologia = 0");
    ProgrammaOrario m = ProgOr_Selezione();
    for (auto& c : m.aComandi[1][0]) c = ComandoRec{kComandoVuoto, 0, 0, {}};
    ASSERT_TRUE(Salva_ProgOr(m, Selezione(), 0, 0));
    EXPECT_EQ(Valore("SELECT hex(Dati) FROM OrariComandi WHERE NumeroEnte = 1 AND NumeroTipologia = 0").toString(),
              QString(2 * (17 + 3 * 68), 'F'));
}

TEST_F(FixtureProgOr, AFailedLoadLeavesNoElementOfAnotherInstallation)
{
    Programma_Realistico();
    ASSERT_EQ(ProgOr_Selezione().aEnti[0].Nomina.trimmed(), QStringLiteral("Uffici 1"));
    // Installation 43 lacks a schedule row its count needs.
    EseguiMini("UPDATE GenPO SET NumTotEnti = 2");
    EseguiMini("DELETE FROM OrariComandi WHERE NumeroEnte = 2 AND NumeroTipologia = 3");
    EXPECT_FALSE(Db_Generale(ProgOr_Selezione(), kCodiceMini, QStringLiteral("Dorvmini")));
    const ProgrammaOrario& m = ProgOr_Selezione();
    EXPECT_EQ(m.strTipoCentrale, QStringLiteral("Dorvmini"));
    EXPECT_EQ(m.intMaxEnti, 12);
    EXPECT_EQ(m.intNumEnti, 0);
    EXPECT_TRUE(m.aEnti[0].Nomina.isEmpty());
    EXPECT_TRUE(m.aTipologie[0].Tipologia.isEmpty());
    EXPECT_NE(LogErrori().indexOf("FrmProgOr.Db_Generale"), -1);

    // A count beyond the model is refused too, and a fresh installation loads without a budget.
    EseguiMini("UPDATE GenPO SET NumTotEnti = 13");
    EXPECT_FALSE(Db_Generale(ProgOr_Selezione(), kCodiceMini, QStringLiteral("Dorvmini")));
    EseguiMini("UPDATE GenPO SET NumTotEnti = 0");
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodiceMini, QStringLiteral("Dorvmini")));
    EXPECT_EQ(ProgOr_Selezione().intNumMaxComando, 0);
    EXPECT_EQ(ProgOr_Selezione().aComandi.size(), 1u);
}

TEST_F(FixtureProgOr, TheLoadTakesStoredLimitsOrTheBudgetAndOnlyTheModelsRows)
{
    // 30 commands and no temporary days stored for 12 entities: the budget replaces both.
    EseguiMini("UPDATE GenPO SET NumTotEnti = 12, NumMaxComando = 30, NumMaxGiorni = 0, NumMeseS = 0, NumMeseL = 4");
    for (int n = 13; n <= 24; ++n) EseguiMini("INSERT INTO Ente (Numero, Nomina, Presenza, Settori) VALUES (?, 'Extra', 0, 1)", {n});
    EseguiMini("UPDATE Ente SET Nomina = 'Primo' WHERE Numero = 1");
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodiceMini, QStringLiteral("Dorvmini")));
    const ProgrammaOrario& m = ProgOr_Selezione();
    EXPECT_EQ(m.intNumMaxComando, 16);
    EXPECT_EQ(m.intNumMaxGiorni, 25);
    EXPECT_EQ(m.intAbilOraL, 0);
    EXPECT_EQ(m.aNumMeseOra[1], 4);
    EXPECT_EQ(m.aMesiOra[1], QString(12, ' '));
    EXPECT_EQ(m.aEnti[0].Nomina, QStringLiteral("Primo           "));
    EXPECT_TRUE(m.aEnti[12].Nomina.isEmpty());  // rows beyond the model are not read
    EXPECT_EQ(m.aSettimanaTipo[0].Nomina, m.aEnti[0].Nomina);
}
