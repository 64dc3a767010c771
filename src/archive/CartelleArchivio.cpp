/*
 * Makes, renames and exchanges whole folders so that an interruption leaves either the old state
 * or one that can be recovered. The renames sync the folder's own entries first and the parent's
 * afterwards, so that a new name does not reach the disk ahead of what it names. Scambia_Cartelle
 * prefers the kernel's one-step exchange and otherwise uses three renames through a ".scambio"
 * name, which Recupera_Scambio looks for. System errors become PlatformError with the numbers the
 * callers report.
 */
#include "archive/CartelleArchivio.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using platform::PlatformError;

namespace {
QString errno_testo() { return QString::fromLocal8Bit(std::strerror(errno)); }
QByteArray nativo(const QString& p) { return QFile::encodeName(p); }
// The name a folder is moved aside to while an exchange without file-system support runs.
QString da_Parte(const QString& b) { return b + QStringLiteral(".scambio"); }
}  // namespace

std::pair<int, QString> Errore_Di(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const PlatformError*>(&e)) return {p->number(), p->description()};
    return {3000, QString::fromUtf8(e.what())};
}

void Sincronizza_Cartella(const QString& cartella)
{
    // This writes the folder's entries, not the contents of its files, which need their own sync.
    // A folder that cannot be opened is passed over without an error.
    const int fd = ::open(nativo(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int Numero_ErroreFile(int errore) { return errore == ENOSPC || errore == EDQUOT ? 61 : 75; }

QString Crea_CartellaTemporanea(const QString& padre, const QString& prefisso)
{
    // mkdtemp writes the name it chose over the six X's in this buffer, so the buffer must be
    // writable and holds the real path afterwards.
    QByteArray modello = nativo(padre + QLatin1Char('/') + prefisso + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(modello.data()))
        throw PlatformError(Numero_ErroreFile(errno), QStringLiteral("Cannot make a folder in %1: %2").arg(padre, errno_testo()));
    return QFile::decodeName(modello);
}

QString Nome_Libero(const QString& padre, const QString& nome)
{
    QString percorso = padre + QLatin1Char('/') + nome;
    // The first name taken gives "nome (2)", then "nome (3)". The name is only found free, not
    // reserved; Rinomina_Cartella checks again.
    for (int n = 2; QFileInfo::exists(percorso); ++n) percorso = padre + QLatin1Char('/') + nome + QStringLiteral(" (%1)").arg(n);
    return percorso;
}

void Rinomina_Cartella(const QString& da, const QString& a)
{
    // rename() would silently replace an existing empty folder, hence the check.
    if (QFileInfo::exists(a)) throw PlatformError(58, QStringLiteral("%1 exists already").arg(a));
    Sincronizza_Cartella(da);
    if (std::rename(nativo(da).constData(), nativo(a).constData()) != 0)
        throw PlatformError(75, QStringLiteral("Cannot rename %1 to %2: %3").arg(da, a, errno_testo()));
    Sincronizza_Cartella(QFileInfo(a).absolutePath());
}

void Scambia_Cartelle(const QString& a, const QString& b)
{
    Sincronizza_Cartella(a);
    Sincronizza_Cartella(b);
    // With RENAME_EXCHANGE there is no moment at which either name is missing.
    if (::renameat2(AT_FDCWD, nativo(a).constData(), AT_FDCWD, nativo(b).constData(), RENAME_EXCHANGE) == 0) {
        Sincronizza_Cartella(QFileInfo(b).absolutePath());
        return;
    }
    // These three errors mean that the exchange is not supported here; any other is a real
    // failure, and nothing has been moved yet.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        throw PlatformError(75, QStringLiteral("Cannot exchange %1 and %2: %3").arg(a, b, errno_testo()));
    // The fallback moves b to b.scambio, a to b, then b.scambio to a. Between the first two moves
    // nothing is named b.
    const QString parte = da_Parte(b);
    if (std::rename(nativo(b).constData(), nativo(parte).constData()) != 0)
        throw PlatformError(75, QStringLiteral("Cannot move %1 aside: %2").arg(b, errno_testo()));
    if (std::rename(nativo(a).constData(), nativo(b).constData()) != 0) {
        // The reason is saved first, since the rename that puts b back may change errno.
        const QString motivo = errno_testo();
        std::rename(nativo(parte).constData(), nativo(b).constData());
        throw PlatformError(75, QStringLiteral("Cannot move %1 into place: %2").arg(a, motivo));
    }
    if (std::rename(nativo(parte).constData(), nativo(a).constData()) != 0)
        throw PlatformError(75, QStringLiteral("Cannot move %1 back: %2").arg(parte, errno_testo()));
    // One sync covers both names because the two folders share their parent.
    Sincronizza_Cartella(QFileInfo(b).absolutePath());
}

void Recupera_Scambio(const QString& cartella)
{
    const QString parte = da_Parte(cartella);
    // Only a missing folder is put back. If both exist, the second move was already done: the
    // folder in place is the new one and must not be replaced.
    if (QFileInfo(parte).isDir() && !QFileInfo::exists(cartella))
        std::rename(nativo(parte).constData(), nativo(cartella).constData());
}

void Riporta_Sottocartelle(const QString& da, const QString& a)
{
    // Only sub-folders are moved; files directly in `da` stay there.
    for (const QString& sotto : QDir(da).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString destinazione = a + QLatin1Char('/') + sotto;
        if (QFileInfo::exists(destinazione)) continue;
        if (std::rename(nativo(da + QLatin1Char('/') + sotto).constData(), nativo(destinazione).constData()) != 0)
            throw PlatformError(75, QStringLiteral("Cannot move %1 back into %2: %3").arg(sotto, a, errno_testo()));
    }
    Sincronizza_Cartella(a);
}
