namespace {

enum { Primo, Secondo };

}  // namespace

int usa3() { return Secondo; }
