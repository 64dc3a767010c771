#include "families/pask/VocabolarioPask.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/pask/stores/FramePask.h"

#include <algorithm>

using namespace pask;

namespace {

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

// An output with no program, the mark of further programs, an output the panel can switch remotely.
constexpr int kTestoNonUsata = 446, kTestoEccetera = 825, kTestoTelecommutabile = 826;

// A code's dictionary text from a table of pairs; 0 when the code is not in it.
int cerca(std::initializer_list<std::pair<int, int>> tabella, int codice)
{
    for (const auto& [c, t] : tabella)
        if (c == codice) return t;
    return 0;
}

}  // namespace

QString Due_Cifre_Pask(int n)
{
    const QString cifre = QString::number(std::abs(n)).rightJustified(2, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

QString PaskInpProgText(qint16 codice)
{
    const int t = cerca({{0, 446}, {1, 447}, {2, 448}, {9, 480}, {10, 451}, {11, 450}, {12, 354}, {14, 355}, {16, 357}, {17, 537}},
                        codice);
    return t ? Leggi_Dizionario(t) : QString();
}

QString PaskOutProgText(qint16 codice)
{
    struct Voce { int codice, primo, secondo; const char* coda; };
    static const Voce kVoci[] = {{1, 376, 0, ""},    {2, 480, 0, " 24H"}, {3, 480, 0, " On"},  {4, 376, 480, " 24H"},
                                 {5, 376, 480, " On"}, {7, 354, 0, ""},   {8, 450, 0, ""},     {9, 451, 0, ""},
                                 {10, 357, 0, ""},   {11, 355, 0, ""},    {12, 359, 0, ""},    {13, 1003, 0, ""},
                                 {14, 270, 0, ""},   {16, 480, 972, ""},  {18, 580, 0, ""},    {19, 359, 46, ""}};
    for (const Voce& v : kVoci) {
        if (v.codice != codice) continue;
        QString t = T(v.primo);
        if (v.secondo) t += QLatin1Char(' ') + T(v.secondo);
        return t + QLatin1String(v.coda);
    }
    return {};
}

QString PaskDevTypeText(qint16 classe, qint16 tipo)
{
    static const int kTesti[5][3] = {{2003, 2008, 0}, {2004, 2005, 2007}, {2006, 0, 0}, {985, 986, 987}, {990, 991, 0}};
    if (classe < 1 || classe > 5 || tipo < 1 || tipo > 3) return {};
    const int t = kTesti[classe - 1][tipo - 1];
    return t ? T(t) : QString();
}

QString PaskDevClassText(qint16 classe)
{
    const int t = cerca({{1, 564}, {2, 982}, {3, 983}, {4, 554}, {5, 989}}, classe);
    return t ? T(t) : QString();
}

QString PaskAuxTypeText(double tipo)
{
    static const int kTesti[] = {2001, 996, 997, 998};
    for (int i = 0; i < 4; ++i)
        if (tipo == i) return Leggi_Dizionario(kTesti[i]);
    return {};
}

QString PaskOutputAuxText(double) { return {}; }

QString Testo_CodicePask(const QString& codice)
{
    if (codice == QLatin1String("Sirena")) return Leggi_Dizionario(581).trimmed();
    for (const char* rele : {"U1", "U2"})
        if (codice == QStringLiteral("Relè ") + QLatin1String(rele))
            return Leggi_Dizionario(282).trimmed() + QLatin1Char(' ') + QLatin1String(rele);
    return codice;
}

QString PaskGetDevCode(qint16 classe, qint16 tipo, qint16 nodo, qint16 ingresso, qint16 uscita)
{
    switch (classe) {
    case cdCentrale:
        if (tipo != 1 && tipo != 2) return {};
        if (ingresso == 0 && uscita == 0) return QStringLiteral("UC");
        if (uscita == 0 && (ingresso == 1 || ingresso == 2)) return QStringLiteral("Z%1-UC").arg(ingresso);
        if (ingresso == 0 && uscita >= 1 && uscita <= 3)
            return QStringList{QStringLiteral("Sirena"), QStringLiteral("Relè U1"), QStringLiteral("Relè U2")}[uscita - 1];
        return {};
    case cdIngresso: {
        const bool dispositivo = ingresso == 0 && uscita == 0;
        if (tipo == 1 || tipo == 3) {
            if (dispositivo || (ingresso > 0 && uscita == 0)) return (tipo == 1 ? QStringLiteral("IR") : QStringLiteral("FO")) + Due_Cifre_Pask(nodo);
            return {};
        }
        if (tipo == 2) {
            const QString mm = QStringLiteral("MM") + Due_Cifre_Pask(nodo);
            if (dispositivo || (ingresso == 1 && uscita == 0)) return mm;
            if (ingresso == 2 && uscita == 0) return mm + QLatin1Char('A');
            if (ingresso == 3 && uscita == 0) return mm + QLatin1Char('B');
        }
        return {};
    }
    case cdUscita:
        if (tipo != 1) return {};
        if (ingresso == 0 && uscita == 0) return QStringLiteral("HP") + Due_Cifre_Pask(nodo - 99);
        if (ingresso == 0 && uscita > 0) return QStringLiteral("SirExt") + Due_Cifre_Pask(nodo - 99);
        return {};
    case cdTastiera: return QStringLiteral("TAST") + Due_Cifre_Pask(nodo - 119);
    case cdTelecomando: return QStringLiteral("TELC") + Due_Cifre_Pask(nodo - 149);
    default: return {};
    }
}

QString PaskGetEventText(qint16 evento, qint16 fase, qint16 sotto)
{
    const QString b = QStringLiteral(" ");
    switch (evento) {
    case 0: return T(480);
    case 14: return T(1049);
    case 15: {
        QString t = T(480) + b + T(972);
        if (sotto == 0) t += b + T(1035);
        else if (sotto == 1) t += b + T(1036);
        return t;
    }
    case 21: return T(447);
    case 22: return T(448);
    case 29: return T(352);
    case 30: return T(451);
    case 31: return T(450);
    case 32: return T(354);
    case 33: return QStringLiteral("Reset ") + T(354);
    case 34: return T(355);
    case 36: return T(357);
    case 37: return T(537);
    case 55: {
        const QString t = T(359);
        switch (sotto) {
        case 5: return t + b + T(784) + QStringLiteral(" PSTN");
        case 6: return t + b + T(784) + QStringLiteral(" GSM");
        case 7: return t + b + T(1050) + QStringLiteral(" IR");
        case 8: return t + b + T(595);
        case 9: return fase == 0 ? t + b + T(596) : fase == 1 ? t + b + T(416) : t + QStringLiteral(" ? ");
        case 10: return t + b + T(46);
        case 11: return t + b + T(1069);
        default: return t + b + QStringLiteral(" ? ");
        }
    }
    case 61: return T(646);
    case 62: return T(1051) + b + T(646);
    case 67: return T(716) + b + T(646);
    case 70: return T(520);
    case 76: return T(1052);
    case 77: return sotto == 0 ? T(1038) + b + T(640) : sotto == 1 ? T(802) : T(1038);
    case 79: return T(1033);
    case 83: return T(958);
    case 84: return T(1053);
    case 85: return T(387);
    case 86: return T(1035);
    case 87: return T(1036) + QStringLiteral(" KO");
    case 88: return T(1037);
    case 91: return T(597) + b + T(100);
    default: return {};
    }
}

QString PaskAreaText(const QString& s, qint16 n)
{
    if (n <= 0) return !s.isEmpty() && s.at(0) == QLatin1Char('1') ? QStringLiteral("*") : QString();
    if (s.size() <= 1) return {};
    const QString p = s.mid(1);
    if (p.size() < n) return {};
    QStringList aree;
    for (int k = 1; k <= n; ++k)
        if (p.at(k - 1) == QLatin1Char('1')) aree << QString::number(k);
    return aree.join(QLatin1Char('-'));
}

qint16 PaskStrCount(const QString& testo, const QString& carattere)
{
    if (carattere.size() != 1) return 0;
    return static_cast<qint16>(testo.count(carattere.at(0)));
}

QString PaskBitToStr(qint16 maschera, qint16 lunghezza, qint16 zeri)
{
    if (lunghezza <= 0) return {};
    QString t(std::max<int>(zeri, 0), QLatin1Char('0'));
    const quint16 m = static_cast<quint16>(maschera);
    for (int i = 0; i < lunghezza; ++i) t += i < 16 && (m >> i) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return t;
}

qint16 PaskStrToBit(const QString& testo, qint16 conteggio, qint16 salta)
{
    const QString resto = testo.mid(std::max<int>(salta, 0));
    if (testo.isEmpty() || resto.isEmpty() || resto.size() < conteggio) return 0;
    quint16 m = 0;
    for (int i = 0; i < conteggio && i < 16; ++i)
        if (resto.at(i) == QLatin1Char('1')) m |= quint16(1u << i);
    return static_cast<qint16>(m);
}

CodiciTestiPask PaskLoadListInpProg(qint16 classe, qint16 tipo, qint16 tipoIngresso, qint16 tipoAus, int famiglia)
{
    CodiciTestiPask l;
    const auto aggiungi = [&l](std::initializer_list<qint16> codici) {
        for (qint16 c : codici) l.codici << c, l.testi << PaskInpProgText(c);
    };
    const auto programmi_ingresso = [&] {
        aggiungi({14, 11, 10, 16, 9, 12});
        if (famiglia == famPasq) aggiungi({17});
    };
    if (classe != 1 && classe != 2) return l;
    if ((classe == 1 && (tipo == 1 || tipo == 2)) || (classe == 2 && tipo == 2)) aggiungi({0});
    aggiungi({1, 2});
    switch (tipoIngresso) {
    case 1: programmi_ingresso(); break;
    case 2:
    case 3: break;
    case 4:
        if (tipoAus == 1) programmi_ingresso();
        else if (tipoAus != 2 && tipoAus != 3) l = {};
        break;
    case 5:
        l = {};
        aggiungi({12});
        break;
    default: l = {};
    }
    return l;
}

CodiciTestiPask PaskLoadListDevType(qint16 classe)
{
    CodiciTestiPask l;
    const auto voce = [&l](qint16 codice, int testo) { l.codici << codice, l.testi << T(testo); };
    switch (classe) {
    case cdIngresso: voce(1, 2004), voce(2, 2005); break;
    case cdUscita: voce(1, 2006); break;
    case cdTastiera: voce(2, 986), voce(3, 987); break;
    case cdTelecomando: voce(1, 990), voce(2, 991); break;
    default: break;
    }
    return l;
}

QString PaskInputOptionText(const PaskImmagini& img, int i)
{
    if (i < 0 || i > 3) return {};
    const PaskInputRec& r = img.aPaskInput[i];
    const bool interruttore = (r.DevClass == 1 || r.DevClass == 2) && (r.DevType == 1 || r.DevType == 2);
    const bool impulsi = r.DevClass == 2 && r.DevType == 1;
    const bool ausiliario = r.DevClass == 2 && r.DevType == 2 && r.InpType == 4;
    QString t;
    if (interruttore) {
        t += T(r.WorkSwitch == 1 ? 576 : 631);
        if (r.Gong == 1) t += QLatin1Char('/') + T(270);
    }
    if (impulsi && r.Pulse > 0) t += QLatin1Char('/') + Leggi_Dizionario(999) + QStringLiteral(" x ") + QString::number(r.Pulse);
    if (ausiliario) t += QLatin1Char('/') + PaskAuxTypeText(r.AuxType);
    return t;
}

QString PaskOutputOptionText(const PaskImmagini& img, int i)
{
    if (i < 0 || i > 3) return {};
    const PaskOutputRec& r = img.aPaskOutput[i];
    if (r.DevClass != 1 || (r.DevType != 1 && r.DevType != 2) || r.OutProgOne != 13) return {};
    QString t = r.ServiceMode == 1 ? T(306) : r.ServiceMode == 2 ? T(307) : QString();
    if (r.TeleSwitch == 1) t += QLatin1Char('/') + T(kTestoTelecommutabile);
    return t;
}

QString PaskInputRowText(const PaskImmagini& img, int i, qint16 conteggioAree)
{
    if (i < 0 || i > 3) return {};
    const PaskInputRec& r = img.aPaskInput[i];
    return QStringList{r.InpCode, PaskInpProgText(r.InpProg), PaskAreaText(r.Settori, conteggioAree), r.InpDesc,
                       PaskInputOptionText(img, i)}
        .join(QLatin1Char('\t'));
}

QString PaskOutputRowText(const PaskImmagini& img, int i, qint16 conteggioAree)
{
    if (i < 0 || i > 3) return {};
    const PaskOutputRec& r = img.aPaskOutput[i];
    QList<qint16> programmi;
    for (qint16 p : r.OutProgMany)
        if (p != 0) programmi << p;
    QString programma;
    if (programmi.isEmpty()) programma = T(kTestoNonUsata);
    else if (programmi.size() == 1) programma = PaskOutProgText(programmi.first());
    else programma = PaskOutProgText(*std::min_element(programmi.begin(), programmi.end())) + QLatin1Char(' ') + T(kTestoEccetera);
    return QStringList{Testo_CodicePask(r.OutCode), programma, PaskAreaText(r.Settori, conteggioAree), r.OutDesc, PaskOutputOptionText(img, i)}
        .join(QLatin1Char('\t'));
}

QStringList PaskInputLoadListImage(const PaskImmagini& img, qint16 conteggio, qint16 conteggioAree)
{
    QStringList righe;
    for (int i = 0; i < std::min<int>(conteggio, 4); ++i) righe << PaskInputRowText(img, i, conteggioAree);
    return righe;
}

QStringList PaskOutputLoadListImage(const PaskImmagini& img, qint16 conteggio, qint16 conteggioAree)
{
    QStringList righe;
    for (int i = 0; i < std::min<int>(conteggio, 4); ++i) righe << PaskOutputRowText(img, i, conteggioAree);
    return righe;
}

namespace {

// A mark column: an empty one counts as not set.
int segno(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QString::fromLatin1(colonna));
    return v.isNull() ? 0 : v.toInt();
}

QString testo_richiesto(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QString::fromLatin1(colonna));
    if (v.isNull()) Fallisci(94, QStringLiteral("%1 is empty").arg(QLatin1String(colonna)));
    return v.toString();
}

}  // namespace

ListaPask PaskDbInputLoadListStato(const QString& codice, bool corta)
{
    ListaPask out;
    const QString x = QStringLiteral("X");
    out.ok = Esegui("PaskDbInputLoadListStato", codice, false, [&](Database& db) {
        Recordset rs = db.openTable(QStringLiteral("Zone"), {}, {}, QStringLiteral("Seriale, Nodo, InpIndex"));
        for (; !rs.eof(); rs.moveNext()) {
            const qint16 nodo = Int16(rs, "Nodo");
            const qint16 indice = Int16(rs, "InpIndex");
            QStringList c{PaskGetDevCode(Int16(rs, "DevClass"), Int16(rs, "DevType"), nodo, 0, 0),
                          testo_richiesto(rs, "InpCode"), rs.text(QStringLiteral("InpDesc"))};
            const QString settori = testo_richiesto(rs, "Settori");
            if (corta) {
                c << (segno(rs, "AlarmWasOn") > 0 ? x : QString()) << (segno(rs, "TamperIsOn") > 0 ? x : QString());
            } else {
                c << (segno(rs, "AlarmIsOn") > 0 ? x : QString()) << (segno(rs, "Working") == 1 ? x : QString())
                  << (segno(rs, "WorkSwitch") > 0 ? QString() : QStringLiteral("-")) << QString::number(nodo)
                  << QString::number(indice) << settori;
            }
            out.righe << c.join(QLatin1Char('\t'));
        }
    });
    return out;
}

InputProgPask PaskDbInputFindProg(const QString& codice, qint16 programma)
{
    InputProgPask out;
    out.ok = Esegui("PaskDbInputFindProg", codice, false, [&](Database& db) {
        for (Recordset rs = Righe(db, "Zone", QStringLiteral("InpProg = ?"), {programma}); !rs.eof(); rs.moveNext()) {
            const QString codiceIngresso = testo_richiesto(rs, "InpCode");
            out.posizioni << Due_Cifre_Pask(Int16(rs, "Seriale")) + QLatin1Char('-') + Due_Cifre_Pask(Int16(rs, "Nodo")) +
                                 QLatin1Char('-') + Due_Cifre_Pask(Int16(rs, "InpIndex"));
            out.codici << codiceIngresso;
        }
    });
    return out;
}

