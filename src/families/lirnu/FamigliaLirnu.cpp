// The Lirnu family: the models "Lirna", "Lirne", "Lirni" and "Tuvio", the bus-node presence captured at
// every call and, from the firmware that reports its version, the callback option.

#include "link/RegoleLinea.h"
#include "shell/Descrittore.h"

#include "common/Attese.h"
#include "families/Callback.h"
#include "families/Famiglia.h"
#include "families/MenuFamiglia.h"
#include "families/PassiComunicatore.h"
#include "families/lirnu/AllarmiChiamataLirnu.h"
#include "families/lirnu/AttivatoriLirnu.h"
#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/PartiDescrizioniLirnu.h"
#include "families/lirnu/ProgOrLirnu.h"
#include "families/lirnu/SequenzeLirnu.h"
#include "families/lirnu/codecs/ModemLirnu.h"
#include "families/lirnu/codecs/TelefoniLirnu.h"
#include "families/lirnu/stores/PresenzaLirnu.h"
#include "link/Corsa.h"
#include "link/RecordAllarmi.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/Chiamata.h"
#include "registry/NuovoImpianto.h"
#include "storage/Aggiorna.h"
#include "storage/StatoArchivi.h"
#include "storage/Versione.h"

namespace {

bool Avvio(AvvioChiamata& a)
{
    const auto config = a.richiedi(QStringLiteral("UP_CONFIG"), 565, {});
    if (!config) return false;
    bool rifiutato = false;
    UpConfLirnu(
        *config, a.contesto.strCodiceImp, a.contesto.strTipoCentrale,
        [&] {
            rifiutato = true;
            a.rifiutato();
        },
        a.versioneNota);
    Attendi_Secondi(1);
    return !rifiutato && !StatoSequenza().booErroreCarico;
}

QString FinestraProg(const QString& modello, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmTempCicl");
    case 6: return QStringLiteral("FrmConfLirnu");
    case 9: return modello == QLatin1String("Tuvio") ? QStringLiteral("FrmProgOrCatene") : QString();
    default: return {};
    }
}

using namespace menu_famiglia;

bool Tuvio(const QString& modello) { return modello == QLatin1String("Tuvio"); }

// One bus line of expansions; "Lirne" has no third communicator page; "Tuvio" has keys and a time programmer.
void MenuImpianto(const VociMenu& m, const QString& modello)
{
    Apri_MenuBus(m, false);
    m.didascalia("MnuProgCentrale_3", Testo(189));
    m.didascalia("MnuProgRemoto_1", Pulito(566));
    m.mostra("MnuProgRemoto_2", false);
    m.mostra("MnuProgRemoto_3", false);
    m.didascalia("MnuSeriale1_3", Pulito(188));
    m.didascalia("MnuSeriale1_2", Pulito(767));
    m.didascalia("MnuSeriale1_1", Pulito(190));
    m.aggiungi("MnuProgrammazione", "MnuProg_5", Tempi_Cicli());
    m.aggiungi("MnuProgrammazione", "MnuProg_6", Testo(565));
    if (modello == QLatin1String("Lirne")) m.abilita("MnuProgModem_3", false);
    if (Tuvio(modello)) m.aggiungi("MnuProgrammazione", "MnuProg_9", Testo(629));
    Chiudi_MenuBus(m);
    if (Tuvio(modello)) {
        m.didascalia("MnuProgAttivatori_3", Pulito(191));  // the readers page, named as its tab
        m.mostra("MnuProgAttivatori_3", true);
        m.abilita("MnuProgAttivatori_3", true);
    }
    m.didascalia("MnuProgModem_1", Pulito(765));
}

void GradoMenu(QMap<QString, bool>& s, bool installatore, const QString& modello)
{
    Intervallo(s, 3, 6, installatore);
    if (!installatore) return;
    s["MnuProgModem_3"] = modello == QLatin1String("Lirni") || Tuvio(modello) || modello == QLatin1String("Lirna");
    if (Tuvio(modello)) s["MnuProgAttivatori_3"] = true;
}

QStringList Versioni(const QString& modello)
{
    if (modello == QLatin1String("Lirna")) return {"1.0"};
    if (Tuvio(modello)) return {"1.0", "1.2"};
    return {"3.0 " + Pulito(943) + " " + Pulito(942), Pulito(941) + " 3.0"};
}

// The defaults of a new panel: the modem enabled (not on a Tuvio), the LPA program, the output types.
void Genera_Default(platform::db::Database& db, const QString& modello)
{
    const bool tuvio = Tuvio(modello);
    if (!tuvio) Scrivi_PrimaRigaModello(db, "Modem", "Abil", 65);
    Scrivi_PrimaRigaModello(db, "Centrale", "ProgLPA", tuvio ? 255 : 227);
    if (tuvio) {
        db.execute(QStringLiteral("UPDATE Uscite SET Prog = 1"));
        return;
    }
    // Output types of a new panel: the central unit's outputs 1 to 5, then outputs 1 to 4 of every other board.
    db.execute(QStringLiteral(
        "UPDATE Uscite SET Prog = 1, Tipo = CASE "
        "WHEN CAST(Indirizzo AS TEXT) = '0' THEN CASE Num_Uscita WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 24 "
        "WHEN 4 THEN 40 WHEN 5 THEN 72 ELSE Tipo END "
        "ELSE CASE Num_Uscita WHEN 1 THEN 7 WHEN 2 THEN 24 WHEN 3 THEN 40 WHEN 4 THEN 72 ELSE Tipo END END"));
}

// The template's upgrade; the chosen firmware recorded with the defaults of a new panel, or for the older
// firmware neither; the inserters' sectors.
void PreparaModello(const QString& percorso, const QString& modello, const QString& versione, VersioneImpianto& esito)
{
    Aggiorna_impianto_Lirni(percorso);
    platform::db::Database db(percorso, platform::db::OpenMode::Existing);
    platform::db::Transaction tr(db);
    if (versione == Pulito(941) + " 3.0") {
        // Older firmware: no version recorded, no defaults.
        db.execute(QStringLiteral("UPDATE Uscite SET Prog = 1 WHERE CAST(Indirizzo AS TEXT) = '2' AND Num_Uscita = 4"));
        esito.intVersioneNota = 0;
    } else {
        QString scritta = QStringLiteral("3.0");
        if (Tuvio(modello)) scritta = versione.isEmpty() ? QStringLiteral("1.0") : versione;
        else if (modello == QLatin1String("Lirna")) scritta = QStringLiteral("1.0");
        Scrivi_PrimaRigaModello(db, "Nodo_IO", "Versione", scritta, QStringLiteral("Indirizzo = 'V'"));
        Genera_Default(db, modello);
        esito.intVersioneNota = 1;
    }
    if (Tuvio(modello))
        db.execute(QStringLiteral("UPDATE Inseritori SET Settori1 = 255, Settori2 = 255, Settori3 = 255"));
    else
        db.execute(QStringLiteral("UPDATE Inseritori SET Settori = 7"));
    tr.commit();
}

void Limiti(StatoImpianto&, const QString& codice, const QString& modello)
{
    QString errore;
    if (!Leggi_ConfigLirnu(codice, modello, &errore)) throw platform::PlatformError(9, errore);
}

// The access code is six characters (a shorter Tuvio code is filled with "F"), packed with the code's digits.
// A copy presets the version the source's database records; a Tuvio copy has no version box.
RegistroFamiglia Registro()
{
    RegistroFamiglia r;
    r.passwordAccesso = [](const QString& modello, const QString& accesso, const QString& codiceImp) -> std::optional<QByteArray> {
        const QString a = Tuvio(modello) ? TuvioCodePad(accesso) : accesso;
        if (accesso.isEmpty() || a.size() != 6) return std::nullopt;
        return Impacca_Cifre(a + codiceImp);
    };
    r.versioniCopia = [](const QString& modello, const QString& percorso) -> std::optional<VersioniCopia> {
        if (Tuvio(modello)) return std::nullopt;
        const int nota = percorso.isEmpty() ? 0 : VersioneNota_Database(percorso);
        if (modello == QLatin1String("Lirna")) return VersioniCopia{Versioni(modello), nota == 1 ? 0 : -1, false};
        return VersioniCopia{Versioni(modello), nota == 1 ? 0 : 1, false};
    };
    r.callback = Parte_Callback();
    return r;
}

DescrittoreFamiglia Descrittore()
{
    DescrittoreFamiglia d;
    d.famiglia = famLirnu;
    d.modelli = {QStringLiteral("Lirne"), QStringLiteral("Lirni"), QStringLiteral("Lirna"), QStringLiteral("Tuvio")};
    d.porta = {9600, kFormatoPanel, tramaLunghezza, QStringLiteral("Lirnu"), true};
    d.tick = 28;
    d.caricaTotale = Proc_CaricaTotLirnu;
    d.scaricaTotale = Proc_ScaricaTotLirnu;
    d.avvioChiamata = Avvio;
    d.leggiVersione = Leggi_VersioneLirnu;
    d.callbackOfferto = [](StatoImpianto& stato) { return StatoArchivi(stato).intVersioneNota >= 1; };
    d.finestraStato = QStringLiteral("FrmStatoLirnu");
    d.finestraCentrale = QStringLiteral("FrmUnitaCLirnu");
    d.finestraModem = QStringLiteral("FrmTelModemLirnu");
    d.finestraProg = FinestraProg;
    d.finestraSeriale = [](int) { return VoceFinestra{QStringLiteral("FrmSeriaLirnu")}; };
    d.menuImpianto = MenuImpianto;
    d.gradoMenu = GradoMenu;
    d.versioniModello = Versioni;
    d.preparaModello = PreparaModello;
    // A copy takes the sectors of the installer's keys away.
    d.pulisciCopia = [](platform::db::Database& db) {
        db.execute(QStringLiteral("UPDATE Chiavi SET Settore = 0 WHERE (Indice >= 5 AND Indice <= 8) OR Indice = 10"));
    };
    d.versioneCopia = [](const QString& percorso, VersioneImpianto& v) { v.intVersioneNota = VersioneNota_Database(percorso); };
    d.limitiScheda = Limiti;
    d.versioneInScheda = true;
    d.descrizioni = Parti_DescrizioniLirnu();
    // Entry 9 of the Tuvio, the one model that has it.
    d.progOr = Parte_ProgOrLirnu();
    d.storici = {.eventi = QStringLiteral("EventiLirnu"), .allarmi = QStringLiteral("AllarmiLirnu"),
                 .tracciato = [](const QString& m) { return m == QLatin1String("Lirna") ? TracciatoStorico::Lirna
                                                            : Tuvio(m)                   ? TracciatoStorico::Tuvio
                                                                                         : TracciatoStorico::Base; },
                 .versione = Leggi_VersioneLirnu, .statoDaAllarmi = true};
    d.registro = Registro();
    d.attivatori = &Attivatori_Lirnu();
    return d;
}

const RegistraFamiglia registra(Descrittore());

RegoleLinea Regole()
{
    RegoleLinea r;
    r.famiglia = famLirnu;
    r.parametroModello = [](const QString& modello) { return modello == QLatin1String("Tuvio"); };
    r.codiceIdentificazione = "52";
    r.famigliaChiamata = QStringLiteral("Lirnu");
    r.tramaChiamata = tramaLunghezza;
    r.rispondeTrattino = true;
    r.decodificaAllarmi = Decodifica_AllarmiChiamataLirnu;
    r.lunghezzaRecord = [](const QString& modello) { return modello.trimmed() == QLatin1String("Tuvio") ? 3 : 2; };
    r.infoAllarmi = Info_RecordDatabase;
    return r;
}
const RegistraRegoleLinea regole(Regole());

// The communicator codecs of the whole-panel sequences.
const RegistraComunicatore comunicatore([](CodecComunicatore& t) {
    t.UpModemLirnu = ::UpModemLirnu;
    t.DownModemLirnu = ::DownModemLirnu;
    t.UpTelefLirnu = ::UpTelefLirnu;
    t.DownTelLirnu = ::DownTelLirnu;
});

}  // namespace
