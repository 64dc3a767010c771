// The Kest alarms keep in `Info` the status text of the call, which the alarm list shows as stored.

#include "alarms/ListaAllarmi.h"

namespace {
const RegistraDecoderAllarmi registraAllarmiKest({"AllarmiKest"});
}  // namespace
