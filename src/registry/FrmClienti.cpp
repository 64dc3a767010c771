#include "registry/FrmClienti.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "registry/Clienti.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "shell/Elenco.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmClienti);

namespace {
QString tClienti(int id) { return Leggi_Dizionario(id).trimmed(); }
}  // namespace

FrmClienti::FrmClienti() : FinestraArchivi(QStringLiteral("FrmClienti"))
{
    MnuStampaE = Crea_Voce(MnuStampa, "MnuStampaE");
    GridClienti = new VistaElenco(this, "GridClienti");
    CmdModifica = new QPushButton(this);
    CmdModifica->setObjectName("CmdModifica");
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    LblDataAt = new QLabel(this);
    LblDataAt->setObjectName("LblDataAt");
    Contenuto()->addWidget(GridClienti, 1);
    // The date and the time caption stand in the header, before the clock they name.
    RigaAlta()->addWidget(Label5);
    RigaAlta()->addWidget(LblDataAt);
    RigaAlta()->addWidget(Label6);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(CmdModifica);
    Contenuto()->addLayout(riga);

    GridClienti->Alla_Scelta([this](int r, int) { GridClienti_Click(r); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    connect(MnuStampaE, &QAction::triggered, this, [this] { MnuStampaE_Click(); });
    Form_Load();
}

void FrmClienti::Form_Load()
{
    Etichette_MenuArchivi(this);
    MnuStampaE->setText(Leggi_Dizionario(29));
    PMessaggi->setText(Leggi_Dizionario(139));
    Label5->setText(Leggi_Dizionario(45));
    Label6->setText(Leggi_Dizionario(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    CmdModifica->setText(Leggi_Dizionario(73));
    setWindowTitle(Leggi_Dizionario(147).toUpper());
    Imposta_GrigliaClienti();
    DipVarCliente();
}

void FrmClienti::Form_Activate() { Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this); }

void FrmClienti::Imposta_GrigliaClienti()
{
    GridClienti->Modello()->Imposta_Colonne({tClienti(95), tClienti(24), tClienti(150), tClienti(27)}, {0}, {0});
}

QStringList FrmClienti::GetRecordCliente(const QString& id, const QString& nome, const QString& gruppo,
                                         const QString& tel1)
{
    return {id, nome, gruppo, tel1};
}

void FrmClienti::DipVarCliente()
{
    std::vector<QStringList> righe;
    try {
        Leggi_Clienti([&](const VoceCliente& c) { righe.push_back(GetRecordCliente(c.id, c.nome, c.gruppo, c.telefono1)); });
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmClienti.DipVarCliente"), e);
    }
    GridClienti->Riempi(std::move(righe));
}

void FrmClienti::GridClienti_Click(int riga)
{
    const QString id = GridClienti->Modello()->Testo(riga, 0);
    if (id.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    GridClienti->setCurrentIndex(GridClienti->Modello()->index(riga, 0));
    Scegli_Cliente(&ImpiantoScelto::strIdCliente, id);
    Cambia_Form(this, QStringLiteral("FrmdatiC"));
}

void FrmClienti::CmdModifica_Click()
{
    Scegli_Cliente(&ImpiantoScelto::strIdCliente, QString());
    Scegli_Cliente(&ImpiantoScelto::strNomeCliente, QString());
    Cambia_Form(this, QStringLiteral("FrmdatiC"));
}

void FrmClienti::Componi_ElencoClienti(PrintDocument& doc)
{
    registro::StampaTitolo(doc, Leggi_Dizionario(147).toUpper());
    Leggi_Clienti([&](const VoceCliente& c) {
        registro::Riga_Etichetta(doc, tClienti(24), 21, 23, c.nome.trimmed());
        registro::Riga_Etichetta(doc, tClienti(26), 21, 23, c.indirizzo);
        registro::Riga_Etichetta(doc, tClienti(27), 21, 23, c.telefono1.trimmed());
        registro::Riga_Etichetta(doc, tClienti(150), 21, 22, c.gruppo);
        doc.endLine();
    });
}

void FrmClienti::MnuStampaE_Click()
{
    registro::Esegui_Stampa(this, QStringLiteral("FrmClienti.MnuStampaE_Click"), [] {
        std::vector<PrintDocument> documenti(1);
        Componi_ElencoClienti(documenti.front());
        return documenti;
    });
}
