// The installation card's new-installation wizard: its run, its wait while an alarm holds the screen, and its
// end with the card.
#include "registry/FrmAnImpianto.h"

#include "common/Attese.h"
#include "registry/FamigliaCorrente.h"
#include "registry/FrmCodici.h"
#include "registry/NodiScheda.h"
#include "registry/StatoRegistro.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace {
constexpr int kTestoWizardInAttesa = 125;  // the new installation is not made yet: continue, stay or drop
}  // namespace

void FrmAnImpianto::Form_Unload()
{
    // Unloaded before the next card is made, which sets its own.
    Rilascia_Agganci();
    if (wizard_ && NuovoImpianto().booNuovoImp) {
        // The wizard (running, or waiting to be shown again) goes with the card: the new installation is given up.
        wizard_->Abbandona();
        NuovoImpianto_AnnullamentoVisto();
    }
}

bool FrmAnImpianto::Dati_Digitati() const
{
    return FinestraProgrammazione::Dati_Digitati() || Scelte() != scelteLette_ || chkCallback->isChecked() != callbackLetto_ ||
           (wizard_ && !wizardInCorso_ && wizard_->Digitato());
}

QString FrmAnImpianto::Controllo_Salva() const
{
    return wizard_ && !wizardInCorso_ ? QString() : FinestraProgrammazione::Controllo_Salva();
}

Finestra::DomandaDigitato FrmAnImpianto::Domanda_Digitato() const
{
    if (wizard_ && !wizardInCorso_) return {kTestoWizardInAttesa, 84};  // "Continue", as the wizard's own button
    return FinestraProgrammazione::Domanda_Digitato();
}

// ---- activation

void FrmAnImpianto::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    if (!booDisattivata_ && !NuovoImpianto().booNuovoImp && !booAttivata_) {
        Etichette_MenuArchivi(this);
        Etichette_MenuImpianto(this);
        Etichette();
        if (Famiglia_Di(Impianto()).catturaNodi) CatturaNodiDb(Impianto().strCodiceImp);
    }
    booAttivata_ = true;
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    Aggiorna_Chiama();
    if (NuovoImpianto().booNuovoImp) {
        if (!Esegui_Wizard()) return;
        // The wizard chose the new installation (or none): the card works on it from here.
        Imposta_Impianto(Selezione());
        if (Famiglia_Di(Impianto()).callbackOfferto) Abilita_callback();
        if (!NuovoImpianto().booContinuaNuovoImp) {
            NuovoImpianto_AnnullamentoVisto();
            Cambia_Form(this, QStringLiteral("FrmArcImp"));
            return;
        }
        if (!NuovoImpianto().booClienteScelto) {
            // The customer is made first: the selection names no installation until the wizard runs again.
            Lascia_Impianto(true);
            Cambia_Form(this, QStringLiteral("FrmdatiC"));
            return;
        }
        if (Famiglia_Di(Impianto()).catturaNodiNuovo && !Sessione().booInLinea) CatturaNodiDb(Impianto().strCodiceImp);
    }
    const ImpiantoScelto& sel = Impianto();
    LblNome->setText(sel.strNomeCliente);
    LblCentrale->setText(sel.strTipoCentrale);
    LblCodice->setText(sel.strCodiceImp);
    if (!sel.strTipoCentrale.isEmpty() && NuovoImpianto().booNuovoImp) {
        NuovoImpianto_Concluso();
        Etichette_MenuArchivi(this);
        Etichette_MenuImpianto(this);
        Etichette();
        Abilita_MenuImpianto(this);
        Abilita_VociFinestre();
    }
    NuovoImpianto_Concluso();
}

bool FrmAnImpianto::Esegui_Wizard()
{
    // A run that has not returned yet (an alarm closed it and the card came back meanwhile) shows it again itself.
    if (wizardInCorso_) return false;
    wizardInCorso_ = true;
    const struct Fine {
        bool& inCorso;
        ~Fine() { inCorso = false; }
    } fine{wizardInCorso_};
    {
        // The wizard is centred over the card: first let the window manager place the card it has just
        // been given (a moment at most), or the wizard lands where the card was before.
        const AttesaAnnidata annidata;
        QElapsedTimer attesa;
        attesa.start();
        while (windowHandle() && !windowHandle()->isExposed() && attesa.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    if (Finestra_Scaricata(this)) return false;
    if (!wizard_) wizard_ = new FrmCodici(this);
    int esito = FrmCodici::kInterrotto;
    // Closed by an alarm, it waits with what was typed; shown again at once when the card is back already.
    do {
        esito = wizard_->Esegui(QStringLiteral("FrmAnImpianto"));
    } while (esito == FrmCodici::kInterrotto && wizard_ && Finestra_Attiva() == this);
    // The card was left while the wizard ran: the wizard went with it.
    if (Finestra_Scaricata(this) || !wizard_) return false;
    if (esito == FrmCodici::kInterrotto) return false;
    delete wizard_.data();
    return true;
}

void FrmAnImpianto::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && booAttivata_) booDisattivata_ = true;
    FinestraProgrammazione::changeEvent(e);
}
