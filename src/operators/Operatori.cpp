/*
 * Reads and stores the operator rows of the registry database and keeps the subsystem's shared
 * state, the text shift and the slot arithmetic of the per-operator lists. The functions that
 * touch a database open their own connection for the call. Those behind the operator list and the
 * card let errors out, while the start-up steps catch them and log or report them. Slot i of a
 * stored list means entry i of aCentraliDorvo, which c_ParamOper() fills, so it has to run before
 * Crea_CampiOperatori and Crea_PrimoOperatore, which build full lists from it. The placeholder row
 * -1 carries the mark by which Stato_Operatori tells a new registry from one that lost its
 * operators.
 */
#include "operators/Operatori.h"
#include "operators/StatoOperatori.h"

#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "operators/CodiceOperatore.h"
#include "platform/PlatformError.h"
#include "storage/Schema.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "storage/Percorsi.h"

#include <QListWidget>

void Leggi_NomiOperatori(const std::function<void(qint64 id, const QString& nome)>& operatore)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT ID, Nome FROM Operator WHERE ID <> -1 ORDER BY IdRiga"));
    for (; !rs.eof(); rs.moveNext()) {
        // Only a null name stops the walk; an empty one is handed on like any other.
        if (rs.field("Nome").isNull())
            throw platform::PlatformError(platform::db::errors::kTypeMismatch, QStringLiteral("An operator has no name"));
        operatore(rs.integer("ID"), rs.text("Nome"));
    }
}

std::vector<QStringList> Righe_ElencoOperatori(const QString& si, const QString& no)
{
    constexpr int kColonne = 7;
    std::vector<QStringList> righe;
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    for (platform::db::Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome"); !rs.eof(); rs.moveNext()) {
        QStringList valori;
        // The catch sits inside the loop so that one bad row does not cost the rest of the list.
        // If Livello fails, for example, four cells are already in and the padding below adds
        // three, so callers can index seven columns in every row.
        try {
            for (const char* c : {"ID", "Nome", "Indirizzo", "Telefono", "Livello"}) valori << rs.text(QLatin1String(c));
            valori << (rs.field("Abilitato").isNull() || !rs.boolean("Abilitato") ? QString() : QStringLiteral("X"));
            valori << (rs.boolean("CentraleAss") ? si : no);
        } catch (const std::exception& e) {
            Scrivi_LogErrore("FrmOper.GetRecordOper", e);
        }
        while (valori.size() < kColonne) valori << QString();
        righe.push_back(std::move(valori));
    }
    return righe;
}

std::optional<CentraliOperatore> Leggi_CentraliOperatore(const QString& id)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Operator", "ID = ?", {id});
    if (rs.eof()) return std::nullopt;
    return CentraliOperatore{rs.text("Nome"), rs.text("ListaCentrali")};
}

std::optional<SchedaOperatore> Leggi_Operatore(const QString& id)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Operator", "ID = ?", {id});
    if (rs.eof()) return std::nullopt;
    SchedaOperatore s;
    s.id = rs.text("ID");
    s.nome = rs.text("Nome");
    s.login = rs.text("Login");
    s.indirizzo = rs.text("Indirizzo");
    s.telefono = rs.text("Telefono");
    s.livello = rs.text("Livello");
    s.abilitato = rs.boolean("Abilitato");
    s.centraleAss = rs.boolean("CentraleAss");
    s.listaCentrali = rs.text("ListaCentrali");
    s.listaSettori = rs.text("ListaSettori");
    return s;
}

QString Salva_Operatore(const QString& id, qint64 numero, const SchedaOperatore& scheda,
                        const std::function<QString(bool nuovo)>& settori)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    platform::db::Transaction t(db);
    platform::db::Recordset rs = db.openTable("Operator", "ID = ?", {id});
    // `id` finds the row and `numero` is what gets stored, so a card opened as 7 and saved with 9
    // renumbers the operator.
    const bool nuovo = rs.eof();
    // Called before any field is written and inside the transaction: if the callback throws,
    // nothing has been stored. Its result takes the place of scheda.listaSettori, which is not
    // read here.
    const QString lista = settori(nuovo);
    if (nuovo) rs.addNew();
    else rs.edit();
    // Stored as given. AbilMain passes this column to Verifica_Codice, so the card must hold the
    // hashed form and not the typed code.
    rs.setField("Login", scheda.login);
    rs.setField("Nome", scheda.nome);
    rs.setField("Indirizzo", scheda.indirizzo);
    rs.setField("Telefono", scheda.telefono);
    // Text that is not a number becomes level 0, and AbilMain refuses that level even for an
    // enabled operator.
    rs.setField("Livello", scheda.livello.toInt());
    rs.setField("ID", numero);
    rs.setField("Abilitato", scheda.abilitato);
    rs.setField("CentraleAss", scheda.centraleAss);
    rs.setField("ListaCentrali", scheda.listaCentrali);
    rs.setField("ListaSettori", lista);
    rs.update();
    t.commit();
    return lista;
}

QList<qint64> Numeri_Operatori()
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    QList<qint64> numeri;
    for (auto rs = db.openRecordset("SELECT ID FROM Operator WHERE ID <> -1 AND ID IS NOT NULL"); !rs.eof(); rs.moveNext())
        numeri << rs.integer("ID");
    return numeri;
}

// Stored codes are salted hashes: the code is checked against every stored one.
bool Codice_DiAltroOperatore(const QString& codice, qint64 numero)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    // There is no filter on ID -1 here: the placeholder that segnaRegistro inserts has no Login,
    // so the null test leaves it out.
    for (auto rs = db.openRecordset("SELECT ID, Login FROM Operator WHERE Login IS NOT NULL ORDER BY IdRiga"); !rs.eof(); rs.moveNext())
        if (rs.integer("ID") != numero && Verifica_Codice(codice, rs.text("Login"))) return true;
    return false;
}

// `numero` must be a real operator's number, because -1 would remove the placeholder row and with
// it the mark that Stato_Operatori looks for.
void Elimina_Operatore(qint64 numero)
{
    {
        // The two tables are in separate databases, so no transaction covers both. If the second
        // deletion fails, the operator is already gone and the log entries remain; a repeated call
        // then deletes nothing here and goes on to the log.
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Operator WHERE ID = ?", {numero});
    }
    platform::db::Database db(Percorso_Dati(kDbOperaz));
    db.execute("DELETE FROM Sistema WHERE ID_Operatore = ?", {numero});
}

qint16 Massimo_Settori(const QString& codice)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    const QVariant massimo = db.scalar("SELECT Max_Settori FROM Centrale ORDER BY IdRiga LIMIT 1");
    // The bound is applied before narrowing, so a large stored value cannot wrap in qint16: 30
    // gives 24, -2 gives 0, and a null gives 0.
    return qint16(qBound(0LL, massimo.toLongLong(), 24LL));
}

OperatoriStato& Operatori()
{
    // Built on first use, so static initialisers of other source files can call it whatever their
    // order.
    static OperatoriStato s;
    return s;
}

// The blank element at the end is not counted: a list of 4 means 3 installations. qMax keeps an
// entirely empty list at 0 instead of -1.
int Numero_CentraliDorvo() { return qMax(0, int(Operatori().aCentraliDorvo.size()) - 1); }

namespace {
QString sposta(const QString& testo, int di)
{
    QByteArray b = platform::text::toCp1252(testo);
    for (char& c : b) {
        // The cast matters where char is signed: byte 233 would otherwise count as -23. With the
        // shift of 23, "A" (65) becomes "X" (88), while 233 would become 256 and throws, so 232 is
        // the highest code that can be encoded and 23 the lowest that can be decoded.
        const int v = static_cast<unsigned char>(c) + di;
        if (v < 0 || v > 255) throw platform::PlatformError(5, QStringLiteral("Invalid procedure call or argument"));
        c = char(v);
    }
    return platform::text::fromCp1252(b);
}

// Every Dorvo installation with all sectors, as the first fill of the lists gives them.
void listePiene(QString* centrali, QString* settori)
{
    // Both texts grow by nine characters per installation, which keeps their slots aligned; three
    // installations give 27 characters each. With aCentraliDorvo not yet filled, both come out
    // empty.
    centrali->clear();
    settori->clear();
    for (int i = 0; i < Numero_CentraliDorvo(); ++i) {
        *centrali += Operatori().aCentraliDorvo[i] + "|";
        *settori += QStringLiteral("16777215|");
    }
}
}  // namespace

QString Codifica_Testo(const QString& testo) { return sposta(testo, kSpostamentoTesto); }
QString Decodifica_Testo(const QString& testo) { return sposta(testo, -kSpostamentoTesto); }

// Eight characters and the "|" make a step of nine, so slot 2 starts at character 18 and the
// separator is left out. A list that ends inside a slot gives fewer than eight characters.
QString Slot_Lista(const QString& lista, int i) { return i < 0 ? QString() : lista.mid(9 * i, 8); }

void Crea_CampiOperatori()
{
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        if (!db.columnExists("Operator", "CentraleAss")) db.addColumn("Operator", "CentraleAss", "INTEGER DEFAULT 0");
        if (!db.columnExists("Operator", "ListaCentrali")) {
            // ListaCentrali alone is tested for both list columns, so adding the two and filling
            // them must succeed or fail together. Had the columns stayed after a failed fill, the
            // next start would find them and leave the operators without lists.
            platform::db::Transaction t(db);
            db.addColumn("Operator", "ListaCentrali", "TEXT");
            db.addColumn("Operator", "ListaSettori", "TEXT");
            QString centrali, settori;
            listePiene(&centrali, &settori);
            platform::db::Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome");
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField("ListaCentrali", centrali);
                rs.setField("ListaSettori", settori);
                rs.setField("CentraleAss", true);
                rs.update();
            }
            t.commit();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Crea_CampiOperatori", e);
    }
}

void Riempi_CentraliOperatore(QListWidget* lista, const QString& listaCentrali)
{
    lista->clear();
    // Must come before the selection below: in the default single mode each setSelected(true)
    // would clear the one before it.
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    const int n = Numero_CentraliDorvo();
    for (int i = 0; i < n; ++i) lista->addItem(Operatori().aCentraliDorvo[i]);
    // Compared by position, not searched: a code standing in another slot is not selected. Stored
    // lists therefore have to be rebuilt whenever the set of installations changes. An unassigned
    // "........" matches no code.
    for (int i = 0; i < n; ++i)
        if (Slot_Lista(listaCentrali, i) == Operatori().aCentraliDorvo[i]) lista->item(i)->setSelected(true);
}

void Riempi_CentraliTutte(QListWidget* lista)
{
    lista->clear();
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < Numero_CentraliDorvo(); ++i) lista->addItem(Operatori().aCentraliDorvo[i]);
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setSelected(true);
}

bool Esiste_Operatore(bool* letto)
{
    if (letto) *letto = false;
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        const bool presente = db.scalar("SELECT COUNT(*) FROM Operator WHERE ID <> -1").toLongLong() > 0;
        // Set only once the count is in, so an exception leaves it false.
        if (letto) *letto = true;
        return presente;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Esiste_Operatore", e);
        return false;
    }
}

namespace {
// The mark of a registry that has had operators: the level of the placeholder row (which no list shows and
// nobody logs in with), 0 as a new registry has it, kSegnoOperatori once an operator was stored.
constexpr int kSegnoOperatori = -1;

void segnaRegistro(platform::db::Database& db)
{
    // The update serves a registry that has its placeholder row, and the insert below one that
    // lacks it. It runs on the caller's connection, so the mark belongs to the caller's
    // transaction.
    if (db.execute("UPDATE Operator SET Livello = ?, Indirizzo = ? WHERE ID = -1", {kSegnoOperatori, schema::kDescrizioneSegnaposto}) > 0)
        return;
    db.execute("INSERT INTO Operator (ID, Nome, Livello, Abilitato, CentraleAss, ListaCentrali, ListaSettori, Indirizzo) "
               "VALUES (-1, ?, ?, 0, 0, '', '', ?)",
               {QString(25, QLatin1Char('?')), kSegnoOperatori, schema::kDescrizioneSegnaposto});
}
}  // namespace

StatoOperatori Stato_Operatori(QString* motivo)
{
    try {
        const QString percorso = Percorso_Dati(kDbAnagraf);
        platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
        if (!db.tableExists("Operator"))
            throw platform::PlatformError(platform::db::errors::kNoSuchTable,
                                          QStringLiteral("%1 has no operator table").arg(percorso));
        // Every row is read, so that a damaged page of the table shows here and not at the log-in.
        qint64 operatori = 0;
        bool segnato = false;
        for (auto rs = db.openRecordset("SELECT * FROM Operator ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
            // Such rows do not count as operators either, so a table holding nothing else ends as
            // MaiAvuti or Persi.
            if (rs.field("ID").isNull()) continue;  // no operator number: nobody logs in with it
            if (rs.integer("ID") != -1)
                ++operatori;
            else if (rs.integer("Livello") == kSegnoOperatori)
                segnato = true;
        }
        // Operators found outweigh the mark, so a registry with operators but no mark yet is still
        // Presenti. The mark decides only when there are none.
        if (operatori > 0) return StatoOperatori::Presenti;
        if (!segnato) return StatoOperatori::MaiAvuti;
        if (motivo) *motivo = QStringLiteral("%1 has had operators and holds none now").arg(percorso);
        return StatoOperatori::Persi;
    } catch (const std::exception& e) {
        // `motivo` is written only for Persi and Illeggibile. Nothing is logged here, so this text
        // is the caller's only account of the failure.
        if (motivo) {
            const auto* p = dynamic_cast<const platform::PlatformError*>(&e);
            *motivo = p ? p->description() : QString::fromLocal8Bit(e.what());
        }
        return StatoOperatori::Illeggibile;
    }
}

void Segna_Operatori()
{
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        platform::db::Transaction t(db);
        // An empty table must stay unmarked, or Stato_Operatori would report a new registry as
        // Persi. Leaving without a commit is fine here, as nothing has been written.
        if (db.scalar("SELECT COUNT(*) FROM Operator WHERE ID <> -1").toLongLong() == 0) return;
        if (db.scalar("SELECT COUNT(*) FROM Operator WHERE ID = -1 AND Livello = ?", {kSegnoOperatori}).toLongLong() > 0)
            return;  // marked already: nothing is written
        segnaRegistro(db);
        t.commit();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Segna_Operatori", e);
    }
}

bool Crea_PrimoOperatore(const QString& nome, const QString& codice, int* errore)
{
    if (errore) *errore = 0;
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        QString centrali, settori;
        listePiene(&centrali, &settori);
        platform::db::Transaction t(db);
        // Checked inside the transaction that inserts. This exit returns false with `errore` still
        // 0, which is how a caller tells it from a failure.
        if (db.scalar("SELECT COUNT(*) FROM Operator WHERE ID <> -1").toLongLong() > 0) return false;
        platform::db::Recordset rs = db.openTable("Operator");
        rs.addNew();
        rs.setField("ID", 0);
        rs.setField("Nome", nome);
        rs.setField("Login", Hash_Codice(codice));
        // Level 0 could not log in, and a level below 5 makes AbilMain set booInstallatore.
        rs.setField("Livello", 1);
        rs.setField("Abilitato", true);
        rs.setField("CentraleAss", true);
        rs.setField("ListaCentrali", centrali);
        rs.setField("ListaSettori", settori);
        rs.update();
        // Committed together with the operator, so the first operator is not stored without the
        // mark.
        segnaRegistro(db);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.Crea_PrimoOperatore", e);
        if (errore) *errore = platform::db::diskFull(e) ? platform::db::errors::kDiskFull : platform::db::errors::kFailure;
        return false;
    }
}

namespace {
// The reset assigns in place, so references from Operatori() stay valid. Numero_CentraliDorvo() is
// then 0 until c_ParamOper() fills the list again.
const RegistraStato registraStato([] { Operatori().reset(); });
}  // namespace
