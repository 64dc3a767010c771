#pragma once
// The installation card: one installation's registry data (installer, tester, dates, telephone numbers,
// address, alarm acceptance, ring-first option, callback option), the call of its panel with the start-up
// uploads of its family, the whole-panel upload and download, the menus to every window of the
// installation, and its printout.

#include "registry/FinestraProgrammazione.h"
#include "shell/Descrittore.h"

#include <QPointer>
#include <QStringList>

class FrmCodici;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace platform::printer { class PrintDocument; }

class FrmAnImpianto : public FinestraProgrammazione {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdAnnulla"); }
    // While the new-installation wizard waits to be shown again (an alarm took the screen from it), what was
    // typed in it counts as the card's, and the card saves nothing of it: bringing the card back shows the
    // wizard again, where its Continue takes it.
    QString Controllo_Salva() const override;
    // A wizard whose Continue was never pressed has made nothing to save: the question offers to continue it.
    DomandaDigitato Domanda_Digitato() const override;
    // The card's Save has the registry's right, not the programming windows'.
    bool Salvataggio_Consentito() const override;
    // In session for its installation: the transfer menu on, the line choice locked, the call button ending
    // the call (text 9); for another: the call button off. Without a session: the line choice and the call
    // button (text 89) back, the transfer menu off, the callback option for the levels that may ask for it.
    void Stato_Sessione(bool inLinea, bool suaInstallazione) override;
public:
    FrmAnImpianto();
    ~FrmAnImpianto() override;

    void Form_Activate() override;
    // Gives back the link's hooks it set; a new installation whose wizard waits is given up, as its Cancel
    // gives it up.
    void Form_Unload() override;
    // Besides what was typed: a choice its Save stores (a box ticked, a time or an operator picked) that
    // differs from what the card last read.
    bool Dati_Digitati() const override;

    QLabel* LblNome;
    QLabel* LblCentrale;
    EtichettaCliccabile* LblInstallatore;
    EtichettaCliccabile* LblCollaudatore;
    QLineEdit* TxtInstallato;
    QLineEdit* TxtCollaudato;
    QCheckBox* ChkAbilito;
    QCheckBox* ChkSaltoSG;
    QLabel* Label12;
    EtichettaCliccabile* LbltempoA;
    QListWidget* LstTempoA;
    QLineEdit* TxtTel1;
    QLineEdit* TxtTel2;
    QRadioButton* OptTel1G;
    QRadioButton* OptTel2G;
    QRadioButton* OptSerialeG;
    QCheckBox* chkCallback;
    QPushButton* CmdChiama;
    QLabel* LblCodGest;
    QLabel* Label11;
    QLineEdit* TxtIndirizzo;
    QProgressBar* ProgressBar1;
    QLabel* LblDataAt;
    QPushButton* CmdAnnulla;
    QPushButton* CmdSalva;
    QPushButton* CmdElimina;
    QAction* MnuStatoI;
    QAction* MnuStampaA;
    int intTempoAttesa = 0;  // seconds between ringing the panel and calling it

    // Operations the link, the callback completion and the tests use.
    // False when the installation's own database (its programming) could not be read (logged).
    bool Visual_Anagraf();
    void Disab_Chiama();
    void Abil_Chiama();
    void Aggiorna_Chiama();
    void Abilita_callback();
    void Leggi_callback();
    void controllo_progress(int n);
    void CmdChiama_Click();
    void CmdSalva_Click();
    void CmdElimina_Click();
    void MnuStampaA_Click();
    // The printed configuration of `impianto`: the page header with `titolo`, the registry block and, for
    // Kest, the twelve sections. Throws on a database failure.
    static platform::printer::PrintDocument Componi_Configurazione(const ImpiantoScelto& impianto, const QString& titolo);
    // Opening a top-level menu: the question for a new installation not yet saved (false: the card left).
    bool Apri_Menu(const QString& menu);

protected:
    // The whole panel of the family is the card's page.
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;
    void Carico_Rifiutato() override;
    void Mostra_Carico() override;
    bool Scadenza_ConPasso() const override { return true; }
    int Oggetto_Log() const override { return 32; }
    QString Oggetto_Trasferito() const override;
    void Image1_Click() override;
    void PctConn_DblClick() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Etichette();
    void Mostra_Attesa(int resto, int limite);
    // The question for a new installation not yet saved (text 454): Save runs the card's save, the other
    // answer deletes its database. A save that failed keeps the question for the next time: the row and the
    // database stay together.
    enum class EsitoDomanda { Salvato, NonSalvato, Scartato };
    EsitoDomanda Domanda_NonSalvato();
    void CmdAnnulla_Click();
    void Scegli_Operatore(bool installatore);
    void LbltempoA_Click();
    void Opzione_Linea(int tipo);
    void Mostra_LineaOccupata(bool occupata);
    bool Chiamata_Avvio(QString& messaggioFallito, QString& avviso);
    void Azione_Callback();
    PresentazioneSequenza Presentazione();

    // Runs the wizard of a new installation (the same one again after an alarm took the screen from it); false
    // when the card is not to go on with its activation.
    bool Esegui_Wizard();
    void Rilascia_Agganci();
    // What the card's Save stores beyond its boxes, as the card shows it (the callback option apart).
    QStringList Scelte() const;
    void Scelte_Lette();  // what the card shows now is what is stored

    QStringList scelteLette_;
    bool callbackLetto_ = false;   // the callback option as last read from the registry

    QPointer<FrmCodici> wizard_;   // the wizard, on the heap, a child of the card; kept while it waits
    bool wizardInCorso_ = false;   // its run has not returned yet
    bool agganciRilasciati_ = false;
    bool booDisattivata_ = false;
    bool booAttivata_ = false;
    QString strNumeroChiamata_;
    bool chiediCallback_ = false;
};
