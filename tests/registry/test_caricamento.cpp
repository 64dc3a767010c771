// A programming window whose load could not read everything it shows: Save and the downloads are refused in
// their handlers with the text that says so, nothing reaches the panel and the installation database stays
// as it was; a later load that reads everything gives Save back.

#include "Ambiente.h"

#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>

namespace {

const QString kCodice = QStringLiteral("00000042");

// One window and a way to spoil what its load reads, in the installation database or in the registry.
struct CasoCaricamento {
    const char* finestra;
    const char* modello;
    const char* rottura;
    bool anagrafe = false;  // the statement runs on the registry
    bool avviso = false;    // opening asks the panel first, which does not answer: one notice to close
};

const CasoCaricamento kCasi[] = {
    {"FrmTempCicl", "Dorvmini", "DELETE FROM Settori WHERE Num_Settore > 1"},
    {"FrmTempCicl", "Dorvmini", "UPDATE Impianti SET CodiceImp = 43", true},
    {"FrmTempCicl", "Lirne", "ALTER TABLE Centrale RENAME TO CentraleX"},
    {"FrmSettori", "Dorvmaxim", "ALTER TABLE Settori RENAME TO SettoriX"},
    {"FrmSettori", "Pask", "UPDATE Impianti SET CodiceImp = 43", true},
    {"FrmZoneAnd", "Dorvmaxim", "ALTER TABLE Gruppi_And RENAME TO Gruppi_AndX"},
    {"FrmUnitaC", "Dorvmini", "ALTER TABLE Uscite RENAME TO UsciteX"},
    {"FrmProgOr", "Dorvmini", "ALTER TABLE GenPO RENAME TO GenPOX", false, true},
    {"FrmTelModemPask", "Pask", "ALTER TABLE MsgSms RENAME TO MsgSmsX"},
    {"FrmTelModemPask", "Pasq", "DELETE FROM Modem"},
    {"FrmProgOrPask", "Pask", "ALTER TABLE WeekJob RENAME TO WeekJobX"},
    {"FrmSicurezzaPask", "Pask", "DELETE FROM TabSafe"},
};

class CaricamentoFallito : public AmbienteRegistro, public ::testing::WithParamInterface<CasoCaricamento> {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        const CasoCaricamento& c = GetParam();
        AggiungiCliente(7, QStringLiteral("Rossi"));
        AggiungiImpianto(42, QLatin1String(c.modello), 7);
        CreaDatabase(42, QLatin1String(c.modello));
        ASSERT_TRUE(Seleziona_Impianto(kCodice, QLatin1String(c.modello), QStringLiteral("Rossi"), QStringLiteral("7")));
        linea = std::make_unique<testsupport::LineaInterna>();
        sim = std::make_unique<testsupport::PanelSimulator>(*linea, testsupport::PanelSimulator::Framing::Length);
        auto& s = Sessione();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodice;
        s.intTipoTrama = tramaLunghezza;
        sim->start();
    }
    void TearDown() override
    {
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        sim.reset();
        linea.reset();
        Sessione().reset();
        AmbienteRegistro::TearDown();
    }
    void Rompi(const CasoCaricamento& c)
    {
        platform::db::Database db(c.anagrafe ? Percorso_Dati(kDbAnagraf) : Percorso_Impianto(kCodice));
        db.execute(QLatin1String(c.rottura));
    }
    static QByteArray Impronta(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static QAbstractButton* Salva(QWidget* f)
    {
        for (auto* b : f->findChildren<QAbstractButton*>())
            if (b->objectName() == QLatin1String("CmdSalva") || b->objectName() == QLatin1String("CmdSave")) return b;
        return nullptr;
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
};

TEST_P(CaricamentoFallito, SaveAndDownloadAreRefusedAndTheFilesStayAsTheyWere)
{
    const CasoCaricamento& c = GetParam();
    Rompi(c);
    const QByteArray impianto = Impronta(Percorso_Impianto(kCodice)), anagrafe = Impronta(Percorso_Dati(kDbAnagraf));
    if (c.avviso) Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command3"));  // its one button
    auto* f = dynamic_cast<FinestraProgrammazione*>(Apri(QLatin1String(c.finestra)));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Dati_Letti());
    const auto richieste = sim->requests.size();  // what opening the window asked of the panel
    const QString rifiuto = Leggi_Dizionario(433).trimmed();

    QAbstractButton* salva = Salva(f);
    ASSERT_TRUE(salva);
    EXPECT_FALSE(salva->isEnabled());
    emit salva->clicked(false);  // the handler, as a click that reached it would run it
    Elabora();
    EXPECT_EQ(Messaggio(), rifiuto);

    f->Abilita_Trasferimento();
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // a confirmation, were one asked
    emit f->MnuScarica->triggered(false);
    Elabora();
    EXPECT_EQ(Messaggio(), rifiuto);
    Svuota_Risposte();

    EXPECT_EQ(sim->requests.size(), richieste) << "nothing reaches the panel";
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(RigheLog().isEmpty());
    Chiudi_Finestre();
    Elabora();
    EXPECT_EQ(Impronta(Percorso_Impianto(kCodice)), impianto);
    EXPECT_EQ(Impronta(Percorso_Dati(kDbAnagraf)), anagrafe);
}

std::string Nome(const ::testing::TestParamInfo<CasoCaricamento>& i)
{
    return std::string(i.param.finestra) + "_" + i.param.modello + "_" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(Finestre, CaricamentoFallito, ::testing::ValuesIn(kCasi), Nome);

}  // namespace
