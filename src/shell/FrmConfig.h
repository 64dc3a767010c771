#pragma once
// The workstation's own configuration: printer, modem string and dial mode, serial port, a test call, the
// language of the interface, and which alarm types need manual handling (`DESC_ALARM`.`ModoManuale` of the
// configuration database); it also prints these parameters.

#include "shell/Finestra.h"
#include "shell/TabelleSistema.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QPushButton;

namespace platform::printer { class PrintDocument; }

// The print of the parameters under its title: the manual-handling flags (code 79 is not printed), the modem
// strings and the port. Throws platform::PlatformError when the configuration database cannot be read.
platform::printer::PrintDocument Stampa_Parametri(const QString& titolo);

class FrmConfig : public FinestraArchivi {
    Q_OBJECT
public:
    FrmConfig();
    void Form_Activate() override;

    void GetManualGest();    // the boxes from the table
    bool StoreManualGest();  // the boxes into the table, in one transaction; false when that failed (logged)

    QMenu* MnuStampanti;
    QAction* MnuSetup;
    QMenu* MnuModem;
    QAction* MnuIniModem;
    QAction* MnuConf;
    QAction* MnuDividi;
    QAction* MnuTest;
    QAction* MnuStampaP;
    QMenu* MnuSeleziona;
    QAction* MnuAggiorna;
    std::vector<QAction*> MnuLingua;  // 0: the separator; from 1 one item per dictionary file
    std::array<QCheckBox*, 22> Check1{};
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLabel* LblDataAt;
    QPushButton* CmdSalva;
    QPushButton* CmdCancella;

    QString strDizionarioScelto;  // the dictionary file picked in the language menu

protected:
    void PctConn_DblClick() override;
    void mousePressEvent(QMouseEvent* e) override;  // the background: text 139

private:
    void Form_Load();
    void Stato(const QString& testo);
    void CmdSalva_Click();
    void CmdCancella_Click();
    void MnuLingua_Click(int indice);
    void MnuAggiorna_Click();
    void MnuIniModem_Click();
    void MnuConf_Click();
    void MnuTest_Click();
    void MnuSetup_Click();
    void MnuStampaP_Click();
};
