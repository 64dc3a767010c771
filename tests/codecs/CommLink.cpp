/*
 * Puts a polling panel simulator at the far end of an in-process line and marks the session as
 * connected, so that a test can run transfers against it. SetUp creates the operations archive;
 * collega then has to run before richieste, which reads the requests the simulator recorded.
 */
#include "CommLink.h"

#include "support/LineaProva.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

namespace codectest {

void CommLinkTest::SetUp()
{
    CodecTest::SetUp();
    testsupport::Apri_LineaProva(folder);
    schema::Crea_Archivio(Percorso_Dati(kDbOperaz), schema::Archivio::Operaz);
}

void CommLinkTest::TearDown()
{
    // A test that did not call collega has no simulator. Otherwise the simulator was built on the
    // line, so it is stopped and destroyed before the line goes.
    if (sim) sim->stop();
    sim.reset();
    linea.reset();
    testsupport::Chiudi_LineaProva();
    CodecTest::TearDown();
}

testsupport::PanelSimulator& CommLinkTest::collega(const QString& modello)
{
    impianto(modello);
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = modello;
    Selezione().intFamiglia = Famiglia_Modello(modello);
    Selezione().strIdCliente = QStringLiteral("1");
    ::Setup().intTipoLinea = 0;
    linea = std::make_unique<testsupport::LineaInterna>();
    EXPECT_TRUE(Porta_Aperta());
    sim = std::make_unique<testsupport::PanelSimulator>(*linea, testsupport::PanelSimulator::Framing::Length);
    sim->pollIntervalMs = 300;
    Sessione_Scrittura().booInLinea = true;
    Imposta_ImpiantoConn(Selezione());
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    sim->start();
    return *sim;
}

QList<QByteArray> CommLinkTest::richieste(int codice) const
{
    QList<QByteArray> out;
    // An empty request is skipped before its first byte is read. An immediate repeat is dropped
    // but a later one kept: A, A, B, A gives A, B, A.
    for (const QByteArray& r : sim->requests)
        if (!r.isEmpty() && quint8(r.at(0)) == codice && (out.isEmpty() || out.last() != r)) out << r;
    return out;
}

}  // namespace codectest
