#pragma once
// The codes and keys window: the installation code and the panel access code of the operator's grade with the
// second-user switch (page 1), the codes and keys of the model or its users (page 2) and its key readers
// (page 3); their editing in memory, Save, the print menu and the transfers. The keys and readers pages show
// the panels the model's part makes (programming/AttivatoriPannello.h): the window holds no model's grid.
//
// Access codes are shown masked only and stay encrypted in the registry. A click on the installation code
// takes a new code (FrmLogin) and, with this installation's panel connected, sends it at once (FrmDnCodici);
// otherwise the code waits for Save, which carries it through the one unit of the installation-code change
// (CambioCodice.h) after a confirmation. Every grid refill closes the open edit panel, so no panel edits a
// row that is no longer the one shown.

#include "registry/FinestraProgrammazione.h"
#include "shell/Descrittore.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform::printer { class PrintDocument; }

class PannelloAttivatori;
class QFrame;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FrmAttivatori : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
public:
    FrmAttivatori();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QProgressBar* ProgressBar1;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QAction* MnuStampaPG;
    QAction* MnuStampaP;

    // Page 1
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    EtichettaCliccabile* LblCodiceImp;  // the installation code a codes download or Save carries
    EtichettaCliccabile* LblTeleGest;   // installer's code, masked
    EtichettaCliccabile* LblTeleS;      // monitoring code, masked
    QFrame* Picture2;
    QRadioButton* OptUtente2;
    QRadioButton* OptUtente2Dis;

    // Reloads the codes (registry row) and the records of the model; LblCodiceImp takes the selection's code.
    void DB_Attivatori();
    // Sets up the page of the current tab from the records.
    void Vis_Tab();
    void Vis_Date();
    void LblCodiceImp_Click();
    void LblTeleGest_Click();
    void LblTeleS_Click();
    void CmdAnnulla_Click();
    void MnuStampaP_Click();
    void MnuStampaPG_Click();
    // The caption of the current tab (the progress caption of its transfers).
    QString Didascalia_Tab() const;

protected:
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Condizione_Scarico() const override;
    int Condizione_Carico() const override;
    void Salva() override;
    Diritto Diritto_Salva() const override { return Diritto::SalvaCodici; }
    int Niente_DaTrasferire(bool scarico) const override;
    int Oggetto_Log() const override;
    // The page's caption: its log object's text, and the readers page's own, which logs nothing.
    QString Oggetto_Trasferito() const override { return Didascalia_Tab(); }
    int Pagina_Trasferimento() const override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Mostra_Scarico(const QString& timbro) override;
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    void Image1_Click() override;  // back to the window that opened this one, on its first page

private:
    void Codice_Click(bool installatore);
    void Crea_Pagina1();
    // A tab holding the panel the part makes (none: the tab stays empty).
    PannelloAttivatori* Crea_Pagina(const char* nome, const std::function<PannelloAttivatori*(QWidget*)>& parte);
    void Vis_Codici();
    // The stored access code of the grade, as the registry row gives it, for the window's installation.
    void Prendi_CodiceAccesso(const QString& memorizzato);
    void Etichette_Pannelli();
    void Chiudi_Pannelli();
    std::vector<platform::printer::PrintDocument> Componi_Stampa(bool tutto) const;
    void controllo_progress();
    void Riarma_Poll();
    // One upload request of the page: the reply, or nothing after a failure (strRispCarico keeps the result).
    std::optional<QByteArray> Carica(const QString& comando, const QString& didascalia, const QByteArray& parametro = {});
    bool Scarica(const QString& comando, const QByteArray& dati, const QString& didascalia);
    // The keys and readers pages' steps as the model's part takes them.
    PassiAttivatori Passi_Pagina();
    // The model's part of the installation the window works on; whether it is a wireless one; its users
    // page's store (none where the model has no users page).
    const AttivatoriModello& Modello() const;
    bool Senza_Fili() const;
    const UtentiAttivatori* Utenti() const;

    double dblCoeffProgress = 1.0;
    PannelloAttivatori* chiavi_ = nullptr;
    PannelloAttivatori* lettori_ = nullptr;
    std::optional<QString> codiceNuovo_;  // an access code entered and not saved yet (in memory only)
    bool booLetti_ = false;  // the codes and records read since the window opened (or since a code change)
};
