/*
 * Builds the world an event test runs in, and takes it down again. A test first selects an
 * installation, then may bring up the line and session, and last opens the event window; Connetti
 * reads the selection, so it cannot come before Impianto. The panel image answers through the
 * simulator, which works on the line, and this chain fixes the order of creation and destruction.
 * The remaining helpers read the grid or the archive directly, so that what is shown and what is
 * stored can be compared.
 */
#include "AmbienteEventi.h"

#include "common/Impostazioni.h"
#include "events/FrmEventi.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "registry/Selezione.h"
#include "shell/ElencoPagine.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::db::Database;

void AmbienteEventi::SetUp()
{
    AmbienteApp::SetUp();
    StatoArchivi(Stato_Selezione()).reset();
    // The printer choice returns no target, so no test waits on a print dialog.
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    Archivi_PrimoAvvio();
    AggiungiCliente(7, QStringLiteral("Rossi"));
    Accedi(1);
    FrmPass::saltaAggiornamentoPerTest(true);
}

// The simulator stops first, so it no longer answers while windows close and pending events run.
// It is destroyed before the line because it was built on a reference to it. The FrmPass switch is
// set through the class, not an object, and has to be put back by hand.
void AmbienteEventi::TearDown()
{
    if (sim) sim->stop();
    Chiudi_Finestre();
    Elabora();
    sim.reset();
    linea.reset();
    Sessione_Scrittura().reset();
    FrmPass::saltaAggiornamentoPerTest(false);
    AmbienteApp::TearDown();
}

// Writes the operator straight into the shared state, with no log-in window. Level 1 sets the
// installer flag, level 5 clears it.
void AmbienteEventi::Accedi(int livello)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    o.intNumOper = 0;
    Operatori().booInstallatore = livello < 5;
}

// The registry takes the code as a number, 42, while the path and the selection take the padded
// text "00000042". A failed ASSERT leaves only this helper; the test itself goes on.
void AmbienteEventi::Impianto(const QString& modello, const QString& codice)
{
    AggiungiImpianto(codice.toInt(), modello, 7, {{"IndirizzoImp", QStringLiteral("Via Roma 1")}});
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), modello));
    ASSERT_TRUE(Seleziona_Impianto(codice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
}

void AmbienteEventi::Connetti()
{
    const bool kest = Selezione().intFamiglia == famKest;
    Impostazioni().intTipoLinea = 0;
    // The simulator refers to the line, so it goes before the line is replaced.
    sim.reset();
    linea.reset();  // a line before goes first, with its panel: it uninstalls itself
    linea = std::make_unique<testsupport::LineaInterna>();
    ASSERT_TRUE(Porta_Aperta());
    sim = std::make_unique<testsupport::PanelSimulator>(
        *linea, kest ? testsupport::PanelSimulator::Framing::Blocks : testsupport::PanelSimulator::Framing::Length);
    // Framing here and intTipoTrama below both follow the Kest test; if they disagreed, link and
    // simulator would cut messages differently.
    sim->pollIntervalMs = 500;
    sim->reply = image.reply();
    image.simulator = sim.get();
    auto& s = Sessione_Scrittura();
    // The session is marked up by hand, without a connection dialogue. Its code must equal the
    // selected one, or the transfer menu stays disabled.
    s.booInLinea = true;
    s.strCodiceImpConn = Selezione().strCodiceImp;
    s.strNomeClienteConn = Selezione().strNomeCliente;
    s.intTipoTrama = kest ? tramaBlocchi : tramaLunghezza;
    sim->start();
}

FrmEventi* AmbienteEventi::Apri()
{
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmEventi"));
    else Mostra_Form(QStringLiteral("FrmEventi"));
    Elabora();
    auto* f = qobject_cast<FrmEventi*>(Finestra_Attiva());
    // ASSERT cannot be used in a function that returns a value, so on failure the caller receives
    // null.
    EXPECT_NE(f, nullptr);
    return f;
}

QStringList AmbienteEventi::Righe(FrmEventi* f)
{
    QStringList out;
    auto* vista = f->findChild<VistaPagine*>(QStringLiteral("Grid1"));
    const ModelloPagine* m = vista->Modello();
    // Cells are read from the model, so rows scrolled out of view count too.
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < m->columnCount(); ++c) celle << m->Testo(r, c);
        out << celle.join('|');
    }
    return out;
}

QStringList AmbienteEventi::Archivio(const QStringList& colonne, const QString& codice)
{
    QStringList out;
    Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
    // Sorted by Sequenza and not by date, so events stored after a panel clock was set back still
    // come last.
    for (auto rs = db.openTable("Eventi", "CodiceImpianto = ?", {codice.toLongLong()}, "Sequenza"); !rs.eof(); rs.moveNext()) {
        QStringList campi;
        for (const QString& c : colonne) campi << rs.text(c);
        out << campi.join('/');
    }
    return out;
}

int AmbienteEventi::Conta(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
    return db.scalar(sql, p).toInt();
}

void AmbienteEventi::Esegui(const QString& db, const QString& sql, const QVariantList& p)
{
    Database d(db);
    d.execute(sql, p);
}

void AmbienteEventi::Inserisci(const QVariantMap& valori)
{
    QStringList colonne, segni;
    QVariantList params;
    // The map iterates in key order, which keeps columns, marks and values in step: Tipo and
    // Sequenza give "(Sequenza,Tipo) VALUES (?,?)".
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) {
        colonne << it.key();
        segni << "?";
        params << it.value();
    }
    Esegui(Percorso_Dati(kDbEventi),
           QStringLiteral("INSERT INTO Eventi (%1) VALUES (%2)").arg(colonne.join(','), segni.join(',')), params);
}

void AmbienteEventi::Scegli(QWidget* f, const char* voce)
{
    auto* a = f->findChild<QAction*>(QLatin1String(voce));
    ASSERT_NE(a, nullptr) << voce;
    // Triggering a disabled action does nothing, so without this check a test could pass with the
    // command never run. Answers to its dialogs must be queued before the call.
    ASSERT_TRUE(a->isEnabled()) << voce;
    a->trigger();
    Elabora();
}

QString AmbienteEventi::Messaggio() const { return Leggi_Messaggio(); }
