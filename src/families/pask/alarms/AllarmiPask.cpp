/*
 * Turns the 14-byte record of a stored wireless alarm into one line of display text, with a single
 * decoder shared by both models and a flag for their differences. The decoder first prepares the
 * possible parts (device code, input, output, areas, phase words) from the record's bytes, then
 * the event code decides which of them are joined and in what order. The public entry points check
 * the length before calling it, because the decoder reads bytes without checking. Two static
 * objects at the end hand the entry points and the list of event words to the alarm registration.
 */
#include "families/pask/alarms/AllarmiPask.h"

#include "alarms/DatiImpianto.h"
#include "alarms/ListaAllarmi.h"
#include "alarms/Testi.h"
#include "families/pask/VocabolarioPask.h"

using namespace decod;

namespace allarmi {

namespace {

constexpr int kLunghezzaRecord = 14;

// The record must hold at least 13 bytes, the highest position read here.
QString decodifica(const QByteArray& info, const DatiImpianto& dati, bool pasq)
{
    // Positions count from 1. The unsigned cast keeps bytes above 127 positive, so 200 does not
    // become -56.
    const auto b = [&](int n) { return int(static_cast<unsigned char>(info.at(n - 1))); };
    const int evento = b(1), fase = b(2), kind = b(9), numero = b(10), b11 = b(11), b12 = b(12), b13 = b(13);
    const QString modello = pasq ? QStringLiteral("Pasq") : QStringLiteral("Pask");
    const int tipoModello = pasq ? 2 : 1;

    QString nome, ingresso;
    bool conNumero = true;
    switch (kind) {
    case 1:
        nome = modello;
        conNumero = false;
        ingresso = PaskGetDevCode(1, tipoModello, 0, b11 + 1, 0);
        break;
    case 2:
        nome = QStringLiteral("MM");
        // Values 1 and 2 have names of their own and 0 means no input to show. The others are
        // shown one higher, so 3 gives "4".
        if (b11 == 1) ingresso = QStringLiteral("AUX1");
        else if (b11 == 2) ingresso = QStringLiteral("AUX2");
        else if (b11 != 0) ingresso = QString::number(b11 + 1);
        break;
    case 3:
        nome = QStringLiteral("IR");
        if (b11 != 0) ingresso = QString::number(b11 + 1);
        break;
    case 4: nome = QStringLiteral("HP"); break;
    case 5: nome = QStringLiteral("TX3"); break;
    case 6: nome = QStringLiteral("TX5"); break;
    case 7: nome = QStringLiteral("KP"); break;
    case 8: if (pasq) nome = QStringLiteral("FO"); break;
    default: break;
    }
    // Numbers are stored from 0 and shown from 1; the central unit carries none. An unknown kind
    // leaves the code empty, and so does kind 8 on a `Pask`.
    const QString codice = nome.isEmpty() ? QString()
                           : conNumero    ? nome + QLatin1Char('-') + Due_Cifre(numero + 1)
                                          : nome;
    const QString parteIngresso = ingresso.isEmpty() ? QString() : QLatin1Char(' ') + ingresso;
    const QString uscita = PaskGetDevCode(1, tipoModello, 0, 0, b11 + 1);
    QString fase1, fase2, fase3;
    // Any other phase leaves the three phase texts empty, and the line then ends without phase
    // words.
    if (fase == 0 || fase == 1) {
        fase1 = T(fase ? 124 : 179);
        fase2 = T(fase ? 1008 : 1009);
        fase3 = T(fase ? 1042 : 1041);
    }
    // Event 61 carries its area mask one byte earlier than the other events that show areas.
    const int byteAree = evento == 61 ? b11 : b12;
    QString aree = QLatin1Char(' ') + T(326);
    // Bit 0 is area 1. A mask of 5 adds " 1 _ 3 _", so each area keeps its place whether set or
    // not.
    for (int a = 1; a <= 4; ++a)
        aree += (byteAree & (1 << (a - 1))) ? QLatin1Char(' ') + QString::number(a) : QStringLiteral(" _");

    const QChar sp = QLatin1Char(' '), st = QLatin1Char('*');
    const auto E = [&](int sotto) { return PaskGetEventText(evento, fase, sotto); };
    switch (evento) {
    case 0: return E(0) + st + codice + sp + fase1;
    case 14: return E(0) + st + uscita + sp + fase2;
    case 15: return E(b13) + st + codice + sp + fase1;
    case 33:
        // On a `Pask` this event leaves the switch and is shown as unknown; on a `Pasq` it shares
        // the device and input layout below.
        if (!pasq) break;
        [[fallthrough]];
    case 21: case 22: case 29: case 30: case 31: case 32: case 36:
        return E(0) + st + codice + sp + parteIngresso + sp + fase1;
    case 34: return E(0) + st + codice + sp + parteIngresso;
    case 55: return E(kind) + st + fase1;
    case 61: return E(0) + st + aree + sp + fase2 + (pasq ? sp + codice : QString());
    case 62: return E(0) + st + aree;
    case 67: {
        QString utente;
        // A user is added only when the source is the central unit or a keypad. Codes 19 to 24 and
        // those above 25 add nothing.
        if (nome == modello || nome == QLatin1String("KP")) {
            if (b13 <= 18) utente = sp + T(969) + sp + Scrivi_OperPask(b13, dati);
            else if (b13 == 25) utente = sp + T(629);
        }
        return E(0) + st + aree + utente + sp + fase2;
    }
    case 70: {
        QString attore;
        switch (b12) {
        case 4: attore = sp + T(350); break;
        case 6: attore = sp + T(629); break;
        case 7: attore = sp + T(969) + sp + Scrivi_OperPask(b13, dati); break;
        case 8: attore = QStringLiteral(" Telecomando ") + QString::number(b13); break;
        case 9: attore = QStringLiteral(" Azione Centrale"); break;
        default: attore = QStringLiteral(" ? "); break;
        }
        return E(0) + sp + codice + st + parteIngresso + attore + sp + fase3;
    }
    case 76: return E(0) + st + nome + sp + T(969) + sp + Scrivi_OperPask(b13, dati);
    case 77: return E(kind);
    case 79: return E(0) + st + fase1;
    case 83: case 84: case 85: case 88: case 91: return E(0);
    case 86: case 87:
        if (pasq) return E(b13) + st + codice + sp + fase1;
        break;
    default: break;
    }
    // Reached by event codes without a case and by those reserved to the `Pasq` when the record is
    // a `Pask` one: event 90 gives " ? 90".
    return QStringLiteral(" ? ") + QString::number(evento);
}

}  // namespace

std::optional<QString> Ela_StrPask(const QByteArray& info, const DatiImpianto& dati)
{
    if (info.size() < kLunghezzaRecord) return std::nullopt;
    return decodifica(info, dati, false);
}

std::optional<QString> Ela_StrPasq(const QByteArray& info, const DatiImpianto& dati)
{
    if (info.size() < kLunghezzaRecord) return std::nullopt;
    return decodifica(info, dati, true);
}

QString Scrivi_OperPask(int codice, const DatiImpianto& dati)
{
    if (codice == 0) return T(424) + QLatin1Char(' ') + T(46);
    if (codice == 1) return T(424) + QLatin1Char(' ') + T(969);
    if (codice < 2 || codice > 18) return QString::number(codice);
    QString testo = QString::number(codice - 2);
    // The first user with the code gives the name: code 5 shows "3" and that name, or "3" alone
    // when no user has it.
    for (const UtentePask& u : dati.utenti)
        if (u.usrCode == codice) return testo + QLatin1Char(' ') + u.usrNoun;
    return testo;
}

}  // namespace allarmi

namespace {

// The words of every wireless event, which this family's decoder puts in the description column.
QStringList Testi_EventiPask()
{
    QStringList testi;
    // Gives 100 x 3 x 12 = 3600 entries; empty and repeated texts are kept.
    for (int evento = 0; evento < 100; ++evento)
        for (int fase = 0; fase < 3; ++fase)
            for (int sotto = 0; sotto < 12; ++sotto) testi << PaskGetEventText(evento, fase, sotto);
    return testi;
}

const RegistraDecoderAllarmi registraAllarmiPask({"AllarmiPask", nullptr, allarmi::Ela_StrPask, nullptr, Testi_EventiPask});
const RegistraDecoderAllarmi registraAllarmiPasq({"AllarmiPasq", nullptr, allarmi::Ela_StrPasq, nullptr, Testi_EventiPask});

}  // namespace
