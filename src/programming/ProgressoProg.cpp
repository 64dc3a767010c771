#include "programming/ProgressoProg.h"

#include "link/Corsa.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Impostazioni.h"
#include "shell/Dizionario.h"
#include "shell/Navigazione.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressoProg::ProgressoProg(QWidget* finestra, QVBoxLayout* dove)
{
    ProgressBar1 = new QProgressBar(finestra);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    dove->addWidget(ProgressBar1);
}

void ProgressoProg::Avvia(bool scarico)
{
    Ferma_PollStato();
    if (scarico) dblCoeffProgress = 0.5;
    ProgressBar1->setVisible(true);
}

void ProgressoProg::Passo(double frazione)
{
    ProgressBar1->setValue(Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), frazione,
                                               Coefficiente_Progress(dblCoeffProgress)));
}

void ProgressoProg::Chiudi(bool poll)
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
    if (poll && Impostazioni().intTipoLinea == 0) Arma_PollStato();
}

PresentazioneSequenza ProgressoProg::Presentazione()
{
    return {[this](int n) { Passo(n > 0 ? 1.0 / n : 0); }, [](const QString& t) { Scrivi_Messaggio(t); }};
}

void Didascalie_Date(QVBoxLayout* contenuto, QWidget* lblUCD, QWidget* lblUSD)
{
    for (int i = 0; i < contenuto->count(); ++i) {
        auto* riga = qobject_cast<QBoxLayout*>(contenuto->itemAt(i)->layout());
        if (!riga || riga->indexOf(lblUCD) < 0) continue;
        const auto didascalia = [&](QWidget* valore, const char* nome, int testo) {
            auto* l = new QLabel(Leggi_Dizionario(testo).trimmed() + QLatin1Char(':'), valore->parentWidget());
            l->setObjectName(QLatin1String(nome));
            riga->insertWidget(riga->indexOf(valore), l);
        };
        didascalia(lblUCD, "Label12", 180);
        didascalia(lblUSD, "Label13", 181);
        return;
    }
}
