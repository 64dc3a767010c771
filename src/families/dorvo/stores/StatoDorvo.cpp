/*
 * Turns a Dorvo panel's status replies into columns of the installation database and reads them
 * back for display. An upload gathers and decodes its replies through CaricoStato first and
 * touches the database only afterwards, inside one scrivi call, so a request that fails halfway
 * leaves the stored status as it was. Node replies pass through Nodi, Decodifica_StatoNodi and
 * Scrivi_Punti, while the sector reply is a plain bit mask. The payload builders go the other way,
 * from chosen sectors or points to command bytes. Sector counts are capped at 24 throughout, which
 * keeps the mask shifts in range.
 */
#include "families/dorvo/stores/StatoDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/LetturaImpianto.h"
#include "link/FileVisore.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QMap>
#include <QWidget>

using platform::PlatformError;
using platform::db::Database;

namespace {

using testo_dizionario::T;
// "Line %1, node %2 is outside the bus"
constexpr int kTestoFuoriBus = 838;
QString DidascaliaStato(int a, int b) { return T(a) + QLatin1Char(' ') + T(b); }
// QByteArray yields char, which may be signed: without the cast a head byte such as 0xC3 could
// turn negative and upset the shifts and masks of the decoders.
quint8 U(const QByteArray& b, int i) { return static_cast<quint8>(b.at(i)); }

// The sectors in use of the installation in session: the uploads store only its panel's replies.
int MaxSettori() { return qBound(0, int(StatoArchivi(Impianto_Sessione()).intMaxSettori), 24); }

// The decoded node records of one request, or nothing (the status text says why).
std::optional<std::vector<StatoNodoRec>> Nodi(const CaricoStato& u, const QString& comando, const QString& didascalia,
                                              bool uscite)
{
    const auto r = u.richiedi(comando, 35, didascalia);
    if (!r) return std::nullopt;
    QString errore;
    // A reply of up to two bytes decodes to an empty list, which counts as success; only nullopt
    // is reported as unreadable.
    auto nodi = Decodifica_StatoNodi(*r, uscite, &errore);
    if (!nodi) u.illeggibile(errore);
    return nodi;
}

// Writes the flags of every decoded point into `colonna` of its row; points without a row are skipped.
// Calls `trovato` for each point whose row exists and whose flag is set.
void Scrivi_Punti(Database& db, const std::vector<StatoNodoRec>& nodi, const QString& tabella, const QString& numero,
                  const QString& colonna, const std::function<void(const StatoNodoRec&, int, qint64)>& trovato = {})
{
    // SQL cannot bind table and column names, so they are pasted into the text; the callers here
    // pass literals. The values go through placeholders.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE Seriale = ? AND Nodo = ? AND %3 = ?")
                            .arg(tabella, colonna, numero);
    for (const StatoNodoRec& n : nodi)
        for (int k = 1; k <= n.NumPunti; ++k) {
            // Points count from 1 in the tables and from 0 in the array. Clear flags are written
            // as well as set ones.
            const bool flag = n.Punti[size_t(k - 1)];
            const int righe = db.execute(sql, {flag ? 1 : 0, n.Seriale, n.Nodo, k});
            if (righe > 0 && flag && trovato) {
                // The sectors are looked up only after an update that hit a row, and only when a
                // callback wants them. A Null becomes 0, a mask that overlaps no sector.
                const QVariant settori = db.scalar(
                    QStringLiteral("SELECT Settori FROM %1 WHERE Seriale = ? AND Nodo = ? AND %2 = ?").arg(tabella, numero),
                    {n.Seriale, n.Nodo, k});
                trovato(n, k, settori.isNull() ? 0 : settori.toLongLong());
            }
        }
}

// The node status words of a decoded reply into Nodo_IO.Stato_IO (kind-3 records clear theirs).
void MemorizzaNodoIO(Database& db, const std::vector<StatoNodoRec>& nodi)
{
    for (const StatoNodoRec& n : nodi)
        db.execute(QStringLiteral("UPDATE Nodo_IO SET Stato_IO = ? WHERE Seriale = ? AND Nodo = ?"),
                   {n.StatoNodo, n.Seriale, n.Nodo});
}

// A viewer file still to be written: the point's address and its event code. UploadZone collects
// these during the database write and produces the files only once that write has succeeded.
struct FileVisore {
    int linea, nodo, punto, codice;
};

}  // namespace

std::optional<std::vector<StatoNodoRec>> Decodifica_StatoNodi(const QByteArray& r, bool uscite, QString* errore)
{
    std::vector<StatoNodoRec> nodi;
    int i = 0;
    while (r.size() - i > 2) {  // a rest of one or two bytes holds no record
        const quint8 testa = U(r, i);
        // The head byte packs the kind in bits 7-6, the line in bits 5-4 and the node in bits 3-0.
        const int tipo = testa >> 6;
        // Kind 0 of an outputs reply has eleven points and so needs a second flag byte. This is
        // why `uscite` must match the request that was sent.
        const int lunghezza = (tipo == 3 || (tipo == 0 && uscite)) ? 4 : 3;
        // The loop condition guarantees three bytes, so this catches four-byte records only; it
        // keeps the reads below inside the reply.
        if (i + lunghezza > r.size()) {
            if (errore)
                *errore = QStringLiteral("The status reply ends inside a record at byte %1 of %2").arg(i + 1).arg(r.size());
            return std::nullopt;
        }
        StatoNodoRec n;
        n.Seriale = quint8((testa >> 4) & 3);
        n.Nodo = quint8(testa & 15);
        // Kind 3 keeps the defaults: with no points Scrivi_Punti passes over it, and its zero
        // status is what MemorizzaNodoIO stores. The test also keeps `tipo` within the three
        // entries of the tables below.
        if (tipo != 3) {
            static constexpr int kIngressi[] = {8, 4, 8};
            static constexpr int kUscite[] = {11, 3, 6};
            n.NumPunti = qint16(uscite ? kUscite[tipo] : kIngressi[tipo]);
            const quint8 punti = U(r, i + 1);
            // Bit 0 is point 1. One byte holds eight flags at most, so an eleven-point record
            // takes its last three from the next byte.
            for (int p = 0; p < std::min<int>(n.NumPunti, 8); ++p) n.Punti[size_t(p)] = (punti >> p) & 1;
            if (lunghezza == 4)
                for (int p = 0; p < 3; ++p) n.Punti[size_t(8 + p)] = (U(r, i + 2) >> p) & 1;
            // The status is the last byte of the record, whatever its length. Flipping bit 4 turns
            // 0x10 into 0 and 0x00 into 16.
            n.StatoNodo = qint16(U(r, i + lunghezza - 1) ^ 0x10);
        }
        // Records for the same node are not merged; when written, the later one overwrites the
        // earlier.
        nodi.push_back(n);
        i += lunghezza;
    }
    return nodi;
}

std::optional<quint32> Maschera_StatoSettori(const QByteArray& r)
{
    if (r.size() < 4) return std::nullopt;
    // Each byte is widened before its shift, because a quint8 promoted to int could overflow at <<
    // 24. Example: 00 00 01 05 gives 0x105, that is sectors 1, 3 and 9.
    return (quint32(U(r, 0)) << 24) | (quint32(U(r, 1)) << 16) | (quint32(U(r, 2)) << 8) | quint32(U(r, 3));
}

QByteArray Payload_Settori(quint32 maschera, int maxSettori)
{
    const int n = qBound(0, maxSettori, 24);
    // Example: with 4 sectors the limit is 0x0F, so a mask of 0x3F is sent as 0x0F.
    const quint32 m = n == 0 ? 0 : maschera & ((quint32(1) << n) - 1);
    QByteArray p(4, '\0');
    p[1] = char((m >> 16) & 0xFF);
    p[2] = char((m >> 8) & 0xFF);
    p[3] = char(m & 0xFF);
    return p;
}

std::optional<QByteArray> Payload_MascheraNodi(const std::vector<PuntoStato>& punti, int numSeriali, QString* errore)
{
    std::vector<std::pair<int, quint8>> nodi;  // address, mask, in order of the first point
    for (const PuntoStato& p : punti) {
        if (p.linea < 0 || p.linea > numSeriali || p.nodo < 0 || p.nodo > 15 || (p.linea == 0 && p.nodo != 0)) {
            if (errore) *errore = T(kTestoFuoriBus).arg(p.linea).arg(p.nodo);
            return std::nullopt;
        }
        if (p.punto < 1 || p.punto > 8) {
            if (errore) *errore = T(849);
            return std::nullopt;
        }
        const int indirizzo = p.linea * 16 + p.nodo;
        // A linear search over a vector keeps the nodes in order of first appearance, which a
        // sorted map would lose.
        auto it = std::find_if(nodi.begin(), nodi.end(), [&](const auto& n) { return n.first == indirizzo; });
        if (it == nodi.end()) it = nodi.insert(nodi.end(), {indirizzo, 0});
        // Setting the bit with OR makes a point given twice count once.
        it->second |= quint8(1u << (p.punto - 1));
    }
    QByteArray out;
    for (const auto& [indirizzo, maschera] : nodi) {
        out += char(indirizzo);
        out += char(maschera);
        out += '\0';
    }
    return out;
}

QString Etichetta_NodoStato(int linea, int nodo)
{
    return (linea == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(linea) +
           QStringLiteral("%1").arg(nodo, 2, 10, QLatin1Char('0'));
}

std::optional<std::pair<int, int>> Nodo_DaEtichetta(const QString& e)
{
    if (e.size() < 5 || !(e.startsWith(QLatin1String("UC")) || e.startsWith(QLatin1String("UR")))) return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int linea = e.mid(2, 1).toInt(&ok1);
    const int nodo = e.mid(3).toInt(&ok2);
    if (!ok1 || !ok2) return std::nullopt;
    return std::pair{linea, nodo};
}

// The comparison is exact and case-sensitive, so an empty or unknown model also gets 3.
int Linee_ModelloDorvo(const QString& modello) { return modello == QLatin1String("Dorvmini") ? 2 : 3; }

bool UploadSettori(const QString& codice, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoDorvo.UploadSettori");
    if (!u.sessione()) return false;
    u.passo();
    const auto r = u.richiedi(QStringLiteral("UP_STATO_SETTORI"), 15, DidascaliaStato(327, 326));
    if (!r) return false;
    const auto maschera = Maschera_StatoSettori(*r);
    bool riuscito = false;
    // An unreadable reply still reaches the final step below, whereas a missing answer has already
    // returned.
    if (!maschera) {
        u.illeggibile(QStringLiteral("The sector reply has %1 bytes of 4").arg(r->size()));
    } else {
        riuscito = u.scrivi([&](Database& db) {
            const int n = MaxSettori();
            const QString chiave = db.keyColumn("Settori");
            // Rows are matched by position, not by Num_Settore: the first row in key order takes
            // bit 0. The keys are gathered first, so the recordset is not walking the table while
            // it is updated.
            QList<qint64> righe;
            for (auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM Settori ORDER BY %1").arg(chiave));
                 !rs.eof() && righe.size() < n; rs.moveNext())
                righe << rs.integer(chiave);
            // Checked before the first update: with 24 sectors in use and 20 rows, righe[i - 1]
            // would run past the end of the list.
            if (righe.size() < n)
                throw PlatformError(3021, QStringLiteral("Settori has fewer rows than the %1 sectors in use").arg(n));
            // Example: mask 5 with three sectors stores 1, 0, 1.
            for (int i = 1; i <= n; ++i)
                db.execute(QStringLiteral("UPDATE Settori SET Stato = ? WHERE %1 = ?").arg(chiave),
                           {((*maschera >> (i - 1)) & 1) ? 1 : 0, righe[i - 1]});
        });
        // The armed flag is the panel in session's, which gates its downloads: another one's says nothing of it.
        if (riuscito && codice == Sessione().strCodiceImpConn) StatoCodec().booImpInserito = *maschera != 0;
    }
    u.passo();
    return riuscito;
}

bool UploadAllarmi(const QString& codice, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoDorvo.UploadAllarmi");
    if (!u.sessione()) return false;
    u.passo();
    const QString didascalia = DidascaliaStato(327, 82);
    const auto allarmi = Nodi(u, QStringLiteral("UP_STATO_INPUT"), didascalia, false);
    if (!allarmi) return false;
    // Both replies must be in hand before anything is cleared, or a failed second request would
    // wipe the alarms already stored.
    const auto manomissioni = Nodi(u, QStringLiteral("UP_STATO_SAB_INPUT"), didascalia, false);
    if (!manomissioni) return false;
    return u.scrivi([&](Database& db) {
        // Columns are cleared first because a reply need not name each node; a zone it leaves out
        // would otherwise keep its old alarm.
        db.execute(QStringLiteral("UPDATE Nodo_IO SET Stato_IO = 0 WHERE Nodo >= 0 AND Nodo <= 15"));
        db.execute(QStringLiteral("UPDATE Zone SET InAllarme = 0, InManomiss = 0"));
        Scrivi_Punti(db, *allarmi, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("InAllarme"));
        u.passo();
        Scrivi_Punti(db, *manomissioni, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("InManomiss"));
        u.passo();
    });
}

bool UploadZone(const QString& codice, const QString& idCliente, quint32 settoriIng, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoDorvo.UploadZone");
    if (!u.sessione()) return false;
    u.passo();
    const auto aperte = Nodi(u, QStringLiteral("UP_STATO_OPEN_INPUT"), DidascaliaStato(82, 403), false);
    if (!aperte) return false;
    u.passo();
    const auto escluse = Nodi(u, QStringLiteral("UP_STATO_INPUT_ESCLUSI"), DidascaliaStato(82, 417), false);
    if (!escluse) return false;
    std::vector<FileVisore> files;
    // One bit for each sector in use: 8 sectors give 0xFF.
    const quint32 settoriUsati = MaxSettori() == 0 ? 0 : quint32((quint64(1) << MaxSettori()) - 1);
    // Builds the callback for one event code. A point gets a file only if one of its sectors is
    // both ticked and in use: sectors 0x06 with 0x04 ticked and 0xFF in use leave 0x04, so it
    // does. `files` is captured by reference and must outlive the write.
    const auto visore = [&](int allarme) {
        return [&files, allarme, settoriIng, settoriUsati](const StatoNodoRec& n, int k, qint64 settori) {
            if (booVisore3D && (quint32(settori) & settoriIng & settoriUsati) != 0)
                files.push_back({n.Seriale, n.Nodo, k, allarme});
        };
    };
    const bool scritto = u.scrivi([&](Database& db) {
        db.execute(QStringLiteral("UPDATE Zone SET Aperto = 0, Incluso = 0"));
        Scrivi_Punti(db, *aperte, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Aperto"), visore(9997));
        u.passo();
        // Incluso receives the flags of the excluded-inputs reply, so 1 marks an excluded zone
        // despite the column's name.
        Scrivi_Punti(db, *escluse, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Incluso"), visore(9999));
        // The node status words come from this second reply; those of the open-zones reply are not
        // stored.
        MemorizzaNodoIO(db, *escluse);
        u.passo();
    });
    if (!scritto) return false;
    // Open zones first, then the excluded ones, as the replies came.
    std::stable_sort(files.begin(), files.end(), [](const FileVisore& a, const FileVisore& b) { return a.codice < b.codice; });
    try {
        for (const FileVisore& f : files)
            Scrivi_FileAlmTesto(codice, idCliente, Sessione().strFamigliaConn, f.codice,
                                QStringLiteral("%1%2%3").arg(f.linea, 2, 10, QLatin1Char('0')).arg(f.nodo, 2, 10, QLatin1Char('0'))
                                        .arg(f.punto, 2, 10, QLatin1Char('0')) + QString(16, QLatin1Char('0')));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoDorvo.UploadZone"), e);  // the status is stored all the same
    }
    return true;
}

bool UploadUscite(const QString& codice, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoDorvo.UploadUscite");
    if (!u.sessione()) return false;
    u.passo();
    // `true` selects the record lengths of outputs; with the input lengths, all records after a
    // kind 0 would be read from the wrong byte.
    const auto uscite = Nodi(u, QStringLiteral("UP_STATO_OUTPUT"), DidascaliaStato(327, 87), true);
    if (!uscite) return false;
    return u.scrivi([&](Database& db) {
        db.execute(QStringLiteral("UPDATE Uscite SET Stato_Uscita = 0"));
        Scrivi_Punti(db, *uscite, QStringLiteral("Uscite"), QStringLiteral("Num_Uscita"), QStringLiteral("Stato_Uscita"));
        u.passo();
        MemorizzaNodoIO(db, *uscite);
        u.passo();
    });
}

namespace {

std::optional<int> Intero(const platform::db::Recordset& rs, const QString& colonna)
{
    if (rs.field(colonna).isNull()) return std::nullopt;
    return int(rs.integer(colonna));
}

PuntoStatoDorvo Punto(const platform::db::Recordset& rs, const QString& numero)
{
    PuntoStatoDorvo p;
    p.linea = Intero(rs, QStringLiteral("Seriale"));
    p.nodo = Intero(rs, QStringLiteral("Nodo"));
    p.numero = Intero(rs, numero);
    const QString d = rs.text(QStringLiteral("Descrizione"));
    const qsizetype nul = d.indexOf(QChar(0));
    p.descrizione = nul >= 0 ? d.left(nul) : d;
    return p;
}

}  // namespace

std::optional<std::vector<SettoreStatoDorvo>> Leggi_SettoriStatoDorvo(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<SettoreStatoDorvo> settori;
        // The same key order as in UploadSettori, so entry n is the row that received bit n - 1.
        for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Settori ORDER BY %1").arg(db.keyColumn("Settori")));
             !rs.eof(); rs.moveNext())
            settori.push_back({Intero(rs, QStringLiteral("Num_Settore")), rs.text(QStringLiteral("Nomina")),
                               rs.boolean(QStringLiteral("Stato"))});
        return settori;
    });
}

std::optional<std::vector<PuntoStatoDorvo>> Leggi_ZoneStatoDorvo(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<PuntoStatoDorvo> zone;
        for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Zone ORDER BY Seriale, Nodo, Zona")); !rs.eof();
             rs.moveNext()) {
            PuntoStatoDorvo z = Punto(rs, QStringLiteral("Zona"));
            z.allarme = rs.boolean(QStringLiteral("InAllarme"));
            z.manomissione = rs.boolean(QStringLiteral("InManomiss"));
            z.aperto = rs.boolean(QStringLiteral("Aperto"));
            z.incluso = rs.boolean(QStringLiteral("Incluso"));
            z.statoCompl = rs.field(QStringLiteral("Stato_Compl"));
            zone.push_back(std::move(z));
        }
        return zone;
    });
}

std::optional<std::vector<PuntoStatoDorvo>> Leggi_UsciteStatoDorvo(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<PuntoStatoDorvo> uscite;
        // The type filter applies to this list only: UploadUscite updates outputs of any type.
        for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Uscite WHERE Tipo = 22 ORDER BY rowid")); !rs.eof();
             rs.moveNext()) {
            PuntoStatoDorvo u = Punto(rs, QStringLiteral("Num_Uscita"));
            u.prog = rs.integer(QStringLiteral("Prog"));
            u.attiva = rs.boolean(QStringLiteral("Stato_Uscita"));
            uscite.push_back(std::move(u));
        }
        return uscite;
    });
}

std::optional<std::vector<quint32>> Settori_PuntiDorvo(const QString& codice, bool uscite, const std::vector<PuntoStato>& punti,
                                                       const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        const QString sql = uscite ? QStringLiteral("SELECT Settori FROM Uscite WHERE Seriale = ? AND Nodo = ? AND Num_Uscita = ?")
                                   : QStringLiteral("SELECT Settori FROM Zone WHERE Seriale = ? AND Nodo = ? AND Zona = ?");
        std::vector<quint32> settori;
        // The result runs parallel to `punti`, repeats included, so a caller can pair them by
        // index. A missing row pushes 0 instead of being dropped, which would shift the rest.
        for (const PuntoStato& p : punti) settori.push_back(quint32(db.scalar(sql, {p.linea, p.nodo, p.punto}).toLongLong()));
        return settori;
    });
}

PresentazioneStato Presentazione_FinestraStato()
{
    // The cast gives null both when no window is active and when the active one is of another
    // kind; either way the upload runs with an empty presentation.
    auto* w = dynamic_cast<MostraStatoDorvo*>(Finestra_Attiva());
    return w ? w->Presentazione() : PresentazioneStato{};
}
