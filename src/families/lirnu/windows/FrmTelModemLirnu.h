#pragma once
// The communicator programming of a Lirnu or Tuvio installation on six pages: dialler, telephone numbers with
// their kind and event classes, responder and installer access, line test and test call, the reporting
// protocol with its receiver code tables, and the channels and priorities of the event classes. Edits stay in
// the window until Save; the transfers move the installation database's blocks, never the window's edits.

#include "families/FinestraComunicatore.h"
#include "families/lirnu/stores/ComunicatoreLirnu.h"
#include "registry/FinestraProgrammazione.h"

#include <array>
#include <optional>

class EtichettaCliccabile;
namespace platform::printer { class PrintDocument; }
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmTelModemLirnu : public FinestraComunicatore<FinestraProgrammazione>, public comunicatore::VisteCodici {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmTelModemLirnu();
    void Form_Activate() override;
    void Display_Menu() override;

    QProgressBar* ProgressBar1;
    QAction *MnuCaricaP, *MnuScaricaP, *MnuCaricaTel, *MnuScaricaTel, *MnuStampaP, *MnuStampaPG;
    // page 1: dialler
    QLabel *Label35, *LblReteT;
    EtichettaCliccabile *LblTempoR, *LblSquilli;
    QListWidget *LstTempoR, *LstRisponditore;
    QGroupBox *FraSelezione, *FraControlloT, *FraVocale, *FraNum, *FraModem, *fraSaltoSegr, *fraCommunicator, *FraRisponditore;
    QRadioButton *OptDTMF, *OptDecadica, *OptCoAttivo, *OptCoDisattivo, *OptRingAt, *OptRingDis, *optCommAND, *optCommOR;
    std::array<QRadioButton*, 2> OptAttBlV{}, OptAttBlN{}, OptAttBlM{}, optSaltosegr{};
    // what the panel's configuration reported (Tuvio 1.2): remote management, telephone access, sectors off
    std::array<QCheckBox*, 3> chkTipoX{};
    std::array<QLabel*, 3> lblTipoX{};
    // page 2: numbers
    QGroupBox *FraTeleG, *P3DNum_telef, *FraTrasmis, *FraSegnala;
    std::array<EtichettaCliccabile*, 6> LblTelSG{};
    QLineEdit* TxtNum_tel;
    QRadioButton *OptVocale, *OptNumerico, *OptModem;
    std::array<QCheckBox*, lirnu::kClassi> ChkClasse{};  // in the order of lirnu::kColonneClassi
    // page 3: responder check and installer access
    QGroupBox *FraCtrRisp, *FraInst;
    QRadioButton *OptAttControllo, *OptDisControllo, *OptAtInst, *OptDisInst;
    // page 4: line test and periodic test call
    QGroupBox *FraTestLinea, *fraNewCentrali, *FraTestChiamata;
    QRadioButton *OptAttLinea, *OptDisLinea, *Opt24HLinea, *OptOnLinea;
    QRadioButton *optDisattiva, *opt24H, *optORSett, *optANDSett;
    QCheckBox* chkManomissione;
    QRadioButton *OptAttCiclico, *OptDisCiclico, *Opt24HCiclico, *OptOnCiclico;
    QRadioButton *optDisattivaC, *opt24HC, *optORSettC, *optANDSettC;
    EtichettaCliccabile *LblChiamata, *LblOraSinc;
    QListWidget *LstIntervallo, *LstOraSinc;
    // page 5: protocol and code tables
    EtichettaCliccabile* LblProto;
    QListWidget* LstProto;
    QCheckBox *chkParita, *chkEsteso;
    // the per-zone codes, one tab per zone class
    std::array<QTableWidget*, lirnu::kSchedeZone> GridProto{};
    // page 6: channels and priorities
    QTableWidget *Grid1, *GrdPriori;
    QListWidget *LstEvento, *LstPriorita;

    const lirnu::ComunicatoreLirnu& Dati() const { return c_; }
    bool Caricato() const { return caricato_; }
    // Besides what was typed, the programming differs from what was last read: a pick, a choice, a class.
    bool Dati_Digitati() const override;
    // The code view open on the protocol page (0 none, 1 general codes, 2 per-zone codes) and the class tab.
    int intVistaCodici = 0;
    int intSchedaZone = 0;
    // 0.5 from the start of a download to the end of its read-back, else 1.
    double dblCoeffProgress = 1.0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    QString Avviso_Scarico() const override;
    QProgressBar* Barra_Trasferimento() const override { return ProgressBar1; }
    double& Peso_Trasferimento() override { return dblCoeffProgress; }
    void Inizio_Trasferimento(bool scarico) override;
    void Fine_Trasferimento(bool scarico, bool fallito) override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;

private:
    enum class Blocco { Pagina, Codici, Telefono };
    QWidget* Pagina_Combinatore();
    QWidget* Pagina_Telefoni();
    QWidget* Pagina_Risponditore();
    QWidget* Pagina_Test();
    QWidget* Pagina_Protocollo();
    QWidget* Pagina_Canali();
    std::optional<lirnu::ComunicatoreLirnu> Leggi_Registrato();
    void DB_Modem();
    void Rileggi_Blocco();
    void Mostra_Dati();
    void Leggi_Controlli();
    void Pagina_Lasciata() override;
    void Seleziona_Numero(int i);
    void Nascondi_Liste();
    void CmdTabelle_Click();
    void Regole_Protocollo();
    void OptProto_Click(int indice);
    void Imposta_GrigliaCodiciGenerali();
    void Riempi_GrigliaCodiciGenerali();
    void Imposta_GrigliaCodiciZona();
    void Riempi_GrigliaCodiciZona();
    void Riempi_VistaCodici();
    void Grid2_Click(int riga, int colonna);
    void CmdConferma_Click();
    void GridProto_Click(int indice, int riga, int colonna);
    void CmdProto_Click();
    void Mostra_TipoX();
    void MnuStampaP_Click();
    void MnuStampaPG_Click();
    void Stampa_Pagina(platform::printer::PrintDocument& doc, int pagina) const;
    void Imposta_ProgressBar(double frazione, double coefficiente);
    void controllo_progress();
    void controllo_progressTel();
    void controllo_progressP();
    void Passo_Progress();
    void Riempi_Canali();
    void Salva() override;
    void Trasferisci(Blocco b, bool scarico);
    bool Carica_Codici();
    bool Scarica_Codici();
    bool Telefoni() const;
    // The window's installation is a Tuvio.
    bool Tuvio() const { return Impianto().strTipoCentrale == QLatin1String("Tuvio"); }

    lirnu::ComunicatoreLirnu c_;
    bool caricato_ = false;
    lirnu::ComunicatoreLirnu letto_;  // as the database last gave it (a load, a save, an upload)
    bool riempimento_ = false;
    int intTotTelefoni = 6;
    int intNumSel = 0;
    Blocco blocco_ = Blocco::Pagina;
    // The upload under way: its block (Telefono for the numbers) and its one number (-1 all six).
    Blocco bloccoCarico_ = Blocco::Pagina;
    int numeroCarico_ = -1;
    int intRigaSel = -1;     // the general code typed into, or the per-zone grid
    int bancoSel_ = -1;      // the bank of the general code typed into (1, 2)
    int colonnaSel_ = -1;    // the column of the per-zone code typed into (2 bank 1, 3 bank 2)
};
