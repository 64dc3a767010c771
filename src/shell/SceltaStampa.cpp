#include "shell/SceltaStampa.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"

#include <QDir>

namespace {
constexpr int kNessunaStampante = 145;  // no printer installed: prints go to PDF files
constexpr int kImpostaStampante = 170;  // "Printer setup", the menu entry the dialog answers

// The name a print file is proposed under: an installation window's prints name its installation, which its
// caption alone does not.
QString Nome_Stampa(QWidget* finestra, const QString& nome)
{
    QString base = nome.trimmed();
    if (base.isEmpty() && finestra) base = finestra->window()->windowTitle().trimmed();
    const auto* f = finestra ? qobject_cast<const Finestra*>(finestra->window()) : nullptr;
    if (!f || !f->findChild<QLabel*>(QStringLiteral("LblCodice"))) return base;
    const QString codice = f->Impianto().strCodiceImp;
    if (codice.isEmpty() || base.contains(codice)) return base;
    return base.isEmpty() ? codice : base + QLatin1Char(' ') + codice;
}
}  // namespace

std::optional<platform::printer::PrintTarget> Scegli_Stampante(QWidget* finestra, const QString& nome)
{
    // Whatever comes of this print, the file of the one before is no news any more.
    if (Leggi_Messaggio().startsWith(Testo_StampaSuFile(QString()))) Scrivi_Messaggio(QString());
    const AttesaAnnidata attesa;
    return platform::printer::choosePrintTarget(finestra, Nome_Stampa(finestra, nome));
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

bool Esegui_Stampa(QWidget* finestra, const QString& procedura,
                   const std::function<std::vector<platform::printer::PrintDocument>()>& componi, const QString& nome)
{
    struct Occupato {
        Occupato() { Imposta_Occupato(true); }
        ~Occupato() { Imposta_Occupato(false); }
    } occupato;
    const std::optional<platform::printer::PrintTarget> destinazione = Scegli_Stampante(finestra, nome);
    if (!destinazione) return false;
    bool fallita = false;
    bool stampati = false;
    try {
        const std::vector<platform::printer::PrintDocument> documenti = componi();
        stampati = !documenti.empty();
        fallita = !Stampa_Documenti(documenti, *destinazione, procedura);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        fallita = true;
    }
    // The operator chose a printer and waits for paper: a failure is told, not only logged.
    if (fallita) Mostra_MsgBox(1, Leggi_Dizionario(789));
    return stampati && !fallita;
}

void Imposta_Stampante(QWidget* finestra)
{
    const AttesaAnnidata attesa;
    if (platform::printer::setupPrinter(finestra, Leggi_Dizionario(kImpostaStampante).trimmed()) == platform::printer::SetupResult::NoPrinter)
        Scrivi_Messaggio(Leggi_Dizionario(kNessunaStampante).trimmed(), kColoreAvviso);
    else
        Scrivi_Messaggio(Leggi_Dizionario(139));
}
