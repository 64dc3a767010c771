#pragma once
// The Dorvo time-programme blocks of a simulated panel: every "DN_PO_..." download is kept as the reply of
// the matching "UP_PO_..." request (the panel answers in the download's layout), keyed by the request's
// parameters: the first group of a frame, the entity, the entity and day type, the day.

#include "support/PanelImage.h"

namespace testsupport {

void Aggiungi_DownloadProgOr(PanelImage& image);
// The reply of "UP_PO_CONFIGURAZIONE": entities, commands a day, temporary days.
void Imposta_ConfigProgOr(PanelImage& image, int enti, int comandi, int giorni);

}  // namespace testsupport
