/*
 * Builds the archives that alarm tests start from and reads back what the alarm code wrote into
 * them. The helpers that touch an archive open a connection of their own and drop it on return, so
 * a test can run the code under test between two of them. The login, new-installation and viewer
 * state is global, so it is reset both before and after a test.
 */
#include "AllarmiFixture.h"

#include "alarms/BIG_AL.h"
#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "shell/StatoLogin.h"
#include "platform/db/Database.h"
#include "shell/Programma.h"
#include "registry/StatoRegistro.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"
#include "alarms/ReazioneAllarmi.h"

#include <QDateTime>
#include <QFile>
#include <QMessageBox>

using platform::db::Database;

namespace linktest {

void AllarmiTest::SetUp()
{
    LinkTest::SetUp();
    Login_Avvio();
    NuovoImpianto_Azzera();
    booVisore3D = false;
    // An empty process list stands in for the machine's own, so programs running there do not
    // affect a case; TearDown removes the replacement.
    Elenco_Processi() = [] { return QStringList(); };
    testsupport::Crea_Archivi_Preparati();
    Apri_LogErrore();
}

QString AllarmiTest::LogErrori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void AllarmiTest::TearDown()
{
    Elenco_Processi() = nullptr;
    booVisore3D = false;
    // The pointer is null when no notice is open, and deleting null does nothing.
    delete Avviso_AllarmeAperto();  // a store failure's notice stays up until it is closed
    Login_Avvio();
    NuovoImpianto_Azzera();
    LinkTest::TearDown();
}

void ChiamateTest::SetUp()
{
    AllarmiTest::SetUp();
    // These steps follow the base SetUp because that one calls Login_Avvio, which would put the
    // login back to its start.
    Login_Richiesto();
    Login_Accettato();
    Login_CodiceChiesto();
}

void ChiamateTest::TearDown()
{
    delete BIG_AL::Aperta();
    delete Avviso_ChiamateAperto();
    AllarmiTest::TearDown();
}

void AllarmiTest::impianto(const QString& codice, int cliente, bool abilitato, const QString& modello)
{
    Database db(Percorso_Dati(kDbAnagraf));
    // Installations may share a customer, so the customer row is added just once.
    if (!db.scalar("SELECT 1 FROM Clienti WHERE ID = ?", {cliente}).isValid())
        db.execute("INSERT INTO Clienti (ID, Nome) VALUES (?, ?)", {cliente, QString("Cliente %1").arg(cliente)});
    db.execute("INSERT INTO Impianti (CodiceImp, ID_Cliente, AbililMan, Centrale) VALUES (?, ?, ?, ?)",
               {codice.toLongLong(), cliente, abilitato, modello});
    // Without a model the installation exists in the registry alone, with neither database nor
    // history.
    if (modello.isEmpty()) return;
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
    testsupport::Archivio_Preparato(Percorso_Storico(codice), schema::Archivio::Storico);
}

void AllarmiTest::descrizione(int allarme, int descr, bool manuale)
{
    Database db(Percorso_Dati(kDbSistema));
    // Deleting first lets a test call this twice for one code: code 34 can go from automatic to
    // manual handling and still have one row.
    db.execute("DELETE FROM DESC_ALARM WHERE Allarme = ?", {allarme});
    db.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (?, ?, ?, 'x')",
               {allarme, descr, manuale ? -1 : 0});
}

void AllarmiTest::chiamata(const QString& codice, const QString& famiglia)
{
    Sessione_Scrittura().strCodiceImpConn = codice;
    Sessione_Scrittura().strFamigliaConn = famiglia;
}

QList<RigaAllarme> AllarmiTest::allarmi(const QString& file) const
{
    QList<RigaAllarme> out;
    Database db(Percorso_Dati(file), platform::db::OpenMode::ReadOnly);
    // A test may rebuild the table without Flag; its rows then carry a null flag instead of
    // failing on the missing column.
    const bool flag = db.columnExists("Allarmi", "Flag");
    // The archive holds the code as a number, so 42 is padded back to "00000042" to compare with
    // the text codes.
    for (auto rs = db.openTable("Allarmi"); !rs.eof(); rs.moveNext())
        out.append({QString("%1").arg(rs.integer("CodiceImpianto"), 8, 10, QChar('0')), int(rs.integer("Allarme")),
                    rs.bytes("Info"), rs.text("Tipo"), rs.text("ID_Cliente"), flag ? rs.field("Flag") : QVariant()});
    return out;
}

QList<int> AllarmiTest::codiciAllarme(const QString& file) const
{
    QList<int> out;
    for (const auto& r : allarmi(file)) out.append(r.allarme);
    return out;
}

QStringList AllarmiTest::operazioni() const
{
    QStringList out;
    Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    for (auto rs = db.openTable("Sistema"); !rs.eof(); rs.moveNext())
        out.append(QString("%1/%2").arg(rs.integer("Parametro")).arg(rs.integer("Operazione")));
    return out;
}

void AllarmiTest::aggiungiAllarme(const QString& codice, int allarme, const QVariant& flag, const QString& quando)
{
    Database db(Percorso_Dati(kDbAllarmi));
    // Customer 1 and type Dorvo are fixed whatever the installation. The flag is a variant so that
    // a test can store 0 (to be copied), 1 (already copied) or null.
    db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo, Flag) "
               "VALUES (?, ?, ?, ?, 1, 'Dorvo', ?)",
               {quando.isEmpty() ? QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss") : quando,
                codice.toLongLong(), allarme, QByteArray("rec"), flag});
}

int AllarmiTest::righeStorico(const QString& codice) const
{
    Database db(Percorso_Storico(codice), platform::db::OpenMode::ReadOnly);
    return db.scalar("SELECT COUNT(*) FROM Allarmi").toInt();
}

}  // namespace linktest
