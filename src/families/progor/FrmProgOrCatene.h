#pragma once
// The time programming of week and job chains (ProgOrCatene.h), for a wireless installation or a Tuvio: the
// week (a chain for each weekday) and, where the family's panels have them, the time-programme switches on the
// first tab; the chains with their eight jobs and the job editor on the second. What differs between the
// families is the part the installation's descriptor names (ParteProgOrCatene.h). Edits live in the week
// lists, the switches and the job image until Save writes the whole programme; the transfers move what was
// saved and read it back. A family that prints the programme prints it as the window holds it.

#include "families/progor/ParteProgOrCatene.h"
#include "programming/FinestraIntera.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmProgOrCatene : public FinestraIntera {
    Q_OBJECT
public:
    FrmProgOrCatene();

    QTabWidget* SSTab1;
    // tab 0: switches, chains, week
    QGroupBox* boxTask;
    QCheckBox* ChkTaskEnable;
    QGroupBox* boxPreavviso;
    QCheckBox* ChkPreavvisoEnable;
    QComboBox* CmbPreavvisoTime;
    QGroupBox* boxTipologia;
    std::array<QLabel*, 4> LblNumTipo{};
    std::array<QLineEdit*, 4> TxtTipologia{};
    QPushButton* CmdTipologia;
    QGroupBox* boxWeek;
    std::array<QLabel*, 7> lblWeekDay{};
    std::array<QComboBox*, 7> cbxWeekDay{};
    // tab 1: chains, jobs, job editor
    QGroupBox* BoxChainSelect;
    std::array<QRadioButton*, 4> OptChain{};
    QTableWidget* GridJob;
    QGroupBox* BoxJob;
    QComboBox* CmbJobTask;
    QComboBox* CmbJobHour;
    QComboBox* CmbJobMinute;
    QLabel* LblJobArea;
    QComboBox* CmbJobArea;
    QGroupBox* BoxJobArea;
    std::array<QCheckBox*, 8> ChkJobArea{};
    QLabel* LblJobOutput;
    QComboBox* CmbJobOutDesc;
    std::array<QPushButton*, 2> CmdJobConfirm{};
    QPushButton* CmdSalva;
    QProgressBar* ProgressBar1;
    QAction* MnuStampaPG;
    QAction* MnuStatoI = nullptr;  // the live-status entry of the installation data menu

    // The text of one grid row: number, time "hh.mm", task and target, joined by tab characters ("" for a
    // job the window does not hold).
    QString WwJobText(qint16 catena, qint16 job) const;
    // " 1 _ 3 _ _ _ _ _" for the area mask 5.
    static QString WwAreaText(qint16 maschera);

protected:
    void Form_Activate() override;
    int Oggetto_Log() const override { return 629; }
    // The download stamp is the registry's `DownComandi`, the page the stamp labels show.
    int Pagina_Trasferimento() const override { return 4; }
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;

private:
    QWidget* Pagina_Settimana();
    QWidget* Pagina_Comandi();
    void Riempi_Liste();
    // On activation: with a session whose installation is known, the connected picture, and the transfer
    // menu enabled only for this installation's session; else the picture without a session and no menu.
    void Regola_Attivazione();
    // One progress step of `frazione` of the bar, half of it while a download and its read-back run.
    void Passo_Progress(double frazione);
    // The bar hidden and emptied, the weight back to 1.
    void Azzera_Progress();

    void SSTab1_Click(int tab);
    void Visual_Date_UpDown();
    void WwLoad();
    void WwShowTab();
    void WwSetWeek();
    void WwGetWeek();
    void WwChainShow();
    void WwGridInit();
    void WwGridFill();
    void WwJobShow();
    void WwSelfingShow();
    void WwSelfingGet();
    // The detail of an area or output task, and the editor's choices for it.
    QString Testo_Dettaglio(qint16 task, qint16 parametro) const;
    void Mostra_Dettaglio(int voce);

    void OptChain_Click(int indice);
    void GridJob_Click(int riga);
    void CmbJobTask_Click();
    void CmdJobConfirm_Click(int indice);
    void ChkPreavvisoEnable_Click();
    void Salva() override;
    void MnuStampaPG_Click();

    // The family's part, for the installation the window was opened for.
    const ParteProgOrCatene& parte_;
    // The codes of the outputs of CmbJobOutDesc, entry by entry.
    QStringList LstJobOutCode;
    qint16 WwChainCur = -1, WwJobCur = -1;
    bool WwReady = false;
    bool listeLette_ = true;  // the output and area lists of the jobs were read
    int righeGriglia_ = 0;
};
