// The coding of Dorvo zones and outputs by table: which attribute controls a type offers and what they show,
// what an explicit type change does to the bits, and the attribute texts of the grids.

#include "families/dorvo/stores/RecordDorvo.h"

#include "common/Dizionario.h"
#include "registry/Selezione.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"

#include <QRegularExpression>

namespace {

using R = RegoleDorvo;

// "{576}/{577}" with every {n} replaced by dictionary text n trimmed.
QString Testi(const char* schema)
{
    QString s = QString::fromUtf8(schema);
    const QRegularExpression id(QStringLiteral("\\{(\\d+)\\}"));
    for (auto m = id.match(s); m.hasMatch(); m = id.match(s))
        s.replace(m.capturedStart(), m.capturedLength(), Leggi_Dizionario(m.captured(1).toInt()).trimmed());
    return s;
}

// One character a control: '-' disabled and clear, 'x' disabled and set, 'o' enabled and clear, 'X' enabled
// and set.
template <size_t N>
QString Codifica(const std::array<StatoControllo, N>& s)
{
    QString out;
    for (const StatoControllo& c : s) out += c.abilitato ? (c.valore ? 'X' : 'o') : (c.valore ? 'x' : '-');
    return out;
}

ZonaRec Zona(int tipo, int compl_, int aus = 0)
{
    ZonaRec z;
    z.Zona = QStringLiteral("1");
    z.TipoIngresso = qint16(tipo);
    z.Stato_Compl = quint8(compl_);
    z.Stato_Aus = quint8(aus);
    return z;
}

UscitaRec Uscita(int tipo, int numero, int prog)
{
    UscitaRec u;
    u.Num_Uscita = QString::number(numero);
    u.Tipo = qint16(tipo);
    u.Prog = quint8(prog);
    return u;
}

class RecordDorvo : public testsupport::AmbienteApp {};

}  // namespace

TEST_F(RecordDorvo, ZoneTypesOfferTheirControlsInEachWindow)
{
    // Controls: OptEsc OptNoEsc OptDS OptSS OptMant OptImp ChkGoIn ChkLuIn ChkPO.
    const struct { R r; int tipo, compl_, aus; const char* atteso; } casi[] = {
        {R::Centrale, 0, 0x05, 0x03, "---------"},
        {R::Centrale, 3, 0x05, 0x03, "XoXo--XX-"},
        {R::Centrale, 7, 0x05, 0x03, "XoXo-----"},
        {R::Centrale, 12, 0x04, 0, "oX-------"},       // bit 0x04 is not this type's
        {R::Centrale, 17, 0x01, 0, "Xo---x---"},       // pulse shown, never changed here
        {R::Centrale, 17, 0x21, 0, "Xo---x--x"},
        {R::Centrale, 17, 0x22, 0, "oX---x---"},       // bit 0x02 hides PO
        {R::Centrale, 18, 0x10, 0, "oX--x----"},
        {R::Centrale, 18, 0x14, 0, "oX---x---"},       // bit 0x04 hides maintained
        {R::Centrale, -3, 0x01, 0, "Xo-------"},
        {R::Seriale, 0, 0x05, 0x03, "---------"},
        {R::Seriale, 3, 0x05, 0x03, "XoXo--XX-"},
        {R::Seriale, 17, 0x20, 0, "oX------X"},        // the serial line lets PO change
        {R::Seriale, 17, 0x30, 0, "oX------o"},
        {R::Seriale, 18, 0x10, 0, "oX--Xo---"},
        {R::Seriale, 18, 0x14, 0, "oX--oX---"},
        {R::Seriale, 20, 0x01, 0, "Xo-------"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Codifica(Controlli_Zona(Zona(c.tipo, c.compl_, c.aus), c.r)), QString::fromLatin1(c.atteso))
            << int(c.r) << " type " << c.tipo << " bits " << c.compl_;

    // A check box the type leaves alone keeps the mark the panel had; one it clears shows clear whatever came before.
    StatoZona prima{};
    prima[ChkGoIn].valore = prima[ChkPO].valore = true;
    EXPECT_EQ(Codifica(Controlli_Zona(Zona(12, 0), R::Seriale, prima)), "oX----x-x");
    EXPECT_EQ(Codifica(Controlli_Zona(Zona(7, 0), R::Seriale, prima)), "oXoX----x");
    // After a type picked from the serial line's list the maintained and pulse pair opens for all but 17.
    EXPECT_EQ(Codifica(Controlli_Zona(Zona(5, 0), R::Seriale, {}, true)), "oXoXoooo-");
    EXPECT_EQ(Codifica(Controlli_Zona(Zona(17, 0), R::Seriale, {}, true)), "oX------o");
}

TEST_F(RecordDorvo, OutputTypesOfferTheirControlsInEachWindow)
{
    // Controls: ChkNH OptTemporizzata OptNoTemp OptOr OptAnd OptImpulsiva OptMantenuta ChkMasking ChkGong
    // ChkRitardo ChkTest ChkAttivazione.
    const struct { R r; int tipo, numero, prog; bool dorvo; const char* atteso; } casi[] = {
        {R::Centrale, 1, 1, 0x01, true, "XoX---------"},
        {R::Centrale, 1, 10, 0x01, true, "XoX---------"},
        {R::Centrale, 16, 1, 0x00, true, "ox----------"},   // timed, shown and fixed
        {R::Centrale, 23, 1, 0x00, true, "ox----------"},
        {R::Centrale, 13, 1, 0x00, true, "-x----------"},
        {R::Centrale, 19, 9, 0x61, true, "-x------X-X-"},   // no NH from output 9 on
        {R::Centrale, 19, 2, 0x61, true, "Xx------X-X-"},
        {R::Centrale, 20, 2, 0x60, true, "o--------X-X"},
        {R::Centrale, 10, 1, 0x00, true, "-----oX-----"},   // masking never on a Dorvo
        {R::Centrale, 10, 1, 0x00, false, "-----oXo----"},
        {R::Centrale, 10, 1, 0x08, false, "-----Xo-----"},  // nor while pulsed
        {R::Centrale, 25, 1, 0x10, true, "-------x----"},
        {R::Centrale, 9, 1, 0x04, true, "---Xo-------"},
        {R::Centrale, 12, 1, 0x05, true, "------------"},
        {R::Seriale, 1, 4, 0x01, true, "xoX---------"},     // outputs 1 and 4 show NH, fixed
        {R::Seriale, 1, 2, 0x03, true, "XXo---------"},
        {R::Seriale, 19, 1, 0x61, true, "--------X-X-"},
        {R::Seriale, 20, 2, 0x60, true, "o--------X-X"},
        {R::Seriale, 10, 1, 0x10, true, "-----oXX----"},
        {R::Seriale, 22, 1, 0x08, true, "-----Xo-----"},
        {R::Seriale, 23, 2, 0x02, true, "o-----------"},
        {R::Seriale, 25, 1, 0x13, true, "-------X----"},
        {R::Seriale, 12, 1, 0x05, true, "------------"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Codifica(Controlli_Uscita(Uscita(c.tipo, c.numero, c.prog), c.r, {}, c.dorvo)), QString::fromLatin1(c.atteso))
            << int(c.r) << " type " << c.tipo << " output " << c.numero << " bits " << c.prog;
}

TEST_F(RecordDorvo, OnlyAnExplicitTypeChangeNormalisesAnOutput)
{
    const struct { R r; int tipo, numero, prog, voce; bool ok; int tipoDopo, progDopo; } casi[] = {
        {R::Centrale, 19, 2, 0x60, 20, true, 20, 0x00},   // gong and test do not become delay and activation
        {R::Centrale, 1, 2, 0x01, 26, true, 25, 0x01},    // type 25 holds exactly its sub-kind
        {R::Centrale, 25, 2, 0x03, 1, true, 1, 0x03},
        {R::Centrale, 1, 2, 0x00, 13, true, 13, 0x02},    // timed-only
        {R::Centrale, 1, 2, 0x03, 12, true, 12, 0x00},    // no attributes
        {R::Centrale, 19, 9, 0x01, 19, true, 19, 0x03},   // NH, shown clear, stays; timed added
        {R::Centrale, 1, 2, 0x03, 17, false, 1, 0x03},
        {R::Centrale, 1, 2, 0x03, 18, false, 1, 0x03},
        {R::Seriale, 1, 4, 0x03, 2, true, 2, 0x02},       // outputs 1 and 4 lose NH
        {R::Seriale, 19, 2, 0x60, 3, true, 3, 0x00},
        {R::Seriale, 19, 2, 0x60, 20, true, 20, 0x00},
        {R::Seriale, 1, 2, 0x12, 27, true, 25, 0x02},
        {R::Seriale, 1, 2, 0x03, 12, true, 12, 0x00},
        {R::Seriale, 1, 2, 0x03, 13, true, 13, 0x00},
        {R::Seriale, 1, 2, 0x03, 18, false, 1, 0x03},
        {R::Seriale, 1, 2, 0x03, 32, false, 1, 0x03},
    };
    for (const auto& c : casi) {
        UscitaRec u = Uscita(c.tipo, c.numero, c.prog);
        StatoUscita mostrato = Controlli_Uscita(u, c.r);
        EXPECT_EQ(Cambia_TipoUscita(u, c.voce, c.r, mostrato), c.ok) << c.tipo << " -> " << c.voce;
        EXPECT_EQ(u.Tipo, c.tipoDopo) << c.tipo << " -> " << c.voce;
        EXPECT_EQ(int(u.Prog), c.progDopo) << int(c.r) << " " << c.tipo << " -> " << c.voce;
        if (c.ok) {
            EXPECT_EQ(mostrato, Controlli_Uscita(u, c.r, mostrato)) << "the panel shows the changed record";
        }
    }
    // Showing never changes: the bits of a type without attributes stay until the type is changed.
    const UscitaRec u = Uscita(12, 1, 5);
    (void)Controlli_Uscita(u, R::Centrale);
    EXPECT_EQ(u.Prog, 5);
}

TEST_F(RecordDorvo, AZoneTypeChangeActsAsTheClicksOfThePanelWould)
{
    const struct { R r; int tipo, compl_, aus, nuovo, complDopo, ausDopo; } casi[] = {
        {R::Seriale, 3, 0x01, 0x03, 7, 0x01, 0x00},    // GoIn and LuIn unchecked by the new type
        {R::Seriale, 3, 0x01, 0x03, 5, 0x01, 0x03},
        {R::Seriale, 3, 0x15, 0x00, 18, 0x05, 0x00},   // pulse shown: maintained cleared
        {R::Seriale, 18, 0x10, 0x00, 18, 0x10, 0x00},
        {R::Seriale, 17, 0x21, 0x00, 12, 0x21, 0x00},  // PO left alone by the other types
        {R::Centrale, 1, 0x11, 0x00, 17, 0x01, 0x00},  // the central unit's 17 is pulse only
        {R::Centrale, 1, 0x35, 0x01, 17, 0x25, 0x00},
        {R::Centrale, 18, 0x14, 0x00, 18, 0x04, 0x00},
    };
    for (const auto& c : casi) {
        ZonaRec z = Zona(c.tipo, c.compl_, c.aus);
        const StatoZona prima = Controlli_Zona(z, c.r);
        const StatoZona dopo = Cambia_TipoZona(z, qint16(c.nuovo), c.r, prima);
        EXPECT_EQ(z.TipoIngresso, c.nuovo);
        EXPECT_EQ(int(z.Stato_Compl), c.complDopo) << int(c.r) << " " << c.tipo << " -> " << c.nuovo;
        EXPECT_EQ(int(z.Stato_Aus), c.ausDopo) << int(c.r) << " " << c.tipo << " -> " << c.nuovo;
        if (c.r == R::Seriale) {
            EXPECT_EQ(dopo[OptMant].abilitato, c.nuovo != 17);
        }
    }
}

TEST_F(RecordDorvo, AttributeTextsShowTheBitsOfTheType)
{
    const struct { int tipo, compl_, aus; const char* atteso; } zone[] = {
        {0, 0x05, 0x03, ""},
        {3, 0x05, 0x03, "{576}/{577}/{270}/{289}"},
        {7, 0x05, 0x03, "{576}/{577}"},
        {12, 0x04, 0, "{631}"},
        {17, 0x22, 0, "{631}/{306}/{579}{680}"},
        {17, 0x20, 0, "{631}/{306}/{680}"},
        {17, 0x30, 0, "{631}/{307}/{579}{680}"},
        {18, 0x10, 0, "{631}/{307}"},
        {18, 0x14, 0, "{631}/{306}"},
    };
    for (const auto& c : zone) EXPECT_EQ(Testo_AttributiZona(Zona(c.tipo, c.compl_, c.aus)), Testi(c.atteso)) << c.tipo;
    const struct { int tipo, numero, prog; const char* atteso; } uscite[] = {
        {1, 1, 0x01, "{546}/{624}"},
        {1, 9, 0x01, "{624}"},
        {16, 2, 0x02, "{633}/{568}"},
        {23, 1, 0x02, "{633}/"},
        {9, 1, 0x04, "{288}"},
        {9, 1, 0x00, "{272}"},
        {10, 1, 0x00, "{307}/{579} {316}"},
        {10, 1, 0x18, "{306}/{316}"},
        {22, 1, 0x08, "{306}/"},
        {19, 1, 0x61, "{546}/{314}/{676}"},
        {20, 2, 0x40, "{633}/{619}/{679}"},
        {20, 11, 0x21, "{620}/{678}"},
        {25, 1, 0x10, "{316} {317}"},
        {25, 1, 0x03, "{579} {316}"},
        {12, 1, 0x05, ""},
    };
    for (const auto& c : uscite) EXPECT_EQ(Testo_AttributiUscita(Uscita(c.tipo, c.numero, c.prog)), Testi(c.atteso)) << c.tipo;
    // Grid rows: the central unit trims the description, a serial line shows its 16 characters.
    ZonaRec z = Zona(3, 0x01);
    z.Descrizione = Descrizione16(QStringLiteral("AB"));
    EXPECT_EQ(Riga_Zona(z, R::Centrale, 24).value(3), "AB");
    EXPECT_EQ(Riga_Zona(z, R::Seriale, 24).value(3), "AB              ");
    EXPECT_EQ(Descrizione16(QStringLiteral("ABCDEFGHIJKLMNOPQ")), "ABCDEFGHIJKLMNOP");
}
