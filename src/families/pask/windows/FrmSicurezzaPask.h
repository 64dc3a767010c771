#pragma once
// The security options of a wireless installation (supervision, jamming detection, the TC option and its
// areas), saved in the installation database; the central unit's block, which carries the two levels, moved
// to and from the panel.

#include "families/pask/stores/RecordPask.h"
#include "families/pask/windows/FinestraPask.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;

class FrmSicurezzaPask : public FinestraPask {
    Q_OBJECT
public:
    FrmSicurezzaPask();
    void Form_Activate() override;

    QCheckBox* ChkMonitorEnable;
    QComboBox* CmbMonitorTime;
    QCheckBox* ChkJammingEnable;
    QComboBox* CmbJammingType;
    QCheckBox* ChkTCEnable;
    QGroupBox* FraTCArea;
    QCheckBox* ChkTCAreaAll;
    std::array<QCheckBox*, 8> ChkTCAreaSel{};
    QPushButton* CmdSave;
    bool booSafeChanged = false;

protected:
    // An edit not saved is asked for on every way out, as typing is.
    bool Dati_Digitati() const override { return booSafeChanged; }
    QString Controllo_Salva() const override { return QStringLiteral("CmdSave"); }
    void CmdEsci_Click() override;
    int Oggetto_Log() const override { return 1024; }  // the window's caption
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;

private:
    void SafeLoad();
    void SafeShow(bool mostra);
    void SafeAreaShow(bool mostra, const QString& aree);
    QString SafeAreaToStr() const;
    void SafeFromForm();
    bool SafeSave();
    void Salva() override { SafeSave(); }  // SafeSave says itself how it went
    void Livello_Segue(QCheckBox* c, QComboBox* l);

    PaskSafeRec recSafe;
    bool booSafeReady = false;
};
