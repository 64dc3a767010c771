#pragma once
// The status window of a Kest installation: the stored status of the panel (arming state, ten zones,
// fourteen outputs, five faults) as last parsed into the installation database, a fresh status upload, and
// the remote commands: zone inclusion, arming, output reset, battery test, walk test and output tests.

#include "families/kest/windows/FinestraKest.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QWidget;

class FrmStatoIm : public FinestraKest {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
    // The command buttons follow the session and, in it, the operator's right, as the activation does.
    void Stato_Sessione(bool inLinea, bool suaInstallazione) override;
public:
    FrmStatoIm();

    void Form_Activate() override;
    void Display_Stato();
    void Display_Uscite();
    void MnuCaricaD_Click();
    void CmdApplica_Click();
    void CmdAttiva_Click();
    void LstAttiva_Click(int riga);
    void PAttivato_Click();
    void CmdReset_Click();
    void CmdTestB_Click();
    void MnuIniziaTZ_Click();
    void P3DTest_Click(int indice);

    std::array<QLabel*, 10> LblNZona, LblTipo;
    std::array<QRadioButton*, 10> OptAllarme, OptManomis, OptAperta;
    std::array<QCheckBox*, 10> ChkInclusa;
    std::array<QLabel*, 14> LblOut;
    std::array<QRadioButton*, 14> OptRiposo;
    QRadioButton *OptEEProm, *OptBus, *OptFus, *OptBat, *Opt220;
    QPushButton* CmdAttiva;
    QListWidget* LstAttiva;
    QPushButton* PAttivato;
    QWidget* PctTest;
    std::array<QLabel*, 14> LblTestOut;  // LblTestOut(1..14) at 0..13
    std::array<QPushButton*, 14> P3DTest;
    QPushButton *CmdApplica, *CmdReset, *CmdTestB, *CmdEsci;
    QAction* MnuCaricaD;
    QAction* MnuIniziaTZ;
    int intAttInviato = 0;
    // The arming chosen in the list and not sent yet ("" none): the panel shows it as a choice to send, not
    // as a state, until it is sent or cancelled; a status repaint that finds the panel still disarmed keeps it.
    QString sceltaDaInviare_;

protected:
    QString Colonna_Carico() const override { return QStringLiteral("UpStatoImp"); }
    void MnuStampaP_Click() override;

private:
    void Nascondi_Voci();
    void Abilita_MenuLivello();
    void Dis_Menu_Attivato();
    void Ab_Menu_Attivato();
    // The status upload; true when it was read and stored.
    bool Carica_Stato(bool finestra);
    // An upload in session: true when the session is with this installation (else a beep and text 107).
    bool Consentito();
    // The walk test and its outputs: the command right, and the installer's levels (1 and 2).
    bool Prova_Consentita();
    // The status read back after a command and stored; false when it failed.
    bool Rileggi_Stato();
    // The log entry `azione` of the window's installation and customer, to be written later: it keeps no
    // pointer to the window (a command's entry is written also when the window was left while it waited).
    std::function<void()> Voce_Log(int azione) const;
    // The end of a command: the failure text of a command (219) or of a reply request (218).
    void Fallito(bool richiesta);
    QByteArray Leggi_Stato(bool* ok);
    void Colora(QWidget* w, const QColor& c, bool daInviare = false);
    void Mostra_Scelta();
    bool attivata_ = false;
    QList<QPair<QPointer<QWidget>, bool>> bloccati_;
};
