#pragma once
// The central-unit programming window of a Kest installation: five pages (zones, central-unit outputs,
// expansion outputs, buzzer and masking, inserters) filled once from the installation database, edited by
// click-and-choose lists and option buttons, saved back in one transaction, and moved to and from the panel
// as the one 80-character whole-panel block (download, then read-back).

#include "families/kest/windows/FinestraKest.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabWidget;

class FrmCentrale : public FinestraKest {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
    // Its records are edited by clicks: what they show differs from what was last read.
    bool Dati_Digitati() const override;
    QString Scelte() const;  // what a Save stores, as the pages show it
public:
    FrmCentrale();

    void Form_Activate() override;
    void Display_Menu();
    void DB_Centrale();
    void Salva() override;
    void Azzera_Selezione();

    QTabWidget* SSTab1;
    QString scelteLette_;  // what the pages showed once read (loaded, saved, uploaded)
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    // zones page
    std::array<QLabel*, 10> Label7;
    std::array<EtichettaCliccabile*, 10> LblTipoZone;
    std::array<QRadioButton*, 10> OptNAZone, OptNCZone, OptSettore1, OptSettore2;
    std::array<QCheckBox*, 10> ChkGong, ChkLuce;
    EtichettaCliccabile* LblRitZone;
    std::array<EtichettaCliccabile*, 2> LblAnd1, LblAnd2;
    QListWidget *LstZone, *LstAnd, *LstRitardo;
    // central-unit outputs
    QRadioButton *OptNA, *OptNB;
    QCheckBox *ChkSIIncendio, *ChkSabOFF, *ChkSEIncendio, *ChkPreAll, *ChkLuceCortesia;
    EtichettaCliccabile *LblInfoRele, *LblPost, *LblTC1, *LblTC2, *LblTCS, *LblTempoAll;
    QListWidget* LstRele;
    // expansion outputs
    QRadioButton *OptIS1, *OptOnU1, *OptIS2, *OptOnU2;
    QRadioButton *OptIS, *OptUTC, *OptS1A, *OptS2A, *OptImpulsiva, *OptMantenuta;
    QRadioButton *OptOnSistema, *OptUscitaTC, *OptUImpulso, *OptUManten;
    // buzzer and masking
    QRadioButton *OptBuzzer1, *OptBuzzer2, *OptBuzzer3, *OptBuzzer4, *OptMasking1, *OptMasking2;
    // inserters
    std::array<QGroupBox*, 4> FraInseritori;
    std::array<QRadioButton*, 4> OptTotale, OptIns1, OptIns2;

    // Window values behind the labels.
    QList<qint16> aTipoZone;
    QList<qint16> aZoneAnd;
    int intTempoAll = -1, intPost = 0, intInfoRele = 0, intTC1 = 0, intTC2 = 0, intTCS = 0;
    int intIndiceSel = 0, intGruppoAnd = 0, intTipoLista = 0;

protected:
    QString Colonna_Carico() const override { return QStringLiteral("UpCentrale"); }
    QString Colonna_Scarico() const override { return QStringLiteral("DownCentrale"); }
    void Voce_Propria(const QString& matrice, int indice) override;
    void Image1_Click() override;  // the next programming window opened without a menu shows its first page
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    int Oggetto_Log() const override { return 100; }
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;

private:
    void Costruisci_Zone(QWidget* pagina);
    void Costruisci_Uscite(QWidget* pagina);
    void Costruisci_Espansione(QWidget* pagina);
    void Costruisci_Buzzer(QWidget* pagina);
    void Costruisci_Inseritori(QWidget* pagina);
    void Etichette_Pagina();  // the page on show
    void Etichette_Pagina(int pagina);
    void Marca(QLabel* l, bool si);
    void Abilita_ZonaOpzioni(int k, int tipo);
    // editors
    void LblTipoZone_Click(int k);
    void LstZone_Click(int riga);
    void LblAnd_Click(int gruppo, int m);
    void LblAnd_DblClick(int gruppo);
    void LstAnd_Click(int riga);
    void LblRele_Click(int tipo);
    void LblRele_DblClick(int tipo);
    void LstRele_Click(int riga);
    void Interblocchi();
    void Stampa(bool tutte);
};
