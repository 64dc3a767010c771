#pragma once
// The installation list: every installation the logged-in operator may see, ordered by code or by customer;
// a click on a row makes it the current selection and opens the installation card; the new-installation
// button starts a new installation through the card. The second tab is the last-call watchdog. Either tab
// prints.

#include "shell/Finestra.h"

#include <QStringList>
#include <vector>

namespace platform::printer { class PrintDocument; }

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class VistaElenco;

class FrmArcImp : public FinestraArchivi {
    Q_OBJECT
public:
    FrmArcImp();

    void Form_Activate() override;

    // Tab 0
    QTabWidget* SSTab1;
    VistaElenco* GridImp;
    QPushButton* CmdNuovo;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* LblDataAt;
    QMenu* MnuVisualizza;
    QAction* MnuOrdImp;
    QAction* MnuOrdCli;
    QAction* MnuStampaE;

    // Tab 1: the watchdog's selection page
    QGroupBox* Frame1;
    QListWidget* lstPlantAllLabel;
    QListWidget* lstPlantAllCode;  // hidden: the codes of the labels beside
    QListWidget* lstPlantSelLabel;
    QListWidget* lstPlantSelCode;  // hidden
    QPushButton* cmdPlantInsert;
    QPushButton* cmdPlantRemove;
    QComboBox* cmbIntervallo;
    QLabel* Label7;
    QPushButton* CmdConferma;
    // and its result page
    VistaElenco* grdMaggiore;  // overdue
    VistaElenco* grdMinore;    // in order
    QLabel* Label8;
    QLabel* Label9;
    QPushButton* cmdOK;

    // The documents the print entry prints for the tab in front: the list, or the watchdog's two result
    // grids (none while the watchdog shows its selection page).
    std::vector<platform::printer::PrintDocument> Componi_Stampa() const;

    // The cells of one row of the list: code (eight digits), model, customer, telephones.
    static QStringList GetRecordImp(const QString& codice, const QString& modello, const QString& cliente,
                                const QString& tel1, const QString& tel2);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // No new installation while a session is up; without one, for the levels that may create them.
    void Stato_Sessione(bool inLinea, bool suaInstallazione) override;

private:
    void Form_Load();
    void Imposta_GrigliaImp();
    void DipVarImp();
    void Ordina_Impianti();
    void GridImp_Click(int riga);
    void CmdNuovo_Click();
    void Aggiorna_CmdNuovo();
    void MnuOrd_Click(bool perCodice);
    void SSTab1_Click(int scheda);
    void MnuStampaE_Click();

    void LoadPlantList(int ordine);
    void cmdPlantInsert_Click();
    void cmdPlantRemove_Click();
    void CmdConferma_Click();
    void cmdOK_Click();
    void Imposta_GrigliaChiamate(VistaElenco* griglia);
    bool Salva_PlantSelect();
    void DipVarGrd();

    QStringList strCodiciNascosti;  // watched codes of installations this operator cannot see: kept in the file
    // The keys of the listed rows, in the order they were read: the list is reordered by them, not read again.
    struct ChiaveImp {
        QString nome;
        qint64 cliente, codice, riga;
    };
    std::vector<ChiaveImp> chiaviImp;
    // The same rows as the watchdog lists show them (code, "code model customer"): one read serves both tabs.
    std::vector<std::pair<QString, QString>> vociImp;
};
