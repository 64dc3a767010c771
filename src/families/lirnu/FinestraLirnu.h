#pragma once
// The frame of the three `Lirnu`/`Tuvio` windows (central unit, bus nodes, presence list): the programming
// window's frame with their header, the status entry `MnuStatoI`, the print entries, the Save and exit
// buttons, the menus captioned and gated by the operator's level, and the question before changed records
// are left behind by any road out of the window.

#include "shell/MenuImpianto.h"

#include <functional>

namespace platform::printer { class PrintDocument; }

class QGridLayout;
class QHBoxLayout;
class QPushButton;

class FinestraLirnu : public FinestraProgrammazione {
    Q_OBJECT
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
    // The window holds changes the operator has not saved.
    virtual bool Modificato() const { return false; }
    // True when the window may be left: nothing changed, or the operator agreed to drop the changes.
    bool Lascia();
    // An installation-menu entry of this window itself (a page of its own).
    virtual void Voce_Propria(const QString& matrice, int indice) { (void)matrice; (void)indice; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    void MnuArchivio_Click(const QString& voce) override;
    void Image1_Click() override;
    // `Image1` of a programming window brings the previous one back on its first page.
    virtual bool Image1_PrimaPagina() const { return true; }
    virtual void CmdSalva_Click() {}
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
