#pragma once
// The articles sold or installed for the selected installation, kept in its own database: date of sale,
// article, quantity and price, in date order.

#include "registry/FinestraSchedaLaterale.h"

class FrmDescrImp : public FinestraSchedaLaterale {
    Q_OBJECT
public:
    FrmDescrImp();

    QLineEdit* TxtData;
    QLineEdit* TxtArticolo;
    QLineEdit* TxtQuantita;
    QLineEdit* TxtPrezzo;

protected:
    void Imposta_Griglia() override;
    void Leggi_Righe(std::vector<RigaLetta>& righe) override;
    void Mostra_Riga(const RigaLetta& riga) override;
    void Svuota_Campi() override;
    QLineEdit* Campo_Chiave() const override { return TxtArticolo; }
    QWidget* Primo_Campo() const override { return TxtData; }
    void Campi_Nuovi() override;
    void Scrivi_Riga(std::optional<qint64> chiave) override;
    void Elimina_Riga(qint64 chiave) override;
    void Titolo_Stampa(platform::printer::PrintDocument& doc) override;
    void Corpo_Elenco(platform::printer::PrintDocument& doc) override;
    void Corpo_Scheda(platform::printer::PrintDocument& doc) override;
};
