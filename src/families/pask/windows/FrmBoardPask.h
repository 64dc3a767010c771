#pragma once
// The keypads and remote controls of a wireless installation's device line: a summary page with their counts,
// then one page per class listing each device with its type, code, name, areas and version. The page's
// devices can be moved to and from the panel as far as this build knows their blocks.

#include "families/pask/windows/FinestraPask.h"

class QTabWidget;
class QTableWidget;

class FrmBoardPask : public FinestraPask {
    Q_OBJECT
public:
    FrmBoardPask();
    void Form_Activate() override;

    QTabWidget* SSTab1;
    QTableWidget* GridConf;
    QTableWidget* GridTast;
    QTableWidget* GridTelc;

protected:
    void MenuImpianto_Click(const QString& matrice, int indice) override;
    int Oggetto_Log() const override;
    int Niente_DaTrasferire(bool scarico) const override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    void Inizio_Carico() override;
    void Fine_Carico() override;
    void Inizio_Scarico() override;
    void Fine_Scarico(bool fallito) override;

private:
    int Pagina() const;
    qint16 Classe() const;
    void Mostra_Pagina();
    void Riempi_GrigliaConf();
    // False when a device's rows could not be read.
    bool Riempi_Dispositivi(QTableWidget* griglia, qint16 classe);
    std::optional<QList<qint16>> Nodi() const;  // nothing when the devices cannot be listed

    qint16 intLinea = 1;
    bool booEventsOn = false;
};
