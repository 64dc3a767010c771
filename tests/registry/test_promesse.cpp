// The promises every programming, status and communicator window keeps, held for each one from a table of
// its rights, its loads that fail and its commands: the window opened from the card through the installation menu, its controls used
// as the operator would (or forced, as a control reached some other way), the panel simulator behind the
// in-process line. Below each right nothing reaches the panel and no database file changes; with the panel
// refusing each step of a command in turn, the failure text shows and nothing is recorded or read back; with
// a load that fails, Save and the downloads are refused and no file changes.

#include "Ambiente.h"

#include "archive/FrmSistema.h"
#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/CaricoStato.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Livelli.h"
#include "registry/FinestraProgrammazione.h"
#include "registry/TrasferimentoFinestra.h"
#include "operators/Operatori.h"
#include "shell/Navigazione.h"
#include "shell/StatoLogin.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/NomiLettore.h"
#include "support/PanelImage.h"
#include "support/Elenchi.h"
#include "support/PanelSimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace {

// One installation a model, each with its own code.
int Numero_Impianto(const QString& modello)
{
    static const QStringList kModelli{"Kest", "Dorvmaxim", "Lirni", "Pask", "Dorvmini", "Lirne", "Pasq"};
    return 42 + int(kModelli.indexOf(modello));
}
QString Codice_Impianto(const QString& modello) { return QString::number(Numero_Impianto(modello)).rightJustified(8, '0'); }

// A control of a window that acts on the panel or the database, and the right it needs; `prepara` brings the
// window where the control acts (a choice made before it).
struct Controllo {
    const char* nome;  // objectName of the button or the menu entry
    Diritto diritto;
    std::function<void(QWidget*)> prepara = {};
};

// A way to spoil what the window's load reads: statements on the installation database, or on the registry.
struct Rottura {
    std::vector<const char*> sql;
    bool anagrafe = false;
};

// A remote command that goes through with the window as it opens (on the database `sql` leaves, after
// `prepara`, the operator's choice of what to command), whether it reads its result back, and the requests
// the window makes before it (a fresh reading of the state the command changes), answered. `registra`: the
// command writes its log entry once the panel took it, read back or not; `inviato`: once it went out, whatever
// the panel answered.
struct Comando {
    const char* controllo;
    bool rilettura;
    int prima = 0;
    std::function<void(QWidget*)> prepara = {};
    std::vector<const char*> sql = {};
    bool registra = false;
    bool inviato = false;
};

// A row of the table: a registered window, the model it is opened for, the installation-menu entry that
// opens it from the card ("" for the card itself), and what it keeps: the rights of its controls, the
// loads that fail (Save and the downloads then refused), its remote commands.
struct RigaPromesse {
    const char* finestra;
    const char* modello;
    const char* voce;
    std::vector<Controllo> controlli;
    std::vector<Rottura> carichi = {};
    std::vector<Comando> comandi = {};
};

constexpr quint8 kStatoSettoriDorvo = 117;  // "UP_STATO_SETTORI"

// The wireless status window's choices: area 1 ticked to arm it or cleared to disarm it, the input device's
// input marked.
void Spunta_Area(QWidget* f) { f->findChild<QCheckBox*>(QStringLiteral("ChkAreaSel_0"))->setChecked(true); }
void Togli_Area(QWidget* f) { f->findChild<QCheckBox*>(QStringLiteral("ChkAreaSel_0"))->setChecked(false); }
void Segna_Ingresso(QWidget* f)
{
    f->findChild<QTabWidget*>()->setCurrentIndex(2);  // the inputs page
    auto* g = f->findChild<QTableWidget*>(QStringLiteral("Grid2"));
    ASSERT_TRUE(g && g->rowCount() > 0);
    const int ultima = g->rowCount() - 1;  // the input device's, after the central unit's
    emit g->cellClicked(ultima, 5);
    ASSERT_EQ(g->item(ultima, 5)->text(), "*");
}

// The Kest status window: an arming chosen from its list, as the operator does before the arming panel
// sends it; the walk test's output panel shown, as the running test shows it.
void Scegli_Attivazione(QWidget* f)
{
    auto* attiva = f->findChild<QAbstractButton*>(QStringLiteral("CmdAttiva"));
    ASSERT_TRUE(attiva);
    attiva->setEnabled(true);
    attiva->click();
    auto* lista = f->findChild<QListWidget*>(QStringLiteral("LstAttiva"));
    ASSERT_TRUE(lista && lista->count() > 0);
    emit lista->itemClicked(lista->item(0));
}
void Mostra_Prova(QWidget* f) { f->findChild<QWidget*>(QStringLiteral("PctTest"))->setVisible(true); }

// The status window of the bus family: sector 1 stored disarmed and ticked, so that the command arms it.
const std::vector<const char*> kSettoreLirnu = {"UPDATE Settori SET Stato = 0"};
void Spunta_Settore(QWidget* f) { f->findChild<QCheckBox*>(QStringLiteral("AttivaSettore_0"))->setCheckState(Qt::Checked); }

// A wireless installation with two areas and an input device of two inputs.
const std::vector<const char*> kStatoPask = {
    "UPDATE Centrale SET Max_Settori = 2",
    "INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, OutNum, "
    "ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 3, 3, 2, 1, '1.0', '', 'Sensore', 2, 0, 0, 0, 0, 0)",
    "INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, Settori, InpProg, "
    "AuxType, AuxParam, Gong, Pulse, NOC, WorkSwitch, Working, InpIsOn, AlarmIsOn, AlarmWasOn, TamperIsOn, TamperWasOn, "
    "Codici, Note) VALUES (1, 3, 3, 2, 1, 1, 1, 'IR03', 'Porta', '010000000', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255, '')",
};

// The same with area 1 armed.
const std::vector<const char*> kStatoPaskArmato = [] {
    std::vector<const char*> v = kStatoPask;
    v.push_back("UPDATE Settori SET Stato = 1 WHERE Num_Settore = 1");
    return v;
}();

// The devices a keypad page lists: one keypad.
const char* const kTastiera =
    "INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, OutNum, "
    "ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 120, 0, 4, 1, '1.0', '', 'Ingresso', 0, 0, 0, 0, 0, 0)";

const RigaPromesse kFinestre[] = {
    {"FrmAnImpianto", "Pask", "", {{"MnuScarica", Diritto::Scarica}}},
    {"FrmCentrale", "Kest", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModem", "Kest", "MnuProgModem_1", {{"CmdSalva", Diritto::SalvaComunicatore}, {"MnuScarica", Diritto::ScaricaComunicatore}}},
    {"FrmStatoIm", "Kest", "MnuStatoI",
     {{"CmdApplica", Diritto::ComandoStato}, {"CmdReset", Diritto::ComandoStato}, {"CmdTestB", Diritto::ComandoStato},
      {"PAttivato", Diritto::ComandoStato, Scegli_Attivazione}, {"P3DTest_0", Diritto::ProvaImpianto, Mostra_Prova}},
     {},
     {{"CmdTestB", false}, {"CmdReset", true, 0, {}, {}, true}, {"CmdApplica", true, 0, {}, {}, true},
      {"P3DTest_0", false, 0, Mostra_Prova, {}, false, true}}},
    {"FrmAttivatori", "Kest", "MnuProgAttivatori_1", {{"CmdSalva", Diritto::SalvaCodici}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModemDorvo", "Dorvmaxim", "MnuProgModem_1",
     {{"CmdSalva", Diritto::SalvaComunicatore}, {"MnuScarica", Diritto::ScaricaComunicatore},
      {"MnuScaricaP", Diritto::ScaricaComunicatore}}},
    {"FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", {{"Attiva", Diritto::ComandoStato}, {"TestBattery", Diritto::ComandoStato}},
     {},
     {{"TestBattery", false}, {"Attiva", true, 1, Spunta_Settore, {}, true}}},
    {"FrmAttivatori", "Dorvmaxim", "MnuProgAttivatori_1", {{"CmdSalva", Diritto::SalvaCodici}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTelModemLirnu", "Lirni", "MnuProgModem_1",
     {{"CmdSalva", Diritto::SalvaComunicatore}, {"MnuScarica", Diritto::ScaricaComunicatore},
      {"MnuScaricaP", Diritto::ScaricaComunicatore}, {"MnuScaricaTel", Diritto::ScaricaComunicatore}}},
    {"FrmStatoLirnu", "Lirni", "MnuStatoI",
     {{"Attiva", Diritto::ComandoStato}, {"Escludi", Diritto::ComandoStato}, {"cmdClockDownLoad", Diritto::Scarica}},
     {},
     {{"Attiva", true, 0, Spunta_Settore, kSettoreLirnu, true}, {"Escludi", true, 0, {}, {}, true}}},
    {"FrmTelModemPask", "Pask", "MnuProgModem_1",
     {{"CmdSalva", Diritto::SalvaComunicatore}, {"MnuScarica", Diritto::ScaricaComunicatore}},
     {{{"ALTER TABLE MsgSms RENAME TO MsgSmsX"}}}},
    {"FrmTelModemPask", "Pasq", "MnuProgModem_1", {}, {{{"DELETE FROM Modem"}}}},
    {"FrmStatoPask", "Pask", "MnuStatoI",
     {{"CmdSendArea", Diritto::ComandoStato}, {"CmdRecvArea", Diritto::ComandoStato}, {"Escludi", Diritto::ComandoStato}},
     {},
     {{"CmdSendArea", true, 0, Spunta_Area, kStatoPask, true},
      {"CmdRecvArea", true, 0, Togli_Area, kStatoPaskArmato, true},
      {"Escludi", true, 0, Segna_Ingresso, kStatoPask, true}}},
    // The programming windows of each family.
    {"FrmUnitaC", "Dorvmaxim", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmUnitaC", "Dorvmini", "MnuProgCentrale_1", {}, {{{"ALTER TABLE Uscite RENAME TO UsciteX"}}}},
    {"FrmSeriale", "Dorvmaxim", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmParzInse", "Dorvmaxim", "MnuProg_5", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTempCicl", "Dorvmaxim", "MnuProg_6", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmTempCicl", "Dorvmini", "MnuProg_6", {},
     {{{"DELETE FROM Settori WHERE Num_Settore > 1"}}, {{"UPDATE Impianti SET CodiceImp = 1"}, true}}},
    {"FrmTempCicl", "Lirne", "MnuProg_5", {}, {{{"ALTER TABLE Centrale RENAME TO CentraleX"}}}},
    {"FrmSettori", "Dorvmaxim", "MnuProg_7", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"ALTER TABLE Settori RENAME TO SettoriX"}}}},
    {"FrmSettori", "Pask", "MnuProg_7", {}, {{{"UPDATE Impianti SET CodiceImp = 1"}, true}}},
    {"FrmZoneAnd", "Dorvmaxim", "MnuProg_8", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"ALTER TABLE Gruppi_And RENAME TO Gruppi_AndX"}}}},
    {"FrmProgOr", "Dorvmaxim", "MnuProg_9", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmProgOr", "Dorvmini", "MnuProg_9", {}, {{{"ALTER TABLE GenPO RENAME TO GenPOX"}}}},
    {"FrmDescZone", "Dorvmaxim", "MnuDescrizioneZ", {{"CmdSalva", Diritto::Salva}}},
    {"FrmDescOut", "Kest", "MnuDescrizioneU", {{"CmdSalva", Diritto::Salva}}},
    // The configuration lists add and remove objects through their dialog, at its own levels.
    {"FrmConfDorvo", "Dorvmaxim", "MnuProg_10", {}},
    {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmSeriaLirnu", "Lirni", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmConfLirnu", "Lirni", "MnuProg_6", {{"CmdSalva", Diritto::Salva}}},
    {"FrmTempCicl", "Lirni", "MnuProg_5", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}}},
    {"FrmUnitaCPask", "Pask", "MnuProgCentrale_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"ALTER TABLE Zone RENAME TO ZoneX"}}}},
    {"FrmClusterPask", "Pask", "MnuSeriale1_1", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"ALTER TABLE Centrale RENAME TO CentraleX"}}}},
    {"FrmBoardPask", "Pask", "MnuSeriale1_3", {{"MnuScarica", Diritto::Scarica}},
     {{{kTastiera, "ALTER TABLE Tastiere RENAME TO TastiereX"}}}},
    {"FrmSicurezzaPask", "Pask", "MnuProg_5", {{"CmdSave", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"DELETE FROM TabSafe"}}}},
    {"FrmProgOrCatene", "Pask", "MnuProg_9", {{"CmdSalva", Diritto::Salva}, {"MnuScarica", Diritto::Scarica}},
     {{{"ALTER TABLE WeekJob RENAME TO WeekJobX"}}, {{"ALTER TABLE Uscite RENAME TO UsciteX"}}}},
    {"FrmConfPask", "Pask", "MnuProg_10", {}},
    // The codes and keys window: its users that cannot be read, its registry row missing.
    {"FrmAttivatori", "Pask", "MnuProgAttivatori_2", {}, {{{"ALTER TABLE Chiavi RENAME TO ChiaviX"}}}},
    {"FrmAttivatori", "Lirni", "MnuProgAttivatori_2", {}, {{{"UPDATE Impianti SET CodiceImp = 1"}, true}}},
    // The central-unit and communicator windows of the direct-line and bus families, with a load that fails.
    {"FrmCentrale", "Kest", "MnuProgCentrale_1", {}, {{{"UPDATE Centrale SET Ritardo = NULL"}}}},
    {"FrmTelModem", "Kest", "MnuProgModem_1", {}, {{{"DELETE FROM Modem"}}}},
    {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", {}, {{{"ALTER TABLE Uscite RENAME TO UsciteX"}}}},
    {"FrmSeriaLirnu", "Lirni", "MnuSeriale1_1", {}, {{{"ALTER TABLE Inseritori RENAME TO InseritoriX"}}}},
    {"FrmTelModemLirnu", "Lirni", "MnuProgModem_1", {}, {{{"DELETE FROM Modem"}}}},
    {"FrmConfLirnu", "Lirni", "MnuProg_6", {}, {{{"ALTER TABLE Nodo_IO RENAME TO Nodo_IOX"}}}},
};

// The levels each right of the table is granted to, as the rules of the levels state them (1 has every right,
// 6 the fewest): the tests take the levels to try from here, never from the rule under test.
bool Concesso(Diritto diritto, int livello)
{
    struct Livelli {
        Diritto diritto;
        std::initializer_list<int> livelli;
    };
    static const Livelli kLivelli[] = {
        {Diritto::Salva, {1, 2, 3}},                   // Save: not above 3
        {Diritto::SalvaComunicatore, {1, 2, 3, 5}},    // the communicator windows' Save: not at 4 and 6
        {Diritto::SalvaCodici, {1, 2, 3, 5}},          // the codes and keys window's Save: not at 4 and 6
        {Diritto::Scarica, {1, 2}},                    // a download: level 2 or lower
        {Diritto::ScaricaComunicatore, {1, 2, 5, 6}},  // the communicator windows' download: not at 3 and 4
        {Diritto::ComandoStato, {1, 2, 3, 4}},         // a status command: not at 5 and 6
        {Diritto::ProvaImpianto, {1, 2}},              // the walk test: not from 3 on
    };
    for (const Livelli& l : kLivelli)
        if (l.diritto == diritto) return std::find(l.livelli.begin(), l.livelli.end(), livello) != l.livelli.end();
    ADD_FAILURE() << "a right the table of levels does not hold";
    return false;
}

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

class Promesse : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        FrmPass::saltaAggiornamentoPerTest(true);
        Imposta_SoloRisposte(true);
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        Chiudi();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }
    void Chiudi()
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        // A window that was left may ask whether to save what it holds: not the question here.
        Dialoghi_SenzaRisposta().clear();
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
    }

    // The installation of `modello` (its database made afresh), selected, with its session on the in-process line; the operator of
    // `livello`; the window opened from the card by its menu entry (or, where the grade hides the entry, as a
    // window reached some other way). Its opening uploads are done: the panel's requests start here.
    // `prima` runs once the installation is selected, before the card and the window open (a fault to load).
    // `sql` runs on the fresh database before anything reads it.
    QWidget* Apri_Finestra(const char* finestra, const char* modello, const char* voce, int livello,
                           const std::function<void()>& prima = {}, const std::vector<const char*>& sql = {})
    {
        const QString m = QLatin1String(modello);
        codice_ = Codice_Impianto(m);
        if (!fatti_.contains(m)) {
            AggiungiImpianto(Numero_Impianto(m), m, 7);
            fatti_ << m;
        }
        // Each case starts from the model's fresh database.
        QFile::remove(Percorso_Impianto(codice_));
        CreaDatabase(Numero_Impianto(m), m);
        if (!sql.empty()) {
            platform::db::Database db(Percorso_Impianto(codice_));
            for (const char* q : sql) db.execute(QLatin1String(q));
        }
        Accedi(livello);
        EXPECT_TRUE(Seleziona_Impianto(codice_, m, QStringLiteral("Rossi"), QStringLiteral("7")));
        if (prima) prima();
        const bool kest = m == QLatin1String("Kest");
        linea = std::make_unique<testsupport::LineaInterna>();
        sim = std::make_unique<testsupport::PanelSimulator>(
            *linea, kest ? testsupport::PanelSimulator::Framing::Blocks : testsupport::PanelSimulator::Framing::Length);
        sim->reply = image.reply();
        image.simulator = sim.get();
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = codice_;
        s.intTipoTrama = kest ? tramaBlocchi : tramaLunghezza;
        StatoCodec().booImpInserito = false;
        sim->start();
        QWidget* card = Apri(QStringLiteral("FrmAnImpianto"));
        if (!card) return nullptr;
        if (QAction* a = *voce ? Voce(card, QLatin1String(voce)) : nullptr; a && a->isEnabled()) a->trigger();
        Elabora();
        if (!Finestra_Attiva() || Finestra_Attiva()->objectName() != QLatin1String(finestra))
            Cambia_Form(Finestra_Attiva(), QLatin1String(finestra));
        Elabora();
        QWidget* f = Finestra_Attiva();
        if (!f || f->objectName() != QLatin1String(finestra)) return nullptr;
        // The opening uploads found no answer; the session stays, as it would with a panel that answers.
        FrmPass::Istanza().ferma(TimerLinea::Sicur);
        FrmPass::Istanza().ferma(TimerLinea::Sgancio);
        s.booInLinea = true;
        s.strCodiceImpConn = codice_;
        image.codes.clear();
        Dialoghi_Mostrati().clear();
        return f;
    }

    static QByteArray Impronta_File(const QString& percorso)
    {
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    // What the databases hold: the installation's and the registry (stamps) byte for byte, and the operations
    // log (`log` false: not the log) but for the end of a session, which a session that the panel lets fall
    // silent writes whatever the command did.
    QByteArray Impronta(bool log = true) const
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& p : {Percorso_Impianto(codice_), Percorso_Dati(kDbAnagraf), Percorso_Dati(kDbAllarmi),
                                 Percorso_Dati(kDbEventi), Percorso_Dati(kDbSistema)}) {
            QFile file(p);
            if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
            h.addData(QByteArrayLiteral("|"));
        }
        if (log)
            for (const QString& riga : RigheOperaz({"Parametro", "Operazione", "ID_Operatore", "ID_Cliente", "CodiceImpianto", "DataeOra", "Descrizione"}))
                if (!riga.startsWith(QLatin1String("217/32/"))) h.addData(riga.toUtf8() + '\n');
        return h.result();
    }

    // The control used, as the operator would: a button clicked, a menu entry chosen. A control the window
    // disabled is enabled first (with what holds it), as one reached some other way.
    static bool Usa(QWidget* f, const QString& nome)
    {
        if (auto* b = f->findChild<QAbstractButton*>(nome)) {
            for (QWidget* w = b; w && w != f; w = w->parentWidget()) w->setEnabled(true);
            if (auto* tab = f->findChild<QTabWidget*>())
                for (QWidget* w = b->parentWidget(); w; w = w->parentWidget())
                    if (const int i = tab->indexOf(w); i >= 0) tab->setCurrentIndex(i);
            b->click();
            return true;
        }
        if (QAction* a = Voce(f, nome)) {
            a->setEnabled(true);
            a->trigger();
            return true;
        }
        return false;
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    testsupport::PanelImage image;

    // A registry row that a case spoiled is made again by the next case of its model.
    void Dimentica_Impianto(const QString& modello)
    {
        platform::db::Database(Percorso_Dati(kDbAnagraf)).execute(QStringLiteral("DELETE FROM Impianti WHERE CodiceImp = 1"));
        fatti_.removeAll(modello);
    }
    const QString& Codice() const { return codice_; }

private:
    QStringList fatti_;
    QString codice_;
};

// Below each right: no dialog, no request to the panel, no database byte changed, and the refusal said.
TEST_F(Promesse, BelowEachRightNothingReachesThePanelOrTheDatabase)
{
    for (const RigaPromesse& r : kFinestre) {
        for (int livello = 1; livello <= 6; ++livello) {
            for (const Controllo& c : r.controlli) {
                if (Concesso(c.diritto, livello)) continue;
                const std::string caso = std::string(r.finestra) + "/" + r.modello + " " + c.nome + " at level " +
                                         std::to_string(livello);
                QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, livello);
                ASSERT_TRUE(f) << caso;
                if (c.prepara) c.prepara(f);
                const QByteArray prima = Impronta();
                ASSERT_TRUE(Usa(f, QLatin1String(c.nome))) << caso << ": no such control";
                Elabora();
                EXPECT_TRUE(image.codes.isEmpty()) << caso << ": " << image.codes.size() << " requests";
                EXPECT_EQ(Impronta(), prima) << caso << ": a database changed";
                EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << caso << ": asked " << Dialoghi_Mostrati().join(' ').toStdString();
                EXPECT_EQ(Messaggio(), Leggi_Dizionario(testiFrame::kLivello)) << caso;
                EXPECT_FALSE(Sessione().booOccupato) << caso;
                Chiudi();
            }
        }
    }
}

// The communicator windows' own rule from the other side: at the levels it grants and the programming windows'
// rule refuses (Save at 5, the downloads at 5 and 6), the control goes on: no refusal, and a download asks its
// question.
TEST_F(Promesse, TheCommunicatorWindowsSaveAndDownloadWhereTheirOwnRuleGrants)
{
    int casi = 0;
    for (const RigaPromesse& r : kFinestre) {
        for (const Controllo& c : r.controlli) {
            const bool salva = c.diritto == Diritto::SalvaComunicatore;
            if (!salva && c.diritto != Diritto::ScaricaComunicatore) continue;
            for (int livello = 1; livello <= 6; ++livello) {
                if (!Concesso(c.diritto, livello) || Concesso(salva ? Diritto::Salva : Diritto::Scarica, livello))
                    continue;
                const std::string caso = std::string(r.finestra) + "/" + r.modello + " " + c.nome + " at level " +
                                         std::to_string(livello);
                QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, livello);
                ASSERT_TRUE(f) << caso;
                if (auto* b = f->findChild<QAbstractButton*>(QLatin1String(c.nome))) {
                    EXPECT_TRUE(b->isEnabled()) << caso;
                }
                ASSERT_TRUE(Usa(f, QLatin1String(c.nome))) << caso << ": no such control";
                Elabora();
                EXPECT_NE(Messaggio(), Leggi_Dizionario(testiFrame::kLivello)) << caso;
                if (!salva) {
                    EXPECT_FALSE(Dialoghi_Mostrati().isEmpty()) << caso << ": no download question";
                }
                ++casi;
                Chiudi();
            }
        }
    }
    EXPECT_GE(casi, 4 + 2 * 7);
}

// The table holds every window of the programming frame the program registers: a new one needs its row.
TEST_F(Promesse, EveryRegisteredProgrammingWindowHasItsRow)
{
    QStringList righe;
    for (const RigaPromesse& r : kFinestre) {
        EXPECT_TRUE(Finestra_Registrata(QLatin1String(r.finestra))) << r.finestra;
        righe << QLatin1String(r.finestra);
    }
    const QStringList registrate = Finestre_Programmazione();
    EXPECT_GE(registrate.size(), 30);
    for (const QString& nome : registrate) EXPECT_TRUE(righe.contains(nome)) << nome.toStdString() << " has no row";
}

// Every menu a window offers reads as its caption, with no blank at either end ("Upload ", not "Upload").
void Menu_ConSpazi(QMenu* m, const QString& percorso, QStringList& trovati)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString nome = percorso + "/" + a->objectName();
        if (a->text() != a->text().trimmed()) trovati << nome + " \"" + a->text() + "\"";
        if (a->menu()) Menu_ConSpazi(a->menu(), nome, trovati);
    }
}

TEST_F(Promesse, EveryMenuCaptionHasNoBlankAtItsEnds)
{
    for (const RigaPromesse& r : kFinestre) {
        const std::string caso = std::string(r.finestra) + "/" + r.modello;
        QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, 1);
        ASSERT_TRUE(f) << caso;
        QStringList trovati;
        for (QAction* a : static_cast<QMainWindow*>(f)->menuBar()->actions())
            if (a->menu() && a->isVisible()) Menu_ConSpazi(a->menu(), a->menu()->objectName(), trovati);
        EXPECT_EQ(trovati, QStringList()) << caso;
        Chiudi();
    }
}

// Every box and list of every window, on each of its pages, is read by a screen reader with a name.
TEST_F(Promesse, EveryControlThatTakesInputHasANameAScreenReaderReads)
{
    for (const RigaPromesse& r : kFinestre) {
        const std::string caso = std::string(r.finestra) + "/" + r.modello;
        QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, 1);
        ASSERT_TRUE(f) << caso;
        EXPECT_EQ(testsupport::SenzaNome(f), QStringList()) << caso;
        for (QTabWidget* pagine : f->findChildren<QTabWidget*>()) {
            if (!pagine->isVisibleTo(f)) continue;
            for (int i = 0; i < pagine->count(); ++i) {
                if (!pagine->isTabEnabled(i)) continue;
                pagine->setCurrentIndex(i);
                Elabora();
                EXPECT_EQ(testsupport::SenzaNome(f), QStringList()) << caso << " " << pagine->objectName().toStdString() << " page " << i;
            }
        }
        Chiudi();
    }
}

// The communicator windows head the event classes of a telephone number as the events it reports (not as
// sectors), and their programming menu names each page as its tab does.
TEST_F(Promesse, TheNumbersPagesHeadTheirEventClassesAsEventsReported)
{
    for (const RigaPromesse& r : kFinestre) {
        if (!QLatin1String(r.finestra).startsWith(QLatin1String("FrmTelModem")) || !r.controlli.size()) continue;
        const std::string caso = std::string(r.finestra) + "/" + r.modello;
        QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, 1);
        ASSERT_TRUE(f) << caso;
        auto* pagine = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        ASSERT_TRUE(pagine) << caso;
        pagine->setCurrentIndex(1);  // the telephone numbers
        Elabora();
        auto* classi = f->findChild<QGroupBox*>(QStringLiteral("FraSegnala"));
        ASSERT_TRUE(classi) << caso;
        EXPECT_EQ(classi->title(), Leggi_Dizionario(815).trimmed()) << caso;
        for (int i = 0; i < pagine->count(); ++i)
            if (QAction* voce = Voce(f, QStringLiteral("MnuProgModem_%1").arg(i + 1)); voce && voce->isVisible())
                EXPECT_EQ(voce->text().trimmed(), pagine->tabText(i).trimmed()) << caso << " page " << i + 1;
        Chiudi();
    }
}

// No window of the table offers a close box, and a close request (the window manager's) leaves it up and
// active: it is left through its own exit.
TEST_F(Promesse, TheCloseBoxDoesWhatTheWindowsExitDoes)
{
    for (const RigaPromesse& r : kFinestre) {
        const std::string caso = std::string(r.finestra) + "/" + r.modello;
        QPointer<QWidget> f = Apri_Finestra(r.finestra, r.modello, r.voce, 1);
        ASSERT_TRUE(f) << caso;
        EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint) << caso;
        ASSERT_NE(f->windowHandle(), nullptr) << caso;
        // Busy with a transfer (the window disabled, the session busy): the request is refused.
        Abilita_FinestraAttiva(false);
        f->windowHandle()->close();
        Elabora();
        EXPECT_EQ(Finestra_Attiva(), f) << caso << ": left while disabled";
        Abilita_FinestraAttiva(true);
        Sessione_Scrittura().booOccupato = true;
        f->windowHandle()->close();
        Elabora();
        EXPECT_EQ(Finestra_Attiva(), f) << caso << ": left while busy";
        Sessione_Scrittura().booOccupato = false;
        // Idle: the window's exit, which leads from a programming window to the card and from the card to
        // the installation list.
        f->windowHandle()->close();
        Elabora();
        EXPECT_TRUE(!f || !f->isVisible()) << caso;
        EXPECT_EQ(Nome_FinestraAttiva(), *r.voce ? "FrmAnImpianto" : "FrmArcImp") << caso;
        Chiudi();
    }
}

// The panel refuses the command, then (where there is one) its read-back: the failure text names the step,
// and no stamp is written either way. A refused send reads nothing back and logs nothing, but for a command on
// record whatever the panel answered; a command the panel took is told as sent but not read back, not as
// refused nor as done, and the command that logs what the panel took has its entry.
TEST_F(Promesse, ACommandThatFailsIsToldAndRecordsOnlyWhatThePanelTook)
{
    for (const RigaPromesse& r : kFinestre) {
        for (const Comando& c : r.comandi) {
            for (int limite = 0; limite <= (c.rilettura ? 1 : 0); ++limite) {
                const std::string caso = std::string(r.finestra) + "/" + r.modello + " " + c.controllo +
                                         (limite ? ", read-back refused" : ", send refused");
                QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, 1, {}, c.sql);
                ASSERT_TRUE(f) << caso;
                if (c.prepara) c.prepara(f);
                const QByteArray prima = Impronta(false);
                // The log but for the end of a session, which a panel gone silent writes.
                const auto righe = [this] { return RigheLog().filter(QRegularExpression("^(?!217/32/)")); };
                const QStringList log = righe();
                image.set(QByteArray(1, char(kStatoSettoriDorvo)), QByteArray(4, '\0'));  // no sector armed
                if (limite == 0) {
                    // The command never gets through: every frame of the program is refused from it on.
                    const auto risposta = image.reply();
                    sim->reply = [this, risposta, c](const QByteArray& q) {
                        const auto out = risposta(q);
                        if (image.codes.size() >= c.prima) sim->naksPerFrame = 1000;
                        return out;
                    };
                    if (c.prima == 0) sim->naksPerFrame = 1000;
                } else {
                    image.answerLimit = c.prima + limite;  // the command is taken, its read-back answered by nothing
                }
                // The command's confirmations, where it asks.
                Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
                ASSERT_TRUE(Usa(f, QLatin1String(c.controllo))) << caso;
                Elabora();
                EXPECT_EQ(image.codes.size(), c.prima + (limite ? 2 : 0))
                    << caso << ": nothing is asked after the refusal";
                const int testo = limite ? testiFrame::kNonRiletto : 219;
                EXPECT_TRUE(Messaggio().startsWith(T(testo) + ' ')) << caso << ": " << Messaggio().toStdString();
                EXPECT_GT(Messaggio().size(), T(testo).size() + 1) << caso << ": the step is named";
                EXPECT_EQ(Impronta(false), prima) << caso << ": a stamp was written";
                EXPECT_EQ(righe().size(), log.size() + ((limite && c.registra) || c.inviato ? 1 : 0))
                    << caso << ": the log entries";
                EXPECT_TRUE(f->isEnabled()) << caso;
                EXPECT_FALSE(Sessione().booOccupato) << caso;
                image.answerLimit = -1;
                Svuota_Risposte();
                Chiudi();
            }
        }
    }
}

// The windows that keep a level rule of their own (the card, the side records, the Kest status window, the
// Lirnu keys panel) and the access code the selection reads, at every level from 0 (nobody logged in yet) to
// 6: each grant and the levels it is given to, as the rules of the levels state them (before a log-in only the
// monitoring code, which the station's own call-back needs).
TEST_F(Promesse, TheWindowsOwnLevelRulesFollowTheLevelsAndGrantNothingBeforeTheFirstLogIn)
{
    const auto pulsante = [](QWidget* f, const char* nome) {
        auto* b = f->findChild<QAbstractButton*>(QLatin1String(nome));
        EXPECT_TRUE(b) << nome;
        return b && b->isEnabled();
    };
    const auto senzaSessione = [] {
        Sessione_Scrittura().reset();
        Aggiorna_StatoLinea();
        Elabora();
    };
    // The code of each column, and the one the selection then reads.
    const auto codiceLetto = [this](QWidget*) {
        {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            EXPECT_TRUE(Scrivi_CodiceAccesso(db, Codice(), QStringLiteral("CodInstalla"), QStringLiteral("1111")));
            EXPECT_TRUE(Scrivi_CodiceAccesso(db, Codice(), QStringLiteral("TeleSorvegl"), QStringLiteral("2222")));
        }
        EXPECT_TRUE(Seleziona_Impianto(Codice(), QStringLiteral("Pask"), QStringLiteral("Rossi"), QStringLiteral("7")));
        return CodiceAccesso_Selezione().value_or(QString());
    };
    const auto righe = [](QWidget* f) {
        testsupport::Clicca(f->findChild<VistaElenco*>(QStringLiteral("Grid1")), 0, 1);
        Elabora();
    };
    struct Regola {
        const char* nome;
        const char* finestra;
        const char* modello;
        const char* voce;
        std::initializer_list<int> livelli;
        std::function<bool(QWidget*)> concesso;
        std::vector<const char*> sql = {};
        int pagina = 0;  // the page the menu entry opens (a window reached some other way opens it too)
    };
    const char* kContatto = "INSERT INTO Annotaz (Nome, Indirizzo, Telefono, Note) VALUES ('Verdi', '', '0432', '')";
    const Regola regole[] = {
        {"the card's Save", "FrmAnImpianto", "Pask", "", {1, 2, 3, 5}, [&](QWidget* f) { return pulsante(f, "CmdSalva"); }},
        {"the card's Save, clicked", "FrmAnImpianto", "Pask", "", {1, 2, 3, 5},
         [&](QWidget* f) { return Usa(f, QStringLiteral("CmdSalva")) && Messaggio() == Leggi_Dizionario(430); }},
        {"the card's Delete", "FrmAnImpianto", "Pask", "", {1, 2}, [&](QWidget* f) { return pulsante(f, "CmdElimina"); }},
        {"the card's Delete, clicked", "FrmAnImpianto", "Pask", "", {1, 2},
         [&](QWidget* f) {
             senzaSessione();
             Usa(f, QStringLiteral("CmdElimina"));
             return Dialoghi_Mostrati().contains(QStringLiteral("FrmMsgBox"));  // the question before it deletes
         }},
        {"the callback box after the session", "FrmAnImpianto", "Pask", "", {1, 2},
         [&](QWidget* f) {
             senzaSessione();
             return f->findChild<QCheckBox*>(QStringLiteral("chkCallback"))->isEnabled();
         }},
        {"the callback box on a telephone line", "FrmAnImpianto", "Pask", "", {1, 2},
         [&](QWidget* f) {
             senzaSessione();
             auto* seriale = f->findChild<QAbstractButton*>(QStringLiteral("OptSerialeG"));
             auto* telefono = f->findChild<QAbstractButton*>(QStringLiteral("OptTel1G"));
             EXPECT_TRUE(seriale->isEnabled() && telefono->isEnabled());
             // A click on the option's circle.
             const auto scegli = [](QAbstractButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); };
             scegli(seriale);  // the direct line: no callback
             scegli(telefono);
             EXPECT_TRUE(telefono->isChecked());
             const bool concesso = f->findChild<QCheckBox*>(QStringLiteral("chkCallback"))->isEnabled();
             scegli(seriale);  // the line the other cases take
             return concesso;
         }},
        {"the installer's code", "FrmAnImpianto", "Pask", "", {1, 2, 3, 4}, [&](QWidget* f) { return codiceLetto(f) == "1111"; }},
        // Before a log-in the lesser code: the station's own call-back after a failed poll logs in with it.
        {"the monitoring code", "FrmAnImpianto", "Pask", "", {0, 5, 6}, [&](QWidget* f) { return codiceLetto(f) == "2222"; }},
        {"a side record's New", "FrmSchedaA", "Pask", "MnuSchedaA", {1, 2, 3}, [&](QWidget* f) { return pulsante(f, "CmdNuovo"); }},
        {"a side record's row to edit", "FrmSchedaA", "Pask", "MnuSchedaA", {1, 2, 3},
         [&](QWidget* f) { righe(f); return pulsante(f, "CmdSalva"); }, {kContatto}},
        {"a side record's Delete", "FrmSchedaA", "Pask", "MnuSchedaA", {1, 2},
         [&](QWidget* f) { righe(f); return pulsante(f, "CmdCancella"); }, {kContatto}},
        {"the Kest status window's Exit", "FrmStatoIm", "Kest", "MnuStatoI", {1, 2, 3, 4, 5},
         [&](QWidget* f) { return pulsante(f, "CmdEsci"); }},
        {"the Lirnu keys' switch", "FrmAttivatori", "Lirne", "MnuProgAttivatori_2", {1},
         [](QWidget* f) { return f->findChild<QGroupBox*>(QStringLiteral("FraAbilKC"))->isEnabled(); }, {}, 2},
    };
    for (const Regola& r : regole) {
        for (int livello = 0; livello <= 6; ++livello) {
            SCOPED_TRACE(std::string(r.nome) + " at level " + std::to_string(livello));
            QWidget* f = Apri_Finestra(r.finestra, r.modello, r.voce, livello, [&] { intPagina() = qint16(r.pagina); }, r.sql);
            ASSERT_TRUE(f);
            const bool atteso = std::find(r.livelli.begin(), r.livelli.end(), livello) != r.livelli.end();
            if (&r == &regole[0] && livello <= 1) Foto(f, QStringLiteral("scheda-livello-%1").arg(livello));  // the card
            EXPECT_EQ(r.concesso(f), atteso);
            Svuota_Risposte();
            Dialoghi_SenzaRisposta().clear();
            Chiudi();
        }
    }
}

// A control the operator can reach: a button enabled, a menu or entry enabled with every menu that holds it
// (a menu as the bar shows it, and as its widget), as each menu sets its entries when it opens.
bool Raggiungibile(QWidget* f, const QString& nome)
{
    if (auto* b = f->findChild<QAbstractButton*>(nome)) return b->isEnabled();
    if (auto* m = f->findChild<QMenu*>(nome); m && !m->isEnabled()) return false;
    QAction* a = Voce(f, nome);
    if (!a) return false;
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) emit m->aboutToShow();
    if (!a->isEnabled()) return false;
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) return Raggiungibile(f, m->objectName());
    return true;
}

// The level rules of every window that has one hold whatever disables and enables the window again: at each
// level the rules name (level 0: nobody logged in yet), opened as the navigation opens it with the session of
// its installation (a status window after its opening status upload), then after a call of another panel
// begun and ended, after the alarm road's switch to the alarm archive and back, after a transfer begun and
// ended, every menu, entry and button the level loses is still off, and each handler triggered directly is
// refused with its reason: no request to the panel, no byte written, no print, no question, no other window.
TEST_F(Promesse, EveryWindowsLevelRulesHoldAfterEveryCallAlarmAndTransfer)
{
    // The levels from `n` to 6.
    const auto da = [](int n) {
        std::vector<int> v;
        for (int l = n; l <= 6; ++l) v.push_back(l);
        return v;
    };
    // A control off at `livelli`, the handler it holds (nullptr: none of its own to trigger) and the text of
    // its refusal (0: the row's).
    struct Spento {
        std::vector<int> livelli;
        const char* controllo;
        const char* gestore;
        int testo = 0;
    };
    using Spenti = std::vector<Spento>;
    const auto unisci = [](std::initializer_list<Spenti> parti) {
        Spenti v;
        for (const Spenti& p : parti) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // The archive menus of every window, and nobody's before a log-in.
    constexpr int kLivello = testiFrame::kLivello;
    const Spenti kArchivi = {{{0, 3, 4, 5, 6}, "MnuConfig", "MnuConfig", kLivello}, {{0, 5, 6}, "MnuClienti", "MnuClienti", kLivello},
                             {{0, 6}, "MnuImpianti", "MnuImpianti", kLivello}, {{0, 6}, "MnuOperatori", "MnuOperatori", kLivello}};
    const Spenti kSistema = {{{0, 5, 6}, "MnuSistema", "MnuSistema", kLivello}};
    // The installer's entries (the grade), off from level 5.
    const Spenti kGrado = {{da(5), "MnuDatiC", "MnuDatiC"}, {da(5), "MnuElencoIC", "MnuElencoIC"},
                           {da(5), "MnuDescrizioneI", "MnuDescrizioneI"}, {da(5), "MnuAgendaI", "MnuAgendaI"},
                           {da(5), "MnuProg_1", "MnuProgCentrale_1"}, {da(5), "MnuProgAttivatori_2", "MnuProgAttivatori_2"},
                           {da(5), "MnuProgModem_1", "MnuProgModem_1"}, {da(5), "MnuProgModem_3", "MnuProgModem_3"}};
    // A status window: level 6 watches (no installation data, no programming), nobody uploads before a log-in.
    const Spenti kStato = unisci({kArchivi, kSistema, kGrado,
                                  {{{6}, "MnuDatiI", "MnuMemoriaE"}, {{6}, "MnuDatiI", "MnuSchedaA"},
                                   {{6}, "MnuProgrammazione", "MnuProgAttivatori_1"},
                                   {{6}, "MnuProgrammazione", "MnuProgModem_2"}, {{0}, "MnuCaricaD", "MnuCaricaD"}}});
    // A programming window: Save to level 3, the downloads to level 2, the uploads every operator's.
    const Spenti kProgrammazione = unisci({kArchivi, kSistema,
                                           {{{0, 4, 5, 6}, "CmdSalva", "CmdSalva"}, {{0, 3, 4, 5, 6}, "MnuScarica", "MnuScarica"},
                                            {{0}, "MnuCarica", "MnuCarica"}}});
    // The communicator windows' own rule: no Save at 4 and 6, no download at 3 and 4.
    const Spenti kComunicatore = unisci({kArchivi, kSistema,
                                         {{{0, 4, 6}, "CmdSalva", "CmdSalva"}, {{0, 3, 4}, "MnuScarica", "MnuScarica"},
                                          {{0}, "MnuCarica", "MnuCarica"}}});
    struct Riga {
        const char* finestra;
        const char* modello;
        const char* voce;
        std::vector<int> livelli;
        Spenti spenti;
        int testo = testiFrame::kLivello;
        std::function<void(QWidget*)> prepara = {};  // the choice the controls act on, made again after each step
        std::vector<const char*> sql = {};
    };
    const auto pagina = [](int i) {
        return [i](QWidget* f) {
            f->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(i);
            Elabora();
        };
    };
    const auto riga = [](QWidget* f) {
        testsupport::Clicca(f->findChild<VistaElenco*>(QStringLiteral("Grid1")), 0, 1);
        Elabora();
    };
    const char* kContatto = "INSERT INTO Annotaz (Nome, Indirizzo, Telefono, Note) VALUES ('Verdi', '', '0432', '')";
    const std::vector<int> kLivelliStato = {0, 3, 5, 6};
    const std::vector<int> kLivelliProg = {0, 3, 4, 6};
    const Riga righe[] = {
        {"FrmStatoIm", "Kest", "MnuStatoI", kLivelliStato,
         unisci({kStato, {{{6}, "MnuStampa", "MnuStampaP"}, {{6}, "CmdEsci", "CmdEsci"}, {da(3), "MnuIniziaTZ", "MnuIniziaTZ"}}})},
        {"FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", kLivelliStato,
         unisci({kStato, {{{6}, "MnuStampa", "MnuStampaP"}, {{6}, "CmdEsci", "CmdEsci"}}})},
        {"FrmStatoLirnu", "Lirni", "MnuStatoI", kLivelliStato, unisci({kStato, {{{6}, "MnuTrasferimento", nullptr}}})},
        {"FrmStatoPask", "Pask", "MnuStatoI", kLivelliStato,
         unisci({kStato, {{{6}, "MnuStampa", nullptr}, {{6}, "MnuTrasferimento", "MnuCaricaD"}, {{6}, "CmdEsci", "CmdEsci"}}})},
        // The programming windows of each family, the page transfer's rule.
        {"FrmCentrale", "Kest", "MnuProgCentrale_1", kLivelliProg, kProgrammazione},
        {"FrmUnitaC", "Dorvmaxim", "MnuProgCentrale_1", kLivelliProg, kProgrammazione},
        {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", kLivelliProg, kProgrammazione},
        {"FrmUnitaCPask", "Pask", "MnuProgCentrale_1", kLivelliProg, kProgrammazione},
        // The communicator windows, with their own rights.
        {"FrmTelModem", "Kest", "MnuProgModem_1", kLivelliProg, kComunicatore},
        {"FrmTelModemDorvo", "Dorvmaxim", "MnuProgModem_1", kLivelliProg,
         unisci({kComunicatore, {{{0, 3, 4}, "MnuScaricaP", "MnuScaricaP"}, {{0}, "MnuCaricaP", "MnuCaricaP"}}})},
        // The codes and keys window: the codes page, and the keys page, which only level 1 downloads and only
        // the installer grade uploads.
        {"FrmAttivatori", "Kest", "MnuProgAttivatori_1", kLivelliProg,
         unisci({kArchivi, kSistema,
                 {{{0, 4, 6}, "CmdSalva", "CmdSalva"}, {{0, 3, 4, 6}, "MnuScarica", "MnuScarica"}, {{0}, "MnuCarica", "MnuCarica"}}})},
        {"FrmAttivatori", "Pask", "MnuProgAttivatori_2", {2, 5},
         unisci({kArchivi, kSistema, {{{2, 5}, "MnuScarica", "MnuScarica"}, {{5}, "MnuCarica", "MnuCarica"}}}), testiFrame::kLivello,
         pagina(1)},
        // The installation card: its Save and Delete, its whole-panel transfers.
        {"FrmAnImpianto", "Pask", "", kLivelliProg,
         unisci({kArchivi, kSistema,
                 {{{0, 4, 6}, "CmdSalva", "CmdSalva"}, {{0, 3, 4, 6}, "CmdElimina", "CmdElimina"},
                  {{0, 3, 4, 6}, "MnuScarica", "MnuScarica"}, {{0}, "MnuCarica", "MnuCarica"}}})},
        // A side record: a row chosen where the level allows it, then New, Save and Delete.
        {"FrmSchedaA", "Pask", "MnuSchedaA", {3, 4, 6},
         unisci({kArchivi, kSistema, {{da(4), "CmdNuovo", "CmdNuovo"}, {da(4), "CmdSalva", "CmdSalva"}, {da(3), "CmdCancella", "CmdCancella"}}}),
         456, riga, {kContatto}},
        // The event memory: its deletion, its upload.
        {"FrmEventi", "Kest", "MnuMemoriaE", {0, 3, 5},
         unisci({kArchivi, kSistema, {{{0, 3, 5}, "MnuCancella", "MnuCancella"}, {{0}, "MnuCaricaD", "MnuCaricaD"}}})},
        // The operations log and its archives: delete to level 2, restore and the log's limit level 1's.
        {"FrmSistema", "Kest", "MnuSistema", {2, 3, 5},
         unisci({kArchivi,
                 {{{3, 5}, "MnuCancella", "MnuCancella"}, {{2, 3, 5}, "MnuRestoreS", "MnuRestoreS"},
                  {{2, 3, 5}, "CmdApplica", "CmdApplica", testiArchivio::kSoloLivello1}}}),
         kLivello, [](QWidget* f) { Voce(f, QStringLiteral("MnuBackup"))->trigger(); }},  // the log's limit panel
        // The operator list: a new operator is level 1's.
        {"FrmOper", "Kest", "MnuOperatori", {2, 5}, unisci({kArchivi, kSistema, {{{2, 5}, "CmdNuovo", "CmdNuovo"}}}), 456},
        // The alarm archive: its deletion (refused as an operation not allowed).
        {"FrmAllarmi", "Kest", "MnuAllarmi", {3, 5, 6}, unisci({kArchivi, kSistema, {{da(3), "MnuCancella", "MnuCancella", 107}}})},
    };
    int stampe = 0;
    platform::printer::setChoiceForTests([&stampe] {
        ++stampe;
        return std::optional<platform::printer::PrintTarget>();
    });
    for (const Riga& r : righe) {
        if (!Finestra_Registrata(QLatin1String(r.finestra))) continue;  // a build without the family
        for (int livello : r.livelli) {
            const std::string caso = std::string(r.finestra) + "/" + r.modello + " at level " + std::to_string(livello);
            QPointer<QWidget> f = Apri_Finestra(r.finestra, r.modello, r.voce, livello, {}, r.sql);
            ASSERT_TRUE(f) << caso;
            const bool archivio = QLatin1String(r.finestra) == QLatin1String("FrmAllarmi");
            const std::pair<const char*, std::function<void()>> passi[] = {
                {"the opening status upload", [] {}},
                {"a call of another panel", [] {
                     emit Notizie_Linea().chiamataInCorso(true);
                     Elabora();
                     emit Notizie_Linea().chiamataInCorso(false);
                 }},
                // The alarm archive itself stays where it is.
                {"the alarm archive and back", [&f, archivio] {
                     if (archivio) return;
                     Sospendi_Form(f, QStringLiteral("FrmAllarmi"), {});
                     Elabora();
                     Torna_Precedente(Finestra_Attiva());
                 }},
                {"a transfer", [&f] {
                     TrasferimentoFinestra t(f);
                     Elabora();
                 }},
            };
            for (const auto& [passo, esegui] : passi) {
                esegui();
                Elabora();
                ASSERT_EQ(Finestra_Attiva(), f) << caso << " after " << passo;
                if (r.prepara) r.prepara(f);
                for (const Spento& s : r.spenti) {
                    if (std::find(s.livelli.begin(), s.livelli.end(), livello) == s.livelli.end()) continue;
                    const std::string voce = caso + " after " + passo + ": " + s.controllo;
                    EXPECT_FALSE(Raggiungibile(f, QLatin1String(s.controllo))) << voce << " is back";
                    if (!s.gestore) continue;
                    const QByteArray prima = Impronta();
                    Scrivi_Messaggio(QString());
                    image.codes.clear();
                    if (auto* b = f->findChild<QAbstractButton*>(QLatin1String(s.gestore))) emit b->clicked();
                    else if (QAction* a = Voce(f, QLatin1String(s.gestore))) emit a->triggered();
                    else ADD_FAILURE() << voce << ": no " << s.gestore;
                    Elabora();
                    ASSERT_EQ(Finestra_Attiva(), f) << voce << ": " << s.gestore << " left the window";
                    EXPECT_EQ(Messaggio(), Leggi_Dizionario(s.testo ? s.testo : r.testo)) << voce << ": " << s.gestore;
                    EXPECT_TRUE(image.codes.isEmpty()) << voce << ": " << s.gestore << " reached the panel";
                    EXPECT_EQ(Impronta(), prima) << voce << ": " << s.gestore << " wrote";
                    EXPECT_EQ(stampe, 0) << voce << ": " << s.gestore << " printed";
                    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << voce << ": " << s.gestore << " asked";
                    image.codes.clear();
                    Dialoghi_Mostrati().clear();
                }
            }
            Chiudi();
        }
    }
}

// A load that could not read everything the window shows: Save and the downloads are refused in their
// handlers with the text that says so, nothing reaches the panel and no database file changes.
TEST_F(Promesse, AFailedLoadRefusesSaveAndDownloadAndChangesNoFile)
{
    const QString rifiuto = T(433);
    for (const RigaPromesse& r : kFinestre) {
        for (const Rottura& rottura : r.carichi) {
            const std::string caso = std::string(r.finestra) + "/" + r.modello + " " + rottura.sql.back();
            QByteArray impianto, anagrafe;
            QStringList log;
            auto* f = dynamic_cast<FinestraProgrammazione*>(Apri_Finestra(r.finestra, r.modello, r.voce, 1, [&] {
                platform::db::Database db(rottura.anagrafe ? Percorso_Dati(kDbAnagraf) : Percorso_Impianto(Codice()));
                for (const char* sql : rottura.sql) db.execute(QLatin1String(sql));
                impianto = Impronta_File(Percorso_Impianto(Codice()));
                anagrafe = Impronta_File(Percorso_Dati(kDbAnagraf));
                log = RigheLog();
            }));
            ASSERT_TRUE(f) << caso;
            EXPECT_FALSE(f->Dati_Letti()) << caso;

            QAbstractButton* salva = nullptr;
            for (auto* b : f->findChildren<QAbstractButton*>())
                if (b->objectName() == QLatin1String("CmdSalva") || b->objectName() == QLatin1String("CmdSave")) salva = b;
            if (salva) {
                EXPECT_FALSE(salva->isEnabled()) << caso;
                emit salva->clicked(false);  // the handler, as a click that reached it would run it
                Elabora();
                EXPECT_EQ(Messaggio(), rifiuto) << caso;
            }
            f->Abilita_Trasferimento();
            EXPECT_FALSE(f->MnuScarica->isEnabled()) << caso;
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // a confirmation, were one asked
            emit f->MnuScarica->triggered(false);
            Elabora();
            EXPECT_EQ(Messaggio(), rifiuto) << caso;
            Svuota_Risposte();

            EXPECT_TRUE(image.codes.isEmpty()) << caso << ": nothing reaches the panel";
            EXPECT_TRUE(f->isEnabled()) << caso;
            EXPECT_FALSE(Sessione().booOccupato) << caso;
            EXPECT_EQ(RigheLog(), log) << caso;
            Chiudi();
            EXPECT_EQ(Impronta_File(Percorso_Impianto(Codice())), impianto) << caso;
            EXPECT_EQ(Impronta_File(Percorso_Dati(kDbAnagraf)), anagrafe) << caso;
            if (rottura.anagrafe) Dimentica_Impianto(QLatin1String(r.modello));
        }
    }
}

// While a command waits for its read-back the window is busy and disabled: a second click in that wait
// sends nothing.
TEST_F(Promesse, ACommandRunsAloneUntilItsReadBackEnds)
{
    QWidget* f = Apri_Finestra("FrmStatoDorvo", "Dorvmaxim", "MnuStatoI", 1);
    ASSERT_TRUE(f);
    auto* attiva = f->findChild<QAbstractButton*>(QStringLiteral("Attiva"));
    ASSERT_TRUE(attiva);
    constexpr quint8 kAttivaSettori = 128;
    image.set(QByteArray(1, char(kStatoSettoriDorvo)), QByteArray(4, '\0'));  // the state read before the command
    bool preso = false, cliccato = false, occupato = false;
    image.downloads[kAttivaSettori] = [&](testsupport::PanelImage&, const QByteArray&) { preso = true; };
    // The first thing the program writes after the panel took the command falls in the wait before the
    // read-back: a second click then.
    QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, f, [&](const testsupport::PanelSimulator::PcFrame&) {
        if (!preso || cliccato) return;
        cliccato = true;
        occupato = Sessione().booOccupato && !f->isEnabled();
        attiva->click();
    });
    attiva->click();
    Elabora();
    EXPECT_TRUE(cliccato);
    EXPECT_TRUE(occupato);
    EXPECT_EQ(image.count(kAttivaSettori), 1);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

// A status upload inside a command (its read-back) leaves the command's busy flag as it found it.
TEST_F(Promesse, AStatusUploadPutsTheBusyFlagBack)
{
    linea = std::make_unique<testsupport::LineaInterna>();  // its clock: the closing pause takes no time
    for (const bool prima : {true, false}) {
        Sessione_Scrittura().booOccupato = prima;
        {
            const CaricoStato carico(Codice_Impianto(QStringLiteral("Dorvmaxim")), {}, "Prova");
            EXPECT_TRUE(Sessione().booOccupato);
        }
        EXPECT_EQ(Sessione().booOccupato, prima);
    }
}

// The dialogs windows open of their own, the window's control that opens each (a button, an entry or a
// label) and the window it is reached from the card by.
struct DialogoFinestra {
    const char* finestra;
    const char* modello;
    const char* voce;
    const char* controllo;
    const char* dialogo;
    bool senzaSessione = false;  // opened only while no session is up
    bool operatore = false;      // the operator card of operator 7
    bool stampa = false;         // the print chooser (the print dialog, or the PDF file chooser)
};
const DialogoFinestra kDialoghi[] = {
    {"FrmAnImpianto", "Pask", "", "LblInstallatore", "FrmInstColl"},
    {"FrmAttivatori", "Kest", "MnuProgAttivatori_1", "LblCodiceImp", "FrmLogin"},
    {"FrmAttivatori", "Kest", "MnuProgAttivatori_1", "LblTeleGest", "FrmCoUtenti"},
    {"FrmConfPask", "Pask", "MnuProg_10", "CmdNuovo", "FrmProgOggPask", true},
    {"FrmConfDorvo", "Dorvmaxim", "MnuProg_10", "CmdNuovo", "FrmProgOgg"},
    {"FrmAllarmi", "Pask", "MnuAllarmi", "MnuSalva", "CMDialog1"},
    {"FrmConfig", "Pask", "MnuConfig", "MnuIniModem", "FrmModem"},
    {"FrmDatiO", "Pask", "", "lblLivello", "FrmLivelliOp", false, true},
    {"FrmDatiO", "Pask", "", "MnuStampaP", "the print chooser", false, true, true},
    {"FrmOper", "Pask", "MnuOperatori", "MnuStampaE", "the print chooser", false, false, true},
    {"FrmConfig", "Pask", "MnuConfig", "MnuSetup", "the print chooser", false, false, true},
    {"FrmConfig", "Pask", "MnuConfig", "MnuStampaP", "the print chooser", false, false, true},
    {"FrmAnImpianto", "Pask", "", "MnuStampaA", "the print chooser", false, false, true},
};

// A window left by its Back (a screen reader's press reaches it behind the wait) while one of its dialogs
// (its own, or the frame's question before a transfer) or one of its sends (a download, an upload, a command)
// waits. Every window of the table, opened by the navigation: the main window alone comes on screen at once,
// the window left is freed only once its handler has returned, and the handler touches nothing after the
// wait: no further request to the panel, no further dialog, no stamp, no log entry of a transfer, no text on
// the main window.
TEST_F(Promesse, AWindowLeftWhileItsDialogOrItsSendWaitsIsFreedAfterAndTouchesNothing)
{
    struct Caso {
        std::string nome;
        const DialogoFinestra* dialogo = nullptr;  // its own dialog, else the frame's road below
        const RigaPromesse* riga = nullptr;
        QString controllo;
        bool invio = false;  // left at its first request to the panel (else in its first dialog)
        std::function<void(QWidget*)> prepara = {};
        std::vector<const char*> sql = {};
    };
    std::vector<Caso> casi;
    for (const RigaPromesse& r : kFinestre) {
        bool trasferisce = false;
        for (const Controllo& c : r.controlli) {
            if (c.diritto != Diritto::Scarica && c.diritto != Diritto::ScaricaComunicatore) continue;
            trasferisce = true;
            for (const bool invio : {false, true})
                casi.push_back({std::string(r.finestra) + "/" + r.modello + " " + c.nome + (invio ? " sending" : " asking"),
                                nullptr, &r, QLatin1String(c.nome), invio, c.prepara});
        }
        if (trasferisce)
            casi.push_back({std::string(r.finestra) + "/" + r.modello + " MnuCarica sending", nullptr, &r,
                            QStringLiteral("MnuCarica"), true});
        for (const Comando& c : r.comandi)
            casi.push_back({std::string(r.finestra) + "/" + r.modello + " " + c.controllo + " sending", nullptr, &r,
                            QLatin1String(c.controllo), true, c.prepara, c.sql});
    }
    for (const DialogoFinestra& d : kDialoghi)
        casi.push_back({std::string(d.finestra) + "/" + d.modello + " " + d.controllo + " in " + d.dialogo, &d});
    Login_CodiceChiesto();  // the main window comes back without asking for a code
    int inviati = 0, chiesti = 0;
    for (const Caso& c : casi) {
        const char* nome = c.dialogo ? c.dialogo->finestra : c.riga->finestra;
        const char* modello = c.dialogo ? c.dialogo->modello : c.riga->modello;
        const char* voce = c.dialogo ? c.dialogo->voce : c.riga->voce;
        if (c.dialogo && c.dialogo->operatore) {
            AggiungiOperatore(7, QStringLiteral("Bruno"));
            Operatori().strIdOperatore = QStringLiteral("7");
            nome = "FrmAnImpianto";  // reached from there below
        }
        QPointer<QWidget> f = Apri_Finestra(nome, modello, voce, 1, {}, c.sql);
        ASSERT_TRUE(f) << c.nome;
        if (c.dialogo && c.dialogo->operatore) {
            Cambia_Form(f, QStringLiteral("FrmDatiO"));
            Elabora();
            f = Finestra_Attiva();
            ASSERT_TRUE(f && f->objectName() == "FrmDatiO") << c.nome;
        }
        if (c.dialogo && c.dialogo->senzaSessione) Sessione_Scrittura().booInLinea = false;
        if (c.prepara) c.prepara(f);
        Dialoghi_SenzaRisposta().clear();  // what its opening asked is not the case
        image.set(QByteArray(1, char(kStatoSettoriDorvo)), QByteArray(4, '\0'));  // no sector armed
        Arma_PollStato(Sessione().strCodiceImpConn);  // a transfer or a command stops it; a window left in its wait gets it back
        const bool poll = PollStato_Attivo();
        const QByteArray prima = Impronta(false);
        const auto trasferimenti = [this] { return RigheLog().filter(QRegularExpression("^24[01]/")).size(); };
        const qsizetype registrati = trasferimenti();

        bool lasciata = false, viva = false, nascosta = false, vivaNelCiclo = false;
        QStringList aVista;
        qsizetype richieste = -1, mostrati = -1;
        const auto lascia = [&] {
            if (std::exchange(lasciata, true)) return;
            if (c.invio) sim->ignoreRequests = 1000;  // the panel holds the request in flight: the wait goes on
            Voce(f, QStringLiteral("MnuIndietro"))->trigger();
            viva = f && Finestra_Scaricata(f);
            nascosta = f && !f->isVisible();
            aVista = Finestre_AVista();
            richieste = image.codes.size();
            mostrati = Dialoghi_Mostrati().size();
        };
        QMetaObject::Connection ascolto;
        if (c.invio) {
            ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                       [&](const testsupport::PanelSimulator::PcFrame& t) {
                                           if (!t.control && !t.data.isEmpty()) lascia();
                                       });
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // the question, where one is asked
        } else if (c.dialogo && c.dialogo->stampa) {
            // The chooser runs a loop of its own: whatever the road queued runs inside it, under the handler.
            const auto attendi = [&] {
                lascia();
                QEventLoop ciclo;
                QTimer::singleShot(0, &ciclo, [&ciclo] { QTimer::singleShot(0, &ciclo, &QEventLoop::quit); });
                ciclo.exec();
                vivaNelCiclo = bool(f);
            };
            platform::printer::setChoiceForTests([attendi]() -> std::optional<platform::printer::PrintTarget> {
                attendi();
                return std::nullopt;  // the chooser ends with its window
            });
            // A printer to set up: the printer set-up shows its dialog, which waits the same way.
            platform::printer::setPrintersForTests(QStringList{QStringLiteral("Prova")});
            platform::printer::setSetupForTests([attendi] {
                attendi();
                return platform::printer::SetupResult::Cancelled;
            });
        } else {
            RispostaDialogo r;
            r.dialogo = c.dialogo ? QLatin1String(c.dialogo->dialogo) : QStringLiteral("FrmMsgBox");
            if (!c.dialogo) r.pulsante = QStringLiteral("Command1");  // yes: the handler goes on, and stops
            r.prima = [&](QDialog&) { lascia(); };
            Accoda_Risposta(std::move(r));
        }
        const QString controllo = c.dialogo ? QLatin1String(c.dialogo->controllo) : c.controllo;
        if (auto* etichetta = f->findChild<EtichettaCliccabile*>(controllo)) {
            etichetta->setEnabled(true);
            QTest::mouseClick(etichetta, Qt::LeftButton);
        } else {
            ASSERT_TRUE(Usa(f, controllo)) << c.nome << ": no such control";
        }
        Elabora();
        QObject::disconnect(ascolto);
        platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
        platform::printer::setSetupForTests({});
        platform::printer::setPrintersForTests(std::nullopt);
        // A transfer that stops before the panel on a fresh installation (a block it cannot build) sends
        // nothing to leave under, and a download that asks nothing first has no question: the other moment is
        // its case then.
        if (!lasciata && !c.dialogo) {
            Svuota_Risposte();
            Dialoghi_SenzaRisposta().clear();
            Chiudi();
            continue;
        }
        ASSERT_TRUE(lasciata) << c.nome << ": no dialog came";
        EXPECT_TRUE(viva) << c.nome << ": freed under its handler";
        if (c.dialogo && c.dialogo->stampa) EXPECT_TRUE(vivaNelCiclo) << c.nome << ": freed inside the chooser's loop";
        EXPECT_TRUE(nascosta) << c.nome;
        EXPECT_EQ(aVista, QStringList{"FrmMain"}) << c.nome;
        Elabora();
        EXPECT_FALSE(f) << c.nome << ": freed once its handler returned";
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain") << c.nome;
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmMain"}) << c.nome;
        // The request in flight when the window went is the last.
        EXPECT_LE(image.codes.size(), richieste + 1) << c.nome << ": asked the panel after the window went";
        EXPECT_EQ(Dialoghi_Mostrati().size(), mostrati) << c.nome << ": " << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Impronta(false), prima) << c.nome << ": a stamp or a store was written";
        EXPECT_EQ(trasferimenti(), registrati) << c.nome << ": a transfer's log entry";
        for (const int testo : {121, 218, 219, testiFrame::kNonRiletto})
            EXPECT_FALSE(Messaggio().contains(T(testo))) << c.nome << ": " << Messaggio().toStdString();
        EXPECT_FALSE(Sessione().booOccupato) << c.nome;
        EXPECT_EQ(PollStato_Attivo(), poll) << c.nome << ": the status poll";
        EXPECT_EQ(Dialoghi_SenzaRisposta(), QStringList()) << c.nome << ": its dialog ended with it, not for want of an answer";
        ++(c.invio ? inviati : chiesti);
        Svuota_Risposte();
        Dialoghi_SenzaRisposta().clear();
        Chiudi();
    }
    EXPECT_GE(inviati, 40);
    EXPECT_GE(chiesti, 30);
}

}  // namespace
