#pragma once
// The frame of the full-size programming windows (the Dorvo windows, as families/dorvo/windows/FinestraDorvo.h names
// it, and the sectors window of the bus and wireless panels): the programming-window frame with the header,
// the menu captions, shapes and grade gating the installation's family gives, the print entry `MnuStampaP`,
// the exit button `CmdEsci` to the installation card and the window caption in capitals.

#include "registry/FinestraProgrammazione.h"

class QPushButton;

class FinestraIntera : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override;  // CmdEsci, by the name the window gives it
public:
    // `titolo`: the caption's text id; `etichettaData`, `etichettaOra`, `etichettaCarico`: the names of the
    // caption labels of the date, the clock and the last upload (none: the window shows no upload date).
    FinestraIntera(const QString& nome, int titolo, const char* etichettaData, const char* etichettaOra,
                   const char* etichettaCarico = nullptr);

    QAction* MnuStampaP;
    QPushButton* CmdEsci;

protected:
    // The menus captioned, shaped and, with `gating`, gated by the grade rules; entries whose window is not
    // in this build disabled. Windows call it at the end of their loading, when their own entries exist.
    void Imposta_Menu(bool gating = true);
    // The buttons row at the bottom, with CmdEsci last.
    class QHBoxLayout* RigaPulsanti() const { return pulsanti_; }
    virtual void MnuStampaP_Click() {}
    virtual void CmdEsci_Click();

private:
    QHBoxLayout* pulsanti_;
};
