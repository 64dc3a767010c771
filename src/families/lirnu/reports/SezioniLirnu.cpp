// The Lirnu and Tuvio sections: central-unit options, dialler, channels, inserters, zones and outputs.

#include "families/lirnu/reports/SezioniLirnu.h"

#include "codecs/StatoCodec.h"
#include "families/lirnu/codecs/TabelleCodiciLirnu.h"
#include "families/lirnu/stores/StatoLirnu.h"
#include "reports/RigheStampa.h"
#include "shell/Vocabolario.h"
#include "storage/StatoArchivi.h"

namespace stampe {

using namespace righe;

namespace {

bool Tuvio(const QString& modello) { return modello == QLatin1String("Tuvio"); }

// The texts of the event classes 0 to 6 of a channel.
constexpr int kClassiCanale[] = {353, 352, 356, 355, 354, 359, 358};

// Zones and outputs of the central unit of a model.
int Zone_Centrale(const QString& m) { return m == QLatin1String("Lirna") ? 4 : 8; }
// Any model text other than these two, Tuvio and Lirni included, gets 5.
int Uscite_Centrale(const QString& m)
{
    return m == QLatin1String("Lirna") ? 2 : m == QLatin1String("Lirne") ? 4 : 5;
}

// The rows of the central unit (strSeriale 0, at most `centrale`) or of the fitted boards (any other line).
Recordset Righe_Schede(Database& db, const QString& tabella, int& massimo, int centrale)
{
    const bool unita = Linea_Corrente() == 0;
    massimo = unita ? centrale : 999;
    if (unita)
        return db.openRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE Indirizzo = ? ORDER BY IdRiga").arg(tabella),
                                {LineaBus().trimmed()});
    return db.openRecordset(
        QStringLiteral("SELECT * FROM \"%1\" WHERE Indirizzo >= ? AND Presente <> 0 ORDER BY IdRiga").arg(tabella),
        {LineaBus().trimmed()});
}

// " : " after the label at column 2, then the value; the line ends.
void Opzione(Documento& doc, int etichetta, const QString& valore)
{
    Al(doc, 2, T(etichetta));
    doc.text(QStringLiteral(" : ") + valore);
    doc.endLine();
}

// Label, ":" at `colonna`, the value at `colonna` + 2; the line ends.
void Riga(Documento& doc, int etichetta, int colonna, const QString& valore)
{
    Etichetta(doc, T(etichetta), colonna);
    Al(doc, colonna + 2, valore);
    doc.endLine();
}

// The two families number their zone types differently: 3 is text 356 for Tuvio and 606 for the
// others. A missing or unlisted type, such as 1 for Tuvio, gives an empty text.
QString Tipo_ZonaLirnu(const std::optional<qint64>& tipo, const QString& modello)
{
    if (Tuvio(modello)) return Scelta(tipo, {{0, T(376)}, {2, T(464)}, {3, T(356)}, {4, T(355)}, {5, T(354)}, {6, T(359)}, {7, T(537)}})
        .value_or(QString());
    return Scelta(tipo, {{0, T(376)}, {1, T(355)}, {2, T(354)}, {3, T(606)}, {4, T(605)}, {5, T(734)}}).value_or(QString());
}

}  // namespace

// Prints the options of the first `Centrale` row. The model and, for Tuvio, the intVersione12 flag
// decide which lines appear and under which label a field is shown, so the same column can mean a
// different line.
void StampaBuzzerLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    const QString& modello = impianto.strTipoCentrale;
    Sezione(doc, "StampaBuzzerLirnu", [&] {
        Recordset c = Prima_Riga(db, QStringLiteral("Centrale"));
        const auto campo = [&](const char* nome) { return Campo(c, QLatin1String(nome)); };
        const bool tuvio = Tuvio(modello), v12 = StatoArchivi(impianto).intVersione12 == 1;
        // Text 318 for a zero field, 317 otherwise.
        const auto acceso = [&](const char* nome) { return D(Zero(campo(nome)) ? 318 : 317); };
        // With the flag set, label 311 shows AbilBuzzer and Buzzer moves to label 452. AbilBuzzer
        // counts the other way round from `acceso`: zero prints 317.
        if (tuvio && v12) {
            Opzione(doc, 311, D(Zero(campo("AbilBuzzer")) ? 317 : 318));
            Opzione(doc, 452, D(Zero(campo("Buzzer")) ? 313 : 312));
        } else if (tuvio) {
            Opzione(doc, 311, D(Zero(campo("Buzzer")) ? 313 : 312));
        } else {
            Opzione(doc, 311, D(NonZero(campo("Buzzer")) ? 312 : 313));
        }
        Opzione(doc, 316, acceso("Masking"));
        if (modello != QLatin1String("Lirna")) Opzione(doc, 796, T(Zero(campo("TipoChiave")) ? 306 : 307));
        // Leaves only the lambda; what follows concerns Tuvio alone.
        if (!tuvio) return;
        if (v12) {
            // Two fields fold into one line with three answers: Blocco at zero gives 609 whatever
            // Esclusione holds, otherwise Esclusione at zero gives 932 and non-zero gives 254.
            // Without the flag each field has its own line.
            Opzione(doc, 118, D(Zero(campo("Blocco")) ? 609 : Zero(campo("Esclusione")) ? 932 : 254));
        } else {
            Opzione(doc, 932, acceso("Blocco"));
            Opzione(doc, 254, acceso("Esclusione"));
        }
        Opzione(doc, 629, acceso("ProgOrario"));
    });
}

// Prints the dialler's settings from the first `Modem` row. The firmware flag decides whether the
// network line appears and how the upper bits of Abil are read.
void StampaModemLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    Sezione(doc, "StampaModemLirnu", [&] {
        Recordset m = Prima_Riga(db, QStringLiteral("Modem"));
        const bool nota = StatoArchivi(impianto).intVersioneNota != 0;
        const auto riga = [&](const QString& etichetta, const QString& valore) {
            Etichetta(doc, etichetta, 41);
            doc.text(valore);
            doc.endLine();
        };
        if (!nota)  // a network value without a text ends its line empty
            riga(T(329), Scelta(Intero(Campo(m, QStringLiteral("Rete"))), {{0, D(211)}, {1, D(214)}, {2, D(212)}, {3, D(213)}})
                             .value_or(QString()));
        riga(T(334), Testo(Campo(m, QStringLiteral("TRit"))));
        // Abil packs several switches. 67 is 64 + 2 + 1: the line of text 331 shows 333, bit 2 and
        // bit 64 show 317, bits 16 and 32 show 318.
        const qint64 abil = Numero(Campo(m, QStringLiteral("Abil")), "Abil");
        const auto bit = [&](qint64 b) { return D(abil & b ? 317 : 318); };
        riga(T(331), D(abil & 1 ? 333 : 332));
        riga(T(330), bit(2));
        riga(T(798), bit(16));
        riga(T(799), bit(32));
        // Bit 64 is printed in both cases but under different labels, while bit 128 is read only
        // when the firmware is known.
        if (nota) {
            riga(T(118) + QLatin1Char(' ') + T(109), bit(64));
            riga(QStringLiteral("Communicator"), T(abil & 128 ? 272 : 288) + QLatin1Char(' ') + T(326));
        } else {
            riga(T(800), bit(64));
        }
        riga(T(547), Testo_Risposta(m));
    });
}

// Prints two blocks from one `Modem` row: the event class assigned to each channel, then the
// priority of each class. Both take their names from kClassiCanale, whose order must therefore
// match the stored class numbers and the Priorita fields.
void StampaCanaliLirnu(Documento& doc, Database& db)
{
    Sezione(doc, "StampaCanaliLirnu", [&] {
        Recordset m = Prima_Riga(db, QStringLiteral("Modem"));
        Intestazione_Canali(doc);
        for (int n = 1; n <= 7; ++n) {
            const auto classe = Intero(Campo(m, QStringLiteral("Canale%1").arg(n)));
            // The range test protects the table lookup; a channel with no class or one outside 0
            // to 6 prints no row.
            if (classe && *classe >= 0 && *classe <= 6) Riga_Canale(doc, n, D(kClassiCanale[*classe]));
        }
        doc.text(T(117) + QLatin1Char('/') + T(764));
        doc.endLine();
        for (int k = 0; k < 7; ++k) {
            doc.text(D(kClassiCanale[k]));
            Al(doc, 16, QStringLiteral(" -"));
            // The class index is counted from 0 but the fields from 1, padded to two digits: k = 0
            // reads Priorita01.
            Valore(doc, Campo(m, QStringLiteral("Priorita%1").arg(k + 1, 2, 10, QLatin1Char('0'))));
            doc.endLine();
        }
        doc.endLine();
    });
}

// Prints the protocol name and its options, then, for protocol 3 only, one of two code tables
// chosen by `vista`: 1 for the general codes, 2 for the zones of `scheda`. Any other `vista`
// prints neither.
void StampaProtoLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto, int vista, int scheda)
{
    const QString& modello = impianto.strTipoCentrale;
    Sezione(doc, "StampaProtoLirnu", [&] {
        Recordset m = Prima_Riga(db, QStringLiteral("Modem"));
        const bool nota = StatoArchivi(impianto).intVersioneNota > 0;
        const bool tuvio = Tuvio(modello);
        const qint64 proto = Numero(Campo(m, QStringLiteral("Proto")), "Proto");
        // With known firmware the low four bits are the protocol and higher bits are options. 68
        // gives protocol 4 with bit 64 set, so label 928 shows 578 and 929 shows 579. Without it
        // the whole field is the protocol.
        const int codice = int(nota ? proto & 15 : proto);
        doc.text(T(378) + QStringLiteral(": "));
        // A negative value is stopped here because masking would turn -1 into 15, a code that was
        // never stored.
        const QString nome = proto >= 0 ? lirnu::Nome_Protocollo(codice, nota) : QString();
        // Without a name the line stays open after the label, and a later endLine closes it.
        if (!nome.isEmpty()) {
            doc.text(nome);
            doc.endLine();
        }
        if (nota && codice >= 4 && codice <= 7) {
            for (const auto& [etichetta, bit] : {std::pair{928, 64}, std::pair{929, 128}}) {
                doc.text(T(etichetta) + QStringLiteral(": ") + T(proto & bit ? 578 : 579));
                doc.endLine();
            }
        }
        doc.endLine();
        // Tests the whole field, not `codice`, so a 3 with option bits set ends here too.
        if (proto != 3) return;
        // Only the first bank: a code above 99 is none; an empty one prints nothing.
        const auto codiceC200B = [&](const QVariant& v) {
            // 99 prints "99", 100 prints "FF" and a Null prints nothing.
            const auto c = Intero(v);
            if (!c) return QString();
            return *c > 99 ? QStringLiteral("FF") : QString::number(*c);
        };
        if (vista == 1) {
            Al(doc, 1, T(381));
            Al(doc, 11, T(761));
            doc.endLine();
            for (int i = 0; i < lirnu::kCodiciGenerali; ++i) {
                // The fields count from 1 and the names from 0, so Cesa1 goes with name 0.
                Al(doc, 4, codiceC200B(Campo(m, QStringLiteral("Cesa%1").arg(i + 1))));
                Al(doc, 10, QLatin1Char('-') + lirnu::Nome_CodiceGenerale(i, tuvio, true));
                doc.endLine();
            }
        } else if (vista == 2) {
            Al(doc, 5, T(381));
            doc.endLine();
            doc.endLine();
            Al(doc, 5, T(82));
            doc.endLine();
            Al(doc, 2, T(267));
            Al(doc, 10, T(269));
            Al(doc, 33, T(24));
            Al(doc, 50, T(25));
            doc.endLine();
            // moveNext sits in the loop header so that the `continue` below still advances; moved
            // to the end of the body, the first skipped zone would loop for ever.
            for (Recordset z = Tabella(db, QStringLiteral("Zone")); !z.eof(); z.moveNext()) {
                const auto classe = Intero(Campo(z, QStringLiteral("TipoIngresso")));
                // The missing class is tested before it is dereferenced for the board check, so
                // this order must stay.
                if (!NonZero(Campo(z, QStringLiteral("Presente"))) || !classe
                    || !lirnu::Classe_DellaScheda(scheda, int(*classe), tuvio))
                    continue;
                Al(doc, 1, Etichetta_ZonaLirnu(Testo(Campo(z, QStringLiteral("Indirizzo"))),
                                               qint16(Numero(Campo(z, QStringLiteral("Zona")), "Zona"))));
                Al(doc, 10, lirnu::Nome_ClasseZona(int(*classe), tuvio));
                const QVariant descrizione = Campo(z, QStringLiteral("Descrizione"));
                if (!descrizione.isNull()) Al(doc, 30, descrizione.toString());
                Al(doc, 52, codiceC200B(Campo(z, QStringLiteral("Codici"))));
                doc.endLine();
            }
        }
    });
}

// Prints one entry per inserter, pairing the rows of `Inseritori` with those of `Nodo_IO` purely
// by position. Both tables must therefore be in matching order; no key links them.
void StampaInserLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    const QString& modello = impianto.strTipoCentrale;
    Sezione(doc, "StampaInserLirnu", [&] {
        Recordset ins = Tabella(db, QStringLiteral("Inseritori"));
        Recordset nodi = db.openRecordset(
            QStringLiteral("SELECT * FROM Nodo_IO WHERE Indirizzo >= '00' AND Indirizzo <= '03' ORDER BY IdRiga"));
        const bool tuvio = Tuvio(modello);
        const int settori = lirnu::Settori_Modello(modello);
        doc.text(T(439));
        if (tuvio) {
            Al(doc, 20, T(736));
            Al(doc, 35, T(326));
        } else {
            Al(doc, 20, T(269));
            Al(doc, 30, T(736));
        }
        doc.endLine();
        // Each call reads the current node and moves on to the next, so it must run exactly once
        // per inserter; a second call would shift the presence of the inserters after it.
        const auto presenza = [&] {
            // Running out of nodes raises an error instead of printing an inserter with no known
            // presence.
            if (nodi.eof()) throw platform::PlatformError(3021, QStringLiteral("More inserters than inserter nodes"));
            // The text is taken before moveNext, since afterwards the record is the next
            // inserter's.
            const QString testo = T(NonZero(Campo(nodi, QStringLiteral("Presenza"))) ? 578 : 579);
            nodi.moveNext();
            return testo;
        };
        for (int n = 1; !ins.eof(); ins.moveNext(), ++n) {
            const Record record(doc);
            if (tuvio) {
                doc.endLine();
                doc.tab(4);
                doc.number(n);
                Al(doc, 20, presenza());
                // Tuvio keeps three sector sets per inserter. The first shares the line with the
                // number and presence; the other two follow on lines of their own.
                for (int a = 1; a <= 3; ++a) {
                    Al(doc, 35, QStringLiteral("A%1: ").arg(a) + Settori(Campo(ins, QStringLiteral("Settori%1").arg(a)), settori));
                    doc.endLine();
                }
            } else {
                doc.tab(4);
                doc.number(n);
                // The other models have a single set, printed before the presence, so the columns
                // are swapped compared with Tuvio.
                Al(doc, 20, Settori(Campo(ins, QStringLiteral("Settori")), settori));
                Al(doc, 33, presenza());
                doc.endLine();
            }
        }
    });
}

// Prints a block of lines for each zone of the current line: label, description, type, sectors and
// attributes. Righe_Schede chooses the rows and how many may be printed.
void StampaIngressiLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    const QString& modello = impianto.strTipoCentrale;
    Sezione(doc, "StampaIngressiLirnu", [&] {
        int massimo = 0;
        Recordset z = Righe_Schede(db, QStringLiteral("Zone"), massimo, Zone_Centrale(modello));
        // Ends at the cap or at the last row, whichever comes first, so a central unit with fewer
        // stored zones than its model allows is no error.
        for (int n = 0; n < massimo && !z.eof(); ++n, z.moveNext()) {
            const Record record(doc);
            Riga(doc, 267, 10,
                 Etichetta_ZonaLirnu(Testo(Campo(z, QStringLiteral("Indirizzo"))), qint16(Intero(Campo(z, QStringLiteral("Zona"))).value_or(0))));
            Riga(doc, 24, 10, Campo(z, QStringLiteral("Descrizione")).toString());
            Riga(doc, 269, 10, Tipo_ZonaLirnu(Intero(Campo(z, QStringLiteral("TipoIngresso"))), modello));
            Riga(doc, 271, 10, Settori(Campo(z, QStringLiteral("Settori")), lirnu::Settori_Modello(modello)));
            doc.text(T(327));
            Stampa_Prog_InLirnu(doc, z);
            // Stampa_Prog_InLirnu has already ended its own line, so this one leaves a blank line
            // between zones.
            doc.endLine();
        }
    });
}

// Prints the outputs of the current line and, for the central unit only, the list of events ticked
// in ProgLPA.
void StampaOutPutLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    const QString& modello = impianto.strTipoCentrale;
    Sezione(doc, "StampaOutPutLirnu", [&] {
        const bool tuvio = Tuvio(modello), centrale = Linea_Corrente() == 0;
        {
            // Filled by Righe_Schede before the loop reads it. The enclosing block destroys the
            // output recordset before `Centrale` is opened.
            int massimo = 0;
            Recordset u = Righe_Schede(db, QStringLiteral("Uscite"), massimo, Uscite_Centrale(modello));
            for (int n = 0; n < massimo && !u.eof(); ++n, u.moveNext()) {
                const Record record(doc);
                // Output 1 at address 0 reads "UC0-1" on the central line; any other line starts
                // with "UR".
                Riga(doc, 569, 12,
                     QLatin1String(centrale ? "UC" : "UR") + Testo(Campo(u, QStringLiteral("Indirizzo"))) + QLatin1Char('-') +
                         Testo(Campo(u, QStringLiteral("Num_Uscita"))));
                // Only the low 16 bits are kept, and a missing type counts as 0. Tipo1 is read for
                // Tuvio alone; the other models pass 0.
                const auto tipo = quint16(Intero(Campo(u, QStringLiteral("Tipo"))).value_or(0));
                const auto aree = tuvio ? quint16(Intero(Campo(u, QStringLiteral("Tipo1"))).value_or(0)) : quint16(0);
                Riga(doc, 269, 12, Testo_OutLirnu(modello, StatoArchivi(impianto).intVersioneNota != 0, tipo, aree));
                Riga(doc, 24, 12, Campo(u, QStringLiteral("Descrizione")).toString());
                doc.text(T(327));
                Stampa_Prog_OutLirnu(doc, u);
            }
        }
        // ProgLPA belongs to the central unit, so the boards stop after their outputs.
        if (!centrale) return;
        doc.endLine();
        Recordset c = Prima_Riga(db, QStringLiteral("Centrale"));
        doc.text(T(199) + QLatin1Char(' ') + T(382) + QLatin1Char(':'));  // as the window captions its frame
        doc.endLine();
        // A missing value counts as 0 and leaves every row without an X.
        const qint64 lpa = Intero(Campo(c, QStringLiteral("ProgLPA"))).value_or(0);
        static const std::pair<int, int> kLirnu[] = {{376, 1}, {352, 2}, {356, 4}, {355, 8}, {354, 16}, {270, 32}, {359, 64}};
        // The bits are not the same in the two tables: 12 is 4 + 8, which marks texts 356 and 355
        // in kLirnu but 464 and 356 here. The rows print in table order, not in bit order.
        static const std::pair<int, int> kTuvio[] = {{376, 1}, {352, 2}, {356, 8}, {355, 16}, {354, 32}, {270, 128}, {359, 64}, {464, 4}};
        // Takes its argument generically because the two arrays differ in length and so in type.
        const auto stampa = [&](const auto& opzioni) {
            for (const auto& [testo, bit] : opzioni) {
                doc.text(D(testo));
                Al(doc, 25, QStringLiteral(":"));
                if (lpa & bit) doc.text(QStringLiteral("X"));
                doc.endLine();
            }
        };
        if (tuvio) stampa(kTuvio);
        else stampa(kLirnu);
    });
}

QString Attributi_ZonaLirnu(const QVariant& tipo, const QVariant& prog)
{
    // Only zones whose input type is 0 have attributes; the others get an empty text.
    if (!Zero(tipo)) return {};
    const qint64 p = Intero(prog).value_or(0);
    QString testo;
    // Bit 2 counts only together with bit 1. With 3 the text is 448 and 449, with 6 it is 447 and
    // 270, as the 2 is ignored; a slash follows each part.
    if (p & 1) {
        testo = T(448) + QLatin1Char('/');
        if (p & 2) testo += QLatin1Char(' ') + T(449) + QLatin1Char('/');
    } else {
        testo = T(447) + QLatin1Char('/');
    }
    if (p & 4) testo += QLatin1Char(' ') + T(270) + QLatin1Char('/');
    return testo;
}

QString Attributi_UscitaLirnu(const QVariant& indirizzo, const QVariant& numero, const QVariant& prog)
{
    const qint64 p = Intero(prog).value_or(0);
    QString testo = T(p & 1 ? 546 : 633);
    // Bits 2 and 4 are read for output 1 of address "0" only. There 7 gives texts 546, 280 and 354
    // joined by slashes; on any other output the same 7 gives 546 alone.
    if (Testo(indirizzo) == QLatin1String("0") && Intero(numero) == 1) {
        if (p & 2) testo += QLatin1Char('/') + T(280);
        if (p & 4) testo += QLatin1Char('/') + T(354);
    }
    return testo;
}

void Stampa_Prog_InLirnu(Documento& doc, const Recordset& zona)
{
    Sezione(doc, "Stampa_Prog_InLirnu", [&] {
        const QString testo = Attributi_ZonaLirnu(Campo(zona, QStringLiteral("TipoIngresso")), Campo(zona, QStringLiteral("Prog")));
        // The label is empty because the caller has already written text 327 on this line. Columns
        // 10 and 12 repeat those Riga uses for zones, so the colons line up.
        Etichetta(doc, QString(), 10);
        Al(doc, 12, testo);
        doc.endLine();
    });
}

void Stampa_Prog_OutLirnu(Documento& doc, const Recordset& uscita)
{
    Sezione(doc, "Stampa_Prog_OutLirnu", [&] {
        const QString testo = Attributi_UscitaLirnu(Campo(uscita, QStringLiteral("Indirizzo")), Campo(uscita, QStringLiteral("Num_Uscita")),
                                                    Campo(uscita, QStringLiteral("Prog")));
        // Same scheme as for the zones, but at 12 and 14, the columns the output lines use; change
        // them together with the Riga calls in StampaOutPutLirnu.
        Etichetta(doc, QString(), 12);
        Al(doc, 14, testo);
        doc.endLine();
    });
}

}  // namespace stampe
