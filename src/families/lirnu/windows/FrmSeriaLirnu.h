#pragma once
// The bus-node window of a `Lirnu`/`Tuvio` installation: the sectors each inserter arms (per area on
// "Tuvio"), the present zones of the remote units, inserters and keypads with the auxiliary zones, and the
// present outputs of the remote units, on three tabs with their edit panels. Save writes the page back; the
// transfer menu moves the page on show board by board.

#include "families/lirnu/stores/BusLirnu.h"
#include "families/lirnu/windows/EditoriLirnu.h"
#include "families/lirnu/windows/FinestraLirnu.h"

#include <QVariant>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QTabWidget;
class QTableWidget;

class FrmSeriaLirnu : public FinestraLirnu {
    Q_OBJECT
public:
    FrmSeriaLirnu();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    // `Lirnu`: FraInse(0..3) with ChkSetIn1..4 (0..2). "Tuvio": BoxInse1..4 with LblInse1..4 and the areas
    // BoxArea11..43 with ChkInse11..43 (0..7). Index [inserter][area][sector] (one area on `Lirnu`).
    std::array<QGroupBox*, 4> FraInse{};
    std::array<std::array<QGroupBox*, 3>, 4> BoxArea{};
    std::array<std::array<std::array<QCheckBox*, 8>, 3>, 4> ChkInse{};
    QTableWidget* GridIng;
    QTableWidget* GridAus;
    PannelloZonaLirnu* Picture4;
    PannelloAusLirnu* Picture1;
    QTableWidget* GridOut;
    PannelloUscitaLirnu* Picture5;

    const BusLirnu& Dati() const { return b_; }

protected:
    void Voce_Propria(const QString& matrice, int indice) override;
    int Oggetto_Log() const override;
    int Pagina_Trasferimento() const override;
    int Niente_DaTrasferire(bool scarico) const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Inizio_Scarico() override;
    int Passi_Progress() const override;
    void Fine_Carico() override;
    bool Modificato() const override;
    void Salva() override;
    void MnuStampaP_Click() override;
    void MnuStampaPG_Click() override;

private:
    void Carica();
    void Visual_PaginaLirnu();
    void Visual_InseritoriLirnu();
    // The masks the inserter boxes show, into `b`.
    void Leggi_Inseritori(BusLirnu& b) const;
    void Riempi_GrigliaIngLirnu();
    void Riempi_GrigliaOutLirnu();
    void Nascondi_Pannelli();
    void Stampa_Pagina(platform::printer::PrintDocument& doc, int tab, bool titolo);

    AmbitoLirnu ambito_;
    BusLirnu b_;
    BusLirnu caricato_;
    bool scarico_ = false;       // the transfer under way began as a download (its objects differ)
    int schedeLette_ = 0;        // boards of the upload under way whose reply reached the database
    std::optional<QVariant> timbroPrima_;  // the page's upload stamp before the upload under way
};
