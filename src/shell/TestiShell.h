#pragma once
// Own dictionary texts of the shell and the operators (messages the original did not have).

namespace testiShell {
constexpr int kBloccoAccesso = 820;    // five wrong codes: the log-in is locked until the time that follows
constexpr int kGiaInEsecuzione = 821;  // a second copy of the program was started
constexpr int kCodiciDiversi = 822;    // the code and its confirmation differ
}  // namespace testiShell
