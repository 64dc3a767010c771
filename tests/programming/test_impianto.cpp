// The programming windows work on the installation they were opened for: another one chosen while a window is
// open (the alarm list, a customer's installations) changes nothing that the window saves, logs or prints.

#include "Strutture.h"

#include "programming/FrmAttivatori.h"
#include "programming/FrmDescrizioni.h"
#include "programming/FrmSettori.h"
#include "programming/FrmTempCicl.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "support/Preparati.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

namespace {

const QString kAltro = QStringLiteral("00000043");

class ImpiantoFinestra : public Strutture {
protected:
    // Installation 42 (customer 7, Rossi) of `modello`, with `sql` run on its database; installation 43 of
    // the same model, customer 8 (Bianchi), at another address.
    void Due_Impianti(const QString& modello, const char* sql)
    {
        Impianto(modello);
        Esegui(QLatin1String(sql));
        AggiungiCliente(8, QStringLiteral("Bianchi"));
        AggiungiImpianto(43, modello, 8, {{"IndirizzoImp", QStringLiteral("Via Altra 9")}});
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kAltro), modello));
        Esegui_Anagrafe("UPDATE Impianti SET IndirizzoImp = 'Via Roma 1' WHERE CodiceImp = 42");
    }
    static void Esegui_Anagrafe(const char* sql)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute(QLatin1String(sql));
    }
    // What the alarm list does when the operator picks an alarm of the other installation.
    static void Scegli_Altro(const QString& modello)
    {
        ASSERT_TRUE(Seleziona_Impianto(kAltro, modello, QStringLiteral("Bianchi"), QStringLiteral("8")));
    }
    static QByteArray File(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Both installations, and `finestra` opened as the navigation opens it for the first.
    QWidget* Apri_Per(const char* finestra, const QString& modello, const char* prima)
    {
        Due_Impianti(modello, prima);
        return Apri<QWidget>(QLatin1String(finestra));
    }
    // The next case of a table starts from no window, no installation and an empty operations log.
    void Dimentica()
    {
        Chiudi_Finestre();
        Esegui_Anagrafe("DELETE FROM Impianti");
        Esegui_Anagrafe("DELETE FROM Clienti");
        platform::db::Database(Percorso_Dati(kDbOperaz)).execute(QStringLiteral("DELETE FROM Sistema"));
        QFile::remove(Percorso_Impianto(kCodice));
        QFile::remove(Percorso_Impianto(kAltro));
    }
};

struct CasoSalva {
    const char* finestra;
    const char* modello;
    const char* prima;  // run on the window's installation before it opens: what its Save then writes
    int oggetto;        // the log object of its Save
};

// Save writes the window's installation, never the one chosen meanwhile (its database stays byte for byte as
// it was), and its log entry names the window's installation and customer.
TEST_F(ImpiantoFinestra, SaveWritesAndLogsTheInstallationTheWindowOpenedFor)
{
    const CasoSalva casi[] = {
        {"FrmSettori", "Dorvmini", "UPDATE Settori SET Nomina = 'CASA' WHERE Num_Settore = 1", 552},
        {"FrmTempCicl", "Dorvmini", "UPDATE Centrale SET CicliFurto = 2", 626},
        {"FrmDescZone", "Kest", "UPDATE Zone SET Descrizione = 'PORTA' WHERE Zona = 1", 81},
    };
    for (const CasoSalva& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString modello = QLatin1String(c.modello);
        QWidget* f = Apri_Per(c.finestra, modello, c.prima);
        ASSERT_TRUE(f);
        Scegli_Altro(modello);
        const QByteArray altro = File(Percorso_Impianto(kAltro));
        auto* salva = f->findChild<QPushButton*>(QStringLiteral("CmdSalva"));
        ASSERT_TRUE(salva && salva->isEnabled());
        QTest::mouseClick(salva, Qt::LeftButton);
        Elabora();
        Foto(f, QStringLiteral("impianto-") + QLatin1String(c.finestra));
        EXPECT_EQ(File(Percorso_Impianto(kAltro)), altro) << "the other installation's database was written";
        EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}),
                  QStringList{QStringLiteral("74/%1/7/42").arg(c.oggetto)});
        Dimentica();
    }
}

// A print whose chooser waits while another installation is chosen prints the window's installation: its
// customer and address in the header, its own rows below.
TEST_F(ImpiantoFinestra, APrintChosenWhileAnotherInstallationIsPickedPrintsTheWindowsOwn)
{
    struct Caso {
        const char* finestra;
        const char* modello;
        const char* voce;
        const char* prima;
        const char* riga;  // a text only the window's installation holds
    };
    const Caso casi[] = {
        {"FrmSettori", "Dorvmini", "MnuStampaP", "UPDATE Settori SET Nomina = 'CASA' WHERE Num_Settore = 1", "CASA"},
        {"FrmDescZone", "Kest", "MnuStampaE", "UPDATE Zone SET Descrizione = 'PORTA' WHERE Zona = 1", "PORTA"},
        {"FrmTempCicl", "Dorvmini", "MnuStampaPG", "UPDATE Centrale SET Max_Settori = 12", nullptr},
        {"FrmAttivatori", "Kest", "MnuStampaP", "UPDATE Chiavi SET Portatore = 'VERDI' WHERE Indice = 1", nullptr},  // its codes page
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        const QString modello = QLatin1String(c.modello);
        QWidget* f = Apri_Per(c.finestra, modello, c.prima);
        ASSERT_TRUE(f);
        const QString pdf = folder.root() + QStringLiteral("/impianto.pdf");
        const QString testo = Testo_StampaPdf(QStringLiteral("impianto.pdf"), [&] {
            // A chooser that waits while the alarm list picks the other installation.
            platform::printer::setChoiceForTests([&]() -> std::optional<platform::printer::PrintTarget> {
                Scegli_Altro(modello);
                platform::printer::PrintTarget t;
                t.pdfPath = pdf;
                return t;
            });
            Voce(f, QLatin1String(c.voce))->trigger();
            Elabora();
        });
        EXPECT_EQ(Selezione().strCodiceImp, kAltro) << "the chooser picked the other installation";
        EXPECT_TRUE(testo.contains(QStringLiteral("Rossi"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("Via Roma 1"))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("Bianchi")));
        EXPECT_FALSE(testo.contains(QStringLiteral("Via Altra 9")));
        if (c.riga) EXPECT_TRUE(testo.contains(QLatin1String(c.riga))) << testo.toStdString();
        if (QLatin1String(c.finestra) == "FrmAttivatori") EXPECT_TRUE(testo.contains(kCodice)) << testo.toStdString();
        platform::printer::setChoiceForTests({});
        Dimentica();
    }
}

// A new installation code saved while another installation is chosen renames the window's installation: the
// window and its log entry go on under the new code, and the installation chosen meanwhile stays chosen as it
// was, its code and access code untouched.
TEST_F(ImpiantoFinestra, ACodeSavedWhileAnotherIsChosenRenamesTheWindowsInstallationOnly)
{
    Due_Impianti(QStringLiteral("Kest"), "UPDATE Centrale SET Max_Settori = 4");
    intPagina() = 1;
    auto* f = Apri<FrmAttivatori>(QStringLiteral("FrmAttivatori"));
    ASSERT_TRUE(f);
    Accoda_Testo(QStringLiteral("FrmLogin"), QStringLiteral("00001234"), QStringLiteral("cmdOK"));
    f->LblCodiceImp_Click();  // no panel in session: the code waits for Save
    ASSERT_EQ(f->LblCodiceImp->text(), "00001234");
    Scegli_Altro(QStringLiteral("Kest"));
    const SelezioneCorrente altro = Selezione();
    Si();
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    Elabora();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto(QStringLiteral("00001234")))) << LogErrori().toStdString();
    EXPECT_EQ(f->Impianto().strCodiceImp, "00001234");
    EXPECT_EQ(f->LblCodice->text(), "00001234");
    Foto(f, QStringLiteral("impianto-codice-cambiato"));
    EXPECT_EQ(Selezione().strCodiceImp, kAltro);
    EXPECT_EQ(Selezione().strCodiceImpLog, altro.strCodiceImpLog);
    EXPECT_EQ(Selezione().strCodAccesso, altro.strCodAccesso);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}), QStringList{"74/381/7/1234"});
}

// The alarm list picks another installation while the codes upload waits for the panel: the codes the panel
// sent go to the window's installation, with its stamp and log entry, and the other one's row stays as it was.
TEST_F(ImpiantoFinestra, AnUploadGoesToTheWindowsInstallationWhateverIsPickedMeanwhile)
{
    Due_Impianti(QStringLiteral("Dorvmaxim"), "UPDATE Centrale SET Max_Settori = 4");
    risposte[B({37})] = {"99887700000042"};
    Collega();
    intPagina() = 1;
    auto* f = Apri<FrmAttivatori>(QStringLiteral("FrmAttivatori"));
    ASSERT_TRUE(f);
    const auto risposta = sim->reply;
    sim->reply = [&, risposta](const QByteArray& richiesta) {
        if (Selezione().strCodiceImp != kAltro) Scegli_Altro(QStringLiteral("Dorvmaxim"));
        return risposta(richiesta);
    };
    const auto riga = [&](const QString& codice) {
        return Valore(Percorso_Dati(kDbAnagraf), "SELECT IFNULL(CodInstalla, '') || '/' || IFNULL(UpCodici, '') FROM Impianti WHERE CodiceImp = ?",
                      {codice.toLongLong()})
            .toString();
    };
    const QString altro = riga(kAltro);
    Si();
    f->MnuCarica_Click();
    ASSERT_EQ(Selezione().strCodiceImp, kAltro);
    EXPECT_EQ(f->PMessaggi->text(), "Upload completed: Access codes") << LogErrori().toStdString();
    EXPECT_EQ(Codice("CodInstalla"), "998877");
    EXPECT_FALSE(Registro("UpCodici").isEmpty());
    EXPECT_EQ(riga(kAltro), altro);
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"}), QStringList{"240/524/7/42"});
}

}  // namespace
