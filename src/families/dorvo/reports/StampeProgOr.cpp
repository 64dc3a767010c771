/*
 * Turns the stored tables of the time programmer into printed lines and chooses which lists go
 * into a document. Componi_StampaProgOr writes the page header and then calls the routines of the
 * selected tab, which append to the same document one after the other. Each routine opens its own
 * read-only connection through esegui, so an exception in one is caught there and the next still
 * runs. Group tables are walked in number order up to the counts of the model, and the packed
 * bytes of their rows are split into fields by shifts and masks.
 */
#include "families/dorvo/reports/StampeProgOr.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/TrasferimentiProgOr.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

#include <QWidget>

#include <functional>

using namespace codec::frame;
using platform::db::OpenMode;

namespace {

using testo_dizionario::T;
// Pads with zeros up to n digits but never cuts: cifre(5, 2) gives 05, while 123 keeps its three
// digits.
QString cifre(int v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); }

// Byte `pos` (1-based) of a packed text; a text that ends before it stops the printout.
int bt(const QByteArray& dati, int pos)
{
    if (pos < 1 || pos > dati.size())
        Fallisci(errori::kRisposta, QStringLiteral("The packed data end at byte %1, byte %2 is read").arg(dati.size()).arg(pos));
    // The cast keeps bytes above 127 positive, which the shifts, masks and comparisons with 255 in
    // the callers rely on.
    return quint8(dati[pos - 1]);
}

// A column of the first row whose `chiave` is `valore` (null when there is none or it is empty).
QVariant cerca(Database& db, const char* tabella, const char* chiave, int valore, const char* colonna)
{
    // Only the value is bound. The key name is written into the condition as a quoted identifier,
    // so it has to be a name fixed in the code, as it is in the calls here.
    const Recordset rs = Righe(db, tabella, QStringLiteral("\"%1\" = ?").arg(QLatin1String(chiave)), {valore});
    return rs.eof() ? QVariant() : rs.field(QLatin1String(colonna));
}

// Text of a name look-up: as stored; nothing for an empty name or a missing row.
QString nome(Database& db, const char* tabella, const char* chiave, int valore, const char* colonna)
{
    return cerca(db, tabella, chiave, valore, colonna).toString();
}
QString nomeTipologia(Database& db, int t) { return nome(db, "Tipologia", "NumTipologia", t, "Tipologia"); }

// Rows of a group table in number order while their number is within the count.
template <typename F>
void cammina(Database& db, const char* tabella, const char* numero, int conteggio, F riga)
{
    // The loop ends at the first number above the count, which is right only because the rows come
    // sorted by that number. With a count of 3 and rows 1, 2, 4 and 5, rows 1 and 2 are visited
    // and the walk stops at 4.
    Recordset rs = Righe(db, tabella, QStringLiteral("\"%1\" IS NOT NULL").arg(QLatin1String(numero)), {},
                         QString::fromLatin1(numero));
    for (; !rs.eof() && rs.integer(QLatin1String(numero)) <= conteggio; rs.moveNext()) riga(rs);
}

// Runs a routine against the installation database; a failure is logged and ends it.
template <typename F>
void esegui(const char* nomeLog, const QString& codice, F corpo)
{
    try {
        // Opened inside the try, so an exception on opening is logged under the routine's name
        // like one from the body.
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        corpo(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QString::fromLatin1(nomeLog), e);
    }
}

// Entity heading of the week types and exceptions, in bold.
void intestazioneEnte(PrintDocument& doc, Database& db, int ente)
{
    doc.setBold(true);
    doc.text(T(715) + QLatin1Char(' '));
    doc.number(ente);
    const QVariant n = cerca(db, "Ente", "Numero", ente, "Nomina");
    if (!n.isNull()) {
        doc.tab(12);
        doc.text(n.toString());
    }
    doc.endLine();
    doc.setBold(false);
}

// The seven weekdays of a week type and their day types.
void settimana(PrintDocument& doc, Database& db, const QByteArray& dati)
{
    // Four bytes hold seven days, three bits each: the high half of byte k is day 2k - 1, the low
    // half day 2k, and the low half of byte 4 is not used. A first byte of 0x25 gives day type 2,
    // then 5. The labels run from text 694 to text 700 in the same order.
    for (int k = 1; k <= 4; ++k) {
        const int b = bt(dati, k);
        doc.text(T(692 + 2 * k));
        doc.tab(18);
        doc.text(nomeTipologia(db, (b >> 4) & 7));
        doc.endLine();
        if (k == 4) break;
        doc.text(T(693 + 2 * k));
        doc.tab(18);
        doc.text(nomeTipologia(db, b & 7));
        doc.endLine();
    }
}

QString indirizzoUscita(int linea, int bersaglio)
{
    return QString::number(linea) + cifre(bersaglio >> 4, 2) + QLatin1Char('-') + cifre(bersaglio & 15, 2);
}

// The command and target columns of a command.
std::pair<QString, QString> colonne(Database& db, int tipo, int bersaglio, int attributo)
{
    // The meaning of attributo depends on the type: for 1 and 2 it selects a byte of the sector
    // mask, for 4 and 6 it is the line in front of the output address, and the other types ignore
    // it.
    const QString attiva = T(118), disattiva = T(720), blank(QLatin1Char(' '));
    const auto settore = [&]() -> QString {
        // Tested before the mask, because with attributo 0 the target byte plays no part.
        if (attributo == 0) return Testo_ImpiantoIntero();
        // One bit names the sector within its byte of the mask; none or several name no sector.
        if (bersaglio == 0 || (bersaglio & (bersaglio - 1)) != 0) return T(827);
        // Finds the position of the single bit; the test above guarantees there is one, so the
        // loop ends. Target 0x04 gives p = 3, and with attributo 2 that is sector 3 + 8 = 11.
        int p = 1;
        while ((1 << (p - 1)) != bersaglio) ++p;
        return nome(db, "Settori", "Num_Settore", p + 8 * (attributo - 1), "Nomina");
    };
    switch (tipo) {
    case 1: return {attiva, settore()};
    case 2: return {disattiva, settore()};
    case 3: return {attiva + blank + T(721), QString::number(bersaglio)};
    case 4: return {attiva + blank + T(613), indirizzoUscita(attributo, bersaglio)};
    case 5: return {disattiva + blank + T(721), QString::number(bersaglio)};
    case 6: return {disattiva + blank + T(613), indirizzoUscita(attributo, bersaglio)};
    case 7: return {attiva + blank + T(542), {}};
    case 8: return {disattiva + blank + T(542), {}};
    default: return {};  // no kind of its own: number and time only
    }
}

// The command lines of a packed list whose attribute bytes start at byte `testa` + 1.
void righeComandi(PrintDocument& doc, Database& db, const QByteArray& dati, int testa, const ProgrammaOrario& m)
{
    // Counts the printed lines, not the slots, so the numbers stay consecutive when free slots lie
    // between used ones.
    int contatore = 0;
    for (int i = 0; i < m.intNumMaxComando; ++i) {
        // The attribute bytes come first, and the commands follow intExpCom bytes after testa,
        // three bytes each.
        const int p = testa + m.intExpCom + 3 * i;
        const int b1 = bt(dati, p + 1);
        // 255 marks a free slot, not the end of the list, so the slots after it are still looked
        // at.
        if (b1 == 255) continue;
        const int b2 = bt(dati, p + 2), b3 = bt(dati, p + 3);
        // Four attributes share a byte, the first in its two highest bits: command i = 5 takes
        // byte testa + 2 shifted right by 4.
        const int attributo = (bt(dati, testa + 1 + i / 4) >> (6 - 2 * (i % 4))) & 3;
        // The type is split over the high bits of two bytes whose low bits hold the time. With b1
        // = 0x28 and b2 = 0x5E the type is 4 * 1 + 1 = 5 and the time 08.30.
        const auto [comando, bersaglio] = colonne(db, 4 * (b1 >> 5) + (b2 >> 6), b3, attributo);
        doc.text(QString::number(++contatore));
        doc.tab(4);
        doc.text(cifre(b1 & 31, 2) + QLatin1Char('.') + cifre(b2 & 63, 2));
        doc.tab(11);
        doc.text(comando);
        doc.tab(40);
        doc.text(bersaglio);
        doc.endLine();
    }
}

// The heading line of a technological or access-control group.
void intestazioneGruppo(PrintDocument& doc, const Recordset& rs)
{
    doc.text(T(355) + QLatin1Char(' ') + rs.text(QStringLiteral("Numero")));
    if (!rs.field(QStringLiteral("Nomina")).isNull()) {
        doc.tab(18);
        doc.text(rs.text(QStringLiteral("Nomina")));
    }
    doc.endLine();
}

// A null field gets an error of its own here, distinct from the one bt raises for data that are
// too short.
QByteArray datiNonNulli(const Recordset& rs)
{
    if (rs.field(QStringLiteral("Dati")).isNull()) Fallisci(errori::kNullo, QStringLiteral("Dati is empty"));
    return rs.bytes(QStringLiteral("Dati"));
}

// Entities or rounds: the title, then per group its number, its name and its sectors (among `settori`).
void listaSettori(PrintDocument& doc, Database& db, const char* tabella, int conteggio, const QString& titolo,
                  const QString& parola, int settori)
{
    doc.text(titolo);
    doc.endLine();
    cammina(db, tabella, "Numero", conteggio, [&](const Recordset& rs) {
        doc.text(parola);
        doc.number(double(rs.integer(QStringLiteral("Numero"))));
        if (!rs.field(QStringLiteral("Nomina")).isNull()) {
            doc.tab(12);
            doc.text(rs.text(QStringLiteral("Nomina")));
        }
        // Outside the test for a name, so the sectors start in the same column whether or not the
        // row has one.
        doc.tab(30);
        doc.text(T(326) + QLatin1Char(' ') + Testo_Settori(qint32(Intero(rs, "Settori")), settori));
        doc.endLine();
    });
}

// Technological or access-control groups: the title, then per group its heading and its ten slots, a free
// one as a blank (`slot` gives the text of slot k, 1..10, empty when free).
void listaSlot(PrintDocument& doc, Database& db, const char* tabella, int conteggio, const QString& titolo,
               const std::function<QString(const QByteArray&, int)>& slot)
{
    doc.text(titolo);
    doc.endLine();
    cammina(db, tabella, "Numero", conteggio, [&](const Recordset& rs) {
        intestazioneGruppo(doc, rs);
        const QByteArray dati = datiNonNulli(rs);
        // The slots are joined into one text, so they do not keep fixed columns: two used slots
        // are parted by one blank plus one for each free slot between them.
        QString riga = T(613) + QLatin1Char(' ');
        for (int k = 1; k <= kSlotGruppo; ++k) {
            const QString t = slot(dati, k);
            riga += t.isEmpty() ? QStringLiteral(" ") : t + QLatin1Char(' ');
        }
        doc.text(riga + QLatin1Char(' '));
        doc.endLine();
    });
}

}  // namespace

void Stampa_Principale(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice)
{
    esegui("FrmProgOr.Stampa_Principale", codice, [&](Database& db) {
        const Recordset g = Prima_Riga(db, "GenPO");
        // Governs the months and weeks printed below: when it is false their labels still appear,
        // but without values.
        const bool cambio = g.integer(QStringLiteral("NumMeseS")) != 0;
        const QString no = T(36) + QLatin1Char(' '), gruppi = no + T(151) + QLatin1Char(' ');
        const auto conta = [&](const QString& etichetta, const char* colonna) {
            doc.text(etichetta);
            doc.tab(33);
            doc.text(QStringLiteral(":") + g.text(QLatin1String(colonna)));
        };
        conta(no + T(111), "NumTotEnti");
        doc.endLine();
        conta(gruppi + T(257), "NumTotTecno");
        doc.tab(45);
        doc.text(T(750) + QStringLiteral(": ") + T(cambio ? 578 : 579));
        doc.endLine();
        conta(gruppi + T(127), "NumTotRonde");
        for (int i = 0; i < 2; ++i) {
            doc.tab(38 + 22 * i);
            doc.text(T(398 + i) + QStringLiteral(": "));
            // The months come from the model, while the other values of this page are read from
            // the database. A month outside 1 to 12 prints nothing after its label; month 3 takes
            // text 704.
            const int mese = m.aNumMeseOra[i];
            if (cambio && mese >= 1 && mese <= 12) doc.text(T(701 + mese));
        }
        doc.text(QStringLiteral(" "));
        doc.endLine();
        conta(gruppi + T(632), "NumCA");
        const auto sett = [&](const char* colonna) {
            // Null is tested before the conversion, because toInt would turn it into 0 and it
            // would then read as text 722.
            const QVariant v = g.field(QLatin1String(colonna));
            return v.isNull() ? QStringLiteral(": ") : T(v.toInt() == 0 ? 722 : 723);
        };
        doc.tab(cambio ? 38 : 40);
        doc.text(T(323) + QStringLiteral(": ") + (cambio ? sett("SettimanaS") : QString()));
        doc.tab(60);
        doc.text(T(323) + QStringLiteral(": ") + (cambio ? sett("SettimanaL") : QString()));
        doc.endLine();
        // Only a stored 1 counts; null and any other number select text 579 and add a blank line.
        const bool pasqua = g.integer(QStringLiteral("Stato1")) == 1 && !g.field(QStringLiteral("Stato1")).isNull();
        doc.tab(45);
        doc.text(T(751) + QStringLiteral(": ") + T(pasqua ? 578 : 579));
        doc.endLine();
        if (!pasqua) doc.endLine();
        doc.text(T(24) + QLatin1Char(' ') + T(274));
        doc.endLine();
        // No count of the model limits this list: every row of the table is printed.
        for (Recordset t = Righe(db, "Tipologia", {}, {}, QStringLiteral("NumTipologia")); !t.eof(); t.moveNext()) {
            doc.number(double(t.integer(QStringLiteral("NumTipologia"))));
            doc.text(t.text(QStringLiteral("Tipologia")));
            doc.endLine();
        }
    });
}

void Stampa_Enti(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int settori)
{
    esegui("FrmProgOr.Stampa_Enti", codice, [&](Database& db) {
        listaSettori(doc, db, "Ente", m.intNumEnti, T(111), T(715) + QLatin1Char(' '), settori);
        // The blank line parts this list from the one of Stampa_Tecno, which follows it on the
        // same tab.
        doc.endLine();
    });
}

void Stampa_Tecno(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice)
{
    esegui("FrmProgOr.Stampa_Tecno", codice, [&](Database& db) {
        listaSlot(doc, db, "Tecno", m.intNumTecno, T(257), [](const QByteArray& dati, int k) {
            // Each slot takes two bytes, slot 1 in bytes 1 and 2, slot 10 in bytes 19 and 20. Both
            // are read before the test for a free slot, so even a free one must have its two
            // bytes.
            const int b1 = bt(dati, 2 * k - 1), b2 = bt(dati, 2 * k);
            if (b1 & 128) return QString();
            return (b1 & 3 ? QStringLiteral("UR") : QStringLiteral("UC")) + indirizzoUscita(b1 & 3, b2);
        });
    });
}

void Stampa_CA(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice)
{
    esegui("FrmProgOr.Stampa_CA", codice, [&](Database& db) {
        listaSlot(doc, db, "CoAccessi", m.intNumCoAccessi, T(632), [](const QByteArray& dati, int k) {
            // One byte per slot here: bit 7 marks it free, bits 5-4 are the line and the low half
            // is the number, so 0x23 gives UR203.
            const int b = bt(dati, k);
            const int linea = (b >> 4) & 3;  // the line field of bits 5-4, as the line number 0..3
            if (b & 128) return QString();
            return (linea ? QStringLiteral("UR") : QStringLiteral("UC")) + QString::number(linea) + cifre(b & 15, 2);
        });
    });
}

void Stampa_Ronde(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int settori)
{
    esegui("FrmProgOr.Stampa_Ronde", codice, [&](Database& db) {
        listaSettori(doc, db, "Ronda", m.intNumRonde, T(127), QStringLiteral("Ronda "), settori);
    });
}

void Stampa_SetTipo(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice)
{
    esegui("FrmProgOr.Stampa_SetTipo", codice, [&](Database& db) {
        cammina(db, "SettimamaTipo", "NumeroEnte", m.intNumEnti, [&](const Recordset& rs) {
            intestazioneEnte(doc, db, int(rs.integer(QStringLiteral("NumeroEnte"))));
            // Null or short data end the whole routine, not just this entity, since nothing
            // catches the exception before esegui.
            settimana(doc, db, datiNonNulli(rs));
            doc.endLine();
        });
    });
}

void Stampa_Eccezioni(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice)
{
    esegui("FrmProgOr.Stampa_Eccezioni", codice, [&](Database& db) {
        cammina(db, "Eccezioni", "NumeroEnte", m.intNumEnti, [&](const Recordset& rs) {
            intestazioneEnte(doc, db, int(rs.integer(QStringLiteral("NumeroEnte"))));
            const QByteArray dati = rs.bytes(QStringLiteral("Dati"));
            // The size of the data also limits the loop, so short data give fewer exceptions
            // instead of an error. With 5 bytes, slots 0 and 1 are read and the last byte is left
            // out.
            for (int s = 0; s < kSlotEccezioni && 2 * s + 2 <= dati.size(); ++s) {
                const int b1 = quint8(dati[2 * s]), b2 = quint8(dati[2 * s + 1]);
                // 64 marks a free slot: as data it would be kind 2 with a day of 0.
                if (b1 == 64) continue;
                // Bits 6-5 of the first byte are the kind, and kind 2 has no day type to print.
                // For b1 = 0x2F and b2 = 0xC3 the kind is 1, the day type 3 and the date 15-12.
                const int tipo = (b1 >> 5) & 3;
                if (tipo != 2) doc.text(nomeTipologia(db, b2 & 15));
                doc.tab(18);
                doc.text(tipo == 0 ? T(68) : tipo == 1 ? T(70) : tipo == 2 ? T(71) : QString());
                doc.tab(38);
                doc.text(cifre(b1 & 31, 2) + QLatin1Char('-') + cifre(b2 >> 4, 2));
                doc.endLine();
            }
            doc.endLine();
        });
    });
}

void Stampa_Comandi(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int ente, int tipologia,
                    bool booStampaSeguito)
{
    esegui("FrmProgOr.Stampa_Comandi", codice, [&](Database& db) {
        Recordset orari = Righe(db, "OrariComandi", QStringLiteral("NumeroEnte = ? AND NumeroTipologia = ?"), {ente, tipologia});
        // Tested before the first write, so a missing schedule leaves the document as it was.
        if (orari.eof()) Fallisci(errori::kRiga, QStringLiteral("No schedule of entity %1, day type %2").arg(ente).arg(tipologia));
        doc.setFontSize(12);
        doc.setBold(true);
        if (!booStampaSeguito) {
            doc.text(T(715) + QLatin1Char(' '));
            doc.number(double(orari.integer(QStringLiteral("NumeroEnte"))));
            const QVariant n = cerca(db, "Ente", "Numero", ente, "Nomina");
            if (!n.isNull()) {
                doc.tab(12);
                doc.text(n.toString().trimmed());
            }
            doc.endLine();
            doc.setFontSize(10);
            doc.setBold(false);
            doc.endLine();
            doc.text(T(323) + QLatin1Char(' ') + T(269));
            doc.endLine();
            const Recordset sett = Righe(db, "SettimamaTipo", QStringLiteral("NumeroEnte = ?"), {ente});
            // The entity heading and the title of the week are already in the document at this
            // point, and they stay there when the routine ends here.
            if (sett.eof()) Fallisci(errori::kRiga, QStringLiteral("No week type of entity %1").arg(ente));
            settimana(doc, db, sett.bytes(QStringLiteral("Dati")));
        }
        // Set again because the block above went back to 10 points regular; when that block is
        // skipped, the values are already these.
        doc.setFontSize(12);
        doc.setBold(true);
        doc.endLine();
        const QVariant nt = cerca(db, "Tipologia", "NumTipologia", tipologia, "Tipologia");
        if (!nt.isNull()) {
            doc.tab(30);
            doc.text(nt.toString());
        }
        doc.endLine();
        doc.setFontSize(10);
        doc.setBold(false);
        // The packed schedule begins directly with the attribute bytes, hence 0.
        righeComandi(doc, db, orari.bytes(QStringLiteral("Dati")), 0, m);
        doc.endLine();
    });
}

void Stampa_Temporaneo(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int giorno)
{
    esegui("FrmProgOr.Stampa_Temporaneo", codice, [&](Database& db) {
        const Recordset rs = Righe(db, "Temporanei", QStringLiteral("NumeroGiorno = ?"), {giorno});
        if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("No temporary day %1").arg(giorno));
        const QByteArray dati = rs.bytes(QStringLiteral("Dati"));
        const int b1 = bt(dati, 1);
        // 255 marks a day not in use. The return comes before the font changes, so the document
        // keeps its settings as well as its lines.
        if (b1 == 255) return;
        const int b2 = bt(dati, 2);
        doc.setFontSize(12);
        doc.setBold(true);
        doc.text(T(428) + QLatin1Char(' '));
        doc.number(double(rs.integer(QStringLiteral("NumeroGiorno"))));
        doc.endLine();
        // The low five bits count entities from 0, so 0 is entity 1 and 31 is entity 32.
        const int ente = (b1 & 31) + 1;
        doc.text(T(715) + QLatin1Char(':'));
        const Recordset e = Righe(db, "Ente", QStringLiteral("Numero = ?"), {ente});
        // Without a row for the entity, the number from the packed data is printed and the name is
        // left out.
        doc.number(double(e.eof() ? ente : e.integer(QStringLiteral("Numero"))));
        if (!e.eof() && !e.field(QStringLiteral("Nomina")).isNull()) {
            doc.tab(12);
            doc.text(e.text(QStringLiteral("Nomina")));
        }
        doc.endLine();
        doc.text(T(45));
        doc.tab(8);
        // The first number has five bits over two bytes: bit 7 of b1 is worth 16 and the high half
        // of b2 gives the rest. With b1 = 0x82 and b2 = 0x9C the line reads 16 + 9 = 25 and 12,
        // for entity 3.
        doc.number((b1 & 128 ? 16 : 0) + (b2 >> 4));
        doc.text(QStringLiteral("-"));
        doc.number(b2 & 15);
        doc.endLine();
        doc.setFontSize(10);
        doc.setBold(false);
        // The two bytes unpacked above stand before the attribute bytes, which therefore start at
        // byte 3.
        righeComandi(doc, db, dati, 2, m);
        doc.endLine();
    });
}

PrintDocument Componi_StampaProgOr(const ImpiantoScelto& impianto, const SelezioneProgOr& s, const ProgrammaOrario& m,
                                   const QString& titolo)
{
    PrintDocument doc;
    const QString& codice = impianto.strCodiceImp;
    const int settori = Numero_Settori(Stato_Di(impianto));
    StampaIntestazione(doc, titolo, impianto.strNomeCliente, Indirizzo_Impianto(codice), s.strTab);
    switch (s.tab) {
    case 0: Stampa_Principale(doc, m, codice); break;
    case 1:
        Stampa_Enti(doc, m, codice, settori);
        Stampa_Tecno(doc, m, codice);
        break;
    case 2: Stampa_SetTipo(doc, m, codice); break;
    case 3: Stampa_Eccezioni(doc, m, codice); break;
    case 4:
        // 99 stands for every day type. The lists then share one entity heading: it goes with day
        // type 0, and t > 0 suppresses it for the others.
        if (s.intTipologiaSel != 99) {
            Stampa_Comandi(doc, m, codice, s.intEnteSel, s.intTipologiaSel, false);
        } else {
            for (int t = 0; t < kNumTipologie; ++t) Stampa_Comandi(doc, m, codice, s.intEnteSel, t, t > 0);
        }
        break;
    case 5:
        // Temporary days are numbered from 1, which leaves 0 free to mean that none is chosen.
        if (s.intGiornoTempSel != 0) {
            Stampa_Temporaneo(doc, m, codice, s.intGiornoTempSel);
        } else {
            for (int d = 1; d <= m.intNumMaxGiorni; ++d) Stampa_Temporaneo(doc, m, codice, d);
        }
        break;
    // Any other tab yields a document with the page header alone.
    default: break;
    }
    return doc;
}

bool Stampa_ProgOr(QWidget* finestra, const ImpiantoScelto& impianto, const SelezioneProgOr& s, const ProgrammaOrario& m)
{
    if (s.tab == 4 && s.intEnteSel == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(T(741));
        return false;
    }
    // A null window is accepted here and gives an empty title.
    const QString titolo = finestra ? finestra->windowTitle() : QString();
    return registro::Esegui_Stampa(finestra, QStringLiteral("FrmProgOr.MnuStampaP_Click"), [&] {
        return std::vector<PrintDocument>{Componi_StampaProgOr(impianto, s, m, titolo)};
    });
}
