/*
 * Turns the type codes and attribute words of panel zones and outputs into dictionary words, and
 * fills drop-down lists from the same tables. The Dorvo and Kest functions look a code up
 * directly, while the Lirnu ones first choose a variant, which fixes the table, the bits that hold
 * the code and the length of the list. A word's position in its table is its code, so inserting an
 * entry changes the meaning of the codes after it. The rest titles a grid, builds zone labels and
 * saves rows of six cells to a text file.
 */
#include "shell/Vocabolario.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "platform/text/Cp1252.h"
#include "shell/Agganci.h"
#include "storage/StatoArchivi.h"

#include <QComboBox>
#include <QSaveFile>
#include <QTableWidget>
#include <array>

namespace {

QString TVocabolario(int id) { return Leggi_Dizionario(id).trimmed(); }
QString Unito(int a, int b) { return TVocabolario(a) + QLatin1Char(' ') + TVocabolario(b); }

// Words by code; 0 marks a code without a word.
constexpr std::array<int, 10> kZoneKest{446, 447, 448, 449, 450, 451, 354, 355, 452, 357};
// Code 22 has a word here but is left out of the drop-down list, which stops at kZoneDorvoInLista.
constexpr std::array<int, 23> kZoneDorvo{446, 447, 448, 601, 449, 452, 602, 603, 604, 352, 605, 606,
                                         354, 582, 355, 583, 357, 614, 638, 359, 584, 545, 590};
constexpr std::array<int, 25> kUsciteDorvo{446, 353, 452, 352, 356, 354, 355, 357, 359, 584, 580, 585, 586,
                                           581, 582, 583, 289, 590, 589, 270, 587, 126, 545, 588, 658};
constexpr int kVariantiTipo25 = 659;  // 659..665: type 25 with attribute 0..6
constexpr int kZoneDorvoInLista = 22;
constexpr int kListaTipo18 = 542;     // the list offers another word than the type text at code 18

const QString kIngressoAperto = QStringLiteral("Open Input");

enum class Variante { Tuvio, ConVersione, SenzaVersione };

// The model decides first: for "Tuvio" the version flag has no effect.
Variante Variante_Lirnu(const QString& modello, bool versioneNota)
{
    if (modello == QLatin1String("Tuvio")) return Variante::Tuvio;
    return versioneNota ? Variante::ConVersione : Variante::SenzaVersione;
}

// Each count must equal the size of that variant's table in Base_OutLirnu: a larger one would add
// blank entries to the list, a smaller one would drop the last codes.
int Voci_Lirnu(Variante v) { return v == Variante::Tuvio ? 20 : v == Variante::ConVersione ? 14 : 16; }

// The base word of a `Lirnu`/`Tuvio` output type, without its area or sector part.
QString Base_OutLirnu(Variante v, int codice)
{
    switch (v) {
    case Variante::Tuvio: {
        // The zeros at 13, 15 and 16 only hold the place of codes that the tests below answer
        // before the lookup.
        static constexpr std::array<int, 20> t{376, 352, 464, 356, 355, 354, 270, 359, 595, 596,
                                               930, 582, 311, 0, 358, 0, 0, 382, 629, 619};
        if (codice < 0 || codice >= int(t.size())) return {};
        if (codice == 13) return Unito(613, 584);
        if (codice == 15) return kIngressoAperto;
        if (codice == 16) return TVocabolario(267) + QLatin1Char('-') + TVocabolario(613);
        return TVocabolario(t[codice]);
    }
    case Variante::ConVersione: {
        static constexpr std::array<int, 14> t{376, 352, 356, 355, 354, 270, 359, 382, 0, 582, 311, 358, 0, 930};
        // The range is tested before the lookup, since indexing a std::array past its end is
        // undefined.
        if (codice < 0 || codice >= int(t.size())) return {};
        if (codice == 8) return Unito(613, 584);
        if (codice == 12) return kIngressoAperto;
        return TVocabolario(t[codice]);
    }
    case Variante::SenzaVersione: {
        static constexpr std::array<int, 16> t{376, 352, 356, 355, 354, 270, 359, 382,
                                               0, 0, 0, 733, 763, 582, 311, 358};
        if (codice < 0 || codice >= int(t.size())) return {};
        if (codice == 8) return Unito(327, 490);
        if (codice == 9) return Unito(327, 491);
        if (codice == 10) return Unito(327, 732);
        return TVocabolario(t[codice]);
    }
    }
    return {};
}

QString Parola_Combinazione(quint16 attributo) { return TVocabolario((attributo & 0x80) ? 272 : 288).toUpper(); }

// The areas of a `Tuvio` output: " 1" to " 8", ascending.
QString Testo_AreeTuvio(qint16 maschera)
{
    QString testo;
    // The mask is signed, so one with bit 15 set is negative and names no area, just as 0 does.
    if (maschera <= 0) return testo;
    // Bit i stands for area i + 1: mask 5 (bits 0 and 2) gives " 1 3". Bits 8 to 14 are ignored.
    for (int i = 0; i < 8; ++i)
        if (maschera & (1 << i)) testo += QLatin1Char(' ') + QString::number(i + 1);
    return testo;
}

}  // namespace

QString Testo_ImpiantoIntero()
{
    QString t = Leggi_Dizionario(kTestoImpiantoIntero).trimmed();
    // Indexing the first letter needs a text that is not empty.
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return t;
}

QString Testo_ZonaKest(qint16 codice)
{
    // Code 99 lies outside the table, so it must be answered before the range test turns it into
    // the empty text.
    if (codice == 99) return TVocabolario(100);
    if (codice < 0 || codice >= qint16(kZoneKest.size())) return {};
    return TVocabolario(kZoneKest[codice]);
}

QString Testo_IngDorvo(qint16 codice)
{
    if (codice < 0 || codice >= qint16(kZoneDorvo.size())) return {};
    return TVocabolario(kZoneDorvo[codice]);
}

QString Testo_OutDorvo(qint16 codice, quint8 attributo)
{
    if (codice == 25) {
        // Three bits give 0 to 7, and 7 has no word. Attribute 0x0A keeps 2, which is text 661.
        const int variante = attributo & 0x07;
        return variante <= 6 ? TVocabolario(kVariantiTipo25 + variante) : QString();
    }
    if (codice < 0 || codice >= qint16(kUsciteDorvo.size())) return {};
    return TVocabolario(kUsciteDorvo[codice]);
}

QString Testo_OutLirnu(const QString& modello, bool versioneNota, quint16 attributo, quint16 mascheraAree)
{
    const Variante v = Variante_Lirnu(modello, versioneNota);
    switch (v) {
    case Variante::Tuvio: {
        // Five bits reach 31 but the table ends at 19, so 20 to 31 give the empty text.
        const int codice = attributo & 0x1F;
        QString testo = Base_OutLirnu(v, codice);
        if (codice == 0 || codice == 13) {
            testo += QStringLiteral("   ");
            // With attribute 0x80 and mask 5 the code is 0, and the base word is followed by three
            // blanks, text 272 in capitals and " 1 3".
            if (qint16(mascheraAree) > 0) testo += Parola_Combinazione(attributo) + Testo_AreeTuvio(qint16(mascheraAree));
        }
        return testo;
    }
    case Variante::ConVersione: {
        const int codice = attributo & 0x0F;
        QString testo = Base_OutLirnu(v, codice);
        // Only these two codes show sectors. Attribute 0x30 is code 0 with sectors 1 and 2: the
        // base word, three blanks, text 288 in capitals, then " 1 - 2 -".
        if (codice == 0 || codice == 8) {
            testo += QStringLiteral("   ");
            const bool s1 = attributo & 0x10, s2 = attributo & 0x20, s3 = attributo & 0x40;
            // The combination mode relates sectors to each other, so a single sector goes without
            // the word.
            if (int(s1) + int(s2) + int(s3) >= 2) testo += Parola_Combinazione(attributo);
            // Each mark keeps its dash, even when no further sector follows.
            if (s1) testo += QStringLiteral(" 1 -");
            if (s2) testo += QStringLiteral(" 2 -");
            if (s3) testo += QStringLiteral(" 3");
        }
        return testo;
    }
    case Variante::SenzaVersione:
        // No bits are masked off here, so a value above 15 gives the empty text.
        return Base_OutLirnu(v, attributo);
    }
    return {};
}

void Riempi_ComboIngDorvo(QComboBox* lista)
{
    if (!lista) return;
    lista->clear();
    for (int codice = 0; codice < kZoneDorvoInLista; ++codice)
        lista->addItem(TVocabolario(codice == 18 ? kListaTipo18 : kZoneDorvo[codice]));
}

void Riempi_ComboOutDorvo(QComboBox* lista)
{
    if (!lista) return;
    lista->clear();
    for (int id : kUsciteDorvo) lista->addItem(TVocabolario(id));
    // These entries take positions 25 to 31, so position 27 means type 25 with attribute 2, not a
    // type 27.
    for (int variante = 0; variante <= 6; ++variante) lista->addItem(TVocabolario(kVariantiTipo25 + variante));
}

void Riempi_ComboOutLirnu(QComboBox* lista, const QString& modello, bool versioneNota)
{
    if (!lista) return;
    lista->clear();
    const Variante v = Variante_Lirnu(modello, versioneNota);
    for (int codice = 0; codice < Voci_Lirnu(v); ++codice) lista->addItem(Base_OutLirnu(v, codice));
}

void Imposta_GrigliaOutLirnu(QTableWidget* griglia)
{
    if (!griglia || griglia->columnCount() < 4) return;
    struct Colonna {
        int twip, testo;
    };
    static constexpr std::array<Colonna, 4> colonne{{{750, 36}, {2350, 269}, {1700, 24}, {3500, 327}}};
    constexpr int kTwipPerPixel = 15;  // 1440 twips an inch at 96 pixels an inch
    for (int c = 0; c < int(colonne.size()); ++c) {
        QTableWidgetItem* voce = griglia->horizontalHeaderItem(c);
        // A header cell has no item until one is set; the grid takes ownership of the new one.
        if (!voce) {
            voce = new QTableWidgetItem;
            griglia->setHorizontalHeaderItem(c, voce);
        }
        voce->setText(TVocabolario(colonne[c].testo));
        if (c == 0) voce->setTextAlignment(Qt::AlignCenter);
        // Whole-number division drops the fraction: 2350 twips become 156 pixels.
        griglia->setColumnWidth(c, colonne[c].twip / kTwipPerPixel);
    }
}

QString Etichetta_ZonaLirnu(const QString& linea, qint16 numero)
{
    const QString n = QString::number(numero);
    // The 0 before the number is fixed text, not padding: number 12 gives "UC0-012".
    if (linea == QLatin1String("0")) return QStringLiteral("UC0-0") + n;
    if (linea == QLatin1String("1") || linea == QLatin1String("2") || linea == QLatin1String("3") ||
        linea == QLatin1String("4"))
        return QStringLiteral("UR") + linea + QStringLiteral("-0") + n;
    if ((linea == QLatin1String("A") || linea == QLatin1String("B")) && numero >= 1 && numero <= 8) {
        // Two numbers share a place: 1 and 2 give 1, 3 and 4 give 2, up to 7 and 8, which give 4.
        const int posto = (numero + 1) / 2;
        return (linea == QLatin1String("A") ? QStringLiteral("DK%1-A") : QStringLiteral("KP%1-B")).arg(posto) + n;
    }
    return n;
}

// Copies the cells' texts into rows and leaves the writing to the overload below.
bool Salva_Griglia(const QString& percorso, const QTableWidget* griglia)
{
    if (!griglia || griglia->columnCount() < 6) {
        Scrivi_LogErrore(QStringLiteral("General.Salva_Griglia"), 0, QStringLiteral("the grid has fewer than six columns"));
        Suona_Beep(3);
        return false;
    }
    std::vector<QStringList> righe;
    for (int r = 0; r < griglia->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < 6; ++c) {
            const QTableWidgetItem* cella = griglia->item(r, c);
            // A cell that was never filled may have no item and then counts as empty text.
            celle << (cella ? cella->text() : QString());
        }
        righe.push_back(celle);
    }
    return Salva_Griglia(percorso, righe);
}

bool Salva_Griglia(const QString& percorso, const std::vector<QStringList>& righe)
{
    const auto fallito = [&](const QString& perche) {
        Scrivi_LogErrore(QStringLiteral("General.Salva_Griglia"), 0, perche);
        Suona_Beep(3);
        return false;
    };
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return fallito(file.errorString());
    for (const QStringList& celle : righe) {
        QString riga;
        // QStringList::value gives an empty text past the end, so a short row still yields six
        // cells.
        for (int c = 0; c < 6; ++c) riga += QStringLiteral("  ") + celle.value(c);
        // The result of the write is not tested here because QSaveFile remembers a failed write
        // and commit then fails.
        file.write(platform::text::toCp1252(QLatin1Char('"') + riga + QLatin1Char('"')) + "\r\n");
    }
    if (!file.commit()) return fallito(file.errorString());
    return true;
}
