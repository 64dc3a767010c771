#pragma once
// Modal dialogs run with exec(). Tests answer them through one seam: a queue of answers filled before the
// action. A dialog about to run takes the next answer instead: it types the answer's text into its input
// box and clicks the named button, so its own handlers run. A dialog that stays open after an answer (a
// refused code) takes the next answer, and with the queue empty it runs for real, unless the tests said that
// only answers may close dialogs: then it is closed with the reject button and the miss is recorded.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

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
};

// The window that opened the modal dialog now running: the innermost running dialog's `chiamante` that is not
// empty, "" when none is. The line state updates that window, and an alarm call closes the dialog over it.
QString Chiamante_Dialogo();

// A plain warning box: the text, the warning icon and one OK button (objectName "CmdOK"), the given title
// (the application's name when empty). `nome` is the dialog's objectName for the tests' seam.
void Mostra_Avviso(const QString& nome, const QString& testo, const QString& titolo = {});
