/*
 * Asks the connected panel for its sector status and reduces the reply to one armed flag. The flag
 * is cleared first and set only from a reply that could be read, so it is false after every false
 * return.
 */
#include "link/StatoSettori.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "link/PannelloStato.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"

bool UpSettoriAttivi(const ImpiantoScelto& impianto)
{
    auto& cod = StatoCodec();
    auto& s = Sessione_Scrittura();
    cod.booImpInserito = false;
    const QString& codice = impianto.strCodiceImp;
    if (codice.isEmpty() || s.strCodiceImpConn != codice) return false;
    // Its own caption, which names what is read: "Status Sectors".
    s.strDescrTrasf = Leggi_Dizionario(327).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(326).trimmed();
    const EsitoTrasferimento esito = Carica_Comando(codice, QStringLiteral("UP_STATO_SETTORI"), 35, s.strDescrTrasf);
    const QByteArray& r = esito.risposta();
    const QString rifiuto = Leggi_Dizionario(218).trimmed() + QLatin1Char(' ') + s.strDescrTrasf;
    if (esito.scaduto()) {
        Pannello_Messaggio(Leggi_Dizionario(162));
        return false;
    }
    // A family's own reader gets the reply whatever its length; the four-byte minimum below
    // applies only without one.
    if (const auto& proprio = Regole_Linea(impianto.intFamiglia).statoSettori; esito.fatto() && proprio) {
        const std::optional<bool> armato = proprio(codice, r);
        if (!armato) {
            Pannello_Messaggio(rifiuto);
            return false;
        }
        cod.booImpInserito = *armato;
        return true;
    }
    // Interrupted and unsent transfers end here too. Past this check, bytes 0 to 3 exist.
    if (!esito.fatto() || r.size() < 4) {
        Pannello_Messaggio(rifiuto);
        return false;
    }
    quint32 maschera = 0;
    // First byte highest: 00 00 01 00 gives 256, so armed. All zeros still returns true, with the
    // flag false. The cast stops a byte such as 80 from being sign-extended.
    for (int i = 0; i < 4; ++i) maschera = (maschera << 8) | static_cast<unsigned char>(r.at(i));
    cod.booImpInserito = maschera != 0;
    return true;
}
