/*
 * Builds the data the archive tests start from and drives the archive window for them. SetUp
 * creates the databases and logs an operator in; Popola then needs those databases, because it
 * adds its rows to them through Esegui. The dialogs are answered from a queue, so a test queues
 * its answers before the click that opens them. Salva goes through Apri and the window's own
 * controls, while Fotografa and Valore read the files directly, so a result is checked apart from
 * the window that produced it.
 */
#include "Ambiente.h"

#include "archive/ChiaveInsieme.h"
#include "archive/FrmSistema.h"
#include "archive/SfogliaCartelle.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::db::Database;

void AmbienteArchivio::SetUp()
{
    AmbienteApp::SetUp();
    Archivi_PrimoAvvio();
    AggiungiOperatore(0, "Anna", "1111", 1, true);
    Accedi(1);
    Imposta_CostoAvvolgimento(10);  // the passphrase's key derivation at its full cost would make every test slow
}

// The reduced cost is a setting outside the fixture object, so it is put back here and does not
// carry over into later tests.
void AmbienteArchivio::TearDown()
{
    Imposta_CostoAvvolgimento(kCostoAvvolgimento);
    AmbienteApp::TearDown();
}

// Writes the login state directly, with no dialog. Name and number stay those of the operator
// added in SetUp, so only the level changes.
void AmbienteArchivio::Accedi(int livello)
{
    objParamOper().intLivello = qint16(livello);
    objParamOper().strNome = "Anna";
    objParamOper().intNumOper = 0;
}

void AmbienteArchivio::Accoda_Frase(const QString& frase, const QString& conferma, const QString& pulsante,
                                    std::function<void(QDialog&)> dopo)
{
    // Tests for null, not empty: an empty but non-null `conferma` is still queued for the second
    // box. This answer names no button, so the dialog stays open for the next one, which types the
    // phrase and clicks.
    if (!conferma.isNull()) Accoda_Risposta({"FrmFraseChiave", {}, conferma, "txtFrase_1", {}});
    Accoda_Risposta({"FrmFraseChiave", pulsante, frase, "txtFrase_0", {}});
    if (dopo) Accoda_Risposta({"FrmFraseChiave", {}, {}, {}, std::move(dopo)});
}

QString AmbienteArchivio::Dati() { return platform::sys::dataFolder(); }

void AmbienteArchivio::Esegui(const QString& db, const QString& sql, const QVariantList& params)
{
    // A name with a slash is taken as a full path, as for a history file or a file inside a set; a
    // bare name such as kDbAllarmi is looked up in the data folder.
    Database d(db.contains('/') ? db : Percorso_Dati(db));
    d.execute(sql, params);
}

QVariant AmbienteArchivio::Valore(const QString& db, const QString& sql, const QVariantList& params)
{
    Database d(db.contains('/') ? db : Percorso_Dati(db), platform::db::OpenMode::ReadOnly);
    return d.scalar(sql, params);
}

void AmbienteArchivio::Popola()
{
    AggiungiCliente(5, "Neri");
    AggiungiCliente(6, "Gialli");
    AggiungiImpianto(12, "Dorvmini", 5, {{"IndirizzoImp", "Via Roma 1"}});
    AggiungiImpianto(345, "Kest", 5);
    AggiungiImpianto(7, "Dorvmaxim", 6);
    for (int c : {7, 12, 345}) {
        const QString otto = QString::number(c).rightJustified(8, '0');
        // File names use the eight-digit code, 12 giving "00000012", while the rows below hold the
        // plain number 12. A failed ASSERT leaves only Popola, not the SetUp that called it.
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(otto), c == 345 ? "Kest" : c == 7 ? "Dorvmaxim" : "Dorvmini"));
        testsupport::Archivio_Preparato(Percorso_Storico(otto), schema::Archivio::Storico);
        Esegui(Percorso_Storico(otto), "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme) VALUES ('2024-01-02 10:00:00', ?, 3)", {c});
        Esegui(kDbAllarmi, "INSERT INTO Allarmi (DataOra, CodiceImpianto, Allarme, Flag) VALUES ('2024-01-02 10:00:00', ?, 3, 1)", {c});
        Esegui(kDbEventi, "INSERT INTO Eventi (DataeOra, CodiceImpianto, Zona) VALUES ('2024-01-03 11:00:00', ?, 4)", {c});
        Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore, CodiceImpianto) "
                          "VALUES ('2024-01-04 12:00:00', 240, 32, 0, ?)", {c});
        Esegui(kDbAnagraf, "INSERT INTO Interventi (CodiceImp, ID_Operatore, Anomalia) VALUES (?, -1, 'battery')", {c});
    }
    Esegui(kDbOperaz, "INSERT INTO Sistema (DataeOra, Parametro, Operazione, ID_Operatore) VALUES ('2024-01-05 08:00:00', 7, 1, 0)");
    // The two lists run in parallel, slot by slot: installation 7 goes with 00000003 and 12 with
    // 16777215. Bruno's first slot is blank in both, so his 12 stands in the second.
    Esegui(kDbAnagraf, "UPDATE Operator SET ListaCentrali = '00000007|00000012|', ListaSettori = '00000003|16777215|' WHERE ID = 0");
    AggiungiOperatore(1, "Bruno", "2222", 3, true, "........|00000012|", "        |00004095|");
}

QStringList AmbienteArchivio::Aperti_AdAltri(const QString& cartella)
{
    QStringList r;
    for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden))
        if (f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) r << f.fileName();
    return r;
}

Istantanea AmbienteArchivio::Fotografa(const QString& cartella)
{
    Istantanea foto;
    QDir d(cartella);
    d.setNameFilters({"*.mdb"});
    for (const QString& f : d.entryList(QDir::Files)) {
        Database db(cartella + "/" + f, platform::db::OpenMode::ReadOnly);
        // Every row read by column position as the statement steps (a snapshot is taken many times a test);
        // in key order, which is the rowid's: a table's integer key is its rowid.
        QHash<QString, int> colonne;
        // Column counts are fetched once per file, since the row reader below is asked for values
        // by position.
        db.forEachRow(QStringLiteral("SELECT m.name, count(*) FROM sqlite_master m, pragma_table_info(m.name) "
                                     "WHERE m.type = 'table' GROUP BY m.name"),
                      {}, [&](const platform::db::RowReader& r) { colonne.insert(r.text(0), int(r.integer(1))); });
        for (const QString& t : db.tables()) {
            const int n = colonne.value(t);
            QStringList righe;
            db.forEachRow(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t), {},
                          [&](const platform::db::RowReader& r) {
                              QStringList campi;
                              for (int c = 0; c < n; ++c) {
                                  const QVariant v = r.value(c);
                                  // NULL gets its own mark so that it differs from an empty text:
                                  // 5, NULL and '' become "5|<null>|".
                                  campi << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                              }
                              righe << campi.join('|');
                          });
            // A table without rows still gets an entry, so an emptied table and a missing one
            // compare as different.
            foto[f.toLower()][t] = righe;
        }
    }
    return foto;
}

FrmSistema* AmbienteArchivio::Apri()
{
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), "FrmSistema");
    else Mostra_Form("FrmSistema");
    Elabora();
    return qobject_cast<FrmSistema*>(Finestra_Attiva());
}

QString AmbienteArchivio::Salva(const QString& cartella, const QStringList& codici)
{
    FrmSistema* f = Apri();
    f->MnuDisco->trigger();
    if (!codici.isEmpty()) {
        f->lstImpianti->clearSelection();
        // Codes must be written as the list shows them, "00000012" and not "12"; one that matches
        // no entry selects nothing.
        for (int i = 0; i < f->lstImpianti->count(); ++i)
            if (codici.contains(f->lstImpianti->item(i)->text())) f->lstImpianti->item(i)->setSelected(true);
    }
    f->Dir1->Imposta_Percorso(cartella);
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    // Names come sorted, so the last one is returned. An empty result shows that no set was
    // written, but only in a folder that held none before.
    const QStringList insiemi = QDir(cartella).entryList({"Backup *"}, QDir::Dirs);
    return insiemi.isEmpty() ? QString() : cartella + "/" + insiemi.last();
}
