#include "support/Preparati.h"

#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include "platform/system/System.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <link.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace testsupport {

namespace {

// The stamp of the prepared files: the size and time of the executable and of the build's libraries it loads
// (the schema and the code that fills a fixture's database are in them, and a build may make one anew without
// linking the executable again), hashed into a folder name.
QString stampo(const QFileInfo& exe)
{
    struct Raccolta {
        QString cartella;
        QStringList file;
    } r{buildDir() + QLatin1Char('/'), {exe.absoluteFilePath()}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dati) {
            auto* r = static_cast<Raccolta*>(dati);
            const QString nome = info->dlpi_name ? QFile::decodeName(info->dlpi_name) : QString();
            if (nome.startsWith(r->cartella)) r->file.append(nome);
            return 0;
        },
        &r);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& f : std::as_const(r.file)) {
        const QFileInfo i(f);
        h.addData(QStringLiteral("%1 %2 %3\n").arg(f).arg(i.lastModified().toMSecsSinceEpoch()).arg(i.size()).toUtf8());
    }
    return QString::fromLatin1(h.result().toHex());
}

QString nomeArchivio(schema::Archivio archivio)
{
    using schema::Archivio;
    switch (archivio) {
    case Archivio::Anagraf: return QStringLiteral("Anagraf");
    case Archivio::Sistema: return QStringLiteral("Sistema");
    case Archivio::Allarmi: return QStringLiteral("Allarmi");
    case Archivio::Storico: return QStringLiteral("Storico");
    case Archivio::Eventi: return QStringLiteral("Eventi");
    case Archivio::Operaz: return QStringLiteral("Operaz");
    case Archivio::Impianto: break;
    }
    return {};
}

}  // namespace

bool Copia_Preparato(const QString& nome, const QString& destinazione, const std::function<bool(const QString&)>& crea)
{
    if (QFileInfo::exists(destinazione)) return false;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    static const QString stampato = stampo(exe);
    const QString base = exe.absolutePath() + QStringLiteral("/prepared-databases/") + exe.fileName() + QLatin1Char('/');
    const QString cartella = base + stampato;
    const QString file = cartella + QLatin1Char('/') + nome;
    if (!QFileInfo::exists(file)) {
        for (const QString& vecchia : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (vecchia != stampato) QDir(base + vecchia).removeRecursively();
        QDir().mkpath(cartella);
        const QString provvisorio = QStringLiteral("%1.%2.tmp").arg(file).arg(QCoreApplication::applicationPid());
        QFile::remove(provvisorio);
        if (!crea(provvisorio)) {
            QFile::remove(provvisorio);
            return false;
        }
        // Another process may be preparing the same file: the system's rename replaces it whole, whereas
        // QFile::rename, when the target appeared after its own check, falls back to copying over it in
        // place (or removing it), which a third process could copy half-written.
        std::error_code errore;
        std::filesystem::rename(provvisorio.toStdString(), file.toStdString(), errore);
        if (errore) QFile::remove(provvisorio);
    }
    return QFile::copy(file, destinazione);
}

bool Impianto_Preparato(const QString& percorso, const QString& modello)
{
    if (QFileInfo::exists(percorso) || !schema::Modello_Valido(modello)) return Crea_Database_Impianto(percorso, modello);
    return Copia_Preparato(QStringLiteral("Modello-") + modello, percorso, [&](const QString& p) {
        return Crea_Database_Impianto(p, modello);
    });
}

void Archivio_Preparato(const QString& percorso, schema::Archivio archivio)
{
    const QString nome = nomeArchivio(archivio);
    if (nome.isEmpty() || !Copia_Preparato(nome, percorso, [&](const QString& p) {
            schema::Crea_Archivio(p, archivio);
            return true;
        }))
        schema::Crea_Archivio(percorso, archivio);  // its own error for a file that exists
}

void Crea_Archivi_Preparati()
{
    using schema::Archivio;
    struct Voce {
        QString nome, percorso;
        Archivio archivio;
        QString modello;
    };
    platform::sys::prepareDataFolder();  // as the program's start makes it (owner only)
    std::vector<Voce> voci;
    const std::pair<Archivio, const QString*> dati[] = {{Archivio::Anagraf, &kDbAnagraf}, {Archivio::Sistema, &kDbSistema},
                                                       {Archivio::Allarmi, &kDbAllarmi}, {Archivio::Eventi, &kDbEventi},
                                                       {Archivio::Operaz, &kDbOperaz}};
    for (const auto& [archivio, file] : dati) voci.push_back({nomeArchivio(archivio), Percorso_Dati(*file), archivio, {}});
    for (const QString& modello : schema::Modelli())
        voci.push_back({QStringLiteral("Modello-") + modello, schema::Percorso_Modello(modello), Archivio::Impianto, modello});
    for (const Voce& v : voci) {
        if (QFileInfo::exists(v.percorso)) continue;
        QDir().mkpath(QFileInfo(v.percorso).absolutePath());
        if (!Copia_Preparato(v.nome, v.percorso, [&](const QString& p) {
                schema::Crea_Archivio(p, v.archivio, v.modello);
                return true;
            }))
            Crea_Archivi_Mancanti();  // as the program makes them, when no copy could be had
    }
}

}  // namespace testsupport
