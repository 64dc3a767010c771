#pragma once
// The configuration list of a wireless installation: how many devices of each class the installation holds,
// and on a click the devices of one class with their numbers and types. It reads only.

#include "families/pask/FinestraPask.h"

class QGroupBox;
class QListWidget;
class QTableWidget;

class FrmConfPask : public FinestraPask {
    Q_OBJECT
public:
    FrmConfPask();
    void Form_Activate() override;

    QTableWidget* GridConf;
    QGroupBox* FraInd;
    QListWidget* LstInd;
    QLabel* LblCentraleDesc;
    QPushButton* CmdNuovo;
    QPushButton* CmdElimina;

protected:
    void MenuImpianto_Click(const QString& matrice, int indice) override;

private:
    void Riempi_GrigliaConf();
    void GridConf_Click();
};
