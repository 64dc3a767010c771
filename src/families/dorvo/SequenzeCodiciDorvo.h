#pragma once
// The per-zone report codes of every bus line of a Dorvo panel, read and sent in one run each: the steps
// that the whole-panel upload and download take after the nodes. They use the installation of the context
// (its line is set here), the transfer engine and the shared transfer state; no window.

#include "codecs/comm/CodecComm.h"

#include <QString>

// Waits 2 s, then for line 0 up to the last one (2 on "Dorvmini", else 3), while `booErroreTrasf` is clear,
// requests "UP_CODICI_CESA_ZONA" for the line (35 s) and parses the reply with UpProtoCZ (its stamp goes
// to `strDataCarico`), waiting 1 s after each line. An unanswered or refused request sets `booFallito` and
// ends the loop; a reply that could not be stored sets it too and the next line follows. A line left unread
// because `booErroreTrasf` is set sets `booFallito` too. At the end
// `booRileggiCodiciZona` is cleared.
void Carica_Codici_CESA(const ContestoComm& c, bool& booFallito);

// Clears `booRileggiCodiciZona`. When the installation reports with "C200B" (`Modem`.`Proto` And 7 = 3) and
// a reporting zone (types 1, 2, 3, 4, 7, 11, 12, 14, 16) has a code other than 255, sets it again and
// sends "DN_CODICI_CESA_ZONA" for the last line down to 0 (35 s each, the result's text in `strEsitoScarico`,
// 2 s after each line). A payload that could not be built, or a download not done, sets
// `booFallito` and ends the loop; nothing is sent for that line. Otherwise nothing is sent and nothing
// changes. A database error is logged as "Scarica_Codici_CESA" and also sets `booFallito`.
void Scarica_Codici_CESA(const ContestoComm& c, bool& booFallito);

// Whether a zone upload also re-reads the per-zone codes (`booRileggiCodiciZona`): written only by the two
// runs above and by the whole-panel upload once it re-read them; the zone windows read it.
bool Rileggi_CodiciZona();
void Segna_RileggiCodiciZona();  // set, as a download that sent the codes does
void Codici_ZonaRiletti();       // cleared, as a re-read does

// The lines of the per-zone codes: 0 up to 2 on "Dorvmini", else up to 3.
int Ultima_LineaCodici(const QString& strTipoCentrale);
// Whether the installation's per-zone codes are to be sent (the test above); throws on a database error.
bool Codici_Zona_Da_Scaricare(const QString& strCodiceImp);
