// The alarm window's registry store without the window: the installations its choices offer (only those
// the operator sees, a customer's alone when one is named), an installation's row, an alarm's record.

#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "alarms/ImpiantiAllarmi.h"
#include "storage/Percorsi.h"

namespace {

class ImpiantiAllarmiStore : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        Accedi(4, {"00000003"});
        AggiungiCliente(1, "Rossi");
        AggiungiCliente(2, "Bianchi");
        Impianto(1, "Kest", 1);
        Impianto(3, "Dorvmini", 2);
        Impianto(4, "Dorvmaxim", 1);  // not assigned to the operator
        Impianto(5, "Pask", 2);
    }
};

TEST_F(ImpiantiAllarmiStore, OnlyTheInstallationsTheOperatorSeesAreOfferedAndACustomerNarrowsThem)
{
    for (const bool unici : {false, true}) {
        EXPECT_EQ(Impianti_Scelta(unici), QStringList({"00000001", "00000003", "00000005"})) << unici;
        EXPECT_EQ(Impianti_Scelta(unici, 2), QStringList({"00000003", "00000005"})) << unici;
        EXPECT_EQ(Impianti_Scelta(unici, 1), QStringList({"00000001"})) << unici;
        EXPECT_TRUE(Impianti_Scelta(unici, 9).isEmpty()) << unici;
    }
    const auto clienti = Clienti_Scelta();
    ASSERT_EQ(clienti.size(), 2u);
    EXPECT_EQ(clienti[0].first, "Bianchi");
    EXPECT_EQ(clienti[0].second.toInt(), 2);

    const auto riga = Riga_Impianto("00000004");
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->modello, "Dorvmaxim");
    EXPECT_EQ(riga->idCliente, "1");
    EXPECT_FALSE(Riga_Impianto("00000099"));
}

TEST_F(ImpiantiAllarmiStore, AnAlarmsRecordIsReadByItsKeyAndAMissingOneIsEmpty)
{
    const QByteArray info = QByteArray::fromHex("00ff10");
    const qint64 chiave = Allarme(3, 16, "2024-05-01 09:00:00", info, "Dorvo");
    EXPECT_EQ(Info_Allarme(Percorso_Dati(kDbAllarmi), chiave), info);
    EXPECT_TRUE(Info_Allarme(Percorso_Dati(kDbAllarmi), chiave + 100).isEmpty());
    EXPECT_ANY_THROW(Info_Allarme(Percorso_Dati("Assente.mdb"), chiave));
}

// The histories' options are greyed when the registry holds no installation at all, not when the operator
// sees none of those it holds.
TEST_F(ImpiantiAllarmiStore, TheHistoriesOptionsAreGreyedOnlyForARegistryWithoutInstallations)
{
    platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
    for (const char* togli : {"CodiceImp <> 4", "1"}) {
        anagraf.execute(QStringLiteral("DELETE FROM Impianti WHERE %1").arg(QLatin1String(togli)));
        const bool vuoto = anagraf.scalar("SELECT COUNT(*) FROM Impianti").toInt() == 0;
        FrmAllarmi* f = Apri();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Storici().fraOpzioni->isEnabled(), !vuoto) << togli;
        EXPECT_EQ(f->Storici().optImpianto->styleSheet().contains("palette(mid)"), vuoto) << togli;
    }
}

}  // namespace
