namespace dettagli {
int valore();
}

namespace app {
  using namespace dettagli;

int usa6() { return valore(); }
}  // namespace app
