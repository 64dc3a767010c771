#pragma once
// A wireless panel's programming for the whole transfers and the benchmarks: hand it (or a function that
// calls it) to PanelSimulator::reply. The central unit's node entry ("UP_NODO_IO" of node 0) is the caller's.

#include "families/pask/stores/StorePask.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <optional>

namespace testsupport {

// The memory of a wireless panel as the whole transfers reach it: the node entries of its devices, and every
// block kept by request, so that an upload returns what a download sent.
struct PannelloPask {
    QMap<QByteArray, QByteArray> blocchi;   // reply data by request (code and parameter bytes)
    QMap<int, QByteArray> nodi;             // "UP_NODO_IO" reply data of the devices, by node
    QList<QByteArray> utenti;               // the 13-byte user blocks, in the order they came
    QList<QByteArray> modem;                // the pieces of the communicator block
    QList<QByteArray> settimana;            // the "UP_PO_WEEK" replies

    static QByteArray b(int v) { return QByteArray(1, char(quint8(v))); }
    std::optional<QByteArray> operator()(const QByteArray& req)
    {
        const int c = quint8(req.at(0));
        const QByteArray dati = req.mid(1);
        const auto risposta = [&](const QByteArray& d) { return std::optional<QByteArray>(b(c) + d); };
        switch (c) {
        case 49: {
            const int n = quint8(req.at(1));
            if (n == 0) return std::nullopt;  // the central unit: the fixture's own entry
            return risposta(nodi.value(n, b(n) + QByteArray(5, '\0')));
        }
        case 84: blocchi[b(53)] = dati; return std::nullopt;
        case 85: blocchi[b(54)] = dati; return std::nullopt;
        case 97: blocchi[b(96) + dati.left(1)] = dati; return std::nullopt;
        case 82: blocchi[b(51) + dati.left(1)] = dati; return std::nullopt;
        case 151: blocchi[b(150) + dati.left(2)] = dati; return std::nullopt;
        case 90: blocchi[b(59) + dati.left(1)] = dati; return std::nullopt;
        case 93: blocchi[b(62) + dati.left(1)] = dati; return std::nullopt;
        case 66:
            if (quint8(dati.at(0)) == 1) modem.clear();
            modem << dati.mid(1);
            return std::nullopt;
        case 69:
            if (dati.size() == 14) utenti.clear();
            else utenti << dati;
            return std::nullopt;
        case 34: {
            const int n = quint8(req.at(1));
            return risposta(b(n < modem.size() ? 0x80 : 0) + modem.value(n - 1));
        }
        case 37: {
            const int i = quint8(req.at(1)) - 4;
            if (i >= utenti.size()) return std::nullopt;
            QByteArray u = utenti[i];
            if (i + 1 < utenti.size()) u[0] = char(quint8(u.at(0)) | 0x80);
            return risposta(u);
        }
        case 144: return risposta(settimana.value(quint8(req.at(1)) - 1));
        default:
            if (blocchi.contains(req)) return risposta(blocchi.value(req));
            break;
        }
        // What a panel holds before anything was sent to it.
        switch (c) {
        case 53: return risposta(QByteArray(12, '\0'));
        case 54: return risposta(QByteArray(40, ' '));
        case 150: return risposta(dati.left(2) + "Nome      ");
        case 96: case 51: return risposta(dati.left(1) + "vuoto");
        case 59: case 62: return risposta(req.right(1) + "vuoto");
        default: return std::nullopt;
        }
    }
};

// Installation `codice` (its database made, model `modello`) with two areas, the central unit, an input device
// of two inputs on node 3, a keypad on node 120 and two users, and `pannello` holding the devices' entries and
// a week programme of three pieces: the panel's own blocks come from a whole download. False when the areas
// could not be stored.
inline bool Prepara_PannelloPask(const QString& codice, const QString& modello, PannelloPask& pannello)
{
    if (!PaskDbAreaSaveSize(codice, 2)) return false;
    StatoArchivi(Stato_Selezione()).intMaxSettori = 2;  // as the card shows the installation
    platform::db::Database db(Percorso_Impianto(codice));
    db.execute("UPDATE Settori SET Nomina = 'Casa' WHERE Num_Settore = 1");
    db.execute("UPDATE Settori SET Nomina = 'Box' WHERE Num_Settore = 2");
    db.execute("UPDATE Nodo_IO SET DevDesc = 'Centrale' WHERE Seriale = 0 AND Nodo = 0");
    // The communicator block as an earlier upload kept it: a download sends none before one.
    db.execute("UPDATE Modem SET Blocco_Modem = ?", {QByteArray(modello == QLatin1String("Pasq") ? 1290 : 1246, '\0')});
    db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, "
               "OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 3, 3, 2, 1, '1.0', '', 'Sensore', 2, 0, 0, 0, 0, 0)");
    for (int i = 1; i <= 2; ++i)
        db.execute("INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, "
                   "Settori, InpProg, AuxType, AuxParam, Gong, Pulse, NOC, WorkSwitch, Working, InpIsOn, AlarmIsOn, "
                   "AlarmWasOn, TamperIsOn, TamperWasOn, Codici, Note) VALUES (1, 3, 3, 2, 1, ?, 1, 'IR03', ?, "
                   "'010000000', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255, '')",
                   {i, QStringLiteral("Porta%1").arg(i)});
    db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, "
               "OutNum, ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 120, 120, 4, 1, '1.0', '', 'Ingresso', 0, 0, 0, 0, 0, 0)");
    for (const QVariantList& u : {QVariantList{4, "ANNA", 1, "010000000"}, QVariantList{6, "BRUNO", 0, "001000000"}})
        db.execute("INSERT INTO Chiavi (UsrCode, UsrNoun, UsrOn, UsrArea, UsrLevel, UsrPar1, UsrPar2, UsrPar3) "
                   "VALUES (?, ?, ?, ?, 0, 0, 0, 0)", u);
    pannello.nodi[3] = QByteArray::fromHex("032101000200");
    pannello.nodi[120] = QByteArray::fromHex("784101000000");
    const auto b = PannelloPask::b;
    pannello.settimana = {b(0x80) + QByteArray(40, 'a'), b(0x80) + QByteArray(40, 'b'), b(0) + QByteArray(20, 'c')};
    return true;
}

}  // namespace testsupport
