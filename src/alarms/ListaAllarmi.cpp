#include "alarms/ListaAllarmi.h"

#include "alarms/Testi.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "shell/Descrittore.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

namespace {

const QString kProcedura = QStringLiteral("FrmAllarmi.GetRecordAll");
constexpr qint64 kUltimaDescrizione = 1073;  // ids beyond the dictionary give no description

QByteArray record(const QVariant& info)
{
    return info.typeId() == QMetaType::QByteArray ? info.toByteArray() : info.toString().toLatin1();
}

// Both texts from a wireless decoder's result: before the first "*" the description, after it the
// information; without "*" all of it is the description, in capitals as every other family's description.
void dividi(const QString& testo, TestiAllarme& t)
{
    const qsizetype stella = testo.indexOf(QLatin1Char('*'));
    if (stella < 0) {
        t.descrizione = testo.toUpper();
        t.info.clear();
    } else {
        t.descrizione = testo.left(stella).toUpper();
        t.info = testo.mid(stella + 1);
    }
}

std::vector<DecoderAllarmi>& Registro()
{
    static std::vector<DecoderAllarmi> decoder;
    return decoder;
}

// The decoder the family's descriptor names; none for a name no family registered.
const DecoderAllarmi* Decoder_Famiglia(const DescrittoreFamiglia& d)
{
    for (const DecoderAllarmi& f : Registro())
        if (d.storici.allarmi == QLatin1String(f.nome)) return &f;
    return nullptr;
}

}  // namespace

RegistraDecoderAllarmi::RegistraDecoderAllarmi(const DecoderAllarmi& decoder) { Registro().push_back(decoder); }

const std::vector<DecoderAllarmi>& Decoder_Registrati() { return Registro(); }

ContestoAllarmi::ContestoAllarmi() : impianti_(kProcedura, kPartiAllarmi) {}

QHash<qint64, qint64> Leggi_DescrizioniAllarmi()
{
    QHash<qint64, qint64> descrizioni;
    Database db(Percorso_Dati(kDbSistema), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT Allarme, Descr FROM DESC_ALARM ORDER BY %1")
                                   .arg(db.keyColumn(QStringLiteral("DESC_ALARM"))));
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.field(QStringLiteral("Allarme")).isNull()) continue;
        const qint64 codice = rs.integer(QStringLiteral("Allarme"));
        if (!descrizioni.contains(codice)) descrizioni.insert(codice, rs.integer(QStringLiteral("Descr")));
    }
    return descrizioni;
}

void ContestoAllarmi::Prendi_Descrizioni(QHash<qint64, qint64> descrizioni)
{
    descrizioni_ = std::move(descrizioni);
    descrizioniLette_ = true;
}

QString ContestoAllarmi::Descrizione(const QVariant& allarme)
{
    if (!descrizioniLette_) {
        descrizioniLette_ = true;
        try {
            descrizioni_ = Leggi_DescrizioniAllarmi();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(kProcedura, e);
        }
    }
    if (allarme.isNull()) return {};
    const auto it = descrizioni_.constFind(allarme.toLongLong());
    if (it == descrizioni_.cend() || *it > kUltimaDescrizione) return {};
    return decod::T(int(*it)).toUpper();
}

QList<qint64> ContestoAllarmi::Tipi()
{
    Descrizione(QVariant());  // reads the descriptions once
    QList<qint64> codici;
    for (auto it = descrizioni_.cbegin(); it != descrizioni_.cend(); ++it)
        if (*it <= kUltimaDescrizione && !decod::T(int(*it)).isEmpty()) codici << it.key();
    std::sort(codici.begin(), codici.end());
    return codici;
}

TestiAllarme Decodifica_Allarme(ContestoAllarmi& contesto, const QString& tipo, const QVariant& codiceImpianto,
                                const QVariant& allarme, const QVariant& info)
{
    TestiAllarme t;
    t.descrizione = contesto.Descrizione(allarme);
    if (info.isNull()) return t;
    const QString famiglia = decod::Trim(tipo);
    const DecoderAllarmi* f = Decoder_Famiglia(Famiglia_Tipo(famiglia));
    if (!f) return t;
    if (!f->dettaglio && !f->entrambi) {
        t.info = info.typeId() == QMetaType::QByteArray ? QString::fromLatin1(info.toByteArray()) : info.toString();
        return t;
    }
    const QByteArray r = record(info);
    const DatiImpianto& dati = contesto.Impianto(Codice_Da_Valore(codiceImpianto));
    if (f->dettaglio) {
        t.info = f->dettaglio(r, dati);
    } else if (const auto testo = f->entrambi(r, dati)) {
        dividi(*testo, t);
    } else {
        Scrivi_LogErrore(kProcedura, 5,
                         QStringLiteral("The %1 alarm record has %2 bytes of 14").arg(famiglia).arg(r.size()));
    }
    return t;
}

bool Legge_Impianto(const QString& tipo, const QVariant& info)
{
    if (info.isNull()) return false;
    const DecoderAllarmi* f = Decoder_Famiglia(Famiglia_Tipo(decod::Trim(tipo)));
    return f && (f->dettaglio || f->entrambi);
}

bool Settori_Allarme(const QString& modello)
{
    const DecoderAllarmi* f = Decoder_Famiglia(Descrittore_Famiglia(Famiglia_Modello(modello)));
    return f && f->settori;
}

allarmi::SettoriDettaglio Settori_Attivati(const QString& modello, const QByteArray& info, const DatiImpianto& dati)
{
    const DecoderAllarmi* f = Decoder_Famiglia(Descrittore_Famiglia(Famiglia_Modello(modello)));
    return f && f->settori ? f->settori(info, dati) : allarmi::SettoriDettaglio{};
}
