// The wireless codes and users: the users 4 to 19 of the user image instead of keys, each its own block of
// "UP_CODICI" and "DN_CODICI", areas instead of sectors (also on the sectors window: the area block and the
// names block, and the devices that use an area).

#include "families/pask/AttivatoriPask.h"

#include "common/Dizionario.h"
#include "families/LetturaImpianto.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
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
    // The user image of the installation worked on, held for the step.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(p.codice);
    const bool ok = UpChiaviPask(p.codice, UtentiPask(*stato), blocchi, LimitiImpianto_Di(p.codice).intLimSettori);
    p.progresso();
    return !ok;
}

bool Scarica_Utenti(const PassiAttivatori& p)
{
    // The keys are built from the users of the image: a failed load sends none.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(p.codice);
    PaskUtenti& img = UtentiPask(*stato);
    if (PaskDbUserGetImage(p.codice, img, 4) == 0 && !PaskUserImageLoaded(img)) return true;
    p.progresso();
    for (int u = 4; u <= 19; ++u) {
        const auto blocco = DownChiaviPask(img, u, LimitiImpianto_Di(p.codice).intLimSettori);
        if (!blocco) return true;
        if (blocco->isEmpty()) continue;
        if (!p.scarica(QStringLiteral("DN_CODICI"), *blocco, p.didascalia + QLatin1Char(' ') + QString::number(u - 3))) return true;
    }
    return false;
}

void Carica_Aree(const Corsa& k, const QString& codice)
{
    // The images of the installation worked on, held for the step.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const QByteArray aree = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_01_12"));
    k.tick();
    // Both frames first: a names request that fails leaves the stored areas and their stamp as they were.
    const QByteArray nomi = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_13_24"));
    k.tick();
    k.verifica(PaskUpSettori(codice, ImmaginiPask(*stato), aree));
    k.verifica(PaskUpSettoriDesc(codice, ImmaginiPask(*stato), nomi));
}

void Scarica_Aree(const Corsa& k, const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    k.payload(PaskDownSettori(codice, ImmaginiPask(*stato)));
    k.tick();
    k.invia(QStringLiteral("DN_SETTORI_01_12"));
    k.tick();
    k.payload(PaskDownSettoriDesc(codice, ImmaginiPask(*stato)));
    k.invia(QStringLiteral("DN_SETTORI_13_24"));
    k.tick();
}

// The first input, output, keypad or remote control, in that order, that uses an area above `n`.
std::optional<QString> Area_InUso(const QString& codice, int n)
{
    const AreaInUsoPask d = PaskDbDeviceUsaAreaOltre(codice, qint16(n));
    if (d.tipo == -2) throw platform::PlatformError(platform::db::errors::kFailure, QStringLiteral("The area test failed"));
    if (d.tipo < 0) return std::nullopt;
    static constexpr int kTesti[] = {982, 983, 554, 989};
    return Leggi_Dizionario(683).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(kTesti[d.tipo]) + QLatin1Char(' ') +
           QString::number(d.nodo);
}

// The users page: users 4 up of the user image, the areas' names of the area image.
std::optional<int> Carica_Immagine(StatoImpianto& stato, const QString& codice)
{
    PaskUtenti& img = UtentiPask(stato);
    const int n = PaskDbUserGetImage(codice, img, 4);
    if (!PaskUserImageLoaded(img)) return std::nullopt;
    return n;
}

UtenteAttivatori Utente(StatoImpianto& stato, int posto)
{
    const PaskUserRec& u = UtentiPask(stato).aPaskUser[size_t(posto)];
    return {u.UsrCode, u.UsrOn, u.UsrNoun, u.UsrArea};
}

void Modifica_Utente(StatoImpianto& stato, int posto, const UtenteAttivatori& n)
{
    PaskUserRec& u = UtentiPask(stato).aPaskUser[size_t(posto)];
    u.UsrCode = n.numero;
    u.UsrOn = n.attivo;
    u.UsrNoun = n.nome;
    u.UsrArea = n.aree;
}

QStringList Nomi_Aree(const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const int n = PaskDbAreaGetImage(codice, ImmaginiPask(*stato)).value_or(0);
    const auto& aree = ImmaginiPask(*stato).aPaskArea;
    QStringList nomi;
    for (int i = 0; i < std::min<int>(n, int(aree.size())); ++i) nomi << aree[size_t(i)].Nomina.trimmed();
    return nomi;
}

const UtentiAttivatori& Utenti_Pask()
{
    static const UtentiAttivatori u{
        kPaskPostiUtente,
        Carica_Immagine,
        [](StatoImpianto& stato, const QString& codice) { return PaskDbUserEditImage(codice, UtentiPask(stato), 4); },
        Utente,
        Modifica_Utente,
        [](const QString& testo, int aree) { return PaskAreaText(testo, qint16(aree)); },
        Nomi_Aree,
    };
    return u;
}

AttivatoriModello Parte_Pask()
{
    AttivatoriModello m;
    m.senzaFili = true;
    m.utenti = &Utenti_Pask();
    m.pannelloChiavi = [](QWidget* pagina) { return Pannello_UtentiPask(pagina, Utenti_Pask()); };
    m.pollDopoTrasferimento = true;
    m.chiaviDaInviare = Utenti_DaInviare;
    m.passiCaricoChiavi = Carica_Utenti;
    m.passiScaricoChiavi = Scarica_Utenti;
    m.caricoSettori = Carica_Aree;
    m.scaricoSettori = Scarica_Aree;
    m.settoreInUso = Area_InUso;
    return m;
}

}  // namespace

const PartiAttivatori& Attivatori_Pask()
{
    static const AttivatoriModello m = Parte_Pask();
    static const PartiAttivatori p{[](const QString&) -> const AttivatoriModello& { return m; }};
    return p;
}
