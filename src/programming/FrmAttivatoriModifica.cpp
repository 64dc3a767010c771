// The codes and keys window's codes page (the installation code and the access code of the grade), Save and
// Cancel; the keys and readers pages edit through their panels (AttivatoriPannello.h).

#include "programming/FrmAttivatori.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "programming/Attivatori.h"
#include "programming/CambioCodice.h"
#include "programming/AttivatoriPannello.h"
#include "programming/FrmDnCodici.h"
#include "programming/FrmLogin.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/Operazioni.h"
#include <QLabel>
#include <QRadioButton>

using namespace finestra_attivatori;

// ---- the codes page

void FrmAttivatori::LblCodiceImp_Click()
{
    if (Senza_Fili()) return;
    Operatori().booCodiceAccettato = false;
    // The installation's own code is the current one, also while another waits for Save: taking it back
    // is no clash with a registered installation.
    Dialogo<FrmLogin> dialogo(Impianto().strCodiceImp, this);
    dialogo->Esegui(QStringLiteral("FrmAttivatori"));
    if (!dialogo || Finestra_Scaricata(this)) return;  // left while the dialog was up
    Operatori().booCodiceAccettato = dialogo->Confermato();
    if (dialogo->Confermato()) LblCodiceImp->setText(dialogo->Codice());
    if (!Verifica_Connessione(Impianto().strCodiceImp) || !Permesso(Diritto::CambioCodice) ||
        !Operatori().booCodiceAccettato)
        return;  // the code waits for Save
    // A new code renames the installation's files and rewrites every archive that holds it.
    if (dialogo->Codice() != Impianto().strCodiceImp &&
        Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), T(389) + QLatin1Char(' ') + dialogo->Codice() + QStringLiteral(" ?")) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        LblCodiceImp->setText(Impianto().strCodiceImp);
        return;
    }
    if (Finestra_Scaricata(this)) return;
    QString avviso;
    {
        Dialogo<FrmDnCodici> finestra(*this);
        finestra->Esegui();
        if (!finestra || Finestra_Scaricata(this)) return;
        avviso = finestra->Avviso();
        Imposta_Impianto(finestra->Impianto());  // under its new code when the panel took one
    }
    Attendi_Secondi(1);
    if (Finestra_Scaricata(this)) return;
    booLetti_ = false;
    Form_Activate();
    if (!avviso.isEmpty()) Scrivi_Messaggio(avviso, kColoreErrore);
}

void FrmAttivatori::LblTeleGest_Click() { Codice_Click(true); }
void FrmAttivatori::LblTeleS_Click() { Codice_Click(false); }

void FrmAttivatori::Codice_Click(bool installatore)
{
    const int ammesso = installatore ? 1 : 5;
    if (Livello() != ammesso) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(456));
        return;
    }
    const ImpiantoScelto& sel = Impianto();
    const QString colonna = installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
    std::optional<QString> attuale = codiceNuovo_;
    if (!attuale) attuale = Decifra_CodiceAccesso(sel.strCodAccesso, sel.strCodiceImp, colonna);
    Dialogo<FrmCoUtenti> dialogo(sel.intFamiglia, sel.strTipoCentrale, installatore, attuale, this);
    dialogo->Esegui(QStringLiteral("FrmAttivatori"));
    if (!dialogo || Finestra_Scaricata(this) || !dialogo->Confermato() || !dialogo->Cambiato()) return;
    codiceNuovo_ = dialogo->Codice();
    (installatore ? LblTeleGest : LblTeleS)->setText(Maschera_CodiceAccesso(*codiceNuovo_));
}

// ---- Save and Cancel

void FrmAttivatori::Salva()
{
    ImpiantoScelto sel = Impianto();
    const QString vecchio = LblCodice->text();
    const QString nuovo = LblCodiceImp->text();
    const bool cambio = nuovo != vecchio;
    // The installation code change renames files and rewrites every archive: only after a confirmation.
    if (cambio && Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), T(389) + QLatin1Char(' ') + nuovo + QStringLiteral(" ?")) == 0) {
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    Imposta_Occupato(true);
    setEnabled(false);
    if (chiavi_) chiavi_->Nascondi();
    const int famiglia = sel.intFamiglia;
    CambioRegistro r;
    r.vecchio = vecchio;
    r.nuovo = nuovo;
    r.famiglia = famiglia;
    r.colonna = Operatori().booInstallatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
    r.accesso = codiceNuovo_;
    if (Modello().utente2) r.utente2 = OptUtente2->isChecked();
    const QString procedura = QStringLiteral("FrmAttivatori.CmdSalva_Click");
    bool ok = false;
    const EsitoCambio esito = Esegui_CambioCodice(r, procedura, sel);
    const bool codici = esito == EsitoCambio::Cambiato || esito == EsitoCambio::Registrato;
    if (codici) {
        Imposta_Impianto(sel);
        LblCodice->setText(sel.strCodiceImp);
        LblCodiceImp->setText(sel.strCodiceImp);
        codiceNuovo_.reset();
        ok = Utenti() ? Utenti()->salva(Stato(), sel.strCodiceImp)
                      : Salva_Chiavi(Stato(), sel.strCodiceImp, famiglia, sel.strTipoCentrale,
                                     chiavi_ && chiavi_->Abilita_Chiavi(), procedura);
    }
    setEnabled(true);
    Imposta_Occupato(false);
    if (!ok) {
        // Nothing of the failed step is stored; the window stays as it is, to be saved again. The codes are
        // committed before the keys: when only the keys failed, the text says the codes were saved.
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(codici ? testiAttivatori::kSoloCodici : testiAttivatori::kNonSalvato));
        if (codici) MemOperazione_Impianto(74, 381, sel.strIdCliente, sel.strCodiceImpLog);
        return;
    }
    MemOperazione_Impianto(74, 381, sel.strIdCliente, sel.strCodiceImpLog);
    Dati_Salvati();
    Suona_Beep(1);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    Vis_Tab();
}

void FrmAttivatori::CmdAnnulla_Click() { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); }

void FrmAttivatori::Image1_Click()
{
    if (!Consenti_Uscita()) return;  // asked before the page is set: staying changes nothing
    intPagina() = 1;
    Torna_Precedente(this);
}

