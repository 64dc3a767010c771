// Entry point of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window without a parent that outlives its test is a leak the leak check sees only now and then (a stale
// pointer left in memory keeps it reachable): each one fails the run, named with the test that left it.
class FinestreRimaste : public ::testing::EmptyTestEventListener {
public:
    int rimaste = 0;

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->parentWidget() || viste.contains(w)) continue;
            viste.insert(w);
            ++rimaste;
            fprintf(stderr, "%s.%s left a window behind: %s \"%s\"\n", test.test_suite_name(), test.name(),
                    w->metaObject()->className(), qPrintable(w->objectName()));
        }
    }

private:
    QSet<QWidget*> viste;
};

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform's screen is the smallest an installer's desk has (its own default is 800x800):
    // a window larger than the screen scrolls, which a test of a window's layout does not expect.
    QTemporaryFile schermo(QDir::tempPath() + QStringLiteral("/travinel-schermo-XXXXXX.json"));
    QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
    if ((piattaforma.isEmpty() || piattaforma == "offscreen") && schermo.open()) {
        schermo.write(R"({"screens":[{"name":"prova","x":0,"y":0,"width":1280,"height":1024,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        schermo.flush();
        piattaforma = "offscreen:configfile=" + QFile::encodeName(schermo.fileName());
    }
    qputenv("QT_QPA_PLATFORM", piattaforma.isEmpty() ? QByteArray("offscreen") : piattaforma);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    auto* rimaste = new FinestreRimaste;
    ::testing::UnitTest::GetInstance()->listeners().Append(rimaste);  // the listeners own it
    const int esito = RUN_ALL_TESTS();
    if (rimaste->rimaste == 0) return esito;
    fprintf(stderr, "FAILED: %d window(s) outlived their test\n", rimaste->rimaste);
    return 1;
}
