/*
 * Turns parsers, decoders and detail texts of many signatures into one question, whether a reply
 * was taken and whether what came of it is within range. A row's function gets the installation
 * code and the reply, calls the entry point, and often checks the outcome again, on the returned
 * value or by a query on the database the parser wrote to. Several rows go through the global
 * selection and session, so they set these up themselves before the call. A second table covers
 * the uploads that fetch their reply over the line, and two lists of names account for functions
 * that have no row.
 */
#pragma once
// The reply parsers above the codecs (event memories, codes and keys, live status, the Dorvo time programme,
// the connection's configuration checks, the communicators' re-reads, the wireless blocks whose layout is not
// known), the field decoders of what they store and the detail texts of stored alarm records, each with an installation and a reply it takes: the start
// of the robustness test's mutations and of the fuzz target's inputs. A row's `leggi` says whether the parser
// took the reply and, for a reply taken, what of it lies outside its range.

#include "alarms/DatiImpianto.h"
#include "codecs/comm/CodecComm.h"
#include "common/Famiglia.h"
#include "events/CaricoEventi.h"
#include "families/Callback.h"
#include "families/Famiglia.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/dorvo/alarms/AllarmiDorvo.h"
#include "families/dorvo/codecs/CodecProgOr.h"
#include "families/dorvo/codecs/ModemDorvo.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "families/dorvo/stores/StatoDorvo.h"
#include "families/kest/codecs/ComandiKest.h"
#include "families/kest/codecs/ModemKest.h"
#include "families/lirnu/ConfigLirnu.h"
#include "families/lirnu/alarms/AllarmiLirnu.h"
#include "families/lirnu/stores/StatoLirnu.h"
#include "families/pask/ConfigPask.h"
#include "families/pask/PartiDescrizioniPask.h"
#include "families/pask/alarms/AllarmiPask.h"
#include "families/pask/codecs/BloccoPask.h"
#include "families/progor/ProgOrCatene.h"
#include "families/pask/stores/StatoPask.h"
#include "families/pask/stores/UtentiPask.h"
#include "link/Corsa.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/StatoSettori.h"
#include "platform/db/Database.h"
#include "programming/CambioCodice.h"
#include "programming/CodiciChiavi.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "support/Byte.h"

#include <QFileInfo>

#include <functional>
#include <vector>

namespace codectest {

// What a parser made of a reply: taken or refused, and for a reply taken what is outside its range ("" none).
struct Letto {
    // The default is a refusal with nothing to report, which is why the rows return an empty Letto
    // for a reply that was not taken.
    bool preso = false;
    // Normally empty for a refusal, but not by rule: the Decodifica_StatoNodi row fills it when a
    // reply is refused without an error text. A check therefore has to look at it whatever `preso`
    // says.
    QString fuori;
};

struct Risposta {
    const char* nome;     // the entry point first, then what tells the row apart
    const char* modello;  // the installation's model
    // Must be callable many times on the same installation with different bytes. A row that
    // changes global state or moves the installation has to set up or restore that state within
    // the call.
    std::function<Letto(const QString& codice, const QByteArray& r)> leggi;
    QByteArray valida;    // a reply the parser takes, the start of the mutations
    // Run in order before the first reply. They give the parser the rows it updates, or set a
    // value the reply has to agree with, such as the number of commands.
    std::vector<QByteArray> preparazione = {};  // rows the installation database needs first
    // Set in the four rows PaskUpZoneGlo, PaskUpUscite, PaskUpTastiera and PaskUpTelecomando.
    // Their `valida` is just 40 bytes to start the mutations from, not a reply that is taken, so a
    // check that the valid reply is accepted has to be reversed for them.
    bool maiPreso = false;  // the layout is not known: every reply is refused
    // The installation must be created under this code, or the reply does not match it: the Dorvo
    // code row uses 00000042 and its reply ends in those digits. Cambia_CodiceImpianto differs, as
    // the installation starts as 00000046 and the reply carries 00000047, the code it moves to.
    // Null leaves the choice of code to the caller.
    const char* codice = nullptr;  // the installation code the reply carries, when it carries one
};

// The parsers that read what the line brings through a transfer of the link: their reply comes from a panel on
// the other end (the robustness test's and the fuzz target's own), `leggi` runs the upload.
struct RispostaLinea {
    const char* nome;
    const char* modello;
    // Takes no reply, because the upload asks for it itself. The panel on the line has to be ready
    // to answer with `valida` or its mutation before this is called.
    std::function<Letto(const QString& codice)> carica;
    QByteArray valida;
    std::vector<QByteArray> preparazione = {};
};

// Parsers of the headers reached through another row or target: the link's decoders and receivers have the fuzz
// target's own targets, the others run inside the entry point named beside them.
inline const std::vector<std::pair<const char*, const char*>>& raggiuntiAltrove()
{
    // Each pair is a function's name and the place where it is exercised. The name has to be
    // spelled as in the header for a comparison by name to find it; the second text is for the
    // reader and nothing here evaluates it. The list is built once, at the first call, and
    // returned by reference.
    static const std::vector<std::pair<const char*, const char*>> r{
        {"Decodifica_AllarmiKest", "the fuzz target's alarm decoders"},
        {"Decodifica_AllarmiDorvo", "the fuzz target's alarm decoders"},
        {"Decodifica_AllarmiLirnu", "the fuzz target's alarm decoders"},
        {"Decodifica_AllarmiPask", "the fuzz target's alarm decoders"},
        {"Decodifica_AllarmiChiamataLirnu", "the fuzz target's Lirnu alarm call"},
        {"Leggi_CodiceBCD", "the fuzz target's packed code"},
        {"Leggi_ConfigDorvo", "UpConfig and the fuzz target's Dorvo configuration"},
        {"Leggi_ConfigPask", "UpConfigPask"},
        {"Decodifica_Codici", "UpCodici_Famiglia"},
        {"Leggi_Record", "every structure parser's layout"},
        {"Decodifica_Record", "the fuzz target's Dorvo, Lirnu and Pask alarm decoders"},
        {"Byte_Allarme", "the fuzz target's alarm decoders"},
        {"Codice_AllarmeDorvo", "the fuzz target's Dorvo alarms"},
        {"Codice_AllarmeLirnu", "the fuzz target's Lirnu alarms"},
        {"Tipo_AllarmePask", "the fuzz target's Pask alarms"},
        {"Memorizza_Allarmi", "the fuzz target's alarm decoders"},
        {"Messaggio_Decodificabile", "the fuzz target's alarm call"},
        {"Gestisci_ChiamataAllarme", "the fuzz target's alarm call"},
        {"Accogli_ChiamataAllarme", "the fuzz target's alarm call, through Gestisci_ChiamataAllarme"},
        {"Smista_MessaggioBlocchi", "the fuzz target's block receiver"},
        {"Conserva_TestaRifiutata", "the fuzz target's block receiver, at a refused alarm message"},
        {"Conferma_MessaggioLunghezza", "the fuzz target's length receiver, at a message it acknowledges"},
        {"Gestisci_ChiamataProgrammazione", "the fuzz target's programming call"},
        {"Gestisci_MessaggioPannello", "the fuzz target's panel message"},
        {"Testo_Messaggio", "the fuzz target's panel message"},
        {"Commuta_Lirnu", "the fuzz target's Lirnu switch"},
        {"Identifica_Centrale", "the fuzz target's identification"},
        {"Famiglia_DaCodice", "the fuzz target's identification"},
        {"ProcessaConnessione", "the fuzz target's modem results"},
        {"Ricevi_RisultatiModem", "the fuzz target's modem results"},
        {"Ricevi_Porta", "the fuzz target's frame receivers"},
        {"Ricevi_Dati", "the fuzz target's frame receivers"},
        {"Classifica_MessaggioBlocchi", "the fuzz target's block receiver"},
        {"Classifica_MessaggioLunghezza", "the fuzz target's length receiver"},
        {"Carattere_Controllo", "the fuzz target's frame receivers"},
        {"Verifica_Controllo", "the fuzz target's frame receivers"},
        {"Carico_Riuscito", "every upload's row, on the engine's result"},
        {"Calcola_IndiceChiave", "Elabora_Stringa"},
        {"Settori_Attivati", "Elabora_Stringa"},
        {"Maschera_SettoriDorvo", "Elabora_Stringa"},
        {"Svolgi_Chiave", "the fuzz target's backup set"},
        {"Impronta_DiAvvolta", "the fuzz target's backup set (Leggi_Insieme)"},
        {"Avvolta_E_Propria", "the fuzz target's backup set (Ripristino_ChiedeFrase)"},
        {"Porta_CodiciSottoChiave", "the fuzz target's backup set (Applica_Ripristino)"},
        {"Carico_Slot", "the communicators' rows"},
        {"DecodificaNumero", "the communicators' rows"},
        {"At", "every structure parser"},
        {"Maschera", "every structure parser"},
        {"Nome_Letto", "every structure parser"},
        {"Testo_Letto", "every structure parser"},
        {"Richiedi_Lunghezza", "every structure parser"},
        {"Verifica_Nodo", "the Dorvo node parsers"},
        {"Carica_Linea", "UpInseritori and UpParzializzatori"},
        {"Numero_Operatore", "the event uploads"},
        {"Verifica_NuovoEvento", "UpEventiPask"},
        {"Stampabili", "UpCodici_Famiglia and the Pask users"},
    };
    return r;
}

// Functions of the headers that take bytes but parse none themselves: they hash, build, cut, write or send
// them, or hand them whole to a parser that has its row. The table check takes them from here: every other
// function of the headers that takes a QByteArray is a parser, with a row above or in the other tables.
inline const std::vector<std::pair<const char*, const char*>>& nonLettori()
{
    // The second text gives the reason why the function needs no row. An entry holds as long as
    // that reason does: a function that starts to interpret the bytes it is given belongs in a
    // table of parsers instead, since its presence here excuses it from having a row.
    static const std::vector<std::pair<const char*, const char*>> r{
        {"Apri_Chiave", "hands the set's wrapped key to Svolgi_Chiave"},
        {"FrmFraseChiave", "hands the set's wrapped key to Svolgi_Chiave"},
        {"Carica_Una", "gives back the failed request's result; the replies go to the event uploads"},
        {"Carica_Blocchi", "gives back the failed request's result; the replies go to the event uploads"},
        {"Carica_Coppie", "gives back the failed request's result; the replies go to the event uploads"},
        {"Impronta_Chiave", "the print of a key the program holds"},
        {"Pbkdf2_Sha256", "the hash of an operator's code"},
        {"Esegui_Scarico", "runs a builder"},
        {"Campo_Fisso", "a builder's field"},
        {"Pezzi_BloccoModemPask", "cuts a download into its pieces"},
        {"Pezzi_ProgOrPask", "cuts a download into its pieces"},
        {"Riga_FileAlm", "writes a record as its digits, whatever its bytes"},
        {"Connetti", "sends the log-in password"},
        {"Scarica", "a download of the activators' window"},
        {"Esito_Trasferimento", "the transfer engine's own outcome"},
        {"Annota_Risposta", "keeps the panel's reply message whole, to name the cause of a download it answered"},
    };
    return r;
}

// The selection and the session of an installation, as a connected panel's upload finds them.
inline void Seleziona(const QString& codice, const QString& modello)
{
    // Code, model and family go in together, and the family is derived from the same model, so the
    // three cannot disagree.
    Selezione().strCodiceImp = codice;
    Selezione().strTipoCentrale = modello;
    Selezione().intFamiglia = Famiglia_Modello(modello);
    auto& s = Sessione_Scrittura();
    // The selection is complete by now, as it is what the next call marks as the connected
    // installation. All of this is global and stays in place after the row has run, so a row for
    // another model has to call Seleziona again.
    s.booInLinea = true;
    Imposta_ImpiantoConn(Selezione());
}

// The finding is dropped when the reply was refused, since a refused reply has no stored values to
// judge. Callers can therefore pass a query's text without testing the result first.
inline Letto prende(bool ok, const QString& fuori = {}) { return {ok, ok ? fuori : QString()}; }

// The first value of a query on the installation database.
inline QVariant valoreImpianto(const QString& codice, const QString& sql)
{
    // Each query opens its own read-only connection, so a check cannot alter the installation it
    // looks at and leaves no connection open for the next upload.
    platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    return db.scalar(sql);
}
// "" when the query counts no row, else `testo`.
inline QString nessuna(const QString& codice, const QString& sql, const char* testo)
{
    // Meant for a COUNT query whose condition describes the wrong rows. A null value also converts
    // to 0 and reads as nothing wrong, so a query that selects a plain column would not do here.
    return valoreImpianto(codice, sql).toInt() == 0 ? QString() : QString::fromLatin1(testo);
}

// The events of the installation stored by an event upload: a type (where it has one) of one byte, and a
// moment each but for the Lirnu records, which are stored without one when their date is no real one.
inline QString eventiInRange(const QString& codice)
{
    // The events are in one archive, not in the installation's database, so the query below
    // filters by installation.
    platform::db::Database db(Percorso_Dati(kDbEventi), platform::db::OpenMode::ReadOnly);
    // The family comes from the global selection, not from the code passed in. Seleziona has to
    // have run for the same installation, as the event rows do, or the date rule of another family
    // is applied.
    const bool senzaData = Famiglia_Modello(Selezione().strTipoCentrale) == famLirnu;
    // For Lirnu the placeholder becomes empty and just the type is tested; for the others a
    // missing moment counts too. A null type makes both comparisons null, so an event without a
    // type is not counted. The code is bound as a number: 00000042 becomes 42.
    const int fuori = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Eventi WHERE CodiceImpianto = ? AND (%1 "
                                               "Tipo < 0 OR Tipo > 255)").arg(senzaData ? "" : "DataeOra IS NULL OR"),
                                {codice.toLongLong()})
                          .toInt();
    return fuori == 0 ? QString() : QStringLiteral("%1 events without a moment or with a type beyond a byte").arg(fuori);
}

// `record` is the largest number of events the reply can hold. The rows with fixed-size records
// compute it by whole division, so 44 bytes of 22-byte Dorvo records allow 2, while Kest passes a
// fixed 20. Zero sets no upper limit.
inline Letto eventiLetti(const eventi::EsitoEventi& e, const QString& codice, int record)
{
    if (!e.riuscito) return {};
    // The count is judged before the rows are read: a negative number, or more events than the
    // reply has records, is reported at once.
    if (e.memorizzati < 0 || (record > 0 && e.memorizzati > record)) return {true, QStringLiteral("%1 events stored").arg(e.memorizzati)};
    // The query covers the installation's events in the archive, not just those of this reply, so
    // a wrong row left by an earlier reply shows up here as well.
    return {true, eventiInRange(codice)};
}

// For the parsers whose stored values are not checked again: just the flag is kept.
inline Letto caricato(const RisultatoCarico& r) { return prende(r.ok); }

// The detail text of a stored alarm record, as the archive shows it: taken whatever the record, within a
// bound (or `fuori` already said what is not).
inline Letto dettaglio(const QString& testo, const QString& fuori = {})
{
    // A finding made by the caller comes before the length check, so it is reported even if the
    // text is too long as well.
    if (!fuori.isEmpty()) return {true, fuori};
    // The limit is inclusive: 4096 characters pass and 4097 are reported. The message gives the
    // length and not the text, which may be built from mutated bytes.
    return {true, testo.size() > 4096 ? QStringLiteral("a detail of %1 characters").arg(testo.size()) : QString()};
}
// A wireless record's detail: nothing exactly for a record shorter than 14 bytes.
template <typename F>
Letto dettaglioPask(F&& ela, const QString& codice, const QByteArray& r)
{
    // The decoder comes in as a parameter because Ela_StrPask and Ela_StrPasq share these rules.
    // The installation's data are loaded again for each record.
    const std::optional<QString> t = ela(r, Carica_DatiImpianto(codice, QStringLiteral("Robustezza.Dettagli")));
    // No detail is the normal refusal for 13 bytes, but a finding for 14 or more.
    if (!t) return r.size() < 14 ? Letto{} : Letto{true, QStringLiteral("no detail for a whole record")};
    // The opposite case: a text made from fewer than 14 bytes is reported, while a whole record
    // goes on to the length check.
    return dettaglio(*t, r.size() < 14 ? QStringLiteral("a detail for a short record") : QString());
}

inline ContestoComm contestoComm(const QString& codice, const char* modello)
{
    // Just the code and the model are filled in; a parser that needs another field of the context
    // needs a row that sets it.
    ContestoComm c;
    c.strCodiceImp = codice;
    c.strTipoCentrale = QString::fromLatin1(modello);
    return c;
}

inline ContestoCodici contestoCodici(const QString& codice, const char* modello)
{
    // The family is looked up from the model set just before, so the order of these lines matters.
    // `codiceInviato` starts as the installation's own code, the case of a plain read; the code
    // change row replaces it with the new one.
    ContestoCodici c;
    c.codice = codice;
    c.modello = QString::fromLatin1(modello);
    c.famiglia = Famiglia_Modello(c.modello);
    c.codiceInviato = codice;
    return c;
}

// A field decoder of stored time-programme data: the first byte is the slot, the rest the data.
inline int slotDi(const QByteArray& r) { return r.isEmpty() ? 0 : int(quint8(r[0])) - 128; }

// Builds all the rows at each call. The functions capture nothing, so what they need from one
// reply to the next is in the installation's files or in the global selection, never in the table.
inline std::vector<Risposta> risposte()
{
    const QByteArray tutti = QByteArray(1, char(0xFF));
    // Every command list of four commands: one block.
    const QByteArray blocco = H("01 00") + H("07 5E 00") + H("12 AD 04") + H("FF 00 00") + H("FF 00 00");
    // The three rows that take `blocco` use this statement. The block is 14 bytes, two leading
    // ones and four commands of three, so the maximum is set to 4; another maximum would need
    // another block.
    const QByteArray comandi = "UPDATE GenPO SET NumMaxComando = 4";
    // The rows are filled by position. One that gives `codice` or `maiPreso` has to write out the
    // fields before it, hence the empty list and the false in front of some codes. A field added
    // to Risposta goes at the end, or these values shift.
    return {
        // ---- event memories
        {"UpEventi", "Kest",
         [](auto& c, auto& r) { Seleziona(c, "Kest"); return eventiLetti(eventi::UpEventi(Selezione(), r), c, 20); },
         QByteArray("02" "13" "45")},
        {"UpEventiDorvo", "Dorvmaxim",
         [](auto& c, auto& r) { Seleziona(c, "Dorvmaxim"); return eventiLetti(eventi::UpEventiDorvo(Selezione(), r), c, int(r.size() / 22)); },
         H("07 E8 00 1E 0C 01 06 77 05 01 01 02 03 00 00 00 00 00 00 00 99 98"
           "07 E8 00 1E 0C 01 06 78 47 01 01 02 03 00 00 00 00 00 00 00 99 98")},
        {"UpEventiLirnu", "Lirne",
         [](auto& c, auto& r) { Seleziona(c, "Lirne"); return eventiLetti(eventi::UpEventiLirnu(Selezione(), r), c, int(r.size() / 7)); },
         H("C2 4B 0C 1E 0F 16 18")},
        {"UpEventiLirnu Tuvio", "Tuvio",
         [](auto& c, auto& r) { Seleziona(c, "Tuvio"); return eventiLetti(eventi::UpEventiLirnu(Selezione(), r), c, int(r.size() / 9)); },
         H("05 01 02 03 0C 1E 0F 16 18")},
        {"UpEventiPask", "Pask",
         [](auto& c, auto& r) { Seleziona(c, "Pask"); return eventiLetti(eventi::UpEventiPask(Selezione(), r), c, int(r.size() / 19)); },
         H("00 00 0C 01 06 18 11 00 00 01 00 00 00 00 00 00 22 00 00")},
        // ---- codes and keys
        {"UpCodici_Famiglia", "Dorvmaxim", [](auto& c, auto& r) { return prende(UpCodici_Famiglia(contestoCodici(c, "Dorvmaxim"), r)); },
         QByteArray("99887700000042"), {}, false, "00000042"},
        {"UpCodici_Famiglia Kest", "Kest", [](auto& c, auto& r) { return prende(UpCodici_Famiglia(contestoCodici(c, "Kest"), r)); },
         QByteArray("01" "05" "0506070809" "00" "05" "000000000000" "0000000000000403" "0000000000000000"), {}, false, "00000043"},
        {"UpCodici_Famiglia Lirnu", "Lirne", [](auto& c, auto& r) { return prende(UpCodici_Famiglia(contestoCodici(c, "Lirne"), r)); },
         H("98 76 54 00 00 00 44 10"), {}, false, "00000044"},
        {"UpCodici_Famiglia Tuvio", "Tuvio", [](auto& c, auto& r) { return prende(UpCodici_Famiglia(contestoCodici(c, "Tuvio"), r)); },
         H("56 78 FF 09 09 09 09 00 00 00 45"), {}, false, "00000045"},
        {"Elabora_Stringa", "Dorvmaxim",
         [](auto& c, auto& r) {
             // The three functions below work on the same record and the same installation data,
             // so their results can be judged together.
             const DatiImpianto d = Carica_DatiImpianto(c, QStringLiteral("Robustezza.Dettagli"));
             const int chiave = allarmi::Calcola_IndiceChiave(r, 15, 16);
             const allarmi::SettoriDettaglio s = allarmi::Settori_Attivati(r, d);
             QString fuori;
             // The lower limit lets -1 through as a valid answer; the upper one, 1023, is the
             // largest ten-bit number.
             if (chiave < -1 || chiave > 1023) fuori = QStringLiteral("key index %1").arg(chiave);
             // Written after the key test and into the same text: when both are wrong, the number
             // of sectors is what gets reported.
             if (s.maxSettori < 0 || s.maxSettori > 24) fuori = QStringLiteral("%1 sectors").arg(s.maxSettori);
             // The text is built before dettaglio looks at `fuori`, so Elabora_Stringa runs on the
             // record even when one of the checks above has already failed.
             return dettaglio(allarmi::Elabora_Stringa(r, d), fuori);
         },
         QByteArray(8, '\0') + char(34) + QByteArray(13, '\0')},
        {"Ela_StrLirnu", "Lirne",
         [](auto& c, auto& r) { return dettaglio(allarmi::Ela_StrLirnu(r, Carica_DatiImpianto(c, QStringLiteral("Robustezza.Dettagli")))); },
         QByteArray("\x01\x02", 2)},
        {"Ela_StrLirnu Tuvio", "Tuvio",
         [](auto& c, auto& r) { return dettaglio(allarmi::Ela_StrLirnu(r, Carica_DatiImpianto(c, QStringLiteral("Robustezza.Dettagli")))); },
         QByteArray("\x88\x0a\x00", 3)},
        {"Ela_StrPask", "Pask", [](auto& c, auto& r) { return dettaglioPask(allarmi::Ela_StrPask, c, r); }, QByteArray(14, char(70))},
        {"Ela_StrPasq", "Pasq", [](auto& c, auto& r) { return dettaglioPask(allarmi::Ela_StrPasq, c, r); }, QByteArray(14, char(70))},
        // The code change's read-back: a reply carrying the code asked for moves the installation to it whole,
        // and the installation then takes its code back for the next reply.
        {"Cambia_CodiceImpianto", "Dorvmaxim",
         [](auto& c, auto& r) {
             // The context is the usual one except for the code sent, which is the new one. The
             // reply has to carry 00000047 for the change to be accepted.
             ContestoCodici k = contestoCodici(c, "Dorvmaxim");
             k.codiceInviato = QStringLiteral("00000047");
             const QString nome = QStringLiteral("Robustezza.Cambia_CodiceImpianto");
             // Both changes work with this copy and not with the global selection itself.
             ImpiantoScelto impianto = Selezione();
             // Without a change there is nothing to take back, so a refusal ends the row here.
             if (Cambia_CodiceImpianto(k, r, nome, impianto) != EsitoCambio::Cambiato) return Letto{};
             // Both halves are needed: the database must exist under the new code and be gone
             // under the old one. A copy left behind would fail the second half.
             const bool spostato = QFileInfo::exists(Percorso_Impianto(k.codiceInviato)) && !QFileInfo::exists(Percorso_Impianto(c));
             // The way back swaps the two codes, from 00000047 to 00000046 in the valid case, and
             // keeps the family and the column of codes of the first change. Without it the next
             // reply would look for an installation that is no longer there.
             CambioRegistro indietro;
             indietro.vecchio = k.codiceInviato;
             indietro.nuovo = c;
             indietro.famiglia = k.famiglia;
             indietro.colonna = Colonna_Codici(k);
             // The return is made whether or not the move was complete, and its result is kept
             // apart, so that a half-done move is reported but still taken back where possible.
             const bool tornato = Esegui_CambioCodice(indietro, nome, impianto) == EsitoCambio::Cambiato;
             return Letto{true, spostato && tornato ? QString() : QStringLiteral("the installation did not move whole")};
         },
         QByteArray("99887700000047"), {}, false, "00000046"},
        {"Leggi_LunghezzeCodici", "Kest",
         [](auto&, auto& r) {
             // The parser needs no installation, so the code is ignored. Each of the two lengths
             // has to be a single digit, 0 to 9.
             const auto l = Leggi_LunghezzeCodici(r);
             if (!l) return Letto{};
             const bool dentro = l->first >= 0 && l->first <= 9 && l->second >= 0 && l->second <= 9;
             return Letto{true, dentro ? QString() : QStringLiteral("lengths %1 and %2").arg(l->first).arg(l->second)};
         },
         QByteArray("01" "04" "01020304" "0000" "05" "000000000000" "0000000000000402" "0000000000000000")},
        {"UpChiavi", "Kest",
         [](auto& c, auto& r) {
             // The condition describes the wrong rows, sectors outside 0 to 9. A null sector
             // satisfies neither comparison and is not counted.
             return prende(UpChiavi(c, r), nessuna(c, "SELECT COUNT(*) FROM Chiavi WHERE Settore < 0 OR Settore > 9", "a sector beyond a digit"));
         },
         QByteArray("8300801500000000000000000000000000000000")},
        {"UpChiaviDorvo", "Dorvmaxim",
         [](auto& c, auto& r) {
             // The limits are the widths of the fields: a level of three bits ends at 7, and 24
             // sector bits end at 2^24 - 1 = 16777215.
             return prende(UpChiaviDorvo(c, r), nessuna(c, "SELECT COUNT(*) FROM Chiavi WHERE Livello < 0 OR Livello > 7 OR "
                                                          "Settore < 0 OR Settore > 16777215", "a level or sectors beyond their bits"));
         },
         B({4, 213, 0, 1, 2, 3}) + QByteArray("AB") + B({7, 200}) + QByteArray(12, ' ')},
        {"UpChiaviLirnu", "Lirne",
         [](auto& c, auto& r) {
             // The sectors are a mask with one bit for each of three sectors, so 1 + 2 + 4 = 7 is
             // the highest value.
             return prende(UpChiaviLirnu(c, "Lirne", r), nessuna(c, "SELECT COUNT(*) FROM Chiavi WHERE Settore < 0 OR Settore > 7",
                                                               "sectors beyond the model's three"));
         },
         B({15, 8, 1, 2, 8, 99})},
        {"UpChiaviLirnu Lirna", "Lirna", [](auto& c, auto& r) { return prende(UpChiaviLirnu(c, "Lirna", r)); },
         B({1, 2, 4, 0, 3, 5, 7, 7})},
        {"UpChiaviTuvio", "Tuvio", [](auto& c, auto& r) { return prende(UpChiaviTuvio(c, 0, r)); },
         B({9, 5, 255, 0, 5, 15}) + QByteArray(15, '\0')},
        {"UpChiaviTuvio names", "Tuvio", [](auto& c, auto& r) { return prende(UpChiaviTuvio(c, 128, r)); },
         QByteArray("NEWNAME1NEWNAME2")},
        {"UpChiaviPask", "Pask",
         [](auto& c, auto& r) {
             PaskUtenti img;
             // The valid reply holds two users of 13 bytes: one byte, a name of ten and two more.
             // The first name has the byte 31, a control character, among its padding, so a name
             // that is not all printable is part of the accepted sample.
             return prende(UpChiaviPask(c, img, r, 4), nessuna(c, "SELECT COUNT(*) FROM Chiavi WHERE UsrCode < 0 OR UsrCode > 19",
                                                         "a user beyond 19"));
         },
         B({133}) + "ANNA" + B({31}) + "     " + B({1, 15}) + B({6}) + "BRUNO     " + B({0, 5})},
        // ---- live status
        {"Decodifica_StatoZone", "Lirne",
         [](auto&, auto& r) {
             // The second argument is false for this model and true in the Tuvio row, though both
             // start from the same 15 bytes. The sector mask is checked here alone: three bits, so
             // at most 7.
             const auto s = lirnu::Decodifica_StatoZone(r, false);
             return s ? Letto{true, s->settori > 7 ? QStringLiteral("sectors %1 of three").arg(s->settori) : QString()} : Letto{};
         },
         H("01000000000080" "00000000000001" "08")},
        {"Decodifica_StatoZone Tuvio", "Tuvio", [](auto&, auto& r) { return prende(lirnu::Decodifica_StatoZone(r, true).has_value()); },
         H("01000000000080" "00000000000001" "08")},
        {"Decodifica_Allarmi", "Lirne", [](auto&, auto& r) { return prende(lirnu::Decodifica_Allarmi(r).has_value()); },
         H("00000000000080" "ff00000080")},
        {"Decodifica_Sistema", "Lirne",
         [](auto&, auto& r) {
             const auto s = lirnu::Decodifica_Sistema(r, false);
             if (!s) return Letto{};
             bool dentro = true;
             // `dentro` is combined with each new test, so one value out of range keeps it false
             // to the end.
             for (int v : {s->centraleIO, s->centraleIO1, s->centraleIO2}) dentro = dentro && v >= 0 && v <= 255;
             // The highest value is 63 in each byte: 63 x 256 + 63 = 16191, which is 3F3F hex. The
             // limit of 255 used for the other fields would be too small here.
             dentro = dentro && s->centraleIO3 >= 0 && s->centraleIO3 <= 0x3F3F;  // two six-bit fields
             for (const auto& a : {s->remotiIO, s->remotiIO1, s->gruppo0, s->gruppo1})
                 for (int v : a) dentro = dentro && v >= 0 && v <= 255;
             return Letto{true, dentro ? QString() : QStringLiteral("a status beyond a byte")};
         },
         H("0102030405060708")},
        {"Decodifica_Sistema newer", "Lirne", [](auto&, auto& r) { return prende(lirnu::Decodifica_Sistema(r, true).has_value()); },
         H("01020304050607080910")},
        {"Decodifica_Orologio", "Tuvio",
         [](auto&, auto& r) {
             const auto o = lirnu::Decodifica_Orologio(r);
             if (!o) return Letto{};
             // The length is tested first, so that the two characters exist when they are read.
             // The first bad field ends the check and is named in the message.
             for (const QString& campo : *o)
                 if (campo.size() != 2 || !campo[0].isDigit() || !campo[1].isDigit()) return Letto{true, QStringLiteral("field ") + campo};
             return Letto{true};
         },
         H("050309080400")},
        {"Decodifica_StatoNodi", "Dorvmaxim",
         [](auto&, auto& r) {
             QString errore;
             const auto nodi = Decodifica_StatoNodi(r, false, &errore);
             // A refusal counts as proper only with an error text; an empty one is reported
             // through `fuori` although the reply was not taken. The row for the outputs passes no
             // error variable and does not check this.
             if (!nodi) return Letto{false, errore.isEmpty() ? QStringLiteral("a refusal without its reason") : QString()};
             // A record of kind 3 is not decoded (no points): its address names no status node.
             for (const StatoNodoRec& n : *nodi)
                 if (n.Seriale > 3 || n.Nodo > 15 || !QList<int>{0, 3, 4, 6, 8, 11}.contains(n.NumPunti))
                     return Letto{true, QStringLiteral("node %1.%2 of %3 points").arg(n.Seriale).arg(n.Nodo).arg(n.NumPunti)};
             return Letto{true};
         },
         H("000510" "95ff00" "c0aabbcc")},
        {"Decodifica_StatoNodi outputs", "Dorvmini", [](auto&, auto& r) { return prende(Decodifica_StatoNodi(r, true).has_value()); },
         H("00ff0500" "95ff00")},
        {"Maschera_StatoSettori", "Dorvmaxim", [](auto&, auto& r) { return prende(Maschera_StatoSettori(r).has_value()); },
         H("80000005")},
        {"UpStatoZone", "Kest",
         [](auto& c, auto& r) {
             // UpStatoZone reports a refusal by throwing, so returning normally means the reply
             // was taken. Just the exceptions derived from std::exception are read as refusals;
             // another kind would leave the row.
             try {
                 UpStatoZone(c, r);
                 return Letto{true};
             } catch (const std::exception&) {
                 return Letto{};
             }
         },
         QByteArray(40, '0')},
        {"UpUscite", "Kest",
         [](auto& c, auto& r) {
             try {
                 UpUscite(c, r);
                 // The query runs after UpUscite has returned, so it sees the states that the call
                 // stored. A state is four bits, 0 to 15.
                 return Letto{true, nessuna(c, "SELECT COUNT(*) FROM Uscite WHERE Stato < 0 OR Stato > 15", "an output state beyond a nibble")};
             } catch (const std::exception&) {
                 return Letto{};
             }
         },
         QByteArray(98, '0')},
        {"PaskUpStatoInput", "Pask",
         [](auto& c, auto& r) {
             PaskImmagini img;
             // The prepared node 7 has six inputs, with a Zone row for each. The reply matches it:
             // the byte 7 and then six pairs, 13 bytes in all.
             return prende(PaskUpStatoInput(c, img, r));
         },
         B({7, 1, 0, 2, 0, 3, 0, 252, 0, 3, 0, 3, 0}),
         {"INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, OutNum, ContAcc, "
          "StatoIO, StatoIO1, StatoIO2) VALUES (1, 7, 7, 2, 2, '1.0', '', '', 6, 0, 0, 0, 0, 0)",
          "INSERT INTO Zone (Seriale, Nodo, InpIndex, AlarmIsOn, AlarmWasOn) VALUES (1, 7, 1, 1, 1), (1, 7, 2, 1, 1), "
          "(1, 7, 3, 1, 1), (1, 7, 4, 1, 1), (1, 7, 5, 1, 1), (1, 7, 6, 1, 1)"}},
        // ---- the Dorvo time programme
        {"UpVarie", "Dorvmini", [](auto& c, auto& r) { return caricato(UpVarie({c, "Dorvmini", 1}, r)); },
         H("0301 0a01 01") + QByteArray(80, 'a') + H("020209")},
        {"UpEnti", "Dorvmini", [](auto& c, auto& r) { return caricato(UpEnti({c, "Dorvmini", 1}, r)); },
         H("01") + QByteArray(240, '\x01')},
        {"UpRonda", "Dorvmini", [](auto& c, auto& r) { return caricato(UpRonda({c, "Dorvmini", 1}, r)); }, QByteArray(240, '\x0f')},
        {"UpTecnologico", "Dorvmini", [](auto& c, auto& r) { return caricato(UpTecnologico({c, "Dorvmini", 1}, r)); },
         QByteArray(2 * 222, '\x05')},
        {"UpControlloA", "Dorvmini", [](auto& c, auto& r) { return caricato(UpControlloA({c, "Dorvmini", 1}, r)); },
         QByteArray(216, '\x05')},
        {"UpSetTipo", "Dorvmini", [](auto& c, auto& r) { return caricato(UpSetTipo({c, "Dorvmini", 1}, r)); }, QByteArray(60, '\x01')},
        {"UpEccezioni", "Dorvmini", [](auto& c, auto& r) { return caricato(UpEccezioni({c, "Dorvmini", 1}, r)); },
         H("0101") + QByteArray(50, '\x40')},
        {"UpOrariComandi", "Dorvmini", [](auto& c, auto& r) { return caricato(UpOrariComandi({c, "Dorvmini", 1}, 1, 1, r)); },
         H("0344010101") + blocco, {comandi}},
        {"UpGiornoCorrente", "Dorvmini", [](auto& c, auto& r) { return caricato(UpGiornoCorrente({c, "Dorvmini", 1}, 1, r)); },
         H("03440101") + blocco, {comandi}},
        {"UpGiorniStraordinari", "Dorvmini", [](auto& c, auto& r) { return caricato(UpGiorniStraordinari({c, "Dorvmini", 1}, 1, r)); },
         H("03440601825301") + blocco, {comandi}},
        {"Leggi_Eccezione", "Dorvmini",
         [](auto&, auto& r) {
             // The first byte gives the slot and the rest the data. In the sample 82 hex is 130,
             // less 128 is slot 2. Subtracting 128 lets the mutations try slots from -128 to 127,
             // below the first as well as beyond the last.
             const Eccezione e = Leggi_Eccezione(r.mid(1), slotDi(r));
             // Tested for a free slot too: whatever the data hold, the kind has to stay within 0
             // to 3.
             if (e.tipo < 0 || e.tipo > 3) return Letto{true, QStringLiteral("an exception of kind %1").arg(e.tipo)};
             // A slot outside the table must come back as free. An entry in use is accepted just
             // from 0 to kSlotEccezioni - 1.
             return Letto{true, e.libera || (slotDi(r) >= 0 && slotDi(r) < kSlotEccezioni) ? QString() : QStringLiteral("a slot beyond the last")};
         },
         H("82") + H("19c2" "2181" "5f81" "4000")},
        {"Leggi_UscitaTecno", "Dorvmini",
         [](auto&, auto& r) {
             // The same rule as for the exceptions, with the limit of the group: the sample's 81
             // hex means slot 1, and a slot outside the group has to be free.
             const UscitaTecno u = Leggi_UscitaTecno(r.mid(1), slotDi(r));
             return Letto{true, u.libera || (slotDi(r) >= 0 && slotDi(r) < kSlotGruppo) ? QString() : QStringLiteral("a slot beyond the last")};
         },
         H("81") + H("0235" "8000" "8000" "0005")},
        {"Leggi_LettoreAccesso", "Dorvmini",
         [](auto&, auto& r) {
             // Here 80 hex is slot 0, the first one. An empty reply also gives slot 0, with no
             // data, so the decoder has to cope with that.
             const LettoreAccesso l = Leggi_LettoreAccesso(r.mid(1), slotDi(r));
             return Letto{true, l.libero || (slotDi(r) >= 0 && slotDi(r) < kSlotGruppo) ? QString() : QStringLiteral("a slot beyond the last")};
         },
         H("80") + H("1505" "80")},
        {"Decodifica_Comandi", "Dorvmini",
         [](auto&, auto& r) {
             // The first byte chooses how many commands to read, 0 to 69. The third number passed
             // on, (n + 3) / 4, is n / 4 rounded up: 1 for 4 commands, 2 for 5. It is where the
             // three-byte commands begin, after the attributes packed four to a byte.
             const int n = r.isEmpty() ? 0 : quint8(r[0]) % 70;
             const ComandiGiorno cg = Decodifica_Comandi(r.mid(1), 0, n, (n + 3) / 4);
             // The list must have one entry for each slot asked for, even when the reply is too
             // short to fill them.
             if (int(cg.size()) != n) return Letto{true, QStringLiteral("%1 slots of %2").arg(cg.size()).arg(n)};
             for (const ComandoRec& c : cg) {
                 // An empty slot is left out of the range test, as its kind is a marker and not
                 // one of the kinds 0 to 31.
                 if (c.Tipo == kComandoVuoto) continue;
                 // The limits follow the packing: five bits for the kind, two for the attribute
                 // and a byte for the parameter.
                 if (c.Tipo < 0 || c.Tipo > 31 || c.Attributo < 0 || c.Attributo > 3 || c.Param < 0 || c.Param > 255)
                     return Letto{true, QStringLiteral("a command of kind %1").arg(c.Tipo)};
             }
             // Whatever it read packs back as it came.
             QByteArray dati(r.mid(1).size(), char(0xFF));
             // Tried just when the reply holds the whole list, since `dati` is as long as the data
             // read: 4 commands need 1 + 4 x 3 = 13 bytes. The condition is that Codifica_Comandi
             // accepts what the decoder gave.
             if (n > 0 && dati.size() >= (n + 3) / 4 + 3 * n && !Codifica_Comandi(dati, 0, cg, n, (n + 3) / 4))
                 return Letto{true, QStringLiteral("a list that does not pack back")};
             return Letto{true};
         },
         H("04") + H("01") + H("075E00" "12AD04" "FF0000" "FF0000")},
        // What the downloads and the calendar read of the lists and days the panel sent, stored as they came.
        {"Errore_Comandi", "Dorvmini",
         [](auto&, auto& r) {
             const int n = r.isEmpty() ? 0 : quint8(r[0]) % 70;
             int slot = 0;
             const QString errore = Errore_Comandi(r.mid(1), 0, n, (n + 3) / 4, &slot);
             // The text and the slot have to agree: no text with slot 0, or a text with the slot
             // counted from 1. Slot n is therefore valid, and for an empty list 0 is the one value
             // allowed.
             if (errore.isEmpty() != (slot == 0) || slot < 0 || slot > n) return Letto{true, QStringLiteral("slot %1 of %2").arg(slot).arg(n)};
             return Letto{true};
         },
         H("04") + H("01") + H("075E00" "12AD04" "FF0000" "FF0000")},
        {"Errore_Eccezioni", "Dorvmini",
         [](auto&, auto& r) {
             int slot = 0;
             const QString errore = Errore_Eccezioni(r, &slot);
             // As for the commands, slot 0 means no error and the others count from 1, so
             // kSlotEccezioni itself is within range here, unlike the slots counted from 0 in
             // Leggi_Eccezione.
             if (errore.isEmpty() != (slot == 0) || slot < 0 || slot > kSlotEccezioni) return Letto{true, QStringLiteral("slot %1").arg(slot)};
             return Letto{true};
         },
         H("19c2" "2181" "5f81" "4000")},
        {"Tipologia_Settimana", "Dorvmini",
         [](auto&, auto& r) {
             // The loop goes one day past each end on purpose. Days 0 to 6 may give a type from 0
             // to 7, while -1 and 7 have to give 0 whatever the bytes are.
             for (int giorno = -1; giorno <= 7; ++giorno)
                 if (const int t = Tipologia_Settimana(r, giorno); t < 0 || t > 7 || ((giorno < 0 || giorno > 6) && t != 0))
                     return Letto{true, QStringLiteral("day %1 of type %2").arg(giorno).arg(t)};
             return Letto{true};
         },
         H("12345670")},
        {"Eco_Valida", "Dorvmini",
         [](auto&, auto& r) {
             // The same bytes are tried as two kinds of echo, and the reply counts as taken if
             // either accepts it. Both calls are made in any case, so each mutation goes through
             // both.
             const bool orari = Eco_Valida(r, kEcoOrari, 5), temporaneo = Eco_Valida(r, kEcoTemporaneo, 5);
             return Letto{orari || temporaneo};
         },
         H("03440505")},
        // ---- the wireless and Lirnu configuration and blocks
        {"UpConfigPask", "Pask",
         [](auto& c, auto& r) {
             // The callback here answers true each time. Both a configuration equal to the stored
             // one and a newly captured one count as taken; any other outcome is a refusal.
             const EsitoConfigPask e = UpConfigPask(c, false, r, [] { return true; });
             return prende(e == EsitoConfigPask::Uguale || e == EsitoConfigPask::Catturata);
         },
         QByteArray(8, '\0')},
        {"UpConfigPask Pasq", "Pasq",
         [](auto& c, auto& r) {
             // This variant sets the flag, passes an empty callback and starts from nine bytes
             // instead of eight.
             const EsitoConfigPask e = UpConfigPask(c, true, r, {});
             return prende(e == EsitoConfigPask::Uguale || e == EsitoConfigPask::Catturata);
         },
         QByteArray(9, '\0')},
        {"UpTimeOutPasq", "Pasq",
         [](auto& c, auto& r) {
             // The upload is a statement of its own, so that it has finished before the query
             // reads the stored time-out.
             const RisultatoCarico k = UpTimeOutPasq(c, r);
             return prende(k.ok, nessuna(c, "SELECT COUNT(*) FROM Centrale WHERE TimeOut < 0 OR TimeOut > 3", "a time-out code beyond 3"));
         },
         [] {
             // Built on the spot by a lambda called at once: 19 zero bytes with a 2 at index 8, a
             // value within the 0 to 3 checked above.
             QByteArray r(19, '\0');
             r[8] = 2;
             return r;
         }()},
        {"UpChain", "Pask",
         [](auto& c, auto& r) {
             StatoProgOrPask s;
             // UpChain answers with an empty result when it took the reply, so the test is the
             // reverse of a success flag. The sample is a head of 4 bytes and 96 more, as long as
             // the one for PaskUpChain.
             return prende(UpChain(c, s, r).isEmpty());
         }, H("03 04 01 01") + QByteArray(96, '\x02')},
        {"UpConfLirnu", "Lirni",
         [](auto& c, auto& r) {
             // The call below takes its code and model from the selection, and the flags are read
             // back through Stato_Selezione, so the installation has to be selected first.
             Seleziona(c, "Lirni");
             // The error flag is global and may still be set by an earlier reply. Without this
             // line one refusal would make the valid replies after it look refused as well.
             StatoSequenza().booErroreCarico = false;
             bool rifiutato = false;
             UpConfLirnu(r, Selezione().strCodiceImp, Selezione().strTipoCentrale, [&] { rifiutato = true; }, {});
             // A refusal can show in either of two ways, through the global flag or through the
             // callback that sets `rifiutato`; one is enough.
             if (StatoSequenza().booErroreCarico || rifiutato) return Letto{};
             const auto& f = StatoCallback(Stato_Selezione());
             // The three values are flags kept as numbers, so each has to be 0 or 1 once the reply
             // is taken.
             const bool dentro = f.intCallbackTipoA >= 0 && f.intCallbackTipoA <= 1 && f.intCallbackTipoB >= 0 &&
                                 f.intCallbackTipoB <= 1 && StatoArchivi(Stato_Selezione()).intVersioneNota >= 0 && StatoArchivi(Stato_Selezione()).intVersioneNota <= 1;
             return Letto{true, dentro ? QString() : QStringLiteral("a callback flag or the firmware flag beyond 0 and 1")};
         },
         H("0000050001210001"), {"UPDATE Nodo_IO SET Presenza = 0"}},
        {"UpConfig", "Dorvmaxim",
         [](auto& c, auto& r) {
             Seleziona(c, "Dorvmaxim");
             // Cleared for the same reason as in the UpConfLirnu row. Here the callback sets this
             // very flag, so it is the one sign of a refusal and no local variable is needed.
             StatoSequenza().booErroreCarico = false;
             UpConfig(Selezione().strCodiceImp, r, [] { StatoSequenza().booErroreCarico = true; });
             return prende(!StatoSequenza().booErroreCarico);
         },
         H("00000000" "0000"), {"UPDATE Configurazione SET CRC = 0"}},
        // Blocks whose layout is not known: refused whatever they hold.
        {"PaskUpZoneGlo", "Pask", [](auto& c, auto& r) { return caricato(PaskUpZoneGlo(c, 1, 1, r, true, true)); }, QByteArray(40, '\x01'),
         {}, true},
        {"PaskUpUscite", "Pask", [](auto& c, auto& r) { return caricato(PaskUpUscite(c, 1, 1, r, true)); }, QByteArray(40, '\x01'), {}, true},
        {"PaskUpTastiera", "Pask", [](auto& c, auto& r) { return caricato(PaskUpTastiera(c, 1, 1, r)); }, QByteArray(40, '\x01'), {}, true},
        {"PaskUpTelecomando", "Pask", [](auto& c, auto& r) { return caricato(PaskUpTelecomando(c, 1, 1, r)); }, QByteArray(40, '\x01'),
         {}, true},
        // ---- the communicators' re-reads
        {"UpModem1", "Kest", [](auto& c, auto& r) { return caricato(UpModem1(contestoComm(c, "Kest"), r)); }, QByteArray(114, '2')},
        {"UpTelef1", "Kest", [](auto& c, auto& r) { return caricato(UpTelef1(contestoComm(c, "Kest"), r)); }, QByteArray(144, '1')},
        {"UpModem1_Dorvo", "Dorvmini", [](auto& c, auto& r) { return caricato(UpModem1_Dorvo(contestoComm(c, "Dorvmini"), r)); },
         QByteArray(58, '\x41')},
        {"UpTelef1_Dorvo", "Dorvmaxim", [](auto& c, auto& r) { return caricato(UpTelef1_Dorvo(contestoComm(c, "Dorvmaxim"), r, 22)); },
         QByteArray(132, '\x17')},
    };
}

// The uploads that ask the panel through the link: the reply is what the panel on the line answers.
inline std::vector<RispostaLinea> risposteLinea()
{
    // These rows have no reply argument and work only with a line open and a panel answering on
    // it. The UpSettoriAttivi row ignores the code and asks for the selected installation, so the
    // caller has to select it beforehand.
    return {
        {"UpLoadClock", "Tuvio",
         [](auto& c) {
             // No value means that the transfer or the decoding failed, which is an ordinary
             // refusal.
             const auto o = lirnu::UpLoadClock(c);
             if (!o) return Letto{};
             for (const QString& campo : *o)
                 if (campo.size() != 2) return Letto{true, QStringLiteral("field ") + campo};
             // Reached when each field has two characters. That they are digits is checked in the
             // Decodifica_Orologio row, which starts from the same six bytes.
             return Letto{true};
         },
         H("050309080400")},
        {"UpLoadSistema", "Lirne", [](auto& c) { return prende(lirnu::UpLoadSistema(c, false)); }, H("0102030405060708")},
        {"UpSettoriAttivi", "Dorvmaxim", [](auto&) { return prende(UpSettoriAttivi(Selezione())); }, H("00000005")},
    };
}

}  // namespace codectest
