// The communicator store: modem settings with the encrypted SIM PIN, telephones with their alert events, SMS
// texts by kind, receiver codes of the inputs, the per-event defaults and the modem model lookup.

#include "FixturePask.h"

#include "families/Famiglia.h"
#include "families/pask/stores/ModemPask.h"
#include "families/pask/stores/StorePask.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <set>

using namespace pasktest;

namespace {

class ModemPask : public FixturePask {
protected:
    void ingresso(int linea, int nodo, int indice, int programma, int codici)
    {
        esegui("INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, Settori, "
               "InpProg, AuxType, AuxParam, Codici) VALUES (?, ?, 0, 2, 1, ?, 1, ?, 'n', '000000000', ?, 0, 0, ?)",
               {linea, nodo, indice, QStringLiteral("IR%1").arg(nodo), programma, codici});
    }
    PaskImmaginiModem img;  // the images the store's calls go through
};

TEST_F(ModemPask, ModemSettingsRoundTripWithDefaultsForEmptyColumns)
{
    // The model's row leaves most settings empty: they read as the defaults, the stored ones as they stand.
    PaskModemRec m = PaskDbModemGet(kCodice, famPask).value();
    EXPECT_EQ(m.NetMode, 1);
    EXPECT_EQ(m.DialMode, 1);
    EXPECT_EQ(m.DialWait, 3);
    EXPECT_EQ(m.NetCountry, 0);
    EXPECT_EQ(m.Cesa[0], 0);
    EXPECT_EQ(righeLog("PaskDbModemGet"), 0);

    m.NetCountry = 4, m.DialDelay = 7, m.PabxPrefix = "0", m.CodiceAbbonato = "1234", m.CallBack = 2;
    m.TestCallPhone = {1, 0, 1, 0, 0, 0, 0, 1, 1};
    m.Canale[8] = 5;
    for (int k = 0; k < 50; ++k) m.Cesa[k] = qint16(k == 49 ? 255 : k + 100);
    ASSERT_TRUE(PaskDbModemEdit(kCodice, m, famPask));
    const PaskModemRec r = PaskDbModemGet(kCodice, famPask).value();
    EXPECT_EQ(r.NetCountry, 4);
    EXPECT_EQ(r.DialDelay, 7);
    EXPECT_EQ(r.PabxPrefix, "0");
    EXPECT_EQ(r.CodiceAbbonato, "1234");
    EXPECT_EQ(r.CallBack, 2);
    EXPECT_EQ(r.TestCallPhone, m.TestCallPhone);
    EXPECT_EQ(r.Canale[8], 5);
    EXPECT_EQ(r.Cesa[0], 100);
    EXPECT_EQ(r.Cesa[9], 109);
    EXPECT_EQ(r.Cesa[49], 255);
    EXPECT_EQ(valore("SELECT Cesa01 FROM Modem").toInt(), 100);
    EXPECT_EQ(valore("SELECT Cesa50 FROM Modem").toInt(), 255);
    EXPECT_EQ(PaskDbModemGetCallback(kCodice), 2);

    esegui("DELETE FROM Modem");
    EXPECT_FALSE(PaskDbModemEdit(kCodice, m, famPask));
    EXPECT_FALSE(PaskDbModemGet(kCodice, famPask)) << "without its row there is no record, not the defaults";
    EXPECT_EQ(PaskDbModemGetCallback(kCodice), 0);
}

TEST_F(ModemPask, SimPinIsStoredEncryptedAndOnlyForPasq)
{
    PaskModemRec m = PaskDbModemGet(kCodice, famPask).value();
    m.Pincode = "4711";
    ASSERT_TRUE(PaskDbModemEdit(kCodice, m, famPask));
    EXPECT_TRUE(valore("SELECT PinCode FROM Modem").isNull());  // a Pask has no GSM module PIN

    ASSERT_TRUE(PaskDbModemEdit(kCodice, m, famPasq));
    const QString memorizzato = valore("SELECT PinCode FROM Modem").toString();
    EXPECT_FALSE(memorizzato.contains("4711"));
    EXPECT_TRUE(memorizzato.startsWith("$gcm"));
    EXPECT_EQ(PaskDbModemGet(kCodice, famPasq)->Pincode, "4711");

    // A PIN copied from another installation does not decrypt here: an error, never a wrong PIN shown.
    impianto("00000077", "Pasq");
    esegui("UPDATE Modem SET PinCode = ?", {memorizzato}, "00000077");
    EXPECT_FALSE(PaskDbModemGet("00000077", famPasq));
    EXPECT_EQ(righeLog("PaskDbModemGet"), 1);
}

TEST_F(ModemPask, TelephonesMapTheirEventSlotsToColumns)
{
    EXPECT_EQ(PaskDbPhoneGetImage(kCodice, img), 8);
    auto& tel = img.aPaskPhone;
    EXPECT_EQ(tel[7].NumeroTelefono, "FF");
    tel[0].NumeroTelefono = "0123456";
    tel[0].AlertMode = maSms;
    tel[0].AlertEvent[1] = 1;   // AlertEvent03
    tel[0].AlertEvent[19] = 1;  // AlertEvent02
    tel[0].AlertEvent[28] = 1;  // AlertEvent17
    tel[7].NumeroTelefono = "999";
    ASSERT_TRUE(PaskDbPhoneSaveImage(kCodice, img));
    EXPECT_EQ(colonna("SELECT NumeroTelefono FROM NumTel ORDER BY rowid"), "0123456|FF|FF|FF|FF|FF|FF|999");
    EXPECT_EQ(valore("SELECT AlertEvent02 + 10 * AlertEvent03 + 100 * AlertEvent17 + 1000 * AlertEvent01 FROM NumTel "
                     "ORDER BY rowid LIMIT 1")
                  .toInt(),
              111);
    img = PaskImmaginiModem();
    EXPECT_EQ(PaskDbPhoneGetImage(kCodice, img), 8);
    EXPECT_EQ(tel[0].AlertMode, maSms);
    EXPECT_EQ(tel[0].AlertEvent[1] + tel[0].AlertEvent[19] + tel[0].AlertEvent[28], 3);
    EXPECT_EQ(tel[0].AlertEvent[0], 0);

    // Every column maps once.
    std::set<int> colonne;
    for (int s = 0; s < kEventiTelefono; ++s) colonne.insert(Colonna_EventoTelefono(s));
    EXPECT_EQ(colonne.size(), 29u);
    EXPECT_EQ(*colonne.begin(), 1);
    EXPECT_EQ(*colonne.rbegin(), 29);
}

TEST_F(ModemPask, PerEventDefaultsLeaveEntry50)
{
    auto& im = img;
    im.aPaskEventoA[50] = 77, im.aPaskEventoB[50] = 78;
    im.aPaskSms[0].Testo = "x";
    PaskModemInitTables(img, famPask);
    struct Caso {
        int evento, a, b;
    } casi[] = {{0, 1, 0}, {4, 2, 255}, {7, 5, 3}, {8, 4, 2}, {12, 255, 4}, {21, 255, 13}, {22, 255, 255}, {25, 9, 16},
                {29, 3, 18}, {32, 255, 15}, {33, 18, 255}, {49, 255, 255}};
    for (const Caso& c : casi) {
        EXPECT_EQ(im.aPaskEventoA[c.evento], c.a) << c.evento;
        EXPECT_EQ(im.aPaskEventoB[c.evento], c.b) << c.evento;
    }
    EXPECT_EQ(im.aPaskEventoA[50], 77);
    EXPECT_EQ(im.aPaskEventoB[50], 78);
    EXPECT_EQ(im.aPaskSms[0].Testo, "");
}

TEST_F(ModemPask, SmsTextsAreReadUpToTheFamilyCountAndSavedByTheirKind)
{
    esegui("UPDATE MsgSms SET Testo = 'T' || Codice");
    EXPECT_EQ(PaskDbSmsGetImage(kCodice, img, famPask), 18);  // 19 rows; a Pask has 18 texts
    auto& sms = img.aPaskSms;
    EXPECT_EQ(sms[17].Testo, "T18");
    EXPECT_EQ(sms[18].Testo, "");

    // Rows in another order than their kinds: each text still goes to the row of its kind.
    esegui("DELETE FROM MsgSms WHERE Codice = 2");
    esegui("INSERT INTO MsgSms (Indice, Codice, Testo) VALUES (2, 2, 'T2')");
    ASSERT_EQ(PaskDbSmsGetImage(kCodice, img, famPask), 18);
    EXPECT_EQ(sms[1].Codice, 3);
    sms[1].Testo = "Allarme";
    ASSERT_TRUE(PaskDbSmsSaveImage(kCodice, img, famPask));
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 3").toString(), "Allarme");
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 2").toString(), "T2");
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 19").toString(), "T19");

    // A text whose row has gone is a failure, not a save.
    esegui("DELETE FROM MsgSms WHERE Codice = 3");
    EXPECT_FALSE(PaskDbSmsSaveImage(kCodice, img, famPask));
    EXPECT_EQ(righeLog("PaskDbSmsSaveImage"), 1);
    EXPECT_EQ(valore("SELECT Testo FROM MsgSms WHERE Codice = 4").toString(), "T4");  // nothing written

    // Fewer rows than texts: the rest of the image stays empty.
    esegui("DELETE FROM MsgSms WHERE Codice > 5");
    EXPECT_EQ(PaskDbSmsGetImage(kCodice, img, famPask), 4);
    EXPECT_EQ(sms[4].Codice, 0);
    EXPECT_EQ(sms[4].Testo, "");
}

TEST_F(ModemPask, ReceiverCodesOfInputsGoToTheirOwnRows)
{
    // The central unit's two inputs have program 0: no receiver code.
    EXPECT_EQ(PaskDbInputGetCodici(kCodice, img), 0);
    auto& lista = img.aPaskInputCodici;
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].Codici, -1);
    EXPECT_FALSE(PaskDbInputSaveCodici(kCodice, img, 0));

    ingresso(1, 3, 1, 1, 255);
    ingresso(1, 4, 1, 5, 12);  // program 5 reports to no receiver
    ingresso(1, 5, 1, 16, 20);
    ingresso(1, 5, 2, 9, 20);  // the same code on another input of the same device
    ASSERT_EQ(PaskDbInputGetCodici(kCodice, img), 3);
    EXPECT_EQ(lista[1].Nodo, 5);
    EXPECT_EQ(lista[2].InpIndex, 2);
    lista[2].Codici = 33;
    lista[0].Codici = 0x3A;
    esegui("DELETE FROM Zone WHERE Nodo = 3");  // gone meanwhile: passed over
    ASSERT_TRUE(PaskDbInputSaveCodici(kCodice, img, 3));
    EXPECT_EQ(colonna("SELECT Codici FROM Zone WHERE Seriale = 1 ORDER BY Nodo, InpIndex"), "12|20|33");
    EXPECT_EQ(righeLog("PaskDbInputSaveCodici"), 0);
}

TEST_F(ModemPask, ModemModelIsLookedUpByItsExactInitialisationText)
{
    testsupport::Archivio_Preparato(Percorso_Dati(kDbSistema), schema::Archivio::Sistema);
    {
        platform::db::Database db(Percorso_Dati(kDbSistema));
        db.execute("DELETE FROM MODEMS");
        db.execute("INSERT INTO MODEMS (Modem, Config) VALUES ('Primo', 'AT&F'), ('Secondo', 'AT&F'), ('Terzo', 'at&f')");
    }
    EXPECT_EQ(PaskGetModemType("AT&F"), "Primo");
    EXPECT_EQ(PaskGetModemType("at&f"), "Terzo");
    EXPECT_EQ(PaskGetModemType("ATZ"), "");
}

}  // namespace
