#pragma once
// The times and cycles window: the entry, exit and alarm times of the sectors, the alarm-cycle counters and
// reset mode of the central unit and, by model, a time-out and two options, for the installations whose
// family supplies times-and-cycles rows (programming/PartiDescrizioni.h): their store, value lists, steps and
// printout, and what the window shows of them. Edits stay in the window until Save; the transfer menu uploads and downloads the page
// (download, then its read-back), the print menu prints what is stored.
//
// The selected sector and the selected counter are two selections: a pick in the time list goes to the
// sector, a pick in the counter list to the counter, whatever was clicked in between.

#include "programming/TempiCicli.h"
#include "registry/FinestraProgrammazione.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
struct TempiCicliFamiglia;

class FrmTempCicl : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmTempCicl();
    void Form_Activate() override;

    QGroupBox* FraTempi;
    QComboBox* CmbTempi;
    QListWidget* LstTempi;
    QLabel* Label6;           // unit of the value list
    QPushButton* CmdTotale;   // one sector / every sector
    QGroupBox* FraSettori;
    std::array<EtichettaCliccabile*, 24> LblTempoSet{};
    std::array<QLabel*, 24> LblSettori{};
    QLabel* LblTempoAll;      // the whole panel's value (wireless panel without areas)
    QGroupBox* FrTimeOut;
    QLabel* LbTimeOut;
    QLabel* LbTimeOutdb;      // never visible: the central unit's time-out code
    QGroupBox* FraCicli;
    std::array<EtichettaCliccabile*, 6> Label11{};
    std::array<EtichettaCliccabile*, 6> LblNCicli{};
    QGroupBox* FraProCicli;
    QListWidget* LstCicli;
    QGroupBox* FraTipo;
    QRadioButton* OptAutomatico;
    QRadioButton* OptManuale;
    QGroupBox* Frame1;        // the alarm counter (one time for the panel)
    QLabel* Label9;
    QComboBox* cmbCicli;
    QGroupBox* Frame2;        // the options (one time for the panel)
    QCheckBox* chkBlocco;
    QCheckBox* chkEsclusione;
    QLabel* Label7;
    QLabel* Label8;
    QProgressBar* ProgressBar1;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QAction* MnuStampaPG;
    QAction* MnuStatoI;

    // The holders of the window (tests read what a Save would write).
    const TempiCicliDati& Dati() const { return d_; }
    int intTipoTempo() const { return tipo_; }

    void Vis_Tempi();
    void Salva() override;
    void CmdAnnulla_Click();
    void MnuStampaPG_Click();

protected:
    std::vector<PassoCarico> Elenco_Carico() override;
    std::vector<PassoScarico> Elenco_Scarico() override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Oggetto_Log() const override { return 626; }
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Carico_Rifiutato() override;
    void Mostra_Carico() override;
    // Its times are edited by clicks: what a Save would store differs from what was last read.
    bool Dati_Digitati() const override;

private:
    // The holders with what their controls hold: what a Save stores.
    TempiCicliDati Dati_Mostrati() const;
    void Carica();
    void Mostra_Dati();
    void CmbTempi_Click(int indice);
    void LblTempoSet_Click(int i);
    void LblTempoSet_DblClick();
    void CmdTotale_Click();
    void LstTempi_Click(int riga);
    void LblNCicli_Click(int i);
    void Chiudi_Cicli();
    void LstCicli_Click(int riga);
    void chkBlocco_Click();
    void Aggiorna_FraTipo();
    void Colora_Settori();
    void Avanza_Progress(int n);
    void Fine_Progress();

    TempiCicliDati d_;
    TempiCicliDati letti_;  // what the holders and their controls held once read (loaded, saved, uploaded)
    const TempiCicliFamiglia* parte_ = nullptr;  // the family's rows
    // The codecs' context, built when the window is loaded: the selection's installation and model, and the
    // firmware flag the window read.
    ContestoCodec contesto_;
    int versioneNota_ = 0;
    int tipo_ = ttEntrata;
    bool booTuttiSettori = false;
    bool booSettoreSel = false;
    int intSettoreSel = 0;  // the selected sector label
    int intCicloSel = -1;   // the selected counter (-1 none)
    bool scaricoInCorso_ = false;
};
