#pragma once
// The live status of a `Lirnu`/`Tuvio` panel without widgets: the status replies and their decoders, the
// payloads of the sector, zone and clock commands, and the uploads that store the status columns
// (Zone.Aperta, Inclusa, InAllarme, InManomissione; Settori.Stato; Nodo_IO.Stato_IO..Stato_IO3).
//
// The rows of table Zone, in stored order, are the bits of the panel's 56-zone maps: row k is bit k mod 8
// of byte k div 8. A reply is checked whole before anything is written, and an upload's writes land in one
// transaction, so a short reply or a missing row changes nothing.

#include "families/CaricoStato.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace lirnu {

constexpr int kZoneStato = 56;

// 8 sectors on "Tuvio", 3 on the other models.
int Settori_Modello(const QString& modello);
bool Tuvio(const QString& modello);

// "UP_STATO_INPUT_ESCLUSI": open map, inclusion map, armed sectors (masked to the model's sectors).
struct StatoZoneLirnu {
    std::array<bool, kZoneStato> aperta{};
    std::array<bool, kZoneStato> inclusa{};
    quint8 settori = 0;
};
std::optional<StatoZoneLirnu> Decodifica_StatoZone(const QByteArray& risposta, bool tuvio);

// "UP_STATO_SAB_INPUT": alarm map of 56 zones, tamper map of the first 40.
struct AllarmiLirnu {
    std::array<bool, kZoneStato> allarme{};
    std::array<bool, 40> manomissione{};
};
std::optional<AllarmiLirnu> Decodifica_Allarmi(const QByteArray& risposta);

// "UP_STATO_OUTPUT": the diagnostics of the central unit, the remote units ("20".."23") and the bus devices
// of the two groups ("00".."03", "10".."13"). `versioneNota`: the newer firmware moves two bytes by eight.
struct SistemaLirnu {
    int centraleIO = 0, centraleIO1 = 0, centraleIO2 = 0, centraleIO3 = 0;
    std::array<int, 4> remotiIO{}, remotiIO1{};
    std::array<int, 4> gruppo0{}, gruppo1{};
};
std::optional<SistemaLirnu> Decodifica_Sistema(const QByteArray& risposta, bool versioneNota);

// "DN_ATTIVA_SETTORI": on the three Lirnu models the changed mask times 16 plus the requested mask; on
// "Tuvio" the requested mask alone.
quint8 Payload_SettoriLirnu(quint8 richiesti, quint8 cambiati, bool tuvio);
// The operations-log text of a sector command: text 118, text 326, ". ON: " the sectors switched on,
// " OFF: " those switched off, each followed by "-".
QString Testo_LogSettori(quint8 cambiati, quint8 richiesti, int numeroSettori);
// "DN_INCLUDI_ESCLUDI_ZONE": seven bytes; bit j of byte b is element 8b + j (1 included).
QByteArray Payload_Inclusioni(const std::array<int, kZoneStato>& inclusa);

// The clock fields in the window's order: year (two digits), month, day, hour, minute, second.
using CampiOrologio = std::array<QString, 6>;
// "UP_CLOCK" reply (day, month, year, hour, minute, second) as the fields, each two digits; nothing for a
// reply shorter than six bytes or with a byte outside its field's range (day 1..31, month 1..12, year 0..99,
// hour 0..23, minute and second 0..59).
std::optional<CampiOrologio> Decodifica_Orologio(const QByteArray& risposta);
// "DN_CLOCK" payload of the fields; nothing (with the reason) unless they make a real date and time: a
// field empty or not a number ("*"), day 0, month 0 or 13, 31 February, 29 February outside a leap year.
std::optional<QByteArray> Payload_Orologio(const CampiOrologio& campi, QString* errore = nullptr);
// Typing rule of a clock field (0 year .. 5 second): the text is refused when its first digit cannot begin
// a valid value or its two digits are beyond the range.
bool Campo_OrologioAmmesso(int campo, const QString& testo);

// The uploads for installation `codice` (of model `modello`); true when the reply was read and stored.
// Nothing is sent when the session is not that installation's. Failures show text 162, 218 or 848 and are
// logged under "FrmStatoLirnu.<name>".
bool UploadZone(const QString& codice, const QString& modello, const PresentazioneStato& p = {});
bool UploadAllarmi(const QString& codice, const PresentazioneStato& p = {});
bool UpLoadSistema(const QString& codice, bool versioneNota, const PresentazioneStato& p = {});
std::optional<CampiOrologio> UpLoadClock(const QString& codice, const PresentazioneStato& p = {});

// ---- the stored status as the live-status window shows it
// Each read opens the database of installation `codice` read-only and gives nothing after a failure, written
// to the error log under `procedura`, the caller's name.

// A row of `Settori`, in key order.
struct SettoreStatoLirnu {
    std::optional<int> numero;  // Num_Settore; nothing for a Null
    QString nomina;
    bool inserito = false;      // Stato read as a flag
    QVariant stato;             // Stato as stored: Null is an unknown state
};
std::optional<std::vector<SettoreStatoLirnu>> Leggi_SettoriStatoLirnu(const QString& codice, const QString& procedura);

// A row of `Zone`, in key order (the position of a row is its bit in the panel's maps).
struct ZonaStatoLirnu {
    QString indirizzo;
    qint16 zona = 0;
    QString testoZona;    // Zona as text, as the zone's key takes it
    QString descrizione;  // up to its first NUL
    bool presente = false, inclusa = false, aperta = false, allarme = false, manomissione = false;
};
std::optional<std::vector<ZonaStatoLirnu>> Leggi_ZoneStatoLirnu(const QString& codice, const QString& procedura);

// The status columns of the node rows, in address order: the central unit ("-1") whatever its presence, then
// the remote units ("20".."23") and the bus devices ("00".."03", "10".."13") fitted.
struct NodoStatoLirnu {
    QString indirizzo;
    QVariant io, io1, io2, io3;  // Stato_IO .. Stato_IO3 as stored
};
struct NodiStatoLirnu {
    std::vector<NodoStatoLirnu> centrale, remote, periferiche;
};
std::optional<NodiStatoLirnu> Leggi_NodiStatoLirnu(const QString& codice, const QString& procedura);

}  // namespace lirnu
