/*
 * Decodes the panel's status replies, builds the payloads of its sector, zone and clock commands,
 * and stores or reads back the status columns. Each upload follows one path: open a CaricoStato,
 * check its session, request the reply, decode it, and for all but the clock write the result
 * inside scrivi. The decoders check the length before they touch a byte and return nothing when
 * the reply is short. Zones have no identifier in the replies, so the link between a bit and a
 * table row is the key order that Righe and Leggi_ZoneStatoLirnu both use.
 */
#include "families/lirnu/stores/StatoLirnu.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/LetturaImpianto.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QList>

using platform::PlatformError;
using platform::db::Database;

namespace lirnu {

namespace {

using testo_dizionario::T;
// Positions count from 1. The cast keeps bytes from 128 up positive where char is signed. There is
// no length check here, so the decoders compare r.size() first.
int U(const QByteArray& b, int posizione) { return static_cast<quint8>(b.at(posizione - 1)); }  // from 1
int Bit(int byte, int i) { return (byte >> i) & 1; }
// `primo` is the 1-based byte where a map starts: with primo 8, bit 10 is found in byte 8 + 1 = 9,
// at bit 2.
bool BitMappa(const QByteArray& r, int primo, int n) { return Bit(U(r, primo + n / 8), n % 8); }

// The keys of a table's rows in stored order; fewer than `almeno` is an error.
QList<qint64> Righe(Database& db, const QString& tabella, int almeno)
{
    // The key column is looked up from the database because the rows are matched to bits by
    // position, which needs a fixed order. Extra rows are accepted and stay in the list; too few
    // throw, so callers can index up to `almeno` - 1.
    const QString chiave = db.keyColumn(tabella);
    QList<qint64> righe;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chiave, tabella)); !rs.eof();
         rs.moveNext())
        righe << rs.integer(chiave);
    if (righe.size() < almeno)
        throw PlatformError(3021, QStringLiteral("%1 has %2 rows of the %3 the status needs").arg(tabella).arg(righe.size()).arg(almeno));
    return righe;
}

}  // namespace

bool Tuvio(const QString& modello) { return modello.trimmed() == QLatin1String("Tuvio"); }
int Settori_Modello(const QString& modello) { return Tuvio(modello) ? 8 : 3; }

// Fifteen bytes are needed: 56 zones take 7 bytes per map, so the open map fills bytes 1 to 7, the
// inclusion map bytes 8 to 14, and the sectors byte 15.
std::optional<StatoZoneLirnu> Decodifica_StatoZone(const QByteArray& r, bool tuvio)
{
    if (r.size() < 15) return std::nullopt;
    StatoZoneLirnu z;
    for (int n = 0; n < kZoneStato; ++n) {
        z.aperta[size_t(n)] = BitMappa(r, 1, n);
        z.inclusa[size_t(n)] = BitMappa(r, 8, n);
    }
    // Outside Tuvio the upper five bits are cut off, so they cannot make the system look armed in
    // UploadZone.
    z.settori = quint8(tuvio ? U(r, 15) : U(r, 15) & 7);
    return z;
}

// The alarm map takes bytes 1 to 7 and the tamper map 40 / 8 = 5 more, bytes 8 to 12, which gives
// the minimum of 12.
std::optional<AllarmiLirnu> Decodifica_Allarmi(const QByteArray& r)
{
    if (r.size() < 12) return std::nullopt;
    AllarmiLirnu a;
    for (int n = 0; n < kZoneStato; ++n) a.allarme[size_t(n)] = BitMappa(r, 1, n);
    for (int n = 0; n < 40; ++n) a.manomissione[size_t(n)] = BitMappa(r, 8, n);
    return a;
}

// The offset `f` moves only the reads of bytes 1 and 2, to 9 and 10, which is why the minimum
// length rises from 8 to 10. The other fields, centraleIO2 included, are read from the same bytes
// with either firmware.
std::optional<SistemaLirnu> Decodifica_Sistema(const QByteArray& r, bool versioneNota)
{
    const int f = versioneNota ? 8 : 0;
    if (r.size() < 8 + (versioneNota ? 2 : 0)) return std::nullopt;
    SistemaLirnu s;
    s.centraleIO = U(r, 1 + f) & 3;
    s.centraleIO1 = U(r, 5);
    s.centraleIO2 = U(r, 1) & 0xFC;
    // Six bits are kept from each byte, byte 7 as the high part: values 1 and 2 give 1 * 256 + 2 =
    // 258.
    s.centraleIO3 = (U(r, 7) & 0x3F) * 256 + (U(r, 8) & 0x3F);
    const int b = U(r, 2 + f), c = U(r, 4), d = U(r, 6);
    for (int n = 1; n <= 4; ++n) {
        // Each remote unit has one bit in each half of bytes b and c, counted downwards: unit 1
        // uses bits 3 and 7, unit 4 bits 0 and 4. With b = 0x88 and c = 0 unit 1 gets 2 + 1 = 3
        // and the others 0.
        s.remotiIO[size_t(n - 1)] = 2 * Bit(b, 4 - n) + Bit(b, 8 - n) + 4 * Bit(c, 4 - n) + 8 * Bit(c, 8 - n);
        s.remotiIO1[size_t(n - 1)] = 8 * Bit(d, 2 * n - 2) + Bit(d, 2 * n - 1);
        s.gruppo0[size_t(n - 1)] = Bit(U(r, 3), 8 - n);  // "00" is bit 7
        s.gruppo1[size_t(n - 1)] = Bit(U(r, 3), 4 - n);  // "10" is bit 3
    }
    return s;
}

// With sectors 1 and 3 requested (5) and only sector 1 changed (1), the result is 16 + 5 = 21; on
// Tuvio it is 5.
quint8 Payload_SettoriLirnu(quint8 richiesti, quint8 cambiati, bool tuvio)
{
    return tuvio ? richiesti : quint8(((cambiati & 7) << 4) | (richiesti & 7));
}

QString Testo_LogSettori(quint8 cambiati, quint8 richiesti, int numeroSettori)
{
    QString on, off;
    for (int i = 0; i < numeroSettori; ++i) {
        // Sectors left as they were appear in neither list: changed 5 and requested 1 give "1-"
        // under ON and "3-" under OFF.
        if (!Bit(cambiati, i)) continue;
        (Bit(richiesti, i) ? on : off) += QString::number(i + 1) + QLatin1Char('-');
    }
    return T(118) + QLatin1Char(' ') + T(326) + QStringLiteral(". ON: ") + on + QStringLiteral(" OFF: ") + off;
}

// Uses the same bit order as BitMappa, so element 10 sets bit 2 of byte 1. A nonzero element
// counts as included, and the bytes start at zero so that excluded zones need no step.
QByteArray Payload_Inclusioni(const std::array<int, kZoneStato>& inclusa)
{
    QByteArray p(7, '\0');
    for (int k = 0; k < kZoneStato; ++k)
        if (inclusa[size_t(k)]) p[k / 8] = char(quint8(p.at(k / 8)) | (1 << (k % 8)));
    return p;
}

// The reply bytes are plain binary numbers in day, month, year order and come out year first: 5,
// 3, 24, 9, 7, 0 gives "24", "03", "05", "09", "07", "00".
std::optional<CampiOrologio> Decodifica_Orologio(const QByteArray& r)
{
    if (r.size() < 6) return std::nullopt;
    // Day, month, year, hour, minute, second: a byte beyond its range is no clock, and would not fit its field.
    constexpr std::array<std::pair<int, int>, 6> kCampi{{{1, 31}, {1, 12}, {0, 99}, {0, 23}, {0, 59}, {0, 59}}};
    for (int i = 0; i < 6; ++i)
        if (U(r, i + 1) < kCampi[size_t(i)].first || U(r, i + 1) > kCampi[size_t(i)].second) return std::nullopt;
    // Pads to two digits, so 7 reads "07".
    const auto due = [&](int posizione) { return QStringLiteral("%1").arg(U(r, posizione), 2, 10, QLatin1Char('0')); };
    return CampiOrologio{due(3), due(2), due(1), due(4), due(5), due(6)};
}

// Works in two stages: each field must first read as a number of at most two characters, then the
// six together must form a real date and time. Only after that are the bytes built, so a refusal
// returns no partial payload. `errore` may be null and is left untouched on success.
std::optional<QByteArray> Payload_Orologio(const CampiOrologio& campi, QString* errore)
{
    std::array<int, 6> v{};
    for (size_t i = 0; i < campi.size(); ++i) {
        bool ok = false;
        v[i] = campi[i].toInt(&ok);
        if (!ok || campi[i].size() > 2 || v[i] < 0) {
            if (errore) *errore = QStringLiteral("Clock field %1 is not a number: \"%2\"").arg(i).arg(campi[i]);
            return std::nullopt;
        }
    }
    // Two-digit years are 2000 to 2099, where every fourth year is a leap year.
    if (!QDate::isValid(2000 + v[0], v[1], v[2]) || v[3] > 23 || v[4] > 59 || v[5] > 59) {
        if (errore)
            *errore = QStringLiteral("%1/%2/%3 %4:%5:%6 is not a date and time")
                          .arg(campi[2], campi[1], campi[0], campi[3], campi[4], campi[5]);
        return std::nullopt;
    }
    QByteArray p;
    // Restores the panel's order from the window's: index 2 is the day, 1 the month, 0 the year;
    // the time fields already match.
    for (const int i : {2, 1, 0, 3, 4, 5}) p += char(v[size_t(i)]);
    return p;
}

bool Campo_OrologioAmmesso(int campo, const QString& testo)
{
    // An empty text has to pass, or the operator could not delete the field's content to retype
    // it.
    if (testo.isEmpty()) return true;
    // The leading digits' value, as the field is read ("*" reads as 0).
    int v = 0;
    for (const QChar c : testo) {
        if (!c.isDigit()) break;
        v = v * 10 + c.digitValue();
    }
    static constexpr int kUno[] = {99, 99, 3, 2, 5, 5};
    static constexpr int kDue[] = {99, 12, 31, 23, 59, 59};
    if (campo < 0 || campo > 5) return false;
    // One character is judged as a possible first digit, two as the final value: for the day "3"
    // passes and "4" does not, then "31" passes and "32" does not.
    return v <= (testo.size() == 1 ? kUno : kDue)[campo];
}

// Reads the zone and sector status and stores it. A missing reply or an unreadable one leaves `ok`
// false, yet the closing passo() still runs; only a refused session returns before the first one.
bool UploadZone(const QString& codice, const QString& modello, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoLirnu.UploadZone");
    if (!u.sessione()) return false;
    u.passo();
    const auto r = u.richiedi(QStringLiteral("UP_STATO_INPUT_ESCLUSI"), 35, T(646) + QLatin1Char('-') + T(82));
    bool ok = false;
    if (r) {
        const auto z = Decodifica_StatoZone(*r, Tuvio(modello));
        if (!z) {
            u.illeggibile(QStringLiteral("The zone status reply has %1 bytes of 15").arg(r->size()));
        } else {
            // One armed sector is enough to set this program-wide flag, whichever sector it is.
            StatoCodec().booImpInserito = z->settori != 0;
            ok = u.scrivi([&](Database& db) {
                // The row count is checked before the first UPDATE. Row n in key order takes bit n
                // of both maps, and rows after the 56th are not touched.
                const QList<qint64> zone = Righe(db, QStringLiteral("Zone"), kZoneStato);
                const QString chiave = db.keyColumn(QStringLiteral("Zone"));
                for (int n = 0; n < kZoneStato; ++n)
                    db.execute(QStringLiteral("UPDATE Zone SET Aperta = ?, Inclusa = ? WHERE %1 = ?").arg(chiave),
                               {z->aperta[size_t(n)], z->inclusa[size_t(n)], zone[n]});
                const int settori = Settori_Modello(modello);
                const QList<qint64> righe = Righe(db, QStringLiteral("Settori"), settori);
                const QString chiaveS = db.keyColumn(QStringLiteral("Settori"));
                // Only the sectors of the model are written: three rows on a model with three,
                // even if the table holds more.
                for (int i = 0; i < settori; ++i)
                    db.execute(QStringLiteral("UPDATE Settori SET Stato = ? WHERE %1 = ?").arg(chiaveS),
                               {Bit(z->settori, i) == 1, righe[i]});
            });
        }
    }
    u.passo();
    return ok;
}

// Runs the same steps as UploadZone, but writes only InAllarme and InManomissione, so the two
// uploads do not overwrite each other's columns.
bool UploadAllarmi(const QString& codice, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoLirnu.UploadAllarmi");
    if (!u.sessione()) return false;
    u.passo();
    const auto r = u.richiedi(QStringLiteral("UP_STATO_SAB_INPUT"), 35, T(645));
    bool ok = false;
    if (r) {
        const auto a = Decodifica_Allarmi(*r);
        if (!a) {
            u.illeggibile(QStringLiteral("The alarm status reply has %1 bytes of 12").arg(r->size()));
        } else {
            ok = u.scrivi([&](Database& db) {
                const QList<qint64> zone = Righe(db, QStringLiteral("Zone"), kZoneStato);
                const QString chiave = db.keyColumn(QStringLiteral("Zone"));
                for (int n = 0; n < kZoneStato; ++n) {
                    // Zones 41 to 56 get their alarm bit alone and keep the InManomissione value
                    // already stored.
                    if (n < 40)
                        db.execute(QStringLiteral("UPDATE Zone SET InAllarme = ?, InManomissione = ? WHERE %1 = ?").arg(chiave),
                                   {a->allarme[size_t(n)], a->manomissione[size_t(n)], zone[n]});
                    else  // the tamper map stops at zone 40
                        db.execute(QStringLiteral("UPDATE Zone SET InAllarme = ? WHERE %1 = ?").arg(chiave),
                                   {a->allarme[size_t(n)], zone[n]});
                }
            });
        }
    }
    u.passo();
    return ok;
}

// Stores the decoded diagnostics in the node rows, which are addressed by their Indirizzo text and
// not by position. `versioneNota` must match the panel's firmware, as it decides both the length
// required and where two bytes are read.
bool UpLoadSistema(const QString& codice, bool versioneNota, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoLirnu.UpLoadSistema");
    if (!u.sessione()) return false;
    u.passo();
    const auto r = u.richiedi(QStringLiteral("UP_STATO_OUTPUT"), 35, T(642));
    bool ok = false;
    if (r) {
        const auto s = Decodifica_Sistema(*r, versioneNota);
        if (!s) {
            u.illeggibile(QStringLiteral("The system status reply has %1 bytes of %2").arg(r->size()).arg(versioneNota ? 10 : 8));
        } else {
            ok = u.scrivi([&](Database& db) {
                // Updates one node row. The address is appended last because its placeholder comes
                // last in the statement. An update that changes no row throws, which ends the
                // write callback before the remaining nodes.
                const auto scrivi = [&](const QString& indirizzo, const QString& colonne, const QVariantList& valori) {
                    QVariantList v = valori;
                    v << indirizzo;
                    if (db.execute(QStringLiteral("UPDATE Nodo_IO SET %1 WHERE Indirizzo = ?").arg(colonne), v) == 0)
                        throw PlatformError(3021, QStringLiteral("Nodo_IO has no row \"%1\"").arg(indirizzo));
                };
                scrivi(QStringLiteral("-1"), QStringLiteral("Stato_IO = ?, Stato_IO1 = ?, Stato_IO2 = ?, Stato_IO3 = ?"),
                       {s->centraleIO, s->centraleIO1, s->centraleIO2, s->centraleIO3});
                // Index n is the last digit of the address: n = 2 writes "22", "12" and "02".
                for (int n = 0; n < 4; ++n) {
                    scrivi(QStringLiteral("2%1").arg(n), QStringLiteral("Stato_IO = ?, Stato_IO1 = ?"),
                           {s->remotiIO[size_t(n)], s->remotiIO1[size_t(n)]});
                    scrivi(QStringLiteral("1%1").arg(n), QStringLiteral("Stato_IO = ?"), {s->gruppo1[size_t(n)]});
                    scrivi(QStringLiteral("0%1").arg(n), QStringLiteral("Stato_IO = ?"), {s->gruppo0[size_t(n)]});
                }
            });
        }
    }
    u.passo();
    return ok;
}

// Only reads the panel's clock: the fields go back to the caller and no table is written. After an
// unreadable reply the first six bytes are reported in hexadecimal and the result is empty.
std::optional<CampiOrologio> UpLoadClock(const QString& codice, const PresentazioneStato& p)
{
    CaricoStato u(codice, p, "FrmStatoLirnu.UpLoadClock");
    if (!u.sessione()) return std::nullopt;
    u.passo();
    const auto r = u.richiedi(QStringLiteral("UP_CLOCK"), 35, T(210));
    std::optional<CampiOrologio> campi;
    if (r) {
        campi = Decodifica_Orologio(*r);
        if (!campi) u.illeggibile(QStringLiteral("The clock reply holds no date and time: %1").arg(QString::fromLatin1(r->left(6).toHex(' '))));
    }
    u.passo();
    return campi;
}

std::optional<std::vector<SettoreStatoLirnu>> Leggi_SettoriStatoLirnu(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<SettoreStatoLirnu> settori;
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Num_Settore, Nomina, Stato FROM Settori ORDER BY %1")
                                            .arg(db.keyColumn(QStringLiteral("Settori"))));
             !rs.eof(); rs.moveNext()) {
            SettoreStatoLirnu s;
            // The Null test comes first so that a missing number stays empty and is not taken for
            // a sector number.
            if (!rs.field(QStringLiteral("Num_Settore")).isNull()) s.numero = int(rs.integer(QStringLiteral("Num_Settore")));
            s.nomina = rs.text(QStringLiteral("Nomina"));
            s.inserito = rs.boolean(QStringLiteral("Stato"));
            // The raw value is kept beside the flag because a bool cannot tell Null from false.
            s.stato = rs.field(QStringLiteral("Stato"));
            settori.push_back(std::move(s));
        }
        return settori;
    });
}

std::optional<std::vector<ZonaStatoLirnu>> Leggi_ZoneStatoLirnu(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        std::vector<ZonaStatoLirnu> zone;
        for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Zone ORDER BY %1").arg(db.keyColumn(QStringLiteral("Zone"))));
             !rs.eof(); rs.moveNext()) {
            ZonaStatoLirnu z;
            z.indirizzo = rs.text(QStringLiteral("Indirizzo"));
            z.zona = qint16(rs.integer(QStringLiteral("Zona")));
            z.testoZona = rs.text(QStringLiteral("Zona"));
            const QString d = rs.text(QStringLiteral("Descrizione"));
            // The name is cut at the first NUL, so whatever follows it in the column is not shown.
            const qsizetype nul = d.indexOf(QChar(0));
            z.descrizione = nul >= 0 ? d.left(nul) : d;
            z.presente = rs.boolean(QStringLiteral("Presente"));
            z.inclusa = rs.boolean(QStringLiteral("Inclusa"));
            z.aperta = rs.boolean(QStringLiteral("Aperta"));
            z.allarme = rs.boolean(QStringLiteral("InAllarme"));
            z.manomissione = rs.boolean(QStringLiteral("InManomissione"));
            zone.push_back(std::move(z));
        }
        return zone;
    });
}

std::optional<NodiStatoLirnu> Leggi_NodiStatoLirnu(const QString& codice, const QString& procedura)
{
    return Leggi_Impianto(codice, procedura, [&](Database& db) {
        // The condition is placed in the SQL text as it stands; the three used below are literals.
        // The values in the braces must follow the member order of NodoStatoLirnu, since they are
        // assigned by position.
        const auto leggi = [&](const char* where) {
            std::vector<NodoStatoLirnu> nodi;
            for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Nodo_IO WHERE %1 ORDER BY Indirizzo").arg(QLatin1String(where)));
                 !rs.eof(); rs.moveNext())
                nodi.push_back({rs.text(QStringLiteral("Indirizzo")), rs.field(QStringLiteral("Stato_IO")),
                                rs.field(QStringLiteral("Stato_IO1")), rs.field(QStringLiteral("Stato_IO2")),
                                rs.field(QStringLiteral("Stato_IO3"))});
            return nodi;
        };
        NodiStatoLirnu n;
        n.centrale = leggi("Indirizzo = '-1'");
        // Presenza filters the remote units and bus devices, so either list can be empty or
        // shorter than its address range.
        n.remote = leggi("Indirizzo IN ('20','21','22','23') AND Presenza <> 0");
        n.periferiche = leggi("Indirizzo IN ('00','01','02','03','10','11','12','13') AND Presenza <> 0");
        return n;
    });
}

}  // namespace lirnu
