#pragma once
// The parts of the installation menus that the bus and wireless families share, for their descriptors'
// `menuImpianto`: each family calls them around its own entries.

#include "shell/Descrittore.h"

#include <QString>

namespace menu_famiglia {

QString Testo(int id);   // a dictionary text as it stands
QString Pulito(int id);  // the same, trimmed
QString Tempi_Cicli();   // the caption of the times-and-cycles entry

// Before the family's entries: the remote-programming group shown, its fourth bus entry hidden, its caption
// and the communicator's added entry (the wireless ones for `senzaFili`).
void Apri_MenuBus(const VociMenu& m, bool senzaFili);
// After them: the activators' second entry and the central unit's entries of a bus or wireless panel.
void Chiudi_MenuBus(const VociMenu& m);
// The entries from `da` to `a` of the programming menu ("MnuProg_<n>") set to `si`.
void Intervallo(QMap<QString, bool>& stati, int da, int a, bool si);

}  // namespace menu_famiglia
