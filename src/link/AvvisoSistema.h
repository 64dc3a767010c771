#pragma once
// The plain warning box of the link (port, dial and modem errors): one text, a warning icon, one OK button.
// Modal: the shell shows it through its dialog seam (objectName "MsgSistema", button "CmdOK").

#include <QString>

void Mostra_AvvisoSistema(const QString& testo);
#include <exception>
// The description of a trapped error, as the warning box shows it.
QString Testo_Errore(const std::exception& e);
