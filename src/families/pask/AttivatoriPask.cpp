// The wireless codes and users: the users 4 to 19 of the user image instead of keys, each its own block of
// "UP_CODICI" and "DN_CODICI", areas instead of sectors.

#include "families/pask/AttivatoriPask.h"

#include "families/LetturaImpianto.h"
#include "families/pask/UtentiPask.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "programming/CodiciChiavi.h"
#include "registry/Anagrafica.h"

namespace {

std::optional<bool> Utenti_DaInviare(const QString& codice)
{
    return Leggi_Impianto(codice, QStringLiteral("FrmAttivatori.MnuScarica_Click"), [](platform::db::Database& db) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chiavi WHERE UsrCode BETWEEN 4 AND 19")).toLongLong() > 0;
    });
}

bool Carica_Utenti(const PassiAttivatori& p)
{
    QByteArray blocchi;
    for (int u = 4; u <= 19; ++u) {
        const auto r = p.carica(QStringLiteral("UP_CODICI"), p.didascalia + QLatin1Char(' ') + QString::number(u - 3),
                                QByteArray(1, char(u)));
        if (!r) return true;
        blocchi += *r;
        if (r->isEmpty() || !(static_cast<unsigned char>(r->at(0)) & 0x80)) break;
    }
    if (blocchi.isEmpty()) return true;
    Imposta_RispCarico(blocchi);
    const bool ok = UpChiaviPask(p.codice, blocchi, LimitiImpianto().intLimSettori);
    p.progresso();
    return !ok;
}

bool Scarica_Utenti(const PassiAttivatori& p)
{
    // The keys are built from the users of the image: a failed load sends none.
    if (PaskDbUserGetImage(p.codice, 4) == 0 && !PaskUserImageLoaded()) return true;
    p.progresso();
    for (int u = 4; u <= 19; ++u) {
        const auto blocco = DownChiaviPask(u, LimitiImpianto().intLimSettori);
        if (!blocco) return true;
        if (blocco->isEmpty()) continue;
        if (!p.scarica(QStringLiteral("DN_CODICI"), *blocco, p.didascalia + QLatin1Char(' ') + QString::number(u - 3))) return true;
    }
    return false;
}

AttivatoriModello Parte_Pask()
{
    AttivatoriModello m;
    m.pannello = PannelloChiavi::Utenti;
    m.senzaFili = true;
    m.pollDopoTrasferimento = true;
    m.chiaviDaInviare = Utenti_DaInviare;
    m.passiCaricoChiavi = Carica_Utenti;
    m.passiScaricoChiavi = Scarica_Utenti;
    return m;
}

}  // namespace

const PartiAttivatori& Attivatori_Pask()
{
    static const AttivatoriModello m = Parte_Pask();
    static const PartiAttivatori p{[](const QString&) -> const AttivatoriModello& { return m; }};
    return p;
}
