#pragma once
// The firmware version stored in an installation database, read into the flags of that installation's own
// object (StatoArchivi(stato), the one the calling window, session or step holds): the programming windows
// and codecs of the family consult them.

#include <QString>

// `intVersioneCentrale` from the central unit's row of a `Dorvo` (or `Pask`) database of installation
// `strCodiceImp`: 1 for 1.5 and 1.6, 2 for 1.7, 3 for 2.0 to 5.0, 0 for any other version. A failure (no
// database, no central-unit row, a version that is not two numbers joined by a point) writes one error-log
// line and leaves the class as it was.
void Leggi_Versione(const QString& strCodiceImp);
// `intVersioneNota` and `intVersione12` from the "V" row of a `Lirnu`/`Tuvio` database: a version other
// than "00.00" is known, and "1.2..." also sets `intVersione12`. On a failure `intVersione12` is 0 and
// `intVersioneNota` stays as it was.
void Leggi_VersioneLirnu(const QString& strCodiceImp);

// The class of a `Dorvo` version text ("1.5", " 01.07 "); -1 when it is not two numbers joined by a point.
int Classe_Versione(const QString& versione);
