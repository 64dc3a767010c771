// The printed event list: the page header, the family's heading line and its event lines, read back from
// the PDF with pdftotext.

#include "AmbienteEventi.h"

#include "common/Dizionario.h"
#include "events/ElencoEventi.h"
#include "events/FrmEventi.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "platform/printer/PrintDocument.h"
#include "support/Preparati.h"
#include "shell/Navigazione.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QRegularExpression>

namespace {

class Stampa : public AmbienteEventi {
protected:
    QString Stampato(FrmEventi* f)
    {
        return Testo_StampaPdf("eventi.pdf", [&] { Scegli(f, "MnuStampa"); });
    }
    static QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
    // The printed line that holds `testo`, its blanks squeezed.
    static QString Riga(const QString& stampa, const QString& testo)
    {
        for (const QString& r : stampa.split('\n'))
            if (r.contains(testo)) return r.simplified();
        return {};
    }
};

TEST_F(Stampa, KestPrintsHeaderHeadingAndOneLinePerEvent)
{
    Impianto("Kest");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 09:01:00"}, {"NumEvento", 3}, {"Zona", 5},
               {"InManomiss", 1}, {"InAllarme", 1}, {"Tipo", 3}, {"EvAttivazione", 1}, {"Sequenza", 1}});
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 09:02:00"}, {"NumEvento", 2}, {"EvAttivazione", 0},
               {"EvModem", 1}, {"Tipo", 1}, {"Sequenza", 2}});
    FrmEventi* f = Apri();
    const QString stampa = Stampato(f);
    EXPECT_TRUE(stampa.contains("Rossi")) << stampa.toStdString();
    EXPECT_TRUE(stampa.contains("Via Roma 1"));
    EXPECT_FALSE(Riga(stampa, T(96)).isEmpty()) << "the header names the installation";
    EXPECT_TRUE(Riga(stampa, T(96)).endsWith("00000042")) << Riga(stampa, T(96)).toStdString();
    EXPECT_TRUE(stampa.contains(T(114).toUpper()));
    EXPECT_EQ(Riga(stampa, T(117)), QStringList({T(117), T(45), T(116), Leggi_Dizionario(118).left(5).trimmed(), T(267), T(269)}).join(' '));
    // The activation mark, and the event's text as the list on screen shows it.
    const QStringList schermo = Righe(f);
    ASSERT_EQ(schermo.size(), 2);
    EXPECT_EQ(schermo[1].section('|', 4), QStringLiteral("%1 - %2 - %3").arg(T(480), T(118), Testo_ZonaKest(3)));
    EXPECT_EQ(Riga(stampa, "09:01"), "3 05-03-2024 09:01 X 5 " + schermo[1].section('|', 4));
    EXPECT_EQ(Riga(stampa, "09:02"), "2 05-03-2024 09:02 " + schermo[0].section('|', 4));
    EXPECT_EQ(schermo[0].section('|', 4), T(482));
    Foto(f, QStringLiteral("eventi-kest"));
    // Newest first.
    EXPECT_LT(stampa.indexOf("09:02"), stampa.indexOf("09:01"));
    EXPECT_FALSE(Sessione().booOccupato);
}

// The print chooser waits while the alarm list picks another installation of another customer: the list
// printed is the window's installation's, under its customer and code.
TEST_F(Stampa, AnInstallationPickedWhileTheChooserWaitsIsNotPrinted)
{
    AggiungiCliente(8, QStringLiteral("Bianchi"));
    AggiungiImpianto(43, QStringLiteral("Kest"), 8, {{"IndirizzoImp", QStringLiteral("Via Altra 9")}});
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QStringLiteral("00000043")), QStringLiteral("Kest")));
    Impianto("Kest");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 09:01:00"}, {"NumEvento", 3}, {"Tipo", 3}, {"Sequenza", 1}});
    Inserisci({{"CodiceImpianto", 43}, {"DataeOra", "2024-04-06 11:11:00"}, {"NumEvento", 4}, {"Tipo", 3}, {"Sequenza", 1}});
    FrmEventi* f = Apri();
    const QString stampa = Testo_StampaPdf("eventi.pdf", [&] {
        const QString pdf = folder.root() + "/eventi.pdf";
        platform::printer::setChoiceForTests([pdf]() -> std::optional<platform::printer::PrintTarget> {
            EXPECT_TRUE(Seleziona_Impianto(QStringLiteral("00000043"), QStringLiteral("Kest"), QStringLiteral("Bianchi"), QStringLiteral("8")));
            platform::printer::PrintTarget t;
            t.pdfPath = pdf;
            return t;
        });
        Scegli(f, "MnuStampa");
    });
    platform::printer::setChoiceForTests({});
    EXPECT_EQ(Selezione().strCodiceImp, "00000043");
    EXPECT_TRUE(stampa.contains("Rossi")) << stampa.toStdString();
    EXPECT_TRUE(stampa.contains("Via Roma 1"));
    EXPECT_TRUE(Riga(stampa, T(96)).endsWith("00000042")) << Riga(stampa, T(96)).toStdString();
    EXPECT_TRUE(stampa.contains("09:01"));
    EXPECT_FALSE(stampa.contains("Bianchi"));
    EXPECT_FALSE(stampa.contains("11:11"));
}

TEST_F(Stampa, BusFamiliesWithoutEventsPrintOneLine)
{
    Impianto("Dorvmaxim");
    FrmEventi* f = Apri();
    const QString vuota = Stampato(f);
    EXPECT_TRUE(vuota.contains(Leggi_Dizionario(525).trimmed()));
    EXPECT_FALSE(vuota.contains(T(269)));  // no heading line

    Esegui(Percorso_Impianto(kCodice), "INSERT INTO Zone (Seriale, Nodo, Zona, Descrizione) VALUES (1, 2, 5, 'Front door')");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 10:20:30"}, {"Tipo", 21}, {"Fase", 1}, {"Seriale", 1},
               {"Nodo", 2}, {"Zona", 5}, {"Sequenza", 1}});
    const QString stampa = Stampato(f);
    EXPECT_EQ(Riga(stampa, T(117)), QStringList({T(117), T(45), T(116), T(682), T(269)}).join(' '));
    EXPECT_TRUE(Riga(stampa, "10:20").startsWith("0 05-03-2024 10:20 UR102-5 Front door ")) << Riga(stampa, "10:20").toStdString();
}

// The device is written as the list on screen writes it (the zone in hexadecimal: 12 is "C", not "12").
TEST_F(Stampa, LirnuPrintsTheDeviceAsTheListDoesAndNothingMoreOfAnUnknownFirmwareEvent)
{
    Impianto("Lirne");
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 10:20:00"}, {"Tipo", 12}, {"Zona", 12}, {"Seriale", 1},
               {"Settori", 1}, {"Sequenza", 1}});
    Inserisci({{"CodiceImpianto", 42}, {"DataeOra", "2024-03-05 10:21:00"}, {"Tipo", 1}, {"Zona", 12}, {"Seriale", 1},
               {"Settori", 1}, {"Sequenza", 2}});
    FrmEventi* f = Apri();
    const QString stampa = Stampato(f);
    EXPECT_EQ(Riga(stampa, T(117)), QStringList({T(117), T(45), T(116), T(267), T(269)}).join(' '));
    EXPECT_EQ(Riga(stampa, "10:20"), QStringLiteral("1 05-03-2024 10:20"));
    const auto m = QRegularExpression("^0 05-03-2024 10:21 (\\S+) ").match(Riga(stampa, "10:21"));
    ASSERT_TRUE(m.hasMatch()) << Riga(stampa, "10:21").toStdString();
    EXPECT_TRUE(m.captured(1).endsWith("C")) << m.captured(1).toStdString();
    QStringList schermo;
    for (const QString& r : Righe(f))
        if (r.contains("10:21")) schermo = r.split('|');
    EXPECT_TRUE(schermo.contains(m.captured(1))) << schermo.join('|').toStdString();
}

TEST_F(Stampa, TheWirelessFamiliesAndACancelledDialogPrintNothing)
{
    Impianto("Pask");
    FrmEventi* f = Apri();
    EXPECT_FALSE(f->MnuStampa->isEnabled());
    Chiudi_Finestre();
    Impianto("Kest", QStringLiteral("00000050"));
    f = Apri();
    Scegli(f, "MnuStampa");  // the fixture's dialog answers cancel
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(LogErrori().isEmpty()) << LogErrori().toStdString();
}

TEST(StampaEventi, TextsAreCutIntoLinesOfTheirColumn)
{
    struct Caso {
        int lunghezza, larghezza, pezzi, righe;
    };
    const Caso casi[] = {{85, 85, 3, 1}, {86, 85, 3, 2}, {170, 85, 3, 2}, {171, 85, 3, 3}, {400, 85, 3, 3},
                         {70, 70, 3, 1}, {71, 70, 3, 2}, {141, 70, 3, 3}, {64, 64, 2, 1}, {65, 64, 2, 2},
                         {200, 64, 2, 2}, {0, 64, 2, 1}};
    for (const Caso& c : casi) {
        const QString testo(c.lunghezza, 'x');
        const QStringList righe = eventi::Righe_Testo(testo, c.larghezza, c.pezzi);
        EXPECT_EQ(righe.size(), c.righe) << c.lunghezza << " in " << c.larghezza;
        EXPECT_EQ(righe.join(QString()), testo);
        EXPECT_LE(righe.first().size(), c.larghezza);
    }
}

}  // namespace
