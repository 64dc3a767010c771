#pragma once
// The installations of the customer it was opened for, as far as the logged-in operator may
// see them; a row makes that installation the current one and opens the installation card. Prints the list.

#include "shell/Finestra.h"

class QTableWidget;
namespace platform::printer { class PrintDocument; }

class FrmImpianto : public FinestraArchivi {
    Q_OBJECT
public:
    FrmImpianto();

    void Form_Activate() override;

    QTableWidget* GridClienti;
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* LblNome;
    QLabel* LblDataAt;
    QMenu* MnuDatiImpianto;
    QAction* MnuElencoIC;
    QAction* MnuDatiC;
    QAction* MnuStampaE;

    // The TAB-joined row text: code (eight digits), model, telephones.
    static QString GetRecordImp(const QString& codice, const QString& modello, const QString& tel1, const QString& tel2);

    // The printed list of a customer's installations (no title): the customer line, the heading, a line per
    // installation the operator may see. Throws platform::PlatformError.
    static void Componi_ElencoImpianti(platform::printer::PrintDocument& doc, const QString& idCliente,
                                       const QString& nomeCliente);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void Imposta_GrigliaImp();
    void DipVarImp();
    void GridClienti_Click(int riga);
    void MnuStampaE_Click();
};
