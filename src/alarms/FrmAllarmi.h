#pragma once
// The alarm archive window: on its first tab the received alarms of every installation the operator may
// see, newest first, with the filter by installation, customer, period and alarm type, the details (a click
// selects the installation and opens its status window) and the sector view of a sector alarm; on its
// second tab the alarm histories of chosen installations or of one customer over a period, with the
// deletion of what is shown. The File menu saves the list as text or as a database, clears the recent-alarm
// archive and prints the list.

#include "alarms/ArchivioAllarmi.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"

#include <array>
#include <memory>

class AperturaAllarmi;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FrmAllarmi : public FinestraArchivi {
    Q_OBJECT
public:
    FrmAllarmi();
    ~FrmAllarmi() override;

    void Form_Activate() override;
    // Refills the alarm list for the filter in force (the alarm-call handling asks for it by name).
    Q_INVOKABLE bool DipVarAll();

    // Menus
    QMenu* MnuFile;
    QAction* MnuSalva;
    QAction* MnuCancella;
    QAction* MnuStampa;  // the print command of this window's File menu
    // Top row
    QLabel* Label10;
    QLabel* Label11;
    QLabel* LblDataAt;
    QPushButton* Command1;
    QPushButton* CmdSelezione;
    // Tabs
    QTabWidget* SSTAllarmi;
    GrigliaAllarmi* GridAll;

    // What the first screen does not show is made the first time it is used (the opening makes the list
    // alone): the selection frame with the summary of the filter in force, the sector view, the histories tab.
    struct CorniceSelezione {
        QGroupBox* FraSelezione;
        std::array<QCheckBox*, 4> ChkSel{};
        std::array<QComboBox*, 2> CmbSel{};
        QWidget* Picture2;
        QLabel* Label7;
        QLabel* Label8;
        QLabel* Label14;
        QLabel* Label15;
        QLabel* Label16;
        QLabel* Label17;
        QLineEdit* TxtDataInit;
        QLineEdit* TxtDataEnd;
        QLineEdit* TxtOraInit;
        QLineEdit* TxtOraEnd;
        QComboBox* CmbAll;
        QPushButton* CmdConferma;
        QGroupBox* PctSelezione;
        std::array<QCheckBox*, 4> ChkVisSel{};
        QLabel* Label5;
        QLabel* Label13;
        QLabel* Label18;
        QLabel* Label19;
    };
    struct VistaSettori {
        QGroupBox* DetSet;
        QPushButton* CmdChiudi;
        std::array<QCheckBox*, 24> AttivaSettore{};
        std::array<QLabel*, 24> NomeSettore{};
    };
    struct SchedaStorici {
        QGroupBox* fraOpzioni;
        QLabel* Label2;
        QLabel* Label3;
        QLabel* Label4;
        QLabel* Label6;
        QLabel* Label9;
        QRadioButton* optImpianto;
        QRadioButton* optImpCliente;
        QListWidget* lstImpianto;
        QComboBox* cboImpCliente;
        QLineEdit* txtdadata;
        QLineEdit* txtdaora;
        QLineEdit* txtadata;
        QLineEdit* txtaora;
        GrigliaAllarmi* grdAllImpianto;
        QPushButton* CmdVisualizza;
        QPushButton* CmdElimina;
        QPushButton* CmdEsci;
    };
    CorniceSelezione& Selettore();
    VistaSettori& Vista_Settori();
    SchedaStorici& Storici();
    const SchedaStorici& Storici() const { return const_cast<FrmAllarmi*>(this)->Storici(); }

    // Window state
    FiltroAllarmi filtro;
    bool booSalvaDB = false;
    QString strCodiceImpSettori;

protected:
    void Image1_Click() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Form_Load();
    void Didascalie();
    // Filter
    void CmdSelezione_Click();
    void ChkSel_Click(int indice);
    void CmbSel_Click(int indice, int posizione);
    void CmbAll_Click(int posizione);
    void CmdConferma_Click();
    // Details
    void GridAll_Click(int riga, int colonna);
    void Mostra_Settori(int riga);
    void Rifiuta_Clic(const QString& perche);  // text 107 and why the click does nothing
    void CmdChiudi_Click();
    // Histories
    void SSTAllarmi_Click();
    void Azzera_Opzioni();
    void Abilita_Date();
    void optImpianto_Click();
    void OptImpCliente_Click();
    void lstImpianto_Click();
    void cboImpCliente_Click();
    void CmdVisualizza_Click();
    void CmdEsci_Click();
    void CmdElimina_Click();
    bool RiempiGrid();
    bool Limiti_Storici(QDateTime* inizio, QDateTime* fine) const;
    QStringList Impianti_Scelti() const;
    void Carica_Impianti_Clienti();
    // File menu
    void MnuSalva_Click();
    void MnuCancella_Click();
    void MnuStampa_Click();

    GrigliaAllarmi* Griglia_Visibile() const;
    void Colora(QWidget* w, bool abilitato);
    void Azzera_Filtro();

    // Each made once, on first use, with its captions and the state the window's load gives it.
    void Crea_Selettore();
    void Crea_Settori();
    void Crea_Storici();
    // The controls made later take their place in the focus order, after `prima`, as if made with the rest.
    static void Ordina_Fuoco(QWidget* prima, std::initializer_list<QWidget*> controlli);
    void Spegni_Storici();  // no installation: the histories options are greyed

    std::unique_ptr<CorniceSelezione> selettore_;
    std::unique_ptr<VistaSettori> settori_;
    std::unique_ptr<SchedaStorici> storici_;
    QHBoxLayout* rigaFiltro_ = nullptr;    // the toggle, then the summary
    QHBoxLayout* paginaSettori_ = nullptr; // the list, then the sector view
    QWidget* paginaStorici_ = nullptr;
    QObject* primaPittura_ = nullptr;  // the list's viewport until its first paint (compared, never used)
    bool storiciSpenti_ = false;
    // The columns the list took at the load: the histories' grid, made later, takes the same.
    std::array<int, 6> larghezze_{};
    int altezzaRiga_ = 0;

    QStringList nonVisibili_;  // refreshed at every refill
    // The first screen, read while the window is built; taken by the first refill.
    std::unique_ptr<AperturaAllarmi> apertura_;
};

// The save dialog of the File menu: a file name (typed or browsed) and the file type, text (1) or
// database (2).
class DialogoSalvaAllarmi : public DialogoModale {
    Q_OBJECT
public:
    explicit DialogoSalvaAllarmi(QWidget* padre, const QString& cartella, const QString& nome);
    QLineEdit* campo;
    QComboBox* cmbTipo;
    QPushButton* CmdSfoglia;
    QPushButton* CmdOK;
    QPushButton* CmdAnnulla;
    QString Percorso() const;
    int Tipo() const;  // 1 text, 2 database

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
};
