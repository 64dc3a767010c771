#pragma once
// The operator list: every operator of the registry in name order; a click opens the operator's card, the
// new-operator button an empty one. Level 1 also sees, in a panel, the Dorvo installations an operator is
// assigned to. The operator's code is never shown.

#include "shell/Finestra.h"

class QFrame;
class QListWidget;
class QPushButton;
class VistaElenco;

class FrmOper : public FinestraArchivi {
    Q_OBJECT
public:
    FrmOper();
    void Form_Activate() override;

    QFrame* Panel3D1;
    VistaElenco* GridOper;
    QPushButton* CmdNuovo;
    QFrame* Picture1;
    QLabel* LblIntestazione;
    QLabel* Label3;
    QLabel* Label4;
    QListWidget* lstCentrali;
    QPushButton* cmdEsci;
    QLabel* Label1;
    QLabel* LblDataAt;
    QLabel* Label2;
    QMenu* MnuDatiO;
    QAction* MnuImpiantiI;
    QAction* MnuImpiantiC;
    QAction* MnuInterventiE;
    QAction* MnuInterventiI;
    QAction* MnuStampaE;

    void Imposta_GrigliaOper();
    void DipVarOper();
    // The seven cells of the operator at the recordset's row.
    // The codes of the Dorvo installations that a ListaCentrali text assigns, each in its own slot.
    static void Mostra_CentraliOper(QListWidget* lista, const QString& listaCentrali);

    void GridOper_Click(int riga, int colonna);
    void CmdNuovo_Click();
    void CmdEsci_Click();
    void MnuStampaE_Click();
};
