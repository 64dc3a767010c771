#pragma once
// The printouts of the Dorvo time programmer. Each routine reads the installation database (what was last
// saved) and the counts of the model, appends its lines to the document from the current position in
// 10 points regular, starts no page and ends nothing; a failure is logged under "FrmProgOr.<routine>" and
// the routine returns with the lines printed so far.

#include "common/ImpiantoScelto.h"
#include "platform/printer/PrintDocument.h"

#include <QString>

class QWidget;
struct ProgrammaOrario;
struct SelezioneProgOr;

using platform::printer::PrintDocument;

void Stampa_Principale(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice);
// The entities' and the rounds' sectors are those among the installation's `settori`.
void Stampa_Enti(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int settori);
void Stampa_Tecno(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice);
void Stampa_SetTipo(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice);
void Stampa_Eccezioni(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice);
void Stampa_CA(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice);
void Stampa_Ronde(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int settori);
// The schedule of entity `ente` and day type `tipologia`; the entity heading and its week type first unless
// `booStampaSeguito` (a later list of the same print run).
void Stampa_Comandi(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int ente, int tipologia,
                    bool booStampaSeguito);
// Temporary day `giorno`; a day not in use prints nothing.
void Stampa_Temporaneo(PrintDocument& doc, const ProgrammaOrario& m, const QString& codice, int giorno);

// The document of the print menu for the tab in view of installation `impianto`: the page header (the tab's
// caption under the window's caption `titolo`), then the tab's routines, over every day type or temporary day
// when none is chosen.
PrintDocument Componi_StampaProgOr(const ImpiantoScelto& impianto, const SelezioneProgOr& s, const ProgrammaOrario& m,
                                   const QString& titolo);
// The print menu `MnuStampaP` of the window's installation `impianto`: on tab 4 without an entity four beeps
// and text 741, nothing printed; otherwise the print dialog and the document. True when a document was printed.
bool Stampa_ProgOr(QWidget* finestra, const ImpiantoScelto& impianto, const SelezioneProgOr& s, const ProgrammaOrario& m);
