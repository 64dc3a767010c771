// The workstation's entry point.
#include "archive/Ripristino.h"
#include "platform/system/System.h"
#include "app/Avvio.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("travinel");
    QApplication::setApplicationVersion(platform::sys::executableVersion());
    // The windows replace one another and have no close box: the program ends only by its exit command.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption home("home", "Program folder (databases in its Dati folder).", "DIR");
    parser.addOption(home);
    parser.process(app);
    if (parser.isSet(home)) platform::sys::setHomeArgument(parser.value(home));
    Ripara_Interrotti() = Pulisci_Residui;
    Main();
    if (Programma_Terminato()) return 0;
    return app.exec();
}
