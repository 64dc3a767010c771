#pragma once
// The common menus of every window with menus but the main one: the archives menu, the print menu and the
// operator labels, captioned from the dictionary and gated by the operator's level.

#include <QString>

class QWidget;

// Captions of MnuArchivi and its entries, MnuIndietro, MnuStampa, LblOpe and LblNope; disables the entries
// the level does not allow (only MnuConfig is ever enabled here) and those whose window is not in this build.
// Controls the window lacks are skipped.
void Etichette_MenuArchivi(QWidget* finestra);

// The window an archive entry opens ("MnuClienti" -> "FrmClienti"), "" for any other name.
QString Finestra_Archivio(const QString& voce);
// The level check of an archive entry, made again by its handler before it acts.
bool Voce_Archivio_Consentita(const QString& voce);
// Disables the archive entries of a window whose archive window is not in this build: they would do nothing.
void Disabilita_ArchiviMancanti(QWidget* finestra);
