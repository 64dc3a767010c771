#pragma once
// The communicator window of a wireless installation: network and dialling, the eight telephones with their
// alert modes and events, answering, line test and test call, the receiver code tables and the SMS texts.
// Edits stay in the window (controls, the working copies of the modem row, the telephone and SMS images
// and the input codes) until Save; the transfer menu moves the whole communicator block.

#include "families/pask/stores/ModemPask.h"

#include "families/FinestraComunicatore.h"
#include "families/pask/windows/FinestraPask.h"

#include <array>

class EtichettaCliccabile;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmTelModemPask : public FinestraComunicatore<FinestraPask>, public comunicatore::VisteCodici {
    Q_OBJECT
public:
    FrmTelModemPask();
    void Form_Activate() override;
    // Besides what was typed, a value picked from a list differs from what was last read.
    bool Dati_Digitati() const override;

    // page 0
    QCheckBox *ChkNetPSTN, *ChkNetGSM, *ChkPabxOn, *ChkIncCallPSTN, *ChkIncCallGSM;
    QGroupBox *FraNet, *FraPinCode, *FraNetMode, *FraOutCallFirst, *FraDialMode, *FraToneCheck, *FraPabx, *FraIncCall;
    QLineEdit* TxtPinCode;
    QComboBox *CmbNetMode, *CmbPabxPrefix;
    std::array<QRadioButton*, 2> OptOutCallFirst{}, OptDialMode{}, OptToneCheck{};
    EtichettaCliccabile *LblNetCountry, *LblDialWait, *LblIncCallRingPSTN, *LblIncCallRingGSM;
    QListWidget *LstNetCountry, *LstDialWait, *LstIncCallRingPSTN, *LstIncCallRingGSM;
    // page 1
    QGroupBox *FraTeleS, *P3DNum_telef, *FraAlertMode, *FraSegnala, *FraCallBack;
    std::array<QLabel*, 8> LabelTel{};
    std::array<EtichettaCliccabile*, 8> LblTelSG{};
    QLabel* Label30;
    QLineEdit* TxtNum_tel;
    std::array<QRadioButton*, 8> OptAlertMode{};
    std::array<QCheckBox*, 34> ChkEventi{};
    QCheckBox* ChkBackupTeleS;
    std::array<QRadioButton*, 3> OptCallBack{};
    // page 2
    EtichettaCliccabile* LblDialDelay;
    QListWidget* LstDialDelay;
    std::array<QRadioButton*, 2> OptAnswerCheck{}, OptCallByState{};
    // page 3
    std::array<QRadioButton*, 3> OptTestLineMode{}, OptTestCallMode{};
    EtichettaCliccabile *LblTestCallLoop, *LblTestCallHour;
    QListWidget *LstTestCallLoop, *LstTestCallHour;
    QGroupBox* FraTestCallPhone;
    std::array<QCheckBox*, 8> ChkTestCallPhone{};
    // page 4
    std::array<QTableWidget*, 7> GridProto{};
    // page 5
    QListWidget* LstSms;
    QLineEdit* TxtSms;
    QLabel* LblSms;
    QPushButton* CmdSmsOk;
    // Under the pages whose edits stay in the database: the download sends the panel's own block there.
    QLabel* LblNonInviato;

    const PaskModemRec& Modem() const { return recModem; }

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    QProgressBar* Barra_Trasferimento() const override { return ProgressBar1; }
    double& Peso_Trasferimento() override { return StatoSequenza().dblCoeffProgress; }
    void Inizio_Trasferimento(bool scarico) override;
    void Fine_Trasferimento(bool scarico, bool fallito) override;
    int Oggetto_Log() const override { return 350; }
    QString Avviso_Scarico() const override;
    // The registry's stamps, as the page shows them when it opens: the frame's own download stamp names no
    // column of this window.
    void Mostra_Carico() override { Mostra_Date(); }
    void Mostra_Scarico(const QString&) override { Mostra_Date(); }

private:
    QWidget* Pagina_Rete();
    QWidget* Pagina_Telefoni();
    QWidget* Pagina_Risposta();
    QWidget* Pagina_Test();
    QWidget* Pagina_Protocolli();
    QWidget* Pagina_Sms();

    void DB_Modem();
    void Display_Menu() override;
    void Mostra_Date();
    void Pagina_Lasciata() override { Chiudi_Griglie(); }
    void Nascondi_Liste();
    void Lista(EtichettaCliccabile* l, QListWidget* lst, const QString& vuoto, bool conVuoto);

    // telephones
    void LblTelSG_Click(int i, bool pannello);
    void OptAlertMode_Click(int k);
    void ChkEventi_Click(int j);
    void Abilita_Eventi(int modo);
    void Abilita_BackupTeleS();
    void SetCallBack();
    // network and test call
    void CmbNetMode_Click();
    void OptTestCallMode_Click();
    void Abilita_TestCallPhone(bool acceso);
    // code tables
    bool Verifica_C200B() const;
    QString Riga_CodiceEvento(int j) const;
    void CmdTabelle_Click();
    void OptProto_Click(int i);
    void Riempi_GrigliaCodiciEvento();
    void Riempi_GrigliaCodiciZona();
    void CmdConferma_Click();
    void CmdProto_Click();
    // SMS
    void LstSms_Click();
    void CmdSmsOk_Click();

    void Salva() override;
    void Passo() { Passo_Progress(0.25); }

    PaskModemRec recModem;
    // What Save takes from the value labels the pick lists fill, as shown; as last read (a load, a save).
    QList<int> Valori_Scelti() const;
    QList<int> valoriLetti_;
    qint16 intNumZoneCodici = 0;
    bool booCaricato = false;
    bool booModoAttivo = true;
    qint16 intTabellaCodici = 0;
    qint16 intProtocollo = 0;
    int intRigaSel = 0;      // telephone shown
    int rigaCodice_ = -1;    // event row being typed
};

// The 30-character name of an SMS text by its kind (blanks for an unknown one).
QString Nome_Sms(int codice);
