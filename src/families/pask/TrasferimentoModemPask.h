#pragma once
// The steps of the communicator block's transfer, for the programming frame's upload and download (they
// return true when a step failed, with Sessione().strDescrTrasf naming it): the upload asks for the block in
// pieces ("UP_MODEM", piece number 1 to 40, bit 7 of a reply's first byte announcing more), the download
// sends it in pieces of 40 bytes ("DN_MODEM"). The block's layout is that of the installation's `famiglia`;
// `passo` is called at each progress step.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// On success Sessione().strDataCarico holds the upload stamp. `marca` ends every caption (the configuration
// capture's mark).
[[nodiscard]] bool Passi_CaricoModemPask(const QString& codice, int famiglia, const std::function<void()>& passo,
                                         const QString& marca = {});
// A download that stops part way names the piece refused and how many reached the panel; on success the
// download stamp of the block is stored.
bool Passi_ScaricoModemPask(const QString& codice, int famiglia, const std::function<void()>& passo);
// The download's two halves, for a sequence that builds every block before it sends any: the block (none,
// with Sessione().strDescrTrasf saying why, when it cannot be built), then its pieces.
[[nodiscard]] std::optional<QByteArray> Prepara_ScaricoModemPask(const QString& codice, int famiglia);
[[nodiscard]] bool Invia_ScaricoModemPask(const QString& codice, const QByteArray& blocco, const std::function<void()>& passo);
