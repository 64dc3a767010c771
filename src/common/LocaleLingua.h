#pragma once
// Month names shown or printed in the operator's language rather than the machine's.

#include <QLocale>

// The locale of the dictionary last loaded; English before any is loaded. Stored and file dates keep their
// own formats and never use it.
QLocale Locale_Dizionario();
