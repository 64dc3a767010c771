/*
 * Joins the code under test to a simulated panel, either through the real serial port on a
 * pseudo-terminal or through an in-process line. lineaInterna makes the choice and is read once in
 * SetUp, so a fixture must set it before then. A test then opens the line, creates the simulator
 * and marks up the session.
 */
#include "LinkFixture.h"

#include "support/LineaProva.h"
#include "support/SenzaDisegno.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "platform/serial/CommPort.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"

#include <QLabel>

namespace linktest {

void LinkTest::SetUp()
{
    ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
    testsupport::Apri_LineaProva(folder);
    if (lineaInterna) interna = std::make_unique<testsupport::LineaInterna>();
}

void LinkTest::TearDown()
{
    // The simulator was built on the line's far end, so it stops and goes before the line does.
    if (sim) sim->stop();
    sim.reset();
    interna.reset();
    testsupport::Chiudi_LineaProva();
}

void LinkTest::apriPorta(bool lineaModem)
{
    ::Setup().strCommDevice = pty.slavePath();
    ::Setup().intTipoLinea = lineaModem ? 1 : 0;
    if (!interna) Apri_Porta();
    Imposta_Porta();
    ASSERT_TRUE(Porta_Aperta());
}

testsupport::LatoPannello& LinkTest::lato()
{
    if (interna) return *interna;
    return pty;
}

testsupport::PanelSimulator& LinkTest::pannello(testsupport::PanelSimulator::Framing f)
{
    // A second call replaces the simulator, and a reference returned earlier is then no longer
    // valid.
    sim = std::make_unique<testsupport::PanelSimulator>(lato(), f);
    return *sim;
}

void LinkTest::sessione(const QString& codice, int famiglia, const QString& modello)
{
    Selezione().strCodiceImp = codice;
    Selezione().intFamiglia = famiglia;
    Selezione().strTipoCentrale = modello;
    Sessione_Scrittura().booInLinea = true;
    // This takes the selection as its argument, so the fields above must be filled first.
    Imposta_ImpiantoConn(Selezione());  // the session carries its installation
    Sessione_Scrittura().intTipoTrama = famiglia == famKest ? tramaBlocchi : tramaLunghezza;
}

bool LinkTest::attendi(const std::function<bool()>& done, qint64 nominalMs)
{
    return interna ? interna->waitFor(done, nominalMs) : pty.waitFor(done, nominalMs);
}

QString LinkTest::pannelloStato() const
{
    QWidget* w = Finestra_Attiva();
    auto* p = w ? w->findChild<QLabel*>(QStringLiteral("PMessaggi")) : nullptr;
    // A missing window or label reads as empty text, the same as an empty panel.
    return p ? p->text() : QString();
}

QByteArray LinkTest::inviati()
{
    constexpr char kSegno = '\x7f';
    FrmPass::Istanza().MSComm1().output(QByteArray(1, kSegno));
    // If the port had sent 06 15, the wait ends at 06 15 7F and the caller gets 06 15.
    EXPECT_TRUE(pty.waitFor([this] { return pty.pending().endsWith(kSegno); }, 1000000));
    QByteArray b = pty.readAll();
    b.chop(1);
    return b;
}

qint64 trascorsi(qint64 da) { return platform::clock::nowMs() - da; }

QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray out;
    // Values above 127 keep their bit pattern: 0xE9 becomes the byte E9 even where char is signed.
    for (int b : bytes) out += char(b);
    return out;
}

}  // namespace linktest

// The link's tests look at the line, the archives and the controls, never at pixels: their windows are not
// painted (support/SenzaDisegno.h).
namespace {
// The constant exists for its initialiser, which does the registration during static
// initialisation; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool kSenzaDisegno = testsupport::Registra_SenzaDisegno();
}  // namespace
