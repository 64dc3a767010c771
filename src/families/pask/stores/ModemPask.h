#pragma once
// The communicator data of the wireless family: the dialler's telephones with their alert events (`NumTel`),
// the network, dialling, answering, test-call and receiver settings (`Modem`), the SMS texts (`MsgSms`), the
// receiver codes of the inputs (`Zone`.`Codici`) and the two per-event tables of the communicator block.
//
// The images are the installation's own (a part of its object), through which the communicator window and the
// block codec hand them over; each user fills one right before using it. Every database call follows the store's frame (FramePask.h): one call, one
// database, one transaction when it writes, a failure logged under the call's bare name.

#include "families/pask/stores/RecordPask.h"

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <utility>

// No receiver code (shown "FF").
inline constexpr qint16 kNessunCodice = 255;

// The one row of `Modem`. `TestCallPhone[i]` is column `TestCallPhone<i+1>`, `Canale[i]` column `Canale<i+1>`,
// `Cesa[k]` column `Cesa<k+1>` in two digits (k 0 to 49; element 50 has no column).
struct PaskModemRec {
    qint16 NetCountry = 0, NetPSTN = 0, NetGSM = 0, NetMode = 0, OutCallFirst = 0, IncCallPSTN = 0, IncCallGSM = 0,
           IncCallRingPSTN = 0, IncCallRingGSM = 0, ToneCheck = 0, AnswerCheck = 0, DialMode = 0, DialWait = 0,
           DialDelay = 0, PabxOn = 0;
    QString PabxPrefix, CodiceAbbonato;
    qint16 TestLineMode = 0, TestCallMode = 0, TestCallHour = 0, TestCallLoop = 0, CallBack = 0, CallByState = 0,
           BackupVettore = 0, BackupTeleS = 0, SaltoSegreteria = 0, Protocollo = 0;
    std::array<qint16, 9> TestCallPhone{};
    std::array<qint16, 9> Canale{};
    std::array<qint16, 51> Cesa{};
    // The SIM PIN in clear, in memory only: the row keeps it encrypted like the panel access codes.
    QString Pincode;
};
// The default record: every number 0 and every text empty, but `DialWait` 3, `BackupVettore` 1 and
// `SaltoSegreteria` 1.
PaskModemRec PaskModemNew();

// Alert modes of a telephone (`AlertMode`).
enum ModoAllerta : qint16 { maVoce = 0, maIdp = 1, maAdf = 2, maS1400 = 3, maC200b = 5, maModem = 6, maSms = 7 };

// One dialler telephone, one row of `NumTel`; "FF" is no number. Slots 0 to 28 are the alert events stored.
struct PaskPhoneRec {
    QString NumeroTelefono = QStringLiteral("FF");
    qint16 AlertMode = 0;
    std::array<qint16, 51> AlertEvent{};
};
inline constexpr int kEventiTelefono = 29;
// The `AlertEvent` column number (1 to 29) of event slot 0 to 28.
int Colonna_EventoTelefono(int slot);

// One SMS text, one row of `MsgSms`: `Codice` is the kind of the text (1 to 19), `Testo` at most 40 characters.
struct PaskSmsRec {
    qint16 Indice = 0, Codice = 0;
    QString Testo;
};
PaskSmsRec PaskSmsNew();
inline constexpr int kLunghezzaSms = 40;
// The SMS texts of an installation and of the communicator block, by family index (0 outside this family).
inline constexpr std::array<qint16, 5> aNumSms{0, 0, 0, 18, 19};
inline constexpr std::array<qint16, 5> aNumSmsBlocco{0, 0, 0, 18, 19};

struct PaskImmaginiModem {
    std::array<PaskPhoneRec, 9> aPaskPhone{};  // entries 0 to 7: the telephones in table order
    std::array<PaskSmsRec, 20> aPaskSms{};     // entries 0 to aNumSms - 1 used
    std::array<qint16, 51> aPaskEventoA{};     // per panel event 0 to 49; 50 never set
    std::array<qint16, 51> aPaskEventoB{};     // the SMS text (image order) of each event, 255 none
    // The inputs that carry a receiver code; empty: one element with `Codici` -1.
    QList<PaskInputRec> aPaskInputCodici;
};
// The communicator images of an installation: a part of its own object, so that a window, an upload or a
// download of another installation never fills the telephones, texts and codes a window of this one edits.
inline PaskImmaginiModem& ImmaginiModemPask(StatoImpianto& stato) { return stato.Parte<PaskImmaginiModem>(); }

// SMS texts of an installation of `famiglia` (18 `Pask`, 19 `Pasq`).
int Numero_SmsPask(int famiglia);

// Nothing after a failure or without its row (logged). The SIM PIN is read on an installation of the `Pasq` family.
std::optional<PaskModemRec> PaskDbModemGet(const QString& codice, int famiglia);
// The upload and download stamps `su`, `giu` of the installation's registry row as stored; nothing after a
// failure or without the row (logged as `nome`).
std::optional<std::pair<QVariant, QVariant>> PaskDbModemGetStamps(const char* nome, const QString& codice, const char* su,
                                                                  const char* giu);
// False without a row, after a failure or when the PIN cannot be encrypted (nothing written then).
[[nodiscard]] bool PaskDbModemEdit(const QString& codice, const PaskModemRec& modem, int famiglia);
// Each of the image calls below goes through the images `img` of the installation `codice`.
// The rows read (at most 8); nothing after a failure, what was read kept.
std::optional<qint16> PaskDbPhoneGetImage(const QString& codice, PaskImmaginiModem& img);
[[nodiscard]] bool PaskDbPhoneSaveImage(const QString& codice, const PaskImmaginiModem& img);

// The default per-event tables (entries 0 to 49) and a cleared SMS image (the texts of `famiglia`).
void PaskModemInitTables(PaskImmaginiModem& img, int famiglia);
void PaskSmsClearImage(PaskImmaginiModem& img, int famiglia);
// The texts read; nothing after a failure (logged).
std::optional<qint16> PaskDbSmsGetImage(const QString& codice, PaskImmaginiModem& img, int famiglia);
// Each text to the row of its `Codice` (an entry without one: the row at its position); False after a failure
// or when a text finds no row.
[[nodiscard]] bool PaskDbSmsSaveImage(const QString& codice, const PaskImmaginiModem& img, int famiglia);
// The inputs whose program can report to a receiver, in table order.
std::optional<qint16> PaskDbInputGetCodici(const QString& codice, PaskImmaginiModem& img);  // nothing after a failure
// `Codici` of the first `n` listed inputs, each to its own row (line, node, input index); a row no longer
// there is passed over. False with n 0 or after a failure (nothing written then).
[[nodiscard]] bool PaskDbInputSaveCodici(const QString& codice, const PaskImmaginiModem& img, qint16 n);
// The communicator page's save in one transaction: the SMS texts, the telephones, the `Modem` row and, with
// `codiciIngressi` above 0, the receiver codes of that many listed inputs. False, with nothing written, after
// a failure (logged), without a `Modem` row or when the PIN cannot be encrypted.
[[nodiscard]] bool PaskDbModemSaveAll(const QString& codice, const PaskImmaginiModem& img, const PaskModemRec& modem,
                                      qint16 codiciIngressi, int famiglia);
// The model name of a modem's initialisation text ("" when none matches).
QString PaskGetModemType(const QString& config);

namespace platform::db { class Database; }
namespace pask {
// The SMS image on a held database, for the block codec's one transaction.
qint16 SmsGetImageDb(platform::db::Database& db, PaskImmaginiModem& img, int famiglia);
void SmsSaveImageDb(platform::db::Database& db, const PaskImmaginiModem& img, int famiglia);
}  // namespace pask
