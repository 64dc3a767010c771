#include "registry/FrmAnImpianto.h"
#include "registry/FrmAnImpiantoComune.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "link/Chiamate.h"
#include "operators/Operatori.h"
#include "registry/Anagrafica.h"
#include "registry/AzioniCallback.h"
#include "registry/CodiciAccesso.h"
#include "registry/FamigliaCorrente.h"
#include "registry/FrmInstColl.h"
#include "registry/NuovoImpianto.h"
#include "registry/StatoRegistro.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Controlli.h"
#include "shell/Sconnessione.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/DataTrasferimenti.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

TRAVINEL_REGISTRA_FINESTRA(FrmAnImpianto);


namespace {

constexpr int kTestoCodiceAltrove = 573;
// Without an installer code the label says where it is entered (the card has no field for it).
QString Testo_CodiceAltrove()
{
    return scheda::T(kTestoCodiceAltrove) + QLatin1Char(' ') + scheda::T(199) + QStringLiteral(" > ") + scheda::T(524);
}
constexpr int kTestoUsaLinea = 667;  // the caption of each line option  // "not set, entered in" a menu named after it

// In a handler: the operator's level grants it, else four beeps and the text that says why.
bool Consenti_Livello(bool concesso)
{
    if (concesso) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(Leggi_Dizionario(testiFrame::kLivello));
    return false;
}

}  // namespace

FrmAnImpianto::FrmAnImpianto() : FinestraProgrammazione(QStringLiteral("FrmAnImpianto"))
{
    LblNome = Crea<QLabel>(this, "LblNome");
    LblCentrale = Crea<QLabel>(this, "LblCentrale");
    LblInstallatore = Crea<EtichettaCliccabile>(this, "LblInstallatore");
    LblCollaudatore = Crea<EtichettaCliccabile>(this, "LblCollaudatore");
    TxtInstallato = Crea<QLineEdit>(this, "TxtInstallato");
    TxtCollaudato = Crea<QLineEdit>(this, "TxtCollaudato");
    ChkAbilito = Crea<QCheckBox>(this, "ChkAbilito");
    ChkSaltoSG = Crea<QCheckBox>(this, "ChkSaltoSG");
    Label12 = Crea<QLabel>(this, "Label12");
    LbltempoA = Crea<EtichettaCliccabile>(this, "LbltempoA");
    LstTempoA = Crea<QListWidget>(this, "LstTempoA");
    TxtTel1 = Crea<QLineEdit>(this, "TxtTel1");
    TxtTel2 = Crea<QLineEdit>(this, "TxtTel2");
    OptTel1G = Crea<QRadioButton>(this, "OptTel1G");
    OptTel2G = Crea<QRadioButton>(this, "OptTel2G");
    OptSerialeG = Crea<QRadioButton>(this, "OptSerialeG");
    chkCallback = Crea<QCheckBox>(this, "chkCallback");
    chkCallback->setVisible(false);  // shown by the display rule of the families that offer it
    CmdChiama = Crea<QPushButton>(this, "CmdChiama");
    LblCodGest = Crea<QLabel>(this, "LblCodGest");
    // The card keeps the size it first shows with: room for the longest text the label takes, or a card
    // opened blank (a new installation) cuts it and the boxes beside it once it is saved.
    LblCodGest->setMinimumWidth(LblCodGest->fontMetrics().horizontalAdvance(Testo_CodiceAltrove()));
    Label11 = Crea<QLabel>(this, "Label11");
    TxtIndirizzo = Crea<QLineEdit>(this, "TxtIndirizzo");
    TxtIndirizzo->setMaxLength(80);
    Dichiara_Modifica({TxtInstallato, TxtCollaudato, TxtTel1, TxtTel2, TxtIndirizzo});
    ProgressBar1 = Crea<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
    LblDataAt = Crea<QLabel>(this, "LblDataAt");
    CmdAnnulla = Crea<QPushButton>(this, "CmdAnnulla");
    CmdSalva = Crea<QPushButton>(this, "CmdSalva");
    CmdElimina = Crea<QPushButton>(this, "CmdElimina");
    LstTempoA->setVisible(false);

    auto* g = new QGridLayout;
    int r = 0;
    const auto etichetta = [&](const char* nome, int id) {
        auto* l = Crea<QLabel>(this, nome);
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
    for (QRadioButton* o : {OptTel1G, OptTel2G, OptSerialeG}) o->setText(scheda::T(kTestoUsaLinea));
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
    Scelte_Lette();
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

void FrmAnImpianto::Etichette()
{
    static const Didascalia kDidascalie[] = {
        {"ChkAbilito", 18, true}, {"ChkSaltoSG", 109, true}, {"chkCallback", 937, true}, {"CmdAnnulla", 61},
        {"CmdSalva", 74},         {"CmdElimina", 72},        {"CmdChiama", 89},          {"MnuStatoI", 242},
        {"MnuStampaA", 49}};
    Imposta_Didascalie(this, kDidascalie);
    setWindowTitle(Leggi_Dizionario(32).toUpper());
    LblInstallatore->setToolTip(Leggi_Dizionario(42));
    Label12->setText(scheda::T(83) + QLatin1Char(' ') + scheda::T(290));
    Label11->setText(Leggi_Dizionario(Livello_Consente(Diritto::Installatore) ? 97 : 98));
}

// ---- display

bool FrmAnImpianto::Visual_Anagraf()
{
    ImpiantoScelto impianto = Impianto();
    auto& reg = Registro();
    impianto.strCodAccesso.clear();
    reg.strIdInstallatore.clear();
    reg.strIdCollaudatore.clear();
    const std::optional<AnagraficaImpianto> a = Leggi_Anagrafica(impianto.strCodiceImp, Operatori().booInstallatore);
    if (a) {
        LblUCD->setText(a->upTotale);
        LblUSD->setText(a->downTotale);
        TxtCollaudato->setText(a->dataColl);
        TxtInstallato->setText(a->dataInst);
        TxtTel1->setText(a->tel1);
        TxtTel2->setText(a->tel2);
        TxtIndirizzo->setText(a->indirizzo);
        // The code is kept in its stored form; the card shows only that one is set.
        impianto.strCodAccesso = a->codAccesso;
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
    Imposta_Impianto(impianto);
    // The windows opened from the card take the code it read, while the selection still names this one.
    Segui_CodiceAccesso(impianto);
    if (Famiglia_Di(impianto).callbackOfferto) {
        Abilita_callback();
        Leggi_callback();
    }
    Scelte_Lette();
    return Imposta_Limiti(impianto);
}

QStringList FrmAnImpianto::Scelte() const
{
    return {QString::number(ChkAbilito->isChecked()), QString::number(ChkSaltoSG->isChecked()), LbltempoA->text(),
            LblInstallatore->text(), LblCollaudatore->text()};
}

void FrmAnImpianto::Scelte_Lette()
{
    scelteLette_ = Scelte();
    callbackLetto_ = chkCallback->isChecked();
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

// ---- save, delete, leave

bool FrmAnImpianto::Salvataggio_Consentito() const
{
    return Registro_Consente(DirittoRegistro::SalvaImpianto) && Dati_Letti();
}

void FrmAnImpianto::CmdSalva_Click()
{
    if (!Consenti_Livello(Registro_Consente(DirittoRegistro::SalvaImpianto))) return;
    const ImpiantoScelto sel = Impianto();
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
            salvato = Salva_Impianto(sel, tutti);
        }
    }
    if (!salvato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(160));
        return;
    }
    Dati_Salvati();
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    Visual_Anagraf();
}

void FrmAnImpianto::CmdElimina_Click()
{
    if (!Consenti_Livello(Livello_Entro(2))) return;
    if (Sessione_Di(Impianto())) {  // the installation in session stays
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kClienteInLinea));
        return;
    }
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(106)) == 0) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    const ImpiantoScelto impianto = Impianto();
    EsitoEliminaImpianto esito;
    {
        TrasferimentoFinestra occupato(this);
        esito = Elimina_Impianto(impianto);
    }
    if (!esito.eliminato) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNonEliminato));
        return;
    }
    // The installation is gone, but a file of it stayed: the operator is told before the card closes.
    if (!esito.completo) Mostra_MsgBox(1, QString(), Leggi_Dizionario(testiRegistro::kNonEliminato));
    // An installation that is gone is selected no more, nor is what was typed on its card kept.
    Lascia_Impianto(impianto.strCodiceImp);
    Dati_Salvati();
    Scelte_Lette();
    Cambia_Form(this, QStringLiteral("FrmArcImp"));
}

FrmAnImpianto::EsitoDomanda FrmAnImpianto::Domanda_NonSalvato()
{
    if (NuovoImpianto().booImpSalvato) return EsitoDomanda::Salvato;
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(454)) == -1) {
        CmdSalva_Click();  // sets booImpSalvato once the row is written; the new-row road needs it False
        return NuovoImpianto().booImpSalvato ? EsitoDomanda::Salvato : EsitoDomanda::NonSalvato;
    }
    Scarta_NuovoImpianto(Impianto().strCodiceImp);
    NuovoImpianto_Salvato();
    Dati_Salvati();  // what was typed went with the installation
    Scelte_Lette();
    return EsitoDomanda::Scartato;
}

void FrmAnImpianto::CmdAnnulla_Click()
{
    if (Domanda_NonSalvato() == EsitoDomanda::NonSalvato) return;  // the card stays with what failed to save
    Cambia_Form(this, QStringLiteral("FrmArcImp"));
}

void FrmAnImpianto::Image1_Click()
{
    // Both asked before the page of the window it goes back to is set: staying changes nothing.
    if (Domanda_NonSalvato() == EsitoDomanda::NonSalvato || !Consenti_Uscita()) return;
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
