// The link's hooks: every layer above installs its part while it loads, and a part nobody installed does
// nothing, answers the empty value and says so in the error log where a step is lost.
#include "link/Agganci.h"

#include "common/LogErrore.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(Agganci, EveryLayerInstallsItsPart)
{
    const AgganciLinea& a = Agganci_Linea();
    const std::pair<const char*, bool> installati[] = {
        {"finestraAttiva", bool(a.finestraAttiva)},
        {"nomeFinestraAttiva", bool(a.nomeFinestraAttiva)},
        {"finestraRegistrata", bool(a.finestraRegistrata)},
        {"cambiaForm", bool(a.cambiaForm)},
        {"sospendiForm", bool(a.sospendiForm)},
        {"abilitaFinestraAttiva", bool(a.abilitaFinestraAttiva)},
        {"scriviMessaggio", bool(a.scriviMessaggio)},
        {"impostaPctConn", bool(a.impostaPctConn)},
        {"bloccaFinestra", bool(a.bloccaFinestra)},
        {"voce", bool(a.voce)},
        {"riattivaFinestra", bool(a.riattivaFinestra)},
        {"formChiamante", bool(a.formChiamante)},
        {"mostraMsgBox", bool(a.mostraMsgBox)},
        {"mostraAvviso", bool(a.mostraAvviso)},
        {"registraDialogo", bool(a.registraDialogo)},
        {"mostraMessaggioPannello", bool(a.mostraMessaggioPannello)},
        {"nomeCliente", bool(a.nomeCliente)},
        {"visore3DPresente", bool(a.visore3DPresente)},
        {"visore3DInEsecuzione", bool(a.visore3DInEsecuzione)},
        {"tickManutenzione", bool(a.tickManutenzione)},
        {"immagineLogo", bool(a.immagineLogo)},
        {"immagineConnesso", bool(a.immagineConnesso)},
        {"immagineNonConnesso", bool(a.immagineNonConnesso)},
        {"consenteComandoStato", bool(a.consenteComandoStato)},
        {"livelloOperatore", bool(a.livelloOperatore)},
        {"operatoreInServizio", bool(a.operatoreInServizio)},
        {"selezione", bool(a.selezione)},
        {"impostaClienteSelezione", bool(a.impostaClienteSelezione)},
        {"impiantoLog", bool(a.impiantoLog)},
        {"impostaImpiantoLog", bool(a.impostaImpiantoLog)},
        {"fotografaSelezione", bool(a.fotografaSelezione)},
        {"leggiCodiceAccesso", bool(a.leggiCodiceAccesso)},
        {"decifraCodiceAccesso", bool(a.decifraCodiceAccesso)},
    };
    for (const auto& [nome, installato] : installati) EXPECT_TRUE(installato) << nome;
}

TEST(Agganci, NothingInstalledAnswersEmptyAndLogsTheLostSteps)
{
    testsupport::TestFolder folder;
    Apri_LogErrore();
    const AgganciLinea installati = std::exchange(Agganci_Linea(), AgganciLinea());

    EXPECT_EQ(linea::Finestra_Attiva(), nullptr);
    EXPECT_EQ(linea::Nome_FinestraAttiva(), QString());
    EXPECT_FALSE(linea::Finestra_Registrata("FrmAllarmi"));
    EXPECT_EQ(linea::Voce(nullptr, "MnuTrasferimento"), nullptr);
    EXPECT_EQ(linea::Livello_Operatore(), 0);
    EXPECT_FALSE(linea::Operatore_InServizio());
    EXPECT_FALSE(linea::Consente_ComandoStato());
    EXPECT_EQ(linea::Selezione().codice, QString());
    linea::Abilita_FinestraAttiva(true);
    linea::Scrivi_Messaggio("x");
    linea::Imposta_PctConn(true);
    linea::Fotografa_Selezione()();
    EXPECT_EQ(linea::Impianto_Log(), QString());
    linea::Imposta_ImpiantoLog("00000001");
    // The steps an operator would miss.
    linea::Cambia_Form(nullptr, "FrmAllarmi");
    EXPECT_EQ(linea::Mostra_MsgBox(2, "?"), 0);  // not the answer that goes on
    linea::Mostra_MessaggioPannello();
    EXPECT_FALSE(linea::Leggi_CodiceAccesso("00000001"));

    Agganci_Linea() = installati;
    QFile f(StatoLogErrore().strFileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    for (const char* aggancio : {"cambiaForm", "mostraMsgBox", "mostraMessaggioPannello", "leggiCodiceAccesso", "selezione",
                                 "impiantoLog", "impostaImpiantoLog", "fotografaSelezione"})
        EXPECT_TRUE(log.contains(aggancio)) << aggancio;
    EXPECT_FALSE(log.contains("scriviMessaggio"));
}

}  // namespace
