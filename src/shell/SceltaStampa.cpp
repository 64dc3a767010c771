#include "shell/SceltaStampa.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "shell/Navigazione.h"

#include <QDir>

std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome)
{
    const AttesaAnnidata attesa;
    return platform::printer::choosePrintTarget(finestra, nome);
}

QString Testo_StampaSuFile(const QString& percorso)
{
    return Leggi_Dizionario(235).trimmed() + QStringLiteral(" - ") + Leggi_Dizionario(88).trimmed() +
           QStringLiteral(": ") + QDir::toNativeSeparators(percorso);
}

bool Stampa_Documenti(const std::vector<platform::printer::PrintDocument>& documenti,
                      const platform::printer::PrintTarget& destinazione, const QString& procedura)
{
    bool tutti = true;
    for (const platform::printer::PrintDocument& d : documenti) {
        if (platform::printer::print(d, destinazione)) continue;
        tutti = false;
        Scrivi_LogErrore(procedura, 0, QStringLiteral("The printer refused the document"));
    }
    if (tutti && !documenti.empty() && destinazione.printerName.isEmpty())
        Scrivi_Messaggio(Testo_StampaSuFile(destinazione.pdfPath), kColoreOk);
    return tutti;
}
