#pragma once
// The output descriptions window FrmDescOut and its twin for the zones, FrmDescZone: the records of the
// installation in a grid with their programming as text, a note per record (and, where the family lets it be
// edited, its description)
// edited in the panel below the grid and saved for all rows at once. Nothing goes to the panel; the print
// menu prints the stored records.
//
// The edit buffers are the rows read; Save writes them by the records' keys, and a record that could not be
// read whole is not written over. A save leaves no row chosen, but the boxes stay tied to the row they show:
// typing there chooses it again. Typing while the boxes show no row writes nowhere.

#include "programming/Descrizioni.h"
#include "registry/FinestraProgrammazione.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class FinestraDescrizioni : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
public:
    FinestraDescrizioni(const QString& nome, TabellaDescrizioni tabella);
    void Form_Activate() override;

    QTableWidget* Grid1;
    QFrame* P3DZone;
    QLabel* Label5;
    QLineEdit* TxtDescr;
    QLabel* Label6;
    QLineEdit* TxtNote;
    QLabel* LblData;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QPushButton* CmdEsci;
    QAction* MnuStampaE;

    // The grid row being edited, from 1; 0 none.
    int intRiga() const { return riga_; }

    void DipVar();
    // What the listing follows of the window's installation.
    AmbitoDescrizioni Ambito() const;
    void grid1_Click();
    void CmdAnnulla_Click();
    void Salva() override;
    void CmdEsci_Click();
    void MnuStampaE_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Imposta_Griglia();
    void TxtDescr_Change(const QString& t);
    void TxtNote_Change(const QString& t);
    int Colonna_Descrizione() const;
    int Colonna_Note() const;
    bool Riga_Modificata();

    TabellaDescrizioni tabella_;
    int famiglia_ = 0;
    FormaDescrizioni forma_;  // the family's columns and what the operator edits
    int riga_ = 0;
    int mostrata_ = 0;  // the row the edit boxes show, from 1; 0 none
    bool riempimento_ = false;
    std::vector<RigaDescrizione> righe_;
};

class FrmDescOut : public FinestraDescrizioni {
    Q_OBJECT
public:
    FrmDescOut();
};

class FrmDescZone : public FinestraDescrizioni {
    Q_OBJECT
public:
    FrmDescZone();
};
