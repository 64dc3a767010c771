/*
 * Writes the files of a backup set to disk and reads a set folder back into an InsiemeLetto that a
 * restore copies from. When writing, Copia_File runs first and Scrivi_ElencoEManifesto last, since
 * the manifest hashes what the folder holds at that moment. When reading, Leggi_Insieme follows
 * the list file and manifest, or the registry of an older set, and turns a failure into a refused
 * result. Both ways map list tokens to file names through File_DiVoce. Copia_DalSet and
 * Leggi_ChiaveDalSet later compare the bytes they take with the hashes kept from that reading,
 * when there are any.
 */
#include "archive/InsiemeBackup.h"

#include "archive/CartelleArchivio.h"
#include "archive/ChiaveInsieme.h"
#include "operators/Operatori.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "registry/CodiciAccesso.h"
#include "storage/Percorsi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <unistd.h>

using platform::PlatformError;

namespace {

// 1 MiB per read, so that a large database is copied and hashed without being held whole in
// memory.
constexpr qint64 kBlocco = 1 << 20;

struct Fisso {
    const char* voce;
    const QString* file;
};

const QString kKest = QStringLiteral("Kest.mdb"), kLirne = QStringLiteral("Lirne.mdb"),
              kLirni = QStringLiteral("Lirni.mdb"), kDorvmaxi = QStringLiteral("Dorvmaxi.mdb"),
              kDorvmini = QStringLiteral("Dorvmini.mdb"), kLirna = QStringLiteral("Lirna.mdb"),
              kTuvio = QStringLiteral("Tuvio.mdb"), kPask = QStringLiteral("Pask.mdb"), kPasq = QStringLiteral("Pasq.mdb");

// The table keeps addresses of the names, not copies, so it does not depend on the strings being
// constructed before it. Tokens are in upper case because File_DiVoce raises its argument before
// comparing.
const Fisso kFissi[] = {{"ANAGRAF", &kDbAnagraf}, {"SISTEMA", &kDbSistema}, {"KEST", &kKest},
                        {"LIRNE", &kLirne},       {"LIRNI", &kLirni},       {"DORVMAXI", &kDorvmaxi},
                        {"DORVMINI", &kDorvmini}, {"LIRNA", &kLirna},       {"TUVIO", &kTuvio},
                        {"PASK", &kPask},         {"PASQ", &kPasq},         {"ALLARMI", &kDbAllarmi},
                        {"EVENTI", &kDbEventi},   {"OPERAZ", &kDbOperaz}};
// A wrapped key is a line of a few hundred characters: a larger file is not one.
constexpr qint64 kMassimoAvvolta = 4096;

QString errno_testoInsieme() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Writes all of `dati`: what a short write left is written again, so that a full disk is told by the write
// that fails, with its reason.
bool scrivi_Tutto(QFile& f, const QByteArray& dati)
{
    // Empty data succeeds without a write. A write that returns 0 counts as a failure, otherwise
    // the loop would never advance.
    for (qint64 fatti = 0; fatti < dati.size();) {
        const qint64 n = f.write(dati.constData() + fatti, dati.size() - fatti);
        if (n <= 0) return false;
        fatti += n;
    }
    return true;
}

// Opens `f` for writing from scratch; a failure says why, a full disk as such. A file of a set, of the data
// folder or of its safety copy is its owner's alone from its first byte, whatever the file it copies allowed
// or one it replaces had.
void apri_Scrittura(QFile& f, const QString& percorso)
{
    // The permissions given to open apply only to a file it creates; setPermissions narrows those
    // of a file that was already there.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner) &&
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return;
    // errno is saved at once, before building the message can change it.
    const int errore = errno;
    throw PlatformError(Numero_ErroreFile(errore), QStringLiteral("%1 cannot be written: %2").arg(percorso, f.errorString()));
}

void sincronizza(QFile& f, const QString& percorso)
{
    // The order matters: flush hands Qt's buffer to the system, and only then can fsync force
    // those bytes to the disk.
    if (!f.flush() || ::fsync(f.handle()) != 0)
        throw PlatformError(61, QStringLiteral("%1 cannot be written to disk: %2").arg(percorso, errno_testoInsieme()));
}

// The base name of a database file: its name before ".mdb" (any case); "" for a file of another kind.
QString base_Database(const QString& nome)
{
    // "Anagraf.MDB" gives "Anagraf"; a bare ".mdb" gives "", which nome_Ammesso refuses like a
    // file of another kind.
    if (!nome.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) return {};
    return nome.left(nome.size() - 4);
}

// A file name of the set that the data folder may take: a database of a valid token, or the list file.
bool nome_Ammesso(const QString& nome)
{
    // The list and key files must match to the letter. A database name goes to its token and back
    // through File_DiVoce, and must come out the same but for case: "all00000012.mdb" passes,
    // while a name with a folder in it matches no token and fails.
    if (nome == kFileElenco || nome == kFileChiaveInsieme || nome == kFileChiaveAvvolta) return true;
    const QString b = base_Database(nome);
    return !b.isEmpty() && File_DiVoce(b).compare(nome, Qt::CaseInsensitive) == 0;
}

// toHex gives lower-case digits, the only ones the pattern in leggi_Manifesto accepts.
QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex()); }

}  // namespace

QString File_DiVoce(const QString& voce)
{
    const QString v = voce.toUpper();
    for (const Fisso& f : kFissi)
        if (v == QLatin1String(f.voce)) return *f.file;
    if (Codice_Impianto_Valido(v)) return v + QStringLiteral(".mdb");
    // "ALLARMI" begins with the same letters but has already been found in the table; here what
    // follows the first three letters must be a valid installation code.
    if (v.startsWith(QLatin1String("ALL")) && Codice_Impianto_Valido(v.mid(3)))
        return QStringLiteral("ALL") + v.mid(3) + QStringLiteral(".mdb");
    return {};
}

QStringList Voci_Elenco(const QString& elenco)
{
    QStringList voci = elenco.split(QLatin1Char('|'));
    // Splitting "A|B|" leaves an empty piece after the last "|", and splitting "" leaves a single
    // empty one; it is dropped so that an empty list gives no tokens. An empty token in the middle
    // stays, for the reader to refuse.
    if (!voci.isEmpty() && voci.last().isEmpty()) voci.removeLast();
    return voci;
}

int Testa_Elenco(const QString& elenco)
{
    // Adds up each token and its "|" until the first installation code. kTestaBackup gives 95,
    // kTestaSenzaElenco 38; a list without installations is counted to its end.
    int n = 0;
    for (const QString& v : Voci_Elenco(elenco)) {
        if (Codice_Impianto_Valido(v)) break;
        n += int(v.size()) + 1;
    }
    return n;
}

// With an eight-digit code the entry is 8 + 1 + 3 + 8 + 1 = 21 characters, the step of
// kFormatoConElenco.
QString Voce_Impianto(const QString& codice) { return codice + QStringLiteral("|ALL") + codice + QLatin1Char('|'); }

// Walks the list token by token, skipping what is not an installation code, including an alarm
// history that does not directly follow its own installation. In "ANAGRAF|00000012|ALL00000012|"
// from 0 it finds one entry: start 8, length 21, code "00000012". Without the history the length
// would be 9.
std::vector<VoceImpianto> Voci_Impianti(const QString& elenco, int inizio)
{
    std::vector<VoceImpianto> voci;
    int p = std::max(0, inizio);
    while (p < elenco.size()) {
        int fine = int(elenco.indexOf(QLatin1Char('|'), p));
        if (fine < 0) fine = int(elenco.size());
        const QString voce = elenco.mid(p, fine - p);
        int dopo = fine + 1;
        if (Codice_Impianto_Valido(voce)) {
            const QString storico = QStringLiteral("ALL") + voce + QLatin1Char('|');
            if (elenco.mid(dopo, storico.size()).compare(storico, Qt::CaseInsensitive) == 0) dopo += int(storico.size());
            // When the last token has no "|", `dopo` is one past the end of the list; the minimum
            // keeps the length inside it.
            voci.push_back({p, std::min(dopo, int(elenco.size())) - p, voce});
        }
        p = dopo;
    }
    return voci;
}

bool Spunta_Voce(QString& elenco, const QString& nome, bool senzaMaiuscole)
{
    const int p = elenco.indexOf(nome + QLatin1Char('|'), 0, senzaMaiuscole ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (p < 0) return false;
    elenco.remove(p, nome.size() + 1);
    return true;
}

// The hash is taken from the same blocks that are written, so the result describes the copy even
// if the source changes later. A throw part way leaves an incomplete destination, which is why the
// safety copy and the restore copy into a temporary folder they can remove.
VoceManifesto Copia_File(const QString& origine, const QString& destinazione)
{
    QFile in(origine);
    // Checked before opening so that a missing source is told as 53 and one that cannot be read as
    // 75.
    if (!in.exists()) throw PlatformError(53, QStringLiteral("File not found: %1").arg(origine));
    if (!in.open(QIODevice::ReadOnly))
        throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(origine, in.errorString()));
    QFile out(destinazione);
    apri_Scrittura(out, destinazione);
    QCryptographicHash h(QCryptographicHash::Sha256);
    VoceManifesto v;
    v.nome = QFileInfo(destinazione).fileName();
    while (!in.atEnd()) {
        const QByteArray blocco = in.read(kBlocco);
        // An empty block alone is not a failure; only the file's error state tells a read that
        // failed.
        if (blocco.isEmpty() && in.error() != QFileDevice::NoError)
            throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(origine, in.errorString()));
        if (!scrivi_Tutto(out, blocco))
            throw PlatformError(61, QStringLiteral("%1 cannot be written: %2").arg(destinazione, out.errorString()));
        h.addData(blocco);
        v.dimensione += blocco.size();
    }
    // The entry is returned only once the bytes are on disk, so a manifest never describes a copy
    // still waiting in a buffer.
    sincronizza(out, destinazione);
    v.sha256 = h.result();
    return v;
}

VoceManifesto Impronta_File(const QString& percorso)
{
    QFile in(percorso);
    if (!in.exists()) throw PlatformError(53, QStringLiteral("File not found: %1").arg(percorso));
    if (!in.open(QIODevice::ReadOnly))
        throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(percorso, in.errorString()));
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&in)) throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(percorso, in.errorString()));
    return {QFileInfo(percorso).fileName(), in.size(), h.result()};
}

void Scrivi_FileSincronizzato(const QString& percorso, const QByteArray& contenuto)
{
    QFile f(percorso);
    apri_Scrittura(f, percorso);
    if (!scrivi_Tutto(f, contenuto))
        throw PlatformError(61, QStringLiteral("%1 cannot be written: %2").arg(percorso, f.errorString()));
    sincronizza(f, percorso);
}

// To be called when every other file of the set is in place: a database added afterwards is not in
// the manifest, and leggi_ConElenco refuses the set for it.
void Scrivi_ElencoEManifesto(const QString& cartella, const QString& elenco)
{
    bool adatto = true;
    // `adatto` turns false when a character has no place in the code page; the check comes before
    // the file is touched, so no altered list is written.
    const QByteArray riga = platform::text::toCp1252(Codifica_Testo(elenco), &adatto) + "\r\n";
    if (!adatto) throw PlatformError(5, QStringLiteral("The list of the set holds a character the code page lacks"));
    // The list file goes first because the loop below reads it back from disk to hash it.
    Scrivi_FileSincronizzato(cartella + QLatin1Char('/') + kFileElenco, riga);
    QByteArray manifesto;
    for (const QString& nome : QDir(cartella).entryList(QDir::Files, QDir::Name)) {
        // The manifest cannot hold its own hash, and the mark is gone by the time the set is
        // complete: an entry for it would make the finished set look damaged.
        if (nome == kFileManifesto || nome.compare(kFileInScrittura, Qt::CaseInsensitive) == 0) continue;
        const VoceManifesto v = Impronta_File(cartella + QLatin1Char('/') + nome);
        // The name comes last on the line, after the hash and the size, so the reader can take all
        // that remains as the name.
        manifesto += hex(v.sha256).toLatin1() + ' ' + QByteArray::number(v.dimensione) + ' ' + nome.toUtf8() + '\n';
    }
    Scrivi_FileSincronizzato(cartella + QLatin1Char('/') + kFileManifesto, manifesto);
}

QString InsiemeLetto::Nel_Set(const QString& neiDati) const
{
    for (const File& f : file)
        if (f.neiDati.compare(neiDati, Qt::CaseInsensitive) == 0) return f.nelSet;
    return {};
}

bool In_Scrittura(const QString& cartella)
{
    // Hidden and special files are listed too, so that a mark is noticed whatever its kind.
    return !QDir(cartella).entryList({kFileInScrittura}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

bool Ha_FileElenco(const QString& cartella)
{
    // Any file with this ending sends Leggi_Insieme down the list-file path, which opens only
    // kFileElenco. A folder with a list under another name is therefore refused rather than taken
    // for an older set.
    return !QDir(cartella).entryList({QStringLiteral("*.$$$")}, QDir::Files).isEmpty();
}

QStringList Database_DellaCartella(const QString& cartella)
{
    QDir d(cartella);
    d.setNameFilters({QStringLiteral("*.mdb")});  // QDir matches without regard to case by default
    return d.entryList(QDir::Files, QDir::Name);
}

namespace {

// Checks every database of `nomi` in the folder; the first that is not sound refuses the set.
void verifica_Database(const QString& cartella, const QStringList& nomi)
{
    for (const QString& nome : nomi) {
        const QStringList problemi = platform::db::Database::integrityCheck(cartella + QLatin1Char('/') + nome);
        if (!problemi.isEmpty())
            throw PlatformError(3343, QStringLiteral("%1 of the set is damaged: %2").arg(nome, problemi.first()));
    }
}

// The set's own file named `nome` without regard to case ("" when none).
QString trova(const QStringList& presenti, const QString& nome)
{
    for (const QString& p : presenti)
        if (p.compare(nome, Qt::CaseInsensitive) == 0) return p;
    return {};
}

// Gives the entries by file name, exactly as written, letter case included. A name that appears
// twice keeps its later line.
QHash<QString, VoceManifesto> leggi_Manifesto(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw PlatformError(53, QStringLiteral("The set has no manifest %1").arg(QFileInfo(percorso).fileName()));
    // The size is checked before readAll brings the whole file into memory; the limit is 1 MiB.
    if (f.size() > 1 << 20) throw PlatformError(3343, QStringLiteral("The manifest of the set is too large"));
    QHash<QString, VoceManifesto> voci;
    // At most 15 digits of size, so that toLongLong cannot overflow.
    static const QRegularExpression riga(QStringLiteral("^([0-9a-f]{64}) ([0-9]{1,15}) (.+)$"));
    for (const QByteArray& r : f.readAll().split('\n')) {
        if (r.isEmpty()) continue;
        const QRegularExpressionMatch m = riga.match(QString::fromUtf8(r));
        if (!m.hasMatch()) throw PlatformError(3343, QStringLiteral("The manifest of the set is damaged"));
        const QString nome = m.captured(3);
        // Checked here because leggi_ConElenco joins these names to the folder path and opens
        // them.
        if (!nome_Ammesso(nome))
            throw PlatformError(3343, QStringLiteral("The manifest names a file the set may not hold: %1").arg(nome));
        voci.insert(nome, {nome, m.captured(2).toLongLong(), QByteArray::fromHex(m.captured(1).toLatin1())});
    }
    return voci;
}

// The wrapped key of the set, read once so that what the restore unwraps is what was checked.
QByteArray leggi_Avvolta(const QString& cartella, const QByteArray& sha256)
{
    const QString percorso = cartella + QLatin1Char('/') + kFileChiaveAvvolta;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(percorso, f.errorString()));
    // Asks for one byte more than allowed: 4097 bytes read mean the file is over the limit,
    // without reading the rest.
    const QByteArray testo = f.read(kMassimoAvvolta + 1);
    if (testo.size() > kMassimoAvvolta || Impronta_DiAvvolta(testo).isEmpty())
        throw PlatformError(3343, QStringLiteral("%1 of the set is not a wrapped key").arg(kFileChiaveAvvolta));
    // An older set has no manifest and passes an empty hash, so only the form of the key is
    // checked.
    if (!sha256.isEmpty() && QCryptographicHash::hash(testo, QCryptographicHash::Sha256) != sha256)
        throw PlatformError(3343, QStringLiteral("%1 of the set is not the file that was backed up").arg(kFileChiaveAvvolta));
    return testo;
}

// Fills `r` as it goes and throws at the first check that fails; Leggi_Insieme then discards what
// was filled. The list is checked for form, the manifest against the files, the folder against the
// manifest, and the list against the manifest.
void leggi_ConElenco(const QString& cartella, InsiemeLetto& r, bool verificaDatabase)
{
    QFile f(cartella + QLatin1Char('/') + kFileElenco);
    if (!f.open(QIODevice::ReadOnly))
        throw PlatformError(53, QStringLiteral("The list file %1 of the set cannot be read").arg(kFileElenco));
    QByteArray riga = f.readLine(1 << 16);
    // "\n" must go first, since "\r" is at the end only once it is gone.
    if (riga.endsWith('\n')) riga.chop(1);
    if (riga.endsWith('\r')) riga.chop(1);
    // Undoes the steps of Scrivi_ElencoEManifesto in reverse: code page first, then
    // Codifica_Testo.
    r.elenco = Decodifica_Testo(platform::text::fromCp1252(riga));
    r.formato = kFormatoConElenco;
    // The 74 of the constant fits only one length of head; with kTestaBackup the first entry is at
    // 95 + 1 = 96.
    r.formato.primo = Testa_Elenco(r.elenco) + 1;

    const QStringList voci = Voci_Elenco(r.elenco);
    // Every list that is written ends with "|", so a missing one shows a list cut short or badly
    // decoded.
    if (voci.isEmpty() || !r.elenco.endsWith(QLatin1Char('|')))
        throw PlatformError(3343, QStringLiteral("The list file of the set is damaged"));
    for (const QString& v : voci)
        if (File_DiVoce(v).isEmpty())
            throw PlatformError(3343, QStringLiteral("The list of the set names a file the set may not hold: %1").arg(v));
    if (!voci.contains(QStringLiteral("ANAGRAF"), Qt::CaseInsensitive))
        throw PlatformError(3343, QStringLiteral("The list of the set names no registry"));

    const QHash<QString, VoceManifesto> manifesto = leggi_Manifesto(cartella + QLatin1Char('/') + kFileManifesto);
    r.conManifesto = true;
    // The list was read before anything vouched for it. Requiring its entry here makes the loop
    // below check its size and hash too.
    if (!manifesto.contains(kFileElenco)) throw PlatformError(3343, QStringLiteral("The manifest does not cover the list file"));
    for (const VoceManifesto& v : manifesto) {
        const QString percorso = cartella + QLatin1Char('/') + v.nome;
        if (!QFileInfo::exists(percorso)) throw PlatformError(53, QStringLiteral("%1 is missing from the set").arg(v.nome));
        const VoceManifesto letta = Impronta_File(percorso);
        if (letta.dimensione != v.dimensione || letta.sha256 != v.sha256)
            throw PlatformError(3343, QStringLiteral("%1 of the set is not the file that was backed up").arg(v.nome));
    }
    const QStringList database = Database_DellaCartella(cartella);
    // The loop above finds files missing from the folder; this one finds databases the manifest
    // does not know, compared with letter case.
    for (const QString& d : database)
        if (!manifesto.contains(d)) throw PlatformError(3343, QStringLiteral("%1 does not belong to the set").arg(d));
    for (const QString& v : voci) {
        const QString nelSet = trova(manifesto.keys(), File_DiVoce(v));
        if (nelSet.isEmpty()) throw PlatformError(53, QStringLiteral("%1 is missing from the set").arg(File_DiVoce(v)));
        // Keeps both names, since the set may spell a file in another letter case than the data
        // folder, and the hash that Copia_DalSet compares again.
        r.file.push_back({nelSet, File_DiVoce(v), manifesto.value(nelSet).sha256});
    }
    if (manifesto.contains(kFileChiaveInsieme))
        r.chiave = {kFileChiaveInsieme, kFileChiaveInsieme, manifesto.value(kFileChiaveInsieme).sha256};
    if (manifesto.contains(kFileChiaveAvvolta))
        r.chiaveAvvolta = leggi_Avvolta(cartella, manifesto.value(kFileChiaveAvvolta).sha256);
    // Comes last, so that a database is opened only after its bytes have matched the manifest.
    if (verificaDatabase) verifica_Database(cartella, database);
}

// An older set without list file: the list comes from the set's registry.
void leggi_SenzaElenco(const QString& cartella, InsiemeLetto& r)
{
    const QStringList database = Database_DellaCartella(cartella);
    const QString anagraf = trova(database, kDbAnagraf);
    if (anagraf.isEmpty()) throw PlatformError(53, QStringLiteral("The set holds no registry %1").arg(kDbAnagraf));
    // Runs before the query below, so the registry is known to be sound when its installations are
    // read.
    verifica_Database(cartella, database);
    r.formato = kFormatoSenzaElenco;
    r.elenco = kTestaSenzaElenco;
    QStringList codici;
    {
        // The inner block closes the recordset and the registry before the files of the set are
        // looked up.
        platform::db::Database db(cartella + QLatin1Char('/') + anagraf, platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti ORDER BY CodiceImp ASC"));
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant c = rs.field("CodiceImp");
            bool numero = false;
            const qlonglong n = c.toLongLong(&numero);
            // Eight digits at most: a larger or negative number would make a token File_DiVoce
            // does not know. 12 becomes "00000012".
            if (!numero || n < 0 || n > 99999999)
                throw PlatformError(3343, QStringLiteral("The registry of the set holds an invalid installation code"));
            codici << QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        }
    }
    // A backup that stopped part way leaves a registry naming installations whose files never came: such a
    // folder is no set, and restoring it would lose what it lacks.
    QStringList assenti;
    for (const QString& c : codici)
        for (const QString& f : {c + QStringLiteral(".mdb"), QStringLiteral("ALL") + c + QStringLiteral(".mdb")})
            if (trova(database, f).isEmpty()) assenti << f;
    // All missing names are gathered first, but the message shows no more than six.
    if (!assenti.isEmpty())
        throw PlatformError(53, QStringLiteral("The registry of the set names installations whose files it lacks: %1")
                                    .arg(assenti.mid(0, 6).join(QStringLiteral(", "))));
    // Only the code is added, 9 characters with its "|", after a head of 38: this is the layout of
    // kFormatoSenzaElenco, first entry at 39 and step 9.
    for (const QString& c : codici) r.elenco += c + QLatin1Char('|');
    // With no manifest the hash stays empty, and Leggi_ChiaveDalSet takes that as nothing to
    // compare.
    if (QFileInfo::exists(cartella + QLatin1Char('/') + kFileChiaveInsieme))
        r.chiave = {kFileChiaveInsieme, kFileChiaveInsieme, {}};
    if (QFileInfo::exists(cartella + QLatin1Char('/') + kFileChiaveAvvolta)) r.chiaveAvvolta = leggi_Avvolta(cartella, {});
    for (const QString& v : Voci_Elenco(r.elenco)) {
        const QString nelSet = trova(database, File_DiVoce(v));
        // Only a name of the head can be missing here, as the files of every installation were
        // required above. It is noted and does not refuse the set.
        if (nelSet.isEmpty()) r.mancanti << File_DiVoce(v);
        else r.file.push_back({nelSet, File_DiVoce(v)});
        // The alarm history of a listed installation comes along although the older list does not name it.
        if (Codice_Impianto_Valido(v)) {
            const QString storico = trova(database, QStringLiteral("ALL") + v + QStringLiteral(".mdb"));
            if (!storico.isEmpty()) r.file.push_back({storico, QStringLiteral("ALL") + v + QStringLiteral(".mdb")});
        }
    }
}

}  // namespace

void Copia_DalSet(const QString& origine, const InsiemeLetto::File& f, const QString& destinazione)
{
    // The hash is that of the bytes just copied, so a file changed since Leggi_Insieme is caught.
    // By then the destination is written: the caller must discard it when this throws.
    const VoceManifesto v = Copia_File(origine + QLatin1Char('/') + f.nelSet, destinazione);
    if (!f.sha256.isEmpty() && v.sha256 != f.sha256)
        throw PlatformError(3343, QStringLiteral("%1 of the set changed after it was checked").arg(f.nelSet));
}

QByteArray Leggi_ChiaveDalSet(const QString& origine, const InsiemeLetto& insieme)
{
    if (insieme.chiave.nelSet.isEmpty()) return {};
    const QString percorso = origine + QLatin1Char('/') + insieme.chiave.nelSet;
    QFile in(percorso);
    if (!in.open(QIODevice::ReadOnly))
        throw PlatformError(75, QStringLiteral("%1 cannot be read: %2").arg(percorso, in.errorString()));
    // Reads the key once, at most 1024 bytes, and hashes those same bytes, so what is returned is
    // what was compared.
    QByteArray byte = in.read(1 << 10);
    if (insieme.chiave.sha256.isEmpty() || QCryptographicHash::hash(byte, QCryptographicHash::Sha256) == insieme.chiave.sha256)
        return byte;
    // The caller receives nothing to wipe when this throws, so the bytes are overwritten here.
    byte.fill('\0');
    throw PlatformError(3343, QStringLiteral("%1 of the set changed after it was checked").arg(insieme.chiave.nelSet));
}

// Reports failures through `errore` instead of throwing them. `verificaDatabase` has effect only
// for a set with list file; an older one has its databases checked in any case.
InsiemeLetto Leggi_Insieme(const QString& cartella, bool verificaDatabase)
{
    InsiemeLetto r;
    try {
        if (!QFileInfo(cartella).isDir()) throw PlatformError(76, QStringLiteral("Folder not found: %1").arg(cartella));
        // Comes before any reading, because an unfinished folder may lack its list file and would
        // be taken for an older set.
        if (In_Scrittura(cartella))
            throw PlatformError(3343, QStringLiteral("%1 holds a set whose backup did not finish").arg(cartella));
        if (Ha_FileElenco(cartella)) leggi_ConElenco(cartella, r, verificaDatabase);
        else leggi_SenzaElenco(cartella, r);
        r.valido = true;
    } catch (const std::exception& e) {
        // Drops what was filled before the failure, so that a refused set offers no files to copy.
        r = InsiemeLetto();
        r.errore = QString::fromUtf8(e.what());
    }
    return r;
}
