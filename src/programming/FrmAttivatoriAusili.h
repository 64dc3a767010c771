#pragma once
// What the parts of the codes and keys window share: the model's part, the grade, the sector lists, the
// boxes filled without a change event, the keys and readers of the model.

#include "common/Dizionario.h"
#include "operators/ParamOper.h"
#include "programming/Attivatori.h"
#include "registry/FamigliaCorrente.h"
#include "registry/Selezione.h"
#include "shell/Settori.h"
#include "storage/StatoArchivi.h"
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

namespace finestra_attivatori {

inline QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
inline const AttivatoriModello& Modello() { return Attivatori_Selezione(); }
inline bool Senza_Fili() { return Modello().senzaFili; }
inline int Livello() { return objParamOper().intLivello; }
inline int Max_Settori() { return std::clamp<int>(StatoArchivi().intMaxSettori, 0, 24); }
// A sector list as the grids show it: the numbers joined by "-", none after the last.
inline QString Settori(qint32 maschera)
{
    QString t = Testo_Settori(maschera);
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}
inline QString Livello_Testo(qint16 l)
{
    if (l == 0) return QStringLiteral("M");
    if (l >= 1 && l <= 4) return QString::number(l);
    if (l == 5) return QStringLiteral("R1");
    if (l == 6) return QStringLiteral("R2");
    return {};
}

// Sets a box without a change event when it already holds the value.
inline void Spunta(QCheckBox* c, bool v)
{
    if (c->isChecked() != v) c->setChecked(v);
}
// A name box filled by the window: the box shows what its typing limit allows, and the flag keeps its
// change from writing that cut text over the record's whole name.
inline bool booRiempimento = false;
inline void Testo(QLineEdit* e, const QString& t)
{
    if (e->text() == t) return;
    booRiempimento = true;
    e->setText(t);
    booRiempimento = false;
}

inline std::vector<ChiaveRec>& Chiavi() { return StatoAttivatori().aChiavi; }
inline std::vector<ChiaveRec>& Lettori() { return StatoAttivatori().aChiaviDK; }

}  // namespace finestra_attivatori
