#include "common/Dizionario.h"
#include "common/LocaleLingua.h"

#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>

namespace {
constexpr int kRecord = 52;
constexpr int kTesto = 50;

std::array<QString, kDizionarioUltimoId + 1>& aDizionario()
{
    static std::array<QString, kDizionarioUltimoId + 1> table;
    return table;
}

QString& aNomeCaricato()
{
    static QString nome;
    return nome;
}

std::atomic<quint64> generazione{0};

// The texts the main window and the message box cannot do without: a dictionary lacking one would leave
// the operator without a way to log in or to close the program.
constexpr int kIdNecessari[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 22, 107, 204, 441, 527, 529, 578, 579};

void carica(const QByteArray& bytes)
{
    const int records = int(bytes.size() / kRecord);
    for (int id = 0; id < records; ++id) {
        const char* rec = bytes.constData() + qsizetype(id) * kRecord;
        const auto len = qint16(quint8(rec[0]) | (quint8(rec[1]) << 8));
        const int n = len < 0 ? 0 : len > kTesto ? kTesto : len;  // a damaged length never reads past its record
        aDizionario()[id] = platform::text::fromCp1252(QByteArray(rec + 2, n));
    }
    ++generazione;
}

// Whether the bytes of a dictionary file are one the program can run with: whole records, at most 1073, and
// a text for each id of kIdNecessari. False with the reason in *motivo.
bool Dizionario_Valido(const QByteArray& bytes, QString* motivo)
{
    const auto no = [motivo](const QString& testo) {
        if (motivo) *motivo = testo;
        return false;
    };
    if (bytes.isEmpty()) return no(QStringLiteral("it is empty"));
    if (bytes.size() % kRecord != 0)
        return no(QStringLiteral("%1 bytes are not whole records of %2").arg(bytes.size()).arg(kRecord));
    if (bytes.size() > qsizetype(kRecord) * (kDizionarioUltimoId + 1))
        return no(QStringLiteral("more than %1 records").arg(kDizionarioUltimoId + 1));
    const int records = int(bytes.size() / kRecord);
    for (int id : kIdNecessari) {
        const auto len = id < records ? qint16(quint8(bytes[qsizetype(id) * kRecord]) |
                                               (quint8(bytes[qsizetype(id) * kRecord + 1]) << 8))
                                      : qint16(0);
        if (len <= 0) return no(QStringLiteral("text %1 is missing").arg(id));
    }
    return true;
}

// Loads the file at `percorso` when it is a whole dictionary (see Dizionario_Valido); else nothing changes.
bool caricaIntero(const QString& percorso, QString* errore)
{
    QFile f(percorso);
    if (QFileInfo(percorso).isDir() || !f.open(QIODevice::ReadOnly)) {
        if (errore) *errore = QStringLiteral("dictionary %1 cannot be read").arg(percorso);
        return false;
    }
    const QByteArray bytes = f.read(qint64(kRecord) * (kDizionarioUltimoId + 1) + 1);
    QString motivo;
    if (!Dizionario_Valido(bytes, &motivo)) {
        if (errore) *errore = QStringLiteral("dictionary %1 refused: %2").arg(percorso, motivo);
        return false;
    }
    carica(bytes);
    aNomeCaricato() = QFileInfo(percorso).fileName();
    return true;
}
}  // namespace

bool Carica_Dizionario_File(const QString& nomeFile, QString* errore)
{
    if (nomeFile.isEmpty() || nomeFile.contains('/')) {
        if (errore) *errore = QStringLiteral("dictionary %1 cannot be read").arg(nomeFile);
        return false;
    }
    QFile f(platform::sys::programFolder() + "/" + nomeFile);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore) *errore = QStringLiteral("dictionary %1 cannot be read").arg(nomeFile);
        return false;
    }
    carica(f.read(qint64(kRecord) * (kDizionarioUltimoId + 1)));
    aNomeCaricato() = nomeFile;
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
    aNomeCaricato().clear();
    ++generazione;
}

quint64 Generazione_Dizionario() { return generazione.load(); }

QLocale Locale_Dizionario()
{
    // The shipped dictionaries by file name; one of another name reads as English.
    static const struct {
        const char* file;
        QLocale::Language lingua;
    } kLocali[] = {
        {"Italian.dic", QLocale::Italian},    {"Fransh.dic", QLocale::French},    {"Espanol.dic", QLocale::Spanish},
        {"Sweden.dic", QLocale::Swedish},     {"Portugal.dic", QLocale::Portuguese}, {"Finland.dic", QLocale::Finnish},
        {"Deutsch.dic", QLocale::German},     {"Cestina.dic", QLocale::Czech},    {"Romaneste.dic", QLocale::Romanian},
        {"Polski.dic", QLocale::Polish},
    };
    for (const auto& l : kLocali)
        if (aNomeCaricato().compare(QLatin1String(l.file), Qt::CaseInsensitive) == 0) return QLocale(l.lingua);
    return QLocale(QLocale::English);
}

// A file that cannot be read or is not a whole dictionary is written to the error log and loads nothing.
QStringList Carica_Dizionario()
{
    // The named file, then the copy of it shipped beside the program, then the shipped English one: the first
    // whole dictionary is loaded, and every one refused on the way gets its log line.
    const QString nome = Setup().strDizionario;
    const QString programma = platform::sys::programFolder();
    const QString spedito = platform::sys::executableFolder();
    QStringList candidati;
    const bool nomeValido = !nome.isEmpty() && !nome.contains('/');
    if (nomeValido) candidati << programma + "/" + nome << spedito + "/" + nome;
    candidati << programma + QStringLiteral("/English.dic") << spedito + QStringLiteral("/English.dic");
    candidati.removeDuplicates();
    if (!nomeValido)
        Scrivi_LogErrore("Kest.Carica_Dizionario", 53, QStringLiteral("dictionary %1 cannot be read").arg(nome));
    // What the start tells on screen: the files there that were refused. One of the chooser's languages that
    // is not shipped is only logged: English in its place is what it gets.
    QStringList rifiutati;
    for (const QString& percorso : candidati) {
        if (percorso != candidati.first() && !QFileInfo::exists(percorso)) continue;  // not shipped here
        QString errore;
        if (caricaIntero(percorso, &errore)) break;
        Scrivi_LogErrore("Kest.Carica_Dizionario", 53, errore);
        if (QFileInfo::exists(percorso)) rifiutati << percorso;
    }
    return rifiutati;
}

void Copia_Dizionari(const QString& cartella)
{
    const QString origine = cartella.isEmpty() ? platform::sys::executableFolder() : cartella;
    const QString destinazione = platform::sys::programFolder();
    if (QDir(origine) == QDir(destinazione)) return;
    for (const QString& nome : QDir(origine).entryList({QStringLiteral("*.dic")}, QDir::Files)) {
        const QString bersaglio = destinazione + "/" + nome;
        if (QFile::exists(bersaglio)) continue;
        // A copy takes the shipped file's mode: the program folder's files are its owner's alone.
        if (!QFile::copy(origine + "/" + nome, bersaglio) || !platform::sys::restrictToOwner(bersaglio))
            Scrivi_LogErrore("Kest.Copia_Dizionari", 75, QStringLiteral("%1 cannot be copied to %2").arg(nome, destinazione));
    }
}
