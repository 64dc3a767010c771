#pragma once
// The expansion devices of a wireless installation on their device line: a summary of the configured devices,
// and for one chosen input device (IR, MM, FO) or output device (HP) its inputs or outputs in a grid with a
// panel for the selected row. Edits change the store's images in memory and reach the installation database
// when saved; the transfer menu moves the page's device, or every device of the page's class, to and from the
// panel with its node entry and names.

#include "families/pask/stores/RecordPask.h"
#include "families/pask/windows/FinestraPask.h"

#include <QList>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The all-areas box and the eight area boxes of a property panel, with the rules both pages share.
struct CaselleAreePask {
    QGroupBox* cornice = nullptr;
    QCheckBox* tutte = nullptr;
    std::array<QCheckBox*, 8> aree{};
    StatoImpianto* stato = nullptr;  // the window's installation: its areas in use and its limit
    // The boxes cleared and disabled, the first intLimSettori visible; with `mostra` the string shown on the
    // areas in use, which are enabled.
    void Mostra(bool mostra, const QString& settori);
    // intLimSettori + 1 characters: the all mark, then the areas in use.
    QString Testo() const;
    // The all box cannot be cleared: a click ticks it and every area in use.
    void Clic_Tutte();
    // Unticking the last area ticks them all; the all box follows whether every area is ticked.
    void Clic_Area();
};

// One device page: the picker, the list of the class, the chosen device and its frame, the grid.
struct PaginaDispositiviPask {
    QPushButton* PctClsIdn = nullptr;
    QListWidget* LstClsIdn = nullptr;
    QPushButton* LblClsIdn = nullptr;  // the chosen device; a click closes its view
    QGroupBox* FraClsProps = nullptr;
    QLabel* LblClsTipo = nullptr;
    QLabel* LblClsVers = nullptr;
    QLabel* LblClsNum = nullptr;
    QLabel* LblGrid = nullptr;
    QTableWidget* Grid = nullptr;
    QGroupBox* PctProps = nullptr;
};

class FrmClusterPask : public FinestraPask {
    Q_OBJECT
public:
    FrmClusterPask();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* GridConf;
    QPushButton* CmdSalva;
    PaginaDispositiviPask Inp, Out;

    // inputs
    QLabel* LblInpCode;
    QComboBox* CmbInpProg;
    QLineEdit* TxtInpDesc;
    QCheckBox* ChkInpEsc;
    QCheckBox* ChkInpGong;
    QLabel* LblInpAuxType;
    QComboBox* CmbInpAuxType;
    QLabel* LblInpAuxParam;
    QComboBox* CmbInpAuxParam;
    QGroupBox* FraInpNOC;
    std::array<QRadioButton*, 2> OptInpNOC{};    // "NC", "NO"
    QGroupBox* FraInpPulse;
    std::array<QRadioButton*, 2> OptInpPulse{};  // "x 1", "x 2"
    CaselleAreePask InpAree;
    QGroupBox* FraSensFumo;
    QComboBox* CmbSensFumo;
    QComboBox* CmbSensPolv;
    std::array<QRadioButton*, 2> OptResetLed{};  // "OFF", "Reset"
    std::array<QRadioButton*, 2> OptTacita{};
    // outputs
    QLabel* LblOutCode;
    QLineEdit* TxtOutDesc;
    std::array<QCheckBox*, 9> ChkOutProg{};
    QGroupBox* FraOutStato;
    QLabel* LblOutStatoLevel;
    QComboBox* CmbOutStatoLevel;
    CaselleAreePask OutAree;

    qint16 intInpNodo = -1, intOutNodo = -1;
    bool booInpChanged = false, booOutChanged = false;

protected:
    // Every edit of the pages, a typed description included, goes at once into the device's image: its
    // changed flags say what is not saved.
    bool Dati_Digitati() const override { return booInpChanged || booOutChanged; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    void CmdEsci_Click() override;
    int Condizione_Scarico() const override;
    int Niente_DaTrasferire(bool scarico) const override;
    int Oggetto_Log() const override;
    // The summary page has no block: its upload moves nothing, and says nothing went.
    int Testo_CaricoRiuscito() const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Inizio_Scarico() override;
    void Mostra_Carico() override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;

private:
    void ClsInit();
    void ClsSetCaptions();
    void ClsShowTab();
    void ClsShowDates();
    void ConfGridSetUp();
    void ConfGridShow();
    void ClsAskSave();
    void Salva() override;
    int Pagina() const { return SSTab1->currentIndex() + 1; }
    // device choice, shared by both pages (`uscite` false: inputs)
    void PctClsIdn_Click(bool uscite);
    void LstClsIdn_Click(bool uscite);
    void LblClsIdn_Click(bool uscite);
    void ShowDevice(bool uscite, bool trovato);
    // inputs
    void InpLoadDevice();
    void InpShowGrid();
    void InpShowProps(bool mostra);
    void InpProgOptions(qint16 programma);
    void InpGridUpdate(int cosa, const QString& testo);
    void InpAskSave();
    bool InpSave();
    bool GuardiaIng() const;
    // One edit of the selected input: `scrivi` changes the image, `colonne` are rewritten, the page changed.
    void InpEdit(const std::function<void(PaskInputRec&)>& scrivi, std::initializer_list<int> colonne);
    void CmbInpProg_Click();
    void CmbInpAuxType_Click();
    // outputs
    void OutLoadDevice();
    void OutShowGrid();
    void OutShowProps(bool mostra);
    void OutProgSet(bool aggiungi, qint16 codice);
    void OutGridUpdate(int cosa, const QString& testo);
    void OutAskSave();
    bool OutSave();
    bool GuardiaOut() const;
    void OutEdit(const std::function<void(PaskOutputRec&)>& scrivi, int colonna);
    void ChkOutProg_Click(int i);
    // transfers
    int imposta_parametro() const;
    void controllo_progress(int passi);
    std::optional<QList<qint16>> Dispositivi_Pagina() const;
    std::optional<QList<qint16>> Dispositivi_Trasferimento();
    qint16 Linea() const;

    qint16 intInpNum = 0, intOutNum = 0, intInpSel = -1, intOutSel = -1;
    bool booEventsOn = false;
    bool rilettura_ = false;  // a download succeeded: its read-back pauses first
    int passi_ = 2;
    PaskNodoRec recNodoInp, recNodoOut;
    // What the last loads read whole: the area names, and the device on show on each page.
    bool areeLette_ = true, inpLetto_ = true, outLetto_ = true;
    void Esito_Letture() { Esito_Caricamento(areeLette_ && inpLetto_ && outLetto_); }
    std::array<qint16, 11> aOutProgCode{};
    QList<qint16> lstInpProg_;
};
