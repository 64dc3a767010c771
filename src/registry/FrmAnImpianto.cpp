#include "registry/FrmAnImpianto.h"

#include "codecs/StatoCodec.h"
#include "codecs/comm/CodecComm.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Chiamate.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Puntatore.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "registry/Anagrafica.h"
#include "registry/AzioniCallback.h"
#include "registry/Chiamata.h"
#include "registry/CodiciAccesso.h"
#include "registry/FamigliaCorrente.h"
#include "registry/FrmCallbackTipoB.h"
#include "registry/FrmCodici.h"
#include "registry/FrmInstColl.h"
#include "registry/NodiScheda.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Dialoghi.h"
#include "shell/Sconnessione.h"
#include "shell/TempoAttesa.h"
#include "shell/TestiShell.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

TRAVINEL_REGISTRA_FINESTRA(FrmAnImpianto);

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
constexpr int kTestoCodiceAltrove = 573;
constexpr int kTestoWizardInAttesa = 125;  // the new installation is not made yet: continue, drop or stay
// Without an installer code the label says where it is entered (the card has no field for it).
QString Testo_CodiceAltrove()
{
    return T(kTestoCodiceAltrove) + QLatin1Char(' ') + T(199) + QStringLiteral(" > ") + T(524);
}
constexpr int kTestoUsaLinea = 667;  // the caption of each line option  // "not set, entered in" a menu named after it

template <class W>
W* crea(QWidget* padre, const char* nome)
{
    auto* w = new W(padre);
    w->setObjectName(QLatin1String(nome));
    return w;
}

}  // namespace

FrmAnImpianto::FrmAnImpianto() : FinestraProgrammazione(QStringLiteral("FrmAnImpianto"))
{
    LblNome = crea<QLabel>(this, "LblNome");
    LblCentrale = crea<QLabel>(this, "LblCentrale");
    LblInstallatore = crea<EtichettaCliccabile>(this, "LblInstallatore");
    LblCollaudatore = crea<EtichettaCliccabile>(this, "LblCollaudatore");
    TxtInstallato = crea<QLineEdit>(this, "TxtInstallato");
    TxtCollaudato = crea<QLineEdit>(this, "TxtCollaudato");
    ChkAbilito = crea<QCheckBox>(this, "ChkAbilito");
    ChkSaltoSG = crea<QCheckBox>(this, "ChkSaltoSG");
    Label12 = crea<QLabel>(this, "Label12");
    LbltempoA = crea<EtichettaCliccabile>(this, "LbltempoA");
    LstTempoA = crea<QListWidget>(this, "LstTempoA");
    TxtTel1 = crea<QLineEdit>(this, "TxtTel1");
    TxtTel2 = crea<QLineEdit>(this, "TxtTel2");
    OptTel1G = crea<QRadioButton>(this, "OptTel1G");
    OptTel2G = crea<QRadioButton>(this, "OptTel2G");
    OptSerialeG = crea<QRadioButton>(this, "OptSerialeG");
    chkCallback = crea<QCheckBox>(this, "chkCallback");
    chkCallback->setVisible(false);  // shown by the display rule of the families that offer it
    CmdChiama = crea<QPushButton>(this, "CmdChiama");
    LblCodGest = crea<QLabel>(this, "LblCodGest");
    // The card keeps the size it first shows with: room for the longest text the label takes, or a card
    // opened blank (a new installation) cuts it and the boxes beside it once it is saved.
    LblCodGest->setMinimumWidth(LblCodGest->fontMetrics().horizontalAdvance(Testo_CodiceAltrove()));
    Label11 = crea<QLabel>(this, "Label11");
    TxtIndirizzo = crea<QLineEdit>(this, "TxtIndirizzo");
    TxtIndirizzo->setMaxLength(80);
    ProgressBar1 = crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    LblDataAt = crea<QLabel>(this, "LblDataAt");
    CmdAnnulla = crea<QPushButton>(this, "CmdAnnulla");
    CmdSalva = crea<QPushButton>(this, "CmdSalva");
    CmdElimina = crea<QPushButton>(this, "CmdElimina");
    LstTempoA->setVisible(false);

    auto* g = new QGridLayout;
    int r = 0;
    const auto etichetta = [&](const char* nome, int id) {
        auto* l = crea<QLabel>(this, nome);
        l->setText(Leggi_Dizionario(id));
        return l;
    };
    g->addWidget(etichetta("Label3", 94), r, 0);
    g->addWidget(LblNome, r, 1);
    g->addWidget(etichetta("Label1", 96), r, 2);
    g->addWidget(LblCodice, r++, 3);
    g->addWidget(etichetta("Label2", 100), r, 0);
    g->addWidget(LblCentrale, r++, 1);
    g->addWidget(etichetta("Label15", 180), r, 0);
    g->addWidget(LblUCD, r, 1);
    g->addWidget(etichetta("Label16", 181), r, 2);
    g->addWidget(LblUSD, r++, 3);
    g->addWidget(etichetta("Label4", 42), r, 0);
    g->addWidget(LblInstallatore, r, 1);
    g->addWidget(etichetta("Label6", 41), r, 2);
    g->addWidget(TxtInstallato, r++, 3);
    g->addWidget(etichetta("Label5", 44), r, 0);
    g->addWidget(LblCollaudatore, r, 1);
    g->addWidget(etichetta("Label7", 43), r, 2);
    g->addWidget(TxtCollaudato, r++, 3);
    g->addWidget(ChkAbilito, r, 0);
    g->addWidget(ChkSaltoSG, r, 1);
    g->addWidget(Label12, r, 2);
    g->addWidget(LbltempoA, r++, 3);
    g->addWidget(LstTempoA, r++, 3);
    g->addWidget(etichetta("Label8", 99), r, 0);
    g->addWidget(TxtTel1, r, 1);
    g->addWidget(OptTel1G, r++, 2);
    g->addWidget(etichetta("Label9", 99), r, 0);
    g->addWidget(TxtTel2, r, 1);
    g->addWidget(OptTel2G, r++, 2);
    g->addWidget(etichetta("Label10", 101), r, 0);
    g->addWidget(OptSerialeG, r, 1);
    g->addWidget(chkCallback, r++, 2);
    g->addWidget(CmdChiama, r, 0);
    g->addWidget(Label11, r, 1);
    g->addWidget(LblCodGest, r++, 2);
    g->addWidget(etichetta("Label17", 66), r, 0);
    g->addWidget(TxtIndirizzo, r++, 1, 1, 3);
    g->addWidget(etichetta("Label18", 45), r, 0);
    g->addWidget(LblDataAt, r, 1);
    g->addWidget(etichetta("Label13", 116), r, 2);
    g->addWidget(LblOraAt, r++, 3);  // the clock beside its caption
    Contenuto()->addLayout(g);
    Contenuto()->addWidget(ProgressBar1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(CmdAnnulla);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdElimina);
    Contenuto()->addLayout(pulsanti);

    // Menus of the card beyond those of every installation window.
    MnuStatoI = Crea_VoceStato();
    MnuStampaA = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaA"));
    connect(MnuStampaA, &QAction::triggered, this, &FrmAnImpianto::MnuStampaA_Click);
    for (const char* m : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa", "MnuTrasferimento"}) {
        auto* menu = findChild<QMenu*>(QLatin1String(m));
        const QString nome = QLatin1String(m);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, nome] {
            // Closed once it has opened: a hide inside its own showing would not hold.
            if (!Apri_Menu(nome)) QMetaObject::invokeMethod(menu, &QMenu::hide, Qt::QueuedConnection);
        });
    }

    connect(CmdChiama, &QPushButton::clicked, this, &FrmAnImpianto::CmdChiama_Click);
    connect(CmdSalva, &QPushButton::clicked, this, &FrmAnImpianto::CmdSalva_Click);
    connect(CmdElimina, &QPushButton::clicked, this, &FrmAnImpianto::CmdElimina_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmAnImpianto::CmdAnnulla_Click);
    connect(LblInstallatore, &EtichettaCliccabile::clic, this, [this] { Scegli_Operatore(true); });
    connect(LblCollaudatore, &EtichettaCliccabile::clic, this, [this] { Scegli_Operatore(false); });
    connect(LbltempoA, &EtichettaCliccabile::clic, this, &FrmAnImpianto::LbltempoA_Click);
    connect(LstTempoA, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LbltempoA->setText(item->text().trimmed());
        LstTempoA->setVisible(false);
    });
    // The line options say what they do; the caption at the left names the line.
    for (QRadioButton* o : {OptTel1G, OptTel2G, OptSerialeG}) o->setText(T(kTestoUsaLinea));
    connect(OptSerialeG, &QRadioButton::clicked, this, [this] { Opzione_Linea(0); });
    connect(OptTel1G, &QRadioButton::clicked, this, [this] { Opzione_Linea(1); });
    connect(OptTel2G, &QRadioButton::clicked, this, [this] { Opzione_Linea(2); });
    TxtInstallato->installEventFilter(this);
    TxtCollaudato->installEventFilter(this);

    // The callback exchange of the link works on this card's controls.
    auto& cb = Azioni_Callback();
    cb.abilitaScheda = [this](bool si) { setEnabled(si); };
    cb.stato = [](const QString& t) { Scrivi_Messaggio(t); };
    cb.disabChiama = [this] { Disab_Chiama(); };
    cb.abilChiama = [this] { Abil_Chiama(); };
    cb.abilitaCallback = [this] { Abilita_callback(); };
    cb.didascaliaChiama = [this](const QString& t) { CmdChiama->setText(t); };
    cb.abilitaChkCallback = [this](bool si) { chkCallback->setEnabled(si); };
    Aggancio_ChiamataProgrammazione() = [this](const QString& codice) {
        if (Finestra_Attiva() != this) return;
        Abil_Chiama();
        if (LblCodice->text() == codice) Abilita_callback();
    };

    // Load.
    Etichette();
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    PMessaggi->setText(Leggi_Dizionario(437));
    StatoSequenza().booErroreCarico = false;
    CmdElimina->setEnabled(Livello_Entro(2));
    CmdSalva->setEnabled(Registro_Consente(DirittoRegistro::SalvaImpianto));
    if (NuovoImpianto().booNuovoImp) CmdElimina->setEnabled(false);
    // A damaged installation says so as its card opens, not only in its programming windows.
    else if (!Visual_Anagraf()) PMessaggi->setText(Leggi_Dizionario(393));
}

FrmAnImpianto::~FrmAnImpianto()
{
    if (!agganciRilasciati_) Rilascia_Agganci();
}

void FrmAnImpianto::Rilascia_Agganci()
{
    agganciRilasciati_ = true;
    Azioni_Callback().reset();
    Aggancio_ChiamataProgrammazione() = nullptr;
}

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
    return FinestraProgrammazione::Dati_Digitati() || (wizard_ && !wizardInCorso_ && wizard_->Digitato());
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

void FrmAnImpianto::Etichette()
{
    static const Didascalia kDidascalie[] = {
        {"ChkAbilito", 18, true}, {"ChkSaltoSG", 109, true}, {"chkCallback", 937, true}, {"CmdAnnulla", 61},
        {"CmdSalva", 74},         {"CmdElimina", 72},        {"CmdChiama", 89},          {"MnuStatoI", 242},
        {"MnuStampaA", 49}};
    Imposta_Didascalie(this, kDidascalie);
    setWindowTitle(Leggi_Dizionario(32).toUpper());
    LblInstallatore->setToolTip(Leggi_Dizionario(42));
    Label12->setText(T(83) + QLatin1Char(' ') + T(290));
    Label11->setText(Leggi_Dizionario(Livello_Consente(Diritto::Installatore) ? 97 : 98));
}

// ---- display

bool FrmAnImpianto::Visual_Anagraf()
{
    auto& sel = Selezione();
    auto& reg = Registro();
    sel.strCodAccesso.clear();
    reg.strIdInstallatore.clear();
    reg.strIdCollaudatore.clear();
    const std::optional<AnagraficaImpianto> a = Leggi_Anagrafica(sel.strCodiceImp, Operatori().booInstallatore);
    if (a) {
        LblUCD->setText(a->upTotale);
        LblUSD->setText(a->downTotale);
        TxtCollaudato->setText(a->dataColl);
        TxtInstallato->setText(a->dataInst);
        TxtTel1->setText(a->tel1);
        TxtTel2->setText(a->tel2);
        TxtIndirizzo->setText(a->indirizzo);
        // The code is kept in its stored form; the card shows only that one is set.
        sel.strCodAccesso = a->codAccesso;
        // The card has no field for it: without one, the label says where it is entered.
        LblCodGest->setText(a->codAccesso.isEmpty() ? Testo_CodiceAltrove() : Maschera_CodiceAccesso(a->codAccesso));
        ChkAbilito->setChecked(a->abilitato);
        ChkSaltoSG->setChecked(a->saltoSegreteria);
        LbltempoA->setText(QString::number(a->squilli));
        intTempoAttesa = a->squilli;
        reg.strInstallatore = a->installatore.value_or(QString());
        reg.strCollaudatore = a->collaudatore.value_or(QString());
        if (a->installatore) LblInstallatore->setText(*a->installatore), reg.strIdInstallatore = *a->idInstallatore;
        if (a->collaudatore) LblCollaudatore->setText(*a->collaudatore), reg.strIdCollaudatore = *a->idCollaudatore;
    }
    if (Famiglia_Corrente().callbackOfferto) {
        Abilita_callback();
        Leggi_callback();
    }
    return Imposta_Limiti();
}

// ---- activation and the line state

void FrmAnImpianto::Form_Activate()
{
    FinestraProgrammazione::Form_Activate();
    auto& sel = Selezione();
    if (!booDisattivata_ && !NuovoImpianto().booNuovoImp && !booAttivata_) {
        Etichette_MenuArchivi(this);
        Etichette_MenuImpianto(this);
        Etichette();
        if (Famiglia_Corrente().catturaNodi) CatturaNodiDb();
    }
    booAttivata_ = true;
    Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
    Aggiorna_Chiama();
    if (NuovoImpianto().booNuovoImp) {
        if (!Esegui_Wizard()) return;
        if (Famiglia_Corrente().callbackOfferto) Abilita_callback();
        if (!NuovoImpianto().booContinuaNuovoImp) {
            NuovoImpianto_AnnullamentoVisto();
            Cambia_Form(this, QStringLiteral("FrmArcImp"));
            return;
        }
        if (!NuovoImpianto().booClienteScelto) {
            sel.strNomeCliente.clear();
            sel.strTipoCentrale.clear();
            sel.strCodiceImp.clear();
            sel.strCodiceImpLog.clear();
            sel.intFamiglia = famNessuna;
            Cambia_Form(this, QStringLiteral("FrmdatiC"));
            return;
        }
        if (Famiglia_Corrente().catturaNodiNuovo && !Sessione().booInLinea) CatturaNodiDb();
    }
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

void FrmAnImpianto::Disab_Chiama()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdChiama, OptSerialeG, OptTel1G, OptTel2G, TxtTel1, TxtTel2,
                                                      LblCollaudatore, LblInstallatore, TxtCollaudato, TxtInstallato,
                                                      ChkSaltoSG, ChkAbilito, chkCallback, LbltempoA, CmdAnnulla,
                                                      CmdSalva, CmdElimina, PctConn, Image1})
        w->setEnabled(false);
    for (const char* m : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa", "MnuTrasferimento"})
        findChild<QMenu*>(QLatin1String(m))->menuAction()->setEnabled(false);
}

void FrmAnImpianto::Abil_Chiama()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdChiama, TxtTel1, TxtTel2, LblCollaudatore, LblInstallatore,
                                                      TxtCollaudato, TxtInstallato, ChkSaltoSG, LbltempoA, ChkAbilito,
                                                      CmdAnnulla, PctConn, Image1})
        w->setEnabled(true);
    for (const char* m : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa"})
        findChild<QMenu*>(QLatin1String(m))->menuAction()->setEnabled(true);
    CmdSalva->setEnabled(Registro_Consente(DirittoRegistro::SalvaImpianto));
    CmdElimina->setEnabled(Livello_Entro(2));
    Aggiorna_Chiama();
}

void FrmAnImpianto::Aggiorna_Chiama()
{
    const int linea = Setup().intTipoLinea;
    OptSerialeG->setChecked(linea == 0);
    OptTel1G->setChecked(linea == 1);
    OptTel2G->setChecked(linea == 2);
    if (!Operatori().booInstallatore) {
        for (QWidget* w : std::initializer_list<QWidget*>{LblInstallatore, TxtInstallato, LblCollaudatore, TxtCollaudato, ChkAbilito})
            w->setVisible(false);
        for (const char* l : {"Label4", "Label5", "Label6", "Label7"})
            if (auto* w = findChild<QLabel*>(QLatin1String(l))) w->setVisible(false);
        TxtTel1->setEnabled(false);
        TxtTel2->setEnabled(false);
    }
    const auto& s = Sessione();
    const bool sessione = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(sessione, this);
    for (QRadioButton* o : {OptSerialeG, OptTel1G, OptTel2G}) o->setEnabled(!sessione);
    const bool mia = sessione && Sessione_Selezione();
    CmdChiama->setEnabled(!sessione || mia);
    CmdChiama->setText(Leggi_Dizionario(mia ? 9 : 89));
    MnuTrasferimento->menuAction()->setEnabled(mia);
    // The items too: a session that ended on this card greyed them, and the next call must give them back.
    for (QAction* a : MnuTrasferimento->actions()) a->setEnabled(mia);
}

void FrmAnImpianto::Opzione_Linea(int tipo)
{
    Setup().intTipoLinea = tipo;
    Scrivi_Setup();
    chkCallback->setEnabled(tipo != 0 && Livello_Entro(2));
}

// ---- callback option

void FrmAnImpianto::Abilita_callback()
{
    const DescrittoreFamiglia& f = Famiglia_Corrente();
    if (f.leggiVersione) f.leggiVersione(Selezione().strCodiceImp);
    const bool offerta = f.callbackOfferto && f.callbackOfferto();
    chkCallback->setVisible(offerta);
    if (offerta) chkCallback->setEnabled(Livello_Entro(2) && Setup().intTipoLinea != 0 && !Sessione().booInLinea);
}

void FrmAnImpianto::Leggi_callback()
{
    try {
        chkCallback->setChecked(Controchiamata_Impianto(Selezione().strCodiceImp));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Leggi_callback"), e);
    }
}

// ---- progress bar

void FrmAnImpianto::controllo_progress(int n)
{
    ProgressBar1->setValue(
        Avanza_Progress(ProgressBar1->value(), ProgressBar1->maximum(), n, StatoSequenza().dblCoeffProgress));
}

// ---- key handling

bool FrmAnImpianto::eventFilter(QObject* o, QEvent* e)
{
    if ((o == TxtInstallato || o == TxtCollaudato) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).unicode() > 32 && !t.at(0).isDigit() && t.at(0).isPrint()) {
            static_cast<QLineEdit*>(o)->insert(QStringLiteral("-"));
            return true;
        }
    }
    return FinestraProgrammazione::eventFilter(o, e);
}

void FrmAnImpianto::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) Imposta_AnnullaChiamata(true);
    FinestraProgrammazione::keyPressEvent(e);
}

// ---- save, delete, leave

void FrmAnImpianto::CmdSalva_Click()
{
    if (!Registro_Consente(DirittoRegistro::SalvaImpianto)) return;
    auto& sel = Selezione();
    if (sel.strCodiceImp.isEmpty() || sel.strTipoCentrale.isEmpty()) {
        // The blank card of an installation the wizard has not made yet: nothing to save, and the operator
        // is told what is missing rather than that the data is wrong.
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(23));
        return;
    }
    const QVariantMap campi = [&] {
        QVariantMap c;
        const auto& reg = Registro();
        if (!reg.strIdInstallatore.isEmpty()) c["ID_Installatore"] = reg.strIdInstallatore.toLongLong();
        if (!reg.strIdCollaudatore.isEmpty()) c["ID_Collaudatore"] = reg.strIdCollaudatore.toLongLong();
        c["Centrale"] = sel.strTipoCentrale;
        c["TelefonoImp1"] = TxtTel1->text();
        c["TelefonoImp2"] = TxtTel2->text();
        c["IndirizzoImp"] = TxtIndirizzo->text();
        c["AbililMan"] = ChkAbilito->isChecked() ? 1 : 0;
        c["SaltoSegreteria"] = ChkSaltoSG->isChecked() ? 1 : 0;
        if (!ChkSaltoSG->isChecked()) LbltempoA->setText(QStringLiteral("0"));
        c["Squilli"] = ChkSaltoSG->isChecked() ? LbltempoA->text().toInt() : 0;
        if (chkCallback->isVisibleTo(this)) c["Controchiamata"] = chkCallback->isChecked() ? 1 : 0;
        return c;
    }();
    QVariantMap tutti = campi;
    bool dateValide = true;
    for (auto [casella, colonna] : {std::pair{TxtInstallato, "DataInst"}, std::pair{TxtCollaudato, "DataColl"}}) {
        if (casella->text().trimmed().isEmpty()) continue;  // an emptied box keeps the stored date
        const std::optional<QDate> d = Data_Casella(casella->text());
        if (!d) dateValide = false;
        else tutti[QLatin1String(colonna)] = QDateTime(*d, QTime(0, 0));
    }
    bool salvato = false;
    {
        TrasferimentoFinestra occupato(this);
        CmdElimina->setEnabled(Livello_Entro(2));
        if (!dateValide) {
            Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdSalva_Click"), 13, QStringLiteral("A date box does not hold a date"));
        } else if (!NuovoImpianto().booImpSalvato) {
            salvato = Registra_NuovoImpianto(sel.strCodiceImp, sel.strTipoCentrale, sel.strIdCliente, tutti);
            if (salvato) NuovoImpianto_Salvato();
        } else {
            salvato = Salva_Impianto(sel.strCodiceImp, sel.strIdCliente, tutti);
        }
    }
    if (!salvato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(160));
        return;
    }
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    Visual_Anagraf();
}

void FrmAnImpianto::CmdElimina_Click()
{
    if (!Livello_Entro(2)) return;
    if (Sessione_Selezione()) {  // the installation in session stays
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kClienteInLinea));
        return;
    }
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(106)) == 0) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    auto& sel = Selezione();
    EsitoEliminaImpianto esito;
    {
        TrasferimentoFinestra occupato(this);
        esito = Elimina_Impianto(sel.strCodiceImp, sel.intFamiglia, sel.strIdCliente);
    }
    if (!esito.eliminato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNonEliminato));
        return;
    }
    // The installation is gone, but a file of it stayed: the operator is told before the card closes.
    if (!esito.completo) Mostra_MsgBox(1, QString(), Leggi_Dizionario(testiRegistro::kNonEliminato));
    sel.intFamiglia = famNessuna;
    sel.strCodiceImp.clear();
    sel.strCodiceImpLog.clear();
    Cambia_Form(this, QStringLiteral("FrmArcImp"));
}

FrmAnImpianto::EsitoDomanda FrmAnImpianto::Domanda_NonSalvato()
{
    if (NuovoImpianto().booImpSalvato) return EsitoDomanda::Salvato;
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(454)) == -1) {
        CmdSalva_Click();  // sets booImpSalvato once the row is written; the new-row road needs it False
        return NuovoImpianto().booImpSalvato ? EsitoDomanda::Salvato : EsitoDomanda::NonSalvato;
    }
    Scarta_NuovoImpianto(Selezione().strCodiceImp);
    NuovoImpianto_Salvato();
    return EsitoDomanda::Scartato;
}

void FrmAnImpianto::CmdAnnulla_Click()
{
    if (Domanda_NonSalvato() == EsitoDomanda::NonSalvato) return;  // the card stays with what failed to save
    Cambia_Form(this, QStringLiteral("FrmArcImp"));
}

void FrmAnImpianto::Image1_Click()
{
    if (Domanda_NonSalvato() == EsitoDomanda::NonSalvato) return;
    intPagina() = 1;
    Torna_Precedente(this);
}

void FrmAnImpianto::PctConn_DblClick()
{
    if (!Sessione().booInLinea) return;
    Opzione_Sconnetti();
    if (StatoMsgBox().intMsgRisposta == -1) Aggiorna_Chiama();
}

void FrmAnImpianto::Scegli_Operatore(bool installatore)
{
    auto& reg = Registro();
    EtichettaCliccabile* l = installatore ? LblInstallatore : LblCollaudatore;
    (installatore ? reg.strInstallatore : reg.strCollaudatore) = l->text();
    reg.intTipoInstColl = installatore ? 1 : 0;
    {
        Dialogo<FrmInstColl> scelta(this);
        scelta->Esegui(QStringLiteral("FrmAnImpianto"));
    }
    // Left while the list was up: the card is off the screen and keeps nothing.
    if (Finestra_Scaricata(this)) return;
    l->setText(installatore ? reg.strInstallatore : reg.strCollaudatore);
}

void FrmAnImpianto::LbltempoA_Click()
{
    if (!ChkSaltoSG->isChecked()) {
        LstTempoA->setVisible(false);
        return;
    }
    LstTempoA->clear();
    LstTempoA->setVisible(true);
    for (const char* t : {"  5", " 10", " 15", " 20", " 25", " 30"}) LstTempoA->addItem(QLatin1String(t));
    connect(LstTempoA, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0) intTempoAttesa = (riga + 1) * 5;
    }, Qt::UniqueConnection);
}

// ---- menus

bool FrmAnImpianto::Apri_Menu(const QString& menu)
{
    if (menu == QLatin1String("MnuTrasferimento")) Abilita_Trasferimento();
    switch (Domanda_NonSalvato()) {
    case EsitoDomanda::Salvato: return true;
    case EsitoDomanda::NonSalvato: return false;  // the card stays with what failed to save, the menu closed
    case EsitoDomanda::Scartato: break;
    }
    Cambia_Form(this, QStringLiteral("FrmArcImp"));
    return false;
}

// ---- whole-panel transfers

PresentazioneSequenza FrmAnImpianto::Presentazione()
{
    return {[this](int n) { controllo_progress(n); }, [](const QString& t) { Scrivi_Messaggio(t); },
            [this](int n, int m) {
                ProgressBar1->setFormat(
                    Leggi_Dizionario(testiShell::kBloccoDi).trimmed().arg(n).arg(m).replace('%', QLatin1String("%%")));
            }};
}

bool FrmAnImpianto::Passi_Carico()
{
    auto& st = StatoSequenza();
    if (const auto& sequenza = Famiglia_Corrente().caricaTotale) {
        st.booErroreCarico = sequenza(Presentazione(), Contesto());
    } else {
        Imposta_DescrTrasf(T(240));
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuCarica_Click"), 0,
                         QStringLiteral("No whole upload for family %1 in this build").arg(Selezione().intFamiglia));
        st.booErroreCarico = true;
    }
    return st.booErroreCarico;
}

bool FrmAnImpianto::Passi_Scarico()
{
    if (const auto& sequenza = Famiglia_Corrente().scaricaTotale) return sequenza(Presentazione(), Contesto());
    Imposta_DescrTrasf(T(241));
    Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuScarica_Click"), 0,
                     QStringLiteral("No whole download for family %1 in this build").arg(Selezione().intFamiglia));
    return true;
}

void FrmAnImpianto::Carico_Rifiutato() { StatoSequenza().booErroreCarico = true; }

void FrmAnImpianto::Inizio_Carico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().booFallitoCaricoTot = false;
}

// The whole upload stamps the registry's `UpTotale`.
void FrmAnImpianto::Mostra_Carico()
{
    try {
        const QDateTime ora = QDateTime::currentDateTime();
        if (Segna_CaricoTotale(Selezione().strCodiceImp, ora)) LblUCD->setText(Testo_Etichetta_Data(ora));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.MnuCarica_Click"), e);
    }
}

QString FrmAnImpianto::Oggetto_Trasferito() const { return Leggi_Dizionario(testiRegistro::kCentraleIntera); }

void FrmAnImpianto::Fine_Carico()
{
    if (Famiglia_Corrente().schedaDopoCarico) Visual_Anagraf();
    Attendi_Secondi(1);
    ProgressBar1->setVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->resetFormat();
    StatoSequenza().dblCoeffProgress = 1.0;
}

void FrmAnImpianto::Inizio_Scarico()
{
    ProgressBar1->setVisible(true);
    StatoSequenza().dblCoeffProgress = 0.5;
    StatoSequenza().booFallitoScaricoTot = false;
}

// The call's dial-up and log-in waits run the bar down the seconds they still may last.
void FrmAnImpianto::Mostra_Attesa(int resto, int limite)
{
    if (resto > 0 && limite > 0) {
        ProgressBar1->setRange(0, limite);
        // A call's waits end on Escape, and say so.
        ProgressBar1->setFormat(Leggi_Dizionario(testiRegistro::kTempoResiduo).trimmed() + QStringLiteral(" - ") +
                                Leggi_Dizionario(testiShell::kEscTermina).trimmed());
        ProgressBar1->setVisible(true);
        ProgressBar1->setValue(resto);
        return;
    }
    ProgressBar1->setVisible(false);
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->resetFormat();
    ProgressBar1->setValue(0);
}

void FrmAnImpianto::Fine_Scarico(bool fallito)
{
    if (!fallito) return;  // the read-back follows with the bar on show
    ProgressBar1->setVisible(false);
    StatoSequenza().dblCoeffProgress = 1.0;
    ProgressBar1->setValue(0);
    ProgressBar1->resetFormat();
}

// ---- printout

platform::printer::PrintDocument FrmAnImpianto::Componi_Configurazione(const QString& titolo)
{
    platform::printer::PrintDocument doc;
    const auto& sel = Selezione();
    StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp));  // first page only
    StampaAnagImpianto(doc, sel.strCodiceImp);
    if (const auto& sezioni = Famiglia_Corrente().stampaConfigurazione) sezioni(doc);
    return doc;
}

void FrmAnImpianto::MnuStampaA_Click()
{
    // The report and its file are named after the installation they print (the card's caption alone names
    // none).
    const QString impianto = Leggi_Dizionario(32).trimmed() + QLatin1Char(' ') + Selezione().strCodiceImp;
    const QString titolo = impianto.toUpper();
    registro::Esegui_Stampa(this, QStringLiteral("FrmAnImpianto.MnuStampaA_Click"), [titolo] {
        return std::vector<platform::printer::PrintDocument>{Componi_Configurazione(titolo)};
    }, impianto);
}

// ---- the call

void FrmAnImpianto::CmdChiama_Click()
{
    const auto& s = Sessione();
    auto& sel = Selezione();
    const int linea = Setup().intTipoLinea;
    // 1. no access code: the installation cannot be called (nor its session ended here)
    if (sel.strCodAccesso.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(105));
        return;
    }
    const bool fine = CmdChiama->text() != Leggi_Dizionario(89);
    // 2.-3. the number
    strNumeroChiamata_ = linea == 1 ? TxtTel1->text().trimmed() : linea == 2 ? TxtTel2->text().trimmed() : QString();
    if (!fine && linea != 0) {
        QLineEdit* casella = linea == 1 ? TxtTel1 : TxtTel2;
        if (strNumeroChiamata_.isEmpty()) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(23));
            casella->setFocus();
            return;
        }
        if (!Numero_Componibile(strNumeroChiamata_)) {  // nothing but dial characters reaches the modem
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNumeroNonValido));
            casella->setFocus();
            return;
        }
    }
    // The password is built before anything moves: a code of the wrong form calls nothing.
    std::optional<QByteArray> password;
    if (!fine) {
        const std::optional<QString> chiaro = CodiceAccesso_Selezione();
        if (chiaro) password = Password_Accesso(sel.intFamiglia, sel.strTipoCentrale, *chiaro, sel.strCodiceImp);
        if (!password) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kCodiceAccessoNonValido));
            return;
        }
    }
    // 4.
    Imposta_Occupato(true);
    Imposta_AllarmiRicevuti(false);
    LstTempoA->setVisible(false);
    Disab_Chiama();
    chiediCallback_ = false;
    QString avviso;  // a start-up step that failed without failing the call
    const auto termina = [&] {
        // 15.
        if (avviso.isEmpty()) Scrivi_Messaggio(Leggi_Dizionario(437));
        else Scrivi_Messaggio(avviso, kColoreAvviso);
        if (chiediCallback_) Azione_Callback();
        Abil_Chiama();
        Imposta_Occupato(false);
        Imposta_Clessidra(false);
    };
    // 5. end of this installation's session
    if (fine) {
        Sconnetti();
        Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
        CmdChiama->setText(Leggi_Dizionario(89));
        chkCallback->setEnabled(!OptSerialeG->isChecked() && Livello_Entro(2));
        termina();
        return;
    }
    // 6. ring first
    if (linea != 0 && ChkSaltoSG->isChecked()) {
        Pannello_Colore(kTestoRosso);
        Squilla_Impianto(sel.strCodiceImp, strNumeroChiamata_);
        if (!s.booAnnullaChiamata) {
            Scrivi_Messaggio(T(103) + QStringLiteral("  ") + T(138), QColor(255, 0, 0));
            for (int i = 0; i <= intTempoAttesa && !s.booAnnullaChiamata; ++i) {
                Mostra_Attesa(intTempoAttesa + 1 - i, intTempoAttesa + 1);
                Attendi_Secondo([&s] { return s.booAnnullaChiamata; });
            }
            Mostra_Attesa(0, 0);
        }
        if (s.booAnnullaChiamata) {
            Imposta_ComandoModem(Setup().strModemHangUp.toLatin1());
            try {
                Invia_Sgancio();
            } catch (const std::exception& e) {
                Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdChiama_Click"), e);
            }
            Attendi_Secondi(2);
            Scrivi_Porta("ATH0\r", "CmdChiama_Click");
            Chiudi_Sessione();
            Ripristina_Linea();
            Imposta_Porta();
            Imposta_Clessidra(false);
            Imposta_AnnullaChiamata(false);
            Abil_Chiama();
            Scrivi_Messaggio(Leggi_Dizionario(437));
            Imposta_Occupato(false);
            Pannello_Colore(kTestoBlu);
            return;
        }
        Pannello_Colore(kTestoBlu);
    }
    // 7.-8. port settings of the family
    const PortaFamiglia& porta = Famiglia_Corrente().porta;
    if (linea == 0) Setup().intBaudRate = porta.velocita;
    Imposta_FamigliaConn(porta.famiglia, porta.formato, porta.trama);
    Imposta_Porta();
    if (porta.pausa) Attendi_Secondi(1);
    // 10.-11.
    QString esito;
    {
        const OsservaAttesa attesa([this](int resto, int limite) { Mostra_Attesa(resto, limite); });
        esito = Connetti(sel.strCodiceImp, strNumeroChiamata_, *password, 99);
    }
    Imposta_EsitoScarico(esito.toLatin1());
    if (s.booInLinea) Scrivi_Messaggio(esito);
    QString fallimento = Leggi_Dizionario(217);
    bool riuscita = esito.trimmed() == T(216) && s.booInLinea;
    // 12. start-up uploads
    if (riuscita) riuscita = Chiamata_Avvio(fallimento, avviso);
    if (riuscita && s.booInLinea) {
        // 13.
        Apri_Sessione(sel.strCodiceImp, sel.strNomeCliente, sel.strIdCliente);
        MemOperazione(216, 32, 1, sel.strIdCliente);
        Aggiorna_Data_Ora(sel.strCodiceImp, tcDaPC);
        const auto& offerto = Famiglia_Corrente().callbackOfferto;
        chiediCallback_ = chkCallback->isChecked() && linea != 0 && offerto && offerto();
        termina();
        return;
    }
    // 14. failure: whatever is open is ended; a failed log-in says why
    if (!s.booInLinea) {
        // Logged in, then the line went: the card says the session dropped.
        const bool caduta = esito.trimmed() == T(216) && Causa_Trasferimento() == CausaTrasferimento::Caduta;
        fallimento = caduta ? T(217) + QStringLiteral(": ") + Testo_Causa(CausaTrasferimento::Caduta) : Leggi_Dizionario(217);
    }
    if (!s.strCausaAccesso.isEmpty()) fallimento = T(217) + QStringLiteral(": ") + s.strCausaAccesso;
    Scrivi_Messaggio(fallimento);
    setEnabled(true);
    if (s.booInLinea || !s.strCodiceImpConn.isEmpty()) Sconnetti();
    Scrivi_Messaggio(fallimento);  // the link reset wrote its own "Not connected" over why
    Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
    CmdChiama->setText(Leggi_Dizionario(89));
    chkCallback->setEnabled(!OptSerialeG->isChecked() && Livello_Entro(2));
    Imposta_Occupato(false);
    Imposta_InLinea(false);
    Abil_Chiama();
    Imposta_Clessidra(false);
}

// The start-up uploads of the family; false with the text to show when one failed. `avviso`: the text of a
// step that failed without failing the call, shown when the call ends.
bool FrmAnImpianto::Chiamata_Avvio(QString& messaggio, QString& avviso)
{
    const auto& s = Sessione();
    auto& sel = Selezione();
    StatoSequenza().booErroreCarico = false;
    const DescrittoreFamiglia& famiglia = Famiglia_Corrente();
    if (!famiglia.avvioChiamata) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdChiama_Click"), 0,
                         QStringLiteral("No start-up uploads for family %1 in this build").arg(sel.intFamiglia));
        return false;
    }
    AvvioChiamata avvio;
    avvio.contesto = Contesto();
    avvio.messaggio = messaggio;
    avvio.callbackSpuntato = chkCallback->isChecked();
    // A failed step ends the call: the text says so, names the step and why ("Call failed: Node data - No
    // answer within the time limit").
    const auto chiamataFallita = [&](bool scaduta) {
        const QString passo = T(51) + QStringLiteral(": ") + s.strDescrTrasf.trimmed();
        const QString testo = Con_Causa(passo);
        return scaduta && testo == passo ? passo + QStringLiteral(" - ") + T(162) : testo;
    };
    avvio.richiedi = [&](const QString& comando, int testo, const QByteArray& parametro) -> std::optional<QByteArray> {
        Imposta_DescrTrasf(Leggi_Dizionario(testo));
        Imposta_RispCarico(Carica_Comando(sel.strCodiceImp, comando, 35, s.strDescrTrasf, parametro));
        if (s.strRispCarico == kKO_MATES || s.strRispCarico == Testo_TempoScaduto()) {
            avvio.messaggio = chiamataFallita(s.strRispCarico == Testo_TempoScaduto());
            return std::nullopt;
        }
        return s.strRispCarico;
    };
    avvio.passoFallito = [&](const QString& motivo) {
        Imposta_MotivoPasso(MotivoPasso::RispostaNonPresa, motivo);
        avvio.messaggio = chiamataFallita(false);
    };
    avvio.caricaTotale = [this] { MnuCarica_Click(); };
    avvio.rifiutato = [&] {
        Attendi_Secondi(1);
        Sconnetti();
        Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
        CmdChiama->setText(Leggi_Dizionario(89));
    };
    avvio.versioneNota = [this] {
        chkCallback->setVisible(true);
        Leggi_callback();
        chkCallback->setEnabled(Livello_Entro(2));
    };
    bool riuscito = false;
    {
        // Every wait of the start-up counts down its seconds after its step, as a transfer's does.
        const MostraTempoAttesa tempo(false, PMessaggi);
        riuscito = famiglia.avvioChiamata(avvio);
    }
    messaggio = avvio.messaggio;
    avviso = avvio.avviso;
    return riuscito;
}

void FrmAnImpianto::Azione_Callback()
{
    const CallbackFamiglia& c = Famiglia_Corrente().registro.callback;
    const TipoCallback tipo = c.tipo ? c.tipo() : TipoCallback::Nessuno;
    if (tipo == TipoCallback::A) {
        if (c.scarica) c.scarica(false);
    } else if (tipo == TipoCallback::B) {
        StatoComm().strNumCallback.clear();
        setEnabled(false);
        auto* numero = new FrmCallbackTipoB(this);
        numero->show();
    } else {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(936).toUpper());
    }
}

void FrmAnImpianto::Stato_Sessione(bool inLinea, bool suaInstallazione)
{
    const QStringList linee{QStringLiteral("OptSerialeG"), QStringLiteral("OptTel1G"), QStringLiteral("OptTel2G")};
    auto* chiama = findChild<QAbstractButton*>(QStringLiteral("CmdChiama"));
    if (inLinea) {
        if (!suaInstallazione) {
            Abilita_Controllo(this, QStringLiteral("CmdChiama"), false);
            return;
        }
        Abilita_MenuTrasferimento(this, true);
        for (const QString& nome : linee) Abilita_Controllo(this, nome, false);
        Abilita_Controllo(this, QStringLiteral("CmdChiama"), true);
        if (chiama) chiama->setText(Leggi_Dizionario(9));
        return;
    }
    for (const QString& nome : linee) Abilita_Controllo(this, nome, true);
    Abilita_MenuTrasferimento(this, false);
    Abilita_Controllo(this, QStringLiteral("CmdChiama"), true);
    if (chiama) chiama->setText(Leggi_Dizionario(89));
    if (Livello_Entro(2))
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkCallback"))) c->setEnabled(true);
}
