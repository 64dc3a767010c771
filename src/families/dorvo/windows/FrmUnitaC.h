#pragma once
// The central unit of a Dorvo installation (node 0 of line 0): its 8 zones and 11 outputs on two tabs, each
// a grid with an editing panel; Save writes them back, the transfer menu moves the page on show to and from
// the panel (the zones with their per-zone report codes), the print menu prints the page or both.

#include "families/dorvo/windows/EditoriDorvo.h"
#include "families/dorvo/windows/FinestraNodiDorvo.h"

class QTabWidget;
class QTableWidget;

class FrmUnitaC : public FinestraNodiDorvo {
    Q_OBJECT
public:
    FrmUnitaC();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* GridIng;
    QTableWidget* GridOut;
    EditorZonaDorvo* Picture5;
    EditorUscitaDorvo* Picture4;
    QLabel* LblVers;

    const NodoDorvo& Dati() const { return nodo_; }
    // The pending edits of the zones' page and of the outputs' page, each its own: Save ends both, an upload
    // of a page its own alone.
    bool booModificatoIng = false, booModificatoOut = false;

protected:
    // Every edit of a zone or an output, a typed name included, goes at once into its record.
    bool Dati_Digitati() const override { return booModificatoIng || booModificatoOut; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    int Passi_Progress() const override;
    bool Passi_CaricoNodi() override;
    bool Passi_Scarico() override;
    void Fine_Carico() override;
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;
    void Salva() override;

private:
    // The central node read from the database: its zones, its outputs, or both.
    void DB_Centrale(bool zone = true, bool uscite = true);
    void Visual_Pagina();
    void Vis_Date();
    void Riga_Griglia(QTableWidget* g, int indice);
    void Stampa(bool tutte);

    NodoDorvo nodo_;
};
