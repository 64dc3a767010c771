// The transfers of the wireless expansions window: the page on show goes to the panel or comes back from it,
// device by device.

#include "families/pask/windows/FrmClusterPask.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmClusterPaskAusili.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/TestiShell.h"

#include <QProgressBar>
#include <QTabWidget>

using namespace finestra_cluster_pask;

namespace {

constexpr int kSecondi = 35;
QString Dispositivo_Testo(bool uscite, qint16 nodo)
{
    return T(uscite ? 983 : 982) + QLatin1Char(' ') + Due_Cifre_Pask(uscite ? nodo - kBaseUscite : nodo);
}

}  // namespace

// ---- transfers of the page on show

int FrmClusterPask::Condizione_Scarico() const
{
    // The summary page has no block of its own.
    return SSTab1->currentIndex() == 0 ? testiFrame::kPaginaSenzaBlocco : 0;
}

int FrmClusterPask::Oggetto_Log() const
{
    switch (SSTab1->currentIndex()) {
    case 1: return 982;  // the input devices' own caption (554 is the keypads')
    case 2: return 556;
    default: return 0;
    }
}

int FrmClusterPask::Testo_CaricoRiuscito() const { return SSTab1->currentIndex() == 0 ? 144 : 0; }

// The chosen device of the page, or every device of its class on the line; nothing when they cannot be listed.
std::optional<QList<qint16>> FrmClusterPask::Dispositivi_Pagina() const
{
    const bool uscite = SSTab1->currentIndex() == 2;
    const qint16 scelto = uscite ? intOutNodo : intInpNodo;
    if (scelto >= 0) return QList<qint16>{scelto};
    return PaskDbConfGetDeviceList(Impianto().strCodiceImp, Linea(), uscite ? cdUscita : cdIngresso, 0);
}

// No device on the page: nothing to send, and nothing to ask either. Devices that cannot be listed go on to
// the steps, which fail.
int FrmClusterPask::Niente_DaTrasferire(bool) const
{
    if (SSTab1->currentIndex() == 0) return 0;
    const std::optional<QList<qint16>> nodi = Dispositivi_Pagina();
    return nodi && nodi->isEmpty() ? 223 : 0;
}

int FrmClusterPask::imposta_parametro() const
{
    if (SSTab1->currentIndex() != 2) return 2;
    return int(Dispositivi_Pagina().value_or(QList<qint16>{}).size()) * 5 + 2;
}

// The page's devices for a transfer; when they cannot be listed the step says so and fails.
std::optional<QList<qint16>> FrmClusterPask::Dispositivi_Trasferimento()
{
    std::optional<QList<qint16>> nodi = Dispositivi_Pagina();
    if (!nodi) Imposta_DescrTrasf(T(Oggetto_Log()));
    return nodi;
}

void FrmClusterPask::controllo_progress(int passi) { Passo_Progress(1.0 / qMax(1, passi)); }

void FrmClusterPask::Inizio_Carico()
{
    if (rilettura_) {
        // The download's success stays on show for a moment before its read-back.
        rilettura_ = false;
        Attendi_Secondi(1);
        PMessaggi->setText(Leggi_Dizionario(502));
        Attendi_Secondi(1);
    }
    ProgressBar1->setVisible(true);
    Ferma_PollStato();
    passi_ = imposta_parametro();
    if (SSTab1->currentIndex() != 0) controllo_progress(passi_);
}

void FrmClusterPask::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    Ferma_PollStato();
    passi_ = imposta_parametro();
    controllo_progress(passi_);
}

namespace {

QByteArray byte(int v) { return QByteArray(1, char(quint8(v))); }

[[nodiscard]] bool Timbra_Pagina(const QString& codice, bool uscite, bool scarico)
{
    PaskDateRec d = PaskDateNew();
    (scarico ? d.DateDown : d.DateUp) = Adesso_Pask();
    return PaskDbPlantSaveDate(codice, uscite ? QStringLiteral("Conc2") : QStringLiteral("Conc1"), d);
}

// Names an input device carries: one per input, three at most; nothing when its node cannot be read.
std::optional<int> Nomi_Dispositivo(const QString& codice, bool uscite, qint16 linea, qint16 nodo)
{
    if (uscite) return 1;
    const std::optional<PaskNodoRec> r = PaskDbNodoGet(codice, linea, nodo);
    if (!r) return std::nullopt;
    return qBound(0, int(r->InpNum), 3);
}

}  // namespace

// Per device its node entry, its block and its names. A refused reply ends the upload as a failure, which
// the status names: the devices stored before it stay stored.
bool FrmClusterPask::Passi_Carico()
{
    if (SSTab1->currentIndex() == 0) return false;
    const bool uscite = SSTab1->currentIndex() == 2;
    const bool tutti = (uscite ? intOutNodo : intInpNodo) < 0;
    const QString& codice = Impianto().strCodiceImp;
    const qint16 linea = Linea();
    const auto richiedi = [&](const QString& comando, const QString& descrizione, QByteArray& r, const QByteArray& p1,
                              const QByteArray& p2 = {}) {
        Imposta_DescrTrasf(descrizione);
        const EsitoTrasferimento esito = Carica_Comando(codice, comando, kSecondi, descrizione, p1, p2);
        r = esito.testo();
        Imposta_RispCarico(r);
        return esito.fatto();
    };
    const std::optional<QList<qint16>> nodi = Dispositivi_Trasferimento();
    if (!nodi) return true;
    int caricati = 0;
    for (const qint16 n : *nodi) {
        QByteArray r;
        const bool risposta = richiedi(QStringLiteral("UP_NODO_IO"), Dispositivo_Testo(uscite, n), r, byte(n));
        controllo_progress(passi_);
        if (!risposta) return true;
        const RisultatoNodoPask nodo = PaskUpNodoIO(codice, linea, n, r);
        controllo_progress(passi_);
        if (nodo.vuoto) continue;  // no device there any more: removed with its rows
        if (!nodo.ok) return true;
        Attendi_Secondi(1);
        const QString blocco = T(uscite ? 87 : 82) + QLatin1Char(' ') + Dispositivo_Testo(uscite, n);
        const bool arrivato =
            richiedi(uscite ? QStringLiteral("UP_USCITEDORVO") : QStringLiteral("UP_ZONEGLO"), blocco, r, byte(n));
        controllo_progress(passi_);
        if (!arrivato) return true;
        const RisultatoCarico b = uscite ? Blocchi_Pask().UpUscite(codice, linea, n, r, true)
                                         : Blocchi_Pask().UpZoneGlo(codice, linea, n, r, true, true);
        controllo_progress(passi_);
        if (!b.ok) return true;
        if (tutti) Attendi_Secondi(1);
        const std::optional<int> nomi = Nomi_Dispositivo(codice, uscite, linea, n);
        if (!nomi) {
            Imposta_DescrTrasf(T(35));
            return true;
        }
        for (int i = 0; i < *nomi; ++i) {
            if (!richiedi(QStringLiteral("UP_DEV_NAME"), T(35) + QLatin1Char(' ') + QString::number(i), r, byte(n), byte(i)))
                return true;
            if (!PaskUpDevName(codice, n, qint16(i), r).ok) return true;
        }
        controllo_progress(passi_);
        ++caricati;
    }
    // A stamp that could not be written fails the page (logged by the store).
    return caricati > 0 && !Timbra_Pagina(codice, uscite, false);
}

// Per device its block and its names; the first command that cannot be built or that the panel does not
// take ends the download, and the status names it. The page's stamp follows the last acknowledgement.
bool FrmClusterPask::Passi_Scarico()
{
    const bool uscite = SSTab1->currentIndex() == 2;
    const bool tutti = (uscite ? intOutNodo : intInpNodo) < 0;
    const QString& codice = Impianto().strCodiceImp;
    const qint16 linea = Linea();
    const auto& s = Sessione();
    const auto invia = [&](const QString& comando, const QString& descrizione, const RisultatoScarico& dati,
                           const QByteArray& p1) {
        Imposta_DescrTrasf(descrizione);
        if (!dati.ok) return false;
        Imposta_DatiScarico(dati.dati);
        const EsitoTrasferimento esito = Scarica_Comando(codice, comando, s.strDatiScarico, kSecondi, descrizione, p1);
        Imposta_EsitoScarico(esito.testo());
        return esito.fatto();
    };
    const std::optional<QList<qint16>> dispositivi = Dispositivi_Trasferimento();
    if (!dispositivi) return true;
    const QList<qint16>& nodi = *dispositivi;
    for (const qint16 n : nodi) {
        const RisultatoScarico blocco = Blocchi_Pask().DownZoneGlo(codice, linea, n);
        controllo_progress(passi_);
        if (!invia(uscite ? QStringLiteral("DN_USCITEDORVO") : QStringLiteral("DN_ZONEGLO"),
                   T(uscite ? 87 : 82) + QLatin1Char(' ') + Dispositivo_Testo(uscite, n), blocco, byte(n)))
            return true;
        controllo_progress(passi_);
        const std::optional<int> nomi = Nomi_Dispositivo(codice, uscite, linea, n);
        if (!nomi) {  // the names the device carries are unknown: none is sent, and the page fails
            Imposta_DescrTrasf(T(35));
            return true;
        }
        for (int i = 0; i < *nomi; ++i) {
            // node and index travel in the data
            if (!invia(QStringLiteral("DN_DEV_NAME"), T(35) + QLatin1Char(' ') + QString::number(i),
                       PaskDownDevName(codice, linea, n, qint16(i)), {}))
                return true;
        }
        controllo_progress(passi_);
        if (tutti) Attendi_Secondi(1);
    }
    return !nodi.isEmpty() && !Timbra_Pagina(codice, uscite, true);
}

// The page's device is read again from what the panel sent: its edits are gone with it; the other page's
// stay, asked for on the way out.
void FrmClusterPask::Mostra_Carico()
{
    if (SSTab1->currentIndex() == 1) {
        InpLoadDevice();
        booInpChanged = false;
    }
    if (SSTab1->currentIndex() == 2) {
        OutLoadDevice();
        booOutChanged = false;
    }
    if (SSTab1->currentIndex() != 0) controllo_progress(passi_);
    Suona_Beep(0);
}

void FrmClusterPask::Fine_Carico()
{
    rilettura_ = false;
    Riarma_PollPask();
    ClsShowDates();
    Azzera_Progress();
}

void FrmClusterPask::Fine_Scarico(bool fallito)
{
    Riarma_PollPask();
    if (fallito) {
        Azzera_Progress();
        ClsShowDates();
    } else {
        rilettura_ = true;
        controllo_progress(passi_);
    }
    ConfermaPask();
}
