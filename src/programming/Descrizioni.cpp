// Zone and output descriptions (see Descrizioni.h).

#include "programming/Descrizioni.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"
#include "shell/Descrittore.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <optional>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

const DescrizioniFamiglia* Tabelle_Descrizioni(int famiglia)
{
    const PartiDescrizioni* p = Descrittore_Famiglia(famiglia).descrizioni;
    return p ? p->tabelle : nullptr;
}

const TempiCicliFamiglia* Tempi_Cicli(int famiglia)
{
    const PartiDescrizioni* p = Descrittore_Famiglia(famiglia).descrizioni;
    return p ? p->tempi : nullptr;
}

namespace descrizioni {

qint64 Numero(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) throw PlatformError(94, QStringLiteral("Invalid use of Null: %1").arg(QLatin1String(colonna)));
    return v.toLongLong();
}

QString Testo(const Recordset& rs, const char* colonna) { return rs.text(QLatin1String(colonna)); }

QString Settori_Maschera(const Recordset& rs, int settori)
{
    QString t = Testo_Settori(qint32(Numero(rs, "Settori")), settori);
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}

void Riga(platform::printer::PrintDocument& doc, const QString& etichetta, const QString& valore, int colonnaValore,
          int colonnaDue)
{
    doc.text(etichetta);
    doc.tab(colonnaDue);
    doc.text(QStringLiteral(":"));
    doc.tab(colonnaValore);
    doc.text(valore);
    doc.endLine();
}

void Righe_Descrizione(platform::printer::PrintDocument& doc, const Recordset& rs, const char* descrizione)
{
    Riga(doc, Leggi_Dizionario(kTestoDescrizione).trimmed(), Testo(rs, descrizione).trimmed());
    Riga(doc, Leggi_Dizionario(28).trimmed(), Testo(rs, "Note").trimmed());
}

void Celle_Voce(const Recordset& rs, const VoceDescritta& v, RigaDescrizione& r)
{
    auto& c = r.celle;
    c[0] = v.numero;
    c[1] = v.settori;
    c[2] = v.tipo;
    c[3] = Testo(rs, v.descrizione);
    c[4] = r.note = Testo(rs, "Note");
}

void Blocco_Voce(platform::printer::PrintDocument& doc, const Recordset& rs, const QString& etichetta,
                 const VoceDescritta& v, int colonnaNumero)
{
    Riga(doc, etichetta, v.numero, colonnaNumero);
    Riga(doc, Leggi_Dizionario(271).trimmed(), v.settori);
    Riga(doc, Leggi_Dizionario(199).trimmed(), v.tipo);
    Righe_Descrizione(doc, rs, v.descrizione);
    doc.endLine();
}

std::vector<ColonnaDescrizione> Colonne_Zone(int larghezzaSettori)
{
    return {{82, 900}, {271, larghezzaSettori}, {199, 1800}, {kTestoDescrizione, 1900}, {28, 3800}};
}

std::vector<ColonnaDescrizione> Colonne_UsciteSettori()
{
    return {{87, 950}, {271, 4700}, {199, 2000}, {kTestoDescrizione, 1600}, {28, 1900}};
}

}  // namespace descrizioni

namespace {

bool Uscite(TabellaDescrizioni t) { return t == TabellaDescrizioni::Uscite; }
QString Nome_Tabella(TabellaDescrizioni t) { return Uscite(t) ? QStringLiteral("Uscite") : QStringLiteral("Zone"); }

const TabellaDescrizioniFamiglia* Tabella(TabellaDescrizioni t, const DescrizioniFamiglia* parte)
{
    if (!parte) return nullptr;
    return Uscite(t) ? &parte->uscite : &parte->zone;
}

// The family's records, as the windows list them and the printouts print them ("" for a family without them).
QString Query(TabellaDescrizioni t, const TabellaDescrizioniFamiglia* tabella)
{
    if (!tabella) return {};
    return QStringLiteral("SELECT rowid AS Chiave_, * FROM %1").arg(Nome_Tabella(t)) + tabella->filtro;
}

}  // namespace

FormaDescrizioni Forma_Descrizioni(TabellaDescrizioni t, int famiglia)
{
    const DescrizioniFamiglia* parte = Tabelle_Descrizioni(famiglia);
    const TabellaDescrizioniFamiglia* tabella = Tabella(t, parte);
    if (!tabella) return {};
    return {tabella->colonne, tabella->codiceASinistra, parte->descrizioneModificabile};
}

QString Data_Installazione(const QString& codice, const QString& finestra)
{
    try {
        Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        const QVariant v = an.scalar(QStringLiteral("SELECT DataInst FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()});
        const QDateTime q = Ora_Da_Testo(v);
        return q.isValid() ? Data_Schermo(q.date()) : QString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(finestra + QStringLiteral(".Form_Load"), e);
        return {};
    }
}

QString Finestra_Descrizioni(TabellaDescrizioni t) { return Uscite(t) ? QStringLiteral("FrmDescOut") : QStringLiteral("FrmDescZone"); }

std::vector<RigaDescrizione> Leggi_Descrizioni(TabellaDescrizioni t, const QString& codice, int famiglia,
                                               const AmbitoDescrizioni& ambito, bool* ok)
{
    std::vector<RigaDescrizione> righe;
    if (ok) *ok = true;
    const DescrizioniFamiglia* parte = Tabelle_Descrizioni(famiglia);
    const TabellaDescrizioniFamiglia* tabella = Tabella(t, parte);
    const QString sql = Query(t, tabella);
    if (sql.isEmpty()) return righe;
    const QString finestra = Finestra_Descrizioni(t);
    const int colonne = int(tabella->colonne.size());
    const QString nomeCelle = (Uscite(t) ? QStringLiteral("GetRecordOut") : QStringLiteral("GetRecordZone")) + parte->nomeCelle;
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        Recordset rs = db.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            RigaDescrizione r;
            r.chiave = rs.integer(QStringLiteral("Chiave_"));
            for (int k = 0; k < colonne; ++k) r.celle << QString();
            try {
                tabella->celle(rs, ambito, r);
            } catch (const std::exception& e) {
                r.letta = false;
                Scrivi_LogErrore(finestra + QLatin1Char('.') + nomeCelle, e);
            }
            righe.push_back(std::move(r));
        }
    } catch (const std::exception& e) {
        if (ok) *ok = false;
        Scrivi_LogErrore(finestra + (Uscite(t) ? QStringLiteral(".DipVarOut") : QStringLiteral(".DipVarZone")), e);
    }
    return righe;
}

bool Salva_Descrizioni(TabellaDescrizioni t, const QString& codice, int famiglia, const std::vector<RigaDescrizione>& righe)
{
    const QString tab = Nome_Tabella(t);
    const DescrizioniFamiglia* parte = Tabelle_Descrizioni(famiglia);
    const bool descrizione = parte && parte->descrizioneModificabile;
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        const QString sql = descrizione ? QStringLiteral("UPDATE %1 SET Descrizione = ?, Note = ? WHERE rowid = ?").arg(tab)
                                 : QStringLiteral("UPDATE %1 SET Note = ? WHERE rowid = ?").arg(tab);
        for (const RigaDescrizione& r : righe) {
            if (!r.letta) continue;  // a row read in part keeps what is stored
            const QString note = r.note.isNull() ? QString(QLatin1String("")) : r.note;
            if (descrizione) {
                db.execute(sql, {r.descrizione.isNull() ? QString(QLatin1String("")) : r.descrizione, note, r.chiave});
            } else {
                db.execute(sql, {note, r.chiave});
            }
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(Finestra_Descrizioni(t) + QStringLiteral(".CmdSalva_Click"), e);
        return false;
    }
}

// ---- printout

bool Stampa_Descrizioni(platform::printer::PrintDocument& doc, TabellaDescrizioni t, const QString& codice, int famiglia,
                        const AmbitoDescrizioni& ambito)
{
    const DescrizioniFamiglia* parte = Tabelle_Descrizioni(famiglia);
    const TabellaDescrizioniFamiglia* tabella = Tabella(t, parte);
    const QString sql = Query(t, tabella);
    if (sql.isEmpty()) return true;
    const QString finestra = Finestra_Descrizioni(t);
    std::optional<Database> db;
    Recordset rs;
    try {
        db.emplace(Percorso_Impianto(codice), OpenMode::ReadOnly);
        rs = db->openRecordset(sql);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(finestra + QStringLiteral(".MnuStampaE_Click"), e);
        return false;
    }
    try {
        for (; !rs.eof(); rs.moveNext()) tabella->stampa(doc, rs, ambito);
    } catch (const std::exception& e) {
        doc.endLine();
        Scrivi_LogErrore(finestra + QLatin1Char('.') + (Uscite(t) ? QStringLiteral("Stampa_Out") : QStringLiteral("Stampa_Zone")) +
                             parte->nomeListato,
                         e);
    }
    return true;
}
