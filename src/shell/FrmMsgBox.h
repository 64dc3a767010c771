#pragma once
// The shared message box: up to three lines and one, two or three buttons, filled through shared variables.
// Calling pattern: set intMsgTipo and the lines (and the captions when the standard ones do not fit), call
// FrmMsgBox::Mostra(), read intMsgRisposta. Or in one call: Mostra_MsgBox(...).

#include "link/EsitoTrasferimento.h"
#include "shell/Dialoghi.h"

#include <QString>

class QLabel;
class QPushButton;

struct MsgBoxStato {
    qint16 intMsgTipo = 1;            // buttons: 1, 2 or 3
    QString strMsgRiga1, strMsgRiga2, strMsgRiga3;
    QString strMsgTasto1, strMsgTasto2, strMsgTasto3;  // all empty: the standard captions 578, 579, 441
    qint16 intMsgRisposta = 0;        // -1 first button, 0 second, 2 third of three (0 for the single button)
    bool booMsgNoPredefinito = false;  // two buttons: Return and the focus on the second (No)
    void reset() { *this = MsgBoxStato(); }
};
MsgBoxStato& StatoMsgBox();

class FrmMsgBox : public DialogoModale {
    Q_OBJECT
public:
    FrmMsgBox();
    // Shows the box modally with the shared variables and returns intMsgRisposta; `chiamante` as Esegui's.
    static int Mostra(const QString& chiamante = {});

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    QString Pulsante_Rifiuto() const override;
    void reject() override;

private:
    void Form_Load();
    void Premi(int tasto);
};

// Sets every shared variable (empty captions = the standard ones), shows the box, returns the answer.
int Mostra_MsgBox(int tipo, const QString& riga1, const QString& riga2 = {}, const QString& riga3 = {},
                  const QString& tasto1 = {}, const QString& tasto2 = {}, const QString& tasto3 = {});
// A Yes/No question whose No has the focus and answers Return: what a slip of the key must not do (drop what
// was typed) needs the Yes button itself. True for Yes.
bool Chiedi_SiNo_No(const QString& riga1, const QString& riga2 = {}, const QString& riga3 = {});
// The same with the standard captions, for a window that opens the box on its own behalf (`chiamante`, as
// DialogoModale::Esegui takes it).
int Mostra_MsgBoxPer(const QString& chiamante, int tipo, const QString& riga1, const QString& riga2 = {},
                     const QString& riga3 = {});

// After a transfer: enables the window on screen again, clears booOccupato, and shows text 162 (no answer)
// or, for any other failure, text 218 with the failed step's description in its status panel.
void Esito_Trasferimento(const EsitoTrasferimento& esito);
// The name of the customer of the installation recorded for the operations log; "" without a session.
QString Nome_Cliente();
