// The time programmer end to end: the link on the in-process line, the panel simulator keeping
// the time-programme blocks on the other side. A realistic programme goes down tab by tab, the installation
// database is made anew, the panel's configuration is taken over and every tab comes back equal; then the
// refusals: a reply for another entity, a frame that never comes, the configuration check and the live read.

#include "FixtureProgOr.h"

#include "common/Dizionario.h"
#include "families/dorvo/TrasferimentiProgOr.h"
#include "families/dorvo/codecs/CodecProgOr.h"
#include "link/Corsa.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/ImmagineProgOr.h"
#include "support/Preparati.h"

#include <QFile>
#include <QProgressBar>
#include <QWidget>

using namespace dorvotest;

namespace {

class ProgOrLinea : public FixtureProgOr {
protected:
    void SetUp() override
    {
        FixtureProgOr::SetUp();
        Programma_Realistico();
        Collega();
        testsupport::Aggiungi_DownloadProgOr(image);
        finestra = std::make_unique<QWidget>();
        Imposta_SoloRisposte(true);
    }
    void TearDown() override
    {
        finestra.reset();
        Svuota_Risposte();
        Imposta_SoloRisposte(false);
        FixtureProgOr::TearDown();
    }
    static SelezioneProgOr Sel(int tab, int gruppo = 0, int ente = 0, int tipologia = 99, int giorno = 0)
    {
        return {tab, QStringLiteral("Tab %1").arg(tab), gruppo, ente, tipologia, giorno};
    }
    EsitoProgOr Scarica(const SelezioneProgOr& s) { return Scarica_ProgOr(kCodice, s, ProgOr_Selezione(), Presentazione_Predefinita()); }
    EsitoProgOr Carica(const SelezioneProgOr& s) { return Carica_ProgOr(kCodice, s, ProgOr_Selezione(), Presentazione_Predefinita()); }
    // Every tab and kind, entity by entity where a tab shows one.
    std::vector<SelezioneProgOr> Tutte() const
    {
        std::vector<SelezioneProgOr> out{Sel(0), Sel(1, 0), Sel(1, 1), Sel(1, 2), Sel(1, 3), Sel(2), Sel(3)};
        for (int e = 1; e <= 3; ++e) out.push_back(Sel(4, 0, e));
        out.push_back(Sel(5));
        out.push_back(Sel(6, 0, 2));
        return out;
    }
    // The panel's reply to a request, as stored, and one request's parameters.
    QByteArray& Risposta(const QByteArray& richiesta) { return image.replies[richiesta]; }
    // Records whether the window was disabled and busy when the panel got a request with this code.
    void Sorveglia(quint8 codice)
    {
        auto originale = sim->reply;
        sim->reply = [this, codice, originale](const QByteArray& r) {
            if (!r.isEmpty() && quint8(r.at(0)) == codice)
                stati << QStringLiteral("%1/%2").arg(finestra->isEnabled()).arg(Sessione().booOccupato);
            return originale(r);
        };
    }
    std::unique_ptr<QWidget> finestra;
    QStringList stati;
};

}  // namespace

TEST_F(ProgOrLinea, AWholeProgrammeGoesDownAndComesBackEqualIntoAFreshDatabase)
{
    const QStringList originale = Descrivi(ProgOr_Selezione());
    const QByteArray corrente = Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 2").toByteArray();
    for (const SelezioneProgOr& s : Tutte()) ASSERT_EQ(Scarica(s), EsitoProgOr::Riuscito) << s.tab << "/" << s.intTipoGruppo;
    // Four technological and four access-control frames, each with its first group after the code byte.
    QStringList primi;
    for (const QByteArray& r : Richieste(72)) primi << QString::number(quint8(r.at(1)));
    EXPECT_EQ(primi.join(','), QStringLiteral("1,7,13,19"));
    EXPECT_EQ(Richieste(99).size(), 4);
    EXPECT_EQ(Richieste(70).size(), 2);
    EXPECT_EQ(Richieste(78).size(), 15);
    EXPECT_EQ(Richieste(76).size(), 6);

    // A new database from the template: the panel's dimensions are taken over, then every tab uploaded.
    ASSERT_TRUE(QFile::remove(Percorso_Impianto(kCodice)));
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), QStringLiteral("Dorvmaxim")));
    ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
    testsupport::Imposta_ConfigProgOr(image, 3, 68, 6);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    bool rifiutata = true;
    const EsitoConfig esito = Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, [] {
        const bool salvato = Salva_ProgOr(ProgOr_Selezione(), Selezione(), 0, 0);
        EXPECT_TRUE(salvato);
        EXPECT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
        return salvato;
    });
    ASSERT_EQ(esito, EsitoConfig::Adottata);
    EXPECT_FALSE(rifiutata);
    EXPECT_FALSE(CmdEnti_Abilitato(esito));
    EXPECT_EQ(Valore("SELECT NumTotEnti || '/' || NumMaxComando || '/' || NumMaxGiorni FROM GenPO").toString(), QStringLiteral("3/68/6"));
    for (const SelezioneProgOr& s : Tutte()) {
        ASSERT_EQ(Carica(s), EsitoProgOr::Riuscito) << s.tab << "/" << s.intTipoGruppo;
        ASSERT_TRUE(Db_Generale(ProgOr_Selezione(), kCodice, QStringLiteral("Dorvmaxim")));
    }
    EXPECT_EQ(Descrivi(ProgOr_Selezione()), originale);
    EXPECT_EQ(Valore("SELECT Dati FROM GiornoCorrente WHERE NumeroEnte = 2").toByteArray(), corrente);
    for (const char* colonna : {"UpGenerale", "UpEnti", "UpRonda", "UpTecnologico", "UpControlloA", "UpSetTipo",
                                "UpEccezioni", "UpComandi", "UpGiornoTemp", "UpGiornoCor"})
        EXPECT_FALSE(Anagrafe(QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = 42").arg(colonna)).isNull()) << colonna;
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(',').toStdString() << " / " << Dialoghi_Mostrati().join(',').toStdString();
}

TEST_F(ProgOrLinea, AReplyForAnotherEntityStopsTheDayTypesAndTellsTheOperator)
{
    ASSERT_EQ(Scarica(Sel(4, 0, 1)), EsitoProgOr::Riuscito);
    Risposta(dorvotest::B(38) + B(1) + B(3) + B(1))[2] = 2;  // day type 3 answered for entity 2
    Esegui("UPDATE OrariComandi SET Dati = NULL WHERE NumeroEnte = 1");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));
    const int mostrati = Dialoghi_Mostrati().size();
    EXPECT_EQ(Carica(Sel(4, 0, 1)), EsitoProgOr::EcoErrata);
    EXPECT_EQ(Dialoghi_Mostrati().size(), mostrati + 1);
    EXPECT_EQ(Colonna("SELECT Dati IS NULL FROM OrariComandi WHERE NumeroEnte = 1 ORDER BY NumeroTipologia"),
              QStringLiteral("0|0|0|1|1"));

    // On the current-day tab without an entity nothing is asked.
    const int richieste = int(sim->requests.size());
    EXPECT_EQ(Carica(Sel(6)), EsitoProgOr::SenzaEnte);
    EXPECT_EQ(Scarica(Sel(4)), EsitoProgOr::SenzaEnte);
    // A current day never saved cannot be built: nothing goes to the panel.
    EXPECT_EQ(Scarica(Sel(6, 0, 1)), EsitoProgOr::Fallito);
    EXPECT_EQ(int(sim->requests.size()), richieste);
    EXPECT_TRUE(Richieste(77).isEmpty());
}

TEST_F(ProgOrLinea, AFrameThatNeverComesLeavesTheJoinedKindUnwrittenAndStopsTheDownload)
{
    ASSERT_EQ(Scarica(Sel(1, 0)), EsitoProgOr::Riuscito);
    image.replies.remove(B(41) + B(13));
    Esegui("UPDATE Ente SET Nomina = 'x'");
    EXPECT_EQ(Carica(Sel(1, 0)), EsitoProgOr::Fallito);
    EXPECT_EQ(Sessione().strDescrTrasf, QStringLiteral("Tab 1"));
    EXPECT_EQ(Valore("SELECT count(*) FROM Ente WHERE Nomina = 'x'").toInt(), 24);
    EXPECT_TRUE(Anagrafe("SELECT UpEnti FROM Impianti WHERE CodiceImp = 42").isNull());

    // The third day type's block is not acknowledged: the first two stay sent, the last two are not sent.
    const int prima = int(Richieste(78).size());
    image.answerLimit = image.codes.size() + 1;  // the second block is taken, then the panel falls silent
    EXPECT_EQ(Scarica(Sel(4, 0, 3)), EsitoProgOr::Fallito);
    EXPECT_EQ(Sessione().strDescrTrasf, QStringLiteral("Tab 4 ") + ProgOr_Selezione().aTipologie[2].Tipologia);
    EXPECT_EQ(int(Richieste(78).size()) - prima, 2);
}

TEST_F(ProgOrLinea, TheConfigurationCheckRunsInTheTransferFrameAndKeepsWhatTheOperatorChooses)
{
    Sorveglia(40);
    testsupport::Imposta_ConfigProgOr(image, 3, 68, 6);
    bool rifiutata = true;
    EXPECT_EQ(Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, {}), EsitoConfig::Concorde);
    EXPECT_FALSE(rifiutata);
    EXPECT_EQ(stati, QStringList{QStringLiteral("0/1")});
    EXPECT_TRUE(finestra->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // Fewer entities in the panel: the operator keeps the database's.
    testsupport::Imposta_ConfigProgOr(image, 2, 68, 6);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    EXPECT_EQ(Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, [] { ADD_FAILURE() << "nothing is saved"; return false; }), EsitoConfig::Rifiutata);
    EXPECT_TRUE(rifiutata);
    // ... or declines at the second question.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    EXPECT_EQ(Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, [] { ADD_FAILURE() << "nothing is saved"; return false; }), EsitoConfig::NonAdottata);
    EXPECT_FALSE(rifiutata);
    EXPECT_EQ(ProgOr_Selezione().intNumEnti, 3);

    // A panel with no entity has no budget to take: it counts as no configuration.
    testsupport::Imposta_ConfigProgOr(image, 0, 68, 6);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));
    const EsitoConfig zero = Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, [] { ADD_FAILURE() << "nothing is saved"; return false; });
    EXPECT_EQ(zero, EsitoConfig::Assente);
    EXPECT_TRUE(CmdEnti_Abilitato(zero));
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(ProgOr_Selezione().intNumMaxComando, 68);

    // GenPO that cannot be read is neither equal nor different: nothing is offered, nothing saved.
    testsupport::Imposta_ConfigProgOr(image, 2, 68, 6);
    Esegui("ALTER TABLE GenPO RENAME TO GenPOX");
    const int mostrati = Dialoghi_Mostrati().size();
    const EsitoConfig illeggibile = Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, [] { ADD_FAILURE() << "nothing is saved"; return false; });
    EXPECT_EQ(illeggibile, EsitoConfig::Illeggibile);
    EXPECT_TRUE(CmdEnti_Abilitato(illeggibile));
    EXPECT_TRUE(rifiutata) << "no transfer on a configuration not known to agree";
    EXPECT_EQ(Dialoghi_Mostrati().size(), mostrati) << "no take-over question";
    EXPECT_EQ(ProgOr_Selezione().intNumEnti, 3);
    EXPECT_TRUE(LogErrori().contains("FrmProgOr.Up_PO_Config"));
    Esegui("ALTER TABLE GenPOX RENAME TO GenPO");

    // No session with this installation: nothing is asked and the flag stays.
    const int richieste = int(sim->requests.size());
    Sessione_Scrittura().strCodiceImpConn = kCodiceMini;
    EXPECT_EQ(Up_PO_Config(finestra.get(), kCodice, ProgOr_Selezione(), rifiutata, {}), EsitoConfig::AltroImpianto);
    EXPECT_TRUE(rifiutata);
    EXPECT_EQ(int(sim->requests.size()), richieste);
    Sessione_Scrittura().strCodiceImpConn = kCodice;
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(',').toStdString() << " / " << Dialoghi_Mostrati().join(',').toStdString();
}

TEST_F(ProgOrLinea, TheLiveReadOfTheCurrentDayAsksThePanelOnlyWhenItMay)
{
    ASSERT_EQ(Scarica(Sel(6, 0, 2)), EsitoProgOr::Riuscito);
    QByteArray& r = Risposta(B(36) + B(2) + B(1));
    r[4 + 2 + 3] = 0x2A;  // block 1, slot 1: kind 5 at 10 o'clock in the panel
    Sorveglia(36);
    ProgrammaOrario& m = ProgOr_Selezione();
    ASSERT_TRUE(Leggi_GiornoCorrente(finestra.get(), Selezione(), m, 2, false, QStringLiteral("Tab 6")));
    EXPECT_EQ(stati, QStringList{QStringLiteral("0/1")});
    EXPECT_TRUE(finestra->isEnabled());
    EXPECT_EQ(m.aGiornoCorrente[1], Cmd(5, "10.00", 2, 0));
    EXPECT_FALSE(Anagrafe("SELECT UpGiornoCor FROM Impianti WHERE CodiceImp = 42").isNull());

    // A reply for another entity is shown and read no further; after a refused check the panel is not asked.
    r[2] = 3;
    Esegui("UPDATE GiornoCorrente SET Dati = NULL WHERE NumeroEnte = 2");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));
    EXPECT_FALSE(Leggi_GiornoCorrente(finestra.get(), Selezione(), m, 2, false, QStringLiteral("Tab 6")));
    EXPECT_TRUE(Valore("SELECT Dati IS NULL FROM GiornoCorrente WHERE NumeroEnte = 2").toBool());
    EXPECT_EQ(m.aGiornoCorrente[1], Cmd(5, "10.00", 2, 0));
    const int richieste = int(sim->requests.size());
    ASSERT_TRUE(Leggi_GiornoCorrente(finestra.get(), Selezione(), m, 2, true, QStringLiteral("Tab 6")));
    EXPECT_EQ(int(sim->requests.size()), richieste);
    EXPECT_EQ(m.aGiornoCorrente[1].Tipo, kComandoVuoto);
    EXPECT_FALSE(Leggi_GiornoCorrente(finestra.get(), Selezione(), m, 4, false, QStringLiteral("Tab 6")));  // 3 entities in use
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(',').toStdString() << " / " << Dialoghi_Mostrati().join(',').toStdString();
}

TEST_F(ProgOrLinea, ADownloadFillsHalfTheBarAndItsReadBackTheRest)
{
    QProgressBar bar;
    BarraProgOr b(&bar);
    const SelezioneProgOr s = Sel(3);
    b.Mostra(imposta_parametro(s, ProgOr_Selezione()));
    ASSERT_EQ(Scarica_ProgOr(kCodice, s, ProgOr_Selezione(), b.Presentazione()), EsitoProgOr::Riuscito);
    EXPECT_EQ(bar.value(), 50);
    ASSERT_EQ(Carica_ProgOr(kCodice, s, ProgOr_Selezione(), b.Presentazione()), EsitoProgOr::Riuscito);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(StatoSequenza().dblCoeffProgress, 1.0);
}

TEST(BarraProgOr, StepsOfEachTabAndAHalfWeightDuringADownload)
{
    ProgrammaOrario m;
    m.strTipoCentrale = QStringLiteral("Dorvmini");
    m.intNumEnti = 3;
    m.intNumMaxGiorni = 25;
    const auto passi = [&](SelezioneProgOr s) { return imposta_parametro(s, m); };
    EXPECT_EQ(passi({0}), 4);
    EXPECT_EQ(passi({1, {}, 0}), 4);
    EXPECT_EQ(passi({1, {}, 2}), 5);
    EXPECT_EQ(passi({3}), 5);
    EXPECT_EQ(passi({4, {}, 0, 1, 99}), 12);
    EXPECT_EQ(passi({4, {}, 0, 1, 2}), 4);
    EXPECT_EQ(passi({5}), 52);
    EXPECT_EQ(passi({5, {}, 0, 0, 99, 7}), 4);
    m.strTipoCentrale = QStringLiteral("Dorvmaxim");
    EXPECT_EQ(passi({1, {}, 0}), 5);
    EXPECT_EQ(passi({1, {}, 2}), 7);

    QProgressBar bar;
    bar.setRange(0, 1000);
    BarraProgOr b(&bar);
    StatoSequenza().dblCoeffProgress = 0.5;
    b.Mostra(4);
    for (int i = 0; i < 4; ++i) b.controllo_progress();
    EXPECT_EQ(bar.value(), 500);  // the download's half; its read-back fills the rest
    StatoSequenza().dblCoeffProgress = 0.7;  // any weight but 0.5 counts as a whole step
    b.controllo_progress();
    EXPECT_EQ(bar.value(), 750);
    b.controllo_progress();
    b.controllo_progress();
    EXPECT_EQ(bar.value(), 1000);
    b.Nascondi();
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(StatoSequenza().dblCoeffProgress, 1.0);
}
