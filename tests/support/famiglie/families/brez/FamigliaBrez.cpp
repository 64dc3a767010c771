// A family that reaches into another family's folder: refused, since a build takes or leaves out each family's
// libraries whole.
#include "families/brez/FamigliaBrez.h"
#include "families/vant/FamigliaVant.h"
