#include "link/Comandi.h"

#include "common/LogErrore.h"
#include "link/Protocollo.h"
#include "link/RegoleLinea.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

#include <array>
#include <cstring>

namespace {

constexpr TipoComando kS = TipoComando::Scarico;
constexpr TipoComando kC = TipoComando::Comando;
constexpr TipoComando kU = TipoComando::Carico;
constexpr ParametriComando kN = ParametriComando::Nessuno;
constexpr ParametriComando kP1 = ParametriComando::P1;
constexpr ParametriComando kP12 = ParametriComando::P1P2;
constexpr ParametriComando kPF = ParametriComando::P1_SoloPask;
constexpr ParametriComando kPT = ParametriComando::P1_SoloTuvio;
constexpr bool kD = true;
constexpr bool kE = true;
constexpr bool k0 = false;

#define TRAVINEL_VOCE(n, c, tk, tp, td, te) VoceComando{#n, c, k##tk, k##tp, k##td, k##te},
constexpr VoceComando kVoci[] = {
    TRAVINEL_COMANDI_SCARICO_TABELLA(TRAVINEL_VOCE)
    TRAVINEL_COMANDI_CARICO_TABELLA(TRAVINEL_VOCE)
};
#undef TRAVINEL_VOCE

constexpr int kNumeroVoci = int(std::size(kVoci));
constexpr int kNumeroScarico = 55;
static_assert(kNumeroVoci == 105);

const VoceComando* Cerca(const QString& nome, int da, int a)
{
    const QByteArray latin = nome.toLatin1();
    if (QString::fromLatin1(latin) != nome) return nullptr;  // not even Latin-1: no command has that name
    for (int i = da; i < a; ++i)
        if (latin == kVoci[i].nome) return &kVoci[i];
    return nullptr;
}

std::optional<QString> TimeOut_Memorizzato(const QString& codice)
{
    if (!Codice_Impianto_Valido(codice)) return std::nullopt;
    try {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        const QVariant v = db.scalar(QStringLiteral("SELECT TimeOut FROM Centrale ORDER BY rowid LIMIT 1"));
        if (v.isNull()) return std::nullopt;
        return v.toString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Prepara_DN_USCITEDORVO"), e);
        return std::nullopt;
    }
}

// Byte 8 of a Pasq output block is the time-out code; false when it cannot be put there.
bool Inserisci_TimeOutPasq(const QString& codice, QByteArray& dati)
{
    const auto& sorgente = Sorgente_TimeOutPasq();
    std::optional<QString> testo = sorgente ? sorgente(codice) : std::nullopt;
    if (!testo) testo = TimeOut_Memorizzato(codice);
    bool numero = false;
    const int valore = testo ? testo->trimmed().toInt(&numero) : 0;
    if (!numero || valore < 0 || valore > 255 || dati.size() < 8) {
        Scrivi_LogErrore(QStringLiteral("Kest.Prepara_DN_USCITEDORVO"), 5,
                         QStringLiteral("Invalid procedure call or argument (time-out code %1, payload of %2 bytes)")
                             .arg(testo.value_or(QString()))
                             .arg(dati.size()));
        return false;
    }
    dati[7] = char(valore);
    return true;
}

}  // namespace

const VoceComando* Voci_Comandi(int* conteggio)
{
    if (conteggio) *conteggio = kNumeroVoci;
    return kVoci;
}

const VoceComando* Cerca_ComandoScarico(const QString& nome) { return Cerca(nome, 0, kNumeroScarico); }
const VoceComando* Cerca_ComandoCarico(const QString& nome) { return Cerca(nome, kNumeroScarico, kNumeroVoci); }

std::function<std::optional<QString>(const QString&)>& Sorgente_TimeOutPasq()
{
    static std::function<std::optional<QString>(const QString&)> sorgente;
    return sorgente;
}

namespace {

// How many request parameters the entry takes for the installation's family and model.
int Parametri_Presi(const ImpiantoScelto& impianto, const VoceComando& voce)
{
    switch (voce.parametri) {
    case ParametriComando::Nessuno: return 0;
    case ParametriComando::P1: return 1;
    case ParametriComando::P1P2: return 2;
    case ParametriComando::P1_SoloPask: return Regole_Linea(impianto.intFamiglia).parametroSenzaFili ? 1 : 0;
    case ParametriComando::P1_SoloTuvio: {
        const auto& prende = Regole_Linea(impianto.intFamiglia).parametroModello;
        return prende && prende(impianto.strTipoCentrale.trimmed()) ? 1 : 0;
    }
    }
    return 0;
}

// Entries sent without their parameter on purpose: the Dorvo inserter and partialiser blocks, whose payload
// begins with the line, and the wireless codes block, asked for without a user.
bool Senza_Parametro(const VoceComando& voce)
{
    for (const char* nome : {"DN_NODO_INSE", "DN_NODO_PARZ", "UP_CODICI"})
        if (std::strcmp(voce.nome, nome) == 0) return true;
    return false;
}

}  // namespace

bool Prepara_Comando(const ImpiantoScelto& impianto, const VoceComando& voce, QByteArray& dati,
                     const QByteArray& p1, const QByteArray& p2)
{
    const int presi = Parametri_Presi(impianto, voce);
    // A parameter left out would send the command for another node, piece or line than the caller's. Of two,
    // the first may be empty (a wireless keypad or remote control is asked for by its node alone).
    const bool manca = presi == 2 ? p1.isEmpty() && p2.isEmpty() : presi == 1 && p1.isEmpty();
    if (manca && !Senza_Parametro(voce)) {
        Scrivi_LogErrore(QStringLiteral("Comandi.Prepara_Comando"), 5,
                         QStringLiteral("%1 takes %2 request parameter(s): not sent without them")
                             .arg(QLatin1String(voce.nome))
                             .arg(presi));
        return false;
    }
    auto& trama = Trama();
    if (voce.tipo == TipoComando::Carico) {
        // A frame already answering a poll still goes out: the panel would wait for it in vain, and a repost
        // falling every time into that gap would keep the request off the line for good.
        if (voce.svuotaTramaTx && !Trama_InUscita()) trama.strTramaTx.clear();
    } else {
        if (std::strcmp(voce.nome, "DN_USCITEDORVO") == 0 && Regole_Linea(impianto.intFamiglia).timeOutUscite &&
            !Inserisci_TimeOutPasq(impianto.strCodiceImp, dati))
            return false;
        trama.strCodiceInCorso = QByteArray(1, char(voce.codice));
    }

    QByteArray testo(1, char(voce.codice));
    if (presi >= 1) testo += p1;
    if (presi == 2) testo += p2;
    if (voce.conDati) testo += dati;
    trama.strComandoTx = testo;
    return true;
}

void Prepara_FineChiamata()
{
    Trama().strCodiceInCorso = QByteArray(1, char(127));
    Trama().strComandoTx = QByteArray(1, char(127));
}

#define TRAVINEL_DEFINISCI_SCARICO(n, c, k, p, d, e)                                                      \
    bool Prepara_##n(const ImpiantoScelto& impianto, QByteArray& payload, const QByteArray& p1,           \
                     const QByteArray& p2)                                                               \
    {                                                                                                    \
        return Prepara_Comando(impianto, *Cerca_ComandoScarico(QStringLiteral(#n)), payload, p1, p2);     \
    }
#define TRAVINEL_DEFINISCI_CARICO(n, c, k, p, d, e)                                                       \
    bool Prepara_##n(const ImpiantoScelto& impianto, const QByteArray& p1, const QByteArray& p2)          \
    {                                                                                                    \
        QByteArray nessuno;                                                                              \
        return Prepara_Comando(impianto, *Cerca_ComandoCarico(QStringLiteral(#n)), nessuno, p1, p2);      \
    }
TRAVINEL_COMANDI_SCARICO_TABELLA(TRAVINEL_DEFINISCI_SCARICO)
TRAVINEL_COMANDI_CARICO_TABELLA(TRAVINEL_DEFINISCI_CARICO)
