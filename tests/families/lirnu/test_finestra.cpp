// The central-unit window opened as the programming menu opens it, driven through its controls.

#include "families/lirnu/FrmUnitaCLirnu.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using platform::db::Database;

namespace {

const int kCodice = 3435;

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

class FinestraCentraleLirnu : public testsupport::AmbienteApp {
protected:
    FrmUnitaCLirnu* Apri(const QString& modello, int pagina = 1, int livello = 1, const QString& versione = "00.00")
    {
        Archivi_PrimoAvvio();
        AggiungiImpianto(kCodice, modello, 1);
        const QString codice = QStringLiteral("%1").arg(kCodice, 8, 10, QLatin1Char('0'));
        EXPECT_TRUE(Crea_Database_Impianto(Percorso_Impianto(codice), modello));
        {
            Database db(Percorso_Impianto(codice));
            db.execute("UPDATE Nodo_IO SET Versione = ? WHERE Indirizzo = 'V'", {versione});
        }
        EXPECT_TRUE(Seleziona_Impianto(codice, modello, "Rossi", "1"));
        objParamOper().intLivello = qint16(livello);
        intPagina() = qint16(pagina);
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmUnitaCLirnu"));
        Elabora();
        auto* f = qobject_cast<FrmUnitaCLirnu*>(Finestra_Attiva());
        EXPECT_TRUE(f);
        return f;
    }
    QVariant valore(const QString& sql)
    {
        Database db(Percorso_Impianto(QStringLiteral("%1").arg(kCodice, 8, 10, QLatin1Char('0'))));
        return db.scalar(sql);
    }
};

TEST_F(FinestraCentraleLirnu, ALirnaShowsFourZonesAndNoTuvioFrames)
{
    auto* f = Apri("Lirna");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GridIng->rowCount(), 4);
    EXPECT_TRUE(f->frmTipol->isVisibleTo(f));
    EXPECT_TRUE(f->OptMasking1->isHidden());
    EXPECT_FALSE(f->FraMask->isHidden());
    EXPECT_EQ(f->SSTab1->tabText(2), T(189));
    for (QGroupBox* g : {f->FraBlocco, f->FraEsclusione, f->FraActive, f->FraAbilBuzzer, f->FraProgOrario})
        EXPECT_TRUE(g->isHidden()) << g->objectName().toStdString();
    EXPECT_FALSE(f->lblVers->isVisibleTo(f));
}

TEST_F(FinestraCentraleLirnu, ATuvioWithThe12FirmwareShowsActivationAndBuzzerEnabling)
{
    auto* f = Apri("Tuvio", 3, 1, "1.20");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(f->SSTab1->tabText(2), T(963) + " " + T(784));
    EXPECT_TRUE(f->FraActive->isVisibleTo(f));
    EXPECT_TRUE(f->FraAbilBuzzer->isVisibleTo(f));
    EXPECT_FALSE(f->FraBlocco->isVisibleTo(f));
    EXPECT_FALSE(f->ChkLPA[7]->isHidden());
    EXPECT_TRUE(f->lblVers->isVisibleTo(f));
    EXPECT_EQ(f->lblVers->text(), "1.20");

    // Arming block through its button, then Save: Blocco 1, Esclusione 0, and buzzer disabled with AbilBuzzer.
    f->OptActive[1]->click();
    f->OptAbilBuzzer2->click();
    EXPECT_FALSE(f->FraBuzzer->isEnabled());
    f->findChild<QPushButton*>("CmdSalva")->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(valore("SELECT Blocco || ',' || Esclusione || ',' || AbilBuzzer FROM Centrale").toString(), "1,0,1");
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("74/100"), 1);
}

TEST_F(FinestraCentraleLirnu, OutputsPageAndLpaBoxesSaveTheWord)
{
    auto* f = Apri("Lirni", 2, 1, "2.05");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_EQ(f->GridOut->rowCount(), 5);
    EXPECT_EQ(f->GridOut->item(0, 1)->text(), T(376));
    const int prima = valore("SELECT ProgLPA FROM Centrale").toInt();
    f->ChkLPA[5]->setChecked(!f->ChkLPA[5]->isChecked());
    f->CmdSalva->click();
    EXPECT_EQ(valore("SELECT ProgLPA FROM Centrale").toInt(), prima ^ 32);
}

TEST_F(FinestraCentraleLirnu, APageNumberFromAnotherWindowIsClampedAndHighLevelsCannotSave)
{
    auto* f = Apri("Lirne", 6, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(intPagina(), 3);
    EXPECT_FALSE(f->CmdSalva->isEnabled());
    EXPECT_EQ(f->GridIng->rowCount(), 8);
}

TEST_F(FinestraCentraleLirnu, LeavingWithChangedOptionsAsksFirst)
{
    auto* f = Apri("Lirni", 3);
    ASSERT_TRUE(f);
    (f->OptBuzzer1->isChecked() ? f->OptBuzzer2 : f->OptBuzzer1)->click();
    Accoda_Pulsante("FrmMsgBox", "Command2");  // stay
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmUnitaCLirnu");
    Accoda_Pulsante("FrmMsgBox", "Command1");  // leave without saving
    f->CmdEsci->click();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
}

}  // namespace
