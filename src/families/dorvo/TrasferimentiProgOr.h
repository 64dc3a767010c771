#pragma once
// The transfers of the Dorvo time programmer, tab by tab, for the window `FrmProgOr`: the upload of the tab in
// view (every request with its parameters, each reply checked and parsed), the download of its blocks, the
// configuration check against the panel, the live read of an entity's current day, and the steps of the
// window's progress bar. The window's frame (FinestraProgrammazione) owns the confirmation, the transfer
// helper, the log entries, the download stamp and the read-back; it calls these from its step hooks.

#include "common/ImpiantoScelto.h"
#include "shell/Descrittore.h"

#include <QString>
#include <functional>

class QProgressBar;
class QWidget;
struct ProgrammaOrario;

// What the window has chosen: the tab in view and its selection.
struct SelezioneProgOr {
    int tab = 0;                 // 0 general, 1 groups, 2 week types, 3 exceptions, 4 schedule, 5 temporary days,
                                 // 6 current day
    QString strTab;              // the progress caption: the tab's caption, on tab 1 the subtitle `Label23`
    int intTipoGruppo = 0;       // tab 1: 0 entities, 1 rounds, 2 technological groups, 3 access control
    int intEnteSel = 0;          // tabs 4 and 6: the entity, 0 none
    int intTipologiaSel = 99;    // tab 4: the day type, 99 all five
    int intGiornoTempSel = 0;    // tab 5: the temporary day, 0 all
};

// The steps of a transfer of the tab (its read-back takes as many).
int imposta_parametro(const SelezioneProgOr& s, const ProgrammaOrario& m);

// The progress bar `ProgressBar1` of the window: one step moves it by its maximum / steps, half of that
// while a download and its read-back run (StatoSequenza().dblCoeffProgress 0.5); it stops at full.
class BarraProgOr {
public:
    explicit BarraProgOr(QProgressBar* bar) : bar_(bar) {}
    void Mostra(int passi);                  // shown, the step count kept
    void controllo_progress();               // one step
    void Nascondi();                         // hidden, value 0, weight back to 1.0
    int Passi() const { return passi_; }
    // The presentation the transfer runner steps and writes its texts through.
    PresentazioneSequenza Presentazione();

private:
    QProgressBar* bar_;
    int passi_ = 1;
};

enum class EsitoProgOr {
    Riuscito,
    Fallito,       // the panel did not answer or refused, a block was not built, a reply was rejected
    SenzaEnte,     // tabs 4 and 6 without an entity: nothing was sent (text 741)
    EcoErrata,     // a reply for another entity or day (the message box has told the operator)
};

// What the upload of the tab `s` stored, taken from `letto` (the programme read back from the database, its
// current day that of s.intEnteSel) into `m`; the rest of `m`, the other tabs' edits, stays as it is. The
// entities and temporary days are those the upload ran over (`numEnti`, `numGiorni`: the counts it was sent
// with); a list keeps the command budget of `m`, cut or filled with empty slots.
void Prendi_Caricato(ProgrammaOrario& m, const ProgrammaOrario& letto, const SelezioneProgOr& s, int numEnti, int numGiorni);

// The upload of the tab: the first step, every request and parse, and on success the last step; the
// progress weight is back to 1.0 afterwards. On failure strDescrTrasf names the step; a reply naming another
// entity or day shows the one-button message box (527, 743 or on tab 6 744, 745). Nothing is written of a
// tab whose replies are joined unless all came.
// `codice`: the installation the window works on.
EsitoProgOr Carica_ProgOr(const QString& codice, const SelezioneProgOr& s, const ProgrammaOrario& m,
                          const PresentazioneSequenza& p);
// The download of the tab's blocks from the installation database, stopping at the first refused block,
// with the half progress weight: on success it stays for the read-back (the caller's, with Carica_ProgOr),
// which fills the other half of the bar.
EsitoProgOr Scarica_ProgOr(const QString& codice, const SelezioneProgOr& s, const ProgrammaOrario& m,
                           const PresentazioneSequenza& p);

// The configuration check (`Up_PO_Config`): the panel's entities, commands per day and temporary days
// against GenPO. The request runs inside the window's transfer frame.
enum class EsitoConfig {
    AltroImpianto,  // no session with this installation: nothing asked, booConfigRifiutata unchanged
    Concorde,       // the panel agrees
    Assente,        // no answer, refused, or no usable configuration (CmdEnti stays enabled)
    Rifiutata,      // different, and the operator kept the database's
    Adottata,       // different, and the panel's entity count was taken and saved (a count `salva` could not
                    // store counts as Assente: no transfer on it)
    NonAdottata,    // different, the operator declined at the second question
    Illeggibile,    // GenPO could not be read: neither equal nor different, nothing offered (logged), refused
};
// `codice`: the window's installation. `salva` saves the whole model (the window's Save); it runs after the
// panel's count was taken, and gives false when the count was not stored.
EsitoConfig Up_PO_Config(QWidget* finestra, const QString& codice, ProgrammaOrario& m, bool& booConfigRifiutata,
                         const std::function<bool()>& salva);
// CmdEnti after an outcome: enabled only when no usable comparison was made.
inline bool CmdEnti_Abilitato(EsitoConfig e) { return e == EsitoConfig::Assente || e == EsitoConfig::Illeggibile; }

// The show button of the current-day tab: entity `ente` (refused with text 725 when it is 0 or above the
// entities in use). With this installation's session and an agreed configuration the current day is read
// from the panel first (inside the window's transfer frame, the status poll stopped around it); a failed
// or mismatching read ends there. Then m.aGiornoCorrente is loaded from the database of `impianto` (the
// window's installation). True when it was.
bool Leggi_GiornoCorrente(QWidget* finestra, const ImpiantoScelto& impianto, ProgrammaOrario& m, int ente,
                          bool booConfigRifiutata, const QString& strTab);
