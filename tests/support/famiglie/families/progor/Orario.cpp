// A module the families share that reaches into a family's folder instead of taking the part its descriptor
// names: refused.
#include "families/vant/FamigliaVant.h"
