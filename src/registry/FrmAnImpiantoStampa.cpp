// The installation card's printout: the registry data and the family's configuration sections.
#include "registry/FrmAnImpianto.h"

#include "common/Dizionario.h"
#include "registry/Anagrafica.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StampeRegistro.h"

// ---- printout

platform::printer::PrintDocument FrmAnImpianto::Componi_Configurazione(const ImpiantoScelto& impianto,
                                                                      const QString& titolo)
{
    platform::printer::PrintDocument doc;
    StampaIntestazione(doc, titolo, impianto.strNomeCliente, Indirizzo_Impianto(impianto.strCodiceImp));  // first page only
    StampaAnagImpianto(doc, impianto);
    if (const auto& sezioni = Famiglia_Di(impianto).stampaConfigurazione) sezioni(doc, impianto);
    return doc;
}

void FrmAnImpianto::MnuStampaA_Click()
{
    // The report and its file are named after the installation they print (the card's caption alone names
    // none).
    const QString impianto = Leggi_Dizionario(32).trimmed() + QLatin1Char(' ') + Impianto().strCodiceImp;
    const QString titolo = impianto.toUpper();
    registro::Esegui_Stampa(this, QStringLiteral("FrmAnImpianto.MnuStampaA_Click"), [scelto = Impianto(), titolo] {
        return std::vector<platform::printer::PrintDocument>{Componi_Configurazione(scelto, titolo)};
    }, impianto);
}
