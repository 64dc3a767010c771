#pragma once
// The frame of the Dorvo windows that program bus nodes (the central unit, a serial line): the Dorvo frame
// with the progress bar of their transfers, the status poll stopped while a transfer runs and armed again
// after it on the direct line, the Save button, the connection picture and the transfer menu at activation,
// and the texts of their transfers.

#include "families/dorvo/windows/FinestraDorvo.h"

class QProgressBar;

class FinestraNodiDorvo : public FinestraDorvo {
    Q_OBJECT
public:
    // `data`, `ora`: the objectNames of the date and clock captions, which differ between the windows.
    FinestraNodiDorvo(const QString& nome, int titolo, const char* data = "Label6", const char* ora = "Label18");
    void Form_Activate() override;

    QProgressBar* ProgressBar1;
    QPushButton* CmdSalva;
    QAction* MnuStampaPG;

protected:
    // The steps of the transfer about to run (the bar moves by one of them at each Avanza_Progress).
    virtual int Passi_Progress() const = 0;
    void Avanza_Progress() const;
    virtual void MnuStampaPG_Click() {}

    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Carico_Rifiutato() override;
    // Whether the last upload ended well (its page is then reloaded from the database).
    bool Carico_Riuscito_() const { return caricoRiuscito_; }
    bool Passi_Carico() override;
    // The window's own upload steps.
    virtual bool Passi_CaricoNodi() = 0;

private:
    void Fine_Progress();
    bool caricoRiuscito_ = false;
};
