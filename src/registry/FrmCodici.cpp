#include "registry/FrmCodici.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/Clienti.h"
#include "registry/ElenchiImpianti.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Descrittore.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "storage/Formati.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::db::Database;
using platform::db::OpenMode;

namespace {
QString tCodici(int id) { return Leggi_Dizionario(id).trimmed(); }
int px(int twips) { return twips / 15; }

QLabel* etichettaCodici(QWidget* padre, const char* nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    return l;
}
QPushButton* pulsante(QWidget* padre, const char* nome)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}
QComboBox* lista(QWidget* padre, const char* nome)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nome);
    c->setEditable(false);
    return c;
}
}  // namespace

FrmCodici::FrmCodici(QWidget* parent) : DialogoModale(QStringLiteral("FrmCodici"), parent)
{
    Label1 = etichettaCodici(this, "Label1");
    Label2 = etichettaCodici(this, "Label2");
    Label3 = etichettaCodici(this, "Label3");
    Label4 = etichettaCodici(this, "Label4");
    CmbClienti = lista(this, "CmbClienti");
    CmbCentrale = lista(this, "CmbCentrale");
    cmbVersione = lista(this, "cmbVersione");
    TxtCodiceimp = new QLineEdit(this);
    TxtCodiceimp->setObjectName("TxtCodiceimp");
    Grid1 = new QTableWidget(this);
    Grid1->setObjectName("Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    CmdContinua = pulsante(this, "CmdContinua");
    CmdCopia = pulsante(this, "CmdCopia");
    CmdNuovoCliente = pulsante(this, "CmdNuovoCliente");
    CmdAnnulla = pulsante(this, "CmdAnnulla");
    PMessaggi = etichettaCodici(this, "PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PctConn = etichettaCodici(this, "PctConn");

    auto* campi = new QGridLayout;
    campi->addWidget(Label1, 0, 0);
    campi->addWidget(CmbClienti, 0, 1);
    campi->addWidget(Label3, 1, 0);
    campi->addWidget(TxtCodiceimp, 1, 1);
    campi->addWidget(Label2, 2, 0);
    campi->addWidget(CmbCentrale, 2, 1);
    campi->addWidget(Label4, 3, 0);
    campi->addWidget(cmbVersione, 3, 1);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {CmdNuovoCliente, CmdCopia, CmdAnnulla, CmdContinua}) pulsanti->addWidget(b);
    auto* stato = new QHBoxLayout;
    stato->addWidget(PctConn);
    stato->addWidget(PMessaggi, 1);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(campi);
    colonna->addWidget(Grid1, 1);
    colonna->addLayout(pulsanti);
    colonna->addLayout(stato);

    // Tab follows the fields as they stand, then the buttons from left to right.
    QWidget* ordine[] = {CmbClienti, TxtCodiceimp, CmbCentrale, cmbVersione, Grid1,
                         CmdNuovoCliente, CmdCopia, CmdAnnulla, CmdContinua};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    // A model without versions hides its row: the rows below and the buttons keep their places.
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(cmbVersione)}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    CmdContinua->setDefault(true);  // Return presses Continue

    for (QObject* o : {static_cast<QObject*>(CmbClienti), static_cast<QObject*>(CmbCentrale),
                       static_cast<QObject*>(cmbVersione), static_cast<QObject*>(TxtCodiceimp)})
        o->installEventFilter(this);
    connect(CmbCentrale, &QComboBox::activated, this, [this] { CmbCentrale_Click(); });
    connect(CmdCopia, &QPushButton::clicked, this, [this] { CmdCopia_Click(); });
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int c) { grid1_Click(r, c); });
    // A refusal stays until the code it was about is put right.
    connect(TxtCodiceimp, &QLineEdit::textChanged, this, [this](const QString& tCodici) {
        if (Codice_Impianto_Valido(tCodici)) PMessaggi->clear();
    });
    connect(CmdContinua, &QPushButton::clicked, this, [this] { CmdContinua_Click(); });
    connect(CmdNuovoCliente, &QPushButton::clicked, this, [this] { CmdNuovoCliente_Click(); });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { CmdAnnulla_Click(); });
    Form_Load();
}

void FrmCodici::Form_Load()
{
    PMessaggi->clear();
    booCopia_ = false;
    CmdAnnulla->setText(Leggi_Dizionario(61));
    CmdCopia->setText(Leggi_Dizionario(177));
    CmdContinua->setText(Leggi_Dizionario(84));
    CmdNuovoCliente->setText(Leggi_Dizionario(432));
    setWindowTitle(Leggi_Dizionario(96));
    Label1->setText(Leggi_Dizionario(94));
    Label2->setText(Leggi_Dizionario(100));
    Label3->setText(Leggi_Dizionario(96));
    Label4->setText(tCodici(5));
    TxtCodiceimp->clear();
    Grid1->hide();
}

void FrmCodici::Form_Activate()
{
    // Shown again (back from the customer card, or after an alarm): the lists are read afresh and keep the
    // customer and the model chosen before, where they are still there.
    const QString cliente = CmbClienti->currentIndex() >= 0 ? CmbClienti->currentData().toString() : QString();
    const QString modello = CmbCentrale->currentIndex() >= 0 ? CmbCentrale->currentText() : QString();
    CmbClienti->clear();
    CmbCentrale->clear();
    try {
        // The customer's number rides with the name, so two customers of one name stay apart.
        Leggi_Clienti([&](const VoceCliente& c) { CmbClienti->addItem(c.nome, QString::number(c.numero)); });
        CmbClienti->setCurrentIndex(cliente.isEmpty() ? -1 : CmbClienti->findData(cliente));
        CmdCopia->setEnabled(!Nessun_Impianto());
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCodici.Form_Activate"), e);
    }
    CmbCentrale->addItems(Modelli_Wizard());
    CmbCentrale->setCurrentIndex(booCopia_ ? CmbCentrale->findText(strModelloOrigine)
                                 : modello.isEmpty() ? -1 : CmbCentrale->findText(modello));
}

bool FrmCodici::Digitato() const
{
    return TxtCodiceimp->isModified() || CmbClienti->currentIndex() >= 0 || CmbCentrale->currentIndex() >= 0 || booCopia_;
}

void FrmCodici::Interrompi()
{
    if (In_Esecuzione()) done(kInterrotto);
}

bool FrmCodici::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return DialogoModale::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == TxtCodiceimp) {
        // Character keys: digits and backspace pass, any other is discarded with a beep.
        if (k->key() == Qt::Key_Backspace) return false;
        const QString testo = k->text();
        if (testo.isEmpty() || !testo.at(0).isPrint()) return false;  // movement and editing keys
        if (testo.size() == 1 && testo.at(0) >= '0' && testo.at(0) <= '9') return false;
        Suona_Beep(0);
        return true;
    }
    // The lists take their texts from their entries only: a typed character is dropped, while the arrows,
    // Tab and Return keep their work.
    const QString testo = k->text();
    return !testo.isEmpty() && testo.at(0).isPrint();
}

void FrmCodici::CmbCentrale_Click()
{
    const int posizione = CmbCentrale->currentIndex();
    if (posizione < 0) return;
    if (posizione == 0) {
        cmbVersione->hide();
        Label4->hide();
        return;
    }
    Label4->show();
    cmbVersione->show();
    cmbVersione->setEnabled(true);
    cmbVersione->clear();
    cmbVersione->addItems(Versioni_Modello(CmbCentrale->currentText()));
    cmbVersione->setCurrentIndex(0);
}

void FrmCodici::CmdCopia_Click()
{
    booCopia_ = true;
    CmbCentrale->setCurrentIndex(-1);
    CmbCentrale->setEnabled(false);
    cmbVersione->setCurrentIndex(-1);
    cmbVersione->hide();
    CmdAnnulla->setText(Leggi_Dizionario(442));
    Grid1->show();
    strCodiceOrigine.clear();
    strModelloOrigine.clear();
    Imposta_GrigliaCopia();
    DipVarCopia();
}

void FrmCodici::Imposta_GrigliaCopia()
{
    Grid1->setColumnCount(3);
    Grid1->setHorizontalHeaderLabels({tCodici(94), tCodici(100), tCodici(96)});
    const int larghezze[] = {2850, 1100, 1400};
    for (int c = 0; c < 3; ++c) Grid1->setColumnWidth(c, px(larghezze[c]));
}

void FrmCodici::DipVarCopia()
{
    Grid1->setRowCount(1);
    for (int c = 0; c < 3; ++c) Grid1->setItem(0, c, new QTableWidgetItem);
    try {
        // Every installation, also one whose customer record is missing (then with an empty name).
        int riga = 0;
        Leggi_ImpiantiCopiabili([&](const ImpiantoCopiabile& i) {
            const QString celle[3] = {i.nome, i.modello, i.codice};
            if (riga > 0) Grid1->insertRow(riga);
            for (int c = 0; c < 3; ++c) Grid1->setItem(riga, c, new QTableWidgetItem(celle[c]));
            ++riga;
        });
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCodici.DipVarCopia"), e);
    }
    Grid1->setCurrentCell(0, 0);
}

void FrmCodici::grid1_Click(int riga, int colonna)
{
    const QTableWidgetItem* cella = Grid1->item(riga, colonna);
    if (!cella || cella->text().isEmpty()) return;
    const QTableWidgetItem* codice = Grid1->item(riga, 2);
    const QTableWidgetItem* modello = Grid1->item(riga, 1);
    strCodiceOrigine = codice ? codice->text() : QString();
    strModelloOrigine = modello ? modello->text() : QString();
    CmbCentrale->setCurrentIndex(CmbCentrale->findText(strModelloOrigine));
    cmbVersione->clear();
    const QString& m = strModelloOrigine;
    const auto& versioni = Descrittore_Famiglia(Famiglia_Modello(m)).registro.versioniCopia;
    if (!versioni) return;
    const QString percorso = Codice_Impianto_Valido(strCodiceOrigine) ? Percorso_Impianto(strCodiceOrigine) : QString();
    const std::optional<VersioniCopia> copia = versioni(m, percorso);
    if (!copia) return;
    Label4->show();
    cmbVersione->addItems(copia->voci);
    cmbVersione->setVisible(copia->mostra);
    cmbVersione->setCurrentIndex(copia->scelta);
}

void FrmCodici::Rifiuta(int testo)
{
    // In the wizard's own status panel, where the operator is looking; not in the window behind it.
    Suona_Beep(2);
    PMessaggi->setText(Leggi_Dizionario(testo));
    QPalette p = PMessaggi->palette();
    p.setColor(QPalette::WindowText, kColoreErrore);
    PMessaggi->setPalette(p);
}

void FrmCodici::CmdContinua_Click()
{
    const QString cliente = CmbClienti->currentText();
    const QString idCliente = CmbClienti->currentIndex() >= 0 ? CmbClienti->currentData().toString() : QString();
    const QString modello = booCopia_ ? strModelloOrigine : CmbCentrale->currentText();
    const QString versione = cmbVersione->currentText();
    const QString codice = TxtCodiceimp->text();
    if (cliente.isEmpty() || modello.isEmpty() || codice.isEmpty() || (booCopia_ && strCodiceOrigine.isEmpty()) ||
        (versione.isEmpty() && (!Modello_Conosciuto(modello) || !Versioni_Modello(modello).isEmpty()))) {
        Rifiuta(23);
        return;
    }
    if (!Codice_Impianto_Valido(codice)) {
        Rifiuta(390);
        TxtCodiceimp->setFocus();
        return;
    }
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        if (Codice_InUso(db, codice)) {
            Rifiuta(227);
            TxtCodiceimp->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmCodici.CmdContinua_Click"), e);
        Rifiuta(testiRegistro::kDatabaseNonCreato);
        return;
    }
    if (!Modello_Conosciuto(modello)) {
        Rifiuta(testiRegistro::kModelloSconosciuto);
        return;
    }

    const EsitoNuovoImpianto esito =
        Crea_DatabaseNuovoImpianto(codice, modello, versione, booCopia_ ? strCodiceOrigine : QString());
    switch (esito.errore) {
    case ErroreNuovoImpianto::Nessuno: break;
    case ErroreNuovoImpianto::CodiceNonValido: Rifiuta(390); return;
    case ErroreNuovoImpianto::CodiceInUso: Rifiuta(227); return;
    case ErroreNuovoImpianto::ModelloSconosciuto: Rifiuta(testiRegistro::kModelloSconosciuto); return;
    case ErroreNuovoImpianto::ModelloMancante: Rifiuta(testiRegistro::kModelloMancante); return;
    case ErroreNuovoImpianto::OrigineMancante: Rifiuta(testiRegistro::kOrigineMancante); return;
    case ErroreNuovoImpianto::Preparazione: Rifiuta(testiRegistro::kDatabaseNonCreato); return;
    }

    // The new installation is the current one from here, through the selection's own road: what belonged to the
    // previous one is put back to its start; the card saves its row.
    if (!Seleziona_Impianto(codice, modello, cliente, idCliente)) {
        Rifiuta(testiRegistro::kModelloSconosciuto);
        return;
    }
    // The firmware of the copy's source goes to the installation just made (its object, which the selection holds).
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    ArchiviStato& nuovo = StatoArchivi(*stato);
    if (esito.versione.intVersioneCentrale >= 0) nuovo.intVersioneCentrale = qint16(esito.versione.intVersioneCentrale);
    if (esito.versione.intVersioneNota >= 0) nuovo.intVersioneNota = qint16(esito.versione.intVersioneNota);
    booCopia_ = false;
    NuovoImpianto_Creato();
    accept();
}

void FrmCodici::CmdNuovoCliente_Click()
{
    Scegli_Cliente(&ImpiantoScelto::strIdCliente, QString());
    NuovoImpianto_ClienteDaCreare();
    done(kNuovoCliente);
}

void FrmCodici::CmdAnnulla_Click()
{
    if (booCopia_) {
        booCopia_ = false;
        Grid1->hide();
        CmbCentrale->setEnabled(true);
        cmbVersione->show();
        CmdAnnulla->setText(Leggi_Dizionario(61));
        return;
    }
    // What was typed and chosen goes with the new installation: asked as on every other road out.
    if (Digitato() && !Chiedi_SiNo_No(windowTitle().trimmed(), Leggi_Dizionario(testiShell::kLasciaSenzaSalvare))) return;
    Abbandona();
}

void FrmCodici::Abbandona()
{
    booCopia_ = false;
    Lascia_Impianto(true);
    NuovoImpianto_Annullato();
    QDialog::reject();
}

void FrmCodici::reject() { CmdAnnulla_Click(); }
