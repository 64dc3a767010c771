/*
 * Translates between the panel's replies and the installation's stored rows for the node list, the
 * areas and the names, and reads the area states. An upload first checks the reply's length and,
 * where the reply carries one, its address; it then stores everything in one database operation,
 * and the area block is also stamped with its date. A download reads the rows and builds the
 * payload without stamping anything. Shared helpers turn a failure inside the database work into
 * an error text in the result. The blocks for inputs, outputs, keypads and remote controls are
 * answered with a logged refusal.
 */
#include "families/pask/codecs/BloccoPask.h"

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

#include "codecs/structure/Tracciato.h"

#include "common/LogErrore.h"

#include <algorithm>

using namespace pask;

namespace t = codec::tracciato;

namespace {

// The node list entry after its node byte: class and type, the version, the inputs and outputs.
const t::Bit kClasseTipo[] = {{"DevClass", 4, 4}, {"DevType", 0, 4}};
// The first byte holds the class in its high four bits and the type in its low four: 0x23 is class
// 2, type 3. The order of the fields is their order in the reply.
const t::Campo kCampiNodo[] = {t::Bits(kClasseTipo), t::VersioneDoppia("Versione"), t::Byte("InpNum"), t::Byte("OutNum")};
const t::Tracciato kNodo{"Nodo_IO", kCampiNodo, kModelliBlocchiPask};

// An area's name in the area-name block, as the store's area record holds it.
const t::Campo kCampiNomeArea[] = {t::Latino("Nomina", 10)};
const t::Tracciato kNomeArea{"Settori", kCampiNomeArea, kModelliBlocchiPask};
const t::Membro<PaskAreaRec> kMembriArea[] = {{"Nomina", nullptr, &PaskAreaRec::Nomina}};

constexpr int kAreeBlocco = 4;  // areas the panel's blocks carry
constexpr int kNome = 10;
// Area times in seconds. The index is the code that travels in the block (30 seconds is code 3),
// so the order of the entries must not change.
constexpr qint16 kTempi[] = {0, 5, 10, 30, 60, 90};

// Positions count from 1. The caller must have checked the length, since nothing is checked here.
int at(const QByteArray& r, int pos) { return static_cast<unsigned char>(r.at(pos - 1)); }
char car(int v) { return static_cast<char>(static_cast<unsigned char>(v)); }

// Takes exactly 10 characters and keeps the blanks that fill a short name.
QString nome_letto(const QByteArray& r, int pos) { return QString::fromLatin1(r.mid(pos - 1, kNome)); }

// A reply that the parser cannot take: logged, nothing stored.
template <class R>
R rifiuta(const char* nome, const QString& perche)
{
    Scrivi_LogErrore(QString::fromLatin1(nome), 9, perche);
    R r;
    r.errore = perche;
    return r;
}

// Refuses a block by name, through the same log and error path as a malformed reply.
template <class R>
R layout_ignoto(const char* nome, const char* blocco)
{
    return rifiuta<R>(nome, QStringLiteral("The layout of the %1 is not known in this build: nothing is stored or sent")
                                .arg(QLatin1String(blocco)));
}

// The upload stamp of a stored block.
void timbra_carico(RisultatoCarico& out, const QString& codice, const QString& sezione)
{
    // The block counts as stored even if the stamp below fails; then only the date is missing from
    // the result.
    out.ok = out.salvato = true;
    // The node list and the names pass an empty section, because they keep no upload date.
    if (sezione.isEmpty()) return;
    PaskDateRec d = PaskDateNew();
    d.DateUp = Adesso_Pask();
    if (PaskDbPlantSaveDate(codice, sezione, d)) out.strDataCarico = d.DateUp;
}

// The body reports a failure through Fallisci, not through a return value. The stamp is written
// only after the database work has succeeded, so a failed upload never gets a new date.
template <class R, class F>
R esegui_carico(const char* nome, const QString& codice, const QString& sezione, F&& corpo)
{
    R out;
    if (Esegui(nome, codice, true, [&](Database& db) { corpo(db); })) timbra_carico(out, codice, sezione);
    else out.errore = QStringLiteral("The block could not be stored (see the error log)");
    return out;
}

// The payload is built in a local buffer and handed over only on success, so a body that fails
// halfway leaves no partial payload in the result.
RisultatoScarico esegui_scarico(const char* nome, const QString& codice, const std::function<void(Database&, QByteArray&)>& corpo)
{
    RisultatoScarico out;
    QByteArray dati;
    if (Esegui(nome, codice, false, [&](Database& db) { corpo(db, dati); })) {
        out.ok = true;
        out.dati = dati;
    } else {
        out.errore = QStringLiteral("The payload could not be built (see the error log)");
    }
    return out;
}

// The node byte a line and node travel under: 0 for the central unit, the node for a device of line 1.
bool nodo_valido(qint16 linea, qint16 nodo) { return (linea == 0 && nodo == 0) || (linea == 1 && nodo > 0 && nodo <= 255); }

}  // namespace

// A code outside 0 to 5 gives 0 seconds.
qint16 Tempo_Area(int codice) { return codice >= 0 && codice < 6 ? kTempi[codice] : qint16(0); }

// Looks for an exact match: 30 gives 3, while a time that is not in the table, such as 45, gives 0
// like no time at all.
int Codice_Tempo_Area(qint16 secondi)
{
    const auto* p = std::find(std::begin(kTempi), std::end(kTempi), secondi);
    return p == std::end(kTempi) ? 0 : int(p - std::begin(kTempi));
}

// ---- node list

RisultatoNodoPask PaskUpNodoIO(const QString& codice, qint16 linea, qint16 nodo, const QByteArray& r)
{
    constexpr const char* kNomeLog = "PaskUpNodoIO";
    // One node byte comes before the node record.
    if (r.size() < 1 + kNodo.dimensione)
        return rifiuta<RisultatoNodoPask>(kNomeLog, QStringLiteral("The reply has %1 bytes, %2 are needed").arg(r.size()).arg(1 + kNodo.dimensione));
    const int n = at(r, 1);
    if (n != nodo || (n > 0 ? 1 : 0) != linea)
        return rifiuta<RisultatoNodoPask>(kNomeLog, QStringLiteral("The reply is for node %1, not line %2 node %3").arg(n).arg(linea).arg(nodo));
    // Class and type share this byte, so 0 means that neither is set and no device is there.
    if (at(r, 2) == 0) {
        // An empty slot: the node goes with its inputs, outputs and device row.
        RisultatoNodoPask out;
        out.vuoto = true;
        // All deletions run in one operation, and `salvato` alone tells whether they succeeded.
        out.salvato = Esegui(kNomeLog, codice, true, [&](Database& db) {
            Cancella_Righe(db, "Zone", linea, nodo, false);
            Cancella_Righe(db, "Uscite", linea, nodo, false);
            // Removes the row found for this node; a table without one is skipped.
            for (const char* t : {"Tastiere", "Telecomandi", "Nodo_IO"})
                if (Recordset rs = Righe_Nodo(db, t, linea, nodo); !rs.eof()) rs.remove();
        });
        return out;
    }
    return esegui_carico<RisultatoNodoPask>(kNomeLog, codice, QString(), [&](Database& db) {
        Recordset rs = Righe_Nodo(db, "Nodo_IO", linea, nodo);
        PaskNodoRec rec = PaskNodoNew();
        if (rs.eof()) {
            // A new row gets its address here, because the record read from the reply starts after
            // the node byte.
            rec.Seriale = linea, rec.Nodo = nodo, rec.DevSlot = 0;
            rs.addNew();
        } else {
            // The stored values are loaded first so that the fields missing from the reply survive
            // the full write below.
            Leggi_Nodo(rs, rec);
            rs.edit();
        }
        Scrivi_Nodo(rs, rec);
        // Must come after the full write: in the opposite order the old class, type, version and
        // counts would replace those just received. Reading starts at position 2, past the node
        // byte.
        t::Leggi_Record(kNodo, r, 2, rs);
        rs.update();
    });
}

// ---- areas

RisultatoCarico PaskUpSettori(const QString& codice, PaskImmagini& immagini, const QByteArray& r)
{
    constexpr const char* kNomeLog = "PaskUpSettori";
    // Four leading bytes, then four codes for Tempo_E (positions 5 to 8) and four for Tempo_O (9
    // to 12).
    if (r.size() < 12)
        return rifiuta<RisultatoCarico>(kNomeLog, QStringLiteral("The reply has %1 bytes, 12 are needed").arg(r.size()));
    // A larger count is cut to 4, the number of areas for which the block has times.
    const int n = std::min(at(r, 2), kAreeBlocco);
    return esegui_carico<RisultatoCarico>(kNomeLog, codice, QStringLiteral("Settori"), [&](Database& db) {
        // The count is stored before the areas are loaded, as the load below must return exactly
        // this many.
        if (!AreaSaveSizeDb(db, static_cast<qint16>(n))) Fallisci(3021, QStringLiteral("Centrale has no row"));
        // Loaded with the new count, so that the columns the block does not carry are written back as stored.
        if (AreaGetImageDb(db, immagini) != n) Fallisci(3021, QStringLiteral("The area count did not read back as written"));
        auto& img = immagini.aPaskArea;
        const int modi = at(r, 3);
        for (int i = 0; i < n; ++i) {
            PaskAreaRec& a = img[i];
            a.Num_Settore = static_cast<qint16>(i + 1);
            // Bit i selects program 1 and bit i + 4 program 2; with both set, 1 wins. For example
            // 0x21 gives area 1 program 1, area 2 program 2 and the others 0.
            a.Prog = (modi >> i) & 1 ? 1 : (modi >> (i + 4)) & 1 ? 2 : 0;
            a.Tempo_E = Tempo_Area(at(r, 5 + i));
            a.Tempo_O = Tempo_Area(at(r, 9 + i));
        }
        // With a count of 0 only the count itself is stored.
        if (n > 0 && !AreaSaveImageDb(db, immagini)) Fallisci(3021, QStringLiteral("The areas could not be written"));
    });
}

RisultatoScarico PaskDownSettori(const QString& codice, PaskImmagini& immagini)
{
    RisultatoScarico out = esegui_scarico("PaskDownSettori", codice, [&immagini](Database& db, QByteArray& dati) {
        const int n = std::min<int>(AreaGetImageDb(db, immagini), kAreeBlocco);
        if (n <= 0) Fallisci(9, QStringLiteral("The installation has no areas: there is no area block to send"));
        const auto& img = immagini.aPaskArea;
        int modi = 0;
        for (int i = 0; i < n; ++i) {
            // The reverse of the upload: an area with any other program sets no bit.
            if (img[i].Prog == 1) modi |= 1 << i;
            else if (img[i].Prog == 2) modi |= 1 << (i + 4);
        }
        // A mask of the areas in use: 3 areas give 7. The upload does not read this byte back.
        dati += car((1 << n) - 1);
        dati += car(n);
        dati += car(modi);
        dati += car(0);
        // Both groups have four entries whatever the count, with 0 for unused areas, so the
        // payload is always 12 bytes and the second group starts at position 9.
        for (int i = 0; i < kAreeBlocco; ++i) dati += car(i < n ? Codice_Tempo_Area(img[i].Tempo_E) : 0);
        for (int i = 0; i < kAreeBlocco; ++i) dati += car(i < n ? Codice_Tempo_Area(img[i].Tempo_O) : 0);
    });
    return out;
}

bool Timbra_ScaricoSettoriPask(const QString& codice)
{
    // Kept apart from building the payload, which by itself records no download. Only the download
    // date is set on the new record.
    PaskDateRec d = PaskDateNew();
    d.DateDown = Adesso_Pask();
    return PaskDbPlantSaveDate(codice, QStringLiteral("Settori"), d);
}

RisultatoCarico PaskUpSettoriDesc(const QString& codice, PaskImmagini& immagini, const QByteArray& r)
{
    constexpr const char* kNomeLog = "PaskUpSettoriDesc";
    // The reply has to hold four names even when fewer areas are stored.
    if (r.size() < kAreeBlocco * kNomeArea.dimensione)
        return rifiuta<RisultatoCarico>(kNomeLog, QStringLiteral("The reply has %1 bytes, %2 are needed")
                                                      .arg(r.size())
                                                      .arg(kAreeBlocco * kNomeArea.dimensione));
    return esegui_carico<RisultatoCarico>(kNomeLog, codice, QString(), [&](Database& db) {
        const int n = std::min<int>(AreaGetImageDb(db, immagini), kAreeBlocco);
        // Without areas the reply is accepted and nothing is written.
        if (n <= 0) return;
        auto& img = immagini.aPaskArea;
        for (int i = 0; i < n; ++i) {
            t::Membri<PaskAreaRec> area(img[i], kMembriArea);
            // Names follow each other without gaps: the third starts at 1 + 2 x 10 = 21. Only the
            // name changes in the loaded area, so saving the images keeps its program and times.
            t::Leggi_Record(kNomeArea, r, 1 + i * kNomeArea.dimensione, area);
        }
        if (!AreaSaveImageDb(db, immagini)) Fallisci(3021, QStringLiteral("The area names could not be written"));
    });
}

RisultatoScarico PaskDownSettoriDesc(const QString& codice, PaskImmagini& immagini)
{
    return esegui_scarico("PaskDownSettoriDesc", codice, [&immagini](Database& db, QByteArray& dati) {
        // Unlike the area block, an installation without areas does not fail here: it gives four
        // blank names.
        const int n = std::min<int>(AreaGetImageDb(db, immagini), kAreeBlocco);
        const auto& img = immagini.aPaskArea;
        for (int i = 0; i < kAreeBlocco; ++i) {
            PaskAreaRec a = i < n ? img[i] : PaskAreaRec{};  // blanks for the areas beyond the count
            t::Scrivi_Record(kNomeArea, t::Membri<PaskAreaRec>(a, kMembriArea), dati);
        }
    });
}

// ---- names

namespace {

enum class Bersaglio { Nessuno, Nodo, Ingresso, Uscita };
// What a name belongs to: the node itself or one of its inputs or outputs. As built by default it
// designates nothing.
struct Nome {
    Bersaglio cosa = Bersaglio::Nessuno;
    qint16 indice = 0;  // InpIndex or OutIndex
};

// What a name index designates on a node.
Nome designato(Database& db, qint16 linea, qint16 nodo, qint16 indice)
{
    // The central unit has a fixed order: 0 is the unit, 1 to 3 its outputs, 4 and 5 its inputs 1
    // and 2 (index 5 gives 5 - 3 = 2).
    if (linea == 0 && nodo == 0) {
        if (indice == 0) return {Bersaglio::Nodo, 0};
        if (indice >= 1 && indice <= 3) return {Bersaglio::Uscita, indice};
        if (indice == 4 || indice == 5) return {Bersaglio::Ingresso, qint16(indice - 3)};
        return {};
    }
    if (linea != 1) return {};
    // For a device the meaning of an index depends on its stored class, so the node list has to be
    // stored before the names.
    const PaskNodoRec n = NodoGetDb(db, linea, nodo);
    switch (n.DevClass) {
    case cdIngresso:
        // Indexes count from 0 and stored inputs from 1. A device with 2 inputs takes indexes 0
        // and 1, and no device takes more than 3 names.
        if (indice >= 0 && indice < std::min<int>(n.InpNum, 3)) return {Bersaglio::Ingresso, qint16(indice + 1)};
        return {};
    case cdUscita: return indice == 0 ? Nome{Bersaglio::Uscita, 1} : Nome{};
    // These devices have a single name, kept with the node and not with an input or output.
    case cdTastiera:
    case cdTelecomando: return indice == 0 ? Nome{Bersaglio::Nodo, 0} : Nome{};
    default: return {};
    }
}

}  // namespace

RisultatoCarico PaskUpDevName(const QString& codice, qint16 nodo, qint16 indice, const QByteArray& r)
{
    constexpr const char* kNomeLog = "PaskUpDevName";
    if (r.size() < 2 + kNome)
        return rifiuta<RisultatoCarico>(kNomeLog, QStringLiteral("The reply has %1 bytes, 12 are needed").arg(r.size()));
    // The reply repeats the node and the index asked for. A mismatch means that it answers another
    // request, and its name would land on the wrong device.
    if (at(r, 1) != nodo || at(r, 2) != indice)
        return rifiuta<RisultatoCarico>(kNomeLog, QStringLiteral("The reply is for node %1 name %2, not node %3 name %4")
                                                      .arg(at(r, 1)).arg(at(r, 2)).arg(nodo).arg(indice));
    const qint16 linea = nodo > 0 ? 1 : 0;
    const QString nome = nome_letto(r, 3);
    // Tells a name that was written from one that found no target, as the database work succeeds
    // in both cases.
    bool scritto = false;
    RisultatoCarico out = esegui_carico<RisultatoCarico>(kNomeLog, codice, QString(), [&](Database& db) {
        const Nome n = designato(db, linea, nodo, indice);
        switch (n.cosa) {
        case Bersaglio::Nodo: scritto = NodoEditDescDb(db, linea, nodo, nome, true); break;
        case Bersaglio::Ingresso: scritto = InputEditDescDb(db, linea, nodo, n.indice, nome); break;
        case Bersaglio::Uscita: scritto = OutputEditDescDb(db, linea, nodo, n.indice, nome); break;
        case Bersaglio::Nessuno: break;
        }
    });
    if (out.ok && !scritto) {
        // Clears the success already recorded, so that the caller does not take an unplaced name
        // as stored.
        out = {};
        out.errore = QStringLiteral("Name %1 of node %2 designates nothing stored").arg(indice).arg(nodo);
        Scrivi_LogErrore(QString::fromLatin1(kNomeLog), 9, out.errore);
    }
    return out;
}

RisultatoScarico PaskDownDevName(const QString& codice, qint16 linea, qint16 nodo, qint16 indice)
{
    // Node and index travel in one byte each, so larger values would be cut and point to something
    // else.
    if (!nodo_valido(linea, nodo) || indice < 0 || indice > 255)
        return rifiuta<RisultatoScarico>("PaskDownDevName", QStringLiteral("Line %1 node %2 name %3 cannot travel").arg(linea).arg(nodo).arg(indice));
    return esegui_scarico("PaskDownDevName", codice, [&](Database& db, QByteArray& dati) {
        // An index that designates nothing still gives a full payload of 12 bytes, with a blank
        // name.
        const Nome n = designato(db, linea, nodo, indice);
        QString nome;
        switch (n.cosa) {
        case Bersaglio::Nodo: nome = NodoGetDescDb(db, linea, nodo); break;
        case Bersaglio::Ingresso: nome = InputGetDescDb(db, linea, nodo, n.indice); break;
        case Bersaglio::Uscita: nome = OutputGetDescDb(db, linea, nodo, n.indice); break;
        case Bersaglio::Nessuno: break;
        }
        dati += car(nodo);
        dati += car(indice);
        dati += codec::frame::Nome_Fisso(nome, kNome);  // cut to 10 characters and filled with blanks
    });
}

// ---- refused blocks

RisultatoCarico PaskUpZoneGlo(const QString&, qint16, qint16, const QByteArray&, bool, bool)
{
    // The arguments are ignored and no database is opened: the caller gets the error text and the
    // log an entry. The other refused blocks below work the same way.
    return layout_ignoto<RisultatoCarico>("PaskUpZoneGlo", "node block");
}
RisultatoCarico PaskUpUscite(const QString&, qint16, qint16, const QByteArray&, bool)
{
    return layout_ignoto<RisultatoCarico>("PaskUpUscite", "node block");
}
RisultatoScarico PaskDownZoneGlo(const QString&, qint16, qint16)
{
    return layout_ignoto<RisultatoScarico>("PaskDownZoneGlo", "node block");
}
RisultatoCarico PaskUpTastiera(const QString&, qint16, qint16, const QByteArray&)
{
    return layout_ignoto<RisultatoCarico>("PaskUpTastiera", "keypad block");
}
RisultatoScarico PaskDownTastiera(const QString&, qint16, qint16)
{
    return layout_ignoto<RisultatoScarico>("PaskDownTastiera", "keypad block");
}
RisultatoCarico PaskUpTelecomando(const QString&, qint16, qint16, const QByteArray&)
{
    return layout_ignoto<RisultatoCarico>("PaskUpTelecomando", "remote-control block");
}
RisultatoScarico PaskDownTelecomando(const QString&, qint16, qint16)
{
    return layout_ignoto<RisultatoScarico>("PaskDownTelecomando", "remote-control block");
}

// ---- area states

std::optional<bool> PaskUpStatoSettori(const QString& codice, const QByteArray& r, bool memorizza)
{
    // The whole reply is required, although only its first four bytes are used here.
    if (r.size() < 21) {
        Scrivi_LogErrore(QStringLiteral("PaskUpStatoSettori"), 9,
                         QStringLiteral("The area states have %1 bytes, 21 are needed").arg(r.size()));
        return std::nullopt;
    }
    // One byte per area, any value but 0 setting the area's bit: bytes 0, 5, 0, 1 give 2 + 8 = 10.
    qint16 maschera = 0;
    for (int i = 0; i < kAreeBlocco; ++i)
        if (at(r, i + 1) != 0) maschera = static_cast<qint16>(maschera | (1 << i));
    // States that could not be stored are not reported: the live status shows what is stored.
    if (memorizza && !PaskDbAreaSaveStato(codice, QString(), maschera)) return std::nullopt;
    // True when at least one area is set. No value means failure, which the caller must not read
    // as "no area set".
    return maschera != 0;
}
