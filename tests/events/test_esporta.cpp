// The text export of the event window: one comma-separated line per event with the family's texts, the file
// named in the save dialog, an existing file replaced only when the operator says so.

#include "AmbienteEventi.h"

#include "common/Dizionario.h"
#include "events/FrmEventi.h"
#include "events/SceltaFile.h"
#include "platform/text/Cp1252.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Puts a function in place of the save dialog, so that each test runs the export through the menu
// entry and then checks the file on disk and the message shown.
class Esporta : public AmbienteEventi {
protected:
    void TearDown() override
    {
        // The installed function captures this fixture, so it is withdrawn while the fixture still
        // exists; a later call would otherwise write to proposto in a destroyed object.
        eventi::Imposta_SceltaFilePerTest({});
        AmbienteEventi::TearDown();
    }
    QString File() const { return folder.root() + "/eventi.txt"; }
    // Chooses the export with the file named in the dialog.
    void Salva(FrmEventi* f, const QString& percorso)
    {
        // The path is captured by value because the function stays installed after Salva returns.
        // It notes what the dialog was offered before answering with the path the test chose.
        eventi::Imposta_SceltaFilePerTest([this, percorso](const QString& cartella, const QString& nome) {
            proposto = cartella + '/' + nome;
            return std::optional<QString>(percorso);
        });
        Scegli(f, "MnuSalva");
    }
    static QByteArray Leggi(const QString& percorso)
    {
        QFile file(percorso);
        // The marker tells a file that cannot be opened from an empty one, which is a valid result
        // when a Kest list has no events.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
    QString proposto;  // the folder and name the dialog proposed
};

TEST_F(Esporta, TheDialogOpensInTheDocumentsThenInTheFolderUsedLastAndTheNameGetsItsExtension)
{
    const QString documenti = folder.root() + "/Documenti";
    QDir().mkpath(documenti);
    QDir().mkpath(folder.root() + "/config");
    // Names the folder expected in the first proposal. It is written and closed before the window
    // opens, so the whole entry is on disk by the time it is looked up.
    QFile dirs(folder.root() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documenti.toUtf8() + "\"\n");
    dirs.close();
    Impianto("Kest");
    FrmEventi* f = Apri();
    Salva(f, folder.root() + "/eventi");
    EXPECT_EQ(proposto, documenti + "/00000042.txt");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_TRUE(QFile::exists(folder.root() + "/eventi.txt"));
    // The name given here has an extension and keeps it, whereas "eventi" became "eventi.txt". The
    // proposed folder is now the one of the first save, no longer Documenti.
    Salva(f, folder.root() + "/eventi.csv");
    EXPECT_EQ(proposto, folder.root() + "/00000042.txt");
    EXPECT_TRUE(QFile::exists(folder.root() + "/eventi.csv"));
}

TEST_F(Esporta, KestLinesTakeTheTextOfTheirLastFlag)
{
    Impianto("Kest");
    // seq serves both as the minute and as the sequence number, so a higher one is newer and comes
    // earlier in the file: event 4 is the first line, event 1 the last.
    const auto evento = [](int seq, const QVariant& num, const QVariant& zona, const QVariantMap& altri) {
        QVariantMap v = altri;
        v["CodiceImpianto"] = 42;
        v["DataeOra"] = QStringLiteral("2024-03-05 09:0%1:00").arg(seq);
        v["NumEvento"] = num;
        v["Zona"] = zona;
        v["Sequenza"] = seq;
        Inserisci(v);
    };
    // With several flags set, one decides the text: here InAllarme prevails over InManomiss and
    // gives the zone text of Tipo 3, and in event 2 InManomiss prevails over EvModem. With EvModem
    // alone, Tipo 1 has a text and Tipo 7 gives dashes. A missing NumEvento is written as 0, a
    // missing Zona as "-".
    evento(1, 3, 5, {{"InManomiss", 1}, {"InAllarme", 1}, {"Tipo", 3}, {"EvAttivazione", 1}});
    evento(2, 2, QVariant(), {{"EvModem", 1}, {"Tipo", 7}, {"InManomiss", 1}});
    evento(3, QVariant(), QVariant(), {{"EvModem", 1}, {"Tipo", 7}});
    evento(4, 1, 2, {{"EvModem", 1}, {"Tipo", 1}, {"EvAttivazione", 0}});
    Salva(Apri(), File());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    // A flag without a value counts as an activation.
    const QString atteso = QStringLiteral("1,\"05-Mar-2024 9:04\",\"2\",0,\"%1\"\r\n"
                                          "0,\"05-Mar-2024 9:03\",\"-\",1,\"----\"\r\n"
                                          "2,\"05-Mar-2024 9:02\",\"-\",1,\"%2\"\r\n"
                                          "3,\"05-Mar-2024 9:01\",\"5\",1,\"%3\"\r\n")
                               .arg(T(482), T(480), Testo_ZonaKest(3));
    // The file holds Windows-1252 bytes, so they are decoded before the comparison with the
    // dictionary's texts.
    EXPECT_EQ(platform::text::fromCp1252(Leggi(File())), atteso);
}

TEST_F(Esporta, DorvoFieldsWithoutTheirSourcesAndQuotesInsideTexts)
{
    Impianto("Dorvmaxim");
    // Seriale, Nodo and Zona match those of the first event below, which is how its line gets this
    // description; the quotes in it must come out doubled.
    Esegui(Percorso_Impianto(kCodice), "INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 2, 3, 'Door \"A\"')");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 10:20:30"}, {"Tipo", 21}, {"Fase", 1}, {"Seriale", 1},
               {"Nodo", 2}, {"Zona", 3}, {"Sequenza", 1}});
    Inserisci({{"CodiceImpianto", 42}, {"Tipo", 10}, {"Fase", 0}, {"Sequenza", 2}});
    Salva(Apri(), File());
    const QStringList righe = QString::fromLatin1(Leggi(File())).split("\r\n");
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[2].isEmpty());  // the last line ends like the others, nothing after it
    // Newest (last stored) first, numbered from 0.
    EXPECT_TRUE(righe[0].startsWith("0,\"----------------\",\"-----\",\"\",\"")) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].startsWith("1,\"05-03-2024 10:20\",\"UR102-3\",\"Door \"\"A\"\"\",\"")) << righe[1].toStdString();
}

TEST_F(Esporta, PaskLinesHaveAnEmptyFifthFieldAndTheCountHasNoSixteenBitLimit)
{
    Impianto("Pask");
    // Above 32767, the highest signed 16-bit value, so a counter of that width would overflow
    // before the last line.
    constexpr int kRighe = 33000;
    {
        platform::db::Database db(Percorso_Dati(kDbEventi));
        // One event a minute, from 00:01 on the first day. 33000 minutes are 22 days and 22 hours,
        // hence 23 January for the newest.
        db.execute(QStringLiteral("INSERT INTO Eventi (CodiceImpianto, DataeOra, Tipo, Fase, Sequenza) "
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "SELECT 42, datetime('2024-01-01', '+' || i || ' minutes'), 0, 1, i FROM n")
                       .arg(kRighe));
    }
    Salva(Apri(), File());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    const QStringList righe = QString::fromLatin1(Leggi(File())).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), kRighe);
    // A plain split works only while no text of this line contains a comma; the size check also
    // guards the indexes used below.
    const QStringList primo = righe.first().split(',');
    ASSERT_EQ(primo.size(), 6) << righe.first().toStdString();
    EXPECT_EQ(primo[0], "0");
    EXPECT_EQ(primo[1], "\"23-01-2024\"");  // the newest: 33000 minutes after the start
    EXPECT_EQ(primo[4], "\"\"");
    EXPECT_TRUE(righe.last().startsWith(QString::number(kRighe - 1) + ",\"01-01-2024\",\"00:01\""));
}

TEST_F(Esporta, AnExistingFileIsReplacedOnlyWhenTheOperatorSaysSo)
{
    Impianto("Kest");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 09:00:00"}, {"NumEvento", 1}, {"Sequenza", 1}});
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    FrmEventi* f = Apri();
    // The answer is queued before the export starts, because the question comes up while Salva is
    // still running. Command2 refuses and leaves the file as it was, Command1 accepts.
    Accoda_Pulsante("FrmMsgBox", "Command2");
    Salva(f, File());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Leggi(File()), QByteArray("kept"));
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Salva(f, File());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_TRUE(Leggi(File()).startsWith("1,\"05-Mar-2024 9:00\""));
}

TEST_F(Esporta, EmptySelectionsAndFilesThatCannotBeWritten)
{
    // Kest: an empty file; the bus families: no file, and the operator is told.
    Impianto("Kest");
    Salva(Apri(), File());
    EXPECT_EQ(Leggi(File()), QByteArray());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    Chiudi_Finestre();
    Impianto("Dorvmaxim", QStringLiteral("00000050"));
    FrmEventi* f = Apri();
    Salva(f, folder.root() + "/dorvo.txt");
    EXPECT_FALSE(QFileInfo::exists(folder.root() + "/dorvo.txt"));
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(525));

    Inserisci({{"CodiceImpianto", 50}, {"DataeOra", "2024-03-05 09:00:00"}, {"Tipo", 10}, {"Sequenza", 1}});
    // The window was opened while the list was empty, yet the event just stored is found: the
    // message is now about the file, not about having nothing to export.
    Salva(f, folder.root() + "/no/such/folder/e.txt");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(513));
    EXPECT_TRUE(LogErrori().contains("FrmEventi.SalvaFileDorvo"));

    // A cancelled dialog does nothing.
    eventi::Imposta_SceltaFilePerTest([](const QString&, const QString&) { return std::optional<QString>(); });
    Scegli(f, "MnuSalva");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(513));
}

}  // namespace
