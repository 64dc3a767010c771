#include "families/kest/codecs/ComandiKest.h"

#include "families/kest/codecs/CentraleKest.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <stdexcept>

using platform::db::Database;
using platform::db::Recordset;

namespace {

constexpr int kZone = 10;

[[noreturn]] void Rifiuta(const QString& perche) { throw std::runtime_error(perche.toStdString()); }

void Verifica(const QByteArray& r, int lunghezza, const char* comando)
{
    if (r.size() != lunghezza)
        Rifiuta(QStringLiteral("%1: %2 characters, %3 expected").arg(QLatin1String(comando)).arg(r.size()).arg(lunghezza));
    for (int i = 0; i < r.size(); ++i)
        if (quint8(r[i]) < 48 || quint8(r[i]) > 63)
            Rifiuta(QStringLiteral("%1: character %2 is not a nibble").arg(QLatin1String(comando)).arg(i + 1));
}

// The status reply's outputs: six by a byte each (low nibble not 0), eight by a bit of byte 48.
int Stato_Uscita(const QByteArray& r, const QString& sigla, bool* nota)
{
    static const char* const kByte[] = {"SI", "SE", "TC1", "TC2", "TCS", "RELE"};
    for (int i = 0; i < 6; ++i)
        if (sigla == QLatin1String(kByte[i])) {
            *nota = true;
            return (quint8(r[83 + 2 * i]) & 15) != 0 ? 1 : 0;
        }
    static const struct { const char* sigla; int carattere, bit; } kBit[] = {
        {"RELEA", 94, 0}, {"RELEB", 94, 1}, {"US1", 94, 2}, {"US2", 94, 3},
        {"GUASTO", 95, 0}, {"TECNOL.", 95, 1}, {"FUOCO", 95, 2}, {"PANICO", 95, 3}};
    for (const auto& b : kBit)
        if (sigla == QLatin1String(b.sigla)) {
            *nota = true;
            return (quint8(r[b.carattere]) >> b.bit) & 1;
        }
    *nota = false;
    return 0;
}

}  // namespace

QByteArray Payload_Zone(const QString& codice, const std::array<bool, 10>& incluse)
{
    Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    QByteArray tipi, flag;
    Recordset rs = db.openTable(QStringLiteral("Zone"), {}, {}, QStringLiteral("Zona"));
    for (int k = 0; k < kZone; ++k, rs.moveNext()) {
        if (rs.eof()) Rifiuta(QStringLiteral("Zone has fewer than ten rows"));
        const qint64 tipo = rs.integer(QStringLiteral("TipoIngresso"));
        if (tipo < 0 || tipo > 99) Rifiuta(QStringLiteral("TipoIngresso %1 does not fit two digits").arg(tipo));
        tipi += Coppia_Decimale(int(tipo));
        const auto bit = [&](const char* colonna, int b) { return rs.integer(QLatin1String(colonna)) != 0 ? 1 << b : 0; };
        const int f = (rs.integer(QStringLiteral("Settore")) != 0 ? 128 : 0) | (incluse[k] ? 0 : 64) | bit("Gong", 5) |
                      bit("NC_NO", 4) | bit("LuceCortesia", 3) | bit("InAllarme", 1) | bit("TempEscluso", 0);
        flag += Coppia_Nibble(f);
    }
    return tipi + flag;
}

void UpStatoZone(const QString& codice, const QByteArray& r)
{
    Verifica(r, 40, "UP_ZONE");
    Database db(Percorso_Impianto(codice));
    platform::db::Transaction t(db);
    Recordset rs = db.openTable(QStringLiteral("Zone"), {}, {}, QStringLiteral("Zona"));
    for (int k = 1; k <= kZone && !rs.eof(); ++k, rs.moveNext()) {
        const bool escluso = quint8(r[2 * k + 18]) & 4, temporaneo = quint8(r[2 * k + 19]) & 1;
        rs.edit();
        rs.setField(QStringLiteral("Incluso"), escluso);
        rs.setField(QStringLiteral("TempEscluso"), temporaneo);
        rs.setField(QStringLiteral("StEscluso"), escluso || temporaneo);
        rs.update();
    }
    t.commit();
}

void UpUscite(const QString& codice, const QByteArray& r)
{
    Verifica(r, 98, "UP_ST_IMPIANTO");
    Database db(Percorso_Impianto(codice));
    platform::db::Transaction t(db);
    for (Recordset rs = db.openTable(QStringLiteral("Uscite")); !rs.eof(); rs.moveNext()) {
        bool nota = false;
        const int stato = Stato_Uscita(r, rs.text(QStringLiteral("Sigla")), &nota);
        if (!nota) continue;
        rs.edit();
        rs.setField(QStringLiteral("Stato"), stato);
        rs.update();
    }
    t.commit();
}

QByteArray Payload_TestUscita(int uscita) { return Coppia_Nibble(uscita); }
