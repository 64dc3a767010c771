#pragma once
// The time programmer of a Dorvo installation: seven tabs (general values, groups, week types, exceptions,
// the command schedule of an entity and day type, the temporary days, the current day of an entity) that
// edit in memory the model of the installation the window was opened for (ProgOr(Stato())); Save writes it,
// the transfer menu moves the block of the tab in view, the print menu prints it, CmdEnti compares the
// panel's dimensions with the database.

#include "families/dorvo/TrasferimentiProgOr.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "families/dorvo/windows/FinestraDorvo.h"

#include <QGroupBox>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The entry panel of one command (Picture6 of the schedule, Picture9 of a temporary day, Picture8 of the
// current day): kind, target (sectors, an output, a technological group), time, confirm and clear.
class PannelloComando : public QGroupBox {
    Q_OBJECT
public:
    // The names of the panel's controls: panel, kind list, target list and its caption, group box and its
    // caption, the sector choice and its two options, time box, the confirm/clear button pair, captions.
    struct Nomi {
        const char *pannello, *tipi, *destinazioni, *etichettaDest, *gruppo, *etichettaGruppo, *att, *opzioni,
            *ora, *pulsanti, *etichettaOra, *etichettaTipo;
        bool listeMute = false;  // the kind and target lists take no typed keys (schedule, current day)
    };
    // `stato`: the window's installation, whose sectors and outputs the target list offers (its sector count
    // and its model, whose entities give the sectors).
    PannelloComando(QWidget* parent, const Nomi& nomi, StatoImpianto& stato);

    QComboBox* CmbComandi;
    QComboBox* CmbOutCom;
    QLabel* LblDest;
    QLineEdit* TxtNumGruppo;
    QLabel* LblGruppo;
    QGroupBox* PctAtt;
    std::array<QRadioButton*, 2> OptAtt;
    QLineEdit* TxtOraC;
    std::array<QPushButton*, 2> CmdComando;

    // The entity whose sectors the target list offers (1..25; 0 none).
    int intEnte = 0;
    int intTipoCom = 0, intParamCom = 0, intAttrCom = 0;

    void Etichette();
    void Riempi_Tipi();
    void Scrivi_lista();
    void CmbComandi_Click();
    void CmbOutCom_Click();
    void OptAtt_Click(int indice);
    // A stored command shown in the panel; an empty slot (`Tipo` outside 1..8) leaves the panel blank.
    void Mostra(const ComandoRec& c);
    void Slot_Vuoto();
    void Svuota();  // the clear button: the panel composes the empty command
    void Abilita(bool si);
    // The command the panel composes, or the text id of the refusal (its box emptied and focused where it is
    // one box's fault). `numTecno`: the technological groups in use.
    std::optional<ComandoRec> Componi(int numTecno, int& rifiuto);
    // The texts of the grid row of the composed command: kind and target.
    QString Testo_Tipo() const;

private:
    void Nascondi_Destinazioni();
    QString codice_;
    StatoImpianto& stato_;
    const ProgrammaOrario& modello_;
};

class FrmProgOr : public FinestraDorvo {
    Q_OBJECT
public:
    FrmProgOr();
    ~FrmProgOr() override;
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QProgressBar* ProgressBar1;
    QPushButton* CmdSalva;
    QPushButton* CmdEnti;

    // Tab 0.
    EtichettaCliccabile *LblNEnti, *LblNTecno, *LblNRonde, *LblNCA;
    QWidget* Picture2;
    QLineEdit* TxtNumG;
    QPushButton* CmdConferma;
    QCheckBox *ChkAbilOraL, *ChkAbilPasqua;
    QGroupBox* FraOra;
    std::array<EtichettaCliccabile*, 2> LblMese;
    std::array<QRadioButton*, 2> OptInit, OptFine;
    QGroupBox* FraMese;
    QListWidget* LstMese;
    std::array<QLineEdit*, kNumTipologie> TxtTipologia;
    // Tab 1.
    std::array<QPushButton*, 4> CmdSel;
    QLabel* Label23;
    std::array<QTableWidget*, 4> Grid1;
    QGroupBox* Picture1;
    QLineEdit* TxtNomeGruppo;
    std::array<QCheckBox*, 24> ChkSettore;
    QPushButton *CmdAss, *CmdNoAss;
    QGroupBox* Picture3;
    QLineEdit* TxtNomeTec;
    std::array<EtichettaCliccabile*, 10> LblOut;  // slots 0..9 (LblOut_2..LblOut_11)
    QListWidget* LstOut;
    QPushButton *CmdConfOut, *CmdCancella;
    // Tab 2.
    QTableWidget* Grid2;
    QGroupBox* Picture4;
    std::array<EtichettaCliccabile*, 7> LblSet;  // weekdays 0..6 (LblSet_2..LblSet_8)
    QListWidget* LstSet;
    QPushButton* CmdConfSet;
    // Tab 3.
    QTableWidget* Grid3;
    QGroupBox* Picture5;
    std::array<QRadioButton*, 2> OptTipo;
    std::array<QLineEdit*, 2> TxtData, TxtDataF;
    QListWidget* LstEcc;
    QLabel* LblTipoEcc;
    QPushButton *CmdEcc, *CmdCancEcc;
    // Tab 4.
    QLineEdit* TxtNumEnte;
    std::array<QPushButton*, 2> CmdVisualizza;
    QLabel* LblNomeEnte;
    QGroupBox* FraTipol;
    std::array<QRadioButton*, kNumTipologie> OptTipol;
    QTableWidget* Grid4;
    PannelloComando* Picture6;
    // Tab 5.
    QLineEdit* TxtNumTemp;
    std::array<QPushButton*, 2> CmdVisTemp;
    QGroupBox* Picture10;
    QLineEdit *TxtDataTemp, *TxtEnteTemp;
    std::array<QPushButton*, 3> CmdCopiaTemp;
    QGroupBox* FraSelComT;
    QLineEdit* TxtEnteCopia;
    std::array<QRadioButton*, kNumTipologie> OptTipolT;
    std::array<QPushButton*, 2> CmdConfCopia;
    QTableWidget* Grid5;
    PannelloComando* Picture9;
    // Tab 6.
    QLineEdit* TxtNEnteG;
    std::array<QPushButton*, 2> CmdVisCorrente;
    QLabel* LblNomeEnteG;
    QTableWidget* Grid6;
    PannelloComando* Picture8;

    // The selection the transfers and the printouts read.
    SelezioneProgOr Selezione_Tab() const;
    bool Config_Rifiutata() const { return booConfigRifiutata; }
    // Besides what was typed, the programme differs from what was last read: a confirm, a tick or a pick.
    bool Dati_Digitati() const override;

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Mostra_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Carico_Rifiutato() override;
    int Oggetto_Log() const override { return kOggettoProgOr; }
    double Pausa_Scaricato() const override { return 2; }
    int Pagina_Trasferimento() const override;
    int Gruppo_Trasferimento() const override { return intTipoGruppo; }
    void MnuStampaP_Click() override;
    void PctConn_DblClick() override;

private:
    void Crea_Generale(QWidget* tab);
    void Crea_Gruppi(QWidget* tab);
    void Crea_SetTipo(QWidget* tab);
    void Crea_Eccezioni(QWidget* tab);
    void Crea_Comandi(QWidget* tab);
    void Crea_Temporaneo(QWidget* tab);
    void Crea_Corrente(QWidget* tab);

    void SSTab1_Click();
    void Visualizza_Tab();
    void Azzera_Tab(int tab);
    void Chiudi_Pannelli();  // the three command entry panels disabled and grey
    void Visual_Date_UpDown(int tab);
    void Rifiuta(int testo, QLineEdit* box = nullptr);

    // Tab 0.
    void Visual_Generale();
    void Conta_Click(int tipo);
    void CmdConferma_Click();
    void ChkAbilOraL_Click();
    void LblMese_Click(int riga);
    void Lstmese_Click();
    void CmdEnti_Click();
    // Tab 1.
    void CmdSel_Click(int i);
    void Evidenzia_Selezione();
    void Riempi_GrigliaGruppi();
    QString Riga_Gruppo(int slot) const;
    void Grid1_Click(int k, int riga);
    void Visual_Settori();
    void ChkSettore_Click();
    void TxtNomeGruppo_Change();
    void LblOut_Click(int j);
    void LstOut_Click();
    void CmdConfOut_Click();
    // Tab 2.
    void Riempi_GrigliaSetTipo();
    void Grid2_Click(int riga);
    void LblSet_Click(int i);
    void CmdConfSet_Click();
    // Tab 3.
    void Riempi_GrigliaEccezioni();
    QString Testo_Eccezione(const Eccezione& e) const;
    void Grid3_Click(int riga, int colonna);
    void CmdEcc_Click();
    // Tabs 4 to 6.
    void CmdVisualizza_Click(int i);
    void OptTipol_Click(int i);
    void Pulisci_GrigliaComandi();
    void CmdVisTemp_Click(int i);
    void Riempi_GrigliaTemporaneo();
    void CmdCopiaTemp_Click(int i);
    void CmdConfCopia_Click(int i);
    void CmdVisCorrente_Click(int i);
    void Pulisci_GrigliaCorrente();
    // The rows of a schedule in its grid.
    void Riempi_Schedule(QTableWidget* g, const ComandiGiorno* lista, bool verificaNodi);
    // The clicks, Enter and (`doppioClic`) the double click of a schedule grid.
    void Collega_Griglia(QTableWidget* g, PannelloComando* p, bool doppioClic);
    void Griglia_Click(QTableWidget* g, PannelloComando* p, int riga);
    void Conferma_Comando(QTableWidget* g, PannelloComando* p, ComandoRec* (FrmProgOr::*slot)(int));
    ComandoRec* Slot_Comandi(int i);
    ComandoRec* Slot_Temporaneo(int i);
    ComandoRec* Slot_Corrente(int i);
    void Salva() override;

    std::unique_ptr<BarraProgOr> barra_;
    bool booConfigRifiutata = false;
    bool caricoRiuscito_ = false;
    bool attivata_ = false;
    int intTipoGruppo = 0;
    int intTipoNumero = 0;
    int intMeseSel = 0;
    // The entity of each tab that has one (4 the schedule, 5 the temporary day's, 6 the current day; 0 none):
    // a selection on one tab never moves or saves another's.
    std::array<int, 7> aEnteSel{};
    int Ente_Tab(int tab) const;
    bool Carica_Generale();  // the whole model from the database; Save and the downloads follow its outcome
    void Ricarica_Tab(const SelezioneProgOr& s, int numEnti, int numGiorni);
    // The upload under way: its tab and selection, the entities and temporary days it asks for, and whether a
    // box of another tab held typed text when it ended.
    SelezioneProgOr selCarico_;
    int entiCarico_ = 0, giorniCarico_ = 0;
    bool digitatoAltrove_ = false;
    // The model as the database last gave it (a load, a save, an upload, a current day read).
    ProgrammaOrario memorizzato_;
    int intTipologiaSel = 99;
    int intGiornoTempSel = 0;
    int intComandoSel = 0;
    int intRigaGriglia = -1;     // the group, week or exception row being edited
    int intColonnaSel = -1;      // output slot 0..9, weekday 0..6 or exception slot 0..24 of its tab
    int intTipologiaCopia = -1;
    std::array<int, 7> aTipologiaGiorno{};  // the week being edited, kept until it is confirmed
    std::array<UscitaTecno, kSlotGruppo> aUsciteTecno{};
    // The exception being edited: kind (-1 none), first and last day, day type (-1 none).
    int intTipoEcc = -1, intTipologiaEcc = -1;
    bool booCancellaEcc = false;
};
