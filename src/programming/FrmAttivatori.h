#pragma once
// The codes and keys window: the panel access codes and the installation code (page 1), the keys or, for the
// wireless families, the users (page 2) and the Tuvio readers (page 3), with their upload and download.
// Access codes are shown masked only. A click on the installation code offers the installation-code change.

#include "shell/MenuImpianto.h"

class QProgressBar;
class QTabWidget;
class QTableWidget;

class FrmAttivatori : public FinestraProgrammazione {
    Q_OBJECT
public:
    FrmAttivatori();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QProgressBar* ProgressBar1;
    EtichettaCliccabile* LblCodiceImp;  // the installation code a codes download sends
    QLabel* LblTeleGest;
    QLabel* LblTeleS;
    QLabel* LblUtente2;
    QTableWidget* GrdChiavi;   // keys or users
    QTableWidget* GrdLettori;  // Tuvio readers

    // Reloads the codes (registry row) and the keys or users (installation database); LblCodiceImp and
    // LblCodice take the selected installation's code.
    void DB_Attivatori();
    // The page of the current tab: its grid and its two date labels.
    void Vis_Tab();
    void LblCodiceImp_Click();
    // The caption of the current tab (the progress caption of its transfers).
    QString Didascalia_Tab() const;

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    bool Scarica_Consentito() const override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    int Testo_CaricoRiuscito() const override { return 144; }
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void MenuImpianto_Click(const QString& matrice, int indice) override;

private:
    void controllo_progress();
    void Riarma_Poll();
    // One upload request of the page: the reply, or nothing after a failure (strRispCarico keeps the result).
    std::optional<QByteArray> Carica(const QString& comando, const QString& didascalia);
    bool Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia);
    bool CaricaChiaviDorvo();
    bool CaricaUtentiPask();

    double dblCoeffProgress = 1.0;
};
