// The installation card's whole-panel upload and download: the family's sequences and how the card shows them.
#include "registry/FrmAnImpianto.h"
#include "registry/FrmAnImpiantoComune.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StatoRegistro.h"
#include "shell/TestiShell.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"

#include <QProgressBar>

// ---- progress bar

void FrmAnImpianto::controllo_progress(int n)
{
    ProgressBar1->setValue(
        Avanza_Progress(ProgressBar1->value(), ProgressBar1->maximum(), n, StatoSequenza().dblCoeffProgress));
}

// ---- whole-panel transfers

PresentazioneSequenza FrmAnImpianto::Presentazione()
{
    return {[this](int n) { controllo_progress(n); }, [](const QString& t) { Scrivi_Messaggio(t); },
            [this](int n, int m) {
                ProgressBar1->setFormat(
                    Leggi_Dizionario(testiShell::kBloccoDi).trimmed().arg(n).arg(m).replace('%', QLatin1String("%%")));
            }};
}

bool FrmAnImpianto::Passi_Carico()
{
    auto& st = StatoSequenza();
    if (const auto& sequenza = Famiglia_Di(Impianto()).caricaTotale) {
        st.booErroreCarico = sequenza(Presentazione(), Contesto());
    } else {
        Imposta_DescrTrasf(scheda::T(240));
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuCarica_Click"), 0,
                         QStringLiteral("No whole upload for family %1 in this build").arg(Impianto().intFamiglia));
        st.booErroreCarico = true;
    }
    return st.booErroreCarico;
}

bool FrmAnImpianto::Passi_Scarico()
{
    if (const auto& sequenza = Famiglia_Di(Impianto()).scaricaTotale) return sequenza(Presentazione(), Contesto());
    Imposta_DescrTrasf(scheda::T(241));
    Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuScarica_Click"), 0,
                     QStringLiteral("No whole download for family %1 in this build").arg(Impianto().intFamiglia));
    return true;
}

void FrmAnImpianto::Carico_Rifiutato() { StatoSequenza().booErroreCarico = true; }

void FrmAnImpianto::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().booFallitoCaricoTot = false;
}

// The whole upload stamps the registry's `UpTotale`.
void FrmAnImpianto::Mostra_Carico()
{
    try {
        const QDateTime ora = QDateTime::currentDateTime();
        if (Segna_CaricoTotale(Impianto().strCodiceImp, ora)) LblUCD->setText(Testo_Etichetta_Data(ora));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuCarica_Click"), e);
    }
}

QString FrmAnImpianto::Oggetto_Trasferito() const { return Leggi_Dizionario(testiRegistro::kCentraleIntera); }

void FrmAnImpianto::Fine_Carico()
{
    if (Famiglia_Di(Impianto()).schedaDopoCarico) Visual_Anagraf();
    Attendi_Secondi(1);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->resetFormat();
    StatoSequenza().dblCoeffProgress = 1.0;
}

void FrmAnImpianto::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    StatoSequenza().booFallitoScaricoTot = false;
}

void FrmAnImpianto::Fine_Scarico(bool fallito)
{
    if (!fallito) return;  // the read-back follows with the bar on show
    ProgressBar1->setVisible(false);
    StatoSequenza().dblCoeffProgress = 1.0;
    ProgressBar1->setValue(0);
    ProgressBar1->resetFormat();
}
