/*
 * Resolves the program file of an external viewer, starts it and turns a failed start into a
 * message. Apri_Piantine resolves the path once and uses it for both the process check and the
 * start, so the two concern the same file. Avvia_Visore3D answers with a number, and
 * Messaggio_AvvioVisore puts the failing ones into words.
 */
#include "shell/Visore3D.h"

#include "common/Impostazioni.h"
#include "link/AvvisoSistema.h"
#include "platform/system/System.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Apri_Piantine takes a result as success only above 32, so this value must stay above it.
constexpr int kAvviato = 42;
}  // namespace


QString Percorso_Visore3D()
{
    // Trimmed before the test, so a setting of blanks alone also falls back to the default.
    QString impostato = Setup().strVisore3D.trimmed();
    if (impostato.isEmpty()) impostato = Visore3D_Predefinito();
    return QDir::cleanPath(QDir(platform::sys::programFolder()).absoluteFilePath(impostato));
}

bool Visore3D_Presente() { return QFileInfo(Percorso_Visore3D()).isFile(); }

int Avvia_Visore3D(const QString& programma)
{
    const QFileInfo file(programma);
    // The folder is tested first: a file in a missing folder is missing too and would otherwise
    // give 2 instead of 3.
    if (!file.absoluteDir().exists()) return 3;
    if (!file.exists()) return 2;
    // A folder that bears the program's name exists, so it passes the test above and gives 5 here.
    if (!file.isFile() || !file.isExecutable()) return 5;
    if (!platform::sys::startProgram(file.absoluteFilePath(), {}, platform::sys::programFolder())) return 11;
    return kAvviato;
}

QString Messaggio_AvvioVisore(int risultato)
{
    switch (risultato) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

void Apri_Piantine()
{
    const QString programma = Percorso_Visore3D();
    // A running viewer is not started again. Its window stays as it is: this platform gives a program no
    // portable way to raise or maximise another program's windows.
    if (platform::sys::countProcesses(QFileInfo(programma).fileName()) > 0) return;
    const int risultato = Avvia_Visore3D(programma);
    if (risultato > 32) return;
    Mostra_AvvisoSistema(Messaggio_AvvioVisore(risultato));
}
