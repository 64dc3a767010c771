// Where a report goes when no printer is installed: the save dialog proposes a PDF named after the
// installation, in the exports folder.

#include "support/FixtureReport.h"

#include "common/Dizionario.h"
#include "shell/CartellaEsportazioni.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTimer>

using namespace reporttest;

namespace {

class Destinazione : public Report {
protected:
    void SetUp() override
    {
        Report::SetUp();
        vecchiaCasa = qgetenv("HOME");
        casa = folder.root() + "/casa";
        ASSERT_TRUE(QDir().mkpath(casa));
        qputenv("HOME", casa.toLocal8Bit());
        platform::printer::setChoiceForTests({});  // the program's own dialog
        Impianto(QStringLiteral("Kest"));
    }
    void TearDown() override
    {
        qputenv("HOME", vecchiaCasa);
        Report::TearDown();
    }

    // Prints the installation card's report through the dialog it shows: the file name it proposed; with
    // `scelto` the operator saves there, else cancels.
    QString Proposto(const QString& scelto = {}, const QString& finestra = QStringLiteral("FrmAnImpianto"),
                     const QString& voce = QStringLiteral("MnuStampaA"))
    {
        Mostra_Form(finestra);
        Elabora();
        QWidget* f = Finestra_Attiva();
        auto* stampa = f ? f->findChild<QAction*>(voce) : nullptr;
        if (!stampa) return QStringLiteral("no print entry");
        QString proposto;
        QTimer attesa;  // the dialog runs its own loop: look for it there
        QObject::connect(&attesa, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                proposto = d->selectedFiles().value(0);
                if (scelto.isEmpty()) {
                    d->reject();
                } else {
                    d->selectFile(scelto);
                    QMetaObject::invokeMethod(d, "accept");  // as the Save button does
                }
            }
        });
        attesa.start(5);
        stampa->trigger();
        Chiudi_Finestre();
        Elabora();
        return proposto;
    }

    QByteArray vecchiaCasa;
    QString casa;
};

// The file is named after the installation and proposed in the exports folder (the documents folder, made
// when the desktop has not made it), then in the folder the operator saved into.
TEST_F(Destinazione, TheFileIsNamedAfterTheInstallationInTheExportsFolder)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: its dialog comes instead";
    const QString documenti = folder.root() + "/documenti";
    ASSERT_FALSE(QFileInfo::exists(documenti));
    const QString nome = T(32) + " 00000042.pdf";
    EXPECT_EQ(Proposto(), documenti + "/" + nome) << "not the home folder";
    EXPECT_TRUE(QFileInfo(documenti).isDir());
    EXPECT_FALSE(QFileInfo::exists(documenti + "/" + nome)) << "cancelled: nothing printed";
    const QString altrove = folder.root() + "/altrove";
    ASSERT_TRUE(QDir().mkpath(altrove));
    Proposto(altrove + "/copia.pdf");
    EXPECT_TRUE(QFileInfo::exists(altrove + "/copia.pdf"));
    EXPECT_EQ(Proposto(), altrove + "/" + nome) << "the folder saved into last";
    EXPECT_EQ(Cartella_Esportazioni(), altrove) << "and so do the exports of the lists";
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

// A window whose caption names no installation proposes its caption with the installation's code.
TEST_F(Destinazione, AnInstallationWindowAddsItsCodeToItsCaption)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: its dialog comes instead";
    const QString proposto = QFileInfo(Proposto({}, QStringLiteral("FrmStatoIm"), QStringLiteral("MnuStampaP"))).fileName();
    EXPECT_EQ(proposto, Leggi_Dizionario(580).trimmed().toUpper() + " 00000042.pdf");
}

}  // namespace
