// The names a file declares for itself alone, held against the other files of its unity unit (cmake/Unity.cmake):
// verifica_unita <list of units | folder> [<folder the paths are shown from>]
//
// The units are those the list names, one a line (the build's travinel_unity_units.txt), or those of the folder
// (<target>_unity/*.cpp). Every unit is one translation unit: a name one of its files meant for
// itself alone meets the same name of another, and where the compiler does not refuse the pair it silently mixes
// them (two static overloads f(int) and f(long) change which one a call takes). For each file of a unit it lists
// the names of its anonymous namespaces, its static functions and variables and its constants at namespace level,
// its type and namespace aliases and using-declarations there, the macros it leaves defined and its using-
// directives; it fails naming the two files and the name when two files of one unit share a name, when a macro
// of one is a word of another, or when a using-directive of one is not also the other's. The scan reads text, not
// C++: where it cannot tell, it takes a name for local (it may report a pair that would be harmless, never miss
// one), and a file whose braces it cannot follow fails the check.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Token {
  enum Tipo { Nome, Segno, Letterale } tipo;
  std::string testo;
};

struct Locale {
  std::string genere;  // what makes it local, for the message
  std::string testo;   // the declaration, for aliases and using-declarations that may be repeated identically
  std::vector<std::string> spazio;  // the named namespaces around it, from the outermost
};

struct Locali {
  std::multimap<std::string, Locale> nomi;
  std::set<std::string> macro;         // defined and not undefined by the end of the file
  std::set<std::string> direttive;     // using namespace X at namespace level
  std::set<std::string> parole;        // every identifier of the file, its directives' included
  std::string errore;
};

bool inizioNome(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool partediNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

const std::set<std::string> kParoleChiave = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t", "char16_t",
    "char32_t", "class", "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false",
    "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept",
    "nullptr", "operator", "private", "protected", "public", "register", "reinterpret_cast", "requires",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
    "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "final", "override"};

// The text as tokens, without comments, and its preprocessor lines read apart (macros, words).
class Lettore {
 public:
  Lettore(const std::string& testo, Locali& l) : s_(testo), l_(l) {}

  std::vector<Token> leggi() {
    std::vector<Token> out;
    bool inizioRiga = true;
    while (i_ < s_.size()) {
      char c = s_[i_];
      if (c == '\n') {
        inizioRiga = true;
        ++i_;
        continue;
      }
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i_;
        continue;
      }
      if (c == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') {
        i_ += 2;
        continue;
      }
      if (c == '/' && peek(1) == '/') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
        continue;
      }
      if (c == '/' && peek(1) == '*') {
        saltaCommento();
        continue;
      }
      if (c == '#' && inizioRiga) {
        direttiva();
        continue;
      }
      inizioRiga = false;
      if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
        numero();
        out.push_back({Token::Letterale, "0"});
        continue;
      }
      if (inizioNome(c)) {
        size_t da = i_;
        while (i_ < s_.size() && partediNome(s_[i_])) ++i_;
        std::string nome = s_.substr(da, i_ - da);
        if (peek(0) == '"' && (nome == "R" || nome == "u8R" || nome == "uR" || nome == "UR" || nome == "LR")) {
          grezza();
          out.push_back({Token::Letterale, "\"\""});
          continue;
        }
        if ((peek(0) == '"' || peek(0) == '\'') && (nome == "u8" || nome == "u" || nome == "U" || nome == "L")) {
          citazione(s_[i_]);
          out.push_back({Token::Letterale, "\"\""});
          continue;
        }
        l_.parole.insert(nome);
        out.push_back({Token::Nome, nome});
        continue;
      }
      if (c == '"' || c == '\'') {
        citazione(c);
        out.push_back({Token::Letterale, "\"\""});
        continue;
      }
      if (c == ':' && peek(1) == ':') {
        out.push_back({Token::Segno, "::"});
        i_ += 2;
        continue;
      }
      out.push_back({Token::Segno, std::string(1, c)});
      ++i_;
    }
    return out;
  }

 private:
  char peek(size_t n) const { return i_ + n < s_.size() ? s_[i_ + n] : '\0'; }

  void saltaCommento() {
    size_t fine = s_.find("*/", i_ + 2);
    i_ = fine == std::string::npos ? s_.size() : fine + 2;
  }

  void numero() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      if ((c == '+' || c == '-') && i_ > 0 && std::string("eEpP").find(s_[i_ - 1]) != std::string::npos) {
        ++i_;
      } else if (partediNome(c) || c == '.' || (c == '\'' && partediNome(peek(1)))) {
        ++i_;
      } else {
        break;
      }
    }
  }

  void citazione(char q) {
    ++i_;
    while (i_ < s_.size() && s_[i_] != q && s_[i_] != '\n') {
      i_ += s_[i_] == '\\' ? 2 : 1;
    }
    ++i_;
  }

  void grezza() {
    size_t aperta = s_.find('(', i_);
    if (aperta == std::string::npos) {
      i_ = s_.size();
      return;
    }
    std::string chiusa = ")" + s_.substr(i_ + 1, aperta - i_ - 1) + "\"";
    size_t fine = s_.find(chiusa, aperta);
    i_ = fine == std::string::npos ? s_.size() : fine + chiusa.size();
  }

  // A preprocessor line, its continuations and comments included: its words count as the file's, and a
  // #define or #undef changes the macros the file leaves.
  void direttiva() {
    std::string riga;
    ++i_;
    while (i_ < s_.size() && s_[i_] != '\n') {
      if (s_[i_] == '\\' && peek(1) == '\n') {
        i_ += 2;
        riga += ' ';
      } else if (s_[i_] == '/' && peek(1) == '/') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (s_[i_] == '/' && peek(1) == '*') {
        saltaCommento();
        riga += ' ';
      } else if (s_[i_] == '"') {
        size_t da = i_;
        citazione('"');
        riga += s_.substr(da, i_ - da);
      } else {
        riga += s_[i_++];
      }
    }
    std::vector<std::string> parole;
    for (size_t k = 0; k < riga.size();) {
      if (riga[k] == '"') {
        k = riga.find('"', k + 1);
        k = k == std::string::npos ? riga.size() : k + 1;
      } else if (inizioNome(riga[k])) {
        size_t da = k;
        while (k < riga.size() && partediNome(riga[k])) ++k;
        parole.push_back(riga.substr(da, k - da));
      } else {
        ++k;
      }
    }
    if (parole.empty()) return;
    if (parole[0] != "include") {
      l_.parole.insert(parole.begin() + 1, parole.end());
    }
    if (parole.size() > 1 && parole[0] == "define") l_.macro.insert(parole[1]);
    if (parole.size() > 1 && parole[0] == "undef") l_.macro.erase(parole[1]);
  }

  const std::string& s_;
  Locali& l_;
  size_t i_ = 0;
};

bool segno(const Token& t, const char* s) { return t.tipo == Token::Segno && t.testo == s; }
bool nome(const Token& t, const char* s) { return t.tipo == Token::Nome && t.testo == s; }
bool nomeLibero(const Token& t) { return t.tipo == Token::Nome && !kParoleChiave.count(t.testo); }

bool maiuscolo(const std::string& s) {
  return s.size() > 1 && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                  c == '_';
         });
}

// The index past the group that opens at i (( [ { or <), or the end.
size_t oltreGruppo(const std::vector<Token>& t, size_t i) {
  const std::string apre = t[i].testo;
  const std::string chiude = apre == "(" ? ")" : apre == "[" ? "]" : apre == "{" ? "}" : ">";
  int livello = 0;
  for (; i < t.size(); ++i) {
    if (segno(t[i], apre.c_str())) ++livello;
    if (segno(t[i], chiude.c_str()) && --livello == 0) return i + 1;
  }
  return t.size();
}

std::string testoDi(const std::vector<Token>& t) {
  std::string s;
  for (const Token& k : t) s += k.testo + " ";
  return s;
}

// How a block that opens after a declaration at namespace level is read.
struct Blocco {
  bool classe = false;     // class, struct, union or enum: declarators may follow its end
  bool enumeratori = false;  // an unscoped enum whose enumerators are local names
  std::string genere;      // what makes the declarators that follow local, if they are
};

// The declarations at namespace level of one file.
class Analisi {
 public:
  explicit Analisi(Locali& l) : l_(l) {}

  void leggi(const std::vector<Token>& t) {
    enum Ambito { Nominato, Anonimo, Altro };
    std::vector<Ambito> pila;
    std::vector<size_t> nomiSpazio;  // for each Nominato of pila, how many names of spazio_ it added
    std::vector<Blocco> blocchi;  // one for each Altro of pila
    std::vector<Token> testa;
    Blocco dopo;                  // the block just closed, whose declarators may follow
    bool inDichiaratori = false;  // after a class block, up to its ;
    int parentesiEnum = 0;
    auto spazioNomi = [&] { return std::none_of(pila.begin(), pila.end(), [](Ambito a) { return a == Altro; }); };
    auto anonimo = [&] { return std::count(pila.begin(), pila.end(), Anonimo) > 0; };
    for (size_t i = 0; i < t.size(); ++i) {
      const Token& k = t[i];
      if (!spazioNomi()) {
        if (segno(k, "{")) {
          pila.push_back(Altro);
          blocchi.push_back({});
        } else if (segno(k, "}")) {
          pila.pop_back();
          Blocco b = blocchi.back();
          blocchi.pop_back();
          if (spazioNomi()) {
            inDichiaratori = b.classe;
            dopo = b;
          }
        } else if (pila.back() == Altro && blocchi.back().enumeratori) {
          // An enumerator stands after the enum's brace or a comma outside parentheses.
          if (segno(k, "(")) ++parentesiEnum;
          if (segno(k, ")")) --parentesiEnum;
          if (parentesiEnum == 0 && nomeLibero(k) && (segno(t[i - 1], "{") || segno(t[i - 1], ","))) {
            aggiungi(k.testo, blocchi.back().genere + " enumerator", "");
          }
        }
        continue;
      }
      // static int a{1}, b; goes on after a's block.
      const bool seguito = inDichiaratori || (!testa.empty() && segno(testa[0], ","));
      if (segno(k, ";")) {
        if (seguito) {
          dichiaratori(testa, dopo.genere);
        } else {
          dichiarazione(testa, false, anonimo());
        }
        testa.clear();
        inDichiaratori = false;
      } else if (segno(k, "{")) {
        size_t n = testa.size();
        size_t nomi = nomeSpazio(testa);
        if (n >= 1 && nome(testa[n - 1], "namespace")) {
          pila.push_back(Anonimo);
        } else if (nomi > 0) {
          for (size_t j = n - 2 * nomi + 1; j < n; j += 2) spazio_.push_back(testa[j].testo);
          pila.push_back(Nominato);
          nomiSpazio.push_back(nomi);
        } else if (n >= 2 && nome(testa[n - 2], "extern") && testa[n - 1].tipo == Token::Letterale) {
          pila.push_back(Nominato);
          nomiSpazio.push_back(0);
        } else {
          Blocco b;
          if (seguito) {
            dichiaratori(testa, dopo.genere);
          } else {
            b = dichiarazione(testa, true, anonimo());
          }
          pila.push_back(Altro);
          blocchi.push_back(b);
          parentesiEnum = 0;
        }
        testa.clear();
        inDichiaratori = false;
      } else if (segno(k, "}")) {
        if (pila.empty()) {
          l_.errore = "a brace closes that none opened";
          return;
        }
        if (!testa.empty()) dichiarazione(testa, false, anonimo());
        testa.clear();
        inDichiaratori = false;
        if (pila.back() == Nominato) {
          spazio_.resize(spazio_.size() - nomiSpazio.back());
          nomiSpazio.pop_back();
        }
        pila.pop_back();
      } else {
        testa.push_back(k);
      }
    }
    if (!pila.empty()) {
      l_.errore = "a brace opens that none closes";
      return;
    }
    if (!testa.empty()) dichiarazione(testa, false, anonimo());
  }

 private:
  // namespace a::b { or inline namespace a {: how many names it opens (0: not a named namespace).
  static size_t nomeSpazio(const std::vector<Token>& t) {
    size_t i = t.size();
    size_t nomi = 0;
    while (i >= 2 && nomeLibero(t[i - 1])) {
      ++nomi;
      if (nome(t[i - 2], "namespace")) return nomi;
      if (!segno(t[i - 2], "::")) return 0;
      i -= 2;
    }
    return 0;
  }

  void aggiungi(const std::string& n, const std::string& genere, const std::string& testo) {
    l_.nomi.emplace(n, Locale{genere, testo, spazio_});
  }

  // Declarators after a class block: struct { ... } a, *b;
  void dichiaratori(const std::vector<Token>& t, const std::string& genere) {
    if (genere.empty()) return;
    for (size_t i = 0; i < t.size(); ++i) {
      if (nomeLibero(t[i]) && (i + 1 == t.size() || segno(t[i + 1], ",") || segno(t[i + 1], "=") ||
                               segno(t[i + 1], "[") || segno(t[i + 1], "("))) {
        aggiungi(t[i].testo, genere, "");
      }
    }
  }

  // One declaration at namespace level (before its ; or the block it opens).
  Blocco dichiarazione(std::vector<Token> t, bool blocco, bool anonimo) {
    Blocco b;
    // Attributes, and macros called at the start (Q_DECLARE_METATYPE(X), TEST(A, B)) that may stand without ;.
    for (size_t i = 0; i < t.size();) {
      if (segno(t[i], "[") && i + 1 < t.size() && segno(t[i + 1], "[")) {
        t.erase(t.begin() + i, t.begin() + oltreGruppo(t, i));
      } else if ((nome(t[i], "alignas") || nome(t[i], "__attribute__")) && i + 1 < t.size() && segno(t[i + 1], "(")) {
        t.erase(t.begin() + i, t.begin() + oltreGruppo(t, i + 1));
      } else {
        ++i;
      }
    }
    while (t.size() >= 2 && t[0].tipo == Token::Nome && maiuscolo(t[0].testo) && segno(t[1], "(")) {
      t.erase(t.begin(), t.begin() + oltreGruppo(t, 1));
    }
    while (!t.empty() && nome(t[0], "template") && t.size() >= 2 && segno(t[1], "<")) {
      t.erase(t.begin(), t.begin() + oltreGruppo(t, 1));
    }
    if (t.empty()) return b;
    const std::string testo = testoDi(t);
    if (nome(t[0], "using")) {
      if (t.size() >= 2 && nome(t[1], "namespace")) {
        l_.direttive.insert(testoDi({t.begin() + 2, t.end()}));
      } else if (t.size() >= 3 && segno(t[2], "=")) {
        aggiungi(t[1].testo, "type alias", testo);
      } else {
        for (size_t i = t.size(); i-- > 1;) {
          if (nomeLibero(t[i])) {
            aggiungi(t[i].testo, "using-declaration", testo);
            break;
          }
        }
      }
      return b;
    }
    if (nome(t[0], "namespace") && t.size() >= 2) {
      aggiungi(t[1].testo, "namespace alias", testo);
      return b;
    }
    if (nome(t[0], "typedef")) {
      for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (segno(t[i], "(") && (segno(t[i + 1], "*") || segno(t[i + 1], "&")) && nomeLibero(t[i + 2])) {
          aggiungi(t[i + 2].testo, "type alias", testo);
          return b;
        }
      }
      for (size_t i = t.size(); i-- > 1;) {
        if (nomeLibero(t[i]) && (i + 1 == t.size() || segno(t[i + 1], "["))) {
          aggiungi(t[i].testo, "type alias", testo);
          break;
        }
      }
      return b;
    }
    if (nome(t[0], "static_assert") || nome(t[0], "friend") || nome(t[0], "asm") || nome(t[0], "template")) {
      return b;
    }
    // Where the declared name ends: the first ( = [ , or : outside <>, or the end.
    size_t fine = t.size();
    int angoli = 0;
    size_t chiave = t.size();
    size_t operatore = t.size();
    bool statico = false, costante = false, esterno = false;
    for (size_t i = 0; i < t.size(); ++i) {
      if (nome(t[i], "operator")) {
        operatore = i;
        fine = i;
        break;
      }
      if (segno(t[i], "<")) ++angoli;
      if (segno(t[i], ">") && angoli > 0) --angoli;
      if (angoli > 0) continue;
      if (nome(t[i], "static") || nome(t[i], "thread_local")) statico = true;
      if (nome(t[i], "const") || nome(t[i], "constexpr") || nome(t[i], "constinit")) costante = true;
      if (nome(t[i], "extern") || nome(t[i], "inline")) esterno = true;
      if (chiave == t.size() && (nome(t[i], "class") || nome(t[i], "struct") || nome(t[i], "union") ||
                                 nome(t[i], "enum"))) {
        chiave = i;
      }
      if (segno(t[i], "(") || segno(t[i], "=") || segno(t[i], "[") || segno(t[i], ",") || segno(t[i], ":")) {
        fine = i;
        break;
      }
    }
    const std::string genere = anonimo ? "anonymous namespace" : statico ? "static" : "";
    if (chiave < fine) {
      // A class, union or enum (defined here, or declared), and the variables declared with it.
      size_t n = chiave + 1;
      bool scoped = nome(t[chiave], "enum") && n < t.size() && (nome(t[n], "class") || nome(t[n], "struct"));
      if (scoped) ++n;
      if (n < t.size() && nomeLibero(t[n])) {
        if (anonimo) aggiungi(t[n].testo, "anonymous namespace type", testo);
        ++n;
      }
      b.classe = blocco;
      b.genere = genere;
      b.enumeratori = blocco && nome(t[chiave], "enum") && !scoped && !genere.empty();
      if (!blocco) dichiaratori({t.begin() + n, t.end()}, genere);
      return b;
    }
    std::string dichiarato;
    bool funzione = false;
    if (operatore < t.size()) {
      if (operatore > 0 && segno(t[operatore - 1], "::")) return b;
      dichiarato = "operator";
      for (size_t i = operatore + 1; i < t.size(); ++i) {
        if (segno(t[i], "(") && i > operatore + 1 && !segno(t[i - 1], "(")) break;
        dichiarato += t[i].testo;
      }
      funzione = true;
    } else if (fine < t.size() && segno(t[fine], "(") && fine > 0 && nomeLibero(t[fine - 1])) {
      if (fine >= 2 && segno(t[fine - 2], "::")) return b;  // a member or another namespace's function
      dichiarato = t[fine - 1].testo;
      funzione = true;
    } else if (fine + 2 < t.size() && segno(t[fine], "(") && (segno(t[fine + 1], "*") || segno(t[fine + 1], "&")) &&
               nomeLibero(t[fine + 2])) {
      dichiarato = t[fine + 2].testo;  // a pointer to a function, or a reference to an array
    } else if (fine > 0 && nomeLibero(t[fine - 1])) {
      if (fine >= 2 && segno(t[fine - 2], "::")) return b;
      dichiarato = t[fine - 1].testo;
    }
    std::string g = genere;
    if (g.empty() && costante && !esterno && !funzione) g = "constant";
    if (dichiarato.empty() || g.empty()) return b;
    aggiungi(dichiarato, g, testo);
    if (!funzione) b.genere = g;
    if (!funzione && !blocco) {
      // static int a = 1, b; every further declarator outside brackets.
      int livello = 0;
      for (size_t i = fine; i < t.size(); ++i) {
        if (segno(t[i], "(") || segno(t[i], "[") || segno(t[i], "<")) ++livello;
        if (segno(t[i], ")") || segno(t[i], "]") || segno(t[i], ">")) --livello;
        if (livello == 0 && segno(t[i], ",")) {
          for (size_t j = i + 1; j < t.size(); ++j) {
            if (nomeLibero(t[j]) && (j + 1 == t.size() || segno(t[j + 1], "=") || segno(t[j + 1], ",") ||
                                     segno(t[j + 1], "[") || segno(t[j + 1], "("))) {
              aggiungi(t[j].testo, g, testo);
              break;
            }
          }
        }
      }
    }
    return b;
  }

  Locali& l_;
  std::vector<std::string> spazio_;
};

// Whether two names of one unit can meet: in one namespace, or one's namespace around the other's (where a call
// finds both through its arguments). A namespace that a using-directive of either file names may be seen from
// anywhere.
bool siIncontrano(const Locale& x, const Locale& y, const Locali& a, const Locali& b) {
  for (const Locali* l : {&a, &b}) {
    for (const std::string& d : l->direttive) {
      std::string ultimo = d.substr(0, d.size() - 1);
      ultimo = ultimo.substr(ultimo.rfind(' ') == std::string::npos ? 0 : ultimo.rfind(' ') + 1);
      for (const auto* s : {&x.spazio, &y.spazio}) {
        if (std::find(s->begin(), s->end(), ultimo) != s->end()) return true;
      }
    }
  }
  const size_t n = std::min(x.spazio.size(), y.spazio.size());
  return std::equal(x.spazio.begin(), x.spazio.begin() + n, y.spazio.begin());
}

std::string spazioDi(const Locale& x) {
  std::string s;
  for (const std::string& n : x.spazio) s += (s.empty() ? "" : "::") + n;
  return s.empty() ? "" : " in " + s;
}

Locali analizza(const fs::path& file) {
  Locali l;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    l.errore = "cannot be read";
    return l;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string testo = ss.str();
  Lettore lettore(testo, l);
  std::vector<Token> t = lettore.leggi();
  Analisi(l).leggi(t);
  return l;
}

// The files a unit includes, in its order.
std::vector<fs::path> membri(const fs::path& unita) {
  std::vector<fs::path> out;
  std::ifstream in(unita);
  std::string riga;
  while (std::getline(in, riga)) {
    const std::string inizio = "#include \"";
    if (riga.rfind(inizio, 0) == 0 && riga.size() > inizio.size() + 1) {
      std::string rel = riga.substr(inizio.size(), riga.find('"', inizio.size()) - inizio.size());
      out.push_back(fs::weakly_canonical(unita.parent_path() / rel));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: verifica_unita <list of units | folder> [<folder the paths are shown from>]\n";
    return 2;
  }
  const fs::path build = fs::weakly_canonical(argv[1]);
  const fs::path base = argc > 2 ? fs::weakly_canonical(argv[2]) : fs::current_path();
  std::vector<fs::path> unita;
  if (fs::is_regular_file(build)) {
    std::ifstream elenco(build);
    for (std::string riga; std::getline(elenco, riga);) {
      if (!riga.empty()) unita.push_back(riga);
    }
  } else if (!fs::is_directory(build)) {
    std::cerr << build.string() << ": no list of units, no folder\n";
    return 2;
  }
  for (const auto& e : fs::is_directory(build) ? fs::recursive_directory_iterator(build)
                                               : fs::recursive_directory_iterator()) {
    const fs::path& p = e.path();
    if (e.is_regular_file() && p.extension() == ".cpp" && p.parent_path().filename().string().size() > 6 &&
        p.parent_path().filename().string().ends_with("_unity")) {
      unita.push_back(p);
    }
  }
  std::sort(unita.begin(), unita.end());
  auto mostra = [&](const fs::path& p) { return fs::relative(p, base).generic_string(); };
  std::map<fs::path, Locali> letti;
  int scontri = 0;
  for (const fs::path& u : unita) {
    std::vector<fs::path> file = membri(u);
    for (const fs::path& f : file) {
      if (!letti.count(f)) letti.emplace(f, analizza(f));
      if (!letti[f].errore.empty()) {
        std::cout << mostra(f) << ": " << letti[f].errore << ", its names cannot be held against its unit's\n";
        ++scontri;
      }
    }
    for (size_t a = 0; a < file.size(); ++a) {
      const Locali& la = letti[file[a]];
      for (size_t b = 0; b < file.size(); ++b) {
        if (a == b) continue;
        const Locali& lb = letti[file[b]];
        const std::string coppia = mostra(file[a]) + " and " + mostra(file[b]);
        if (a < b) {
          std::set<std::string> detti;
          for (const auto& [n, x] : la.nomi) {
            if (detti.count(n)) continue;
            auto [da, a] = lb.nomi.equal_range(n);
            for (auto y = da; y != a; ++y) {
              if (!siIncontrano(x, y->second, la, lb)) continue;
              bool ripetibile = (x.genere == y->second.genere) &&
                                (x.genere == "type alias" || x.genere == "namespace alias" ||
                                 x.genere == "using-declaration");
              // The same alias declared again in its namespace, or the same entity named by a using-declaration
              // in any namespace.
              if (ripetibile && x.testo == y->second.testo &&
                  (x.spazio == y->second.spazio || x.genere == "using-declaration")) {
                continue;
              }
              std::cout << coppia << " both declare " << n << " (" << x.genere << spazioDi(x) << "; "
                        << y->second.genere << spazioDi(y->second) << ") and are compiled in one unit ("
                        << mostra(u) << ")\n";
              ++scontri;
              detti.insert(n);
              break;
            }
          }
        }
        for (const std::string& m : la.macro) {
          if (lb.parole.count(m)) {
            std::cout << coppia << ": the macro " << m << " of the first reaches the second, which names "
                      << m << ", in one unit (" << mostra(u) << ")\n";
            ++scontri;
          }
        }
        for (const std::string& d : la.direttive) {
          if (!lb.direttive.count(d)) {
            std::cout << coppia << ": the directive using namespace " << d << "of the first reaches the second "
                      << "in one unit (" << mostra(u) << ")\n";
            ++scontri;
          }
        }
      }
    }
  }
  if (scontri > 0) {
    std::cout << scontri << " clashes of names local to a file; rename them, or list the file in "
              << "TRAVINEL_UNITY_APART (cmake/Unity.cmake)\n";
    return 1;
  }
  std::cout << unita.size() << " units, no name local to a file meets another file's\n";
  return 0;
}
