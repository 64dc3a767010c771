#include "registry/FinestraProgrammazione.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTime>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {
// Named apart from the menus' helpers: the two files may be compiled as one.
QString dizionario(int id) { return Leggi_Dizionario(id); }
QString dizionarioPulito(int id) { return Leggi_Dizionario(id).trimmed(); }

// One transfer of a window (a page's upload or download, a remote command), made when it starts: its window,
// which may be left while the transfer waits; the window's installation, customer and bus line then,
// with what it logs and stamps; and what it stopped. Its end runs on every road out: the window's controls
// and the busy state are put back and, when the window was left before its own end could run, the status
// poll the transfer found running is armed again (a window that lives arms it or not as its end says).
class TrasferimentoPagina {
public:
    // For a download, the window's name, page and group kind that choose its stamp.
    explicit TrasferimentoPagina(FinestraProgrammazione* finestra, QString nome = {}, int pagina = 0, int gruppo = 0)
        : codice(finestra->Impianto().strCodiceImp), cliente(finestra->Impianto().strIdCliente), linea_(LineaBus()),
          finestra_(finestra),
          nome_(std::move(nome)), pagina_(pagina), gruppo_(gruppo)
    {
    }
    ~TrasferimentoPagina()
    {
        occupato_.reset();
        if (Lasciata()) return;  // the poll it found running is armed again (poll_)
        poll_.Affidato();
        if (!fine_) return;
        try {
            fine_();
        } catch (const std::exception& e) {
            Scrivi_LogErrore(finestra_->objectName() + QStringLiteral(".Fine_Trasferimento"), e);
        }
    }
    TrasferimentoPagina(const TrasferimentoPagina&) = delete;
    TrasferimentoPagina& operator=(const TrasferimentoPagina&) = delete;

    // The window was left while the transfer waited: nothing more is shown on it and its end does not run.
    bool Lasciata() const { return Finestra_Scaricata(finestra_); }
    // From here to Libera or the end: the window disabled and busy, and with `fermaPoll` the poll stopped.
    void Occupa(bool fermaPoll = false) { occupato_.emplace(finestra_, fermaPoll); }
    void Libera() { occupato_.reset(); }
    // The window's end of the transfer, run last on every road out while the window lives.
    void Alla_Fine(std::function<void()> fine) { fine_ = std::move(fine); }
    // The page's operations-log entry `azione` (240 upload, 241 download) under its object (what the page
    // moved, as the window says once its steps ran; 0: no entry).
    void Registra(int azione, int oggetto) const
    {
        if (oggetto > 0) MemOperazione_Impianto(azione, oggetto, cliente, codice);
    }
    // The download stamp of the page (nothing for a page without one, or when it could not be written).
    std::optional<QString> Timbra_Scarico() const
    {
        return DataDown(nome_, pagina_, codice, linea_, gruppo_);
    }

    const QString codice;
    const QString cliente;

private:
    const QString linea_;
    QPointer<FinestraProgrammazione> finestra_;
    const QString nome_;
    const int pagina_;
    const int gruppo_;
    PollSospeso poll_{false};
    std::optional<TrasferimentoFinestra> occupato_;
    std::function<void()> fine_;
};
}  // namespace

QString FinestraProgrammazione::Testo_Riposo() const { return Leggi_Dizionario(Sessione_Di(Impianto()) ? 144 : 259); }

QString Testo_Riuscito(bool scarico, const QString& oggetto)
{
    return dizionarioPulito(scarico ? testiEsito::kScaricoRiuscito : testiEsito::kCaricoRiuscito).arg(oggetto.trimmed());
}

bool Sessione_Di(const ImpiantoScelto& impianto)
{
    const auto& s = Sessione();
    return s.booInLinea && !s.strCodiceImpConn.isEmpty() && s.strCodiceImpConn == impianto.strCodiceImp;
}


FinestraProgrammazione::FinestraProgrammazione(const QString& nome, QWidget* parent) : FinestraImpianto(nome, parent)
{
    MnuTrasferimento = Crea_Menu(this, nullptr, "MnuTrasferimento");
    menuBar()->removeAction(MnuTrasferimento->menuAction());
    menuBar()->insertAction(MnuArchivi->menuAction(), MnuTrasferimento->menuAction());
    MnuCarica = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCarica"));
    MnuScarica = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuScarica"));
    static const Didascalia kTrasferimento[] = {{"MnuTrasferimento", 239}, {"MnuCarica", 240}, {"MnuScarica", 241}};
    Imposta_Didascalie(this, kTrasferimento);
    connect(MnuCarica, &QAction::triggered, this, &FinestraProgrammazione::MnuCarica_Click);
    connect(MnuScarica, &QAction::triggered, this, &FinestraProgrammazione::MnuScarica_Click);
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, &FinestraProgrammazione::Abilita_Trasferimento);
    LblUSD = new QLabel(this);
    LblUSD->setObjectName("LblUSD");
    LblUCD = new QLabel(this);
    LblUCD->setObjectName("LblUCD");
    // Room for a stamp from the start: a window laid out around empty stamps widens at its first transfer.
    const int stampa = LblUCD->fontMetrics().horizontalAdvance(Testo_Etichetta_Data(QDateTime(QDate(2000, 12, 28), QTime(20, 58))));
    for (QLabel* l : {LblUCD, LblUSD}) l->setMinimumWidth(stampa);
    rigaDate_ = new QHBoxLayout;
    rigaDate_->addWidget(LblUCD);
    rigaDate_->addStretch(1);
    rigaDate_->addWidget(LblUSD);
    Contenuto()->addLayout(rigaDate_);
}

void FinestraProgrammazione::Abilita_Trasferimento()
{
    MnuScarica->setEnabled(Scarica_Consentito() && datiLetti_);
    MnuCarica->setEnabled(Permesso(Diritto::Carica) && Condizione_Carico() == 0);
}

bool FinestraProgrammazione::Esito_Caricamento(bool letti)
{
    datiLetti_ = letti;
    if (!letti) {
        for (QAbstractButton* b : findChildren<QAbstractButton*>())
            if ((b->objectName() == QLatin1String("CmdSalva") || b->objectName() == QLatin1String("CmdSave")) && b->isEnabled()) {
                b->setEnabled(false);
                if (!spenti_.contains(b)) spenti_ << b;
            }
        MnuScarica->setEnabled(false);
    } else {
        for (const QPointer<QAbstractButton>& b : std::as_const(spenti_))
            if (b) b->setEnabled(true);
        spenti_.clear();
    }
    return letti;
}

bool FinestraProgrammazione::Verifica_DatiLetti()
{
    if (datiLetti_) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(dizionarioPulito(433));
    return false;
}

int FinestraProgrammazione::Rifiuto_Diritto(Diritto diritto, const ImpiantoScelto& impianto)
{
    if (!Livello_Consente(diritto)) return testiFrame::kLivello;
    const bool pannello = diritto == Diritto::Scarica || diritto == Diritto::ScaricaComunicatore || diritto == Diritto::CambioCodice;
    // A command or a download goes to this installation's panel only.
    const bool comando = diritto == Diritto::ComandoStato || diritto == Diritto::ProvaImpianto;
    if ((pannello || comando) && !Sessione_Di(impianto)) return testiFrame::kSenzaSessione;
    if (!pannello) return 0;
    if (Sessione().booAllarmiRicevuti) return testiFrame::kAllarmi;
    if (StatoCodec().booImpInserito) return testiFrame::kInserito;
    return 0;
}

bool FinestraProgrammazione::Consenti(Diritto diritto)
{
    const int rifiuto = Rifiuto_Diritto(diritto);
    if (rifiuto == 0) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(dizionario(rifiuto));
    return false;
}

void FinestraProgrammazione::Salva_Click()
{
    if (!Consenti(Diritto_Salva()) || !Verifica_DatiLetti()) return;
    Salva();
}

bool FinestraProgrammazione::Esegui_Comando(const ComandoRemoto& c)
{
    const auto& s = Sessione();
    TrasferimentoPagina t(this);
    t.Alla_Fine(c.fine);
    if (s.booOccupato) {  // a command, a transfer or a status upload runs: one at a time
        Suona_Beep(3);
        return false;
    }
    if (!Consenti(c.diritto)) return false;
    t.Occupa(true);
    Imposta_DescrTrasf(c.didascalia);
    Imposta_DatiScarico(c.dati);
    const EsitoTrasferimento esito = Scarica_Comando(t.codice, c.comando, c.dati, 35, c.didascalia);
    Imposta_EsitoScarico(esito.testo());
    if (c.inviato) c.inviato();
    // The window was left while the command waited: what the panel took is on record, nothing else is
    // touched (the window is off the screen, the text would land on another).
    if (t.Lasciata()) {
        if (esito.fatto() && c.preso) c.preso();
        return false;
    }
    if (c.passo) c.passo();
    if (!esito.fatto()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Con_Causa(dizionarioPulito(219) + QLatin1Char(' ') + c.didascalia));
        return false;
    }
    if (c.preso) c.preso();
    Scrivi_Messaggio(dizionario(121));  // taken: said at once, before the wait for the read-back
    if (c.rilettura) {
        const double prima = std::min(c.attesa121, c.attesa);
        Attendi_Secondi(prima);
        if (t.Lasciata()) return false;
        Scrivi_Messaggio(dizionario(502));
        Attendi_Secondi(c.attesa - prima);
        if (t.Lasciata()) return false;
        const bool letto = c.rilettura();
        if (t.Lasciata()) return false;
        if (c.passo) c.passo();
        if (!letto) {
            Suona_Beep(0);
            Scrivi_Messaggio(Con_Causa(dizionarioPulito(testiFrame::kNonRiletto) + QLatin1Char(' ') + s.strDescrTrasf));
            return false;
        }
    }
    t.Libera();
    // Taken and read back: the status line names the command, whatever the window shows at rest.
    Scrivi_Messaggio(Testo_Riuscito(true, c.didascalia));
    if (c.riuscito) c.riuscito();
    return true;
}

bool FinestraProgrammazione::Scarica_Consentito() const { return Permesso(Diritto_Scarica()) && Condizione_Scarico() == 0; }

bool FinestraProgrammazione::Consenti_Scarico()
{
    if (!Consenti(Diritto_Scarica())) return false;
    if (const int rifiuto = Condizione_Scarico()) {
        Suona_Beep(3);
        Scrivi_Messaggio(dizionario(rifiuto));
        return false;
    }
    return true;
}

namespace {
// A window's list of steps on the shared runner: two ticks a step, the status panel of the window on screen.
template <typename Passo>
bool Esegui_Elenco(const QString& codice, const QString& procedura, const std::vector<Passo>& passi, double attesa,
                   const QString& nessuno, void (Corsa::*corri)(std::span<const Passo>, double) const)
{
    if (passi.empty()) {
        Scrivi_LogErrore(procedura, 0, nessuno);
        return true;
    }
    bool fallito = false;
    const PresentazioneSequenza p = Presentazione_Predefinita();
    const Corsa k(codice, p, int(passi.size()) * 2, fallito);
    return k.esegui(procedura, [&] { (k.*corri)(passi, attesa); });
}
}  // namespace

ContestoCodec FinestraProgrammazione::Contesto(const ImpiantoScelto& impianto)
{
    ContestoCodec c;
    c.strCodiceImp = impianto.strCodiceImp;
    c.strTipoCentrale = impianto.strTipoCentrale;
    c.strSeriale = LineaBus();
    const CodecStato& s = StatoCodec();
    c.intNodo = s.intNodo;
    c.intNumUscite = s.intNumUscite;
    c.strIndirizzoScheda = s.strIndirizzoScheda;
    c.intPrimoSettore = s.intPrimoSettore;
    c.intPrimoGruppo = s.intPrimoGruppo;
    c.intNumIngressi = StatoArchivi(impianto).intNumIngressi;
    c.intVersioneNota = StatoArchivi(impianto).intVersioneNota;
    return c;
}

bool FinestraProgrammazione::Passi_Carico()
{
    return Esegui_Elenco(Impianto().strCodiceImp, objectName() + QStringLiteral(".MnuCarica_Click"), Elenco_Carico(),
                         Attesa_Passo(),
                         QStringLiteral("The window has no upload"), &Corsa::carica);
}

bool FinestraProgrammazione::Passi_Scarico()
{
    return Esegui_Elenco(Impianto().strCodiceImp, objectName() + QStringLiteral(".MnuScarica_Click"), Elenco_Scarico(),
                         Attesa_Passo(),
                         QStringLiteral("The window has no download"), &Corsa::scarica);
}

void FinestraProgrammazione::Mostra_Carico()
{
    const QDateTime quando = QDateTime::fromString(Sessione().strDataCarico, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (quando.isValid()) LblUCD->setText(Testo_Etichetta_Data(quando));
}

void FinestraProgrammazione::Mostra_Scarico(const QString& timbro) { LblUSD->setText(timbro); }

QString FinestraProgrammazione::Oggetto_Trasferito() const
{
    return Oggetto_Log() > 0 ? dizionarioPulito(Oggetto_Log()) : windowTitle();
}

void FinestraProgrammazione::MnuCarica_Click()
{
    // The read-back of this window's download ends it: its success is the download's. Other uploads that ask
    // nothing (a capture at a call) are uploads.
    const QString scaricato = std::exchange(oggettoScarico_, QString());
    const auto& s = Sessione();
    // An upload rewrites what is stored from the panel: an operator's, never before a log-in.
    if (const int rifiuto = Rifiuto_Diritto(Diritto::Carica)) {
        Carico_Rifiutato();
        Imposta_Rilettura(false);
        Suona_Beep(3);
        Scrivi_Messaggio(dizionario(rifiuto));
        return;
    }
    if (!Sessione_Di(Impianto())) {  // the menu is only there with this installation's session
        Suona_Beep(3);
        // Say why: another installation is in session, or none is.
        const bool altra = s.booInLinea && !s.strCodiceImpConn.isEmpty();
        Scrivi_Messaggio(dizionario(altra ? 237 : 217), kColoreErrore);
        Carico_Rifiutato();
        Imposta_Rilettura(false);
        return;
    }
    if (const int rifiuto = Condizione_Carico()) {
        Suona_Beep(3);
        Scrivi_Messaggio(dizionario(rifiuto));
        Imposta_Rilettura(false);
        return;
    }
    TrasferimentoPagina t(this);
    if (!s.booRilettura && Mostra_MsgBox(2, QString(), dizionario(527), dizionario(249)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(dizionario(455));
        return;
    }
    if (t.Lasciata()) return;
    Imposta_Rilettura(false);
    if (const int niente = Niente_DaTrasferire(false)) {
        Scrivi_Messaggio(dizionario(niente));
        return;
    }
    Inizio_Carico();
    t.Alla_Fine([this] { Fine_Carico(); });
    Imposta_ErroreTrasf(false);
    t.Occupa();
    Imposta_RispCarico({});
    Azzera_CausaTrasferimento();
    caricoFallito_ = Passi_Carico();
    if (t.Lasciata()) return;  // left while it waited: nothing shown, nothing recorded
    if (caricoFallito_) {
        // No answer in time is told as such; a refusal or a reply not understood names the step.
        if (s.strRispCarico == Testo_TempoScaduto() && !Scadenza_ConPasso())
            Scrivi_Messaggio(Con_Causa(dizionario(162)));
        else
            Scrivi_Messaggio(Con_Causa(dizionarioPulito(218) + QLatin1Char(' ') + s.strDescrTrasf));
    } else {
        Mostra_Carico();
        Dati_Salvati();  // the panel's programming replaced what was typed
        const int proprio = Testo_CaricoRiuscito();
        Scrivi_Messaggio(proprio             ? dizionario(proprio)
                         : scaricato.isEmpty() ? Testo_Riuscito(false, Oggetto_Trasferito())
                                               : dizionarioPulito(testiEsito::kScaricoRiletto).arg(scaricato.trimmed()));
        t.Registra(240, Oggetto_Log());
    }
}

void FinestraProgrammazione::MnuScarica_Click()
{
    if (!Consenti_Scarico()) return;
    if (!Verifica_DatiLetti()) return;
    TrasferimentoPagina t(this, objectName(), Pagina_Trasferimento(), Gruppo_Trasferimento());
    if (Mostra_MsgBox(2, Avviso_Scarico(), dizionario(527), dizionario(250)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(dizionario(455));
        return;
    }
    if (t.Lasciata()) return;
    const auto& s = Sessione();
    if (const int niente = Niente_DaTrasferire(true)) {
        Scrivi_Messaggio(dizionario(niente));
        return;
    }
    Inizio_Scarico();
    t.Occupa();
    Azzera_CausaTrasferimento();
    const bool fallito = Passi_Scarico();
    if (!t.Lasciata()) Fine_Scarico(fallito);
    if (fallito) {
        if (t.Lasciata()) return;
        Suona_Beep(0);
        Scrivi_Messaggio(Con_Causa(dizionarioPulito(219) + QLatin1Char(' ') + s.strDescrTrasf));
        return;
    }
    if (!t.Lasciata()) {
        Scrivi_Messaggio(dizionario(121));
        if (const double pausa = Pausa_Scaricato(); pausa > 0) {
            Attendi_Secondi(pausa);
            if (!t.Lasciata()) Scrivi_Messaggio(dizionario(502));
            Attendi_Secondi(pausa);
        }
    }
    // The panel took the page: its stamp and entry are written, for the installation and page the download
    // started with, even when the window was left meanwhile, which then shows nothing and reads nothing back.
    const auto timbro = t.Timbra_Scarico();
    Timbra_Scaricati(t.codice);
    t.Registra(241, Oggetto_Log());
    if (t.Lasciata()) return;
    if (timbro) Mostra_Scarico(*timbro);
    // Named as the download moved it: a page may log its download under another name than its upload.
    oggettoScarico_ = Oggetto_Trasferito();
    Imposta_Rilettura(true);
    MnuCarica_Click();
}

void FinestraProgrammazione::Crea_Intestazione(const char* etichettaData, const char* etichettaOra,
                                               const char* etichettaCarico)
{
    const ImpiantoScelto& sel = Impianto();
    auto* g = new QGridLayout;
    const auto coppia = [&](int riga, int colonna, const char* didascalia, int testo, QLabel* valore) {
        auto* l = new QLabel(Leggi_Dizionario(testo).trimmed(), this);
        l->setObjectName(QLatin1String(didascalia));
        g->addWidget(l, riga, colonna);
        g->addWidget(valore, riga, colonna + 1);
    };
    const auto etichetta = [&](const char* nome, const QString& t) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    LblCodice->setText(sel.strCodiceImp);
    RigaAlta()->removeWidget(LblCodice);
    coppia(0, 0, "Label1", 96, LblCodice);
    coppia(1, 0, "Label2", 100, etichetta("LblCentrale", sel.strTipoCentrale));
    coppia(2, 0, "Label3", 94, etichetta("LblNome", sel.strNomeCliente));
    coppia(0, 2, etichettaData, 45, etichetta("LblDataAt", Data_Schermo(QDate::currentDate())));
    auto* ora = new QLabel(Leggi_Dizionario(116).trimmed(), this);
    ora->setObjectName(QLatin1String(etichettaOra));
    g->addWidget(ora, 1, 2);
    // The clock beside its caption.
    const std::function<bool(QLayout*)> togli = [&](QLayout* l) {
        if (!l) return false;
        if (l->indexOf(LblOraAt) >= 0) {
            l->removeWidget(LblOraAt);
            return true;
        }
        for (int i = 0; i < l->count(); ++i)
            if (togli(l->itemAt(i)->layout())) return true;
        return false;
    };
    if (togli(centralWidget()->layout())) g->addWidget(LblOraAt, 1, 3);
    if (etichettaCarico) {
        LblUSD->setVisible(false);
        rigaDate_->removeWidget(LblUCD);
        coppia(2, 2, etichettaCarico, 180, LblUCD);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    RigaAlta()->addLayout(g, 1);
}

void FinestraProgrammazione::Nascondi_Trasferimento(bool menu)
{
    MnuCarica->setVisible(false);
    MnuScarica->setVisible(false);
    if (menu) MnuTrasferimento->menuAction()->setVisible(false);
}
