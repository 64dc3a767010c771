// The event-memory upload of every family end to end: the event window's transfer menu, the link
// on the in-process line, the panel simulator answering from the event memory of its panel image.

#include "AmbienteEventi.h"
#include "Record.h"

#include "common/Dizionario.h"
#include "events/FrmEventi.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

using record::Quando;

namespace {

class Carico : public AmbienteEventi {
protected:
    // Opens the window with the session up and chooses the upload.
    FrmEventi* Carica(FrmEventi* f = nullptr)
    {
        if (!f) {
            Connetti();
            f = Apri();
        }
        EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
        Scegli(f, "MnuCaricaD");
        return f;
    }
    static QString UpEventi()
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT UpEventi FROM Impianti WHERE CodiceImp = 42").toString();
    }
    static void Timbro_Vecchio()
    {
        Esegui(Percorso_Dati(kDbAnagraf), "UPDATE Impianti SET UpEventi = '2001-01-01 00:00:00' WHERE CodiceImp = 42");
    }
    int Richieste(quint8 codice) const { return image.count(codice); }
    // The next case of a table starts from no installation, no window and no line.
    void Dimentica_Impianto()
    {
        if (sim) sim->stop();
        sim.reset();
        Chiudi_Finestre();
        Esegui(Percorso_Dati(kDbEventi), "DELETE FROM Eventi");
        Esegui(Percorso_Dati(kDbAnagraf), "DELETE FROM Impianti");
        QFile::remove(Percorso_Impianto(kCodice));
    }
};

const Quando q1{2024, 3, 5, 10, 20, 30}, q2{2024, 3, 5, 10, 20, 31}, q3{2024, 3, 6, 8, 0, 0}, q4{2024, 3, 7, 9, 15, 0};

// The first upload of an installation never uploaded writes its stamp in the heading, whole: the window
// keeps the size it opened with.
TEST_F(Carico, TheFirstUploadsStampIsNotCutInTheHeading)
{
    Impianto("Dorvmaxim");
    Esegui(Percorso_Dati(kDbAnagraf), "UPDATE Impianti SET UpEventi = NULL WHERE CodiceImp = 42");
    image.setEventBlocks({record::Dorvo(q1, 21, 1, {1, 2, 5})});
    FrmEventi* f = Carica();
    ASSERT_FALSE(f->LblUCD->text().isEmpty());
    for (QLabel* l : {f->LblCodice, f->LblNome, f->LblCentrale, f->LblUCD})
        EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->objectName().toStdString();
}

// The alarm list picks another installation while the window waits for the panel: the events and the stamp
// go to the installation the window was opened for, the other one gets none.
TEST_F(Carico, AnInstallationPickedDuringTheUploadGetsNoneOfItsEvents)
{
    const QString altro = QStringLiteral("00000043");
    Impianto("Dorvmaxim", altro);
    Impianto("Dorvmaxim");
    Esegui(Percorso_Dati(kDbAnagraf), "UPDATE Impianti SET UpEventi = NULL");
    image.setEventBlocks({record::Dorvo(q1, 21, 1, {1, 2, 5}) + record::Dorvo(q2, 71, 0, {7, 200})});
    Connetti();
    FrmEventi* f = Apri();
    const auto risposta = sim->reply;
    sim->reply = [&, risposta](const QByteArray& richiesta) {
        if (Selezione().strCodiceImp != altro)
            EXPECT_TRUE(Seleziona_Impianto(altro, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
        return risposta(richiesta);
    };
    Carica(f);
    ASSERT_EQ(Selezione().strCodiceImp, altro);
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_EQ(Archivio({"DataeOra"}), QStringList({"2024-03-05 10:20:30", "2024-03-05 10:20:31"}));
    EXPECT_TRUE(Archivio({"DataeOra"}, altro).isEmpty());
    EXPECT_FALSE(UpEventi().isEmpty());
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    EXPECT_TRUE(db.scalar("SELECT UpEventi FROM Impianti WHERE CodiceImp = 43").isNull());
}

TEST_F(Carico, DorvoStoresTheWholeMemoryOnceAndASecondUploadNothingButTheStamp)
{
    Impianto("Dorvmaxim");
    // The blocks cut the memory anywhere: the parser joins them and cuts every 22 bytes.
    const QByteArray memoria = record::Dorvo(q1, 21, 1, {1, 2, 5}) + record::Dorvo(q2, 71, 0, {7, 200}) +
                               record::Dorvo(q3, 80, 1, {1, 4, 0, 0, 1, 3});
    image.setEventBlocks({memoria.left(30), memoria.mid(30)});
    FrmEventi* f = Carica();
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_EQ(Richieste(39), 1);
    EXPECT_GE(Richieste(48), 2);
    EXPECT_EQ(Archivio({"DataeOra", "Tipo", "Fase", "Seriale", "Nodo", "Zona", "OpMaster", "Stato1", "Settori"}),
              QStringList({"2024-03-05 10:20:30/21/1/1/2/5///", "2024-03-05 10:20:31/71/0////968/4/",
                           "2024-03-06 08:00:00/80/1////260/0/259"}));
    const QString timbro = UpEventi();
    ASSERT_FALSE(timbro.isEmpty());
    EXPECT_EQ(f->LblUCD->text(), QDateTime::fromString(timbro, "yyyy-MM-dd hh:mm:ss").toString("dd/MM/yyyy     hh:mm"));
    // Newest first, numbered from the top.
    const QStringList righe = Righe(f);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith("06-03-2024|08:00|0|")) << righe[0].toStdString();
    EXPECT_TRUE(righe[2].startsWith("05-03-2024|10:20|2|UR102-5|")) << righe[2].toStdString();
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(PollStato_Attivo());  // a Dorvo panel on the direct line is polled again
    // The status panel named the last block asked for, its number after a blank.
    EXPECT_EQ(Sessione().strDescrTrasf,
              f->windowTitle() + ' ' + Leggi_Dizionario(36).trimmed() + ' ' + QString::number(Richieste(48) + 1));

    Timbro_Vecchio();
    Carica(f);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 3);
    EXPECT_NE(UpEventi(), QStringLiteral("2001-01-01 00:00:00"));
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
}

TEST_F(Carico, DorvoStoresOnlyWhatFollowsTheNewestArchivedEvent)
{
    Impianto("Dorvmaxim");
    image.setEventBlocks({record::Dorvo(q1, 21, 1, {1, 2, 5}) + record::Dorvo(q2, 10, 0)});
    FrmEventi* f = Carica();
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 2);
    // The memory moved on: the oldest event fell out, two came in; one of them shares the time of the
    // newest archived event with another type, and two equal events are two events.
    image.setEventBlocks({record::Dorvo(q2, 10, 0) + record::Dorvo(q2, 54, 0) + record::Dorvo(q4, 62, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}) +
                          record::Dorvo(q4, 62, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2})});
    Carica(f);
    EXPECT_EQ(Archivio({"DataeOra", "Tipo", "Settori"}),
              QStringList({"2024-03-05 10:20:30/21/", "2024-03-05 10:20:31/10/", "2024-03-05 10:20:31/54/",
                           "2024-03-07 09:15:00/62/258", "2024-03-07 09:15:00/62/258"}));
    // The same memory again: nothing new.
    Carica(f);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 5);
}

TEST_F(Carico, ARequestThatFailsStoresNothingOfWhatWasRead)
{
    Impianto("Dorvmaxim");
    image.setEventBlocks({record::Dorvo(q1, 21, 1), record::Dorvo(q2, 21, 1), record::Dorvo(q3, 21, 1)});
    image.answerLimit = 3;  // the third "next" request gets no answer
    Timbro_Vecchio();
    FrmEventi* f = Carica();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(162));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0);
    EXPECT_EQ(UpEventi(), QStringLiteral("2001-01-01 00:00:00"));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(PollStato_Attivo());
}

TEST_F(Carico, AReplyThatIsNoWholeNumberOfReadableRecordsIsRefused)
{
    Impianto("Dorvmaxim");
    struct Caso {
        const char* nome;
        QByteArray memoria;
    };
    const Caso casi[] = {{"a record cut short", record::Dorvo(q1, 21, 1) + record::Dorvo(q2, 21, 1).left(21)},
                         {"day 0", record::Dorvo(q1, 21, 1) + record::Dorvo({2024, 3, 0, 1, 1, 1}, 21, 1)},
                         {"month 13", record::Dorvo({2024, 13, 1, 1, 1, 1}, 21, 1)},
                         {"hour 24", record::Dorvo({2024, 1, 1, 24, 0, 0}, 21, 1)},
                         {"31 February", record::Dorvo({2024, 2, 31, 1, 0, 0}, 21, 1)}};
    Connetti();
    FrmEventi* f = Apri();
    Timbro_Vecchio();
    for (const Caso& c : casi) {
        image.setEventBlocks({c.memoria});
        Carica(f);
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(160)) << c.nome;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0) << c.nome;
        EXPECT_EQ(UpEventi(), QStringLiteral("2001-01-01 00:00:00")) << c.nome;
    }
    EXPECT_TRUE(LogErrori().contains("FrmEventi.UpEventiDorvo"));
}

TEST_F(Carico, AnEmptyBusMemoryStoresNothingAndEndsWell)
{
    Impianto("Lirne");
    image.setEventBlocks({});
    FrmEventi* f = Carica();
    EXPECT_EQ(Richieste(48), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0);
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_TRUE(Righe(f).isEmpty());
    EXPECT_FALSE(PollStato_Attivo());  // only Dorvo and the wireless panels are polled
}

// A panel memory that holds nothing new was read all the same: its upload is stamped now and shown, also on an
// installation never uploaded before, never the link's last stamp (another transfer's) nor an older one.
TEST_F(Carico, AnUploadWithNothingNewIsStampedAndShown)
{
    for (const char* modello : {"Lirne", "Pask"}) {
        for (const bool mai : {true, false}) {
            SCOPED_TRACE(std::string(modello) + (mai ? ", never uploaded" : ", uploaded in 2001"));
            Impianto(modello);
            if (QLatin1String(modello) == QLatin1String("Pask")) image.setPaskEvents({});
            else image.setEventBlocks({});
            if (mai) Esegui(Percorso_Dati(kDbAnagraf), "UPDATE Impianti SET UpEventi = NULL WHERE CodiceImp = 42");
            else Timbro_Vecchio();
            Connetti();
            FrmEventi* f = Apri();
            Sessione_Scrittura().strDataCarico = QStringLiteral("2020-05-05 05:05:05");
            const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
            Carica(f);
            EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
            const QDateTime timbro = QDateTime::fromString(UpEventi(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            EXPECT_GE(timbro, prima) << UpEventi().toStdString();
            EXPECT_EQ(f->LblUCD->text(), eventi::Testo_Timbro(timbro));
            if (mai) Foto(f, QStringLiteral("eventi-niente-di-nuovo-") + QLatin1String(modello));
            EXPECT_EQ(Sessione().strDataCarico, UpEventi());
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0);
            if (sim) sim->stop();
            sim.reset();
            Chiudi_Finestre();
            Esegui(Percorso_Dati(kDbAnagraf), "DELETE FROM Impianti");
            QFile::remove(Percorso_Impianto(kCodice));
        }
    }
}

// The registry refuses the stamp: the upload fails with the same text whether the memory held new events (the
// parser's road) or nothing new, and the heading keeps the last upload it showed.
TEST_F(Carico, AStampThatCannotBeWrittenFailsTheUploadOnEveryRoad)
{
    struct Caso {
        const char* modello;
        std::function<void(testsupport::PanelImage&)> memoria;
    };
    const Caso casi[] = {{"Lirne", [](testsupport::PanelImage& i) { i.setEventBlocks({}); }},
                         {"Pask", [](testsupport::PanelImage& i) { i.setPaskEvents({}); }},
                         {"Dorvmaxim", [](testsupport::PanelImage& i) { i.setEventBlocks({record::Dorvo(q1, 21, 1)}); }}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        Impianto(c.modello);
        c.memoria(image);
        Timbro_Vecchio();
        Esegui(Percorso_Dati(kDbAnagraf), "CREATE TRIGGER rifiuta BEFORE UPDATE OF UpEventi ON Impianti "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Connetti();
        FrmEventi* f = Apri();
        const QString titolo = f->LblUCD->text();
        Carica(f);
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(160));
        EXPECT_EQ(f->LblUCD->text(), titolo);
        EXPECT_FALSE(titolo.isEmpty());
        EXPECT_EQ(UpEventi(), QStringLiteral("2001-01-01 00:00:00"));
        Esegui(Percorso_Dati(kDbAnagraf), "DROP TRIGGER rifiuta");
        Dimentica_Impianto();
    }
}

// A bus-panel record without a valid date is stored without one; the records around it are stored as they
// are, and the memory uploads again.
TEST_F(Carico, ALirnuRecordWithoutADateIsStoredWithoutOne)
{
    Impianto("Lirne");
    image.setEventBlocks({record::Lirne(q1, 3, 1, 0x2A) + record::Lirne({2024, 13, 1, 1, 1, 1}, 4, 1, 0x2A) +
                          record::Lirne(q2, 5, 1, 0x2A)});
    FrmEventi* f = Carica();
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory") << LogErrori().toStdString();
    const QStringList righe{"2024-03-05 10:20:30/3", "/4", "2024-03-05 10:20:31/5"};
    EXPECT_EQ(Archivio({"DataeOra", "Tipo"}), righe);
    Carica(f);
    EXPECT_EQ(Archivio({"DataeOra", "Tipo"}), righe) << "nothing stored twice";
}

TEST_F(Carico, LirnuAndTuvioRecordsByModel)
{
    struct Caso {
        const char* modello;
        QByteArray memoria;
        QStringList righe;  // DataeOra/Tipo/Settori/Tipologia/Seriale/Zona/OpMaster
    };
    const Caso casi[] = {
        {"Lirne",
         record::Lirne({1999, 12, 31, 23, 59, 58}, 0, 5, 0x93, 6) + record::Lirne({2024, 7, 17, 8, 5, 9}, 3, 1, 0x2A),
         {"1999-12-31 23:59:58/0/5/3///9", "2024-07-17 08:05:09/3/1//2/10/"}},
        {"Tuvio", record::Tuvio({2098, 2, 28, 0, 0, 0}, 17, 4, 9, 200) + record::Tuvio({2098, 3, 16, 1, 2, 3}, 2, 3, 1, 1),
         {"2098-02-28 00:00:00/17/200/4/9/4/9", "2098-03-16 01:02:03/2/1/3/1/3/1"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        Impianto(c.modello);
        StatoArchivi(Stato_Selezione()).intVersioneNota = 0;
        image.setEventBlocks({c.memoria});
        FrmEventi* f = Carica();
        const QStringList colonne{"DataeOra", "Tipo", "Settori", "Tipologia", "Seriale", "Zona", "OpMaster"};
        EXPECT_EQ(Archivio(colonne), c.righe);
        Carica(f);
        EXPECT_EQ(Archivio(colonne), c.righe);
        Dimentica_Impianto();
    }
}

TEST_F(Carico, PaskReadsPairsUntilTheEventArchivedLast)
{
    Impianto("Pask");
    // Newest first, two records a selector.
    const QList<QByteArray> memoria{record::Pask(q4, 21, 1, {0, 3, 2, 1, 4}), record::Pask(q3, 55, 0, {9, 1, 2}),
                                    record::Pask(q2, 0, 1, {1, 5}), record::Pask(q1, 77, 0, {6})};
    image.setPaskEvents(memoria);
    FrmEventi* f = Carica();
    EXPECT_EQ(Archivio({"DataeOra", "Tipo", "Fase", "Seriale", "Nodo", "Zona", "Settori", "Tipologia"}),
              QStringList({"2024-03-05 10:20:30/77/0/6////", "2024-03-05 10:20:31/0/1/1/5///",
                           "2024-03-06 08:00:00/55/0/1/2///9", "2024-03-07 09:15:00/21/1/0/3/2/1/4"}));
    EXPECT_EQ(Righe(f).size(), 4);
    EXPECT_TRUE(PollStato_Attivo());

    // The first record read is the event archived last: one request, nothing stored.
    image.codes.clear();
    Carica(f);
    EXPECT_EQ(Richieste(39), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 4);

    // Two new events in front: the reading stops at the archived one, only they are stored, oldest first.
    const Quando q5{2024, 4, 1, 0, 0, 1}, q6{2024, 4, 1, 0, 0, 2};
    image.setPaskEvents(QList<QByteArray>{record::Pask(q6, 76, 0, {3, 0, 0, 0, 8}), record::Pask(q5, 14, 0, {1, 2, 3})} + memoria);
    Carica(f);
    const QStringList dopo = Archivio({"DataeOra", "Tipo", "OpMaster"});
    ASSERT_EQ(dopo.size(), 6);
    EXPECT_EQ(dopo.mid(4), QStringList({"2024-04-01 00:00:01/14/", "2024-04-01 00:00:02/76/8"}));
}

// A new record's equal events are counted up to the event the memory was found to hold, the one archived
// last. After the panel's clock was set back that is not the most recent by date, and an equal event archived
// between the two still counts: an event that happens again is stored again.
TEST_F(Carico, PaskCountsEqualEventsUpToTheEventArchivedLast)
{
    Impianto("Pask");
    const QByteArray a = record::Pask({2024, 6, 1, 0, 0, 0}, 77, 0, {6});
    const QByteArray k = record::Pask({2020, 1, 1, 0, 0, 5}, 14, 0, {1, 2, 3});
    const QByteArray b = record::Pask({2020, 1, 1, 0, 0, 9}, 0, 1, {1, 5});
    // Newest first: K and B came after A, with the clock set back.
    image.setPaskEvents({b, k, a});
    FrmEventi* f = Carica();
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 3) << LogErrori().toStdString();
    // K happens again, after B, the event archived last.
    image.setPaskEvents({k, b, k, a});
    Carica(f);
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi WHERE Tipo = 14"), 2) << "K happened twice";
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 4);
    // The same memory again stores nothing.
    Carica(f);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 4);
}

// The event archived last cannot be read: no record is taken for new, so none is archived twice, nothing is
// asked of the panel and nothing stamped.
TEST_F(Carico, PaskUploadsNothingWhenTheLastArchivedEventCannotBeRead)
{
    Impianto("Pask");
    image.setPaskEvents({record::Pask(q2, 0, 1, {1, 5}), record::Pask(q1, 77, 0, {6})});
    FrmEventi* f = Carica();
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 2);
    Esegui(Percorso_Dati(kDbEventi), "UPDATE Eventi SET DataeOra = 'x'");
    Timbro_Vecchio();
    image.codes.clear();
    Carica(f);
    EXPECT_EQ(Richieste(39), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 2) << "no record archived twice";
    EXPECT_EQ(UpEventi(), "2001-01-01 00:00:00");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(160));
}

TEST_F(Carico, KestStoresEveryUploadAsABatchOfItsOwn)
{
    Impianto("Kest");
    Esegui(Percorso_Impianto(kCodice), "UPDATE Zone SET TipoIngresso = 5 WHERE Zona = 3");
    // An alarm of zone 3 with the communicator bit, a communicator event of code 2, an arming with a tamper.
    image.setKestEvents(record::Kest({{3, 9}, {2, 8}, {5, 6}}));
    Connetti();
    FrmEventi* f = Apri();
    // The bar moves in quarters: start, reply, stored, end.
    QList<int> passi;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&](int v) { passi << v; });
    Carica(f);
    EXPECT_EQ(passi.mid(1), QList<int>({25, 50, 75, 100, 0}));
    const QStringList colonne{"NumEvento", "Tipo", "Zona", "InAllarme", "InManomiss", "EvAttivazione", "EvModem"};
    const QStringList attese{"3/5/3/1/0/0/1", "2/2//0/0/0/1", "1//5/0/1/1/0"};
    EXPECT_EQ(Archivio(colonne), attese);
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_FALSE(PollStato_Attivo());
    // Newest first by their time: the rows of one upload share it and come last stored first.
    ASSERT_EQ(Righe(f).size(), 3);
    EXPECT_EQ(Righe(f)[0].section('|', 2, 3), QStringLiteral("1|5"));

    Carica(f);
    EXPECT_EQ(Archivio(colonne), attese + attese);
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT Identita) FROM Eventi"), 6);
}

TEST_F(Carico, KestCountsOutOfRangeAreRefused)
{
    Impianto("Kest");
    Connetti();
    FrmEventi* f = Apri();
    for (const QByteArray& memoria : {QByteArray("15") + QByteArray(40, '1'), record::Kest({{3, 1}}).replace(2, 1, "A")}) {
        image.setKestEvents(memoria);
        Carica(f);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0) << memoria.constData();
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + Leggi_Dizionario(160));
    }
    // A message of another length than the command's is no reply: the step and why, on screen and in the log.
    image.set(Byte(39), QByteArray("03392856"));
    const QString perche = Leggi_Dizionario(347).trimmed().arg(8).arg(42);
    Carica(f);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(218).trimmed() + " " + f->windowTitle() + " - " + perche);
    EXPECT_TRUE(LogErrori().contains(perche)) << LogErrori().toStdString();
    Foto(f, QStringLiteral("eventi-kest-lunghezza"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Eventi"), 0);
    // An empty memory is read: no row, the stamp written.
    image.setKestEvents("00");
    Carica(f);
    EXPECT_EQ(Messaggio(), "Upload completed: Event memory");
    EXPECT_FALSE(UpEventi().isEmpty());
}

TEST_F(Carico, TheTransferMenuFollowsTheSessionOfThisInstallation)
{
    Impianto("Dorvmaxim");
    Connetti();
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000043");
    FrmEventi* f = Apri();
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    f->MnuCaricaD_Click();  // refused again by the handler
    EXPECT_TRUE(image.codes.isEmpty());
    Sessione_Scrittura().strCodiceImpConn = kCodice;
    f->Form_Activate();
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
}

}  // namespace
