#pragma once
// The service agenda of the selected installation: its visits in date order with technician, anomaly, spare
// part and price. A visit whose technician is the placeholder operator (-1) is planned, not yet done. The
// technician is kept by operator number, picked in the operator picker.

#include "registry/FinestraSchedaLaterale.h"

class FrmAgenda : public FinestraSchedaLaterale {
    Q_OBJECT
public:
    FrmAgenda();

    QLineEdit* TxtData;
    EtichettaCliccabile* LblNomeTec;
    QLineEdit* TxtAnomalia;
    QLineEdit* TxtRicambi;
    QLineEdit* TxtPrezzo;

    void LblNomeTec_Click();

protected:
    void Imposta_Griglia() override;
    void Leggi_Righe(std::vector<RigaLetta>& righe) override;
    void Mostra_Riga(const RigaLetta& riga) override;
    void Svuota_Campi() override;
    QLineEdit* Campo_Chiave() const override { return TxtData; }
    QWidget* Primo_Campo() const override { return TxtData; }
    void Campi_Nuovi() override;
    void Scrivi_Riga(std::optional<qint64> chiave) override;
    void Elimina_Riga(qint64 chiave) override;
    QString Testo_Conferma() const override;
    void Corpo_Elenco(platform::printer::PrintDocument& doc) override;
    void Corpo_Scheda(platform::printer::PrintDocument& doc) override;

private:
    QString idTecnico_;  // operator number of the technician on show ("" when none)
};
