// The Lirnu family: the models "Lirna", "Lirne", "Lirni" and "Tuvio", the bus-node presence captured at
// every call and, from the firmware that reports its version, the callback option.

#include "families/Descrittore.h"

#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/SequenzeLirnu.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "shell/Attese.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

namespace {

bool Avvio(AvvioChiamata& a)
{
    const auto config = a.richiedi(QStringLiteral("UP_CONFIG"), 565);
    if (!config) return false;
    bool rifiutato = false;
    UpConfLirnu(
        *config,
        [&] {
            rifiutato = true;
            a.rifiutato();
        },
        a.versioneNota);
    Attendi_Secondi(1);
    return !rifiutato && !StatoSequenza().booErroreCarico;
}

QString FinestraProg(const QString& modello, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmTempCicl");
    case 6: return QStringLiteral("FrmConfLirnu");
    case 9: return modello == QLatin1String("Tuvio") ? QStringLiteral("FrmProgOrPask") : QString();
    default: return {};
    }
}

DescrittoreFamiglia Descrittore()
{
    DescrittoreFamiglia d;
    d.famiglia = famLirnu;
    d.porta = {9600, kFormatoPanel, tramaLunghezza, QStringLiteral("Lirnu"), true};
    d.tick = 28;
    d.caricaTotale = Proc_CaricaTotLirnu;
    d.scaricaTotale = Proc_ScaricaTotLirnu;
    d.avvioChiamata = Avvio;
    d.leggiVersione = Leggi_VersioneLirnu;
    d.callbackOfferto = [] { return StatoArchivi().intVersioneNota >= 1; };
    d.finestraStato = QStringLiteral("FrmStatoLirnu");
    d.finestraCentrale = QStringLiteral("FrmUnitaCLirnu");
    d.finestraModem = QStringLiteral("FrmTelModemLirnu");
    d.finestraProg = FinestraProg;
    d.finestraSeriale = [](int) { return VoceFinestra{QStringLiteral("FrmSeriaLirnu")}; };
    return d;
}

const RegistraFamiglia registra(Descrittore());

}  // namespace
