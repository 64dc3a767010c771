#include "families/lirnu/reports/StampeLirnu.h"

#include "codecs/StatoCodec.h"
#include "families/lirnu/reports/SezioniLirnu.h"
#include "platform/printer/PrintDocument.h"
#include "registry/StampeRegistro.h"
#include "reports/Stampe.h"

#include <utility>

using platform::printer::PrintDocument;

namespace {

// The configuration report's sections, each on its own read of the installation database: a database that
// does not open marks the section incomplete on the page (and in the error log).
void Con_Report(PrintDocument& doc, const ImpiantoScelto& impianto, const char* nome,
                void (*corpo)(stampe::Documento&, stampe::Database&, const ImpiantoScelto& impianto))
{
    stampe::Con_Impianto(doc, impianto, QLatin1String(nome), [&](stampe::Database& db) { corpo(doc, db, impianto); });
}

// The zone and output sections print the rows of the bus position in LineaBus(); the caller's
// position holds for the call.
void Per_Linea(const QString& strSeriale, const std::function<void()>& stampa)
{
    const QString prima = LineaBus();
    Imposta_LineaBus(strSeriale);
    stampa();
    Imposta_LineaBus(prima);
}

void Ingressi(PrintDocument& doc, const ImpiantoScelto& impianto, const QString& strSeriale)
{
    Per_Linea(strSeriale, [&] { Con_Report(doc, impianto, "StampaIngressiLirnu", stampe::StampaIngressiLirnu); });
}

void Uscite(PrintDocument& doc, const ImpiantoScelto& impianto, const QString& strSeriale)
{
    Per_Linea(strSeriale, [&] { Con_Report(doc, impianto, "StampaOutPutLirnu", stampe::StampaOutPutLirnu); });
}

void Buzzer(PrintDocument& doc, const ImpiantoScelto& impianto)
{
    Con_Report(doc, impianto, "StampaBuzzerLirnu", stampe::StampaBuzzerLirnu);
}

void Inseritori(PrintDocument& doc, const ImpiantoScelto& impianto)
{
    Con_Report(doc, impianto, "StampaInserLirnu", stampe::StampaInserLirnu);
}

}  // namespace

SezioniStampaLirnu& Sezioni_StampaLirnu()
{
    static SezioniStampaLirnu s{Ingressi, Uscite, Buzzer, Inseritori};
    return s;
}

void Titolo_StampaLirnu(PrintDocument& doc, const QString& titolo) { registro::StampaTitolo(doc, titolo); }
