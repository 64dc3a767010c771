#pragma once
// The bus-node presence list of a `Lirnu`/`Tuvio` installation: which inserters, keypads and remote units
// are fitted. Save writes the nodes' presence and the presence of their zones, auxiliary zones and outputs
// in one transaction; the list prints as stored.

#include "families/lirnu/windows/FinestraLirnu.h"

#include <vector>

class QTabWidget;
class QTableWidget;

class FrmConfLirnu : public FinestraLirnu {
    Q_OBJECT
public:
    FrmConfLirnu();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* Grid1;

protected:
    bool Image1_PrimaPagina() const override { return false; }
    bool Modificato() const override;
    void Salva() override;
    void MnuStampaP_Click() override;

private:
    void DipVarLirnu();
    void grid1_Click(int riga, int colonna);
    void Stampa_Conf(platform::printer::PrintDocument& doc);

    int nodi_ = 0;                 // rows shown (9, or 12 on "Lirni" and "Tuvio")
    std::vector<bool> caricati_;   // the presence as read
    bool caricato_ = false;
};

// The label of node n (1..4 inserters, 5..8 keypads, from 9 the remote units): its group word and number.
QString Etichetta_NodoLirnu(int n);
