#pragma once
// The inserter and partialiser window of a bus installation: on tab 0 the inserters of a chosen line with
// their sectors, on tab 1 its partialisers with their type, their sectors and the inserter each is associated
// with (an associated inserter takes the union of its partialisers' sectors and leaves the inserter list); the
// save, the transfer of every line's inserters and partialisers with the panel (a download is read back and
// stamps every line and kind it sent) and the printout of the tab shown.

#include "programming/FinestraStrutture.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The choice kept between two openings of the window on one installation (the partialisers' line survives
// a reload): a part of the installation's object.
struct ParzInseStato {
    QString strNodoIns, strNodoParz;  // node of the selected inserter (24..31) or partialiser (32..35); "" none
    qint16 intSerialeIns = 0;         // line chosen on the inserter tab; 0 none (reset at every load)
    qint16 intSerialeParz = 0;        // line chosen on the partialiser tab
    void reset() { *this = ParzInseStato(); }
};
inline ParzInseStato& StatoParzInse(StatoImpianto& stato) { return stato.Parte<ParzInseStato>(); }

class FrmParzInse : public FinestraStrutture {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmParzInse();
    ~FrmParzInse() override;

    QPushButton* CmdSeriale[4];  // 1 to 3
    QTabWidget* SSTab1;
    QListWidget* LstIndI;
    QListWidget* LstIndP;
    EtichettaCliccabile* LblIndI;
    EtichettaCliccabile* LblIndP;
    QGroupBox* FraProI;
    QGroupBox* FraProP;
    QGroupBox* FraSectI;
    QGroupBox* FraSectP;
    QCheckBox* ChkSectI[24];
    QCheckBox* ChkSectP[24];
    QPushButton* CmdAssIns;
    QPushButton* CmdNoAssIns;
    QGroupBox* FraMask;
    QCheckBox* ChkMask;
    QLabel* LblVersI;
    QLabel* LblVersP;
    QRadioButton* OptTipo[2];
    QTableWidget* Grid1;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;

    qint32 lngSettoriIns = 0;
    qint32 lngSettoriParz = 0;
    qint32 lngSettoriParzOld = 0;
    int intAssInsOld = 0;
    int intMarcheAssIns = 0;
    bool booModificato = false;

    void CmdSeriale_Click(int linea);
    void LstIndI_Click();
    void LstIndP_Click();
    void LblIndI_Click();
    void LblIndP_Click();
    void SSTab1_Click();
    void grid1_Click(int riga);
    void CmdAssIns_Click(bool tutti);
    void Salva() override;
    void Aggiorna_Pagina();
    // Offers to save the object shown; a No drops its edits. True when the save asked for failed: the caller
    // then stays on the object, its edits on view.
    bool SalvaDati();
    void ScriviData(int linea);

protected:
    // The edits of the object shown (its sector boxes, its type, its inserter's mark) live in the controls
    // until a Save: they are what is not saved.
    bool Dati_Digitati() const override { return booModificato; }
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Oggetto_Log() const override { return 190; }
    int Pagina_Trasferimento() const override;
    double Frazione_Passo() const override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;
    void Timbra_Scaricati(const QString& codice) override;
    void MnuStampaP_Click() override;

private:
    int Massimo() const;
    void Db_Inse();
    void Db_Parz();
    void DipVarAssIns();
    // The mask of a row of boxes over the installation's sectors; the bits above them kept from `base`.
    qint32 Maschera(QCheckBox* const* caselle, qint32 base) const;
    void Imposta_Caselle(QCheckBox* const* caselle, qint32 maschera, bool abilitate);
    void ChkSectP_Click(int indice);
    int tabMostrato_ = 0;  // the tab whose object a tab change leaves

};
