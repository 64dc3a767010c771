#pragma once
// The frame of the programming windows: the transfer menu, the date labels, the rights asked in one place,
// the Save road, the remote commands and the road of a page's upload and download (src/families/README.md).

#include "link/Corsa.h"
#include "registry/MenuImpianto.h"
#include "shell/Livelli.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;

// The open session is with `impianto` (a window's, a step's).
bool Sessione_Di(const ImpiantoScelto& impianto);
// The status text of a transfer that went through, naming what it moved (`oggetto`); a download is told by
// the end of its read-back. Shown only once the transfer succeeded: until then the texts of its steps.
QString Testo_Riuscito(bool scarico, const QString& oggetto);

// A remote command of a window (arming, inclusion and exclusion, outputs, battery test, clock, the codes):
// what it sends, and what the window reads back and records once the panel took it.
struct ComandoRemoto {
    Diritto diritto = Diritto::ComandoStato;
    QString didascalia;   // the step's name (Sessione().strDescrTrasf), in the failure text
    QString comando;      // the panel's command ("DN_ATTIVA_SETTORI")
    QByteArray dati;      // its payload (may be empty)
    double attesa = 5;    // seconds from the panel's acknowledgement to the read-back (text 121 the first)
    double attesa121 = 1; // of which text 121 stays on view, before text 502 (at most `attesa`)
    // Once the command went out, whatever the panel answered: the log entry of a command on record either way.
    std::function<void()> inviato;
    // Once the panel acknowledged the command, before its read-back: the log entry of a command the panel
    // took, written even when the read-back then fails.
    std::function<void()> preso;
    // The read-back, stored by the window's parser: false when it failed (its step then in strDescrTrasf).
    // None: the command has no read-back.
    std::function<bool()> rilettura;
    // After the read-back: the window's stamp, log entry and display.
    std::function<void()> riuscito;
    // Around the exchange: a progress step after the send and after the read-back (may be empty).
    std::function<void()> passo;
    // The window's own end of the command (its progress bar, its poll rule, its display), once the command
    // ended on any road, a refusal included, but one that left the window.
    std::function<void()> fine;
};

// A programming window (src/families/README.md): also the transfer menu `MnuTrasferimento` with `MnuCarica`
// (upload of the page on show) and `MnuScarica` (download, then its read-back), and the date labels
// `LblUSD` (last download of the page) and `LblUCD` (last upload), written "dd/mm/yyyy     hh:mm".
//
// The frame owns the road of a page's transfer: the download's gating (checked when the menu opens and again
// in the handler), the confirmation, the transfer helper (window disabled, busy state), the operations-log
// entries 241 and 240, the download stamp, the read-back and the texts of success and failure. A window
// supplies its steps (Passi_Carico, Passi_Scarico) and, where it shows more, the hooks around them.
class FinestraProgrammazione : public FinestraImpianto {
    Q_OBJECT
public:
    explicit FinestraProgrammazione(const QString& nome, QWidget* parent = nullptr);
    QMenu* MnuTrasferimento;
    QAction* MnuCarica;
    QAction* MnuScarica;
    QLabel* LblUSD;
    QLabel* LblUCD;

    void MnuCarica_Click();
    void MnuScarica_Click();
    // The transfer menu opens: the download entry follows Scarica_Consentito and the window's load, the
    // upload entry Condizione_Carico.
    void Abilita_Trasferimento();
    // The window's last load read everything it shows (true for a window that reports no load).
    bool Dati_Letti() const { return datiLetti_; }

    // The rights of the programming and status windows, asked in one place. The text id that says why
    // `diritto` is refused now for `impianto` (0: granted): the operator's level (Livelli.h) and, for a
    // download or an installation-code change, a panel that reports no armed sector, no alarm received in the
    // session and the session of that installation.
    static int Rifiuto_Diritto(Diritto diritto, const ImpiantoScelto& impianto);
    static bool Permesso(Diritto diritto, const ImpiantoScelto& impianto) { return Rifiuto_Diritto(diritto, impianto) == 0; }
    // The same for the window's installation.
    int Rifiuto_Diritto(Diritto diritto) const { return Rifiuto_Diritto(diritto, Impianto()); }
    bool Permesso(Diritto diritto) const { return Permesso(diritto, Impianto()); }
    // The codec context of `impianto`, as the link stands now (bus line, node, board, counts and firmware of
    // the shared state): built where a transfer starts, for each run, never kept, so a firmware learned at a
    // call's start-up reaches the next transfer.
    static ContestoCodec Contesto(const ImpiantoScelto& impianto);
    // The same for the window's installation.
    ContestoCodec Contesto() const { return Contesto(Impianto()); }
    // The status text of the window showing its page: text 144 while its installation's panel is in
    // session, else text 259, which says the page holds what is stored here and no panel was asked.
    QString Testo_Riposo() const;
    // The same where a handler acts: a refusal beeps and says why in the status line.
    bool Consenti(Diritto diritto);
    // The Save road (the window's Save button): the window's Save right, a load that read everything, then
    // the window's Salva().
    void Salva_Click();
    // Every remote command of a window: one at a time (refused while the link is busy), its right asked
    // (Consenti), then, with the window disabled and busy and the status poll stopped, the send, the wait,
    // the read-back. Once the panel took it: `preso` and text 121, then text 502 for the rest of the wait;
    // only after the read-back: text 121 again and `riuscito` (stamp, log entry). A refused send shows text
    // 219 and the step, records nothing and reads nothing back; a failed read-back says the command went
    // through but its state could not be read, with the step.
    // True when the command went through and was read back.
    bool Esegui_Comando(const ComandoRemoto& comando);

protected:
    // A download: the window's download right and the window's own conditions.
    bool Scarica_Consentito() const;
    // In a handler that downloads: the same, a refusal beeps and says why.
    bool Consenti_Scarico();
    // What the window adds to the download right (a page without a block, a stricter level): the text id of
    // the refusal, 0 when the window adds nothing.
    virtual int Condizione_Scarico() const { return 0; }
    // The same for an upload of the page, which every operator's level may (Diritto::Carica) unless the
    // window says so here (checked when the menu opens and again in MnuCarica_Click).
    virtual int Condizione_Carico() const { return 0; }
    // Save is open: the window's Save right holds and its load read everything.
    bool Salvataggio_Consentito() const override { return Permesso(Diritto_Salva()) && Dati_Letti(); }
    // The window's Save, reached only through Salva_Click, and the right it needs.
    virtual void Salva() {}
    virtual Diritto Diritto_Salva() const { return Diritto::Salva; }
    // The right every download of the window needs (the communicator windows have their own).
    virtual Diritto Diritto_Scarica() const { return Diritto::Scarica; }
    // The window's steps: true when one failed (Sessione().strDescrTrasf then names it). The default runs
    // the window's lists of steps on the shared runner, a pause of Attesa_Passo() seconds after each; a
    // window without a list has no such transfer, and fails.
    virtual bool Passi_Carico();
    virtual bool Passi_Scarico();
    virtual std::vector<PassoCarico> Elenco_Carico() { return {}; }
    virtual std::vector<PassoScarico> Elenco_Scarico() { return {}; }
    virtual double Attesa_Passo() const { return 1; }
    // Around the steps: before them, and once they ended (`fallito` when one failed; in Fine_Carico,
    // Carico_Fallito() says it).
    virtual void Inizio_Carico() {}
    virtual void Fine_Carico() {}
    bool Carico_Fallito() const { return caricoFallito_; }
    virtual void Inizio_Scarico() {}
    virtual void Fine_Scarico(bool fallito) { (void)fallito; }
    // Once the panel took the download, with its log entry: the stamps of what it moved besides the page's
    // own, for installation `codice` (the download's). Runs even when the window was left during the
    // download's waits, and then shows nothing.
    virtual void Timbra_Scaricati(const QString& /*codice*/) {}
    // An upload refused before it began: without this installation's session, or without the right (whose
    // text is then written after this).
    virtual void Carico_Rifiutato() {}
    // The page has nothing to move (confirmed transfers then end here with this text id; 0: go on).
    virtual int Niente_DaTrasferire(bool scarico) const { (void)scarico; return 0; }
    // After a successful upload: shows the stamp the parsers wrote (Sessione().strDataCarico) in LblUCD.
    virtual void Mostra_Carico();
    // After a successful download: shows the stamp DataDown gave (empty for a page without one) in LblUSD.
    virtual void Mostra_Scarico(const QString& timbro);
    // The object of the operations-log entries (the window's caption id; 0: the page writes no entry) and the
    // page of the download stamp.
    virtual int Oggetto_Log() const { return 0; }
    // What the page moves, as the success text names it (Testo_Riuscito): the object of its log entries, else
    // the window's caption.
    virtual QString Oggetto_Trasferito() const;
    // A text of the window's own for a successful upload or read-back, in place of Testo_Riuscito (0: none).
    virtual int Testo_CaricoRiuscito() const { return 0; }
    // A failed upload shows text 162 when the panel did not answer in time, else text 218 and the step; a
    // page that names the step in either case says so here.
    virtual bool Scadenza_ConPasso() const { return false; }
    // Seconds text 121, then text 502, stay on view after a successful download (0: 121 only, no pause).
    virtual double Pausa_Scaricato() const { return 0; }
    virtual int Pagina_Trasferimento() const { return intPagina(); }
    // The group kind of the page, for windows whose page keeps one download stamp per kind.
    virtual int Gruppo_Trasferimento() const { return 0; }
    // The first line of the download question ("" none): what the operator must know before sending.
    virtual QString Avviso_Scarico() const { return {}; }

    // The header of a family's programming window, in the top row: the installation code `LblCodice`
    // (caption `Label1`, text 96), the model `LblCentrale` (`Label2`, text 100), the customer `LblNome`
    // (`Label3`, text 94), today's date `LblDataAt` and the clock's caption.
    // `etichettaData` and `etichettaOra` name the caption labels of the date (text 45) and the clock
    // (text 116); with `etichettaCarico` the last upload `LblUCD` joins the header under that caption
    // (text 180) and `LblUSD` is hidden. Filled from the window's installation.
    void Crea_Intestazione(const char* etichettaData, const char* etichettaOra, const char* etichettaCarico = nullptr);
    // The transfer menu is not this window's (it keeps its own entries or none): MnuCarica and MnuScarica
    // are hidden, the menu itself too when `menu`.
    void Nascondi_Trasferimento(bool menu);

    // The outcome of the window's load of what Save writes and its downloads send. While it is false,
    // `CmdSalva` and the download entry are disabled and Verifica_DatiLetti refuses them; a later load that
    // reads everything gives them back (the Save button is `CmdSalva`, or `CmdSave`). Returns `letti`.
    bool Esito_Caricamento(bool letti);
    // Asked by Save and by every download built from the window's values before they act: false, with a
    // beep and text 433, while the last load did not read everything.
    bool Verifica_DatiLetti();

private:
    class QHBoxLayout* rigaDate_;  // LblUCD and LblUSD
    bool caricoFallito_ = false;
    QString oggettoScarico_;  // what the download moved, for its read-back, which clears it
    bool datiLetti_ = true;
    QList<QPointer<QAbstractButton>> spenti_;  // the Save buttons disabled for a failed load
};
