#pragma once
// What the parts of the wireless expansions window share: the texts and the output devices' offset.

#include "common/Dizionario.h"

namespace finestra_cluster_pask {

inline QString T(int n) { return Leggi_Dizionario(n).trimmed(); }
inline constexpr qint16 kBaseUscite = 99;  // output devices are listed as their node less 99

}  // namespace finestra_cluster_pask
