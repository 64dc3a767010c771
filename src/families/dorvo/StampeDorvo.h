#pragma once
// The printed sections of the Dorvo central-unit and serial-line windows, read from the installation
// database (never from a window, so unsaved edits are not printed): a line's configuration, a node's data
// line, its zones, its outputs, and a keypad. Each section logs its own failure under its name and stops, so
// the printout goes on with the next one.

#include <QString>

namespace platform::printer {
class PrintDocument;
}

// The counts of line `linea` (its `Configurazione` row); nothing when the line has none.
void Stampa_ConfSeriale(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea);
// The heading and the data line of a node: "UC"/"UR"/"KP", version, inputs and outputs.
void Stampa_NodoIO(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo);
// Four lines a zone: number (and description), type, sectors, attributes.
void Stampa_Ingressi(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo);
// Four lines an output: number, type, sectors, attributes.
void Stampa_Uscite(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo);
// Sectors and buzzer options of a keypad; nothing when it has no `Tastiere` row.
void Stampa_Tastiera(platform::printer::PrintDocument& doc, const QString& strCodiceImp, int linea, int nodo);
