// The launcher of the 3D site-map viewer: the program named in the settings, started without a shell, not
// started again while a process of that executable name runs, and the start errors' messages.
#include "Ambiente.h"

#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "platform/clock/Clock.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/Visore3D.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

namespace {
// Serves the event loop until done() holds or the nominal time ran out (a started program needs a moment).
bool Attendi(const std::function<bool()>& done, qint64 nominalMs = 500000)
{
    const qint64 fine = platform::clock::nowMs() + nominalMs;
    while (!done() && platform::clock::nowMs() < fine) platform::clock::waitMs(50);
    return done();
}
}  // namespace

class Visore : public AmbienteShell {
protected:
    // Expects the plain system box and returns its text.
    void RispondiAvviso(QString* testo)
    {
        RispostaDialogo r;
        r.dialogo = "MsgSistema";
        r.pulsante = "CmdOK";
        r.prima = [testo](QDialog& d) {
            if (auto* l = d.findChild<QLabel*>("LblTesto")) *testo = l->text();
        };
        Accoda_Risposta(std::move(r));
    }
    // An executable script that leaves a mark when it runs.
    QString Script(const QString& relativo, const QString& segno)
    {
        const QString p = folder.writeFile(relativo, ("#!/bin/sh\necho started > '" + segno + "'\n").toLocal8Bit());
        QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner | QFile::ExeUser);
        return p;
    }
};

TEST_F(Visore, ProgramFileFromTheSettings)
{
    Impostazioni().strVisore3D.clear();
    EXPECT_EQ(Percorso_Visore3D(), folder.programFolder() + "/DUVOD3I/PERLOMANDRA3D.EXE");
    Impostazioni().strVisore3D = "viewer/bin/map3d";
    EXPECT_EQ(Percorso_Visore3D(), folder.programFolder() + "/viewer/bin/map3d") << "relative to the program folder";
    Impostazioni().strVisore3D = "/opt/map3d/run";
    EXPECT_EQ(Percorso_Visore3D(), "/opt/map3d/run");

    // The key is read and written with the other settings; a missing key gives the default.
    Impostazioni().reset();
    Impostazioni().strDizionario = "English.dic";
    Scrivi_Setup();
    ASSERT_TRUE(Leggi_Setup());
    EXPECT_EQ(Impostazioni().strVisore3D, "");
    QFile::remove(folder.settingsFile());
    Impostazioni().reset();
    QFile ini(folder.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[linguaggio]\r\ndizionario=English.dic\r\n");
    ini.close();
    ASSERT_TRUE(Leggi_Setup());
    EXPECT_EQ(Impostazioni().strVisore3D, Visore3D_Predefinito());
}

TEST_F(Visore, PortWindowFindsTheViewerByItsFile)
{
    FrmPass::saltaAggiornamentoPerTest(true);
    FrmPass::Istanza();
    EXPECT_FALSE(booVisore3D);
    FrmPass::Scarica();
    folder.writeFile("DUVOD3I/PERLOMANDRA3D.EXE", "x");
    FrmPass::Istanza();
    EXPECT_TRUE(booVisore3D);
    FrmPass::Scarica();
    FrmPass::saltaAggiornamentoPerTest(false);
    booVisore3D = false;
}

TEST_F(Visore, StartErrorsShowTheirMessage)
{
    const struct {
        const char* preparazione;
        const char* messaggio;
    } casi[] = {
        {"", "Path not found"},           // no folder DUVOD3I
        {"folder", "File not found"},     // the folder without the program
        {"plain", "Access denied"},       // a file that is not executable
    };
    for (const auto& c : casi) {
        QDir(folder.programFolder() + "/DUVOD3I").removeRecursively();
        const QString prova = QLatin1String(c.preparazione);
        if (prova == "folder") QDir().mkpath(folder.programFolder() + "/DUVOD3I");
        if (prova == "plain") folder.writeFile("DUVOD3I/PERLOMANDRA3D.EXE", "not a program");
        QString testo;
        RispondiAvviso(&testo);
        Apri_Piantine();
        EXPECT_EQ(testo, c.messaggio) << c.preparazione;
        EXPECT_EQ(Risposte_InAttesa(), 0) << c.preparazione;
    }
}

TEST_F(Visore, StartResultMessages)
{
    const std::pair<int, const char*> casi[] = {
        {2, "File not found"}, {3, "Path not found"}, {5, "Access denied"}, {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"}, {26, "A sharing violation occurred"},
        {27, "Incomplete or invalid file association"}, {28, "DDE Time out"}, {29, "DDE transaction failed"},
        {30, "DDE busy"}, {31, "No association for file extension"}, {32, "DLL not found"},
        {0, "Unknown error"}, {1, "Unknown error"}, {4, "Unknown error"}, {12, "Unknown error"},
        {25, "Unknown error"},
    };
    for (auto [codice, testo] : casi) EXPECT_EQ(Messaggio_AvvioVisore(codice), testo) << codice;
}

TEST_F(Visore, StartsTheProgramWithoutAShell)
{
    const QString segno = folder.programFolder() + "/started.txt";
    Impostazioni().strVisore3D = "maps/viewer; touch injected";  // a name, never a command line
    Script("maps/viewer; touch injected", segno);
    Apri_Piantine();
    EXPECT_TRUE(Attendi([&] { return QFile::exists(segno); }));
    EXPECT_FALSE(QFile::exists(folder.programFolder() + "/injected"));
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
}

// A process whose executable bears the viewer's file name is the viewer running: nothing else is started.
TEST_F(Visore, RunningViewerIsNotStartedAgain)
{
    const QString nome = QStringLiteral("mapview3d-%1").arg(QCoreApplication::applicationPid());
    const QString copia = folder.programFolder() + "/running/" + nome;
    QDir().mkpath(folder.programFolder() + "/running");
    ASSERT_TRUE(QFile::copy("/bin/sleep", copia));
    QFile::setPermissions(copia, QFile::permissions(copia) | QFile::ExeOwner | QFile::ExeUser);
    QProcess viewer;
    viewer.start(copia, {"30"});
    ASSERT_TRUE(viewer.waitForStarted());

    const QString segno = folder.programFolder() + "/started.txt";
    Impostazioni().strVisore3D = "maps/" + nome;
    Script("maps/" + nome, segno);
    ASSERT_TRUE(Attendi([&] { return platform::sys::countProcesses(nome) == 1; }));
    Apri_Piantine();
    platform::clock::waitMs(30000);  // long enough for a started script to leave its mark
    EXPECT_FALSE(QFile::exists(segno));

    viewer.kill();
    viewer.waitForFinished();
    ASSERT_TRUE(Attendi([&] { return platform::sys::countProcesses(nome) == 0; }));
    Apri_Piantine();
    EXPECT_TRUE(Attendi([&] { return QFile::exists(segno); }));
}
