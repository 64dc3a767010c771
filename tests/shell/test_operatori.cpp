// Operator codes, the operator table, the log-in check and the operator-parameter object.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "operators/CodiceOperatore.h"
#include "operators/FrmAcces.h"
#include "operators/FrmPrimoOperatore.h"
#include "support/DiscoPieno.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

using Codes = AmbienteShell;

// Every row asks for a 32-byte key, which is 64 hex characters. The counts 1 and 2 also pin the
// chaining of one iteration into the next, since any slip there changes the second value.
TEST_F(Codes, Pbkdf2KnownVectors)
{
    const struct {
        int iterazioni;
        const char* hex;
    } casi[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : casi) EXPECT_EQ(Pbkdf2_Sha256("password", "salt", c.iterazioni, 32).toHex(), c.hex);
    // Forty bytes are more than the 32 that one SHA-256 result gives, so this case also covers a
    // second block that is computed and cut to its first 8 bytes. The password and the salt are
    // longer here too.
    EXPECT_EQ(Pbkdf2_Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40).toHex(),
              "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
}

// Stored forms cannot be compared as text, because hashing one code twice gives two different
// strings. A check has to go through Verifica_Codice, which finds all it needs in the stored form
// itself.
TEST_F(Codes, StoredFormIsSaltedAndOnlyTheRightCodeMatches)
{
    const QString a = Hash_Codice("123456");
    const QString b = Hash_Codice("123456");
    EXPECT_NE(a, b) << "a salt of its own";
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$50$"));
    EXPECT_FALSE(a.contains("123456"));
    EXPECT_TRUE(Verifica_Codice("123456", a));
    EXPECT_TRUE(Verifica_Codice("123456", b));
    // The wrong codes differ in one digit, fall one character short, run one over, are empty or
    // hold letters, so neither a prefix nor a longer text passes for the right code.
    for (const char* altro : {"123457", "12345", "1234567", "", "ABCDEF"}) EXPECT_FALSE(Verifica_Codice(altro, a)) << altro;
    EXPECT_FALSE(Verifica_Codice("abcdef", Hash_Codice("ABCDEF"))) << "codes compare exactly";
    // A damaged stored form must answer false and not throw. The list holds a null string, the
    // bare code, the shifted code, a second field that is not a number, a far too large number in
    // front of otherwise good fields, and a form that lost its last four characters. In the fifth,
    // section('$', 2) keeps everything after the second '$', so the number is the only thing
    // wrong.
    for (const QString& guasto : {QString(), QString("123456"), Codifica_Testo("123456"), QString("pbkdf2-sha256$x$AA==$AA=="),
                                  QString("pbkdf2-sha256$999999999$") + a.section('$', 2), a.left(a.size() - 4)})
        EXPECT_FALSE(Verifica_Codice("123456", guasto)) << guasto.toStdString();
}

TEST_F(Codes, TextShiftRoundTripsAndRefusesWhatItCannotShift)
{
    // The round trip covers the empty string, '$' and '|' as separators, an accented letter
    // outside ASCII, and '~', the last printable ASCII character.
    for (const QString& t : {QString(), QString("Backup.$$$"), QString::fromUtf8("Anagraf.mdb|Città"), QString("~ZZ")})
        EXPECT_EQ(Decodifica_Testo(Codifica_Testo(t)), t);
    // The shift gives one character for each character, so a text keeps its length.
    EXPECT_EQ(Codifica_Testo("AB").size(), 2);
    EXPECT_NE(Codifica_Testo("AB"), "AB");
    // The two ends of the range are refused with an exception instead of wrapping round: 0xFF
    // cannot be encoded and 0x01 cannot be decoded.
    EXPECT_THROW(Codifica_Testo(QString(QChar(0xFF))), platform::PlatformError);
    EXPECT_THROW(Decodifica_Testo(QString(QChar(0x01))), platform::PlatformError);
}

// Adds the databases to the shell environment. The Codes tests above need none, as they only work
// on strings.
class Operators : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
    }
};

// The list of installations ends with one empty slot, so it has one element more than there are
// Dorvo installations: 1 element for none, 3 for two.
TEST_F(Operators, TheObjectLoadsTheDorvoInstallationsInCodeOrder)
{
    Crea_ParamOper();
    EXPECT_EQ(Operatori().aCentraliDorvo, QStringList{QString()});
    EXPECT_EQ(objParamOper().Elementi(), 1);
    // The numbers go in out of order and mixed with other families. Only 5 and 12 may appear,
    // sorted and padded to eight digits; 7 and 100 belong to Kest and Pask.
    AggiungiImpianto(12, "Dorvmaxim");
    AggiungiImpianto(5, "Dorvmini");
    AggiungiImpianto(7, "Kest");
    AggiungiImpianto(100, "Pask");
    // The list is read when the object is created, so the object has to be created again after
    // installations are added.
    Crea_ParamOper();
    EXPECT_EQ(Operatori().aCentraliDorvo, (QStringList{"00000005", "00000012", QString()}));
    EXPECT_EQ(objParamOper().Elementi(), 3);
    EXPECT_EQ(objParamOper().strCentAss(0), "");
    // A sector entry is a text of exactly eight characters. It starts as eight spaces, "7" is
    // filled up with spaces on the right, and "1234567890" is cut to "12345678". The installation
    // entry beside it starts empty.
    EXPECT_EQ(objParamOper().strSectAss(0), "        ");
    objParamOper().strSectAss(1, "7");
    EXPECT_EQ(objParamOper().strSectAss(1), "7       ");
    objParamOper().strSectAss(1, "1234567890");
    EXPECT_EQ(objParamOper().strSectAss(1), "12345678");
    objParamOper().strCentAss(9, "x");  // out of the bounds: nothing
    EXPECT_EQ(objParamOper().strCentAss(9), "");
}

// AbilMain answers 0 when no operator has the code or the check fails, 1 when the code belongs to
// an operator who is disabled or has level 0, and 2 when the operator is logged in.
TEST_F(Operators, LogInCheck)
{
    AggiungiImpianto(5, "Dorvmini");
    AggiungiImpianto(12, "Dorvmaxim");
    // The object must know both installations before anyone logs in, because the lists of the
    // operator are spread over its slots.
    Crea_ParamOper();
    AggiungiOperatore(1, "Anna", "111111", 2, true, "00000005|........|", "16777215|00004095|");
    AggiungiOperatore(2, "Bruno", "222222", 5, true);  // no lists (null)
    AggiungiOperatore(3, "Carla", "333333", 4, false);
    AggiungiOperatore(4, "Dario", "444444", 0, true);
    // Two operators share this code on purpose; the later check expects the one that was added
    // first.
    AggiungiOperatore(8, "First", "555555", 3, true);
    AggiungiOperatore(9, "Second", "555555", 1, true);
    AggiungiOperatore(6, "Short", "666666", 3, true, "00000005|", "7       |");

    // The typed code travels through the shared field strCodiceLogin, not as an argument. AbilMain
    // overwrites that field, so it has to be set again before every check.
    const auto prova = [](const QString& codice) {
        Operatori().strCodiceLogin = codice;
        return AbilMain();
    };
    EXPECT_EQ(prova("000000"), 0);
    EXPECT_EQ(Operatori().strCodiceLogin, "") << "the typed code is not kept";
    // Five digits of Anna's six-digit code are not enough to match.
    EXPECT_EQ(prova("11111"), 0);
    // Carla is disabled and Dario, next, has level 0. Both codes are right, yet neither logs in,
    // and the operator number below is still 0.
    EXPECT_EQ(prova("333333"), 1);
    EXPECT_EQ(prova("444444"), 1);
    EXPECT_EQ(objParamOper().intNumOper, 0);

    EXPECT_EQ(prova("111111"), 2);
    // A reference to the shared object, so the checks after each later log-in see the new operator
    // through the same name.
    const c_ParamOper& o = objParamOper();
    EXPECT_EQ(o.strNome, "Anna");
    EXPECT_EQ(o.intLivello, 2);
    EXPECT_EQ(o.intNumOper, 1);
    EXPECT_TRUE(o.booAbilitato);
    EXPECT_TRUE(Verifica_Codice("111111", o.strLogin));
    // After a log-in the shared field holds the stored form of the code and no longer the digits
    // that were typed.
    EXPECT_EQ(Operatori().strCodiceLogin, o.strLogin);
    EXPECT_TRUE(Operatori().booInstallatore);
    // The text is split at '|' with one entry for each slot: "00000005|........|" puts "00000005"
    // in slot 0 and the dots in slot 1. The sector list is split the same way.
    EXPECT_EQ(o.strCentAss(0), "00000005");
    EXPECT_EQ(o.strCentAss(1), "........");
    EXPECT_EQ(o.strSectAss(0), "16777215");
    EXPECT_EQ(o.strSectAss(1), "00004095");

    EXPECT_EQ(prova("222222"), 2);
    EXPECT_EQ(o.strNome, "Bruno");
    EXPECT_FALSE(Operatori().booInstallatore);
    // Null lists become dots in the slots, so nothing of Anna's assignments is left for Bruno.
    EXPECT_EQ(o.strCentAss(0), "........");
    EXPECT_EQ(o.strSectAss(1), "........");

    EXPECT_EQ(prova("555555"), 2);
    EXPECT_EQ(o.strNome, "First") << "the first row found wins";

    EXPECT_EQ(prova("666666"), 2);
    // "00000005|" has one entry for two installations. Slot 1 must not keep a value from an
    // operator who logged in before.
    EXPECT_EQ(o.strCentAss(1), "") << "a short list leaves the missing slot empty";
    EXPECT_EQ(o.strSectAss(0), "7       ");

    // A failed check answers 0, is logged and changes nothing in the object.
    {
        // The inner scope closes this connection before AbilMain opens the database. Renaming the
        // table leaves the file in place but makes the read of the operators fail.
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("ALTER TABLE Operator RENAME TO Operatori_vecchi");
    }
    EXPECT_EQ(prova("111111"), 0);
    EXPECT_EQ(o.strNome, "Short");
    EXPECT_TRUE(LogErrori().contains("\tKest.AbilMain\t")) << LogErrori().toStdString();
}

// The upgrade has two cases. When the list columns are missing, they are added and filled for the
// real operators; when they exist, their contents are left alone.
TEST_F(Operators, ListColumnsAreAddedToAnOlderTableOnly)
{
    AggiungiImpianto(5, "Dorvmini");
    AggiungiImpianto(12, "Dorvmaxim");
    Crea_ParamOper();
    const QString percorso = Percorso_Dati(kDbAnagraf);
    {
        platform::db::Database db(percorso);
        // The table is built again without ListaCentrali, ListaSettori and CentraleAss, to stand
        // for the older layout.
        db.execute("DROP TABLE Operator");
        db.execute("CREATE TABLE Operator (IdRiga INTEGER PRIMARY KEY, ID INTEGER, Nome TEXT, Login TEXT, Livello INTEGER, Abilitato INTEGER)");
        db.execute("INSERT INTO Operator (ID, Nome) VALUES (-1, '?\?\?'), (1, 'Zeno'), (0, 'Anna')");
    }
    Crea_CampiOperatori();
    {
        platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
        platform::db::Recordset rs = db.openTable("Operator");
        EXPECT_EQ(rs.text("ListaCentrali"), "") << "placeholder row";
        EXPECT_FALSE(rs.boolean("CentraleAss"));
        // The loop starts with a moveNext to step over the placeholder row, which was checked just
        // above.
        for (rs.moveNext(); !rs.eof(); rs.moveNext()) {
            // Each real operator is given all Dorvo installations with a sector entry for each.
            // Two installations give two entries, and every entry is closed by '|', the last one
            // included.
            EXPECT_EQ(rs.text("ListaCentrali"), "00000005|00000012|");
            EXPECT_EQ(rs.text("ListaSettori"), "16777215|16777215|");
            EXPECT_TRUE(rs.boolean("CentraleAss"));
        }
    }
    // With the lists there, only a missing CentraleAss is added and no row changes.
    {
        platform::db::Database db(percorso);
        // Copying selected columns and renaming the copy leaves a table that has the lists but no
        // CentraleAss.
        db.execute("CREATE TABLE O2 AS SELECT IdRiga, ID, Nome, ListaCentrali, ListaSettori FROM Operator");
        db.execute("DROP TABLE Operator");
        db.execute("ALTER TABLE O2 RENAME TO Operator");
        // One list is changed by hand so that a second filling would show: it would bring back
        // "00000005|00000012|".
        db.execute("UPDATE Operator SET ListaCentrali = '........|00000012|' WHERE ID = 1");
    }
    Crea_CampiOperatori();
    platform::db::Database db(percorso, platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT ListaCentrali FROM Operator WHERE ID = 1").toString(), "........|00000012|");
    // The new column holds 0 in all three rows, the placeholder included. In the first case the
    // real operators got true, because their lists were filled in the same pass.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Operator WHERE CentraleAss = 0").toInt(), 3);
    EXPECT_EQ(LogErrori(), "");
}

TEST_F(Operators, ListBoxesOfTheDorvoInstallations)
{
    AggiungiImpianto(12, "Dorvmaxim");
    AggiungiImpianto(5, "Dorvmini");
    Crea_ParamOper();
    QListWidget lista;
    // The box shows every Dorvo installation in number order, and the list only decides which rows
    // are selected. The dots in first place leave 00000005 unselected.
    Riempi_CentraliOperatore(&lista, "........|00000012|");
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.item(0)->text(), "00000005");
    EXPECT_FALSE(lista.item(0)->isSelected());
    EXPECT_TRUE(lista.item(1)->isSelected());
    // Filling the box again replaces the earlier selection: row 1 was selected before and must not
    // be now. The list is also one entry short, which counts as not assigned.
    Riempi_CentraliOperatore(&lista, "00000005|");
    EXPECT_TRUE(lista.item(0)->isSelected());
    EXPECT_FALSE(lista.item(1)->isSelected());
    Riempi_CentraliTutte(&lista);
    EXPECT_EQ(lista.selectedItems().size(), 2);
}

TEST_F(Operators, CodeDialogOkOnlyWithACodeAndExitGivesNothing)
{
    FrmAcces d;
    EXPECT_FALSE(d.cmdOK->isEnabled());
    EXPECT_EQ(d.TxtCodice->maxLength(), 6);
    EXPECT_EQ(d.TxtCodice->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.Label1->text(), Leggi_Dizionario(2));
    // Wide enough for its caption in the title bar, beside the bar's own icon and buttons.
    d.show();
    // The width is measured in bold, in which the same caption takes more room than in the normal
    // weight.
    QFont grassetto = d.font();
    grassetto.setBold(true);
    EXPECT_GE(d.width(), QFontMetrics(grassetto).horizontalAdvance(d.windowTitle()) + FrmAcces::kMargineTitolo);
    // With a maximum of six characters, "12345678" leaves "123456" in the box.
    d.TxtCodice->insert("12345678");
    EXPECT_EQ(d.TxtCodice->text(), "123456");
    EXPECT_TRUE(d.cmdOK->isEnabled());
    // The exit button also clears the box, so a caller that reads the text after a refusal finds
    // no code.
    d.Cmdexit->click();
    EXPECT_EQ(d.TxtCodice->text(), "");
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
}

// The keys of a dialog: Return presses its default button (OK, once the code is whole), Escape its cancel.
TEST_F(Operators, TheFirstOperatorDialogTakesReturnAndEscape)
{
    Crea_ParamOper();
    {
        // The block ends the first dialog before the second is made, so each key is tried on a
        // fresh window.
        FrmPrimoOperatore d;
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_0"), "654321");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_1"), "654321");
        // The focus is still in the second code box: Return has to reach OK from there without a
        // click.
        QTest::keyClick(d.findChild<QLineEdit*>("txtPassword_1"), Qt::Key_Return);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_TRUE(Esiste_Operatore());
    }
    FrmPrimoOperatore d;
    d.show();
    QTest::keyClick(d.findChild<QLineEdit*>("txtPassword_0"), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
}

// A full disk at the first operator's save is said as such; the dialog stays for another try.
TEST_F(Operators, AFullDiskAtTheFirstOperatorsSaveIsSaid)
{
    Crea_ParamOper();
    FrmPrimoOperatore d;
    d.show();
    {
        // The saves to this table fail as on a full disk while this object lives. The block bounds
        // it, so the second try further down finds room again.
        testsupport::DiscoPieno pieno(Percorso_Dati(kDbAnagraf), "Operator");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_0"), "654321");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_1"), "654321");
        QTest::mouseClick(d.findChild<QPushButton*>("CmdOkNo_0"), Qt::LeftButton);
        EXPECT_EQ(d.findChild<QLabel*>("PMessaggi")->text(), Leggi_Dizionario(513).trimmed());
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_FALSE(Esiste_Operatore());
    // Nothing is typed again here. The codes are still in the boxes after the failed save, and one
    // more press of OK is enough.
    QTest::mouseClick(d.findChild<QPushButton*>("CmdOkNo_0"), Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(Esiste_Operatore());
}

TEST_F(Operators, FirstOperatorIsAskedTwiceAndStoredAsOperatorZero)
{
    AggiungiImpianto(5, "Dorvmini");
    Crea_ParamOper();
    // Starts as false, so the true expected below must have been set by Esiste_Operatore.
    bool letto = false;
    EXPECT_FALSE(Esiste_Operatore(&letto));
    EXPECT_TRUE(letto);

    QString messaggi;
    const auto annota = [&messaggi](QDialog& d) { messaggi += d.findChild<QLabel*>("PMessaggi")->text() + "|"; };
    // Each try queues two answers. The first fills the boxes and presses the button; the second
    // presses nothing and only notes the message that the try left on the dialog.
    const auto tenta = [&](const QString& a, const QString& b, const char* pulsante) {
        RispostaDialogo r;
        r.dialogo = "FrmPrimoOperatore";
        // The codes are captured by value because this function runs later, inside Chiedi, when
        // tenta has already returned and its arguments are gone.
        r.prima = [a, b](QDialog& d) {
            d.findChild<QLineEdit*>("txtPassword_0")->setText(a);
            d.findChild<QLineEdit*>("txtPassword_1")->setText(b);
        };
        r.pulsante = QLatin1String(pulsante);
        Accoda_Risposta(r);
        RispostaDialogo nota;
        nota.dialogo = "FrmPrimoOperatore";
        nota.prima = annota;
        Accoda_Risposta(nota);
    };
    const int beep = platform::sys::beepCount();
    RispostaDialogo prima;
    prima.dialogo = "FrmPrimoOperatore";
    prima.prima = [&annota](QDialog& d) {  // before any try: how long the code must be, under a title
        EXPECT_EQ(d.windowTitle(), Leggi_Dizionario(133).trimmed()) << "a title, not a prompt";
        annota(d);
    };
    // The whole sequence is queued before Chiedi is called, since Chiedi returns only when the
    // dialog has ended.
    Accoda_Risposta(prima);
    tenta("12345", "123456", "CmdOkNo_0");
    tenta("123456", "123457", "CmdOkNo_0");
    tenta("123456", "12345", "CmdOkNo_0");  // OK stays disabled with 5 characters in the second box
    tenta("654321", "654321", "CmdOkNo_0");
    EXPECT_TRUE(FrmPrimoOperatore::Chiedi());
    Svuota_Risposte();  // the note after the accepted try has no dialog left to read
    const QString diversi = Leggi_Dizionario(testiShell::kCodiciDiversi);
    // Four notes are expected: before any try, after the code of five characters, after the two
    // different codes, and after the press on the disabled OK. That last press does nothing, so
    // the message before it is still there.
    EXPECT_EQ(messaggi, Leggi_Dizionario(226) + "|" + Leggi_Dizionario(226) + "|" + diversi + "|" + diversi + "|");
    EXPECT_EQ(diversi, "The two codes differ") << "in the language of the screen";
    EXPECT_EQ(platform::sys::beepCount() - beep, 8);

    EXPECT_TRUE(Esiste_Operatore());
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    // The filter leaves out the placeholder row with ID -1, so the count of one is the new
    // operator alone.
    platform::db::Recordset rs = db.openTable("Operator", "ID <> -1");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer("ID"), 0);
    EXPECT_EQ(rs.integer("Livello"), 1);
    EXPECT_TRUE(rs.boolean("Abilitato"));
    EXPECT_TRUE(Verifica_Codice("654321", rs.text("Login")));
    EXPECT_EQ(rs.text("ListaCentrali"), "00000005|");
    EXPECT_EQ(rs.text("ListaSettori"), "16777215|");
    EXPECT_FALSE(Crea_PrimoOperatore("Again", "111111")) << "only into an empty table";

    // The second button gives up the dialog, and Chiedi reports that with false.
    Accoda_Pulsante("FrmPrimoOperatore", "CmdOkNo_1");
    EXPECT_FALSE(FrmPrimoOperatore::Chiedi());
}
