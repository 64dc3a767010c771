#pragma once
// The operations-log window: the log in the grid `GridSis`, newest first, narrowed by the filter frame
// `FraSelezione`; delete, save as text and print of the entries the grid shows; the archive dialog
// `fraArchivi` (backup to a folder, restore from a set, by replacing all or by merge); the log-size panel
// `frmBackup`.

#include "archive/QuerySistema.h"
#include "shell/Finestra.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class VistaPagine;
class ListaUnita;
class ListaCartelle;
class ListaFile;
namespace platform::printer { class PrintDocument; }

// Own dictionary texts of the window (messages the original did not have).
namespace testiArchivio {
constexpr int kInsiemeRifiutato = 865;    // the set failed its checks: nothing was changed
constexpr int kOperatoriDiritti = 866;    // the set changes the rights of these operators
constexpr int kOperatoriConferma = 867;   // apply them? No keeps the current levels and codes
constexpr int kCodiciDaRidigitare = 868;  // access codes to type again on the installation cards
constexpr int kLimiteNonValido = 869;     // the typed limit is not a whole number 0 to 32767
constexpr int kSoloLivello1 = 870;        // only a level-1 operator changes the limit
constexpr int kNessunImpianto = 839;      // a backup with no installation chosen
constexpr int kClienteIgnoto = 840;       // a backup for a name no customer has
constexpr int kClienteSenzaImpianti = 852;  // a backup for a customer who owns no installation
constexpr int kVociDaCancellare = 853;    // the delete question: how many entries go
constexpr int kNomeFileMancante = 854;    // saving a full log needs the backup file's name
constexpr int kFuoriDalSet = 834;         // a replace-all deletes these installations the set lacks
constexpr int kCodiceGiaInUso = 791;      // these operators came without their code: another one has it
constexpr int kNuovoCodice = 793;         // a level-1 operator gives them a new code
constexpr int kTitoloFrase = 1023;        // the passphrase dialog's title
constexpr int kFrase = 1025;              // its first box
constexpr int kFraseConferma = 1029;      // its second box (a new passphrase)
constexpr int kFraseNuova = 984;          // what the passphrase of a new set is for
constexpr int kFraseApri = 988;           // what restoring without it means
constexpr int kFraseCorta = 992;          // a new passphrase needs kMinimoFrase characters
constexpr int kFrasiDiverse = 993;        // the two boxes differ
constexpr int kFraseErrata = 994;         // the passphrase does not open the set's key
constexpr int kCodiciNonRipristinati = 1000;  // restored without the set's access codes
constexpr int kSicurezzaFallita = 436;    // the safety copy could not be made or read back: nothing restored
}  // namespace testiArchivio

class FrmSistema : public FinestraArchivi {
    Q_OBJECT
public:
    FrmSistema();
    void Form_Activate() override;

protected:
    void showEvent(QShowEvent* e) override;

public:

    // Menus
    QMenu* MnuFile;
    QAction* MnuDisco;
    QAction* MnuRestoreS;
    QAction* MnuSalva;
    QAction* MnuCancella;
    QAction* MnuBackup;
    QAction* MnuStampaE;

    VistaPagine* GridSis;
    QLabel* Label13;
    QLabel* Label18;
    QLabel* LblDataAt;

    // Filter
    QGroupBox* FraSelezione;
    std::array<QCheckBox*, 4> ChkSel;
    std::array<QComboBox*, 3> CmbSel;
    QLineEdit* TxtDataInit;
    QLineEdit* TxtDataEnd;
    QLineEdit* TxtOraInit;
    QLineEdit* TxtOraEnd;
    QPushButton* CmdConferma;
    QWidget* PctSelezione;
    std::array<QCheckBox*, 4> ChkVisSel;
    QPushButton* CmdSelezione;

    // Archive dialog
    QGroupBox* fraArchivi;
    QLabel* Label1;
    ListaUnita* Drive1;
    ListaCartelle* Dir1;
    ListaFile* File1;
    QPushButton* cmdOK;
    QPushButton* cmdAnnulla;
    QGroupBox* Frame1;
    QRadioButton* optImpianto;
    QListWidget* lstImpianti;
    QRadioButton* optCliente;
    QComboBox* cboClienti;

    // Log-size panel
    QGroupBox* frmBackup;
    QLabel* Label2;
    QComboBox* cmbMassimo;
    QRadioButton* optCancella;
    QRadioButton* optSalva;
    ListaUnita* drvBackup;
    ListaCartelle* dirBackup;
    QLabel* Label3;
    QLineEdit* txtBackup;
    QPushButton* CmdApplica;
    QPushButton* cmdCancel;

    // The filter as the controls hold it now, and the one the grid shows.
    FiltroSistema Filtro_Corrente() const;
    const FiltroSistema& Filtro_Applicato() const { return filtroGriglia_; }

    // Refills the grid for the filter in force (the one confirmed last, or none).
    void DipVarSistema();
    void Annulla_Selezione();

    // The printout of the entries of `filtro`. Throws platform::PlatformError.
    static void Componi_StampaSistema(platform::printer::PrintDocument& doc, const FiltroSistema& filtro);

private:
    void Form_Load();
    // In a handler: the operator's level is `massimo` or lower, else a beep and the text that says why.
    bool Consenti_Livello(int massimo);
    void Imposta_GrigliaSistema();
    void ChkSel_Click(int i);
    void CmbSel_Click(int i);
    void CmdConferma_Click();
    void CmdSelezione_Click();

    void MnuCancella_Click();
    void MnuSalva_Click();
    void MnuStampa_Click();

    void MnuDisco_Click();
    void MnuRestoreS_Click();
    void Imposta_fraArchivi();
    void Azzera_Sfoglia();
    void Drive1_Change();
    void optImpianto_Click();
    void optCliente_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    int Motivo_SceltaVuota() const;
    void Backup();
    void Restore();
    void Messaggio_Errore(int numero, const QString& descrizione);

    void MnuBackup_Click();
    void cmbMassimo_Click();
    void Disabilita_Backup();
    void Abilita_Backup();
    void drvBackup_Change();
    void CmdApplica_Click();

    void Occupato(bool si);

    int intMascheraSel = 0;
    int intIdClienteSel = 0;
    int intIdOperatoreSel = 0;
    QDateTime vntInizioSel, vntFineSel;
    FiltroSistema filtroGriglia_;
    bool grigliaLetta_ = false;  // the last fill of the grid could read the entries of `filtroGriglia_`
    bool modoBackup_ = true;
};
