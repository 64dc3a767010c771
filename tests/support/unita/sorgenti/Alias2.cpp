#include <utility>
#include <vector>

// The same using-declaration twice is harmless; the same alias for another type is not.
using std::swap;
using Elenco = std::vector<long>;
