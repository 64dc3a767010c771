#pragma once
// The central-unit window of a wireless installation (line 0, node 0): its inputs and its outputs on two
// tabs, each with a grid and a detail panel for the selected row, saved into the installation database and
// moved to and from the panel with their names.

#include "families/pask/windows/FinestraPask.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmUnitaCPask : public FinestraPask {
    Q_OBJECT
public:
    FrmUnitaCPask();
    void Form_Activate() override;

    QLabel* LblVers;
    QTabWidget* SSTab1;
    QPushButton* CmdSalva;
    // inputs
    QTableWidget* GridIng;
    QGroupBox* PctInpProps;
    QLabel* LblInpCode;
    QLineEdit* TxtInpDesc;
    QComboBox* CmbInpProg;
    QCheckBox* ChkInpEsc;
    QCheckBox* ChkInpGong;
    QGroupBox* FraInpArea;
    QCheckBox* ChkInpAreaAll;
    std::array<QCheckBox*, 8> ChkInpAreaSel{};
    // outputs
    QTableWidget* GridOut;
    QGroupBox* PctOutProps;
    QLabel* LblOutCode;
    QLineEdit* TxtOutDesc;
    QGroupBox* FraOutProg;
    std::array<QCheckBox*, 16> ChkOutProg{};
    QGroupBox* FraOutArea;
    QCheckBox* ChkOutAreaAll;
    std::array<QCheckBox*, 8> ChkOutAreaSel{};
    QGroupBox* FraOutService;
    std::array<QRadioButton*, 2> OptOutService{};
    QGroupBox* FraOutStato;
    QComboBox* CmbOutStatoLevel;

    bool booInpChanged = false, booOutChanged = false;

protected:
    // Every edit of the pages, a typed description included, goes at once into the device's image: its
    // changed flags say what is not saved.
    bool Dati_Digitati() const override { return booInpChanged || booOutChanged; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    int Oggetto_Log() const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Mostra_Carico() override;
    void CmdEsci_Click() override;

private:
    void Carica_Immagini();
    // The images of the inputs' and of the outputs' page, each when asked.
    void Carica_Pagine(bool ingressi, bool uscite);
    void Aggiorna_Pagina(bool messaggio = true);
    void Riempi_GrigliaIng();
    void Riempi_GrigliaOut();
    void Chiedi_Salvataggio();
    void Salva() override;
    bool Salva_Ingressi();
    bool Salva_Uscite();
    // inputs
    void Visualizza_Ingresso(bool mostra);
    void Visualizza_SettoriIng(bool mostra, const QString& aree);
    QString Leggi_SettoriIng() const;
    // `modifica`: the operator chose the program (the options it excludes are cleared), not only shown.
    void Abilita_OpzioniIng(qint16 programma, bool modifica);
    void Aggiorna_CellaIng(int tipo, const QString& testo);
    void CmbInpProg_Click();
    void ChkInpOpzione_Click();
    void ChkInpAreaAll_Click();
    void ChkInpAreaSel_Click();
    void TxtInpDesc_Change();
    // outputs
    void Visualizza_Uscita();
    void Visualizza_SettoriOut(bool usabili, const QString& aree);
    QString Leggi_SettoriOut() const;
    void Abilita_ProgOut(int tipo);
    // False when a code to add finds no free slot (nothing stored).
    bool Aggiorna_ProgOut(bool aggiungi, qint16 codice);
    void Aggiorna_CellaOut(int tipo, const QString& testo);
    void ChkOutProg_Click(int k);
    void ChkOutAreaAll_Click();
    void ChkOutAreaSel_Click();
    void OptOutService_Click();
    void CmbOutStatoLevel_Click();
    void TxtOutDesc_Change();
    bool GuardiaIng() const;
    bool GuardiaOut() const;
    int Pagina() const;

    qint16 intInpNum = 0, intOutNum = 0, intInpSel = 0, intOutSel = 0;
    bool booEventsOn = false;
    bool ingressiLetti_ = true, usciteLette_ = true;  // each image's last load read it whole
    QList<qint16> lstInpProg_;
};
