// The Dorvo bus sections: line configuration, node line, zones and outputs of a node with their attribute
// words.
//
// The attribute words follow the bits the Dorvo zone and output windows store in `Stato_Compl`,
// `Stato_Aus` and `Prog`; they are written here as the report prints them.

#include "families/dorvo/reports/SezioniDorvo.h"

#include "codecs/StatoCodec.h"
#include "reports/RigheStampa.h"
#include "shell/Vocabolario.h"

namespace stampe {

using namespace righe;

namespace {

// Label, ":" at `colonna` and the value two columns on; the line ends.
void Riga(Documento& doc, const QString& etichetta, int colonna, const QString& valore)
{
    Etichetta(doc, etichetta, colonna);
    Al(doc, colonna + 2, valore);
    doc.endLine();
}

// The rows of a table at the selection's bus position.
Recordset Righe_Nodo(Database& db, const QString& tabella)
{
    // A table name cannot be a bound parameter, so it is put into the SQL text; the callers here
    // pass fixed names. Line and node are bound.
    return db.openRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE Seriale = ? AND Nodo = ? ORDER BY IdRiga").arg(tabella),
                            {Linea_Corrente(), int(StatoCodec().intNodo)});
}

// `bit` is a mask and not a bit number: 16 tests the bit worth 16. A value from which Bits gets
// nothing counts as not set.
bool Bit(const QVariant& v, int bit) { return Bits(v, bit).value_or(0) != 0; }

}  // namespace

void Conf_Seriale(Documento& doc, Database& db)
{
    Sezione(doc, "Conf_Seriale", [&] {
        Recordset c = db.openRecordset(QStringLiteral("SELECT * FROM Configurazione WHERE Seriale = ? ORDER BY IdRiga"),
                                       {Linea_Corrente()});
        // Without a configuration row the section prints no line, not even its heading.
        if (c.eof()) return;
        Riga(doc, T(618), 26, LineaBus());
        doc.endLine();
        doc.text(T(639));
        Al(doc, 28, T(36));
        doc.endLine();
        // Prints one count from the single row `c`, with the label at 26 and the number at 28, so
        // that the counts stand in one column.
        const auto conteggio = [&](const QString& etichetta, const char* colonna) {
            Etichetta(doc, etichetta, 26);
            doc.tab(28);
            Valore(doc, Campo(c, QLatin1String(colonna)));
            doc.endLine();
        };
        conteggio(T(554), "Tastiere");
        conteggio(T(190), "Lettori");
        conteggio(T(555), "Parzializzatori");
        conteggio(T(556), "Concentratori");
        conteggio(T(557), "Sinottici");
        // One row covers two device names, each cut to eight characters and joined by "-".
        conteggio(T(558).left(8) + QLatin1Char('-') + T(559).left(8), "Duplicatori");
        conteggio(T(562), "RS232");
        conteggio(T(561), "Bus");
        conteggio(T(563).left(25), "InterfS/I");
    });
}

// Prints the heading for the selected node and below it the data of its row. The heading comes out
// even when there is no row.
void Nodo_IO(Documento& doc, Database& db)
{
    Sezione(doc, "Nodo_IO", [&] {
        Recordset n = Righe_Nodo(db, QStringLiteral("Nodo_IO"));
        const int nodo = StatoCodec().intNodo;
        Al(doc, 1, T(682));
        Al(doc, 10, T(5));
        // Nodes above 15 get no headings for inputs and outputs.
        if (nodo <= 15) {
            Al(doc, 24, T(82));
            Al(doc, 35, D(87));
        }
        doc.endLine();
        if (n.eof()) return;
        const qint64 seriale = Numero(Campo(n, QStringLiteral("Seriale")), "Seriale");
        const qint64 numero = Numero(Campo(n, QStringLiteral("Nodo")), "Nodo");
        const auto etichetta = [&](const char* prefisso, qint64 posto) {
            return QLatin1String(prefisso) + QString::number(seriale) + QStringLiteral("%1").arg(posto, 2, 10, QLatin1Char('0'));
        };
        QString testo;
        if (seriale == 0) testo = etichetta("UC", numero);
        else if (nodo <= 15) testo = etichetta("UR", numero);
        else if (nodo <= 23) testo = etichetta("KP", numero - 16);
        if (!testo.isEmpty()) Al(doc, 1, testo);
        const QVariant versione = Campo(n, QStringLiteral("Versione"));
        if (!versione.isNull()) Al(doc, 13, Testo(versione));
        const QVariant ingressi = Campo(n, QStringLiteral("Num_Ingressi"));
        // The output count depends on this test too: with a Null input count neither number is
        // printed.
        if (!ingressi.isNull()) {
            doc.tab(26);
            Valore(doc, ingressi);
            doc.tab(36);
            Valore(doc, Campo(n, QStringLiteral("Num_Uscite")));
        }
        doc.endLine();
    });
}

// Prints the zones of the selected node in `IdRiga` order; `settori` is handed on to the text of
// the sector mask.
void StampaIngressi(Documento& doc, Database& db, int settori)
{
    Sezione(doc, "StampaIngressi", [&] {
        for (Recordset z = Righe_Nodo(db, QStringLiteral("Zone")); !z.eof(); z.moveNext()) {
            // Lives until the end of the pass, so it spans all the lines of one zone, those of
            // Stampa_Prog_In included.
            const Record record(doc);
            Etichetta(doc, T(267), 10);
            Al(doc, 12, Testo(Campo(z, QStringLiteral("Zona"))));
            const QString descrizione = Campo(z, QStringLiteral("Descrizione")).toString();
            if (!descrizione.isEmpty()) Al(doc, 16, descrizione);
            doc.endLine();
            Riga(doc, T(269), 10, Testo_IngDorvo(qint16(Numero(Campo(z, QStringLiteral("TipoIngresso")), "TipoIngresso"))));
            Numero(Campo(z, QStringLiteral("Settori")), "Settori");
            Riga(doc, T(271), 10, Settori(Campo(z, QStringLiteral("Settori")), settori));
            // The line stays open here; Stampa_Prog_In writes the attributes on it and ends it.
            doc.text(T(327));
            Stampa_Prog_In(doc, z);
        }
    });
}

void StampaOutPut(Documento& doc, Database& db, int settori)
{
    Sezione(doc, "StampaOutPut", [&] {
        for (Recordset u = Righe_Nodo(db, QStringLiteral("Uscite")); !u.eof(); u.moveNext()) {
            const Record record(doc);
            Riga(doc, T(569), 12, Testo(Campo(u, QStringLiteral("Num_Uscita"))));
            const qint64 tipo = Numero(Campo(u, QStringLiteral("Tipo")), "Tipo");
            const qint64 prog = Numero(Campo(u, QStringLiteral("Prog")), "Prog");
            Riga(doc, T(269), 12, Testo_OutDorvo(qint16(tipo), quint8(prog)));
            Numero(Campo(u, QStringLiteral("Settori")), "Settori");
            Riga(doc, T(271), 12, Settori(Campo(u, QStringLiteral("Settori")), settori));
            // As with the zones, Stampa_Prog_Out completes this line.
            doc.text(T(327));
            Stampa_Prog_Out(doc, u);
        }
    });
}

// Builds the attribute words from the bits of `Prog`, whose meaning depends on the output type. A
// missing or unlisted type gives an empty text.
QString Attributi_UscitaDorvo(const QVariant& tipoV, const QVariant& progV, const QVariant& numeroV)
{
    const auto tipo = Intero(tipoV);
    if (!tipo) return {};
    const auto numero = Intero(numeroV);
    // This first word, with its slash, exists for output numbers below 9. Type 1 with `Prog` 3
    // gives T(546)/T(568) on output 3 and T(568) alone on output 12.
    const QString p = numero && *numero < 9 ? (Bit(progV, 1) ? T(546) : T(633)) + QLatin1Char('/') : QString();
    const auto scelta = [&](int bit, int si, int no) { return T(Bit(progV, bit) ? si : no); };
    switch (*tipo) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 16: case 24:
        return p + scelta(2, 568, 624);
    case 23: return p;
    case 19: return p + scelta(32, 314, 315) + QLatin1Char('/') + scelta(64, 676, 677);
    // Bits 32 and 64 are printed in the opposite order to type 19.
    case 20: return p + scelta(64, 619, 620) + QLatin1Char('/') + scelta(32, 678, 679);
    case 10:
        return scelta(8, 306, 307) + QLatin1Char('/') + (Bit(progV, 16) ? T(316) : T(579) + QLatin1Char(' ') + T(316));
    case 22: return scelta(8, 306, 307) + QLatin1Char('/');
    case 9: return D(Bit(progV, 4) ? 288 : 272);
    case 25: {
        // The low three bits choose one of seven texts, D(659) to D(665); 7 has none. `Prog` 18
        // gives 2, so D(661), and its bit 16 then selects T(316) and T(317).
        const auto variante = Bits(progV, 7);
        const QString testo = variante && *variante <= 6 ? D(659 + int(*variante)) : QString();
        return testo + (Bit(progV, 16) ? T(316) + QLatin1Char(' ') + T(317) : T(579) + QLatin1Char(' ') + T(316));
    }
    default: return {};
    }
}

// Joins the attribute words of a zone with slashes. The first word is present for every nonzero
// type, so the later ones can each begin with a slash. Missing attribute values count as 0.
QString Attributi_ZonaDorvo(const QVariant& tipoV, const QVariant& complV, const QVariant& ausV)
{
    const auto tipo = Intero(tipoV);
    if (!tipo || *tipo == 0) return {};
    const auto compl_ = Intero(complV).value_or(0), aus = Intero(ausV).value_or(0);
    QString testo = T(compl_ & 1 ? 576 : 631);
    const auto aggiungi = [&](const QString& parola) { testo += QLatin1Char('/') + parola; };
    if (*tipo >= 1 && *tipo <= 9) aggiungi(T(compl_ & 4 ? 577 : 630));
    if (*tipo >= 1 && *tipo <= 5 && (aus & 1)) aggiungi(T(270));
    if (*tipo >= 1 && *tipo <= 5 && (aus & 2)) aggiungi(T(289));
    // Mask 22 covers bits 2, 4 and 16, so T(307) needs 16 set with 2 and 4 clear: 16 gives it, 20
    // gives T(306).
    if (*tipo == 17 || *tipo == 18) aggiungi(T((compl_ & 22) == 16 ? 307 : 306));
    // Needs 32 set with 2 and 16 clear. Type 17 with `Stato_Compl` 33 gives T(576)/T(306)/T(680);
    // with 48 the last word is preceded by T(579).
    if (*tipo == 17) aggiungi((compl_ & 50) == 32 ? T(680) : T(579) + T(680));
    return testo;
}

void Stampa_Prog_Out(Documento& doc, const Recordset& uscita)
{
    Sezione(doc, "Stampa_Prog_Out", [&] {
        const QString testo = Attributi_UscitaDorvo(Campo(uscita, QStringLiteral("Tipo")), Campo(uscita, QStringLiteral("Prog")),
                                                    Campo(uscita, QStringLiteral("Num_Uscita")));
        // The empty label leaves what the caller wrote on the line and puts the words at column
        // 14. The line is ended even when there are none.
        Riga(doc, QString(), 12, testo);
    });
}

void Stampa_Prog_In(Documento& doc, const Recordset& zona)
{
    Sezione(doc, "Stampa_Prog_In", [&] {
        const QString testo = Attributi_ZonaDorvo(Campo(zona, QStringLiteral("TipoIngresso")), Campo(zona, QStringLiteral("Stato_Compl")),
                                                  Campo(zona, QStringLiteral("Stato_Aus")));
        // Same scheme as for the outputs, two columns further left: the words start at 12.
        Riga(doc, QString(), 10, testo);
    });
}

}  // namespace stampe
