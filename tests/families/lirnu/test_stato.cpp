// The live status of a Lirnu/Tuvio panel: the reply decoders and the command payloads by table, then the
// status window end to end, through the link with the panel simulator on the in-process line.

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/lirnu/stores/StatoLirnu.h"
#include "families/lirnu/windows/FrmStatoLirnu.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Griglie.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/LineaInterna.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/Preparati.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using platform::db::Database;
using testsupport::PanelImage;
using testsupport::PanelSimulator;

namespace {

// Exercises the live status at three levels. Plain tests feed hex replies and field values to the
// lirnu functions. The window tests keep a small panel state that Risposte publishes as replies;
// the download handlers change that state and publish it again, so a read-back after a command
// shows what the command did. What the window stored is then read from the database files, next to
// its widgets, the operation log and the requests the simulator received. A window test must
// therefore set its panel state before Apri, which publishes it and opens the window. The last
// tests read the stored rows with no window or line.
QByteArray H(const char* esa) { return QByteArray::fromHex(esa); }
// The cast through unsigned char keeps the bit pattern of values above 127, so 255 gives the byte
// ff. The result serves both as a request key and as the sector byte of a reply.
QByteArray BStato(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
using testo_dizionario::T;

// Writes flag 0 leftmost, the reverse of how a byte is written in binary: a map byte 01 reads
// "10000000". n must not exceed N, as the index is not checked.
template <size_t N>
QString Bits(const std::array<bool, N>& a, int n)
{
    QString s;
    for (int i = 0; i < n; ++i) s += a[size_t(i)] ? '1' : '0';
    return s;
}

}  // namespace

TEST(StatoLirnuProtocollo, ZoneAndAlarmMapsFollowTheRowsAndTheModelsSectors)
{
    // Fifteen bytes: seven of open zones, seven of included zones, one of sectors. Zone bits run
    // from the lowest of each byte, so index = 8 * byte + bit, and 80 in the seventh byte is 8 * 6
    // + 7 = 55, zone 56.
    const QByteArray zone = H("01000000000080" "00000000000001" "08");
    const auto lirne = lirnu::Decodifica_StatoZone(zone, false);
    ASSERT_TRUE(lirne);
    EXPECT_EQ(Bits(lirne->aperta, 8), "10000000") << "zone 1 open";
    EXPECT_TRUE(lirne->aperta[55]) << "bit 7 of byte 7 is zone 56";
    EXPECT_EQ(Bits(lirne->inclusa, 8), "00000000");
    EXPECT_TRUE(lirne->inclusa[48]) << "byte 14 carries zones 49 to 56";
    EXPECT_EQ(lirne->settori, 0) << "bit 3 is not a sector of a Lirnu model";
    EXPECT_EQ(lirnu::Decodifica_StatoZone(zone, true)->settori, 8) << "sector 4 of a Tuvio";
    // With every bit set the second argument decides how many count: three sectors give 7, eight
    // give 255.
    EXPECT_EQ(lirnu::Decodifica_StatoZone(zone.left(14) + BStato(255), false)->settori, 7);
    EXPECT_EQ(lirnu::Decodifica_StatoZone(zone.left(14) + BStato(255), true)->settori, 255);
    EXPECT_FALSE(lirnu::Decodifica_StatoZone(zone.left(14), false)) << "a short reply is refused whole";

    // Twelve bytes: seven for the alarm map and five for the tamper map, so tampers stop at index
    // 8 * 4 + 7 = 39 while alarms reach 55.
    const auto allarmi = lirnu::Decodifica_Allarmi(H("00000000000080" "ff00000080"));
    ASSERT_TRUE(allarmi);
    EXPECT_TRUE(allarmi->allarme[55]);
    EXPECT_EQ(Bits(allarmi->manomissione, 8), "11111111");
    EXPECT_TRUE(allarmi->manomissione[39]) << "the tamper map ends at zone 40";
    EXPECT_FALSE(lirnu::Decodifica_Allarmi(H("0000000000000000000000")));
}

// In the first case byte 07 splits into 07 & 03 = 3 for IO and 07 & fc = 4 for IO2. Byte 81 holds
// two bits per remote unit, 1 for the first and 2 for the fourth; 18 adds 4 and 8 to them, giving
// 5 and 10. Byte a5, read from its lowest bit, is group 0 "1010" and then group 1 "0101".
TEST(StatoLirnuProtocollo, SystemStatusBitsLandOnTheirDevices)
{
    struct Caso {
        const char* risposta;
        // Selects the newer layout. Eight bytes are enough without it but refused with it, and
        // without it the ninth and tenth bytes are ignored, as the third and fourth cases show
        // with the same bytes.
        bool nota;
        const char* atteso;  // central IO/IO1/IO2/IO3; remote IO:IO1 x4; group 0; group 1 — or "-"
    };
    // In the second case 16129 is 0x3F01: ff has lost its top two bits and 41 its bit 6.
    const Caso casi[] = {
        {"0781a51803030000", false, "3/3/4/0 5:9 0:0 0:0 10:0 1010 0101"},
        {"000000000000ff41", false, "0/0/0/16129 0:0 0:0 0:0 0:0 0000 0000"},
        // The newer firmware takes the central unit's state and the remote bits 0-1 eight bytes on.
        {"fc0000000000000003" "81", true, "3/0/252/0 1:0 0:0 0:0 2:0 0000 0000"},
        {"fc000000000000000381", false, "0/0/252/0 0:0 0:0 0:0 0:0 0000 0000"},
        {"fc00000000000000", true, "-"},
        {"00000000000000", false, "-"},
    };
    for (const Caso& c : casi) {
        const auto s = lirnu::Decodifica_Sistema(H(c.risposta), c.nota);
        // A refused reply has no value, so the loop must move on before anything dereferences s.
        if (QLatin1String(c.atteso) == "-") {
            EXPECT_FALSE(s) << c.risposta;
            continue;
        }
        ASSERT_TRUE(s) << c.risposta;
        // The decoded fields are flattened into one string in the order of the expected text, so a
        // mismatch prints the whole decoded state at once.
        QStringList parti{QStringLiteral("%1/%2/%3/%4").arg(s->centraleIO).arg(s->centraleIO1).arg(s->centraleIO2).arg(s->centraleIO3)};
        for (int n = 0; n < 4; ++n) parti << QStringLiteral("%1:%2").arg(s->remotiIO[size_t(n)]).arg(s->remotiIO1[size_t(n)]);
        QString g0, g1;
        for (int n = 0; n < 4; ++n) {
            g0 += QString::number(s->gruppo0[size_t(n)]);
            g1 += QString::number(s->gruppo1[size_t(n)]);
        }
        parti << g0 << g1;
        EXPECT_EQ(parti.join(' '), QLatin1String(c.atteso)) << c.risposta;
    }
}

// The two sector functions take their masks in opposite order: the payload takes the requested
// sectors and then the changed ones, the log text the changed and then the requested ones.
// Swapping them compiles and gives a wrong command or entry.
TEST(StatoLirnuProtocollo, CommandPayloadsAndTheSectorLogText)
{
    // Requested 4 and changed 5: the changed mask goes in the high nibble and the requested one in
    // the low, (5 << 4) | 4 = 0x54.
    EXPECT_EQ(lirnu::Payload_SettoriLirnu(4, 5, false), 0x54);
    EXPECT_EQ(lirnu::Payload_SettoriLirnu(2, 0, false), 2) << "nothing changed: the armed sectors, no flags";
    EXPECT_EQ(lirnu::Payload_SettoriLirnu(0x82, 0x80, true), 0x82) << "Tuvio: the requested mask alone";
    const QString prima = T(118) + ' ' + T(326);
    // Changed 5 and requested 4: sector 3 is in both masks and goes under ON, sector 1 is changed
    // but not requested and goes under OFF. The last argument is the number of sectors to go
    // through.
    EXPECT_EQ(lirnu::Testo_LogSettori(5, 4, 3), prima + ". ON: 3- OFF: 1-");
    EXPECT_EQ(lirnu::Testo_LogSettori(2, 0, 3), prima + ". ON:  OFF: 2-");
    EXPECT_EQ(lirnu::Testo_LogSettori(0x81, 0x80, 8), prima + ". ON: 8- OFF: 1-");

    std::array<int, lirnu::kZoneStato> inclusa{};
    inclusa[0] = 1;
    inclusa[9] = 1;
    inclusa[55] = 1;
    // Index 0 is bit 0 of the first byte, 9 is bit 1 of the second (02), 55 is bit 7 of the
    // seventh (80).
    EXPECT_EQ(lirnu::Payload_Inclusioni(inclusa), H("01020000000080"));
}

// On the wire the order is day, month, year, hour, minute, second in plain binary; CampiOrologio
// holds two-digit texts with the year first. Hence 05 03 09 becomes "09", "03", "05".
TEST(StatoLirnuProtocollo, TheClockGoesDayFirstAndOnlyAsARealDateAndTime)
{
    // The seventh byte is ignored: a longer reply is accepted, while the five bytes below are
    // refused.
    EXPECT_EQ(*lirnu::Decodifica_Orologio(H("050309080400ff")), (lirnu::CampiOrologio{"09", "03", "05", "08", "04", "00"}));
    EXPECT_FALSE(lirnu::Decodifica_Orologio(H("0503090804")));
    // One bad field at a time: day 0, day 32, month 13, year 100, hour 24, second 60.
    for (const char* fuori : {"000309080400", "200309080400", "050d09080400", "050364080400", "050309180400", "0503090804" "3c"})
        EXPECT_FALSE(lirnu::Decodifica_Orologio(H(fuori))) << fuori << ": a byte beyond its field's range";
    EXPECT_EQ(*lirnu::Decodifica_Orologio(H("1f0c63173b3b")), (lirnu::CampiOrologio{"99", "12", "31", "23", "59", "59"}));
    // Binary and not decimal-coded: 31 is 1f, 26 is 1a, 59 is 3b. One-digit texts are accepted
    // too, as the next case shows.
    EXPECT_EQ(*lirnu::Payload_Orologio({"26", "12", "31", "23", "59", "07"}), H("1f0c1a173b07"));
    EXPECT_EQ(*lirnu::Payload_Orologio({"24", "02", "29", "0", "0", "0"}), H("1d0218000000")) << "2024 is a leap year";
    // The calendar is checked as well as the ranges: 29 February in 2025 and 31 February fall
    // here, then a zero month, a zero day, hour 24, minute 60, a text that is no number and an
    // empty day.
    const lirnu::CampiOrologio rifiutati[] = {
        {"25", "02", "29", "00", "00", "00"}, {"26", "02", "31", "00", "00", "00"}, {"26", "00", "10", "00", "00", "00"},
        {"26", "01", "00", "00", "00", "00"}, {"26", "01", "01", "24", "00", "00"}, {"26", "01", "01", "00", "60", "00"},
        {"26", "01", "01", "00", "00", "*"},  {"26", "01", "", "00", "00", "00"},
    };
    for (const auto& c : rifiutati) EXPECT_FALSE(lirnu::Payload_Orologio(c)) << c[2].toStdString() << "/" << c[1].toStdString();

    struct Tasto {
        // The index follows CampiOrologio: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second.
        int campo;
        const char* testo;
        bool ammesso;
    };
    // The typing rule judges a text still being typed, so "3" passes as a day that may become 30,
    // while "4" can begin no day and "6" no minute. It is looser than Payload_Orologio: it lets
    // "*" and month "00" through, and the payload has to refuse them.
    const Tasto tasti[] = {{2, "4", false}, {2, "3", true}, {2, "32", false}, {1, "1", true}, {1, "13", false},
                           {3, "2", true},  {3, "24", false}, {4, "6", false}, {5, "59", true}, {0, "99", true},
                           {2, "*", true},  {1, "00", true}};
    for (const Tasto& t : tasti)
        EXPECT_EQ(lirnu::Campo_OrologioAmmesso(t.campo, QLatin1String(t.testo)), t.ammesso) << t.campo << " " << t.testo;
}

namespace {

// The eight-character form names the installation's file and the session; toInt() gives the 3437
// that the registry and the log use.
const QString kCodiceStato = QStringLiteral("00003437");

// The live panel: open and included zone maps, armed sectors, alarm and tamper maps, the system bytes, its
// clock. Its commands change it as a panel would.
struct Pannello {
    // The lengths matter: Risposte joins these arrays as they are, and the decoders find each map
    // by its offset. Seven bytes cover 56 zones.
    QByteArray aperte = QByteArray(7, '\0'), incluse = QByteArray(7, '\0');
    quint8 settori = 0;
    QByteArray allarmi = QByteArray(7, '\0'), manomissioni = QByteArray(5, '\0');
    // The same bytes as the first case of the system table, so the stored values 3/3/4 and 5:9 can
    // be followed there.
    QByteArray sistema = H("0781a51803030000");
    QByteArray orologio = H("050309080400");
};

// Runs the real window against a simulated panel. The session is set by hand in Apri, without a
// call from the panel.
class StatoLirnuFinestra : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        Trama().reset();
        StatoCodec().reset();
        Archivi_PrimoAvvio();
        Impostazioni().intTipoLinea = 0;
        // The line must exist before the port is checked and before the simulator, which is built
        // on a reference to it.
        linea = std::make_unique<testsupport::LineaInterna>();
        ASSERT_TRUE(Porta_Aperta());
        sim = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Length);
        sim->pollIntervalMs = 300;
        sim->reply = image.reply();
        image.simulator = sim.get();
        // Handlers are keyed by command code. The request arrives whole, with the code at position
        // 0 and its data from position 1.
        image.downloads[128] = [this](PanelImage&, const QByteArray& r) {
            const quint8 b = quint8(r.at(1));
            if (tuvio) {
                p.settori = b;
            } else {
                // Only sectors flagged in the high nibble change. With sector 1 armed, 0x54 has
                // flags 5, so (1 & ~5) | (0x54 & 5) = 4: sector 1 goes off and sector 3 on.
                const quint8 cambiati = (b >> 4) & 7;
                p.settori = quint8((p.settori & ~cambiati) | (b & cambiati));
            }
            // The replies are stored as composed bytes, so a change of p reaches the window only
            // once they are composed again.
            Risposte();
        };
        image.downloads[130] = [this](PanelImage&, const QByteArray& r) {
            // The seven bytes replace the whole map: the command states every zone, not just the
            // changed ones.
            p.incluse = r.mid(1, 7);
            Risposte();
        };
        image.downloads[136] = [this](PanelImage&, const QByteArray& r) {
            p.orologio = r.mid(1, 6);
            Risposte();
        };
    }
    void TearDown() override
    {
        // SetUp may have ended at its port check, before the simulator was made.
        if (sim) sim->stop();
        Chiudi_Finestre();
        Elabora();
        // The simulator goes before the line it refers to.
        sim.reset();
        linea.reset();
        Sessione_Scrittura().reset();
        AmbienteApp::TearDown();
        Trama().reset();
        // The switch is static and would otherwise stay set for tests that run later in the same
        // process.
        FrmPass::saltaAggiornamentoPerTest(false);
    }
    // Keys are the one-byte status requests: 114 zones and sectors (7 + 7 + 1 bytes), 115 alarms
    // and tampers (7 + 5), 116 system, 135 clock.
    void Risposte()
    {
        image.set(BStato(114), p.aperte + p.incluse + BStato(p.settori));
        image.set(BStato(115), p.allarmi + p.manomissioni);
        image.set(BStato(116), p.sistema);
        image.set(BStato(135), p.orologio);
    }
    // The installation of `modello` with a session, its window opened from the card as the menu does.
    FrmStatoLirnu* Apri(const QString& modello, int livello = 1)
    {
        // Decides how the handler of command 128 reads its byte, so it has to be set before any
        // command is sent.
        tuvio = modello == "Tuvio";
        AggiungiImpianto(kCodiceStato.toInt(), modello, 1);
        // EXPECT and not ASSERT, because the function returns a value; callers check the returned
        // pointer instead.
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceStato), modello));
        EXPECT_TRUE(Seleziona_Impianto(kCodiceStato, modello, "Rossi", "1"));
        // Fits the central zones and those of the first remote unit. The grid then shows UC0-01 to
        // UC0-08 in rows 0 to 7 and starts UR1 at row 8.
        Esegui("UPDATE Zone SET Presente = 1 WHERE Indirizzo IN ('0', '1')");
        Esegui("UPDATE Nodo_IO SET Presenza = 1 WHERE Indirizzo IN ('20', '01')");
        Esegui("UPDATE Settori SET Nomina = 'S' || Num_Settore");
        objParamOper().intLivello = qint16(livello);
        // The replies must be in place before the window opens, as it reads the status on opening.
        Risposte();
        auto& s = Sessione_Scrittura();
        s.booInLinea = true;
        s.strCodiceImpConn = kCodiceStato;
        s.intTipoTrama = tramaLunghezza;
        sim->start();
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmStatoLirnu"));
        Elabora();
        // Null when another kind of window is on top, for instance if the change of form was
        // refused.
        return qobject_cast<FrmStatoLirnu*>(Finestra_Attiva());
    }
    // Back to the card and into the window again, as the operator does.
    FrmStatoLirnu* Riapri()
    {
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmAnImpianto"));
        Cambia_Form(Finestra_Attiva(), QStringLiteral("FrmStatoLirnu"));
        Elabora();
        return qobject_cast<FrmStatoLirnu*>(Finestra_Attiva());
    }
    void Esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceStato));
        db.execute(sql);
    }
    // Joins the first field of every row with '|', in the order of the query. No rows and a single
    // empty value both give an empty string.
    QString Colonna(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceStato), platform::db::OpenMode::ReadOnly);
        QStringList out;
        for (auto rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) out << rs.text(rs.fieldNames().first());
        return out.join('|');
    }
    QVariant Anagrafe(const QString& sql)
    {
        Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar(sql);
    }
    QList<QByteArray> Richieste(quint8 codice) const { return sim->requestsOf(codice); }
    static void Clic(QTableWidget* g, int riga, int colonna)
    {
        QTableWidgetItem* cella = g->item(riga, colonna);
        ASSERT_TRUE(cella);
        // Scrolling comes first because visualItemRect is relative to the viewport: a cell out of
        // view would give a point outside it and the click would miss.
        g->scrollToItem(cella);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(cella).center());
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    // Declared after linea, so it is also destroyed before it if TearDown has not already released
    // both.
    std::unique_ptr<PanelSimulator> sim;
    PanelImage image;
    Pannello p;
    bool tuvio = false;
};

}  // namespace

TEST_F(StatoLirnuFinestra, OpeningWithTheSessionStoresAndShowsTheWholeStatus)
{
    p.aperte[0] = char(0x02);   // UC0-02 open
    p.incluse[0] = char(0xFD);  // every central zone but the second included
    // 0x09 sets bits 0 and 3. The window must store sector 1 alone, as this model has three
    // sectors.
    p.settori = 0x09;           // sector 1, and bit 3 that a Lirni has not
    p.allarmi[1] = char(0x01);  // UR1-01 in alarm
    p.manomissioni[0] = char(0x80);
    FrmStatoLirnu* f = Apri("Lirni");
    ASSERT_TRUE(f);
    EXPECT_EQ(Colonna("SELECT Zona FROM Zone WHERE Aperta <> 0"), "2");
    EXPECT_EQ(Colonna("SELECT Zona FROM Zone WHERE Inclusa <> 0 ORDER BY rowid"), "1|3|4|5|6|7|8");
    // Address and zone are concatenated: "11" is address 1, zone 1, from bit 0 of the second byte.
    // The "08" below is address 0, zone 8, from bit 7 of the first.
    EXPECT_EQ(Colonna("SELECT Indirizzo || Zona FROM Zone WHERE InAllarme <> 0"), "11");
    EXPECT_EQ(Colonna("SELECT Indirizzo || Zona FROM Zone WHERE InManomissione <> 0"), "08");
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0"), "1");
    EXPECT_TRUE(StatoCodec().booImpInserito);
    EXPECT_EQ(Colonna("SELECT Stato_IO || '/' || Stato_IO1 || '/' || Stato_IO2 FROM Nodo_IO WHERE Indirizzo = '-1'"), "3/3/4");
    EXPECT_EQ(Colonna("SELECT Stato_IO || ':' || Stato_IO1 FROM Nodo_IO WHERE Indirizzo = '20'"), "5:9");
    // Group 0 of the system reply, the low half of a5 from its lowest bit.
    EXPECT_EQ(Colonna("SELECT Stato_IO FROM Nodo_IO WHERE Indirizzo IN ('00','01','02','03') ORDER BY Indirizzo"), "1|0|1|0");
    QList<int> codici;
    // Repeats of the same request in a row count once, so a retransmission does not break the
    // check of the order: zones, alarms, system.
    for (const QByteArray& r : sim->requests)
        if (r.size() == 1 && (codici.isEmpty() || codici.last() != quint8(r.at(0)))) codici << quint8(r.at(0));
    EXPECT_EQ(codici, (QList<int>{114, 115, 116}));
    EXPECT_FALSE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 3437").isNull());
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/580"), 1);
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);

    // Zones page: the fitted zones, labels and states; three sector boxes, the armed one grayed.
    EXPECT_EQ(Testo_Cella(f->Grid2, 0, 0), "UC0-01");
    EXPECT_EQ(Testo_Cella(f->Grid2, 1, 2), "X");
    EXPECT_EQ(Testo_Cella(f->Grid2, 1, 3), "");
    EXPECT_EQ(Testo_Cella(f->Grid2, 8, 0), "UR1-01");
    // Three states are in use: partially checked is armed according to the stored status, checked
    // is asked to arm, unchecked is off or asked to disarm.
    EXPECT_EQ(f->AttivaSettore[0]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(f->AttivaSettore[1]->checkState(), Qt::Unchecked);
    // isVisibleTo tells whether the box itself is hidden within the window, whichever tab page is
    // in front.
    EXPECT_FALSE(f->AttivaSettore[3]->isVisibleTo(f));
    EXPECT_EQ(f->NomeSettore[2]->text(), "S3");
    EXPECT_FALSE(f->SSTab1->isTabVisible(3)) << "the clock is a Tuvio's";
    // Alarms and diagnostics pages.
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(Testo_Cella(f->Grid1, 7, 3), "X");
    EXPECT_EQ(Testo_Cella(f->Grid1, 8, 2), "X");
    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f->Grid3->rowCount(), 2) << "the central unit and the one remote unit fitted";
    EXPECT_EQ(Testo_Cella(f->Grid3, 0, 0), T(100));
    EXPECT_EQ(Testo_Cella(f->Grid3, 1, 0), T(735) + " 1");
    EXPECT_EQ(Testo_Cella(f->Grid3, 1, 1), "X");
    EXPECT_EQ(Testo_Cella(f->Grid3, 1, 8), "X");
    // Node '01' is numbered from 0 in its address and from 1 on screen, hence 2. Its bit in "1010"
    // is 0, so the cell beside it is empty.
    EXPECT_EQ(Testo_Cella(f->Grid4, 0, 0), T(439) + " 2");
    EXPECT_EQ(Testo_Cella(f->Grid4, 0, 1), "");
    EXPECT_EQ(Testo_Cella(f->Grid5, 0, 1), "X") << "Stato_IO2 bit 2";
    EXPECT_TRUE(f->Grid6->isVisibleTo(f)) << "a Lirni shows the call outcomes";
}

TEST_F(StatoLirnuFinestra, ButtonsAreCaptionedWhileTheStatusLoadsAndTheMarkColumnIsNotCut)
{
    QStringList durante;
    const PanelSimulator::ReplyFn risposta = sim->reply;
    // Wraps the panel's reply to look at the window at the moment the first request arrives; once
    // the captions are taken, the isEmpty test keeps later requests from adding more.
    sim->reply = [&durante, risposta](const QByteArray& r) {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<FrmStatoLirnu*>(w); f && durante.isEmpty())
                for (QPushButton* b : {f->Escludi, f->CmdTotale, f->Attiva}) durante << b->text();
        return risposta(r);
    };
    FrmStatoLirnu* f = Apri("Lirni");
    ASSERT_TRUE(f);
    EXPECT_EQ(durante, QStringList({T(648), T(897), T(648)})) << "captioned before the first reply came";
    QHeaderView* h = f->Grid2->horizontalHeader();
    EXPECT_EQ(f->Grid2->horizontalHeaderItem(4)->text(), T(648));
    EXPECT_GE(f->Grid2->columnWidth(4), h->sectionSizeHint(4));
}

TEST_F(StatoLirnuFinestra, ArmingSendsChangedAndRequestedSectorsAndDisarmingAsksFirst)
{
    p.settori = 0x01;
    FrmStatoLirnu* f = Apri("Lirne");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->AttivaSettore[0]->checkState(), Qt::PartiallyChecked);
    f->AttivaSettore[0]->click();  // unticked: sector 1 to disarm
    f->AttivaSettore[2]->click();  // ticked: sector 3 to arm
    EXPECT_EQ(f->AttivaSettore[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(f->AttivaSettore[2]->checkState(), Qt::Checked);

    // The answer is queued before the click, since the question opens while the click is being
    // handled.
    Accoda_Pulsante("FrmMsgBox", "Command2");  // no: nothing goes
    f->Attiva->click();
    Elabora();
    EXPECT_TRUE(Richieste(128).isEmpty());
    EXPECT_EQ(f->AttivaSettore[0]->checkState(), Qt::PartiallyChecked) << "the frame shows the stored states again";

    // Both boxes are clicked again because the refusal put the stored states back and dropped the
    // requests.
    f->AttivaSettore[0]->click();
    f->AttivaSettore[2]->click();
    Accoda_Pulsante("FrmMsgBox", "Command1");
    f->Attiva->click();
    Elabora();
    // 80 is command 128. Sectors 1 and 3 change (5) and sector 3 is requested (4), giving 54.
    ASSERT_EQ(Richieste(128), (QList<QByteArray>{H("8054")}));
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0"), "3") << "read back from the panel";
    EXPECT_EQ(f->AttivaSettore[2]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(f->AttivaSettore[0]->checkState(), Qt::Unchecked);
    EXPECT_TRUE(RigheOperaz({"Descrizione"}).contains(T(118) + ' ' + T(326) + ". ON: 3- OFF: 1-"));
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
    EXPECT_TRUE(f->isEnabled());
}

// An arming waits for the panel, and another installation is chosen as its frame leaves (from an alarm list, a
// customer's installations): the sectors read back are stored for the window's installation, the log entry
// names it and its customer, and the one chosen is left as it was.
TEST_F(StatoLirnuFinestra, AnArmingReadsBackAndLogsForItsOwnInstallationWhateverIsChosenMeanwhile)
{
    const QString altro = QStringLiteral("00003438");
    AggiungiImpianto(altro.toInt(), "Lirne", 2);
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(altro), "Lirne"));
    FrmStatoLirnu* f = Apri("Lirne");
    ASSERT_TRUE(f);
    // A snapshot of the other installation's content, compared at the end to show that nothing was
    // written there.
    const QByteArray prima = Contenuto_Impianto(altro);
    bool scelto = false;
    // Switches installation on the first data frame that carries command 128, while the window is
    // still waiting. The empty check must come before t.data[0], and scelto limits the switch to
    // one time.
    const auto ascolto = QObject::connect(sim.get(), &PanelSimulator::frameFromPc, sim.get(), [&](const PanelSimulator::PcFrame& t) {
        if (!scelto && !t.control && !t.data.isEmpty() && quint8(t.data[0]) == 128)
            scelto = Seleziona_Impianto(altro, "Lirne", "Bianchi", "2");
    });
    f->AttivaSettore[2]->click();  // sector 3 to arm
    // No answer is queued: this request only arms, and the question belongs to disarming.
    f->Attiva->click();
    Elabora();
    // The listener captures locals by reference and must not outlive them.
    QObject::disconnect(ascolto);
    // Without this check a switch that never happened would let the rest pass and prove nothing.
    ASSERT_TRUE(scelto);
    EXPECT_EQ(Colonna("SELECT Num_Settore FROM Settori WHERE Stato <> 0"), "3") << "read back into its own";
    EXPECT_TRUE(Contenuto_Impianto(altro) == prima) << "the installation chosen meanwhile is untouched";
    const QStringList log = RigheOperaz({"Descrizione", "ID_Cliente", "CodiceImpianto"}).filter(T(118) + ' ' + T(326));
    ASSERT_EQ(log.size(), 1);
    // The customer and the installation are those of the window, 1 and 3437, not 2 and 3438.
    EXPECT_TRUE(log.first().endsWith("/1/3437")) << log.first().toStdString();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
}

TEST_F(StatoLirnuFinestra, ZoneMarksToggleAndTheCommandSendsEveryRowsInclusion)
{
    // All eight central zones are included and none of the remote unit's.
    p.incluse[0] = char(0xFF);
    FrmStatoLirnu* f = Apri("Lirni");
    ASSERT_TRUE(f);
    Clic(f->Grid2, 2, 1);  // outside the mark column: nothing
    EXPECT_EQ(Testo_Cella(f->Grid2, 2, 4), "");
    Clic(f->Grid2, 2, 4);
    EXPECT_EQ(Testo_Cella(f->Grid2, 2, 4), "*");
    Clic(f->Grid2, 8, 4);  // UR1-01, excluded: to include
    Clic(f->Grid2, 9, 4);
    Clic(f->Grid2, 9, 4);  // marked and cleared again
    EXPECT_EQ(Testo_Cella(f->Grid2, 9, 4), "");
    Accoda_Pulsante("FrmMsgBox", "Command1");  // excluding UC0-03 is asked
    f->Escludi->click();
    Elabora();
    // 82 is command 130. fb is ff without bit 2, so UC0-03 goes out; 01 in the second byte brings
    // UR1-01 in. The row marked twice leaves no trace.
    ASSERT_EQ(Richieste(130), (QList<QByteArray>{H("82fb010000000000")}));
    EXPECT_EQ(Colonna("SELECT Indirizzo || Zona FROM Zone WHERE Inclusa <> 0 ORDER BY rowid"), "01|02|04|05|06|07|08|11");
    EXPECT_EQ(Testo_Cella(f->Grid2, 2, 4), "") << "the page is drawn again, marks dropped";
    EXPECT_EQ(Testo_Cella(f->Grid2, 2, 3), "");
    EXPECT_TRUE(RigheOperaz({"Descrizione"}).contains(T(693) + ' ' + T(520) + ". ON: UR1-01 OFF: UC0-03"));
}

TEST_F(StatoLirnuFinestra, ZonesNotFittedAreSentExcludedWhateverThePanelReported)
{
    p.incluse = QByteArray(7, char(0xFF));  // the panel reports every bit, fitted or not
    FrmStatoLirnu* f = Apri("Lirni");
    ASSERT_TRUE(f);
    // Some zones that are not fitted must be stored as included, or the command below would show
    // nothing.
    ASSERT_GT(Colonna("SELECT COUNT(*) FROM Zone WHERE Inclusa <> 0 AND Presente = 0").toInt(), 0);
    f->Escludi->click();  // no mark: the stored states of the fitted zones go back as they are
    Elabora();
    // The two fitted addresses fill the first two bytes; the other five go out as zero although
    // the database holds them as included.
    ASSERT_EQ(Richieste(130), (QList<QByteArray>{H("82ffff0000000000")}));
}

// The reload of the page follows this installation's session at every level, level 6 included (its loading's
// rule takes the menu until the activation), whatever the activation or a click on the connection picture.
struct CasoMenu {
    int livello;
    bool altra;  // the session is another installation's
    bool abilitato;
};

class StatoLirnuMenu : public StatoLirnuFinestra, public testing::WithParamInterface<CasoMenu> {};

// The four cases cross levels 1 and 6 with a session of this or another installation. The expected
// state follows the session alone, both on activation and after the click that refreshes it.
TEST_P(StatoLirnuMenu, TheTransferMenuIsThisInstallationsSessionsAtEveryLevel)
{
    const CasoMenu c = GetParam();
    FrmStatoLirnu* f = Apri("Lirni", c.livello);
    ASSERT_TRUE(f);
    if (c.altra) {
        // The window was opened under its own session, so it has to be entered again for the
        // activation to meet the other one.
        Sessione_Scrittura().strCodiceImpConn = QStringLiteral("00009999");
        f = Riapri();
        ASSERT_TRUE(f);
    }
    EXPECT_EQ(f->MnuTrasferimento->isEnabled(), c.abilitato) << "after activation";
    QTest::mouseClick(f->PctConn, Qt::LeftButton);
    Elabora();
    EXPECT_EQ(f->MnuTrasferimento->isEnabled(), c.abilitato) << "after a click on the connection picture";
}

INSTANTIATE_TEST_SUITE_P(Casi, StatoLirnuMenu,
                         testing::Values(CasoMenu{1, false, true}, CasoMenu{6, false, true}, CasoMenu{1, true, false},
                                         CasoMenu{6, true, false}));

TEST_F(StatoLirnuFinestra, CommandsNeedTheSessionAndALevelBelowFive)
{
    FrmStatoLirnu* f = Apri("Lirni", 5);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Attiva->isEnabled());
    EXPECT_FALSE(f->Escludi->isEnabled());
    EXPECT_TRUE(f->CmdTotale->isEnabled());

    // Without a session nothing is read or sent, and the stored status is shown.
    objParamOper().intLivello = 1;
    sim->stop();
    Sessione_Scrittura().reset();
    Esegui("UPDATE Settori SET Stato = 1 WHERE Num_Settore = 2");
    // The simulator keeps its list of requests after stop(), so an unchanged count means that
    // nothing new was sent.
    const int prima = int(sim->requests.size());
    f = Riapri();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AttivaSettore[1]->checkState(), Qt::PartiallyChecked);
    f->CmdTotale->click();
    f->Attiva->click();
    Elabora();
    EXPECT_EQ(int(sim->requests.size()), prima);
    EXPECT_FALSE(f->MnuTrasferimento->isEnabled());
}

TEST_F(StatoLirnuFinestra, AShortReplyStoresNothingAndStampsNothing)
{
    // Seven bytes where eight are needed. Zones are asked before the system bytes, so they are
    // stored although the status as a whole fails and gets neither stamp nor log entry.
    p.sistema = H("07000000000000");  // a byte short
    p.aperte[0] = char(0x01);
    FrmStatoLirnu* f = Apri("Lirni");
    ASSERT_TRUE(f);
    EXPECT_EQ(Colonna("SELECT Zona FROM Zone WHERE Aperta <> 0"), "1") << "the zones were read before";
    EXPECT_EQ(Colonna("SELECT Stato_IO FROM Nodo_IO WHERE Indirizzo = '-1'"), "0");
    EXPECT_TRUE(Anagrafe("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = 3437").isNull());
    EXPECT_EQ(RigheOperaz({"Parametro", "Operazione"}).count("240/580"), 0);
    EXPECT_EQ(f->PMessaggi->text(), T(848));
    EXPECT_TRUE(LogErrori().contains("FrmStatoLirnu.UpLoadSistema"));
    // A reload of the page fails the same way, and its failure stays on show.
    f->SSTab1->setCurrentIndex(2);
    f->MnuCaricaD->trigger();
    Elabora();
    EXPECT_EQ(f->PMessaggi->text(), T(848));
    EXPECT_EQ(Colonna("SELECT Stato_IO FROM Nodo_IO WHERE Indirizzo = '-1'"), "0");
}

TEST_F(StatoLirnuFinestra, TheTuvioClockIsReadCheckedSetAndReadBack)
{
    p.settori = 0x80;
    FrmStatoLirnu* f = Apri("Tuvio");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->SSTab1->isTabVisible(3));
    EXPECT_TRUE(f->AttivaSettore[7]->isVisibleTo(f));
    EXPECT_EQ(f->AttivaSettore[7]->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(f->Grid6->isVisibleTo(f));
    f->SSTab1->setCurrentIndex(3);
    f->MnuCaricaD->trigger();
    Elabora();
    EXPECT_EQ(f->TxtClock[0]->text(), "09");
    // The boxes follow CampiOrologio, so index 2 is the day and index 0 the year.
    EXPECT_EQ(f->TxtClock[2]->text(), "05");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(508));

    // The typing rule empties a field that cannot be; a date that does not exist is not sent.
    f->TxtClock[2]->clear();
    QTest::keyClicks(f->TxtClock[2], "4");
    EXPECT_EQ(f->TxtClock[2]->text(), "");
    // The letter is dropped and the digits on either side remain.
    QTest::keyClicks(f->TxtClock[2], "3a1");
    EXPECT_EQ(f->TxtClock[2]->text(), "31");
    // The fields now read 31/02/09: each is acceptable by itself, but the date does not exist.
    f->TxtClock[1]->setText("02");
    // The panel reports an armed sector: the clock, a download, is refused until it is disarmed.
    f->cmdClockDownLoad->click();
    Elabora();
    EXPECT_TRUE(Richieste(136).isEmpty());
    // Clearing the armed flag by hand gets past the first refusal, so the next click reaches the
    // date check and its message T(209).
    StatoCodec().booImpInserito = false;
    f->cmdClockDownLoad->click();
    Elabora();
    EXPECT_TRUE(Richieste(136).isEmpty());
    EXPECT_EQ(f->PMessaggi->text(), T(209));

    f->TxtClock[2]->setText("28");
    f->cmdClockDownLoad->click();
    Elabora();
    // 88 is command 136, then day 1c (28), month 02, year 09. The time 08 04 00 is what the
    // earlier reading left in the boxes.
    ASSERT_EQ(Richieste(136), (QList<QByteArray>{H("881c0209080400")}));
    EXPECT_EQ(f->TxtClock[2]->text(), "28") << "read back";
    EXPECT_EQ(f->TxtClock[1]->text(), "02");
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(144));
    EXPECT_TRUE(RigheOperaz({"Descrizione"}).contains(T(241) + ' ' + T(210) + ": 28/02/09 08:04:00"));
}

// The stored status as the window reads it, without the window.
class StatoLirnuArchivio : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        Archivi_PrimoAvvio();
        ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceStato), "Tuvio"));
    }
    void Esegui(const QString& sql)
    {
        Database db(Percorso_Impianto(kCodiceStato));
        db.execute(sql);
    }
};

TEST_F(StatoLirnuArchivio, RowsReadInStoredOrderWithTheStatesAsStored)
{
    Esegui("UPDATE Zone SET Presente = 0");
    // The description carries a zero character in the middle; the reader is expected to end the
    // text there and give "Porta".
    Esegui("UPDATE Zone SET Presente = 1, Aperta = 1, Descrizione = 'Porta' || char(0) || 'x' WHERE Indirizzo = '1' AND Zona = 2");
    Esegui("UPDATE Settori SET Stato = NULL WHERE Num_Settore = 2");
    Esegui("UPDATE Settori SET Stato = 1, Nomina = 'Casa' WHERE Num_Settore = 3");
    // Order matters: this clears the presence of every node, the central unit included, and the
    // next line fits three of them again.
    Esegui("UPDATE Nodo_IO SET Presenza = 0, Stato_IO2 = 16");
    Esegui("UPDATE Nodo_IO SET Presenza = 1, Stato_IO = 5 WHERE Indirizzo IN ('21', '12', '01')");

    const auto zone = lirnu::Leggi_ZoneStatoLirnu(kCodiceStato, "P");
    ASSERT_TRUE(zone);
    const auto porta = std::find_if(zone->begin(), zone->end(), [](const auto& z) { return z.presente; });
    ASSERT_NE(porta, zone->end());
    EXPECT_EQ(porta->indirizzo + "/" + porta->testoZona, "1/2");
    EXPECT_EQ(porta->descrizione, "Porta");
    EXPECT_TRUE(porta->aperta);
    EXPECT_EQ(std::count_if(zone->begin(), zone->end(), [](const auto& z) { return z.presente; }), 1);

    const auto settori = lirnu::Leggi_SettoriStatoLirnu(kCodiceStato, "P");
    ASSERT_TRUE(settori);
    ASSERT_GE(settori->size(), 3u);
    // The raw value stays null while the flag beside it is false, so a caller can tell an unknown
    // state from a disarmed one.
    EXPECT_TRUE((*settori)[1].stato.isNull()) << "an unknown state stays unknown";
    EXPECT_FALSE((*settori)[1].inserito);
    EXPECT_TRUE((*settori)[2].inserito);
    EXPECT_EQ((*settori)[2].nomina, "Casa");
    EXPECT_EQ((*settori)[2].numero, 3);

    const auto nodi = lirnu::Leggi_NodiStatoLirnu(kCodiceStato, "P");
    ASSERT_TRUE(nodi);
    ASSERT_EQ(nodi->centrale.size(), 1u) << "the central unit whatever its presence";
    EXPECT_EQ(nodi->centrale[0].io2.toInt(), 16);
    // Of the three fitted nodes '21' is listed as a remote unit, '01' and '12' as peripherals.
    ASSERT_EQ(nodi->remote.size(), 1u);
    EXPECT_EQ(nodi->remote[0].indirizzo, "21");
    ASSERT_EQ(nodi->periferiche.size(), 2u);
    EXPECT_EQ(nodi->periferiche[0].indirizzo + nodi->periferiche[1].indirizzo, "0112") << "in address order";
    EXPECT_EQ(nodi->periferiche[1].io.toInt(), 5);
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST_F(StatoLirnuArchivio, AReadThatFailsGivesNothingAndIsLoggedUnderItsCaller)
{
    // The node query fails on the dropped column while the file still exists. This case must come
    // before the file is removed for the other two readers.
    Esegui("ALTER TABLE Nodo_IO DROP COLUMN Stato_IO3");
    EXPECT_FALSE(lirnu::Leggi_NodiStatoLirnu(kCodiceStato, "Uno.Nodi"));
    ASSERT_TRUE(QFile::remove(Percorso_Impianto(kCodiceStato)));
    EXPECT_FALSE(lirnu::Leggi_ZoneStatoLirnu(kCodiceStato, "Uno.Zone"));
    EXPECT_FALSE(lirnu::Leggi_SettoriStatoLirnu(kCodiceStato, "Uno.Settori"));
    // The second argument of each reader is the name its failure is logged under, which is how the
    // three are told apart.
    for (const char* nome : {"Uno.Nodi", "Uno.Zone", "Uno.Settori"}) EXPECT_TRUE(LogErrori().contains(nome)) << nome;
}
