#include "families/lirnu/stores/BusLirnu.h"

#include "families/lirnu/stores/ColonneLirnu.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <algorithm>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {

using lirnu::Fallisci;
using lirnu::Numero;

// The one presence rule: only a stored true value is fitted.
bool presente(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    return !v.isNull() && v.toLongLong() != 0;
}

QString sql(const char* modello, Database& db, const char* tabella)
{
    return QString::fromLatin1(modello).arg(db.keyColumn(QLatin1String(tabella)));
}

const char* const kZone = "SELECT %1 AS Chiave, * FROM Zone WHERE Indirizzo > '0' ORDER BY Indirizzo, Zona, %1";
const char* const kAus = "SELECT %1 AS Chiave, * FROM ZoAusil ORDER BY Indirizzo, Zona, %1";
const char* const kUscite = "SELECT %1 AS Chiave, * FROM Uscite WHERE Indirizzo > '0' ORDER BY Indirizzo, Num_Uscita, %1";
const char* const kInse = "SELECT %1 AS Chiave, * FROM Inseritori ORDER BY %1";

// The save writes slot n into the n-th present row: the rows present now must be those the load packed.
template <typename Rec>
void controllaPresenti(const std::vector<qint64>& righe, const std::vector<Rec>& slot, const char* cosa)
{
    const auto caricati = size_t(std::count_if(slot.begin(), slot.end(), [](const Rec& r) { return r.Presente; }));
    if (righe.size() != caricati)
        Fallisci(QStringLiteral("The present %1 changed since the page was read").arg(QLatin1String(cosa)));
}

void controllaSlot(size_t s, size_t slot, const char* cosa)
{
    if (s >= slot) Fallisci(QStringLiteral("More present %1 than the page holds").arg(QLatin1String(cosa)));
}

}  // namespace

bool Db_SerialeLirnu(BusLirnu& b, const QString& strCodiceImp, const QString& strTipoCentrale, int intVersioneNota)
{
    b = BusLirnu();
    b.modello = strTipoCentrale;
    b.variante = Variante_Lirnu(strTipoCentrale, intVersioneNota);
    b.aZone.resize(kZoneBus + 1);
    b.aZoneAus.resize(kZoneAus + 1);
    b.aUscite.resize(kUsciteBus + 1);
    try {
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        int n = 0;
        for (auto rs = db.openRecordset(QStringLiteral("SELECT Presenza FROM Nodo_IO WHERE Indirizzo BETWEEN '00' AND '03' "
                                                       "ORDER BY Indirizzo"));
             !rs.eof() && n < 4; rs.moveNext(), ++n)
            b.inseritorePresente[size_t(n)] = presente(rs, "Presenza");
        if (n < 4) Fallisci(QStringLiteral("The bus has %1 inserter rows of 4").arg(n));

        size_t k = 0;
        for (auto rs = db.openRecordset(sql(kInse, db, "Inseritori")); !rs.eof(); rs.moveNext(), ++k) {
            controllaSlot(k, b.aSettoriInse.size(), "inserters");
            const auto valore = [&](const char* c) { return rs.field(QLatin1String(c)).isNull() ? 0 : qint32(Numero(rs, c)); };
            if (b.tuvio()) {
                b.aSettoriArea1[k] = valore("Settori1");
                b.aSettoriArea2[k] = valore("Settori2");
                b.aSettoriArea3[k] = valore("Settori3");
            } else {
                b.aSettoriInse[k] = valore("Settori");
            }
        }
        size_t s = 0;
        for (auto rs = db.openRecordset(sql(kZone, db, "Zone")); !rs.eof(); rs.moveNext()) {
            if (!presente(rs, "Presente")) continue;
            controllaSlot(s, kZoneBus, "zones");
            ZonaRec& z = b.aZone[s++];
            z.Presente = true;
            z.Indirizzo = rs.text(QStringLiteral("Indirizzo"));
            z.Zona = rs.text(QStringLiteral("Zona"));
            z.TipoIngresso = qint16(Numero(rs, "TipoIngresso"));
            z.Settori = qint32(Numero(rs, "Settori"));
            z.Prog = lirnu::Prog(rs);
            z.Descrizione = Descrizione_16(rs.field(QStringLiteral("Descrizione")));
        }
        s = 0;
        for (auto rs = db.openRecordset(sql(kAus, db, "ZoAusil")); !rs.eof(); rs.moveNext()) {
            if (!presente(rs, "Presente")) continue;
            controllaSlot(s, kZoneAus, "auxiliary zones");
            ZonaAusRec& a = b.aZoneAus[s++];
            a.Presente = true;
            a.Indirizzo = rs.text(QStringLiteral("Indirizzo"));
            a.Zona = rs.text(QStringLiteral("Zona"));
            a.TipoIngresso = qint16(Numero(rs, "TipoIngresso"));
            a.Descrizione = Descrizione_16(rs.field(QStringLiteral("Descrizione")));
        }
        s = 0;
        for (auto rs = db.openRecordset(sql(kUscite, db, "Uscite")); !rs.eof(); rs.moveNext()) {
            if (!presente(rs, "Presente")) continue;
            controllaSlot(s, kUsciteBus, "outputs");
            UscitaRec& u = b.aUscite[s++];
            b.booPresenzaAEsp = true;
            u.Presente = true;
            u.Indirizzo = rs.text(QStringLiteral("Indirizzo"));
            u.Num_Uscita = rs.text(QStringLiteral("Num_Uscita"));
            u.Tipo = qint16(Numero(rs, "Tipo"));
            if (b.tuvio()) u.Tipo1 = qint16(Numero(rs, "Tipo1"));
            u.Settori = rs.field(QStringLiteral("Settori")).isNull() ? 0 : qint32(Numero(rs, "Settori"));
            u.Prog = lirnu::Prog(rs);
            u.Descrizione = Descrizione_16(rs.field(QStringLiteral("Descrizione")));
        }
        b.caricato = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSeriaLirnu.Db_SerialeLirnu"), e);
    }
    return b.caricato;
}

bool Salva_BusLirnu(BusLirnu& b, const ImpiantoScelto& impianto, QString* errore)
{
    if (!b.caricato) {
        if (errore) *errore = QStringLiteral("The bus was not read: there is nothing to save");
        return false;
    }
    std::vector<UscitaRec> uscite = b.aUscite;
    try {
        Database db(Percorso_Impianto(impianto.strCodiceImp));
        platform::db::Transaction tr(db);
        // The keys of the present rows, in the load's order.
        const auto chiavi = [&](const char* modello, const char* tabella) {
            std::vector<qint64> k;
            for (auto rs = db.openRecordset(sql(modello, db, tabella)); !rs.eof(); rs.moveNext())
                if (presente(rs, "Presente")) k.push_back(rs.field(QStringLiteral("Chiave")).toLongLong());
            return k;
        };
        const auto zone = chiavi(kZone, "Zone");
        controllaPresenti(zone, b.aZone, "zones");
        for (size_t s = 0; s < zone.size(); ++s) {
            controllaSlot(s, kZoneBus, "zones");
            const ZonaRec& z = b.aZone[s];
            db.execute(QStringLiteral("UPDATE Zone SET TipoIngresso = ?, Settori = ?, Prog = ?, Descrizione = ? WHERE %1 = ?")
                           .arg(db.keyColumn(QStringLiteral("Zone"))),
                       {z.TipoIngresso, z.Settori, z.Prog, Descrizione_16(z.Descrizione), zone[s]});
        }
        const auto aus = chiavi(kAus, "ZoAusil");
        controllaPresenti(aus, b.aZoneAus, "auxiliary zones");
        for (size_t s = 0; s < aus.size(); ++s) {
            controllaSlot(s, kZoneAus, "auxiliary zones");
            const ZonaAusRec& a = b.aZoneAus[s];
            db.execute(QStringLiteral("UPDATE ZoAusil SET TipoIngresso = ?, Descrizione = ? WHERE %1 = ?")
                           .arg(db.keyColumn(QStringLiteral("ZoAusil"))),
                       {a.TipoIngresso, Descrizione_16(a.Descrizione), aus[s]});
        }
        const auto usc = chiavi(kUscite, "Uscite");
        controllaPresenti(usc, b.aUscite, "outputs");
        for (size_t s = 0; s < usc.size(); ++s) {
            controllaSlot(s, kUsciteBus, "outputs");
            UscitaRec& u = uscite[s];
            u.Tipo = Tipo_Completato(u.Tipo, b.variante);
            QString q = QStringLiteral("UPDATE Uscite SET Tipo = ?");
            QVariantList p{u.Tipo};
            if (b.tuvio()) {
                q += QStringLiteral(", Tipo1 = ?");
                p << u.Tipo1;
            }
            q += QStringLiteral(", Prog = ?, Descrizione = ? WHERE %1 = ?").arg(db.keyColumn(QStringLiteral("Uscite")));
            p << u.Prog << Descrizione_16(u.Descrizione) << usc[s];
            db.execute(q, p);
        }
        size_t k = 0;
        for (auto rs = db.openRecordset(sql(kInse, db, "Inseritori")); !rs.eof(); rs.moveNext(), ++k) {
            controllaSlot(k, b.aSettoriInse.size(), "inserters");
            const QVariant chiave = rs.field(QStringLiteral("Chiave"));
            const QString dove = QStringLiteral(" WHERE %1 = ?").arg(db.keyColumn(QStringLiteral("Inseritori")));
            if (b.tuvio())
                db.execute(QStringLiteral("UPDATE Inseritori SET Settori1 = ?, Settori2 = ?, Settori3 = ?") + dove,
                           {b.aSettoriArea1[k], b.aSettoriArea2[k], b.aSettoriArea3[k], chiave});
            else
                db.execute(QStringLiteral("UPDATE Inseritori SET Settori = ?") + dove, {b.aSettoriInse[k], chiave});
        }
        tr.commit();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSeriaLirnu.CmdSalva_Click"), e);
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
    b.aUscite = std::move(uscite);
    MemOperazione_Impianto(74, 574, impianto.strIdCliente, impianto.strCodiceImpLog);
    return true;
}
