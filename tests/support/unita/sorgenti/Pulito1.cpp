// Names that are not local to the file, or stand where no other file's code can meet them.
#include <string>

namespace app {

class Conto {
 public:
  int totale() const;
  static int misura;  // a member, not a name of the namespace
};

int Conto::misura = 0;
int Conto::totale() const {
  static int volte = 0;  // local to the function
  const char* testo = "namespace { static int nascosta; }";
  const char* grezzo = R"x({ "}" )x";
  char graffa = '{';
  int grande = 1'000'000;
  return ++volte + testo[0] + grezzo[0] + graffa + grande;
}

namespace primo {
constexpr int kAttesa = 10;
}  // namespace primo

/* namespace { int commentata; } */
// static int commentata;

}  // namespace app
