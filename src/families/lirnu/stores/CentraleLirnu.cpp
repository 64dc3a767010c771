#include "families/lirnu/stores/CentraleLirnu.h"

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

constexpr int kBitLpaLirnu[] = {0, 1, 2, 3, 4, 5, 6, -1};
constexpr int kBitLpaTuvio[] = {0, 1, 3, 4, 5, 7, 6, 2};

using lirnu::Fallisci;
using lirnu::Numero;

QString testoNumero(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) Fallisci(QStringLiteral("%1 is empty").arg(QLatin1String(colonna)));
    return v.toString();
}

// Each option compares its column with 0; a Null column is not 0.
bool zero(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    return !v.isNull() && v.toLongLong() == 0;
}

constexpr int kVero = -1;

const QString kZoneCentrale = QStringLiteral("SELECT %1 AS Chiave, Zona, TipoIngresso, Settori, Prog, Descrizione FROM Zone "
                                     "WHERE Indirizzo = '0' ORDER BY Zona, %1");
const QString kUsciteCentrale = QStringLiteral("SELECT %1 AS Chiave, Num_Uscita, Tipo, Tipo1, Settori, Prog, Descrizione "
                                       "FROM Uscite WHERE Indirizzo = '0' ORDER BY Num_Uscita, %1");

}  // namespace

void Dimensioni_CentraleLirnu(const QString& modello, qint16& zone, qint16& uscite)
{
    if (modello == QLatin1String("Lirna")) {
        zone = 4;
        uscite = 2;
    } else if (modello == QLatin1String("Lirne")) {
        zone = 8;
        uscite = 4;
    } else {
        zone = 8;
        uscite = 5;
    }
}

bool DB_CentLirnu(CentraleLirnu& c, const QString& strCodiceImp, const QString& strTipoCentrale,
                  int intVersioneNota, int intVersione12)
{
    c.caricato = false;
    c.aZone.clear();
    c.aUscite.clear();
    c.modello = strTipoCentrale;
    c.intVersioneNota = intVersioneNota;
    c.intVersione12 = intVersione12;
    c.variante = Variante_Lirnu(strTipoCentrale, intVersioneNota);
    try {
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        {
            auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Centrale"));
            if (rs.eof())
                throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No Centrale row"));
            Dimensioni_CentraleLirnu(strTipoCentrale, c.intNumIngrCentrale, c.intNumUscCentrale);
            c.intProgLPA = qint16(Numero(rs, "ProgLPA"));
            auto& o = c.opzioni;
            o.buzzer1 = !zero(rs, "Buzzer");
            o.masking1 = !zero(rs, "Masking");
            if (c.tuvio()) {
                o.blocco1 = !zero(rs, "Blocco");
                o.esclusione1 = !zero(rs, "Esclusione");
                o.active = zero(rs, "Blocco") ? 0 : zero(rs, "Esclusione") ? 1 : 2;
                o.progOrario1 = !zero(rs, "ProgOrario");
                o.abilBuzzer1 = zero(rs, "AbilBuzzer");
            }
            o.tipoDk1 = zero(rs, "TipoChiave");
            if (strTipoCentrale == QLatin1String("Lirna")) {
                const QVariant t = rs.field(QStringLiteral("TipoCollegamento"));
                o.tipoCollegamento = t.isNull() ? 0 : int(t.toLongLong());
            }
        }
        c.aZone.resize(size_t(c.intNumIngrCentrale) + 1);
        int i = 0;
        for (auto rs = db.openRecordset(kZoneCentrale.arg(db.keyColumn(QStringLiteral("Zone")))); !rs.eof() &&
                                                                                         i < c.intNumIngrCentrale;
             rs.moveNext(), ++i) {
            ZonaRec& z = c.aZone[size_t(i)];
            z.Indirizzo = QStringLiteral("0");
            z.Zona = testoNumero(rs, "Zona");
            z.TipoIngresso = qint16(Numero(rs, "TipoIngresso"));
            z.Settori = Settori_ZonaCentrale(z.TipoIngresso, qint32(Numero(rs, "Settori")), c.variante);
            z.Prog = lirnu::Prog(rs);
            z.Descrizione = Descrizione_16(rs.field(QStringLiteral("Descrizione")));
            z.Presente = true;
        }
        c.aUscite.resize(size_t(c.intNumUscCentrale) + 1);
        i = 0;
        for (auto rs = db.openRecordset(kUsciteCentrale.arg(db.keyColumn(QStringLiteral("Uscite")))); !rs.eof() &&
                                                                                             i < c.intNumUscCentrale;
             rs.moveNext(), ++i) {
            UscitaRec& u = c.aUscite[size_t(i)];
            u.Indirizzo = QStringLiteral("0");
            u.Num_Uscita = testoNumero(rs, "Num_Uscita");
            u.Tipo = qint16(Numero(rs, "Tipo"));
            if (c.tuvio()) u.Tipo1 = qint16(Numero(rs, "Tipo1"));
            u.Settori = qint32(Numero(rs, "Settori"));
            u.Prog = lirnu::Prog(rs);
            u.Descrizione = Descrizione_16(rs.field(QStringLiteral("Descrizione")));
            u.Presente = true;
        }
        auto v = db.openRecordset(QStringLiteral("SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'"));
        c.versione = v.eof() ? QString() : v.text(QStringLiteral("Versione")).trimmed();
        c.versioneVisibile = !v.eof() && !c.versione.isEmpty() && c.versione != QLatin1String("00.00");
        c.caricato = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmUnitaCLirnu.DB_CentLirnu"), e);
    }
    return c.caricato;
}

std::optional<int> Leggi_TipoCollegamento(const QString& strCodiceImp)
{
    try {
        Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT TipoCollegamento FROM Centrale"));
        if (rs.eof()) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No Centrale row"));
        const qint64 t = Numero(rs, "TipoCollegamento");
        if (t < 0 || t > 2) Fallisci(QStringLiteral("TipoCollegamento %1 is not a link type").arg(t));
        return int(t);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmUnitaCLirnu.Zone"), e);
    }
    return std::nullopt;
}

bool Salva_CentraleLirnu(CentraleLirnu& c, const ImpiantoScelto& impianto, QString* errore)
{
    if (!c.caricato) {
        if (errore) *errore = QStringLiteral("The central unit was not read: there is nothing to save");
        return false;
    }
    // The completed words reach the records only once the transaction has committed.
    std::vector<UscitaRec> uscite = c.aUscite;
    try {
        Database db(Percorso_Impianto(impianto.strCodiceImp));
        platform::db::Transaction tr(db);
        std::vector<qint64> chiavi;
        for (auto rs = db.openRecordset(kZoneCentrale.arg(db.keyColumn(QStringLiteral("Zone")))); !rs.eof(); rs.moveNext())
            chiavi.push_back(rs.field(QStringLiteral("Chiave")).toLongLong());
        if (chiavi.size() < size_t(c.intNumIngrCentrale))
            Fallisci(QStringLiteral("The central unit has %1 zone rows of %2").arg(chiavi.size()).arg(c.intNumIngrCentrale));
        const QString chiaveZone = db.keyColumn(QStringLiteral("Zone"));
        for (int i = 0; i < c.intNumIngrCentrale; ++i) {
            const ZonaRec& z = c.aZone[size_t(i)];
            db.execute(QStringLiteral("UPDATE Zone SET TipoIngresso = ?, Settori = ?, Descrizione = ?, Prog = ? WHERE %1 = ?")
                           .arg(chiaveZone),
                       {z.TipoIngresso, z.Settori, Descrizione_16(z.Descrizione), z.Prog, chiavi[size_t(i)]});
        }
        chiavi.clear();
        for (auto rs = db.openRecordset(kUsciteCentrale.arg(db.keyColumn(QStringLiteral("Uscite")))); !rs.eof(); rs.moveNext())
            chiavi.push_back(rs.field(QStringLiteral("Chiave")).toLongLong());
        if (chiavi.size() < size_t(c.intNumUscCentrale))
            Fallisci(QStringLiteral("The central unit has %1 output rows of %2").arg(chiavi.size()).arg(c.intNumUscCentrale));
        const QString chiaveUscite = db.keyColumn(QStringLiteral("Uscite"));
        for (int i = 0; i < c.intNumUscCentrale; ++i) {
            UscitaRec& u = uscite[size_t(i)];
            if (i != 0 && !c.tuvio()) u.Tipo = Tipo_Completato(u.Tipo, c.variante);
            QVariantList p{u.Tipo};
            QString sql = QStringLiteral("UPDATE Uscite SET Tipo = ?");
            if (c.tuvio()) {
                sql += QStringLiteral(", Tipo1 = ?");
                p << u.Tipo1;
            }
            sql += QStringLiteral(", Settori = ?, Prog = ?, Descrizione = ? WHERE %1 = ?").arg(chiaveUscite);
            p << u.Settori << u.Prog << Descrizione_16(u.Descrizione) << chiavi[size_t(i)];
            db.execute(sql, p);
        }
        const auto& o = c.opzioni;
        QString sql = QStringLiteral("UPDATE Centrale SET ProgLPA = ?, Buzzer = ?, Masking = ?");
        QVariantList p{c.intProgLPA, o.buzzer1 ? kVero : 0, o.masking1 ? kVero : 0};
        if (c.tuvio()) {
            sql += QStringLiteral(", Blocco = ?, Esclusione = ?, ProgOrario = ?, AbilBuzzer = ?");
            if (c.intVersione12 == 1)
                p << (o.active == 0 ? 0 : 1) << (o.active == 2 ? 1 : 0);
            else
                p << (o.blocco1 ? kVero : 0) << (o.esclusione1 ? kVero : 0);
            p << (o.progOrario1 ? kVero : 0) << (o.abilBuzzer1 ? 0 : 1);
        }
        sql += QStringLiteral(", TipoChiave = ?");
        p << (o.tipoDk1 ? 0 : 1);
        if (c.modello == QLatin1String("Lirna")) {
            sql += QStringLiteral(", TipoCollegamento = ?");
            p << std::clamp(o.tipoCollegamento, 0, 2);
        }
        if (db.execute(sql, p) < 1) throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No Centrale row"));
        tr.commit();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmUnitaCLirnu.CmdSalva_Click"), e);
        if (errore) *errore = QString::fromUtf8(e.what());
        return false;
    }
    c.aUscite = std::move(uscite);
    MemOperazione_Impianto(74, 100, impianto.strIdCliente, impianto.strCodiceImpLog);
    return true;
}

int Bit_LPA(int box, bool tuvio)
{
    if (box < 0 || box > 7) return -1;
    return tuvio ? kBitLpaTuvio[box] : kBitLpaLirnu[box];
}

void Imposta_LPA(CentraleLirnu& c, int box, bool selezionato)
{
    const int b = Bit_LPA(box, c.tuvio());
    if (b < 0) return;
    if (selezionato)
        c.intProgLPA = qint16(c.intProgLPA | (1 << b));
    else
        c.intProgLPA = qint16(c.intProgLPA & ~(1 << b));
}

bool Box_LPA(const CentraleLirnu& c, int box)
{
    const int b = Bit_LPA(box, c.tuvio());
    return b >= 0 && (c.intProgLPA & (1 << b));
}
