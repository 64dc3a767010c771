#pragma once
// The customer list: every customer in name order; a row opens the customer card, CmdModifica a new card.
// Prints the list.

#include "shell/Finestra.h"

class QPushButton;
namespace platform::printer { class PrintDocument; }
class VistaElenco;

class FrmClienti : public FinestraArchivi {
    Q_OBJECT
public:
    FrmClienti();

    void Form_Activate() override;

    VistaElenco* GridClienti;
    QPushButton* CmdModifica;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* LblDataAt;
    QAction* MnuStampaE;

    // The cells of a customer's row: number, name, group, first telephone.
    static QStringList GetRecordCliente(const QString& id, const QString& nome, const QString& gruppo, const QString& tel1);

    // The printed customer list: title, four labelled lines and an empty line per customer. Throws
    // platform::PlatformError when the registry cannot be read.
    static void Componi_ElencoClienti(platform::printer::PrintDocument& doc);

private:
    void Form_Load();
    void Imposta_GrigliaClienti();
    void DipVarCliente();
    void GridClienti_Click(int riga);
    void CmdModifica_Click();
    void MnuStampaE_Click();
};
