namespace app {

struct Riga {
  static int volte;
  int totale() const { return 0; }
};

// A sibling of Pulito1.cpp's namespace: its constant meets no code of the other.
namespace secondo {
constexpr int kAttesa = 20;
}  // namespace secondo

int usa8() {
  int misura = 3;
  static int commentata = 1;
  return misura + commentata + secondo::kAttesa;
}

}  // namespace app
