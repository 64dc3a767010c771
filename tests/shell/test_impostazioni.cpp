// The settings file: defaults, read rules, the first-run language chooser, the written form.
#include "Ambiente.h"

#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "storage/TipoModem.h"

#include <QFile>

namespace {
// Replaces the whole file with the bytes as given, so a test supplies its own line ends. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ScriviIni(const QString& percorso, const QByteArray& testo)
{
    // The file is closed when this object goes out of scope, so the text is on disk before the
    // settings are read.
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}
// Opened without text mode, so the "\r\n" the tests look for stay in the result. A file that
// cannot be opened gives an empty string, which then fails the checks for a key.
QString LeggiIni(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? platform::text::fromCp1252(f.readAll()) : QString();
}
// Queues the answer to the language chooser: the option is clicked first, then Command1 confirms.
// Index 2 leads to English.dic.
void ScegliLinguaImpostazioni(int indice)
{
    RispostaDialogo r;
    r.dialogo = "FrmLingua";
    r.pulsante = "Command1";
    // The index is captured by value because the click runs when the dialog opens, after this
    // function has returned.
    r.prima = [indice](QDialog& d) { d.findChild<QAbstractButton*>(QStringLiteral("OptL_%1").arg(indice))->click(); };
    Accoda_Risposta(r);
}
}  // namespace

using Settings = AmbienteShell;

// Nothing is on disk at the start, so each value read is a default, except the language, which
// comes from the chooser.
TEST_F(Settings, FirstRunTakesEveryDefaultAsksForALanguageAndWritesEveryKey)
{
    ASSERT_FALSE(QFile::exists(folder.settingsFile()));
    // Differs from the default on purpose: the ",E,7,1" found later can then only have been set by
    // Leggi_Setup.
    Sessione_Scrittura().strFormatoCom = ",N,8,1";
    ScegliLinguaImpostazioni(2);
    ASSERT_TRUE(Leggi_Setup());
    const SetupStato& s = Impostazioni();
    EXPECT_EQ(s.strDizionario, "English.dic");
    EXPECT_EQ(s.strModemIni, "Not Used");
    EXPECT_EQ(s.strModemHangUp, "Not Used");
    EXPECT_EQ(s.intBaudRate, 4800);
    EXPECT_EQ(s.intComm, 1);
    EXPECT_EQ(s.intTipoLinea, 1);
    EXPECT_EQ(s.strSquillo, "DP");
    EXPECT_EQ(s.intEventi, 300);
    EXPECT_EQ(s.intCancellaEventi, 0);
    EXPECT_EQ(s.intBkpSistema, 0);
    EXPECT_EQ(s.strFileBackup, folder.programFolder() + "/Dati/Sistema.txt");
    EXPECT_EQ(Sessione().strFormatoCom, ",E,7,1");
    EXPECT_FALSE(QFile::exists(folder.settingsFile())) << "reading writes nothing";

    Scrivi_Setup();
    const QString ini = LeggiIni(folder.settingsFile());
    // Numbers are written with a blank after the equals sign, as in "Comm= 1", and texts without
    // one, as in "Squillo=DP". Each line is matched with its line end, so "Comm= 1" would not be
    // satisfied by "Comm= 12".
    for (const QString& riga : QStringList{"[linguaggio]", "dizionario=English.dic", "[setup]", "ModemIni=Not Used",
                                "ModemHangUp=Not Used", "BaudRate= 4800", "Comm= 1", "Tel_232= 1", "Squillo=DP",
                                "Eventi= 300", "CancellaEventi= 0", "BkpSistema= 0",
                                "FileBackup=" + folder.programFolder() + "/Dati/Sistema.txt"})
        EXPECT_TRUE(ini.contains(riga + "\r\n")) << riga.toStdString() << "\n" << ini.toStdString();
    // The level has its own writer, Scrivi_Livello, and the general one does not create the key.
    EXPECT_FALSE(ini.contains("Livello"));
}

// Command2 leaves the chooser without a language, and Leggi_Setup returns false. A caller has to
// check that result before going on.
TEST_F(Settings, LeavingTheChooserEndsWithoutWriting)
{
    Accoda_Pulsante("FrmLingua", "Command2");
    EXPECT_FALSE(Leggi_Setup());
    EXPECT_FALSE(QFile::exists(folder.settingsFile()));
}

TEST_F(Settings, ReadRulesForPresentKeys)
{
    struct Caso {
        QByteArray righe;  // in section [setup]
        std::function<void(const SetupStato&)> verifica;
    };
    // A key is found whatever its case, and an empty text that is present stays empty instead of
    // becoming "Not Used". Of 300 characters 254 are kept. Broken lines are passed over: Comm=3
    // after them is still read, and the baud rate keeps its default.
    const Caso casi[] = {
        {"Tel_232=0", [](const SetupStato& s) { EXPECT_EQ(s.intTipoLinea, 0); }},
        {"Tel_232=2", [](const SetupStato& s) { EXPECT_EQ(s.intTipoLinea, 2); }},
        {"BaudRate= 38400", [](const SetupStato& s) { EXPECT_EQ(s.intBaudRate, 38400); }},
        {"ModemIni=", [](const SetupStato& s) { EXPECT_EQ(s.strModemIni, ""); }},
        {"modemini=ATZ", [](const SetupStato& s) { EXPECT_EQ(s.strModemIni, "ATZ"); }},
        {"CommDevice=/dev/ttyUSB0", [](const SetupStato& s) { EXPECT_EQ(s.strCommDevice, "/dev/ttyUSB0"); }},
        {"Livello=3\r\nEventi=12", [](const SetupStato& s) { EXPECT_EQ(s.intEventi, 12); }},
        {"Squillo=" + QByteArray(300, 'T'), [](const SetupStato& s) { EXPECT_EQ(s.strSquillo.size(), 254); }},
        {"junk without equals\r\n[[broken\r\n=nokey\r\nComm=3",
         [](const SetupStato& s) {
             EXPECT_EQ(s.intComm, 3);
             EXPECT_EQ(s.intBaudRate, 4800);
         }},
    };
    for (const Caso& c : casi) {
        // The dictionary is given in each case, because without it the chooser would open and no
        // answer is queued for it.
        ScriviIni(folder.settingsFile(), "[linguaggio]\r\ndizionario=Italian.dic\r\n[setup]\r\n" + c.righe + "\r\n");
        // Starts from the defaults again, so that a value read in one case cannot pass the check
        // of the next.
        Impostazioni().reset();
        ASSERT_TRUE(Leggi_Setup()) << c.righe.constData();
        EXPECT_EQ(Impostazioni().strDizionario, "Italian.dic");
        c.verifica(Impostazioni());
    }
}

// A present but unusable number must give the default, leave a line in the error log, and be
// written back as that default.
TEST_F(Settings, AnInvalidIntegerKeepsItsDefaultAndIsLogged)
{
    struct Caso {
        QByteArray riga;  // in section [setup]
        std::function<qint32(const SetupStato&)> valore;
        qint32 atteso;
        // Whether the error log must name the reading procedure for this line.
        bool registrato;
    };
    // The range depends on the key: 0 is valid for Eventi but not for BaudRate, and 2 is refused
    // for CancellaEventi although Tel_232 takes it. 99999999999 does not fit a 32-bit integer,
    // whose largest value is 2147483647.
    const Caso casi[] = {
        {"Eventi=-5", [](const SetupStato& s) { return s.intEventi; }, 300, true},
        {"Eventi= 0", [](const SetupStato& s) { return s.intEventi; }, 0, false},  // 0 is "log nothing"
        {"BaudRate=abc", [](const SetupStato& s) { return s.intBaudRate; }, 4800, true},
        {"BaudRate=", [](const SetupStato& s) { return s.intBaudRate; }, 4800, true},
        {"BaudRate=0", [](const SetupStato& s) { return s.intBaudRate; }, 4800, true},
        {"Comm=12ab", [](const SetupStato& s) { return s.intComm; }, 1, true},
        {"Tel_232=7", [](const SetupStato& s) { return s.intTipoLinea; }, 1, true},
        {"CancellaEventi=2", [](const SetupStato& s) { return s.intCancellaEventi; }, 0, true},
        {"BkpSistema=99999999999", [](const SetupStato& s) { return s.intBkpSistema; }, 0, true},
    };
    for (const Caso& c : casi) {
        // The log of the case before is removed, or its line would satisfy the check for this one.
        QFile::remove(StatoLogErrore().strFileLog);
        ScriviIni(folder.settingsFile(), "[linguaggio]\r\ndizionario=Italian.dic\r\n[setup]\r\n" + c.riga + "\r\n");
        Impostazioni().reset();
        ASSERT_TRUE(Leggi_Setup()) << c.riga.constData();
        EXPECT_EQ(c.valore(Impostazioni()), c.atteso) << c.riga.constData();
        EXPECT_EQ(LogErrori().contains("Setup.Leggi_Setup"), c.registrato) << c.riga.constData();
        // Written back as the value in use, never as the 0 the text would read as.
        Scrivi_Setup();
        // Rebuilds the expected line from the key and the default: "Comm=12ab" is cut after the
        // equals sign to "Comm=", and a blank and 1 make it "Comm= 1".
        if (c.registrato) {
            EXPECT_TRUE(LeggiIni(folder.settingsFile()).contains(c.riga.left(c.riga.indexOf('=') + 1) + " " +
                                                                 QString::number(c.atteso) + "\r\n"))
                << c.riga.constData();
        }
    }
}

// An empty value counts as no choice made, so the chooser runs as on a first run, while the other
// keys of the file are still read.
TEST_F(Settings, AnEmptyDictionaryKeyRunsTheChooser)
{
    ScriviIni(folder.settingsFile(), "[linguaggio]\r\ndizionario=\r\n[setup]\r\nComm=2\r\n");
    ScegliLinguaImpostazioni(2);
    ASSERT_TRUE(Leggi_Setup());
    EXPECT_EQ(Impostazioni().strDizionario, "English.dic");
    EXPECT_EQ(Impostazioni().intComm, 2);
}

// The second Scrivi_Setup must leave the level that Scrivi_Livello put in the file, although it
// rewrites the other keys.
TEST_F(Settings, TheLevelIsWrittenOnlyByItself)
{
    Scrivi_Setup();
    Scrivi_Livello(3);
    EXPECT_TRUE(LeggiIni(folder.settingsFile()).contains("Livello= 3\r\n"));
    // Set in memory, past the rule that refuses negative numbers on reading, to show the written
    // form: the sign takes the place of the blank, "Eventi=-5".
    Impostazioni().intEventi = -5;
    Scrivi_Setup();
    const QString ini = LeggiIni(folder.settingsFile());
    EXPECT_TRUE(ini.contains("Livello= 3\r\n"));
    EXPECT_TRUE(ini.contains("Eventi=-5\r\n"));
}

TEST_F(Settings, ModemModelFromTheModemTable)
{
    // A missing database gives an empty model and no error line; the empty log is checked at the
    // end for the whole test.
    EXPECT_EQ(Tipo_Modem("AT&F"), "") << "no configuration database yet";
    CreaArchivi();
    {
        // The inner block ends this connection before the settings code looks the model up in the
        // same file.
        platform::db::Database db(Percorso_Dati(kDbSistema));
        db.execute("INSERT INTO MODEMS (Modem, Config, HangUp) VALUES ('Test modem', 'AT&FX9', '+++')");
    }
    Impostazioni().strModemIni = "AT&FX9";
    Scrivi_Setup();
    // Nothing here sets the model: Scrivi_Setup finds it by comparing the initialization string
    // with the Config column.
    EXPECT_EQ(Impostazioni().strTipoModem, "Test modem");
    EXPECT_EQ(Tipo_Modem("no such string"), "");
    EXPECT_EQ(LogErrori(), "");
}
