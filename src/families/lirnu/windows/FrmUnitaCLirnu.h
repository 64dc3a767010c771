#pragma once
// The central-unit window of a `Lirnu`/`Tuvio` installation: zones with their edit panel, outputs with the
// output panel and the LPA boxes, and the options, on three tabs; the Save button writes them back to the
// installation database, the transfer menu moves the page on show, the print menu prints it.

#include "families/lirnu/stores/CentraleLirnu.h"
#include "families/lirnu/windows/EditoriLirnu.h"
#include "families/lirnu/windows/FinestraLirnu.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class FrmUnitaCLirnu : public FinestraLirnu {
    Q_OBJECT
public:
    FrmUnitaCLirnu();
    void Form_Activate() override;

    QLabel* Label10;
    QLabel* lblVers;
    QTabWidget* SSTab1;
    QTableWidget* GridIng;
    PannelloZonaLirnu* Picture5;
    QGroupBox* frmTipol;
    std::array<QRadioButton*, 3> optTipol{};
    QTableWidget* GridOut;
    PannelloUscitaLirnu* Picture4;
    QGroupBox* FraLPA;
    std::array<QCheckBox*, 8> ChkLPA{};
    QGroupBox *FraBuzzer, *FraMask, *FraTipDK, *FraBlocco, *FraEsclusione, *FraActive, *FraAbilBuzzer, *FraProgOrario;
    QRadioButton *OptBuzzer1, *OptBuzzer2, *OptMasking1, *OptMasking2, *OptTipDk1, *OptTipDk2;
    QRadioButton *OptBlocco1, *OptBlocco2, *OptEsclusione1, *OptEsclusione2, *OptProgOrario1, *OptProgOrario2;
    QRadioButton *OptAbilBuzzer1, *OptAbilBuzzer2;
    std::array<QRadioButton*, 3> OptActive{};

    const CentraleLirnu& Dati() const { return c_; }

protected:
    void Voce_Propria(const QString& matrice, int indice) override;
    // Every page's transfers are logged under the page's caption, the options page included.
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Fine_Carico() override;
    bool Modificato() const override;
    void Salva() override;
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Carica();
    void Visual_PaginaLirnu();
    void Riempi_GrigliaIngLirnu();
    void Riempi_GrigliaOutLirnu();
    void Mostra_Opzioni();
    void Leggi_Opzioni(OpzioniCentraleLirnu& o) const;
    void Stampa_Pagina(platform::printer::PrintDocument& doc, int tab);

    AmbitoLirnu ambito_;
    CentraleLirnu c_;
    CentraleLirnu caricato_;  // as read: what the question before leaving compares with
    bool riempimento_ = false;
};
