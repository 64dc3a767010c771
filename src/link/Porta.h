#pragma once
// The serial port of the port window and the two texts that go to a modem outside a panel session.
// Speed, port, handshaking and modem strings are the settings' (Setup()); the framing is the session's.

#include <QByteArray>
#include <QString>

// Settings text = speed and framing (strFormatoCom); DTR and RTS on; the handshaking of the settings. Every
// step is attempted and a refused one keeps the previous value, silently.
void Imposta_Porta();
// (Re)opens the configured port (Comm, or the device CommDevice names). A failure to choose the port is
// shown; a port that cannot be opened stays closed (the error log says why), and every later output that
// tests it does nothing.
void Apri_Porta();
void Chiudi_Porta();
bool Porta_Aperta();
// Writes the hang-up string as stored (nothing while it is the placeholder "Not Used"). Throws
// platform::PlatformError when the port is closed: the caller's error path handles it.
void Invia_Sgancio();
// Writes strComandoModem and a carriage return; a failed write is shown (dictionary text 0) and ignored.
void Invia_ComandoModem();
// With the port open: marks the initialisation as pending and writes the initialisation string and CR.
void Inizializza_Modem();
// Writes bytes to the port; false (with an error-log line under the procedure's name) when it failed.
bool Scrivi_Porta(const QByteArray& dati, const char* procedura);

inline const QString kNonUsato = QStringLiteral("Not Used");
