// The installation menus of a Tuvio on every window the navigation opens for it: an entry can be chosen only
// when its window is in this build (a build without the family whose window an entry names disables it).

#include "operators/ParamOper.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QMenu>

namespace {

class VociTuvio : public testsupport::AmbienteApp {};

TEST_F(VociTuvio, EveryEnabledEntryOfEveryWindowOpensAWindowOfThisBuild)
{
    Archivi_PrimoAvvio();
    AggiungiImpianto(3501, "Tuvio", 1);
    const QString codice = QStringLiteral("00003501");
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(codice), "Tuvio"));
    ASSERT_TRUE(Seleziona_Impianto(codice, "Tuvio", "Rossi", "1"));
    objParamOper().intLivello = 1;
    for (const char* nome : {"FrmAnImpianto", "FrmEventi", "FrmDescrImp", "FrmAgenda", "FrmSchedaA", "FrmAttivatori",
                             "FrmUnitaCLirnu", "FrmTempCicl"}) {
        SCOPED_TRACE(nome);
        if (!Finestra_Attiva()) Mostra_Form(QStringLiteral("FrmAnImpianto"));
        else if (Nome_FinestraAttiva() != QLatin1String("FrmAnImpianto")) Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAnImpianto"));
        Elabora();
        Cambia_Form(Finestra_Attiva(), QString::fromLatin1(nome));
        Elabora();
        QWidget* f = Finestra_Attiva();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->objectName(), QLatin1String(nome));
        EXPECT_TRUE(Voce(f, QStringLiteral("MnuProg_9"))->isEnabled()) << "the time programmer is in every build";
        for (QAction* a : f->findChild<QMenu*>(QStringLiteral("MnuProgrammazione"))->findChildren<QAction*>()) {
            const QString voce = a->objectName();
            if (a->menu() || a->isSeparator() || voce.isEmpty() || voce == QLatin1String("MnuPiantine") || !a->isVisible()
                || !a->isEnabled())
                continue;
            const int us = voce.lastIndexOf('_');
            const QString destinazione = us > 0 ? FinestraImpianto::Destinazione_Voce(Selezione(), voce.left(us), voce.mid(us + 1).toInt())
                                                : FinestraImpianto::Destinazione_Voce(Selezione(), voce, 0);
            EXPECT_TRUE(Finestra_Registrata(destinazione)) << voce.toStdString() << " -> " << destinazione.toStdString();
        }
    }
}

}  // namespace
