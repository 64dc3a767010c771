#include "link/Chiamate.h"

#include "shell/LogErrore.h"

// Until the alarm reception is in place, calls placed by a panel are only recorded in the error log.
namespace {
void Non_Gestito(const char* procedura, const QByteArray& messaggio)
{
    Scrivi_LogErrore(QStringLiteral("Kest.%1").arg(QLatin1String(procedura)), 0,
                     QStringLiteral("panel message of %1 bytes not handled").arg(messaggio.size()));
}
}  // namespace

void Gestisci_ChiamataAllarme(const QByteArray& messaggio) { Non_Gestito("Gestisci_ChiamataAllarme", messaggio); }
void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio)
{
    Non_Gestito("Gestisci_ChiamataProgrammazione", messaggio);
}
void Leggi_CodiceBCD(const QByteArray& messaggio) { Non_Gestito("Leggi_CodiceBCD", messaggio); }
void Identifica_Centrale(const QByteArray& messaggio) { Non_Gestito("Identifica_Centrale", messaggio); }
void Trasf_Allarmi() {}
