#pragma once
// Modal dialogs run with exec(). Tests answer them through one seam: a queue of answers filled before the
// action. A dialog about to run takes the next answer instead: it types the answer's text into its input
// box and clicks the named button, so its own handlers run. A dialog that stays open after an answer (a
// refused code) takes the next answer, and with the queue empty it runs for real, unless the tests said that
// only answers may close dialogs: then it is closed with the reject button and the miss is recorded.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

struct RispostaDialogo {
    QString dialogo;   // objectName of the dialog the answer is for ("FrmMsgBox"); empty fits any dialog
    QString pulsante;  // objectName of the button to click ("Command1"); empty clicks nothing
    QString testo;     // typed into the dialog's input box first (objectName `campo`, else its first box)
    QString campo;
    std::function<void(QDialog&)> prima;  // runs on the loaded dialog before the answer (inspect, tick, pick)
};

void Accoda_Risposta(RispostaDialogo risposta);
// Shorthands: click a button; type a text then click.
void Accoda_Pulsante(const QString& dialogo, const QString& pulsante);
void Accoda_Testo(const QString& dialogo, const QString& testo, const QString& pulsante);
int Risposte_InAttesa();
void Svuota_Risposte();
// Tests: a dialog that finds no answer is closed instead of waiting for a person, and recorded here.
void Imposta_SoloRisposte(bool solo);
QStringList& Dialoghi_SenzaRisposta();
// Every dialog shown, by objectName, in order (tests read it).
QStringList& Dialoghi_Mostrati();

class DialogoModale : public QDialog {
    Q_OBJECT
public:
    explicit DialogoModale(const QString& nome, QWidget* parent = nullptr);
    // Activates the dialog, then runs it modally (or through the queued answers); returns the QDialog result.
    // `chiamante` names the window that opens it on its own behalf, for as long as it runs (Chiamante_Dialogo).
    int Esegui(const QString& chiamante = {});
    // The dialog runs (Esegui has not returned).
    bool In_Esecuzione() const { return inEsecuzione_; }

    // An alarm takes the screen from the window that opened the dialog (Interrompi_Dialoghi): the dialog ends.
    // By default as Rinuncia; a dialog whose window can bring it back keeps what was typed in it instead.
    virtual void Interrompi() { Rinuncia(); }
    // The dialog ends as its own cancel button would end it (with what that does), and closes whatever that
    // does (the window it belongs to is gone).
    void Rinuncia();

protected:
    // Runs each time the dialog is about to be shown, before any answer: where a dialog fills its lists.
    virtual void Form_Activate() {}
    // The button that closes the dialog when no answer came in a test (its exit or cancel button); Escape
    // presses it too.
    virtual QString Pulsante_Rifiuto() const { return {}; }
    void keyPressEvent(QKeyEvent* e) override;
    // The close box (and Alt+F4) presses the reject button too; without one, a dialog the frame trimmed
    // (Blocca_Finestra) stays open and any other one is rejected.
    void closeEvent(QCloseEvent* e) override;

private:
    bool inEsecuzione_ = false;
    bool finito_ = false;
};

// A dialog a window runs, made on the heap and parented to the window: freed when this goes out of scope, or
// by its window first, which the dialog's handlers then find through the pointer (nothing to free twice).
//     Dialogo<FrmInstColl> scelta(this);
//     scelta->Esegui(QStringLiteral("FrmAnImpianto"));
//     if (!scelta) return;  // freed with its window
template <class D>
class Dialogo {
public:
    template <class... A>
    explicit Dialogo(A&&... argomenti) : d_(new D(std::forward<A>(argomenti)...))
    {
    }
    ~Dialogo() { delete d_.data(); }
    Dialogo(const Dialogo&) = delete;
    Dialogo& operator=(const Dialogo&) = delete;
    D* operator->() const { return d_.data(); }
    D& operator*() const { return *d_; }
    D* get() const { return d_.data(); }
    explicit operator bool() const { return !d_.isNull(); }

private:
    QPointer<D> d_;
};

// An alarm takes the screen: every dialog that a window opened on its own behalf (with a `chiamante`) and that
// still runs ends, the innermost first, as its Interrompi says; a plain dialog over it (a file chooser) is
// closed first. A dialog no window opened for itself stays: the alarm window rises over it.
void Interrompi_Dialoghi();
// The window is unloaded: every running dialog parented to it (or to one of its widgets) or opened on its
// behalf (its name the `chiamante`) ends as Rinuncia says, the innermost first, with any plain dialog over it.
void Chiudi_DialoghiDi(const QWidget* finestra);

// The window that opened the modal dialog now running: the innermost running dialog's `chiamante` that is not
// empty, "" when none is. The line state updates that window, and an alarm call closes the dialog over it.
QString Chiamante_Dialogo();

// A notice that waits for no one (a modeless box the program raises at any time) stays answerable: while a
// modal dialog is up, it stands above the innermost one and takes input, rather than lying blocked over its
// buttons. Call it before the notice is shown.
void Avviso_SopraDialoghi(QWidget* avviso);

// A notice that waits for no one: modeless, answerable over any dialog, deleted when closed; `testo` added as
// a line of its own to the notice of that objectName while it is up. `titolo` is a dictionary text.
void Mostra_AvvisoLibero(const QString& nome, int titolo, const QString& testo, bool grave = false);
// The notice of that objectName while it is on screen, else nullptr.
QDialog* Avviso_Libero(const QString& nome);

// A plain warning box: the text, the warning icon and one OK button (objectName "CmdOK"), the given title
// (the application's name when empty). `nome` is the dialog's objectName for the tests' seam.
void Mostra_Avviso(const QString& nome, const QString& testo, const QString& titolo = {});
