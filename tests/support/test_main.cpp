// Entry point of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <QCoreApplication>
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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    auto* rimaste = new FinestreRimaste;
    ::testing::UnitTest::GetInstance()->listeners().Append(rimaste);  // the listeners own it
    const int esito = RUN_ALL_TESTS();
    if (rimaste->rimaste == 0) return esito;
    fprintf(stderr, "FAILED: %d window(s) outlived their test\n", rimaste->rimaste);
    return 1;
}
