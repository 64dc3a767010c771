// Device objects added to or removed from a line whole, so that the node list, the device's own rows and the
// configuration counters never disagree after a failure part way.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

using namespace pask;

namespace {

// Adds or removes one device in a single transaction, with every step working on the one Database
// that Esegui hands over, so a Fallisci at any step undoes the steps before it. tabella_classe is
// the gate of both operations: a class it answers with nullptr is refused before a row is touched.
// The class counter moves last, by 1 or by -1.
const char* tabella_classe(qint16 classe)
{
    switch (classe) {
    case cdIngresso: return "Zone";
    case cdUscita: return "Uscite";
    case cdTastiera: return "Tastiere";
    case cdTelecomando: return "Telecomandi";
    default: return nullptr;
    }
}

}  // namespace

bool PaskDbObjectAdd(const QString& codice, const PaskImmagini& img, const PaskNodoRec& nodo,
                     const PaskTastieraRec& tastiera, const PaskTelecomandoRec& telecomando)
{
    return Esegui("PaskDbObjectAdd", codice, true, [&](Database& db) {
        if (!tabella_classe(nodo.DevClass)) Fallisci(13, QStringLiteral("Device class %1 cannot be added").arg(nodo.DevClass));
        NodoAddDb(db, nodo);
        bool righe = true;
        switch (nodo.DevClass) {
        case cdIngresso: righe = InputAddImageDb(db, img, nodo.Seriale, nodo.Nodo); break;
        // An output device with OutNum 0 or less passes without any Uscite row; an input device
        // has no such exemption.
        case cdUscita: righe = nodo.OutNum <= 0 || OutputAddImageDb(db, img, nodo.Seriale, nodo.Nodo); break;
        // The row takes line and node from the keypad record itself, so the caller must have set
        // them equal to those of nodo.
        case cdTastiera: TastieraAddDb(db, tastiera); break;
        // Only cdTelecomando can get here; a class added to tabella_classe needs its own case.
        default: TelecomandoAddDb(db, telecomando); break;
        }
        if (!righe) Fallisci(3021, QStringLiteral("Node %1 counts no rows to add").arg(nodo.Nodo));
        if (!ConfSpostaDb(db, nodo.DevClass, nodo.Seriale, 1))
            Fallisci(3021, QStringLiteral("Configurazione has no row for line %1").arg(nodo.Seriale));
    });
}

bool PaskDbObjectDelete(const QString& codice, qint16 linea, qint16 nodo, qint16 classe)
{
    return Esegui("PaskDbObjectDelete", codice, true, [&](Database& db) {
        const char* tabella = tabella_classe(classe);
        if (!tabella) Fallisci(13, QStringLiteral("Device class %1 cannot be removed").arg(classe));
        Cancella_Righe(db, tabella, linea, nodo, false);
        Cancella_Righe(db, "Nodo_IO", linea, nodo, false);
        if (!ConfSpostaDb(db, classe, linea, -1)) Fallisci(3021, QStringLiteral("Configurazione has no row for line %1").arg(linea));
    });
}
