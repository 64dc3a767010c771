#pragma once
// The frame of the full-size wireless windows (central unit, live status, configuration list): the
// programming-window frame with the header of the installation, the menus of a wireless installation, the
// print entries (which print nothing), the exit button `CmdEsci` to the installation card, the progress bar
// of the transfers and the window caption in capitals.

#include "registry/FinestraProgrammazione.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QProgressBar;
class QTableWidget;
class QPushButton;

class FinestraPask : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override;  // CmdEsci, by the name the window gives it
public:
    // `titolo`: the caption's text id; with `etichettaCarico` the last upload joins the header under it.
    FinestraPask(const QString& nome, int titolo, const char* etichettaCarico = nullptr);

    QAction* MnuStampaP;
    QAction* MnuStampaPG;
    QAction* MnuStatoI = nullptr;  // the live-status entry of the installation data menu
    QPushButton* CmdEsci;
    QProgressBar* ProgressBar1;

protected:
    // The menus captioned and shaped for the installation; entries whose window is not in this build
    // disabled. Windows call it at the end of their loading, when their own entries exist. `gating`: the
    // grade rules of the installation menus apply (the live-status window's pass).
    void Imposta_Menu(bool gating = false);
    // The configuration list is the one wireless window without the live-status entry.
    virtual bool Con_VoceStato() const { return true; }
    QHBoxLayout* RigaPulsanti() const { return pulsanti_; }
    // On activation: with a session whose installation is known, the connected picture, and the transfer
    // menu enabled only for this installation's session; else the picture without a session and no menu.
    void Regola_Attivazione();
    virtual void CmdEsci_Click();
    // The wireless models' differences, for the window's installation.
    bool Pasq() const;
    int Programmi_InUso() const;  // the output program slots of its model
    // Its session is open (the transfer menu's condition).
    bool Sessione_Mia() const;
    // The status poll armed again after a transfer of the window, on the direct line.
    void Riarma_PollPask() const;
    // One progress step of `frazione` of the bar, half of it while a download and its read-back run.
    void Passo_Progress(double frazione);
    // The bar hidden and emptied, the weight back to 1.
    void Azzera_Progress();

private:
    QHBoxLayout* pulsanti_;
};

// The five-column grid of a wireless page (one selected row, not editable), with its column widths in twips.
QTableWidget* Griglia_Pask(QWidget* padre, const char* nome, std::initializer_list<int> larghezze);
// The grid's rows from tab-separated texts; one row of empty cells when there is none; the first row current.
void Riempi_GrigliaPask(QTableWidget* griglia, const QStringList& righe);
// The save of a page's image when `cambiato`: only at operator level 3 or lower, the window disabled while the
// store writes; a failed write keeps the edits and their flag, and says so. Logged with the object text
// `oggetto` for the window's installation. True when nothing was left to save.
bool Salva_ImmaginePask(FinestraPask* finestra, bool& cambiato, int oggetto, const std::function<bool()>& scrivi);
