#include "events/CaricoEventi.h"

#include "common/LogErrore.h"
#include "events/ArchivioEventi.h"
#include "platform/db/Database.h"
#include "shell/Storici.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QHash>
#include <algorithm>
#include <functional>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace eventi {
namespace {

// A reply the parser cannot read: nothing of it is stored.
[[noreturn]] void Rifiuta(const QString& perche) { throw PlatformError(platform::db::errors::kFailure, perche); }

quint8 B(const QByteArray& t, qsizetype i) { return quint8(t.at(i)); }

// The identities of the new records of one reply: their bytes that reach the archive and a number, counted
// on from the boundary (the archived event the reply was found to hold): the equal events the installation
// stored up to it, then the equal new records before this one (oldest first). So two equal events are two
// events, an event equal to one stored long ago is a new one, and an upload that finds the same boundary
// again finds the same identities. Without a boundary (the newest archived event is not in the reply: its
// clock was set back, or it left the memory) the records are counted from the reply's oldest end, so that
// the same memory uploaded again stores nothing twice.
class Identita {
public:
    Identita(Database& db, const QString& codice, std::optional<qint64> confine)
        : db_(db), impianto_(codice.toLongLong()), confine_(confine)
    {
    }
    QString Di(const QByteArray& chiave)
    {
        const QString testo = QString::fromLatin1(chiave.toHex()) + '#';
        auto it = prossimo_.find(chiave);
        if (it == prossimo_.end()) {
            QVariant massimo;
            if (confine_)
                massimo = db_.scalar(QStringLiteral("SELECT MAX(CAST(substr(Identita, ?) AS INTEGER)) FROM Eventi WHERE "
                                                    "CodiceImpianto = ? AND Identita >= ? AND Identita < ? AND IdRiga <= ?"),
                                     {qsizetype(testo.size()) + 1, impianto_, testo, QString(testo).replace('#', '$'), *confine_});
            it = prossimo_.insert(chiave, massimo.isNull() ? 0 : massimo.toLongLong() + 1);
        }
        return testo + QString::number((*it)++);
    }

private:
    Database& db_;
    qint64 impianto_;
    std::optional<qint64> confine_;
    QHash<QByteArray, qint64> prossimo_;
};
std::optional<qint64> Confine(bool trovato, const UltimoEvento& ultimo)
{
    return trovato ? std::optional<qint64>(ultimo.riga) : std::nullopt;
}

// Runs `memorizza` (what reaches the archive) for installation `codice`, then stamps the registry. Any failure,
// the stamp's included, is logged under `procedura` and leaves the result failed.
EsitoEventi Timbra_Dopo(const QString& procedura, const QString& codice, const std::function<void(EsitoEventi&)>& memorizza)
{
    EsitoEventi esito;
    try {
        if (!Codice_Impianto_Valido(codice))
            throw PlatformError(platform::db::errors::kCannotOpen,
                                QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
        memorizza(esito);
        const std::optional<QDateTime> timbro = Timbra_UpEventi(codice);
        if (timbro && timbro->isValid()) esito.strDataCarico = timbro->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        esito.riuscito = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
    }
    return esito;
}

// Stores what `leggi` made of the reply in the open archive, then stamps the registry. Any failure is logged
// under the parser's name and leaves the result failed; the archive's transaction lands whole or not at all.
EsitoEventi Esegui(const char* procedura, const QString& codice, const std::function<std::vector<NuovoEvento>(Database&)>& leggi,
                   bool lotto = false)
{
    return Timbra_Dopo(QStringLiteral("FrmEventi.") + QLatin1String(procedura), codice, [&](EsitoEventi& esito) {
        Database db(Percorso_Dati(kDbEventi));
        const std::vector<NuovoEvento> nuovi = leggi(db);
        esito.memorizzati = Memorizza_Eventi(db, codice, nuovi, lotto);
    });
}

// ---- Kest

std::vector<NuovoEvento> LeggiKest(const QString& codice, const QByteArray& r)
{
    const auto valore = [&](qsizetype i) {
        if (i >= r.size()) Rifiuta(QStringLiteral("The event memory ends at character %1").arg(r.size()));
        const int v = B(r, i) - 48;
        if (v < 0 || v > 15) Rifiuta(QStringLiteral("Character %1 of the event memory is out of range").arg(i + 1));
        return v;
    };
    const int n = 16 * valore(0) + valore(1);
    if (n > 20) Rifiuta(QStringLiteral("The panel reports %1 events of at most 20").arg(n));
    // The zones' input types, read before anything is stored: a database that cannot be read stores nothing.
    QHash<qint64, QVariant> tipiZona;
    {
        Database imp(Percorso_Impianto(codice), OpenMode::ReadOnly);
        for (auto rs = imp.openTable(QStringLiteral("Zone")); !rs.eof(); rs.moveNext()) {
            const QVariant zona = rs.field(QStringLiteral("Zona"));
            if (!zona.isNull() && !tipiZona.contains(zona.toLongLong()))
                tipiZona.insert(zona.toLongLong(), rs.field(QStringLiteral("TipoIngresso")));
        }
    }
    const QDateTime adesso = QDateTime::currentDateTime();
    std::vector<NuovoEvento> out;
    for (int i = 1; i <= n; ++i) {
        const int a = valore(2 * i), b = valore(2 * i + 1);
        NuovoEvento e;
        e.dataeOra = adesso;
        e.identita = QString::number(n - i + 1);  // the position in the batch
        e.Scrivi("NumEvento", n - i + 1);
        e.Scrivi("EvModem", (b & 8) != 0);
        QVariant tipo, zona;
        if (b & 8) tipo = a & 7;
        e.Scrivi("EvAttivazione", (b & 4) != 0);
        e.Scrivi("InManomiss", (b & 2) != 0);
        if (b & 2) zona = a & 15;
        e.Scrivi("InAllarme", (b & 1) != 0);
        if (b & 1) {
            zona = a & 15;
            // A zone without a row keeps what the communicator bit set.
            if (tipiZona.contains(a & 15)) tipo = tipiZona.value(a & 15);
        }
        if (tipo.isValid()) e.Scrivi("Tipo", tipo);
        if (zona.isValid()) e.Scrivi("Zona", zona);
        out.push_back(std::move(e));
    }
    return out;
}

// ---- Dorvo

QDateTime DataDorvo(const QByteArray& t, qsizetype o)
{
    return Data_Record(256 * B(t, o) + B(t, o + 1), B(t, o + 6), B(t, o + 5), B(t, o + 4), B(t, o + 3), B(t, o + 2));
}

void OperandiDorvo(const QByteArray& t, int k, NuovoEvento& e)
{
    const qsizetype o = qsizetype(k) * kRecordDorvo;
    const auto b = [&](int p) { return int(B(t, o + p - 1)); };
    const auto w = [&](const char* c, qint64 v) { e.Scrivi(c, v); };
    const auto op = [&](int h, int l) { return qint64(Numero_Operatore(t, k, h, l)); };
    const auto maschera = [&](int p) { return qint64(65536) * b(p) + 256 * b(p + 1) + b(p + 2); };
    const int tipo = b(9);
    if (tipo <= 9) {
        w("Seriale", b(11));
        w("Nodo", b(12));
    } else if ((tipo >= 21 && tipo <= 53) || tipo == 63 || tipo == 81) {
        w("Seriale", b(11));
        w("Nodo", b(12));
        w("Zona", b(13));
    } else if (tipo == 55) {
        w("Tipologia", b(11));
        if (b(11) == 0 || b(11) == 1 || b(11) == 5) {
            w("ProgGuasto", b(12));
        } else if (b(11) >= 2 && b(11) <= 4) {
            w("Seriale", b(12));
            w("Nodo", b(13));
        }
    } else if (tipo == 56) {
        w("Stato1", b(11));
        w("Stato2", b(12));
        w("Stato3", b(13));
        w("Stato4", b(14));
    } else if (tipo == 60) {
        w("Num_Gruppo", b(11) + 1);
        w("NSerNodoA", b(12));
        w("NNodoA", b(13));
        w("NZonaA", b(14));
        w("Tipologia", b(15));
        w("NSerNodoB", b(16));
        w("NNodoB", b(17));
        w("NZonaB", b(18));
        w("TipologiaB", b(19));
    } else if (tipo == 61) {
        w("Tipologia", b(14));
        w("Settori", maschera(18));
        if (b(14) <= 2) {
            w("Seriale", b(11));
            w("Nodo", b(12));
            if (b(14) == 0) {
                w("Zona", b(13));
            } else {
                w("OpMaster", op(15, 16));
                w("Stato1", b(15) & 252);
            }
        }
    } else if (tipo == 62) {
        w("Settori", maschera(18));
    } else if (tipo == 65 || tipo == 69 || tipo == 70 || tipo == 79) {
        w("Seriale", b(11));
        w("Nodo", b(12));
        w("Zona", b(13));
        w("Tipologia", b(14));
        if (tipo == 70 && b(14) == 2) {
            w("OpMaster", op(15, 16));
            w("Stato1", b(15) & 252);
        }
    } else if (tipo == 71 || tipo == 72 || tipo == 73 || tipo == 78) {
        w("OpMaster", op(11, 12));
        w("Stato1", b(11) & 252);
    } else if (tipo == 74 || tipo == 75) {
        w("OpMaster", op(11, 12));
        w("Stato1", b(11) & 252);
        w("OpSlave", op(13, 14));
        w("Stato2", b(13) & 252);
    } else if (tipo == 80 || tipo == 82) {
        w("OpMaster", op(11, 12));
        w("Stato1", b(11) & 252);
        w("Settori", maschera(14));
    }
}

// ---- Lirnu and Tuvio

// The layout by the model, as the family's descriptor gives it (Base: the other Lirnu models).
using ModelloLirnu = TracciatoStorico;

ModelloLirnu Modello_Lirnu(const QString& modello) { return Tracciato_Modello(modello); }

// The date of a record: hour, minute and second in the three bytes before the last two, day bit 4 in bit 6
// of the second's byte, day and month in the next byte, the year code last.
QDateTime DataLirnu(const QByteArray& t, qsizetype o, int L)
{
    const int ore = B(t, o + L - 5) & 31, minuti = B(t, o + L - 4) & 63, secondi = B(t, o + L - 3) & 63;
    const int giorno = 16 * ((B(t, o + L - 3) >> 6) & 1) + (B(t, o + L - 2) >> 4);
    const int mese = B(t, o + L - 2) & 15, codiceAnno = B(t, o + L - 1);
    if (codiceAnno > 99) return {};
    return Data_Record(codiceAnno == 99 ? 1999 : 2000 + codiceAnno, mese, giorno, ore, minuti, secondi);
}

int TipoLirnu(const QByteArray& t, qsizetype o, ModelloLirnu m) { return B(t, o) & (m == ModelloLirnu::Tuvio ? 31 : 15); }

// `nota`: the installation's firmware version is known.
void OperandiLirnu(const QByteArray& t, qsizetype o, ModelloLirnu m, bool nota, NuovoEvento& e)
{
    const int b1 = B(t, o), b2 = B(t, o + 1), b3 = B(t, o + 2);
    const int tipo = TipoLirnu(t, o, m);
    const auto w = [&](const char* c, int v) { e.Scrivi(c, v); };
    switch (m) {
    case ModelloLirnu::Tuvio:
        w("Settori", B(t, o + 3));
        w("Tipologia", b2);
        w("Seriale", b3);
        w("Zona", b2);
        w("OpMaster", b3);
        return;
    case ModelloLirnu::Lirna:
        w("Settori", (b1 >> 4) & 7);
        w("Tipologia", b2);
        w("Seriale", b3);
        w("Zona", b2);
        w("OpMaster", b3 & 127);
        return;
    case ModelloLirnu::Base:
        break;
    }
    w("Settori", (b1 >> 4) & 7);
    if (tipo == 0) {
        w("Tipologia", b2 & 15);
        w("OpMaster", ((b2 >> 4) & 15) + (nota ? 16 * ((b3 >> 5) & 7) : 0));
    } else if (tipo >= 1 && tipo <= 7) {
        w("Seriale", (b2 >> 4) & 15);
        w("Zona", b2 & 15);
    } else if (tipo == 8) {
        w("Tipologia", b2);
    } else if ((tipo == 12 || tipo == 13) && nota) {
        w("Seriale", (b2 >> 4) & 15);
        w("Zona", b2 & 15);
        w("OpMaster", (b3 >> 5) & 7);
    }
}

// ---- Pask and Pasq

QDateTime DataPask(const QByteArray& t, qsizetype o)
{
    return Data_Record(2000 + B(t, o + 5), B(t, o + 4), B(t, o + 3), B(t, o + 2), B(t, o + 1), B(t, o));
}

void OperandiPask(const QByteArray& t, qsizetype o, NuovoEvento& e)
{
    const auto b = [&](int p) { return int(B(t, o + p - 1)); };
    const auto w = [&](const char* c, int p) { e.Scrivi(c, b(p)); };
    const int tipo = b(10);
    const auto fra = [&](std::initializer_list<int> tipi) { return std::find(tipi.begin(), tipi.end(), tipo) != tipi.end(); };
    if (fra({0, 29})) {
        w("Seriale", 12);
        w("Nodo", 13);
    } else if (tipo == 14) {
        w("Seriale", 12);
        w("Nodo", 13);
        w("Zona", 14);
    } else if (fra({15, 86, 87})) {
        w("Seriale", 12);
        w("Nodo", 13);
        w("Tipologia", 16);
    } else if (fra({21, 22, 30, 31, 32, 33, 34, 36, 37})) {
        w("Seriale", 12);
        w("Nodo", 13);
        w("Zona", 14);
        w("Settori", 15);
        w("Tipologia", 16);
    } else if (tipo == 55) {
        w("Seriale", 13);
        w("Nodo", 14);
        w("Tipologia", 12);
    } else if (fra({61, 62, 67})) {
        w("Seriale", 12);
        w("Nodo", 13);
        w("Settori", 15);
        w("OpMaster", 16);
    } else if (tipo == 70) {
        w("Seriale", 12);
        w("Nodo", 13);
        w("Zona", 14);
        w("Tipologia", 15);
        w("OpMaster", 16);
    } else if (tipo == 76) {
        w("Seriale", 12);
        w("OpMaster", 16);
    } else if (tipo == 77) {
        w("Seriale", 12);
    }
}

// A reply cut into records of `L` bytes, each with a date: refused unless every record has one, or, with
// `senzaData`, kept with an invalid date for the records without one (stored with no date, matching none).
std::vector<QDateTime> Date_Record(const QByteArray& t, int L, const char* famiglia,
                                   const std::function<QDateTime(qsizetype)>& data, bool senzaData = false)
{
    if (t.isEmpty() || t.size() % L != 0)
        Rifiuta(QStringLiteral("The %1 event memory has %2 bytes, no whole number of %3-byte records")
                    .arg(QLatin1String(famiglia)).arg(t.size()).arg(L));
    std::vector<QDateTime> date;
    for (qsizetype k = 0; k < t.size() / L; ++k) {
        date.push_back(data(k * L));
        if (!senzaData && !date.back().isValid())
            Rifiuta(QStringLiteral("Record %1 of the %2 event memory has no valid date").arg(k).arg(QLatin1String(famiglia)));
    }
    return date;
}

NuovoEvento Base(const QDateTime& data, int tipo, std::optional<int> fase, const QString& identita)
{
    NuovoEvento e;
    e.dataeOra = data;
    e.identita = identita;
    e.Scrivi("Tipo", tipo);
    if (fase) e.Scrivi("Fase", *fase);
    return e;
}

}  // namespace

int Lunghezza_RecordLirnu(const QString& modello)
{
    switch (Modello_Lirnu(modello)) {
    case ModelloLirnu::Lirna: return 8;
    case ModelloLirnu::Tuvio: return 9;
    case ModelloLirnu::Base: break;
    }
    return 7;
}

qint16 Numero_Operatore(const QByteArray& testo, int k, int h, int l)
{
    const qsizetype o = qsizetype(k) * kRecordDorvo;
    return qint16((B(testo, o + h - 1) & 3) * 256 + B(testo, o + l - 1));
}

bool Verifica_NuovoEvento(const QByteArray& record, const PaskEventLastRec& ultimo)
{
    const QDateTime data = DataPask(record, 0);
    // A record without a date is always new: it matches no archived event.
    if (!data.isValid()) return true;
    return Testo_Data(data) != ultimo.DataeOra || B(record, 9) != ultimo.Tipo;
}

EsitoEventi UpEventi(const ImpiantoScelto& impianto, const QByteArray& risposta)
{
    const QString& codice = impianto.strCodiceImp;
    return Esegui("UpEventi", codice, [&](Database&) { return LeggiKest(codice, risposta); }, true);
}

EsitoEventi UpEventiDorvo(const ImpiantoScelto& impianto, const QByteArray& t)
{
    const QString& codice = impianto.strCodiceImp;
    return Esegui("UpEventiDorvo", codice, [&](Database& db) {
        const std::vector<QDateTime> date = Date_Record(t, kRecordDorvo, "Dorvo", [&](qsizetype o) { return DataDorvo(t, o); });
        const int n = int(date.size());
        const UltimoEvento ultimo = Evento_PiuRecente(db, codice);
        int m = 0;
        for (int k = n - 1; k >= 0; --k)
            if (Testo_Data(date[k]) == ultimo.data && ultimo.tipo && B(t, k * kRecordDorvo + 8) == *ultimo.tipo) {
                m = k + 1;
                break;
            }
        Identita id(db, codice, Confine(m > 0, ultimo));
        std::vector<NuovoEvento> out;
        for (int k = m; k < n; ++k) {
            const QByteArray r = t.mid(qsizetype(k) * kRecordDorvo, kRecordDorvo);
            const QString identita = id.Di(r.left(7) + r.mid(8, 12));  // bytes 8, 21 and 22 are not read
            NuovoEvento e = Base(date[k], B(r, 8), B(r, 9), identita);
            OperandiDorvo(t, k, e);
            out.push_back(std::move(e));
        }
        return out;
    });
}

EsitoEventi UpEventiLirnu(const ImpiantoScelto& impianto, const QByteArray& t)
{
    const QString& codice = impianto.strCodiceImp;
    return Esegui("UpEventiLirnu", codice, [&](Database& db) {
        const ModelloLirnu m = Modello_Lirnu(impianto.strTipoCentrale);
        const bool nota = StatoArchivi(impianto).intVersioneNota == 1;
        const int L = Lunghezza_RecordLirnu(impianto.strTipoCentrale);
        const std::vector<QDateTime> date = Date_Record(t, L, "Lirnu", [&](qsizetype o) { return DataLirnu(t, o, L); }, true);
        const int n = int(date.size());
        const UltimoEvento ultimo = Evento_PiuRecente(db, codice);
        int primo = 0;
        for (int k = n - 1; k >= 0; --k)
            if (Testo_Data(date[k]) == ultimo.data && ultimo.tipo && TipoLirnu(t, qsizetype(k) * L, m) == *ultimo.tipo) {
                primo = k + 1;
                break;
            }
        Identita id(db, codice, Confine(primo > 0, ultimo));
        std::vector<NuovoEvento> out;
        for (int k = primo; k < n; ++k) {
            const qsizetype o = qsizetype(k) * L;
            const QString identita = id.Di(t.mid(o, L));
            NuovoEvento e = Base(date[k], TipoLirnu(t, o, m), std::nullopt, identita);
            OperandiLirnu(t, o, m, nota, e);
            out.push_back(std::move(e));
        }
        return out;
    });
}

EsitoEventi UpEventiPask(const ImpiantoScelto& impianto, const QByteArray& t)
{
    const QString& codice = impianto.strCodiceImp;
    return Esegui("UpEventiPask", codice, [&](Database& db) {
        const std::vector<QDateTime> date = Date_Record(t, kRecordPask, "Pask", [&](qsizetype o) { return DataPask(t, o); });
        const int n = int(date.size());
        const std::optional<PaskEventLastRec> letto = PaskDbEventGetLast(codice);
        if (!letto) Rifiuta(QStringLiteral("The event archived last cannot be read: no record is taken for new"));
        const PaskEventLastRec& ultimo = *letto;
        int m = n;
        for (int k = 0; k < n; ++k)
            if (!Verifica_NuovoEvento(t.mid(qsizetype(k) * kRecordPask, kRecordPask), ultimo)) {
                m = k;
                break;
            }
        // The memory comes newest first: the new records, oldest first, are m - 1 down to 0. Their equal events
        // count up to the one the memory was found to hold, the event archived last.
        Identita id(db, codice, m < n ? std::optional<qint64>(ultimo.IdRiga) : std::nullopt);
        std::vector<NuovoEvento> out;
        for (int k = m - 1; k >= 0; --k) {
            const QByteArray r = t.mid(qsizetype(k) * kRecordPask, kRecordPask);
            const QString identita = id.Di(r.left(6) + r.mid(9, 7));  // bytes 7 to 9 and 17 to 19 are not read
            NuovoEvento e = Base(date[k], B(r, 9), B(r, 10), identita);
            OperandiPask(t, qsizetype(k) * kRecordPask, e);
            out.push_back(std::move(e));
        }
        return out;
    });
}

EsitoEventi Timbra_SenzaNuovi(const QString& codice)
{
    return Timbra_Dopo(QStringLiteral("FrmEventi.MnuCaricaD_Click"), codice, [](EsitoEventi&) {});
}

}  // namespace eventi
