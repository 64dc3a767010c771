#include "shell/FrmConfig.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/AvvisoSistema.h"
#include "link/Porta.h"
#include "link/Puntatore.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "shell/ConfigPort.h"
#include "shell/Dialoghi.h"
#include "shell/FrmModem.h"
#include "shell/FrmTesTelef.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "shell/PannelloDialogo.h"
#include "shell/TabelleSistema.h"
#include "shell/TitoliStampa.h"
#include "shell/Sconnessione.h"
#include "storage/DataTrasferimenti.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmConfig);

namespace {

QString T(int id) { return Leggi_Dizionario(id); }

constexpr int kCaselle = 22;
}  // namespace

platform::printer::PrintDocument Stampa_Parametri(const QString& titolo)
{
    const std::vector<RigaGestioneManuale> righe = Leggi_GestioneManuale();
    platform::printer::PrintDocument doc;
    Stampa_TitoloSezione(doc, titolo);
    doc.text(T(167));
    doc.tab(27);
    doc.text(T(168));
    doc.endLine();
    for (const RigaGestioneManuale& r : righe) {
        // The print leaves out code 79, which the window shows.
        if (r.allarme == 79) continue;
        doc.text(Leggi_Dizionario(r.descr));
        doc.tab(35);
        doc.text(T(r.manuale ? 578 : 579));
        doc.endLine();
    }
    doc.endLine();
    doc.tab(1);
    doc.text(Stato_StringaModem(Setup().strModemIni));
    doc.endLine();
    doc.tab(1);
    doc.text(T(174) + Setup().strModemHangUp);
    doc.endLine();
    doc.tab(1);
    doc.text(QStringLiteral("Port"));
    doc.tab(6);
    doc.number(Setup().intComm);
    doc.endLine();
    return doc;
}

FrmConfig::FrmConfig() : FinestraArchivi(QStringLiteral("FrmConfig"))
{
    MnuStampanti = Crea_Menu(this, nullptr, QStringLiteral("MnuStampanti"));
    MnuSetup = Crea_Voce(MnuStampanti, QStringLiteral("MnuSetup"));
    MnuModem = Crea_Menu(this, nullptr, QStringLiteral("MnuModem"));
    MnuIniModem = Crea_Voce(MnuModem, QStringLiteral("MnuIniModem"));
    MnuConf = Crea_Voce(MnuModem, QStringLiteral("MnuConf"));
    MnuDividi = MnuModem->addSeparator();
    MnuDividi->setObjectName(QStringLiteral("MnuDividi"));
    MnuTest = Crea_Voce(MnuModem, QStringLiteral("MnuTest"));
    MnuStampaP = Crea_Voce(MnuStampa, QStringLiteral("MnuStampaP"));
    MnuSeleziona = Crea_Menu(this, nullptr, QStringLiteral("MnuSeleziona"));
    MnuAggiorna = Crea_Voce(MnuSeleziona, QStringLiteral("MnuAggiorna"));

    // The manual-handling boxes: two columns of eleven, each under its two headings.
    auto* griglia = new QGridLayout;
    const auto etichetta = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    Label1 = etichetta("Label1");
    Label2 = etichetta("Label2");
    Label3 = etichetta("Label3");
    Label4 = etichetta("Label4");
    griglia->addWidget(Label1, 0, 0);
    griglia->addWidget(Label2, 0, 1, Qt::AlignRight);
    griglia->addWidget(Label3, 0, 3);
    griglia->addWidget(Label4, 0, 4, Qt::AlignRight);
    griglia->setColumnMinimumWidth(2, 30);
    for (int k = 0; k < kCaselle; ++k) {
        Check1[k] = new QCheckBox(this);
        Check1[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        Check1[k]->setLayoutDirection(Qt::RightToLeft);  // the tick stands under its heading, right of the text
        griglia->addWidget(Check1[k], 1 + k % 11, k < 11 ? 0 : 3, 1, 2);
    }
    Contenuto()->addLayout(griglia);
    auto* pulsanti = new QHBoxLayout;
    CmdSalva = new QPushButton(this);
    CmdSalva->setObjectName(QStringLiteral("CmdSalva"));
    CmdCancella = new QPushButton(this);
    CmdCancella->setObjectName(QStringLiteral("CmdCancella"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdSalva);
    pulsanti->addWidget(CmdCancella);
    Contenuto()->addLayout(pulsanti);
    auto* data = new QHBoxLayout;
    Label5 = etichetta("Label5");
    LblDataAt = etichetta("LblDataAt");
    Label6 = etichetta("Label6");
    data->addWidget(Label5);
    data->addWidget(LblDataAt);
    data->addStretch(1);
    data->addWidget(Label6);
    data->addWidget(LblOraAt);  // the clock beside its caption
    Contenuto()->addLayout(data);
    Contenuto()->addStretch(1);

    connect(CmdSalva, &QPushButton::clicked, this, &FrmConfig::CmdSalva_Click);
    connect(CmdCancella, &QPushButton::clicked, this, &FrmConfig::CmdCancella_Click);
    connect(MnuAggiorna, &QAction::triggered, this, &FrmConfig::MnuAggiorna_Click);
    connect(MnuIniModem, &QAction::triggered, this, &FrmConfig::MnuIniModem_Click);
    connect(MnuConf, &QAction::triggered, this, &FrmConfig::MnuConf_Click);
    connect(MnuTest, &QAction::triggered, this, &FrmConfig::MnuTest_Click);
    connect(MnuSetup, &QAction::triggered, this, &FrmConfig::MnuSetup_Click);
    connect(MnuStampaP, &QAction::triggered, this, &FrmConfig::MnuStampaP_Click);
    for (QMenu* m : {MnuModem, MnuStampanti, MnuArchivi})
        connect(m, &QMenu::aboutToShow, this, [this] { Stato(QString()); });
    Form_Load();
}

void FrmConfig::Stato(const QString& testo) { PMessaggi->setText(testo); }

void FrmConfig::Form_Load()
{
    Etichette_MenuArchivi(this);
    strDizionarioScelto.clear();
    setWindowTitle(T(166).toUpper());
    MnuStampanti->setTitle(T(169));
    MnuSetup->setText(T(170));
    MnuModem->setTitle(T(172));
    MnuIniModem->setText(T(173));
    MnuConf->setText(T(572));
    MnuTest->setText(T(549));
    MnuStampaP->setText(T(30));
    MnuSeleziona->setTitle(T(331).trimmed());
    MnuAggiorna->setText(T(141).trimmed());
    CmdSalva->setText(T(74));
    CmdCancella->setText(T(442));
    Label1->setText(T(167));
    Label3->setText(T(167));
    Label2->setText(T(168));
    Label4->setText(T(168));
    Label5->setText(T(45));
    Label6->setText(T(116));
    LblDataAt->setText(Data_Schermo(QDate::currentDate()));
    Stato(T(139));
    GetManualGest();
    if (!Livello_Consente(Diritto::PortaSeriale)) MnuConf->setEnabled(false);

    // The language menu: the separator, then one item per dictionary file of the program folder.
    QAction* separatore = MnuSeleziona->addSeparator();
    separatore->setObjectName(QStringLiteral("MnuLingua_0"));
    MnuLingua.push_back(separatore);
    const QStringList file = QDir(platform::sys::programFolder()).entryList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    for (const QString& nome : file) {
        const int indice = int(MnuLingua.size());
        QAction* voce = MnuSeleziona->addAction(QString(nome).replace(QLatin1Char('&'), QStringLiteral("&&")));
        voce->setObjectName(QStringLiteral("MnuLingua_%1").arg(indice));
        voce->setData(nome);
        connect(voce, &QAction::triggered, this, [this, indice] { MnuLingua_Click(indice); });
        MnuLingua.push_back(voce);
    }
}

void FrmConfig::Form_Activate()
{
    const bool collegato = Sessione_Attiva();
    Imposta_PctConn(collegato, this);
    if (collegato) {
        MnuConf->setEnabled(false);
    } else {
        MnuConf->setEnabled(Livello_Consente(Diritto::PortaSeriale));
        MnuTest->setEnabled(Setup().strModemIni != kNonUsato);
    }
}

void FrmConfig::GetManualGest()
{
    try {
        const std::vector<RigaGestioneManuale> righe = Leggi_GestioneManuale();
        int k = 0;
        for (; k < int(righe.size()) && k < kCaselle; ++k) {
            Check1[k]->setText(Leggi_Dizionario(righe[k].descr).trimmed().toUpper());
            Check1[k]->setChecked(righe[k].manuale);
            Check1[k]->setVisible(true);
        }
        // A box without a row would be a tick stored nowhere: it is not offered.
        for (; k < kCaselle; ++k)
            if (Check1[k]->text().isEmpty()) Check1[k]->setVisible(false);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfig.GetManualGest"), e);
    }
}

bool FrmConfig::StoreManualGest()
{
    try {
        std::vector<bool> spunte;
        for (int k = 0; k < kCaselle; ++k) spunte.push_back(Check1[k]->isChecked());
        Scrivi_GestioneManuale(spunte);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfig.StoreManualGest"), e);
        return false;
    }
}

void FrmConfig::CmdSalva_Click() { Stato(T(StoreManualGest() ? 430 : 862)); }

void FrmConfig::CmdCancella_Click()
{
    GetManualGest();
    Stato(T(455));
}

void FrmConfig::MnuLingua_Click(int indice)
{
    if (indice >= 1 && indice < int(MnuLingua.size())) strDizionarioScelto = MnuLingua[indice]->data().toString();
}

void FrmConfig::MnuAggiorna_Click()
{
    if (strDizionarioScelto.isEmpty()) {
        Mostra_Avviso(QStringLiteral("MsgAvviso"), T(525), T(208));
        return;
    }
    // A file that cannot be read changes nothing: neither the settings nor the texts.
    QFile file(platform::sys::programFolder() + QLatin1Char('/') + strDizionarioScelto);
    if (!file.open(QIODevice::ReadOnly)) {
        Mostra_AvvisoSistema(strDizionarioScelto + QStringLiteral(": ") + file.errorString());
        return;
    }
    file.close();
    QPointer<FrmConfig> io(this);
    Imposta_Clessidra(true);
    Setup().strDizionario = strDizionarioScelto;
    Scrivi_Setup();
    Stato(T(532));
    Attendi_Secondi(1);
    QString errore;
    if (!Carica_Dizionario_File(Setup().strDizionario, &errore))
        Scrivi_LogErrore(QStringLiteral("FrmConfig.MnuAggiorna_Click"), 0, errore);
    Imposta_Clessidra(false);
    if (!io) return;  // another window took the screen during the wait
    // Loaded again, the window reads every caption in the new language; going back still leads where it did.
    const QString precedente = frmPrecedente();
    Cambia_Form(this, QStringLiteral("FrmConfig"));
    frmPrecedente() = precedente;
}

void FrmConfig::MnuIniModem_Click()
{
    Stato(Stato_StringaModem(Setup().strModemIni));
    Setup().strModemIni = Scegli_Modem(QStringLiteral("FrmConfig"));
    Stato(Stato_StringaModem(Setup().strModemIni));
    Scrivi_Setup();
    Form_Activate();
}

void FrmConfig::MnuConf_Click()
{
    if (Sessione_Attiva() || !Livello_Consente(Diritto::PortaSeriale)) {
        Suona_Beep(0);
        return;
    }
    const auto porta = [] {
        const QString dispositivo = Setup().strCommDevice.isEmpty() ? QStringLiteral("Com") + QString::number(Setup().intComm)
                                                                    : Setup().strCommDevice;
        return T(572).trimmed() + QStringLiteral(": ") + dispositivo;
    };
    Stato(porta());
    ConfigPort::Mostra();
    Stato(porta());
    Form_Activate();
}

void FrmConfig::MnuTest_Click()
{
    if (Sessione().booInLinea) {
        Suona_Beep(0);
        Stato(T(107));
        return;
    }
    FrmTesTelef::Mostra(QStringLiteral("FrmConfig"));
    Stato(T(139));
    Form_Activate();
}

void FrmConfig::MnuSetup_Click() { Imposta_Stampante(this); }

void FrmConfig::MnuStampaP_Click()
{
    Esegui_Stampa(this, QStringLiteral("FrmConfig.MnuStampaP_Click"),
                  [titolo = windowTitle()] { return std::vector<platform::printer::PrintDocument>{Stampa_Parametri(titolo)}; });
}

void FrmConfig::PctConn_DblClick()
{
    if (!Sessione().booInLinea) return;
    Opzione_Sconnetti();
    MnuTest->setEnabled(true);
}

void FrmConfig::mousePressEvent(QMouseEvent* e)
{
    Stato(T(139));
    FinestraArchivi::mousePressEvent(e);
}
