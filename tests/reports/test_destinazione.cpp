// Where a report goes when no printer is installed: the save dialog proposes a PDF named after the report, in
// a folder the operator may write to.

#include "support/FixtureReport.h"

#include "shell/Navigazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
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

    // Prints the installation card's report and cancels the dialog it shows; the file name it proposed.
    QString Proposto()
    {
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        QWidget* f = Finestra_Attiva();
        auto* stampa = f ? f->findChild<QAction*>(QStringLiteral("MnuStampaA")) : nullptr;
        if (!stampa) return QStringLiteral("no print entry");
        QString proposto;
        QTimer attesa;  // the dialog runs its own loop: look for it there
        QObject::connect(&attesa, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                proposto = d->selectedFiles().value(0);
                d->reject();
            }
        });
        attesa.start(5);
        stampa->trigger();
        return proposto;
    }

    QByteArray vecchiaCasa;
    QString casa;
};

TEST_F(Destinazione, TheFileIsNamedAfterTheReportInTheDocumentsOrTheHomeFolder)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: its dialog comes instead";
    const QString nome = T(32).toUpper() + ".pdf";
    EXPECT_EQ(Proposto(), casa + "/" + nome) << "no documents folder: the home folder";
    Chiudi_Finestre();
    Elabora();
    ASSERT_TRUE(QDir(casa).mkdir("Documents"));
    EXPECT_EQ(Proposto(), casa + "/Documents/" + nome);
    EXPECT_FALSE(QFileInfo::exists(casa + "/Documents/" + nome)) << "cancelled: nothing printed";
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

}  // namespace
