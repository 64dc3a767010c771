// The Lirnu windows work on the installation they were opened for: one chosen meanwhile (from an alarm list,
// a customer's installations) takes none of their saves and log entries.

#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QPushButton>

using platform::db::Database;

namespace {

// Used as text for paths and selection, and through toInt for the registry, where the zeros in
// front drop off: the log shows 3436.
const QString kProprioSalvato = QStringLiteral("00003436"), kAltroScelto = QStringLiteral("00003437");

// Two installations of the same model under different customers. Their databases have the same
// tables, so a save sent to the wrong one would go through without an error and only the values
// can tell.
class ImpiantoLirnu : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        Archivi_PrimoAvvio();
        AggiungiCliente(1, QStringLiteral("Rossi"));
        AggiungiCliente(2, QStringLiteral("Bianchi"));
        AggiungiImpianto(kProprioSalvato.toInt(), QStringLiteral("Lirni"), 1);
        AggiungiImpianto(kAltroScelto.toInt(), QStringLiteral("Lirni"), 2);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kProprioSalvato), QStringLiteral("Lirni")));
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kAltroScelto), QStringLiteral("Lirni")));
        // Set before a window opens, since the level decides whether its save button is enabled.
        objParamOper().intLivello = 1;
        Operatori().booInstallatore = true;
    }
    void TearDown() override
    {
        // The windows go before the base class takes down the environment they run in.
        Chiudi_Finestre();
        Elabora();
        AmbienteApp::TearDown();
    }
};

// A window of the installation menus saved after another installation was chosen: its own database takes the
// save and the log entry, the other one's is left as it was.
TEST_F(ImpiantoLirnu, ASaveGoesToTheInstallationTheWindowWasOpenedFor)
{
    // Each case gives the window, a change that marks its own database, the query that reads the
    // mark back and the log entry expected: Parametro, Operazione, customer 1, installation 3436.
    const testsupport::SalvataggioAltrove casi[] = {
        {"FrmUnitaCLirnu", "UPDATE Zone SET Descrizione = 'Hall' WHERE Indirizzo = '0' AND Zona = 2",
         "SELECT trim(Descrizione) FROM Zone WHERE Indirizzo = '0' AND Zona = 2", "74/100/1/3436"},
        {"FrmSeriaLirnu", "UPDATE Inseritori SET Settori = 5", "SELECT group_concat(Settori) FROM Inseritori", "74/574/1/3436"},
        {"FrmTelModemLirnu", "UPDATE NumTel SET Numero = '0551234' WHERE rowid = 1", "SELECT Numero FROM NumTel WHERE rowid = 1", "74/350/1/3436"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        // The round before ends with the other installation chosen, so the window's own is
        // selected again.
        ASSERT_TRUE(Seleziona_Impianto(kProprioSalvato, QStringLiteral("Lirni"), QStringLiteral("Rossi"), QStringLiteral("1")));
        {
            // The mark is written before the window opens, so the window loads it and its save
            // writes the same value back.
            Database db(Percorso_Impianto(kProprioSalvato));
            db.execute(QLatin1String(c.marca));
        }
        if (!Finestra_Attiva()) Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QLatin1String(c.finestra));
        Elabora();
        QWidget* f = Finestra_Attiva();
        ASSERT_EQ(Nome_FinestraAttiva(), QLatin1String(c.finestra));
        const QVariant proprio = Valore_Impianto(kProprioSalvato, QLatin1String(c.valore)), altro = Valore_Impianto(kAltroScelto, QLatin1String(c.valore));
        // If both databases held the same value, a save into the wrong one would go unseen.
        ASSERT_NE(proprio, altro);
        // Rows logged so far are counted, so that only those the save adds are compared.
        const int prima = int(RigheOperaz({"Parametro"}).size());
        ASSERT_TRUE(Seleziona_Impianto(kAltroScelto, QStringLiteral("Lirni"), QStringLiteral("Bianchi"), QStringLiteral("2")));
        auto* salva = f->findChild<QPushButton*>(QStringLiteral("CmdSalva"));
        ASSERT_TRUE(salva);
        // A click on a disabled button does nothing, and both value checks below would still pass
        // without a save.
        ASSERT_TRUE(salva->isEnabled());
        salva->click();
        Elabora();
        EXPECT_EQ(Valore_Impianto(kProprioSalvato, QLatin1String(c.valore)), proprio) << LogErrori().toStdString();
        EXPECT_EQ(Valore_Impianto(kAltroScelto, QLatin1String(c.valore)), altro) << "the installation chosen meanwhile is untouched";
        const QStringList log = RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}).mid(prima);
        // The comparison with a list of one also fails on a second entry, or on one under the
        // other customer. It is what proves that the save ran, since the values stay equal either
        // way.
        if (*c.voce) EXPECT_EQ(log.filter(QStringLiteral("74/")), QStringList{QLatin1String(c.voce)}) << log.join(' ').toStdString();
    }
}

}  // namespace
