#pragma once
// Handlers of what a panel sends on its own: alarm calls, programming calls, its identification and its
// installation code; and the copy of the session's alarms into the installation histories.
// The link dispatches to them; they are completed together with the alarm reception.

#include <QByteArray>

void Gestisci_ChiamataAllarme(const QByteArray& messaggio);
void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio);
void Leggi_CodiceBCD(const QByteArray& messaggio);
void Identifica_Centrale(const QByteArray& messaggio);
void Trasf_Allarmi();
