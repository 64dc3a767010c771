// Deleting archived events from the event window: all of the installation's, or those of the confirmed
// range, then the archive compacted; the confirmation, the operations-log entry, and the archive never lost.

#include "AmbienteEventi.h"

#include "common/Dizionario.h"
#include "events/FrmEventi.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "support/DiscoPieno.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

class Cancella : public AmbienteEventi {
protected:
    void SetUp() override
    {
        AmbienteEventi::SetUp();
        Impianto("Dorvmaxim");
        int n = 0;
        for (const char* t : {"2024-01-01 10:00:00", "2024-02-01 10:00:00", "2024-03-01 10:00:00"})
            for (qint64 codice : {42, 43})
                Inserisci({{"CodiceImpianto", codice}, {"DataeOra", t}, {"Tipo", 10}, {"Sequenza", ++n}});
    }
    static QStringList Rimasti(qint64 codice = 42)
    {
        QStringList out;
        for (const QString& r : Archivio({"DataeOra"}, QString::number(codice).rightJustified(8, '0'))) out << r.left(10);
        return out;
    }
    static QStringList Log() { return RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}); }
    static void Risposta(bool si) { Accoda_Pulsante("FrmMsgBox", si ? "Command1" : "Command2"); }
};

TEST_F(Cancella, TheSecondAnswerDeletesNothing)
{
    FrmEventi* f = Apri();
    Risposta(false);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(455));
    EXPECT_EQ(Rimasti().size(), 3);
    EXPECT_TRUE(Log().isEmpty());
}

// Before the first log-in (level 0) nobody may delete: the entry is disabled and its handler refuses.
TEST_F(Cancella, NobodyLoggedInDeletesNothing)
{
    Accedi(0);
    FrmEventi* f = Apri();
    auto* voce = f->findChild<QAction*>(QStringLiteral("MnuCancella"));
    ASSERT_NE(voce, nullptr);
    EXPECT_FALSE(voce->isEnabled());
    voce->trigger();  // refused before any question
    Elabora();
    EXPECT_EQ(Rimasti().size(), 3);
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(Cancella, WithoutFilterEveryEventOfTheInstallationGoesAndTheArchiveIsCompacted)
{
    FrmEventi* f = Apri();
    Risposta(true);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(429));
    EXPECT_TRUE(Rimasti().isEmpty());
    EXPECT_EQ(Rimasti(43).size(), 3);
    EXPECT_EQ(Log(), QStringList({"72/114/7/42"}));
    EXPECT_TRUE(Righe(f).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Percorso_Dati(kDbEventi)));
    EXPECT_FALSE(QFileInfo::exists(Percorso_Dati("Storici.mdb")));
    EXPECT_TRUE(f->isEnabled());

    // Nothing left: four beeps, text 104, no entry.
    Risposta(true);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(104));
    EXPECT_EQ(Log().size(), 1);
}

TEST_F(Cancella, WithAConfirmedRangeOnlyItsEventsGoAndTheListIsWholeAgain)
{
    FrmEventi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    f->ChkSel->click();
    // Ticked but not confirmed: no range, nothing is deleted.
    Risposta(true);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
    EXPECT_EQ(Rimasti().size(), 3);
    EXPECT_TRUE(Log().isEmpty());

    QTest::keyClicks(f->TxtDataInit, "15-01-2024");
    QTest::keyClicks(f->TxtDataEnd, "15-02-2024");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    ASSERT_EQ(Righe(f).size(), 1);
    Risposta(true);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Rimasti(), QStringList({"2024-01-01", "2024-03-01"}));
    EXPECT_EQ(Rimasti(43).size(), 3);
    EXPECT_EQ(Righe(f).size(), 2);  // unfiltered, though the box stays ticked
    EXPECT_TRUE(f->ChkSel->isChecked());
    EXPECT_EQ(Log(), QStringList({"72/114/7/42"}));
}

// A deletion that fails is told with four beeps, a full disk as such; every event stays, nothing is logged.
TEST_F(Cancella, ADeletionThatFailsSaysSoAndAFullDiskSaysWhy)
{
    for (const bool pieno : {false, true}) {
        SCOPED_TRACE(pieno ? "disk full" : "refused");
        FrmEventi* f = Apri();
        std::optional<testsupport::DiscoPieno> disco;
        if (pieno) disco.emplace(Percorso_Dati(kDbEventi), "Eventi");
        else Esegui(Percorso_Dati(kDbEventi), "CREATE TRIGGER rifiuta BEFORE DELETE ON Eventi BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const int beep = platform::sys::beepCount();
        Risposta(true);
        Scegli(f, "MnuCancella");
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(pieno ? 513 : 861));
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        disco.reset();
        EXPECT_EQ(Rimasti().size(), 3);
        EXPECT_TRUE(Log().isEmpty());
        EXPECT_TRUE(f->isEnabled());
        Esegui(Percorso_Dati(kDbEventi), "DROP TRIGGER IF EXISTS rifiuta");
    }
}

TEST_F(Cancella, AStrayCompactionCopyCostsNoEvent)
{
    // A copy left behind by an interrupted compaction is not taken for the archive.
    {
        QFile stray(Percorso_Dati("Storici.mdb"));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write("not a database");
    }
    FrmEventi* f = Apri();
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    f->ChkSel->click();
    QTest::keyClicks(f->TxtDataInit, "15-01-2024");
    QTest::mouseClick(f->CmdConferma, Qt::LeftButton);
    Risposta(true);
    Scegli(f, "MnuCancella");
    EXPECT_EQ(Rimasti(), QStringList({"2024-01-01"}));
    EXPECT_EQ(Rimasti(43).size(), 3);
}

}  // namespace
