#pragma once
// The whole-panel sequences of a Lirnu or Tuvio panel: zones of the central unit and of every board present
// (with their descriptions on a Tuvio), outputs, the six telephone numbers, communicator, inserters, buzzer
// and times, on the shared runner (link/Corsa.h). True when a step failed. Also the boards a page moves and
// the one-board request and command the programming windows share.

#include "codecs/structure/Codec.h"
#include "shell/Descrittore.h"

#include <functional>
#include <vector>

// Seconds the whole upload waits after each of its steps.
inline constexpr double kPausaCaricoLirnu = 1;
[[nodiscard]] bool Proc_CaricaTotLirnu(const PresentazioneSequenza& p, const ContestoCodec& contesto);
[[nodiscard]] bool Proc_ScaricaTotLirnu(const PresentazioneSequenza& p, const ContestoCodec& contesto);

// A board or line: the address the codecs take, the command's parameter byte and the progress caption.
struct SchedaLirnu {
    QString indirizzo;
    int parametro;
    QString descrizione;
};
// The zone boards of the bus that are fitted in the installation of `stato`: expansion boards
// 1..intNumEspansioni, line A, line B.
std::vector<SchedaLirnu> Schede_ZoneLirnu(StatoImpianto& stato);
// The output boards of the bus of a `modello` panel: 1 to 4 on "Tuvio", else board 1 (its block holds every
// expansion board); none when `soloPresenti` and no output of the bus of the installation of `stato` is present.
std::vector<SchedaLirnu> Schede_UsciteLirnu(StatoImpianto& stato, const QString& modello, bool soloPresenti);
// The codec context of a board, from `base` (also StatoCodec().strIndirizzoScheda).
ContestoCodec Contesto_SchedaLirnu(const ContestoCodec& base, const QString& indirizzo);

inline constexpr int kSecondiLirnu = 35;
// One upload request of a board of installation `base.strCodiceImp` and its parser (`senzaTesta`: the reply's
// first byte dropped), in the board's context made from `base`; true when it failed (Sessione().strDescrTrasf
// names it). A parser's stamp goes to Sessione().strDataCarico. `passo` runs when the answer came and again
// once it is stored (a window's progress).
[[nodiscard]] bool Carica_SchedaLirnu(const ContestoCodec& base, const QString& comando,
                                      RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&),
                                      bool senzaTesta, const SchedaLirnu& scheda,
                                      const std::function<void()>& passo = {});
// One download command of a board of installation `base.strCodiceImp`, its payload built first in the board's
// context made from `base`; true when
// the payload failed or the panel did not take it. `passo` runs once the payload is built and again when the
// panel answered.
[[nodiscard]] bool Scarica_SchedaLirnu(const ContestoCodec& base, const QString& comando,
                                       RisultatoScarico (*builder)(const ContestoCodec&), const SchedaLirnu& scheda,
                                       const std::function<void()>& passo = {});
