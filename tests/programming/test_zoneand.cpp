// The AND-groups window as the operator drives it: pairing zones by class, the save with its completeness
// check, the deletion of marked groups, the transfers end to end and the printout.

#include "Strutture.h"

#include "common/Dizionario.h"
#include "families/dorvo/windows/FrmZoneAnd.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// In the window's arrays group g has zone A at LblAnd[2 * (g - 1)], zone B in the next slot and
// its number at Label8[g - 1]. Group 9 is therefore LblAnd[16], LblAnd[17] and Label8[8], and
// group 40 starts at LblAnd[78].
class ZoneAnd : public Strutture {
protected:
    FrmZoneAnd* Apri() { return Strutture::Apri<FrmZoneAnd>(QStringLiteral("FrmZoneAnd")); }
    void Zona(int linea, int nodo, int zona, int tipo)
    {
        Esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori) VALUES (?, ?, ?, ?, 1)", {linea, nodo, zona, tipo});
    }
    // The group rows already exist, so this updates and never inserts; a number with no row
    // changes nothing. The array holds serial, node and zone of A, then the same three of B.
    void Gruppo(int n, std::array<int, 6> v)
    {
        Esegui("UPDATE Gruppi_And SET Num_SerialeA = ?, Num_NodoA = ?, Num_ZonaA = ?, Num_SerialeB = ?, Num_NodoB = ?, "
               "Num_ZonaB = ? WHERE Num_Gruppo = ?",
               {v[0], v[1], v[2], v[3], v[4], v[5], n});
    }
    QString Riga(int n)
    {
        return Valore(Db(), "SELECT Num_SerialeA || Num_NodoA || Num_ZonaA || '/' || Num_SerialeB || Num_NodoB || Num_ZonaB "
                            "FROM Gruppi_And WHERE Num_Gruppo = ?",
                      {n})
            .toString();
    }
};

TEST_F(ZoneAnd, ZonesOfOneClassArePairedAndEveryGroupIsSaved)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Zona(1, 3, 7, 7);
    Zona(1, 4, 8, 8);
    Zona(2, 12, 7, 5);  // another class
    // Only the zone numbers are set; serial and node stay 0. The window shows zone A as "000-2",
    // and the save must accept the pair as complete and keep it.
    Gruppo(9, {0, 0, 2, 0, 0, 3});
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblAnd[16]->text(), "000-2");
    EXPECT_EQ(f->SSTab1->tabText(1), Leggi_Dizionario(607).trimmed() + " 33-64");
    Clic(f->LblAnd[0]);
    EXPECT_TRUE(f->FraAnd->isVisible());
    EXPECT_EQ(f->FraAnd->title(), Leggi_Dizionario(150).trimmed() + " 1");
    EXPECT_TRUE(f->LblAnd[0]->styleSheet().contains("yellow"));
    Scegli(f->LstAllarme, Leggi_Dizionario(628).trimmed());
    // Types 7 and 8 share the chosen class, so two zones are offered; the type 5 zone is left out.
    EXPECT_EQ(f->LstAnd->count(), 2);
    Scegli(f->LstAnd, "103-7");
    EXPECT_FALSE(f->LstAllarme->isEnabled()) << "the class is fixed once a zone is chosen";
    Clic(f->LblAnd[1]);
    Scegli(f->LstAnd, "103-7");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(453)) << "the same zone twice in one group";
    Scegli(f->LstAnd, "104-8");
    QTest::mouseDClick(f->LblAnd[1], Qt::LeftButton);
    EXPECT_FALSE(f->FraAnd->isVisible());
    Clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(430));
    EXPECT_EQ(Riga(1), "137/148");
    EXPECT_EQ(Riga(9), "002/003");
    // A group with no zones at all does not count as incomplete: it does not stop the save, and
    // its row stays zero.
    EXPECT_EQ(Riga(2), "000/000");
    EXPECT_EQ(Log(), QStringList{"74/617"});
}

TEST_F(ZoneAnd, AnIncompleteGroupStopsTheSaveOnItsTab)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Zona(1, 3, 7, 7);
    Zona(1, 4, 8, 8);
    Gruppo(5, {1, 3, 7, 1, 4, 8});
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    f->SSTab1->setCurrentIndex(1);
    Clic(f->LblAnd[78]);  // group 40, zone A
    Scegli(f->LstAllarme, Leggi_Dizionario(628).trimmed());
    Scegli(f->LstAnd, "103-7");
    // Going back to the first tab hides the incomplete group, so the save has to switch to the
    // second tab by itself to show the salmon label.
    f->SSTab1->setCurrentIndex(0);
    Clic(f->LblAnd[8]);   // another group: group 40 stays with one zone
    Clic(f->LblAnd[9]);
    Clic(f->CmdSalva);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(165).trimmed());
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(f->LblAnd[78]->styleSheet().contains("salmon"));
    EXPECT_EQ(Riga(40), "000/000") << "nothing written";
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ZoneAnd, MarksToggleStayVisibleAndTheDeletionAsksFirst)
{
    Impianto(QStringLiteral("Dorvmini"));
    for (int g : {3, 7}) Gruppo(g, {1, 3, 7, 1, 4, 8});
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->SSTab1->isTabEnabled(1));
    Clic(f->CmdElimina);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(140));
    Clic(f->Label8[8]);  // group 9 holds no zone
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107));
    Clic(f->Label8[2]);
    Clic(f->Label8[6]);
    Clic(f->LblAnd[0]);  // editing another group leaves the marks on show
    // Slot 4 is zone A of group 3, and slot 13 is zone B of group 7 (2 * 6 + 1).
    EXPECT_TRUE(f->LblAnd[4]->styleSheet().contains("palegreen"));
    EXPECT_TRUE(f->LblAnd[13]->styleSheet().contains("palegreen"));
    Clic(f->Label8[6]);  // a second click takes the mark off
    EXPECT_FALSE(f->LblAnd[13]->styleSheet().contains("palegreen"));
    No();
    Clic(f->CmdElimina);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_EQ(Riga(3), "137/148");
    // The refused deletion left group 3 marked, so pressing the button again with Yes queued is
    // enough. Group 7 lost its mark earlier and must survive.
    Si();
    Clic(f->CmdElimina);
    EXPECT_EQ(Risposte_InAttesa(), 0);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(429));
    EXPECT_EQ(Riga(3), "000/000");
    EXPECT_EQ(Riga(7), "137/148");
    // Deleting zeroes the group's numbers and keeps the row, so the table still has its 32.
    EXPECT_EQ(Valore(Db(), "SELECT COUNT(*) FROM Gruppi_And").toInt(), 32);
    EXPECT_EQ(f->LblAnd[4]->text(), "");
    EXPECT_EQ(Log(), QStringList{"72/617"});

    Accedi(3);
    f = Apri();
    EXPECT_FALSE(f->CmdElimina->isEnabled());
    EXPECT_TRUE(f->CmdSalva->isEnabled());
}

TEST_F(ZoneAnd, DorvmaximDownloadSendsBothBlocksAndTheReadBackStoresThem)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    Gruppo(2, {1, 3, 7, 1, 4, 8});
    Gruppo(40, {2, 12, 7, 0, 0, 1});
    // The simulated panel echoes what it was sent: request 57 returns the last payload received
    // under 88, and 58 the one under 89. Until a block has arrived its request goes unanswered, so
    // reading back before sending would fail.
    Pannello({88, 89}, [this](const QByteArray& req) -> std::optional<QByteArray> {
        const int cod = quint8(req.at(0));
        const int dn = cod == 57 ? 88 : cod == 58 ? 89 : 0;
        if (!dn || ricevuti[dn].isEmpty()) return std::nullopt;
        return ricevuti[dn].last();
    });
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    Esegui("UPDATE Gruppi_And SET Num_ZonaA = 0, Num_ZonaB = 0 WHERE Num_Gruppo = 2");
    Gruppo(2, {1, 3, 7, 1, 4, 8});
    Si();
    f->MnuScarica_Click();
    ASSERT_EQ(ricevuti[88].size(), 1) << LogErrori().toStdString();
    ASSERT_EQ(ricevuti[89].size(), 1);
    // Each block carries 32 groups of 7 bytes: the group number, then serial, node and zone of A
    // and of B, which makes 32 * 7 = 224.
    EXPECT_EQ(ricevuti[88][0].size(), 224);
    EXPECT_EQ(ricevuti[88][0].mid(7, 7), QByteArray::fromHex("02010307010408"));
    // The second block starts at group 33, so group 40 is entry 7 and begins at byte 49. Its
    // number is 28 in hex, and node 12 is 0c.
    EXPECT_EQ(ricevuti[89][0].mid(7 * 7, 7), QByteArray::fromHex("28020c07000001"));
    EXPECT_EQ(Log(), (QStringList{"241/617", "240/617"}));
    EXPECT_FALSE(Registro("DownZoneAnd").isEmpty());
    EXPECT_FALSE(Registro("UpZoneAnd").isEmpty());
    EXPECT_EQ(Riga(40), "2127/001");
    EXPECT_EQ(f->LblAnd[79]->text(), "000-1");
    EXPECT_EQ(f->PMessaggi->text(), "Download completed and read back: AND groups");
}

TEST_F(ZoneAnd, DorvmaximUploadWhoseSecondBlockTimesOutStoresNothing)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    QByteArray blocco;
    // Stored, each entry would read "137/148", so the zeros found in group 1 afterwards show that
    // the valid first block was not written on its own.
    for (int g = 1; g <= 32; ++g) blocco += QByteArray::fromHex("00010307010408");
    Pannello({}, [&](const QByteArray& req) -> std::optional<QByteArray> {
        if (quint8(req.at(0)) == 57) return blocco;
        return std::nullopt;
    });
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    Si();
    f->MnuCarica_Click();
    EXPECT_EQ(Richieste(58).size(), 1);
    EXPECT_EQ(Riga(1), "000/000");
    EXPECT_TRUE(Registro("UpZoneAnd").isEmpty());
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(ZoneAnd, TheProgrammingMenuLeadsBetweenTheSectorGroupAndInserterWindows)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    EXPECT_TRUE(Voce(f, QStringLiteral("MnuProg_8"))->isChecked());
    for (const auto& [voce, finestra] : {std::pair{"MnuProg_7", "FrmSettori"}, std::pair{"MnuProg_5", "FrmParzInse"},
                                         std::pair{"MnuProg_8", "FrmZoneAnd"}}) {
        // The entry is looked up on whichever window is active now, because each trigger changes
        // it; the route runs through sectors and inserters and back to the groups.
        QAction* a = Voce(Finestra_Attiva(), QLatin1String(voce));
        ASSERT_TRUE(a) << voce;
        EXPECT_TRUE(a->isEnabled()) << voce;
        a->trigger();
        Elabora();
        ASSERT_TRUE(Finestra_Attiva());
        EXPECT_EQ(Finestra_Attiva()->objectName(), QLatin1String(finestra));
    }
}

TEST_F(ZoneAnd, PrintoutSkipsGroupsWithoutTwoZones)
{
    Impianto(QStringLiteral("Dorvmini"));
    Gruppo(4, {1, 3, 7, 2, 12, 8});
    // Zone 5 appears in this group alone, so the absence of "103-5" proves that the half-filled
    // group was skipped.
    Gruppo(6, {1, 3, 5, 0, 0, 0});
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    const QString testo = Testo_StampaPdf(QStringLiteral("and"), [&] { Voce(f, QStringLiteral("MnuStampaPG"))->trigger(); });
    EXPECT_TRUE(testo.contains("103-7")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("212-8"));
    EXPECT_FALSE(testo.contains("103-5"));
    EXPECT_EQ(LogErrori(), "");
}

TEST_F(ZoneAnd, APrintoutWhoseGroupsCannotBeReadSaysTheSectionIsIncomplete)
{
    Impianto(QStringLiteral("Dorvmini"));
    Gruppo(4, {1, 3, 7, 2, 12, 8});
    FrmZoneAnd* f = Apri();
    ASSERT_TRUE(f);
    // The table is renamed after the window has opened, so it is the printout's own read that
    // fails.
    Esegui("ALTER TABLE Gruppi_And RENAME TO Gruppi_AndX");
    const QString testo = Testo_StampaPdf(QStringLiteral("and"), [&] { Voce(f, QStringLiteral("MnuStampaPG"))->trigger(); });
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(142).trimmed())) << testo.toStdString();
    EXPECT_TRUE(LogErrori().contains("FrmZoneAnd.Stampa_ZoneAnd"));
}

}  // namespace
