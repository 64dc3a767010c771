namespace app {
int valore() { return 1; }
}  // namespace app
