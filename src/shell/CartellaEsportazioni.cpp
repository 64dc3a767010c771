#include "shell/CartellaEsportazioni.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& ultima()
{
    static QString cartella;
    return cartella;
}
}  // namespace

QString Cartella_Esportazioni()
{
    // A folder removed since it was used is proposed no more.
    for (const QString& c : {ultima(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!c.isEmpty() && QFileInfo(c).isDir()) return c;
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
