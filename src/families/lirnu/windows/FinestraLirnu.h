#pragma once
// The frame of the three `Lirnu`/`Tuvio` windows (central unit, bus nodes, presence list): the programming
// window's frame with their header, the status entry `MnuStatoI`, the print entries, the Save and exit
// buttons, the menus captioned and gated by the operator's level, and the question before changed records
// are left behind by any road out of the window.

#include "registry/FinestraProgrammazione.h"

#include <functional>

namespace platform::printer { class PrintDocument; }

class QGridLayout;
class QHBoxLayout;
class QProgressBar;
class QTabWidget;
class QPushButton;

// Adds maximum x fraction x coefficient to a progress bar that has not passed its maximum, never beyond it.
void Avanza_ProgressBar(QProgressBar* barra, double frazione, double coefficiente);

class FinestraLirnu : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override;  // CmdEsci, by the name the window gives it
public:
    FinestraLirnu(const QString& nome, const QString& titolo);

    void Form_Activate() override;

    QLabel* LblCentrale;
    QLabel* LblNome;
    QLabel* LblDataAt;
    QAction* MnuStatoI;
    QAction* MnuStampaP;
    QAction* MnuStampaPG;
    QPushButton* CmdSalva;
    QPushButton* CmdEsci;
    // Shown while a transfer of the page runs.
    QProgressBar* ProgressBar1;
    // The progress weight: 0.5 from the start of a download to the end of its read-back, else 1.0.
    double dblCoeffProgress = 1.0;
    // One step of the page's transfer: 1/Passi_Progress() of the bar, halved during a download.
    void controllo_progress();
    void Imposta_ProgressBar(double frazione, double coefficiente);

protected:
    // The header grid (code, model, customer, date, clock and, with their caption labels' names, the last
    // upload and download (none: no transfer dates), already in the window; rows below 3 are free for the
    // window's own labels.
    QGridLayout* Crea_Testata(const char* etichettaData, const char* etichettaOra, const char* etichettaCarico,
                              const char* etichettaScarico);
    // Captions of the frame, the menus captioned and gated, the buttons row placed (call at the end of the
    // loading, when the window's own entries exist).
    void Imposta_Menu();
    QHBoxLayout* RigaPulsanti() const { return pulsanti_; }
    // LblUCD and LblUSD from the registry columns (`carico`, `scarico`) of the selection, each emptied first.
    void Mostra_Date(const char* carico, const char* scarico, const QString& procedura);
    // Selects the tab of intPagina (a page number another window left, outside these tabs, counts as the
    // nearest tab); intPagina follows the tab. Returns the tab.
    int Attiva_Scheda(QTabWidget* schede);
    // The check mark of the page entries `matrice`_1 to _3 on entry `pagina`.
    void Segna_Pagina(const QString& matrice, int pagina);
    // The window holds changes the operator has not saved. Every edit of these windows, typing into their
    // panels' boxes included, goes at once into its record: the records against those loaded say it.
    virtual bool Modificato() const { return false; }
    bool Dati_Digitati() const override { return Modificato(); }
    // An installation-menu entry of this window itself (a page of its own).
    virtual void Voce_Propria(const QString& matrice, int indice) { (void)matrice; (void)indice; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    void Image1_Click() override;
    // `Image1` of a programming window brings the previous one back on its first page.
    virtual bool Image1_PrimaPagina() const { return true; }
    // The steps of the page's upload: the start, two for each request, the end.
    virtual int Passi_Progress() const { return 4; }
    void Inizio_Carico() override;
    void Mostra_Carico() override;  // the last step of a successful upload
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    virtual void MnuStampaP_Click() {}
    virtual void MnuStampaPG_Click() {}
    // A report: the print dialog, the page header with the window's caption and `sottotitolo` (none when
    // empty), then `corpo`. Failures go to the error log as `procedura`.
    void Stampa_Report(const QString& procedura, const QString& sottotitolo,
                       const std::function<void(platform::printer::PrintDocument&)>& corpo);

private:
    QHBoxLayout* pulsanti_;
};

// A dictionary text without its blanks.
QString Tl(int id);
