#include "storage/Salvaguardia.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/db/FileOps.h"
#include "storage/Aggiorna.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kCodaCopia = QStringLiteral(".ricostruzione");
// In the data folder from before a guard's copy is made until no copy is left: a start that finds no mark has
// no rebuild to undo and does not list the folder's thousands of names to look for one.
const QString kSegno = QStringLiteral("Ricostruzione.in-corso");

// The copies of the guards alive in this process: the start-up recovery leaves them to their guard.
QSet<QString>& copieVive()
{
    static QSet<QString> c;
    return c;
}
// The copies that could not be put back: each stays beside its database, and the mark with it, for the next
// start to undo.
QSet<QString>& copieRimaste()
{
    static QSet<QString> c;
    return c;
}

// Puts the mark on disk, the folder's entry too, before the first copy: a kill or a power cut after the copy
// always leaves the mark beside it.
void segna()
{
    const QString segno = Percorso_Dati(kSegno);
    if (QFileInfo::exists(segno)) return;
    const int fd = ::open(QFile::encodeName(segno).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw platform::PlatformError(platform::db::errors::kCannotOpen,
                                      QStringLiteral("Cannot create %1: %2").arg(segno, QString::fromLocal8Bit(std::strerror(errno))));
    ::fsync(fd);
    ::close(fd);
    const int cartella = ::open(QFile::encodeName(Percorso_Dati(QString())).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella >= 0) {
        ::fsync(cartella);
        ::close(cartella);
    }
}

// The mark goes once no guard of this process holds a copy and none left behind is still there.
void togliSegno()
{
    if (!copieVive().isEmpty()) return;
    for (auto i = copieRimaste().begin(); i != copieRimaste().end();)
        i = QFileInfo::exists(*i) ? std::next(i) : copieRimaste().erase(i);
    if (copieRimaste().isEmpty()) QFile::remove(Percorso_Dati(kSegno));
}
}  // namespace

Salvaguardia::Salvaguardia(const QString& codice, const QString& procedura) : procedura_(procedura)
{
    try {
        percorso_ = Percorso_Impianto(codice);
        const QString copia = Percorso_Dati(codice + kCodaCopia);
        segna();
        platform::db::replaceDatabase(percorso_, copia);
        copia_ = copia;
        copieVive().insert(copia_);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura_, e);
        togliSegno();
    }
}

Salvaguardia::~Salvaguardia() { rimetti(); }

void Salvaguardia::conferma()
{
    if (!pronta()) return;
    QFile::remove(copia_);
    copieVive().remove(copia_);
    copia_.clear();
    togliSegno();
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
        copieRimaste().insert(copia_);
    }
    copieVive().remove(copia_);
    copia_.clear();
    togliSegno();
}

void Recupera_Ricostruzioni()
{
    const QString procedura = QStringLiteral("Recupera_Ricostruzioni");
    if (!QFileInfo::exists(Percorso_Dati(kSegno))) return;
    QStringList copie;
    for (const QString& nome : Nomi_Dati())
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
            copieRimaste().insert(copia);
            continue;
        }
        QFile::remove(copia);
        Scrivi_LogErrore(procedura, 0, QStringLiteral("Installation %1: an interrupted rebuild was undone, the database "
                                                      "is as before it").arg(codice));
    }
    togliSegno();
}
