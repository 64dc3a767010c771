// The Dorvo family: the bus panels "Dorvmini" and "Dorvmaxim", their serial lines of devices, and the
// configuration capture at every call.

#include "families/Descrittore.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/dorvo/NodoIODorvo.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/dorvo/NodiDorvo.h"
#include "families/dorvo/SequenzeDorvo.h"
#include "families/dorvo/StatoDorvo.h"
#include "link/Corsa.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Impostazioni.h"
#include "shell/StatoShell.h"

namespace {

// The central unit's node identity, then the bus configuration compared with the database (a difference
// the operator accepts uploads the whole panel), then the armed sectors; on the direct line the status
// poll starts.
bool Avvio(AvvioChiamata& a)
{
    Shell().strSeriale = QStringLiteral("0");
    StatoCodec().intNodo = 0;
    Sessione().strParComando1 = QByteArray(1, '\0');
    const auto nodo = a.richiedi(QStringLiteral("UP_NODO_IO"), 35);
    if (!nodo) return false;
    if (!UpNodoIO(*nodo).ok) {
        a.passoFallito();
        return false;
    }
    const auto config = a.richiedi(QStringLiteral("UP_CONFIG"), 565);
    if (!config) return false;
    UpConfig(*config, a.caricaTotale);
    if (StatoSequenza().booErroreCarico || !UpSettoriAttivi()) return false;
    if (Setup().intTipoLinea == 0) Arma_PollStato();
    return true;
}

QString FinestraProg(const QString&, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmParzInse");
    case 6: return QStringLiteral("FrmTempCicl");
    case 7: return QStringLiteral("FrmSettori");
    case 8: return QStringLiteral("FrmZoneAnd");
    case 9: return QStringLiteral("FrmProgOr");
    case 10: return QStringLiteral("FrmConfDorvo");
    default: return {};
    }
}

DescrittoreFamiglia Descrittore()
{
    DescrittoreFamiglia d;
    d.famiglia = famDorvo;
    d.porta = {1200, kFormatoPanel, tramaLunghezza, QStringLiteral("Dorvo"), true};
    d.tick = 22;
    d.caricaTotale = Proc_CaricaTotDorvo;
    d.scaricaTotale = Proc_ScaricaTotDorvo;
    d.avvioChiamata = Avvio;
    d.catturaNodi = d.catturaNodiNuovo = [] { CatturaNodiDb(); };
    d.caricaStatoSettori = [](const QString& codice) { return UploadSettori(codice, Presentazione_FinestraStato()); };
    d.finestraStato = QStringLiteral("FrmStatoDorvo");
    d.finestraCentrale = QStringLiteral("FrmUnitaC");
    d.finestraModem = QStringLiteral("FrmTelModemDorvo");
    d.finestraProg = FinestraProg;
    d.finestraSeriale = [](int) { return VoceFinestra{QStringLiteral("FrmSeriale")}; };
    return d;
}

const RegistraFamiglia registra(Descrittore());

}  // namespace
