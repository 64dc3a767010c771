#pragma once
// The live status of a wireless installation: its areas, the alarm memory and the states of its inputs as
// the last status upload stored them; the areas armed and disarmed, the inputs included and excluded.

#include "families/pask/windows/FinestraPask.h"

#include <array>

class QCheckBox;
class QTabWidget;
class QTableWidget;

class FrmStatoPask : public FinestraPask {
    Q_OBJECT
public:
    FrmStatoPask();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    std::array<QCheckBox*, 8> ChkAreaSel{};
    std::array<QLabel*, 8> LblAreaSel{};
    QCheckBox* ChkAreaAll;
    QPushButton* CmdSendArea;
    QPushButton* CmdRecvArea;
    QTableWidget* Grid1;
    QTableWidget* Grid2;
    QTableWidget* Grid3;
    QPushButton* Escludi;
    QPushButton* Commuta;
    QPushButton* TestBattery;
    QAction* MnuCaricaD;

    void CmdSendArea_Click() { Gestisci_ComandoAree(true); }
    void CmdRecvArea_Click() { Gestisci_ComandoAree(false); }
    void Escludi_Click();
    void MnuCaricaD_Click();

protected:
    void PctConn_Click() override;
    bool eventFilter(QObject* o, QEvent* e) override;  // Enter in the inputs grid marks as a click does

private:
    const QString& Codice() const { return Impianto().strCodiceImp; }
    void DisplayStatoPask();
    void Azzera_Aree();
    void Visualizza_Aree();
    void Riempi_GrigliaMemoria();
    void Riempi_GrigliaIngressi();
    void Riempi_GrigliaServizio();
    void Segna(QTableWidget* g, int riga, int colonna);
    bool UploadSettori();
    bool UploadZone();
    void UploadStatoImpiantoPask();
    void Gestisci_ComandoAree(bool arma);
    void DownloadAree(bool arma);
    void DownloadEsclusioni();
    // A successful status upload: stamped, logged, and `testo` in the status panel.
    void Timbra_Stato(const QString& testo);
    void controllo_progress(int k);

    bool booActivated = false;
};
