#pragma once
// The sectors window of a bus installation, and the areas window of a wireless one: how many sectors are in
// use, each one's name and arming mode, a page of twelve at a time; saving, the transfer of the sectors with
// the panel (a download is read back) and the printed list.

#include "programming/FinestraStrutture.h"
#include "programming/StoreSettori.h"

#include <memory>

struct AttivatoriModello;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QPushButton;

class FrmSettori : public FinestraStrutture {
    Q_OBJECT
public:
    FrmSettori();
    ~FrmSettori() override;

    static constexpr int kRighe = 12;

    QLineEdit* TxtNSect;
    QGroupBox* FraSettori;
    QLabel* LblSettore[kRighe];
    QLineEdit* TxtNomina[kRighe];
    QRadioButton* OptAttivazione[kRighe];
    QRadioButton* OptAutoescludi[kRighe];
    QRadioButton* OptNoOn[kRighe];
    QScrollBar* VsbSettori;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;

    // The sectors as edited (entry i: sector i + 1); names typed on the page are kept here at once.
    std::array<SettoreRec, kMaxVociSettori> aSettori{};
    qint16 intMaxSettori = 0;   // the stored count
    qint16 intNumSettori = 0;   // the count being edited
    qint16 intLimSettori = 0;   // the wireless panel's limit

    // Reloads the stamps, the count and every sector from the store; false after a failure (logged), and
    // Save and the download are then refused.
    bool DB_Settori();
    void Visual_PaginaSettori();
    void Salva() override;
    void CmdAnnulla_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool Passi_Carico() override;
    bool Passi_Scarico() override;
    int Oggetto_Log() const override { return 552; }
    double Frazione_Passo() const override;
    void Fine_Carico() override;
    void Fine_Scarico(bool fallito) override;
    void MnuStampaP_Click() override;
    void MenuImpianto_Click(const QString& matrice, int indice) override;

private:
    bool Leggi_Archivio();
    // The model's part of the installation the window works on.
    const AttivatoriModello& Parte() const;
    bool Pask() const;
    int Limite() const;
    void TxtNSect_Change();
    void Opzione_Click(int riga, quint8 prog);

    int intSettoriTrasf_ = 0;
};
