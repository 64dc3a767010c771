#pragma once
// The index of each family, as its descriptor registers it (common/Famiglia.h maps the model texts to it).
//
// A new family starts here, with its index, and reads shell/Descrittore.h next: the seam a family implements.
// Its descriptor (DescrittoreFamiglia, registered with RegistraFamiglia) and the parts it aggregates
// (shell/RegistroFamiglia.h, shell/Storici.h, shell/PartiAttivatori.h, programming/PartiDescrizioni.h,
// families/progor/ParteProgOrCatene.h), and the link's rules (link/RegoleLinea.h, registered with
// RegistraRegoleLinea). src/families/README.md walks through them, file by file.

#include "common/Famiglia.h"

enum FamigliaImp : int {
    famKest = 0,   // "Kest"
    famDorvo = 1,  // "Dorvmini", "Dorvmaxim"
    famLirnu = 2,  // "Lirne", "Lirni", "Lirna", and the model "Tuvio"
    famPask = 3,   // "Pask"
    famPasq = 4,   // "Pasq"
};
