#pragma once
// The central-unit window of a `Lirnu`/`Tuvio` installation: zones, outputs with the LPA boxes, and the
// options, on three tabs; the Save button writes them back to the installation database.

#include "families/lirnu/CentraleLirnu.h"
#include "shell/MenuImpianto.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmUnitaCLirnu : public FinestraProgrammazione {
    Q_OBJECT
public:
    FrmUnitaCLirnu();
    void Form_Activate() override;

    QLabel* LblCentrale;
    QLabel* LblNome;
    QLabel* Label10;
    QLabel* lblVers;
    QTabWidget* SSTab1;
    QTableWidget* GridIng;
    QGroupBox* frmTipol;
    std::array<QRadioButton*, 3> optTipol{};
    QTableWidget* GridOut;
    QGroupBox* FraLPA;
    std::array<QCheckBox*, 8> ChkLPA{};
    QGroupBox *FraBuzzer, *FraMask, *FraTipDK, *FraBlocco, *FraEsclusione, *FraActive, *FraAbilBuzzer, *FraProgOrario;
    QRadioButton *OptBuzzer1, *OptBuzzer2, *OptMasking1, *OptMasking2, *OptTipDk1, *OptTipDk2;
    QRadioButton *OptBlocco1, *OptBlocco2, *OptEsclusione1, *OptEsclusione2, *OptProgOrario1, *OptProgOrario2;
    QRadioButton *OptAbilBuzzer1, *OptAbilBuzzer2;
    std::array<QRadioButton*, 3> OptActive{};
    QPushButton* CmdSalva;
    QPushButton* CmdEsci;

    const CentraleLirnu& Dati() const { return c_; }

protected:
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    // Every page's transfers are logged under the page's caption, the options page included.
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Fine_Carico() override;

private:
    void Carica();
    void Visual_PaginaLirnu();
    void Riempi_GrigliaIngLirnu();
    void Riempi_GrigliaOutLirnu();
    void Mostra_Opzioni();
    void Leggi_Opzioni();
    void CmdSalva_Click();
    void CmdEsci_Click();
    bool Modificato();

    CentraleLirnu c_;
    OpzioniCentraleLirnu caricate_;
    qint16 lpaCaricato_ = 0;
    bool riempimento_ = false;
};
