// The shell's part of the link's hooks, installed while the shell loads.
#include "link/Agganci.h"

#include "shell/Visore3D.h"

namespace {

const bool gAgganciLineaShell = [] {
    AgganciLinea& a = Agganci_Linea();
    a.visore3DPresente = [] { return Visore3D_Presente(); };
    return true;
}();

}  // namespace
