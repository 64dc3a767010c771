#include "events/SceltaFile.h"

#include "common/Attese.h"

#include <QFileDialog>

namespace eventi {
namespace {
SceltaFile& sceltaProva()
{
    static SceltaFile scelta;
    return scelta;
}
}  // namespace

std::optional<QString> Scegli_FileSalvataggio(QWidget* padre, const QString& cartella, const QString& nome)
{
    if (sceltaProva()) return sceltaProva()(cartella, nome);
    // The filters the system always offered, the text files chosen.
    const QString testo = QStringLiteral("Text Files (*.Txt)");
    QString scelto = testo;
    const AttesaAnnidata attesa;  // the chooser serves the message loop
    const QString percorso = QFileDialog::getSaveFileName(
        padre, QString(), cartella + QLatin1Char('/') + nome,
        QStringLiteral("All Files (*.Txt);;") + testo + QStringLiteral(";;Batch Files (*.Bat)"), &scelto,
        QFileDialog::DontConfirmOverwrite);
    if (percorso.isEmpty()) return std::nullopt;
    return percorso;
}

void Imposta_SceltaFilePerTest(SceltaFile scelta) { sceltaProva() = std::move(scelta); }

}  // namespace eventi
