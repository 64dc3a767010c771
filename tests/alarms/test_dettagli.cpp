// The details of an alarm: a click selects its installation and opens its family's status window; a click
// on the description of a sector alarm of a Dorvo installation shows its sectors, found by the row's key.
#include "Ambiente.h"

#include "alarms/FrmAllarmi.h"
#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/Selezione.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "shell/StatoLogin.h"
#include "storage/Percorsi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::db::Database;

namespace {
class StatoProva : public Finestra {
public:
    explicit StatoProva(const QString& nome) : Finestra(nome) {}
};
QByteArray settori(int maschera)  // a Dorvo record with the sector mask in bytes 18 to 20
{
    QByteArray r(22, '\0');
    r[8] = char(37);
    r[17] = char((maschera >> 16) & 255);
    r[18] = char((maschera >> 8) & 255);
    r[19] = char(maschera & 255);
    return r;
}
}  // namespace

class DettagliAllarme : public AmbienteAllarmi {
protected:
    void SetUp() override
    {
        AmbienteAllarmi::SetUp();
        for (const char* nome : {"FrmStatoIm", "FrmStatoDorvo", "FrmStatoLirnu"})
            if (!Finestra_Registrata(nome))
                Registra_Finestra(nome, [n = QString::fromLatin1(nome)] { return new StatoProva(n); });
        Accedi(1, {"00000003"});
        AggiungiCliente(1, "Rossi");
        Impianto(1, "Kest", 1);
        Impianto(3, "Dorvmini", 1);
        Impianto(5, "Pask", 1);
        Impianto(6, "Tuvio", 1);
        Database db(Percorso_Impianto("00000003"));
        db.execute("DELETE FROM Settori");
        for (int s = 1; s <= 12; ++s)
            db.execute("INSERT INTO Settori (Num_Settore, Nomina) VALUES (?, ?)", {s, QStringLiteral("Zona %1").arg(s)});
    }
    // Clicks the cell of data row `riga` (from 0), column `colonna`.
    void clic(GrigliaAllarmi* g, int riga, int colonna)
    {
        const QRect r = g->visualRect(g->Modello()->index(riga, colonna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(DettagliAllarme, ClickSelectsTheInstallationAndOpensItsStatusWindow)
{
    Allarme(3, 18, "2024-05-01 09:00:00", QByteArray(22, '\0'), "Dorvo");
    Allarme(1, 16, "2024-05-01 09:01:00", {}, "Kest", 0, 1);
    FrmAllarmi* f = Apri();
    clic(f->GridAll, 0, 1);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmStatoIm");
    EXPECT_EQ(Selezione().strCodiceImp, "00000001");
    EXPECT_EQ(Selezione().strNomeCliente, "Rossi");
    EXPECT_EQ(Selezione().strIdCliente, "1");
    EXPECT_EQ(Selezione().intFamiglia, famKest);

    f = Apri();
    f->GridAll->setCurrentIndex(f->GridAll->Modello()->index(1, 0));
    QTest::keyClick(f->GridAll, Qt::Key_Return);  // Enter acts as a click
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmStatoDorvo");
    EXPECT_EQ(Selezione().strTipoCentrale, "Dorvmini");
    EXPECT_EQ(LimitiImpianto(Stato_Selezione()).intMaxZone, 64);
}

TEST_F(DettagliAllarme, WirelessStaysEmptyRowAndDetailsColumnDoNothing)
{
    Allarme(5, 70, "2024-05-01 09:00:00", QByteArray(14, '\0'), "Pask");
    FrmAllarmi* f = Apri();
    clic(f->GridAll, 0, 5);
    EXPECT_EQ(Beep(), 0);
    EXPECT_EQ(Selezione().strCodiceImp, "");
    clic(f->GridAll, 0, 2);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_EQ(Selezione().strCodiceImp, "00000005");
    EXPECT_EQ(Selezione().intFamiglia, famPask);

    Database(Percorso_Dati(kDbAllarmi)).execute("DELETE FROM Allarmi");
    f->DipVarAll();
    clic(f->GridAll, 0, 0);
    EXPECT_EQ(Beep(), 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(107).trimmed() + ": " + Leggi_Dizionario(788).trimmed());
}

// A click that does not act says why.
TEST_F(DettagliAllarme, AClickThatDoesNotActSaysWhy)
{
    Allarme(6, 16, "2024-05-01 09:01:00", QByteArray::fromHex("0705"), "Lirnu");  // no sectors to show
    Allarme(9, 18, "2024-05-01 09:02:00", QByteArray(22, '\0'), "Dorvo");     // no longer in the registry
    FrmAllarmi* f = Apri();
    const QString no = Leggi_Dizionario(107).trimmed() + ": ";
    const struct {
        int riga, colonna;
        QString testo;
    } casi[] = {{1, 4, no + Leggi_Dizionario(801).trimmed()},
                {0, 1, no + Leggi_Dizionario(261).trimmed()},
                {0, 4, no + Leggi_Dizionario(261).trimmed()}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        clic(f->GridAll, c.riga, c.colonna);
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        EXPECT_EQ(Messaggio(), c.testo);
        Foto(f, QStringLiteral("archivio-clic-%1-%2").arg(c.riga).arg(c.colonna));
    }
    EXPECT_EQ(Selezione().strCodiceImp, "") << "the selection stays as it was";
}

TEST_F(DettagliAllarme, SectorViewShowsTheSectorsOfTheRowsOwnAlarm)
{
    Allarme(3, 16, "2024-05-01 09:00:00", settori(0x005), "Dorvo");   // sectors 1 and 3
    Allarme(3, 17, "2024-05-01 09:01:00", settori(0x802), "Dorvo");   // sectors 2 and 12
    Allarme(6, 16, "2024-05-01 09:02:00", QByteArray::fromHex("0705"), "Lirnu");
    FrmAllarmi* f = Apri();
    clic(f->GridAll, 0, 4);  // not a Dorvo installation
    EXPECT_EQ(Beep(), 4);
    EXPECT_TRUE(f->Vista_Settori().DetSet->isHidden());

    // The frame opened and a box set change the filter without a refill: the row still names its alarm.
    QTest::mouseClick(f->CmdSelezione, Qt::LeftButton);
    Clic_Opzione(f->Selettore().ChkSel[0]);
    clic(f->GridAll, 2, 4);
    ASSERT_FALSE(f->Vista_Settori().DetSet->isHidden());
    EXPECT_EQ(f->Vista_Settori().DetSet->title(), f->GridAll->Modello()->Testo(2, 4) + " 00000003");
    QStringList accesi;
    for (int i = 0; i < 24; ++i)
        if (f->Vista_Settori().AttivaSettore[i]->isChecked()) accesi << QString::number(i + 1) + ":" + f->Vista_Settori().NomeSettore[i]->text();
    EXPECT_EQ(accesi, QStringList({"1:Zona 1", "3:Zona 3"}));
    EXPECT_FALSE(f->Vista_Settori().NomeSettore[12]->isEnabled());  // a Dorvmini has 12 sectors

    clic(f->GridAll, 1, 4);
    accesi.clear();
    for (int i = 0; i < 24; ++i)
        if (f->Vista_Settori().AttivaSettore[i]->isChecked()) accesi << QString::number(i + 1);
    EXPECT_EQ(accesi, QStringList({"2", "12"}));
    QTest::mouseClick(f->Vista_Settori().CmdChiudi, Qt::LeftButton);
    EXPECT_TRUE(f->Vista_Settori().DetSet->isHidden());
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(144));
}

// An operator of level 4 or 5 sees only the sectors assigned to him, and so does a level no operator has
// (nobody logged in yet); the other levels see every sector the alarm names.
TEST_F(DettagliAllarme, OperatorsOfLevelsFourAndFiveSeeOnlyTheirSectors)
{
    Allarme(3, 17, "2024-05-01 09:01:00", settori(0x803), "Dorvo");
    for (int livello = 0; livello <= 6; ++livello) {
        Accedi(livello, {"00000003"}, {"2"});  // sector 2 only
        FrmAllarmi* f = Apri();
        clic(f->GridAll, 0, 4);
        QStringList accesi;
        for (int i = 0; i < 24; ++i)
            if (f->Vista_Settori().AttivaSettore[i]->isChecked()) accesi << QString::number(i + 1);
        const bool limitato = livello == 0 || livello == 4 || livello == 5;
        EXPECT_EQ(accesi, limitato ? QStringList({"2"}) : QStringList({"1", "2", "12"})) << "level " << livello;
    }
}

// After a pick the logo goes back by the navigation's rule: the status window back to the archive, the
// archive's logo back to the window it was left for (the status window again: two logo clicks swap the same
// two windows), and Back to the main window leaves that rule as it was.
TEST_F(DettagliAllarme, AfterAPickTheLogoSwapsTheArchiveAndTheStatusWindowAndBackLeadsToTheMainWindow)
{
    Login_CodiceChiesto();  // the main window then asks for no code
    Allarme(1, 16, "2024-05-01 09:01:00", {}, "Kest", 0, 1);
    Mostra_Form("FrmDescZone");
    Elabora();
    Voce(Finestra_Attiva(), "MnuAllarmi")->trigger();
    Elabora();
    auto* f = qobject_cast<FrmAllarmi*>(Finestra_Attiva());
    ASSERT_TRUE(f);
    clic(f->GridAll, 0, 1);
    Elabora();
    const char* attese[] = {"FrmAllarmi", "FrmStatoIm", "FrmAllarmi"};
    for (const char* attesa : attese) {
        QTest::mouseClick(static_cast<Finestra*>(Finestra_Attiva())->Image1, Qt::LeftButton);
        Elabora();
        EXPECT_EQ(Nome_FinestraAttiva(), attesa);
        EXPECT_EQ(static_cast<Finestra*>(Finestra_Attiva())->Impianto().strCodiceImp, "00000001") << "the picked one";
    }
    Voce(Finestra_Attiva(), "MnuIndietro")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain");
    EXPECT_EQ(frmPrecedente(), "FrmStatoIm");
}
