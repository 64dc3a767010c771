// The Dorvo family: the bus panels "Dorvmini" and "Dorvmaxim", their serial lines of devices, and the
// configuration capture at every call.

#include "link/RegoleLinea.h"
#include "shell/Descrittore.h"

#include "codecs/StatoCodec.h"
#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "families/MenuFamiglia.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/AllarmiChiamataDorvo.h"
#include "families/dorvo/AttivatoriDorvo.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/dorvo/PartiDescrizioniDorvo.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/SequenzeDorvo.h"
#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/dorvo/codecs/NodoIODorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/dorvo/stores/StatoDorvo.h"
#include "link/Corsa.h"
#include "link/RecordAllarmi.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "operators/ListeCentrali.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/NuovoImpianto.h"
#include "registry/TrasferimentoFinestra.h"
#include "storage/Aggiorna.h"
#include "storage/CheckSum.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

namespace {

// The central unit's node identity, then the bus configuration compared with the database (a difference
// the operator accepts uploads the whole panel), then the armed sectors; on the direct line the status
// poll starts.
bool Avvio(AvvioChiamata& a)
{
    // The shared codec state is pointed at the central unit first, since an open page may have
    // left another line or node there.
    Imposta_LineaBus(QStringLiteral("0"));
    StatoCodec().intNodo = 0;
    const auto nodo = a.richiedi(QStringLiteral("UP_NODO_IO"), 35, QByteArray(1, '\0'));
    // A request that brings no reply ends the sequence with false; the steps below rely on the
    // ones before.
    if (!nodo) return false;
    // The central unit is line 0, node 0, whatever page the card last showed.
    ContestoCodec c = a.contesto;
    // Only this local copy is turned to the central unit; a.contesto keeps its values.
    c.strSeriale = QStringLiteral("0");
    c.intNodo = 0;
    const RisultatoNodoIO identita = UpNodoIO(c, *nodo);
    // The result is handed on before ok is tested, so this call receives a failed reading as well.
    Condividi_NodoIO(Stato_Di(a.impianto), identita);
    if (!identita.ok) {
        a.passoFallito(identita.errore);
        return false;
    }
    const auto config = a.richiedi(QStringLiteral("UP_CONFIG"), 565, {});
    if (!config) return false;
    UpConfig(c.strCodiceImp, *config, a.caricaTotale);
    // UpConfig returns nothing, so its failure is read from the shared flag. A declined question
    // sets it as well and ends the sequence here, before the armed sectors are requested.
    if (StatoSequenza().booErroreCarico || !UpSettoriAttivi(a.impianto)) return false;
    if (Setup().intTipoLinea == 0) Arma_PollStato(a.impianto.strCodiceImp);
    return true;
}

// The indices are those of the entries MnuProg_5 to MnuProg_10 that MenuImpianto adds; a new entry
// needs a case here. Another index gives an empty name.
QString FinestraProg(const QString&, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmParzInse");
    case 6: return QStringLiteral("FrmTempCicl");
    case 7: return QStringLiteral("FrmSettori");
    case 8: return QStringLiteral("FrmZoneAnd");
    case 9: return QStringLiteral("FrmProgOr");
    case 10: return QStringLiteral("FrmConfDorvo");
    default: return {};
    }
}

using namespace menu_famiglia;

// Three bus lines ("Dorvmini": the third disabled) of concentrators, keypads and readers, and the six
// added programming entries.
void MenuImpianto(const VociMenu& m, const QString& modello)
{
    // Entries are added between Apri_MenuBus and Chiudi_MenuBus; the third line is disabled after
    // both.
    Apri_MenuBus(m, false);
    m.aggiungi("MnuProgrammazione", "MnuProg_5", Testo(351));
    m.aggiungi("MnuProgrammazione", "MnuProg_6", Tempi_Cicli());
    m.aggiungi("MnuProgrammazione", "MnuProg_7", Testo(326));
    m.aggiungi("MnuProgrammazione", "MnuProg_8", Testo(617));
    m.aggiungi("MnuProgrammazione", "MnuProg_9", Testo(629));
    m.aggiungi("MnuProgrammazione", "MnuProg_10", Testo(565));
    for (int linea = 1; linea <= 3; ++linea) {
        m.didascalia(QStringLiteral("MnuProgRemoto_%1").arg(linea), Pulito(566) + " " + QString::number(linea));
        const QString matrice = "MnuSeriale" + QString::number(linea) + "_";
        m.didascalia(matrice + "1", Testo(572));
        m.didascalia(matrice + "2", Testo(554));
        m.didascalia(matrice + "3", Testo(556));
    }
    m.mostra("MnuProgCentrale_3", false);
    Chiudi_MenuBus(m);
    if (modello == QLatin1String("Dorvmini")) m.abilita("MnuProgRemoto_3", false);
}

void GradoMenu(QMap<QString, bool>& s, bool installatore, const QString&)
{
    // An installer has entries 3 to 10 switched on, another user has 4 to 10 switched off; entry 3
    // is not touched in that case.
    if (installatore) Intervallo(s, 3, 10, true);
    else Intervallo(s, 4, 10, false);
}

// Newest first: Registro picks the preset with 3 - banda, so band 3 is index 0 and band 0 is index
// 3. PreparaModello compares these texts whole, the blank after 1.7 included, so a change must be
// made in both.
QStringList Versioni(const QString&)
{
    const QString t941 = Pulito(941), t942 = Pulito(942), t943 = Pulito(943);
    return {"2.0 " + t943 + " " + t942, "1.7 ", "1.5 " + t943 + " 1.6", t941 + " 1.5"};
}

// The template's upgrade, then the central unit's firmware text of the chosen version and its band.
void PreparaModello(const QString& percorso, const QString&, const QString& versione, VersioneImpianto& esito)
{
    // Runs before the same database is opened below.
    Aggiorna_impianto_Dorvo(percorso);
    const QString t941 = Pulito(941), t942 = Pulito(942), t943 = Pulito(943);
    struct Voce { QString testo; const char* scritta; int banda; };
    const Voce tabella[] = {
        {t941 + " 1.5", "1.4", 0},
        {QStringLiteral("1.7 "), "1.7", 2},
        {"2.0 " + t943 + " " + t942, "2.0", 3},
        {"1.5 " + t943 + " 1.6", "1.5", 1},
    };
    platform::db::Database db(percorso, platform::db::OpenMode::Existing);
    platform::db::Recordset rs = Prima_RigaModello(db, "Nodo_IO", QStringLiteral("Seriale = 0 AND Nodo = 0"));
    for (const Voce& v : tabella) {
        // Without a match both the row and intVersioneCentrale stay unchanged. For the 1.7 entry
        // the row gets "1.7" and the band is 2.
        if (versione != v.testo) continue;
        rs.edit();
        rs.setField("Versione", QString::fromLatin1(v.scritta));
        rs.update();
        esito.intVersioneCentrale = v.banda;
        break;
    }
}

// Two sources meet here: the zone count and the sector maximum come from the installation's
// database, the number of lines and the zone maximum from the model name. An empty Centrale
// throws, since there would be no sector maximum to read.
void Limiti(StatoImpianto& stato, const QString& codice, const QString& modello)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    auto& l = LimitiImpianto(stato);
    l.intNumZone = qint16(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zone")).toInt());
    auto rs = db.openTable(QStringLiteral("Centrale"));
    if (rs.eof()) throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Centrale has no row"));
    StatoArchivi(stato).intMaxSettori = qint16(rs.integer(QStringLiteral("Max_Settori")));
    // Dorvmini gets 2 lines and 64 zones, another name 3 and 256.
    const bool mini = modello == QLatin1String("Dorvmini");
    l.intNumSeriali = mini ? 2 : 3;
    l.intMaxZone = mini ? 64 : 256;
}

// A copy offers every version, preset to the source's band: 0 before 1.5 (also for a version that cannot be
// read), 1 for 1.5/1.6, 2 for 1.7, 3 from 2.0. The operators' lists hold the installations; the small model
// has sectors 1 to 12.
RegistroFamiglia Registro()
{
    RegistroFamiglia r;
    r.versioniCopia = [](const QString& modello, const QString& percorso) -> std::optional<VersioniCopia> {
        // The clamp keeps the preset index 3 - banda within the four version texts: band 2 selects
        // index 1, the 1.7 entry. An empty path counts as band 0.
        const int banda = qBound(0, percorso.isEmpty() ? 0 : Banda_Database(percorso), 3);
        return VersioniCopia{Versioni(modello), 3 - banda, true};
    };
    r.tuttiSettori = [](const QString& modello) { return modello == QLatin1String("Dorvmini") ? kSettoriTuttiMini : kSettoriTutti; };
    return r;
}

// Gathers the functions above and the family's constants into one descriptor. Menu and version
// texts are given as functions, so the dictionary is consulted when they are asked for, not at
// registration.
DescrittoreFamiglia Descrittore()
{
    DescrittoreFamiglia d;
    d.famiglia = famDorvo;
    d.modelli = {QStringLiteral("Dorvmini"), QStringLiteral("Dorvmaxim")};
    d.porta = {1200, kFormatoPanel, tramaLunghezza, QStringLiteral("Dorvo"), true};
    d.tick = 22;
    d.caricaTotale = Proc_CaricaTotDorvo;
    d.scaricaTotale = Proc_ScaricaTotDorvo;
    d.avvioChiamata = Avvio;
    d.catturaNodi = d.catturaNodiNuovo = true;
    d.finestraStato = QStringLiteral("FrmStatoDorvo");
    d.finestraCentrale = QStringLiteral("FrmUnitaC");
    d.finestraModem = QStringLiteral("FrmTelModemDorvo");
    d.finestraProg = FinestraProg;
    // The line number is ignored: one window serves the lines.
    d.finestraSeriale = [](int) { return VoceFinestra{QStringLiteral("FrmSeriale")}; };
    d.menuImpianto = MenuImpianto;
    d.gradoMenu = GradoMenu;
    d.versioniModello = Versioni;
    d.preparaModello = PreparaModello;
    // A copy keeps the two first keys.
    d.pulisciCopia = [](platform::db::Database& db) { db.execute(QStringLiteral("DELETE FROM Chiavi WHERE Indice >= 3")); };
    d.versioneCopia = [](const QString& percorso, VersioneImpianto& v) { v.intVersioneCentrale = Banda_Database(percorso); };
    d.limitiScheda = Limiti;
    d.salvato = [](const QString& codice) { Calcola_CheckSum(codice); };  // the configuration's checksum follows the card
    d.nelleListeOperatori = true;
    d.descrizioni = Parti_DescrizioniDorvo();
    d.storici = {.eventi = QStringLiteral("EventiDorvo"), .allarmi = QStringLiteral("AllarmiDorvo"),
                 .settori = [](const QString& m) { return m == QLatin1String("Dorvmini") ? 12 : 24; },
                 .versione = Leggi_Versione, .statoDaAllarmi = true};
    d.registro = Registro();
    d.attivatori = &Attivatori_Dorvo();
    return d;
}

// A namespace-scope object: its constructor runs at program start, so linking this code in is
// enough to register the family.
const RegistraFamiglia registra(Descrittore());

// The rules for calls and alarms of this family. The lambdas defer their work: the sector upload
// and the alarm decoding run when they are called, not at registration.
RegoleLinea Regole()
{
    RegoleLinea r;
    r.famiglia = famDorvo;
    r.pausaDopoScarico = 1;
    r.pollDopoChiamata = true;
    r.sorveglianzaInSessione = true;
    r.caricaStatoSettori = [](const QString& codice) { return UploadSettori(codice, Presentazione_FinestraStato()); };
    r.codiceIdentificazione = "53";
    r.famigliaChiamata = QStringLiteral("Dorvo");
    r.tramaChiamata = tramaLunghezza;
    r.decodificaAllarmi = [](const MessaggioAllarme& m) { return Decodifica_AllarmiDorvo(m.dati); };
    // The record length is 22 whatever the argument.
    r.lunghezzaRecord = [](const QString&) { return 22; };
    r.infoAllarmi = Info_Record;
    r.fileVisore = true;
    return r;
}
const RegistraRegoleLinea regole(Regole());

// The communicator codecs of the whole-panel sequences, and the per-zone report codes of every line.
const RegistraComunicatore comunicatore([](CodecComunicatore& t) {
    // The leading :: names the free function, apart from the table's field of the same name.
    t.UpModemDorvo = ::UpModemDorvo;
    t.DownModemDorvo = ::DownModemDorvo;
    t.UpTelefDorvo = ::UpTelefDorvo;
    t.DownTelDorvo = ::DownTelDorvo;
    t.Carica_Codici_CESA = ::Carica_Codici_CESA;
    t.Scarica_Codici_CESA = ::Scarica_Codici_CESA;
});

}  // namespace
