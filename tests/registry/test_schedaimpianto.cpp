// The installation card and the parts of its transfers that need no panel: node lists, progress bar,
// configuration replies, passwords and numbers, the callback-number filter, display, save and menus.

#include "Ambiente.h"

#include "codecs/StatoCodec.h"
#include "codecs/comm/CodecComm.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/Callback.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/lirnu/ConfigLirnu.h"
#include "link/Corsa.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/Chiamata.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FrmCallbackTipoB.h"
#include "registry/FrmInstColl.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Descrittore.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "support/Schermate.h"

#include <cmath>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using platform::db::Database;

namespace {

// The same installation is the integer 42 in SQL rows and this zero-padded, eight-digit text in
// paths, in the selection and on the card. A change to one form has to be made to the other
// throughout the tests.
const QString kCodiceScheda = QStringLiteral("00000042");

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped literal gives
// shorter data instead of an error. Where a test writes two adjacent literals, the compiler joins
// them first; the split only sets the closing checksum apart for the reader.
QByteArray H(const char* hex) { return QByteArray::fromHex(hex); }

// Customer 7 exists for every test built on this fixture, but the installation does not: a test
// that needs one calls Impianto with the model it wants, and the tests of pure functions do
// without it.
class SchedaImpianto : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }
    // Adds registry row 42 for customer 7, with any extra column values from altri, then creates
    // its database and selects it. The ASSERT leaves only this helper when it fails: the failure
    // is recorded, but the calling test goes on.
    void Impianto(const QString& modello, const QVariantMap& altri = {})
    {
        AggiungiImpianto(42, modello, 7, altri);
        CreaDatabase(42, modello);
        ASSERT_TRUE(Seleziona_Impianto(kCodiceScheda, modello, QStringLiteral("Rossi"), QStringLiteral("7")));
    }
    // Works on the installation's own database, not on the registry. The connection lives for one
    // statement, so no handle of the test is open when the code under test later reads or replaces
    // the file.
    void Esegui(const QString& sql, const QVariantList& p = {})
    {
        Database db(Percorso_Impianto(kCodiceScheda));
        db.execute(sql, p);
    }
    // Writes the same default counts for a keypad or a reader as for a concentrator, so a test
    // that gets the kinds right from these rows can only have taken them from the node number.
    void Nodo(int linea, int nodo, int ingressi = 8, int uscite = 6)
    {
        Esegui(QStringLiteral("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (?,?,?,?,'1.0')"),
               {linea, nodo, ingressi, uscite});
    }
    QString Db() const { return Percorso_Impianto(kCodiceScheda); }
};

TEST_F(SchedaImpianto, NodeListsFollowNodoIOPerLineInNodeOrder)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    // Inserted out of order on purpose: the list must come back as 0, 3, 7, which insertion order
    // would not give.
    for (int n : {7, 0, 3}) Nodo(2, n);
    Nodo(1, 17);
    Nodo(1, 16);
    Nodo(1, 24);  // a reader: in no list
    Nodo(3, 33);  // a partialiser: in no list
    ASSERT_TRUE(CatturaNodiDb(kCodiceScheda));
    const auto& n = NodiDorvo(Stato_Selezione());
    EXPECT_EQ(n.aNumConc[2], 3);
    EXPECT_EQ((std::vector<int>{n.aConcSer[2][0], n.aConcSer[2][1], n.aConcSer[2][2]}), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(n.aNumConc[1], 0);
    EXPECT_EQ(n.aNumConc[3], 0);
    EXPECT_EQ(n.aNumTast[1], 2);
    EXPECT_EQ(n.aTastSer[1][0], 16);
    EXPECT_EQ(n.aNumTast[3], 0);
}

TEST_F(SchedaImpianto, ProgressBarFillsByTicksAndWeight)
{
    int v = 0;
    // One tick adds about 10000 / 6 = 1666.67. The bar holds whole numbers, so each tick may be
    // off by up to one, and the tolerance below is therefore the number of ticks.
    for (int i = 0; i < 6; ++i) v = Avanza_Progress(v, 10000, 6, 1.0);
    EXPECT_NEAR(v, 10000, 6);
    EXPECT_EQ(Avanza_Progress(v, 10000, 6, 1.0), 10000) << "a tick past the end leaves the bar full";
    v = 0;
    // With weight 0.5 a full run of ticks covers half the bar: 22 steps of about 227.27 end near
    // 5000. The second run starts from there and brings it near 10000, so two transfers can share
    // one bar.
    for (int i = 0; i < 22; ++i) v = Avanza_Progress(v, 10000, 22, 0.5);
    EXPECT_NEAR(v, 5000, 22);
    for (int i = 0; i < 22; ++i) v = Avanza_Progress(v, 10000, 22, 0.5);
    EXPECT_NEAR(v, 10000, 22);
    EXPECT_EQ(Avanza_Progress(0, 10000, 6, 0.0), Avanza_Progress(0, 10000, 6, 1.0)) << "an unset weight counts as 1";
    EXPECT_EQ(Imposta_ProgressBar(12000, 10000, 0.5, 1.0), 12000) << "a bar past its maximum is left alone";
}

TEST_F(SchedaImpianto, DorvoConfigurationReplyIsReadRecordByRecord)
{
    QString errore;
    const auto c = Leggi_ConfigDorvo(H("01902301011011000000A3"), &errore);
    ASSERT_TRUE(c) << errore.toStdString();
    ASSERT_EQ(c->concentratori.size(), 1u);
    EXPECT_EQ(c->concentratori[0].seriale, 1);
    EXPECT_EQ(c->concentratori[0].nodo, 0);
    EXPECT_EQ(c->concentratori[0].ingressi, 8);
    EXPECT_EQ(c->concentratori[0].uscite, 6);
    ASSERT_EQ(c->tastiere.size(), 1u);
    EXPECT_EQ(c->tastiere[0].nodo, 16);
    EXPECT_EQ(c->checksum, 163);
    EXPECT_EQ(c->perLinea[1][0], 1);
    EXPECT_EQ(c->perLinea[1][1], 1);
    // The checksum is unsigned: a high byte of 128 or more is an ordinary value.
    EXPECT_EQ(Leggi_ConfigDorvo(H("0000000000" "9C40"))->checksum, 40000);
    // Each refused reply breaks one rule, and perche names it in the failure text.
    struct Caso { const char* hex; const char* perche; };
    // In the first case the count says two concentrators, but after 90 23 only one byte is left.
    // In the second the keypad record 05 10 00 is complete, and its line number alone is out of
    // range. The third cannot hold the counts and a two-byte checksum.
    for (const Caso& k : {Caso{"02902301", "concentrator records beyond the end"}, Caso{"000105100000000000", "keypad on line 5"},
                          Caso{"0000", "too short"}})
        EXPECT_FALSE(Leggi_ConfigDorvo(H(k.hex))) << k.perche;
}

class ConfigurazioneDorvo : public SchedaImpianto {
protected:
    void SetUp() override
    {
        SchedaImpianto::SetUp();
        Impianto(QStringLiteral("Dorvmaxim"));
        Nodo(1, 0);
        Nodo(1, 16);
        Esegui(QStringLiteral("UPDATE Configurazione SET CRC = 163 WHERE Seriale = 0"));
        Esegui(QStringLiteral("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Codici, Descrizione) "
                              "VALUES (1, 0, 1, 3, 1, 12, 'Porta')"));
    }
    // A snapshot of the bus as line/node/inputs/version. It is sorted by the query, so two
    // snapshots can be compared whatever the order of the rows in the file. A node without an
    // input count gives an empty part, as in "1/16//1.1".
    QStringList Nodi()
    {
        Database db(Db(), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Nodo_IO ORDER BY Seriale, Nodo")); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4").arg(rs.text("Seriale"), rs.text("Nodo"), rs.text("Num_Ingressi"), rs.text("Versione"));
        return out;
    }
    int caricamenti = 0;
    std::function<void()> carica(bool riesce)
    {
        return [this, riesce] {
            ++caricamenti;
            EXPECT_TRUE(Sessione().booRilettura) << "the rebuild's upload asks nothing";
            Sessione_Scrittura().booRilettura = false;
            StatoSequenza().booErroreCarico = !riesce;
        };
    }
};

TEST_F(ConfigurazioneDorvo, MatchingPanelChangesNothing)
{
    // Nodes and checksum both agree with the fixture. An upload that succeeds is passed all the
    // same, so that an unwanted call would be counted.
    UpConfig(Selezione().strCodiceImp, H("01902301011011000000A3"), carica(true));
    EXPECT_EQ(caricamenti, 0);
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
}

TEST_F(ConfigurazioneDorvo, DeclinedRebuildFailsTheConnectionAndKeepsTheDatabase)
{
    const QStringList prima = Nodi();
    // The answer has to be queued before UpConfig is called, because the question opens and is
    // answered inside that call. Command2 is the refusal, Command1 the consent.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    // A4 hex is 164 against the stored 163: the nodes are the same, and the checksum alone is
    // enough to raise the question.
    UpConfig(Selezione().strCodiceImp, H("01902301011011000000A4"), carica(true));
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_EQ(caricamenti, 0);
    EXPECT_EQ(Nodi(), prima);
}

TEST_F(ConfigurazioneDorvo, FailedRebuildUploadLeavesTheDatabaseAsItWas)
{
    const QStringList prima = Nodi();
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    // One more keypad than the database holds.
    UpConfig(Selezione().strCodiceImp, H("019023020110110112110000" "00A3"), carica(false));
    // The reply keeps the stored checksum, 00 A3 = 163, and differs only by a second keypad, node
    // 12 hex = 18. That the upload ran at all shows that the nodes are compared as well as the
    // checksum.
    EXPECT_EQ(caricamenti, 1);
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_EQ(Nodi(), prima) << "the bus description is not left wiped";
    // The zone and the checksum must return together with the nodes. An old bus with a new
    // checksum would look equal to the panel at the next connection, and the difference would go
    // unnoticed.
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Zone WHERE Seriale = 1"), 1);
    EXPECT_EQ(Conta(Db(), "SELECT CRC FROM Configurazione WHERE Seriale = 0"), 163);
    // The copy made for the restore must be gone once it has been used, also after a failed
    // upload.
    EXPECT_FALSE(QFile::exists(Percorso_Dati(kCodiceScheda + ".ricostruzione")));
}

TEST_F(ConfigurazioneDorvo, ARestoreThatCannotCopyNeverLeavesTheDatabaseMissing)
{
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    const QString sicurezza = Percorso_Dati(kCodiceScheda + ".ricostruzione");
    UpConfig(Selezione().strCodiceImp, H("019023020110110112110000" "00A3"), [&] {
        // The saved copy cannot be read back: the restore fails, and the database must still be there.
        QFile::remove(sicurezza);
        // A directory now stands under the name of the saved copy, so it can be found but not read
        // as a file.
        QDir().mkpath(sicurezza);
        // Reporting the upload as failed is what makes UpConfig turn to the copy that has just
        // been spoilt.
        StatoSequenza().booErroreCarico = true;
    });
    EXPECT_TRUE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(Database::isDatabaseFile(Db())) << "replaced in one step or not at all";
    // The rows are counted as well as the file type: a file newly made in place of the database
    // would pass the check above but hold no rows.
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Configurazione"), 4);
    EXPECT_TRUE(LogErrori().contains("FrmAnImpianto.UpConfig"));
    // The directory was made by the test, and rmdir removes it only if it is empty.
    QDir().rmdir(sicurezza);
}

TEST_F(ConfigurazioneDorvo, ConsentedRebuildStoresThePanelConfiguration)
{
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    UpConfig(Selezione().strCodiceImp, H("029023641A010110110102199A00" "9C40"), carica(true));
    EXPECT_EQ(caricamenti, 1);
    EXPECT_FALSE(StatoSequenza().booErroreCarico) << LogErrori().toStdString();
    EXPECT_EQ(Nodi(), (QStringList{"0/0/8/1.4", "1/0/8/2.3", "1/16//1.1", "2/4/4/1.10", "2/25//9.10"}));
    EXPECT_EQ(Conta(Db(), "SELECT CRC FROM Configurazione WHERE Seriale = 0"), 40000);
    EXPECT_EQ(Conta(Db(), "SELECT Concentratori FROM Configurazione WHERE Seriale = 0"), 2);
    EXPECT_EQ(Conta(Db(), "SELECT Concentratori + 10 * Tastiere + 100 * Lettori FROM Configurazione WHERE Seriale = 2"), 101);
    EXPECT_EQ(Conta(Db(), "SELECT COUNT(*) FROM Zone WHERE Seriale > 0"), 0) << "bus zones come from the upload";
    EXPECT_EQ(NodiDorvo(Stato_Selezione()).aNumConc[2], 1) << "the node lists follow the rebuilt bus";
    // An unsigned checksum stored is found equal at the next connection.
    UpConfig(Selezione().strCodiceImp, H("029023641A010110110102199A00" "9C40"), carica(true));
    // Still one upload. Read as a signed 16-bit number, 9C40 would be -25536, would never equal
    // the stored 40000, and every connection would ask for a rebuild.
    EXPECT_EQ(caricamenti, 1);
}

TEST_F(SchedaImpianto, PasswordsFollowTheFamily)
{
    // The Dorvo password is text, so the expected value is not passed through H. Each digit takes
    // two characters: "123" is filled with zeros on the right to 010203000000, and 00012345
    // becomes 0000000102030405.
    EXPECT_EQ(Password_Accesso(famDorvo, "Dorvmini", "123", "00012345"), QByteArray("010203000000" "0000000102030405"));
    // The Lirnu password is binary, with two digits to a byte. A four-digit Tuvio code is filled
    // up to three bytes with FF; the six digits of the next case fill them exactly.
    EXPECT_EQ(Password_Accesso(famLirnu, "Tuvio", "1234", "00012345"), H("1234FF00012345"));
    EXPECT_EQ(Password_Accesso(famLirnu, "Lirni", "123456", "00012345"), H("12345600012345"));
    EXPECT_FALSE(Password_Accesso(famLirnu, "Lirni", "1234", "00012345")) << "Lirnu codes are six characters";
    EXPECT_FALSE(Password_Accesso(famKest, "Kest", "1234567", "00012345")) << "at most six digits";
    // A letter inside the code and an empty code are both refused with no value. They are not
    // shortened or filled up, so the caller must test the result before using it.
    EXPECT_FALSE(Password_Accesso(famDorvo, "Dorvmini", "12A4", "00012345"));
    EXPECT_FALSE(Password_Accesso(famDorvo, "Dorvmini", "", "00012345"));
    for (const char* ok : {"0123456789", "*31#0,W5P", "+39 0", "T1"})
        EXPECT_TRUE(Numero_Componibile(QString::fromLatin1(ok)) || QString(ok).contains(' ')) << ok;
    // In a modem's dial command a semicolon or a carriage return ends the number, and what follows
    // could be taken as a further command. These are refused, as are an empty number and a space.
    for (const char* no : {"012;ATZ", "0123\r", "ATH", "", "12 34"})
        EXPECT_FALSE(Numero_Componibile(QString::fromLatin1(no))) << no;
}

TEST_F(SchedaImpianto, CallbackNumberKeyFilter)
{
    // An expected 0 is the null character, by which the filter says that the key is dropped.
    struct Caso { char tasto; int famiglia; char atteso; };
    // The two families accept different sets. Lirnu takes star, hash and the letter b, raised to
    // B, but no comma; Pask takes the comma but not the star. Character 8 is backspace and has to
    // pass, or the user could not correct the number.
    for (const Caso& k : {Caso{'b', famLirnu, 'B'}, Caso{'d', famLirnu, 0}, Caso{',', famLirnu, 0}, Caso{' ', famLirnu, 0},
                          Caso{'*', famLirnu, '*'}, Caso{'#', famLirnu, '#'}, Caso{'7', famLirnu, '7'},
                          Caso{',', famPask, ','}, Caso{'*', famPask, 0}, Caso{'a', famPask, 0}, Caso{8, famPask, 8}})
        EXPECT_EQ(FrmCallbackTipoB::Filtra_Tasto(QChar(k.tasto), k.famiglia), QChar(k.atteso)) << k.tasto << " " << k.famiglia;
}

TEST_F(SchedaImpianto, LirnuConfigurationSetsPanelFlags)
{
    Impianto(QStringLiteral("Lirni"));
    {
        Database db(Db());
        // The presence of these two addresses is set beforehand to agree with the reply below, so
        // the first call finds no difference to ask about.
        db.execute(QStringLiteral("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo IN ('00', '20')"));
    }
    int versioni = 0;
    // The first function runs when the user declines the question, so here its mere call fails the
    // test. The second is counted and must run once.
    UpConfLirnu(H("8080050001210001"), Selezione().strCodiceImp, Selezione().strTipoCentrale, [] { ADD_FAILURE() << "no question"; }, [&] { ++versioni; });
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
    EXPECT_TRUE(StatoCodec().booImpInserito);
    // The bytes 01 21 are shown by their hex digits, so the result is 1.21 and not 1.33, which 21
    // hex would give as a decimal number.
    EXPECT_EQ(Valore(Db(), "SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V'").toString(), "1.21");
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intVersioneNota, 1);
    EXPECT_EQ(StatoCallback(Stato_Selezione()).intCallbackTipoA, 1);
    EXPECT_EQ(StatoCallback(Stato_Selezione()).intCallbackTipoB, 0);
    EXPECT_EQ(versioni, 1);
    // Byte 2 differs in bit 3: the question; declining it ends the session (the caller's part).
    int rifiuti = 0;
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    // This reply has only three bytes, and the last function is empty: a declined session must
    // reach neither the version nor a call through that function.
    UpConfLirnu(H("808800"), Selezione().strCodiceImp, Selezione().strTipoCentrale, [&] { ++rifiuti; }, {});
    EXPECT_EQ(rifiuti, 1);
    // The second part of the version is padded to two digits, which keeps 1.05 apart from 1.5.
    EXPECT_EQ(Testo_VersioneLirnu(1, 5), "1.05");
}

// ---- the card

class Scheda : public SchedaImpianto {
protected:
    // Returns null if the window did not open or is of another class. The EXPECT only records
    // this, so each caller has to assert the pointer before using it.
    FrmAnImpianto* Apri_Scheda()
    {
        auto* f = qobject_cast<FrmAnImpianto*>(Apri(QStringLiteral("FrmAnImpianto")));
        EXPECT_NE(f, nullptr);
        return f;
    }
};

// The callback option is shown only on the cards of the families that offer it.
class CallbackScheda : public Scheda, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(CallbackScheda, ShowsOnlyWhereItIsOffered)
{
    Impianto(QString::fromLatin1(GetParam().first));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    // isVisible is true only if the widget and all its parents are shown, so the "true" case also
    // needs the card itself to be on screen.
    EXPECT_EQ(f->chkCallback->isVisible(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Scheda, CallbackScheda,
                         ::testing::Values(std::pair<const char*, bool>{"Kest", false},
                                           std::pair<const char*, bool>{"Dorvmini", false},
                                           std::pair<const char*, bool>{"Pask", true}),
                         [](const auto& i) { return std::string(i.param.first); });

TEST_F(Scheda, ShowsTheRegistryRowWithTheAccessCodeMasked)
{
    AggiungiOperatore(3, QStringLiteral("Bruno"));
    // The access code is stored enciphered, and the installation number and the column name go
    // into the enciphering. Both must match the row, here "42" and CodInstalla.
    Impianto(QStringLiteral("Dorvmini"), {{"TelefonoImp1", "0123"}, {"Squilli", 15}, {"SaltoSegreteria", 1},
                                          {"ID_Installatore", 3}, {"UpTotale", "2006-12-14 09:05:00"},
                                          {"DataInst", "2006-11-30 00:00:00"},
                                          {"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")}});
    // Selecting the installation may already have filled the code. Clearing it here means that the
    // stored form checked at the end was put there by the card.
    Selezione().strCodAccesso.clear();
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    // Each date as its Part writes it: the installation date as its field takes it, the stamp with slashes.
    EXPECT_EQ(f->TxtInstallato->text(), "30-11-2006");
    EXPECT_EQ(f->TxtTel1->text(), "0123");
    EXPECT_EQ(f->LbltempoA->text(), "15");
    // The waiting time is kept twice, as the caption's text and as a number, and loading the row
    // has to set both.
    EXPECT_EQ(f->intTempoAttesa, 15);
    EXPECT_EQ(f->LblInstallatore->text(), "Bruno");
    EXPECT_EQ(f->LblUCD->text(), "14/12/2006     09:05");
    // Both checks are needed: an empty field would pass the second one without showing that a code
    // exists.
    EXPECT_FALSE(f->LblCodGest->text().isEmpty());
    EXPECT_FALSE(f->LblCodGest->text().contains("123456"));
    // Every caption has its value: the line options their text, the Time caption the clock beside it.
    for (QRadioButton* o : {f->OptTel1G, f->OptTel2G, f->OptSerialeG}) EXPECT_FALSE(o->text().isEmpty()) << o->objectName().toStdString();
    const QWidget* ora = f->findChild<QLabel*>("Label13");
    ASSERT_TRUE(ora);
    // Both positions are compared by their top edges: a distance of at most one caption height
    // counts as the same row.
    EXPECT_LT(std::abs(f->LblOraAt->y() - ora->y()), ora->height() + 1) << "the clock stands beside its caption";
    EXPECT_TRUE(CodiceAccesso_Cifrato(Selezione().strCodAccesso)) << "kept in its stored form";
    EXPECT_EQ(LimitiImpianto(Stato_Selezione()).intNumSeriali, 2);
    EXPECT_EQ(LimitiImpianto(Stato_Selezione()).intMaxZone, 64);
    EXPECT_FALSE(LogErrori().contains("123456"));
}

// What the card's Save stores besides its boxes, chosen with the mouse (a box ticked, the waiting time picked,
// the installer picked), is asked for on the way out until it is saved; a box ticked and unticked again, or
// a line chosen (which the settings take at once), asks nothing.
TEST_F(Scheda, TheCardsChoicesAreAskedForUntilTheyAreSaved)
{
    AggiungiOperatore(3, QStringLiteral("Bruno"));
    Impianto(QStringLiteral("Pask"), {{"Squilli", 15}, {"SaltoSegreteria", 1}});
    // Leaves the card through its menu and returns how many question boxes came up. The record is
    // cleared first, so that only this exit is counted. With a null answer nothing is queued, for
    // the exits that should ask nothing.
    const auto esci = [](FrmAnImpianto* f, const char* risposta) {
        Dialoghi_Mostrati().clear();
        if (risposta) Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QLatin1String(risposta));
        f->MnuImpianti->trigger();
        Elabora();
        return Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox"));
    };
    // Clicks the middle of the indicator, whose place the style knows. The box can be wider than
    // its mark and caption, and a click in the empty part would not toggle it.
    const auto casella = [](QCheckBox* c) {
        QStyleOptionButton o;
        o.initFrom(c);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c).center());
    };
    const std::pair<const char*, std::function<void(FrmAnImpianto*)>> scelte[] = {
        {"alarm calls refused", [&](FrmAnImpianto* f) { casella(f->ChkAbilito); }},
        {"the callback asked for", [&](FrmAnImpianto* f) { casella(f->chkCallback); }},
        {"the waiting time picked",
         [](FrmAnImpianto* f) {
             QTest::mouseClick(f->LbltempoA, Qt::LeftButton);
             ASSERT_TRUE(f->LstTempoA->isVisible());
             // The fourth entry of the list is 20, which is the value looked for in the registry
             // at the end of the test.
             QListWidgetItem* venti = f->LstTempoA->item(3);
             // The list's viewport receives the mouse, and visualItemRect gives coordinates in
             // that viewport, so the click goes there and not to the list widget.
             QTest::mouseClick(f->LstTempoA->viewport(), Qt::LeftButton, {}, f->LstTempoA->visualItemRect(venti).center());
         }},
        {"the installer picked",
         [](FrmAnImpianto* f) {
             // The function runs while the installer window is open and before CmdConferma is
             // pressed. It looks for the row by the operator number kept in the item's data, since
             // the position of a name in the list may change.
             Accoda_Risposta({"FrmInstColl", "CmdConferma", {}, {}, [](QDialog& d) {
                 auto& p = static_cast<FrmInstColl&>(d);
                 for (int r = 0; r < p.LstInstColl->count(); ++r)
                     if (p.LstInstColl->item(r)->data(Qt::UserRole).toString() == QLatin1String("3")) {
                         p.LstInstColl->setCurrentRow(r);
                         // setCurrentRow does not emit itemClicked, so the signal is sent by hand
                         // for the window to take the row as chosen.
                         emit p.LstInstColl->itemClicked(p.LstInstColl->item(r));
                     }
             }});
             QTest::mouseClick(f->LblInstallatore, Qt::LeftButton);
         }},
    };
    // Each round opens the card afresh, on a row that already holds the choices saved by the
    // rounds before.
    for (const auto& [nome, scelta] : scelte) {
        SCOPED_TRACE(nome);
        FrmAnImpianto* f = Apri_Scheda();
        ASSERT_TRUE(f);
        const QStringList prima{QString::number(f->ChkAbilito->isChecked()), QString::number(f->chkCallback->isChecked()),
                                f->LbltempoA->text(), f->LblInstallatore->text()};
        scelta(f);
        const QStringList dopo{QString::number(f->ChkAbilito->isChecked()), QString::number(f->chkCallback->isChecked()),
                               f->LbltempoA->text(), f->LblInstallatore->text()};
        // Makes sure that the click really changed the card. Otherwise a choice that never reached
        // its control would be mistaken for one that the exit failed to ask about.
        ASSERT_NE(dopo, prima) << "the card shows the choice";
        EXPECT_EQ(esci(f, "Command2"), 1);
        ASSERT_EQ(Finestra_Attiva(), f) << "No stays";
        f->CmdSalva->click();
        // Saving has to report success before the second exit is tried; only then does the absence
        // of a question mean something.
        ASSERT_EQ(Messaggio(), Leggi_Dizionario(430));
        EXPECT_EQ(esci(f, nullptr), 0) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_NE(Finestra_Attiva(), f);
    }
    const QString reg = Percorso_Dati(kDbAnagraf);
    EXPECT_EQ(Valore(reg, "SELECT Squilli FROM Impianti WHERE CodiceImp = 42").toInt(), 20);
    EXPECT_EQ(Valore(reg, "SELECT ID_Installatore FROM Impianti WHERE CodiceImp = 42").toInt(), 3);

    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    casella(f->ChkAbilito);
    casella(f->ChkAbilito);
    // Takes whichever option is not selected at the moment, so that the click is a real change of
    // line.
    QTest::mouseClick(f->OptSerialeG->isChecked() ? f->OptTel1G : f->OptSerialeG, Qt::LeftButton);
    EXPECT_EQ(esci(f, nullptr), 0) << Dialoghi_Mostrati().join(' ').toStdString();
    EXPECT_NE(Finestra_Attiva(), f);
}

// The card reads the limits of each family's installation as the programming windows need them.
TEST_F(Scheda, TheCardSetsTheLimitsOfEachFamily)
{
    struct Caso { QString modello; int seriali, maxZone; bool settori; };
    const Caso casi[] = {{"Kest", 0, 0, false}, {"Dorvmini", 2, 64, true}, {"Dorvmaxim", 3, 256, true}, {"Pask", 1, 64, true}};
    int codice = 50;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello.toStdString());
        ++codice;
        // The first pass works on 51 and therefore "00000051": the number goes into the registry
        // and the padded text into the path and the selection.
        const QString otto = QString::number(codice).rightJustified(8, '0');
        AggiungiImpianto(codice, c.modello, 7);
        CreaDatabase(codice, c.modello);
        {
            Database db(Percorso_Impianto(otto));
            // Distinct values, 12 and 5, show which column each limit was read from. Kest is left
            // out, and for it both limits are expected to be 0.
            if (c.settori) db.execute("UPDATE Centrale SET Max_Settori = 12, Lim_Settori = 5");
        }
        // The limits are shared state that outlives a card. Without clearing them, the values of
        // the previous family could satisfy the checks of the next one.
        LimitiImpianto(Stato_Selezione()).reset();
        StatoArchivi(Stato_Selezione()).intMaxSettori = 0;
        ASSERT_TRUE(Seleziona_Impianto(otto, c.modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        ASSERT_TRUE(Apri_Scheda());
        const auto& l = LimitiImpianto(Stato_Selezione());
        EXPECT_EQ(l.intNumZone, Conta(Percorso_Impianto(otto), "SELECT COUNT(*) FROM Zone"));
        // Guards the comparison above, which would also hold if the table were empty and nothing
        // had been read.
        EXPECT_GT(l.intNumZone, 0);
        EXPECT_EQ(l.intNumSeriali, c.seriali);
        EXPECT_EQ(l.intMaxZone, c.maxZone);
        // The column holds 5 for the Dorvo models too, but only Pask takes its limit from there,
        // so for the others it must remain 0.
        EXPECT_EQ(l.intLimSettori, c.modello == "Pask" ? 5 : 0);
        EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, c.settori ? 12 : 0);
        Chiudi_Finestre();
        Elabora();
    }
}

// A card whose installation database cannot be read (damaged or missing) says at once that its programming
// could not be read; an intact one shows its usual status.
TEST_F(Scheda, ADamagedInstallationSaysItsProgrammingCouldNotBeRead)
{
    enum class Stato { Intatto, Danneggiato, Mancante };
    struct Caso { QString modello; Stato stato; };
    const Caso casi[] = {{"Kest", Stato::Intatto}, {"Kest", Stato::Danneggiato}, {"Dorvmini", Stato::Mancante},
                         {"Pask", Stato::Danneggiato}};
    int codice = 60;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello.toStdString() + " " + std::to_string(int(c.stato)));
        // Each case gets a number and a file of its own, starting at 61, so a database damaged in
        // one round cannot affect the next.
        const QString otto = QString::number(++codice).rightJustified(8, '0');
        AggiungiImpianto(codice, c.modello, 7);
        CreaDatabase(codice, c.modello);
        if (c.stato == Stato::Mancante) ASSERT_TRUE(QFile::remove(Percorso_Impianto(otto)));
        if (c.stato == Stato::Danneggiato) {
            // The file object is local to this block: it is closed, and its content written out,
            // before the card opens the database.
            QFile f(Percorso_Impianto(otto));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        }
        ASSERT_TRUE(Seleziona_Impianto(otto, c.modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        FrmAnImpianto* f = Apri_Scheda();
        ASSERT_TRUE(f);
        // Text 437 is the usual status and 393 the one for programming that could not be read. A
        // missing file and a damaged one must give the same message.
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(c.stato == Stato::Intatto ? 437 : 393));
        EXPECT_EQ(f->LblCodice->text(), otto) << "the card shows its installation all the same";
        if (c.stato == Stato::Danneggiato) testsupport::Schermata(f, "FrmAnImpianto-" + c.modello + "-danneggiato");
        Chiudi_Finestre();
        Elabora();
    }
}

// Without a code the card, which has no field for it, says where it is entered.
TEST_F(Scheda, AnInstallationWithoutAccessCodeSaysWhereItIsEntered)
{
    Impianto(QStringLiteral("Dorvmini"));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    // The end of the field is built from two dictionary texts, "199 > 524", as a path through the
    // menus. It is compared only at the end, since other text may stand before it.
    EXPECT_TRUE(f->LblCodGest->text().endsWith(Leggi_Dizionario(199).trimmed() + " > " + Leggi_Dizionario(524).trimmed()))
        << f->LblCodGest->text().toStdString();
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    // The call is refused with the same message, 105, that
    // CallRefusesBadNumbersAndCodesBeforeDialling expects once the stored code is NULL.
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(105));
}

TEST_F(Scheda, LevelsGateSaveDeleteAndTheInstallerFields)
{
    Impianto(QStringLiteral("Kest"));
    // The rights do not simply shrink as the level number grows: level 4 sees the installer fields
    // but may not save, while level 5 may save but does not see them. Each level therefore has its
    // own row.
    struct Caso { int livello; bool salva, elimina, campi; };
    for (const Caso& k : {Caso{1, true, true, true}, Caso{3, true, false, true}, Caso{4, false, false, true},
                          Caso{5, true, false, false}, Caso{6, false, false, false}}) {
        // The level is set before the card is opened, and the card is opened again for each level,
        // because the checks concern the state in which it opens.
        Accedi(k.livello);
        FrmAnImpianto* f = Apri_Scheda();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->CmdSalva->isEnabled(), k.salva) << k.livello;
        EXPECT_EQ(f->CmdElimina->isEnabled(), k.elimina) << k.livello;
        // isVisibleTo asks whether the field would show if the card did, so the result does not
        // depend on the window itself being on screen.
        EXPECT_EQ(f->TxtInstallato->isVisibleTo(f), k.campi) << k.livello;
        EXPECT_EQ(f->TxtTel1->isEnabled(), k.campi) << k.livello;
    }
}

// The card follows the line's state while it is on screen: in session for its own installation the transfer
// menu and the call's end, for another one no call; a link reset gives back the line choice and the call,
// and the callback option to the levels that may ask for it.
TEST_F(Scheda, TheCardFollowsTheSession)
{
    Impianto(QStringLiteral("Pask"));
    Accedi(2);
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->LblCodice->text(), kCodiceScheda);
    // Switched off by hand, so that finding it enabled at the end can only be the work of the link
    // reset.
    f->chkCallback->setEnabled(false);
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = kCodiceScheda;
    // Writing the session fields alone does not touch the card: this call makes it follow them,
    // and it has to come after each change of state.
    Aggiorna_StatoLinea();
    EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_FALSE(f->OptSerialeG->isEnabled());
    EXPECT_TRUE(f->CmdChiama->isEnabled());
    // One button serves both purposes and is told apart by its caption: text 9 during the card's
    // own session, text 89 when it can place a call.
    EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(9));
    // The line is still in session, but with another installation, so this card may neither call
    // nor end that call.
    Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00000001");
    Aggiorna_StatoLinea();
    EXPECT_FALSE(f->CmdChiama->isEnabled());
    Sessione_Scrittura().reset();
    Aggiorna_StatoLinea();
    EXPECT_TRUE(f->OptSerialeG->isEnabled());
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_TRUE(f->CmdChiama->isEnabled());
    EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(89));
    EXPECT_TRUE(f->chkCallback->isEnabled());
}

// Delete: the installation's rows in the registry and the archives go together or not at all, and its files
// only once the rows are gone.
TEST_F(Scheda, DeleteRemovesTheRowsTogetherOrNothing)
{
    Impianto(QStringLiteral("Kest"));
    const QString anagraf = Percorso_Dati(kDbAnagraf), eventi = Percorso_Dati(kDbEventi);
    const auto esegui = [](const QString& db, const QString& sql) { Database(db).execute(sql); };
    esegui(anagraf, QStringLiteral("INSERT INTO Interventi (CodiceImp, ID_Operatore) VALUES (42, -1)"));
    esegui(Percorso_Dati(kDbOperaz), QStringLiteral("INSERT INTO Sistema (CodiceImpianto, Parametro) VALUES (42, 74)"));
    esegui(Percorso_Dati(kDbAllarmi), QStringLiteral("INSERT INTO Allarmi (CodiceImpianto, Allarme) VALUES (42, 19)"));
    esegui(eventi, QStringLiteral("INSERT INTO Eventi (CodiceImpianto, Tipo) VALUES (42, 1)"));
    // Counts what is left of installation 42 in five tables spread over four databases. Parametro
    // 72 is left out because the deletion logs itself in the same Sistema table, and its own entry
    // would otherwise count as a row left behind.
    const auto righe = [&] {
        return Conta(anagraf, QStringLiteral("SELECT count(*) FROM Impianti WHERE CodiceImp = 42")) +
               Conta(anagraf, QStringLiteral("SELECT count(*) FROM Interventi WHERE CodiceImp = 42")) +
               Conta(Percorso_Dati(kDbOperaz),
                     QStringLiteral("SELECT count(*) FROM Sistema WHERE CodiceImpianto = 42 AND Parametro <> 72")) +
               Conta(Percorso_Dati(kDbAllarmi), QStringLiteral("SELECT count(*) FROM Allarmi WHERE CodiceImpianto = 42")) +
               Conta(eventi, QStringLiteral("SELECT count(*) FROM Eventi WHERE CodiceImpianto = 42"));
    };
    // One row in each of the five tables. Without this check a failed insert would make the later
    // "all or nothing" counts meaningless.
    ASSERT_EQ(righe(), 5);
    Accedi(1);

    // The event archive cannot be written: nothing of the installation goes, files included.
    const QString copia = eventi + QStringLiteral(".copia");
    // The intact archive is put aside first, as the rows in it have to be counted again after the
    // failed attempt.
    ASSERT_TRUE(QFile::copy(eventi, copia));
    {
        QFile f(eventi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdElimina->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(861));
    EXPECT_TRUE(QFile::exists(Db())) << "the database stays while its rows do";
    // QFile::rename does not overwrite, so the damaged file has to be removed before the copy can
    // take its name. The rows can be counted only now, because the count reads this archive too.
    ASSERT_TRUE(QFile::remove(eventi) && QFile::rename(copia, eventi));
    EXPECT_EQ(righe(), 5);
    // A deletion that did not happen must leave no entry in the operations log either.
    EXPECT_FALSE(RigheLog().contains("72/32/7/42"));

    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdElimina->click();
    EXPECT_EQ(righe(), 0);
    EXPECT_FALSE(QFile::exists(Db()));
    EXPECT_FALSE(QFile::exists(Percorso_Storico(kCodiceScheda)));
    EXPECT_TRUE(RigheLog().contains("72/32/7/42"));
    // The deleted installation was also the selected one, so the selection is emptied and no other
    // window can open on it.
    EXPECT_TRUE(Selezione().strCodiceImp.isEmpty());
}

// A new installation whose save failed after the question keeps its menus closed: nothing opens on it.
TEST_F(Scheda, AMenuOfANewInstallationStaysClosedWhenItsSaveFails)
{
    Impianto(QStringLiteral("Kest"));
    Accedi(1);
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    f->show();
    NuovoImpianto_Creato();
    f->TxtInstallato->setText(QStringLiteral("31/13/2020"));  // no date: the save refuses it
    auto* menu = f->findChild<QMenu*>(QStringLiteral("MnuDatiI"));
    ASSERT_TRUE(menu);
    // Command1 agrees to save. The save then runs, refuses the date and so leaves the menu without
    // an installation to work on.
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    menu->popup(f->mapToGlobal(QPoint(10, 10)));
    // The menu is closed while events are handled, so its state is read only after they have run.
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(NuovoImpianto().booImpSalvato);
    EXPECT_EQ(Finestra_Attiva(), f) << "the card stays with what it could not save";
    // Does nothing if the card has already closed the menu. If the check above failed, it keeps an
    // open popup from catching the input of later tests.
    menu->hide();
}

TEST_F(Scheda, SaveEditsTheRowAndKeepsAnEmptiedDate)
{
    Impianto(QStringLiteral("Dorvmini"), {{"DataInst", "2006-12-14 00:00:00"}});
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    // An emptied date box means "leave it as it is": the stored 14-12-2006 must survive, while the
    // other date and the second number are written by the same save.
    f->TxtInstallato->clear();
    f->TxtCollaudato->setText("03-02-2007");
    f->TxtTel2->setText("555");
    f->CmdSalva_Click();
    const QString reg = Percorso_Dati(kDbAnagraf);
    EXPECT_EQ(Valore(reg, "SELECT DataInst FROM Impianti WHERE CodiceImp = 42").toDateTime().date(), QDate(2006, 12, 14));
    EXPECT_EQ(Valore(reg, "SELECT DataColl FROM Impianti WHERE CodiceImp = 42").toDateTime().date(), QDate(2007, 2, 3));
    EXPECT_EQ(Valore(reg, "SELECT TelefonoImp2 FROM Impianti WHERE CodiceImp = 42").toString(), "555");
    EXPECT_EQ(Valore(reg, "SELECT Squilli FROM Impianti WHERE CodiceImp = 42").toInt(), 0);
    EXPECT_TRUE(QFile::exists(Percorso_Storico(kCodiceScheda)));
    // The entry ends with the customer, 7, and the installation, 42. It begins with 74 for a save,
    // where a deletion writes 72.
    EXPECT_TRUE(RigheLog().contains("74/32/7/42")) << RigheLog().join(",").toStdString();
    // A date box that holds no date saves nothing.
    f->TxtCollaudato->setText("31-02-2007");
    f->CmdSalva_Click();
    // 31 February is refused as a whole and not moved on to March: the date from the first save is
    // still there.
    EXPECT_EQ(Valore(reg, "SELECT DataColl FROM Impianti WHERE CodiceImp = 42").toDateTime().date(), QDate(2007, 2, 3));
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(160));
}

// The card saves, prints and deletes the installation it shows, even when another is chosen while it waits
// (its print chooser, its question: an alarm list or a customer's installations choose so).
TEST_F(Scheda, SavePrintAndDeleteAreForTheInstallationTheCardShows)
{
    Impianto(QStringLiteral("Dorvmini"), {{"IndirizzoImp", "Via Verdi 3"}});
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Kest"), 8, {{"IndirizzoImp", "Via Neri 9"}});
    CreaDatabase(43, QStringLiteral("Kest"));
    // Selects installation 43 while the card goes on showing 42. It is called at three moments:
    // before the save, during the print chooser and during the delete question.
    const auto altra = [] {
        ASSERT_TRUE(Seleziona_Impianto("00000043", QStringLiteral("Kest"), QStringLiteral("Bianchi"), QStringLiteral("8")));
    };
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    const QString reg = Percorso_Dati(kDbAnagraf);
    // Joins address, model and customer into one text, so that a save mixing the box's address
    // with the model or customer of the selected installation would show at once.
    const auto riga = [&](int codice) {
        return Valore(reg, "SELECT IndirizzoImp || '/' || Centrale || '/' || ID_Cliente FROM Impianti WHERE CodiceImp = ?",
                      {codice}).toString();
    };
    altra();
    f->TxtIndirizzo->setText("Via Gialli 5");
    QTest::mouseClick(f->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(430));
    // Only the address changes. Dorvmini and customer 7 stay, although the selection now names
    // Kest and customer 8.
    EXPECT_EQ(riga(42), "Via Gialli 5/Dorvmini/7");
    EXPECT_EQ(riga(43), "Via Neri 9/Kest/8");
    EXPECT_EQ(RigheLog(), QStringList({"74/32/7/42"}));

    const QString testo = Testo_StampaPdf("scheda.pdf", [&] { f->MnuStampaA->trigger(); }, altra);
    EXPECT_TRUE(testo.contains(kCodiceScheda) && testo.contains("Rossi") && testo.contains("Via Gialli 5")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("00000043") || testo.contains("Bianchi")) << testo.toStdString();

    // The function switches the selection while the question is open, after the button was pressed
    // and before the consent is given.
    Accoda_Risposta({"FrmMsgBox", "Command1", {}, {}, [&](QDialog&) { altra(); }});
    QTest::mouseClick(f->CmdElimina, Qt::LeftButton);
    Elabora();
    // group_concat joins all remaining numbers, so the result is 43 only if that row is there and
    // no other one is.
    EXPECT_EQ(Conta(reg, "SELECT group_concat(CodiceImp) FROM Impianti"), 43);
    EXPECT_FALSE(QFile::exists(Percorso_Impianto(kCodiceScheda)));
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00000043")));
    EXPECT_EQ(RigheLog(), QStringList({"72/32/7/42"})) << "its entries went with it, then its deletion";
    EXPECT_EQ(Selezione().strCodiceImp, "00000043") << "the installation chosen meanwhile stays chosen";
}

// The card's configuration sections are read from the installation it prints, even when another is chosen
// while its print chooser waits.
TEST_F(Scheda, TheConfigurationSectionsAreReadFromTheCardsInstallation)
{
    Impianto(QStringLiteral("Kest"));
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Kest"), 8);  // no database of its own: a section read from it fails
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    const QString testo = Testo_StampaPdf("scheda.pdf", [&] { f->MnuStampaA->trigger(); }, [] {
        ASSERT_TRUE(Seleziona_Impianto("00000043", QStringLiteral("Kest"), QStringLiteral("Bianchi"), QStringLiteral("8")));
    });
    // A section's title is printed in capitals. Finding it shows that the sections were reached,
    // without which the next check would prove nothing.
    EXPECT_TRUE(testo.contains(Leggi_Dizionario(186).trimmed().toUpper())) << testo.toStdString();
    EXPECT_FALSE(testo.contains(Leggi_Dizionario(142).trimmed())) << testo.toStdString();
}

TEST_F(Scheda, MenusOfWindowsNotInThisBuildAreDisabled)
{
    Impianto(QStringLiteral("Dorvmaxim"));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    // The part after the underscore is the index of the entry within its menu; a name without one
    // gives index 0, because toInt returns 0 for an empty text.
    for (const char* voce : {"MnuStatoI", "MnuProgCentrale_1", "MnuSeriale2_1", "MnuProg_5", "MnuAgendaI"}) {
        QAction* a = Voce(f, QLatin1String(voce));
        ASSERT_TRUE(a) << voce;
        // The expected state is computed and not written down, so the test holds whichever windows
        // are registered.
        EXPECT_EQ(a->isEnabled(), Finestra_Registrata(f->Destinazione_Voce(
                                      QString(voce).section('_', 0, 0), QString(voce).section('_', 1).toInt())))
            << voce;
        a->trigger();  // never a crash, and the card stays when the window does not exist
        // The triggered entry may have brought up another window. The card is then opened again
        // and f replaced, because the next round looks up its entry on it.
        if (Finestra_Attiva() != f) {
            f = Apri_Scheda();
            ASSERT_TRUE(f);
        }
    }
    // With the third argument true, the call also prepares the window it names: the bus line comes
    // from the 3 in the menu's name and the page from the index.
    EXPECT_EQ(f->Destinazione_Voce("MnuSeriale3", 2, true), "FrmSeriale");
    EXPECT_EQ(LineaBus(), "3");
    EXPECT_EQ(intPagina(), 2);
    EXPECT_TRUE(Voce(f, "MnuElencoIC")->isEnabled()) << "the installations of the customer exist";
}

TEST_F(Scheda, DownloadIsRefusedWithoutRightsSessionOrWhileArmed)
{
    Impianto(QStringLiteral("Dorvmini"));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = kCodiceScheda;
    // The entries are enabled or disabled when the menu opens, so it has to be opened again after
    // every change of state.
    f->Apri_Menu("MnuTrasferimento");
    EXPECT_TRUE(f->MnuScarica->isEnabled());
    // This flag means that the installation is armed. Each obstacle is set alone and taken back
    // before the next, so every refusal has a single cause.
    StatoCodec().booImpInserito = true;
    f->Apri_Menu("MnuTrasferimento");
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    StatoCodec().booImpInserito = false;
    Sessione_Scrittura().booAllarmiRicevuti = true;
    f->Apri_Menu("MnuTrasferimento");
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    Sessione_Scrittura().booAllarmiRicevuti = false;
    Accedi(3);
    f->Apri_Menu("MnuTrasferimento");
    EXPECT_FALSE(f->MnuScarica->isEnabled());
    f->MnuScarica_Click();  // the handler asks again: no question, nothing sent
    EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
    // The session is shared state and would otherwise still be "in line" for whatever runs next.
    Sessione_Scrittura().reset();
}

TEST_F(Scheda, CallRefusesBadNumbersAndCodesBeforeDialling)
{
    // Both the number and the code are unusable from the start. The messages that follow therefore
    // also fix the order of the checks: first the number, then the code.
    Impianto(QStringLiteral("Dorvmini"), {{"TelefonoImp1", "012;ATH"}, {"CodInstalla", *Cifra_CodiceAccesso("12345678", "42", "CodInstalla")}});
    Impostazioni().intTipoLinea = 1;
    Selezione().strCodAccesso = *Cifra_CodiceAccesso("12345678", "42", "CodInstalla");
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    f->CmdChiama_Click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(863));
    f->TxtTel1->setText("0123");
    f->CmdChiama_Click();
    // The number is now good, so the check of the code is reached. Dorvo takes at most six digits.
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(864)) << "eight digits are no Dorvo access code";
    {
        // The block closes the registry before the card reads it again.
        Database db(Percorso_Dati(kDbAnagraf));
        db.execute("UPDATE Impianti SET CodInstalla = NULL WHERE CodiceImp = 42");
    }
    ASSERT_TRUE(f->Visual_Anagraf());  // the card reads its installation's code again
    f->CmdChiama_Click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(105));
    // A refused call must leave neither flag set, or the line would seem taken and later calls
    // would be blocked.
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_FALSE(Sessione().booInLinea);
}

}  // namespace

namespace {

TEST_F(Scheda, PrintedConfigurationMasksTheCodeAndListsTheKestSections)
{
    AggiungiOperatore(3, QStringLiteral("Bruno"));
    Impianto(QStringLiteral("Kest"), {{"ID_Installatore", 3}, {"DataInst", "2006-12-14 00:00:00"}, {"SaltoSegreteria", 1},
                                      {"Squilli", 20}, {"IndirizzoImp", "Via Roma 1"},
                                      {"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")}});
    // The pages are composed from the selection alone, so no card needs to be open.
    const QStringList righe = Righe(FrmAnImpianto::Componi_Configurazione(Selezione(), QStringLiteral("Scheda")));
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("Via Roma 1"));
    EXPECT_FALSE(testo.contains("123456"));
    // The line of a label; a label past column 29 has its ":" and value on the next line.
    const auto riga = [&](int id) {
        // Labels are looked up in the dictionary, so the test does not depend on their wording. If
        // a label is not printed, the result is empty and the comparisons below fail.
        const QString etichetta = Leggi_Dizionario(id).trimmed();
        for (int i = 0; i < righe.size(); ++i)
            if (righe[i].left(29).trimmed() == etichetta) return righe[i];
            else if (righe[i] == etichetta && etichetta.size() >= 29 && i + 1 < righe.size()) return righe[i + 1];
        return QString();
    };
    EXPECT_EQ(riga(42).mid(29), ":Bruno");
    EXPECT_EQ(riga(41).mid(29), ":14-12-2006");
    EXPECT_EQ(riga(109).mid(29, 3), ":X ");
    // The same printed line holds a second value further right: the tick for the answering machine
    // at column 29 and the waiting time, 20, at column 85.
    EXPECT_EQ(riga(109).mid(85), ":20");
    int sezioni = 0;
    // Each title found adds 1, whatever the number of times it is printed, so 12 means that every
    // title in the list is there, indented by 16 spaces and in capitals.
    for (int id : {381, 186, 187, 188, 189, 190, 191, 192, 193, 195, 196, 197})
        sezioni += righe.contains(QString(16, ' ') + Leggi_Dizionario(id).trimmed().toUpper());
    EXPECT_EQ(sezioni, 12);
    // Below installer grade: the remote-surveillance code and no answering-machine line.
    Accedi(5);
    const QString altro = Righe(FrmAnImpianto::Componi_Configurazione(Selezione(), QStringLiteral("Scheda"))).join('\n');
    EXPECT_FALSE(altro.contains(Leggi_Dizionario(109).trimmed()));
    EXPECT_TRUE(altro.contains(Leggi_Dizionario(98).trimmed()));
}

// The callback line of a Lirnu panel of known firmware: only a stored 0 counts as not set.
TEST_F(Scheda, PrintedCallbackLineTakesAnEmptyValueAsSet)
{
    Impianto(QStringLiteral("Lirni"));
    StatoArchivi(Stato_Selezione()).intVersioneNota = 1;
    const auto callback = [] {
        const QString etichetta = Leggi_Dizionario(937).trimmed();
        for (const QString& r : Righe(FrmAnImpianto::Componi_Configurazione(Selezione(), QStringLiteral("Scheda"))))
            if (r.left(29).trimmed() == etichetta) return r.mid(29);
        // A result of its own for a line that is not printed, so that it is not taken for the ":"
        // of an unset option.
        return QStringLiteral("<no line>");
    };
    const QString anagraf = Percorso_Dati(kDbAnagraf);
    // The empty QVariant stores NULL. NULL and 1 both print ":X", and 0 alone prints a bare ":".
    for (const auto& [valore, atteso] : {std::pair{QVariant(), ":X"}, std::pair{QVariant(0), ":"}, std::pair{QVariant(1), ":X"}}) {
        Database(anagraf).execute("UPDATE Impianti SET Controchiamata = ? WHERE CodiceImp = 42", {valore});
        EXPECT_EQ(callback(), QLatin1String(atteso)) << valore.toString().toStdString();
    }
}

TEST_F(Scheda, PrintCancelledPrintsNothing)
{
    Impianto(QStringLiteral("Dorvmini"));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    f->MnuStampaA_Click();
    // The busy flag must be given back when the print is cancelled, otherwise the line would stay
    // reserved.
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_FALSE(LogErrori().contains("MnuStampaA_Click"));
}

TEST_F(Scheda, CallbackNumberWindowSendsOrLeaves)
{
    Impianto(QStringLiteral("Lirni"));
    FrmAnImpianto* f = Apri_Scheda();
    ASSERT_TRUE(f);
    int inviati = 0, fini = 0;
    QString per;
    Comunicatore().ScaricaCallback = [&](const ImpiantoScelto& impianto, bool tipoB) {
        // tipoB counts as 1 or 0, so only requests of type B are added up.
        inviati += tipoB;
        per = impianto.strCodiceImp;
    };
    Comunicatore().FineCallback = [&] { ++fini; };
    // Brings the card to the state it has while the number window is open; sending the number must
    // enable it again.
    f->setEnabled(false);
    auto* numero = new FrmCallbackTipoB(f, f->Impianto());
    numero->show();
    numero->cmdCallback_Click();
    EXPECT_EQ(inviati, 0) << "an empty number sends nothing";
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(23).trimmed());
    EXPECT_EQ(numero->txtCallback->maxLength(), 23);
    QTest::keyClicks(numero->txtCallback, "12b*d,");
    // The Lirnu filter at work on real keys: b becomes B, while d and the comma are dropped.
    EXPECT_EQ(numero->txtCallback->text(), "12B*");
    numero->cmdCallback_Click();
    EXPECT_EQ(inviati, 1);
    EXPECT_EQ(per, f->Impianto().strCodiceImp);  // for the card's installation
    EXPECT_EQ(StatoComm().strNumCallback, "12B*");
    EXPECT_TRUE(f->isEnabled());
    auto* altro = new FrmCallbackTipoB(f, f->Impianto());
    altro->show();
    // Leaving without sending takes the other way out: the session is ended through FineCallback,
    // and no second request is sent.
    altro->cmdEsciCallback_Click();
    EXPECT_EQ(fini, 1);
    Elabora();
    // The two functions above hold references to this test's local variables, so they have to be
    // removed before it returns.
    Comunicatore().reset();
}

// The card's request once a call is up: the families that offer the option take its kind from the connected
// panel's flags (type A first) and send it, or end the session, through the communicator table.
TEST_F(SchedaImpianto, CallbackRequestFollowsThePanelFlagsWhereItIsOffered)
{
    // The bool parameter serves as the index: element 0 counts requests of type A, element 1 those
    // of type B.
    int inviati[2] = {0, 0}, fini = 0;
    Comunicatore().ScaricaCallback = [&](const ImpiantoScelto&, bool tipoB) { ++inviati[tipoB]; };
    Comunicatore().FineCallback = [&] { ++fini; };
    struct Caso {
        qint16 a, b;
        TipoCallback tipo;
    };
    // The last case sets both flags and expects A, which fixes the precedence.
    const Caso casi[] = {{0, 0, TipoCallback::Nessuno}, {1, 0, TipoCallback::A}, {0, 1, TipoCallback::B}, {1, 1, TipoCallback::A}};
    const char* const offerto[] = {"Lirni", "Pask", "Pasq"};
    for (const char* modello : offerto) {
        const CallbackFamiglia& c = Descrittore_Famiglia(Famiglia_Modello(modello)).registro.callback;
        // A family that offers the option must provide all three functions, since they are called
        // below without a further check.
        ASSERT_TRUE(c.tipo && c.scarica && c.fine) << modello;
        for (const Caso& k : casi) {
            StatoCallback(Stato_Selezione()).intCallbackTipoA = k.a;
            StatoCallback(Stato_Selezione()).intCallbackTipoB = k.b;
            EXPECT_EQ(c.tipo(Selezione()), k.tipo) << modello << " A " << k.a << " B " << k.b;
        }
        c.scarica(ImpiantoScelto(), false);
        c.scarica(ImpiantoScelto(), true);
        c.fine();
    }
    // Three families, each asked once for either type and ended once. A family that bypassed the
    // communicator table would leave the counts short.
    EXPECT_EQ(inviati[0], 3);
    EXPECT_EQ(inviati[1], 3);
    EXPECT_EQ(fini, 3);
    for (const char* modello : {"Kest", "Dorvmini"})
        EXPECT_FALSE(Descrittore_Famiglia(Famiglia_Modello(modello)).registro.callback.tipo) << modello;
    // The flags still hold the last case, with both set, and are cleared so that they do not pass
    // to another test.
    StatoCallback(Stato_Selezione()).reset();
    Comunicatore().reset();
}

}  // namespace
