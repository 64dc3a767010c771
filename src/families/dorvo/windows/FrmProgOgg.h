#pragma once
// The bus-object dialog of the bus overview: adds (`nuovo`) or removes one concentrator, keypad, inserter
// or partialiser of a Dorvo installation (the one of the window that opens it) by its three-digit bus
// address. Its messages go to the status panel of the window behind it.

#include "common/ImpiantoScelto.h"
#include "shell/Dialoghi.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmProgOgg : public DialogoModale {
    Q_OBJECT
public:
    FrmProgOgg(bool nuovo, const ImpiantoScelto& impianto, QWidget* parent = nullptr);

    QGroupBox* FraSelOgg;
    std::array<QRadioButton*, 4> OptOggetto;
    QGroupBox* FraProgOgg;
    QLabel* Label1;
    QLineEdit* TxtInd;
    QGroupBox* FraIng;
    QRadioButton* Opt4Ing;
    QRadioButton* Opt8Ing;
    QPushButton* CmdConferma;
    QPushButton* CmdAnnulla;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void OptOggetto_Click(int indice);
    void TxtInd_Change();
    void CmdConferma_Click();
    void Rifiuta(int testo, bool fuoco);
    void Pulisci();

    bool booNuovo_;
    const ImpiantoScelto impianto_;
    int intRigaSel = -1;
    int intLinea = 0;
    int intNodo = 0;
};
