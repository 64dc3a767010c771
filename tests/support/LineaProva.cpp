#include "common/StatiCondivisi.h"
#include "support/LineaProva.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "link/FrmPass.h"
#include "link/Protocollo.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "support/TestFolder.h"

#include <QApplication>

namespace testsupport {

namespace {
class FrmProvaLinea : public Finestra {
public:
    FrmProvaLinea() : Finestra(QStringLiteral("FrmProvaLinea")) {}
};

void Azzera_StatoProva() { Azzera_Stati(); }
}  // namespace

void Apri_LineaProva(const TestFolder& folder)
{
    FrmPass::saltaAggiornamentoPerTest(true);
    // Twice the usual scale: the link's 10 s safety timer (100 ms at 0.01) must not end a session on a busy
    // test machine while the simulator is between two polls.
    platform::clock::setTimeScale(2 * kTestTimeScale);
    folder.installDictionaries();
    Carica_Dizionario_File(QStringLiteral("English.dic"));
    Azzera_StatoProva();
    Svuota_Risposte();
    Imposta_SoloRisposte(true);
    Dialoghi_Mostrati().clear();
    Dialoghi_SenzaRisposta().clear();
    if (!Finestra_Registrata(QStringLiteral("FrmProvaLinea")))
        Registra_Finestra(QStringLiteral("FrmProvaLinea"), [] { return static_cast<QWidget*>(new FrmProvaLinea); });
    Mostra_Form(QStringLiteral("FrmProvaLinea"));
}

void Chiudi_LineaProva()
{
    // These tests keep no operations log: the notice of its entries not written goes with the line, and so
    // does the notice of a connection lost.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AvvisoOperaz") || w->objectName() == QLatin1String("AvvisoConnessione"))
            delete w;
    FrmPass::Scarica();
    FrmPass::saltaAggiornamentoPerTest(false);
    Chiudi_Finestre();
    Imposta_SoloRisposte(false);
    Svuota_Risposte();
    Azzera_StatoProva();
}

}  // namespace testsupport
