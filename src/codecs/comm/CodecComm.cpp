#include "codecs/comm/CodecComm.h"

#include "codecs/structure/CodecFrame.h"
#include "link/Trasferimento.h"
#include "storage/StatoArchivi.h"

#include <QList>

using namespace codec::frame;

CommStato& StatoComm()
{
    static CommStato s;
    return s;
}

ContestoComm Contesto_Comm()
{
    ContestoComm c;
    static_cast<ContestoCodec&>(c) = Contesto_Corrente();
    c.intSerialeCodici = StatoComm().intSerialeCodici;
    c.intNumTelefono = StatoComm().intNumTelefono;
    c.intVersione12 = StatoArchivi().intVersione12;
    return c;
}

int Bcd_Codice(qint64 codice, const char* cosa)
{
    if (codice < 0)
        Fallisci(errori::kValore, QStringLiteral("%1 = %2 is not a report code").arg(QLatin1String(cosa)).arg(codice));
    return DecToBcd(codice >= 100 ? 100 : int(codice));
}

namespace {

int mezzoByte(QChar c, bool virgola)
{
    const char a = c.toUpper().toLatin1();
    if (a >= '1' && a <= '9') return a - '0';
    switch (a) {
    case '0': return 10;
    case '*': return 11;
    case '#': return 12;
    case 'A': return 13;
    case 'B': return 14;
    case 'C': return 15;
    case ',':
        if (virgola) return 11;
        break;
    default:
        break;
    }
    Fallisci(errori::kValore, QStringLiteral("'%1' is not a dial character of a telephone number").arg(c));
}

}  // namespace

QByteArray CodificaNumero(const QString& numero, int lunghezza, int tipo, bool virgola)
{
    const QString testo = numero.trimmed();
    QList<int> mezzi;
    if (testo != QLatin1String("FF"))
        for (QChar c : testo) mezzi << mezzoByte(c, virgola);
    const int posti = 2 * lunghezza - (tipo >= 0 ? 1 : 0);
    if (mezzi.size() > posti)
        Fallisci(errori::kValore, QStringLiteral("The number '%1' has %2 characters, the field takes %3")
                                      .arg(testo)
                                      .arg(mezzi.size())
                                      .arg(posti));
    while (mezzi.size() < posti) mezzi << 0;
    if (tipo >= 0) mezzi << Campo(tipo, 4, "Protocollo");
    QByteArray out;
    for (int i = 0; i < mezzi.size(); i += 2) out += Car(mezzi[i] * 16 + mezzi[i + 1]);
    return out;
}

QString DecodificaNumero(const QByteArray& campo, int cifre, bool virgola)
{
    static const char kCaratteri[] = "?123456789"
                                     "0*#ABC";
    QString out;
    for (int i = 0; i < cifre && i / 2 < campo.size(); ++i) {
        const int b = static_cast<unsigned char>(campo.at(i / 2));
        const int m = i % 2 == 0 ? b >> 4 : b & 15;
        if (m == 0) break;
        out += (m == 11 && virgola) ? QLatin1Char(',') : QLatin1Char(kCaratteri[m]);
    }
    return out;
}

namespace {
[[noreturn]] void senzaTracciato(const char* blocco)
{
    Fallisci(errori::kRisposta, QStringLiteral("The byte layout of the %1 is not known").arg(QLatin1String(blocco)));
}
}  // namespace

RisultatoScarico Scarico_Senza_Tracciato(const char* nomeLog, const QString& strCodiceImp, const char* blocco)
{
    return Esegui_Scarico(nomeLog, strCodiceImp, [&](Database&, QByteArray&) { senzaTracciato(blocco); });
}

RisultatoCarico Carico_Senza_Tracciato(const char* nomeLog, const QString& strCodiceImp, const char* blocco)
{
    return Esegui_Carico(nomeLog, strCodiceImp, [&](Database&) -> QString { senzaTracciato(blocco); });
}
