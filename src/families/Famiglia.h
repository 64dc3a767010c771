#pragma once
// The index of each family, as its descriptor registers it (common/Famiglia.h maps the model texts to it).

#include "common/Famiglia.h"

enum FamigliaImp : int {
    famKest = 0,   // "Kest"
    famDorvo = 1,  // "Dorvmini", "Dorvmaxim"
    famLirnu = 2,  // "Lirne", "Lirni", "Lirna", and the model "Tuvio"
    famPask = 3,   // "Pask"
    famPasq = 4,   // "Pasq"
};
