// The codes and keys window (see FrmAttivatori.h).

#include "programming/FrmAttivatori.h"

#include "families/Famiglia.h"
#include "families/pask/UtentiPask.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "codecs/StatoCodec.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "programming/CodiciChiavi.h"
#include "programming/FrmDnCodici.h"
#include "programming/FrmLogin.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "families/dorvo/NodiDorvo.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/Impostazioni.h"
#include "shell/MenuComuni.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QMenu>
#include <QFormLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>

TRAVINEL_REGISTRA_FINESTRA(FrmAttivatori);

namespace {

constexpr int kSecondi = 35;
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
bool Tuvio() { return Selezione().intFamiglia == famLirnu && Selezione().strTipoCentrale == QLatin1String("Tuvio"); }
bool Senza_Fili() { return Selezione().intFamiglia >= famPask; }
// The readers page: the keys caption without its "DK".
QString Didascalia_Lettori() { return T(191).remove(QStringLiteral("DK")).trimmed(); }

template <class W>
W* crea(QWidget* padre, const char* nome)
{
    auto* w = new W(padre);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QTableWidget* Griglia(QWidget* padre, const char* nome)
{
    auto* g = crea<QTableWidget>(padre, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void Riempi(QTableWidget* g, const QStringList& titoli, const QList<QStringList>& righe)
{
    g->clear();
    g->setColumnCount(int(titoli.size()));
    g->setHorizontalHeaderLabels(titoli);
    g->setRowCount(int(righe.size()));
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < righe[r].size(); ++c) g->setItem(r, c, new QTableWidgetItem(righe[r][c]));
}

}  // namespace

FrmAttivatori::FrmAttivatori() : FinestraProgrammazione(QStringLiteral("FrmAttivatori"))
{
    SSTab1 = crea<QTabWidget>(this, "SSTab1");
    auto* codici = new QWidget(SSTab1);
    auto* modulo = new QFormLayout(codici);
    LblCodiceImp = crea<EtichettaCliccabile>(codici, "LblCodiceImp");
    LblCodiceImp->setCursor(Qt::PointingHandCursor);
    LblTeleGest = crea<QLabel>(codici, "LblTeleGest");
    LblTeleS = crea<QLabel>(codici, "LblTeleS");
    LblUtente2 = crea<QLabel>(codici, "LblUtente2");
    modulo->addRow(T(96) + QLatin1Char(':'), LblCodiceImp);
    modulo->addRow(T(97) + QLatin1Char(':'), LblTeleGest);
    modulo->addRow(T(98) + QLatin1Char(':'), LblTeleS);
    modulo->addRow(T(386) + QLatin1Char(':'), LblUtente2);
    GrdChiavi = Griglia(SSTab1, "GrdChiavi");
    GrdLettori = Griglia(SSTab1, "GrdLettori");
    SSTab1->addTab(codici, T(524));
    SSTab1->addTab(GrdChiavi, T(Selezione().intFamiglia == famKest ? 191 : 548));
    SSTab1->addTab(GrdLettori, Didascalia_Lettori());
    SSTab1->setTabVisible(2, Tuvio());
    SSTab1->setTabEnabled(1, Operatori().booInstallatore);
    Contenuto()->addWidget(SSTab1, 1);
    ProgressBar1 = crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setVisible(false);
    Contenuto()->addWidget(ProgressBar1);
    connect(LblCodiceImp, &EtichettaCliccabile::clic, this, &FrmAttivatori::LblCodiceImp_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        intPagina() = qint16(i + 1);
        Vis_Tab();
    });
    setWindowTitle(T(524));
    resize(960, 640);
}

void FrmAttivatori::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    Abilita_MenuImpianto(this);
    MnuTrasferimento->menuAction()->setEnabled(Sessione_Selezione());
    const int pagina = std::clamp(int(intPagina()), 1, Tuvio() ? 3 : 2);
    const int tab = SSTab1->isTabEnabled(pagina - 1) ? pagina - 1 : 0;
    DB_Attivatori();
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(tab);
    SSTab1->blockSignals(false);
    intPagina() = qint16(tab + 1);
    Vis_Tab();
}

QString FrmAttivatori::Didascalia_Tab() const { return SSTab1->tabText(SSTab1->currentIndex()); }

void FrmAttivatori::DB_Attivatori()
{
    const auto& sel = Selezione();
    LblCodiceImp->setText(sel.strCodiceImp);
    LblCodice->setText(sel.strCodiceImp);
    try {
        platform::db::Database an(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = an.openRecordset(QStringLiteral("SELECT CodInstalla, TeleSorvegl, Utente2 FROM Impianti WHERE CodiceImp = ?"),
                                   {sel.strCodiceImp.toLongLong()});
        if (!rs.eof()) {
            LblTeleGest->setText(Maschera_CodiceAccesso(rs.text(QStringLiteral("CodInstalla"))));
            LblTeleS->setText(Maschera_CodiceAccesso(rs.text(QStringLiteral("TeleSorvegl"))));
            LblUtente2->setText(T(rs.field(QStringLiteral("Utente2")).toLongLong() != 0 ? 578 : 579));
        }
        platform::db::Database db(Percorso_Impianto(sel.strCodiceImp), platform::db::OpenMode::ReadOnly);
        QList<QStringList> chiavi, lettori;
        const auto si = [](const QVariant& v) { return T(v.toLongLong() != 0 ? 578 : 579); };
        for (auto c = db.openTable(QStringLiteral("Chiavi")); !c.eof(); c.moveNext()) {
            const QString settore = c.text(QStringLiteral("Settore"));
            switch (sel.intFamiglia) {
            case famKest:
                if (!settore.isEmpty() && settore != QLatin1String("0"))
                    chiavi << QStringList{QString::number(chiavi.size() + 1), settore, si(c.field(QStringLiteral("Abilitato")))};
                break;
            case famDorvo:
                if (c.field(QStringLiteral("Indice")).toInt() >= 3)
                    chiavi << QStringList{c.text(QStringLiteral("Indice")), c.text(QStringLiteral("Portatore")).trimmed(),
                                          settore, c.text(QStringLiteral("Livello")), si(c.field(QStringLiteral("Abilitato")))};
                break;
            case famLirnu:
                if (Tuvio() && c.field(QStringLiteral("Tipo")).toInt() == 12)
                    lettori << QStringList{c.text(QStringLiteral("Indice")), c.text(QStringLiteral("Portatore")).trimmed(),
                                           settore, c.text(QStringLiteral("Stato"))};
                else if (!Tuvio() || c.field(QStringLiteral("Tipo")).toInt() == 5)
                    chiavi << QStringList{c.text(QStringLiteral("Indice")), c.text(QStringLiteral("Portatore")).trimmed(),
                                          settore, Tuvio() ? c.text(QStringLiteral("Stato")) : si(c.field(QStringLiteral("Abilitato")))};
                break;
            default:
                if (c.field(QStringLiteral("UsrCode")).toInt() >= 4)
                    chiavi << QStringList{QString::number(c.field(QStringLiteral("UsrCode")).toInt() - 3),
                                          c.text(QStringLiteral("UsrNoun")), c.text(QStringLiteral("UsrArea")),
                                          si(c.field(QStringLiteral("UsrOn")))};
            }
        }
        const QStringList titoli = sel.intFamiglia == famKest ? QStringList{T(537), T(326), T(4)}
                                   : Senza_Fili()             ? QStringList{T(969), T(24), T(552), T(4)}
                                                              : QStringList{T(537), T(24), T(326), T(Tuvio() ? 580 : 4)};
        Riempi(GrdChiavi, sel.intFamiglia == famDorvo ? QStringList{T(537), T(24), T(326), T(3), T(4)} : titoli, chiavi);
        Riempi(GrdLettori, {Didascalia_Lettori(), T(24), T(326), T(580)}, lettori);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), e);
    }
}

void FrmAttivatori::Vis_Tab()
{
    const int tab = SSTab1->currentIndex();
    const char* su = tab == 0 ? "UpCodici" : "UpChiavi";
    const char* giu = tab == 0 ? "DownCodici" : tab == 1 ? "DownChiavi" : nullptr;
    LblUCD->clear();
    LblUSD->clear();
    try {
        platform::db::Database an(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        auto rs = an.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {Selezione().strCodiceImp.toLongLong()});
        if (rs.eof()) return;
        const auto mostra = [&](QLabel* l, const char* colonna) {
            const QDateTime q = Ora_Da_Testo(rs.field(QString::fromLatin1(colonna)));
            if (q.isValid()) l->setText(Testo_Etichetta_Data(q));
        };
        mostra(LblUCD, su);
        if (giu) mostra(LblUSD, giu);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.Vis_Tab"), e);
    }
}

void FrmAttivatori::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuSchedaA")) {
        Cambia_Form(this, QStringLiteral("FrmSchedaA"));
        return;
    }
    if (matrice == QLatin1String("MnuProgAttivatori") && indice >= 1 && indice <= 3 && SSTab1->isTabEnabled(indice - 1) &&
        SSTab1->isTabVisible(indice - 1)) {
        SSTab1->setCurrentIndex(indice - 1);
        return;
    }
    FinestraProgrammazione::MenuImpianto_Click(matrice, indice);
}

// ---- gating, log and progress

bool FrmAttivatori::Scarica_Consentito() const
{
    const int livello = objParamOper().intLivello;
    if (!Sessione_Selezione() || Sessione().booAllarmiRicevuti) return false;
    // The codes carry the panel's own passwords: an explicit right as for every other download.
    if (SSTab1->currentIndex() == 0) return livello >= 1 && livello <= 2 && !StatoCodec().booImpInserito;
    return livello == 1;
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

std::optional<QByteArray> FrmAttivatori::Carica(const QString& comando, const QString& didascalia)
{
    auto& s = Sessione();
    s.strDescrTrasf = didascalia;
    s.strRispCarico = Carica_Comando(Selezione().strCodiceImp, comando, kSecondi, didascalia);
    controllo_progress();
    if (!Carico_Riuscito(s.strRispCarico)) return std::nullopt;
    return s.strRispCarico;
}

bool FrmAttivatori::Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia)
{
    auto& s = Sessione();
    s.strDescrTrasf = didascalia;
    s.strDatiScarico = dati;
    s.strEsitoScarico = Scarica_Comando(Selezione().strCodiceImp, comando, s.strDatiScarico, kSecondi, didascalia);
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
    auto& s = Sessione();
    QByteArray blocchi;
    for (int u = 4; u <= 19; ++u) {
        s.strParComando1 = QByteArray(1, char(u));
        const auto r = Carica(QStringLiteral("UP_CODICI"), Didascalia_Tab() + QLatin1Char(' ') + QString::number(u - 3));
        if (!r) return true;
        blocchi += *r;
        if (r->isEmpty() || !(static_cast<unsigned char>(r->at(0)) & 0x80)) break;
    }
    if (blocchi.isEmpty()) return true;
    s.strRispCarico = blocchi;
    const bool ok = UpChiaviPask(Selezione().strCodiceImp, blocchi);
    controllo_progress();
    return !ok;
}

bool FrmAttivatori::Passi_Carico()
{
    const auto& sel = Selezione();
    auto& s = Sessione();
    const QString codice = sel.strCodiceImp;
    const QString tab = Didascalia_Tab();
    s.strDescrTrasf = tab;
    switch (SSTab1->currentIndex()) {
    case 0: {
        const auto r = Carica(QStringLiteral("UP_CODICI"), tab);
        if (!r) return true;
        const bool ok = UpCodici_Famiglia(Contesto_Codici(LblCodiceImp->text()), *r);
        controllo_progress();
        return !ok;
    }
    case 1:
        if (sel.intFamiglia == famDorvo) return CaricaChiaviDorvo();
        if (Senza_Fili()) return CaricaUtentiPask();
        if (Tuvio()) {
            for (int selettore : {0, 128}) {
                s.strParComando1 = QByteArray(1, char(selettore));
                const auto r = Carica(QStringLiteral("UP_CHIAVI"), tab);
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
            s.strParComando1 = QByteArray(1, char(selettore));
            const auto r = Carica(QStringLiteral("UP_CHIAVI"), tab);
            if (!r || !UpChiaviTuvio(codice, selettore, r->mid(1))) return true;
        }
        return false;
    }
}

bool FrmAttivatori::Passi_Scarico()
{
    const auto& sel = Selezione();
    auto& s = Sessione();
    const QString codice = sel.strCodiceImp;
    const QString tab = Didascalia_Tab();
    s.strDescrTrasf = tab;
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
        const auto dati = Blocco_Codici(Contesto_Codici(LblCodiceImp->text()), lunghezze, {});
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
            PaskDbUserGetImage(codice, 4);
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

// ---- the installation-code change

void FrmAttivatori::LblCodiceImp_Click()
{
    if (Senza_Fili()) return;
    FrmLogin dialogo(Selezione().strCodiceImp, this);
    dialogo.Esegui();
    if (!dialogo.Confermato()) return;
    LblCodiceImp->setText(dialogo.Codice());
    const int livello = objParamOper().intLivello;
    if (Verifica_Connessione(Selezione().strCodiceImp) != "OK_MATE" || (livello != 1 && livello != 5) ||
        Sessione().booAllarmiRicevuti) {
        Suona_Beep(3);
        LblCodiceImp->setText(Selezione().strCodiceImp);
        return;
    }
    // A new code renames the installation's files and rewrites every archive that holds it.
    if (dialogo.Codice() != Selezione().strCodiceImp &&
        Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), Leggi_Dizionario(389).trimmed() + QLatin1Char(' ') +
                                                               dialogo.Codice() + QStringLiteral(" ?")) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        LblCodiceImp->setText(Selezione().strCodiceImp);
        return;
    }
    {
        FrmDnCodici finestra(*this);
        finestra.Esegui();
    }
    Attendi_Secondi(1);
    Form_Activate();
}
