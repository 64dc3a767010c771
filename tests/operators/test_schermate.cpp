// Pictures of the operator windows and their dialogs at their default size, for a look by eye: written only
// when TRAVINEL_SCHERMATE names a folder (run under a window manager to see the frames too).

#include "Ambiente.h"
#include "support/Schermate.h"

#include "operators/FrmDatiO.h"
#include "operators/FrmLivelliOp.h"
#include "operators/FrmPassOperatore.h"
#include "operators/FrmPrimoOperatore.h"
#include "operators/Operatori.h"
#include "shell/Navigazione.h"

#include <QTabWidget>

namespace {

class SchermateOperatori : public AmbienteOperatori {
protected:
    void SetUp() override
    {
        AmbienteOperatori::SetUp();
        if (testsupport::Cartella_Schermate().isEmpty()) GTEST_SKIP() << "TRAVINEL_SCHERMATE not set";
        AggiungiOperatore(0, "Anna", "111111", 1, true, "", "", true);
        AggiungiOperatore(12, "Bruno", "222222", 4, true, "", "");
        Accedi("111111");
    }
};

TEST_F(SchermateOperatori, CardAndDialogs)
{
    Operatori().strIdOperatore = "12";
    auto* f = static_cast<FrmDatiO*>(Mostra_Form("FrmDatiO"));
    ASSERT_TRUE(f);
    testsupport::Schermata(f, "operatori-scheda");
    f->SSTab1->setCurrentIndex(1);
    testsupport::Schermata(f, "operatori-scheda-diritti");
    {
        Operatori().intLivelloScelto = 4;
        FrmLivelliOp d;
        d.setParent(f, d.windowFlags());
        d.show();
        testsupport::Schermata(&d, "operatori-livelli");
    }
    {
        frmPassOperatore d(*f);
        d.show();
        testsupport::Schermata(&d, "operatori-codice");
    }
    {
        FrmPrimoOperatore d;
        d.show();
        testsupport::Schermata(&d, "operatori-primo");
    }
}

}  // namespace
