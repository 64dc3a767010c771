// An alarm the panel saw acknowledged is in the archive under the installation that sent it, whatever happens
// after its acknowledgement: the line dropping while its Kest status is uploaded (with a second message
// queued behind it), the program killed at the status request, a Kest installation without its database, the
// wait after alarm 57. Each on the direct line and over the modem, against the panel simulator.
#include "AllarmiFixture.h"

#include "alarms/BIG_AL.h"
#include "alarms/FrmAllarmi.h"
#include "alarms/ReazioneAllarmi.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "operators/ParamOper.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/DiscoPieno.h"
#include "support/Figlio.h"
#include "support/MessaggiPannello.h"
#include "support/Schermate.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using platform::db::Database;
using testsupport::Identificazione;
using testsupport::PanelSimulator;
using Framing = PanelSimulator::Framing;

namespace linktest {
namespace conservati {

constexpr const char* kImpConservati = "00000042";
constexpr qint64 kAttesa = 400000;  // nominal: a call with its 35-s status upload ends well within it
const QByteArray kRichiestaStato = B({38});  // UP_ST_IMPIANTO

enum class Lato { Diretta, Modem };

class Conservati : public ChiamateTest, public ::testing::WithParamInterface<Lato> {
protected:
    bool modem() const { return GetParam() == Lato::Modem; }
    // A Kest installation of customer 7 whose database says zone 3 is in alarm, alarms 18 and 19 needing no
    // handling, and its panel on the line with its identification and its first alarm message (alarm 18)
    // queued.
    PanelSimulator& kest(const QByteArray& primo = "\x12xx")
    {
        impianto(kImpConservati, 7, true, "Kest");
        {
            Database db(Percorso_Impianto(kImpConservati));
            db.execute("DELETE FROM Zone");
            db.execute("INSERT INTO Zone (Zona, InAllarme, InManomiss) VALUES (3, 1, 0)");
        }
        descrizione(18, 100, false);
        descrizione(19, 101, false);
        auto& p = panel("51");
        p.queueMessage(primo, Framing::Blocks);
        return p;
    }
    // The panel of installation kImpConservati on the line, its identification with the family code `famiglia` queued.
    PanelSimulator& panel(const QByteArray& famiglia)
    {
        apriPorta(modem());
        if (modem()) ::Setup().strModemHangUp = "+++";
        auto& p = pannello(Framing::Blocks);
        p.modem = modem();
        p.pollIntervalMs = 300;
        p.ownAckTimeoutMs = 100000;
        p.queueMessage(Identificazione(kImpConservati, famiglia), Framing::Blocks);
        return p;
    }
    // Ten records of alarm 19: 27 bytes in the first frame, 3 in the second.
    static QByteArray Dieci19() { return QByteArray("\x13xx").repeated(10); }
    // What keeps the archive from taking alarms: a full disk, or the archive's file gone.
    enum class Guasto { DiscoPieno, ArchivioAssente };
    // At the first status request the archive fails as `guasto` says and the panel sends `messaggio` in place
    // of the reply; the requests after it are answered (with `primoNonLetto`, only once the first message's
    // status was logged as not read).
    void riempieAlloStato(PanelSimulator& p, const QByteArray& messaggio, Guasto guasto = Guasto::DiscoPieno,
                          bool primoNonLetto = false)
    {
        p.reply = [this, &p, messaggio, guasto, primoNonLetto, primo = true](const QByteArray& richiesta) mutable
            -> std::optional<QByteArray> {
            if (richiesta != kRichiestaStato) return std::nullopt;
            if (!std::exchange(primo, false)) {
                if (primoNonLetto && !operazioni().contains("837/32")) return std::nullopt;
                return kRichiestaStato + QByteArray(98, '0');
            }
            if (guasto == Guasto::DiscoPieno)
                discoPieno = std::make_unique<testsupport::DiscoPieno>(Percorso_Dati(kDbAllarmi), "Allarmi");
            else
                archivioAssente = QFile::rename(Percorso_Dati(kDbAllarmi), Percorso_Dati(kDbAllarmi) + ".via");
            p.queueMessage(messaggio, Framing::Blocks);
            return std::nullopt;
        };
    }
    // The archive can take alarms again.
    void ripara()
    {
        discoPieno.reset();
        if (std::exchange(archivioAssente, false)) QFile::rename(Percorso_Dati(kDbAllarmi) + ".via", Percorso_Dati(kDbAllarmi));
    }
    // The file that holds the alarm archive now.
    QString archivio() const { return archivioAssente ? QStringLiteral("Allarmi.mdb.via") : QStringLiteral("Allarmi.mdb"); }
    std::unique_ptr<testsupport::DiscoPieno> discoPieno;
    bool archivioAssente = false;
    void TearDown() override
    {
        ripara();
        ChiamateTest::TearDown();
    }
    void tenutaPerLaRipetizione(Guasto guasto, bool primoNonLetto);
    // The panel answers every status request.
    static void rispondeStato(PanelSimulator& p)
    {
        p.reply = [](const QByteArray& richiesta) -> std::optional<QByteArray> {
            if (richiesta != kRichiestaStato) return std::nullopt;
            return kRichiestaStato + QByteArray(98, '0');
        };
    }
    void chiama(PanelSimulator& p)
    {
        if (modem()) p.incomingCall();
        else p.start();
    }
    // The archive's rows as "code installation family customer info", oldest first.
    QStringList righe(const QString& file = QStringLiteral("Allarmi.mdb")) const
    {
        QStringList r;
        for (const RigaAllarme& a : allarmi(file))
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(a.allarme).arg(a.codice, a.tipo, a.cliente, QString::fromLatin1(a.info));
        return r;
    }
    std::string stato() const
    {
        return (righe().join(", ") + " | " + operazioni().join(' ') + " | " + LogErrori()).toStdString();
    }
    // The panel leaves the status request unanswered; alarm 18 needs handling when `manuale`. The alarm is
    // stored with the status its database held, both logs keep that the status was not read, and the
    // window that tells the alarm says it.
    void statoNonLetto(bool manuale);
    void completamento(bool svuota);
    // Zones 1 to 3 in the installation's database, zone 3 in alarm.
    void treZone()
    {
        Database db(Percorso_Impianto(kImpConservati));
        db.execute("DELETE FROM Zone");
        for (int zona = 1; zona <= 3; ++zona)
            db.execute("INSERT INTO Zone (Zona, InAllarme, InManomiss) VALUES (?, ?, 0)", {zona, zona == 3});
    }
    // The operator copies the archive's rows into the histories from the archive window: by clearing the
    // archive, or by opening the histories tab.
    static void copiaNellaStoria(bool svuota)
    {
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAllarmi"));
        auto* f = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
        if (!f) return;
        if (svuota) {
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
            f->MnuCancella->trigger();
        } else {
            f->SSTAllarmi->setCurrentIndex(1);
        }
    }
    // A status reply with zone `zona` alone in alarm.
    static QByteArray StatoZona(int zona)
    {
        QByteArray stato(98, '0');
        stato[1 + 2 * zona] = '1';
        return kRichiestaStato + stato;
    }
};

// The panel sends its next alarm in place of the status reply (acknowledged, queued), then the line drops:
// silence on the direct line, the carrier gone on the modem. Both messages keep their installation, family and
// customer, the status the database held, and reach the history at the session's end.
TEST_P(Conservati, TheLineDropsWhileTheStatusIsUploaded)
{
    auto& p = kest();
    bool secondo = false, caduta = false;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta == kRichiestaStato && !secondo) {
            secondo = true;
            p.queueMessage("\x13xx", Framing::Blocks);
        }
        return std::nullopt;
    };
    // The panel falls silent once its second message is acknowledged; over the modem the carrier is gone and
    // the modem says NO CARRIER 11 s later, once the line's safety timer has begun the hang-up.
    QTimer cade, portante;  // on the virtual clock: they run inside the program's waits too
    portante.setSingleShot(true);
    QObject::connect(&portante, &QTimer::timeout, [&p] { p.carrierLost(); });
    QObject::connect(&cade, &QTimer::timeout, [&] {
        if (caduta || p.sentMessages.size() < 3) return;
        caduta = true;
        p.stop();
        if (modem()) platform::clock::start(portante, 11000);
    });
    platform::clock::start(cade, 1);
    const QString cliente = Selezione().strIdCliente;
    chiama(p);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr && Sessione().strCodiceImpConn.isEmpty(); },
                        kAttesa))
        << stato();
    cade.stop();
    EXPECT_TRUE(caduta);
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    const QStringList attese{"18 00000042 Kest 7 Z3-", "19 00000042 Kest 7 Z3-"};
    EXPECT_EQ(righe(), attese) << stato();
    EXPECT_EQ(righe("ALL00000042.mdb"), attese) << "copied at the session's end";
    EXPECT_EQ(operazioni().count("217/32"), 1) << stato();
    EXPECT_EQ(operazioni().count("216/221"), 2) << stato();
    EXPECT_FALSE(LogErrori().contains("name no history")) << stato();
    EXPECT_EQ(Selezione().strIdCliente, cliente) << "the call's customer is its own, not the selection's";
    // The status the line took with it was not read.
    EXPECT_TRUE(Avviso_ChiamateAperto()->text().endsWith(QString(kImpConservati) + " Cliente 7 - " +
                                                         Leggi_Dizionario(221).trimmed() + ": 2 - " +
                                                         Leggi_Dizionario(837).trimmed()))
        << Avviso_ChiamateAperto()->text().toStdString();
    EXPECT_TRUE(LogErrori().contains("was not read (the line dropped)")) << stato();
    // The second message came to its turn with its session ended: its status was not read either.
    EXPECT_EQ(operazioni().count("837/32"), 2) << stato();
    EXPECT_TRUE(LogErrori().contains("was not read (its session had ended before its turn)")) << stato();
}

// The same with the second alarm needing manual handling: the alarm window names the installation and the
// customer the call came with, and no end of a session is armed for the session that has ended.
TEST_P(Conservati, TheWindowOfAnAlarmWhoseSessionEndedNamesItsInstallation)
{
    auto& p = kest();
    descrizione(19, 101, true);
    bool secondo = false;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta == kRichiestaStato && !std::exchange(secondo, true)) p.queueMessage("\x13xx", Framing::Blocks);
        return std::nullopt;
    };
    QTimer cade;
    QObject::connect(&cade, &QTimer::timeout, [&] {
        if (p.sentMessages.size() < 3) return;
        cade.stop();
        p.stop();
    });
    platform::clock::start(cade, 1);
    chiama(p);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << stato();
    const QStringList testo = BIG_AL::Aperta()->PMessaggi->text().split('\n');
    EXPECT_EQ(testo.value(0), QString(kImpConservati) + " Cliente 7") << stato();
    EXPECT_EQ(testo.value(1), Leggi_Dizionario(101).trimmed().toUpper());
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty()) << "the session ended during the upload";
    EXPECT_FALSE(Linea().attivo(TimerLinea::SgAll));
}

// The archive cannot take the alarms (a full disk): the message's last frame is refused, the panel sends that
// frame again, and once there is room the message is stored whole, once. The message has two frames: the
// repeat of the last one brings the first one's alarms back with it.
TEST_P(Conservati, AFullDiskRefusesTheMessageAndItsRepeatIsStoredWhole)
{
    QByteArray lungo;  // ten records: 27 bytes in the first frame, 3 in the second
    for (int i = 0; i < 10; ++i) lungo += i % 2 ? "\x13xx" : "\x12xx";
    auto& p = kest(lungo);
    rispondeStato(p);
    auto disco = std::make_unique<testsupport::DiscoPieno>(Percorso_Dati(kDbAllarmi), "Allarmi");
    chiama(p);
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 2; }, kAttesa)) << stato();
    EXPECT_EQ(p.sentMessages.size(), 1) << "only the identification was acknowledged";
    EXPECT_TRUE(allarmi().isEmpty());
    EXPECT_NE(Avviso_AllarmeAperto(), nullptr);
    disco.reset();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && Avviso_ChiamateAperto() != nullptr; }, kAttesa))
        << stato();
    EXPECT_EQ(codiciAllarme(), (QList<int>{18, 19, 18, 19, 18, 19, 18, 19, 18, 19})) << stato();
    for (const RigaAllarme& r : allarmi()) EXPECT_EQ(r.codice + " " + r.tipo + " " + r.cliente, "00000042 Kest 7");
}

// The same for a Dorvo message of two length frames: one ACK is for the whole message, which comes again whole
// and is stored once.
TEST_P(Conservati, AFullDiskRefusesALengthFramedMessageAndItsRepeatIsStoredOnce)
{
    impianto(kImpConservati, 7, true, "Dorvmini");
    auto& p = panel("53");
    QByteArray lungo = B({18});
    for (int i = 0; i < 12; ++i) lungo += testsupport::RecordDorvo(21, 0);  // 265 bytes: two frames
    p.queueMessage(lungo, Framing::Length);
    auto disco = std::make_unique<testsupport::DiscoPieno>(Percorso_Dati(kDbAllarmi), "Allarmi");
    chiama(p);
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 2; }, kAttesa)) << stato();
    EXPECT_TRUE(allarmi().isEmpty());
    disco.reset();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && Avviso_ChiamateAperto() != nullptr; }, kAttesa))
        << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>(12, 18)) << stato();
}

// A Kest installation whose own database is missing: its alarms, the one queued behind the first included,
// are stored without the status the database would give, and the error log says what was missing.
TEST_P(Conservati, AnInstallationWithoutItsDatabaseKeepsItsAlarms)
{
    auto& p = kest();
    ASSERT_TRUE(QFile::remove(Percorso_Impianto(kImpConservati)));
    // The second message comes in place of the first status reply; the status request posted again gets it.
    bool secondo = false;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != kRichiestaStato) return std::nullopt;
        if (std::exchange(secondo, true)) return kRichiestaStato + QByteArray(98, '0');
        p.queueMessage("\x13xx", Framing::Blocks);
        return std::nullopt;
    };
    chiama(p);
    ASSERT_TRUE(attendi([this] { return Avviso_ChiamateAperto() != nullptr && allarmi().size() == 2; }, kAttesa))
        << stato();
    EXPECT_EQ(righe(), (QStringList{"18 00000042 Kest 7 ", "19 00000042 Kest 7 "})) << stato();
    EXPECT_EQ(p.countControls(ctl::NAK), 0) << "acknowledged and kept";
    EXPECT_EQ(Avviso_AllarmeAperto(), nullptr);
    EXPECT_FALSE(LogErrori().contains("was not stored")) << stato();
    EXPECT_TRUE(LogErrori().contains("installation 00000042 are stored without its status")) << stato();
    EXPECT_TRUE(LogErrori().contains(Percorso_Impianto(kImpConservati))) << "what was missing: " << stato();
    // What the alarms lack (the database is missing), and the status reply that had no database to go into.
    EXPECT_TRUE(Avviso_ChiamateAperto()->text().endsWith(": 2 - " + Leggi_Dizionario(1074).trimmed() + " - " +
                                                         Leggi_Dizionario(1073).trimmed()))
        << "the notice says what the alarms lack: " << Avviso_ChiamateAperto()->text().toStdString();
    testsupport::Schermata(Avviso_ChiamateAperto(), QStringLiteral("AvvisoChiamate-programmazione"));
}

// A Tuvio installation whose database is missing: its records are read with the registry's model, three bytes
// each, and the notice says what the alarm lacks.
TEST_P(Conservati, ATuvioWithoutItsDatabaseIsReadAsItsRegistrySays)
{
    impianto(kImpConservati, 7, true, "Tuvio");
    ASSERT_TRUE(QFile::remove(Percorso_Impianto(kImpConservati)));
    descrizione(33, 100, false);
    auto& p = panel("52");
    p.queueMessage(B({18, 0x88, 0x0A, 0x01}), Framing::Length);
    chiama(p);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>{33}) << stato();
    EXPECT_EQ(allarmi().value(0).info, B({0x88, 0x0A, 0x01}));
    EXPECT_TRUE(Avviso_ChiamateAperto()->text().endsWith(": 1 - " + Leggi_Dizionario(1074).trimmed()))
        << Avviso_ChiamateAperto()->text().toStdString();
}

// The status reply differs from the database: the alarm's row takes the panel's status, in the archive and in
// the history the operator copied it into while the panel answered, by opening the histories tab or by
// clearing the archive (which then holds the row no longer).
void Conservati::completamento(bool svuota)
{
    auto& p = kest();
    treZone();
    objParamOper().intLivello = 2;  // a level that may clear the archive
    bool copiato = false;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != kRichiestaStato) return std::nullopt;
        copiaNellaStoria(svuota);
        copiato = righeStorico(kImpConservati) == 1 && allarmi().size() == (svuota ? 0 : 1);
        QByteArray stato(98, '0');
        stato[5] = '1';  // zone 2 in alarm, zone 3 at rest
        return kRichiestaStato + stato;
    };
    chiama(p);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr && Sessione().strCodiceImpConn.isEmpty(); },
                        kAttesa))
        << stato();
    ASSERT_TRUE(copiato) << "the row was copied during the upload";
    EXPECT_EQ(righe(), svuota ? QStringList() : QStringList{"18 00000042 Kest 7 Z2-"}) << stato();
    EXPECT_EQ(righe("ALL00000042.mdb"), QStringList{"18 00000042 Kest 7 Z2-"}) << stato();
}
TEST_P(Conservati, TheStatusReplyCompletesTheRowInTheArchiveAndInTheHistoryCopiedMeanwhile) { completamento(false); }
TEST_P(Conservati, TheStatusReplyCompletesTheHistoryCopyOfARowClearedMeanwhile) { completamento(true); }

// The operator clears the archive during the status wait, and the call's next message, sent in place of the
// reply, is stored meanwhile under the key the clearing freed. The first message's status completes its own
// row, in the history the clearing copied it into; the second's row keeps the status its own reply gives.
TEST_P(Conservati, AClearingDuringTheStatusWaitLeavesEachRowItsOwnStatus)
{
    auto& p = kest();
    treZone();
    objParamOper().intLivello = 2;  // a level that may clear the archive
    int richieste = 0;
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != kRichiestaStato) return std::nullopt;
        switch (++richieste) {
        case 1:
            copiaNellaStoria(true);
            p.queueMessage("\x13xx", Framing::Blocks);
            return std::nullopt;
        case 2: return StatoZona(2);  // the first message's upload, posted again
        default: return StatoZona(3);
        }
    };
    chiama(p);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr && Sessione().strCodiceImpConn.isEmpty(); },
                        kAttesa))
        << stato();
    EXPECT_GE(richieste, 3) << stato();
    EXPECT_EQ(righe().join(", "), "19 00000042 Kest 7 Z3-") << stato();
    EXPECT_EQ(righe("ALL00000042.mdb").join(", "), "18 00000042 Kest 7 Z2-, 19 00000042 Kest 7 Z3-") << stato();
}

void Conservati::statoNonLetto(bool manuale)
{
    auto& p = kest();
    descrizione(18, 100, manuale);
    chiama(p);
    const QString nonLetto = Leggi_Dizionario(837).trimmed();
    if (manuale) {
        ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << stato();
        EXPECT_EQ(BIG_AL::Aperta()->PMessaggi->text().split('\n').last(), nonLetto);
        testsupport::Schermata(BIG_AL::Aperta(), QStringLiteral("BIG_AL-stato-non-letto"));
    } else {
        ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
        EXPECT_TRUE(Avviso_ChiamateAperto()->text().endsWith(Leggi_Dizionario(221).trimmed() + ": 1 - " + nonLetto))
            << Avviso_ChiamateAperto()->text().toStdString();
        testsupport::Schermata(Avviso_ChiamateAperto(), QStringLiteral("AvvisoChiamate-stato-non-letto"));
    }
    EXPECT_EQ(righe(), QStringList{"18 00000042 Kest 7 Z3-"}) << stato();
    EXPECT_EQ(operazioni().count("837/32"), 1) << stato();
    EXPECT_TRUE(LogErrori().contains("The status of installation 00000042 was not read (no answer)")) << stato();
    Database operaz(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(operaz.scalar("SELECT CodiceImpianto FROM Sistema WHERE Parametro = 837").toLongLong(), 42);
}
TEST_P(Conservati, AStatusNotReadIsLoggedAndToldInTheCallsNotice) { statoNonLetto(false); }
TEST_P(Conservati, AStatusNotReadIsLoggedAndToldInTheAlarmWindow) { statoNonLetto(true); }

// A status reply that its installation's database cannot take (a full disk) is told as a write that failed, not
// as programming that could not be read; the alarm keeps the status its database held.
TEST_P(Conservati, AStatusReplyThatCannotBeStoredIsToldAsSuch)
{
    auto& p = kest();
    p.reply = [this](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != kRichiestaStato) return std::nullopt;
        if (!discoPieno) discoPieno = std::make_unique<testsupport::DiscoPieno>(Percorso_Impianto(kImpConservati), "Centrale");
        return kRichiestaStato + QByteArray(98, '0');
    };
    chiama(p);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
    EXPECT_TRUE(Avviso_ChiamateAperto()->text().endsWith(": 1 - " + Leggi_Dizionario(1073).trimmed()))
        << Avviso_ChiamateAperto()->text().toStdString();
    EXPECT_EQ(righe(), QStringList{"18 00000042 Kest 7 Z3-"}) << stato();
    EXPECT_TRUE(LogErrori().contains("Carico.UpStImpianto")) << stato();
    testsupport::Schermata(Avviso_ChiamateAperto(), QStringLiteral("AvvisoChiamate-stato-non-salvato"));
}

// The Kest log entries of a call (the alarms received, alarm 57's wait, the status not read) name the call's
// own installation and customer, whatever the selection names: a registry row without a customer gives them
// none.
TEST_P(Conservati, TheLogEntriesOfACallNameItsOwnInstallationAndCustomer)
{
    auto& p = kest("\x12xx" "\x19" "20" "\x10xx");
    Database(Percorso_Dati(kDbAnagraf)).execute("UPDATE Impianti SET ID_Cliente = NULL WHERE CodiceImp = 42");
    Selezione().strCodiceImp = Selezione().strCodiceImpLog = QStringLiteral("00000099");
    Selezione().strIdCliente = QStringLiteral("9");
    chiama(p);
    ASSERT_TRUE(attendi([this] {
        const QStringList o = operazioni();
        return o.contains("216/221") && o.contains("475/32") && o.contains("837/32");
    }, kAttesa)) << stato();
    Database operaz(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    for (int azione : {216, 475, 837}) {
        SCOPED_TRACE(azione);
        auto rs = operaz.openRecordset("SELECT ID_Cliente, CodiceImpianto FROM Sistema WHERE Parametro = ?", {azione});
        ASSERT_FALSE(rs.eof());
        EXPECT_TRUE(rs.field("ID_Cliente").isNull()) << rs.text("ID_Cliente").toStdString();
        EXPECT_EQ(rs.integer("CodiceImpianto"), 42);
    }
}

// Alarm 57 is followed by a 3-s wait: every alarm of its message, those after it included, is stored first.
TEST_P(Conservati, AllTheAlarmsOfAMessageAreStoredBeforeTheWaitAfterAlarm57)
{
    auto& p = kest();
    rispondeStato(p);
    p.queueMessage("\x12xx" "\x19" "20" "\x10xx", Framing::Blocks);
    QList<int> allaPausa;
    bool inPausa = false;
    const QMetaObject::Connection c = QObject::connect(&Notizie_Linea(), &NotizieLinea::testoStato, [&](const QString& t) {
        if (inPausa || t != Leggi_Dizionario(475)) return;
        inPausa = true;
        allaPausa = codiciAllarme();
    });
    chiama(p);
    const bool finita = attendi([&] { return inPausa && operazioni().contains("475/32"); }, kAttesa);
    QObject::disconnect(c);
    ASSERT_TRUE(finita) << stato();
    EXPECT_EQ(allaPausa, (QList<int>{18, 18, 57, 16})) << stato();
}

// A session that stored an alarm (one that needs handling: its window is up and the session stays) meets a
// full disk with its next message, of two frames. The call waits for the repeat of the refused frame: no
// "alarms received", no end of the session. Once there is room the repeat brings the whole message, stored
// once, and the next call of the panel is identified and stored under its installation.
TEST_P(Conservati, ARefusalInsideASessionWaitsForItsRepeat)
{
    const QByteArray lungo = Dieci19();
    auto& p = kest();
    descrizione(18, 100, true);
    rispondeStato(p);
    chiama(p);
    ASSERT_TRUE(attendi([] { return BIG_AL::Aperta() != nullptr; }, kAttesa)) << stato();
    auto disco = std::make_unique<testsupport::DiscoPieno>(Percorso_Dati(kDbAllarmi), "Allarmi");
    p.queueMessage(lungo, Framing::Blocks);
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 3; }, kAttesa)) << stato();
    EXPECT_EQ(Sessione().strCodiceImpConn, kImpConservati) << "the session waits for the repeat";
    EXPECT_EQ(Avviso_ChiamateAperto(), nullptr) << "no alarms received";
    EXPECT_EQ(operazioni().count("217/32"), 0) << stato();
    disco.reset();
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 3 && Avviso_ChiamateAperto() != nullptr; }, kAttesa))
        << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>({18}) + QList<int>(10, 19)) << stato();
    // The next call, once the session has ended.
    ASSERT_TRUE(attendi([] { return !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty(); }, kAttesa))
        << stato();
    p.queueMessage(Identificazione(kImpConservati, "51"), Framing::Blocks);
    p.queueMessage("\x13xx", Framing::Blocks);
    if (modem()) chiama(p);
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 5 && allarmi().size() == 12; }, kAttesa)) << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>({18}) + QList<int>(11, 19)) << stato();
    for (const RigaAllarme& r : allarmi()) EXPECT_EQ(r.codice + " " + r.tipo + " " + r.cliente, "00000042 Kest 7");
    EXPECT_FALSE(LogErrori().contains("were dropped")) << stato();
}

// The panel gives up a message the archive refused and goes on: the first frames kept for the resend of its
// last frame are dropped at its next poll, with a line in the error log, and never put in front of what it
// sends next.
TEST_P(Conservati, AGivenUpRefusalLeavesNothingInFrontOfTheNextMessage)
{
    QByteArray lungo;  // ten records: 27 bytes in the first frame, 3 in the second
    for (int i = 0; i < 10; ++i) lungo += i % 2 ? "\x13xx" : "\x12xx";
    auto& p = kest(lungo);
    p.ownAckTimeoutMs = 3000;  // then the panel drops the message it could not deliver
    rispondeStato(p);
    auto disco = std::make_unique<testsupport::DiscoPieno>(Percorso_Dati(kDbAllarmi), "Allarmi");
    chiama(p);
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 2; }, kAttesa)) << stato();
    const int polls = p.polls;
    ASSERT_TRUE(attendi([&] { return p.polls > polls; }, kAttesa)) << "the panel gave the message up";
    disco.reset();
    p.queueMessage("\x12yy", Framing::Blocks);
    ASSERT_TRUE(attendi([&] { return p.sentMessages.size() == 2 && !allarmi().isEmpty(); }, kAttesa)) << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>{18}) << stato();
    EXPECT_TRUE(LogErrori().contains("The first 27 bytes of a refused alarm message were dropped")) << stato();
}

// The refused message comes while the session's first is in hand (in place of its status reply): the call's
// reaction waits for the repeat, with no "alarms received" and no end of the session; once there is room the
// repeat comes and the one notice counts every alarm of the call.
void Conservati::tenutaPerLaRipetizione(Guasto guasto, bool primoNonLetto)
{
    const QByteArray lungo = Dieci19();
    auto& p = kest();
    riempieAlloStato(p, lungo, guasto, primoNonLetto);
    chiama(p);
    // The first message's handling ends (its upload unanswered) while the panel sends the refused frame again.
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 2 && operazioni().contains("216/221"); }, kAttesa))
        << stato();
    EXPECT_EQ(Avviso_ChiamateAperto(), nullptr) << "no alarms received";
    EXPECT_EQ(Sessione().strCodiceImpConn, kImpConservati) << "the session waits for the repeat";
    EXPECT_EQ(codiciAllarme(archivio()), QList<int>{18});
    ripara();
    ASSERT_TRUE(attendi([&] { return Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
    EXPECT_EQ(codiciAllarme(), QList<int>({18}) + QList<int>(10, 19)) << stato();
    // The count, and what its alarms lack after it (the status the full disk did not take).
    const QString testo = Avviso_ChiamateAperto()->text();
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(QString(kImpConservati) + " Cliente 7 - " + Leggi_Dizionario(221).trimmed() +
                                                              ": 11") + "( - |$)")
                    .match(testo)
                    .hasMatch())
        << testo.toStdString();
    // What the first message's alarms lack is told with the repeat's.
    if (primoNonLetto) EXPECT_TRUE(testo.contains(" - " + Leggi_Dizionario(837).trimmed())) << testo.toStdString();
}
TEST_P(Conservati, AMessageRefusedWhileTheFirstIsHandledHoldsTheCallForItsRepeat)
{
    tenutaPerLaRipetizione(Guasto::DiscoPieno, false);
}
// The archive's own refusal (its file cannot be opened) holds the call as a store's refusal does.
TEST_P(Conservati, AnArchiveThatCannotBeOpenedHoldsTheCallForTheRepeatToo)
{
    tenutaPerLaRipetizione(Guasto::ArchivioAssente, false);
}
TEST_P(Conservati, ACallHeldForARepeatTellsWhatItsFirstAlarmsLack) { tenutaPerLaRipetizione(Guasto::DiscoPieno, true); }

// The same when the panel gives the refused message up and falls silent: the session ends by its own timers,
// and the notice then tells what the call stored.
TEST_P(Conservati, ACallHeldForARepeatThatNeverComesIsToldWhenItsSessionEnds)
{
    const QByteArray lungo = Dieci19();
    auto& p = kest();
    p.ownAckTimeoutMs = 5000;  // then the panel drops the message it could not deliver
    riempieAlloStato(p, lungo);
    chiama(p);
    ASSERT_TRUE(attendi([&] { return p.countControls(ctl::NAK) >= 1 && operazioni().contains("216/221"); }, kAttesa))
        << stato();
    const int polls = p.polls;
    ASSERT_TRUE(attendi([&] { return p.polls > polls; }, kAttesa)) << "the panel gave the message up";
    p.stop();
    // Over the modem the carrier goes once the line's safety timer has begun the hang-up.
    if (modem()) platform::clock::after(11000, &p, [&p] { p.carrierLost(); });
    EXPECT_EQ(Avviso_ChiamateAperto(), nullptr);
    ASSERT_TRUE(attendi([] { return Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
    EXPECT_TRUE(Sessione().strCodiceImpConn.isEmpty());
    // The count, and what its alarms lack after it (the status the full disk did not take).
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(QString(kImpConservati) + " Cliente 7 - " + Leggi_Dizionario(221).trimmed() +
                                                              ": 1") + "( - |$)")
                    .match(Avviso_ChiamateAperto()->text())
                    .hasMatch())
        << Avviso_ChiamateAperto()->text().toStdString();
    EXPECT_EQ(codiciAllarme(), QList<int>{18});
}

INSTANTIATE_TEST_SUITE_P(Linee, Conservati, ::testing::Values(Lato::Diretta, Lato::Modem),
                         [](const auto& info) { return info.param == Lato::Modem ? "Modem" : "Direct"; });

// The carrier goes while the status is uploaded: the modem's NO CARRIER ends the session at once, well within
// the safety timer that would begin the hang-up, and the line is free for the next call; the alarm is stored.
class Portante : public Conservati {};

TEST_P(Portante, NoCarrierDuringTheStatusUploadEndsTheSessionAtOnce)
{
    auto& p = kest();
    qint64 caduta = -1, fine = -1;
    QTimer portante, sorveglia;  // on the virtual clock: they run inside the program's waits too
    portante.setSingleShot(true);
    QObject::connect(&portante, &QTimer::timeout, [&] {
        caduta = platform::clock::nowMs();
        p.carrierLost();
    });
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta == kRichiestaStato && caduta < 0 && !portante.isActive()) platform::clock::start(portante, 500);
        return std::nullopt;
    };
    QObject::connect(&sorveglia, &QTimer::timeout, [&] {
        if (caduta >= 0 && fine < 0 && !Sessione().booInLinea && Sessione().strCodiceImpConn.isEmpty())
            fine = platform::clock::nowMs();
    });
    platform::clock::start(sorveglia, 1);
    chiama(p);
    ASSERT_TRUE(attendi([&] { return fine >= 0 && Avviso_ChiamateAperto() != nullptr; }, kAttesa)) << stato();
    EXPECT_LT(fine - caduta, 10000) << "the safety timer's 10 s, let alone the upload's 35 s";
    EXPECT_EQ(righe(), QStringList{"18 00000042 Kest 7 Z3-"}) << stato();
    EXPECT_EQ(operazioni().count("217/32"), 1) << stato();
    ASSERT_FALSE(p.modemLines.isEmpty());
    EXPECT_TRUE(p.modemLines.last().endsWith("ATH0")) << "hung up: " << p.modemLines.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Linee, Portante, ::testing::Values(Lato::Modem),
                         [](const auto&) { return "Modem"; });

// The program killed at the status request: a child runs the call and stops dead when the panel receives the
// request (the alarm acknowledged by then); the restarted program finds the alarm in the archive, under its
// installation, with its "alarms received" entry in the operations log, and the archive window lists it.
class Uccisa : public Conservati {};

TEST_P(Uccisa, Figlio)
{
    const QString linea = qEnvironmentVariable("TRAVINEL_FIGLIO_ALLARME");
    if (linea.isEmpty()) GTEST_SKIP() << "only as the child of the kill test";
    if (linea != QLatin1String(modem() ? "modem" : "diretta")) GTEST_SKIP() << "the child of the other line";
    auto& p = kest();
    p.reply = [&](const QByteArray& richiesta) -> std::optional<QByteArray> {
        if (richiesta != kRichiestaStato) return std::nullopt;
        std::printf("RICHIESTA %d %s\n", int(p.sentMessages.size()), qPrintable(folder.root()));
        std::fflush(stdout);
        for (;;) ::pause();  // the parent kills it here
    };
    chiama(p);
    attendi([] { return false; }, kAttesa);
    ADD_FAILURE() << "the status was never asked for";
}

TEST_P(Uccisa, AKillAtTheStatusRequestLosesNoAcknowledgedAlarm)
{
    if (!qEnvironmentVariable("TRAVINEL_FIGLIO_ALLARME").isEmpty()) GTEST_SKIP() << "the child's run";
    const QByteArray riga = testsupport::Uccidi_AlSegno(
        QStringLiteral("Linee/Uccisa.Figlio/") + (modem() ? "Modem" : "Direct"), QStringLiteral("TRAVINEL_FIGLIO_ALLARME"),
        modem() ? QStringLiteral("modem") : QStringLiteral("diretta"), "RICHIESTA ");
    const QList<QByteArray> campi = riga.split(' ');
    ASSERT_EQ(campi.size(), 3) << riga.toStdString();
    EXPECT_EQ(campi[1], "2") << "the identification and the alarm were acknowledged";
    // The restart: this program on the killed one's data folder.
    const QString radice = QString::fromLocal8Bit(campi[2]);
    const QString dati = radice + "/home/Dati";
    ASSERT_TRUE(QDir(dati).exists()) << dati.toStdString();
    for (const QString& f : QDir(folder.dataFolder()).entryList(QDir::Files)) QFile::remove(folder.dataFolder() + "/" + f);
    for (const QString& f : QDir(dati).entryList(QDir::Files)) QFile::copy(dati + "/" + f, folder.dataFolder() + "/" + f);
    QDir(radice).removeRecursively();

    EXPECT_EQ(righe(), QStringList{"18 00000042 Kest 7 Z3-"});
    EXPECT_TRUE(operazioni().contains("216/221")) << "the alarms received, on disk before their ACK: " << stato();
    FrmPass::Istanza();
    Cambia_Form(Finestra_Attiva(), "FrmAllarmi");
    auto* archivio = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    ASSERT_TRUE(archivio);
    ASSERT_EQ(archivio->GridAll->Modello()->rowCount(), 1);
    EXPECT_EQ(archivio->GridAll->Modello()->Testo(0, 2), kImpConservati);
    EXPECT_EQ(archivio->GridAll->Modello()->Testo(0, 3), "Cliente 7");
    EXPECT_EQ(archivio->GridAll->Modello()->Testo(0, 4), Leggi_Dizionario(100).trimmed().toUpper());
}

INSTANTIATE_TEST_SUITE_P(Linee, Uccisa, ::testing::Values(Lato::Diretta, Lato::Modem),
                         [](const auto& info) { return info.param == Lato::Modem ? "Modem" : "Direct"; });

}  // namespace conservati
}  // namespace linktest
