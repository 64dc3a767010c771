#pragma once
// Handlers of what a panel sends on its own: its identification and its installation code, alarm calls and
// programming calls. The message dispatch hands them the message whole, code byte first.
//
// The alarm archive window is reached by name: where it is registered it offers the invokable method
// "DipVarAll()" (refill the alarm grid); without it the window on screen is left alone.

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
// An alarm message of the session: the registry check, the Kest status, decoding and storage, the last-call
// stamp and the operator's reaction.
void Gestisci_ChiamataAllarme(const QByteArray& messaggio);
// An alarm that needed handling while nobody was logged in (or behind the log-in window): the alarm archive
// and the alarm window, once an operator is logged in. Nothing when no alarm waits.
void Mostra_AllarmeInAttesa();
// The calls' notice: what calls brought (alarms that needed no handling, refused calls), one line each with
// its time; modeless and on top, it stays until the operator closes it.
void Segnala_Chiamata(const QString& riga);
class QMessageBox;
QMessageBox* Avviso_ChiamateAperto();
// Message 138: a panel of the registry asks to be programmed; the session stays open for the operator.
void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio);
// What the installation card does once such a call of installation `codice` is accepted: the card installs
// it while it is loaded (nothing is done without it).
std::function<void(const QString& codice)>& Aggancio_ChiamataProgrammazione();

// Family text, framing and framing text of an identification's family code ("51".."55"); false for others.
struct FamigliaChiamata {
    QString famiglia;
    qint16 tipoTrama;
    QString formato;
};
bool Famiglia_DaCodice(const QByteArray& codice, FamigliaChiamata& risultato);

// The model text stored in an installation's database (`Centrale`.`Tipo`), "" when it cannot be read.
QString TuvioDbPlantGetType(const QString& codiceImp);

// Calls an invokable method without arguments on the window on screen when it bears that name; false when
// there is no such window or method.
bool Invoca_Finestra(const QString& finestra, const char* metodo);
