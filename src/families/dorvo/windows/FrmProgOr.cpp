#include "families/dorvo/windows/FrmProgOr.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/dorvo/reports/StampeProgOr.h"
#include "families/dorvo/windows/FrmProgOrAusili.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <tuple>

TRAVINEL_REGISTRA_FINESTRA(FrmProgOr);


using namespace finestra_progor;

// ---- The window --------------------------------------------------------------------------------------------

FrmProgOr::FrmProgOr() : FinestraDorvo(QStringLiteral("FrmProgOr"), 629, "Label19", "Label21")
{
    Imposta_ControlliSessione({.menuTrasferimento = true});
    resize(1200, 760);
    auto& m = ProgOr(Stato());
    intTipoGruppo = 0;
    barra_ = nullptr;
    SSTab1 = Nome(new QTabWidget(this), "SSTab1");
    QWidget* tab[7];
    for (int i = 0; i < 7; ++i) tab[i] = new QWidget(SSTab1);
    Crea_Generale(tab[0]);
    Crea_Gruppi(tab[1]);
    Crea_SetTipo(tab[2]);
    Crea_Eccezioni(tab[3]);
    Crea_Comandi(tab[4]);
    Crea_Temporaneo(tab[5]);
    Crea_Corrente(tab[6]);
    const QString captions[7] = {T(348), T(111) + QLatin1Char('/') + T(151), T(323) + QLatin1Char(' ') + T(269), T(337),
                                 T(368), T(428), T(400)};
    for (int i = 0; i < 7; ++i) SSTab1->addTab(tab[i], captions[i]);
    Contenuto()->addWidget(SSTab1, 1);
    // The transfer dates under their captions: a bare date would not say which transfer it was.
    for (int i = 0; i < Contenuto()->count(); ++i)
        if (auto* riga = qobject_cast<QHBoxLayout*>(Contenuto()->itemAt(i)->layout()); riga && riga->indexOf(LblUCD) >= 0)
            for (const auto& [data, nome, testo] : {std::tuple{LblUCD, "Label4", 180}, std::tuple{LblUSD, "Label7", 181}})
                riga->insertWidget(riga->indexOf(data), Nome(new QLabel(T(testo), this), nome));

    CmdSalva = Nome(new QPushButton(T(74), this), "CmdSalva");
    CmdEnti = Nome(new QPushButton(T(749), this), "CmdEnti");
    ProgressBar1 = Nome(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setVisible(false);
    barra_ = std::make_unique<BarraProgOr>(ProgressBar1);
    RigaPulsanti()->insertWidget(0, ProgressBar1, 1);
    RigaPulsanti()->insertWidget(1, CmdEnti);
    RigaPulsanti()->insertWidget(2, CmdSalva);
    connect(CmdSalva, &QPushButton::clicked, this, &FinestraProgrammazione::Salva_Click);
    connect(CmdEnti, &QPushButton::clicked, this, &FrmProgOr::CmdEnti_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmProgOr::SSTab1_Click);
    Imposta_Menu();
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_9"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }

    // The entry panels open with the schedule they edit.
    for (PannelloComando* p : {Picture6, Picture8, Picture9}) p->setVisible(false);
    // The guard rounds and the access-control groups are kept, loaded and saved, never edited here.
    CmdSel[1]->setEnabled(false);
    CmdSel[3]->setEnabled(false);
    (void)m;
    Carica_Generale();
    Visualizza_Tab();
    Visual_Date_UpDown(0);
}

FrmProgOr::~FrmProgOr() = default;

// ---- Opening, activation, tabs -----------------------------------------------------------------------------

void FrmProgOr::Form_Activate()
{
    const bool prima = !attivata_;
    attivata_ = true;
    FinestraDorvo::Form_Activate();
    const auto& s = Sessione();
    // The status panel of the window now on screen, before the configuration check, whose word stays there.
    if (prima) Visualizza_Tab();
    if (prima && s.booInLinea) {
        if (Setup().intTipoLinea == 0) Arma_PollStato(Impianto().strCodiceImp);
        CmdEnti_Click();
    }
    const bool collegato = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(collegato, this);
    const bool nostro = collegato && s.strCodiceImpConn == Impianto().strCodiceImp && !booConfigRifiutata;
    Abilita_Menu(MnuTrasferimento, nostro);
    SSTab1->setTabEnabled(6, nostro);
    CmdSalva->setEnabled(Permesso(Diritto::Salva));
    Esito_Caricamento(Dati_Letti());  // a model not read whole keeps Save off
}

void FrmProgOr::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    intPagina() = qint16(tab + 1);
    Abilita_Menu(MnuStampa, tab != 6);
    MnuStampaP->setEnabled(tab != 6);
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4),
                       static_cast<QWidget*>(Picture5)})
        w->setVisible(false);
    Chiudi_Pannelli();
    Visual_Date_UpDown(tab);
    Visualizza_Tab();
}

void FrmProgOr::Chiudi_Pannelli()
{
    for (PannelloComando* p : {Picture6, Picture8, Picture9}) p->Abilita(false);
}

// The current day is read live from the panel: its session is not ended from that tab.
void FrmProgOr::PctConn_DblClick()
{
    if (SSTab1->currentIndex() != 6) FinestraDorvo::PctConn_DblClick();
}

void FrmProgOr::Visualizza_Tab()
{
    const int tab = SSTab1->currentIndex();
    if (tab <= 3) Scrivi_Messaggio(Testo_Riposo());
    const auto& m = ProgOr(Stato());
    switch (tab) {
    case 0: {
        static const Didascalia k[] = {{"Label8", 319, true},  {"Label5", 398, true},  {"Label6", 399, true},
                                       {"Label11", 266, true}, {"Label12", 323, true}, {"CmdConferma", 435},
                                       {"ChkAbilOraL", 750, true}, {"ChkAbilPasqua", 751, true}, {"Label18", 24},
                                       {"Label20", 274, true}};
        Imposta_Didascalie(this, k);
        findChild<QLabel*>(QStringLiteral("Label13"))->setText(T(36) + QLatin1Char(' ') + T(111));
        findChild<QLabel*>(QStringLiteral("Label14"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(257));
        findChild<QLabel*>(QStringLiteral("Label15"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(127));
        findChild<QLabel*>(QStringLiteral("Label16"))->setText(T(36) + QLatin1Char(' ') + T(151) + QLatin1Char(' ') + T(632));
        FraOra->setTitle(T(199) + QLatin1Char(' ') + T(398) + QLatin1Char('/') + T(399));
        FraMese->setTitle(T(328));
        for (int i = 0; i < 2; ++i) {
            OptInit[size_t(i)]->setText(T(722));
            OptFine[size_t(i)]->setText(T(723));
        }
        Visual_Generale();
        break;
    }
    case 1: {
        static const Didascalia k[] = {{"CmdSel_0", 111, true}, {"CmdSel_1", 127, true}, {"CmdSel_2", 257, true},
                                       {"CmdSel_3", 632, true}, {"Label10", 87, true},   {"Label24", 24, true},
                                       {"Label33", 24, true},   {"CmdAss", 171},         {"CmdNoAss", 224},
                                       {"CmdConfOut", 435},     {"CmdCancella", 72}};
        Imposta_Didascalie(this, k);
        findChild<QGroupBox*>(QStringLiteral("FraSettori"))->setTitle(T(326));
        Evidenzia_Selezione();
        Riempi_GrigliaGruppi();
        break;
    }
    case 2: {
        static const Didascalia k[] = {{"Label27", 274, true}, {"CmdConfSet", 435}};
        Imposta_Didascalie(this, k);
        Riempi_GrigliaSetTipo();
        break;
    }
    case 3: {
        static const Didascalia k[] = {{"CmdEcc", 435}, {"CmdCancEcc", 72}, {"OptTipo_0", 68, true}, {"OptTipo_1", 294, true},
                                       {"Label30", 124, true}, {"Label36", 179, true}, {"Label31", 265, true},
                                       {"Label32", 266, true}, {"Label28", 274, true}};
        Imposta_Didascalie(this, k);
        findChild<QGroupBox*>(QStringLiteral("FraTipoEcc"))->setTitle(T(67));
        Riempi_GrigliaEccezioni();
        break;
    }
    case 4: {
        static const Didascalia k[] = {{"Label34", 718, true}, {"CmdVisualizza_0", 719, true}};
        Imposta_Didascalie(this, k);
        CmdVisualizza[1]->setText(T(9).toLower());
        FraTipol->setTitle(T(274));
        for (int t = 0; t < kNumTipologie; ++t) OptTipol[size_t(t)]->setText(m.aTipologie[size_t(t)].Tipologia.trimmed());
        Picture6->setTitle(T(368));
        Picture6->Etichette();
        Pulisci_GrigliaComandi();
        if (TxtNumEnte->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(718));
        }
        break;
    }
    case 5: {
        static const Didascalia k[] = {{"Label44", 752, true}, {"Label45", 715, true}, {"Label46", 45, true},
                                       {"CmdVisTemp_0", 719, true}, {"CmdCopiaTemp_0", 62, true}, {"CmdCopiaTemp_1", 72},
                                       {"CmdCopiaTemp_2", 177}, {"Label53", 718, true}, {"CmdConfCopia_0", 435},
                                       {"CmdConfCopia_1", 75}};
        Imposta_Didascalie(this, k);
        CmdCopiaTemp[0]->setText(CmdCopiaTemp[0]->text().remove(QLatin1Char('&')));
        CmdVisTemp[1]->setText(T(9).toLower());
        findChild<QGroupBox*>(QStringLiteral("FraTipolT"))->setTitle(T(274));
        FraSelComT->setTitle(T(177));  // the frame the copy button opens
        for (int t = 0; t < kNumTipologie; ++t) OptTipolT[size_t(t)]->setText(m.aTipologie[size_t(t)].Tipologia.trimmed());
        Picture9->setTitle(T(368));
        Picture9->Etichette();
        Riempi_GrigliaTemporaneo();
        if (TxtNumTemp->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(752));
        }
        break;
    }
    case 6: {
        static const Didascalia k[] = {{"Label17", 718, true}, {"Label41", 24, true}, {"CmdVisCorrente_0", 719, true}};
        Imposta_Didascalie(this, k);
        CmdVisCorrente[1]->setText(T(9).toLower());
        Picture8->setTitle(T(368));
        Picture8->Etichette();
        Pulisci_GrigliaCorrente();
        if (TxtNEnteG->text().isEmpty()) {
            Suona_Beep(0);
            Scrivi_Messaggio(T(718));
        }
        break;
    }
    default: break;
    }
}

void FrmProgOr::Azzera_Tab(int tab)
{
    if (tab == 4) {
        Azzera_Griglia(Grid4);
        CmdVisualizza[0]->setEnabled(true);
        FraTipol->setEnabled(false);
        Picture6->setVisible(false);
        aEnteSel[4] = 0;
        LblNomeEnte->clear();
        if (intTipologiaSel >= 0 && intTipologiaSel < kNumTipologie) {
            Colora(OptTipol[size_t(intTipologiaSel)], Colore::Menu);
            Deseleziona(OptTipol[size_t(intTipologiaSel)]);
        }
        intTipologiaSel = 99;
    } else if (tab == 5) {
        Azzera_Griglia(Grid5);
        CmdVisTemp[0]->setEnabled(true);
        Picture10->setVisible(false);
        Picture9->setVisible(false);
        FraSelComT->setVisible(false);
        intGiornoTempSel = 0;
        aEnteSel[5] = 0;
    } else if (tab == 6) {
        Azzera_Griglia(Grid6);
        CmdVisCorrente[0]->setEnabled(true);
        Picture8->setVisible(false);
        LblNomeEnteG->clear();
        aEnteSel[6] = 0;
    }
}

void FrmProgOr::Visual_Date_UpDown(int tab)
{
    static const char* const su[] = {"UpGenerale", "", "UpSetTipo", "UpEccezioni", "UpComandi", "UpGiornoTemp", "UpGiornoCor"};
    static const char* const gruppiSu[] = {"UpEnti", "UpRonda", "UpTecnologico", "UpControlloA"};
    if (tab < 0 || tab > 6) return;
    const QString colSu = QLatin1String(tab == 1 ? gruppiSu[qBound(0, intTipoGruppo, 3)] : su[tab]);
    const QString colGiu = Colonna_DataDown(objectName(), tab, {}, intTipoGruppo);
    const auto timbri = Timbri_Pagina(Impianto().strCodiceImp, colSu, colGiu, QStringLiteral("FrmProgOr.Visual_Date_UpDown"));
    if (!timbri) return;
    const auto testo = [](const QVariant& v) { return v.isNull() ? QString() : Testo_Etichetta_Data(v.toDateTime()); };
    LblUCD->setText(testo(timbri->carico));
    LblUSD->setText(testo(timbri->scarico));
}

void FrmProgOr::Rifiuta(int testo, QLineEdit* box)
{
    Suona_Beep(3);
    Scrivi_Messaggio(T(testo));
    if (box) {
        box->clear();
        box->setFocus();
    }
}

SelezioneProgOr FrmProgOr::Selezione_Tab() const
{
    SelezioneProgOr s;
    s.tab = SSTab1->currentIndex();
    s.strTab = s.tab == 1 ? Label23->text() : SSTab1->tabText(s.tab);
    s.intTipoGruppo = intTipoGruppo;
    s.intEnteSel = Ente_Tab(s.tab);
    s.intTipologiaSel = intTipologiaSel;
    s.intGiornoTempSel = intGiornoTempSel;
    return s;
}

// ---- Save, transfers, printing -----------------------------------------------------------------------------

void FrmProgOr::Salva()
{
    if (!Verifica_DatiLetti()) return;
    const int tab = SSTab1->currentIndex();
    const int ente = Ente_Tab(tab);
    if (tab == 6 && ente < 1) {
        Rifiuta(741);
        return;
    }
    // The current day is no part of the plan: a plan saved keeps its edits, still asked for, while the budget
    // it is packed with stays the stored one.
    const ComandiGiorno corrente = ProgOr(Stato()).aGiornoCorrente;
    const int enteCorrente = aEnteSel[6];
    const bool stessoBudget = ProgOr(Stato()).intNumMaxComando == memorizzato_.intNumMaxComando &&
                              ProgOr(Stato()).intExpCom == memorizzato_.intExpCom;
    if (!Salva_ProgOr(ProgOr(Stato()), Impianto(), tab, ente)) {
        Rifiuta(851);
        return;
    }
    if (tab == 6) {
        Ricarica_Tab(Selezione_Tab(), ProgOr(Stato()).intNumEnti, ProgOr(Stato()).intNumMaxGiorni);
    } else {
        Carica_Generale();
        if (stessoBudget && enteCorrente > 0 && aEnteSel[6] == enteCorrente && ProgOr(Stato()).aGiornoCorrente.size() == corrente.size())
            ProgOr(Stato()).aGiornoCorrente = corrente;
    }
    Visualizza_Tab();
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(430));
}

int FrmProgOr::Pagina_Trasferimento() const { return SSTab1->currentIndex(); }

// The load leaves the current day unread: tab 6's entity has it read again, or a Save there would write an
// unread day over that entity's row. An entity no longer in use, or a day that cannot be read, leaves tab 6
// with none.
bool FrmProgOr::Carica_Generale()
{
    const bool letto = Esito_Caricamento(Db_Generale(ProgOr(Stato()), Impianto().strCodiceImp, Impianto().strTipoCentrale));
    const int ente = aEnteSel[6];
    if (ente > 0 && (ente > ProgOr(Stato()).intNumEnti || !DB_GiornoCorrente(ProgOr(Stato()), Impianto().strCodiceImp, ente))) {
        TxtNEnteG->clear();  // its change handler clears the tab
        aEnteSel[6] = 0;
    }
    // Whatever was edited and not saved is gone with the model it was in.
    memorizzato_ = ProgOr(Stato());
    Dati_Salvati();
    return letto;
}

// What the upload or the save of one tab stored, read back into that tab alone: the programme and what was last
// read take it, the other tabs keep their edits, still asked for. A database that cannot be read has the whole
// programme read again (Save off), as at the opening.
void FrmProgOr::Ricarica_Tab(const SelezioneProgOr& s, int numEnti, int numGiorni)
{
    const QString& codice = Impianto().strCodiceImp;
    std::optional<ProgrammaOrario> letto = Leggi_ProgOr(codice, Impianto().strTipoCentrale);
    if (letto && s.tab == 6 && !DB_GiornoCorrente(*letto, codice, s.intEnteSel)) letto.reset();
    if (!letto) {
        Carica_Generale();
        return;
    }
    Prendi_Caricato(ProgOr(Stato()), *letto, s, numEnti, numGiorni);
    Prendi_Caricato(memorizzato_, *letto, s, numEnti, numGiorni);
}

bool FrmProgOr::Dati_Digitati() const { return FinestraDorvo::Dati_Digitati() || ProgOr(Stato()) != memorizzato_; }

// The tab's entity while its box still names it; 0 when the box was changed or emptied since.
int FrmProgOr::Ente_Tab(int tab) const
{
    if (tab < 4 || tab > 6) return 0;
    const int ente = aEnteSel[size_t(tab)];
    const QLineEdit* casella = tab == 4 ? TxtNumEnte : tab == 5 ? TxtEnteTemp : TxtNEnteG;
    return ente >= 1 && casella->text().trimmed().toInt() == ente ? ente : 0;
}

bool FrmProgOr::Passi_Carico()
{
    const EsitoProgOr e = Carica_ProgOr(Impianto().strCodiceImp, selCarico_, ProgOr(Stato()), barra_->Presentazione());
    caricoRiuscito_ = e == EsitoProgOr::Riuscito;
    if (e == EsitoProgOr::SenzaEnte) Imposta_DescrTrasf(T(741));
    return !caricoRiuscito_;
}

bool FrmProgOr::Passi_Scarico()
{
    const EsitoProgOr e = Scarica_ProgOr(Impianto().strCodiceImp, Selezione_Tab(), ProgOr(Stato()), barra_->Presentazione());
    if (e == EsitoProgOr::SenzaEnte) Imposta_DescrTrasf(T(741));
    return e != EsitoProgOr::Riuscito;
}

void FrmProgOr::Inizio_Carico()
{
    caricoRiuscito_ = false;
    // The tab, its selection and the counts the requests go out with: what the upload stores.
    selCarico_ = Selezione_Tab();
    entiCarico_ = ProgOr(Stato()).intNumEnti;
    giorniCarico_ = ProgOr(Stato()).intNumMaxGiorni;
    Ferma_PollStato();
    if (StatoSequenza().dblCoeffProgress != 0.5) barra_->Mostra(imposta_parametro(Selezione_Tab(), ProgOr(Stato())));
}

void FrmProgOr::Fine_Carico()
{
    Riarma_PollDorvo(Impianto());
    barra_->Nascondi();
    if (!caricoRiuscito_) return;
    Ricarica_Tab(selCarico_, entiCarico_, giorniCarico_);
    // The frame ended every typing mark with the upload: a box of another tab still holding typed text keeps it.
    if (digitatoAltrove_) Segna_Digitato();
    const QString messaggio = Leggi_Messaggio();
    Visualizza_Tab();
    // The grids are built again from the panel's data: no slot is chosen until one is clicked.
    Chiudi_Pannelli();
    Scrivi_Messaggio(messaggio);
}

void FrmProgOr::Mostra_Carico()
{
    FinestraDorvo::Mostra_Carico();
    const QWidget* pagina = SSTab1->widget(selCarico_.tab);
    digitatoAltrove_ = false;
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        if (e->isModified() && Modifica_Dichiarata(e) && !pagina->isAncestorOf(e)) digitatoAltrove_ = true;
}

void FrmProgOr::Inizio_Scarico()
{
    Ferma_PollStato();
    barra_->Mostra(imposta_parametro(Selezione_Tab(), ProgOr(Stato())));
}

void FrmProgOr::Fine_Scarico(bool fallito)
{
    Riarma_PollDorvo(Impianto());
    if (fallito) barra_->Nascondi();
}

void FrmProgOr::Carico_Rifiutato() { barra_->Nascondi(); }

void FrmProgOr::MnuStampaP_Click()
{
    if (SSTab1->currentIndex() == 6) return;
    Stampa_ProgOr(this, Impianto(), Selezione_Tab(), ProgOr(Stato()));
}
