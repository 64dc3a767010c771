#pragma once
// The main window: log-in, log-out and exit, who is logged in with which level, and the archive windows.

#include "shell/Finestra.h"

class QCheckBox;
class QTimer;

class FrmMain : public Finestra {
    Q_OBJECT
protected:
    // The close box is no road out: a workstation that receives alarms ends only through its exit command.
    // It goes the logo's way, which beeps, and the status panel names the exit command.
    QString Controllo_Uscita() const override { return {}; }
    void closeEvent(QCloseEvent* e) override;
    // Without a session the status panel says no transfer runs (text 217).
    void Stato_Sessione(bool inLinea, bool suaInstallazione) override;
public:
    FrmMain();
    void Form_Activate() override;

    QMenu* MnuAzioni;
    QAction* MnuAccedi;
    QAction* MnuEsci;
    QAction* MnuChiudi;
    QMenu* MnuArchivi;
    QAction* MnuClienti;
    QAction* MnuOperatori;
    QAction* MnuConfig;
    QAction* MnuSistema;
    QAction* MnuImpianti;
    QAction* MnuAllarmi;

    QLabel* LblAccess;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;  // version
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;  // date and time of the executable
    QLabel* LblDataAt;
    QLabel* LblLevelOp;
    QLabel* lblLivello;
    QCheckBox* chkAbilitato;
    QTimer* Timer1;  // the lock after five wrong codes

    void MnuAccedi_Click();
    void MnuEsci_Click();
    void MnuChiudi_Click();
    void Timer1_Timer();

protected:
    void Image1_Click() override;  // the main window has no previous window: one beep

private:
    void Form_Load();
    void Archivio_Click(const QString& voce);
    void Regole_Livello();
};

// The logged-out state of the main window: action and archive menus disabled, status panel empty.
void Disabilita_MenuMain();
// Asks for an operator code in the modal code dialog: what was typed, "" when the dialog was left.
QString Chiedi_Codice();
// The version label from a file version "major.minor.0.revision": "V 3.20", "V 3.20 a" for revision 1.
QString Etichetta_Versione(const QString& versioneFile);
