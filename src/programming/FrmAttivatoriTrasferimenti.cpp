// The codes and keys window's transfers: what a page may send or read, its log object and progress, and the
// steps of each page (the keys and readers pages' from the model's part).

#include "programming/FrmAttivatori.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "programming/Attivatori.h"
#include "programming/CodiciChiavi.h"
#include "programming/AttivatoriPannello.h"
#include "programming/FrmDnCodici.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Operazioni.h"

#include <QProgressBar>
#include <QTabWidget>

using namespace finestra_attivatori;

namespace {

constexpr int kSecondi = 35;

}  // namespace

// ---- gating, log and progress

int FrmAttivatori::Condizione_Scarico() const
{
    // The keys and the key readers go to the panel from the first level only.
    return SSTab1->currentIndex() != 0 && Livello() != 1 ? testiFrame::kLivello : 0;
}

int FrmAttivatori::Condizione_Carico() const
{
    // The keys, users and readers pages are the installer grade's: their uploads too.
    return SSTab1->currentIndex() != 0 && !Operatori().booInstallatore ? testiFrame::kLivello : 0;
}

// A keys page whose model's store holds nothing to send (no key records, no users) sends no block: the panel
// keeps what it holds, so there is no download to report, stamp, log or read back.
int FrmAttivatori::Niente_DaTrasferire(bool scarico) const
{
    if (!scarico || SSTab1->currentIndex() != 1) return 0;
    const auto& daInviare = Modello().chiaviDaInviare;
    if (!daInviare) return 0;
    // A store that cannot be read: the download's own steps meet and report the same failure.
    const std::optional<bool> qualcosa = daInviare(Impianto().strCodiceImp);
    return !qualcosa || *qualcosa ? 0 : testiAttivatori::kNienteDaInviare;
}

int FrmAttivatori::Oggetto_Log() const
{
    switch (SSTab1->currentIndex()) {
    case 0: return 524;
    case 1: return Modello().testoChiavi;
    default: return 0;  // the readers page writes no entry
    }
}

int FrmAttivatori::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }

void FrmAttivatori::controllo_progress()
{
    ProgressBar1->setValue(Imposta_ProgressBar(ProgressBar1->value(), ProgressBar1->maximum(), 1.0 / 5,
                                               Coefficiente_Progress(dblCoeffProgress)));
}

void FrmAttivatori::Riarma_Poll()
{
    if (Modello().pollDopoTrasferimento && Impostazioni().intTipoLinea == 0 && !PollStato_Attivo())
        Arma_PollStato(Impianto().strCodiceImp);
}

void FrmAttivatori::Inizio_Carico()
{
    Chiudi_Pannelli();
    Ferma_PollStato();
    ProgressBar1->setVisible(true);
    controllo_progress();
}

void FrmAttivatori::Fine_Carico()
{
    controllo_progress();
    Riarma_Poll();
    DB_Attivatori();
    Vis_Tab();
    Attendi_Secondi(1);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    dblCoeffProgress = 1.0;
}

void FrmAttivatori::Inizio_Scarico()
{
    Chiudi_Pannelli();
    Ferma_PollStato();
    ProgressBar1->setVisible(true);
    dblCoeffProgress = 0.5;
    controllo_progress();
}

void FrmAttivatori::Fine_Scarico(bool fallito)
{
    controllo_progress();
    Riarma_Poll();
    if (fallito) {
        ProgressBar1->setVisible(false);
        ProgressBar1->setValue(0);
        dblCoeffProgress = 1.0;
        return;
    }
    // The panel stores the block before it answers the read-back.
    Scrivi_Messaggio(Leggi_Dizionario(121));
    Attendi_Secondi(Modello().attesaMemoria);
    Scrivi_Messaggio(Leggi_Dizionario(502));
    if (Modello().attesaRilettura > 0) Attendi_Secondi(Modello().attesaRilettura);
    controllo_progress();
}

// The readers page has no stamp of its own: its date labels keep what the page before showed.
void FrmAttivatori::Mostra_Scarico(const QString& timbro)
{
    if (SSTab1->currentIndex() <= 1) FinestraProgrammazione::Mostra_Scarico(timbro);
}

// ---- the steps

std::optional<QByteArray> FrmAttivatori::Carica(const QString& comando, const QString& didascalia,
                                                 const QByteArray& parametro)
{
    Imposta_DescrTrasf(didascalia);
    const EsitoTrasferimento esito = Carica_Comando(Impianto().strCodiceImp, comando, kSecondi, didascalia, parametro);
    Imposta_RispCarico(esito.testo());
    controllo_progress();
    if (!esito.fatto()) return std::nullopt;
    return esito.risposta();
}

bool FrmAttivatori::Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia)
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(didascalia);
    Imposta_DatiScarico(dati);
    const EsitoTrasferimento esito = Scarica_Comando(Impianto().strCodiceImp, comando, s.strDatiScarico, kSecondi, didascalia);
    Imposta_EsitoScarico(esito.testo());
    controllo_progress();
    return esito.fatto();
}

PassiAttivatori FrmAttivatori::Passi_Pagina()
{
    PassiAttivatori p;
    p.codice = Impianto().strCodiceImp;
    p.modello = Impianto().strTipoCentrale;
    p.didascalia = Didascalia_Tab();
    p.carica = [this](const QString& comando, const QString& didascalia, const QByteArray& parametro) {
        return Carica(comando, didascalia, parametro);
    };
    p.scarica = [this](const QString& comando, const QByteArray& dati, const QString& didascalia) {
        return Scarica(comando, dati, didascalia);
    };
    p.progresso = [this] { controllo_progress(); };
    return p;
}

bool FrmAttivatori::Passi_Carico()
{
    const QString tab = Didascalia_Tab();
    Imposta_DescrTrasf(tab);
    const AttivatoriModello& modello = Modello();
    switch (SSTab1->currentIndex()) {
    case 0: {
        const auto r = Carica(QStringLiteral("UP_CODICI"), tab);
        if (!r) return true;
        const bool ok = UpCodici_Famiglia(Contesto_Codici(Impianto(), Impianto().strCodiceImp), *r);
        controllo_progress();
        return !ok;
    }
    case 1:
        return !modello.passiCaricoChiavi || modello.passiCaricoChiavi(Passi_Pagina());
    default:
        return !modello.passiCaricoLettori || modello.passiCaricoLettori(Passi_Pagina());
    }
}

bool FrmAttivatori::Passi_Scarico()
{
    const QString tab = Didascalia_Tab();
    Imposta_DescrTrasf(tab);
    const AttivatoriModello& modello = Modello();
    switch (SSTab1->currentIndex()) {
    case 0: {
        std::pair<int, int> lunghezze{0, 0};
        if (modello.formaCodici == FormaCodici::Cifre) {
            // The code of the other grade stays in the panel: its length is sent back as the panel holds it.
            const auto r = Carica(QStringLiteral("UP_CODICI"), tab);
            const auto l = r ? Leggi_LunghezzeCodici(*r) : std::nullopt;
            if (!l) return true;
            lunghezze = *l;
            Attendi_Secondi(3);
        }
        // The registry's code: a new code waiting in LblCodiceImp goes to the panel only through the code
        // download window or Save, never by re-keying the panel from here.
        const auto dati = Blocco_Codici(Contesto_Codici(Impianto(), Impianto().strCodiceImp), lunghezze, {});
        controllo_progress();
        return !dati || !Scarica(QStringLiteral("DN_CODICI"), *dati, tab);
    }
    case 1:
        return !modello.passiScaricoChiavi || modello.passiScaricoChiavi(Passi_Pagina());
    default:
        return !modello.passiScaricoLettori || modello.passiScaricoLettori(Passi_Pagina());
    }
}
