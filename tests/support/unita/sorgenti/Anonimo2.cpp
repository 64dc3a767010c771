namespace app {
namespace {

int Secondo(int x) { return x; }

}  // namespace
}  // namespace app
