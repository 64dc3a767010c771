/*
 * Prints the communicator settings of an installation as labelled lines, with labels and most
 * fixed words taken from the dictionary by number. Three of the sections share a helper that opens
 * the database read-only, fetches the first modem row and hands it to the section's body; the
 * telephone section walks the number table itself. Each section opens its own database and catches
 * its own exceptions, so one that fails keeps the lines already printed and leaves the others to
 * run.
 */
#include "families/StampeComunicatore.h"

#include "families/Famiglia.h"
#include "families/RecordComunicatore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/StampeRegistro.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "storage/Percorsi.h"

#include <functional>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::printer::PrintDocument;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// Runs a section on the first `Modem` row; a failure is logged and ends the section.
void sezioneModem(const char* nome, const QString& codice, const std::function<void(const Recordset&)>& corpo)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        // The lowest key, which is the same row that Salva_Modem writes.
        const Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Modem ORDER BY %1 LIMIT 1").arg(db.keyColumn("Modem")));
        if (rs.eof()) throw platform::PlatformError(3021, QStringLiteral("Modem has no row"));
        corpo(rs);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.%1").arg(QLatin1String(nome)), e);
    }
}

// Tells whether a column has any of the mask's bits set; the default mask of -1 accepts any value
// but zero. With Abil at 68 (64 + 4), masks 4 and 64 give true and 32 gives false. Null counts as
// off here, whereas lettura_comunicatore::Si takes it as yes.
bool acceso(const Recordset& rs, const char* c, qint64 maschera = -1)
{
    const QVariant v = rs.field(QLatin1String(c));
    return !v.isNull() && (v.toLongLong() & maschera) != 0;
}

QString siNo(bool on) { return Leggi_Dizionario(on ? 317 : 318); }

void riga(PrintDocument& doc, int etichetta, const QString& valore)
{
    registro::Riga_Etichetta(doc, T(etichetta), 31, 32, valore);
}

}  // namespace

void StampaModem(PrintDocument& doc, const QString& codice, int famiglia)
{
    sezioneModem("StampaModem", codice, [&](const Recordset& rs) {
        static constexpr int kReti[] = {211, 212, 213, 214};
        // Only the low three bits are the network: a stored 10 gives 2 and prints entry 212. A
        // result of 0 or above 4 prints the label with an empty value.
        const qint64 rete = rs.integer(QStringLiteral("Rete")) & 7;
        riga(doc, 329, rete >= 1 && rete <= 4 ? Leggi_Dizionario(kReti[rete - 1]) : QString());
        riga(doc, 334, rs.text(QStringLiteral("TRit")));
        riga(doc, 335, QStringLiteral(" %1 ").arg(rs.integer(QStringLiteral("TPausa")) & 15));
        // Either of the two low bits is enough to choose entry 333.
        riga(doc, 331, Leggi_Dizionario(acceso(rs, "Sel", 3) ? 333 : 332));
        riga(doc, 330, siNo(acceso(rs, "Abil", 4)));
        // The last line depends on the family: Kest prints bit 32 of Abil, the others print
        // AbilRing, followed by NumRing only when it is on.
        if (famiglia == famKest) riga(doc, 336, siNo(acceso(rs, "Abil", 32)));
        else
            riga(doc, 547, acceso(rs, "AbilRing") ? Leggi_Dizionario(317) + QStringLiteral("   ") + rs.text(QStringLiteral("NumRing"))
                                                   : Leggi_Dizionario(318));
    });
}

void StampaTel(PrintDocument& doc, const QString& codice)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        static constexpr int kTitoli[] = {339, 340, 341, 342, 343, 344};
        int i = 0;
        // The counter moves with the row, also when a row is skipped below, so a title stays tied
        // to its position: if the second number is "FF", the third still prints under entry 341.
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM NumTel ORDER BY %1").arg(db.keyColumn("NumTel")));
             !rs.eof() && i < 6; rs.moveNext(), ++i) {
            const QString numero = rs.text(QStringLiteral("Numero")).trimmed();
            if (numero.isEmpty() || numero == QLatin1String("FF")) continue;
            static constexpr int kTipi[] = {195, 349, 350};
            const qint64 tipo = rs.integer(QStringLiteral("Protocollo"));
            // Protocol 2 adds entry 349 after the number; a value outside 1 to 3 adds nothing.
            riga(doc, kTitoli[i], numero + (tipo >= 1 && tipo <= 3 ? QStringLiteral("   ") + T(kTipi[tipo - 1]) : QString()));
            // Each class that is on gets its own line in the value column. The dictionary entries
            // 352 to 359 must follow the class order of Colonna_Classe.
            for (int k = 0; k < kClassiEvento; ++k)
                if (acceso(rs, Colonna_Classe(k))) {
                    doc.tab(32);
                    doc.text(T(352 + k));
                    doc.endLine();
                }
            doc.endLine();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.StampaTel"), e);
    }
}

void StampaVocale(PrintDocument& doc, const QString& codice)
{
    sezioneModem("StampaVocale", codice, [&](const Recordset& rs) {
        const bool voce = acceso(rs, "Abil", 64);
        riga(doc, 364, siNo(voce));
        // The message count is printed only when voice is on, and only its low four bits are used.
        if (voce) riga(doc, 367, QStringLiteral(" %1 ").arg(rs.integer(QStringLiteral("NumVoc")) & 15));
        riga(doc, 365, siNo(acceso(rs, "AbiRisp")));
        riga(doc, 366, QStringLiteral(" %1 ").arg(rs.integer(QStringLiteral("NRisp")) & 7));
    });
}

void StampaTest(PrintDocument& doc, const QString& codice)
{
    sezioneModem("StampaTest", codice, [&](const Recordset& rs) {
        const auto modo = [&](const char* c) { return T(acceso(rs, c) ? 372 : 371); };
        riga(doc, 369, siNo(acceso(rs, "AbiTest")) + QStringLiteral("   ") + modo("TipoTest"));
        const bool ciclico = acceso(rs, "AbiChCicl");
        // The mode and the repeat interval appear only when the periodic call is on, while the
        // line test above prints its mode even when it is off.
        riga(doc, 373, siNo(ciclico) + (ciclico ? QStringLiteral("   ") + modo("TipoChCicl") : QString()));
        if (ciclico) riga(doc, 374, rs.text(QStringLiteral("RipChCicl")).trimmed());
    });
}
