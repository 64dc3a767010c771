#pragma once
// The communicator programming of a Kest installation on five pages: line settings, the six telephone
// numbers with their transmission and event classes, voice messages and answer check, test calls, and the
// reporting protocol with its code tables and the priority of the event classes. Edits stay in the window
// until Save; the transfers move the telephone block (page 2) or the communicator block (the other pages).

#include "families/FinestraComunicatore.h"
#include "families/kest/stores/ComunicatoreKest.h"
#include "families/kest/windows/FinestraKest.h"

#include <array>
#include <functional>

class EtichettaCliccabile;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmTelModem : public FinestraComunicatore<FinestraKest> {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmTelModem();
    void Form_Activate() override;
    void Display_Menu() override;

    // page 1
    EtichettaCliccabile *LblReteT, *LblTempoR, *LblPausa;
    QListWidget *LstReteT, *LstTempoR, *LstPausa;
    QGroupBox *FraSelezione, *FraControlloT, *FraAscoltoA;
    QRadioButton *OptDecadica, *OptDTMF, *OptCoAttivo, *OptCoDisattivo, *OptAsAttivo, *OptAsDisattivo;
    // page 2
    QGroupBox *FraTeleS, *FraTeleG, *P3DNum_telef, *FraTrasmis, *FraSegnala;
    std::array<EtichettaCliccabile*, 6> LblTelSG{};
    std::array<QLabel*, 6> LblTitoloTel{};  // Label21, Label23, Label24, Label26, Label25, Label28
    QLineEdit* TxtNum_tel;
    QLabel* Label30;
    QRadioButton *OptVocale, *OptNumerico, *OptModem;
    std::array<QCheckBox*, 8> ChkClasse{};  // ChkSabotaggio .. ChkGuasto
    // page 3
    QGroupBox *FraVocale, *FraCtrRisp;
    QRadioButton *OptAttVocale, *OptDisVocale, *OptAttControllo, *OptDisControllo;
    EtichettaCliccabile *LblMesVocali, *LblCicli;
    QListWidget *LstVocale, *LstControllo;
    // page 4
    QGroupBox *FraTestLinea, *FraTestChiamata;
    QRadioButton *OptAttLinea, *OptDisLinea, *Opt24HLinea, *OptOnLinea;
    QRadioButton *OptAttCiclico, *OptDisCiclico, *Opt24HCiclico, *OptOnCiclico;
    EtichettaCliccabile* LblChiamata;
    QListWidget* LstIntervallo;
    // page 5
    EtichettaCliccabile *LblProto, *LblTTF;
    QListWidget *LstProto, *LstTTF, *LstEvento;
    QPushButton *CmdTabelle, *CmdConferma;
    QGroupBox *FraCodici, *FraSelCodice, *FraTarvik;
    std::array<QLabel*, 10> LblCodici{};
    std::array<EtichettaCliccabile*, 10> LblNCodici{};
    std::array<EtichettaCliccabile*, 16> LblCoTarvik{};
    QLabel *LblIdCentro, *LblIdPer;
    QLineEdit* TxtSelCodice;
    QTableWidget* Grid1;

    const kest::ComunicatoreKest& Dati() const { return c_; }
    // Besides what was typed, the programming differs from what was last read: a pick, a choice, a class.
    bool Dati_Digitati() const override;

protected:
    QString Colonna_Carico() const override;
    QString Colonna_Scarico() const override;
    void Voce_Propria(const QString& matrice, int indice) override;
    QString Avviso_Scarico() const override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override { return SSTab1 ? SSTab1->currentIndex() : 0; }
    QProgressBar* Barra_Trasferimento() const override { return ProgressBar1; }
    double& Peso_Trasferimento() override { return dblCoeffProgress; }
    void Inizio_Trasferimento(bool scarico) override;
    bool Passi_Carico() override;
    bool Rileggi_Blocco(bool telefoni);
    void Fine_Trasferimento(bool scarico, bool fallito) override;
    bool Passi_Scarico() override;
    int Testo_CaricoRiuscito() const override;
    void Carico_Rifiutato() override { numeriInviati_ = false; }
    // The page on show, or every page in tab order, from the installation database.
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;

private:
    QWidget* Pagina_Linea();
    QWidget* Pagina_Telefoni();
    QWidget* Pagina_Vocale();
    QWidget* Pagina_Test();
    QWidget* Pagina_Protocollo();
    void Testi_Pagina();
    void DB_Modem();
    void Mostra_Dati();
    void Seleziona_Numero(int i, bool pannello);
    void Abilita_Vocale();
    void Apri_Lista(EtichettaCliccabile* etichetta, QListWidget* lista, const QStringList& voci,
                    const std::function<void(int)>& scegli);
    void Nascondi_Liste();
    void CmdTabelle_Click();
    void Codice_Click(int i, bool tarvik);
    void CmdConferma_Click();
    void Riempi_GrigliaPriorita();
    void Grid1_Click(int riga, int colonna);
    void LstEvento_Click(int riga);
    void Salva() override;
    bool Telefoni() const { return SSTab1->currentIndex() == 1; }

    kest::ComunicatoreKest c_;
    kest::ComunicatoreKest letto_;  // as the database last gave it (a load, a save, an upload)
    bool numeriInviati_ = false;  // a numbers download went through: its read-back is running
    bool riempimento_ = false;  // the window fills its controls: their handlers write nothing back
    int intNumTelefoni = 6;
    int intRigaSel = 0;
    int codiceSel_ = -1;      // the code row being typed, -1 none
    bool tarvikSel_ = false;
};
