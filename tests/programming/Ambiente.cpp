/*
 * Builds the tests' world in stages: SetUp prepares the archives and logs in a level 1 operator,
 * Impianto registers and selects installation 42, and Collega puts the panel simulator on the
 * line. Collega comes after Impianto because it takes the framing from the selected family. The
 * simulator's reply function looks up `risposte` and `scarico` at each request, so a test may
 * change them while the line is running. Esegui, Valore and Codice open a database for the one
 * call.
 */
#include "Ambiente.h"

#include "codecs/StatoCodec.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"
#include "support/SenzaDisegno.h"

using platform::db::Database;

void AmbienteCodici::SetUp()
{
    AmbienteApp::SetUp();
    Imposta_IterazioniCodice(50);
    Archivi_PrimoAvvio();
    StatoCodec().reset();
    LimitiImpianto(Stato_Selezione()).reset();
    Accedi(1);
}

void AmbienteCodici::TearDown()
{
    // `sim` stays null in a test that never called Collega.
    if (sim) sim->stop();
    Elabora();
    // The simulator was built on `*linea`, so it is destroyed before the line.
    sim.reset();
    linea.reset();
    Sessione_Scrittura().reset();
    AmbienteApp::TearDown();
    // The switch is static and Collega turns it on; left on, it would carry over into the next
    // test.
    FrmPass::saltaAggiornamentoPerTest(false);
}

void AmbienteCodici::Accedi(int livello)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    o.intNumOper = 0;
    // Levels 1 to 4 count as installer, level 5 does not.
    Operatori().booInstallatore = livello < 5;
}

void AmbienteCodici::Impianto(const QString& modello, const QString& codInstalla, const QString& teleSorvegl, bool utente2)
{
    AggiungiCliente(7, QStringLiteral("Rossi"));
    // Each code is encrypted with the installation code and its column name, the same pair Codice
    // needs to decrypt it.
    AggiungiImpianto(42, modello, 7,
                     {{"CodInstalla", *Cifra_CodiceAccesso(codInstalla, kCodice, "CodInstalla")},
                      {"TeleSorvegl", *Cifra_CodiceAccesso(teleSorvegl, kCodice, "TeleSorvegl")},
                      {"Utente2", int(utente2)}});
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodice), modello));
    ASSERT_TRUE(Seleziona_Impianto(kCodice, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
}

void AmbienteCodici::Esegui(const QString& sql, const QVariantList& p)
{
    Database db(Db());
    db.execute(sql, p);
}

QVariant AmbienteCodici::Valore(const QString& file, const QString& sql, const QVariantList& p)
{
    Database db(file, platform::db::OpenMode::ReadOnly);
    return db.scalar(sql, p);
}

QString AmbienteCodici::Db() const { return Percorso_Impianto(kCodice); }

QString AmbienteCodici::Codice(const QString& colonna, const QString& codice)
{
    // A column name cannot be a bound parameter, so it is put into the text; "00000042" is bound
    // as the number 42.
    const QString memorizzato =
        Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT \"%1\" FROM Impianti WHERE CodiceImp = ?").arg(colonna),
               {codice.toLongLong()})
            .toString();
    EXPECT_TRUE(memorizzato.isEmpty() || CodiceAccesso_Cifrato(memorizzato)) << "stored in the clear";
    return Decifra_CodiceAccesso(memorizzato, codice, colonna).value_or(QStringLiteral("?"));
}

void AmbienteCodici::Collega()
{
    FrmPass::saltaAggiornamentoPerTest(true);
    Impostazioni().intTipoLinea = 0;
    sim.reset();
    linea.reset();  // a line before goes first, with its panel: it uninstalls itself
    linea = std::make_unique<testsupport::LineaInterna>();
    ASSERT_TRUE(Porta_Aperta());
    const bool kest = Selezione().intFamiglia == famKest;
    sim = std::make_unique<testsupport::PanelSimulator>(*linea, kest ? testsupport::PanelSimulator::Framing::Blocks
                                                                  : testsupport::PanelSimulator::Framing::Length);
    sim->pollIntervalMs = 500;
    sim->reply = [this](const QByteArray& req) -> std::optional<QByteArray> {
        if (req.isEmpty()) return std::nullopt;
        const quint8 cod = quint8(req.at(0));
        if (cod == 65 || cod == 69) {  // downloads: acknowledged, no reply
            if (scarico) scarico(req);
            return std::nullopt;
        }
        // The whole request is the key: {37} and {37, 4} have separate replies, and a request
        // without an entry meets silence.
        auto it = risposte.find(req);
        if (it == risposte.end() || it->isEmpty()) return std::nullopt;
        // With replies a and b queued, successive requests get a, b, b.
        const QByteArray dati = it->size() > 1 ? it->takeFirst() : it->first();
        return QByteArray(1, char(cod)) + dati;
    };
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = kCodice;
    // Must agree with the framing given to the simulator above.
    Sessione_Scrittura().intTipoTrama = kest ? tramaBlocchi : tramaLunghezza;
    sim->start();
}

// Valid only after Collega, which creates `sim`.
QList<QByteArray> AmbienteCodici::Richieste(quint8 codice) const { return sim->requestsOf(codice); }

// The programming windows' tests look at the controls, the databases and the panel's bytes, never at pixels:
// their windows are not painted (support/SenzaDisegno.h).
namespace {
// The constant exists for its initialiser, which does the registration during static
// initialisation.
[[maybe_unused]] const bool kSenzaDisegno = testsupport::Registra_SenzaDisegno();
}  // namespace
