#pragma once
// One full-size window on screen at a time. Windows are made by name through a registry of factories, which
// each window fills from its own .cpp with TRAVINEL_REGISTRA_FINESTRA, so the shell does not know them.
// Going to a window unloads the current one; `frmPrecedente` names the window that "back" reopens. Every road
// away from the window on screen (Cambia_Form, Torna_Precedente, Torna_Main) first asks it about typed text not
// saved (Finestra::Consenti_Uscita), and stops where the operator stays.
//
// An unloaded window leaves the screen at once (its Form_Unload runs, its dialogs end, its timers stop) and is
// freed only once none of its handlers can be on the stack: while a wait or a dialog begun after the window was
// made still runs, it stays. A handler that resumes after a wait asks Finestra_Scaricata before it touches its
// window, and a road from a window no longer on screen goes nowhere.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

class QWidget;
class FinestraProgrammazione;

using FabbricaFinestra = std::function<QWidget*()>;

// Registers the factory of a window; the name is the window's class and objectName ("FrmMain").
// `programmazione`: the window runs on the programming frame (FinestraProgrammazione).
void Registra_Finestra(const QString& nome, FabbricaFinestra fabbrica, bool programmazione = false);
bool Finestra_Registrata(const QString& nome);
// Every registered window, by name.
QStringList Finestre_Registrate();
// The registered windows on the programming frame, by name: every one keeps the frame's promises.
QStringList Finestre_Programmazione();

struct RegistraFinestra {
    RegistraFinestra(const char* nome, FabbricaFinestra fabbrica, bool programmazione)
    {
        Registra_Finestra(QString::fromLatin1(nome), std::move(fabbrica), programmazione);
    }
};
// In the window's .cpp: TRAVINEL_REGISTRA_FINESTRA(FrmClienti)
#define TRAVINEL_REGISTRA_FINESTRA(Classe)                                                                      \
    static const RegistraFinestra registra_##Classe(#Classe, [] { return static_cast<QWidget*>(new Classe); }, \
                                                    std::is_base_of_v<FinestraProgrammazione, Classe>)

// The full-size window on screen (nullptr before the first); its registry name.
QWidget* Finestra_Attiva();
QString Nome_FinestraAttiva();
// The window that going back reopens (the main window at start-up).
QString& frmPrecedente();

// Makes the named window and shows it as the window on screen, without unloading anything (start-up).
// Returns it, or nullptr when no window has that name.
QWidget* Mostra_Form(const QString& nome);
// Goes from the current window to the target and remembers the current one for going back. An unknown target
// leaves the current window in place (error-log line and one beep).
void Cambia_Form(QWidget* corrente, const QString& destinazione);
// The same; `prepara` runs on the target after its load and before its activation (the mode it opens in).
void Cambia_Form(QWidget* corrente, const QString& destinazione, const std::function<void(QWidget&)>& prepara);
// Goes from the current window to the target for a while (an alarm that takes the screen): the dialogs windows
// opened for themselves end as their interruption says (Interrompi_Dialoghi), and the current window is
// hidden, not unloaded, so that what was typed in it stays. Going back from the target (Torna_Precedente)
// shows it again as it was left, after `ripristina` has put back what it relied on; any other road away from
// the target unloads it.
void Sospendi_Form(QWidget* corrente, const QString& destinazione, std::function<void()> ripristina = {});
// Goes back to `frmPrecedente` and remembers the current window in its place.
void Torna_Precedente(QWidget* corrente);
// Goes to the main window; `frmPrecedente` is left as it was.
void Torna_Main(QWidget* corrente);
// Removes every window of the navigation (tests, and the end of the program).
void Chiudi_Finestre();
// The navigation unloaded the window (true for none: a pointer to a window already freed). It is no longer on
// screen nor kept behind an alarm; what waited in it ends without touching it.
bool Finestra_Scaricata(const QWidget* finestra);

// Windows have no maximise button and keep their size (Tieni_Dimensione); their close box does what their own
// exit does (a window with no exit refuses the request).
void Blocca_Finestra(QWidget* finestra);
// The window's size is not the operator's to drag: it keeps the size it was given and grows to what its
// layout needs, so that the window manager draws no resize handle under it.
void Tieni_Dimensione(QWidget* finestra);
// Presses a window's button, or triggers its menu entry, by objectName, as a click would: false when it is
// not there, hidden or disabled.
bool Premi_Controllo(QWidget* finestra, const QString& nome);

// The status panel `PMessaggi` of the window on screen: its text and colour. Nothing happens when no window
// is on screen or it has no status panel. An invalid colour means the panel's normal colour.
void Scrivi_Messaggio(const QString& testo, const QColor& colore = QColor());
QString Leggi_Messaggio();  // the text of the status panel on screen ("" when none)
// Colours the windows use for their messages.
inline const QColor kColoreErrore = QColor(0xC0, 0x00, 0x00);
inline const QColor kColoreAvviso = QColor(0x90, 0x60, 0x00);
inline const QColor kColoreOk = QColor(0x00, 0x70, 0x00);

// The connection picture `PctConn` of a window's status panel: connected or not (the window on screen when
// finestra is nullptr).
void Imposta_PctConn(bool connesso, QWidget* finestra = nullptr);

// Enables or disables the window on screen as a whole (a transfer disables it while it runs).
void Abilita_FinestraAttiva(bool abilitata);
