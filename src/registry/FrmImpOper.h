#pragma once
// The per-operator lists, by mode (OperatoriStato::strTipoElenco): "1" the installations the operator
// (strIdOperatore) tested, "2" those he installed, "3" the service visits he made, "4" the visits still to be
// made, of every installation. Only the pending list selects: a row makes its installation current and opens
// its service agenda. The print menu prints the list of the mode as a report.

#include "registry/ElenchiImpianti.h"
#include "shell/Finestra.h"

#include <QDate>
#include <QDateTime>

class QTableWidget;
namespace platform::printer { class PrintDocument; }

// Whether a pending visit of `data` is due on `oggi`: its month is the current one or earlier, and it is at
// most one day after today.
bool Visita_Dovuta(const QDate& data, const QDate& oggi);

class FrmImpOper : public FinestraArchivi {
    Q_OBJECT
public:
    FrmImpOper();

    void Form_Activate() override;

    QTableWidget* GridOper;
    QLabel* Label6;
    QLabel* LblTecnico;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* LblDataAt;
    QMenu* MnuDatiO;
    QAction* MnuImpiantiC;
    QAction* MnuImpiantiI;
    QAction* MnuInterventiE;
    QAction* MnuInterventiI;
    QAction* MnuStampaE;

    // The report of a mode: title, header line with the logged-in operator's name (not in mode "4"), five
    // labelled lines and an empty line per row. A failure of the body is logged with the body's name and
    // leaves the lines printed before it.
    static void Componi_Rapporto(platform::printer::PrintDocument& doc, const QString& modo, const QString& idOperatore,
                                 const QString& nomeOperatore, const QString& titolo);

    // Whether the due marker switched the highlighting of the selection on.
    bool Evidenziata() const { return booEvidenziata; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void Imposta_GrigliaImpOper();
    void DipVarOper();
    void GridOper_Click(int riga);
    void Cambia_Modo(const QString& modo);
    void MnuStampaE_Click();
    void Evidenzia(bool si);

    bool booEvidenziata = false;
};
