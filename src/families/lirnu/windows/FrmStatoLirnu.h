#pragma once
// The live status of a `Lirnu`/`Tuvio` installation on four pages: zones with the sector frame, alarms,
// diagnostics and, on "Tuvio", the panel clock. While a session is up every activation reads the whole status
// into the installation database; the pages show what is stored. Sector arming, zone inclusion and the clock
// download are sent from here and read back.

#include "families/lirnu/stores/StatoLirnu.h"
#include "registry/FinestraProgrammazione.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

class FrmStatoLirnu : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
public:
    FrmStatoLirnu();
    void Form_Activate() override;
    // The page in front and the status date, drawn again from the databases.
    void DisplayStatoLirnu();

    QTabWidget* SSTab1;
    QTableWidget* Grid2;
    QPushButton* Escludi;
    QGroupBox* Frame1;
    std::array<QCheckBox*, 8> AttivaSettore{};
    std::array<QLabel*, 8> NomeSettore{};
    QPushButton* Attiva;
    QPushButton* CmdTotale;
    QTableWidget* Grid1;
    QTableWidget *Grid3, *Grid4, *Grid5, *Grid6;
    std::array<QLineEdit*, 6> TxtClock{};
    std::array<QLabel*, 6> lblClock{};
    QPushButton* cmdClockUpdate;
    QPushButton* cmdClockDownLoad;
    QProgressBar* ProgressBar1;
    QAction* MnuStatoI;
    QAction* MnuCaricaD;
    QPushButton* CmdEsci;

protected:
    void PctConn_Click() override;

private:
    void UploadStatoImpiantoLirnu();
    bool Upload_Zone();
    bool Upload_Pagina(int pagina);
    void MnuCaricaD_Click();
    void Stampa_DataStato();
    void Imposta_FrameSettori();
    void DispVarSettori();
    void Imposta_GrigliaZone();
    void DispVarZone();
    void Abilita_Trasferimento_Stato();
    void Imposta_GrigliaAllarmi();
    void DispVarAllarmi();
    void Imposta_GrigliaDiagnostica();
    void DispVarDiagnostica();
    void CmdTotale_Click();
    void Attiva_Click();
    void DownloadSettori();
    // A command on the frame's road (Esegui_Comando) with the window's progress bar: `registra` (the log
    // entry) and `rilettura` once the panel took it, the entry written even when the read-back fails; true
    // once it was read back.
    bool Invia_Comando(Diritto diritto, const QString& comando, const QByteArray& payload, const QString& didascalia,
                       const std::function<bool()>& rilettura, const std::function<void()>& registra);
    void Grid2_Click(int riga, int colonna);
    void Escludi_Click();
    void DownloadEsclusioni();
    void cmdClockUpdate_Click();
    void DownloadClock();
    void Mostra_Orologio(const lirnu::CampiOrologio& campi);
    void TxtClock_Change(int campo);
    PresentazioneStato Presentazione();
    const QString& Codice() const { return Impianto().strCodiceImp; }
    void controllo_progress();
    void Fine_Progress();

    int intMaxSettori = 3;
    bool booTuvio = false;
    bool booOrologioAttivo = false;
    double dblCoeffProgress = 1.0;
    // Requested inclusion of each row of Zone in stored order (1 included), and the key of the listed rows.
    std::array<int, lirnu::kZoneStato> aInclusa{};
    std::array<QString, lirnu::kZoneStato> aChiaveZona{};
};
