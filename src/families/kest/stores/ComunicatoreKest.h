#pragma once
// The communicator programming of a Kest installation without widgets: the six telephone numbers of table
// `NumTel` and the dialler settings, reporting protocol, priorities and code tables of the `Modem` row, read
// whole or not at all and written back in one transaction. The window edits these values; the list texts
// and the checks of what an operator types are here too, so they are tested without the window.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kest {

// One telephone number: the number as stored ("FF" none), its transmission (1 voice, 2 numeric, 3 modem) and
// the eight event classes it reports (tamper, burglary, fire, technical, panic, medical help, on/off, fault).
struct NumTelRec {
    QString Numero = QStringLiteral("FF");
    qint16 Protocollo = 0;
    std::array<qint16, 8> Classi{};
    bool operator==(const NumTelRec&) const = default;
};
inline const char* const kColonneClassi[] = {"Manomissione", "Furto", "Incendio", "Tecnologico",
                                             "Panico", "Telesoccorso", "On_Off", "Guasto"};

// The `Modem` row, as the window reads and writes it. Values a list does not offer are kept as stored.
struct ModemRec {
    int Rete = 0;       // 1..4 (stored And 7)
    int TRit = 0;       // delay, 0..90 by tens on the list
    int TPausa = 0;     // pause, 2, 4, 6, 8 on the list (stored And 15)
    int Sel = 0;        // 0 pulse, else tone dialling
    bool Controllo = false, Ascolto = false, Vocale = false;  // Abil bits 4, 32 and 64
    bool AbiRisp = false;
    int NRisp = 0, NumVoc = 0;
    bool AbiTest = false, TipoTest = false, AbiChCicl = false, TipoChCicl = false;
    QString RipChCicl;  // hours between periodic test calls
    QString TTFVers;    // dialler version
    int Proto = 0;      // 1..7, see kProtocolli
    std::array<int, 8> Priorita{};  // event class at positions 1..8 (0 none)
    std::array<int, 8> SurCesa{};   // SRTC codes
    std::array<int, 10> Cesa{};     // C200B codes
    std::array<int, 16> CodAll{};   // TARVIK codes
    int IDCentro = 0, IDPeriferico = 0;  // shown only
    bool operator==(const ModemRec&) const = default;
};

struct ComunicatoreKest {
    std::array<NumTelRec, 6> aNumTel{};
    ModemRec modem;
    bool operator==(const ComunicatoreKest&) const = default;
};

inline const char* const kProtocolli[] = {"ADF", "S1400", "C200B", "SRIE", "STEL", "SRTC", "TARVIK"};
constexpr int kProtoC200B = 3, kProtoSRTC = 6, kProtoTARVIK = 7;

// The pick lists' items exactly as they are shown (the blanks are the panel software's).
QStringList Voci_Ritardo();     // "  0 " .. " 90 "
QStringList Voci_Pausa();       // "   2" .. "   8"
QStringList Voci_Vocale();      // "  2  " .. "  8  "
QStringList Voci_Controllo();   // "  2  " .. "  4  "
QStringList Voci_Intervallo();  // "  1  " .. " 168 "

// Reads the installation's two tables; nothing (with the reason) when a table, a row or a value is missing.
[[nodiscard]] std::optional<ComunicatoreKest> Carica_ComunicatoreKest(const QString& codice, QString* errore = nullptr);
// Writes numbers 1 to `numeri` and the `Modem` row in one transaction; false (with the reason) when anything
// failed, and then nothing is written. Columns outside the window (identifiers, TmBase, the panel's kept
// blocks) are never touched; a delay or pause the lists do not offer stays as stored.
[[nodiscard]] bool Salva_ComunicatoreKest(const QString& codice, const ComunicatoreKest& c, int numeri, QString* errore = nullptr);

// Two priority positions naming the same class, 1-based; none when every named class is different (positions
// without a class are not a repetition).
std::optional<std::pair<int, int>> Priorita_Ripetuta(const std::array<int, 8>& priorita);
// A report code typed into a code table: C200B and SRTC take 0..255 in decimal digits, TARVIK two hexadecimal
// digits at most. Nothing for anything else.
std::optional<int> Leggi_CodiceReport(int protocollo, const QString& testo);
// A TARVIK code as shown: hexadecimal, upper case, no leading zeros.
QString Testo_Tarvik(int codice);

}  // namespace kest
