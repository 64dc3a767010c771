#include "CommLink.h"

#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/Finestra.h"
#include "shell/Impostazioni.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

namespace codectest {

namespace {
class FrmProvaComm : public Finestra {
public:
    FrmProvaComm() : Finestra(QStringLiteral("FrmProvaComm")) {}
};
}  // namespace

void CommLinkTest::SetUp()
{
    CodecTest::SetUp();
    ASSERT_TRUE(pty.isOpen()) << pty.errorString().toStdString();
    FrmPass::saltaAggiornamentoPerTest(true);
    // The link's 10 s safety timer must not end a session on a busy machine between two polls.
    platform::clock::setTimeScale(2 * testsupport::kTestTimeScale);
    folder.installDictionaries();
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    schema::Crea_Archivio(Percorso_Dati(kDbOperaz), schema::Archivio::Operaz);
    ::Setup().reset();
    Sessione().reset();
    Trama().reset();
    Modem().reset();
    Svuota_Risposte();
    Imposta_SoloRisposte(true);
    Dialoghi_Mostrati().clear();
    if (!Finestra_Registrata(QStringLiteral("FrmProvaComm")))
        Registra_Finestra(QStringLiteral("FrmProvaComm"), [] { return static_cast<QWidget*>(new FrmProvaComm); });
    Mostra_Form(QStringLiteral("FrmProvaComm"));
}

void CommLinkTest::TearDown()
{
    if (sim) sim->stop();
    sim.reset();
    FrmPass::Scarica();
    FrmPass::saltaAggiornamentoPerTest(false);
    Chiudi_Finestre();
    Imposta_SoloRisposte(false);
    Svuota_Risposte();
    Sessione().reset();
    Trama().reset();
    Modem().reset();
    ::Setup().reset();
    CodecTest::TearDown();
}

testsupport::PanelSimulator& CommLinkTest::collega(const QString& modello)
{
    impianto(modello);
    Selezione().strCodiceImp = kCodice;
    Selezione().strTipoCentrale = modello;
    Selezione().intFamiglia = Famiglia_Modello(modello);
    Selezione().strIdCliente = QStringLiteral("1");
    ::Setup().strCommDevice = pty.slavePath();
    ::Setup().intTipoLinea = 0;
    Apri_Porta();
    Imposta_Porta();
    EXPECT_TRUE(Porta_Aperta());
    sim = std::make_unique<testsupport::PanelSimulator>(pty, testsupport::PanelSimulator::Framing::Length);
    sim->pollIntervalMs = 300;
    Sessione().booInLinea = true;
    Sessione().strCodiceImpConn = kCodice;
    Sessione().intTipoTrama = tramaLunghezza;
    sim->start();
    return *sim;
}

QList<QByteArray> CommLinkTest::richieste(int codice) const
{
    QList<QByteArray> out;
    for (const QByteArray& r : sim->requests)
        if (!r.isEmpty() && quint8(r.at(0)) == codice && (out.isEmpty() || out.last() != r)) out << r;
    return out;
}

}  // namespace codectest
