#pragma once
// The mouse pointer of the whole program: the hourglass while the link works, else the normal one. Like the
// screen pointer it replaces, it is one setting, not a stack: setting it twice and back once restores it.

void Imposta_Clessidra(bool clessidra);
