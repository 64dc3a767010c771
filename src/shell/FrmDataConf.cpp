#include "shell/FrmDataConf.h"

#include "common/Dizionario.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "shell/PannelloDialogo.h"
#include "shell/Manutenzione.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmDataConf::FrmDataConf() : DialogoModale(QStringLiteral("FrmDataConf"))
{
    setWindowTitle(Leggi_Dizionario(208));
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    colonna->addWidget(Label1);
    auto* riga = new QHBoxLayout;
    const auto pulsante = [&](const char* nome) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        riga->addWidget(b);
        return b;
    };
    CmdRipeti = pulsante("CmdRipeti");
    CmdVisualizza = pulsante("CmdVisualizza");
    CmdAnnulla = pulsante("CmdAnnulla");
    colonna->addLayout(riga);
    const PannelloDialogo p = Crea_PannelloDialogo(this, colonna);
    PMessaggi = p.PMessaggi;
    PctConn = p.PctConn;
    Blocca_Finestra(this);

    Label1->setText(Leggi_Dizionario(164).trimmed());
    CmdRipeti->setText(Leggi_Dizionario(535));
    CmdVisualizza->setText(Leggi_Dizionario(128));
    CmdAnnulla->setText(Leggi_Dizionario(442));
    connect(CmdRipeti, &QPushButton::clicked, this, &FrmDataConf::CmdRipeti_Click);
    connect(CmdVisualizza, &QPushButton::clicked, this, &FrmDataConf::CmdVisualizza_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmDataConf::CmdAnnulla_Click);
}

void FrmDataConf::Mostra(const QString& chiamante)
{
    Dialogo<FrmDataConf> f;
    f->Esegui(chiamante);
}

void FrmDataConf::CmdRipeti_Click()
{
    Rispondi_Promemoria(RispostaPromemoria::Ripeti);
    accept();
}

void FrmDataConf::CmdVisualizza_Click()
{
    Rispondi_Promemoria(RispostaPromemoria::Visualizza);
    accept();
}

void FrmDataConf::CmdAnnulla_Click()
{
    Rispondi_Promemoria(RispostaPromemoria::Annulla);
    accept();
}

void FrmDataConf::reject() { CmdRipeti_Click(); }
