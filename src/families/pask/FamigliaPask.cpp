// The wireless family: the models "Pask" and "Pasq", each a family index of its own.

#include "shell/Descrittore.h"

#include "codecs/StatoCodec.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/Callback.h"
#include "families/Famiglia.h"
#include "families/MenuFamiglia.h"
#include "families/pask/AllarmiChiamataPask.h"
#include "families/pask/AttivatoriPask.h"
#include "families/pask/ConfigPask.h"
#include "families/pask/PartiDescrizioniPask.h"
#include "families/pask/ProgOrPask.h"
#include "families/pask/SequenzePask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/StorePask.h"
#include "link/Corsa.h"
#include "link/RecordAllarmi.h"
#include "link/RegoleLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/Anagrafica.h"
#include "registry/NuovoImpianto.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

namespace {

// The callback pre-check (a callback to request skips the uploads); then the central unit's node entry, the
// configuration check word compared with the store, and the armed areas; on the direct line the status poll
// starts.
bool Avvio(AvvioChiamata& a)
{
    const QString& codice = a.contesto.strCodiceImp;
    auto& cb = StatoCallback(Stato_Di(a.impianto));
    cb.intCallbackTipoA = cb.intCallbackTipoB = 0;
    if (a.callbackSpuntato && Setup().intTipoLinea != 0) {
        const qint16 tipo = PaskDbModemGetCallback(codice);
        cb.intCallbackTipoA = tipo == 1 ? 1 : 0;
        cb.intCallbackTipoB = tipo == 2 ? 1 : 0;
    }
    // Armed until a poll of this link says otherwise: the download gate never reads an earlier link's state.
    StatoCodec().booImpInserito = true;
    if (cb.intCallbackTipoA == 1 || cb.intCallbackTipoB == 1) return true;
    Imposta_LineaBus(QStringLiteral("0"));
    StatoCodec().intNodo = 0;
    const auto nodo = a.richiedi(QStringLiteral("UP_NODO_IO"), 35, QByteArray(1, '\0'));
    if (!nodo) return false;
    // The call goes on whatever the node entry held.
    if (!PaskUpNodoIO(codice, 0, 0, *nodo).ok)
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.Avvio"), 0, QStringLiteral("The call goes on without the central unit's node entry"));
    const auto config = a.richiedi(QStringLiteral("UP_CONFIG"), 565, {});
    if (!config) return false;
    // A difference offers the capture: the card's whole upload, asking nothing, in capture mode.
    auto& st = StatoSequenza();
    const auto cattura = [&] {
        Imposta_Rilettura(true);
        StatoCatturaPask().booCatturaConfig = true;
        StatoCatturaPask().strMarcaCattura = QStringLiteral("*");
        a.caricaTotale();
        // The upload's failure names the blocks it could not read: the call's end keeps it on view.
        if (st.booErroreCarico) a.avviso = Leggi_Messaggio();
        return st.booErroreCarico;
    };
    const EsitoConfigPask esito = UpConfigPask(codice, Famiglia_Modello(a.contesto.strTipoCentrale) == famPasq, *config, cattura);
    st.booErroreCarico = esito == EsitoConfigPask::Rifiutata || esito == EsitoConfigPask::Fallita;
    if (esito == EsitoConfigPask::Catturata) a.versioneNota();  // the callback option shows
    // The areas are read whatever the check gave; after a declined or failed capture the call counts as made
    // even when they cannot be, and the panel stays armed for the download gate.
    const bool letti = UpSettoriAttivi(a.impianto);
    if (!letti) StatoCodec().booImpInserito = true;
    if (!letti && !st.booErroreCarico) return false;
    if (Setup().intTipoLinea == 0) Arma_PollStato(a.impianto.strCodiceImp);
    return true;
}

QString FinestraProg(const QString&, int indice)
{
    switch (indice) {
    case 5: return QStringLiteral("FrmSicurezzaPask");
    case 6: return QStringLiteral("FrmTempCicl");
    case 7: return QStringLiteral("FrmSettori");
    case 9: return QStringLiteral("FrmProgOrCatene");
    case 10: return QStringLiteral("FrmConfPask");
    default: return {};
    }
}

// The bus entries 1 and 2 open the clusters (pages 2 and 3), the others the boards.
VoceFinestra FinestraSeriale(int indice)
{
    if (indice <= 2) return {QStringLiteral("FrmClusterPask"), indice + 1};
    return {QStringLiteral("FrmBoardPask"), indice - 1};
}

using namespace menu_famiglia;

// One radio line of clusters and boards, the security and plans entries, the wireless communicator.
void MenuImpianto(const VociMenu& m, const QString&)
{
    m.didascalia("MnuDescrizioneZ", Testo(81));
    Apri_MenuBus(m, true);
    m.aggiungi("MnuProgrammazione", "MnuProg_5", Testo(1024));
    m.aggiungi("MnuProgrammazione", "MnuProg_6", Tempi_Cicli());
    m.aggiungi("MnuProgrammazione", "MnuProg_7", Testo(326));
    m.aggiungi("MnuProgrammazione", "MnuProg_9", Testo(629));
    m.aggiungi("MnuProgrammazione", "MnuProg_10", Testo(565));
    m.didascalia("MnuProgRemoto_1", Testo(269));
    m.mostra("MnuProgRemoto_2", false);
    m.mostra("MnuProgRemoto_3", false);
    m.didascalia("MnuSeriale1_1", Testo(82));
    m.didascalia("MnuSeriale1_2", Testo(87));
    m.didascalia("MnuSeriale1_3", Testo(554));
    m.didascalia("MnuSeriale1_4", Testo(989));
    m.mostra("MnuSeriale1_4", true);
    m.mostra("MnuProgCentrale_3", false);
    Chiudi_MenuBus(m);
    m.didascalia("MnuProgModem_5", QStringLiteral("C200B"));  // the page it opens is captioned so
}

void GradoMenu(QMap<QString, bool>& s, bool installatore, const QString&)
{
    if (installatore) {
        Intervallo(s, 3, 7, true);
        // Every entry the grade takes away it gives back: none is left to what an earlier grade set.
        s["MnuProg_9"] = true;
        s["MnuProg_10"] = true;
    } else {
        Intervallo(s, 4, 7, false);
        s["MnuProg_9"] = false;
        s["MnuProg_10"] = false;
    }
}

void Limiti(StatoImpianto& stato, const QString& codice, const QString&)
{
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    auto& l = LimitiImpianto(stato);
    l.intNumZone = qint16(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zone")).toInt());
    auto rs = db.openTable(QStringLiteral("Centrale"));
    if (rs.eof()) throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("Centrale has no row"));
    StatoArchivi(stato).intMaxSettori = qint16(rs.integer(QStringLiteral("Max_Settori")));
    l.intLimSettori = qint16(rs.integer(QStringLiteral("Lim_Settori")));
    l.intNumSeriali = 1;
    l.intMaxZone = 64;
}

// A callback number of digits and commas, up to 28; a copy keeps the source's version.
RegistroFamiglia Registro()
{
    RegistroFamiglia r;
    r.lunghezzaCallback = 28;
    r.callbackSoloCifre = true;
    r.versioniCopia = [](const QString&, const QString&) -> std::optional<VersioniCopia> { return VersioniCopia{{"1.0"}, 0, false}; };
    r.callback = Parte_Callback();
    return r;
}

DescrittoreFamiglia Descrittore(int famiglia, const char* nome)
{
    DescrittoreFamiglia d;
    d.famiglia = famiglia;
    d.modelli = {QString::fromLatin1(nome)};
    d.schedaDopoCarico = true;
    d.porta = {1200, kFormatoPanel, tramaLunghezza, QString::fromLatin1(nome), true};
    d.tick = 22;
    d.caricaTotale = Proc_CaricaTotPask;
    d.scaricaTotale = Proc_ScaricaTotPask;
    d.avvioChiamata = Avvio;
    d.catturaNodiNuovo = true;
    d.callbackOfferto = [](StatoImpianto&) { return true; };
    d.finestraStato = QStringLiteral("FrmStatoPask");
    d.finestraCentrale = QStringLiteral("FrmUnitaCPask");
    d.finestraModem = QStringLiteral("FrmTelModemPask");
    d.finestraProg = FinestraProg;
    d.finestraSeriale = FinestraSeriale;
    d.menuImpianto = MenuImpianto;
    d.gradoMenu = GradoMenu;
    d.versioniModello = [famiglia](const QString&) -> QStringList {
        if (famiglia == famPasq) return {"1.0"};
        return {"2.0 & " + Pulito(941)};
    };
    d.preparaModello = [](const QString& percorso, const QString&, const QString&, VersioneImpianto&) {
        platform::db::Database db(percorso, platform::db::OpenMode::Existing);
        Scrivi_PrimaRigaModello(db, "Nodo_IO", "Versione", QStringLiteral("2.0"), QStringLiteral("Seriale = 0 AND Nodo = 0"));
    };
    // A copy keeps the two first keys.
    d.pulisciCopia = [](platform::db::Database& db) { db.execute(QStringLiteral("DELETE FROM Chiavi WHERE Indice >= 3")); };
    d.limitiScheda = Limiti;
    d.nelleListeOperatori = true;
    d.descrizioni = Parti_DescrizioniPask(famiglia == famPasq);
    d.progOr = Parte_ProgOrPask();
    d.storici = {.eventi = QStringLiteral("Eventi") + QLatin1String(nome), .allarmi = QStringLiteral("Allarmi") + QLatin1String(nome)};
    d.registro = Registro();
    d.attivatori = &Attivatori_Pask();
    return d;
}

const RegistraFamiglia registraPask(Descrittore(famPask, "Pask"));
const RegistraFamiglia registraPasq(Descrittore(famPasq, "Pasq"));

RegoleLinea Regole(int famiglia)
{
    RegoleLinea r;
    r.famiglia = famiglia;
    r.parametroSenzaFili = true;
    r.timeOutUscite = famiglia == famPasq;
    r.pollDopoChiamata = true;
    // Also stores the panel's area states; a short reply fails the poll.
    r.statoSettori = [](const QString& codice, const QByteArray& risposta) {
        return PaskUpStatoSettori(codice, risposta, true);
    };
    r.codiceIdentificazione = famiglia == famPasq ? "55" : "54";
    r.famigliaChiamata = famiglia == famPasq ? QStringLiteral("Pasq") : QStringLiteral("Pask");
    r.tramaChiamata = tramaLunghezza;
    r.decodificaAllarmi = [](const MessaggioAllarme& m) { return Decodifica_AllarmiPask(m.dati); };
    r.lunghezzaRecord = [](const QString&) { return 14; };
    r.infoAllarmi = Info_Record;
    // A wireless record keeps its panel's event code: its manual handling is that of the type it reads as.
    r.tipoAllarme = [](const AllarmeRicevuto& a) { return Tipo_AllarmePask(a.info); };
    return r;
}
const RegistraRegoleLinea regolePask(Regole(famPask));
const RegistraRegoleLinea regolePasq(Regole(famPasq));

}  // namespace
