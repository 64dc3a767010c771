#pragma once
// A dictionary text without the blanks that pad it, as the windows, stores and reports show it. The files that
// show texts so share this one definition: files compiled in one unit (cmake/Unity.cmake) cannot each have
// their own.

#include "common/Dizionario.h"

#include <QString>

namespace testo_dizionario {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

}  // namespace testo_dizionario
