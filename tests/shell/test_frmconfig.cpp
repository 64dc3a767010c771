// The configuration window: its items by level and session, the manual-handling flags of DESC_ALARM, the
// print of the parameters, the language switch, and the modem choice window it opens.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/dorvo/AllarmiChiamataDorvo.h"
#include "families/lirnu/AllarmiChiamataLirnu.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/serial/CommPort.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/FrmConfig.h"
#include "shell/FrmModem.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "shell/TabelleSistema.h"
#include "storage/Percorsi.h"
#include "support/PtyPair.h"
#include "support/Schermate.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSet>

namespace {
QString TConfig(int id) { return Leggi_Dizionario(id); }
// A file that cannot be opened reads as an empty array.
QByteArray LeggiFileConfig(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Common ground for the window tests and the table tests: the archives exist, the operator has
// level 1, and the helpers open the window, fill DESC_ALARM, read it back and collect what was
// sent to a pseudo-terminal.
class Configurazione : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        // This is a static switch that outlives the test object, so TearDown has to turn it off
        // again.
        FrmPass::saltaAggiornamentoPerTest(true);
        objParamOper().intLivello = 1;
    }
    void TearDown() override
    {
        // The hooks are shared by all tests, and those set here capture local variables of a test
        // body by reference. Left in place, they could be called after those variables are gone.
        platform::printer::setChoiceForTests({});
        platform::printer::setSetupForTests({});
        platform::printer::setPrintersForTests(std::nullopt);
        AmbienteShell::TearDown();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    FrmConfig* Apri()
    {
        Mostra_Form("FrmConfig");
        Elabora();
        // Gives null when the active window is of another type, so a test that did not reach the
        // window sees it at once.
        return qobject_cast<FrmConfig*>(Finestra_Attiva());
    }
    void ApriPorta()
    {
        ASSERT_TRUE(pty.isOpen());
        // Apri_Porta takes no argument, so the pseudo-terminal's path and the line type must be in
        // the settings before it is called.
        Impostazioni().strCommDevice = pty.slavePath();
        Impostazioni().intTipoLinea = 1;
        Apri_Porta();
        Imposta_Porta();
        ASSERT_TRUE(Porta_Aperta());
    }
    // What the port has sent so far: a mark written after it reaches the far end behind all of it, so no
    // fixed wait decides whether something was sent.
    QByteArray Inviati()
    {
        FrmPass::Istanza().MSComm1().output(QByteArray(1, kMarca));
        EXPECT_TRUE(pty.waitFor([&] { return pty.pending().endsWith(kMarca); }, 600000));
        // Reading empties the buffer, so the next call returns just what was sent after this one.
        // Some tests call Inviati and ignore the result for that reason. The mark itself is cut
        // off below.
        QByteArray b = pty.readAll();
        b.chop(1);
        return b;
    }
    // It must be a byte that the modem strings in these tests do not contain, or the wait would
    // end early on data that happens to finish with it.
    static constexpr char kMarca = '\x7f';
    // DESC_ALARM with the given rows (Allarme, Descr, ModoManuale) in this key order.
    void Allarmi(const std::vector<std::array<int, 3>>& righe)
    {
        // The shipped rows are deleted, so the table holds exactly what the test gives. Tests call
        // this before they open the window or read the rows.
        platform::db::Database db(Percorso_Dati(kDbSistema));
        db.execute("DELETE FROM DESC_ALARM");
        for (const auto& r : righe)
            db.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
    }
    QMap<int, bool> Flag()
    {
        // Reads the stored flags through a connection of its own, so it shows what reached the
        // table and not what the boxes display. The map is sorted by alarm code, which some tests
        // rely on.
        QMap<int, bool> m;
        platform::db::Database db(Percorso_Dati(kDbSistema), platform::db::OpenMode::ReadOnly);
        platform::db::Recordset rs = db.openTable("DESC_ALARM");
        for (; !rs.eof(); rs.moveNext()) m[int(rs.integer("Allarme"))] = rs.boolean("ModoManuale");
        return m;
    }
    QString Stato(FrmConfig* f) const { return f->PMessaggi->text(); }

    testsupport::PtyPair pty;
};

TEST_F(Configurazione, ItemsByLevelAndSession)
{
    // The port settings are open at level 1 with no session. The line test does not depend on the
    // level, but it needs a modem string: "Not Used" disables it, "ATZ" enables it for levels 1
    // and 2 alike.
    const struct {
        int livello;
        bool sessione;
        const char* modem;
        bool porta, test;
    } casi[] = {
        {1, false, "Not Used", true, false}, {1, false, "ATZ", true, true}, {2, false, "ATZ", false, true},
        {2, true, "ATZ", false, false},       {1, true, "ATZ", false, false},
    };
    for (const auto& c : casi) {
        objParamOper().intLivello = qint16(c.livello);
        Impostazioni().strModemIni = c.modem;
        Sessione_Scrittura().booInLinea = c.sessione;
        Sessione_Scrittura().strCodiceImpConn = c.sessione ? "00000001" : "";
        FrmConfig* f = Apri();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->MnuConf->isEnabled(), c.porta) << c.livello << c.sessione << c.modem;
        // With a session up the test item keeps the state it had at load (enabled).
        EXPECT_EQ(f->MnuTest->isEnabled(), c.sessione || c.test) << c.livello << c.sessione << c.modem;
        EXPECT_EQ(f->windowTitle(), TConfig(166).toUpper());
        EXPECT_EQ(f->MnuConf->text(), TConfig(572));
        EXPECT_EQ(f->MnuTest->text(), TConfig(549));
        EXPECT_EQ(f->MnuSeleziona->title(), TConfig(331).trimmed());
        EXPECT_EQ(f->CmdSalva->text(), TConfig(74));
        EXPECT_EQ(Stato(f), TConfig(139));
        // The items get their state when the window opens, so each case needs a new window made
        // after its level, modem string and session are set.
        Chiudi_Finestre();
        Elabora();
    }
}

TEST_F(Configurazione, LineTestRefusedDuringASession)
{
    Impostazioni().strModemIni = "ATZ";
    FrmConfig* f = Apri();
    // The session starts after the window is open. The item is therefore still enabled, and the
    // refusal has to come from the handler: triggering a disabled action would do nothing at all,
    // with no beep and no message.
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = "00000001";
    // The counter is a running total, so the test compares the difference.
    const int beep = platform::sys::beepCount();
    f->MnuTest->trigger();
    EXPECT_EQ(platform::sys::beepCount() - beep, 1);
    EXPECT_EQ(Stato(f), TConfig(107));
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    // The port settings are refused too, even when the item is triggered.
    f->MnuConf->trigger();
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
}

TEST_F(Configurazione, LineTestOpensWithTheWindowAsItsOpener)
{
    Impostazioni().strModemIni = "ATZ";
    FrmConfig* f = Apri();
    ASSERT_TRUE(f->MnuTest->isEnabled());
    QString chiamante;
    RispostaDialogo r;
    r.dialogo = "FrmTesTelef";
    r.pulsante = "CmdEsci";
    // This runs while the dialog is up, which is when Chiamante_Dialogo names the opener. Once the
    // dialog has closed the name is empty again.
    r.prima = [&](QDialog&) { chiamante = Chiamante_Dialogo(); };
    // The answer has to be queued before the trigger, because the call comes back only after the
    // dialog has been closed.
    Accoda_Risposta(std::move(r));
    f->MnuTest->trigger();
    EXPECT_EQ(chiamante, "FrmConfig");
    EXPECT_EQ(Chiamante_Dialogo(), "");
    EXPECT_EQ(Stato(f), TConfig(139));
}

TEST_F(Configurazione, ManualHandlingFlags)
{
    // Seven rows give four boxes, for 16, 79, 41 and 34, in the order of insertion and not by
    // code. 15, 17 and 57 get no box; the description of 57 is number 2001, one of the texts that
    // come from no dictionary file.
    Allarmi({{15, 539, 1}, {16, 356, 0}, {17, 1072, 1}, {79, 971, 1}, {41, 1033, 0}, {57, 2001, 0}, {34, 539, 1}});
    FrmConfig* f = Apri();
    const QString captions[] = {TConfig(356).trimmed().toUpper(), TConfig(971).trimmed().toUpper(), TConfig(1033).trimmed().toUpper(),
                                TConfig(539).trimmed().toUpper()};
    const bool ticks[] = {false, true, false, true};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f->Check1[k]->text(), captions[k]) << k;
        EXPECT_EQ(f->Check1[k]->isChecked(), ticks[k]) << k;
    }
    // The window has a fixed set of 22 boxes. Four are taken here, so 4 to 21 stay without caption
    // and hidden.
    for (int k = 4; k < 22; ++k) {
        EXPECT_EQ(f->Check1[k]->text(), "") << k;
        EXPECT_TRUE(f->Check1[k]->isHidden()) << "a box without a row is not offered: " << k;
    }

    f->Check1[0]->setChecked(true);
    f->Check1[1]->setChecked(false);
    f->Check1[5]->setChecked(true);  // a box without a row writes nothing
    f->CmdSalva->click();
    EXPECT_EQ(Stato(f), TConfig(430));
    // Box 0 belongs to alarm 16 and box 1 to alarm 79, so these two flags change places. The
    // untouched boxes 2 and 3 must leave 41 and 34 as they were.
    const QMap<int, bool> dopo = Flag();
    EXPECT_TRUE(dopo[16]);
    EXPECT_FALSE(dopo[79]);
    EXPECT_FALSE(dopo[41]);
    EXPECT_TRUE(dopo[34]);
    EXPECT_TRUE(dopo[15]) << "not a configurable code";
    EXPECT_TRUE(dopo[17]) << "description beyond the dictionary: not shown, not written";
    EXPECT_FALSE(dopo[57]);

    // This tick is never saved. CmdCancella brings back the stored state in the boxes and writes
    // nothing, which the comparison of the whole map confirms.
    f->Check1[2]->setChecked(true);
    f->CmdCancella->click();
    EXPECT_FALSE(f->Check1[2]->isChecked());
    EXPECT_EQ(Stato(f), TConfig(455));
    EXPECT_EQ(Flag(), dopo);
}

// The shipped table: every box has its row and its label, and a tick on any of them is stored in its row.
TEST_F(Configurazione, EveryBoxOfTheShippedTableIsLabelledAndSaved)
{
    FrmConfig* f = Apri();
    for (int k = 0; k < 22; ++k) {
        EXPECT_FALSE(f->Check1[k]->text().isEmpty()) << k;
        EXPECT_FALSE(f->Check1[k]->isHidden()) << k;
        // Ticking every other box makes a shift by one row visible: all the flags would come out
        // inverted.
        f->Check1[k]->setChecked(k % 2 == 1);
    }
    f->CmdSalva->click();
    EXPECT_EQ(Stato(f), TConfig(430));
    const QMap<int, bool> flag = Flag();
    QList<int> configurabili;
    // The map runs in ascending code order, so the k-th configurable code is the one compared with
    // box k. The count is asserted first because the loop below indexes up to 21.
    for (auto it = flag.cbegin(); it != flag.cend(); ++it)
        if (Allarme_Configurabile(it.key())) configurabili << it.key();
    ASSERT_EQ(configurabili.size(), 22);
    for (int k = 0; k < 22; ++k) EXPECT_EQ(flag.value(configurabili[k]), k % 2 == 1) << configurabili[k];
    // The default of true makes the check fail for a missing row as well as for a flag that was
    // set by mistake.
    for (int altro : {35, 36, 62, 63}) EXPECT_FALSE(flag.value(altro, true)) << altro;
}

// Every alarm code the decoders store has its description row, named in both dictionaries.
TEST_F(Configurazione, EveryDecodedAlarmCodeHasItsNamedRow)
{
    QSet<int> codici{16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 31, 26, 27, 29, 33, 41, 57};  // Kest, as stored
    // Tries 256 x 2 x 16 = 8192 records, varying bytes 8, 9 and 14 and leaving the others zero.
    // The set keeps each resulting code once.
    for (int t = 0; t < 256; ++t)
        for (int q : {0, 1})
            for (int b15 = 0; b15 < 16; ++b15) {
                QByteArray r(22, '\0');
                r[8] = char(t), r[9] = char(q), r[14] = char(b15);
                codici.insert(Codice_AllarmeDorvo(r));
            }
    // The same sweep over the first two bytes, with the tuvio flag both ways: again 8192 calls.
    for (int primo = 0; primo < 256; ++primo)
        for (int s = 0; s < 16; ++s)
            for (bool tuvio : {false, true}) {
                QByteArray r(3, '\0');
                r[0] = char(primo), r[1] = char(s);
                codici.insert(Codice_AllarmeLirnu(r, tuvio));
            }
    codici.remove(0);  // an event no table names
    platform::db::Database db(Percorso_Dati(kDbSistema), platform::db::OpenMode::ReadOnly);
    QMap<int, int> descr;
    for (auto rs = db.openTable("DESC_ALARM"); !rs.eof(); rs.moveNext()) descr[int(rs.integer("Allarme"))] = int(rs.integer("Descr"));
    QStringList inglese, italiano;
    for (int c : codici) {
        // This has to come before descr[c], since operator[] on a missing key would insert a zero
        // and the test would go on with text number 0.
        ASSERT_TRUE(descr.contains(c)) << c;
        EXPECT_LT(descr[c], 1072) << c;
        inglese << Leggi_Dizionario(descr[c]).trimmed();
    }
    // The English texts are collected before this line, because the load replaces them in memory.
    // The set is not changed between the two loops, so it is walked in the same order and index i
    // means the same alarm code in both lists.
    ASSERT_TRUE(Carica_Dizionario_File("Italian.dic"));
    for (int c : codici) italiano << Leggi_Dizionario(descr[c]).trimmed();
    for (int i = 0; i < inglese.size(); ++i) {
        EXPECT_FALSE(inglese[i].isEmpty()) << i;
        EXPECT_FALSE(italiano[i].isEmpty()) << i;
        EXPECT_NE(inglese[i], italiano[i]) << inglese[i].toStdString();
    }
    // A set drops repeated names, so the sizes agree only when no two codes share one.
    EXPECT_EQ(QSet<QString>(inglese.begin(), inglese.end()).size(), inglese.size()) << "every code its own name";
}

TEST_F(Configurazione, AFailedSaveSaysSo)
{
    FrmConfig* f = Apri();
    {
        platform::db::Database db(Percorso_Dati(kDbSistema));
        // The trigger makes every update of the table fail while reading still works, so the
        // window keeps its rows and just the save goes wrong.
        db.execute("CREATE TRIGGER guasto BEFORE UPDATE ON DESC_ALARM BEGIN SELECT RAISE(ABORT, 'disk'); END");
    }
    const QMap<int, bool> prima = Flag();
    // The box is inverted from its stored state, so a write that got through would show up in
    // Flag().
    f->Check1[3]->setChecked(!f->Check1[3]->isChecked());
    f->CmdSalva->click();
    EXPECT_NE(Stato(f), TConfig(430));
    EXPECT_EQ(Stato(f), TConfig(862));
    EXPECT_EQ(Flag(), prima);
    EXPECT_TRUE(LogErrori().contains("FrmConfig.StoreManualGest"));
}

TEST_F(Configurazione, PrintOfTheParameters)
{
    // Of the five rows, 16 and 41 are printed, one with the flag set and one without: they end in
    // texts 578 and 579. The rows of 79, 17 and 80 are left out, which brings the page to ten
    // lines.
    Allarmi({{16, 356, 1}, {79, 971, 1}, {17, 1072, 1}, {41, 539, 0}, {80, 356, 1}});
    Impostazioni().strModemIni = "ATZ";
    Impostazioni().strModemHangUp = "+++";
    Impostazioni().intComm = 2;
    // The title is passed with blanks around it to show that they are removed before it is placed
    // after 16 spaces.
    const QStringList righe = Stampa_Parametri("  CONFIG  ").plainLines();
    // An ASSERT, because the lines below index into the list up to 9.
    ASSERT_EQ(righe.size(), 10) << righe.join('|').toStdString();
    EXPECT_EQ(righe[0], "");
    EXPECT_EQ(righe[1], QString(16, ' ') + "CONFIG");
    EXPECT_EQ(righe[2], "");
    EXPECT_EQ(righe[3], TConfig(167).leftJustified(26, ' ') + TConfig(168));
    EXPECT_EQ(righe[4], TConfig(356).leftJustified(34, ' ') + TConfig(578)) << "the description as it stands";
    EXPECT_EQ(righe[5], TConfig(539).leftJustified(34, ' ') + TConfig(579)) << "code 79 is shown but not printed";
    EXPECT_EQ(righe[6], "");
    EXPECT_EQ(righe[7], TConfig(173) + ": ATZ");
    EXPECT_EQ(righe[8], TConfig(174) + "+++");
    EXPECT_EQ(righe[9].trimmed(), "Port  2");
}

TEST_F(Configurazione, PrintMenuClearsTheBusyFlagOnEveryPath)
{
    FrmConfig* f = Apri();
    bool occupatoDurante = false;
    // The hook runs in the middle of the print command, the one moment when the busy flag can be
    // seen set. Returning no target stands for the operator cancelling, which must clear the flag
    // and log nothing.
    platform::printer::setChoiceForTests([&]() -> std::optional<platform::printer::PrintTarget> {
        occupatoDurante = Sessione().booOccupato;
        return std::nullopt;
    });
    f->MnuStampaP->trigger();
    EXPECT_TRUE(occupatoDurante);
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(LogErrori(), "");

    const QString pdf = folder.programFolder() + "/parametri.pdf";
    // The second path prints to a file: a target with a PDF path is returned, as if the operator
    // had chosen one.
    platform::printer::setChoiceForTests([&]() -> std::optional<platform::printer::PrintTarget> {
        platform::printer::PrintTarget t;
        t.pdfPath = pdf;
        return t;
    });
    f->MnuStampaP->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(f->PMessaggi->text(), Testo_StampaSuFile(pdf)) << "where the file went is said";
    EXPECT_FALSE(Sessione().booOccupato);

    QFile::remove(Percorso_Dati(kDbSistema));  // a failed print
    Accoda_Pulsante("FrmMsgBox", "Command3");  // what the operator is told of it
    f->MnuStampaP->trigger();
    // An empty queue shows that the message box did appear and was answered.
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(LogErrori().contains("FrmConfig.MnuStampaP_Click"));
}

// The printer set-up sets up the printer: it never asks where to print one document. With no printer it
// says where prints go instead.
TEST_F(Configurazione, PrinterSetupChoosesThePrinterAndNoFile)
{
    FrmConfig* f = Apri();
    bool chiesto = false;
    // The hook only records that it was called. The flag is never reset in the loop, so one call
    // in any of the cases is enough to fail.
    platform::printer::setChoiceForTests([&] {
        chiesto = true;
        return std::optional<platform::printer::PrintTarget>();
    });
    // With no printer the window shows text 145 and the set-up hook is not called. With one, it
    // shows the usual text 139 whether the set-up was confirmed or cancelled.
    const struct {
        QStringList stampanti;
        platform::printer::SetupResult scelta;
        int testo;
    } casi[] = {
        {{}, platform::printer::SetupResult::Cancelled, 145},
        {{"Ufficio"}, platform::printer::SetupResult::Chosen, 139},
        {{"Ufficio"}, platform::printer::SetupResult::Cancelled, 139},
    };
    for (const auto& c : casi) {
        bool impostata = false;
        platform::printer::setPrintersForTests(c.stampanti);
        // Set again in each pass, because it captures that pass's own variable and case.
        platform::printer::setSetupForTests([&] {
            impostata = true;
            return c.scelta;
        });
        // Emptied first, so the text checked below was written by this command and is not left
        // from the pass before.
        f->PMessaggi->clear();
        f->MnuSetup->trigger();
        EXPECT_FALSE(chiesto) << "no print file is asked for";
        EXPECT_EQ(impostata, !c.stampanti.isEmpty()) << "the set-up dialog comes only with a printer to set up";
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(c.testo).trimmed());
        if (c.stampanti.isEmpty()) testsupport::Schermata(f, "config-nessuna-stampante");
    }
    EXPECT_EQ(LogErrori(), "");
}

TEST_F(Configurazione, LanguageSwitch)
{
    // 171 entries cover numbers 0 to 170, and all but two of them are empty. Text 572 lies beyond
    // the end, so it must survive the switch in English.
    QStringList testi(171);
    testi[139] = "Scegli";
    testi[169] = "PRINTERS-X";
    Scrivi_Dic(folder.programFolder() + "/Prova.dic", testi);
    // Set before the window opens, to check at the end that replacing the window does not disturb
    // the way back.
    frmPrecedente() = "FrmMain";
    FrmConfig* f = Apri();
    // Entry 0 is the separator and the dictionaries follow from 1. Prova.dic is in the folder
    // before the window is built, and so gets entry 3.
    ASSERT_EQ(f->MnuLingua.size(), 4u);
    EXPECT_TRUE(f->MnuLingua[0]->isSeparator());
    EXPECT_EQ(f->MnuLingua[0]->objectName(), "MnuLingua_0");
    EXPECT_TRUE(f->MnuLingua[0]->text().isEmpty()) << "a separator, not a caption";
    EXPECT_EQ(f->MnuLingua[1]->text(), "English.dic");
    EXPECT_EQ(f->MnuLingua[3]->text(), "Prova.dic");
    // The raw content of the settings file is kept, to show that Apply without a choice writes
    // nothing to it.
    const QString primaIni = QString::fromLatin1(LeggiFileConfig(folder.settingsFile()));

    // Apply before any choice: the warning, nothing else.
    Accoda_Pulsante("MsgAvviso", "CmdOK");
    f->MnuAggiorna->trigger();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"MsgAvviso"});
    EXPECT_EQ(QString::fromLatin1(LeggiFileConfig(folder.settingsFile())), primaIni);
    EXPECT_EQ(Impostazioni().strDizionario, "English.dic");

    // Read before the switch, since afterwards TConfig answers from the new dictionary.
    const QString inglese572 = TConfig(572);
    f->MnuLingua[3]->trigger();
    EXPECT_EQ(f->strDizionarioScelto, "Prova.dic");
    EXPECT_EQ(Impostazioni().strDizionario, "English.dic") << "a click only records the choice";
    f->MnuAggiorna->trigger();
    Elabora();
    EXPECT_EQ(Impostazioni().strDizionario, "Prova.dic");
    EXPECT_TRUE(QString::fromLatin1(LeggiFileConfig(folder.settingsFile())).contains("dizionario=Prova.dic"));
    // Applying the language opens a new window whose captions are read again from the dictionary.
    // From here on f serves just as an address to compare with.
    auto* nuova = qobject_cast<FrmConfig*>(Finestra_Attiva());
    ASSERT_NE(nuova, nullptr);
    EXPECT_NE(nuova, f);
    EXPECT_EQ(nuova->MnuStampanti->title(), "PRINTERS-X");
    EXPECT_EQ(nuova->MnuConf->text(), inglese572) << "ids the new file does not reach keep their texts";
    // The choice belongs to the window that was replaced, so the new one starts with none.
    EXPECT_EQ(nuova->strDizionarioScelto, "");
    EXPECT_EQ(frmPrecedente(), "FrmMain");
}

TEST_F(Configurazione, LanguageFileGoneChangesNothing)
{
    // The file exists while the window is built, so it is offered. It disappears between the
    // choice and Apply, which is where the failure has to be caught.
    Scrivi_Dic(folder.programFolder() + "/Prova.dic", QStringList(10));
    FrmConfig* f = Apri();
    f->MnuLingua[3]->trigger();
    QFile::remove(folder.programFolder() + "/Prova.dic");
    Accoda_Pulsante("MsgSistema", "CmdOK");
    f->MnuAggiorna->trigger();
    Elabora();
    EXPECT_EQ(Impostazioni().strDizionario, "English.dic");
    // No switch took place, so the same window is still active, the setting is unchanged and the
    // texts in memory are still there.
    EXPECT_EQ(Finestra_Attiva(), f);
    EXPECT_FALSE(TConfig(139).isEmpty());
}

// ---------------------------------------------------------------------------------------------------------
// Modem choice

TEST_F(Configurazione, ModemStringsAndListRows)
{
    // The name fills a column of 23 characters: "US ROBOTICS" has 11 and gets 12 blanks, while the
    // alphabet is cut after W. The string follows without any separator.
    EXPECT_EQ(Riga_ListaModem("US ROBOTICS", "ATZ"), "US ROBOTICS            ATZ");
    EXPECT_EQ(Riga_ListaModem("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AT&F"), "ABCDEFGHIJKLMNOPQRSTUVWAT&F");
    EXPECT_EQ(Riga_ListaModem("", ""), QString(23, ' '));
    // A command begins with AT or at, both letters in the same case, and holds printable ASCII
    // characters: a carriage return, a control character or an accented letter makes it invalid.
    // The two letters alone are enough.
    const std::pair<const char*, bool> casi[] = {
        {"ATZ", true},   {"at&f", true},  {"AT", true},     {"AT&FE0V0X3\\N0%C0%E0&C1&K0S0=2", true},
        {"", false},     {"A", false},    {"ZTA", false},   {"Not Used", false}, {"At", false},
        {"AT\rATH", false}, {"ATD\x01", false}, {"AT\xC3\xA9", false},
    };
    for (auto [s, ok] : casi) EXPECT_EQ(Comando_Hayes_Valido(QString::fromUtf8(s)), ok) << s;
    // 255 characters in all, which is over the accepted length.
    EXPECT_FALSE(Comando_Hayes_Valido("AT" + QString(253, 'Z')));
}

TEST_F(Configurazione, ModemChosenFromTheTableGoesToTheModem)
{
    ApriPorta();
    {
        platform::db::Database db(Percorso_Dati(kDbSistema));
        db.execute("INSERT INTO MODEMS (Modem, Config, HangUp) VALUES (?, ?, ?)",
                   {"A MODEM NAME LONGER THAN TWENTY-THREE", "ATQ0V1E0", "+++"});
    }
    FrmConfig* f = Apri();
    // Discards what has been sent up to now, so the later reading holds only what the modem choice
    // sends.
    Inviati();
    QStringList righe;
    QString modello, statoAllApertura;
    RispostaDialogo r;
    r.dialogo = "FrmModem";
    r.pulsante = "Command1";
    r.prima = [&](QDialog& d) {
        // The cast is unchecked and relies on r.dialogo, which limits this answer to FrmModem.
        auto& m = static_cast<FrmModem&>(d);
        statoAllApertura = Stato(f);
        // Both text boxes say what they hold.
        EXPECT_EQ(m.Label1->buddy(), m.Text2);
        EXPECT_EQ(m.Label2->buddy(), m.Text1);
        EXPECT_EQ(m.Label1->text(), TConfig(172).trimmed() + ":");
        EXPECT_EQ(m.Label2->text(), TConfig(173).trimmed() + ":");
        for (int i = 0; i < m.List1->count(); ++i) righe << m.List1->item(i)->text();
        // The row was inserted last, so it is looked for at the end of the list.
        QListWidgetItem* ultima = m.List1->item(m.List1->count() - 1);
        // The signal is emitted directly in place of a mouse click. Its handler copies the row
        // into the text boxes, which Command1 then reads.
        emit m.List1->itemClicked(ultima);
        modello = m.Text2->text();
    };
    Accoda_Risposta(std::move(r));
    f->MnuIniModem->trigger();
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.last(), "A MODEM NAME LONGER THAATQ0V1E0") << "23 characters of the name, then the string";
    EXPECT_EQ(modello, "A MODEM NAME LONGER THA");
    EXPECT_EQ(statoAllApertura, TConfig(173) + ": Not Used") << "the string with its caption";
    // Two commands go out, each closed by a carriage return. AT&W has a Hayes modem store the
    // settings just made.
    EXPECT_EQ(Inviati(), "ATQ0V1E0\rAT&W\r");
    EXPECT_EQ(Impostazioni().strModemIni, "ATQ0V1E0");
    EXPECT_EQ(Impostazioni().strModemHangUp, "+++");
    EXPECT_TRUE(Sessione().booInitModem);
    const QString ini = QString::fromLatin1(LeggiFileConfig(folder.settingsFile()));
    EXPECT_TRUE(ini.contains("ModemIni=ATQ0V1E0"));
    EXPECT_TRUE(ini.contains("ModemHangUp=+++"));
    EXPECT_EQ(Stato(f), TConfig(173) + ": ATQ0V1E0");
    EXPECT_FALSE(TConfig(173).trimmed().isEmpty());
    EXPECT_FALSE(f->MnuIniModem->text().trimmed().endsWith(':')) << "a menu entry is a command, not a label";
    EXPECT_TRUE(f->MnuTest->isEnabled()) << "a string in use enables the line test";
    EXPECT_EQ(Chiamante_Dialogo(), "");
}

TEST_F(Configurazione, ModemStringThatIsNoCommandIsRefused)
{
    ApriPorta();
    Inviati();
    Impostazioni().strModemIni = "ATZ";
    // One call of Scegli_Modem uses up two answers. The first types the text and presses OK, which
    // is refused and leaves the dialog open; the second reads the message shown and cancels.
    Accoda_Testo("FrmModem", "hello; rm -rf", "Command1");
    QString stato;
    RispostaDialogo r;
    r.dialogo = "FrmModem";
    r.pulsante = "Command2";
    r.prima = [&](QDialog& d) { stato = d.findChild<QLabel*>("PMessaggi")->text(); };
    Accoda_Risposta(std::move(r));
    // Cancelling after the refusal gives back the string that was in use, and neither the port nor
    // the hang-up string is touched.
    EXPECT_EQ(Scegli_Modem("FrmConfig"), "ATZ");
    EXPECT_EQ(stato, TConfig(160));
    EXPECT_EQ(Inviati(), "");
    EXPECT_EQ(Impostazioni().strModemHangUp, "Not Used");

    // The placeholder turns the initialisation off: it is the result, and nothing goes to the modem.
    Accoda_Testo("FrmModem", "Not Used", "Command1");
    EXPECT_EQ(Scegli_Modem("FrmConfig"), "Not Used");
    EXPECT_EQ(Inviati(), "");
}

TEST_F(Configurazione, DialModeStaysWhateverTheButton)
{
    Impostazioni().strModemIni = "ATZ";
    // Neither "DT" nor "DP", the Hayes prefixes for tone and pulse dialling.
    Impostazioni().strSquillo = "XX";
    bool tono = false;
    RispostaDialogo r;
    r.dialogo = "FrmModem";
    r.pulsante = "Command2";
    r.prima = [&](QDialog& d) {
        auto& m = static_cast<FrmModem&>(d);
        tono = m.SSOptSquillo[1]->isChecked();
        EXPECT_EQ(Impostazioni().strSquillo, "DT") << "another stored mode becomes tone at opening";
        // The dial mode is stored as soon as the option is clicked, so Cancel does not take it
        // back. The text typed next is dropped.
        m.SSOptSquillo[0]->click();
        m.Text1->setText("ATX4");
    };
    Accoda_Risposta(std::move(r));
    EXPECT_EQ(Scegli_Modem("FrmConfig"), "ATZ") << "Cancel returns the current string";
    EXPECT_TRUE(tono);
    EXPECT_EQ(Impostazioni().strSquillo, "DP");
}

TEST_F(Configurazione, ModemOkWithThePortClosed)
{
    FrmPass::Istanza();
    ASSERT_FALSE(Porta_Aperta());
    // Two dialogs follow each other here: FrmModem is accepted, then MsgSistema appears because
    // the port is closed, and each needs its answer queued beforehand.
    Accoda_Testo("FrmModem", "AT&F", "Command1");
    QString avviso;
    RispostaDialogo r;
    r.dialogo = "MsgSistema";
    r.pulsante = "CmdOK";
    r.prima = [&](QDialog& d) { avviso = d.findChild<QLabel*>("LblTesto")->text(); };
    Accoda_Risposta(std::move(r));
    // The closed port prevents sending, not choosing: the string is still returned, and the
    // hang-up string becomes "+++".
    EXPECT_EQ(Scegli_Modem("FrmConfig"), "AT&F");
    EXPECT_FALSE(avviso.isEmpty());
    EXPECT_EQ(Impostazioni().strModemHangUp, "+++");
}

// The configuration tables without a window.
TEST_F(Configurazione, StoreWritesShownRowsOnlyAndAllOrNothing)
{
    // 15 is not configurable and 2000 is no dictionary text: neither takes a tick.
    Allarmi({{16, 100, 0}, {15, 101, 0}, {17, 2000, 0}, {20, 102, 0}});
    const std::vector<RigaGestioneManuale> righe = Leggi_GestioneManuale();
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].allarme, 16);
    EXPECT_EQ(righe[1].allarme, 20);
    // Flags go by position in the list of shown rows, not by alarm code: the first is for 16, the
    // second for 20. The third has no row and is ignored.
    Scrivi_GestioneManuale({true, true, true});
    EXPECT_EQ(Flag(), (QMap<int, bool>{{15, false}, {16, true}, {17, false}, {20, true}}));

    {
        platform::db::Database db(Percorso_Dati(kDbSistema));
        // The trigger fires for alarm 20 alone, the second of the two rows, so 16 has already been
        // updated when the error comes.
        db.execute("CREATE TRIGGER guasto BEFORE UPDATE ON DESC_ALARM WHEN NEW.Allarme = 20 "
                   "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    }
    EXPECT_ANY_THROW(Scrivi_GestioneManuale({false, false}));
    EXPECT_TRUE(Flag()[16]);  // the row written before the failure is not kept
}

TEST_F(Configurazione, StoreMissingTableIsAnError)
{
    {
        platform::db::Database db(Percorso_Dati(kDbSistema));
        db.execute("DROP TABLE DESC_ALARM");
        db.execute("DROP TABLE MODEMS");
    }
    // A missing table raises an error and is not read as an empty list, so callers can tell a
    // damaged archive from one without rows.
    EXPECT_ANY_THROW(Leggi_GestioneManuale());
    EXPECT_ANY_THROW(Scrivi_GestioneManuale({true}));
    EXPECT_ANY_THROW(Leggi_Modem());
}
