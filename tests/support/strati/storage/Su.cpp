// A module of the storage that reaches the shell above it: the layer check must refuse it.
#include "shell/Navigazione.h"
