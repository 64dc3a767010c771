#include "storage/Salvaguardia.h"

#include "common/LogErrore.h"
#include "platform/db/FileOps.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
const QString kCodaCopia = QStringLiteral(".ricostruzione");

// The copies of the guards alive in this process: the start-up recovery leaves them to their guard.
QSet<QString>& copieVive()
{
    static QSet<QString> c;
    return c;
}
}  // namespace

Salvaguardia::Salvaguardia(const QString& codice, const QString& procedura) : procedura_(procedura)
{
    try {
        percorso_ = Percorso_Impianto(codice);
        const QString copia = Percorso_Dati(codice + kCodaCopia);
        platform::db::replaceDatabase(percorso_, copia);
        copia_ = copia;
        copieVive().insert(copia_);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura_, e);
    }
}

Salvaguardia::~Salvaguardia() { rimetti(); }

void Salvaguardia::conferma()
{
    if (!pronta()) return;
    QFile::remove(copia_);
    copieVive().remove(copia_);
    copia_.clear();
}

bool Salvaguardia::ripristina()
{
    rimetti();
    return ripristinata_;
}

void Salvaguardia::rimetti()
{
    if (!pronta()) return;
    try {
        platform::db::replaceDatabase(copia_, percorso_);
        QFile::remove(copia_);
        ripristinata_ = true;
    } catch (const std::exception& e) {
        // The copy stays beside the database, for the operator to put back.
        Scrivi_LogErrore(procedura_, e);
    }
    copieVive().remove(copia_);
    copia_.clear();
}

void Recupera_Ricostruzioni()
{
    const QString procedura = QStringLiteral("Recupera_Ricostruzioni");
    // The start's one listing of the data folder, which the upgrade then shares.
    QStringList copie;
    for (const QString& nome : Nomi_Dati().altri())
        if (nome.endsWith(kCodaCopia)) copie << nome;
    copie.sort();
    for (const QString& nome : copie) {
        const QString copia = Percorso_Dati(nome);
        if (!QFileInfo(copia).isFile()) continue;
        const QString codice = nome.chopped(kCodaCopia.size());
        if (!Codice_Impianto_Valido(codice) || copieVive().contains(copia)) continue;
        const QString database = Percorso_Impianto(codice);
        // A copy beside an installation's database means a rebuild was cut short: the database may be half
        // rebuilt, the copy is whole (it is made in one step). Without the database the installation is gone.
        if (!QFileInfo(database).isFile()) {
            QFile::remove(copia);
            Scrivi_LogErrore(procedura, 0, QStringLiteral("Installation %1: the copy of an interrupted rebuild was removed, "
                                                          "the installation has no database").arg(codice));
            continue;
        }
        try {
            platform::db::replaceDatabase(copia, database);
        } catch (const std::exception& e) {
            // The copy stays for the next start: it may be the only whole state of the installation.
            Scrivi_LogErrore(procedura, e);
            Scrivi_LogErrore(procedura, 0, QStringLiteral("Installation %1: the copy of an interrupted rebuild could not "
                                                          "be put back; it stays in %2").arg(codice, copia));
            continue;
        }
        QFile::remove(copia);
        Scrivi_LogErrore(procedura, 0, QStringLiteral("Installation %1: an interrupted rebuild was undone, the database "
                                                      "is as before it").arg(codice));
    }
}
