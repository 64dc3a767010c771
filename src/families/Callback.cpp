#include "families/Callback.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "link/Puntatore.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "shell/Livelli.h"
#include "storage/Operazioni.h"

using namespace codec::frame;

namespace {

constexpr int kSecondi = 35;
constexpr int kByteNumero = 12;

template <typename F, typename... A>
void esegui(const F& f, A&&... a)
{
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

RisultatoScarico DatiCallback(int intFamiglia, bool booTipoB, const QString& strNumCallback)
{
    RisultatoScarico r;
    try {
        if (booTipoB) {
            if (intFamiglia >= famPask)
                Fallisci(errori::kValore, QStringLiteral("The packing of a wireless panel's callback number is not known"));
            r.dati = CodificaNumero(strNumCallback, kByteNumero, -1, false);
        }
        r.ok = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Scarico.DatiCallback"), e);
        r.errore = QString::fromUtf8(e.what());
        r.dati.clear();
    }
    return r;
}

void ScaricaCallback(const ImpiantoScelto& impianto, bool booTipoB)
{
    AzioniCallback& a = Azioni_Callback();
    Imposta_Occupato(true);
    esegui(a.abilitaScheda, false);
    const RisultatoScarico dati = DatiCallback(impianto.intFamiglia, booTipoB, StatoComm().strNumCallback);
    Imposta_EsitoScarico(kKO_MATES);  // what a payload that could not be built leaves
    bool fatto = false;
    if (dati.ok) {
        const EsitoTrasferimento esito = Scarica_Comando(impianto.strCodiceImp, QStringLiteral("DN_CALLBACK"), dati.dati,
                                                         kSecondi, Leggi_Dizionario(934).toUpper());
        Imposta_EsitoScarico(esito.testo());
        fatto = esito.fatto();
    }
    if (!fatto)
        esegui(a.stato, Leggi_Dizionario(935).toUpper());
    else
        MemOperazione_Impianto(934, 32, impianto.strIdCliente, impianto.strCodiceImpLog);
    Imposta_Occupato(false);
    esegui(a.abilitaScheda, true);
    FineCallback();
}

void FineCallback()
{
    AzioniCallback& a = Azioni_Callback();
    Imposta_Occupato(true);
    Imposta_AllarmiRicevuti(false);
    esegui(a.disabChiama);
    Sconnetti();
    Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
    esegui(a.didascaliaChiama, Leggi_Dizionario(89));
    esegui(a.abilitaChkCallback, Livello_Entro(2));
    esegui(a.abilChiama);
    esegui(a.abilitaCallback);
    esegui(a.stato, Leggi_Dizionario(437));
    Imposta_Occupato(false);
    Imposta_Clessidra(false);
}

CallbackFamiglia Parte_Callback()
{
    CallbackFamiglia c;
    c.tipo = [](const ImpiantoScelto& impianto) {
        const auto& f = StatoCallback(Stato_Di(impianto));
        if (f.intCallbackTipoA == 1) return TipoCallback::A;
        return f.intCallbackTipoB == 1 ? TipoCallback::B : TipoCallback::Nessuno;
    };
    c.scarica = [](const ImpiantoScelto& impianto, bool tipoB) { Comunicatore().ScaricaCallback(impianto, tipoB); };
    c.fine = [] { Comunicatore().FineCallback(); };
    return c;
}
