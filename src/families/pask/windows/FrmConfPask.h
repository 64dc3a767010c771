#pragma once
// The configuration list of a wireless installation: how many devices of each class the installation holds,
// and on a click the devices of one class with their numbers and types. New and Delete open the object
// dialog, which adds or removes one device object.

#include "families/pask/windows/FinestraPask.h"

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
    bool Con_VoceStato() const override { return false; }

private:
    void Riempi_GrigliaConf();
    void GridConf_Click();
    void Abilita_Oggetti();
    void Apri_Oggetto(bool nuovo);
};
