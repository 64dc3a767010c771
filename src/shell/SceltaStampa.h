#pragma once
// Where a print command prints: the one road to the print dialog (or the PDF file chooser) for every window.

#include "platform/printer/PrintDocument.h"

#include <QString>
#include <optional>

class QWidget;

// Asks where to print, as platform::printer::choosePrintTarget does (empty when the operator cancels), inside a
// wait the navigation counts: the dialog serves the message loop, and a window left meanwhile is freed only
// once the handler that asked has returned. `nome`: the name a print file is proposed under.
std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome = {});
