#include "shell/Settori.h"

#include "common/StatiCondivisi.h"
#include "storage/StatoArchivi.h"


namespace {
int Numero_Settori() { return qBound(0, int(StatoArchivi().intMaxSettori), 24); }
}  // namespace

SettoriStato& StatoSettori()
{
    static SettoriStato s;
    return s;
}

void Vettore_Settori(const qint32& maschera)
{
    auto& flag = StatoSettori().aSettoriSel;
    for (int i = 0; i < Numero_Settori(); ++i) flag[i] = (maschera >> i) & 1 ? 1 : 0;
}

qint32 Maschera_Settori()
{
    const auto& flag = StatoSettori().aSettoriSel;
    qint32 maschera = 0;
    for (int i = 0; i < Numero_Settori(); ++i)
        if (flag[i] == 1) maschera |= qint32(1) << i;
    return maschera;
}

QString Testo_Settori(const qint32& maschera)
{
    const int n = Numero_Settori();
    QString testo;
    for (int s = 1; s <= n; ++s) {
        if (!((maschera >> (s - 1)) & 1)) continue;
        testo += QString::number(s);
        if (s != n) testo += QLatin1Char('-');
    }
    return testo;
}

namespace {
const RegistraStatoImpianto registraStatoSettori([] { StatoSettori().reset(); }, StatoSettori);
}  // namespace
