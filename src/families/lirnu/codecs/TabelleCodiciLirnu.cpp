#include "families/lirnu/codecs/TabelleCodiciLirnu.h"

#include "common/Dizionario.h"

#include <QRegularExpression>
#include <algorithm>

namespace lirnu {

namespace {
QString Due(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

QString Nome_Protocollo(int codice, bool nuovo)
{
    static const char* const kNomi[] = {"ADF", "IDP", "S1400", "C200B", "141910", "141820", "231820", "231840", "SIA", "DGF"};
    if (codice < 0 || codice > (nuovo ? 9 : 3)) return {};
    return QLatin1String(kNomi[codice]);
}

int Massimo_CodiceProto(bool tuvio, int codice) { return tuvio && codice != 3 ? 255 : 99; }

bool Due_Banchi(bool tuvio, int protocollo) { return tuvio && protocollo >= 4 && protocollo <= 7; }

QString Testo_CodiceProto(int codice, int protocollo)
{
    QString t = protocollo == 3 ? (codice > 99 ? QStringLiteral("FF") : QString::number(codice))
                                : QString::number(codice, 16).toUpper();
    return t.size() == 1 ? QLatin1Char('0') + t : t;
}

int Valore_CodiceHex(const QString& testo, int protocollo)
{
    if (protocollo == 3) {
        int v = 0;
        for (QChar c : testo) {
            if (!c.isDigit()) break;
            v = v * 10 + c.digitValue();
        }
        return v;
    }
    const auto cifra = [](QChar c) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
        if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
        return 0;
    };
    if (testo.isEmpty()) return 0;
    if (testo.size() == 1) return cifra(testo[0]);
    return cifra(testo[0]) * 16 + cifra(testo[1]);
}

QString Testo_CodiceTabella(int codice, bool tuvio, int protocollo)
{
    if (codice == 255) return QStringLiteral("FF");
    if (!tuvio) return codice >= 0 && codice < 10 ? Due(codice) : QString::number(codice);
    return Testo_CodiceProto(codice, protocollo);
}

int Valore_CodiceDigitato(const QString& testo, bool tuvio, int protocollo)
{
    if (!tuvio) {
        static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,2}$"));
        return cifre.match(testo).hasMatch() ? testo.toInt() : 255;
    }
    if (testo.isEmpty() || testo == QLatin1String("FF")) return 255;
    return Valore_CodiceHex(testo, protocollo);
}

QString Testo_CodiceConfermato(const QString& testo, int valore, bool tuvio, int protocollo, bool zero)
{
    if (valore > Massimo_CodiceProto(tuvio, protocollo)) return QStringLiteral("FF");
    return zero && testo.size() == 1 ? QLatin1Char('0') + testo : testo;
}

bool Tasto_Codice(QChar c, bool tuvio, int protocollo)
{
    if (c.isDigit() || c == QLatin1Char('F')) return true;
    return tuvio && protocollo != 3 && c >= QLatin1Char('A') && c <= QLatin1Char('E');
}

namespace {

// The names of the general codes: two texts (the second 0 for none), the first of which is lower-cased
// when marked, and whether the printout keeps the text's blanks.
struct NomeCodice {
    int testo, secondo = 0;
    bool minuscolo = false, intero = false;
};
constexpr NomeCodice kNomiLirnu[kCodiciGenerali] = {
    {353, 0, false, true}, {355, 0, false, true}, {354, 0, false, true}, {464, 0, true}, {356, 0, false, true},
    {593}, {352}, {118, 805}, {118, 685}, {118, 586}, {596}, {595}, {112}, {373}};
constexpr NomeCodice kNomiTuvio[kCodiciGenerali] = {
    {353, 0, false, true}, {352}, {464, 0, true}, {356, 0, false, true}, {355, 0, false, true},
    {354, 0, false, true}, {593}, {118, 805}, {118, 685}, {118, 586}, {596}, {595}, {112}, {373}};
constexpr int kElementoRete = 11;  // the printout names it after the tamper text

}  // namespace

QString Nome_CodiceGenerale(int elemento, bool tuvio, bool stampa)
{
    if (elemento < 0 || elemento >= kCodiciGenerali) return {};
    const NomeCodice& n = (tuvio ? kNomiTuvio : kNomiLirnu)[elemento];
    const auto testo = [&](int id) { return stampa && n.intero ? Leggi_Dizionario(id) : Leggi_Dizionario(id).trimmed(); };
    QString t = testo(n.testo);
    if (n.minuscolo) t = t.toLower();
    if (n.secondo) t += QLatin1Char(' ') + testo(n.secondo);
    if (stampa && elemento == kElementoRete) t = Leggi_Dizionario(352).trimmed() + QLatin1Char(' ') + t;
    return t;
}

std::vector<int> Classi_Seminate(int elemento, bool tuvio)
{
    if (tuvio) {
        switch (elemento) {
        case 0: return {0};
        case 2: return {2};
        case 3: return {3};
        case 4: return {4};
        case 5: return {5};
        default: return {};
        }
    }
    switch (elemento) {
    case 0: return {0};
    case 1: return {1};
    case 2: return {2};
    case 4: return {3, 4};
    default: return {};
    }
}

bool Classe_DellaScheda(int scheda, int classe, bool tuvio)
{
    if (scheda == kSchedaTutte) return classe >= 0 && classe <= (tuvio ? 5 : 4);
    static const std::vector<int> kLirnu[] = {{0}, {}, {3, 4}, {1}, {2}};
    static const std::vector<int> kTuvio[] = {{0}, {2}, {3}, {4}, {5}};
    if (scheda < 0 || scheda > 4) return false;
    const auto& classi = (tuvio ? kTuvio : kLirnu)[scheda];
    return std::find(classi.begin(), classi.end(), classe) != classi.end();
}

QString Nome_ClasseZona(int classe, bool tuvio)
{
    static const int kLirnu[] = {376, 355, 354, 606, 605};
    static const int kTuvio[] = {376, 355, 464, 356, 355, 354};
    if (classe < 0 || classe > (tuvio ? 5 : 4)) return {};
    return Leggi_Dizionario((tuvio ? kTuvio : kLirnu)[classe]).trimmed();
}

}  // namespace lirnu
