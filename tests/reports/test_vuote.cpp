// Sections with nothing to print: each prints its heading once (or nothing), never a heading twice or a
// heading over rows that are not there, and only a section whose layout needs a row it lacks says so.

#include "support/FixtureReport.h"

#include "codecs/StatoCodec.h"
#include "families/dorvo/reports/SezioniDorvo.h"
#include "families/kest/reports/SezioniKest.h"
#include "families/lirnu/reports/SezioniLirnu.h"
#include "registry/FamigliaCorrente.h"
#include "storage/StatoArchivi.h"

using namespace reporttest;
using namespace stampe;

namespace {

// Drives one parameterized test: each row picks a model, a bus position and a table to empty, and
// the test then runs the row's section and compares its output with the expected lines. The error
// log is checked too, so a section that fails quietly cannot pass as one with nothing to print. A
// separate test at the end covers a section that still has rows to print with its table empty.
struct Caso {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* nome;
    const char* modello;
    const char* tabella;  // emptied before the section runs
    std::function<void(Documento&, Database&)> sezione;
    const char* linea;  // the bus position of the selection
    int nodo;
    // A function, not a list: the parameters are built before any fixture exists, so T() and L()
    // must wait until the test body calls it.
    std::function<QStringList()> righe;
    const char* errore = nullptr;  // the section that logs its failure, when one must
};

// Lets GoogleTest show a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

// The key section the selected model's part prints.
void Chiavi_Modello(Documento& doc, Database& db)
{
    Attivatori_Selezione().stampaChiavi(doc, db, Numero_Settori(Stato_Selezione()));
}

QString Incompleta() { return QStringLiteral("*** ") + T(142) + QStringLiteral(" ***"); }

class Vuote : public Report, public ::testing::WithParamInterface<Caso> {};

TEST_P(Vuote, PrintsItsHeadingOnceOrNothing)
{
    const Caso& c = GetParam();
    Impianto(QLatin1String(c.modello));
    StatoArchivi(Stato_Selezione()).intMaxSettori = 8;
    Imposta_LineaBus(QLatin1String(c.linea));
    StatoCodec().intNodo = qint16(c.nodo);
    // A table name cannot be a bound SQL parameter, so it is put into the text; it comes only from
    // the constants below.
    Esegui(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabella)));
    // The whole list is compared, so a repeated heading, a stray blank line or a missing row each
    // fails.
    EXPECT_EQ(Righe(c.sezione), c.righe());
    // With errore null every name must have no logged error. For LirnuKeys, StampaKeyLirnu must
    // have exactly one and the other ten none.
    for (const char* nome : {"StampaInseritori", "StampaKey", "StampaTel", "StampaKeyDorvo", "StampaIngressi",
                             "StampaOutPut", "Nodo_IO", "StampaKeyLirnu", "StampaInserLirnu", "StampaIngressiLirnu",
                             "StampaOutPutLirnu"})
        EXPECT_EQ(Errori(QLatin1String(nome)), c.errore && QLatin1String(nome) == QLatin1String(c.errore) ? 1 : 0) << nome;
}

// For sections that leave out even their heading.
QStringList Nulla() { return {}; }

INSTANTIATE_TEST_SUITE_P(
    Sezioni, Vuote,
    ::testing::Values(
        Caso{"KestInserters", "Kest", "Inseritori", StampaInseritori, "0", 0,
             [] { return QStringList{L({{3, T(439)}, {20, T(269)}}), ""}; }},
        Caso{"KestKeys", "Kest", "Chiavi", StampaKey, "0", 0,
             [] { return QStringList{L({{1, T(36)}, {20, T(325)}, {45, T(326)}, {62, T(4)}})}; }},
        Caso{"KestNumbers", "Kest", "NumTel", StampaTel, "0", 0, Nulla},
        Caso{"DorvoKeys", "Dorvmini", "Chiavi", Dei_Settori(StampaKeyDorvo), "0", 0, Nulla},
        Caso{"DorvoNumbers", "Dorvmini", "NumTel", StampaTel, "0", 0, Nulla},
        Caso{"DorvoZones", "Dorvmini", "Zone", Dei_Settori(StampaIngressi), "0", 0, Nulla},
        Caso{"DorvoOutputs", "Dorvmini", "Uscite", Dei_Settori(StampaOutPut), "0", 0, Nulla},
        Caso{"DorvoNode", "Dorvmini", "Nodo_IO", Nodo_IO, "2", 5,
             [] { return QStringList{L({{1, T(682)}, {10, T(5)}, {24, T(82)}, {35, D(87)}})}; }},
        Caso{"LirnuKeys", "Lirne", "Chiavi", Chiavi_Modello, "0", 0,
             [] { return QStringList{L({{1, T(36)}, {20, T(325)}, {45, T(326)}}), Incompleta()}; }, "StampaKeyLirnu"},
        Caso{"TuvioKeys", "Tuvio", "Chiavi", Chiavi_Modello, "0", 0,
             [] {
                 // Two different headings, not one repeated: the second has T(537) at column 20
                 // and adds T(327) at 60, with a blank line between them.
                 return QStringList{L({{1, T(36)}, {20, T(325)}, {45, T(326)}}), "",
                                    L({{1, T(36)}, {20, T(537)}, {45, T(326)}, {60, T(327)}})};
             }},
        Caso{"LirnuInserters", "Lirne", "Inseritori", Della_Selezione(StampaInserLirnu), "0", 0,
             [] { return QStringList{L({{1, T(439)}, {20, T(269)}, {30, T(736)}})}; }},
        Caso{"TuvioInserters", "Tuvio", "Inseritori", Della_Selezione(StampaInserLirnu), "0", 0,
             [] { return QStringList{L({{1, T(439)}, {20, T(736)}, {35, T(326)}})}; }},
        Caso{"LirnuNumbers", "Lirni", "NumTel", StampaTelLirnu, "0", 0, Nulla},
        Caso{"LirnuRemoteZones", "Lirni", "Zone", Della_Selezione(StampaIngressiLirnu), "1", 0, Nulla},
        Caso{"LirnuRemoteOutputs", "Lirni", "Uscite", Della_Selezione(StampaOutPutLirnu), "1", 0, Nulla},
        Caso{"TuvioRemoteZones", "Tuvio", "Zone", Della_Selezione(StampaIngressiLirnu), "1", 0, Nulla}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The central unit's outputs end with its LPA options, outputs or none: the list keeps its one heading.
TEST_F(Report, LirnuCentralUnitWithoutOutputsStillListsItsLpaOptionsUnderOneHeading)
{
    Impianto(QStringLiteral("Lirni"));
    StatoArchivi(Stato_Selezione()).intMaxSettori = 8;
    // Position "0" matters: the LirnuRemoteOutputs case runs the same model, section and emptied
    // table at "1" and expects no lines.
    Imposta_LineaBus(QStringLiteral("0"));
    Esegui(QStringLiteral("DELETE FROM Uscite"));
    const QStringList r = Righe(Della_Selezione(StampaOutPutLirnu));
    const QString testa = T(199) + QLatin1Char(' ') + T(382) + QLatin1Char(':');
    // Stops the test before r[0] and r[1] could be read out of range, and asks for at least one
    // row below the heading.
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], testa);
    // r[1] already is the heading, so a count of 1 means no later row repeats it.
    EXPECT_EQ(r.count(testa), 1);
    EXPECT_EQ(Errori("StampaOutPutLirnu"), 0);
}

}  // namespace
