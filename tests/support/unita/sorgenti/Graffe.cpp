namespace {

int aperta() {
  return 1;

}  // namespace
