#pragma once
// The codes and keys window: the installation code and the panel access code of the operator's grade with the
// second-user switch (page 1), the codes and keys of the family or, for the wireless families, the users
// (page 2) and the Tuvio readers (page 3); their editing in memory, Save, the print menu and the transfers.
//
// Access codes are shown masked only and stay encrypted in the registry. A click on the installation code
// takes a new code (FrmLogin) and, with this installation's panel connected, sends it at once (FrmDnCodici);
// otherwise the code waits for Save, which carries it through the one unit of the installation-code change
// (CambioCodice.h) after a confirmation. Every grid refill closes the open edit panel, so no panel edits a
// row that is no longer the one shown.

#include "registry/MenuImpianto.h"
#include "shell/Descrittore.h"

#include <array>
#include <optional>
#include <vector>

namespace platform::printer { class PrintDocument; }

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmAttivatori : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmAttivatori();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QProgressBar* ProgressBar1;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QAction* MnuStampaPG;
    QAction* MnuStampaP;

    // Page 1
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    EtichettaCliccabile* LblCodiceImp;  // the installation code a codes download or Save carries
    EtichettaCliccabile* LblTeleGest;   // installer's code, masked
    EtichettaCliccabile* LblTeleS;      // monitoring code, masked
    QFrame* Picture2;
    QRadioButton* OptUtente2;
    QRadioButton* OptUtente2Dis;

    // Page 2: grids and edit panels
    QTableWidget* GridKeyKest;   // Kest, Lirnu, Tuvio
    QTableWidget* GridKeyDorvo;
    QTableWidget* GridKeyPask;
    QFrame* PctSceltaKey;        // Kest
    QCheckBox* ChkAbilKey;
    QLineEdit* TxtNomeU;
    QListWidget* LstChiavi;
    QFrame* PctKeyLirnu;
    QLabel* LblNomeULirnu;
    QLineEdit* TxtNomeULirnu;
    std::array<QCheckBox*, 8> ChkSetLirnu{};
    QFrame* PctKeyDorvo;
    QCheckBox* ChkAbilDorvo;
    QLineEdit* TxtNomeUDorvo;
    QLineEdit* TxtZona;
    std::array<QCheckBox*, 24> ChkSettore{};
    QPushButton* CmdAssKey;
    QPushButton* CmdNoAssKey;
    std::array<QRadioButton*, 6> OptLivello{};
    QCheckBox* ChkSceltaAR;
    QGroupBox* FraIns;
    std::array<QCheckBox*, 24> ChkAssIns{};
    QGroupBox* FraAbilKC;
    std::array<QRadioButton*, 2> OptCKAbil{};
    QFrame* PctKeyPask;
    QCheckBox* ChkUsrOn;
    QLineEdit* txtUsrNoun;
    QCheckBox* ChkUsrAreaAll;
    std::array<QCheckBox*, 8> ChkUsrAreaSel{};

    // Page 3: Tuvio readers
    QTableWidget* GridKeyDK;
    QFrame* PctKeyDKLirnu;
    QLabel* LblNomeDKLirnu;
    QLineEdit* TxtNomeDKLirnu;
    std::array<QCheckBox*, 8> ChkSetDKLirnu{};
    QGroupBox* BoxStatoDK;
    QCheckBox* ChkStatoDK;

    // Reloads the codes (registry row) and the records of the family; LblCodiceImp takes the selection's code.
    void DB_Attivatori();
    // Sets up the page of the current tab from the records.
    void Vis_Tab();
    void Vis_Date();
    void LblCodiceImp_Click();
    void LblTeleGest_Click();
    void LblTeleS_Click();
    void CmdAnnulla_Click();
    void MnuStampaP_Click();
    void MnuStampaPG_Click();
    // The caption of the current tab (the progress caption of its transfers).
    QString Didascalia_Tab() const;

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Condizione_Scarico() const override;
    int Condizione_Carico() const override;
    void Salva() override;
    Diritto Diritto_Salva() const override { return Diritto::SalvaCodici; }
    int Niente_DaTrasferire(bool scarico) const override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    int Testo_CaricoRiuscito() const override { return 144; }
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Mostra_Scarico(const QString& timbro) override;
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void Image1_Click() override;  // back to the window that opened this one, on its first page

private:
    void Codice_Click(bool installatore);
    void Crea_Pagina1();
    void Crea_Pagina2();
    void Crea_Pagina3();
    void Vis_Codici();
    void Etichette_Chiavi();
    void Imposta_Griglia(QTableWidget* g, const QStringList& titoli, const QList<int>& larghezze = {});
    void Riempi_Griglie();
    void Riempi_GridKeyDK();
    void Chiudi_Pannelli();
    void Nascondi_SceltaKey();
    QStringList Riga_Chiave(int i) const;
    QStringList Riga_UtentePask(int i) const;
    QStringList Riga_ChiaveDK(int i) const;
    void Scrivi_Cella(QTableWidget* g, int colonna, const QString& testo);
    void Griglia_Click(QTableWidget* g, int riga);
    void Apri_ChiaveKest(int i);
    void Apri_ChiaveLirnu(int i);
    void Apri_ChiaveDorvo(int i);
    void Apri_UtentePask(int i);
    void Apri_ChiaveDK(int i);
    void Regola_Settori(int k, bool lettore);
    void Regola_Livello(int opzione);
    void Imposta_AreeUtente(bool riempi, const QString& aree);
    QString Testo_AreeUtente() const;
    void Aree_Cambiate(bool tutte);
    bool Riga_Valida() const;
    bool Utente_Valido() const;
    bool Lettore_Valido() const;
    std::vector<platform::printer::PrintDocument> Componi_Stampa(bool tutto) const;
    void controllo_progress();
    void Riarma_Poll();
    // One upload request of the page: the reply, or nothing after a failure (strRispCarico keeps the result).
    std::optional<QByteArray> Carica(const QString& comando, const QString& didascalia, const QByteArray& parametro = {});
    bool Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia);
    // The keys and readers pages' steps as the model's part takes them.
    PassiAttivatori Passi_Pagina();

    double dblCoeffProgress = 1.0;
    bool booEventiAttivi = false;
    int intRigaSel = -1;           // the picked record of the open panel; -1 when no panel edits one
    QTableWidget* grigliaSel_ = nullptr;
    std::optional<QString> codiceNuovo_;  // an access code entered and not saved yet (in memory only)
    std::optional<bool> abilitaKC_;
};
