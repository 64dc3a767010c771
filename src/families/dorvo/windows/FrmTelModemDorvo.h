#pragma once
// The communicator window of a Dorvo installation: six pages (dialler, numbers, voice messages and answer
// check, test calls, receiver protocol with its report-code tables, channels), the save of the working copy,
// the transfers of the numbers, of the communicator block and of the "C200B" code tables, and the printout.

#include "families/FinestraComunicatore.h"
#include "families/dorvo/stores/DatiTelModemDorvo.h"
#include "families/dorvo/windows/FinestraDorvo.h"

#include <array>

class EtichettaCliccabile;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTableWidget;
namespace platform::printer { class PrintDocument; }

class FrmTelModemDorvo : public FinestraComunicatore<FinestraDorvo>, public comunicatore::VisteCodici {
    Q_OBJECT
public:
    FrmTelModemDorvo();
    void Form_Activate() override;
    // Besides what was typed, what Save would store differs from what was last read: a pick, a choice, a
    // class, a code.
    bool Dati_Digitati() const override;

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    QProgressBar* Barra_Trasferimento() const override { return ProgressBar1; }
    double& Peso_Trasferimento() override { return StatoSequenza().dblCoeffProgress; }
    void Inizio_Trasferimento(bool scarico) override;
    void Fine_Trasferimento(bool scarico, bool fallito) override;
    void Carico_Rifiutato() override;
    int Oggetto_Log() const override;
    int Testo_CaricoRiuscito() const override;
    int Pagina_Trasferimento() const override;
    QString Avviso_Scarico() const override;
    void MnuStampaP_Click() override;

private:
    // Building the pages.
    QWidget* Pagina_Combinatore();
    QWidget* Pagina_Telefoni();
    QWidget* Pagina_Vocale();
    QWidget* Pagina_Test();
    QWidget* Pagina_Protocollo();
    QWidget* Pagina_Canali();

    // Loading and the page display.
    void DB_Modem();
    void Mostra_Numeri();
    std::array<QString, 6> Numeri_Mostrati() const;
    void Rileggi_Blocco();
    void Display_Menu() override;
    void Etichette_Telefoni();
    void Etichette_Test();
    void Riempi_Canali();
    void Pagina_Lasciata() override { Chiudi_Griglie(); }

    // Numbers.
    void LblTelSG_Click(int i);
    bool Numero_Idoneo(int i) const;
    void Aggiorna_Ciclica(bool azzera);

    // Pick lists.
    void Nascondi_Liste();

    // Protocol and code tables.
    void LblProto_Click();
    void LstProto_Click();
    void CmdTabelle_Click();
    void OptProto_Click(int indice);
    void Riempi_GrigliaCodici();
    void Riempi_GrigliaCodiciZona();
    void Grid2_Click(int riga);
    void CmdConferma_Click();
    void GridProto_Click(int scheda, int riga);
    void CmdProto_Click();

    // Channels.
    void Grid1_Click(int riga, int colonna);
    void LstEvento_Click();

    // Save.
    void Salva() override;
    QVariantMap Stato_Impostazioni() const;
    QVariantMap Colonne_Modificate() const;

    // Transfers.
    bool Esegui_Passi(bool carico);
    void Passo_Progress();
    void MnuCaricaP_Click();
    void MnuScaricaP_Click();
    QString Didascalia_Blocco() const;

    // The printed communicator programming of the selection: the page `pagina` (1..6) or, with 0, every page.
    // Reads the database; the code table printed follows the table open in the window.
    platform::printer::PrintDocument Componi_Stampa(int pagina) const;
    void Stampa_Proto(platform::printer::PrintDocument& doc) const;

public:
    QProgressBar* ProgressBar1;
    QAction* MnuStampaPG;
    QAction* MnuCaricaP;
    QAction* MnuScaricaP;

    // Page 1.
    EtichettaCliccabile *LblReteT, *LblTempoR, *LblPausa, *LblSquilli;
    QListWidget *LstReteT, *LstTempoR, *LstPausa, *LstRisponditore;
    QRadioButton *OptDecadica, *OptDTMF, *OptCoAttivo, *OptCoDisattivo, *OptRingAt, *OptRingDis;
    // Page 2.
    std::array<EtichettaCliccabile*, 6> LblTelSG{};
    QGroupBox *FraTeleS, *FraTeleG, *FraTrasmis, *FraSegnala;
    QWidget* P3DNum_telef;
    QLabel* Label30;
    QLineEdit* TxtNum_tel;
    QRadioButton *OptVocale, *OptNumerico, *OptModem;
    std::array<QCheckBox*, 8> ChkClasse{};  // ChkSabotaggio .. ChkGuasto
    // Page 3.
    EtichettaCliccabile *LblMesVocali, *LblCicli;
    QListWidget *LstVocale, *LstControllo;
    QRadioButton *OptAttVocale, *OptDisVocale, *OptAttControllo, *OptDisControllo;
    // Page 4.
    QRadioButton *OptAttLinea, *OptDisLinea, *OptOnLinea, *Opt24HLinea;
    QRadioButton *OptAttCiclico, *OptDisCiclico, *OptOnCiclico, *Opt24HCiclico;
    EtichettaCliccabile* LblChiamata;
    QListWidget* LstIntervallo;
    QGroupBox* fraCiclica;
    std::array<QCheckBox*, 6> chkCiclica{};
    // Page 5.
    EtichettaCliccabile* LblProto;
    QLabel* LblTTF;
    QListWidget* LstProto;
    QGroupBox* fraBackup;
    QRadioButton *optBackup, *optNoBackup;
    std::array<QTableWidget*, 6> GridProto{};
    // Page 6.
    QTableWidget* Grid1;
    QListWidget* LstEvento;

private:
    CaricoModemDorvo caricato_;
    QVariantMap statoCaricato_;   // the settings as the load showed them
    bool caricoRiuscito_ = false;
    bool codici_ = false;         // the running transfer is the code tables'
    bool passoFallito_ = false;
    bool numeriInviati_ = false;  // a numbers download went through: its read-back is running
    // The block of the upload under way.
    enum class BloccoDorvo { Modem, Numeri, Codici };
    BloccoDorvo bloccoCarico_ = BloccoDorvo::Modem;
    std::array<QString, 6> numeriLetti_;  // the number labels as the last load showed them

    qint16 intProtocollo = 0;
    qint16 intRete = 0;
    qint16 intMaxTelefoni = 6;
    qint16 intRigheZone = 0;
    qint16 intTabZone = 0;
    qint16 intTabellaCodici = 0;  // 0 none, 1 general (Grid2), 2 per zone (SSTab2)
    qint16 intRigaSel = 0;        // the number edited; the row of the code entry
    qint16 intRigaCodiceSel = -1;
    bool booModificaCanali = false;
    bool tabelleAperte_ = false;
};
