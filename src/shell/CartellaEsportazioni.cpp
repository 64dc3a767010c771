#include "shell/CartellaEsportazioni.h"

#include "platform/printer/PrintDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& ultima()
{
    static QString cartella;
    return cartella;
}

// The print files the operator saves are exports too: their dialog opens in the same folder and tells it
// the folder saved into.
[[maybe_unused]] const bool agganciata = [] {
    platform::printer::setExportFolder(Cartella_Esportazioni, Ricorda_Esportazione);
    return true;
}();
}  // namespace

QString Cartella_Esportazioni()
{
    // A folder removed since it was used is proposed no more.
    if (!ultima().isEmpty() && QFileInfo(ultima()).isDir()) return ultima();
    // The documents folder, made when the desktop has not made it yet; the home folder only when it cannot be.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documenti.isEmpty() && (QFileInfo(documenti).isDir() || QDir().mkpath(documenti))) return documenti;
    return QDir::homePath();
}

void Ricorda_Esportazione(const QString& percorso)
{
    if (!percorso.isEmpty()) ultima() = QFileInfo(percorso).absolutePath();
}

QString Con_Estensione(const QString& percorso, const QString& estensione)
{
    const QString nome = QFileInfo(percorso).fileName();
    if (nome.isEmpty() || nome.contains(QLatin1Char('.'))) return percorso;
    return percorso + estensione;
}
