#pragma once
// One serial line (bus line 1 to 3) of a Dorvo installation: its configuration counts, its keypads and its
// concentrators with their zones and outputs, on three pages. A keypad or a concentrator is picked from its
// page's list and edited in memory; Save writes what is selected, the transfer menu moves the selected node
// (or every node of the line when none is) to and from the panel, the print menu prints the page or the
// whole line.

#include "families/dorvo/windows/EditoriDorvo.h"
#include "families/dorvo/windows/FinestraNodiDorvo.h"

#include <optional>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The line the window showed last on an installation (a window that sets strSeriale to "0" sends it back
// there): a part of the installation's object.
struct SerialeSelStato {
    qint16 intSerialeSel = 1;
};
inline qint16& intSerialeSel(StatoImpianto& stato) { return stato.Parte<SerialeSelStato>().intSerialeSel; }

class FrmSeriale : public FinestraNodiDorvo {
    Q_OBJECT
public:
    FrmSeriale();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* GridConf;
    // keypads
    QPushButton* PctTastiera;
    QListWidget* LstIndK;
    QLabel* LblIndK;
    QGroupBox* FraTastiere;
    QLabel* LblVersK;
    PannelloSettori* FraSettori;
    QGroupBox* FraBuzzer;
    QRadioButton *OptGong, *OptNoGong, *OptEnt, *OptNoEnt, *OptAuto, *OptNoAuto;
    // concentrators
    QPushButton* PctConc;
    QListWidget* LstIndConc;
    QLabel* LblIndC;
    QLabel *Label7, *Label8;
    QTableWidget* GridIng;
    QTableWidget* GridOut;
    EditorZonaDorvo* Picture4;
    EditorUscitaDorvo* Picture5;
    QGroupBox* FraProprieta;
    QLabel *LblVers, *LblTotIng, *LblTotOut;
    QCheckBox* ChkContAccessi;

    const NodoDorvo& Dati() const { return nodo_; }
    qint32 lngSettoriTastiera = 0;
    // The pending edits of the keypad shown and of the concentrator shown, each page its own: a save ends
    // both (it writes both nodes), a drop at a node change, the node closed or an upload of its page ends its
    // page's alone.
    bool booModificatoTast = false, booModificatoConc = false;
    QString strConcSel, strTastieraSel;

protected:
    // Every edit of a node, a typed name included, goes at once into its records: the nodes' pending edits
    // are what is not saved.
    bool Dati_Digitati() const override { return booModificatoTast || booModificatoConc; }
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    void Image1_Click() override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    // A node page without a chosen node: its transfers take every node of the line.
    bool Tutti_INodi() const;
    int Passi_Progress() const override;
    void Inizio_Carico() override;
    void Inizio_Scarico() override;
    bool Passi_CaricoNodi() override;
    bool Passi_Scarico() override;
    void Fine_Carico() override;
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;
    void Salva() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int Linea() const;
    void Visual_Pagina();
    void VisDate();
    void Db_Config();
    void PctConc_Click();
    void PctTastiera_Click();
    void LstIndConc_Click(const QString& voce);
    void LstIndK_Click(const QString& voce);
    void LblIndC_Click();
    void LblIndK_Click();
    // Offers to save before the node whose edits `modificato` marks is left; a No drops them.
    void SalvaDati(bool& modificato);
    bool Resta_SulNodo(QListWidget* elenco, bool modificato);
    void Db_Concentratori();
    void Riempi_Griglie();
    void Db_Tastiere();
    void Riga_Griglia(QTableWidget* g, int indice);
    void Stampa(bool tutta);

    NodoDorvo nodo_;
    // The concentrator and the keypad shown were read whole (true with none shown): Save needs both.
    bool concLetto_ = true;
    bool tastieraLetta_ = true;
};
