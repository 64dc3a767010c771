#include "families/kest/windows/FrmStatoIm.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/kest/codecs/ComandiKest.h"
#include "families/kest/codecs/StatoKest.h"
#include "families/kest/stores/StoreKest.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/printer/PrintDocument.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QProgressBar>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


TRAVINEL_REGISTRA_FINESTRA(FrmStatoIm);

namespace {

QString NomeStatoIm(const char* base, int i) { return QLatin1String(base) + QLatin1Char('_') + QString::number(i); }
QString Disinserito() { return Leggi_Dizionario(503).toUpper(); }
// Said by the arming panel while it shows a choice not sent yet.
constexpr int kTestoDaInviare = 803;

// Output names by `Sigla`.
int Testo_Uscita(const QString& sigla)
{
    static const QMap<QString, int> kTesti{{"SI", 495},  {"SE", 496},  {"RELE", 457},   {"TC1", 490},     {"TC2", 491},
                                           {"TCS", 492}, {"US1", 493}, {"US2", 494},    {"RELEA", 458},   {"RELEB", 459},
                                           {"GUASTO", 467}, {"TECNOL.", 487}, {"FUOCO", 465}, {"PANICO", 489}};
    return kTesti.value(sigla, 0);
}

// The labels of the output-test buttons, by button.
constexpr int kTestiTest[] = {495, 496, 457, 467, 489, 465, 472, 462, 466, 358, 488, 509, 510, 511};

// An indicator: an option button alone in its own box, shown and never clicked.
QRadioButton* Spia(QWidget* padre, const QString& nome, const QString& scatola)
{
    auto* box = new QWidget(padre);
    box->setObjectName(scatola);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* o = Crea<QRadioButton>(box, nome);
    o->setAutoExclusive(false);
    o->setAttribute(Qt::WA_TransparentForMouseEvents);
    o->setFocusPolicy(Qt::NoFocus);
    l->addWidget(o, 0, Qt::AlignCenter);
    return o;
}

}  // namespace

FrmStatoIm::FrmStatoIm() : FinestraKest(QStringLiteral("FrmStatoIm"), 580, false)
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    auto* zone = new QGridLayout;
    int colonna = 0;
    for (auto [nome, id] : {std::pair{"Label4", 267}, {"Label5", 269}, {"Label6", 401}, {"Label7", 402}, {"Label8", 403},
                            {"Label9", 404}}) {
        auto* l = Crea<QLabel>(this, QLatin1String(nome));
        l->setText(Kt(id));
        const int c = colonna++;  // the zone's number and type read from the left, its states centred
        zone->addWidget(l, 0, c, c > 1 ? Qt::AlignCenter : Qt::Alignment());
    }
    for (int k = 0; k < 10; ++k) {
        LblNZona[k] = Crea<QLabel>(this, NomeStatoIm("LblNZona", k));
        LblTipo[k] = Crea<QLabel>(this, NomeStatoIm("LblTipo", k));
        LblTipo[k]->setMinimumWidth(140);
        OptAllarme[k] = Spia(this, NomeStatoIm("OptAllarme", k), NomeStatoIm("PctAllarme", k));
        OptManomis[k] = Spia(this, NomeStatoIm("OptManomis", k), NomeStatoIm("PctManomis", k));
        OptAperta[k] = Spia(this, NomeStatoIm("OptAperta", k), NomeStatoIm("PctAperta", k));
        ChkInclusa[k] = Crea<QCheckBox>(this, NomeStatoIm("ChkInclusa", k));
        // Read by their column's caption and the zone's row ("Included 3"): the boxes have no text of their own.
        for (auto [w, id] : {std::pair<QWidget*, int>{OptAllarme[k], 401}, {OptManomis[k], 402}, {OptAperta[k], 403}, {ChkInclusa[k], 404}})
            w->setAccessibleName(Kt(id) + QLatin1Char(' ') + QString::number(k + 1));
        zone->addWidget(LblNZona[k], k + 1, 0);
        zone->addWidget(LblTipo[k], k + 1, 1);
        zone->addWidget(OptAllarme[k]->parentWidget(), k + 1, 2);
        zone->addWidget(OptManomis[k]->parentWidget(), k + 1, 3);
        zone->addWidget(OptAperta[k]->parentWidget(), k + 1, 4);
        zone->addWidget(ChkInclusa[k], k + 1, 5, Qt::AlignCenter);
    }
    auto* uscite = new QGridLayout;
    for (auto [nome, id, c] : {std::tuple{"Label10", 87, 0}, {"Label11", 407, 1}}) {
        auto* l = Crea<QLabel>(this, QLatin1String(nome));
        l->setText(Kt(id));
        uscite->addWidget(l, 0, c);
    }
    for (int k = 0; k < 14; ++k) {
        LblOut[k] = Crea<QLabel>(this, NomeStatoIm("LblOut", k));
        OptRiposo[k] = Spia(this, NomeStatoIm("OptRiposo", k), NomeStatoIm("PctRiposo", k));
        OptRiposo[k]->setAccessibleName(Kt(407) + QLatin1Char(' ') + QString::number(k + 1));
        uscite->addWidget(LblOut[k], k + 1, 0);
        uscite->addWidget(OptRiposo[k]->parentWidget(), k + 1, 1);
    }
    auto* diagnosi = Crea<QGroupBox>(this, QStringLiteral("FraDiagnosi"));
    diagnosi->setTitle(Kt(408));
    auto* gd = new QGridLayout(diagnosi);
    QRadioButton** guasti[] = {&OptEEProm, &OptBus, &OptFus, &OptBat, &Opt220};
    const char* nomi[] = {"OptEEProm", "OptBus", "OptFus", "OptBat", "Opt220"};
    const char* scatole[] = {"PctEEProm", "PctBUS", "PctFus", "PctBat", "Pct220"};
    const int testi[] = {409, 410, 411, 412, 414};
    for (int i = 0; i < 5; ++i) {
        *guasti[i] = Spia(diagnosi, QLatin1String(nomi[i]), QLatin1String(scatole[i]));
        (*guasti[i])->setAccessibleName(Kt(testi[i]));
        auto* l = Crea<QLabel>(diagnosi, NomeStatoIm("LblGuasto", i));
        l->setText(Kt(testi[i]));
        gd->addWidget(l, i, 0);
        gd->addWidget((*guasti[i])->parentWidget(), i, 1);
    }
    CmdAttiva = Crea<QPushButton>(this, QStringLiteral("CmdAttiva"));
    CmdAttiva->setText(Kt(118));
    LstAttiva = Crea<QListWidget>(this, QStringLiteral("LstAttiva"));
    LstAttiva->setVisible(false);
    LstAttiva->setMaximumHeight(80);
    PAttivato = Crea<QPushButton>(this, QStringLiteral("PAttivato"));
    PAttivato->setEnabled(false);
    PAttivato->setMinimumHeight(40);
    auto* armamento = new QVBoxLayout;
    armamento->addWidget(diagnosi);
    armamento->addWidget(CmdAttiva);
    armamento->addWidget(LstAttiva);
    armamento->addWidget(PAttivato);
    armamento->addStretch(1);

    PctTest = Crea<QWidget>(this, QStringLiteral("PctTest"));
    auto* gt = new QGridLayout(PctTest);
    for (auto [nome, id, c] : {std::tuple{"Label12", 87, 0}, {"Label13", 415, 1}}) {
        auto* l = Crea<QLabel>(PctTest, QLatin1String(nome));
        l->setText(Kt(id));
        gt->addWidget(l, 0, c);
    }
    for (int k = 0; k < 14; ++k) {
        LblTestOut[k] = Crea<QLabel>(PctTest, NomeStatoIm("LblTestOut", k + 1));
        P3DTest[k] = Crea<QPushButton>(PctTest, NomeStatoIm("P3DTest", k));
        P3DTest[k]->setText(Kt(415));
        gt->addWidget(LblTestOut[k], k + 1, 0);
        gt->addWidget(P3DTest[k], k + 1, 1);
        connect(P3DTest[k], &QPushButton::clicked, this, [this, k] { P3DTest_Click(k); });
    }
    PctTest->setVisible(false);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(zone, 3);
    corpo->addLayout(uscite, 2);
    corpo->addLayout(armamento, 2);
    corpo->addWidget(PctTest, 2);
    Contenuto()->addLayout(corpo, 1);

    CmdApplica = Crea<QPushButton>(this, QStringLiteral("CmdApplica"));
    CmdReset = Crea<QPushButton>(this, QStringLiteral("CmdReset"));
    CmdTestB = Crea<QPushButton>(this, QStringLiteral("CmdTestB"));
    CmdEsci = Crea<QPushButton>(this, QStringLiteral("CmdEsci"));
    for (auto [b, id] : {std::pair{CmdApplica, 395}, {CmdReset, 394}, {CmdTestB, 396}, {CmdEsci, 61}}) {
        b->setText(Kt(id));
        RigaPulsanti()->addWidget(b);
    }
    connect(CmdApplica, &QPushButton::clicked, this, &FrmStatoIm::CmdApplica_Click);
    connect(CmdReset, &QPushButton::clicked, this, &FrmStatoIm::CmdReset_Click);
    connect(CmdTestB, &QPushButton::clicked, this, &FrmStatoIm::CmdTestB_Click);
    connect(CmdEsci, &QPushButton::clicked, this, [this] {
        if (Consenti_Stato()) Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
    });
    connect(CmdAttiva, &QPushButton::clicked, this, &FrmStatoIm::CmdAttiva_Click);
    connect(PAttivato, &QPushButton::clicked, this, &FrmStatoIm::PAttivato_Click);
    connect(LstAttiva, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { LstAttiva_Click(LstAttiva->row(it)); });
    connect(LstAttiva, &QListWidget::itemDoubleClicked, this, [this] { LstAttiva->setVisible(false); });

    // The transfer menu of this window: the status upload and the walk test.
    Nascondi_Voci();
    MnuCaricaD = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCaricaD"));
    MnuIniziaTZ = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuIniziaTZ"));
    MnuCaricaD->setText(Leggi_Dizionario(240).trimmed());
    MnuIniziaTZ->setText(Leggi_Dizionario(243));
    connect(MnuCaricaD, &QAction::triggered, this, &FrmStatoIm::MnuCaricaD_Click);
    connect(MnuIniziaTZ, &QAction::triggered, this, &FrmStatoIm::MnuIniziaTZ_Click);
    MnuStampaPG->setVisible(false);
    Imposta_Menu();
    Abilita_MenuLivello();
    PMessaggi->setText(Leggi_Dizionario(508));
}

void FrmStatoIm::Nascondi_Voci()
{
    MnuCarica->setVisible(false);
    MnuScarica->setVisible(false);
}

void FrmStatoIm::Abilita_MenuLivello()
{
    // Level 6, and nobody before the first log-in, loses these; the installer's entries follow Abilita_MenuImpianto.
    Applica_RegolaStato(CmdEsci);
}

void FrmStatoIm::Form_Activate()
{
    FinestraKest::Form_Activate();
    if (!attivata_) {
        attivata_ = true;
        Carica_Stato(false);
        Display_Stato();
    }
    const auto& s = Sessione();
    const bool inLinea = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    const bool questa = inLinea && s.strCodiceImpConn == Impianto().strCodiceImp;
    for (QWidget* w : {static_cast<QWidget*>(CmdAttiva), static_cast<QWidget*>(CmdApplica), static_cast<QWidget*>(CmdReset),
                       static_cast<QWidget*>(CmdTestB)})
        w->setEnabled(questa && Permesso(Diritto::ComandoStato));
    // At every level, level 6 included: the status upload is this installation's session's.
    Abilita_Menu(MnuTrasferimento, questa);
    MnuCaricaD->setEnabled(Livello_Consente(Diritto::Carica));  // nobody's before a log-in
    if (questa && !Livello_Consente(Diritto::ProvaImpianto)) MnuIniziaTZ->setEnabled(false);
}

bool FrmStatoIm::Consentito()
{
    if (Sessione_Di(Impianto())) return true;
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(107));
    return false;
}

bool FrmStatoIm::Prova_Consentita() { return Consenti(Diritto::ProvaImpianto); }

bool FrmStatoIm::Rileggi_Stato()
{
    bool ok = false;
    const QByteArray r = Leggi_Stato(&ok);
    if (!ok) return false;
    const RisultatoStatoKest esito = UpStImpianto(r, Impianto().strCodiceImp, Impianto().strCodiceImp);
    Imposta_DataCarico(esito.strDataCarico);
    return esito.ok;
}

std::function<void()> FrmStatoIm::Voce_Log(int azione) const
{
    return [azione, cliente = Impianto().strIdCliente, codice = Impianto().strCodiceImpLog] {
        MemOperazione_Impianto(azione, 580, cliente, codice);
    };
}

void FrmStatoIm::Fallito(bool richiesta)
{
    PMessaggi->setText(Kt(richiesta ? 218 : 219) + QLatin1Char(' ') + Sessione().strDescrTrasf);
}

// The status reply of the panel, or the failure shown (no answer, refused).
QByteArray FrmStatoIm::Leggi_Stato(bool* ok)
{
    const auto& s = Sessione();
    const EsitoTrasferimento esito =
        Carica_Comando(Impianto().strCodiceImp, QStringLiteral("UP_ST_IMPIANTO"), 35, s.strDescrTrasf);
    Imposta_RispCarico(esito.testo());
    *ok = esito.fatto() && !esito.risposta().isEmpty();
    if (esito.scaduto()) PMessaggi->setText(Leggi_Dizionario(162));
    else if (s.strRispCarico.isEmpty()) PMessaggi->setText(Testo_RispostaVuota(s.strDescrTrasf));
    else if (!*ok) Fallito(true);
    return s.strRispCarico;
}

// The upload of the status: on opening (`finestra` false: only with this installation's session, no bar),
// or from the transfer menu.
bool FrmStatoIm::Carica_Stato(bool finestra)
{
    if (!finestra && !Sessione_Di(Impianto())) return false;
    // Also the read-back of a command: the busy state is put back as it was, not cleared.
    std::optional<TrasferimentoFinestra> occupato(std::in_place, this);
    if (finestra) {
        ProgressBar1->setVisible(true);
        controllo_progress();
    }
    Imposta_DescrTrasf(Titolo());
    bool ok = false;
    const QByteArray r = Leggi_Stato(&ok);
    if (finestra) controllo_progress();
    bool riuscito = false;
    if (ok) {
        const RisultatoStatoKest esito = UpStImpianto(r, Impianto().strCodiceImp, Impianto().strCodiceImp);
        if (finestra) controllo_progress();
        Imposta_DataCarico(esito.strDataCarico);
        if (esito.ok) {
            const QDateTime quando = QDateTime::fromString(esito.strDataCarico, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            LblUCD->setText(quando.isValid() ? Testo_Etichetta_Data(quando) : QString());
            Voce_Log(240)();
            riuscito = true;
        } else {
            Fallito(true);  // a reply the parser refused is no status
        }
    }
    if (finestra && riuscito) {
        Suona_Beep(0);
        Display_Stato();
        PMessaggi->setText(Leggi_Dizionario(508));
    }
    occupato.reset();
    if (finestra && riuscito) Attendi_Secondi(1);
    Azzera_Progress();
    return riuscito;
}

void FrmStatoIm::MnuCaricaD_Click()
{
    if (Consenti(Diritto::Carica) && Consentito()) Carica_Stato(true);
}

// ---- showing the stored status

// A choice still to be sent keeps the colour of a choice and a dashed frame, so that it never reads as the
// state the panel reported. The caption is a state and is read, enabled or not: it keeps the text colour of
// an enabled button (the greyed text of a disabled one cannot be read on cyan, nor well on grey).
void FrmStatoIm::Colora(QWidget* w, const QColor& c, bool daInviare)
{
    w->setProperty("colore", c.isValid() ? c.name() : QString());
    w->setProperty("daInviare", daInviare);
    const QColor testo = c.isValid() ? QColor(Qt::black) : QApplication::palette(w).color(QPalette::Active, QPalette::ButtonText);
    QString stile = QStringLiteral("color: %1;").arg(testo.name());
    if (c.isValid()) stile += QStringLiteral(" background-color: %1;").arg(c.name());
    if (daInviare) stile += QStringLiteral(" border: 3px dashed black; font-style: italic;");
    w->setStyleSheet(stile);
    w->setToolTip(daInviare ? Kt(kTestoDaInviare) : QString());
}

void FrmStatoIm::Mostra_Scelta()
{
    PAttivato->setEnabled(true);
    PAttivato->setText(sceltaDaInviare_);
    Colora(PAttivato, QColor(255, 255, 0), true);
}

void FrmStatoIm::Display_Stato()
{
    if (!Mostra_Date()) return;
    const QString& codice = Impianto().strCodiceImp;
    const QString procedura = QStringLiteral("FrmStatoIm.Display_Stato");
    const auto zone = Leggi_ZoneStatoKest(codice, procedura);
    if (!zone) return;
    // An empty table changes nothing; a short one greys the boxes of the zones it lacks.
    for (int i = 0; i < 10 && !zone->empty(); ++i) {
        if (i >= int(zone->size())) {
            for (int j = i; j < 10; ++j) ChkInclusa[j]->setEnabled(false);
            break;
        }
        const ZonaStatoKest& z = (*zone)[size_t(i)];
        LblNZona[i]->setText(z.zona);
        LblTipo[i]->setText(Testo_ZonaKest(qint16(z.tipo)));
        ChkInclusa[i]->setEnabled(z.tipo != 0);
        OptAllarme[i]->setChecked(z.allarme);
        OptManomis[i]->setChecked(z.manomissione);
        OptAperta[i]->setChecked(z.aperta);
        ChkInclusa[i]->setChecked(!z.esclusa);
        ChkInclusa[i]->setProperty("inclusaMostrata", ChkInclusa[i]->isChecked());
    }
    const auto c = Leggi_CentraleStatoKest(codice, procedura);
    if (!c) return;
    OptEEProm->setChecked(c->errEeprom);
    OptBus->setChecked(c->errBus);
    OptBat->setChecked(c->errBatt);
    OptFus->setChecked(c->errFuse);
    Opt220->setChecked(c->errPower);
    const qint64 stato = c->stato;
    const bool prova = Livello_Consente(Diritto::ProvaImpianto);
    if (stato >= 0 && stato <= 2 && !sceltaDaInviare_.isEmpty() && intAttInviato == 0) {
        Mostra_Scelta();  // still disarmed: the choice waits to be sent
        MnuIniziaTZ->setText(Leggi_Dizionario(243));
        MnuIniziaTZ->setEnabled(prova);
    } else if (stato >= 0 && stato <= 2) {
        PAttivato->setText(Disinserito());
        Colora(PAttivato, QColor());
        MnuIniziaTZ->setText(Leggi_Dizionario(243));
        MnuIniziaTZ->setEnabled(prova);
    } else if (stato >= 3 && stato <= 8) {
        sceltaDaInviare_.clear();  // the panel is armed: a choice to send is moot
        static const int kTesti[] = {504, 505, 506};
        PAttivato->setText(Leggi_Dizionario(kTesti[(stato - 3) % 3]));
        Colora(PAttivato, QColor(255, 255, 0));
        MnuIniziaTZ->setText(Leggi_Dizionario(243));
        MnuIniziaTZ->setEnabled(false);
    } else {
        sceltaDaInviare_.clear();
        PAttivato->setText(Leggi_Dizionario(507));
        Colora(PAttivato, QColor(0, 255, 0));
        MnuIniziaTZ->setText(Leggi_Dizionario(244));
        MnuIniziaTZ->setEnabled(prova);
    }
    Display_Uscite();
}

void FrmStatoIm::Display_Uscite()
{
    const auto uscite = Leggi_UsciteStatoKest(Impianto().strCodiceImp, QStringLiteral("FrmStatoIm.Display_Uscite"));
    if (!uscite) return;
    for (int i = 0; i < 14 && i < int(uscite->size()); ++i) {
        const UscitaStatoKest& u = (*uscite)[size_t(i)];
        if (const int t = Testo_Uscita(u.sigla)) {
            LblOut[i]->setText(Leggi_Dizionario(t));
            OptRiposo[i]->setAccessibleName(Kt(407) + QLatin1Char(' ') + Kt(t));  // the output's own name for its row
        }
        OptRiposo[i]->setChecked(u.stato == 0);
    }
}

// ---- remote commands

void FrmStatoIm::CmdApplica_Click()
{
    if (!Consenti(Diritto::ComandoStato)) return;
    std::array<bool, 10> incluse{};
    bool esclude = false;
    for (int k = 0; k < 10; ++k) {
        incluse[k] = ChkInclusa[k]->isChecked();
        // The stored status has the zone in: clearing its tick takes it out of the panel's watch.
        if (!incluse[k] && ChkInclusa[k]->property("inclusaMostrata").toBool()) esclude = true;
    }
    if (esclude && Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), Leggi_Dizionario(406)) == 0) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    ComandoRemoto c;
    try {
        c.dati = Payload_Zone(Impianto().strCodiceImp, incluse);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmStatoIm.CmdApplica_Click"), e);
        return;
    }
    c.didascalia = Kt(693) + QLatin1Char(' ') + Kt(520);
    c.comando = QStringLiteral("DN_ZONE");
    c.rilettura = [codice = Impianto().strCodiceImp] {
        const auto& s = Sessione();
        const EsitoTrasferimento zone = Carica_Comando(codice, QStringLiteral("UP_ZONE"), 35, s.strDescrTrasf);
        Imposta_RispCarico(zone.testo());
        if (!zone.fatto()) return false;
        try {
            UpStatoZone(codice, s.strRispCarico);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmStatoIm.UpStatoZone"), e);
            return false;
        }
        return true;
    };
    // The panel took the zones: logged, read back or not.
    c.preso = Voce_Log(520);
    Esegui_Comando(c);  // its end says what came of it
    Display_Stato();
}

void FrmStatoIm::CmdAttiva_Click()
{
    if (!LstAttiva->isVisible() && PAttivato->text() == Disinserito()) {
        intAttInviato = 0;
        LstAttiva->clear();
        for (int id : {504, 505, 506}) LstAttiva->addItem(Leggi_Dizionario(id));
        LstAttiva->setVisible(true);
    } else if (LstAttiva->isVisible() && intAttInviato == 0) {
        sceltaDaInviare_.clear();
        PAttivato->setEnabled(false);
        PAttivato->setText(Disinserito());
        Colora(PAttivato, QColor(0, 255, 255));
        LstAttiva->setVisible(false);
    } else {
        Suona_Beep(0);
        // An armed panel takes no arming: the refusal says to disarm it first.
        PMessaggi->setText(LstAttiva->isVisible() ? Leggi_Dizionario(107)
                                                  : Leggi_Dizionario(107).trimmed() + QStringLiteral(": ") + Leggi_Dizionario(1076));
    }
}

void FrmStatoIm::LstAttiva_Click(int riga)
{
    if (riga < 0 || riga >= LstAttiva->count()) return;
    sceltaDaInviare_ = LstAttiva->item(riga)->text();
    Mostra_Scelta();
    PMessaggi->setText(Kt(kTestoDaInviare));
}

void FrmStatoIm::PAttivato_Click()
{
    if (intAttInviato != 0 || PAttivato->text() == Disinserito()) {
        Suona_Beep(0);
        return;
    }
    if (!Consenti(Diritto::ComandoStato)) return;
    const QString scelta = PAttivato->text();
    static const std::pair<int, const char*> kComandi[] = {{504, "C_ATT_TOTALE"}, {505, "C_ATT_S1"}, {506, "C_ATT_S2"}};
    ComandoRemoto c;
    int voce = 0;
    for (const auto& [id, comando] : kComandi)
        if (scelta == Leggi_Dizionario(id)) {
            voce = id;
            c.comando = QLatin1String(comando);
        }
    if (c.comando.isEmpty()) return;
    sceltaDaInviare_.clear();
    intAttInviato = 1;
    LstAttiva->setVisible(false);
    Dis_Menu_Attivato();
    Colora(PAttivato, QColor(255, 0, 0));
    c.didascalia = scelta;
    c.attesa = 1;
    bool preso = false;
    // The panel took the arming: logged, read back or not.
    c.preso = [registra = Voce_Log(voce), &preso] {
        preso = true;
        registra();
    };
    c.rilettura = [this] { return Carica_Stato(true); };
    const bool riuscito = Esegui_Comando(c);
    Attendi_Secondi(2);
    Suona_Beep(0);
    Ab_Menu_Attivato();
    // An armed panel takes no walk test, whatever its read-back showed.
    if (preso) MnuIniziaTZ->setEnabled(false);
    if (!riuscito && !preso) {
        // The panel refused the arming: the choice is open again and the button is back as the disarmed
        // panel shows it. (After a failed read-back the state is unknown until the next status upload.)
        intAttInviato = 0;
        PAttivato->setEnabled(false);
        PAttivato->setText(Disinserito());
        Colora(PAttivato, QColor());
    }
}

void FrmStatoIm::Dis_Menu_Attivato()
{
    // The menus as widgets: a state set on a menu's entry would come back with the window's next enabling.
    bloccati_.clear();
    QList<QWidget*> oggetti{MnuTrasferimento, MnuArchivi, MnuStampa};
    for (const char* m : {"MnuDatiI", "MnuProgrammazione"})
        if (auto* menu = findChild<QMenu*>(QLatin1String(m))) oggetti << menu;
    oggetti << CmdApplica << CmdReset << CmdTestB << CmdAttiva << CmdEsci << Image1;
    for (QWidget* w : oggetti) {
        bloccati_ << qMakePair(QPointer<QWidget>(w), w->isEnabled());
        if (auto* menu = qobject_cast<QMenu*>(w)) Abilita_Menu(menu, false);
        else w->setEnabled(false);
    }
}

void FrmStatoIm::Ab_Menu_Attivato()
{
    for (const auto& [w, abilitato] : bloccati_) {
        if (!w) continue;
        if (auto* menu = qobject_cast<QMenu*>(w.data())) Abilita_Menu(menu, abilitato);
        else w->setEnabled(abilitato);
    }
    bloccati_.clear();
}

void FrmStatoIm::CmdReset_Click()
{
    ComandoRemoto c;
    c.didascalia = Kt(394);
    c.comando = QStringLiteral("C_RESET_USCITE");
    c.rilettura = [this] {
        Imposta_DescrTrasf(Titolo());
        bool ok = false;
        const QByteArray r = Leggi_Stato(&ok);
        if (!ok) return false;
        try {
            UpUscite(Impianto().strCodiceImp, r);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmStatoIm.UpUscite"), e);
            return false;
        }
        return true;
    };
    // The panel took the reset: logged, read back or not.
    c.preso = Voce_Log(394);
    c.riuscito = [this] { Display_Uscite(); };
    Esegui_Comando(c);  // its end says what came of it
}

void FrmStatoIm::CmdTestB_Click()
{
    ComandoRemoto c;
    c.didascalia = CmdTestB->text();
    c.comando = QStringLiteral("C_BATTERIA");
    c.riuscito = Voce_Log(396);
    if (!Consenti(Diritto::ComandoStato)) return;
    PMessaggi->setText(Leggi_Dizionario(215));
    if (Esegui_Comando(c)) Attendi_Secondi(1);
}

void FrmStatoIm::MnuIniziaTZ_Click()
{
    if (!Prova_Consentita()) return;
    const bool avvia = MnuIniziaTZ->text() == Leggi_Dizionario(243);
    ComandoRemoto c;
    c.didascalia = MnuIniziaTZ->text();
    c.comando = QStringLiteral("C_TEST_INGRESSI");
    c.dati = avvia ? QByteArray("01") : QByteArray("00");
    c.attesa121 = 2;  // then text 502 for three seconds more before the status is read back
    c.rilettura = [this] {
        Imposta_DescrTrasf(Titolo());
        return Rileggi_Stato();
    };
    c.riuscito = [this, avvia] {
        CmdApplica->setEnabled(!avvia);
        CmdReset->setEnabled(!avvia);
        PctTest->setVisible(avvia);
        if (avvia)
            for (int k = 0; k < 14; ++k)
                LblTestOut[k]->setText(k == 9 ? Leggi_Dizionario(kTestiTest[k]).toUpper() : Leggi_Dizionario(kTestiTest[k]));
        Display_Stato();
        // The panel's state may name the test again; the running test keeps its own caption.
        MnuIniziaTZ->setText(Leggi_Dizionario(avvia ? 244 : 243));
    };
    Esegui_Comando(c);  // its end says what came of it
}

void FrmStatoIm::P3DTest_Click(int indice)
{
    if (indice < 0 || indice >= 14 || !PctTest->isVisible() || !Prova_Consentita()) return;
    Colora(P3DTest[indice], QColor(255, 0, 0));
    ComandoRemoto c;
    c.didascalia = Kt(415) + QLatin1Char(' ') + Kt(87);
    // Each button drives the output its label names.
    c.comando = QStringLiteral("C_TEST_USCITE");
    c.dati = Payload_TestUscita(indice + 1);
    // An output test is on record whatever the panel answered.
    c.inviato = Voce_Log(415);
    Esegui_Comando(c);  // its end says what came of it
    Attendi_Secondi(1);
    Colora(P3DTest[indice], QColor(255, 255, 0));
}

// ---- the status report

void FrmStatoIm::MnuStampaP_Click()
{
    if (!Consenti_Stato()) return;
    Stampa_Report(QStringLiteral("FrmStatoIm.MnuStampaP_Click"), {}, [codice = Impianto().strCodiceImp](platform::printer::PrintDocument& doc) {
        // A failure stops the body; what was printed so far still comes out.
        const QString procedura = QStringLiteral("FrmStatoIm.StampaStato");
        const auto a = [&](int colonna, const QString& t) {
            doc.tab(colonna);
            doc.text(t);
        };
        const auto c = Leggi_CentraleStatoKest(codice, procedura);
        if (!c) return;
        const qint64 stato = c->stato;
        a(8, Kt(118) + QLatin1Char('='));
        a(26, stato >= 0 && stato <= 2 ? Disinserito()
              : stato >= 3 && stato <= 8 ? Leggi_Dizionario(504 + (stato - 3) % 3)
                                         : Leggi_Dizionario(507));
        doc.endLine();
        doc.endLine();
        doc.text(Kt(267));
        a(11, Kt(269));
        a(32, Kt(401));
        a(43, Kt(402));
        a(56, Kt(403));
        a(69, Kt(404));
        doc.endLine();
        doc.endLine();
        const auto zone = Leggi_ZoneStatoKest(codice, procedura);
        if (!zone) return;
        for (const ZonaStatoKest& z : *zone) {
            a(3, z.zona);
            a(11, Testo_ZonaKest(qint16(z.tipo)));
            if (z.allarme) a(34, QStringLiteral("X"));
            if (z.manomissione) a(46, QStringLiteral("X"));
            if (z.aperta) a(58, QStringLiteral("X"));
            if (!z.esclusa) a(72, QStringLiteral("X"));
            doc.endLine();
        }
        doc.endLine();
        doc.text(Kt(87));
        a(17, Kt(407));
        doc.endLine();
        doc.endLine();
        const auto uscite = Leggi_UsciteStatoKest(codice, procedura);
        if (!uscite) return;
        for (const UscitaStatoKest& u : *uscite) {
            if (const int t = Testo_Uscita(u.sigla)) {
                a(2, Leggi_Dizionario(t));
                a(15, QStringLiteral(":"));
            }
            if (u.stato == 0) a(18, QStringLiteral("X"));
            doc.endLine();
        }
        doc.endLine();
        doc.text(Kt(408));
        doc.endLine();
        doc.endLine();
        for (auto [id, errore] : {std::pair{409, c->errEeprom}, {410, c->errBus}, {412, c->errBatt}, {411, c->errFuse},
                                  {414, c->errPower}}) {
            doc.text(Kt(id));
            a(23, QStringLiteral(":"));
            if (errore) a(24, QStringLiteral("X"));
            doc.endLine();
        }
    });
}

void FrmStatoIm::Stato_Sessione(bool inLinea, bool suaInstallazione)
{
    if (inLinea && !suaInstallazione) return;
    const bool abilitati = inLinea && Livello_Consente(Diritto::ComandoStato);
    for (const char* nome : {"CmdAttiva", "CmdApplica", "CmdReset", "CmdTestB"})
        Abilita_Controllo(this, QLatin1String(nome), abilitati);
    // The session's refresh enabled every entry of the transfer menu: the walk test stays the installer's.
    if (!Livello_Consente(Diritto::ProvaImpianto)) MnuIniziaTZ->setEnabled(false);
}
