/*
 * Prepares the application state a report needs, runs report sections on a document in memory or
 * prints the installation card to a PDF, and gives the result back as text to compare. SetUp()
 * leaves a customer and an operator but no installation: Impianto() must come before Esegui(),
 * Righe(), Righe_Cod() or Stampa_Scheda(), which work on the installation it creates and selects.
 */
#include "support/FixtureReport.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QAction>

using platform::db::Database;

namespace reporttest {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString D(int id) { return Leggi_Dizionario(id); }

QString L(std::initializer_list<std::pair<int, QString>> pezzi)
{
    QString out;
    for (const auto& [colonna, testo] : pezzi) {
        // Columns count from 1, so {{1, "Ab"}, {6, "C"}} pads "Ab" to 5 characters and gives "Ab
        // C". A piece whose column is already passed is appended with no blank between, and pieces
        // must come in column order.
        if (out.size() < colonna - 1) out += QString(colonna - 1 - out.size(), QLatin1Char(' '));
        out += testo;
    }
    return out;
}

void Report::SetUp()
{
    AmbienteApp::SetUp();
    // Selection and codec state outlive a single test, so they are cleared before anything is
    // built on them.
    StatoArchivi(Stato_Selezione()).reset();
    StatoCodec().reset();
    Imposta_LineaBus(QStringLiteral("0"));
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    Archivi_PrimoAvvio();
    AggiungiCliente(7, QStringLiteral("Rossi"));
    Grado(1);
}

void Report::TearDown()
{
    // Windows are closed and their pending events handled while the environment they use still
    // stands; the base class goes last.
    Chiudi_Finestre();
    Elabora();
    StatoCodec().reset();
    AmbienteApp::TearDown();
}

void Report::Impianto(const QString& modello, const QVariantMap& anagrafe)
{
    // The number 42 must stay in step with kCodice, "00000042", which the database path and the
    // selection use.
    AggiungiImpianto(42, modello, 7, anagrafe);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), modello));
    ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
}

void Report::Grado(int livello)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    // Grades below 5 count as installer: 4 sets the flag, 5 clears it.
    Operatori().booInstallatore = livello < 5;
}

void Report::Esegui(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice));
    db.execute(sql, p);
}

QStringList Report::Righe(Corpo sezione)
{
    stampe::Documento doc;
    stampe::Con_Impianto(doc, Selezione(), QStringLiteral("Prova"), [&](Database& db) { sezione(doc, db); });
    return doc.plainLines();
}

QStringList Report::Righe_Cod()
{
    stampe::Documento doc;
    stampe::Con_Anagrafica(doc, QStringLiteral("Prova"), [&](Database& db) { stampe::StampaCod(doc, db, Selezione()); });
    return doc.plainLines();
}

QString Report::Stampa_Scheda(const QString& pdf)
{
    Mostra_Form(QStringLiteral("FrmAnImpianto"));
    Elabora();
    QWidget* f = Finestra_Attiva();
    // A missing window or menu entry gives an empty text, not a crash, so the caller's comparison
    // is what fails.
    auto* stampa = f ? f->findChild<QAction*>(QStringLiteral("MnuStampaA")) : nullptr;
    if (!stampa) return {};
    return Testo_StampaPdf(pdf, [&] { stampa->trigger(); });
}

QString Report::Semplice(const QString& testo)
{
    QStringList righe;
    // Lines are split before simplified(), which would turn the line ends into blanks. It does the
    // same to form feeds, so Pagine() needs the text as it was before this call.
    for (const QString& r : testo.normalized(QString::NormalizationForm_KC).split('\n')) righe << r.simplified();
    return righe.join('\n');
}

// The closing tab ends the name, so "Zone" doesn't count entries of "ZoneAnd".
int Report::Errori(const QString& nome) const { return int(LogErrori().count(QStringLiteral("Stampe.") + nome + '\t')); }

}  // namespace reporttest
