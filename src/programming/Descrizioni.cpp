// Zone and output descriptions (see Descrizioni.h).

#include "programming/Descrizioni.h"

#include "families/Famiglia.h"
#include "families/pask/VocabolarioPask.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "reports/Stampe.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

#include <algorithm>
#include <functional>
#include <optional>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString D(int id) { return Leggi_Dizionario(id); }
QString Coppia(int a, int b) { return T(a) + QLatin1Char(' ') + T(b); }

qint64 Numero(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) throw PlatformError(94, QStringLiteral("Invalid use of Null: %1").arg(QLatin1String(colonna)));
    return v.toLongLong();
}
QString Testo(const Recordset& rs, const char* colonna) { return rs.text(QLatin1String(colonna)); }

bool Uscite(TabellaDescrizioni t) { return t == TabellaDescrizioni::Uscite; }
QString Nome_Tabella(TabellaDescrizioni t) { return Uscite(t) ? QStringLiteral("Uscite") : QStringLiteral("Zone"); }

// The family's records, as the windows list them and the printouts print them.
QString Query(TabellaDescrizioni t, int famiglia)
{
    const QString tab = Nome_Tabella(t);
    const QString base = QStringLiteral("SELECT rowid AS Chiave_, * FROM %1").arg(tab);
    switch (famiglia) {
    case famKest: return base + QStringLiteral(" ORDER BY rowid");
    case famDorvo: return base + (Uscite(t) ? QStringLiteral(" ORDER BY Seriale, Nodo, Num_Uscita, rowid")
                                            : QStringLiteral(" ORDER BY Seriale, Nodo, Zona, rowid"));
    case famLirnu: return base + QStringLiteral(" WHERE Presente <> 0 ORDER BY rowid");
    case famPask:
    case famPasq: return base + (Uscite(t) ? QStringLiteral(" ORDER BY Seriale, Nodo, OutIndex, rowid")
                                           : QStringLiteral(" ORDER BY Seriale, Nodo, InpIndex, rowid"));
    default: return {};
    }
}

// ---- Kest outputs

QString Nome_UscitaKest(const QString& sigla)
{
    static const std::pair<const char*, int> kNomi[] = {
        {"SI", 495},   {"SE", 496},   {"RELE", 457},   {"TC1", 490},     {"TC2", 491},   {"TCS", 492},   {"US1", 493},
        {"US2", 494},  {"RELEA", 458}, {"RELEB", 459}, {"GUASTO", 467}, {"TECNOL.", 487}, {"FUOCO", 465}, {"PANICO", 489}};
    for (const auto& [s, id] : kNomi)
        if (sigla == QLatin1String(s)) return D(id);
    return {};
}

// The program text of a Kest output; the printout spells out the relay options the grid shortens.
QString Prog_UscitaKest(const QString& sigla, qint64 prog, bool stampa)
{
    const auto tc = [&](int uno) -> QString {
        switch (prog & 7) {
        case 1: return D(uno);
        case 2: return D(356);
        case 3: return D(354);
        case 4: return D(355);
        case 5: return D(302);
        case 6: return D(357);
        case 7: return sigla == QLatin1String("RELE") ? QString() : D(445);
        default: return {};
        }
    };
    if (sigla == QLatin1String("SI")) {
        const int a[] = {276, 277, 276, 277}, b[] = {278, 278, 293, 293};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("SE")) {
        const int a[] = {280, 292, 280, 292}, b[] = {281, 281, 293, 293};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("RELE")) return tc(126);
    if (sigla == QLatin1String("TC1")) return tc(434);
    if (sigla == QLatin1String("TC2")) return tc(443);
    if (sigla == QLatin1String("TCS")) return tc(444);
    if (sigla == QLatin1String("US1")) return D(prog == 0 ? 297 : 296);
    if (sigla == QLatin1String("US2")) return D(prog == 0 ? 300 : 299);
    if (sigla == QLatin1String("RELEA")) {
        if (!stampa) return prog == 0 || prog == 2 ? D(302) : prog == 1 || prog == 3 ? D(305) : QString();
        const int a[] = {302, 305, 302, 305}, b[] = {303, 306, 304, 307};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("RELEB")) {
        if (prog == 0) return D(309);
        if (!stampa) return prog == 1 || prog == 3 ? D(305) : QString();
        return prog == 1 ? Coppia(305, 306) : prog == 3 ? Coppia(305, 307) : QString();
    }
    return {};
}

QString Indirizzo_Dorvo(const Recordset& rs, const char* separatore, const char* numero)
{
    const qint64 seriale = Numero(rs, "Seriale");
    return (seriale == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(seriale) +
           QStringLiteral("%1").arg(Numero(rs, "Nodo"), 2, 10, QLatin1Char('0')) + QLatin1String(separatore) +
           QString::number(Numero(rs, numero));
}

// The program text of a wireless output from the columns its programming writes (`OutProg` is written by
// nothing and may hold anything): the lowest of the programs in `OutProgMany..`, followed by text 825 when
// there are more, else `OutProgOne`.
QString Prog_UscitaPask(const Recordset& rs)
{
    QList<qint16> programmi;
    for (int k = 1; k <= 20; ++k) {
        const QVariant v = rs.field(QStringLiteral("OutProgMany%1").arg(k, 2, 10, QLatin1Char('0')));
        if (!v.isNull() && v.toLongLong() > 0) programmi << qint16(v.toLongLong());
    }
    if (programmi.isEmpty()) return PaskOutProgText(qint16(Numero(rs, "OutProgOne")));
    const QString t = PaskOutProgText(*std::min_element(programmi.begin(), programmi.end()));
    return programmi.size() > 1 ? t + QLatin1Char(' ') + T(825) : t;
}

QString Tipo_ZonaLirnu(const QVariant& tipo)
{
    if (tipo.isNull()) return {};
    static const int kTesti[] = {376, 355, 354, 606, 605, 734};
    const qint64 t = tipo.toLongLong();
    return t >= 0 && t <= 5 ? T(kTesti[t]) : QString();
}

// The sector numbers of a mask, joined by "-", none after the last.
QString Settori_Maschera(const Recordset& rs)
{
    QString t = Testo_Settori(qint32(Numero(rs, "Settori")));
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}

QString Settore_Kest(const Recordset& rs) { return QString::number((Numero(rs, "Settore") & 3) + 1); }

// The cells of a record, one at a time (a failure keeps the cells built before it).
using Celle = std::function<void(const Recordset&, int famiglia, int settori, RigaDescrizione& r)>;

void Celle_Uscita(const Recordset& rs, int famiglia, int settori, RigaDescrizione& r)
{
    auto& c = r.celle;
    switch (famiglia) {
    case famKest: {
        const QString sigla = Testo(rs, "Sigla");
        c[0] = Nome_UscitaKest(sigla);
        c[1] = Prog_UscitaKest(sigla, Numero(rs, "Prog"), false);
        c[2] = r.descrizione = Testo(rs, "Descrizione");
        c[3] = r.note = Testo(rs, "Note");
        break;
    }
    case famLirnu: {
        const QString indirizzo = Testo(rs, "Indirizzo");
        c[0] = (indirizzo == QLatin1String("0") ? QStringLiteral("UC") : QStringLiteral("UR")) + indirizzo +
               QLatin1Char('-') + QString::number(Numero(rs, "Num_Uscita"));
        c[1] = Testo_OutLirnu(quint16(Numero(rs, "Tipo")), 0);
        c[2] = Testo(rs, "Descrizione");
        c[3] = r.note = Testo(rs, "Note");
        break;
    }
    case famDorvo:
        c[0] = Indirizzo_Dorvo(rs, "-U", "Num_Uscita");
        c[1] = Settori_Maschera(rs);
        c[2] = Testo_OutDorvo(qint16(Numero(rs, "Tipo")), quint8(Numero(rs, "Prog") & 0xFF));
        c[3] = Testo(rs, "Descrizione");
        c[4] = r.note = Testo(rs, "Note");
        break;
    default:
        c[0] = Testo(rs, "OutCode");
        c[1] = PaskAreaText(Testo(rs, "Settori"), qint16(settori));
        c[2] = Prog_UscitaPask(rs);
        c[3] = Testo(rs, "OutDesc");
        c[4] = r.note = Testo(rs, "Note");
        break;
    }
}

void Celle_Zona(const Recordset& rs, int famiglia, int settori, RigaDescrizione& r)
{
    auto& c = r.celle;
    switch (famiglia) {
    case famKest:
        c[0] = Testo(rs, "Zona");
        c[1] = Settore_Kest(rs);
        c[3] = r.descrizione = Testo(rs, "Descrizione");
        c[2] = Testo_ZonaKest(qint16(Numero(rs, "TipoIngresso")));
        break;
    case famDorvo:
        c[0] = Indirizzo_Dorvo(rs, "-Z", "Zona");
        c[1] = Settori_Maschera(rs);
        c[3] = Testo(rs, "Descrizione");
        c[2] = Testo_IngDorvo(qint16(Numero(rs, "TipoIngresso")));
        break;
    case famLirnu:
        c[0] = Etichetta_ZonaLirnu(Testo(rs, "Indirizzo"), qint16(Numero(rs, "Zona")));
        c[1] = Settori_Maschera(rs);
        c[3] = Testo(rs, "Descrizione");
        c[2] = Tipo_ZonaLirnu(rs.field(QStringLiteral("TipoIngresso")));
        break;
    default:
        c[0] = Testo(rs, "InpCode");
        c[1] = PaskAreaText(Testo(rs, "Settori"), qint16(settori));
        c[3] = Testo(rs, "InpDesc");
        c[2] = PaskInpProgText(qint16(Numero(rs, "InpProg")));
        break;
    }
    c[4] = r.note = Testo(rs, "Note");
}

QString Nome_Celle(TabellaDescrizioni t, int famiglia)
{
    const QString radice = Uscite(t) ? QStringLiteral("GetRecordOut") : QStringLiteral("GetRecordZone");
    switch (famiglia) {
    case famKest: return radice;
    case famDorvo: return radice + QStringLiteral("Dorvo");
    case famLirnu: return radice + QStringLiteral("Lirnu");
    default: return radice + QStringLiteral("Pask");
    }
}

}  // namespace

QString Finestra_Descrizioni(TabellaDescrizioni t) { return Uscite(t) ? QStringLiteral("FrmDescOut") : QStringLiteral("FrmDescZone"); }

std::vector<RigaDescrizione> Leggi_Descrizioni(TabellaDescrizioni t, const QString& codice, int famiglia, int settori, bool* ok)
{
    std::vector<RigaDescrizione> righe;
    if (ok) *ok = true;
    const QString sql = Query(t, famiglia);
    if (sql.isEmpty()) return righe;
    const QString finestra = Finestra_Descrizioni(t);
    const int colonne = Uscite(t) && (famiglia == famKest || famiglia == famLirnu) ? 4 : 5;
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        Recordset rs = db.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            RigaDescrizione r;
            r.chiave = rs.integer(QStringLiteral("Chiave_"));
            for (int k = 0; k < colonne; ++k) r.celle << QString();
            try {
                if (Uscite(t)) Celle_Uscita(rs, famiglia, settori, r);
                else Celle_Zona(rs, famiglia, settori, r);
            } catch (const std::exception& e) {
                r.letta = false;
                Scrivi_LogErrore(finestra + QLatin1Char('.') + Nome_Celle(t, famiglia), e);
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
    const bool kest = famiglia == famKest;
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction tr(db);
        const QString sql = kest ? QStringLiteral("UPDATE %1 SET Descrizione = ?, Note = ? WHERE rowid = ?").arg(tab)
                                 : QStringLiteral("UPDATE %1 SET Note = ? WHERE rowid = ?").arg(tab);
        for (const RigaDescrizione& r : righe) {
            if (!r.letta) continue;  // a row read in part keeps what is stored
            const QString note = r.note.isNull() ? QString(QLatin1String("")) : r.note;
            if (kest) {
                const QString descrizione = r.descrizione.isNull() ? QString(QLatin1String("")) : r.descrizione;
                db.execute(sql, {descrizione, note, r.chiave});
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

namespace {

// A label line: the label trimmed from column 1, ":" at `colonnaDue`, the value at `colonnaValore`.
void Riga(platform::printer::PrintDocument& doc, const QString& etichetta, const QString& valore, int colonnaValore = 23,
          int colonnaDue = 21)
{
    doc.text(etichetta);
    doc.tab(colonnaDue);
    doc.text(QStringLiteral(":"));
    doc.tab(colonnaValore);
    doc.text(valore);
    doc.endLine();
}

void Blocco_Uscita(platform::printer::PrintDocument& doc, const Recordset& rs, int famiglia, int settori)
{
    const auto desc = [&](const char* c) { return Testo(rs, c).trimmed(); };
    switch (famiglia) {
    case famKest: {
        const QString sigla = Testo(rs, "Sigla");
        Riga(doc, T(613), Nome_UscitaKest(sigla));
        const bool descProg = sigla == QLatin1String("GUASTO") || sigla == QLatin1String("TECNOL.") ||
                              sigla == QLatin1String("FUOCO") || sigla == QLatin1String("PANICO");
        Riga(doc, T(199), descProg ? desc("DescProg") : Prog_UscitaKest(sigla, Numero(rs, "Prog"), true));
        Riga(doc, T(kTestoDescrizione), desc("Descrizione"));
        Riga(doc, T(28), desc("Note"));
        break;
    }
    case famLirnu:
        Riga(doc, T(613), Testo(rs, "Indirizzo") + QString::number(Numero(rs, "Num_Uscita")), 22);
        Riga(doc, T(199), Testo_OutLirnu(quint16(Numero(rs, "Tipo")), 0));
        Riga(doc, T(kTestoDescrizione), desc("Descrizione"));
        Riga(doc, T(28), desc("Note"));
        break;
    case famDorvo:
        Riga(doc, T(613), Indirizzo_Dorvo(rs, "-U", "Num_Uscita"), 22);
        Riga(doc, T(271), Settori_Maschera(rs));
        Riga(doc, T(199), Testo_OutDorvo(qint16(Numero(rs, "Tipo")), quint8(Numero(rs, "Prog") & 0xFF)));
        Riga(doc, T(kTestoDescrizione), desc("Descrizione"));
        Riga(doc, T(28), desc("Note"));
        doc.endLine();
        break;
    default:
        Riga(doc, T(613), Testo(rs, "OutCode"), 22);
        Riga(doc, T(271), PaskAreaText(Testo(rs, "Settori"), qint16(settori)));
        Riga(doc, T(199), Prog_UscitaPask(rs));
        Riga(doc, T(kTestoDescrizione), desc("OutDesc"));
        Riga(doc, T(28), desc("Note"));
        doc.endLine();
        break;
    }
}

void Blocco_Zona(platform::printer::PrintDocument& doc, const Recordset& rs, int famiglia, int settori)
{
    const auto desc = [&](const char* c) { return Testo(rs, c).trimmed(); };
    switch (famiglia) {
    case famKest:
        Riga(doc, T(82), Testo(rs, "Zona"), 22);
        Riga(doc, T(271), Settore_Kest(rs));  // as the zones window shows it
        Riga(doc, T(199), Testo_ZonaKest(qint16(Numero(rs, "TipoIngresso"))));
        Riga(doc, T(kTestoDescrizione), desc("Descrizione"));
        Riga(doc, T(28), desc("Note"));
        break;
    case famDorvo:
        Riga(doc, T(82), Indirizzo_Dorvo(rs, "-Z", "Zona"));
        Riga(doc, T(271), Settori_Maschera(rs));
        Riga(doc, T(199), Testo_IngDorvo(qint16(Numero(rs, "TipoIngresso"))));
        Riga(doc, T(kTestoDescrizione), desc("Descrizione"));
        Riga(doc, T(28), desc("Note"));
        doc.endLine();
        break;
    case famLirnu:
        Riga(doc, T(267), Etichetta_ZonaLirnu(Testo(rs, "Indirizzo"), qint16(Numero(rs, "Zona"))), 12, 10);
        Riga(doc, T(24), Testo(rs, "Descrizione"), 12, 10);
        Riga(doc, T(269), Tipo_ZonaLirnu(rs.field(QStringLiteral("TipoIngresso"))), 12, 10);
        Riga(doc, T(271), Settori_Maschera(rs), 12, 10);
        doc.text(T(327));
        stampe::Stampa_Prog_InLirnu(doc, rs);
        Riga(doc, T(28), desc("Note"), 12, 10);
        doc.endLine();
        break;
    default:
        Riga(doc, D(82), Testo(rs, "InpCode"));
        Riga(doc, T(271), PaskAreaText(Testo(rs, "Settori"), qint16(settori)));
        Riga(doc, T(199), PaskInpProgText(qint16(Numero(rs, "InpProg"))));
        Riga(doc, T(kTestoDescrizione), desc("InpDesc"));
        Riga(doc, T(28), desc("Note"));
        doc.endLine();
        break;
    }
}

QString Nome_Listato(TabellaDescrizioni t, int famiglia)
{
    const QString radice = Uscite(t) ? QStringLiteral("Stampa_Out") : QStringLiteral("Stampa_Zone");
    switch (famiglia) {
    case famKest: return radice + QStringLiteral("Kest");
    case famDorvo: return radice + QStringLiteral("Dorvo");
    case famLirnu: return radice + QStringLiteral("Lirnu");
    default: return radice + QStringLiteral("Pask");
    }
}

}  // namespace

bool Stampa_Descrizioni(platform::printer::PrintDocument& doc, TabellaDescrizioni t, const QString& codice, int famiglia,
                        int settori)
{
    const QString sql = Query(t, famiglia);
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
        for (; !rs.eof(); rs.moveNext()) {
            if (Uscite(t)) Blocco_Uscita(doc, rs, famiglia, settori);
            else Blocco_Zona(doc, rs, famiglia, settori);
        }
    } catch (const std::exception& e) {
        doc.endLine();
        Scrivi_LogErrore(finestra + QLatin1Char('.') + Nome_Listato(t, famiglia), e);
    }
    return true;
}
