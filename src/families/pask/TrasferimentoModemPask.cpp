#include "families/pask/TrasferimentoModemPask.h"

#include "families/pask/codecs/BloccoModemPask.h"
#include "families/pask/stores/StorePask.h"

#include "common/Dizionario.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"

namespace {

constexpr int kPezziMassimi = 40, kSecondi = 35;
constexpr int kTestoPezziRicevuti = 1031;
constexpr int kTestoCaricaPrima = 819;  // no block of the panel kept yet
constexpr int kTestoNonSalvato = 809;

QString descrizione(int pezzo) { return Leggi_Dizionario(350).trimmed() + QLatin1Char(' ') + QString::number(pezzo); }

}  // namespace

bool Passi_CaricoModemPask(const QString& codice, int famiglia, const std::function<void()>& passo, const QString& marca)
{
    const auto& s = Sessione();
    // The images of the installation worked on, held for the step.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    QByteArray blocco;
    bool altri = true;
    for (int i = 1; altri && i <= kPezziMassimi; ++i) {
        Imposta_DescrTrasf(marca.isEmpty() ? descrizione(i) : descrizione(i) + QLatin1Char(' ') + marca);
        const EsitoTrasferimento pezzo =
            Carica_Comando(codice, QStringLiteral("UP_MODEM"), kSecondi, s.strDescrTrasf, QByteArray(1, static_cast<char>(i)));
        const QByteArray& r = pezzo.risposta();
        if (!pezzo.fatto() || r.isEmpty()) break;
        altri = (static_cast<unsigned char>(r.at(0)) & 0x80) != 0;
        blocco += r.mid(1);
    }
    if (passo) passo();
    if (blocco.size() < Lunghezza_BloccoModemPask(famiglia)) return true;
    const RisultatoCarico r = UpModemPask(codice, ImmaginiModemPask(*stato), famiglia, blocco);
    if (passo) passo();
    if (!r.ok) {
        // The whole block came: what failed is the store, not a piece.
        Imposta_DescrTrasf(Leggi_Dizionario(350).trimmed() + QStringLiteral(" - ") + Leggi_Dizionario(kTestoNonSalvato).trimmed());
        return true;
    }
    Imposta_DataCarico(r.strDataCarico);
    return false;
}

std::optional<QByteArray> Prepara_ScaricoModemPask(const QString& codice, int famiglia)
{
    const auto& s = Sessione();
    bool mancante = false;
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    const RisultatoScarico b = DownModemPask(codice, ImmaginiModemPask(*stato), famiglia, &mancante);
    if (b.ok) return b.dati;
    Imposta_DescrTrasf(Leggi_Dizionario(350).trimmed());
    if (mancante) Imposta_DescrTrasf(s.strDescrTrasf + QStringLiteral(" - ") + Leggi_Dizionario(kTestoCaricaPrima).trimmed());
    return std::nullopt;
}

bool Invia_ScaricoModemPask(const QString& codice, const QByteArray& blocco, const std::function<void()>& passo)
{
    const auto& s = Sessione();
    const QList<QByteArray> pezzi = Pezzi_BloccoModemPask(blocco);
    for (int i = 0; i < pezzi.size(); ++i) {
        Imposta_DescrTrasf(descrizione(i + 1));
        Imposta_DatiScarico(pezzi[i]);
        const EsitoTrasferimento esito =
            Scarica_Comando(codice, QStringLiteral("DN_MODEM"), s.strDatiScarico, kSecondi, s.strDescrTrasf);
        Imposta_EsitoScarico(esito.testo());
        if (!esito.fatto()) {
            Imposta_DescrTrasf(s.strDescrTrasf + QStringLiteral(" - %1 %2/%3")
                                                 .arg(Leggi_Dizionario(kTestoPezziRicevuti).trimmed())
                                                 .arg(i)
                                                 .arg(pezzi.size()));
            return true;
        }
    }
    if (passo) passo();
    PaskDateRec d = PaskDateNew();
    d.DateDown = Adesso_Pask();
    // A date that cannot be kept fails the step (logged by the store), as every page's stamp does.
    return !PaskDbPlantSaveDate(codice, QStringLiteral("Modem"), d);
}

bool Passi_ScaricoModemPask(const QString& codice, int famiglia, const std::function<void()>& passo)
{
    const std::optional<QByteArray> b = Prepara_ScaricoModemPask(codice, famiglia);
    if (passo) passo();
    return !b || Invia_ScaricoModemPask(codice, *b, passo);
}
