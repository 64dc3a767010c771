#pragma once
// The configuration reply of a Lirnu or Tuvio panel ("UP_CONFIG") at connection: node presence compared with
// the installation database (taken over with the operator's consent), the armed state, and on newer
// firmware the version, the callback flags (StatoCallback(), families/Callback.h) and the option flags, kept
// in the called installation's object.

#include "common/StatoImpianto.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Option flags of a panel as its last call found them: a part of the installation's object.
struct ConfigLirnuStato {
    qint16 intTipoX0 = 0, intTipoX1 = 0, intTipoX2 = 0;
    void reset() { *this = ConfigLirnuStato(); }
};
inline ConfigLirnuStato& StatoConfigLirnu(StatoImpianto& stato) { return stato.Parte<ConfigLirnuStato>(); }

// The version text of the major and minor bytes: hexadecimal capitals, the minor one on two digits
// (0x01, 0x21 -> "1.21"; 0x01, 0x05 -> "1.05").
QString Testo_VersioneLirnu(int maggiore, int minore);

// Runs the capture on installation `codice` of model `modello` (the one called). `rifiutato` runs when the
// operator declines to take the panel's presence over (the caller ends the session); `versioneNota` when the
// panel reported its version (the caller shows and reads the callback option). A failure sets
// StatoSequenza().booErroreCarico (logged "FrmAnImpianto.UpConfLirnu").
void UpConfLirnu(const QByteArray& risposta, const QString& codice, const QString& modello,
                 const std::function<void()>& rifiutato, const std::function<void()>& versioneNota);

// ---- the bus nodes' presence as the configuration window lists it
// The node rows of `Nodo_IO` but the central unit and the version row, in address order: inserters
// "00".."03", keypads "10".."13", remote units "20".."23". Only a stored true value is fitted.

// The presence of the first `massimo` rows; nothing after a failure, written to the error log under `procedura`.
std::optional<std::vector<bool>> Leggi_PresenzeNodiLirnu(const QString& codice, int massimo, const QString& procedura);
// In one transaction: the presence of the first `presenze.size()` rows, then the zones' presence that follows
// from it. False, with nothing written, when there are fewer rows or a write fails (logged
// "FrmConfLirnu.CmdSalva_Click", `errore` saying why).
[[nodiscard]] bool Salva_PresenzeNodiLirnu(const QString& codice, const std::vector<bool>& presenze, QString* errore = nullptr);
