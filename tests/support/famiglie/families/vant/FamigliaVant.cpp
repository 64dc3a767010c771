// A family's own file, in its folder: the check takes the folder's name for a family word.
#include "families/vant/FamigliaVant.h"
