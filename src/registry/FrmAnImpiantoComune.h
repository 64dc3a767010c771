#pragma once
// What the installation card's parts share.

#include "common/Dizionario.h"

#include <QString>

namespace scheda {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

}  // namespace scheda
