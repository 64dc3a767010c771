#pragma once
// The live status of a Dorvo panel without widgets: the node-record replies of the status requests and their
// decoder, the payloads of the live commands, and the four status uploads that write the status columns of
// the installation database (Zone.InAllarme, InManomiss, Aperto, Incluso, Uscite.Stato_Uscita,
// Nodo_IO.Stato_IO, Settori.Stato). The live-status window, the status poll and the tests call them.
//
// An upload applies its replies only when every request of it was answered and decoded: then all its
// writes land in one transaction. A reply that cannot be read stores nothing.

#include "families/CaricoStato.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// One node record of a status reply.
struct StatoNodoRec {
    quint8 Seriale = 0;              // bus line, 0 the central unit
    quint8 Nodo = 0;                 // node on the line, 0..15
    qint16 NumPunti = 0;             // valid flags: 3, 4, 6, 8 or 11; 0 for a record of kind 3
    std::array<bool, 12> Punti{};    // element n-1: point n
    qint16 StatoNodo = 0;            // the node status byte with bit 4 inverted; 0 for kind 3
};

// Decodes a node-record list ("UP_STATO_INPUT" ... "UP_STATO_OUTPUT"; `uscite` for the outputs reply), its
// records in reply order whatever line, node and kind their heads name (a point without its row is skipped
// where the points are written). A rest of one or two bytes after the last record is left undecoded;
// nothing when a rest of three bytes starts a four-byte record; `errore` then says why.
std::optional<std::vector<StatoNodoRec>> Decodifica_StatoNodi(const QByteArray& risposta, bool uscite,
                                                              QString* errore = nullptr);
// The armed sectors of a "UP_STATO_SETTORI" reply (four bytes, the first highest; bytes after the fourth are
// ignored): bit n is sector n + 1. Nothing for a shorter reply.
std::optional<quint32> Maschera_StatoSettori(const QByteArray& risposta);

// The payload of "DN_ATTIVA_SETTORI": a 0 byte, then the mask's sectors 24..17, 16..9, 8..1; bits from sector
// `maxSettori` + 1 on are left out.
QByteArray Payload_Settori(quint32 maschera, int maxSettori);

// A point chosen for "DN_SET_OUTPUT" or "DN_INCLUDI_ESCLUDI_ZONE".
struct PuntoStato {
    int linea = 0;
    int nodo = 0;
    int punto = 0;  // zone or output number within the node, from 1
};
// The node-mask payload: one record (address, point mask, 0) per node in the order its first point came.
// Empty for no points. Nothing when a point is outside 1..8 (a record carries eight) or its node is outside
// the bus of `numSeriali` lines; `errore` then says why.
std::optional<QByteArray> Payload_MascheraNodi(const std::vector<PuntoStato>& punti, int numSeriali,
                                               QString* errore = nullptr);

// The node label of the grids: "UC" for line 0, else "UR", the line and the node in two digits ("UR105").
QString Etichetta_NodoStato(int linea, int nodo);
// The line and node of such a label; nothing for another text.
std::optional<std::pair<int, int>> Nodo_DaEtichetta(const QString& etichetta);

// The bus lines of a Dorvo model: 2 for "Dorvmini", 3 for the other.
int Linee_ModelloDorvo(const QString& modello);

// The live-status window, as the uploads started outside it (the status poll) see it.
class MostraStatoDorvo {
public:
    virtual ~MostraStatoDorvo() = default;
    // Each step reaches the window only while it exists: a copy may outlive it.
    virtual PresentazioneStato Presentazione() = 0;
};
// What an upload started outside the live-status window shows: that window while it is the one on screen, for
// as long as it lives; nothing otherwise.
PresentazioneStato Presentazione_FinestraStato();

// The uploads, each for installation `codice`: true when every request was answered and its data stored.
// Nothing is sent when the session is not that installation's. Each ends with a one-second pause and
// clears booOccupato. Failures: text 162 (no answer), text 218 and the request (refused), text 848 (reply
// unreadable, logged under "FrmStatoDorvo.Upload...").
// UploadSettori sets StatoCodec().booImpInserito only when `codice` is the selected installation.
bool UploadSettori(const QString& codice, const PresentazioneStato& p = {});
bool UploadAllarmi(const QString& codice, const PresentazioneStato& p = {});
// `settoriIng`: the sectors ticked on the zones page; open and excluded zones in them get a viewer file
// while the 3D viewer is installed, under the installation's customer `idCliente`.
bool UploadZone(const QString& codice, const QString& idCliente, quint32 settoriIng, const PresentazioneStato& p = {});
bool UploadUscite(const QString& codice, const PresentazioneStato& p = {});

// ---- the stored status as the live-status window shows and prints it
// Each read gives nothing after a failure, written to the error log under `procedura`.

// A row of `Settori`, in key order.
struct SettoreStatoDorvo {
    std::optional<int> numero;  // Num_Settore; nothing for a Null
    QString nomina;
    bool inserito = false;      // Stato
};
std::optional<std::vector<SettoreStatoDorvo>> Leggi_SettoriStatoDorvo(const QString& codice, const QString& procedura);

// A row of `Zone` (by line, node and zone) or a bus output of `Uscite` (type 22, in table order).
struct PuntoStatoDorvo {
    std::optional<int> linea, nodo, numero;  // Seriale, Nodo and Zona or Num_Uscita; nothing for a Null
    QString descrizione;                     // up to its first NUL
    bool allarme = false, manomissione = false, aperto = false, incluso = false;  // zones
    QVariant statoCompl;                     // zones: Stato_Compl as stored
    qint64 prog = 0;                         // outputs
    bool attiva = false;                     // outputs: Stato_Uscita
};
std::optional<std::vector<PuntoStatoDorvo>> Leggi_ZoneStatoDorvo(const QString& codice, const QString& procedura);
std::optional<std::vector<PuntoStatoDorvo>> Leggi_UsciteStatoDorvo(const QString& codice, const QString& procedura);

// The sector masks (`Settori`) of the points in `Zone` (`uscite` false) or `Uscite`, in the order given: 0 for
// a point without a row. The database is opened even for no points.
std::optional<std::vector<quint32>> Settori_PuntiDorvo(const QString& codice, bool uscite, const std::vector<PuntoStato>& punti,
                                                       const QString& procedura);

