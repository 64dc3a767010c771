#pragma once
// The bus make-up of a Dorvo installation as its database records it: the serial lines, the node counts with
// the bus addresses of each kind, a concentrator's inputs and outputs, the further device counts; the
// bus-object dialog to add and remove objects; the printout of the summary.

#include "families/dorvo/windows/FinestraDorvo.h"

namespace platform::printer { class PrintDocument; }
class QGroupBox;
class QListWidget;
class QTabWidget;
class QTableWidget;

class FrmConfDorvo : public FinestraDorvo {
    Q_OBJECT
public:
    FrmConfDorvo();

    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* GridConf;
    QGroupBox* FraInd;
    QListWidget* LstInd;
    QLabel* LblTipoI;
    QLabel* LblTipoU;
    QLabel* Label4;
    QPushButton* CmdNuovo;
    QPushButton* CmdElimina;

    // The printed summary of installation `impianto` (its registry address in the header).
    static platform::printer::PrintDocument Componi_Stampa(const ImpiantoScelto& impianto, const QString& titolo,
                                                           const QString& sottotitolo);

protected:
    void MnuStampaP_Click() override;
    void Stato_Sessione(bool inLinea, bool suaInstallazione) override;

private:
    // The bus-object buttons: off in session, else as the operator's level allows.
    void Abilita_Oggetti(bool collegato);
    void Imposta_Griglia();
    void Display_Dati();
    void GridConf_Click(int riga, int colonna);
    void LstInd_Click();
    void Apri_Oggetti(bool nuovo);
};
