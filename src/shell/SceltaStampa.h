#pragma once
// Where a print command prints: the one road to the print dialog (or the PDF file chooser) for every window,
// and the one road from there to the printer, which says where a file went and tells a refusal.

#include "platform/printer/PrintDocument.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Asks where to print, as platform::printer::choosePrintTarget does (empty when the operator cancels), inside a
// wait the navigation counts: the dialog serves the message loop, and a window left meanwhile is freed only
// once the handler that asked has returned. `nome`: the name a print file is proposed under (empty: the
// window's caption); an installation window adds its installation code when the name lacks it. The status
// panel no longer names the file of an earlier print.
std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome = {});

// Prints the documents, in order, where Scegli_Stampante said. A document the printer refuses is written to
// the error log as `procedura`, and the others are printed all the same. Printed to a file without a refusal,
// the status panel names the file (Testo_StampaSuFile), so that the operator finds it. True when every
// document was printed.
bool Stampa_Documenti(const std::vector<platform::printer::PrintDocument>& documenti,
                      const platform::printer::PrintTarget& destinazione, const QString& procedura);
// "Print - File: <path>", what the status panel says after a print to a file.
QString Testo_StampaSuFile(const QString& percorso);

// Runs one print command: sets booOccupato, asks where to print (Scegli_Stampante; cancelling it prints
// nothing and logs nothing), builds the documents with `componi` and prints each; booOccupato is cleared on
// every path, failures included. A failure (an exception of `componi`, a printer that refuses) is written
// to the error log as `procedura` and told to the operator (text 789). `componi` returns no document when
// there is nothing to print. Returns true when every document was printed.
bool Esegui_Stampa(QWidget* finestra, const QString& procedura,
                   const std::function<std::vector<platform::printer::PrintDocument>()>& componi,
                   const QString& nome = {});

// The printer set-up of the configuration window: the system's printer dialog, whose choice every later
// print dialog starts from. The status panel says what came of it: text 139 once chosen or cancelled; with no
// printer installed, that prints go to PDF files (nothing is shown to set up).
void Imposta_Stampante(QWidget* finestra);
