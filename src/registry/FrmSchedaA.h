#pragma once
// The contact sheet of the selected installation, kept in its own database: name, address, telephone and
// note of each contact, in name order.

#include "registry/FinestraSchedaLaterale.h"

class FrmSchedaA : public FinestraSchedaLaterale {
    Q_OBJECT
public:
    FrmSchedaA();

    QLineEdit* TxtNome;
    QLineEdit* TxtIndirizzo;
    QLineEdit* TxtTelefono;
    QLineEdit* TxtNote;

protected:
    void Imposta_Griglia() override;
    void Leggi_Righe(std::vector<RigaLetta>& righe) override;
    void Mostra_Riga(const RigaLetta& riga) override;
    void Svuota_Campi() override;
    QLineEdit* Campo_Chiave() const override { return TxtNome; }
    QWidget* Primo_Campo() const override { return TxtNome; }
    void Scrivi_Riga(std::optional<qint64> chiave) override;
    void Elimina_Riga(qint64 chiave) override;
    void Corpo_Elenco(platform::printer::PrintDocument& doc) override;
    void Corpo_Scheda(platform::printer::PrintDocument& doc) override;
    bool Scheda_Tollerante() const override { return true; }
};
