#pragma once
// The AND-groups window of a bus installation: 32 ("Dorvmini") or 64 groups on two tabs, each pairing two
// zones of one type class; editing by picking zones from the class lists, saving every group, deleting the
// groups marked (a click on a group's number marks it, a second click unmarks it; the delete asks first), the
// transfer of the groups with the panel (a download is read back) and the printed list.

#include "programming/FinestraStrutture.h"

#include <QSet>
#include <memory>

class EtichettaCliccabile;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;

class FrmZoneAnd : public FinestraStrutture {
    Q_OBJECT
public:
    FrmZoneAnd();
    ~FrmZoneAnd() override;

    static constexpr int kPannelli = 64;

    QTabWidget* SSTab1;
    EtichettaCliccabile* Label8[kPannelli];      // group number of panel k
    EtichettaCliccabile* LblAnd[2 * kPannelli];  // zone A and zone B of panel k: 2k and 2k + 1
    QGroupBox* FraAnd;
    QListWidget* LstAllarme;  // the type classes
    QListWidget* LstAnd;      // the zones of the class
    QPushButton* CmdSalva;
    QPushButton* CmdElimina;

    int intNumGruppi = 64;
    int intGruppoAnd = 0;   // the group being edited, 0 none
    int intRigaSel = -1;    // the zone label last clicked
    int intClasseZona = 0;
    QSet<int> aGruppiSel;   // the group numbers marked for deletion

    bool Db_GruppiAnd();  // false after a failure (logged): Save and the download are refused
    void Selezione_Zona(int classe);
    void LblAnd_Click(int indice);
    void LblAnd_DblClick();
    void LstAnd_Click();
    void Label8_Click(int k);
    void Salva() override;
    void CmdElimina_Click();

protected:
    // The zone labels differ from what was last loaded or saved: the groups' edits are not stored.
    bool Dati_Digitati() const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Oggetto_Log() const override { return 617; }
    double Frazione_Passo() const override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;
    void MnuStampaP_Click() override;

private:
    int Gruppo_Pannello(int k) const;
    void Colora();  // every zone label by its state: edited, marked, plain
    void Riempi_Classi();
    QString Didascalia_Tab() const;
    QStringList Etichette() const;  // the zone labels' texts, in label order

    int rossoPannello_ = -1;  // the incomplete group a save stopped at
    QStringList memorizzate_;  // the zone labels as stored: loaded, or saved since
};
