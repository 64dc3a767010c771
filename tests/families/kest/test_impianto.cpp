// The Kest windows work on the installation they were opened for: one chosen meanwhile (from an alarm list,
// a customer's installations) takes none of their saves, commands, read-backs and log entries.

#include "FixtureKest.h"

#include "families/kest/windows/FrmStatoIm.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "support/Preparati.h"

#include <QAction>
#include <QPushButton>
#include <functional>

using namespace kesttest;

namespace {

const QString kAltroScelto = QStringLiteral("00000043");

class ImpiantoKest : public FixtureKest {
protected:
    void SetUp() override
    {
        FixtureKest::SetUp();
        AggiungiCliente(8, QStringLiteral("Bianchi"));
        AggiungiImpianto(43, QStringLiteral("Kest"), 8);
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kAltroScelto), QStringLiteral("Kest")));
    }
    // Another Kest installation chosen, as the alarm list or a customer's list chooses one.
    static bool Scegli_Altro()
    {
        return Seleziona_Impianto(kAltroScelto, QStringLiteral("Kest"), QStringLiteral("Bianchi"), QStringLiteral("8"));
    }
    static bool Scegli_Proprio()
    {
        return Seleziona_Impianto(kCodice, QStringLiteral("Kest"), QStringLiteral("Rossi"), QStringLiteral("7"));
    }
    // The log entries written since `prima` rows.
    QStringList Nuove(int prima) { return RigheLog().mid(prima); }
};

// A window of the installation menus saved after another installation was chosen: its own database takes the
// save and the log entry, the other one's is left as it was.
TEST_F(ImpiantoKest, ASaveGoesToTheInstallationTheWindowWasOpenedFor)
{
    const testsupport::SalvataggioAltrove casi[] = {
        {"FrmCentrale", "UPDATE Centrale SET Ritardo = 30", "SELECT Ritardo FROM Centrale", "74/100/7/42"},
        {"FrmTelModem", "UPDATE NumTel SET Numero = '0551234' WHERE rowid = 1", "SELECT Numero FROM NumTel WHERE rowid = 1", "74/350/7/42"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        ASSERT_TRUE(Scegli_Proprio());
        Esegui(QLatin1String(c.marca));
        QWidget* f = Apri(QLatin1String(c.finestra));
        ASSERT_TRUE(f);
        const QVariant proprio = Valore(QLatin1String(c.valore)), altro = Valore_Impianto(kAltroScelto, QLatin1String(c.valore));
        ASSERT_NE(proprio, altro);
        const int prima = int(RigheLog().size());
        ASSERT_TRUE(Scegli_Altro());
        auto* salva = f->findChild<QPushButton*>(QStringLiteral("CmdSalva"));
        ASSERT_TRUE(salva);
        salva->click();
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PMessaggi"))->text(), T(430)) << LogErrori().toStdString();
        EXPECT_EQ(Valore(QLatin1String(c.valore)), proprio);
        EXPECT_EQ(Valore_Impianto(kAltroScelto, QLatin1String(c.valore)), altro) << "the installation chosen meanwhile is untouched";
        const QStringList log = Nuove(prima);
        if (*c.voce) EXPECT_EQ(log.filter(QStringLiteral("74/")), QStringList{QLatin1String(c.voce)}) << log.join(' ').toStdString();
    }
}

class ImpiantoKestLinea : public ImpiantoKest {
protected:
    void SetUp() override
    {
        ImpiantoKest::SetUp();
        Linea();
    }
};

// A status command waits for the panel; another installation is chosen as its frame leaves. The read-back
// stores into the window's installation, and the log entry names it and its customer.
TEST_F(ImpiantoKestLinea, AStatusCommandReadsBackAndLogsForItsOwnInstallationWhateverIsChosenMeanwhile)
{
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    struct Caso {
        const char* nome;
        int codice;  // the code byte of the frame after which the other installation is chosen
        std::function<void(FrmStatoIm*)> premi;
        const char* voce;
    };
    const Caso casi[] = {
        {"output reset", 83, [](FrmStatoIm* f) { f->CmdReset->click(); }, "394/580/7/42"},
        {"battery test", 86, [](FrmStatoIm* f) { f->CmdTestB->click(); }, "396/580/7/42"},
        {"status upload", 38, [](FrmStatoIm* f) { f->MnuCaricaD->trigger(); }, "240/580/7/42"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Scegli_Proprio());
        Esegui("UPDATE Uscite SET Stato = 0");
        image.set(B(38), QByteArray(83, '0') + '1' + QByteArray(14, '0'));  // one output active
        auto* f = Apri<FrmStatoIm>(QStringLiteral("FrmStatoIm"));
        ASSERT_TRUE(f);
        Esegui("UPDATE Uscite SET Stato = 0");
        const QByteArray altro = Contenuto_Impianto(kAltroScelto);
        const int prima = int(RigheLog().size());
        bool scelto = false;
        const auto ascolto = QObject::connect(sim.get(), &testsupport::PanelSimulator::frameFromPc, sim.get(),
                                              [&](const testsupport::PanelSimulator::PcFrame& t) {
                                                  if (scelto || t.control || t.data.isEmpty() || quint8(t.data[0]) != c.codice)
                                                      return;
                                                  scelto = Scegli_Altro();
                                              });
        c.premi(f);
        QObject::disconnect(ascolto);
        ASSERT_TRUE(scelto);
        const QStringList log = Nuove(prima);
        EXPECT_TRUE(log.contains(QLatin1String(c.voce))) << log.join(' ').toStdString() << LogErrori().toStdString();
        EXPECT_TRUE(log.filter(QStringLiteral("/8/")).isEmpty()) << log.join(' ').toStdString();
        EXPECT_TRUE(Contenuto_Impianto(kAltroScelto) == altro) << "the installation chosen meanwhile is untouched";
        if (c.codice != 86) EXPECT_EQ(Colonna("SELECT count(*) FROM Uscite WHERE Stato = 1"), "1") << "read back into its own";
        EXPECT_FALSE(Sessione().booOccupato);
    }
}

}  // namespace
