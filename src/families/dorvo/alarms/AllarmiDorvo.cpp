/*
 * Turns a stored Dorvo alarm record into its detail text and into the states of its sector boxes.
 * Elabora_Stringa reads the event type and phase, lets a Lettura gather the device positions and
 * the event words, then joins the two parts. The types up to 8 and from 21 to 53 go through
 * semplice, where type and phase alone choose the words; the others go through composto, which
 * often reads further positions. The text and the boxes both take their sectors from the mask
 * built by Maschera_SettoriDorvo.
 */
#include "families/dorvo/alarms/AllarmiDorvo.h"

#include "alarms/DatiImpianto.h"
#include "alarms/Record.h"
#include "alarms/Testi.h"
#include "common/LogErrore.h"

#include <optional>

using namespace decod;

namespace allarmi {

namespace {

using Pos = std::optional<int>;

// The event part and the line, node and zone of one record.
struct Lettura {
    // Keeps references only, so the record and the installation data must outlive the reading.
    Lettura(const Record& record, const DatiImpianto& d) : r(record), dati(d) {}
    const Record& r;
    const DatiImpianto& dati;
    int tipo = 0, fase = 0;
    // Unset when the record lacks the position or the event type names no device; without a line
    // the text gets no device part.
    Pos linea, nodo, zona;
    QString allarme;

    // Any phase but 1 picks b, including the 0 that stands for a missing phase.
    QString ab(int a, int b) const { return T(fase == 1 ? a : b); }
    // The blank goes in front even of the first word; the final Trim takes it off the start.
    void piu(const QString& x) { allarme += QLatin1Char(' ') + x; }
    void dispositivo(bool conZona)
    {
        linea = r(11);
        nodo = r(12);
        if (conZona) zona = r(13);
    }
    void settori() { allarme += QLatin1Char(':') + LabelSetAll(Maschera_SettoriDorvo(r.bytes), dati.Max_Settori()); }
    void portatore()
    {
        // Position 15 is shared: its low two bits are the high bits of the key index, the other
        // six go on as flags. With 133 there and 20 at position 16, the index is 20 + 256 × 1 =
        // 276 and the flags are 132.
        const int indice = Calcola_IndiceChiave(r.bytes, 15, 16);
        piu(indice < 0 ? QString() : Scrivi_Operatore(indice, r(15).value_or(0) & 252, dati));
    }

    void semplice();
    void tipo55();
    void tipo60();
    void zona60(int p);
    void composto();
};

void Lettura::semplice()
{
    switch (tipo) {
    case 0: allarme = ab(480, 543); break;
    case 1: allarme = T(594); break;
    case 2: allarme = fase == 1 ? T(595) : T(362) + ' ' + T(441); break;
    case 3: allarme = ab(596, 416); break;
    case 4: allarme = T(597); break;
    case 8: allarme = ab(668, 653); break;
    case 21: allarme = T(447); break;
    case 22: allarme = T(448); break;
    case 23: allarme = T(601); break;
    case 24: allarme = T(449); break;
    case 25: allarme = T(452); break;
    case 26: allarme = T(602); break;
    case 27: allarme = T(603); break;
    case 28: allarme = T(604); break;
    case 30: allarme = T(605); break;
    case 31: allarme = T(606); break;
    case 33: allarme = T(582); break;
    case 35: allarme = T(583); break;
    case 36: allarme = T(357); break;
    case 37: allarme = T(537); break;
    case 38: allarme = T(542); break;
    case 39: allarme = ab(359, 671); break;
    case 40: allarme = T(584); break;
    case 41: allarme = T(545); break;
    case 42: allarme = T(590); break;
    case 50: allarme = T(480) + ' ' + T(267); break;
    case 51: allarme = T(220) + ' ' + T(363); break;
    case 52: allarme = T(289); break;
    case 53: allarme = ab(590, 650); break;
    default: break;  // 5 to 7, 29, 32, 34, 43 to 49: the device alone
    }
}

void Lettura::tipo55()
{
    // For 2 to 4 at position 11 the line and node sit at 12 and 13, one place later than
    // dispositivo expects them. Other values set no device, yet position 12 still goes to
    // Guasto_Dorvo.
    const Pos p11 = r(11), p12 = r(12);
    if (p11 && *p11 >= 2 && *p11 <= 4) {
        linea = p12;
        nodo = r(13);
    }
    allarme = ab(359, 671);
    if (p11) allarme += Guasto_Dorvo(*p11, p12 ? std::optional<qint64>(*p12) : std::nullopt);
}

// A zone of an AND group: line, node and zone from positions p, p + 1, p + 2; a zone the record does not
// hold whole is left out.
void Lettura::zona60(int p)
{
    const Pos l = r(p), n = r(p + 1), z = r(p + 2);
    if (!l || !n || !z) return;
    piu(Nome_NodoDorvo(*l, *n) + QLatin1Char('-') + QString::number(*z));
    piu(dati.Zona_Bus(*l, *n, *z).value_or(QString()));
}

void Lettura::tipo60()
{
    allarme = T(617);
    piu(T(150));
    // The group is stored from 0 and shown from 1: a stored 0 prints as 1.
    const Pos gruppo = r(11);
    piu(gruppo ? QString::number(*gruppo + 1) : QString());
    // The two zones start at 12 and 16; position 15 between them is not read.
    zona60(12);
    zona60(16);
}

void Lettura::composto()
{
    const Pos p14 = r(14);
    // A missing position 14 becomes -1, which matches no sub-case below, so only the words that
    // depend on it drop out.
    const int sub = p14.value_or(-1);
    switch (tipo) {
    case 55: tipo55(); break;
    case 60: tipo60(); break;
    case 61:
        // Sub-types 0 to 2 carry a line and node; only 0 adds a zone, while 1 and 2 name a key
        // holder further down.
        if (sub >= 0 && sub <= 2) {
            linea = r(11);
            nodo = r(12);
            if (sub == 0) zona = r(13);
        }
        piu(T(326));
        settori();
        if (sub == 1 || sub == 2) portatore();
        else if (sub == 3) piu(T(622));
        else if (sub == 4) piu(T(350));
        else if (sub == 6) piu(T(629));
        break;
    case 62:
        allarme = T(611) + ' ' + T(326);
        settori();
        break;
    case 63: dispositivo(true); allarme = T(539); break;
    case 65:
        dispositivo(true);
        piu(T(621));
        switch (sub) {
        case 21: case 22: case 23: case 24: piu(T(353)); break;
        case 29: piu(T(352)); break;
        case 31: piu(T(606)); break;
        case 32: piu(T(354)); break;
        case 34: piu(T(355)); break;
        case 36: piu(T(357)); break;
        default: break;
        }
        break;
    case 69: allarme = ab(647, 693); piu(T(352)); break;
    case 70:
        dispositivo(true);
        allarme = ab(647, 693);
        piu(T(267));
        if (sub == 2) portatore();
        else if (sub == 4) piu(T(350));
        else if (sub == 5) piu(T(254));
        break;
    case 71: allarme = T(176); break;
    case 72: allarme = T(657); break;
    case 73: allarme = T(175); break;
    case 74: allarme = T(25) + ' ' + T(4); break;
    case 75: allarme = T(389); break;
    // A missing position 11 compares unequal to 1 and leaves the event part empty.
    case 77: if (r(11) == 1) allarme = T(373); break;
    case 79: allarme = ab(124, 179); piu(T(1033)); break;
    default: allarme = QStringLiteral("EVENTO TIPO: ") + QString::number(tipo); break;
    }
}

}  // namespace

QString Elabora_Stringa(const QByteArray& info, const DatiImpianto& dati)
{
    const Record r{info};
    Lettura l{r, dati};
    // A missing type counts as 0 and so takes the path of the simple types.
    l.tipo = r(9).value_or(0);
    l.fase = r(10).value_or(0);
    // Types 9 to 20 and from 54 up get no device here, because composto decides by type and
    // sub-type whether there is one and where it stands.
    if (l.tipo <= 8) l.dispositivo(false);
    else if (l.tipo >= 21 && l.tipo <= 53) l.dispositivo(true);
    if (l.tipo <= 8 || (l.tipo >= 21 && l.tipo <= 53)) l.semplice();
    else l.composto();

    QString dispositivo;
    if (l.linea) {
        if (l.nodo) dispositivo = Nome_DispositivoDorvo(*l.linea, *l.nodo).value_or(QString());
        // Zone 0 means that no zone is shown.
        if (l.zona && *l.zona != 0) {
            dispositivo += QLatin1Char('-') + QString::number(*l.zona) + QLatin1Char(' ');
            if (l.nodo) dispositivo += dati.Zona_Bus(*l.linea, *l.nodo, *l.zona).value_or(QString());
        }
    }
    return Trim(dispositivo) + QLatin1Char(' ') + Trim(l.allarme);
}

QString Scrivi_Operatore(qint64 indice, qint64 flags, const DatiImpianto& dati)
{
    if (!dati.chiaviLette) return {};
    return Ruolo_Chiave(flags) + QLatin1Char(' ') + Trim(Portatore_Chiave(dati, indice, QString::number(indice))) +
           QLatin1Char(' ');
}

int Calcola_IndiceChiave(const QByteArray& info, int alta, int bassa)
{
    const Record r{info};
    const Pos a = r(alta), b = r(bassa);
    if (!a || !b) return -1;
    return *b + 256 * (*a & 3);
}

QString LabelSetAll(qint32 mascheraSettori, int maxSettori)
{
    QString testo;
    // The mask has 24 sector bits, hence the second bound. Mask 5 with three sectors gives "1-3";
    // with eight sectors it gives "1-3-", since the dash is dropped only after sector maxSettori.
    for (int n = 1; n <= maxSettori && n <= 24; ++n)
        if (mascheraSettori & (qint32(1) << (n - 1))) {
            testo += QString::number(n);
            if (n != maxSettori) testo += QLatin1Char('-');
        }
    return testo;
}

std::array<bool, 24> Vettore_SettoriAll(qint32 mascheraSettori, int maxSettori)
{
    std::array<bool, 24> flag{};
    for (int i = 0; i < maxSettori && i < 24; ++i) flag[size_t(i)] = (mascheraSettori & (qint32(1) << i)) != 0;
    return flag;
}

qint32 Maschera_SettoriDorvo(const QByteArray& info)
{
    const Record r{info};
    // With 0, 1 and 5 at positions 18, 19 and 20 the mask is 256 + 5 = 261, that is sectors 1, 3
    // and 9.
    return r(20).value_or(0) + 256 * r(19).value_or(0) + 65536 * r(18).value_or(0);
}

SettoriDettaglio Settori_Attivati(const QByteArray& info, const DatiImpianto& dati)
{
    SettoriDettaglio s;
    s.maxSettori = dati.Max_Settori();
    if (!dati.settoriLetti) {
        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.Settori_Attivati"), 3078,
                         QStringLiteral("The sectors of installation %1 cannot be read").arg(dati.codice));
        return s;
    }
    const auto flag = Vettore_SettoriAll(Maschera_SettoriDorvo(info), s.maxSettori);
    // The boxes walk with the sector rows and stop one box after the last row.
    int i = 0;
    for (; i < s.maxSettori; ++i) {
        auto& c = s.caselle[size_t(i)];
        // True on the one box past the last row. With 3 rows and 8 sectors that is the fourth box:
        // a set flag there has no name to show and ends the walk with an error, a clear one leaves
        // the box Spenta.
        const bool finiti = size_t(i) >= dati.settori.size();
        if (flag[size_t(i)]) {
            if (finiti) {
                Scrivi_LogErrore(QStringLiteral("FrmAllarmi.Settori_Attivati"), 3021,
                                 QStringLiteral("Sector %1 of installation %2 has no row").arg(i + 1).arg(dati.codice));
                return s;
            }
            c.stato = Casella::Attiva;
            c.nome = dati.settori[size_t(i)].value_or(QString());
        } else {
            c.stato = Casella::Spenta;
        }
        if (finiti) {
            // Steps past the box just set, or the loop below would overwrite its state with
            // Esclusa.
            ++i;
            break;
        }
    }
    for (; i < 24; ++i) s.caselle[size_t(i)].stato = Casella::Esclusa;
    s.completo = true;
    return s;
}

}  // namespace allarmi

namespace {
// Built during static initialisation, so no other code here has to call it.
const RegistraDecoderAllarmi registraAllarmiDorvo({"AllarmiDorvo", allarmi::Elabora_Stringa, nullptr, allarmi::Settori_Attivati});
}  // namespace
