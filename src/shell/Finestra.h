#pragma once
// The frame every full-size window shares: the logo `Image1` (click: back to the previous window), the clock
// `LblOraAt` written every second by `TmrOra`, and the status panel `PMessaggi` with the connection picture
// `PctConn` inside it. FinestraArchivi adds the common menus (the archives menu with `MnuIndietro`, the print
// menu `MnuStampa`) and the operator labels `LblOpe` and `LblNope`.

#include "common/ImpiantoScelto.h"

#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QMenu;
class QAction;
class QTimer;
class QVBoxLayout;

// A label that reports clicks and double clicks (the logo, the connection picture).
class EtichettaCliccabile : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clic();
    void doppioClic();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The controls of a window that follow the session while the window is on screen and the line's state
// changes (a link reset, a new call's log-in). "Its installation": the one its `LblCodice` shows is the one in
// session. Controls are named by objectName (a button or a menu entry); one the window lacks is skipped.
struct ControlliSessione {
    // The transfer menu `MnuTrasferimento` (with its entries): enabled in session for its installation,
    // disabled when no session is up.
    bool menuTrasferimento = false;
    // The connection picture shows the telephone when a session is up (whatever installation); shows none
    // when no session is up.
    bool telefono = false;
    bool nessunTelefono = false;
    // Enabled in session for its installation and disabled without a session; the other way round.
    QStringList conSessione;
    QStringList senzaSessione;
};

class Finestra : public QMainWindow {
    Q_OBJECT
public:
    explicit Finestra(const QString& nome, QWidget* parent = nullptr);

    // Runs each time the navigation brings the window on screen, after its load (the constructor).
    virtual void Form_Activate();
    // Runs when the navigation unloads the window, before it leaves the screen: it gives back what it holds
    // of the program's state (hooks, a task begun in it). It is freed later, once nothing waits in it.
    virtual void Form_Unload() {}

    // The window holds text the operator typed since it was loaded or saved: typing into a box of its editing
    // controls (Dichiara_Modifica; a text the window set itself does not count), a box of them ticked, an
    // option or an entry of them chosen, kept when the box then shows another record of the window. A window whose grids or choices also hold unsaved changes adds them.
    virtual bool Dati_Digitati() const;
    // An edit of the window's records that is no typing (a button that empties a text) counts as typed.
    void Segna_Digitato() { digitato_ = true; }
    // What was typed is stored, replaced by the panel's (an upload) or gone with what it belonged to (a record
    // deleted, an edit cancelled): nothing counts as typed again. The window's Save calls it on success.
    void Dati_Salvati();
    // What was typed could be stored here now (a window whose Save the operator's level or a failed load
    // refuses has nothing to ask about on the way out).
    virtual bool Salvataggio_Consentito() const { return true; }
    // Leaving the window on screen: with typed text not saved that could be saved, the operator is asked first
    // (text 1054); true when the window may go (nothing to save, or he chose to leave without saving). The
    // navigation asks it on every road away from the window on screen; once answered, the same road does not
    // ask again.
    bool Consenti_Uscita();
    // The control that stores what was typed, by objectName ("" none).
    virtual QString Controllo_Salva() const { return QStringLiteral("CmdSalva"); }
    // What is asked when the window waits behind the alarm archive with what was typed in it and the operator
    // leaves by another road: the question and the caption of its first button, which brings the window back
    // (and presses Controllo_Salva); the others drop it or stay. By default: save, stay or drop.
    struct DomandaDigitato {
        int testo;
        int riporta;
    };
    virtual DomandaDigitato Domanda_Digitato() const;

    // The line's state changed while the window is on screen: its session controls follow, then its own
    // Stato_Sessione.
    void Segui_StatoLinea(bool inLinea);

    // The installation the window was opened for: the selection when the window was made. Everything the
    // window reads, sends, stamps and logs is for it, even when the selection names another by then (an alarm
    // list, a customer's installations). A window that chooses one (the lists, the wizard) sets it.
    const ImpiantoScelto& Impianto() const { return impianto_; }
    // What belongs to that installation (its images, limits and counts: common/StatoImpianto.h), the object
    // the window took with it when it opened: the selection's then, the session's when that names the same
    // installation. Another installation chosen since has an object of its own.
    StatoImpianto& Stato() const { return Stato_Di(impianto_); }

    // Bounds what the window asks to `massima` (the screen's free area less the window's frame): what the
    // content below the top row needs beyond it scrolls. True when the bound changed (the layout measures again).
    bool Limita_Contenuto(const QSize& massima);

    EtichettaCliccabile* Image1;
    QLabel* LblOraAt;
    QTimer* TmrOra;
    QLabel* PMessaggi;
    EtichettaCliccabile* PctConn;

protected:
    // The area between the top row (logo, clock) and the status panel, for the window's own controls.
    QVBoxLayout* Contenuto() const { return contenuto_; }
    // A layout beside the logo, for the window's own labels.
    class QHBoxLayout* RigaAlta() const { return rigaAlta_; }

    virtual void Image1_Click();     // back to the previous window
    virtual void PctConn_Click();    // who the session is with, or "not connected"
    virtual void PctConn_DblClick(); // offers to end the session while one is up
    virtual void TmrOra_Timer();

    // The control the title bar's close box presses, by objectName: the window's own exit or cancel button,
    // or menu entry, with that control's checks. None: the logo's way back (Image1_Click).
    virtual QString Controllo_Uscita() const { return {}; }
    // The window chose another installation (it selected it first): it works on that one from now on.
    void Imposta_Impianto(const ImpiantoScelto& impianto) { impianto_ = impianto; }
    // Which of its controls follow the session (set by the window's constructor; none by default).
    void Imposta_ControlliSessione(const ControlliSessione& controlli) { controlliSessione_ = controlli; }
    // What the window does besides when the line's state changes while it is on screen; `suaInstallazione`:
    // its LblCodice shows the installation in session.
    virtual void Stato_Sessione(bool inLinea, bool suaInstallazione);
    // A close request (the close box, Alt+F4) runs the window's exit; the navigation alone unloads windows.
    void closeEvent(QCloseEvent* e) override;
    // A window that grew, moved or was framed keeps its frame on the screen.
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // A frame the window manager gave the window later than its size: the window measures again to fit.
    void moveEvent(QMoveEvent* e) override;

private:
    void Sullo_Schermo();

    QVBoxLayout* contenuto_;
    class AreaContenuto* area_;
    QHBoxLayout* rigaAlta_;
    ControlliSessione controlliSessione_;
    ImpiantoScelto impianto_;
    bool incorniciata_ = false;    // painted once: its frame is known
    bool digitato_ = false;        // typed into an editing box since the load or the last save
    bool uscitaConcessa_ = false;  // the operator chose to leave: the road under way asks no more
};

// The controls of a window that edit what it stores, declared where the window builds them: each control
// given, or every control inside a box given (a whole page, a frame). Typing into their boxes is what leaving
// asks about; a read-only state follows the same declaration. Every other control (Save, the exit, filters,
// what only shows or what a command sends) stays out of both.
void Dichiara_Modifica(std::initializer_list<QWidget*> controlli);
// Whether `w` edits what its window stores: declared, or inside a box declared.
bool Modifica_Dichiarata(const QWidget* w);

// What the choices inside `area` show: the ticks of its check boxes and option buttons, the entries of its
// choice boxes. A window whose records are edited by clicks alone keeps the value it had when loaded or
// saved (with the values its picks hold): a difference is an edit not saved.
QString Scelte_Mostrate(const QWidget* area);

// A control of a window by objectName (a widget, else a menu entry) enabled or disabled; nothing when the
// window lacks it. The transfer menu `MnuTrasferimento` with all its entries.
void Abilita_Controllo(QWidget* finestra, const QString& nome, bool abilitato);
void Abilita_MenuTrasferimento(QWidget* finestra, bool abilitato);

// A grid whose rows are edited in a panel beside it: a character typed on the grid opens the current row's
// editor as a click on the row does (`apri`, which returns the box that takes the text, nullptr when it
// opened none), and goes into that box. Typed with no row or no editor, it beeps: nothing typed is dropped
// unsaid.
void Digitazione_Editor(class QAbstractItemView* griglia, std::function<QWidget*(int riga)> apri);

// A name box that takes at most `lunghezza` characters, with `soloNomi` only letters, digits, blanks, "-"
// and ".": its tooltip says so, and a refused character (one too many included) beeps and says it on the
// status panel, so that nothing typed is cut unsaid.
void Limita_Nome(class QLineEdit* casella, int lunghezza, bool soloNomi);

// Helpers for menus built in code: a top-level menu or an item, named after its control.
QMenu* Crea_Menu(QWidget* finestra, QMenu* padre, const QString& nome);   // padre nullptr: on the menu bar
QAction* Crea_Voce(QMenu* menu, const QString& nome);
// A menu's own entry (its caption, enabled and visible state) by the menu's name; an item by its name.
QAction* Voce(QWidget* finestra, const QString& nome);
// A menu (of the bar, or a submenu) enabled or disabled as a widget, its entry with it. Qt sets a menu's entry
// from its widget whenever the window is enabled again (after every transfer, command and call): a state set
// on the entry alone is lost then, one set on the widget holds.
void Abilita_Menu(QMenu* menu, bool abilitato);

class FinestraArchivi : public Finestra {
    Q_OBJECT
public:
    explicit FinestraArchivi(const QString& nome, QWidget* parent = nullptr);

    QMenu* MnuArchivi;
    QAction* MnuClienti;
    QAction* MnuOperatori;
    QAction* MnuConfig;
    QAction* MnuSistema;
    QAction* MnuImpianti;
    QAction* MnuAllarmi;
    QAction* MnuIndietro;
    QMenu* MnuStampa;
    QLabel* LblOpe;
    QLabel* LblNope;

protected:
    // The archive entries go to their windows (the level is checked again); the entry of the window's own
    // archive does nothing; MnuIndietro returns to the main window.
    virtual void MnuArchivio_Click(const QString& voce);
};
