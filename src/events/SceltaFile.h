#pragma once
// The save dialog of the text export: the operator names the file, starting from a proposed folder and
// name. Whether the file exists is asked by the caller, not here. Tests replace the dialog with their choice.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace eventi {

// The chosen path; nothing when the operator cancels.
std::optional<QString> Scegli_FileSalvataggio(QWidget* padre, const QString& cartella, const QString& nome);
// Tests: `scelta` answers in place of the dialog, given the proposed folder and name (an empty function: the
// dialog again).
using SceltaFile = std::function<std::optional<QString>(const QString& cartella, const QString& nome)>;
void Imposta_SceltaFilePerTest(SceltaFile scelta);

}  // namespace eventi
