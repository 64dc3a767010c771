// Every window the navigation opens fits the screen it opens on, on each of its pages, and keeps its size as
// the operator turns them; no caption or box is cut. The screens are those of the offscreen platform, which
// takes its screen from a file: each size is a run of this executable of its own.

#include "Ambiente.h"

#include "link/FrmPass.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "support/Impaginazione.h"
#include "support/Schermate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// A namespace of its own: the folder's tests are compiled together.
namespace prova_schermo {

constexpr int kClienteSchermo = 7;

// The screens the windows must fit: the smallest an installer's desk has, and a wide one that is lower.
const QSize kSchermi[] = {{1280, 1024}, {1600, 1000}};

class Schermo : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(kClienteSchermo, QStringLiteral("Rossi"));
    }
    // A Kest installation chosen, its card opened and then its entry `voce` (none: the card).
    QWidget* Apri_DaScheda(const char* voce)
    {
        AggiungiImpianto(60, QStringLiteral("Kest"), kClienteSchermo);
        CreaDatabase(60, QStringLiteral("Kest"));
        EXPECT_TRUE(Seleziona_Impianto(QStringLiteral("00000060"), QStringLiteral("Kest"), QStringLiteral("Rossi"),
                                       QString::number(kClienteSchermo)));
        QWidget* scheda = Apri(QStringLiteral("FrmAnImpianto"));
        if (!scheda || !*voce) return scheda;
        Voce(scheda, QLatin1String(voce))->trigger();
        Elabora();
        return Finestra_Attiva();
    }
    void TearDown() override
    {
        Chiudi_Finestre();
        Elabora();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }
};

// What `f` shows beyond the free area of its screen, or grown from the size it opened at (`aperta`), or cut.
QStringList Difetti(QWidget* f, const QSize& aperta)
{
    QStringList difetti;
    const QRect area = f->screen()->availableGeometry();
    if (!area.contains(f->frameGeometry()))
        difetti << QStringLiteral("off the screen: %1x%2 at %3,%4")
                       .arg(f->frameGeometry().width())
                       .arg(f->frameGeometry().height())
                       .arg(f->frameGeometry().x())
                       .arg(f->frameGeometry().y());
    if (f->size() != aperta)
        difetti << QStringLiteral("grew from %1x%2 to %3x%4").arg(aperta.width()).arg(aperta.height()).arg(f->width()).arg(f->height());
    // Scrolling is for a screen too small, never for a window that could have grown on it.
    if (auto* a = f->findChild<QScrollArea*>(QStringLiteral("AreaContenuto"))) {
        if (a->verticalScrollBar()->isVisible() && f->frameGeometry().height() < area.height())
            difetti << QStringLiteral("scrolls up and down with room on the screen");
        if (a->horizontalScrollBar()->isVisible() && f->frameGeometry().width() < area.width())
            difetti << QStringLiteral("scrolls sideways with room on the screen");
    }
    difetti << testsupport::Difetti_Impaginazione(f);
    return difetti;
}

// Each registered window of each model, opened as the navigation opens it, then every page of its tabs.
TEST_F(Schermo, DISABLED_EveryWindowFitsTheScreenOnEveryPage)
{
    const QSize schermo = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(std::find(std::begin(kSchermi), std::end(kSchermi), schermo) != std::end(kSchermi))
        << "the screen the run was given: " << schermo.width() << "x" << schermo.height();
    const QStringList modelli{"Kest", "Dorvmaxim", "Lirni", "Pask", "Tuvio"};
    QStringList aperte;
    for (const QString& modello : modelli) {
        const int n = 60 + int(modelli.indexOf(modello));
        const QString codice = QString::number(n).rightJustified(8, '0');
        AggiungiImpianto(n, modello, kClienteSchermo);
        CreaDatabase(n, modello);
        for (const QString& nome : Finestre_Registrate()) {
            SCOPED_TRACE((nome + QLatin1Char('/') + modello).toStdString());
            Chiudi_Finestre();
            Elabora();
            ASSERT_TRUE(Seleziona_Impianto(codice, modello, QStringLiteral("Rossi"), QString::number(kClienteSchermo)));
            QWidget* f = Apri(nome);
            Elabora();
            Dialoghi_SenzaRisposta().clear();
            if (!f || f->objectName() != nome) continue;  // not a window of this family
            aperte << nome;
            const QSize aperta = f->size();
            EXPECT_EQ(Difetti(f, aperta), QStringList()) << "opened";
            // A picture for a look by eye waits for the window manager to have framed and placed the window.
            if (!testsupport::Cartella_Schermate().isEmpty()) QTest::qWait(300);
            Foto(f, QStringLiteral("%1-%2-%3x%4").arg(nome, modello).arg(schermo.width()).arg(schermo.height()));
            for (QTabWidget* schede : f->findChildren<QTabWidget*>()) {
                for (int i = 0; i < schede->count(); ++i) {
                    if (!schede->isVisible() || !schede->isTabEnabled(i)) continue;
                    QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
                    Elabora();
                    EXPECT_EQ(Difetti(f, aperta), QStringList()) << "page " << schede->tabText(i).toStdString();
                }
            }
        }
    }
    aperte.removeDuplicates();
    EXPECT_GE(aperte.size(), 40) << aperte.join(' ').toStdString();
}

// A window whose content is larger than the screen shows it whole by scrolling: the operations log's
// selection and the buttons below every page stay on the screen, reached by the scroll bar.
TEST_F(Schermo, DISABLED_AWindowLargerThanTheScreenScrolls)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(Apri_DaScheda(""));
    QWidget* f = Apri(QStringLiteral("FrmSistema"));
    ASSERT_TRUE(f);
    auto* grande = new QWidget;  // content far larger than any screen
    grande->setMinimumSize(area.width() + 400, area.height() + 400);
    auto* scorre = f->findChild<QScrollArea*>(QStringLiteral("AreaContenuto"));
    ASSERT_TRUE(scorre) << "the window's content scrolls";
    scorre->widget()->layout()->addWidget(grande);
    Elabora();
    EXPECT_TRUE(area.contains(f->frameGeometry()));
    EXPECT_TRUE(scorre->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scorre->horizontalScrollBar()->isVisible());
    scorre->ensureWidgetVisible(grande, 0, 0);
    EXPECT_EQ(scorre->verticalScrollBar()->maximum(), scorre->widget()->height() - scorre->viewport()->height());
}

// The Kest central unit's function boxes show each function whole, the one being chosen too (its list open
// beside them), and the window keeps the size it opened at.
TEST_F(Schermo, TheCentralUnitsFunctionBoxesShowEachFunctionWhole)
{
    QWidget* f = Apri_DaScheda("MnuProgCentrale_2");
    ASSERT_EQ(Nome_FinestraAttiva(), "FrmCentrale");
    const QSize aperta = f->size();
    auto* lista = f->findChild<QListWidget*>(QStringLiteral("LstRele"));
    ASSERT_TRUE(lista);
    for (const char* nome : {"LblInfoRele", "LblTC1", "LblTC2", "LblTCS"}) {
        auto* casella = f->findChild<QLabel*>(QLatin1String(nome));
        ASSERT_TRUE(casella && casella->isVisible()) << nome;
        QTest::mouseClick(casella, Qt::LeftButton);
        Elabora();
        ASSERT_TRUE(lista->isVisible()) << nome;
        for (int r = 0; r < lista->count(); ++r) {
            SCOPED_TRACE(std::string(nome) + " " + lista->item(r)->text().toStdString());
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(r)).center());
            Elabora();
            EXPECT_EQ(casella->text(), lista->item(r)->text());
            EXPECT_GE(casella->contentsRect().width(), casella->fontMetrics().horizontalAdvance(casella->text()));
            EXPECT_EQ(Difetti(f, aperta), QStringList());
            Foto(f, QStringLiteral("centrale-%1-%2").arg(QLatin1String(nome)).arg(r));
        }
        QTest::mouseDClick(casella, Qt::LeftButton);
        Elabora();
    }
}

// A status text that wraps to a second line (a command's outcome) grows neither the status panel nor the
// window.
TEST_F(Schermo, AStatusTextOfTwoLinesGrowsNeitherThePanelNorTheWindow)
{
    QWidget* f = Apri_DaScheda("MnuStatoI");
    ASSERT_EQ(Nome_FinestraAttiva(), "FrmStatoIm");
    auto* pannello = f->findChild<QLabel*>(QStringLiteral("PMessaggi"));
    ASSERT_TRUE(pannello);
    const QSize finestra = f->size();
    const int altezza = pannello->height();
    QString testo;
    while (pannello->fontMetrics().horizontalAdvance(testo) < (pannello->contentsRect().width() - pannello->indent()) * 4 / 3)
        testo += QStringLiteral("command sent ");
    Scrivi_Messaggio(testo, kColoreErrore);
    Elabora();
    EXPECT_EQ(pannello->height(), altezza);
    EXPECT_EQ(f->size(), finestra);
    EXPECT_GE(pannello->contentsRect().height(), 2 * pannello->fontMetrics().lineSpacing()) << "both lines show";
}

// Each screen is a run of this executable on the offscreen platform given that screen.
TEST_F(Schermo, OnEachScreen)
{
    for (const QSize& s : kSchermi) {
        SCOPED_TRACE(std::to_string(s.width()) + "x" + std::to_string(s.height()));
        const QString file = QDir(folder.root()).filePath(QStringLiteral("schermo-%1x%2.json").arg(s.width()).arg(s.height()));
        QFile json(file);
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(QStringLiteral(R"({"screens":[{"name":"prova","x":0,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                       .arg(s.width())
                       .arg(s.height())
                       .toUtf8());
        json.close();
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + file);
        figlio.setProcessEnvironment(env);
        figlio.setProcessChannelMode(QProcess::MergedChannels);
        figlio.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=Schermo.DISABLED_*")});
        ASSERT_TRUE(figlio.waitForStarted(30000)) << figlio.errorString().toStdString();
        ASSERT_TRUE(figlio.waitForFinished(600000));
        const QByteArray uscita = figlio.readAll();
        EXPECT_EQ(figlio.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
        EXPECT_TRUE(uscita.contains("[  PASSED  ] 2 tests")) << uscita.toStdString();
    }
}

}  // namespace prova_schermo
