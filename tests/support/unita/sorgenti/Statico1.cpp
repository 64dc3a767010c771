static int misura(int v) { return v * 2; }

int usa1() { return misura(3); }
