#include "link/Smistamento.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/ChiamataAllarme.h"
#include "link/Chiamate.h"
#include "link/Comandi.h"
#include "link/Linea.h"
#include "link/Protocollo.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/serial/CommPort.h"

#include <utility>


namespace {
constexpr int kTestoLunghezzaRisposta = 347;  // "The panel's reply has %1 characters, not %2"
}  // namespace

int Lunghezza_RispostaBlocchi(int codice)
{
    switch (codice) {
    case 32: return 81;
    case 33: return 41;
    case 34: return 115;
    case 35: return 145;
    case 36: return 41;
    case 37: return 63;
    case 38: return 99;
    case 39: return 43;
    default: return 0;
    }
}

AzioneMessaggio Classifica_MessaggioBlocchi(const QByteArray& messaggio)
{
    if (messaggio.isEmpty()) return AzioneMessaggio::Vuoto;
    const int codice = static_cast<unsigned char>(messaggio.at(0));
    switch (codice) {
    case 16: case 17: case 18: case 19: case 20: case 22: case 24: case 25: case 26: case 30: case 31:
        return AzioneMessaggio::ChiamataAllarme;
    case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 39:
        return messaggio.size() == Lunghezza_RispostaBlocchi(codice) ? AzioneMessaggio::Risposta
                                                                      : AzioneMessaggio::RispostaErrata;
    case 47:
        return AzioneMessaggio::Identificazione;
    case 9:
        return AzioneMessaggio::CommutaLirnu;
    default:
        return AzioneMessaggio::Rifiuta;
    }
}

AzioneMessaggio Classifica_MessaggioLunghezza(const QByteArray& messaggio)
{
    if (messaggio.isEmpty()) return AzioneMessaggio::Vuoto;
    const int c = static_cast<unsigned char>(messaggio.at(0));
    if (c == 18) return AzioneMessaggio::ChiamataAllarme;
    if (c == 26) return AzioneMessaggio::MessaggioPannello;
    if (c == 138) return AzioneMessaggio::ChiamataProgrammazione;
    if (c == 111) return AzioneMessaggio::CodiceBCD;
    if ((c >= 33 && c <= 46) || (c >= 48 && c <= 51) || (c >= 53 && c <= 55) || (c >= 57 && c <= 64) ||
        c == 96 || c == 98 || c == 102 || (c >= 112 && c <= 119) || c == 122 || c == 124 || c == 135 ||
        c == 139 || c == 144 || c == 146 || c == 150)
        return AzioneMessaggio::Risposta;
    switch (c) {
    case 66: case 69: case 82: case 84: case 85: case 90: case 93: case 97: case 145: case 151:
        return AzioneMessaggio::Ignora;
    default:
        return AzioneMessaggio::Rifiuta;
    }
}

namespace {
// An alarm message: the panel is answered from what its arrival returned, before anything waits. A refused
// message (not stored, or its registry unreadable) is not acknowledged, so that the panel sends it again. In
// the block framing every frame was acknowledged as it came and the last one's ACK is still to be written:
// it becomes a NAK, and the panel sends that frame again, alone, so the first frames are kept for it
// (`ultima` is what it brings). In the length framing the one ACK is for the whole message, which comes
// again whole. Then the message is handled, and its steps may wait. `alternativa`: the length framing's
// frames read otherwise (Accogli_ChiamataAllarme).
void Smista_ChiamataAllarme(QByteArray messaggio, const QByteArray* ultima, const QByteArray& alternativa = {})
{
    if (Accogli_ChiamataAllarme(messaggio, alternativa, &messaggio) == ArrivoAllarme::Rifiutato) {
        if (ultima) {
            Ritira_ACK();
            Conserva_TestaRifiutata(messaggio, *ultima);
        } else {
            Programma_NAK();
        }
        return;
    }
    if (!ultima) Conferma_MessaggioLunghezza(messaggio);
    Tratta_ChiamateAllarme();
}
}  // namespace

// Both dispatchers take the message out of the buffer before they act: a handler may wait, and the frames
// that arrive meanwhile build the next message.
void Smista_MessaggioBlocchi(QByteArray ultima)
{
    auto& t = Trama();
    t.booUltimoBlocco = false;
    const QByteArray messaggio = t.strMessaggioRx;
    t.strMessaggioRx.clear();
    switch (Classifica_MessaggioBlocchi(messaggio)) {
    case AzioneMessaggio::Vuoto: Invia_VuotoBlocchi(); break;
    case AzioneMessaggio::ChiamataAllarme: Smista_ChiamataAllarme(messaggio, &ultima); break;
    case AzioneMessaggio::Risposta:
        Annota_Risposta(messaggio);
        Imposta_Risposta(messaggio.mid(1));
        break;
    case AzioneMessaggio::RispostaErrata: {
        ++t.intRisposteErrate;
        // The panel answered with another length than the command's reply has: the failed step says so.
        const int codice = static_cast<unsigned char>(messaggio.at(0));
        const QString motivo =
            Leggi_Dizionario(kTestoLunghezzaRisposta).trimmed().arg(messaggio.size() - 1).arg(Lunghezza_RispostaBlocchi(codice) - 1);
        Scrivi_LogErrore(QStringLiteral("Protocollo.Smista_MessaggioBlocchi"), 0,
                         QStringLiteral("Reply code %1: %2").arg(codice).arg(motivo));
        Imposta_MotivoPasso(MotivoPasso::RispostaNonPresa, motivo, motivo);
        Imposta_StatoComando(kKO_MATES);
        break;
    }
    case AzioneMessaggio::Identificazione: Identifica_Centrale(messaggio); break;
    case AzioneMessaggio::CommutaLirnu: Commuta_Lirnu(messaggio); break;
    default: Programma_NAK(); break;
    }
}

void Smista_MessaggioLunghezza()
{
    auto& t = Trama();
    t.booUltimoBlocco = false;
    const QByteArray messaggio = t.strMessaggioRx;
    t.strMessaggioRx.clear();
    const QByteArray testa = std::exchange(t.strTestaLasciata, QByteArray());
    switch (Classifica_MessaggioLunghezza(messaggio)) {
    case AzioneMessaggio::Vuoto: Invia_VuotoLunghezza(); break;
    case AzioneMessaggio::ChiamataAllarme:
        Smista_ChiamataAllarme(messaggio, nullptr, testa.isEmpty() ? QByteArray() : testa + messaggio);
        break;
    case AzioneMessaggio::MessaggioPannello:
        Conferma_MessaggioLunghezza(messaggio);
        Gestisci_MessaggioPannello(messaggio);
        break;
    case AzioneMessaggio::ChiamataProgrammazione:
        Conferma_MessaggioLunghezza(messaggio);
        Gestisci_ChiamataProgrammazione(messaggio);
        break;
    case AzioneMessaggio::CodiceBCD:
        Conferma_MessaggioLunghezza(messaggio);
        Leggi_CodiceBCD(messaggio);
        break;
    case AzioneMessaggio::Risposta:
        Conferma_MessaggioLunghezza(messaggio);
        Annota_Risposta(messaggio);
        Imposta_Risposta(messaggio.mid(1));
        break;
    case AzioneMessaggio::Ignora: break;
    default: Programma_NAK(); break;
    }
}

void Commuta_Lirnu(const QByteArray& messaggio)
{
    if (messaggio.size() >= 2 && messaggio.at(1) == '_') {
        auto& s = Sessione_Scrittura();
        for (const RegoleLinea* r : Regole_Registrate())
            if (r->rispondeTrattino) s.strFamigliaConn = r->famigliaChiamata;
        s.intTipoTrama = tramaLunghezza;
        s.strFormatoCom = kFormatoPanel;
        try {
            if (Linea_Pronta()) Linea().imposta(QString::number(Setup().intBaudRate) + s.strFormatoCom);
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("Kest.Commuta_Lirnu"), e);
        }
        Attendi_Secondi(1);
    } else {
        Prepara_FineChiamata();
    }
}
