/*
 * Keeps the program's one current selection and the rules for changing it. `Seleziona_Impianto`
 * fills it after its checks; the functions that follow a change to a given installation (access
 * code, new code, installation gone) act only while the selection still names it, so a later
 * choice is not overwritten. A single custody slot holds a copy to be put back later. During
 * static initialisation the functions that empty both are registered, with those that give other
 * modules the selected installation's object and log code.
 */
#include "registry/Selezione.h"

#include "common/StatiCondivisi.h"
#include "operators/ParamOper.h"
#include "registry/CodiciAccesso.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"

SelezioneCorrente& Selezione()
{
    static SelezioneCorrente selezione;
    return selezione;
}

namespace {
struct Custodia {
    int numero = 0;  // the custody under way (0 none)
    SelezioneCorrente selezione;
};
Custodia& custodia()
{
    static Custodia c;
    return c;
}
}  // namespace

std::function<void()> Custodisci_Selezione(const SelezioneCorrente& comeEra)
{
    // Numbers start at 1 and are not reused, so 0 can mean "none". If custody 1 is followed by
    // custody 2, the function returned for 1 finds 2 in the slot and does nothing; the one for 2
    // restores its copy and empties the slot, so calling it again has no effect.
    static int ultima = 0;
    Custodia& c = custodia();
    c = Custodia{++ultima, comeEra};
    return [numero = c.numero] {
        Custodia& c = custodia();
        if (c.numero != numero) return;
        Selezione() = c.selezione;
        c = Custodia();
    };
}

bool Seleziona_Impianto(const QString& codice, const QString& modello, const QString& nomeCliente,
                        const QString& idCliente)
{
    const QString otto = Codice_Normalizzato(codice);
    const int famiglia = Famiglia_Modello(modello);
    // Both checks come before the first assignment, which keeps the old selection whole on a
    // refusal.
    if (otto.isEmpty() || famiglia == famNessuna) return false;
    SelezioneCorrente& s = Selezione();
    s.strCodiceImp = otto;
    s.strCodiceImpLog = otto;
    s.strTipoCentrale = modello;
    s.intFamiglia = famiglia;
    s.strNomeCliente = nomeCliente;
    s.strIdCliente = idCliente;
    s.strCodAccesso = Leggi_CodiceAccesso(otto, objParamOper().intLivello).value_or(QString());
    Stato_Di(s);  // the installation's object: the one a window, the session or a step of it holds, or a new one
    return true;
}

void Segui_CodiceAccesso(const ImpiantoScelto& impianto)
{
    if (Selezione().strCodiceImp == impianto.strCodiceImp) Selezione().strCodAccesso = impianto.strCodAccesso;
}

void Lascia_Impianto(bool nomeCliente)
{
    SelezioneCorrente& s = Selezione();
    if (nomeCliente) s.strNomeCliente.clear();
    s.strTipoCentrale.clear();
    s.strCodiceImp.clear();
    s.strCodiceImpLog.clear();
    s.intFamiglia = famNessuna;
}

// Needs a real QString: a plain string literal would convert to bool and pick the other overload.
void Lascia_Impianto(const QString& codice)
{
    if (Selezione().strCodiceImp == codice) Lascia_Impianto(false);
}

void Scegli_Cliente(QString ImpiantoScelto::*campo, const QString& valore) { Selezione().*campo = valore; }

void Rinomina_Selezione(const QString& vecchio, const ImpiantoScelto& impianto)
{
    SelezioneCorrente& s = Selezione();
    if (s.strCodiceImp != vecchio) return;
    s.strCodiceImp = impianto.strCodiceImp;
    s.strCodiceImpLog = impianto.strCodiceImpLog;
    s.strCodAccesso = impianto.strCodAccesso;
}

std::optional<QString> CodiceAccesso_Di(const ImpiantoScelto& impianto)
{
    if (impianto.strCodAccesso.isEmpty()) return std::nullopt;
    // The code was read from the column of the operator's grade (Seleziona_Impianto, the installation card).
    return Decifra_CodiceAccesso(impianto.strCodAccesso, impianto.strCodiceImp,
                                 Colonna_CodiceAccesso(objParamOper().intLivello));
}

std::optional<QString> CodiceAccesso_Selezione() { return CodiceAccesso_Di(Selezione()); }

namespace {
const RegistraStato registraStatoSelezione([] { Selezione().reset(); });
const RegistraStato registraCustodia([] { custodia() = Custodia(); });
}  // namespace

namespace {
// The comma expression gives the void call a value, so that it can run as the initialiser of a
// constant.
const bool statoSelezione = (Installa_StatoSelezione([]() -> StatoImpianto& { return Stato_Di(Selezione()); }), true);
// The operations log's entries that carry an installation name the one the selection logs under.
const bool impiantoOperazioni = (Installa_ImpiantoOperazioni([] { return Selezione().strCodiceImpLog; }), true);
}  // namespace
