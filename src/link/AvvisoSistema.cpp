#include "link/AvvisoSistema.h"

#include "link/Notizie.h"
#include "platform/PlatformError.h"

void Mostra_AvvisoSistema(const QString& testo) { emit Notizie_Linea().avvisoSistema(testo); }

QString Testo_Errore(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const platform::PlatformError*>(&e)) return p->description();
    return QString::fromUtf8(e.what());
}
