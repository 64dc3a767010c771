/*
 * Converts sector sets between bit mask, flags and text, first clamping every count to 0..24 so
 * that shifts and indexes stay in range.
 */
#include "shell/Settori.h"

#include "storage/StatoArchivi.h"

namespace {
int Entro(int settori) { return qBound(0, settori, 24); }
}  // namespace

int Numero_Settori(StatoImpianto& stato) { return Entro(StatoArchivi(stato).intMaxSettori); }

void Vettore_Settori(FlagSettori& flag, const qint32& maschera, int settori)
{
    for (int i = 0; i < Entro(settori); ++i) flag[size_t(i)] = (maschera >> i) & 1 ? 1 : 0;
}

// Only a flag of exactly 1 sets its bit: flags 1, 0, 1 give 1 + 4 = 5, and bits past the count
// stay 0.
qint32 Maschera_Settori(const FlagSettori& flag, int settori)
{
    qint32 maschera = 0;
    for (int i = 0; i < Entro(settori); ++i)
        if (flag[size_t(i)] == 1) maschera |= qint32(1) << i;
    return maschera;
}

QString Testo_Settori(const qint32& maschera, int settori)
{
    const int n = Entro(settori);
    QString testo;
    for (int s = 1; s <= n; ++s) {
        if (!((maschera >> (s - 1)) & 1)) continue;
        testo += QString::number(s);
        if (s != n) testo += QLatin1Char('-');
    }
    return testo;
}
