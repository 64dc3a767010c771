// The installation's codes (from the registry) and the key sections of the three families.

#include "operators/Operatori.h"
#include "registry/CodiciAccesso.h"
#include "registry/FamigliaCorrente.h"
#include "reports/RigheStampa.h"

namespace stampe {

using namespace righe;

void StampaCod(Documento& doc, Database& anagraf, const ImpiantoScelto& impianto)
{
    Sezione(doc, "StampaCod", [&] {
        Recordset r = anagraf.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ? ORDER BY IdRiga"),
                                            {impianto.strCodiceImp.toLongLong()});
        // An installation without a registry row is no error: the section ends with nothing
        // printed.
        if (r.eof()) return;
        Al(doc, 1, T(383));
        Al(doc, 30, QStringLiteral(":"));
        // Padded with zeros to eight digits: 1234 prints as 00001234, an empty code as 00000000.
        Al(doc, 32, QStringLiteral("%1").arg(Intero(Campo(r, QStringLiteral("CodiceImp"))).value_or(0), 8, 10, QLatin1Char('0')));
        doc.endLine();
        // Access codes never print: a fixed mask when one is stored, the line of the operator's grade only.
        const bool installatore = Operatori().booInstallatore;
        // Both labels print for everyone; mostra decides only whether a value may follow. An
        // installer gets the mask on the CodInstalla line, any other operator on the TeleSorvegl
        // line, and the remaining line ends after its colon.
        for (const auto& [etichetta, colonna, mostra] : {std::tuple{385, "CodInstalla", installatore},
                                                         std::tuple{384, "TeleSorvegl", !installatore}}) {
            Al(doc, 1, T(etichetta));
            Al(doc, 30, QStringLiteral(":"));
            if (mostra) {
                const QString maschera = Maschera_CodiceAccesso(Testo(Campo(r, QLatin1String(colonna))));
                if (!maschera.isEmpty()) Al(doc, 32, maschera);
            }
            doc.endLine();
        }
        if (!Attivatori_Impianto(impianto).utente2InStampa) return;
        Al(doc, 1, T(386));
        Al(doc, 30, QStringLiteral(":"));
        // Only a stored true option prints as set: an empty one is not set.
        if (NonZero(Campo(r, QStringLiteral("Utente2")))) Al(doc, 32, T(4));
        else Al(doc, 34, T(739));
        doc.endLine();
    });
}

// The X in the last column marks a stored 0 in Abilitato, and an empty value gets no mark.
// StampaKeyDorvo marks the non-zero values of that field instead, so the two tests cannot be
// swapped.
void StampaKey(Documento& doc, Database& db)
{
    Sezione(doc, "StampaKey", [&] {
        // The condition also drops rows with an empty Settore, since a comparison with Null is not
        // true in SQL.
        Recordset k = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Settore <> 0 ORDER BY IdRiga"));
        Al(doc, 1, T(36));
        Al(doc, 20, T(325));
        Al(doc, 45, T(326));
        Al(doc, 62, T(4));
        doc.endLine();
        for (; !k.eof(); k.moveNext()) {
            doc.tab(6);
            Valore(doc, Campo(k, QStringLiteral("Indice")));
            doc.tab(20);
            Valore(doc, Campo(k, QStringLiteral("Portatore")));
            doc.tab(46);
            Valore(doc, Campo(k, QStringLiteral("Settore")));
            // The Kest key editor stores false for a key it shows as active.
            if (Falso(Campo(k, QStringLiteral("Abilitato")))) Al(doc, 65, QStringLiteral("X"));
            doc.endLine();
        }
    });
}

namespace {

// One key line of the Lirnu and Tuvio lists: number, holder, sectors.
void Riga_ChiaveLirnu(Documento& doc, const Recordset& k, int settori)
{
    // Leaves the line open: StampaKeyTuvio adds the reader's state at column 60 before ending it,
    // StampaKeyLirnu ends it at once.
    doc.tab(3);
    Valore(doc, Campo(k, QStringLiteral("Indice")));
    doc.tab(20);
    Valore(doc, Campo(k, QStringLiteral("Portatore")));
    Al(doc, 46, Settori(Campo(k, QStringLiteral("Settore")), settori));
}

void Intestazione_Chiavi(Documento& doc, std::initializer_list<std::pair<int, int>> colonne)
{
    for (const auto& [colonna, id] : colonne) Al(doc, colonna, T(id));
    doc.endLine();
}

}  // namespace

void StampaKeyTuvio(Documento& doc, Database& db, int settori)
{
    Sezione(doc, "StampaKeyLirnu", [&] {
        // The keys and the readers by their type.
        for (int tipo : {5, 12}) {
            Recordset k = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = ? ORDER BY Indice, IdRiga"), {tipo});
            if (tipo == 5) {
                Intestazione_Chiavi(doc, {{1, 36}, {20, 325}, {45, 326}});
            } else {
                doc.endLine();
                Intestazione_Chiavi(doc, {{1, 36}, {20, 537}, {45, 326}, {60, 327}});
            }
            for (; !k.eof(); k.moveNext()) {
                Riga_ChiaveLirnu(doc, k, settori);
                if (tipo == 12) {
                    const auto stato = Intero(Campo(k, QStringLiteral("Stato")));
                    // 255 gives text 446 and 0 gives text 739. Other values give text 4, an empty
                    // Stato included, because an empty optional equals neither number.
                    Al(doc, 60, T(stato == 255 ? 446 : stato == 0 ? 739 : 4));
                }
                doc.endLine();
            }
        }
    });
}

// The key rows end at 8 and righe moves their start: 8 rows start at 1, 4 start at 5, and 0 or
// less counts as 4, so it starts at 5 too.
void StampaKeyLirnu(Documento& doc, Database& db, int righe, int settori)
{
    Sezione(doc, "StampaKeyLirnu", [&] {
        // The key rows up to 8, four where the model names none.
        const int primo = 9 - (righe > 0 ? righe : 4);
        // Row 10 sorts last and is not printed as a key: it stops the loop, which leaves k
        // standing on it, and its Abilitato feeds the closing line.
        Recordset k = db.openRecordset(
            QStringLiteral("SELECT * FROM Chiavi WHERE (Indice >= ? AND Indice <= 8) OR Indice = 10 ORDER BY Indice, IdRiga"), {primo});
        Intestazione_Chiavi(doc, {{1, 36}, {20, 325}, {45, 326}});
        for (;; k.moveNext()) {
            // The end test must come before the field is read. Running out of rows means row 10 is
            // missing, so the section is marked incomplete below the keys already printed.
            if (k.eof()) throw platform::PlatformError(3021, QStringLiteral("Chiavi has no row 10"));
            if (Numero(Campo(k, QStringLiteral("Indice")), "Indice") > 8) break;
            Riga_ChiaveLirnu(doc, k, settori);
            doc.endLine();
        }
        doc.text(T(25) + QLatin1Char(' ') + T(537) + QStringLiteral(": ") +
                 T(Falso(Campo(k, QStringLiteral("Abilitato"))) ? 739 : 4));
        doc.endLine();
    });
}

void StampaKeyDorvo(Documento& doc, Database& db, int settori)
{
    Sezione(doc, "StampaKeyDorvo", [&] {
        for (Recordset k = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Indice >= 3 ORDER BY IdRiga")); !k.eof();
             k.moveNext()) {
            // Made anew for each row, so that one key stays together on a page; on a failure its
            // destructor closes the record before Sezione prints the incomplete line.
            const Record record(doc);
            Etichetta(doc, T(36) + QLatin1Char(' ') + T(325), 27);
            Valore(doc, Campo(k, QStringLiteral("Indice")));
            doc.text(QStringLiteral("-"));
            doc.tab(33);
            Valore(doc, Campo(k, QStringLiteral("Portatore")));
            doc.endLine();

            Etichetta(doc, T(25) + QLatin1Char('/') + T(537) + QLatin1Char(' ') + T(3), 27);
            Al(doc, 29, D(Zero(Campo(k, QStringLiteral("C\\K"))) ? 537 : 25));
            const auto livello = Intero(Campo(k, QStringLiteral("Livello")));
            // 0 prints M, 1 to 4 the number itself, 5 R1 and 6 R2; an empty or other level adds
            // nothing to the text before it.
            if (livello == 0) doc.text(QStringLiteral("M"));
            else if (livello && *livello >= 1 && *livello <= 4) doc.number(double(*livello));
            else if (livello == 5) doc.text(QStringLiteral("R1"));
            else if (livello == 6) doc.text(QStringLiteral("R2"));
            doc.endLine();

            Etichetta(doc, T(326), 27);
            const QString testo = Settori(Campo(k, QStringLiteral("Settore")), settori);
            // Up to 47 characters stay on one line. A text of 50 is cut into 47 and 3, the rest
            // starting at column 28, next to the colon's column 27, so that both parts line up.
            if (testo.size() < 48) {
                doc.text(testo);
                doc.endLine();
            } else {
                doc.text(testo.left(47));
                doc.endLine();
                Al(doc, 28, testo.mid(47));
                doc.endLine();
            }

            Etichetta(doc, T(4), 27);
            if (NonZero(Campo(k, QStringLiteral("Abilitato")))) Al(doc, 29, QStringLiteral("X"));
            doc.endLine();
            Etichetta(doc, T(199), 27);
            doc.endLine();
            doc.endLine();
        }
    });
}

}  // namespace stampe
