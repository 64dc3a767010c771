// Pictures of the wireless windows at their default size, for a look by eye: written only when
// TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "FixturePask.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"
#include "support/Schermate.h"

#include "common/StatiCondivisi.h"
#include "families/pask/windows/FrmUnitaCPask.h"
#include "link/FrmPass.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QTableWidget>

namespace {

// Each picture is taken of a window reached through the normal navigation, on a prepared
// installation of a registered customer.
class SchermatePask : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // so it must cope with a setup that stopped here.
        if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
        pasktest::Prepara_FinestrePask();
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, QStringLiteral("Pask"), 7);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000042")), QStringLiteral("Pask")));
        ASSERT_TRUE(Seleziona_Impianto(QStringLiteral("00000042"), QStringLiteral("Pask"), QStringLiteral("Rossi"), QStringLiteral("7")));
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
    }
    void TearDown() override
    {
        AmbienteApp::TearDown();
        // The page number and the other shared states outlive a window, so they are cleared once
        // the base class has finished.
        Azzera_Stati();
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // The page travels through the shared intPagina, so it must be set before the window changes.
    QWidget* Apri(const QString& nome, int pagina)
    {
        intPagina() = qint16(pagina);
        Cambia_Form(Finestra_Attiva(), nome);
        Elabora();
        return Finestra_Attiva();
    }
};

TEST_F(SchermatePask, CentralUnitAndCommunicator)
{
    auto* f = qobject_cast<FrmUnitaCPask*>(Apri(QStringLiteral("FrmUnitaCPask"), 2));
    ASSERT_TRUE(f);
    testsupport::Schermata(f, QStringLiteral("pask-uscite"));
    f->GridOut->setCurrentCell(0, 0);
    // setCurrentCell moves the cell without a cellClicked signal, so the click is emitted by hand.
    emit f->GridOut->cellClicked(0, 0);
    testsupport::Schermata(f, QStringLiteral("pask-uscite-sirena"));
    QWidget* m = Apri(QStringLiteral("FrmTelModemPask"), 2);
    ASSERT_TRUE(m);
    testsupport::Schermata(m, QStringLiteral("pask-numeri"));
}

}  // namespace
