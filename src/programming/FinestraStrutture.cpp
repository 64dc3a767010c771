#include "programming/FinestraStrutture.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

FinestraStrutture::FinestraStrutture(const QString& nome, int titolo, const char* etichettaData, const char* etichettaOra)
    : FinestraIntera(nome, titolo, etichettaData, etichettaOra)
{
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
}

void FinestraStrutture::Form_Activate()
{
    FinestraIntera::Form_Activate();
    const auto& s = Sessione();
    const bool collegato = !s.strCodiceImpConn.isEmpty() && s.booInLinea;
    Imposta_PctConn(collegato, this);
    Abilita_Menu(MnuTrasferimento, collegato && s.strCodiceImpConn == Impianto().strCodiceImp);
}

void FinestraStrutture::Completa_Layout()
{
    Contenuto()->addWidget(ProgressBar1);
    for (int i = 0; i < Contenuto()->count(); ++i) {
        auto* riga = qobject_cast<QBoxLayout*>(Contenuto()->itemAt(i)->layout());
        if (!riga || riga->indexOf(LblUCD) < 0) continue;
        const auto didascalia = [&](QLabel* valore, const char* nome, int testo) {
            auto* l = new QLabel(Leggi_Dizionario(testo).trimmed() + QLatin1Char(':'), this);
            l->setObjectName(QLatin1String(nome));
            riga->insertWidget(riga->indexOf(valore), l);
        };
        didascalia(LblUCD, "Label12", 180);
        didascalia(LblUSD, "Label13", 181);
        return;
    }
}

void FinestraStrutture::controllo_progress()
{
    ProgressBar1->setValue(Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), Frazione_Passo(),
                                               Coefficiente_Progress(dblCoeffProgress)));
}

void FinestraStrutture::Chiudi_Progresso(bool poll)
{
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
    if (poll && Impostazioni().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);
}

void FinestraStrutture::Inizio_Carico()
{
    Ferma_PollStato();
    ProgressBar1->setVisible(true);
    controllo_progress();
}

void FinestraStrutture::Inizio_Scarico()
{
    Ferma_PollStato();
    dblCoeffProgress = 0.5;
    ProgressBar1->setVisible(true);
    controllo_progress();
}

bool FinestraStrutture::Esegui(const QString& procedura, const std::function<void(const Corsa&)>& passi)
{
    bool fallito = false;
    const PresentazioneSequenza p{[this](int) { controllo_progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, 0, fallito);
    return k.esegui(procedura, [&] { passi(k); });
}

bool FinestraStrutture::Esegui_Carico(const std::function<void(const Corsa&)>& passi)
{
    caricoFallito_ = Esegui(objectName() + QStringLiteral(".MnuCarica_Click"), passi);
    return caricoFallito_;
}

bool FinestraStrutture::Esegui_Scarico(const std::function<void(const Corsa&)>& passi)
{
    return Esegui(objectName() + QStringLiteral(".MnuScarica_Click"), passi);
}
