// A shared module that reaches into a family's folder instead of asking the family's descriptor: refused.
#include "families/vant/FamigliaVant.h"
