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

QString otto_DiValore(const QVariant& v)
{
    if (v.isNull()) return {};
    bool numero = false;
    const qlonglong n = v.toLongLong(&numero);
    if (!numero || n < 0 || n > 99999999) return {};
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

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

// Inserts one row into `tabella` with the given columns and values, all bound.
void inserisci(Database& db, const QString& tabella, const QStringList& colonne, const QVariantList& valori)
{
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
    QVariantList chiavi;
    for (; !rs.eof(); rs.moveNext())
        if (Impianto_InElenco(rs.field("c"), lista)) chiavi << rs.field("k");
    for (const QVariant& k : chiavi)
        db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?").arg(tabella, chiave), {k});
}

// Appends the set's rows of the listed installations, copying `colonne` (those the set's table lacks are
// left at their defaults when `facoltative` names them, else the merge fails).
void aggiungi_InElenco(Database& viva, Database& set, const QString& tabella, const QString& colonna,
                       QStringList colonne, const QStringList& facoltative, const QString& lista)
{
    for (const QString& c : QStringList(colonne))
        if (!set.columnExists(tabella, c)) {
            if (!facoltative.contains(c))
                throw PlatformError(3265, QStringLiteral("The set's table %1 lacks the column %2").arg(tabella, c));
            colonne.removeAll(c);
        }
    auto rs = set.openTable(tabella);
    for (; !rs.eof(); rs.moveNext()) {
        if (!Impianto_InElenco(rs.field(colonna), lista)) continue;
        QVariantList valori;
        for (const QString& c : colonne) valori << rs.field(c);
        inserisci(viva, tabella, colonne, valori);
    }
}

const QStringList kCopieSemplici{"SISTEMA", "KEST", "LIRNE", "LIRNI", "DORVMAXI", "DORVMINI"};
const QStringList kLog{"OPERAZ", "EVENTI", "ALLARMI"};

QString base_Maiuscola(const QString& nome) { return nome.left(nome.size() - 4).toUpper(); }

// The placeholder operator (by its number or its name) and a row without a name are never merged.
bool segnaposto(const Recordset& rs)
{
    return rs.integer("ID") == -1 || rs.field("Nome").isNull() || rs.text("Nome") == kNomeSegnaposto;
}

}  // namespace

void Riallinea_Liste(Recordset& rs, const QStringList& dorvo)
{
    const ListeOperatore nuove = Ricostruisci_Liste({rs.text("ListaCentrali"), rs.text("ListaSettori")}, dorvo, QString(), {});
    rs.edit();
    rs.setField("ListaCentrali", nuove.centrali);
    rs.setField("ListaSettori", nuove.settori);
    rs.update();
}

bool Impianto_InElenco(const QVariant& codice, const QString& strListaCompleta)
{
    const QString c = otto_DiValore(codice);
    return !c.isEmpty() && strListaCompleta.contains(c);
}

void Aggiorna_Op_Ev_Al(const QString& viva, const QString& delSet, const QString& strNomeArchivio,
                       const ContestoFusione& c)
{
    const QString nome = strNomeArchivio.toUpper();
    QString tabella;
    QStringList colonne, facoltative;
    if (nome == QLatin1String("OPERAZ")) {
        tabella = QStringLiteral("Sistema");
        colonne = QStringList{"DataeOra", "Operazione", "Parametro", "CodiceImpianto", "ID_Cliente", "ID_Operatore", "Descrizione"};
        facoltative = {QStringLiteral("Descrizione")};  // older logs lack it
    } else if (nome == QLatin1String("EVENTI")) {
        tabella = QStringLiteral("Eventi");
        colonne = colonne_Schema(schema::Archivio::Eventi, "Eventi");
    } else if (nome == QLatin1String("ALLARMI")) {
        tabella = QStringLiteral("Allarmi");
        colonne = QStringList{"DataOra", "CodiceImpianto", "Allarme", "Info", "ID_Cliente", "Tipo"};
        if (c.booConElenco) colonne << QStringLiteral("Flag");
    } else {
        throw PlatformError(3000, QStringLiteral("%1 is not one of the merged logs").arg(strNomeArchivio));
    }
    Database live(viva);
    Database set(delSet, OpenMode::ReadOnly);
    Transaction t(live);
    elimina_InElenco(live, tabella, QStringLiteral("CodiceImpianto"), c.strListaCompleta);
    aggiungi_InElenco(live, set, tabella, QStringLiteral("CodiceImpianto"), colonne, facoltative, c.strListaCompleta);
    t.commit();
}

void Aggiorna_Impianti(Database& attuale, Database& backup, ContestoFusione& c)
{
    c.strCodiciDorvo = Leggi_CentraliDorvo(attuale).join(QString());
    elimina_InElenco(attuale, QStringLiteral("Impianti"), QStringLiteral("CodiceImp"), c.strListaCompleta);
    QStringList colonne = colonne_Schema(schema::Archivio::Anagraf, "Impianti");
    const QStringList tarde{"Controchiamata", "DateLastCall", "TypeLastCall"};
    bool mancaTarda = false;
    for (const QString& col : QStringList(colonne))
        if (!backup.columnExists(QStringLiteral("Impianti"), col)) {
            if (!tarde.contains(col))
                throw PlatformError(3265, QStringLiteral("The set's table Impianti lacks the column %1").arg(col));
            colonne.removeAll(col);
            mancaTarda = true;
        }
    auto rs = backup.openRecordset(QStringLiteral("SELECT * FROM Impianti ORDER BY CodiceImp ASC"));
    for (; !rs.eof(); rs.moveNext()) {
        if (!Impianto_InElenco(rs.field("CodiceImp"), c.strListaCompleta)) continue;
        QStringList nomi = colonne;
        QVariantList valori;
        for (const QString& col : colonne) valori << rs.field(col);
        if (mancaTarda) {
            // A set older than the last-call columns: no call is recorded, as of now.
            for (const auto& [col, valore] : {std::pair<QString, QVariant>{"DateLastCall", QDateTime::currentDateTime()},
                                              std::pair<QString, QVariant>{"TypeLastCall", 0}}) {
                const int i = int(nomi.indexOf(col));
                if (i >= 0) valori[i] = valore;
                else {
                    nomi << col;
                    valori << valore;
                }
            }
        }
        inserisci(attuale, QStringLiteral("Impianti"), nomi, valori);
    }
}

void Aggiorna_Operatori(Database& attuale, Database& backup, const ContestoFusione& c)
{
    const QString codiciBackup = Leggi_CentraliDorvo(backup).join(QString());
    const QString& codiciAttuali = c.strCodiciDorvo;
    auto codice = [](const QString& lista, int k) { return 8 * k < lista.size() ? lista.mid(8 * k, 8) : QString(); };
    auto fetta = [](const QString& lista, int k) { return lista.mid(9 * k, 9); };
    QSet<qlonglong> visti;
    auto rs = backup.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext()) {
        if (segnaposto(rs)) continue;
        const qlonglong id = rs.integer("ID");
        visti.insert(id);
        const QString sorgC = rs.text("ListaCentrali"), sorgS = rs.text("ListaSettori");
        auto bersaglio = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {id});
        QString baseC, baseS;
        if (bersaglio.eof()) {
            const int n = int(codiciAttuali.size() / 8);
            baseC = (kCentraleNonAssegnata + QLatin1Char('|')).repeated(n);
            baseS = (kSettoriVuoti + QLatin1Char('|')).repeated(n);
            bersaglio.addNew();
            bersaglio.setField("ID", id);
        } else {
            baseC = bersaglio.text("ListaCentrali");
            baseS = bersaglio.text("ListaSettori");
            bersaglio.edit();
        }
        // Both code lists are ascending: the smaller code comes next, a restored installation of the set
        // with the set's slices (dropping the current ones of the same code), any other with the current ones.
        QString nuovaC, nuovaS;
        int i = 0, j = 0;
        do {
            QString bak = codice(codiciBackup, j);
            while (!bak.isEmpty() && !c.strListaCompleta.contains(bak)) bak = codice(codiciBackup, ++j);
            const QString cur = codice(codiciAttuali, i);
            if (!bak.isEmpty() && (cur.isEmpty() || cur >= bak)) {
                nuovaC += fetta(sorgC, j);
                nuovaS += fetta(sorgS, j);
                if (cur == bak) ++i;
                ++j;
            } else {
                nuovaC += fetta(baseC, i);
                nuovaS += fetta(baseS, i);
                ++i;
            }
        } while (!codice(codiciAttuali, i).isEmpty() || !codice(codiciBackup, j).isEmpty());
        bersaglio.setField("ListaCentrali", nuovaC);
        bersaglio.setField("ListaSettori", nuovaS);
        for (const char* col : {"Indirizzo", "Telefono", "Livello", "Abilitato", "Login", "CentraleAss", "Nome"})
            bersaglio.setField(QLatin1String(col), rs.field(QLatin1String(col)));
        bersaglio.update();
    }
    // The operators the set does not have keep their assignments, realigned to the merged Dorvo installations.
    const QStringList finali = Leggi_CentraliDorvo(attuale);
    auto altri = attuale.openTable(QStringLiteral("Operator"));
    for (; !altri.eof(); altri.moveNext()) {
        if (!segnaposto(altri) && !visti.contains(altri.integer("ID"))) Riallinea_Liste(altri, finali);
    }
}

void Aggiorna_Interventi(Database& attuale, Database& backup, const ContestoFusione& c)
{
    elimina_InElenco(attuale, QStringLiteral("Interventi"), QStringLiteral("CodiceImp"), c.strListaCompleta);
    aggiungi_InElenco(attuale, backup, QStringLiteral("Interventi"), QStringLiteral("CodiceImp"),
                      {"CodiceImp", "ID_Operatore", "DataIntervento", "Anomalia", "Ricambio", "Prezzo"}, {},
                      c.strListaCompleta);
}

void Aggiorna_Clienti(Database& attuale, Database& backup, const ContestoFusione& c)
{
    const QStringList colonne = colonne_Schema(schema::Archivio::Anagraf, "Clienti");
    auto clienti = backup.openRecordset(QStringLiteral("SELECT * FROM Clienti ORDER BY ID DESC"));
    for (; !clienti.eof(); clienti.moveNext()) {
        const QVariant id = clienti.field("ID");
        if (id.isNull()) continue;
        auto impianti = backup.openRecordset(QStringLiteral("SELECT CodiceImp FROM Impianti WHERE ID_Cliente = ?"), {id});
        bool restaurato = false;
        for (; !impianti.eof() && !restaurato; impianti.moveNext())
            restaurato = Impianto_InElenco(impianti.field("CodiceImp"), c.strListaCompleta);
        if (!restaurato) continue;
        auto bersaglio = attuale.openTable(QStringLiteral("Clienti"), QStringLiteral("ID = ?"), {id});
        if (bersaglio.eof()) bersaglio.addNew();
        else bersaglio.edit();
        for (const QString& col : colonne) bersaglio.setField(col, clienti.field(col));
        bersaglio.update();
    }
}

QStringList Operatori_DaConfermare(Database& attuale, Database& backup)
{
    QStringList nomi;
    auto rs = backup.openTable(QStringLiteral("Operator"));
    for (; !rs.eof(); rs.moveNext()) {
        if (segnaposto(rs)) continue;
        auto ora = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {rs.integer("ID")});
        if (ora.eof() || rs.integer("Livello") < ora.integer("Livello") || rs.text("Login") != ora.text("Login") ||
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
        auto ora = attuale.openTable(QStringLiteral("Operator"), QStringLiteral("ID = ?"), {rs.integer("ID")});
        rs.edit();
        if (ora.eof()) {
            rs.setField("Abilitato", false);
        } else {
            if (rs.integer("Livello") < ora.integer("Livello")) rs.setField("Livello", ora.field("Livello"));
            rs.setField("Login", ora.field("Login"));
            // A disabled operator stays disabled.
            if (!ora.boolean("Abilitato")) rs.setField("Abilitato", false);
        }
        rs.update();
    }
    t.commit();
}

void Aggiorna_archivi(const QString& dati, const QString& origine, const InsiemeLetto& insieme, QString& strListaArchivi)
{
    ContestoFusione c;
    c.strListaCompleta = strListaArchivi;
    c.booConElenco = insieme.formato.booConElenco;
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
            Aggiorna_Impianti(attuale, backup, c);
            Aggiorna_Operatori(attuale, backup, c);
            Aggiorna_Interventi(attuale, backup, c);
            Aggiorna_Clienti(attuale, backup, c);
            t.commit();
        } else if (strListaArchivi.contains(b + QLatin1Char('|'), Qt::CaseInsensitive)) {
            Copia_DalSet(origine, f, viva);
        } else if (b.startsWith(QLatin1String("ALL")) && c.strListaCompleta.contains(b.mid(3, 8))) {
            Copia_DalSet(origine, f, viva);
        }
        Spunta_Voce(strListaArchivi, b, false);
    }
}
