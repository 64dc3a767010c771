#pragma once
// The add-object dialog of the configuration list: adds one device object (input device, output device,
// keypad, remote control) to line 1 of the wireless installation of the window that opens it, or removes one,
// in the installation database only. `nuovo` chooses the mode when it opens; every message goes to the status
// panel of the window underneath.

#include "common/ImpiantoScelto.h"
#include "shell/Dialoghi.h"

#include <QList>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Whether the operator's level may add (levels 1 to 3) or remove (1 and 2) device objects.
bool Oggetto_Consentito(bool nuovo);

class FrmProgOggPask : public DialogoModale {
    Q_OBJECT
public:
    FrmProgOggPask(bool nuovo, const ImpiantoScelto& impianto, QWidget* parent = nullptr);

    QGroupBox* FraSelOgg;
    std::array<QRadioButton*, 4> OptOggetto{};
    QLabel* LblDevType;
    QComboBox* CmbDevTypeLabel;
    QGroupBox* FraProgOgg;
    QLabel* LblDevIdn;
    QLineEdit* TxtDevIdn;
    QLabel* LblDevVers;
    QLineEdit* TxtDevVers;
    QLineEdit* TxtDevAdr;
    QPushButton* CmdConferma;
    QPushButton* CmdAnnulla;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
    void reject() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ObjSetCaptions();
    void ObjClearFields(bool abilita);
    // Whether the class is full on the line; nothing when its count cannot be read.
    std::optional<bool> ObjLimitReached(qint16 linea, qint16 classe) const;
    void OptOggetto_Click(int indice);
    void CmbDevTypeLabel_Click();
    void TxtDevIdn_Change();
    void CmdConferma_Click();
    void CmdAnnulla_Click();
    bool Aggiungi(qint16 nodo);
    bool Rimuovi(qint16 nodo);
    bool Esito(bool scritto, int azione, int riuscito, int fallito);
    void Azzera();

    QList<qint16> LstDevTypeCode;  // the codes of the type list, at the positions of its captions
    qint16 intObjClass = 0;
    qint16 intObjDevType = 0;
    int intObjOption = -1;
    bool booObjReady = false;
    QString strObjAddress;
    bool booNuovo_ = false;
    const ImpiantoScelto impianto_;
};
