#pragma once
// Own dictionary texts of the shell and the operators (messages the original did not have).

namespace testiShell {
constexpr int kBloccoAccesso = 820;    // five wrong codes: the log-in is locked until the time that follows
constexpr int kGiaInEsecuzione = 821;  // a second copy of the program was started
constexpr int kCodiciDiversi = 822;    // the code and its confirmation differ
// A window with typed text waits behind the alarm archive, which the operator leaves by another road.
constexpr int kDigitatoInAttesa = 970;  // the question: save, stay or drop, in the buttons' order
constexpr int kScarta = 1072;           // its button that drops what was typed
constexpr int kResta = 836;             // its button that stays on the window on screen
// The window on screen holds typed text not saved and the operator leaves it: Yes leaves, No stays.
constexpr int kLasciaSenzaSalvare = 1054;
constexpr int kTempoRimasto = 829;      // a wait's seconds still to go ("%1")
constexpr int kEscTermina = 830;        // Escape ends the wait
constexpr int kBloccoDi = 831;          // the block in hand of a whole transfer ("%1" of "%2")
constexpr int kUscitaInSessione = 123;  // a log-out refused while a session is open, with whom ("%1")
constexpr int kDataProgramma = 136;     // the caption of the executable's date on the main window
constexpr int kNomeLettere = 811;       // a name box's limit: "%1" letters, digits, blanks, - or .
constexpr int kNomeCaratteri = 518;     // a name box's limit: "%1" characters
constexpr int kChiudiProgramma = 146;   // the main window's close box: the way out is "%1" (ACTIONS > Close)
constexpr int kSettoreN = 1080;         // a sector's box, captioned by its number alone, as read: "Sector %1"
}  // namespace testiShell

// Why the frame of the programming windows refuses a right (FinestraProgrammazione::Rifiuto_Diritto).
namespace testiFrame {
constexpr int kLivello = 850;        // the operator's level
constexpr int kInserito = 60;        // the panel reports an armed sector
constexpr int kAllarmi = 64;         // alarms were received in the session
constexpr int kSenzaSessione = 102;  // no session with this installation
constexpr int kPaginaSenzaBlocco = 122;  // the page on show has no block to download
constexpr int kNonRiletto = 887;         // a command went through, its state could not be read back
}  // namespace testiFrame

// What the status panel says once a transfer went through: "%1" is what was moved. A download ends with its
// read-back, and says the download.
namespace testiEsito {
constexpr int kCaricoRiuscito = 143;
constexpr int kScaricoRiuscito = 178;
// A page's download read back: its upload stamp, newer than the download's, is that read-back.
constexpr int kScaricoRiletto = 471;
}  // namespace testiEsito
