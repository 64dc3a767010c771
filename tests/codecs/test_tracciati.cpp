// Declared payload records: every column a layout names exists in the installation schema, and each kind of
// field travels both ways as the panel codes it.

#include "support/CodecTest.h"

#include "codecs/structure/Tracciato.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Schema.h"

#include <QSet>

using namespace codectest;
namespace t = codec::tracciato;
using platform::db::Database;

namespace {

// A layout with a field of every kind, over columns the Dorvo zone table has, and its upload twin that adds a
// version byte.
const t::Bit kStati[] = {{"Stato_Compl", 4, 4}, {"Stato_Aus", 0, 4}};
const t::Campo kCampiGiu[] = {t::Bcd("Zona"),    t::Bits(kStati),        t::Decine("TipoIngresso"),
                              t::Costante(0xA5), t::Maschera("Settori"), t::Nome("Descrizione", 4),
                              t::Solo_Scarico(t::Byte("Codici"))};
const t::Campo kCampiSu[] = {t::Bcd("Zona"),    t::Bits(kStati),        t::Decine("TipoIngresso"),
                             t::Costante(0xA5), t::Maschera("Settori"), t::Nome("Descrizione", 4),
                             t::Solo_Scarico(t::Byte("Codici")), t::Versione("Note")};
const t::Tracciato kGiu{"Zone", kCampiGiu};
const t::Tracciato kSu{"Zone", kCampiSu};

// The kinds of the character-coded and Latin-1 blocks.
const t::Bit kSiNo[] = {t::SiNo("Stato_Compl", 7), {"Stato_Aus", 0, 2}};
const t::Campo kCampiCaratteri[] = {t::Decimale("Zona", 3), t::Nibble("TipoIngresso"), t::Bits(kSiNo),
                                    t::Latino("Descrizione", 6), t::Codice("Codici")};
const t::Tracciato kCaratteri{"Zone", kCampiCaratteri};
const t::Campo kCampiVersione[] = {t::VersioneDoppia("Note")};
const t::Tracciato kVersione{"Zone", kCampiVersione};

// A store's record of a zone, and a layout over its members.
struct ZonaRec {
    qint16 Zona = 0, Codici = 0;
    QString Descrizione;
};
const t::Membro<ZonaRec> kMembriZona[] = {{"Zona", &ZonaRec::Zona}, {"Codici", &ZonaRec::Codici},
                                          {"Descrizione", nullptr, &ZonaRec::Descrizione}};
const t::Campo kCampiRec[] = {t::Ottetto("Zona"), t::Costante(0xFF), t::Latino("Descrizione", 4), t::Byte("Codici")};
const t::Tracciato kRec{"Zone", kCampiRec};
const t::Campo kCampiZeri[] = {t::LatinoZeri("Descrizione", 5)};
const t::Tracciato kZeri{"Zone", kCampiZeri};
const t::Campo kCampiSenzaMembro[] = {t::Byte("Settori")};
const t::Tracciato kSenzaMembro{"Zone", kCampiSenzaMembro};

QSet<QString> colonne(const char* tabella)
{
    for (const schema::Tabella& tab : schema::Tabelle(schema::Archivio::Impianto))
        if (QLatin1String(tab.nome) == QLatin1String(tabella)) {
            QSet<QString> out;
            for (const schema::Colonna& c : tab.colonne) out.insert(QString::fromLatin1(c.nome));
            return out;
        }
    return {};
}

}  // namespace

TEST(Tracciati, EveryColumnOfALayoutIsInTheInstallationSchema)
{
    ASSERT_GE(t::Tracciati().size(), 10u);
    for (const t::Tracciato* tr : t::Tracciati()) {
        const QSet<QString> presenti = colonne(tr->tabella);
        EXPECT_FALSE(presenti.isEmpty()) << "no table " << tr->tabella;
        int dimensione = 0;
        for (const t::Campo& c : tr->campi) {
            dimensione += t::Dimensione(c);
            if (c.colonna) {
                EXPECT_TRUE(presenti.contains(QString::fromLatin1(c.colonna))) << tr->tabella << "." << c.colonna;
            }
            for (const t::Bit& b : c.bit) EXPECT_TRUE(presenti.contains(QString::fromLatin1(b.colonna))) << tr->tabella << "." << b.colonna;
        }
        EXPECT_EQ(tr->dimensione, dimensione) << tr->tabella;
    }
}

// The wireless store reads back every column of the rows a block fills: each must be one the model's template
// presets, or an installation made from it fails its first upload.
TEST(Tracciati, AModelsLayoutsFillColumnsItsTemplatePresets)
{
    QSet<QString> modelli;
    for (const t::Tracciato* tr : t::Tracciati())
        for (const char* modello : tr->modelli) {
            SCOPED_TRACE(std::string(modello) + " " + tr->tabella);
            modelli.insert(QString::fromLatin1(modello));
            const auto righe = schema::Righe_Iniziali(schema::Archivio::Impianto, QString::fromLatin1(modello));
            const auto tab = std::find_if(righe.begin(), righe.end(),
                                          [&](const schema::Righe& r) { return r.tabella == QLatin1String(tr->tabella); });
            ASSERT_NE(tab, righe.end());
            EXPECT_FALSE(tab->valori.empty());
            for (const t::Campo& c : tr->campi) {
                if (c.colonna) {
                    EXPECT_TRUE(tab->colonne.contains(QString::fromLatin1(c.colonna))) << c.colonna;
                }
                for (const t::Bit& b : c.bit) EXPECT_TRUE(tab->colonne.contains(QString::fromLatin1(b.colonna))) << b.colonna;
            }
        }
    // The wireless blocks' layouts are linked and checked.
    EXPECT_EQ(modelli, (QSet<QString>{"Pask", "Pasq", "Tuvio"}));
}

class TracciatoTest : public CodecTest {
protected:
    void SetUp() override
    {
        CodecTest::SetUp();
        impianto("Dorvmini");
        esegui("UPDATE Zone SET Zona = 42, TipoIngresso = 25, Stato_Compl = 9, Stato_Aus = 6, Settori = 65539, "
               "Descrizione = 'Hall door', Codici = 77, Note = '' WHERE IdRiga = 1");
    }
    QByteArray scrivi(const t::Tracciato& tr)
    {
        Database db(percorso(), platform::db::OpenMode::ReadOnly);
        auto rs = db.openTable("Zone", "IdRiga = 1");
        QByteArray out;
        t::Scrivi_Record(tr, rs, out);
        return out;
    }
    void leggi(const t::Tracciato& tr, const QByteArray& r)
    {
        Database db(percorso());
        auto rs = db.openTable("Zone", "IdRiga = 1");
        rs.edit();
        t::Leggi_Record(tr, r, 1, rs);
        rs.update();
    }
};

TEST_F(TracciatoTest, EveryKindTravelsBothWays)
{
    EXPECT_EQ(kGiu.dimensione, 12);
    EXPECT_EQ(kSu.dimensione, 13);
    // 42 in BCD, 9 and 6 in two nibbles, 25 s as 2 tens (halves to the even), the constant, the mask, the name
    // cut to four bytes, the download-only byte.
    EXPECT_EQ(scrivi(kGiu), H("42 96 02 A5 01 00 03") + "Hall" + H("4D"));

    leggi(kSu, H("37 5C 03 00 02 00 01") + "Yard" + H("11 21"));
    EXPECT_EQ(valore("SELECT Stato_Compl || ' ' || Stato_Aus || ' ' || TipoIngresso || ' ' || Settori || ' ' || "
                     "Descrizione || ' ' || Codici || ' ' || Note FROM Zone WHERE Zona = 37 AND IdRiga = 1")
                  .toString(),
              "5 12 30 131073 Yard 77 2.1");
}

TEST_F(TracciatoTest, AValueThatDoesNotFitItsFieldFails)
{
    const char* const casi[] = {"Zona = 100",  // two decimal digits at most
                                "Stato_Compl = 16", "Settori = -1", "TipoIngresso = 2560"};
    for (const char* caso : casi) {
        SCOPED_TRACE(caso);
        esegui("UPDATE Zone SET Zona = 42, TipoIngresso = 25, Stato_Compl = 9, Settori = 1 WHERE IdRiga = 1");
        esegui(QStringLiteral("UPDATE Zone SET %1 WHERE IdRiga = 1").arg(QLatin1String(caso)));
        EXPECT_THROW(scrivi(kGiu), platform::PlatformError);
    }
    // A version is read from the panel and never sent.
    EXPECT_THROW(scrivi(kSu), platform::PlatformError);
    EXPECT_THROW(scrivi(kVersione), platform::PlatformError);
}

TEST_F(TracciatoTest, CharacterAndLatinKindsTravelBothWays)
{
    EXPECT_EQ(kCaratteri.dimensione, 12);
    // 42 as two digits, 200 as the nibble pair "<8", a stored -1 as a yes bit, the name cut to six bytes, the
    // code as its byte.
    esegui("UPDATE Zone SET Zona = 42, TipoIngresso = 200, Stato_Compl = -1, Stato_Aus = 2 WHERE IdRiga = 1");
    EXPECT_EQ(scrivi(kCaratteri), QByteArray("42<8") + H("82") + "Hall d" + H("4D"));

    // Only the units digit is read back, under its mask; the name keeps every byte as received; a code above 99
    // is none.
    const QByteArray nome("\x01\xFF" "A\x00" "B ", 6);
    leggi(kCaratteri, QByteArray("37=0") + H("01") + nome + H("64"));
    EXPECT_EQ(valore("SELECT Zona || ' ' || TipoIngresso || ' ' || Stato_Compl || ' ' || Stato_Aus || ' ' || Codici "
                     "FROM Zone WHERE IdRiga = 1")
                  .toString(),
              "3 208 0 1 255");
    leggi(kCaratteri, QByteArray("37=0") + H("01") + nome + H("63"));
    EXPECT_EQ(valore("SELECT Codici FROM Zone WHERE IdRiga = 1").toInt(), 99);

    // A two-byte version in decimal, major first.
    EXPECT_EQ(kVersione.dimensione, 2);
    leggi(kVersione, H("02 10"));
    EXPECT_EQ(valore("SELECT Note FROM Zone WHERE IdRiga = 1").toString(), "2.16");
    EXPECT_EQ(valore("SELECT Descrizione FROM Zone WHERE IdRiga = 1").toString(), QString::fromLatin1(nome));
}

TEST_F(TracciatoTest, CharacterKindsRefuseWhatTheyCannotCarry)
{
    const char* const valori[] = {"Zona = 100",      "Zona = -1",     "TipoIngresso = 256",
                                  "Stato_Compl = 2", "Stato_Aus = 4", "Codici = 256"};
    for (const char* caso : valori) {
        SCOPED_TRACE(caso);
        esegui("UPDATE Zone SET Zona = 1, TipoIngresso = 1, Stato_Compl = 1, Stato_Aus = 1, Codici = 1 WHERE IdRiga = 1");
        esegui(QStringLiteral("UPDATE Zone SET %1 WHERE IdRiga = 1").arg(QLatin1String(caso)));
        EXPECT_THROW(scrivi(kCaratteri), platform::PlatformError);
    }
    // Read back: the units character must be a digit, a nibble character one of 48 to 63.
    const char* const risposte[] = {"3x00", "30@0", "300@", "30/0"};
    for (const char* r : risposte) {
        SCOPED_TRACE(r);
        EXPECT_THROW(leggi(kCaratteri, QByteArray(r) + H("00") + "      " + H("00")), platform::PlatformError);
    }
}

TEST(TracciatoMembri, AStoreRecordTravelsThroughItsMembers)
{
    struct Caso {
        qint16 zona;
        QByteArray dati;  // a number outside 0..255 goes as 0
    } casi[] = {{42, H("2A FF") + "Hal" + H("20 07")}, {255, H("FF FF") + "Hal" + H("20 07")},
                {256, H("00 FF") + "Hal" + H("20 07")}, {-1, H("00 FF") + "Hal" + H("20 07")}};
    for (const Caso& k : casi) {
        ZonaRec z{k.zona, 7, QStringLiteral("Hal")};
        QByteArray out;
        t::Scrivi_Record(kRec, t::Membri<ZonaRec>(z, kMembriZona), out);
        EXPECT_EQ(out, k.dati) << k.zona;
    }

    ZonaRec z;
    t::Membri<ZonaRec> riga(z, kMembriZona);
    t::Leggi_Record(kRec, H("C8 00") + QByteArray("Ya\xE8\x01", 4) + H("09"), 1, riga);
    EXPECT_EQ(z.Zona, 200);
    EXPECT_EQ(z.Codici, 9);
    EXPECT_EQ(z.Descrizione, QString::fromLatin1("Ya\xE8\x01", 4));

    // A zero-filled text: cut to its width, read back up to its first zero byte.
    for (const auto& [testo, dati] : {std::pair{"Hal", QByteArray("Hal\0\0", 5)}, std::pair{"Lunghissimo", QByteArray("Lungh")}}) {
        ZonaRec rec{0, 0, QString::fromLatin1(testo)};
        QByteArray b;
        t::Scrivi_Record(kZeri, t::Membri<ZonaRec>(rec, kMembriZona), b);
        EXPECT_EQ(b, dati) << testo;
    }
    t::Leggi_Record(kZeri, QByteArray("Ab\0cd", 5), 1, riga);
    EXPECT_EQ(z.Descrizione, "Ab");

    // A column no member mirrors is a fault of the layout, not a value.
    QByteArray out;
    EXPECT_THROW(t::Scrivi_Record(kSenzaMembro, t::Membri<ZonaRec>(z, kMembriZona), out), platform::PlatformError);
    EXPECT_THROW(t::Leggi_Record(kSenzaMembro, H("01"), 1, riga), platform::PlatformError);
}
