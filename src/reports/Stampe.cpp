/*
 * Provides the report frame and the small formatting helpers that sections are written with.
 * Nuovo_Report makes a document with its header; Con_Impianto and Con_Anagrafica open a database
 * through Con_Database and hand it to a callback that prints sections. Inside a section, Campo
 * reads a field and Intero turns it into an optional number, on which the tests build so that an
 * empty value stays distinct from 0. Opening failures are caught in Con_Database and content
 * failures in Sezione; both end in Stampa_SezioneIncompleta.
 */
#include "reports/Stampe.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "registry/Anagrafica.h"
#include "reports/RigheStampa.h"
#include "shell/Settori.h"
#include "shell/TitoliStampa.h"
#include "storage/Percorsi.h"

namespace stampe {

namespace {
// Own dictionary text: the line a failed section leaves.
constexpr int kSezioneIncompleta = 142;
}  // namespace

namespace righe {

QString D(int id) { return Leggi_Dizionario(id); }
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

void Al(Documento& doc, int colonna, const QString& testo)
{
    doc.tab(colonna);
    doc.text(testo);
}

void Valore(Documento& doc, const QVariant& v)
{
    if (v.isNull()) return;
    // The stored type decides, not the look of the value: a text "12" prints as it stands, while a
    // Bool goes through number() as 1 or 0.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        doc.number(v.toDouble());
        return;
    default:
        doc.text(v.toString());
    }
}

QString Testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

std::optional<qint64> Intero(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    // A text such as "3.7" fails the whole-number conversion, then passes as a double and is cut
    // toward zero to 3; a text that fails both gives nothing.
    const qint64 n = v.toLongLong(&ok);
    if (ok) return n;
    const double d = v.toDouble(&ok);
    if (ok) return qint64(d);
    return std::nullopt;
}

qint64 Numero(const QVariant& v, const char* campo)
{
    if (const auto n = Intero(v)) return *n;
    throw platform::PlatformError(94, QStringLiteral("%1 holds no number").arg(QLatin1String(campo)));
}

bool Zero(const QVariant& v)
{
    const auto n = Intero(v);
    // An empty value fails this test and NonZero alike, so !Zero(v) cannot stand in for
    // NonZero(v).
    return n && *n == 0;
}
bool NonZero(const QVariant& v)
{
    const auto n = Intero(v);
    return n && *n != 0;
}
bool Falso(const QVariant& v) { return Zero(v); }

QString Settori(const QVariant& maschera, int settori)
{
    QString testo = Testo_Settori(qint32(Intero(maschera).value_or(0)), settori);
    while (testo.endsWith(QLatin1Char('-'))) testo.chop(1);
    return testo;
}

QVariant Campo(const Recordset& rs, const QString& nome) { return rs.field(nome); }

int Linea_Corrente()
{
    bool ok = false;
    const int linea = LineaBus().trimmed().toInt(&ok);
    if (!ok)
        throw platform::PlatformError(13, QStringLiteral("The bus line \"%1\" is no number").arg(LineaBus()));
    return linea;
}

Recordset Tabella(Database& db, const QString& tabella)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY IdRiga").arg(tabella));
}

Recordset Prima_Riga(Database& db, const QString& tabella)
{
    Recordset rs = Tabella(db, tabella);
    if (rs.eof()) throw platform::PlatformError(3021, tabella + QStringLiteral(" has no row"));
    return rs;
}

void Etichetta(Documento& doc, const QString& etichetta, int colonna)
{
    doc.text(etichetta);
    Al(doc, colonna, QStringLiteral(":"));
}

void Fine(Documento& doc, int colonna, const std::optional<QString>& valore)
{
    if (valore) Al(doc, colonna, *valore);
    doc.endLine();
}

std::optional<QString> Scelta(const std::optional<qint64>& v, std::initializer_list<std::pair<qint64, QString>> voci)
{
    if (!v) return std::nullopt;
    for (const auto& [chiave, testo] : voci)
        if (chiave == *v) return testo;
    return std::nullopt;
}

std::optional<qint64> Bits(const QVariant& v, qint64 maschera)
{
    // Bits(5, 4) is 4 and Bits(3, 4) is 0, but an empty value gives nothing, which is unequal to
    // 0: a caller testing == 0 takes its other branch.
    const auto n = Intero(v);
    if (!n) return std::nullopt;
    return *n & maschera;
}

QString Testo_Valore(const QVariant& v)
{
    // Printing into a scratch document keeps Valore as the one formatting rule, a number's blanks
    // included; value(0) gives an empty text when no line came out.
    Documento d;
    Valore(d, v);
    return d.plainLines().value(0);
}

QString Testo_Risposta(const Recordset& modem)
{
    if (!NonZero(Campo(modem, QStringLiteral("AbilRing")))) return D(318);
    return D(317) + QStringLiteral("   ") + Testo_Valore(Campo(modem, QStringLiteral("NumRing")));
}

void Intestazione_Canali(Documento& doc)
{
    doc.text(T(379) + QLatin1Char('/') + T(117));
    doc.endLine();
}

void Riga_Canale(Documento& doc, int numero, const QString& classe)
{
    doc.text(QString::number(numero) + QStringLiteral(" -"));
    Al(doc, 6, classe);
    doc.endLine();
}

void Sezione(Documento& doc, const char* nome, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.") + QLatin1String(nome), e);
        Stampa_SezioneIncompleta(doc);
    }
}

}  // namespace righe

void Stampa_SezioneIncompleta(Documento& doc)
{
    // Past column 1 a line is open. Ending one unconditionally would add a stray empty line when
    // the section failed at a line start.
    if (doc.currentColumn() > 1) doc.endLine();
    doc.text(QStringLiteral("*** ") + righe::T(kSezioneIncompleta) + QStringLiteral(" ***"));
    doc.endLine();
}

void StampaIntestazione(Documento& doc, const ImpiantoScelto& impianto, const QString& sottotitolo, const QString& titolo)
{
    // Stays empty when the lookup throws, so an unreadable address does not cost the report its
    // header. The final call needs its leading ::, since the plain name would find this function.
    QString indirizzo;
    try {
        indirizzo = Indirizzo_Impianto(impianto.strCodiceImp);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.StampaIntestazione"), e);
    }
    ::StampaIntestazione(doc, titolo, impianto.strNomeCliente, indirizzo, sottotitolo);
}

Documento Nuovo_Report(const ImpiantoScelto& impianto, const QString& sottotitolo, const QString& titolo)
{
    Documento doc;
    StampaIntestazione(doc, impianto, sottotitolo, titolo);
    return doc;
}

void StampaTitolo(Documento& doc, const QString& titolo) { Stampa_TitoloSezione(doc, titolo); }

namespace {

void Con_Database(Documento& doc, const QString& nome, const std::function<QString()>& percorso,
                  const std::function<void(Database&)>& sezioni)
{
    // Optional so that the database is opened inside the try and still alive after it. It is
    // destroyed when this function returns, so sezioni must not keep the reference.
    std::optional<Database> db;
    try {
        // The path is worked out here, inside the try, so that a failure to find it is handled
        // like a failure to open.
        db.emplace(percorso(), platform::db::OpenMode::ReadOnly);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.") + nome, e);
        Stampa_SezioneIncompleta(doc);
        return;
    }
    // Runs outside the try: an exception that sezioni lets through goes on to the caller and is
    // not logged as a failed opening.
    sezioni(*db);
}

}  // namespace

void Con_Impianto(Documento& doc, const ImpiantoScelto& impianto, const QString& nome,
                  const std::function<void(Database&)>& sezioni)
{
    Con_Database(doc, nome, [&] { return Percorso_Impianto(impianto.strCodiceImp); }, sezioni);
}

void Con_Anagrafica(Documento& doc, const QString& nome, const std::function<void(Database&)>& sezioni)
{
    Con_Database(doc, nome, [] { return Percorso_Dati(kDbAnagraf); }, sezioni);
}

}  // namespace stampe
