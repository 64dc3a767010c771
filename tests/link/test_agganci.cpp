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
        {"visore3DPresente", bool(a.visore3DPresente)},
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

    EXPECT_FALSE(linea::Visore3D_Presente());
    // The steps an operator would miss.
    EXPECT_FALSE(linea::Leggi_CodiceAccesso("00000001"));
    EXPECT_FALSE(linea::Decifra_CodiceAccesso("x", "00000001"));

    Agganci_Linea() = installati;
    QFile f(StatoLogErrore().strFileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    for (const char* aggancio : {"leggiCodiceAccesso", "decifraCodiceAccesso"}) EXPECT_TRUE(log.contains(aggancio)) << aggancio;
}

}  // namespace
