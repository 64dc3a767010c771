#pragma once
// The wireless families' part (Pask and Pasq) of the description windows and of the times and cycles window
// (programming/PartiDescrizioni.h).

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <QString>

struct PartiDescrizioni;

const PartiDescrizioni* Parti_DescrizioniPask(bool pasq);

// The Pasq time-out of a second central-unit block: its ninth byte, stored when it is a code 0..3; any other
// value (or a reply too short) is refused and logged, and the upload goes on. A code the store does not take
// fails the step.
RisultatoCarico UpTimeOutPasq(const QString& codice, const QByteArray& risposta);
