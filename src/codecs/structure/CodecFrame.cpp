/*
 * Runs the codecs' builders and parsers and supplies the conversions they share. Esegui_Scarico
 * and Esegui_Carico open the installation database, call the codec's function and turn an
 * exception into a failed result, so the helpers can report trouble by throwing through Fallisci.
 * For a download, a table field passes through Intero and Campo to become a checked byte. For an
 * upload, the reply's length is checked before bytes are read by position, and the rows are
 * committed before the registry is stamped.
 */
#include "codecs/structure/CodecFrame.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/text/Cp1252.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>

#include <cmath>

using platform::PlatformError;
using platform::db::OpenMode;

int Numero_Seriali(const QString& strTipoCentrale) { return strTipoCentrale == QLatin1String("Dorvmaxim") ? 3 : 2; }

void ConfermaPask() {}

int DecToBcd(int n)
{
    // Two decimal digits do not fit 100 or more, so 255 marks "no code".
    if (n >= 100) return 255;
    // Each decimal digit takes one half-byte: 42 becomes 16 * 4 + 2 = 66, which is 0x42.
    return 16 * (n / 10) + n % 10;
}

int BcdToDec(int n)
{
    // 153 is 0x99, the largest two-digit value; 255 from DecToBcd therefore comes back as 255.
    if (n > 153) return 255;
    return 10 * (n / 16) + n % 16;
}

namespace codec::frame {

namespace {

QString descrizione(const std::exception& e)
{
    // A PlatformError keeps its text as a QString, so it is taken directly instead of through the
    // 8-bit what().
    if (const auto* p = dynamic_cast<const PlatformError*>(&e)) return p->description();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

// Callers rely on this never returning: Intero, for example, ends with it and has no return value
// after it.
void Fallisci(int numero, const QString& descrizione) { throw PlatformError(numero, descrizione); }

namespace {
// A failure that carries the operator's words beside the log's.
class ErroreConMotivo : public PlatformError {
public:
    // Deriving from PlatformError lets the log and `errore` work as for other failures;
    // Esegui_Scarico alone looks for the extra text.
    ErroreConMotivo(int numero, const QString& descrizione, QString motivo)
        : PlatformError(numero, descrizione), motivo_(std::move(motivo)) {}
    const QString& motivo() const noexcept { return motivo_; }

private:
    QString motivo_;
};

constexpr int kTestoDaCaricare = 818;
constexpr int kTestoValoreRifiutato = 759;
}  // namespace

void Fallisci_ConMotivo(int numero, const QString& descrizione, const QString& motivo)
{
    throw ErroreConMotivo(numero, descrizione, motivo);
}

void Fallisci_DaCaricare(const QString& descrizione) { Fallisci_ConMotivo(errori::kNullo, descrizione, Motivo_DaCaricare()); }

QString Motivo_DaCaricare() { return Leggi_Dizionario(kTestoDaCaricare).trimmed(); }

QString Motivo_ValoreRifiutato(int slot) { return Leggi_Dizionario(kTestoValoreRifiutato).trimmed().arg(slot); }

}  // namespace codec::frame

int Bcd_Codice(qint64 codice, const char* cosa)
{
    using namespace codec::frame;
    if (codice < 0)
        Fallisci(errori::kValore, QStringLiteral("%1 = %2 is not a report code").arg(QLatin1String(cosa)).arg(codice));
    // Values from 100 up are cut to 100 before the cast, so a large qint64 cannot overflow the
    // int, and DecToBcd then answers 255. A code of 250 gives 255.
    return DecToBcd(codice >= 100 ? 100 : int(codice));
}

namespace codec::frame {

RisultatoScarico Esegui_Scarico(const char* nomeLog, const QString& strCodiceImp,
                                const std::function<void(Database&, QByteArray&)>& costruisci)
{
    RisultatoScarico r;
    try {
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        // The payload grows in a local, so when the builder throws halfway the partial bytes are
        // dropped and `dati` stays empty.
        QByteArray dati;
        costruisci(db, dati);
        r.ok = true;
        r.dati = dati;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nomeLog), e);
        r.errore = descrizione(e);
        // For other exceptions `motivo` stays empty and the caller has just the log's words.
        if (const auto* m = dynamic_cast<const ErroreConMotivo*>(&e)) r.motivo = m->motivo();
    }
    return r;
}

RisultatoCarico Esegui_Carico(const char* nomeLog, const QString& strCodiceImp,
                              const std::function<QString(Database&)>& scrivi)
{
    RisultatoCarico r;
    try {
        QString colonna;
        {
            Database db(Percorso_Impianto(strCodiceImp), OpenMode::Existing);
            // Declared after the database so that it is destroyed first. If `scrivi` throws, the
            // commit is skipped and the rows stay as they were.
            platform::db::Transaction tr(db);
            colonna = scrivi(db);
            tr.commit();
        }
        // The registry is opened only once the installation database is closed.
        r.salvato = true;
        // A failure from here on leaves `salvato` true with `ok` false: the rows are stored but
        // the block is not stamped. An empty column name skips the stamp and still succeeds.
        if (!colonna.isEmpty()) r.strDataCarico = Timbra_Carico(strCodiceImp, colonna);
        r.ok = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nomeLog), e);
        r.errore = descrizione(e);
        r.strDataCarico.clear();
    }
    return r;
}

QString Timbra_Carico(const QString& strCodiceImp, const QString& colonna)
{
    // Checked first because the lookup below uses the code as a number: "00001234" searches for
    // 1234.
    if (!Codice_Impianto_Valido(strCodiceImp))
        Fallisci(errori::kRifiutata, QStringLiteral("'%1' is not an installation code of eight digits").arg(strCodiceImp));
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
    Recordset rs = db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {strCodiceImp.toLongLong()});
    // A missing registry row is no failure; the upload succeeds with an empty stamp.
    if (rs.eof()) return {};
    rs.edit();
    rs.setField(colonna, Testo_Data(QDateTime::currentDateTime()));
    rs.update();
    // Read back from the record, so the caller gets the text the field holds.
    return rs.text(colonna);
}

Recordset Righe(Database& db, const char* tabella, const QString& where, const QVariantList& parametri,
                const QString& ordine)
{
    return db.openTable(QString::fromLatin1(tabella), where, parametri, ordine);
}

Recordset Prima_Riga(Database& db, const char* tabella)
{
    Recordset rs = db.openTable(QString::fromLatin1(tabella));
    // The returned recordset stands on a row, so callers can read or edit it at once.
    if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("Table %1 has no row").arg(QLatin1String(tabella)));
    return rs;
}

void Richiedi_Righe(const Recordset& rs, int n, const char* tabella)
{
    // Surplus rows are accepted; this is a minimum only.
    if (rs.recordCount() < n)
        Fallisci(errori::kRiga, QStringLiteral("%1 rows of %2 are needed, %3 found")
                                     .arg(n)
                                     .arg(QLatin1String(tabella))
                                     .arg(rs.recordCount()));
}

qint64 Intero(const Recordset& rs, const char* colonna) { return Intero(rs.field(QString::fromLatin1(colonna)), colonna); }

// Accepts whole numbers in whichever type the field delivers: 12, 12.0 and " 12 " all give 12,
// while 12.5, "12.5" and "" are refused. Null has its own error number, so an empty field can be
// told from a wrong type.
qint64 Intero(const QVariant& v, const char* colonna)
{
    const QString nome = QString::fromLatin1(colonna);
    if (v.isNull()) Fallisci(errori::kNullo, QStringLiteral("%1 is empty").arg(nome));
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Below 9.0e15 a double still represents each whole number exactly, and the cast to qint64
        // cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<qint64>(d);
        break;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        break;
    }
    default:
        break;
    }
    Fallisci(errori::kTipo, QStringLiteral("%1 does not hold a whole number").arg(nome));
}

// Refuses a value too wide for its field instead of cutting it, since lost bits would send a
// different setting. With 4 bits the limit is 16 - 1 = 15, with 8 bits 255.
int Campo(qint64 valore, int bit, const char* cosa)
{
    const qint64 massimo = (qint64(1) << bit) - 1;
    if (valore < 0 || valore > massimo)
        Fallisci(errori::kValore, QStringLiteral("%1 = %2 does not fit in %3 (0 to %4)")
                                      .arg(QLatin1String(cosa))
                                      .arg(valore)
                                      .arg(bit == 8 ? QStringLiteral("one byte") : QStringLiteral("%1 bits").arg(bit))
                                      .arg(massimo));
    return static_cast<int>(valore);
}

int Campo(const Recordset& rs, const char* colonna, int bit) { return Campo(Intero(rs, colonna), bit, colonna); }

int Byte(const Recordset& rs, const char* colonna) { return Campo(rs, colonna, 8); }

int SiNo(const Recordset& rs, const char* colonna) { return SiNo(Intero(rs, colonna), colonna); }

int SiNo(qint64 v, const char* colonna)
{
    // Both -1 and 1 count as yes and leave as 1, so callers can shift or add the result as a
    // single bit.
    if (v < -1 || v > 1)
        Fallisci(errori::kValore, QStringLiteral("%1 = %2 is not a yes/no value").arg(QLatin1String(colonna)).arg(v));
    return v == 0 ? 0 : 1;
}

// To be called before reading by position; a longer reply passes.
void Richiedi_Lunghezza(const QByteArray& r, qint64 minimo)
{
    if (r.size() < minimo)
        Fallisci(errori::kRisposta,
                 QStringLiteral("The reply has %1 bytes, %2 are needed").arg(r.size()).arg(minimo));
}

void Aggiungi_Maschera(QByteArray& out, const Recordset& rs, const char* colonna)
{
    Aggiungi_Maschera(out, Intero(rs, colonna), colonna);
}

void Aggiungi_Maschera(QByteArray& out, qint64 m, const char* colonna)
{
    // A negative mask would give negative remainders in the divisions below.
    if (m < 0) Fallisci(errori::kValore, QStringLiteral("%1 = %2 is not a sector mask").arg(QLatin1String(colonna)).arg(m));
    // High byte first, the order Maschera reads: 66051 goes out as 1, 2, 3, and 65536 * 1 + 256 *
    // 2 + 3 restores it.
    out += Car(int((m / 65536) % 256));
    out += Car(int((m / 256) % 256));
    out += Car(int(m % 256));
}

qint64 Maschera(const QByteArray& r, int pos) { return 65536 * At(r, pos) + 256 * At(r, pos + 1) + At(r, pos + 2); }

QByteArray Nome_Fisso(const QString& testo, int larghezza)
{
    // Latin-1 yields no more than one byte per QChar, so the cut text cannot exceed the width and
    // the padding count is not negative. "AB" in width 4 becomes "AB" and two spaces.
    QByteArray out = testo.left(larghezza).toLatin1();
    out.append(larghezza - out.size(), ' ');
    return out;
}

QString Nome_Letto(const QByteArray& r, int pos, int larghezza)
{
    QString out;
    for (int i = 0; i < larghezza; ++i) {
        const int c = At(r, pos + i);
        // Bytes outside 32 to 127 are skipped, not replaced, so the text may be shorter than the
        // field; padding spaces are kept.
        if (c >= 32 && c <= 127) out += QChar(c);
    }
    return out;
}

QByteArray Testo_Fisso(const QString& testo, int larghezza)
{
    bool ok = true;
    // The conversion covers the whole text before the cut, so a character Windows-1252 lacks
    // causes a refusal even when it lies past the width.
    QByteArray out = platform::text::toCp1252(testo, &ok).left(larghezza);
    if (!ok) Fallisci(errori::kValore, QStringLiteral("'%1' holds a character Windows-1252 lacks").arg(testo));
    out.append(larghezza - out.size(), ' ');
    return out;
}

QString Testo_Letto(const QByteArray& r, int pos, int larghezza)
{
    QByteArray b;
    // Unlike Nome_Letto, this keeps bytes above 127, because Windows-1252 has letters there; just
    // the control bytes below 32 are dropped.
    for (int i = 0; i < larghezza; ++i)
        if (const int c = At(r, pos + i); c >= 32) b += Car(c);
    return platform::text::fromCp1252(b);
}

// The high half-byte is the major number and the low one the minor: 37, or 0x25, gives "2.5", and
// 0x2A gives "2.10".
QString Testo_Versione(int v) { return QString::number(v / 16) + QLatin1Char('.') + QString::number(v % 16); }

// Checks only that the text is a number; the range is left to users such as Colonna_Linea.
int Linea(const QString& strSeriale)
{
    bool ok = false;
    const int n = strSeriale.trimmed().toInt(&ok);
    if (!ok) Fallisci(errori::kTipo, QStringLiteral("The bus line '%1' is not a number").arg(strSeriale));
    return n;
}

void Verifica_Nodo(const QByteArray& r, int linea, int nodo)
{
    Richiedi_Lunghezza(r, 1);
    const int b = At(r, 1);
    if ((b & 48) / 16 != linea || (b & 15) != nodo)
        Fallisci(errori::kRifiutata, QStringLiteral("The reply is for line %1 node %2, not line %3 node %4")
                                         .arg((b & 48) / 16)
                                         .arg(b & 15)
                                         .arg(linea)
                                         .arg(nodo));
}

QString Colonna_Linea(const char* radice, int linea)
{
    if (linea < 1 || linea > 3) return {};
    return QString::fromLatin1(radice) + QString::number(linea);
}

QByteArray Coppia_Decimale(int valore)
{
    // Out of range gives an empty array, not an exception, so the caller has to test for it. In
    // range the result has two digits: 7 gives "07".
    if (valore < 0 || valore > 99) return {};
    return QByteArray::number(valore).rightJustified(2, '0');
}

QByteArray Coppia_Nibble(int valore)
{
    if (valore < 0 || valore > 255) return {};
    // Each half-byte is added to 48, the character '0', so 10 to 15 become ':' to '?' and not
    // letters: 43, or 0x2B, gives "2;". Wrapping the first half in a QByteArray makes + join the
    // characters instead of adding their codes.
    return QByteArray(1, Car(48 + valore / 16)) + Car(48 + valore % 16);
}

}  // namespace codec::frame
