/*
 * Applies shared captions, visibility and added entries to the VociMenu it is handed, with most
 * texts read from the dictionary, and keeps no state of its own.
 */
#include "families/MenuFamiglia.h"

#include "common/Dizionario.h"

namespace menu_famiglia {

QString Testo(int id) { return Leggi_Dizionario(id); }
QString Pulito(int id) { return Leggi_Dizionario(id).trimmed(); }
QString Tempi_Cicli() { return Testo(612) + "/" + Testo(616); }

void Apri_MenuBus(const VociMenu& m, bool senzaFili)
{
    m.mostra("MnuSeriale1_4", false);
    m.mostra("MnuProg_4", true);
    // Both branches act on the same two entries; only the captions differ.
    if (!senzaFili) {
        m.didascalia("MnuProg_4", Testo(574));
        m.aggiungi("MnuProg_3", "MnuProgModem_6", Pulito(379) + "/" + Pulito(764));
    } else {
        m.didascalia("MnuProg_4", Testo(978));
        m.aggiungi("MnuProg_3", "MnuProgModem_6", QStringLiteral("SMS"));
    }
}

void Chiudi_MenuBus(const VociMenu& m)
{
    m.didascalia("MnuProgAttivatori_2", Testo(548));
    m.didascalia("MnuProgCentrale_1", Testo(186));
    m.didascalia("MnuProgCentrale_2", Testo(187));
    m.mostra("MnuProgCentrale_4", false);
    m.mostra("MnuProgCentrale_5", false);
}

void Intervallo(QMap<QString, bool>& stati, int da, int a, bool si)
{
    // Both ends are included: 3 to 5 sets MnuProg_3, MnuProg_4 and MnuProg_5, replacing earlier
    // states.
    for (int i = da; i <= a; ++i) stati[QStringLiteral("MnuProg_%1").arg(i)] = si;
}

}  // namespace menu_famiglia
