// The installation card's printout: the registry data and the family's configuration sections.
#include "registry/FrmAnImpianto.h"

#include "common/Dizionario.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StampeRegistro.h"

// ---- printout

platform::printer::PrintDocument FrmAnImpianto::Componi_Configurazione(const QString& titolo)
{
    platform::printer::PrintDocument doc;
    const auto& sel = Selezione();
    StampaIntestazione(doc, titolo, sel.strNomeCliente, Indirizzo_Impianto(sel.strCodiceImp));  // first page only
    StampaAnagImpianto(doc, sel.strCodiceImp);
    if (const auto& sezioni = Famiglia_Corrente().stampaConfigurazione) sezioni(doc);
    return doc;
}

void FrmAnImpianto::MnuStampaA_Click()
{
    // The report and its file are named after the installation they print (the card's caption alone names
    // none).
    const QString impianto = Leggi_Dizionario(32).trimmed() + QLatin1Char(' ') + Selezione().strCodiceImp;
    const QString titolo = impianto.toUpper();
    registro::Esegui_Stampa(this, QStringLiteral("FrmAnImpianto.MnuStampaA_Click"), [titolo] {
        return std::vector<platform::printer::PrintDocument>{Componi_Configurazione(titolo)};
    }, impianto);
}
