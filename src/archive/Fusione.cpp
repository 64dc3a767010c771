/*
 * Replaces the data of the listed installations with the rows a backup set holds for them, working
 * on a copy of the data folder. Aggiorna_archivi drives it: Risolvi_Identita first compares the
 * two registries and fills the number maps of one shared ContestoFusione, then each file of the
 * set goes by its base name to a whole copy, a log merge or the four registry merges. Row merges
 * delete the listed rows, then append the set's rows with customer and operator numbers passed
 * through those maps, so the maps must be settled before the first row is copied.
 * Operatori_DaConfermare and Proteggi_Operatori stand outside that path and compare the operators
 * of two registries.
 */
#include "archive/Fusione.h"

#include "archive/CartelleArchivio.h"
#include "operators/ListeCentrali.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QDateTime>
#include <QSet>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::db::Transaction;

namespace {

// Gives an installation code the one form in which codes are compared: 1234 becomes "00001234".
// Null, non-numeric, negative and longer than eight digits all give an empty string, which
// Impianto_InElenco takes as not listed.
QString otto_DiValore(const QVariant& v)
{
    if (v.isNull()) return {};
    bool numero = false;
    const qlonglong n = v.toLongLong(&numero);
    if (!numero || n < 0 || n > 99999999) return {};
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// Lists the column names in the schema's order, matching the table by the text of its name. A
// table the schema does not know gives an empty list, not an error.
QStringList colonne_Schema(schema::Archivio archivio, const char* tabella)
{
    for (const schema::Tabella& t : schema::Tabelle(archivio))
        if (QLatin1String(t.nome) == QLatin1String(tabella)) {
            QStringList c;
            for (const schema::Colonna& col : t.colonne) c << QLatin1String(col.nome);
            return c;
        }
    return {};
}

// Names are compared without outer blanks and without case, so " Nord " and "NORD" are one
// identity. A null name becomes the empty string and equals any other empty name.
QString nome_Identita(const QVariant& v) { return v.toString().trimmed().toCaseFolded(); }

// A set's number as the merged registry knows it.
QVariant mappa(const QHash<qlonglong, qlonglong>& m, const QVariant& v)
{
    // Null has to leave here, because toLongLong would turn it into 0 and look that number up. A
    // number without an entry comes back unchanged.
    if (v.isNull()) return v;
    const auto it = m.constFind(v.toLongLong());
    return it == m.constEnd() ? v : QVariant(*it);
}

// Rewrites the customer and operator numbers of one row about to be copied.
void mappa_Riga(const QStringList& colonne, QVariantList& valori, const ContestoFusione& c)
{
    // Names and values are paired by index, so both lists must have the same order. Only these two
    // columns are translated; a table's own ID is not, and the customer and operator merges map it
    // themselves.
    for (int i = 0; i < colonne.size(); ++i) {
        if (colonne[i] == QLatin1String("ID_Cliente")) valori[i] = mappa(c.clienti, valori[i]);
        else if (colonne[i] == QLatin1String("ID_Operatore")) valori[i] = mappa(c.operatori, valori[i]);
    }
}

// Inserts one row into `tabella` with the given columns and values, all bound.
void inserisci(Database& db, const QString& tabella, const QStringList& colonne, const QVariantList& valori)
{
    // Two columns a and b give ("a","b") and (?,?). Identifiers cannot be bound, so they go into
    // the text in quotes, and `valori` must follow the order of `colonne`.
    QStringList nomi, segni;
    for (const QString& c : colonne) {
        nomi << QLatin1Char('"') + c + QLatin1Char('"');
        segni << QStringLiteral("?");
    }
    db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabella, nomi.join(','), segni.join(',')), valori);
}

// Deletes the rows of `tabella` whose `colonna` names a listed installation.
void elimina_InElenco(Database& db, const QString& tabella, const QString& colonna, const QString& lista)
{
    const QString chiave = db.keyColumn(tabella);
    auto rs = db.openRecordset(QStringLiteral("SELECT \"%1\" AS k, \"%2\" AS c FROM \"%3\"").arg(chiave, colonna, tabella));
    // The list test needs the eight-digit form of each code, so it runs here and not in SQL. The
    // keys are gathered first and the deletes start once the reading loop is over, so the table
    // does not change under the cursor.
    QVariantList chiavi;
    for (; !rs.eof(); rs.moveNext())
        if (Impianto_InElenco(rs.field("c"), lista)) chiavi << rs.field("k");
    for (const QVariant& k : chiavi)
        db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?").arg(tabella, chiave), {k});
}

// Appends the set's rows of the listed installations, copying `colonne` (those the set's table lacks are
// left at their defaults when `facoltative` names them, else the merge fails).
void aggiungi_InElenco(Database& viva, Database& set, const QString& tabella, const QString& colonna,
                       QStringList colonne, const QStringList& facoltative, const ContestoFusione& c)
{
    // The loop runs over a copy because removeAll shortens `colonne` on the way. Inside it `c` is
    // a column name and hides the merge context of the same name.
    for (const QString& c : QStringList(colonne))
        if (!set.columnExists(tabella, c)) {
            if (!facoltative.contains(c))
                throw PlatformError(3265, QStringLiteral("The set's table %1 lacks the column %2").arg(tabella, c));
            colonne.removeAll(c);
        }
    auto rs = set.openTable(tabella);
    for (; !rs.eof(); rs.moveNext()) {
        if (!Impianto_InElenco(rs.field(colonna), c.strListaCompleta)) continue;
        // The values are read in the order of the shortened `colonne`, which is what lets
        // mappa_Riga and inserisci match them by position.
        QVariantList valori;
        for (const QString& col : colonne) valori << rs.field(col);
        mappa_Riga(colonne, valori, c);
        inserisci(viva, tabella, colonne, valori);
    }
}

// Upper-case base names, as base_Maiuscola yields them. Files in this list are replaced whole
// whatever the restore list says, while those in kLog are merged row by row.
const QStringList kCopieSemplici{"SISTEMA", "KEST", "LIRNE", "LIRNI", "DORVMAXI", "DORVMINI", "LIRNA", "TUVIO", "PASK", "PASQ"};
const QStringList kLog{"OPERAZ", "EVENTI", "ALLARMI"};

// Cuts the last four characters, so it expects a dot and a three-letter extension: "Operaz.xyz"
// gives "OPERAZ".
QString base_Maiuscola(const QString& nome) { return nome.left(nome.size() - 4).toUpper(); }

// The placeholder operator (by its number or its name) and a row without a name are never merged.
bool segnaposto(const Recordset& rs)
{
    return rs.integer("ID") == -1 || rs.field("Nome").isNull() || rs.text("Nome") == kNomeSegnaposto;
}

// A restored alarm history names its customer by the set's number: it takes the number the merge gave.
void rinumera_Storico(const QString& percorso, const ContestoFusione& c)
{
    // Works on the history file already copied into the data folder. A file whose Allarmi table
    // has no ID_Cliente column is left as it is.
    Database db(percorso);
    if (!db.columnExists(QStringLiteral("Allarmi"), QStringLiteral("ID_Cliente"))) return;
    const QString chiave = db.keyColumn(QStringLiteral("Allarmi"));
    auto rs = db.openRecordset(QStringLiteral("SELECT \"%1\" AS k, ID_Cliente AS c FROM Allarmi WHERE ID_Cliente IS NOT NULL").arg(chiave));
    QList<std::pair<QVariant, QVariant>> cambi;  // collected first, so that no row is renumbered twice
    // With the entries 5 to 9 and 9 to 12, a row changed to 9 during the reading could be met
    // again and end at 12. Numbers without an entry are not collected and stay as they are.
    for (; !rs.eof(); rs.moveNext())
        if (c.clienti.contains(rs.integer("c"))) cambi.append({rs.field("k"), c.clienti.value(rs.integer("c"))});
    Transaction t(db);
    for (const auto& [k, nuovo] : cambi)
        db.execute(QStringLiteral("UPDATE Allarmi SET ID_Cliente = ? WHERE \"%1\" = ?").arg(chiave), {nuovo, k});
    t.commit();
}

}  // namespace

void Risolvi_Identita(Database& attuale, Database& backup, ContestoFusione& c)
{
    // The maps are emptied first, so a context used before does not carry old numbers into this
    // merge.
    c.clienti.clear();
    c.operatori.clear();
    // Holds the highest ID found in Clienti and Operator of both registries; an empty table counts
    // as 0. Customers and operators draw from this one counter: if the highest is 40, the first
    // new identity gets 41 and the next 42, whichever table it belongs to.
    qlonglong libero = 0;
    for (Database* db : {&attuale, &backup})
        for (const char* tab : {"Clienti", "Operator"})
            libero = qMax(libero, db->scalar(QStringLiteral("SELECT max(ID) FROM \"%1\"").arg(QLatin1String(tab))).toLongLong());

    // Customers: only those owning a restored installation come in.
    auto clienti = backup.openRecordset(QStringLiteral("SELECT ID, Nome FROM Clienti WHERE ID IS NOT NULL"));
    for (; !clienti.eof(); clienti.moveNext()) {
        const qlonglong id = clienti.integer("ID");
        const QString nome = nome_Identita(clienti.field("Nome"));
        QStringList restaurati;
        auto imp = backup.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti WHERE ID_Cliente = ?"), {id});
        for (; !imp.eof(); imp.moveNext())
            if (Impianto_InElenco(imp.field("CodiceImp"), c.strListaCompleta)) restaurati << otto_DiValore(imp.field("CodiceImp"));
        // A customer without a listed installation gets no entry; Aggiorna_Clienti applies the
        // same test and does not copy it.
        if (restaurati.isEmpty()) continue;
        auto qui = attuale.openRecordset(QStringLiteral("SELECT Nome FROM Clienti WHERE ID = ?"), {id});
        // A number that is free here, or already held by the same name, is kept and needs no
        // entry.
        if (qui.eof() || nome_Identita(qui.field("Nome")) == nome) continue;
        // 0 stands for "no row found yet" and keeps both loops below running. The rows come in ID
        // order, so the lowest matching number wins.
        qlonglong scelto = 0;
        auto omonimi = attuale.openRecordset(QStringLiteral("SELECT ID, Nome FROM Clienti WHERE ID <> ? ORDER BY ID"), {id});
        for (; !omonimi.eof() && !scelto; omonimi.moveNext()) {
            if (nome_Identita(omonimi.field("Nome")) != nome) continue;
            // For customers an equal name is not enough, since two may share one. The row must
            // also own one of the installations being restored, compared as eight digits.
            auto suoi = attuale.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti WHERE ID_Cliente = ?"), {omonimi.field("ID")});
            for (; !suoi.eof() && !scelto; suoi.moveNext())
                if (restaurati.contains(otto_DiValore(suoi.field("CodiceImp")))) scelto = omonimi.integer("ID");
        }
        // Say the set's customer 7 is "Nord" and number 7 here is "Sud". If customer 15 here is
        // "Nord" and owns one of the restored installations, the entry is 7 to 15; otherwise 7
        // goes to the next free number.
        c.clienti.insert(id, scelto ? scelto : ++libero);
    }

    // Operators are not filtered by installation: each one except the placeholder is considered,
    // and an equal name alone is enough to reuse a row.
    auto operatori = backup.openTable(QStringLiteral("Operator"));
    for (; !operatori.eof(); operatori.moveNext()) {
        if (segnaposto(operatori)) continue;
        const qlonglong id = operatori.integer("ID");
        const QString nome = nome_Identita(operatori.field("Nome"));
        auto qui = attuale.openRecordset(QStringLiteral("SELECT Nome FROM Operator WHERE ID = ?"), {id});
        if (qui.eof() || nome_Identita(qui.field("Nome")) == nome) continue;
        qlonglong scelto = 0;
        auto omonimi = attuale.openRecordset(QStringLiteral("SELECT ID, Nome FROM Operator WHERE ID <> ? AND ID <> -1 ORDER BY ID"), {id});
        for (; !omonimi.eof() && !scelto; omonimi.moveNext())
            if (nome_Identita(omonimi.field("Nome")) == nome) scelto = omonimi.integer("ID");
        c.operatori.insert(id, scelto ? scelto : ++libero);
    }

    // A log-in opens the first account whose stored code matches: a set's operator must not bring in the
    // stored code of another operator who keeps his number here, or that code would open either account.
    // (A code is compared by its stored form: the same code stored twice under different salts is not seen.)
    c.operatoriSenzaCodice.clear();
    c.nomiSenzaCodice.clear();
    // These are numbers after mapping, that is, the rows here that Aggiorna_Operatori will
    // overwrite. The set must be complete before the next loop, because an operator read later may
    // take the row that an earlier one is checked against.
    QSet<qlonglong> presi;  // the numbers the set's operators take
    for (auto rs = backup.openTable(QStringLiteral("Operator")); !rs.eof(); rs.moveNext())
        if (!segnaposto(rs)) presi.insert(mappa(c.operatori, rs.field("ID")).toLongLong());
    for (auto rs = backup.openTable(QStringLiteral("Operator")); !rs.eof(); rs.moveNext()) {
        // An empty code is skipped, as there is no stored code to clash with another.
        if (segnaposto(rs) || rs.text("Login").isEmpty()) continue;
        auto altri = attuale.openRecordset(QStringLiteral("SELECT ID FROM Operator WHERE Login = ? AND ID <> -1"), {rs.field("Login")});
        for (; !altri.eof(); altri.moveNext()) {
            // If the set's operator 3 has the code that operators 3 and 8 hold here, row 3 is
            // overwritten and does not count. Row 8, if no set operator takes it, keeps its code,
            // so the set's operator comes in without one.
            if (presi.contains(altri.integer("ID"))) continue;  // that row takes the set's operator, code and all
            // Stored under the set's own number, not the mapped one, because Aggiorna_Operatori
            // looks it up with the ID of the set's row.
            c.operatoriSenzaCodice.insert(rs.integer("ID"));
            c.nomiSenzaCodice << rs.text("Nome").trimmed();
            break;
        }
    }
}

void Riallinea_Liste(Recordset& rs, const QStringList& dorvo)
{
    // The new lists are worked out from the old texts before the row is opened for editing.
    const ListeOperatore nuove = Ricostruisci_Liste({rs.text("ListaCentrali"), rs.text("ListaSettori")}, dorvo, QString(), {});
    rs.edit();
    rs.setField("ListaCentrali", nuove.centrali);
    rs.setField("ListaSettori", nuove.settori);
    rs.update();
}

bool Impianto_InElenco(const QVariant& codice, const QString& strListaCompleta)
{
    const QString c = otto_DiValore(codice);
    // The empty test is essential, because contains() is true for an empty string and a row
    // without a valid code would count as listed. The leading zeros matter too: 12 is sought as
    // "00000012" and does not match inside "00001234".
    return !c.isEmpty() && strListaCompleta.contains(c);
}

void Aggiorna_Op_Ev_Al(const QString& viva, const QString& delSet, const QString& strNomeArchivio,
                       const ContestoFusione& c)
{
    // The name is matched without regard to case, and an unknown one throws below before either
    // database is opened.
    const QString nome = strNomeArchivio.toUpper();
    QString tabella;
    QStringList colonne, facoltative;
    if (nome == QLatin1String("OPERAZ")) {
        tabella = QStringLiteral("Sistema");
        colonne = QStringList{"DataeOra", "Operazione", "Parametro", "CodiceImpianto", "ID_Cliente", "ID_Operatore", "Descrizione"};
        facoltative = {QStringLiteral("Descrizione")};  // older logs lack it
    } else if (nome == QLatin1String("EVENTI")) {
        tabella = QStringLiteral("Eventi");
        // No column of this log is optional, so a set lacking one of the schema's columns makes
        // the merge throw.
        colonne = colonne_Schema(schema::Archivio::Eventi, "Eventi");
    } else if (nome == QLatin1String("ALLARMI")) {
        tabella = QStringLiteral("Allarmi");
        colonne = QStringList{"DataOra", "CodiceImpianto", "Allarme", "Info", "ID_Cliente", "Tipo"};
        // Without a list file in the set, Flag is not copied and the new rows keep that column's
        // default.
        if (c.booConElenco) colonne << QStringLiteral("Flag");
    } else {
        throw PlatformError(3000, QStringLiteral("%1 is not one of the merged logs").arg(strNomeArchivio));
    }
    Database live(viva);
    Database set(delSet, OpenMode::ReadOnly);
    Transaction t(live);
    // The delete must come before the append: both select by the same codes, so the other way
    // round the rows just copied would go too. The commit is reached only if both steps succeed.
    elimina_InElenco(live, tabella, QStringLiteral("CodiceImpianto"), c.strListaCompleta);
    aggiungi_InElenco(live, set, tabella, QStringLiteral("CodiceImpianto"), colonne, facoltative, c);
    t.commit();
}

void Aggiorna_Impianti(Database& attuale, Database& backup, ContestoFusione& c)
{
    // Read before the delete below, since afterwards the table no longer shows which Dorvo
    // installations were there.
    c.strCodiciDorvo = Leggi_CentraliDorvo(attuale).join(QString());
    elimina_InElenco(attuale, QStringLiteral("Impianti"), QStringLiteral("CodiceImp"), c.strListaCompleta);
    QStringList colonne = colonne_Schema(schema::Archivio::Anagraf, "Impianti");
    // The only columns a set may lack. Controchiamata is then left at its default, while the two
    // last-call columns get explicit values below; any other absent column stops the merge.
    const QStringList tarde{"Controchiamata", "DateLastCall", "TypeLastCall"};
    QStringList mancanti;
    for (const QString& col : QStringList(colonne))
        if (!backup.columnExists(QStringLiteral("Impianti"), col)) {
            if (!tarde.contains(col))
                throw PlatformError(3265, QStringLiteral("The set's table Impianti lacks the column %1").arg(col));
            colonne.removeAll(col);
            mancanti << col;
        }
    // A set older than a last-call column: that column alone says no call is recorded, as of now; what the
    // set does hold is taken as it is.
    QStringList nomi = colonne;
    // These values must be added in the same order as their names in `nomi`. For a set without
    // TypeLastCall only, `nomi` ends with that name and each row's values end with 0. The time is
    // taken once, so all rows share it.
    QVariantList predefiniti;
    if (mancanti.contains(QLatin1String("DateLastCall"))) {
        nomi << QStringLiteral("DateLastCall");
        predefiniti << QDateTime::currentDateTime();
    }
    if (mancanti.contains(QLatin1String("TypeLastCall"))) {
        nomi << QStringLiteral("TypeLastCall");
        predefiniti << 0;
    }
    auto rs = backup.openRecordset(QStringLiteral("SELECT * FROM Impianti ORDER BY CodiceImp ASC"));
    for (; !rs.eof(); rs.moveNext()) {
        if (!Impianto_InElenco(rs.field("CodiceImp"), c.strListaCompleta)) continue;
        QVariantList valori;
        for (const QString& col : colonne) valori << rs.field(col);
        valori << predefiniti;
        // `nomi`, not `colonne`, is passed from here on, because the values now include the added
        // defaults.
        mappa_Riga(nomi, valori, c);
        inserisci(attuale, QStringLiteral("Impianti"), nomi, valori);
    }
}

void Aggiorna_Operatori(Database& attuale, Database& backup, const ContestoFusione& c)
{
    // The slots follow the merged Dorvo installations and are matched by code, never by position: a code
    // the set holds under another family, or one it lacks, cannot shift the slices after it.
    const QStringList finali = Leggi_CentraliDorvo(attuale);
    // Holds the numbers as they are here, after mapping, so that the last loop can tell which rows
    // the set has already dealt with.
    QSet<qlonglong> visti;
    auto rs = backup.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext()) {
        if (segnaposto(rs)) continue;
        const qlonglong id = mappa(c.operatori, rs.field("ID")).toLongLong();
        visti.insert(id);
        const ListeOperatore delSet{rs.text("ListaCentrali"), rs.text("ListaSettori")};
        auto bersaglio = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {id});
        // Stays empty for an operator new to this registry, so the slots not being restored start
        // without an assignment.
        ListeOperatore attuali;
        if (bersaglio.eof()) {
            bersaglio.addNew();
            bersaglio.setField("ID", id);
        } else {
            // The current lists are read before the fields are overwritten further down.
            attuali = {bersaglio.text("ListaCentrali"), bersaglio.text("ListaSettori")};
            bersaglio.edit();
        }
        // A restored installation takes the set's slice, every other keeps the current one.
        const ListeOperatore daSet = Ricostruisci_Liste(delSet, finali, QString(), {});
        // Both pairs of lists are rebuilt on the same `finali`, so slot k means the same
        // installation in each, and they can be mixed slice by slice.
        const ListeOperatore daQui = Ricostruisci_Liste(attuali, finali, QString(), {});
        QString nuovaC, nuovaS;
        // Each slot takes nine characters in both lists, slot k starting at 9 * k. With three
        // codes of which only the second is listed, characters 9 to 17 come from the set, and 0 to
        // 8 and 18 to 26 from the current row.
        for (int k = 0; k < finali.size(); ++k) {
            const ListeOperatore& fonte = c.strListaCompleta.contains(finali[k]) ? daSet : daQui;
            nuovaC += fonte.centrali.mid(9 * k, 9);
            nuovaS += fonte.settori.mid(9 * k, 9);
        }
        bersaglio.setField("ListaCentrali", nuovaC);
        bersaglio.setField("ListaSettori", nuovaS);
        for (const char* col : {"Indirizzo", "Telefono", "Livello", "Abilitato", "Login", "CentraleAss", "Nome"})
            bersaglio.setField(QLatin1String(col), rs.field(QLatin1String(col)));
        // Has to follow the loop above, which has just written the set's Login; here it is
        // replaced by null.
        if (c.operatoriSenzaCodice.contains(rs.integer("ID"))) bersaglio.setField("Login", QVariant());
        bersaglio.update();
    }
    // The operators the set does not have keep their assignments, realigned to the merged Dorvo installations.
    auto altri = attuale.openTable(QStringLiteral("Operator"));
    // Without this pass the lists of these operators would still follow the slots from before the
    // installations were merged.
    for (; !altri.eof(); altri.moveNext()) {
        if (!segnaposto(altri) && !visti.contains(altri.integer("ID"))) Riallinea_Liste(altri, finali);
    }
}

void Aggiorna_Interventi(Database& attuale, Database& backup, const ContestoFusione& c)
{
    // Old rows go first, then the set's rows come in with ID_Operatore mapped. The empty list of
    // optional columns means that each named column must exist in the set.
    elimina_InElenco(attuale, QStringLiteral("Interventi"), QStringLiteral("CodiceImp"), c.strListaCompleta);
    aggiungi_InElenco(attuale, backup, QStringLiteral("Interventi"), QStringLiteral("CodiceImp"),
                      {"CodiceImp", "ID_Operatore", "DataIntervento", "Anomalia", "Ricambio", "Prezzo"}, {}, c);
}

void Aggiorna_Clienti(Database& attuale, Database& backup, const ContestoFusione& c)
{
    const QStringList colonne = colonne_Schema(schema::Archivio::Anagraf, "Clienti");
    auto clienti = backup.openRecordset(QStringLiteral("SELECT * FROM Clienti ORDER BY ID DESC"));
    for (; !clienti.eof(); clienti.moveNext()) {
        const QVariant id = clienti.field("ID");
        // A null ID can neither be linked to installations nor mapped.
        if (id.isNull()) continue;
        auto impianti = backup.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti WHERE ID_Cliente = ?"), {id});
        bool restaurato = false;
        // One listed installation is enough, so the search stops at the first.
        for (; !impianti.eof() && !restaurato; impianti.moveNext())
            restaurato = Impianto_InElenco(impianti.field("CodiceImp"), c.strListaCompleta);
        if (!restaurato) continue;
        // The mapped number may lead to an existing row, which is overwritten, or to none, in
        // which case a row is added. No customer is deleted here, so those of other installations
        // remain.
        const QVariant qui = mappa(c.clienti, id);
        auto bersaglio = attuale.openTable(QStringLiteral("Clienti"), QStringLiteral("ID = ?"), {qui});
        if (bersaglio.eof()) bersaglio.addNew();
        else bersaglio.edit();
        // ID receives the mapped number; writing the set's own would undo the renumbering and part
        // the customer from its installations.
        for (const QString& col : colonne) bersaglio.setField(col, col == QLatin1String("ID") ? qui : clienti.field(col));
        bersaglio.update();
    }
}

QStringList Operatori_DaConfermare(Database& attuale, Database& backup)
{
    QStringList nomi;
    auto rs = backup.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext()) {
        if (segnaposto(rs)) continue;
        // The lookup uses the set's own number, without the maps: another name under that number
        // counts as an operator not known here.
        auto ora = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {rs.integer("ID")});
        // The eof test must stay first, as the others read the row found. A lower Livello counts
        // as more rights: 1 in the set against 3 here puts the operator on the list, 3 against 1
        // does not. Any difference in Login does so too.
        if (ora.eof() || nome_Identita(ora.field("Nome")) != nome_Identita(rs.field("Nome")) ||
            rs.integer("Livello") < ora.integer("Livello") || rs.text("Login") != ora.text("Login") ||
            (rs.boolean("Abilitato") && !ora.boolean("Abilitato")))
            nomi << rs.text("Nome");
    }
    return nomi;
}

void Proteggi_Operatori(Database& nuovo, Database& attuale)
{
    Transaction t(nuovo);
    auto rs = nuovo.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext()) {
        if (segnaposto(rs)) continue;
        // Rows are paired by number alone, so `attuale` must use the same operator numbers as
        // `nuovo`.
        auto ora = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {rs.integer("ID")});
        rs.edit();
        if (ora.eof()) {
            rs.setField("Abilitato", false);
        } else {
            // The larger number, meaning fewer rights, wins: 1 against a current 3 becomes 3,
            // while 3 against a current 1 stays 3. Abilitato is likewise only ever switched off
            // here, so an operator the set disables is not enabled again.
            if (rs.integer("Livello") < ora.integer("Livello")) rs.setField("Livello", ora.field("Livello"));
            rs.setField("Login", ora.field("Login"));
            // A disabled operator stays disabled.
            if (!ora.boolean("Abilitato")) rs.setField("Abilitato", false);
        }
        rs.update();
    }
    t.commit();
}

QStringList Aggiorna_archivi(const QString& dati, const QString& origine, const InsiemeLetto& insieme,
                             QString& strListaArchivi)
{
    ContestoFusione c;
    // A copy is needed because `strListaArchivi` shrinks as files are processed; tests on
    // installations must see the full list whatever the file order.
    c.strListaCompleta = strListaArchivi;
    c.booConElenco = insieme.formato.booConElenco;
    // The numbers are settled before any log takes the set's rows, whatever the order of the files.
    if (const QString anagraf = insieme.Nel_Set(kDbAnagraf); !anagraf.isEmpty()) {
        // Both registries are opened read-only and closed at the end of this block, before the
        // loop opens the live one for writing. If the set has no registry, the maps stay empty and
        // numbers are kept.
        Database attuale(dati + QLatin1Char('/') + kDbAnagraf, OpenMode::ReadOnly);
        Database backup(origine + QLatin1Char('/') + anagraf, OpenMode::ReadOnly);
        Risolvi_Identita(attuale, backup, c);
    }
    for (const InsiemeLetto::File& f : insieme.file) {
        const QString b = base_Maiuscola(f.neiDati);
        const QString viva = dati + QLatin1Char('/') + f.neiDati;
        if (kCopieSemplici.contains(b)) {
            Copia_DalSet(origine, f, viva);
        } else if (kLog.contains(b)) {
            Aggiorna_Op_Ev_Al(viva, origine + QLatin1Char('/') + f.nelSet, b, c);
        } else if (b == QLatin1String("ANAGRAF")) {
            Database attuale(viva);
            Database backup(origine + QLatin1Char('/') + f.nelSet, OpenMode::ReadOnly);
            Transaction t(attuale);
            // The installations come first because Aggiorna_Operatori reads the merged Dorvo codes
            // from them. One transaction spans all four steps, so the registry is committed only
            // when the last has finished.
            Aggiorna_Impianti(attuale, backup, c);
            Aggiorna_Operatori(attuale, backup, c);
            Aggiorna_Interventi(attuale, backup, c);
            Aggiorna_Clienti(attuale, backup, c);
            t.commit();
        } else if (strListaArchivi.contains(b + QLatin1Char('|'), Qt::CaseInsensitive) ||
                   (b.startsWith(QLatin1String("ALL")) && c.strListaCompleta.contains(b.mid(3, 8)))) {
            // Reached by a file whose base name is in the list followed by a bar, or by an alarm
            // history of a listed installation: "ALL00001234" is sought as "00001234". A file that
            // fits no branch is not copied.
            Copia_DalSet(origine, f, viva);
            // Must follow the copy, since it rewrites the file just put in place. With no
            // renumbered customer the database is not opened at all.
            if (b.startsWith(QLatin1String("ALL")) && !c.clienti.isEmpty()) rinumera_Storico(viva, c);
        }
        // Runs for each file of the set, including one that no branch above took.
        Spunta_Voce(strListaArchivi, b, false);
    }
    return c.nomiSenzaCodice;
}
