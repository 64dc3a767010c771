// The Kest family: one model, seven-bit frames at 300 baud, the whole-panel block and its status.

#include "shell/Descrittore.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/kest/AllarmiChiamataKest.h"
#include "families/kest/AttivatoriKest.h"
#include "families/kest/PartiDescrizioniKest.h"
#include "families/kest/SequenzeKest.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/kest/reports/SezioniKest.h"
#include "link/Corsa.h"
#include "link/RegoleLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/NuovoImpianto.h"
#include "registry/StampeRegistro.h"
#include "storage/Percorsi.h"

namespace {

// The call uploads the panel's status first.
bool Avvio(AvvioChiamata& a)
{
    const auto r = a.richiedi(QStringLiteral("UP_ST_IMPIANTO"), 580, {});
    if (!r) return false;
    const RisultatoStatoKest esito = UpStImpianto(*r, a.contesto.strCodiceImp, a.contesto.strCodiceImp);
    Imposta_DataCarico(esito.strDataCarico);
    if (!esito.ok) {
        a.passoFallito(esito.errore);
        return false;
    }
    return true;
}

void Stampa(platform::printer::PrintDocument& doc, const ImpiantoScelto& impianto)
{
    for (int id : {381, 186, 187, 188, 189, 190, 191, 192, 193, 195, 196, 197}) {
        registro::StampaTitolo(doc, Leggi_Dizionario(id).toUpper());
        stampe::Sezione_ReportKest(doc, id, impianto);
    }
}

// One central unit of five pages; no bus, no plans.
void MenuImpianto(const VociMenu& m, const QString&)
{
    m.didascalia("MnuProgAttivatori_2", Leggi_Dizionario(191));
    for (int i = 1; i <= 5; ++i) m.didascalia(QStringLiteral("MnuProgCentrale_%1").arg(i), Leggi_Dizionario(185 + i));
    for (int i = 3; i <= 5; ++i) m.mostra(QStringLiteral("MnuProgCentrale_%1").arg(i), true);
    m.mostra("MnuProg_4", false);
    m.mostra("MnuPiantine", false);
}

void Limiti(StatoImpianto& stato, const QString& codice, const QString&)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    LimitiImpianto(stato).intNumZone = qint16(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zone")).toInt());
}

DescrittoreFamiglia Descrittore()
{
    DescrittoreFamiglia d;
    d.famiglia = famKest;
    d.modelli = {QStringLiteral("Kest")};
    d.porta = {300, kFormatoKest, tramaBlocchi, QStringLiteral("Kest"), false};
    d.tick = 6;
    d.caricaTotale = Proc_CaricaTotKest;
    d.scaricaTotale = Proc_ScaricaTotKest;
    d.avvioChiamata = Avvio;
    d.stampaConfigurazione = Stampa;
    d.finestraStato = QStringLiteral("FrmStatoIm");
    d.finestraCentrale = QStringLiteral("FrmCentrale");
    d.finestraModem = QStringLiteral("FrmTelModem");
    d.menuImpianto = MenuImpianto;
    d.preparaModello = [](const QString&, const QString&, const QString&, VersioneImpianto&) {};  // the template as it stands
    // A copy frees every key of a sector.
    d.pulisciCopia = [](platform::db::Database& db) {
        db.execute(QStringLiteral("UPDATE Chiavi SET Portatore = '', Settore = 0, Abilitato = 0 WHERE Settore <> 0"));
    };
    d.limitiScheda = Limiti;
    d.descrizioni = Parti_DescrizioniKest();
    d.storici = {.eventi = QStringLiteral("EventiKest"), .allarmi = QStringLiteral("AllarmiKest"), .statoDaAllarmi = true};
    d.registro = {};  // the plain callback box and password; no versions; not in the operators' lists
    d.attivatori = &Attivatori_Kest();
    return d;
}

const RegistraFamiglia registra(Descrittore());

RegoleLinea Regole()
{
    RegoleLinea r;
    r.famiglia = famKest;
    r.pausaDopoScarico = 6;
    r.testoMessaggio10 = 477;
    r.codiceIdentificazione = "51";
    r.famigliaChiamata = QStringLiteral("Kest");
    r.tramaChiamata = tramaBlocchi;
    // The status is uploaded once the alarms are stored, and their rows then take it.
    r.dopoMemorizzazione = Carica_StatoChiamataKest;
    r.decodificaAllarmi = Decodifica_AllarmiKest;
    r.infoAllarmi = Info_AllarmiKest;
    return r;
}
const RegistraRegoleLinea regole(Regole());

// The communicator codecs of the whole-panel sequences.
const RegistraComunicatore comunicatore([](CodecComunicatore& t) {
    t.UpModem = ::UpModem;
    t.DownModem = ::DownModem;
    t.UpTelefoni = ::UpTelefoni;
    t.DownTel = ::DownTel;
});

}  // namespace
