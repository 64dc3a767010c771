#pragma once
// The codes and keys blocks of every family: the payloads of "DN_CODICI" and "DN_CHIAVI" built from the
// registry row (`Impianti`) and the installation's `Chiavi` rows, and the "UP_CODICI" and "UP_CHIAVI" replies
// stored back. No window: the codes and keys window, the code download window and the whole-panel sequences
// call them.
//
// Access codes stay encrypted in the registry: a builder decrypts the code only to put it in the payload, a
// parser encrypts what the panel returned. No code reaches the error log.
//
// A builder gives nothing when the payload cannot be built whole (no registry row, a code or a value out of
// the block's range, a database error): a payload cut short is never sent. A parser checks the whole reply
// (its length, every field's range, the installation code it carries) before it writes anything, writes in
// one transaction, stamps the upload in the registry and leaves the stamp in Sessione().strDataCarico; false
// when it wrote nothing. Failures are logged under "FrmAttivatori.<procedure>".

#include "common/ImpiantoScelto.h"
#include "common/LogErrore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What a codes block depends on besides the registry: the installation in session, its model, the operator's
// grade and the installation code the block carries (the editor's `LblCodiceImp`).
struct ContestoCodici {
    QString codice;       // strCodiceImp, eight digits
    QString modello;      // strTipoCentrale
    int famiglia = 0;     // intFamiglia
    bool installatore = true;  // booInstallatore: the installer code, else the telesurveillance code
    QString codiceInviato;     // LblCodiceImp, eight digits
};
// The installation, the logged-in operator's grade and `codiceInviato`.
ContestoCodici Contesto_Codici(const ImpiantoScelto& impianto, const QString& codiceInviato);
// The registry column of the access code the block carries: the grade's, the installer's for Tuvio.
QString Colonna_Codici(const ContestoCodici& c);

// A codes reply read: the access code of the operator's grade (or always the installer's for Tuvio), the
// installation code it carries and, for Kest, the second-user switch. Nothing when the reply's form or a
// field's range is wrong (logged under `nome`).
struct CodiciLetti {
    QString colonna;           // "CodInstalla" or "TeleSorvegl"
    QString accesso;           // in the clear, only to be encrypted
    QString codiceImpianto;    // eight digits
    std::optional<bool> utente2;
};
[[nodiscard]] std::optional<CodiciLetti> Decodifica_Codici(const ContestoCodici& c, const QByteArray& risposta, const QString& nome);

// ---- codes blocks
// Dorvo, Pask and Pasq: the six characters of the access code and the eight digits, 14 characters.
[[nodiscard]] std::optional<QByteArray> DownCodiciDorvo(const ContestoCodici& c, const QString& nome = {});
// Kest: 62 digits; `lunghezze` are the two code lengths (installer, telesurveillance) of the panel's own
// codes block as Leggi_LunghezzeCodici took them.
[[nodiscard]] std::optional<QByteArray> DownCodici(const ContestoCodici& c, std::pair<int, int> lunghezze, const QString& nome = {});
// Lirnu: 8 bytes of packed digits; Tuvio: 11.
[[nodiscard]] std::optional<QByteArray> DownCodiciLirnu(const ContestoCodici& c, const QString& nome = {});
// The family's builder (the Kest one with `lunghezze`).
[[nodiscard]] std::optional<QByteArray> Blocco_Codici(const ContestoCodici& c, std::pair<int, int> lunghezze, const QString& nome);
// The two code lengths of a Kest codes reply (digits at positions 4 and 18); nothing when it holds none.
std::optional<std::pair<int, int>> Leggi_LunghezzeCodici(const QByteArray& risposta);
// Any family's codes reply: the access code of the grade (and Utente2 for Kest and Lirnu) stored, UpCodici
// stamped. A reply naming another installation code is refused: the registry is never re-keyed from here.
[[nodiscard]] bool UpCodici_Famiglia(const ContestoCodici& c, const QByteArray& risposta);

// ---- keys blocks
// Kest: two digits for each of the first 20 rows of `Chiavi` (enable digit 8 or 0, the sector digit); nothing
// when the table holds fewer than 20 rows, since the panel takes the 40 digits whole.
[[nodiscard]] std::optional<QByteArray> DownChiavi(const QString& codice);
[[nodiscard]] bool UpChiavi(const QString& codice, const QByteArray& risposta);
// Dorvo: the rows with `Indice` >= 3 as 22-byte records (the stored hold-up bit included), ten to a frame;
// no frame without records.
constexpr int kRecordChiaveDorvo = 22;
std::optional<QList<QByteArray>> DownChiaviDorvo(const QString& codice);
// Replaces the rows with `Indice` >= 3 by the records of the gathered replies (a whole number of records).
// `timbra` false: the panel holds no key (its first reply was the end mark), nothing is stamped.
[[nodiscard]] bool UpChiaviDorvo(const QString& codice, const QByteArray& risposta, bool timbra = true);
// Lirnu: the sector bytes of the key rows (7 for Lirna, 4 otherwise) and the keys-enable byte.
[[nodiscard]] std::optional<QByteArray> DownChiaviLirnu(const QString& codice, const QString& modello);
[[nodiscard]] bool UpChiaviLirnu(const QString& codice, const QString& modello, const QByteArray& risposta);
// Tuvio: the block of a selector (0, 128 keys; 64, 192, 65, 193 readers), the selector first; the reply
// without its first byte.
[[nodiscard]] std::optional<QByteArray> DownChiaviTuvio(const QString& codice, int selettore);
[[nodiscard]] bool UpChiaviTuvio(const QString& codice, int selettore, const QByteArray& risposta);
// (The wireless users' blocks are their family's: families/pask/stores/UtentiPask.h.)

// What a family's own keys codecs share with these.
namespace codici_chiavi {
[[noreturn]] void Errore(const QString& testo);  // thrown as a database failure
char B(int v);                                   // the byte of a value 0 to 255
int U(const QByteArray& r, int posizione);       // the byte at a position counted from 1
QByteArray Campo_Nome(const QString& nome, int larghezza);  // cut and padded with blanks to its field
QString Stampabili(const QByteArray& b);         // the characters of codes 32 to 127, in order
void Timbra_Chiavi(const QString& codice);       // the keys' upload stamp (throws)
// Runs `corpo` with every failure logged under "FrmAttivatori.<nome>" (or `nome` when it names its window).
template <class F>
auto Protetto(const QString& nome, F&& corpo) -> decltype(corpo())
{
    try {
        return corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(nome.contains('.') ? nome : QStringLiteral("FrmAttivatori.") + nome, e);
        return {};
    }
}
}  // namespace codici_chiavi
