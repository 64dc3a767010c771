// The access-code key in a backup set: wrapped under a passphrase typed at the backup, opened by it at a
// restore elsewhere, and never in the clear in the set or in the safety copy.
#include "Ambiente.h"

#include "archive/ChiaveInsieme.h"
#include "archive/FrmSistema.h"
#include "archive/InsiemeBackup.h"
#include "archive/Ripristino.h"
#include "archive/SfogliaCartelle.h"
#include "common/Dizionario.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "shell/Dialoghi.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Thirty-two distinct bytes, the same length SetUp demands of the machine's own key file.
const QByteArray kChiave = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// A file that cannot be opened and an empty one both come back as an empty array, so a caller that
// needs the content checks it, as SetUp does with the size.
QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of a folder that hold `chiave` as bytes, hex or base64.
QStringList fileConChiave(const QString& cartella, const QByteArray& chiave)
{
    // The names found are returned rather than a yes or no, so a failed comparison with an empty
    // list prints which files hold the key. An empty `chiave` would match every file, since
    // contains() is true for an empty array.
    QStringList trovati;
    // The listing covers the folder's own level and does not go down into subfolders.
    for (const QString& f : QDir(cartella).entryList(QDir::Files)) {
        const QByteArray b = leggiFile(cartella + "/" + f);
        // A 32-byte key is 64 characters in hex and 44 in base64, the last one "=". Without the
        // padding it is 43, and that form would be missed by a search for the padded text alone.
        if (b.contains(chiave) || b.contains(chiave.toHex()) || b.contains(chiave.toBase64()) ||
            b.contains(chiave.toBase64(QByteArray::OmitTrailingEquals)))
            trovati << f;
    }
    return trovati;
}

}  // namespace

TEST(ChiaveAvvolta, OpensWithItsPassphraseAloneAtTheFullCost)
{
    // The cost can be changed at run time and is shared by the tests of this process, so the
    // default is confirmed before anything is wrapped.
    ASSERT_EQ(Costo_Avvolgimento(), kCostoAvvolgimento);
    const QByteArray avvolta = Avvolgi_Chiave(kChiave, "correct horse");
    EXPECT_FALSE(avvolta.contains(kChiave) || avvolta.contains(kChiave.toHex()) || avvolta.contains(kChiave.toBase64()));
    EXPECT_EQ(Svolgi_Chiave(avvolta, "correct horse"), std::optional<QByteArray>(kChiave));
    EXPECT_EQ(Svolgi_Chiave(avvolta, "correct hors"), std::nullopt);
    // The print can be read from the wrapped text without a passphrase, and it equals the print
    // taken from the key itself.
    EXPECT_EQ(Impronta_DiAvvolta(avvolta), Impronta_Chiave(kChiave));
}

// Every field is bound: an altered one, or a cost beyond what a set may ask, opens to nothing.
TEST(ChiaveAvvolta, AnAlteredFileOpensToNothing)
{
    // The lower cost covers just the two wraps. It is put back before the first ASSERT, because an
    // ASSERT that fails leaves the test at once and would hand the lowered cost to the tests after
    // it.
    Imposta_CostoAvvolgimento(10);
    const QByteArray avvolta = Avvolgi_Chiave(kChiave, "correct horse");
    const QByteArray ancora = Avvolgi_Chiave(kChiave, "correct horse");
    Imposta_CostoAvvolgimento(kCostoAvvolgimento);
    ASSERT_TRUE(Svolgi_Chiave(avvolta, "correct horse"));
    // Fields 5 to 8 are salt, print, nonce and ciphertext. The print depends on the key alone, so
    // it is equal in both; the difference must come from the others.
    EXPECT_NE(ancora.split(' ').mid(5), avvolta.split(' ').mid(5)) << "a fresh salt and nonce each time";
    // Trimming keeps a line end out of the last field. The size is asserted because the cases
    // below index up to campi[8].
    const QList<QByteArray> campi = avvolta.trimmed().split(' ');
    ASSERT_EQ(campi.size(), 9);
    // Works on a copy of the fields, so each case built with it differs from the good text in
    // exactly one place.
    const auto con = [&](int i, const QByteArray& valore) {
        QList<QByteArray> c = campi;
        c[i] = valore;
        return c.join(' ');
    };
    // The result is still valid base64 of the same length, so such a case is wrong in its value
    // and not in its form. A first byte of 0x41, for example, becomes 0x40.
    const auto gira = [](QByteArray b64) {  // one bit flipped in the decoded bytes
        QByteArray b = QByteArray::fromBase64(b64);
        b[0] = char(b[0] ^ 1);
        return b.toBase64();
    };
    // The cases fall into two kinds: well-formed values that do not belong to this wrap (a cost of
    // 11 where 10 was used, the print of some other key), and text that cannot be parsed as a
    // wrapped key at all.
    const struct { const char* caso; QByteArray testo; } casi[] = {
        {"another cost", con(2, "11")},
        {"a cost beyond the bound", con(2, "30")},
        {"another salt", con(5, gira(campi[5]))},
        {"another print", con(6, Impronta_Chiave(QByteArray(32, 'x')).toHex())},
        {"another nonce", con(7, gira(campi[7]))},
        {"another ciphertext", con(8, gira(campi[8]))},
        {"cut short", avvolta.left(avvolta.size() - 10)},
        {"not base64", con(8, "!!!!")},
        {"another head", con(0, "travinel-chiave/2")},
        {"empty", QByteArray()},
    };
    // The passphrase is the right one throughout, so a refusal can only come from the altered
    // text.
    for (const auto& c : casi) EXPECT_EQ(Svolgi_Chiave(c.testo, "correct horse"), std::nullopt) << c.caso;
}

class ChiaveSet : public AmbienteArchivio {
protected:
    void SetUp() override
    {
        AmbienteArchivio::SetUp();
        Popola();
        {
            // The inner block ends the life of this database handle before the rest of the set-up
            // goes on.
            platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
            // Two installations and two different columns, so that a restore handling one code or
            // one column alone would show.
            ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000012", "CodInstalla", "123456"));
            ASSERT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000345", "TeleSorvegl", "777"));
        }
        // Read after the codes are written, when the key file must exist. A missing file would
        // read as empty and stop here on the size.
        chiave = leggiFile(Percorso_ChiaveCodici());
        ASSERT_EQ(chiave.size(), 32);
        destinazione = folder.root() + "/chiavetta";
        QDir().mkpath(destinazione);
    }
    // The answer is queued before Salva is called, because the passphrase dialog opens and is
    // answered inside that call.
    QString SalvaConFrase(const QString& frase)
    {
        Accoda_Frase(frase, frase);
        return Salva(destinazione);
    }
    static std::optional<QString> Codice(const char* codice, const char* colonna)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while the
        // code is bound as a number: "00000012" becomes 12. Decryption gets the eight-digit text,
        // the same form that Scrivi_CodiceAccesso was given.
        const QString memorizzato =
            Valore(kDbAnagraf, QString("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna), {QString(codice).toInt()}).toString();
        return Decifra_CodiceAccesso(memorizzato, codice, colonna);
    }
    // The machine's key as SetUp found it, kept in memory because a test may delete or replace the
    // file.
    QByteArray chiave;
    QString destinazione;
};

// Empty, short and mismatched passphrases keep the dialog open with the reason; Cancel and the title-bar
// X write no set; two equal ones write a set whose key is wrapped and nowhere in the clear.
TEST_F(ChiaveSet, ThePassphraseIsTypedTwiceAndCancelWritesNoSet)
{
    // The log may already hold entries, so the later check compares with this count and not with
    // zero.
    const int voci = RigheOperaz({"Parametro"}).size();
    QStringList detti;
    const auto leggi = [&](QDialog& d) { detti << d.findChild<QLabel*>("PMessaggi")->text(); };
    for (const char* chiusura : {"CmdOkNo_1", "X"}) {
        SCOPED_TRACE(chiusura);
        detti.clear();
        // The three attempts and the closing answer are all consumed by one Salva. The first two
        // fail on length; the third is long enough on both sides and differs in its last letter,
        // so it reaches the comparison of the two boxes.
        Accoda_Frase("", "", "CmdOkNo_0", leggi);
        Accoda_Frase("short", "short", "CmdOkNo_0", leggi);
        Accoda_Frase("long enough", "long enougj", "CmdOkNo_0", leggi);
        if (QString(chiusura) == "X") Accoda_Risposta({"FrmFraseChiave", {}, {}, {}, [](QDialog& d) {
                                 // QDialog turns a close into a rejection only while it is
                                 // visible, so it has to be shown first.
                                 d.show();
                                 d.close();  // as the title-bar X does
                             }});
        else Accoda_Pulsante("FrmFraseChiave", chiusura);
        EXPECT_EQ(Salva(destinazione), QString());
        EXPECT_EQ(detti, (QStringList{Leggi_Dizionario(testiArchivio::kFraseCorta).trimmed(),
                                      Leggi_Dizionario(testiArchivio::kFraseCorta).trimmed(),
                                      Leggi_Dizionario(testiArchivio::kFrasiDiverse).trimmed()}));
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
        // Hidden folders are listed too, so a half-made set under a hidden name would also be
        // found.
        EXPECT_TRUE(QDir(destinazione).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Giving up must also release the session's busy flag, whichever way the dialog was
        // closed.
        EXPECT_FALSE(Sessione().booOccupato);
    }
    EXPECT_EQ(RigheOperaz({"Parametro"}).size(), voci) << "no backup logged";

    const QString set = SalvaConFrase("correct horse");
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    EXPECT_EQ(fileConChiave(set, chiave), QStringList());
    EXPECT_FALSE(QFile::exists(set + "/" + kFileChiaveInsieme));
    const InsiemeLetto letto = Leggi_Insieme(set);
    ASSERT_TRUE(letto.valido) << letto.errore.toStdString();
    // The space before the name and the line end after it make this match a whole name closing a
    // manifest line, not part of a longer one.
    EXPECT_TRUE(leggiFile(set + "/" + kFileManifesto).contains(" " + kFileChiaveAvvolta.toUtf8() + "\n"));
    EXPECT_EQ(Svolgi_Chiave(letto.chiaveAvvolta, "correct horse"), std::optional<QByteArray>(chiave));
}

// The keyboard alone gets through: Tab goes from the first box to the second and then to OK, and Return in
// the second box is OK.
TEST_F(ChiaveSet, TabFollowsTheBoxesAndReturnInTheSecondIsOk)
{
    QStringList fuochi;
    Accoda_Risposta({"FrmFraseChiave", {}, {}, {}, [&](QDialog& d) {
                         d.show();
                         auto* prima = d.findChild<QLineEdit*>("txtFrase_0");
                         prima->setFocus();
                         QTest::keyClicks(prima, "correct horse");
                         for (int i = 0; i < 2; ++i) {
                             // focusWidget() is asked of the dialog and not of the application, so
                             // it answers even when the window is not the active one.
                             QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                             fuochi << d.focusWidget()->objectName();
                             if (i == 0) QTest::keyClicks(d.focusWidget(), "correct horse");
                         }
                         // The loop ends on OK. Going back one step puts Return in the second box,
                         // which is the key press under test.
                         QTest::keyClick(d.focusWidget(), Qt::Key_Backtab);
                         QTest::keyClick(d.focusWidget(), Qt::Key_Return);
                     }});
    const QString set = Salva(destinazione);
    EXPECT_EQ(fuochi, (QStringList{"txtFrase_1", "CmdOkNo_0"}));
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    EXPECT_EQ(Svolgi_Chiave(Leggi_Insieme(set).chiaveAvvolta, "correct horse"), std::optional<QByteArray>(chiave));
}

// Elsewhere the restore asks the passphrase: the right one (also after a wrong one) brings the codes under
// the key there (or makes the set's key the machine's own); Cancel restores the rest, empties the set's
// codes and says they are to be typed again, and a new code can be typed then.
TEST_F(ChiaveSet, ARestoreElsewhereAsksThePassphraseAndWithoutItTheCodesAreTypedAgain)
{
    const QString set = SalvaConFrase("correct horse");
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    const QByteArray altra(32, 'k');
    // `chiaveQui` says whether the machine holds a different key, and `frasi` is typed in order. A
    // list without the right passphrase ends in Cancel.
    const struct { const char* caso; bool chiaveQui; QStringList frasi; } casi[] = {
        {"no key here, right passphrase", false, {"correct horse"}},
        {"another key, wrong then right", true, {"wrong horse", "correct horse"}},
        {"no key here, cancelled", false, {}},
        {"another key, wrong then cancelled", true, {"wrong horse"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each round removes the key the previous one left, so the cases with no key really start
        // without one.
        QFile::remove(Percorso_ChiaveCodici());
        if (c.chiaveQui) {
            QFile k(Percorso_ChiaveCodici());
            ASSERT_TRUE(k.open(QIODevice::WriteOnly));
            k.write(altra);
            k.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        // This change is made after the backup, so finding "Neri" again proves that the row came
        // from the set.
        Esegui(kDbAnagraf, "UPDATE Clienti SET Nome = 'Changed' WHERE ID = 5");
        const bool aperta = c.frasi.contains("correct horse");
        FrmSistema* f = Apri();
        f->MnuRestoreS->trigger();
        f->Dir1->Imposta_Percorso(set);
        Accoda_Pulsante("FrmMsgBox", "Command1");
        Accoda_Pulsante("FrmMsgBox", "Command1");
        QStringList detti;
        for (const QString& frase : c.frasi) {
            // Left empty for the right passphrase; after a wrong one it reads the reason shown in
            // the dialog.
            std::function<void(QDialog&)> dopo;
            if (frase != "correct horse") dopo = [&](QDialog& d) { detti << d.findChild<QLabel*>("PMessaggi")->text(); };
            Accoda_Frase(frase, QString(), "CmdOkNo_0", dopo);
        }
        if (!aperta) Accoda_Pulsante("FrmFraseChiave", "CmdOkNo_1");
        QStringList righe;
        // Without the passphrase one more message box follows, and its two lines are kept for the
        // check below.
        if (!aperta)
            Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                                 for (const char* l : {"Label2", "Label3"}) righe << d.findChild<QLabel*>(l)->text();
                             }});
        // The click runs the whole restore before it returns, so every answer has to be in the
        // queue by now.
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
        // This list constructor takes a count and a value: one copy of the message if a wrong
        // passphrase was typed, otherwise an empty list.
        EXPECT_EQ(detti, QStringList(c.frasi.contains("wrong horse") ? 1 : 0, Leggi_Dizionario(testiArchivio::kFraseErrata).trimmed()));
        EXPECT_EQ(Valore(kDbAnagraf, "SELECT Nome FROM Clienti WHERE ID = 5").toString(), "Neri") << "the rest is restored";
        EXPECT_EQ(Verifica_ChiaveCodici(), QString());
        if (aperta) {
            EXPECT_EQ(Codice("00000012", "CodInstalla"), std::optional<QString>("123456"));
            EXPECT_EQ(Codice("00000345", "TeleSorvegl"), std::optional<QString>("777"));
            // With another key here, the codes just read back correctly while the file still holds
            // that key, so they were encrypted again under it. With none, the set's key is now the
            // machine's.
            EXPECT_EQ(leggiFile(Percorso_ChiaveCodici()), c.chiaveQui ? altra : chiave) << "the machine keeps a key it has";
        } else {
            EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(testiArchivio::kCodiciNonRipristinati).trimmed(),
                                          Leggi_Dizionario(testiArchivio::kCodiciDaRidigitare).trimmed()}));
            // An engaged optional holding empty text means the code was emptied; std::nullopt
            // would mean something stored that does not open.
            EXPECT_EQ(Codice("00000012", "CodInstalla"), std::optional<QString>(""));
            EXPECT_EQ(Codice("00000345", "TeleSorvegl"), std::optional<QString>(""));
            platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
            EXPECT_TRUE(Scrivi_CodiceAccesso(anagraf, "00000012", "CodInstalla", "9999")) << "typed again";
            anagraf.close();
            EXPECT_EQ(Codice("00000012", "CodInstalla"), std::optional<QString>("9999"));
        }
        EXPECT_FALSE(QFileInfo::exists(Percorso_Dati(kFileChiaveInsieme)));
    }
}

// On the machine whose key the set holds nothing is asked; and the safety copy taken first holds no key.
TEST_F(ChiaveSet, ARestoreOntoThisMachinesKeyAsksNothingAndTheSafetyCopyHoldsNoKey)
{
    const QString set = SalvaConFrase("correct horse");
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    // The backup above has itself shown the passphrase dialog, so the record is cleared to cover
    // the restore alone.
    Dialoghi_Mostrati().clear();
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    Accoda_Pulsante("FrmMsgBox", "Command1");
    Accoda_Pulsante("FrmMsgBox", "Command1");
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    EXPECT_FALSE(Dialoghi_Mostrati().contains("FrmFraseChiave"));
    EXPECT_EQ(Codice("00000012", "CodInstalla"), std::optional<QString>("123456"));
    // Asserted first because the two searches below would also find nothing in a folder that does
    // not exist.
    ASSERT_TRUE(QFile::exists(Cartella_Sicurezza() + "/" + kFileManifesto));
    EXPECT_EQ(fileConChiave(Cartella_Sicurezza(), chiave), QStringList());
    EXPECT_TRUE(QDir(Cartella_Sicurezza()).entryList({"CodiciAccesso.*"}, QDir::Files).isEmpty());
}

// A wrapped key that is not one (the manifest made to agree with it) refuses the whole set before anything
// changes, rather than asking for a passphrase that can open nothing.
TEST_F(ChiaveSet, ASetWhoseWrappedKeyIsNotOneIsRefused)
{
    const QString set = SalvaConFrase("correct horse");
    ASSERT_FALSE(set.isEmpty()) << LogErrori().toStdString();
    {
        // The block closes the file, and so writes its bytes out, before the manifest is made
        // again from the folder.
        QFile f(set + "/" + kFileChiaveAvvolta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The leading fields have the usual form, but there are six in all where a wrapped key has
        // nine.
        f.write("travinel-chiave/1 scrypt 14 8 1 garbage\n");
    }
    Scrivi_ElencoEManifesto(set, kTestaBackup + Voce_Impianto("00000007") + Voce_Impianto("00000012") + Voce_Impianto("00000345"));
    const InsiemeLetto letto = Leggi_Insieme(set);
    EXPECT_FALSE(letto.valido);
    EXPECT_TRUE(letto.errore.contains(kFileChiaveAvvolta)) << letto.errore.toStdString();

    const Istantanea prima = Fotografa(Dati());
    FrmSistema* f = Apri();
    f->MnuRestoreS->trigger();
    f->Dir1->Imposta_Percorso(set);
    // One answer is enough here: the refusal takes the place of the two confirmations that a valid
    // set goes through.
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) {
                         EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), Leggi_Dizionario(865).trimmed());
                     }});
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(455));
    // The data folder must match the snapshot taken before the window was opened.
    EXPECT_EQ(Fotografa(Dati()), prima);
}
