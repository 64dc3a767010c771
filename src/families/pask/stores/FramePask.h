#pragma once
// The frame of the wireless store, for its own sources and the block codec: the general frame of a store's
// call (storage/AccessoDb.h) and the rows of the wireless devices. The `...Db` functions work on a database
// the caller holds, so that a codec can run several of them in one transaction.

#include "families/pask/stores/RecordPask.h"

#include "common/LogErrore.h"
#include "storage/AccessoDb.h"

#include <algorithm>
#include <array>
#include <functional>

namespace pask {

// The general frame of a store's database call (storage/AccessoDb.h), under the names the wireless stores use.
using accessodb::Database;
using accessodb::EseguiAnagrafe;
using accessodb::Esegui;
using accessodb::Fallisci;
using accessodb::Imposta;
using accessodb::Int16;
using accessodb::Int32;
using accessodb::Recordset;
using accessodb::Righe;
using accessodb::Testo;

// The rows of one device.
Recordset Righe_Nodo(Database& db, const char* tabella, qint16 linea, qint16 nodo);
// Removes the rows of one device, or with `tutti` those of every device (lines above 0).
void Cancella_Righe(Database& db, const char* tabella, qint16 linea, qint16 nodo, bool tutti);
// `InpNum` or `OutNum` of the node row (0 without one).
qint16 Conteggio_Nodo(Database& db, qint16 linea, qint16 nodo, const char* colonna);

// Fills `r` field by field in record order, so a failure part way leaves the fields read so far.
void Leggi_Nodo(const Recordset& rs, PaskNodoRec& r);
void Scrivi_Nodo(Recordset& rs, const PaskNodoRec& r);
PaskNodoRec NodoGetDb(Database& db, qint16 linea, qint16 nodo);
[[nodiscard]] bool NodoEditDescDb(Database& db, qint16 linea, qint16 nodo, const QString& testo, bool rigaDispositivo);
[[nodiscard]] bool InputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);
[[nodiscard]] bool OutputEditDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice, const QString& nome);
QString InputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice);
QString OutputGetDescDb(Database& db, qint16 linea, qint16 nodo, qint16 indice);
QString NodoGetDescDb(Database& db, qint16 linea, qint16 nodo);

// The area image and count on a held database (see PaskDbAreaGetImage and the others).
qint16 AreaGetSizeDb(Database& db);
[[nodiscard]] qint16 AreaGetImageDb(Database& db, PaskImmagini& img);
[[nodiscard]] bool AreaSaveSizeDb(Database& db, qint16 conteggio);
[[nodiscard]] bool AreaSaveImageDb(Database& db, const PaskImmagini& img);

// The rows of one device's inputs (`Zone`) or outputs (`Uscite`) and their image: `conteggio` names the node
// row's count (`InpNum`, `OutNum`), `leggi` fills an entry from a row, `scrivi` writes an entry over a row (every
// column but line and node, the name only when asked).
template <class Rec>
struct TabellaImmagine {
    const char* tabella;
    const char* conteggio;
    void (*leggi)(const Recordset&, Rec&);
    void (*scrivi)(Recordset&, const Rec&, bool nome);
};

// Entry i from the device's i-th row while i is below the count and 4: the entries loaded (0 on failure, with
// the entries read so far left in the image). Fewer rows than the node row counts is logged as a failure, and
// the entries beyond them are not loaded: a caller shows and saves only what came back.
template <class Rec>
[[nodiscard]] std::optional<qint16> Carica_Immagine(const char* nome, const QString& codice, qint16 linea, qint16 nodo,
                                     const TabellaImmagine<Rec>& t, std::array<Rec, 4>& img)
{
    qint16 caricati = 0;
    int contati = 0;
    const bool ok = Esegui(nome, codice, false, [&](Database& db) {
        contati = std::min<int>(Conteggio_Nodo(db, linea, nodo, t.conteggio), 4);
        for (Recordset rs = Righe_Nodo(db, t.tabella, linea, nodo); !rs.eof() && caricati < contati; rs.moveNext(), ++caricati)
            t.leggi(rs, img[caricati]);
    });
    if (ok && caricati < contati)
        Scrivi_LogErrore(QString::fromLatin1(nome), 3021, QStringLiteral("%1 holds %2 of the %3 rows of node %4 on line %5")
                                                             .arg(QLatin1String(t.tabella)).arg(caricati).arg(contati).arg(nodo).arg(linea));
    if (!ok) return std::nullopt;
    return caricati;
}

// The device's rows by position on a held database: `aggiungi` appends min(count, 4) rows from the entries
// (their line and node from the entries), otherwise the rows are overwritten from entry 0 on. False without a
// count; a device with fewer rows than its count fails (thrown, so the caller's transaction writes nothing).
template <class Rec>
[[nodiscard]] bool Salva_ImmagineDb(Database& db, qint16 linea, qint16 nodo, const TabellaImmagine<Rec>& t,
                                    const std::array<Rec, 4>& img, bool aggiungi, bool conNome)
{
    const int limite = std::min<int>(Conteggio_Nodo(db, linea, nodo, t.conteggio), 4);
    if (limite <= 0) return false;
    Recordset rs = Righe_Nodo(db, t.tabella, linea, nodo);
    for (int i = 0; i < limite; ++i) {
        if (aggiungi) {
            rs.addNew();
            Imposta(rs, "Seriale", img[i].Seriale);
            Imposta(rs, "Nodo", img[i].Nodo);
        } else {
            if (rs.eof())
                Fallisci(3021, QStringLiteral("%1 holds %2 of the %3 rows of node %4 on line %5")
                                   .arg(QLatin1String(t.tabella)).arg(i).arg(limite).arg(nodo).arg(linea));
            rs.edit();
        }
        t.scrivi(rs, img[i], conNome);
        rs.update();
        if (!aggiungi) rs.moveNext();
    }
    return true;
}

// The same in a call of its own.
template <class Rec>
[[nodiscard]] bool Salva_Immagine(const char* nome, const QString& codice, qint16 linea, qint16 nodo, const TabellaImmagine<Rec>& t,
                    const std::array<Rec, 4>& img, bool aggiungi, bool conNome)
{
    bool scritto = false;
    const bool ok = Esegui(nome, codice, true,
                           [&](Database& db) { scritto = Salva_ImmagineDb(db, linea, nodo, t, img, aggiungi, conNome); });
    return ok && scritto;
}

// The writes of a device added or removed whole, on a held database (see PaskDbObjectAdd): the node row, the
// rows of its inputs or outputs from the images (false when the node row counts none), its keypad or
// remote-control row, and a class counter of `Configurazione` moved by `delta` (false when the line has no row).
void NodoAddDb(Database& db, const PaskNodoRec& nodo);
[[nodiscard]] bool InputAddImageDb(Database& db, const PaskImmagini& img, qint16 linea, qint16 nodo);
[[nodiscard]] bool OutputAddImageDb(Database& db, const PaskImmagini& img, qint16 linea, qint16 nodo);
void TastieraAddDb(Database& db, const PaskTastieraRec& tastiera);
void TelecomandoAddDb(Database& db, const PaskTelecomandoRec& telecomando);
[[nodiscard]] bool ConfSpostaDb(Database& db, qint16 classe, qint16 linea, int delta);

}  // namespace pask
