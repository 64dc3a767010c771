// The operations log is emptied only once its copy is safely in the backup file.
#include "Ambiente.h"

#include "operators/Operazioni.h"
#include "platform/db/Database.h"
#include "shell/Impostazioni.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFile>

class CopiaLog : public AmbienteOperatori {
protected:
    void Riempi(int n)
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        platform::db::Transaction t(db);
        for (int i = 0; i < n; ++i)
            db.execute("INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) VALUES (?, 240, 32, 0)",
                       {QDateTime(QDate(2023, 3, 1), QTime(8, i))});
        t.commit();
    }
    int Righe()
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Sistema").toInt();
    }
};

TEST_F(CopiaLog, ACopyThatCannotBeWrittenWholeDeletesNothing)
{
    Impostazioni().intEventi = 5;
    Impostazioni().strFileBackup = "/dev/full";
    Riempi(5);
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 6) << "every row stays, and the new entry is added";
    EXPECT_EQ(Impostazioni().intBkpSistema, 0);
    EXPECT_TRUE(LogErrori().contains("Kest.Svuota_Operaz"));
}

TEST_F(CopiaLog, ADeletionThatFailsCutsTheCopyBack)
{
    Impostazioni().intEventi = 4;
    QFile prima(Impostazioni().strFileBackup);
    ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
    prima.write("\"earlier line\"\r\n");
    prima.close();
    Riempi(4);
    {
        platform::db::Database db(Percorso_Dati(kDbOperaz));
        db.execute("CREATE TRIGGER guasto BEFORE DELETE ON Sistema BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }
    MemOperazione(7, 1);
    EXPECT_EQ(Righe(), 5);
    QFile dopo(Impostazioni().strFileBackup);
    ASSERT_TRUE(dopo.open(QIODevice::ReadOnly));
    EXPECT_EQ(dopo.readAll(), "\"earlier line\"\r\n") << "no copy of rows that are still in the log";
    EXPECT_EQ(Impostazioni().intBkpSistema, 0);
}
