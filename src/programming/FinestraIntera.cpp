#include "programming/FinestraIntera.h"

#include "common/Dizionario.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

FinestraIntera::FinestraIntera(const QString& nome, int titolo, const char* etichettaData, const char* etichettaOra,
                               const char* etichettaCarico)
    : FinestraProgrammazione(nome)
{
    setWindowTitle(Leggi_Dizionario(titolo).trimmed().toUpper());
    Crea_Intestazione(etichettaData, etichettaOra, etichettaCarico);
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    MnuStampaP->setText(Leggi_Dizionario(30));
    connect(MnuStampaP, &QAction::triggered, this, [this] { MnuStampaP_Click(); });
    CmdEsci = new QPushButton(Leggi_Dizionario(61).trimmed(), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    pulsanti_ = new QHBoxLayout;
    pulsanti_->addStretch(1);
    pulsanti_->addWidget(CmdEsci);
}

void FinestraIntera::Imposta_Menu(bool gating)
{
    Contenuto()->addLayout(pulsanti_);
    Etichette_MenuArchivi(this);
    Etichette_MenuImpianto(this);
    if (gating) Abilita_MenuImpianto(this);
    Abilita_VociFinestre();
}

void FinestraIntera::CmdEsci_Click()
{
    if (Consenti_Stato()) Cambia_Form(this, QStringLiteral("FrmAnImpianto"));
}

QString FinestraIntera::Controllo_Uscita() const { return CmdEsci->objectName(); }
