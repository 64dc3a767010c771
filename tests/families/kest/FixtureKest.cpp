/*
 * Builds the world a Kest window test runs in and takes it down again. SetUp fills the databases
 * and selects the installation; Linea then puts a simulated panel on an in-process line, and
 * Connesso calls it from the installation card, so a test needing a session calls them in that
 * order. Much of the state is global (session, codec, line, communicator), so it is reset on both
 * sides of a test. The SQL helpers open their own connection for each call and see only what has
 * been written to the database.
 */
#include "FixtureKest.h"

#include "codecs/StatoCodec.h"
#include "codecs/comm/CodecComm.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/PassiComunicatore.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

#include <QFile>

using platform::db::Database;

namespace kesttest {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
// The cast through unsigned char keeps values from 128 to 255 as one byte: B(0x90) is the single
// byte 0x90.
QByteArray B(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }

void FixtureKest::SetUp()
{
    AmbienteApp::SetUp();
    Registro().reset();
    StatoArchivi(Stato_Selezione()).reset();
    StatoCodec().reset();
    Imposta_IterazioniCodice(50);
    // An empty choice stands for no printer chosen, so no test waits on a print dialog.
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    Archivi_PrimoAvvio();
    {
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato, CentraleAss) VALUES (0, 'Anna', ?, 1, 1, 0)",
                   {Hash_Codice(QStringLiteral("10aaaa"))});
    }
    Accedi(1);
    AggiungiCliente(7, QStringLiteral("Rossi"));
    // The customer is added first because the installation refers to it by its number, 7.
    AggiungiImpianto(42, QStringLiteral("Kest"), 7, {{"CodInstalla", *Cifra_CodiceAccesso("1234", "42", "CodInstalla")}});
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), QStringLiteral("Kest")));
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Kest"), QStringLiteral("Rossi"), QStringLiteral("7")));
}

// Windows close while the line still exists, since they may be using it. The simulator then goes
// before the line, because it was built on a reference to it.
void FixtureKest::TearDown()
{
    // Null when the test never called Linea().
    if (sim) sim->stop();
    Chiudi_Finestre();
    Elabora();
    sim.reset();
    linea.reset();
    Comunicatore().reset();
    Sessione_Scrittura().reset();
    StatoCodec().reset();
    AmbienteApp::TearDown();
    FrmPass::saltaAggiornamentoPerTest(false);
}

void FixtureKest::Accedi(int livello)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    o.intNumOper = 0;
    // The list gets its one slot before index 0 is written.
    o.Dimensiona(1);
    o.strCentAss(0, QString());
    // Levels below 5 count as installer: 4 gives true, 5 gives false.
    Operatori().booInstallatore = livello < 5;
}

void FixtureKest::Esegui(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice));
    db.execute(sql, p);
}

QVariant FixtureKest::Valore(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
    return db.scalar(sql, p);
}

QString FixtureKest::Colonna(const QString& sql)
{
    Database db(Percorso_Impianto(kCodice), platform::db::OpenMode::ReadOnly);
    QStringList out;
    // Takes the first column only; a query without rows gives an empty string.
    for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) out << rs.text(rs.fieldNames().first());
    return out.join('|');
}

QVariant FixtureKest::Anagrafe(const QString& sql)
{
    Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    return db.scalar(sql);
}

QStringList FixtureKest::RigheLog() { return RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}); }

// Counts occurrences of the text in the log, so a longer procedure name containing it counts too.
int FixtureKest::RigheErrore(const QString& procedura) { return int(LogErrori().count(procedura)); }

QWidget* FixtureKest::Apri(const QString& nome)
{
    // The first window is shown directly; later ones replace the one on screen.
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), nome);
    else Mostra_Form(nome);
    Elabora();
    return Finestra_Attiva();
}

void FixtureKest::Linea()
{
    FrmPass::saltaAggiornamentoPerTest(true);
    Trama().reset();
    StatoSequenza().reset();
    Comunicatore().reset();
    Impostazioni().intTipoLinea = 0;
    sim.reset();
    linea.reset();  // a line before goes first, with its panel: it uninstalls itself
    linea = std::make_unique<testsupport::LineaInterna>();
    ASSERT_TRUE(Porta_Aperta());
    sim = std::make_unique<testsupport::PanelSimulator>(*linea, testsupport::PanelSimulator::Framing::Blocks);
    sim->pollIntervalMs = 500;
    sim->reply = image.reply();
    // A plain pointer to the simulator just made, so it is set again whenever Linea() builds a new
    // one.
    image.simulator = sim.get();
    image.addKestDownloads();
    // 98 characters "0" (0x30), not zero bytes.
    image.set(B(38), QByteArray(98, '0'));
    // The card's call uploads the communicator too: stand-ins keep it short.
    auto& c = Comunicatore();
    c.UpModem = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
    c.UpTelefoni = [](const ContestoComm&, const QByteArray&) { return RisultatoCarico{true, true, {}, {}}; };
}

// Needs Linea() first, as it starts the simulator. A session counts only if it is connected to
// this installation's code.
bool FixtureKest::Connesso()
{
    auto* card = Apri<FrmAnImpianto>(QStringLiteral("FrmAnImpianto"));
    if (!card) return false;
    sim->start();
    card->CmdChiama_Click();
    return Sessione().booInLinea && Sessione().strCodiceImpConn == kCodice;
}

}  // namespace kesttest
