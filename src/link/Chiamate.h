#pragma once
// Handlers of what a panel sends on its own: its identification and its installation code, alarm calls and
// programming calls. The message dispatch hands them the message whole, code byte first. What the operator
// sees of a call is told (link/Notizie.h): the alarm subsystem reacts to it.

#include <QByteArray>
#include <QString>
#include <functional>

// The settings name a direct line (no modem).
bool Linea_Diretta();

// Message 47 (20 characters): names the calling installation and family and sets the port's framing. A
// message of another length, or an installation code that is not eight digits, leaves the call unidentified.
void Identifica_Centrale(const QByteArray& messaggio);
// Message 111: the installation code in packed decimal digits. A code that does not come out as eight digits
// leaves the session without one.
void Leggi_CodiceBCD(const QByteArray& messaggio);
// The alarm messages are link/ChiamataAllarme.h's.
// What the reaction to an alarm call may do to the session: on a modem line, end the session 60 s from now
// (the end-of-alarm timer); keep it from being ended so; name the customer of the call.
void Arma_FineAllarme();
void Ferma_FineAllarme();
void Imposta_NomeClienteConn(const QString& nome);
// Message 138: a panel of the registry asks to be programmed; the session stays open for the operator.
void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio);
// What the installation card does once such a call of installation `codice` is accepted: the card installs
// it while it is loaded (nothing is done without it).
std::function<void(const QString& codice)>& Aggancio_ChiamataProgrammazione();

// Family text, framing and framing text of an identification's family code, as the family that registered it
// says (RegoleLinea::codiceIdentificazione); false for a code no family gave.
struct FamigliaChiamata {
    QString famiglia;
    qint16 tipoTrama;
    QString formato;
};
bool Famiglia_DaCodice(const QByteArray& codice, FamigliaChiamata& risultato);

// The model text stored in an installation's database (`Centrale`.`Tipo`), "" when it cannot be read.
QString TuvioDbPlantGetType(const QString& codiceImp);

