/*
 * Two independent lookups that keep no state: one names a device from its class, type and
 * terminals, the other words an event from its number. Dictionary words pass through T, so the
 * blanks between them are the ones added here, while fixed words and suffixes are literals that do
 * not follow the dictionary.
 */
#include "alarms/TestiPask.h"

#include "alarms/Testi.h"

using decod::T;

QString PaskGetDevCode(int classe, int tipo, int nodo, int ingresso, int uscita)
{
    // Input and output exclude each other here: input 0 selects by output, a non-zero input needs
    // output 0, and the node plays no part.
    if (classe == 1 && (tipo == 1 || tipo == 2)) {
        if (ingresso == 0) {
            switch (uscita) {
            case 0: return QStringLiteral("UC");
            case 1: return QStringLiteral("Sirena");
            case 2: return QStringLiteral("Relè U1");
            case 3: return QStringLiteral("Relè U2");
            default: return {};
            }
        }
        if (uscita != 0) return {};
        if (ingresso == 1) return QStringLiteral("Z1-UC");
        if (ingresso == 2) return QStringLiteral("Z2-UC");
        return {};
    }
    // Inputs 0 and 1 share the bare code. Node 7 gives MM07 for them and MM07B for input 3.
    if (classe == 2 && tipo == 2 && uscita == 0) {
        const QString mm = QStringLiteral("MM") + decod::Due_Cifre(nodo);
        switch (ingresso) {
        case 0: case 1: return mm;
        case 2: return mm + QLatin1Char('A');
        case 3: return mm + QLatin1Char('B');
        default: return {};
        }
    }
    return {};
}

// The sub-code counts only for events 15, 55 and 77; elsewhere it is ignored.
QString PaskGetEventText(int evento, int fase, int sottocodice)
{
    const auto e = [](int a, int b) { return T(a) + QLatin1Char(' ') + T(b); };
    switch (evento) {
    case 0: return T(480);
    case 14: return T(1049);
    case 15: {
        QString t = e(480, 972);
        // Texts 1035 and 1036 also serve events 86 and 87, so a change to either word shows in
        // both places.
        if (sottocodice == 0) t += QLatin1Char(' ') + T(1035);
        else if (sottocodice == 1) t += QLatin1Char(' ') + T(1036);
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
    // Each branch returns, so nothing falls through to event 61. An unknown sub-code, or a phase
    // other than 0 and 1 under sub-code 9, keeps the leading word and adds a question mark.
    case 55: {
        QString t = T(359);
        switch (sottocodice) {
        case 5: return t + QLatin1Char(' ') + T(784) + QStringLiteral(" PSTN");
        case 6: return t + QLatin1Char(' ') + T(784) + QStringLiteral(" GSM");
        case 7: return t + QLatin1Char(' ') + T(1050) + QStringLiteral(" IR");
        case 8: return t + QLatin1Char(' ') + T(595);
        case 9:
            if (fase == 0) return t + QLatin1Char(' ') + T(596);
            if (fase == 1) return t + QLatin1Char(' ') + T(416);
            return t + QStringLiteral(" ? ");
        case 10: return t + QLatin1Char(' ') + T(46);
        case 11: return t + QLatin1Char(' ') + T(1069);
        default: return t + QStringLiteral("  ? ");
        }
    }
    case 61: return T(646);
    case 62: return e(1051, 646);
    case 67: return e(716, 646);
    case 70: return T(520);
    case 76: return T(1052);
    case 77:
        if (sottocodice == 0) return e(1038, 640);
        // Sub-code 1 replaces the whole text instead of extending 1038, the word the other
        // sub-codes keep.
        if (sottocodice == 1) return T(802);
        return T(1038);
    case 79: return T(1033);
    case 83: return T(958);
    case 84: return T(1053);
    case 85: return T(387);
    case 86: return T(1035);
    case 87: return T(1036) + QStringLiteral(" KO");
    case 88: return T(1037);
    case 91: return e(597, 100);
    default: return {};
    }
}
