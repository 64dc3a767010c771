/*
 * Turns numbers and stored words into the text pieces that decoders join, keeping no state of its
 * own. Dictionary words come in through T or D, which differ only in the trimming. The name
 * builders share Due_Cifre for the node, and Portatore_Chiave leaves to Nome_Stampabile the choice
 * between name and index.
 */
#include "alarms/Testi.h"

#include "alarms/DatiImpianto.h"
#include "common/Dizionario.h"

namespace decod {

QString Trim(const QString& testo)
{
    // In a text of blanks only, the first loop brings inizio up to fine, so the second never runs
    // and the result is empty.
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
    return inizio == 0 && fine == testo.size() ? testo : testo.mid(inizio, fine - inizio);
}

QString T(int id) { return Trim(Leggi_Dizionario(id)); }

QString D(int id) { return Leggi_Dizionario(id); }

QString Due_Cifre(qint64 n)
{
    if (n < 0) return QLatin1Char('-') + Due_Cifre(-n);
    return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

QString Nome_NodoDorvo(qint64 linea, qint64 nodo)
{
    return (linea == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(linea) + Due_Cifre(nodo);
}

std::optional<QString> Nome_DispositivoDorvo(qint64 linea, qint64 nodo)
{
    const QString l = QString::number(linea);
    if (linea == 0) return QStringLiteral("UC") + l + Due_Cifre(nodo);
    if (nodo <= 15) return QStringLiteral("UR") + l + Due_Cifre(nodo);
    if (nodo <= 23) return QStringLiteral("KP") + l + Due_Cifre(nodo - 16);
    if (nodo <= 31) return QStringLiteral("LET") + l + Due_Cifre(nodo - 24);
    if (nodo <= 35) return QStringLiteral("PAR") + l + Due_Cifre(nodo - 32);
    return std::nullopt;
}

QString Guasto_Dorvo(std::optional<qint64> tipo, std::optional<qint64> sotto)
{
    QString t;
    // The blank goes in even before an empty piece: kind 0 without a sub-code ends in a blank.
    const auto piu = [&t](const QString& x) { t += QLatin1Char(' ') + x; };
    // A missing sub-code becomes -1, which matches no case below, so the kind's own words still
    // appear alone.
    const qint64 g = sotto.value_or(-1);
    switch (tipo.value_or(-1)) {
    case 0:
        piu(T(689));
        piu(T(222));
        piu(sotto ? QString::number(*sotto) : QString());
        break;
    case 1:
        piu(T(649));
        switch (g) {
        case 0: piu(T(566)); piu(QStringLiteral("1")); break;
        case 1: piu(T(566)); piu(QStringLiteral("2")); break;
        // Sub-code 5 carries number 3, out of sequence, because 2 to 4 have words of their own.
        case 5: piu(T(566)); piu(QStringLiteral("3")); break;
        case 2: piu(T(666)); break;
        case 3: piu(T(82)); break;
        case 4: piu(T(627)); break;
        case 6: piu(T(623)); break;
        default: break;
        }
        break;
    case 2: piu(D(598)); break;
    case 3: piu(D(599)); break;
    case 4: piu(D(600)); break;
    case 5:
        piu(D(350));
        if (g == 0) piu(T(768));
        else if (g == 1) piu(T(373));
        else if (g == 2) piu(T(769));
        break;
    default: break;
    }
    return t;
}

bool Nome_Stampabile(const std::optional<QString>& nome)
{
    if (!nome || nome->isEmpty()) return false;
    const char16_t c = nome->at(0).unicode();
    return c >= 32 && c <= 127;
}

QString Portatore_Chiave(const DatiImpianto& dati, qint64 indice, const QString& senzaRiga)
{
    const ChiaveImpianto* chiave = dati.Chiave_Indice(indice);
    if (!chiave) return senzaRiga;
    if (!Nome_Stampabile(chiave->portatore)) return QString::number(chiave->indice);
    return *chiave->portatore;
}

QString Ruolo_Chiave(qint64 flags)
{
    // Bit 128 wins when both are set: flags 192 give text 537.
    if (flags & 128) return T(537);
    if (flags & 64) return T(25);
    return {};
}

}  // namespace decod
