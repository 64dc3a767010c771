#include "families/lirnu/alarms/AllarmiLirnu.h"

#include "alarms/DatiImpianto.h"
#include "alarms/ListaAllarmi.h"
#include "alarms/Record.h"
#include "alarms/Testi.h"
#include "shell/Storici.h"

using namespace decod;

namespace allarmi {

namespace {

TracciatoStorico tracciato(const DatiImpianto& dati) { return Tracciato_Modello(dati.modello); }
bool isTuvio(const DatiImpianto& dati) { return tracciato(dati) == TracciatoStorico::Tuvio; }

// Board and zone of a zone event: the device name, its zone and the zone's description.
QString zonaLirnu(int byte2, const DatiImpianto& dati)
{
    const int scheda = byte2 >> 4, zona = byte2 & 15;
    QString nome, indirizzo;
    const auto coppia = [zona](const char* prefisso, const char* linea) {
        if (zona < 1 || zona > 8) return QString();
        return QLatin1String(prefisso) + QString::number((zona + 1) / 2) + QLatin1String(linea);
    };
    if (scheda == 0) {
        nome = QStringLiteral("UC0-0");
        indirizzo = QStringLiteral("0");
    } else if (scheda <= 4) {
        nome = QStringLiteral("UR") + QString::number(scheda) + QStringLiteral("-0");
        indirizzo = QString::number(scheda);
    } else if (scheda == 10) {
        nome = coppia("DK", "-A");
        indirizzo = QStringLiteral("A");
    } else if (scheda == 11) {
        nome = coppia("KP", "-B");
        indirizzo = QStringLiteral("B");
    }
    QString testo = nome + QString::number(zona);
    if (const auto descrizione = dati.Zona_Indirizzo(indirizzo, zona)) testo += QLatin1Char(' ') + *descrizione;
    return testo;
}

QString ruoloNome(int id, const QString& nome) { return T(id) + QLatin1Char(' ') + nome; }

}  // namespace

QString Ela_StrLirnu(const QByteArray& info, const DatiImpianto& dati)
{
    const Record r{info};
    const bool tuvio = isTuvio(dati);
    QString dispositivo, extra;
    const auto b1 = r(1), b2 = r(2);
    if (b1 && b2) {
        const int tipo = *b1 & 15;
        const bool zonaEv = tuvio ? (tipo == 1 || (tipo >= 4 && tipo <= 7)) : (tipo == 1 || (tipo >= 3 && tipo <= 5));
        if (zonaEv) {
            dispositivo = zonaLirnu(*b2, dati);
        } else if (tipo == (tuvio ? 8 : 6)) {
            if ((*b2 & 15) == 5) extra += QLatin1Char(' ') + T((*b1 & 128) ? 670 : 593);
        } else if (!tuvio && (tipo == 7 || tipo == 8)) {
            for (int s = 1; s <= 3; ++s)
                extra += (*b2 & (1 << (3 + s))) ? QStringLiteral("  S") + QString::number(s) + QStringLiteral(" ON")
                                                 : QStringLiteral(" S") + QString::number(s) + QStringLiteral(" OFF");
            extra += QLatin1Char(' ') + Scrivi_OperLirnu(*b2 & 15, dati);
        } else if (tuvio && tipo == 9) {
            extra += QLatin1Char(' ') + T(326);
            if (const auto b3 = r(3))
                for (int a = 1; a <= 8; ++a)
                    extra += (*b3 & (1 << (a - 1))) ? QLatin1Char(' ') + QString::number(a) : QStringLiteral(" _");
            extra += QLatin1Char(' ') + Scrivi_OperLirnu(*b2 + 1, dati);
        } else if (tipo == (tuvio ? 11 : 9)) {
            if (*b2 == 13) extra += QLatin1Char(' ') + T(373);
        }
    }
    return Trim(dispositivo) + QLatin1Char(' ') + Trim(extra);
}

QString Scrivi_OperLirnu(qint64 indice, const DatiImpianto& dati)
{
    if (!dati.chiaviLette) return {};
    const QString numero = QString::number(indice);
    if (isTuvio(dati)) {
        const ChiaveImpianto* c = dati.Chiave_Codice(indice);
        if (!c) {
            if (indice < 129 || indice > 136) return numero;
            const QString zona = QStringLiteral("UC0-0") + QString::number(indice - 128);
            const auto descrizione = dati.Zona_Indirizzo(QStringLiteral("0"), indice - 128);
            return descrizione ? zona + QLatin1Char(' ') + *descrizione : zona;
        }
        if (!c->portatore) return QString::number(c->indice);
        const qint64 k = c->codice.value_or(-1);
        if (k == 0) return T(784);
        if (k == 1) return T(42);
        if (k == 2) return T(424);
        if (k >= 3 && k <= 9) return ruoloNome(969, *c->portatore);
        if (k >= 32 && k <= 47) return ruoloNome(537, *c->portatore);
        if (k == 64) return T(622);
        if (k >= 65 && k <= 127) return ruoloNome(537, QString::number(c->indice));
        if (k == 144) return T(92);
        if (k == 154) return T(629);
        return T(537) + QStringLiteral(" n.") + QString::number(c->indice - 10);
    }
    const ChiaveImpianto* c = dati.Chiave_Indice(indice);
    if (!c) return numero;
    if (!c->portatore) return QString::number(c->indice);
    if (tracciato(dati) == TracciatoStorico::Lirna) {
        switch (c->indice) {
        case 0: return T(42);
        case 9: return T(622);
        case 10: return T(350);
        case 11: return T(537) + QStringLiteral(" DK");
        default: return *c->portatore;
        }
    }
    switch (c->indice) {
    case 0: return ruoloNome(118, T(350));
    case 2: return T(386);
    case 3: return T(42);
    case 4: return T(91);
    case 9: return T(622);
    default: return *c->portatore;
    }
}

}  // namespace allarmi

namespace {
const RegistraDecoderAllarmi registraAllarmiLirnu({"AllarmiLirnu", allarmi::Ela_StrLirnu});
}  // namespace
