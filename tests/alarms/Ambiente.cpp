/*
 * Prepares the program state that each alarm test starts from, then fills the databases and reads
 * back what the window shows. SetUp resets the shared state, lays down the databases and logs in
 * an operator; the row helpers then write straight to the database files, before or after Apri
 * opens the window. Each database helper opens its own connection and drops it on return.
 */
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/StatoRegistro.h"
#include "shell/Navigazione.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QAbstractButton>
#include <QTest>

using platform::db::Database;

QString Minuti_Fa(int minuti) { return Testo_Data(QDateTime::currentDateTime().addSecs(-60 * minuti)); }

void AmbienteAllarmi::SetUp()
{
    AmbienteApp::SetUp();
    // The registry and archive states outlive a single test, so they are emptied before the login
    // and the first window.
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    // The printer choice answers with no target, so no test waits for a person to pick one.
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    // Every database of a first start, copied from those prepared for the build.
    Archivi_PrimoAvvio();
    Accedi(1);
    // The result is dropped: the call only moves the mark, so that a test counts its own beeps.
    Beep();
}

void AmbienteAllarmi::Accedi(int livello, const QStringList& centrali, const QStringList& settori)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    o.intNumOper = 0;
    // One element more than the assigned installations, so the size is never zero. All are blanked
    // first, so nothing of an earlier login remains.
    o.Dimensiona(int(centrali.size()) + 1);
    for (int i = 0; i < o.Elementi(); ++i) {
        o.strCentAss(i, QString());
        o.strSectAss(i, QString());
    }
    for (int i = 0; i < centrali.size(); ++i) {
        o.strCentAss(i, centrali[i]);
        // An installation without a mask of its own gets 16777215, which is 24 one bits: every
        // sector. A mask of "2" leaves sector 2 alone.
        o.strSectAss(i, settori.value(i, QStringLiteral("16777215")));
    }
    Operatori().booInstallatore = livello < 5;
}

void AmbienteAllarmi::Impianto(int codice, const QString& modello, int cliente, const QVariantMap& altri)
{
    AggiungiImpianto(codice, modello, cliente, altri);
    const QString otto = QString::number(codice).rightJustified(8, '0');
    // A failed assertion leaves only this helper, without the history prepared; the calling test
    // goes on.
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(otto), modello));
    testsupport::Archivio_Preparato(Percorso_Storico(otto), schema::Archivio::Storico);
}

qint64 AmbienteAllarmi::Allarme(int codice, int allarme, const QString& quando, const QVariant& info,
                               const QString& tipo, const QVariant& flag, const QVariant& cliente)
{
    Database db(Percorso_Dati(kDbAllarmi));
    db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Info, ID_Cliente, Tipo, Flag) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {quando, codice, allarme, info, cliente, tipo, flag});
    // The key must come from the connection that made the insert.
    return db.lastInsertId();
}

void AmbienteAllarmi::Storico(int codice, int allarme, const QString& quando, const QVariant& cliente)
{
    Database db(Percorso_Storico(QString::number(codice).rightJustified(8, '0')));
    db.execute("INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, ID_Cliente, Tipo) VALUES (?, ?, ?, ?, 'Kest')",
               {quando, codice, allarme, cliente});
}

int AmbienteAllarmi::Conta(const QString& file, const QString& sql, const QVariantList& params)
{
    Database db(Percorso_Dati(file), platform::db::OpenMode::ReadOnly);
    // The result is read as a number, so a query may return a single value other than a count.
    return db.scalar(sql, params).toInt();
}

FrmAllarmi* AmbienteAllarmi::Apri()
{
    // An open window is left through the navigation, as an operator would; the first one is shown
    // directly.
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAllarmi"));
    else Mostra_Form(QStringLiteral("FrmAllarmi"));
    Elabora();
    // Null when another window is active after the pending events have run.
    return qobject_cast<FrmAllarmi*>(Finestra_Attiva());
}

QStringList AmbienteAllarmi::Righe(const GrigliaAllarmi* g)
{
    QStringList out;
    for (int r = 0; r < g->Modello()->rowCount(); ++r) out << g->Modello()->Riga(r).join('|');
    return out;
}

QString AmbienteAllarmi::Messaggio() { return Leggi_Messaggio(); }

int AmbienteAllarmi::Beep()
{
    // The mark is shared by the whole test program and each call moves it: with 3 seen and 7
    // sounded it returns 4, and 0 if called again at once.
    static int visti = 0;
    const int n = platform::sys::beepCount() - visti;
    visti = platform::sys::beepCount();
    return n;
}

void AmbienteAllarmi::Clic_Opzione(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, b->height() / 2));
}
