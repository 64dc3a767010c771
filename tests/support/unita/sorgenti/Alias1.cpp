#include <utility>
#include <vector>

using Elenco = std::vector<int>;
using std::swap;

Elenco usa7() { return {}; }
