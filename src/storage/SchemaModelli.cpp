// The preset rows of the databases the system ships: the configuration rows, the registry's placeholder
// operator and, per panel model, the rows that the programming windows and transfers expect to find in every
// installation database (they address most tables by position and never add rows). A column not named here
// is left empty.

#include "storage/Schema.h"

namespace schema {
namespace {

class Tab {
public:
    Tab(const QString& tabella, const QStringList& colonne) { r_.tabella = tabella, r_.colonne = colonne; }
    Tab& riga(const QVariantList& valori)
    {
        r_.valori.push_back(valori);
        return *this;
    }
    Righe fine() { return std::move(r_); }

private:
    Righe r_;
};

QByteArray byte(int n, char valore) { return QByteArray(n, valore); }

// --- Sistema.mdb and Anagraf.mdb

std::vector<Righe> righeSistema()
{
    std::vector<Righe> out;
    Tab descrizioni("DESC_ALARM", {"Allarme", "Descr", "ModoManuale", "Descrittivo"});
    for (const DescrizioneAllarme& d : Descrizioni_Allarmi())
        descrizioni.riga({d.allarme, d.descr, 0, QString::fromLatin1(d.descrittivo)});
    out.push_back(descrizioni.fine());
    out.push_back(Tab("MODEMS", {"Modem", "Config", "HangUp"})
                      .riga({"US ROBOTICS FLASH", "ATB0E0F1X1&B1&C0&H0&K0&M0&N0&U0V0S0=2S10=255S19=1", "+++"})
                      .riga({"TARVIK SORVALENTE", "AT&FE0V0X3\\N0%C0%E0&C1&K0S0=2S7=99S10=255S30=2", "+++"})
                      .fine());
    return out;
}

std::vector<Righe> righeAnagraf()
{
    // The placeholder technician of planned service visits; never a real operator, it has no log-in code.
    std::vector<Righe> out;
    out.push_back(Tab("Operator", {"ID", "Nome", "Livello", "Abilitato", "CentraleAss", "ListaCentrali", "ListaSettori",
                                   "Indirizzo"})
                      .riga({-1, QString(25, '?'), 0, 0, 0, "", "", kDescrizioneSegnaposto})
                      .fine());
    return out;
}

// --- installation databases, rows every family has

Righe righeCentrale(const QString& modello, const QStringList& colonne, const QVariantList& valori)
{
    return Tab("Centrale", QStringList{"Tipo"} + colonne).riga(QVariantList{modello} + valori).fine();
}

Righe righeNumTel(int righe)
{
    Tab t("NumTel", {"Numero", "Protocollo", "Manomissione", "Furto", "Incendio", "Tecnologico", "Panico",
                     "Telesoccorso", "On_Off", "Guasto", "Rapina"});
    for (int i = 0; i < righe; ++i) t.riga({"FF", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    return t.fine();
}

Righe righeSettori(int righe)
{
    Tab t("Settori", {"Num_Settore", "Nomina", "Prog", "Stato", "Tempo_E", "Tempo_O", "AllGenerale"});
    for (int s = 1; s <= righe; ++s) t.riga({s, "", 0, 0, 0, 0, 0});
    return t.fine();
}

// --- Kest: ten zones, four inserters, the outputs keyed by their word

std::vector<Righe> righeKest()
{
    std::vector<Righe> out;
    out.push_back(righeCentrale("Kest", {"Stato", "Buzzer", "Masking", "Ritardo", "TempoDiAlla", "AND1", "AND2", "ErrEeprom",
                                    "ErrBus", "ErrBatt", "ErrFuse", "ErrPower"},
                           {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // `Incluso` keeps the panel's exclusion bit (flag bit 6) under its old name: True means the zone is
    // EXCLUDED, everywhere it is read. `StEscluso` is True when the zone is out either way (bit 6 or bit 0).
    Tab zone("Zone", {"Zona", "Descrizione", "TipoIngresso", "Settore", "Incluso", "Gong", "NC_NO", "LuceCortesia",
                      "InAllarme", "TempEscluso", "StEscluso", "InManomiss", "Aperto", "Note"});
    for (int z = 1; z <= 10; ++z) zone.riga({z, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""});
    out.push_back(zone.fine());
    Tab ins("Inseritori", {"Tipo"});
    for (int i = 0; i < 4; ++i) ins.riga({6});
    out.push_back(ins.fine());
    Tab usc("Uscite", {"Sigla", "Prog", "Stato", "Descrizione"});
    for (const char* sigla : {"SI", "SE", "RELE", "TC1", "TC2", "TCS", "US1", "US2", "RELEA", "RELEB", "GUASTO",
                              "TECNOL.", "FUOCO", "PANICO"})
        usc.riga({sigla, 0, 0, ""});
    out.push_back(usc.fine());
    Tab chiavi("Chiavi", {"Indice", "Portatore", "Settore", "Abilitato"});  // keys 1 to 20 in stored order
    for (int k = 1; k <= 20; ++k) chiavi.riga({k, "", 0, 0});
    out.push_back(chiavi.fine());
    out.push_back(righeNumTel(6));
    Tab modem("Modem", {"Abil", "Proto", "Sel", "NRisp", "NumVoc", "TPausa", "TRit", "Rete", "IDCentro", "IDPeriferico",
                        "TTFVers"});
    modem.riga({0, 0, 1, 2, 2, 2, 0, 0, "0000", "0000", ""});
    out.push_back(modem.fine());
    out.push_back(righeSettori(2));
    return out;
}

// --- Lirnu family and Tuvio

std::vector<Righe> righeLirnu(const QString& modello)
{
    const bool tuvio = modello == "Tuvio";
    std::vector<Righe> out;
    out.push_back(righeCentrale(modello, {"TimeOutRete", "AbilBuzzer", "ProgLPA", "Buzzer", "Masking", "Blocco", "Esclusione",
                                     "ProgOrario", "Preavviso", "TipoChiave", "TipoCollegamento", "ContAllarmi",
                                     "TempoAllarme"},
                           {1, 0, tuvio ? 255 : 227, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The bus nodes in the order of their addresses: the presence list and the node transfers take them by
    // position (inserters, keypads, remote units), then the firmware-version row.
    Tab nodi("Nodo_IO", {"Indirizzo", "Versione", "Presenza", "Stato_IO", "Stato_IO1", "Stato_IO2", "Stato_IO3"});
    nodi.riga({"-1", "", 1, 0, 0, 0, 0});
    for (const char* gruppo : {"0", "1", "2"})
        for (int n = 0; n < 4; ++n) nodi.riga({QString(gruppo) + QString::number(n), "", 0, 0, 0, 0, 0});
    nodi.riga({"V", "00.00", 0, 0, 0, 0, 0});
    out.push_back(nodi.fine());

    // 56 zones in the bit order of the panel's zone maps: central unit, remote units 1 to 4, lines A and B.
    Tab zone("Zone", {"Indirizzo", "Zona", "Descrizione", "TipoIngresso", "Settori", "Prog", "Presente", "Codici",
                      "Codici1", "Aperta", "Inclusa", "InAllarme", "InManomissione", "Note"});
    for (const char* indirizzo : {"0", "1", "2", "3", "4", "A", "B"})
        for (int z = 1; z <= 8; ++z)
            zone.riga({indirizzo, z, "", 0, 1, 0, QString(indirizzo) == "0" ? 1 : 0, 255, 255, 0, 0, 0, 0, ""});
    out.push_back(zone.fine());

    Tab aus("ZoAusil", {"Indirizzo", "Zona", "Descrizione", "TipoIngresso", "Presente"});
    for (int b = 1; b <= 4; ++b) aus.riga({QString::number(b), 1, "", 0, 0});
    out.push_back(aus.fine());

    // Central outputs 1 to 5 and outputs 1 to 4 of every remote unit, with the types of a new installation.
    Tab usc("Uscite", {"Indirizzo", "Num_Uscita", "Tipo", "Tipo1", "Prog", "Settori", "Presente", "Descrizione"});
    const int tipiCentrale[] = {0, 1, 24, 40, 72};
    const int tipiRemoti[] = {7, 24, 40, 72};
    for (int u = 1; u <= 5; ++u) usc.riga({"0", u, tipiCentrale[u - 1], 0, 0, 1, 1, ""});
    for (int b = 1; b <= 4; ++b)
        for (int u = 1; u <= 4; ++u) usc.riga({QString::number(b), u, tipiRemoti[u - 1], 0, 0, 1, 0, ""});
    out.push_back(usc.fine());

    Tab ins("Inseritori", {"Settori", "Settori1", "Settori2", "Settori3"});
    for (int i = 0; i < 4; ++i) ins.riga({7, 255, 255, 255});
    out.push_back(ins.fine());

    Tab chiavi("Chiavi", {"Tipo", "Indice", "Portatore", "Settore", "Stato", "Abilitato"});
    if (tuvio) {
        for (int k = 1; k <= 7; ++k) chiavi.riga({5, k, "", 0, 0, 0});
        for (int k = 1; k <= 16; ++k) chiavi.riga({12, k, "", 0, 0, 0});
    } else {
        for (int k = 1; k <= 10; ++k) chiavi.riga({0, k, "", 0, 0, 0});
    }
    out.push_back(chiavi.fine());

    out.push_back(righeNumTel(6));
    Tab modem("Modem", {"Abil", "TestTelLin", "Proto", "Rete", "TRit", "AbilRing", "NumRing", "AbiTest", "TipoTest",
                        "AbiChCicl", "TipoChCicl", "RipChCicl", "OraChCicl"});
    modem.riga({tuvio ? 0 : 65, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    out.push_back(modem.fine());
    out.push_back(righeSettori(8));

    if (tuvio) {  // week time programme: seven days, four chains of eight jobs
        Tab week("WeekJob", {"DayIdn", "DayType"});
        for (int d = 1; d <= 7; ++d) week.riga({d, 0});
        out.push_back(week.fine());
        Tab job("ChainJob", {"JobChain", "JobIdn", "JobTask", "JobHour", "JobMinute", "JobParam1", "JobParam2", "JobParam3"});
        for (int c = 0; c < 4; ++c)
            for (int j = 1; j <= 8; ++j) job.riga({c, j, 0, 0, 0, 0, 0, 0});
        out.push_back(job.fine());
    }
    return out;
}

// --- Dorvo: the central unit (8 zones, 11 outputs), the bus counters, AND groups and the time programmer

std::vector<Righe> righeDorvo(const QString& modello)
{
    const bool maxim = modello == "Dorvmaxim";
    const int gruppi = maxim ? 24 : 12;          // entities, guard rounds, technological groups
    const int accessi = maxim ? 32 : 8;          // access-control groups
    const int giorni = maxim ? 50 : 25;          // most temporary days the memory budget allows
    std::vector<Righe> out;
    out.push_back(righeCentrale(modello, {"Max_Settori", "CicliFurto", "CicliIncendio", "CicliPanico", "CicliSabotaggio",
                                     "CicliTecno", "CicliTeleS", "Reset", "Ronda1", "OffRonda"},
                           {maxim ? 24 : 12, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    out.push_back(Tab("Nodo_IO", {"Seriale", "Nodo", "Num_Ingressi", "Num_Uscite", "Versione"})
                      .riga({0, 0, 8, 11, "1.4"})
                      .fine());
    Tab conf("Configurazione", {"Seriale", "NumSeriali", "Concentratori", "Tastiere", "Lettori", "Parzializzatori",
                                "Bus", "Duplicatori", "InterfS/I", "RS232", "Sinottici", "CRC"});
    for (int s = 0; s <= 3; ++s) conf.riga({s, maxim ? 3 : 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    out.push_back(conf.fine());
    Tab zone("Zone", {"Seriale", "Nodo", "Zona", "TipoIngresso", "Settori", "Stato_Compl", "Stato_Aus", "Codici",
                      "Descrizione"});
    for (int z = 1; z <= 8; ++z) zone.riga({0, 0, z, 0, 1, 0, 0, 255, ""});
    out.push_back(zone.fine());
    Tab usc("Uscite", {"Seriale", "Nodo", "Num_Uscita", "Tipo", "Settori", "Prog", "DTMF_On", "DTMF_Off",
                       "ZonaAssociata", "Descrizione"});
    for (int u = 1; u <= 11; ++u) usc.riga({0, 0, u, 0, 1, 0, 0, 0, 0, ""});
    out.push_back(usc.fine());
    out.push_back(righeSettori(maxim ? 24 : 12));

    Tab and_("Gruppi_And", {"Num_Gruppo", "Num_SerialeA", "Num_NodoA", "Num_ZonaA", "Num_SerialeB", "Num_NodoB",
                            "Num_ZonaB"});
    for (int g = 1; g <= (maxim ? 64 : 32); ++g) and_.riga({g, 0, 0, 0, 0, 0, 0});
    out.push_back(and_.fine());

    Tab chiavi("Chiavi", {"Indice", "Portatore", "Settore", "Abilitato", "Presenza", "Livello", "C\\K"});
    for (int k = 0; k <= 2; ++k) chiavi.riga({k, "", 0, 0, 0, 0, QVariant()});
    out.push_back(chiavi.fine());
    out.push_back(righeNumTel(6));
    out.push_back(Tab("Modem", {"Abil", "Proto", "Sel", "Backup", "Rete", "TRit"}).riga({0, 0, 1, 0, 0, 0}).fine());

    // Time programmer: rows addressed by position, free slots marked as the panel marks them.
    out.push_back(Tab("GenPO", {"NumTotEnti", "NumTotRonde", "NumTotTecno", "NumCA", "NumMaxComando", "NumMaxGiorni",
                                "NumMeseL", "SettimanaL", "NumMeseS", "SettimanaS", "Stato1", "MeseL", "MeseS"})
                      .riga({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""})
                      .fine());
    Tab tip("Tipologia", {"NumTipologia", "Tipologia"});
    for (int t = 0; t <= 4; ++t) tip.riga({t, ""});
    out.push_back(tip.fine());
    for (const char* nome : {"Ente", "Ronda"}) {
        Tab t(nome, {"Numero", "Nomina", "Presenza", "Settori"});
        for (int n = 1; n <= gruppi; ++n) t.riga({n, "", 0, 0});
        out.push_back(t.fine());
    }
    QByteArray tecnoLibero;  // ten free output slots (bit 7 of the first byte), then twenty blanks
    for (int i = 0; i < 10; ++i) tecnoLibero += QByteArray("\x80\x00", 2);
    tecnoLibero += byte(20, ' ');
    Tab tecno("Tecno", {"Numero", "Nomina", "Presenza", "Dati"});
    for (int n = 1; n <= gruppi; ++n) tecno.riga({n, "", 0, tecnoLibero});
    out.push_back(tecno.fine());
    Tab acc("CoAccessi", {"Numero", "Nomina", "Presenza", "Dati"});
    for (int n = 1; n <= accessi; ++n) acc.riga({n, "", 0, byte(10, '\x80') + byte(10, ' ')});
    out.push_back(acc.fine());
    Tab sett("SettimamaTipo", {"NumeroEnte", "Dati", "Presenza"});
    Tab ecc("Eccezioni", {"NumeroEnte", "Dati", "Presenza"});
    Tab corr("GiornoCorrente", {"NumeroEnte", "Dati"});
    Tab orari("OrariComandi", {"NumeroEnte", "NumeroTipologia", "Dati"});
    for (int e = 1; e <= gruppi; ++e) {
        sett.riga({e, byte(8, '\0'), 0});
        ecc.riga({e, byte(50, '\x40'), 0});
        corr.riga({e, QByteArray()});
        for (int t = 0; t <= 4; ++t) orari.riga({e, t, QByteArray()});
    }
    out.push_back(sett.fine());
    out.push_back(ecc.fine());
    out.push_back(corr.fine());
    out.push_back(orari.fine());
    Tab temp("Temporanei", {"NumeroGiorno", "Dati"});
    for (int g = 1; g <= giorni; ++g) temp.riga({g, byte(2, '\xff')});
    out.push_back(temp.fine());
    return out;
}

// --- Pask and Pasq: the central unit with its two inputs and three outputs, areas, week programme

std::vector<Righe> righePask(const QString& modello)
{
    const QString aree(9, '0');  // the all-areas position and eight areas
    const int tipo = modello == "Pasq" ? 2 : 1;  // the central unit's device type
    std::vector<Righe> out;
    out.push_back(righeCentrale(modello, {"Max_Settori", "Lim_Settori", "OffRonda", "TimeOut", "ProgOrario", "Preavviso",
                                     "CicliFurto"},
                           {0, 8, 0, 0, 0, 0, 1}));
    // Every integer column of the store's rows holds a number: the store reads an empty one as a failure.
    out.push_back(Tab("Nodo_IO", {"Seriale", "Nodo", "DevSlot", "DevClass", "DevType", "DevCode", "DevDesc", "InpNum",
                                  "OutNum", "Versione", "ContAcc", "StatoIO", "StatoIO1", "StatoIO2"})
                      .riga({0, 0, 0, 1, tipo, "", "", 2, 3, "2.0", 0, 0, 0, 0})
                      .fine());
    Tab conf("Configurazione", {"Seriale", "NumSeriali", "ClsIngressi", "ClsUscite", "Tastiere", "Telecomandi", "CRC"});
    for (int s = 0; s <= 1; ++s) conf.riga({s, 1, 0, 0, 0, 0, 0});
    out.push_back(conf.fine());
    Tab zone("Zone", {"Seriale", "Nodo", "DevSlot", "DevClass", "DevType", "InpIndex", "InpType", "InpCode", "InpDesc",
                      "Settori", "InpProg", "Codici", "Note", "AuxType", "AuxParam", "Gong", "Pulse", "NOC", "WorkSwitch",
                      "Working", "InpIsOn", "AlarmIsOn", "AlarmWasOn", "TamperIsOn", "TamperWasOn"});
    for (int i = 1; i <= 2; ++i)
        zone.riga({0, 0, 0, 1, tipo, i, 1, QStringLiteral("Z%1-UC").arg(i), "", aree, 0, 255, "", 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0});
    out.push_back(zone.fine());
    QStringList colonneUscite{"Seriale", "Nodo", "DevSlot", "DevClass", "DevType", "OutIndex", "OutType", "OutCode",
                              "OutDesc", "Settori", "HoldTime", "Note", "AuxType", "OutProgOne", "AuxParam", "TeleSwitch",
                              "HoldMode", "PrealEnable", "PrealLevel", "PrealAlert", "StatoEnable", "StatoLevel",
                              "StatoAlert", "TecnoMode", "ServiceMode", "Flash", "ZonaAssociata", "OutIsOn", "AlarmIsOn"};
    for (int k = 1; k <= 20; ++k) colonneUscite << QStringLiteral("OutProgMany%1").arg(k, 2, 10, QChar('0'));
    Tab usc("Uscite", colonneUscite);
    const QStringList codiciUscite{"Sirena", QStringLiteral("Relè U1"), QStringLiteral("Relè U2")};
    for (int u = 1; u <= 3; ++u) {
        QVariantList v{0, 0, 0, 1, tipo, u, 2, codiciUscite[u - 1], "", aree, -1, ""};
        while (v.size() < colonneUscite.size()) v << 0;
        usc.riga(v);
    }
    out.push_back(usc.fine());
    Tab settori("Settori", {"Num_Settore", "Nomina", "Prog", "Stato", "Tempo_E", "Tempo_O", "AllGenerale", "AllIncendio",
                            "AllTecno", "AllSoccorso", "AllRete", "AreaCode", "Note"});
    for (int a = 1; a <= 8; ++a) settori.riga({a, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""});
    out.push_back(settori.fine());
    out.push_back(Tab("TabSafe", {"MonitorEnable", "MonitorTime", "JammingEnable", "JammingType", "IdentifyEnable",
                                  "TCEnable", "TCArea"})
                      .riga({0, 0, 0, 0, 0, 0, aree})
                      .fine());
    Tab utenti("Chiavi", {"UsrCode", "UsrNoun", "UsrOn", "UsrArea", "UsrLevel", "UsrPar1", "UsrPar2", "UsrPar3"});
    for (int u = 0; u <= 3; ++u) utenti.riga({u, "", 0, aree, 0, 0, 0, 0});
    out.push_back(utenti.fine());
    Tab tel("NumTel", {"NumeroTelefono", "AlertMode"});
    for (int i = 0; i < 8; ++i) tel.riga({"FF", 0});
    out.push_back(tel.fine());
    out.push_back(Tab("Modem", {"NetMode", "DialMode", "DialWait", "BackupVettore", "SaltoSegreteria", "CallBack"})
                      .riga({1, 1, 3, 1, 1, 0})
                      .fine());
    Tab sms("MsgSms", {"Indice", "Codice", "Testo"});
    for (int c = 1; c <= 19; ++c) sms.riga({c, c, ""});
    out.push_back(sms.fine());
    Tab week("WeekJob", {"DayIdn", "DayType"});
    for (int d = 1; d <= 7; ++d) week.riga({d, 0});
    out.push_back(week.fine());
    Tab job("ChainJob", {"JobChain", "JobIdn", "JobTask", "JobHour", "JobMinute", "JobParam1", "JobParam2", "JobParam3"});
    for (int c = 0; c < 3; ++c)
        for (int j = 1; j <= 8; ++j) job.riga({c, j, 0, 0, 0, 0, 0, 0});
    out.push_back(job.fine());
    return out;
}

}  // namespace

const std::vector<DescrizioneAllarme>& Descrizioni_Allarmi()
{
    // Paired codes are an event and its end: the decoders give the second of a pair when the panel reports
    // the end (the qualifier or bit 7 of the record). Codes 34, 35, 36 and 79 are those older files got.
    static const std::vector<DescrizioneAllarme> d{
        {16, 460, "Inserimento"},         {17, 461, "Disinserimento"},        {18, 353, "Furto"},
        {19, 352, "Manomissione"},        {20, 1010, "Allarme 24 ore"},       {21, 1011, "Fine manomissione"},
        {22, 354, "Incendio"},            {23, 1012, "Fine incendio"},        {24, 357, "Telesoccorso"},
        {25, 359, "Guasto"},              {26, 595, "Mancanza rete"},         {27, 1013, "Ripristino rete"},
        {28, 1014, "Fine furto"},         {29, 596, "Batteria bassa"},        {30, 1015, "Fine tecnico"},
        {31, 355, "Tecnico"},             {32, 1016, "Fine 24 ore"},          {33, 38, "Ripristino batteria"},
        {34, 539, "Anticoercizione"},     {35, 356, "Panico"},                {36, 971, "Fine Panico"},
        {41, 52, "Comunicatore"},       {57, 56, "Stato Kest"},           {62, 58, "Fine evento speciale"},
        {63, 57, "Evento speciale"},    {79, 1033, "Manutenzione"},
    };
    return d;
}

std::vector<Righe> Righe_Iniziali(Archivio archivio, const QString& modello)
{
    switch (archivio) {
    case Archivio::Sistema: return righeSistema();
    case Archivio::Anagraf: return righeAnagraf();
    case Archivio::Impianto:
        if (modello == "Kest") return righeKest();
        if (modello == "Lirna" || modello == "Lirne" || modello == "Lirni" || modello == "Tuvio") return righeLirnu(modello);
        if (modello == "Dorvmini" || modello == "Dorvmaxim") return righeDorvo(modello);
        if (modello == "Pask" || modello == "Pasq") return righePask(modello);
        return {};
    default: return {};
    }
}

}  // namespace schema
