// The families' tests look at controls, stored values and the panel's bytes, never at pixels: the windows they
// open are not painted (support/SenzaDisegno.h).
#include "support/SenzaDisegno.h"

namespace {
[[maybe_unused]] const bool kSenzaDisegno = testsupport::Registra_SenzaDisegno();
}  // namespace
