#pragma once
// The live status of a Dorvo installation: armed sectors, zones in alarm or tamper, open and excluded zones,
// the remote-controlled outputs and the battery test, each on its page; the commands that arm sectors,
// switch outputs and include or exclude zones; the upload of the page shown and its printout.

#include "families/dorvo/stores/StatoDorvo.h"
#include "families/dorvo/windows/FinestraDorvo.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QTabWidget;
class QTableWidget;

class FrmStatoDorvo : public FinestraDorvo, public MostraStatoDorvo {
    Q_OBJECT
public:
    FrmStatoDorvo();

    void Form_Activate() override;
    // The page shown and the status date, drawn again from the databases (no panel traffic).
    Q_INVOKABLE void DisplayStatoDorvo();

    QTabWidget* SSTab1;
    std::array<QCheckBox*, 24> AttivaSettore;
    std::array<QLabel*, 24> NomeSettore;
    QPushButton* CmdTotale;
    QPushButton* Attiva;
    QTableWidget* Grid1 = nullptr;
    QTableWidget* Grid2 = nullptr;
    QGroupBox* FraSectIng;
    std::array<QCheckBox*, 24> ChkSetIng;
    QPushButton* Escludi;
    QTableWidget* Grid3 = nullptr;
    QLabel* LblNessunaUscita = nullptr;  // says why the outputs page lists nothing
    QPushButton* Commuta;
    QTableWidget* Grid4 = nullptr;
    QPushButton* TestBattery;
    QProgressBar* ProgressBar1;
    QAction* MnuStatoI;
    QAction* MnuCaricaD;

protected:
    void MnuStampaP_Click() override;
    void PctConn_Click() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Attiva_Click();
    void CmdTotale_Click();
    void Commuta_Click();
    void Escludi_Click();
    void TestBattery_Click();
    void MnuCaricaD_Click();
    void ChkSetIng_Click();
    void Griglia_Click(QTableWidget* griglia, int riga, int colonna);

    void UploadStatoImpiantoDorvo();
    bool Upload_Pagina(int pagina);
    void Stampa_DataStato();          // the stored status date in LblUCD
    // A successful status upload: stamped, logged, and `testo` in the status panel (the opening upload says the
    // window is ready, the menu's names what it moved).
    void Timbra_Stato(const QString& testo);
    bool Imposta_Pagina(int pagina);  // the page's grid layout; false when its sector names could not be read (logged)
    void Riempi_Pagina(int pagina);
    void DispVarSettori();
    void DispVarAllarmi();
    void DispVarZone();
    void DispVarUscite();
    // The marked points and their labels; false (said) for a cell that names no point or, for a restricted
    // operator, a point outside his slice; nothing when the store could not be read (logged).
    std::optional<bool> Punti_Marcati(QTableWidget* griglia, int colonnaMarca, std::vector<PuntoStato>& punti,
                                      QStringList& bersagli);
    void Comando_Nodi(QTableWidget* griglia, int colonnaMarca, const QString& comando, const QString& didascalia, int progresso);
    PresentazioneStato Presentazione() override;
    void controllo_progress(int n);
    void Fine_Progress();
    bool Limitato() const;  // the operator works within a sector slice

    bool booStatoCaricato = false;
    quint32 lngSettoriIng = 0;
    qint16 intSettoriInseriti = 0;
    int intProgresso = 3;  // the procedure the bar follows (controllo_progress)
    double dblCoeffProgress = 1.0;
};
