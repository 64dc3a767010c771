#pragma once
// Every control a person types into or picks from is named for a screen reader by the label that captions
// it: the label beside it (before it in its row, or above it) becomes its buddy, or, where the two have
// different parents, gives it its name. A control named already keeps its name.

class QWidget;

// A list to pick from is read by its name, its label's or its own, with what it shows as its value: the
// toolkit's own reading on this platform takes what it shows as its name too, whatever names it. Installed
// once, after the application object, before any window is read (the toolkit keeps each reading it made).
void Installa_NomiAccessibili();

void Nomina_Controlli(QWidget* finestra);
// A control that takes input (a box, a list to pick from, a number box, a date box).
bool Controllo_DiInput(const QWidget* w);
// It has a name a screen reader reads: its own, or that of a label it finds for it.
bool Nominato(QWidget* w);
