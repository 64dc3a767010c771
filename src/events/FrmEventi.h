#pragma once
// The event window: the events archived for the selected installation, newest first, optionally limited to
// a confirmed date-and-time range, with the last upload's stamp; the upload of the panel's event memory,
// the text export, the deletion and the printout of the listed events.

#include "events/ArchivioEventi.h"
#include "link/EsitoTrasferimento.h"
#include "registry/MenuImpianto.h"

#include <memory>
#include <optional>

namespace eventi { struct ProfiloEventi; }

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class VistaPagine;
struct DatiImpianto;

class FrmEventi : public FinestraImpianto {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
public:
    FrmEventi();
    ~FrmEventi() override;

    void Form_Activate() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label17;
    QLabel* LblCentrale;
    QLabel* LblNome;
    QLabel* LblUCD;
    VistaPagine* Grid1;
    QWidget* PctSelezione;
    QCheckBox* ChkSel;
    QLabel* Label7;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label18;
    QLabel* Label19;
    QLineEdit* TxtDataInit;
    QLineEdit* TxtOraInit;
    QLineEdit* TxtDataEnd;
    QLineEdit* TxtOraEnd;
    QPushButton* CmdConferma;
    QPushButton* CmdEsci;
    QPushButton* CmdSelezione;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* LblDataAt;
    QProgressBar* ProgressBar1;
    QMenu* MnuTrasferimento;
    QAction* MnuCaricaD;
    QMenu* MnuFile;
    QAction* MnuSalva;
    QAction* MnuCancella;
    QAction* MnuStampa;

    // The list under the current filter, and the upload stamp.
    void DipVarEventi();
    // The filter in force: on only while the tick box is ticked and a range was confirmed.
    eventi::FiltroEventi Filtro() const;

    void MnuCaricaD_Click();
    void MnuSalva_Click();
    void MnuCancella_Click();
    void MnuStampa_Click();

protected:
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Etichette();
    void Imposta_GrigliaEventi();
    void CmdSelezione_Click();
    void ChkSel_Click();
    void CmdConferma_Click();
    // One step of the progress bar (by family), and the bar's arithmetic.
    void controllo_progress(int n);
    void Imposta_ProgressBar(double frazione, double peso);
    // The reading of the panel's memory, in the way the family's profile names: the parser's stamp, or
    // nothing after a failed request (`fallita` then holds its result), a refused reply or an archive whose
    // last event cannot be read (`fallita` empty).
    std::optional<QString> Carica_Una(const eventi::ProfiloEventi& profilo,
                                      std::optional<EsitoTrasferimento>& fallita);
    std::optional<QString> Carica_Blocchi(const eventi::ProfiloEventi& profilo,
                                          std::optional<EsitoTrasferimento>& fallita);
    std::optional<QString> Carica_Coppie(const eventi::ProfiloEventi& profilo,
                                         std::optional<EsitoTrasferimento>& fallita);

    qint16 vntSelezione = 0;
    bool rangeConfermato_ = false;
    eventi::FiltroEventi filtro_;  // the last confirmed range
    double valoreProgress_ = 0;
    std::shared_ptr<const DatiImpianto> dati_;  // the installation's keys, zones and users, read at load
};
