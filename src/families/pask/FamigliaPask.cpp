// The wireless family: the models "Pask" and "Pasq", each a family index of its own. Their whole-panel
// sequences and start-up uploads need the wireless store.

#include "families/Descrittore.h"

#include "link/StatoLinea.h"
#include "registry/NodiDorvo.h"

namespace {

QString FinestraProg(const QString&, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmSicurezzaPask");
    case 6: return QStringLiteral("FrmTempCicl");
    case 7: return QStringLiteral("FrmSettori");
    case 9: return QStringLiteral("FrmProgOrPask");
    case 10: return QStringLiteral("FrmConfPask");
    default: return {};
    }
}

// The bus entries 1 and 2 open the clusters (pages 2 and 3), the others the boards.
VoceFinestra FinestraSeriale(int indice)
{
    if (indice <= 2) return {QStringLiteral("FrmClusterPask"), indice + 1};
    return {QStringLiteral("FrmBoardPask"), indice - 1};
}

DescrittoreFamiglia Descrittore(int famiglia, const char* nome)
{
    DescrittoreFamiglia d;
    d.famiglia = famiglia;
    d.porta = {1200, kFormatoPanel, tramaLunghezza, QString::fromLatin1(nome), true};
    d.tick = 22;
    d.catturaNodiNuovo = [] { CatturaNodiDb(); };
    d.callbackOfferto = [] { return true; };
    d.finestraStato = QStringLiteral("FrmStatoPask");
    d.finestraCentrale = QStringLiteral("FrmUnitaCPask");
    d.finestraModem = QStringLiteral("FrmTelModemPask");
    d.finestraProg = FinestraProg;
    d.finestraSeriale = FinestraSeriale;
    return d;
}

const RegistraFamiglia registraPask(Descrittore(famPask, "Pask"));
const RegistraFamiglia registraPasq(Descrittore(famPasq, "Pasq"));

}  // namespace
