/*
 * Keeps the program's texts in one in-memory table indexed by number, filled from a file of
 * fixed-size records in the program folder. Loading decodes each record into its slot; lookup
 * reads the slot, or a few built-in texts for numbers outside the table. The configured file is
 * tried first and English.dic second, with failures going to the error log.
 */
#include "shell/Dizionario.h"

#include "platform/system/System.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <array>

namespace {
constexpr int kRecord = 52;
constexpr int kTesto = 50;

std::array<QString, kDizionarioUltimoId + 1>& aDizionario()
{
    static std::array<QString, kDizionarioUltimoId + 1> table;
    return table;
}
}  // namespace

bool Carica_Dizionario_File(const QString& nomeFile, QString* errore)
{
    QFile f(platform::sys::programFolder() + "/" + nomeFile);
    if (nomeFile.isEmpty() || nomeFile.contains('/') || !f.open(QIODevice::ReadOnly)) {
        if (errore) *errore = QStringLiteral("dictionary %1 cannot be read").arg(nomeFile);
        return false;
    }
    const QByteArray bytes = f.read(qint64(kRecord) * (kDizionarioUltimoId + 1));
    // Only whole records count, and a file shorter than the table leaves the later slots as they
    // were.
    const int records = int(bytes.size() / kRecord);
    for (int id = 0; id < records; ++id) {
        const char* rec = bytes.constData() + qsizetype(id) * kRecord;
        // Low byte first: bytes 5 and 0 give 5. The quint8 casts keep a byte of 0x80 or more from
        // being sign-extended over the other one.
        const auto len = qint16(quint8(rec[0]) | (quint8(rec[1]) << 8));
        const int n = len < 0 ? 0 : len > kTesto ? kTesto : len;  // a damaged length never reads past its record
        aDizionario()[id] = platform::text::fromCp1252(QByteArray(rec + 2, n));
    }
    return true;
}

QString Leggi_Dizionario(int numero)
{
    if (numero >= 0 && numero <= kDizionarioUltimoId) return aDizionario()[numero];
    switch (numero) {
    case 2001: return QStringLiteral("?");
    case 2003: return QStringLiteral("Pask");
    case 2004: return QStringLiteral("IR");
    case 2005: return QStringLiteral("MM");
    case 2006: return QStringLiteral("HP");
    case 2007: return QStringLiteral("FO");
    case 2008: return QStringLiteral("Pasq");
    default: return {};
    }
}

void Azzera_Dizionario()
{
    for (QString& s : aDizionario()) s.clear();
}

void Carica_Dizionario()
{
    QString errore;
    const QString nome = Setup().strDizionario;
    if (Carica_Dizionario_File(nome, &errore)) return;
    Scrivi_LogErrore("Kest.Carica_Dizionario", 53, errore);
    const QString riserva = QStringLiteral("English.dic");
    // Compared without case so that the same file is not tried twice. If neither loads, the table
    // keeps what it held.
    if (nome.compare(riserva, Qt::CaseInsensitive) != 0 && !Carica_Dizionario_File(riserva, &errore))
        Scrivi_LogErrore("Kest.Carica_Dizionario", 53, errore);
}

void Copia_Dizionari(const QString& cartella)
{
    const QString origine = cartella.isEmpty() ? platform::sys::executableFolder() : cartella;
    const QString destinazione = platform::sys::programFolder();
    if (QDir(origine) == QDir(destinazione)) return;
    for (const QString& nome : QDir(origine).entryList({QStringLiteral("*.dic")}, QDir::Files)) {
        const QString bersaglio = destinazione + "/" + nome;
        // A dictionary already at the destination is left untouched, and a failed copy is logged
        // without stopping the rest.
        if (!QFile::exists(bersaglio) && !QFile::copy(origine + "/" + nome, bersaglio))
            Scrivi_LogErrore("Kest.Copia_Dizionari", 75, QStringLiteral("%1 cannot be copied to %2").arg(nome, destinazione));
    }
}
