// The codes and keys window's transfers: what a page may send or read, its log object and progress, and the
// steps of each family.

#include "programming/FrmAttivatori.h"

#include "programming/FrmAttivatoriAusili.h"
#include "families/Famiglia.h"
#include "families/pask/UtentiPask.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/Operazioni.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "programming/Attivatori.h"
#include "programming/CodiciChiavi.h"
#include "programming/FrmDnCodici.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "reports/Stampe.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"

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

// A Dorvo keys page without keys from position 3 up, or a wireless users page without users 4 to 19, sends
// no block: the panel keeps what it holds, so there is no download to report, stamp, log or read back.
int FrmAttivatori::Niente_DaTrasferire(bool scarico) const
{
    if (!scarico || SSTab1->currentIndex() != 1) return 0;
    const auto& sel = Selezione();
    QString condizione;
    if (sel.intFamiglia == famDorvo) condizione = QStringLiteral("Indice >= 3");
    else if (Senza_Fili()) condizione = QStringLiteral("UsrCode BETWEEN 4 AND 19");
    else return 0;
    try {
        platform::db::Database db(Percorso_Impianto(sel.strCodiceImp), platform::db::OpenMode::ReadOnly);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiavi WHERE ") + condizione).toLongLong() > 0) return 0;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.MnuScarica_Click"), e);
        return 0;  // the download's own steps meet and report the same failure
    }
    return testiAttivatori::kNienteDaInviare;
}

int FrmAttivatori::Oggetto_Log() const
{
    switch (SSTab1->currentIndex()) {
    case 0: return 524;
    case 1: return Selezione().intFamiglia == famKest ? 191 : 548;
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
    if ((Selezione().intFamiglia == famDorvo || Senza_Fili()) && Impostazioni().intTipoLinea == 0 && !PollStato_Attivo())
        Arma_PollStato();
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
    Attendi_Secondi(Selezione().intFamiglia == famLirnu ? 1 : 3);
    Scrivi_Messaggio(Leggi_Dizionario(502));
    if (Selezione().intFamiglia != famLirnu) Attendi_Secondi(3);
    controllo_progress();
}

// ---- the steps

std::optional<QByteArray> FrmAttivatori::Carica(const QString& comando, const QString& didascalia,
                                                 const QByteArray& parametro)
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(didascalia);
    Imposta_RispCarico(Carica_Comando(Selezione().strCodiceImp, comando, kSecondi, didascalia, parametro));
    controllo_progress();
    if (!Carico_Riuscito(s.strRispCarico)) return std::nullopt;
    return s.strRispCarico;
}

bool FrmAttivatori::Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia)
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(didascalia);
    Imposta_DatiScarico(dati);
    Imposta_EsitoScarico(Scarica_Comando(Selezione().strCodiceImp, comando, s.strDatiScarico, kSecondi, didascalia));
    controllo_progress();
    return s.strEsitoScarico == "OK_MATE";
}

bool FrmAttivatori::CaricaChiaviDorvo()
{
    const QString codice = Selezione().strCodiceImp;
    const QString tab = Didascalia_Tab();
    auto r = Carica(QStringLiteral("UP_CHIAVI"), tab);
    if (!r) return true;
    QByteArray raccolta = *r, ultima = *r;
    // The panel holds at most 253 key records, 26 replies; a panel that never sends the end mark is a fault.
    for (int n = 0; ultima.size() != 1; ++n) {
        if (n > 30) {
            Scrivi_LogErrore(QStringLiteral("FrmAttivatori.MnuCarica_Click"), 0, QStringLiteral("The keys have no end mark"));
            return true;
        }
        const auto prossima = Carica(QStringLiteral("UP_CHIAVI_NEXT"), tab);
        if (!prossima) return true;
        ultima = *prossima;
        if (ultima.size() != 1) raccolta += ultima;
        Attendi_Secondi(1);
    }
    controllo_progress();
    if (raccolta.size() == 1) return !UpChiaviDorvo(codice, {}, false);
    return !UpChiaviDorvo(codice, raccolta);
}

bool FrmAttivatori::CaricaUtentiPask()
{
    const auto& s = Sessione();
    QByteArray blocchi;
    for (int u = 4; u <= 19; ++u) {
        const auto r = Carica(QStringLiteral("UP_CODICI"), Didascalia_Tab() + QLatin1Char(' ') + QString::number(u - 3),
                              QByteArray(1, char(u)));
        if (!r) return true;
        blocchi += *r;
        if (r->isEmpty() || !(static_cast<unsigned char>(r->at(0)) & 0x80)) break;
    }
    if (blocchi.isEmpty()) return true;
    Imposta_RispCarico(blocchi);
    const bool ok = UpChiaviPask(Selezione().strCodiceImp, blocchi, LimitiImpianto().intLimSettori);
    controllo_progress();
    return !ok;
}

bool FrmAttivatori::Passi_Carico()
{
    const auto& sel = Selezione();
    const auto& s = Sessione();
    const QString codice = sel.strCodiceImp;
    const QString tab = Didascalia_Tab();
    Imposta_DescrTrasf(tab);
    switch (SSTab1->currentIndex()) {
    case 0: {
        const auto r = Carica(QStringLiteral("UP_CODICI"), tab);
        if (!r) return true;
        const bool ok = UpCodici_Famiglia(Contesto_Codici(codice), *r);
        controllo_progress();
        return !ok;
    }
    case 1:
        if (sel.intFamiglia == famDorvo) return CaricaChiaviDorvo();
        if (Senza_Fili()) return CaricaUtentiPask();
        if (Tuvio()) {
            for (int selettore : {0, 128}) {
                const auto r = Carica(QStringLiteral("UP_CHIAVI"), tab, QByteArray(1, char(selettore)));
                if (!r || !UpChiaviTuvio(codice, selettore, r->mid(1))) return true;
            }
            return false;
        }
        {
            const auto r = Carica(QStringLiteral("UP_CHIAVI"), tab);
            if (!r) return true;
            controllo_progress();
            return sel.intFamiglia == famKest ? !UpChiavi(codice, *r) : !UpChiaviLirnu(codice, sel.strTipoCentrale, *r);
        }
    default:
        for (int selettore : {64, 192, 65, 193}) {
            const auto r = Carica(QStringLiteral("UP_CHIAVI"), tab, QByteArray(1, char(selettore)));
            if (!r || !UpChiaviTuvio(codice, selettore, r->mid(1))) return true;
        }
        return false;
    }
}

bool FrmAttivatori::Passi_Scarico()
{
    const auto& sel = Selezione();
    const auto& s = Sessione();
    const QString codice = sel.strCodiceImp;
    const QString tab = Didascalia_Tab();
    Imposta_DescrTrasf(tab);
    switch (SSTab1->currentIndex()) {
    case 0: {
        std::pair<int, int> lunghezze{0, 0};
        if (sel.intFamiglia == famKest) {
            // The code of the other grade stays in the panel: its length is sent back as the panel holds it.
            const auto r = Carica(QStringLiteral("UP_CODICI"), tab);
            const auto l = r ? Leggi_LunghezzeCodici(*r) : std::nullopt;
            if (!l) return true;
            lunghezze = *l;
            Attendi_Secondi(3);
        }
        // The registry's code: a new code waiting in LblCodiceImp goes to the panel only through the code
        // download window or Save, never by re-keying the panel from here.
        const auto dati = Blocco_Codici(Contesto_Codici(codice), lunghezze, {});
        controllo_progress();
        return !dati || !Scarica(QStringLiteral("DN_CODICI"), *dati, tab);
    }
    case 1:
        if (sel.intFamiglia == famDorvo) {
            const auto trame = DownChiaviDorvo(codice);
            if (!trame) return true;
            controllo_progress();
            for (const QByteArray& t : *trame)
                if (!Scarica(QStringLiteral("DN_CHIAVI"), t, tab)) return true;
            return false;
        }
        if (Senza_Fili()) {
            // The keys are built from the users of the image: a failed load sends none.
            if (PaskDbUserGetImage(codice, 4) == 0 && !PaskUserImageLoaded()) return true;
            controllo_progress();
            for (int u = 4; u <= 19; ++u) {
                const auto blocco = DownChiaviPask(u, LimitiImpianto().intLimSettori);
                if (!blocco) return true;
                if (blocco->isEmpty()) continue;
                if (!Scarica(QStringLiteral("DN_CODICI"), *blocco, tab + QLatin1Char(' ') + QString::number(u - 3))) return true;
            }
            return false;
        }
        if (Tuvio()) {
            for (int selettore : {0, 128}) {
                const auto dati = DownChiaviTuvio(codice, selettore);
                if (!dati || !Scarica(QStringLiteral("DN_CHIAVI"), *dati, tab)) return true;
            }
            return false;
        }
        {
            const auto dati = sel.intFamiglia == famKest ? DownChiavi(codice) : DownChiaviLirnu(codice, sel.strTipoCentrale);
            controllo_progress();
            return !dati || !Scarica(QStringLiteral("DN_CHIAVI"), *dati, tab);
        }
    default:
        for (int selettore : {64, 192, 65, 193}) {
            const auto dati = DownChiaviTuvio(codice, selettore);
            if (!dati || !Scarica(QStringLiteral("DN_CHIAVI"), *dati, tab)) return true;
        }
        return false;
    }
}

