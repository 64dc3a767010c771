/*
 * Adds and removes objects on the bus of an installation database, and converts between object
 * types, node numbers and typed addresses. Both changes pass through Modifica, which opens the
 * database and a transaction, runs the steps, recounts the counters, writes the checksum and
 * commits last. Any result other than Fatto leaves before the commit. Ranges and counter names sit
 * in parallel arrays indexed by object type, so a change to the types has to be made in all of
 * them.
 */
#include "families/dorvo/stores/BusDorvo.h"

#include "common/LogErrore.h"
#include "families/dorvo/stores/StoreParzInse.h"
#include "platform/db/Database.h"
#include "storage/CheckSum.h"
#include "storage/Percorsi.h"

#include <functional>

using platform::db::Database;

namespace {

// With the widths below, these give the node ranges of the four types: 0-15, 16-23, 24-31 and
// 32-35. They must not overlap, because the type of an object is derived from its node alone.
constexpr int kBase[] = {0, 16, 24, 32};
constexpr int kAmpiezza[] = {16, 8, 8, 4};
constexpr const char* kContatore[] = {"Concentratori", "Tastiere", "Lettori", "Parzializzatori"};

bool Dorvmini(const QString& modello) { return modello == QLatin1String("Dorvmini"); }

// The number of nodes of a kind on the bus (line 0 counts no object), or on one line.
qint64 Conta(Database& db, int tipo, int linea)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale %1 AND Nodo >= ? AND Nodo < ?")
                            .arg(linea < 0 ? QStringLiteral(">= 1") : QStringLiteral("= ?"));
    // The line is bound only when the condition has a placeholder for it, and first, since the
    // values follow the order of the question marks.
    QVariantList p;
    if (linea >= 0) p << linea;
    p << kBase[tipo] << kBase[tipo] + kAmpiezza[tipo];
    return db.scalar(sql, p).toLongLong();
}

// The counters of the first row (the whole bus) and of the line's row, counted from Nodo_IO.
void Conta_Contatori(Database& db, int linea)
{
    // The row with the lowest key carries the totals of the bus. Counting anew from Nodo_IO,
    // instead of adding or subtracting one, requires that the rows of that table have already been
    // changed.
    const qint64 primo = db.scalar(QStringLiteral("SELECT MIN(%1) FROM Configurazione").arg(db.keyColumn("Configurazione"))).toLongLong();
    for (int tipo = 0; tipo < 4; ++tipo) {
        // This arg call fills %1 only; %2 stays open for the two conditions below.
        const QString sql = QStringLiteral("UPDATE Configurazione SET %1 = ? WHERE %2").arg(QLatin1String(kContatore[tipo]));
        db.execute(sql.arg(db.keyColumn("Configurazione") + QStringLiteral(" = ?")), {Conta(db, tipo, -1), primo});
        db.execute(sql.arg(QStringLiteral("Seriale = ?")), {Conta(db, tipo, linea), linea});
    }
}

// An inserter holds the union of the sectors of its partialisers, its base sector when none is left (as the
// inserters window stores it).
void Ricalcola_Inseritore(Database& db, int associazione)
{
    // The masks are joined with OR: 0x01 and 0x06 give 0x07. The base value is stored when no
    // partialiser is left and also when those left have no sectors.
    qint64 unione = 0;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT Settori FROM Parzializzatori WHERE AssIns = ? AND Nodo >= ? AND Nodo < ?"),
                                    {associazione, kBase[3], kBase[3] + kAmpiezza[3]});
         !rs.eof(); rs.moveNext())
        unione |= rs.integer(QStringLiteral("Settori"));
    db.execute(QStringLiteral("UPDATE Inseritori SET Settori = ? WHERE Seriale = ? AND Nodo = ?"),
               {unione != 0 ? unione : qint64(kSettoriBaseInseritore), Linea_Associazione(associazione), Nodo_Associazione(associazione)});
}

// One change of the bus in one transaction, with the counters counted again and the checksum computed at its
// end: a checksum that cannot be computed undoes the change, so the stored one always matches the bus.
EsitoBus Modifica(const QString& codice, int linea, const QString& procedura, const std::function<EsitoBus(Database&)>& passi)
{
    try {
        Database db(Percorso_Impianto(codice));
        // Declared after the database, so it is destroyed first, while the connection still
        // exists.
        platform::db::Transaction t(db);
        const EsitoBus esito = passi(db);
        if (esito != EsitoBus::Fatto) return esito;
        Conta_Contatori(db, linea);
        Scrivi_CheckSum(db);
        t.commit();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return EsitoBus::Errore;
    }
    return EsitoBus::Fatto;
}

// Looks at line and node only, not at the type, so o.tipo has to agree with the range o.nodo lies
// in.
bool Presente(Database& db, const OggettoBus& o)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Nodo_IO WHERE Seriale = ? AND Nodo = ?"), {o.linea, o.nodo}).toLongLong() > 0;
}

}  // namespace

// A type outside 0 to 3 is clamped to the nearest one, so the array is never read out of bounds.
int Base_TipoBus(int tipo) { return kBase[qBound(0, tipo, 3)]; }
int Ampiezza_TipoBus(int tipo) { return kAmpiezza[qBound(0, tipo, 3)]; }

int Tipo_NodoBus(int nodo)
{
    for (int t = 3; t >= 0; --t)
        if (nodo >= kBase[t] && nodo < kBase[t] + kAmpiezza[t]) return t;
    return -1;
}

QString Indirizzo_Bus(int linea, int nodo)
{
    const int tipo = Tipo_NodoBus(nodo);
    return QString::number(linea) + QStringLiteral("%1").arg(nodo - Base_TipoBus(std::max(tipo, 0)), 2, 10, QLatin1Char('0'));
}

int Limite_LineaBus(int tipo, const QString& modello)
{
    // These are counts of objects, and Valida_IndirizzoBus has the matching highest numbers: 11
    // concentrators are numbers 0 to 10, 7 are 0 to 6. The two have to be changed together.
    static constexpr int kLimite[] = {11, 8, 8, 4};
    return tipo == busConcentratore && Dorvmini(modello) ? 7 : kLimite[qBound(0, tipo, 3)];
}

IndirizzoBus Valida_IndirizzoBus(const QString& t, int tipo, const QString& modello, int numSeriali)
{
    IndirizzoBus r;
    // Only the plain digits 0 to 9 pass, so the conversions below cannot fail.
    if (t.size() != 3 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        r.testo = 431;
        return r;
    }
    r.linea = t.left(1).toInt();
    if (r.linea == 0 || r.linea > numSeriali) {
        r.testo = 531;
        return r;
    }
    const int numero = t.mid(1).toInt();
    const int massimo = tipo == busConcentratore ? (Dorvmini(modello) ? 6 : 10) : Ampiezza_TipoBus(tipo) - 1;
    if (numero > massimo) {
        r.testo = 431;
        return r;
    }
    r.nodo = Base_TipoBus(tipo) + numero;
    r.ok = true;
    return r;
}

EsitoBus Aggiungi_OggettoBus(const QString& codice, const QString& modello, const OggettoBus& o, const QString& procedura)
{
    return Modifica(codice, o.linea, procedura, [&](Database& db) {
        // The limit is tested first, so an object already present on a full line is reported as
        // LineaPiena.
        if (Conta(db, o.tipo, o.linea) >= Limite_LineaBus(o.tipo, modello)) return EsitoBus::LineaPiena;
        if (Presente(db, o)) return EsitoBus::Presente;
        const QVariantList dove{o.linea, o.nodo};
        switch (o.tipo) {
        case busConcentratore: {
            // Eight inputs bring six outputs; any other number of inputs brings three.
            const int uscite = o.ingressi == 8 ? 6 : 3;
            db.execute(QStringLiteral("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite) VALUES (?, ?, ?, ?)"),
                       {o.linea, o.nodo, o.ingressi, uscite});
            const QString vuota(16, QLatin1Char(' '));
            for (int z = 1; z <= o.ingressi; ++z)
                db.execute(QStringLiteral("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Stato_Compl, Stato_Aus, "
                                          "Codici, Descrizione) VALUES (?, ?, ?, 1, 1, 0, 0, 255, ?)"),
                           {o.linea, o.nodo, z, vuota});
            for (int u = 1; u <= uscite; ++u)
                db.execute(QStringLiteral("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, DTMF_On, DTMF_Off, "
                                          "ZonaAssociata, Descrizione) VALUES (?, ?, ?, 0, 1, 0, 0, 0, 0, ?)"),
                           {o.linea, o.nodo, u, vuota});
            // Returns here because this case has written its own Nodo_IO row, with its inputs and
            // outputs; the other types share the insert after the switch.
            return EsitoBus::Fatto;
        }
        case busTastiera:
            db.execute(QStringLiteral("INSERT INTO Tastiere (Num_Seriale, Num_Nodo, Buzzer, Settori) VALUES (?, ?, 0, 1)"), dove);
            break;
        case busInseritore:
            db.execute(QStringLiteral("INSERT INTO Inseritori (Seriale, Nodo, Settori, Associato) VALUES (?, ?, 1, 0)"), dove);
            break;
        default:
            db.execute(QStringLiteral("INSERT INTO Parzializzatori (Seriale, Nodo, Settori) VALUES (?, ?, 0)"), dove);
            break;
        }
        db.execute(QStringLiteral("INSERT INTO Nodo_IO (Seriale, Nodo) VALUES (?, ?)"), dove);
        return EsitoBus::Fatto;
    });
}

EsitoBus Rimuovi_OggettoBus(const QString& codice, const OggettoBus& o, const QString& procedura)
{
    return Modifica(codice, o.linea, procedura, [&](Database& db) {
        if (!Presente(db, o)) return EsitoBus::Assente;
        const QVariantList dove{o.linea, o.nodo};
        db.execute(QStringLiteral("DELETE FROM Nodo_IO WHERE Seriale = ? AND Nodo = ?"), dove);
        switch (o.tipo) {
        case busConcentratore:
            db.execute(QStringLiteral("DELETE FROM Zone WHERE Seriale = ? AND Nodo = ?"), dove);
            db.execute(QStringLiteral("DELETE FROM Uscite WHERE Seriale = ? AND Nodo = ?"), dove);
            // An AND group with a zone that is gone pairs nothing: it is emptied, as the groups window empties one.
            db.execute(QStringLiteral("UPDATE Gruppi_And SET Num_SerialeA = 0, Num_NodoA = 0, Num_ZonaA = 0, Num_SerialeB = 0, "
                                      "Num_NodoB = 0, Num_ZonaB = 0 WHERE (Num_SerialeA = ? AND Num_NodoA = ? AND Num_ZonaA <> 0) "
                                      "OR (Num_SerialeB = ? AND Num_NodoB = ? AND Num_ZonaB <> 0)"),
                       {o.linea, o.nodo, o.linea, o.nodo});
            break;
        case busTastiera: db.execute(QStringLiteral("DELETE FROM Tastiere WHERE Num_Seriale = ? AND Num_Nodo = ?"), dove); break;
        case busInseritore:
            db.execute(QStringLiteral("DELETE FROM Inseritori WHERE Seriale = ? AND Nodo = ?"), dove);
            // Its partialisers are left without an inserter, and so without sectors.
            db.execute(QStringLiteral("UPDATE Parzializzatori SET AssIns = 0, Settori = 0 WHERE AssIns = ?"),
                       {16 * o.linea + o.nodo - kBase[busInseritore]});
            break;
        default: {
            // Read before the delete, which removes the row that holds it. The inserter is
            // recomputed only afterwards, so that the sectors of the removed partialiser no longer
            // count in its union.
            const int associato = db.scalar(QStringLiteral("SELECT AssIns FROM Parzializzatori WHERE Seriale = ? AND Nodo = ?"), dove).toInt();
            db.execute(QStringLiteral("DELETE FROM Parzializzatori WHERE Seriale = ? AND Nodo = ?"), dove);
            if (associato != 0) Ricalcola_Inseritore(db, associato);
            break;
        }
        }
        return EsitoBus::Fatto;
    });
}
