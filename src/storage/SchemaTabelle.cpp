// The tables of every database. To extend the schema add an entry here (and, when the rows that exist need
// a first value other than empty, a step of the start-up upgrade).

#include "storage/Schema.h"
#include "storage/TipiAllarme.h"

#include <deque>

namespace schema {
namespace {

constexpr const char* I = "INTEGER";    // whole numbers, codes, counts, masks
constexpr const char* B = "INTEGER";    // yes/no: 0 or 1
constexpr const char* T = "TEXT";       // texts
constexpr const char* D = "TEXT";       // date and time "yyyy-MM-dd hh:mm:ss"
constexpr const char* X = "BLOB";       // panel bytes 0..255
constexpr const char* L = "";           // families store different kinds of value here: kept as stored

// Columns `<radice><n>` for n from `da` to `a`, the number written with at least `cifre` digits. The names
// live as long as the program (the schema is built once).
std::vector<Colonna> serie(const char* radice, int da, int a, int cifre, const char* tipo, const char* coda = "")
{
    static std::deque<QByteArray> nomi;  // stable addresses
    std::vector<Colonna> out;
    for (int n = da; n <= a; ++n) {
        nomi.push_back(QByteArray(radice) + QByteArray::number(n).rightJustified(cifre, '0') + coda);
        out.push_back({nomi.back().constData(), tipo});
    }
    return out;
}

std::vector<Colonna> unisci(std::initializer_list<std::vector<Colonna>> parti)
{
    std::vector<Colonna> out;
    for (const auto& p : parti) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// --- Anagraf.mdb

Tabella clienti()
{
    return {"Clienti",
            {{"ID", I}, {"Nome", T}, {"Gruppo", T}, {"Indirizzo", T}, {"CAP", T}, {"Citta", T}, {"Provincia", T},
             {"CodiceFiscale", T}, {"PartitaIVA", T}, {"Telefono1", T}, {"Telefono2", T}, {"Annotazioni", T}}};
}

// In the order in which the restore merge copies them.
Tabella impianti()
{
    return {"Impianti",
            {{"CodiceImp", I},       {"ID_Cliente", I},      {"IndirizzoImp", T},   {"TelefonoImp1", T},
             {"TelefonoImp2", T},    {"ID_Installatore", I}, {"ID_Collaudatore", I}, {"DataInst", D},
             {"DataColl", D},        {"Centrale", T},        {"CodInstalla", T},    {"TeleSorvegl", T},
             {"Utente2", L},         {"AbililMan", B},       {"UpTotale", D},       {"DownTotale", D},
             {"UpStatoImp", D},      {"UpCentrale", D},      {"DownCentrale", D},   {"UpModem", D},
             {"DownModem", D},       {"UpZone", D},          {"DownZone", D},       {"UpCodici", D},
             {"DownCodici", D},      {"UpChiavi", D},        {"DownChiavi", D},     {"UpNumTel", D},
             {"DownNumTel", D},      {"SaltoSegreteria", B}, {"Controchiamata", I}, {"DateLastCall", D},
             {"TypeLastCall", I},    {"Squilli", I},         {"UpEventi", D},       {"UpUscite", D},
             {"DownUscite", D},      {"UpConc1", D},         {"DownConc1", D},      {"UpConc2", D},
             {"DownConc2", D},       {"UpConc3", D},         {"DownConc3", D},      {"UpTastiere1", D},
             {"DownTastiere1", D},   {"UpTastiere2", D},     {"DownTastiere2", D},  {"UpTastiere3", D},
             {"DownTastiere3", D},   {"UpInse1", D},         {"DownInse1", D},      {"UpInse2", D},
             {"DownInse2", D},       {"UpInse3", D},         {"DownInse3", D},      {"UpSettori", D},
             {"DownSettori", D},     {"UpZoneAnd", D},       {"DownZoneAnd", D},    {"UpParz1", D},
             {"DownParz1", D},       {"UpParz2", D},         {"DownParz2", D},      {"UpParz3", D},
             {"DownParz3", D},       {"UpTempCicl", D},      {"DownTempCicl", D},   {"UpEnti", D},
             {"DownEnti", D},        {"UpTecnologico", D},   {"DownTecnologico", D}, {"UpRonda", D},
             {"DownRonda", D},       {"UpControlloA", D},    {"DownControlloA", D}, {"UpEccezioni", D},
             {"DownEccezioni", D},   {"UpSetTipo", D},       {"DownSetTipo", D},    {"UpGiornoTemp", D},
             {"DownGiornoTemp", D},  {"UpComandi", D},       {"DownComandi", D},    {"UpGiornoCor", D},
             {"DownGiornoCor", D},   {"UpGenerale", D},      {"DownGenerale", D},   {"UpCodici200B", D},
             {"DownCodici200B", D}}};
}

Tabella interventi()
{
    return {"Interventi",
            {{"CodiceImp", I}, {"ID_Operatore", I}, {"DataIntervento", D}, {"Anomalia", T}, {"Ricambio", T},
             {"Prezzo", T}}};
}

Tabella operator_()
{
    return {"Operator",
            {{"ID", I}, {"Nome", T}, {"Login", T}, {"Livello", I}, {"Abilitato", B}, {"Indirizzo", T},
             {"Telefono", T}, {"CentraleAss", B}, {"ListaCentrali", T}, {"ListaSettori", T}}};
}

// What the start-up found current: an installation database whose file is still the one recorded (same file,
// change time and size) under the same schema stamp is not read again at the next start.
Tabella versioniImpianti() { return {"VersioniImpianti", {{"CodiceImp", I}, {"Versione", I}, {"Impronta", T}}}; }

// --- Sistema.mdb

Tabella descAlarm()
{
    return {"DESC_ALARM", {{"Allarme", I}, {"Descr", I}, {"ModoManuale", B}, {"Descrittivo", T}}};
}

Tabella modems() { return {"MODEMS", {{"Modem", T}, {"Config", T}, {"HangUp", T}}}; }

// --- Allarmi.mdb and the histories

Tabella allarmi(bool conFlag)
{
    Tabella t{"Allarmi",
              {{"DataOra", D}, {"CodiceImpianto", I}, {"Allarme", I}, {"Info", X}, {"ID_Cliente", I}, {"Tipo", T}}};
    if (conFlag) t.colonne.push_back({"Flag", B});
    return t;
}

// --- Eventi.mdb

Tabella eventi()
{
    return {"Eventi",
            {{"CodiceImpianto", I}, {"DataeOra", D},   {"Tipo", I},       {"Tipologia", I},  {"Seriale", I},
             {"Nodo", I},           {"Zona", I},       {"Settori", I},    {"OpMaster", I},   {"OpSlave", I},
             {"Stato1", I},         {"Stato2", I},     {"Stato3", I},     {"Stato4", I},     {"Stato5", I},
             {"Fase", I},           {"ProgGuasto", I}, {"TipoGuasto", I}, {"Num_Gruppo", I}, {"NSerNodoA", I},
             {"NNodoA", I},         {"NZonaA", I},     {"TipologiaB", I}, {"NSerNodoB", I},  {"NNodoB", I},
             {"NZonaB", I},         {"NumEvento", I},  {"InAllarme", B},  {"InManomiss", B}, {"EvAttivazione", B},
             {"EvModem", B},
             // The installation's storing order (1, 2, ...), and what makes an event the same event in a
             // later upload of the panel's memory: an event is stored once per installation.
             {"Sequenza", I},       {"Identita", T}}};
}

// --- Operaz.mdb

Tabella sistemaLog()
{
    return {"Sistema",
            {{"DataeOra", D}, {"Parametro", I}, {"Operazione", I}, {"ID_Operatore", I}, {"ID_Cliente", I},
             {"CodiceImpianto", I}, {"Descrizione", "TEXT(128)"}}};
}

// --- installation database (every model: a family leaves the others' columns empty)

Tabella centrale()
{
    return {"Centrale",
            {{"Tipo", T},           {"Max_Settori", I},     {"Lim_Settori", I},     {"Stato", I},
             {"CicliFurto", I},     {"CicliIncendio", I},   {"CicliPanico", I},     {"CicliSabotaggio", I},
             {"CicliTecno", I},     {"CicliTeleS", I},      {"Reset", I},           {"Ronda1", I},
             {"OffRonda", I},       {"ContAllarmi", I},     {"TempoAllarme", I},    {"TempoDiAlla", I},
             {"TimeOut", I},        {"TimeOutRete", I},     {"AbilBuzzer", I},      {"Buzzer", I},
             {"Masking", I},        {"Blocco", I},          {"Esclusione", I},      {"ProgOrario", I},
             {"Preavviso", I},      {"ProgLPA", I},         {"TipoChiave", I},      {"TipoCollegamento", I},
             {"Ritardo", I},        {"AND1", I},            {"AND2", I},            {"ErrEeprom", B},
             {"ErrBus", B},         {"ErrBatt", B},         {"ErrFuse", B},         {"ErrPower", B}}};
}

Tabella zone()
{
    return {"Zone",
            {{"Seriale", I},       {"Nodo", I},           {"Zona", I},           {"Indirizzo", T},
             {"Descrizione", T},   {"TipoIngresso", I},   {"Settori", L},        {"Settore", I},
             {"Stato_Compl", I},   {"Stato_Aus", I},      {"Prog", I},           {"Presente", B},
             {"Codici", I},        {"Codici1", I},        {"Note", T},           {"Gong", I},
             {"LuceCortesia", B},  {"NC_NO", B},          {"TempEscluso", B},    {"StEscluso", B},
             {"Incluso", B},       {"Inclusa", B},        {"Aperto", B},         {"Aperta", B},
             {"InAllarme", B},     {"InManomiss", B},     {"InManomissione", B}, {"DevSlot", I},
             {"DevClass", I},      {"DevType", I},        {"InpIndex", I},       {"InpCode", T},
             {"InpDesc", T},       {"InpType", I},        {"InpProg", I},        {"AuxType", I},
             {"AuxParam", I},      {"NOC", I},            {"Pulse", I},          {"WorkSwitch", I},
             {"Working", I},       {"InpIsOn", I},        {"AlarmIsOn", I},      {"AlarmWasOn", I},
             {"TamperIsOn", I},    {"TamperWasOn", I}}};
}

Tabella zoAusil()
{
    return {"ZoAusil", {{"Indirizzo", T}, {"Zona", I}, {"Descrizione", T}, {"TipoIngresso", I}, {"Presente", B}}};
}

Tabella uscite()
{
    return {"Uscite",
            unisci({{{"Seriale", I},      {"Nodo", I},           {"Num_Uscita", I},     {"Indirizzo", T},
                     {"Descrizione", T},  {"Tipo", I},           {"Tipo1", I},          {"Prog", I},
                     {"Settori", L},      {"Presente", B},       {"Sigla", T},          {"DescProg", T},
                     {"Stato", I},        {"Stato_Uscita", B},   {"ZonaAssociata", I},  {"DTMF_On", I},
                     {"DTMF_Off", I},     {"Note", T},           {"DevSlot", I},        {"DevClass", I},
                     {"DevType", I},      {"AuxType", I},        {"AuxParam", I},       {"OutIndex", I},
                     {"OutCode", T},      {"OutDesc", T},        {"OutType", I},        {"OutProg", I},
                     {"OutProgOne", I}},
                    serie("OutProgMany", 1, 20, 2, I),
                    {{"TecnoMode", I},    {"ServiceMode", I},    {"HoldMode", I},       {"HoldTime", I},
                     {"Flash", I},        {"TeleSwitch", I},     {"StatoEnable", I},    {"StatoAlert", I},
                     {"StatoLevel", I},   {"PrealEnable", I},    {"PrealAlert", I},     {"PrealLevel", I},
                     {"OutIsOn", I},      {"AlarmIsOn", I}}})};
}

Tabella settori()
{
    return {"Settori",
            {{"Num_Settore", I}, {"Nomina", T},      {"Prog", I},        {"Stato", I},       {"Tempo_E", I},
             {"Tempo_O", I},     {"AllGenerale", I}, {"AllIncendio", I}, {"AllTecno", I},    {"AllSoccorso", I},
             {"AllRete", I},     {"AreaCode", T},    {"Note", T}}};
}

Tabella nodoIO()
{
    return {"Nodo_IO",
            {{"Seriale", I},   {"Nodo", I},      {"Indirizzo", T},  {"Versione", T},  {"Presenza", B},
             {"Num_Ingressi", I}, {"Num_Uscite", I}, {"Stato_IO", I}, {"Stato_IO1", I}, {"Stato_IO2", I},
             {"Stato_IO3", I}, {"DevSlot", I},   {"DevClass", I},   {"DevType", I},   {"DevCode", T},
             {"DevDesc", T},   {"InpNum", I},    {"OutNum", I},     {"StatoIO", I},   {"StatoIO1", I},
             {"StatoIO2", I},  {"ContAcc", I}}};
}

Tabella configurazione()
{
    return {"Configurazione",
            {{"Seriale", I},     {"NumSeriali", I},  {"Concentratori", I}, {"Tastiere", I},    {"Lettori", I},
             {"Parzializzatori", I}, {"Bus", I},     {"Duplicatori", I},   {"InterfS/I", I},   {"RS232", I},
             {"Sinottici", I},   {"ClsIngressi", I}, {"ClsUscite", I},     {"Telecomandi", I}, {"CRC", I}}};
}

Tabella inseritori()
{
    return {"Inseritori",
            {{"Seriale", I}, {"Nodo", I}, {"Tipo", I}, {"Settori", I}, {"Settori1", I}, {"Settori2", I},
             {"Settori3", I}, {"Associato", B}, {"Versione", T}}};
}

Tabella parzializzatori()
{
    return {"Parzializzatori",
            {{"Seriale", I}, {"Nodo", I}, {"Settori", I}, {"Stato1", I}, {"AssIns", I}, {"Versione", T}}};
}

Tabella tastiere()
{
    std::vector<Colonna> tasti;
    for (int k = 1; k <= 5; ++k) {
        const auto f = serie("F", k, k, 1, I, "Funzione");
        const auto s = serie("F", k, k, 1, T, "Settori");
        const auto r = serie("F", k, k, 1, T, "Rele");
        tasti.insert(tasti.end(), {f[0], s[0], r[0]});
    }
    return {"Tastiere",
            unisci({{{"Num_Seriale", I}, {"Num_Nodo", I}, {"Settori", L}, {"Buzzer", I}, {"Versione", T},
                     {"Seriale", I},     {"Nodo", I},     {"DevSlot", I}, {"DevType", I}, {"DevCode", T},
                     {"DevDesc", T},     {"KeyNum", I},   {"Masking", I}, {"TimInpOut", I}, {"Retroluce", I},
                     {"RitUnit", I},     {"RitDev", I},   {"RitIng", I}},
                    tasti})};
}

Tabella telecomandi()
{
    std::vector<Colonna> tasti;
    for (int b = 1; b <= 5; ++b)
        for (int f = 0; f <= 1; ++f) {
            const int n = b * 10 + f;
            tasti.push_back(serie("F", n, n, 2, I, "Funzione")[0]);
            tasti.push_back(serie("F", n, n, 2, T, "Settori")[0]);
            tasti.push_back(serie("F", n, n, 2, T, "Rele")[0]);
        }
    return {"Telecomandi",
            unisci({{{"Seriale", I}, {"Nodo", I}, {"DevSlot", I}, {"DevType", I}, {"DevCode", T}, {"DevDesc", T},
                     {"KeyNum", I}, {"Settori", T}, {"Versione", T}},
                    tasti})};
}

Tabella tabSafe()
{
    return {"TabSafe",
            {{"MonitorEnable", I}, {"MonitorTime", I}, {"JammingEnable", I}, {"JammingType", I},
             {"IdentifyEnable", I}, {"TCEnable", I}, {"TCArea", T}}};
}

Tabella gruppiAnd()
{
    return {"Gruppi_And",
            {{"Num_Gruppo", I}, {"Num_SerialeA", I}, {"Num_NodoA", I}, {"Num_ZonaA", I}, {"Num_SerialeB", I},
             {"Num_NodoB", I}, {"Num_ZonaB", I}}};
}

Tabella modem()
{
    return {"Modem",
            unisci({{{"Abil", I},          {"Proto", I},         {"Protocollo", I},     {"Sel", I},
                     {"NumRing", I},       {"AbilRing", B},      {"NRisp", I},          {"AbiRisp", B},
                     {"NumVoc", I},        {"TPausa", I},        {"TRit", I},           {"Rete", I},
                     {"AbiTest", B},       {"TipoTest", B},      {"AbiChCicl", B},      {"TipoChCicl", B},
                     {"RipChCicl", L},     {"OraChCicl", L},     {"TestTelLin", I},     {"Backup", I},
                     {"Ciclica", I},       {"TmBase", I},        {"TTFVers", T},        {"IDCentro", L},
                     {"IDPeriferico", L},  {"CodiceAbbonato", T}},
                    serie("Canale", 1, 9, 1, I),
                    serie("Priorita", 1, 8, 2, I),
                    serie("Cesa", 1, 49, 1, I),
                    serie("Cesa", 1, 9, 2, I),  // Cesa01..Cesa09 of the wireless panels; Cesa10.. are shared
                    serie("Cesa", 50, 50, 2, I),
                    serie("CesaF", 1, 18, 1, I),
                    serie("SurCesa", 1, 8, 1, I),
                    serie("CodAll", 0, 15, 1, I),
                    {{"NetMode", I},          {"NetPSTN", I},          {"NetGSM", I},           {"NetCountry", I},
                     {"DialMode", I},         {"DialWait", I},         {"DialDelay", I},        {"ToneCheck", I},
                     {"PabxOn", I},           {"PabxPrefix", T},       {"OutCallFirst", I},     {"IncCallPSTN", I},
                     {"IncCallGSM", I},       {"IncCallRingPSTN", I},  {"IncCallRingGSM", I},   {"AnswerCheck", I},
                     {"SaltoSegreteria", I},  {"CallBack", I},         {"CallByState", I},      {"BackupTeleS", I},
                     {"BackupVettore", I},    {"TestLineMode", I},     {"TestCallMode", I},     {"TestCallHour", I},
                     {"TestCallLoop", I},     {"PinCode", T}},
                    serie("TestCallPhone", 1, 9, 1, I),
                    // The communicator block as the panel last sent it, for the families whose block is
                    // kept whole (its fields are not decoded); Null until the first upload.
                    {{"Blocco_Modem", X}}})};
}

Tabella numTel()
{
    return {"NumTel",
            unisci({{{"Numero", T},       {"NumeroTelefono", T}, {"Protocollo", I},  {"Manomissione", I},
                     {"Furto", I},        {"Incendio", I},       {"Tecnologico", I}, {"Panico", I},
                     {"Telesoccorso", I}, {"On_Off", I},         {"Guasto", I},      {"Rapina", I},
                     {"AlertMode", I}},
                    serie("AlertEvent", 1, 29, 2, I),
                    // As the panel last sent them: the number slot of the row, where the slots are kept
                    // whole, and the event-class byte of a Lirnu number. Null until the first upload.
                    {{"Blocco_Numero", X}, {"Flag_Classi", X}}})};
}

Tabella msgSms() { return {"MsgSms", {{"Indice", I}, {"Codice", I}, {"Testo", T}}}; }

Tabella chiavi()
{
    return {"Chiavi",
            {{"Indice", I},   {"Tipo", I},     {"Codice", I},   {"Portatore", T}, {"Settore", I},
             {"Abilitato", B}, {"Presenza", B}, {"Stato", I},   {"Livello", I},   {"C\\K", I},
             {"Antirapina", I}, {"Lettore", I}, {"Zona", I},    {"UsrCode", I},   {"UsrNoun", T},
             {"UsrOn", I},    {"UsrArea", T},  {"UsrLevel", I}, {"UsrPar1", I},   {"UsrPar2", I},
             {"UsrPar3", I}}};
}

Tabella annotaz() { return {"Annotaz", {{"Nome", T}, {"Indirizzo", T}, {"Telefono", T}, {"Note", T}}}; }

Tabella descriz()
{
    return {"Descriz", {{"DataVendita", D}, {"Articolo", T}, {"Quantita", T}, {"Prezzo", T}}};
}

// Time programmer of the bus panels: packed schedules in `Dati`, one byte a character.
Tabella genPO()
{
    return {"GenPO",
            {{"NumTotEnti", I}, {"NumTotRonde", I}, {"NumTotTecno", I}, {"NumCA", I}, {"NumMaxComando", I},
             {"NumMaxGiorni", I}, {"NumMeseL", I}, {"SettimanaL", I}, {"MeseL", T}, {"NumMeseS", I},
             {"SettimanaS", I}, {"MeseS", T}, {"Stato1", I}}};
}

Tabella gruppoOrario(const char* nome, bool conSettori)
{
    Tabella t{nome, {{"Numero", I}, {"Nomina", T}, {"Presenza", B}}};
    if (conSettori) t.colonne.push_back({"Settori", I});
    else t.colonne.push_back({"Dati", X});
    return t;
}

Tabella datiEnte(const char* nome, bool conPresenza)
{
    Tabella t{nome, {{"NumeroEnte", I}, {"Dati", X}}};
    if (conPresenza) t.colonne.push_back({"Presenza", B});
    return t;
}

Tabella tipologia() { return {"Tipologia", {{"NumTipologia", I}, {"Tipologia", T}}}; }

Tabella orariComandi()
{
    return {"OrariComandi", {{"NumeroEnte", I}, {"NumeroTipologia", I}, {"Dati", X}}};
}

Tabella temporanei() { return {"Temporanei", {{"NumeroGiorno", I}, {"Dati", X}}}; }

// Week time programme of the wireless panels and of `Tuvio`.
Tabella weekJob() { return {"WeekJob", {{"DayIdn", I}, {"DayType", I}}}; }

Tabella chainJob()
{
    return {"ChainJob",
            {{"JobChain", I}, {"JobIdn", I}, {"JobTask", I}, {"JobHour", I}, {"JobMinute", I}, {"JobParam1", I},
             {"JobParam2", I}, {"JobParam3", I}}};
}

}  // namespace

const std::vector<Tabella>& Tabelle(Archivio archivio)
{
    static const std::vector<Tabella> anagraf{impianti(), clienti(), interventi(), operator_(), versioniImpianti()};
    static const std::vector<Tabella> sistema{descAlarm(), modems()};
    static const std::vector<Tabella> archivioAllarmi{allarmi(true)};
    static const std::vector<Tabella> storico{allarmi(false)};
    static const std::vector<Tabella> archivioEventi{eventi()};
    static const std::vector<Tabella> operaz{sistemaLog()};
    static const std::vector<Tabella> impianto{
        centrale(),      zone(),           zoAusil(),         uscite(),        settori(),
        nodoIO(),        configurazione(), inseritori(),      parzializzatori(), tastiere(),
        telecomandi(),   tabSafe(),        gruppiAnd(),       modem(),         numTel(),
        msgSms(),        chiavi(),         annotaz(),         descriz(),       genPO(),
        tipologia(),     gruppoOrario("Ente", true),          gruppoOrario("Ronda", true),
        gruppoOrario("Tecno", false),      gruppoOrario("CoAccessi", false),
        datiEnte("SettimamaTipo", true),   datiEnte("Eccezioni", true),       orariComandi(),
        datiEnte("GiornoCorrente", false), temporanei(),      weekJob(),       chainJob()};
    switch (archivio) {
    case Archivio::Anagraf: return anagraf;
    case Archivio::Sistema: return sistema;
    case Archivio::Allarmi: return archivioAllarmi;
    case Archivio::Storico: return storico;
    case Archivio::Eventi: return archivioEventi;
    case Archivio::Operaz: return operaz;
    case Archivio::Impianto: break;
    }
    return impianto;
}

const std::vector<Indice>& Indici(Archivio archivio)
{
    // The model with the code: every start lists the installations of the models in the operators' lists
    // from this index alone, without reading a row of the table.
    static const std::vector<Indice> anagraf{{"Impianti", "CodiceImp"}, {"Impianti", "ID_Cliente"},
                                             {"Impianti", "DateLastCall"}, {"Impianti", "Centrale", "CodiceImp"},
                                             {"Clienti", "Nome"},
                                             {"Clienti", "ID"}, {"Interventi", "CodiceImp"},
                                             {"VersioniImpianti", "CodiceImp", nullptr, true}};
    static const std::vector<Indice> archivioAllarmi{{"Allarmi", "Flag"}, {"Allarmi", "DataOra"},
                                                     {"Allarmi", "CodiceImpianto"}, {"Allarmi", "ID_Cliente"},
                                                     {"Allarmi", "Allarme", "DataOra"},
                                                     {"Allarmi", "CodiceImpianto", "DataOra"},
                                                     {"Allarmi", "ID_Cliente", "DataOra"},
                                                     // the list's type filter, every family's (TipiAllarme.h),
                                                     // alone and with an installation or a customer
                                                     {"Allarmi", kEspressione, "DataOra", false, &Sql_TipoAllarme()},
                                                     {"Allarmi", "CodiceImpianto", kEspressione, false,
                                                      &Sql_TipoAllarme(), "DataOra"},
                                                     {"Allarmi", "ID_Cliente", kEspressione, false,
                                                      &Sql_TipoAllarme(), "DataOra"}};
    static const std::vector<Indice> storico{{"Allarmi", "DataOra"}};
    static const std::vector<Indice> archivioEventi{{"Eventi", "CodiceImpianto"},
                                                    {"Eventi", "DataeOra"},
                                                    {"Eventi", "CodiceImpianto", "DataeOra"},
                                                    {"Eventi", "CodiceImpianto", "Sequenza"},
                                                    {"Eventi", "CodiceImpianto", "Identita", true}};
    static const std::vector<Indice> operaz{{"Sistema", "DataeOra"},
                                            {"Sistema", "ID_Operatore"},
                                            {"Sistema", "CodiceImpianto"},
                                            {"Sistema", "ID_Operatore", "DataeOra"},
                                            {"Sistema", "CodiceImpianto", "DataeOra"},
                                            {"Sistema", "ID_Cliente", "DataeOra"}};
    static const std::vector<Indice> nessuno;
    switch (archivio) {
    case Archivio::Anagraf: return anagraf;
    case Archivio::Allarmi: return archivioAllarmi;
    case Archivio::Storico: return storico;
    case Archivio::Eventi: return archivioEventi;
    case Archivio::Operaz: return operaz;
    case Archivio::Sistema:
    case Archivio::Impianto: break;
    }
    return nessuno;
}

}  // namespace schema
