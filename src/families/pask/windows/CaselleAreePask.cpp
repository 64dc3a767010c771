#include "families/pask/windows/CaselleAreePask.h"

#include "registry/Anagrafica.h"
#include "storage/StatoArchivi.h"

#include <QCheckBox>

namespace {
int Aree_InUsoPask(StatoImpianto& s) { return qBound(0, int(StatoArchivi(s).intMaxSettori), 8); }
int Limite_AreePask(StatoImpianto& s) { return qBound(0, int(LimitiImpianto(s).intLimSettori), 8); }
}  // namespace

void Mostra_AreePask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree, bool mostra, const QString& settori)
{
    tutte->setChecked(false);
    tutte->setEnabled(false);
    for (int k = 0; k < 8; ++k) {
        aree[size_t(k)]->setChecked(false);
        aree[size_t(k)]->setEnabled(false);
        aree[size_t(k)]->setVisible(k < Limite_AreePask(stato));
    }
    if (!mostra || Aree_InUsoPask(stato) == 0) return;
    tutte->setChecked(settori.left(1) == QLatin1String("1"));
    tutte->setEnabled(true);
    for (int k = 0; k < Aree_InUsoPask(stato); ++k) {
        aree[size_t(k)]->setChecked(settori.mid(k + 1, 1) == QLatin1String("1"));
        aree[size_t(k)]->setEnabled(true);
    }
}

QString Testo_AreePask(StatoImpianto& stato, const QCheckBox* tutte, const CaselleAree& aree)
{
    QString t(Limite_AreePask(stato) + 1, QLatin1Char('0'));
    t[0] = tutte->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    for (int k = 0; k < qMin(Aree_InUsoPask(stato), Limite_AreePask(stato)); ++k)
        if (aree[size_t(k)]->isChecked()) t[k + 1] = QLatin1Char('1');
    return t;
}

void Clic_TutteAreePask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree)
{
    tutte->setChecked(true);
    for (int k = 0; k < Aree_InUsoPask(stato); ++k) aree[size_t(k)]->setChecked(true);
}

void Clic_AreaPask(StatoImpianto& stato, QCheckBox* tutte, const CaselleAree& aree)
{
    int n = 0;
    for (int k = 0; k < Aree_InUsoPask(stato); ++k) n += aree[size_t(k)]->isChecked() ? 1 : 0;
    if (n == 0) Clic_TutteAreePask(stato, tutte, aree);
    else tutte->setChecked(n == Aree_InUsoPask(stato));
}
