/*
 * Brings the program's global state to a known start before a test and closes windows, dialogs and
 * print choices after it. `SetUp` makes dialogs take their answers from a queue, and `TearDown`
 * fails the test if answers are left over or a dialog found none. The `Aggiungi` helpers insert
 * into tables of the registry, so a test must first have the archives made, for instance through
 * `Archivi_PrimoAvvio` or `Prepara_Installatore`. The reading helpers open the files on their own
 * and look at what the program left on disk.
 */
#include "support/AmbienteApp.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "alarms/ReazioneAllarmi.h"
#include "link/Chiamate.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/NomiAccessibili.h"
#include "storage/Percorsi.h"
#include "support/Preparati.h"

#include "platform/system/System.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QProcess>

namespace testsupport {

using platform::db::Database;

void AmbienteApp::SetUp()
{
    Installa_NomiAccessibili();  // once, before the first window: as the program's start does
    folder.installDictionaries();
    Apri_LogErrore();
    Azzera_Dizionario();
    Azzera_Stati();
    // The settings are assigned after `Azzera_Stati`, which would otherwise put them back to their
    // start values, and the dictionary's name must be set before `Carica_Dizionario`.
    Impostazioni().strFileBackup = FileBackup_Predefinito();
    Impostazioni().strDizionario = QStringLiteral("English.dic");
    Carica_Dizionario();
    Svuota_Risposte();
    Dialoghi_Mostrati().clear();
    Dialoghi_SenzaRisposta().clear();
    // With this on, an unexpected dialog does not wait for a person: it is recorded, and
    // `TearDown` reports it.
    Imposta_SoloRisposte(true);
    Imposta_IterazioniCodice(20);  // hashing at its full cost would make every test slow
}

void AmbienteApp::TearDown()
{
    // Deleting a null pointer does nothing, so no check is needed when the notice is not open.
    delete Avviso_ChiamateAperto();  // modeless, it outlives the windows
    Chiudi_Finestre();
    // Lets the deferred deletions of the closed windows run before the port window is unloaded.
    Elabora();
    FrmPass::Scarica();
    // The notice of a lost connection, modeless too (the link's end may raise it as it goes).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AvvisoConnessione")) delete w;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();  // an exit keeps its hourglass
    // Takes off the chooser that `Testo_StampaPdf` leaves installed, so it cannot serve the next
    // test.
    platform::printer::setChoiceForTests({});
    // A left-over answer means that a dialog the test expected never came up.
    EXPECT_EQ(Risposte_InAttesa(), 0) << "answers left in the queue";
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(", ").toStdString();
    // Only after the two checks, which need the queue as the test left it; emptying it keeps one
    // failure from spreading to the next test.
    Svuota_Risposte();
    Imposta_IterazioniCodice(kIterazioniCodice);
}

void AmbienteApp::AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello, bool abilitato,
                                    const QVariant& listaCentrali, const QVariant& listaSettori, bool centraleAss)
{
    Database db(Percorso_Dati(kDbAnagraf));
    // An empty code is stored as NULL instead of the hash of an empty text. The hash is made with
    // the low iteration count set in `SetUp`.
    db.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato, CentraleAss, ListaCentrali, ListaSettori) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {id, nome, codice.isEmpty() ? QVariant() : QVariant(Hash_Codice(codice)), livello, abilitato,
                centraleAss, listaCentrali, listaSettori});
}

namespace {
// Builds the statement from the map: {"ID": 7, "Nome": "Rossi"} for `Clienti` gives INSERT INTO
// Clienti ("ID","Nome") VALUES (?,?) with 7 and Rossi bound. Table and column names go into the
// SQL text itself, as names cannot be bound, so they must come from the test's own code.
void inserisci(const QString& tabella, const QVariantMap& valori)
{
    QStringList colonne, segni;
    QVariantList params;
    // Columns, marks and values are filled in one pass, which keeps the nth value with the nth
    // column.
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) {
        colonne << '"' + it.key() + '"';
        segni << "?";
        params << it.value();
    }
    Database db(Percorso_Dati(kDbAnagraf));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, colonne.join(','), segni.join(',')), params);
}
}  // namespace

void AmbienteApp::AggiungiCliente(int id, const QString& nome, const QVariantMap& altri)
{
    // The fixed columns are written over the copy of `altri`, so the arguments win over an entry
    // of the same name.
    QVariantMap v = altri;
    v["ID"] = id;
    v["Nome"] = nome;
    inserisci("Clienti", v);
}

void AmbienteApp::AggiungiImpianto(int codice, const QString& modello, int idCliente, const QVariantMap& altri)
{
    QVariantMap v = altri;
    v["CodiceImp"] = codice;
    v["Centrale"] = modello;
    v["ID_Cliente"] = idCliente;
    inserisci("Impianti", v);
}

void AmbienteApp::Prepara_Installatore()
{
    FrmPass::saltaAggiornamentoPerTest(true);
    Crea_Archivi_Preparati();
    c_ParamOper& o = objParamOper();
    o.intLivello = 1;
    o.strNome = QStringLiteral("Anna");
    // Sizes the list before entry 0 is used on the next line.
    o.Dimensiona(1);
    o.strCentAss(0, QString());
    Operatori().booInstallatore = true;
}

void AmbienteApp::Archivi_PrimoAvvio() { Crea_Archivi_Preparati(); }

QByteArray AmbienteApp::Contenuto_Impianto(const QString& codice)
{
    QFile f(Percorso_Impianto(codice));
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariant AmbienteApp::Valore_Impianto(const QString& codice, const QString& sql)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    return db.scalar(sql);
}

QStringList AmbienteApp::RigheOperaz(const QStringList& colonne)
{
    QStringList righe;
    Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Sistema");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campi;
        // Two columns holding 12 and Anna become "12/Anna". The separator is not escaped, so a
        // value containing "/" looks like two fields.
        for (const QString& c : colonne) campi << rs.text(c);
        righe << campi.join('/');
    }
    return righe;
}

QString AmbienteApp::LogErrori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? platform::text::fromCp1252(f.readAll()) : QString();
}

void AmbienteApp::Foto(QWidget* w, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("TRAVINEL_SCHERMATE");
    if (cartella.isEmpty() || !w) return;
    // Lets pending layout and paint events run first, so the picture shows the window's current
    // state.
    Elabora();
    w->grab().save(cartella + "/" + nome + ".png");
    // Only on X11 is the whole screen taken as well: window 0 stands for the entire screen there.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(cartella + "/" + nome + "-schermo.png");
}

void AmbienteApp::Elabora()
{
    // `processEvents` alone may leave deferred deletions waiting, so they are sent explicitly, for
    // all objects. Handling an event can post new ones, hence several rounds; the fixed number
    // keeps events that post themselves again from looping forever.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QStringList AmbienteApp::Aperti_AdAltri_Sotto(const QStringList& radici)
{
    const QStringList delBanco{"English.dic", "Italian.dic", "user-dirs.dirs"};
    QStringList aperti;
    // Looks at the entries below each root, not at the root itself. Only read and write bits of
    // group and others count: a file with mode 0600 passes, one with 0640 is listed, and a folder
    // with 0711 passes. The exceptions go by file name, at whatever depth.
    for (const QString& radice : radici)
        for (QDirIterator it(radice, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo f(it.next());
            if (!delBanco.contains(f.fileName()) &&
                (f.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)))
                aperti << f.filePath();
        }
    return aperti;
}

QStringList AmbienteApp::Finestre_AVista()
{
    QStringList nomi;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) nomi << w->objectName();
    return nomi;
}

QString AmbienteApp::Testo_StampaPdf(const QString& nome, const std::function<void()>& stampa,
                                     const std::function<void()>& scegliendo)
{
    const QString pdf = folder.root() + "/" + nome;
    // Captures by value, because the chooser stays installed after this method returns, until
    // `TearDown` removes it.
    platform::printer::setChoiceForTests([pdf, scegliendo]() -> std::optional<platform::printer::PrintTarget> {
        if (scegliendo) scegliendo();
        platform::printer::PrintTarget t;
        t.pdfPath = pdf;
        return t;
    });
    stampa();
    // For a look by eye: the document beside the pictures of the windows.
    if (!qEnvironmentVariableIsEmpty("TRAVINEL_SCHERMATE")) {
        const QString copia = qEnvironmentVariable("TRAVINEL_SCHERMATE") + "/" + nome;
        // `QFile::copy` does not overwrite, so the copy of an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }
    QProcess p;
    // The final "-" sends the text to standard output, and "-layout" keeps the columns of the page
    // side by side. If the tool is not installed, the wait below returns false and the test fails.
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testsupport
