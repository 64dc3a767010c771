// Every configuration report as its window's print menu makes it, read back from the PDF page by page: the
// page header stands on the first page only, and in either language no label's value is pushed onto a line
// of its own.

#include "support/FixtureReport.h"

#include "common/Dizionario.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

using namespace reporttest;

namespace {

struct Caso {
    const char* modello;
    const char* finestra;
    const char* voce;            // the print menu entry
    const char* riempi = nullptr;  // rows that make the report run past one page
};

// Reports that run past one page: the installation card's, the families' central units, a side card's list.
const Caso kCasi[] = {
    {"Kest", "FrmAnImpianto", "MnuStampaA"},
    {"Dorvmini", "FrmUnitaC", "MnuStampaPG"},
    {"Lirni", "FrmUnitaCLirnu", "MnuStampaPG"},
    {"Kest", "FrmSchedaA", "MnuStampaE",
     "INSERT INTO Annotaz (Nome, Telefono, Note) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
     "WHERE i < 60) SELECT 'Contatto ' || i, '0432', 'Nota' FROM n"},
};

// The page header's date names its month in the operator's language, not the machine's.
TEST_F(Report, TheHeaderDateIsInTheLanguageChosen)
{
    Impianto(QStringLiteral("Kest"), {{"IndirizzoImp", "Via Roma 1"}});
    for (const auto& [lingua, locale] : {std::pair{"English.dic", QLocale::English}, {"Italian.dic", QLocale::Italian}}) {
        ASSERT_TRUE(Carica_Dizionario_File(QLatin1String(lingua)));
        const QDate prima = QDate::currentDate();
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        QWidget* f = Finestra_Attiva();
        ASSERT_TRUE(f);
        auto* voce = f->findChild<QAction*>(QStringLiteral("MnuStampaA"));
        ASSERT_TRUE(voce);
        const QStringList pagine = Pagine(Testo_StampaPdf(QStringLiteral("report.pdf"), [&] { voce->trigger(); }));
        ASSERT_FALSE(pagine.isEmpty());
        const auto riga = [&, locale = locale](QDate d) { return T(45) + ": " + QLocale(locale).toString(d, QStringLiteral("dd MMMM yyyy")); };
        EXPECT_TRUE(pagine[0].contains(riga(prima)) || pagine[0].contains(riga(QDate::currentDate())))
            << lingua << ", expected " << riga(prima).toStdString() << " in:\n" << pagine[0].toStdString();
        Chiudi_Finestre();
        Elabora();
    }
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

// Reports of one page whose labels a longer wording pushed past their colon.
const Caso kBrevi[] = {
    {"Tuvio", "FrmUnitaCLirnu", "MnuStampaPG"},
    {"Pask", "FrmAnImpianto", "MnuStampaA"},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.finestra << " " << c.voce; }

class Rapporti : public Report, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        Report::SetUp();
        Impianto(QLatin1String(GetParam().modello), {{"IndirizzoImp", "Via Roma 1"}});
        if (GetParam().riempi) Esegui(QLatin1String(GetParam().riempi));
    }
    QStringList Stampa(const Caso& c)
    {
        Mostra_Form(QLatin1String(c.finestra));
        Elabora();
        QWidget* f = Finestra_Attiva();
        if (!f) return {};
        auto* voce = f->findChild<QAction*>(QLatin1String(c.voce));
        if (!voce) return {};
        return Pagine(Testo_StampaPdf(QStringLiteral("report.pdf"), [&] { voce->trigger(); }));
    }
};

TEST_P(Rapporti, TheHeaderTopsTheFirstPageOnly)
{
    const Caso c = GetParam();
    const QStringList pagine = Stampa(c);
    ASSERT_GE(pagine.size(), 2) << c.finestra << " prints one page: the case shows nothing";
    const QString cliente = T(54) + ": Rossi";
    EXPECT_TRUE(pagine[0].contains(cliente));
    for (int i = 1; i < pagine.size(); ++i) {
        EXPECT_FALSE(pagine[i].contains(cliente)) << "page " << i + 1 << ":\n" << pagine[i].toStdString();
        EXPECT_FALSE(pagine[i].contains("Via Roma 1")) << "page " << i + 1;
    }
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Finestre, Rapporti, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.finestra); });

// A label longer than its colon's column would push the colon and the value to the next line.
class Etichette : public Rapporti {};
TEST_P(Etichette, EveryValueStaysOnItsLabelsLine)
{
    const Caso c = GetParam();
    for (const char* lingua : {"English.dic", "Italian.dic"}) {
        ASSERT_TRUE(Carica_Dizionario_File(QLatin1String(lingua)));
        const QStringList pagine = Stampa(c);
        ASSERT_FALSE(pagine.isEmpty());
        for (const QString& p : pagine)
            for (const QString& r : p.split('\n'))
                EXPECT_FALSE(r.trimmed().startsWith(':')) << lingua << ": a value on a line of its own:\n"
                                                          << p.toStdString();
        Chiudi_Finestre();
        Elabora();
    }
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

const auto kNome = [](const auto& info) { return std::string(info.param.modello) + info.param.finestra; };
INSTANTIATE_TEST_SUITE_P(Lunghi, Etichette, ::testing::ValuesIn(kCasi), kNome);
INSTANTIATE_TEST_SUITE_P(Brevi, Etichette, ::testing::ValuesIn(kBrevi), kNome);

}  // namespace
