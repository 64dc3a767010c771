// Dictionary loading and lookup, the shipped copies, and the first-run language chooser.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "shell/Dialoghi.h"
#include "shell/FrmLingua.h"

#include <QAccessible>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using Dictionary = AmbienteShell;

// Numbers up to kDizionarioUltimoId come from the loaded file, while 2001 and 2003 to 2008 answer
// with texts that are in no file. The numbers around them, a negative one and 32767 must give an
// empty string rather than read outside the table.
TEST_F(Dictionary, LookupOfLoadedAndFixedNumbers)
{
    QStringList testi;
    // Each text carries its own number, so a lookup that is off by one shows up as a different
    // text.
    for (int i = 0; i <= kDizionarioUltimoId; ++i) testi << QStringLiteral("t%1").arg(i);
    Scrivi_Dic(folder.programFolder() + "/Full.dic", testi);
    ASSERT_TRUE(Carica_Dizionario_File("Full.dic"));
    const std::pair<int, QString> casi[] = {
        {0, "t0"}, {kDizionarioUltimoId, QStringLiteral("t%1").arg(kDizionarioUltimoId)}, {kDizionarioUltimoId + 1, ""}, {1999, ""}, {2000, ""}, {2001, "?"}, {2002, ""}, {2003, "Pask"},
        {2004, "IR"}, {2005, "MM"}, {2006, "HP"}, {2007, "FO"}, {2008, "Pasq"}, {2009, ""}, {-1, ""}, {32767, ""},
    };
    for (const auto& [id, testo] : casi) EXPECT_EQ(Leggi_Dizionario(id), testo) << id;

    // A shorter dictionary leaves the later numbers as they were.
    Scrivi_Dic(folder.programFolder() + "/Short.dic", QStringList(900, QStringLiteral("s")));
    // Loading overwrites just the 900 records the file holds: 899 becomes "s", while 900 still has
    // "t900" from Full.dic.
    ASSERT_TRUE(Carica_Dizionario_File("Short.dic"));
    EXPECT_EQ(Leggi_Dizionario(899), "s");
    EXPECT_EQ(Leggi_Dizionario(900), "t900");
    // Clearing drops what the earlier load left behind, so the same short file now gives an empty
    // text for 900.
    Azzera_Dizionario();
    ASSERT_TRUE(Carica_Dizionario_File("Short.dic"));
    EXPECT_EQ(Leggi_Dizionario(900), "");
}

TEST_F(Dictionary, DamagedRecordsReadSafely)
{
    QByteArray dic;
    // Builds one record of 52 bytes: a signed 16-bit length, low byte first, then a text field cut
    // or padded with 'x' to 50 bytes. The padding makes it visible when a reader goes past the
    // stated length.
    const auto record = [&](qint16 lunghezza, const QByteArray& testo) {
        dic.append(char(lunghezza & 0xFF)).append(char((lunghezza >> 8) & 0xFF));
        dic.append(testo.leftJustified(50, 'x', true));
    };
    record(0, "ignored");
    // The stated length is larger than the field. The reader has to stop after 50 characters and
    // not run on into the next record.
    record(60, QByteArray(50, 'L'));
    // A negative length reads as an empty text, and the record still takes its 52 bytes, so "Four"
    // is found at number 3.
    record(-3, "negative");
    record(4, "Four and more");
    // The size is passed because the literal holds a zero byte, at which a plain append would end.
    // The record promises five characters and has three, and it is expected to read as empty, not
    // as "sho".
    dic.append("\x05\x00sho", 5);  // a short last record
    Azzera_Dizionario();
    folder.writeFile("Bad.dic", dic);
    // Carica_Dizionario_File still succeeds with damaged records. Refusing an incomplete file is
    // left to Carica_Dizionario, tested at the end.
    ASSERT_TRUE(Carica_Dizionario_File("Bad.dic"));
    EXPECT_EQ(Leggi_Dizionario(0), "");
    EXPECT_EQ(Leggi_Dizionario(1), QString(50, 'L'));
    EXPECT_EQ(Leggi_Dizionario(2), "");
    EXPECT_EQ(Leggi_Dizionario(3), "Four");
    EXPECT_EQ(Leggi_Dizionario(4), "");
}

TEST_F(Dictionary, AMissingDictionaryIsLoggedAndEnglishServesInstead)
{
    // Cleared first, so the text read below comes from this load and not from an earlier one.
    Azzera_Dizionario();
    Impostazioni().strDizionario = "Fransh.dic";
    Carica_Dizionario();
    EXPECT_FALSE(QFile::exists(folder.programFolder() + "/Fransh.dic")) << "nothing is created";
    EXPECT_EQ(Leggi_Dizionario(11), "Customers");
    EXPECT_TRUE(LogErrori().contains("Kest.Carica_Dizionario")) << LogErrori().toStdString();

    Impostazioni().strDizionario = "Dati";  // a folder, not a file
    Carica_Dizionario();
    EXPECT_EQ(Leggi_Dizionario(11), "Customers");
}

// A copy is its owner's alone, whatever mode the shipped file has.
TEST_F(Dictionary, ShippedDictionariesAreCopiedWhereMissingOnly)
{
    const QString spediti = folder.root() + "/spediti";
    ASSERT_TRUE(QDir().mkpath(spediti));
    ASSERT_TRUE(QFile::copy(testsupport::buildDir() + "/English.dic", spediti + "/English.dic"));
    // A plain QFile::copy carries the permissions along, so the read bits for group and others set
    // here would turn up in the copy if nothing removed them.
    ASSERT_TRUE(QFile::setPermissions(spediti + "/English.dic", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile::remove(folder.programFolder() + "/English.dic");
    folder.writeFile("Italian.dic", "mine");
    Copia_Dizionari(spediti);
    EXPECT_TRUE(QFile::exists(folder.programFolder() + "/English.dic"));
    // The User bits describe the access of whoever runs the test and repeat the owner's, so they
    // are masked out before comparing.
    EXPECT_EQ(QFile::permissions(folder.programFolder() + "/English.dic") & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    QFile it(folder.programFolder() + "/Italian.dic");
    ASSERT_TRUE(it.open(QIODevice::ReadOnly));
    EXPECT_EQ(it.readAll(), "mine");
}

TEST_F(Dictionary, ShippedTextsFitTheRecord)
{
    for (const char* nome : {"English.dic", "Italian.dic"}) {
        // Without clearing, a text missing from Italian.dic would be covered by the English one
        // loaded in the pass before.
        Azzera_Dizionario();
        ASSERT_TRUE(Carica_Dizionario_File(QLatin1String(nome)));
        for (int id : {1, 7, 10, 17, 22, 107, 204, 441, 529, 578, 579})
            EXPECT_FALSE(Leggi_Dizionario(id).trimmed().isEmpty()) << nome << " " << id;
    }
}

TEST_F(Dictionary, ChooserOffersOnlyTheShippedLanguages)
{
    {
        FrmLingua f;
        // Positions 0 and 2 of kLingue are Italian.dic and English.dic. The test asks isHidden
        // because the window is never shown, and isVisible would be false for all the options.
        for (int i = 0; i < 11; ++i) EXPECT_EQ(f.OptL[i]->isHidden(), i != 0 && i != 2) << kLingue[i].file;
        EXPECT_EQ(f.ImageLingua[1]->isHidden(), true);
    }
    // An empty file is enough, since the chooser goes by the file's presence and not its content.
    // It has to exist before the next FrmLingua is built.
    QFile fr(folder.programFolder() + "/Fransh.dic");
    ASSERT_TRUE(fr.open(QIODevice::WriteOnly));
    fr.close();
    FrmLingua f;
    EXPECT_FALSE(f.OptL[1]->isHidden()) << "a dictionary put in the program folder is offered";
}

// A screen reader picks a language with any action the option offers: OK follows as it does after a click.
TEST_F(Dictionary, AnAccessibilityActionOnALanguageEnablesOkAsAClickDoes)
{
    QStringList azioni;
    {
        FrmLingua f;
        azioni = QAccessible::queryAccessibleInterface(f.OptL[0])->actionInterface()->actionNames();
    }
    for (const QString& azione : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        // An option need not offer both actions. The last expectation of the test makes sure that
        // at least one was there, so the loop cannot pass by skipping both.
        if (!azioni.contains(azione)) continue;
        FrmLingua f;
        QAccessible::queryAccessibleInterface(f.OptL[0])->actionInterface()->doAction(azione);
        // The action may take effect only once events are processed, so the check is repeated
        // while the event loop runs.
        QTRY_VERIFY2(f.OptL[0]->isChecked(), qPrintable(azione));
        EXPECT_TRUE(f.Command1->isEnabled()) << azione.toStdString();
        f.Command1->click();
        EXPECT_EQ(f.strScelta, "Italian.dic") << azione.toStdString();
    }
    EXPECT_TRUE(azioni.contains(QAccessibleActionInterface::pressAction()) ||
                azioni.contains(QAccessibleActionInterface::toggleAction()));
}

TEST_F(Dictionary, ChooserNeedsAPickBeforeOkAndStoresTheFileName)
{
    QFile fr(folder.programFolder() + "/Fransh.dic");
    ASSERT_TRUE(fr.open(QIODevice::WriteOnly));
    fr.close();
    FrmLingua f;
    EXPECT_FALSE(f.Command1->isEnabled());
    for (QRadioButton* o : f.OptL) EXPECT_FALSE(o->isChecked());
    EXPECT_EQ(f.OptL[1]->text(), QString::fromUtf8("Fran\u00e7ais"));
    EXPECT_EQ(f.Command2->text(), "Exit");
    // Qt ignores click() on a disabled button, so the dialog is not accepted and its result stays
    // 0.
    f.Command1->click();
    EXPECT_EQ(f.result(), 0) << "OK without a pick does nothing";
    f.OptL[1]->click();
    EXPECT_TRUE(f.Command1->isEnabled());
    f.Command1->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.strScelta, "Fransh.dic");

    const char* attesi[] = {"Italian.dic", "Fransh.dic", "English.dic", "Espanol.dic", "Sweden.dic", "Portugal.dic",
                            "Finland.dic", "Deutsch.dic", "Cestina.dic", "Romaneste.dic", "Polski.dic"};
    // Options and files are tied by position alone: OptL[1] gives kLingue[1], "Fransh.dic".
    // Reordering the table would store another language than the one picked.
    for (int i = 0; i < 11; ++i) EXPECT_STREQ(kLingue[i].file, attesi[i]);

    // Closing it any other way is leaving it.
    RispostaDialogo r;
    r.dialogo = "FrmLingua";
    // A language is picked before the dialog is rejected, to show that the pick does not leak out:
    // Scegli returns an empty name.
    r.prima = [](QDialog& d) {
        d.findChild<QRadioButton*>("OptL_0")->click();
        d.reject();
    };
    Accoda_Risposta(r);
    EXPECT_EQ(FrmLingua::Scegli(), "");
}

TEST_F(Dictionary, AnIncompleteDictionaryIsRefusedAndTheShippedOneServes)
{
    QStringList pieno;
    for (int i = 0; i <= 940; ++i) pieno << QStringLiteral("p%1").arg(i);
    QStringList senzaChiudi = pieno;
    // One empty text among 941 is enough to have the file refused, here number 9.
    senzaChiudi[9].clear();
    Scrivi_Dic(folder.programFolder() + "/Whole.dic", pieno);
    Scrivi_Dic(folder.programFolder() + "/NoClose.dic", senzaChiudi);
    Scrivi_Dic(folder.programFolder() + "/Short.dic", pieno.mid(0, 200));  // without 204 and later
    QFile::copy(folder.programFolder() + "/Whole.dic", folder.programFolder() + "/Truncated.dic");
    // One byte less than a single 52-byte record.
    QFile::resize(folder.programFolder() + "/Truncated.dic", 51);
    QFile::copy(folder.programFolder() + "/Whole.dic", folder.programFolder() + "/Ragged.dic");
    // 600 whole records and 7 bytes over, 31207 in all. A size that is no multiple of 52 is
    // refused even though the records before the tail are intact.
    QFile::resize(folder.programFolder() + "/Ragged.dic", 52 * 600 + 7);
    folder.writeFile("Empty.dic", "");

    Impostazioni().strDizionario = "Whole.dic";
    Carica_Dizionario();
    EXPECT_EQ(Leggi_Dizionario(9), "p9") << "a whole dictionary is taken";
    EXPECT_EQ(LogErrori(), "");
    for (const char* nome : {"Truncated.dic", "Ragged.dic", "Empty.dic", "NoClose.dic", "Short.dic"}) {
        // Otherwise "p9" from Whole.dic, or the English texts of the pass before, would still be
        // in memory.
        Azzera_Dizionario();
        Impostazioni().strDizionario = QLatin1String(nome);
        Carica_Dizionario();
        EXPECT_EQ(Leggi_Dizionario(9), "Close") << nome << ": the shipped English texts, never a blank";
        EXPECT_EQ(Leggi_Dizionario(11), "Customers") << nome;
        EXPECT_TRUE(LogErrori().contains(QStringLiteral("Kest.Carica_Dizionario\t53 dictionary %1/%2 refused")
                                              .arg(folder.programFolder(), QLatin1String(nome))))
            << LogErrori().toStdString();
    }
}
