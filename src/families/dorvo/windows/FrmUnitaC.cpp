#include "families/Famiglia.h"
#include "families/dorvo/windows/FrmUnitaC.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "families/dorvo/reports/SezioniDorvo.h"
#include "families/dorvo/reports/StampeDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/printer/PrintDocument.h"
#include "programming/TestoDizionario.h"
#include "registry/Anagrafica.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

TRAVINEL_REGISTRA_FINESTRA(FrmUnitaC);

namespace {

using testo_dizionario::T;
constexpr int kRigheZone = 8;
constexpr int kRigheUscite = 11;

}  // namespace

FrmUnitaC::FrmUnitaC() : FinestraNodiDorvo(QStringLiteral("FrmUnitaC"), 100, "Label19", "Label21")
{
    Imposta_ControlliSessione({.menuTrasferimento = true, .telefono = true});
    Imposta_LineaBus(QStringLiteral("0"));
    StatoCodec().intNodo = 0;
    auto* versione = new QHBoxLayout;
    auto* label26 = new QLabel(T(5), this);
    label26->setObjectName(QStringLiteral("Label26"));
    LblVers = new QLabel(this);
    LblVers->setObjectName(QStringLiteral("LblVers"));
    versione->addWidget(label26);
    versione->addWidget(LblVers);
    versione->addStretch(1);
    Contenuto()->addLayout(versione);
    // The page's stamps beside their captions (the frame holds the two labels).
    for (int i = 0; i < Contenuto()->count(); ++i) {
        auto* riga = qobject_cast<QHBoxLayout*>(Contenuto()->itemAt(i)->layout());
        if (!riga || riga->indexOf(LblUCD) < 0) continue;
        for (auto [etichetta, nome, id] : {std::tuple{LblUCD, "Label17", 180}, std::tuple{LblUSD, "Label18", 181}}) {
            auto* l = new QLabel(T(id), this);
            l->setObjectName(QLatin1String(nome));
            riga->insertWidget(riga->indexOf(etichetta), l);
        }
        break;
    }

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* zone = new QWidget(SSTab1);
    auto* rz = new QHBoxLayout(zone);
    GridIng = Crea_GrigliaNodo(zone, "GridIng", true);
    Picture5 = new EditorZonaDorvo(zone, RegoleDorvo::Centrale, {"Picture5", "Label5", "CmbIngressi", "FraSectIng"});
    rz->addWidget(GridIng, 1);
    rz->addWidget(Picture5);
    SSTab1->addTab(zone, T(186));
    auto* uscite = new QWidget(SSTab1);
    auto* ru = new QHBoxLayout(uscite);
    GridOut = Crea_GrigliaNodo(uscite, "GridOut", false);
    Picture4 = new EditorUscitaDorvo(uscite, RegoleDorvo::Centrale, {"Picture4", "Label4", "CmbAllarme", "FraSettori"},
                                     Impianto().intFamiglia == famDorvo);
    ru->addWidget(GridOut, 1);
    ru->addWidget(Picture4);
    SSTab1->addTab(uscite, T(187));
    Contenuto()->addWidget(SSTab1, 1);

    Picture5->rigaCambiata = [this](int i) { Riga_Griglia(GridIng, i); };
    Picture4->rigaCambiata = [this](int i) { Riga_Griglia(GridOut, i); };
    Picture5->toccato = [this] { booModificatoIng = true; };
    Picture4->toccato = [this] { booModificatoOut = true; };
    Picture4->messaggio = [](int id) { Scrivi_Messaggio(Leggi_Dizionario(id)); };
    Collega_GrigliaNodo(
        GridIng,
        [this](int r) {
            Picture5->Mostra(nodo_.aZone, r);
            if (Picture5->Indice() >= 0) Scrivi_Messaggio(Leggi_Dizionario(592));
        },
        [this] { Picture5->Chiudi(); });
    Collega_GrigliaNodo(
        GridOut,
        [this](int r) {
            Picture4->Mostra(nodo_.aUscite, r);
            if (Picture4->Indice() >= 0) Scrivi_Messaggio(Leggi_Dizionario(592));
        },
        [this] { Picture4->Chiudi(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        intPagina() = qint16(tab + 1);
        Visual_Pagina();
    });
    Imposta_Menu();
    Scrivi_Messaggio(Testo_Riposo());
    DB_Centrale();
}

void FrmUnitaC::DB_Centrale(bool zone, bool uscite)
{
    Picture5->Chiudi();
    Picture4->Chiudi();
    try {
        NodoDorvo letto = Carica_NodoDorvo(Impianto().strCodiceImp, 0, 0);
        // The page not read keeps its records as they are on view, with their edits.
        if (!zone) letto.aZone = std::move(nodo_.aZone);
        if (!uscite) letto.aUscite = std::move(nodo_.aUscite);
        nodo_ = std::move(letto);
        Esito_Caricamento(true);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmUnitaC.DB_Centrale"), e);
        nodo_ = NodoDorvo{};  // an earlier load no longer stands for what is stored
        Esito_Caricamento(false);
        PMessaggi->setText(Leggi_Dizionario(393));
    }
    LblVers->setText(nodo_.versione);
    StatoArchivi(Stato()).intNumIngressi = nodo_.intNumIngressi;
    StatoCodec().intNumUscite = nodo_.intNumUscite;
}

void FrmUnitaC::Form_Activate()
{
    FinestraNodiDorvo::Form_Activate();
    const int tab = qBound(0, intPagina() - 1, 1);
    if (tab != SSTab1->currentIndex())
        SSTab1->setCurrentIndex(tab);  // the tab change builds the page
    else
        Visual_Pagina();
}

void FrmUnitaC::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (matrice == QLatin1String("MnuProgCentrale") && (indice == 1 || indice == 2)) {
        intPagina() = qint16(indice);
        if (SSTab1->currentIndex() != indice - 1) SSTab1->setCurrentIndex(indice - 1);
        else Visual_Pagina();
        return;
    }
    FinestraNodiDorvo::MenuImpianto_Click(matrice, indice);
}

// The page of the tab on show, from the records in memory; the panels close, so that no edit reaches a
// record the rebuilt grid does not show.
void FrmUnitaC::Visual_Pagina()
{
    const int tab = SSTab1->currentIndex();
    intPagina() = qint16(tab + 1);
    for (int i = 1; i <= 2; ++i)
        if (QAction* v = Voce(this, QStringLiteral("MnuProgCentrale_%1").arg(i))) {
            v->setCheckable(true);
            v->setChecked(i == tab + 1);
        }
    Vis_Date();
    Picture5->Chiudi();
    Picture4->Chiudi();
    QTableWidget* g = tab == 0 ? GridIng : GridOut;
    g->setRowCount(0);
    const int righe = tab == 0 ? kRigheZone : kRigheUscite;
    for (int i = 0; i < righe; ++i) Riga_Griglia(g, i);
    Adatta_GrigliaNodo(g);
    g->setCurrentCell(0, 0);
}

void FrmUnitaC::Vis_Date()
{
    // A central unit that could not be read keeps saying so.
    Scrivi_Messaggio(Dati_Letti() ? Testo_Riposo() : Leggi_Dizionario(393));
    const bool zone = SSTab1->currentIndex() == 0;
    const std::optional<TimbriPagina> t =
        Timbri_Pagina(Impianto().strCodiceImp, zone ? QStringLiteral("UpZone") : QStringLiteral("UpUscite"),
                      zone ? QStringLiteral("DownZone") : QStringLiteral("DownUscite"), QStringLiteral("FrmUnitaC.Vis_Date"));
    if (!t || !t->trovato) return;
    const auto data = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QString() : Testo_Etichetta_Data(v.toDateTime());
    };
    LblUCD->setText(data(t->carico));
    LblUSD->setText(data(t->scarico));
}

void FrmUnitaC::Riga_Griglia(QTableWidget* g, int i)
{
    QStringList celle;
    if (g == GridIng && i >= 0 && size_t(i) < nodo_.aZone.size()) celle = Riga_Zona(nodo_.aZone[size_t(i)], RegoleDorvo::Centrale, Numero_Settori(Stato()));
    if (g == GridOut && i >= 0 && size_t(i) < nodo_.aUscite.size()) celle = Riga_Uscita(nodo_.aUscite[size_t(i)], Numero_Settori(Stato()));
    Scrivi_RigaNodo(g, i, celle);
}


void FrmUnitaC::Salva()
{
    const auto& s = Sessione();
    if (s.booOccupato) return;
    if (!Verifica_DatiLetti()) return;
    Imposta_Occupato(true);
    setEnabled(false);
    SalvataggioDorvo dati;
    dati.linea = 0;
    dati.nodo = 0;
    dati.aZone = &nodo_.aZone;
    dati.aUscite = &nodo_.aUscite;
    QString errore;
    const bool ok = Salva_Dorvo(Impianto().strCodiceImp, dati, QStringLiteral("FrmUnitaC.CmdSalva_Click"), &errore);
    setEnabled(true);
    Imposta_Occupato(false);
    if (!ok) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(785));
        return;
    }
    MemOperazione_Impianto(74, 100, Impianto().strIdCliente, Impianto().strCodiceImpLog);
    Dati_Salvati();
    booModificatoIng = booModificatoOut = false;
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
}

// --- transfers of the page on show

int FrmUnitaC::Oggetto_Log() const { return SSTab1->currentIndex() == 0 ? 186 : 187; }
int FrmUnitaC::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }
int FrmUnitaC::Passi_Progress() const { return SSTab1->currentIndex() == 0 ? 5 : 4; }

namespace {

// The window's codec context `c` addressed to the central unit `n`.
ContestoCodec Contesto_Centrale(ContestoCodec c, const NodoDorvo& n)
{
    c.strSeriale = QStringLiteral("0");
    c.intNodo = 0;
    c.intNumIngressi = n.intNumIngressi;
    c.intNumUscite = n.intNumUscite;
    return c;
}

}  // namespace

bool FrmUnitaC::Passi_CaricoNodi()
{
    const bool zone = SSTab1->currentIndex() == 0;
    bool fallito = false;
    const PresentazioneSequenza p{[this](int) { Avanza_Progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, Passi_Progress(), fallito);
    return k.esegui(QStringLiteral("FrmUnitaC.MnuCarica_Click"), [&] {
        const ContestoCodec c = Contesto_Centrale(Contesto(), nodo_);
        k.caption(SSTab1->tabText(SSTab1->currentIndex()));
        const QByteArray r = k.richiedi_o_fallisci(zone ? QStringLiteral("UP_ZONEGLO") : QStringLiteral("UP_USCITEDORVO"),
                                                   QByteArray(1, '\0'));
        k.tick();
        k.verifica(zone ? UpIngressi(c, r) : UpOutput(c, r));
        k.tick();
        if (!zone) return;
        if (Rileggi_CodiciZona()) {
            const QString stamp = Sessione().strDataCarico;
            bool codici = false;
            Comunicatore().Carica_Codici_CESA(Contesto_Comunicatore(Contesto()), codici);
            if (codici) k.fallisci();
            Imposta_DataCarico(stamp);  // the page shows its own block's stamp
        }
        k.tick();
    });
}

bool FrmUnitaC::Passi_Scarico()
{
    const bool zone = SSTab1->currentIndex() == 0;
    bool fallito = false;
    const PresentazioneSequenza p{[this](int) { Avanza_Progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
    const Corsa k(Impianto().strCodiceImp, p, Passi_Progress(), fallito);
    k.esegui(QStringLiteral("FrmUnitaC.MnuScarica_Click"), [&] {
        const ContestoCodec c = Contesto_Centrale(Contesto(), nodo_);
        k.caption(SSTab1->tabText(SSTab1->currentIndex()));
        k.payload(zone ? DownIngressi(c) : DownOutput(c));
        k.tick();
        const QString comando = zone ? QStringLiteral("DN_ZONEGLO") : QStringLiteral("DN_USCITEDORVO");
        const EsitoTrasferimento scarico = Scarica_Comando(Impianto().strCodiceImp, comando, Sessione().strDatiScarico,
                                                           35, Sessione().strDescrTrasf, QByteArray(1, '\0'));
        Imposta_EsitoScarico(scarico.testo());
        k.tick();
        // After a refusal nothing more goes to the panel: the report codes belong to the zones just refused.
        if (!scarico.fatto()) k.fallisci();
        if (!zone) return;
        bool codici = false;
        Comunicatore().Scarica_Codici_CESA(Contesto_Comunicatore(Contesto()), codici);
        k.tick();
        if (codici) k.fallisci();
    });
    return fallito;
}

void FrmUnitaC::Fine_Carico()
{
    FinestraNodiDorvo::Fine_Carico();
    if (!Carico_Riuscito_()) return;
    // The page drawn again says it is at rest: the status keeps what the upload said.
    const QString esito = Leggi_Messaggio();
    // The upload read the page on show alone: its records and their edits are replaced, the other page's stay.
    const bool zone = SSTab1->currentIndex() == 0;
    DB_Centrale(zone, !zone);
    (zone ? booModificatoIng : booModificatoOut) = false;
    Visual_Pagina();
    Mostra_Carico();
    Scrivi_Messaggio(esito);
}

// --- printouts

void FrmUnitaC::Stampa(bool tutte)
{
    const QString titolo = windowTitle(), zone = SSTab1->tabText(0), uscite = SSTab1->tabText(1);
    const int pagina = tutte ? 0 : SSTab1->currentIndex() + 1;
    const ImpiantoScelto impianto = Impianto();
    registro::Esegui_Stampa(this, tutte ? QStringLiteral("FrmUnitaC.MnuStampaPG_Click") : QStringLiteral("FrmUnitaC.MnuStampaP_Click"),
                            [=] {
                                // The central unit: line "0", node 0, as the window made them current.
                                Imposta_LineaBus(QStringLiteral("0"));
                                StatoCodec().intNodo = 0;
                                stampe::Documento doc = stampe::Nuovo_Report(impianto, T(681), titolo);
                                stampe::Con_Impianto(doc, impianto, QStringLiteral("Nodo_IO"), [&](stampe::Database& db) {
                                    stampe::Nodo_IO(doc, db);
                                    if (pagina != 2) {
                                        stampe::StampaTitolo(doc, zone);
                                        stampe::StampaIngressi(doc, db, Numero_Settori(Stato_Di(impianto)));
                                    }
                                    if (pagina != 1) {
                                        stampe::StampaTitolo(doc, uscite);
                                        stampe::StampaOutPut(doc, db, Numero_Settori(Stato_Di(impianto)));
                                    }
                                });
                                return std::vector<platform::printer::PrintDocument>{std::move(doc)};
                            });
}

void FrmUnitaC::MnuStampaP_Click() { Stampa(false); }
void FrmUnitaC::MnuStampaPG_Click() { Stampa(true); }
