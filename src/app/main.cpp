// The workstation's entry point.
#include "platform/system/System.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("travinel");
    QApplication::setApplicationVersion(platform::sys::executableVersion());

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption home("home", "Program folder (databases in its Dati folder).", "DIR");
    parser.addOption(home);
    parser.process(app);
    if (parser.isSet(home)) platform::sys::setHomeArgument(parser.value(home));

    platform::sys::dataFolder();
    QMainWindow window;
    window.setWindowTitle("travinel " + platform::sys::executableVersion());
    window.setCentralWidget(new QLabel(platform::sys::programFolder()));
    window.show();
    return app.exec();
}
