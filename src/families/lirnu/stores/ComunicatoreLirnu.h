#pragma once
// The communicator programming of a Lirnu or Tuvio installation without widgets: the six telephone numbers
// of `NumTel`, the dialler, test-call, protocol, channel, priority and general-code columns of the `Modem`
// row and the per-zone receiver codes of `Zone`, read whole or not at all and written back in one
// transaction. The window edits these values; the codings of the bit fields are here so they are tested
// without the window.

#include "families/lirnu/codecs/TabelleCodiciLirnu.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lirnu {

// The event classes of a number, in the order of the `NumTel` columns; Rapina is a Tuvio's only.
inline const char* const kColonneClassi[] = {"Manomissione", "Furto",  "Incendio", "Tecnologico", "Panico",
                                             "Telesoccorso", "On_Off", "Guasto",   "Rapina"};
constexpr int kClassi = 9, kRapina = 8;

struct NumTelRec {
    QString Numero = QStringLiteral("FF");  // "FF" none
    int Protocollo = 0;                     // 0 voice, 1 numeric, 2 modem
    std::array<int, kClassi> Classi{};      // 1 reported to this number, 0 not
    bool vuoto() const { return Numero.trimmed() == QLatin1String("FF") || Numero.trimmed().isEmpty(); }
    bool operator==(const NumTelRec&) const = default;
};

// One zone of the per-zone code tables (zone types 0 to 4, Tuvio 0 to 5), in the key order of `Zone`.
struct ZonaCodiceRec {
    qint64 chiave = 0;
    QString Zona, Indirizzo, Descrizione;
    int TipoIngresso = 0;
    int Codici = 255, Codici1 = 255;
    bool Presente = false;
    bool operator==(const ZonaCodiceRec&) const = default;
};

// The `Modem` row as the window edits it.
struct ModemRec {
    int Rete = -1;          // old firmware only; -1 not shown
    int TRit = 0;
    int Abil = 0;           // dialler options, bits as stored (bit 7 with new firmware only)
    bool AbilRing = false;
    int NumRing = 0;
    bool AbiTest = false, TipoTest = false, TipoChCicl = false;  // old firmware
    bool AbiChCicl = false;  // old firmware: the periodic test call as stored (a save writes RipChCicl != 0)
    int TestTelLin = 0;     // new firmware: line test (bits 0-1), tamper (bit 2), test call (bits 4-5)
    int RipChCicl = 0;      // 0..9, see Testo_Intervallo
    int OraChCicl = 0;      // 0..23
    int Protocollo = 0;     // the protocol code (Proto And 15 with new firmware)
    bool Parita = false, Esteso = false;  // Proto bits 6 and 7, protocols 4 to 7 of the new firmware
    std::array<int, 8> Canale{};    // event-class code of channel n + 1
    std::array<int, 8> Priorita{};  // priority of the class whose code is n
    std::array<int, 18> Cesa{};
    std::array<int, 18> CesaF{};    // Tuvio's second bank
    bool operator==(const ModemRec&) const = default;
};

struct ComunicatoreLirnu {
    bool tuvio = false;
    bool nuovo = false;  // the panel reported its firmware version
    std::array<NumTelRec, 6> aNumTel{};
    ModemRec modem;
    std::vector<ZonaCodiceRec> aZoneCodici;
    int canali() const { return tuvio ? 8 : 7; }
    bool operator==(const ComunicatoreLirnu&) const = default;
};

// The code tables apply: Tuvio C200B and 141910..231840 (3 to 7), the other models C200B only.
bool Tabelle_Applicabili(bool tuvio, int codice);
// The test-call interval of RipChCicl 0..9 in hours ("" outside).
QString Testo_Intervallo(int ripChCicl);
// The event classes of the channels in code order (dictionary ids).
std::vector<int> Testi_ClassiCanale(bool tuvio);
// The greatest number of characters a number may have: 19 (10-byte field) or 23 (12 bytes).
int Massimo_CifreNumero(bool nuovo);
// A number the panel can dial: "0".."9", "*", "#", "A".."C" (and "," on a Tuvio 1.2), at most the field's.
bool Numero_Valido(const QString& numero, bool nuovo, bool virgola);

// The record a zone label of the tables ("UC0-03", "DK2-A3") stands for; -1 when none matches.
int Zona_DellaEtichetta(const std::vector<ZonaCodiceRec>& zone, const QString& etichetta);

// Reads the three tables; nothing (with the reason) when a table, a row or a value is missing.
[[nodiscard]] std::optional<ComunicatoreLirnu> Carica_ComunicatoreLirnu(const QString& codice, bool tuvio, bool nuovo,
                                                          QString* errore = nullptr);
// Writes numbers 1 to `numeri`, the `Modem` row and the codes of the present zones in one transaction;
// false (with the reason) when anything failed, and then nothing is written.
[[nodiscard]] bool Salva_ComunicatoreLirnu(const QString& codice, const ComunicatoreLirnu& c, int numeri, QString* errore = nullptr);

// Two channels reporting the same class, 1-based; none when all differ.
std::optional<std::pair<int, int>> Canale_Ripetuto(const ComunicatoreLirnu& c);

}  // namespace lirnu
