#pragma once
// The operator card: one operator's row of the table Operator, shown, created, changed and deleted. Tab 0
// holds the data (number, code, name, telephone, address), tab 1 the rights (level, enabled, the Dorvo
// installations and their sectors), which only level 1 may change. The code is never shown: the card holds
// its salted hash and shows that one is set.

#include "shell/Finestra.h"

#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QFrame;

// The number proposed for a new operator, given the numbers in use (the placeholder -1 is not one): the
// highest free number below the highest in use, else the highest plus 1; 1 when no operator has a number
// above 0.
qint64 Proponi_NumeroOperatore(const QList<qint64>& numeri);

class FrmDatiO : public FinestraArchivi {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmDatiO();
    void Form_Activate() override;
    // The card of a new operator: its activation proposes a number and asks the code first. Before the
    // activation (the operator list's CmdNuovo opens the card so).
    void Apri_Nuovo() { booNuovo_ = true; }

    QTabWidget* SSTab1;
    QLabel* Label1;
    QLabel* lblNumOpe;
    QLabel* Label4;
    QLineEdit* TxtLogin;
    QLabel* Label2;
    QLineEdit* txtNome;
    QLabel* Label3;
    QLineEdit* txtTelefono;
    QLabel* Label7;
    QPlainTextEdit* txtIndirizzo;
    QLabel* Label5;
    QPushButton* lblLivello;
    QLabel* Lblmessaggio;
    QCheckBox* chkAbilitato;
    QCheckBox* chkAssociazione;
    QPushButton* cmdAssociaC;
    QFrame* Picture1;
    QLabel* Label6;
    QListWidget* lstCentrali;
    QPushButton* cmdSelSettori;
    QFrame* Picture2;
    QGroupBox* FraSectIng;
    std::array<QCheckBox*, 24> ChkSetIng;
    QPushButton* CmdAssIng;
    QPushButton* CmdNoAssIng;
    QPushButton* cmdConferma;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QPushButton* CmdElimina;
    QPushButton* CmdNuovo;
    QLabel* Label8;
    QLabel* LblDataAt;
    QLabel* Label9;
    QMenu* mnuDatiO;
    QAction* MnuImpiantiI;
    QAction* MnuImpiantiC;
    QAction* MnuInterventiE;
    QAction* MnuInterventiI;
    QAction* MnuStampaP;

    // The operator code in its stored form ("" when none is set). The code dialog sets it.
    const QString& Login() const { return strLogin_; }
    void Imposta_Login(const QString& memorizzato);

    // Working state of the rights tab.
    QString strListaCentraliOper;
    QStringList aSettoriOper;  // one 8-character slice per entry of aCentraliDorvo
    int intCentraleSel = -1;
    // The sectors in use of the listed installation whose slice is shown: its own count, which leaves the
    // selected installation's as it was.
    qint16 intSettoriLista = 0;

    // Event handlers (the controls' signals call them; tests may too).
    void CmdSalva_Click();
    void CmdElimina_Click();
    void TxtLogin_Click();
    void lblLivello_Click();
    void CmdNuovo_Click();
    void chkAssociazione_Click();
    void cmdAssociaC_Click();
    void lstCentrali_Click(int indice);
    void cmdSelSettori_Click();
    void CmdAssIng_Click();
    void CmdNoAssIng_Click();
    void CmdConferma_Click();
    void CmdAnnulla_Click();
    void MnuStampaP_Click();

    void Gestisci_Settori();
    void Visualizza_Settori(const QString& strCodImpLista);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Form_Load();
    // In a handler of the operators' rights (level 1's): else four beeps and text 456.
    bool Consenti_Gestione();
    void Mostra_Livello(const QString& livello);
    void Proponi_Numero();
    QString Lista_Centrali() const;  // the ListaCentrali text of the list as it stands
    void Elenco_Operatore(const QString& modo);
    int Esegui_Dialogo(class DialogoModale& dialogo);

    QString strLogin_;
    bool booNuovo_ = false;  // in add mode until the new operator's code is accepted
    std::vector<bool> aSettoriModificati_;  // slices confirmed in the sector panel since the card loaded
};
