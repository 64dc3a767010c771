// libFuzzer target of everything the line and the program's own files feed. The first byte of an input picks
// the target (its value modulo the number of targets), the rest is that target's input:
//  - the two frame receivers, on the in-process line, a command pending whose code is the input's next byte:
//    the rest cut into chunks, each led by a byte whose low six bits give its length and whose two high bits the
//    quiet after it (none, a byte's time, the ACK's delay and a byte's time more, so that the next chunk comes
//    right behind the ACK the line's timers wrote, a silence that drops a frame begun), during which the line's
//    due timers run; afterwards, once the line is silent, a good poll is answered;
//  - the modem results before a connection: chunks as above; the result buffer stays within its bound;
//  - the identification and packed-code parsers, the four alarm decoders (and Tuvio's), the call handlers;
//  - the Dorvo configuration parser and the Kest status parser;
//  - the dictionary and settings readers: the rest is the file; what is taken is whole and within range;
//  - every structure and communicator parser: a refused reply leaves the installation database as it was;
//  - every reply parser above the codecs and the detail texts of stored alarm records (TabellaRisposte.h): a
//    refused reply leaves the installation database, the registry and the event archive as they were, a taken
//    one is within its ranges; the uploads that ask through the link get the rest as the reply of the panel
//    simulator on the in-process line;
//  - the backup-set reader, the merge and the restore (Insieme.h): the rest describes the set folder.
// Dialogs are answered by their reject button (no one is at the keyboard), so a message box never waits.
// When the first corpus folder given is empty, one valid input per target is written into it first. With
// TRAVINEL_FUZZ_TARGET naming a target, every input goes to that one (its first byte is then not read); the
// inputs kept in fuzz/regressions/<target> are run that way.
#include "FuzzLink.h"
#include "Insieme.h"
#include "TabellaComm.h"
#include "TabellaParser.h"
#include "TabellaRisposte.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "families/dorvo/AllarmiChiamataDorvo.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/kest/AllarmiChiamataKest.h"
#include "families/kest/codecs/StatoKest.h"
#include "families/lirnu/AllarmiChiamataLirnu.h"
#include "families/pask/AllarmiChiamataPask.h"
#include "link/ChiamataAllarme.h"
#include "link/Chiamate.h"
#include "link/FrmPass.h"
#include "link/MemoriaAllarmi.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/Smistamento.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

constexpr const char* kImp = "12345678";

QByteArray Poll(int trama)
{
    return trama == tramaBlocchi ? QByteArray("\x01\x07" "1\x03" "0", 5) : QByteArray("\x01\x07" "1\x00\x03" "0", 6);
}
QByteArray Risposta(int trama)
{
    QByteArray frame("\x01" "1");
    if (trama == tramaLunghezza) frame += char(2);
    frame += "ok\x03";
    frame += char(((int('o') + int('k')) & 79) | 48);
    return frame;
}
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Scrivi(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(byte);
}
// A Dorvo alarm record: 22 bytes, the event in bytes 9 and 10.
QByteArray RecordDorvo(int evento, int qualificatore)
{
    QByteArray r(22, '\0');
    r[8] = char(evento);
    r[9] = char(qualificatore);
    return r;
}

// The chunks of an input: each led by its length byte (0 is one byte).
template <typename F>
void Chunk(const QByteArray& dati, F&& ricevi)
{
    for (qsizetype at = 0; at < dati.size();) {
        const qsizetype n = std::min<qsizetype>(1 + quint8(dati[at]), dati.size() - at - 1);
        ricevi(dati.mid(at + 1, n));
        at += 1 + n;
    }
}
// The same for the receivers: the low six bits of the leading byte give the length, the two high ones the
// nominal quiet after the chunk.
template <typename F>
void Chunk_ConQuiete(const QByteArray& dati, F&& ricevi)
{
    static_assert(kQuieteBloccoMs == kRitardoACKMs);
    constexpr qint64 kQuiete[] = {0, 2, kRitardoACKMs + 2, 2 * kRitardoACKMs + 100};
    for (qsizetype at = 0; at < dati.size();) {
        const quint8 guida = quint8(dati[at]);
        const qsizetype n = std::min<qsizetype>(1 + (guida & 63), dati.size() - at - 1);
        ricevi(dati.mid(at + 1, n));
        if (const qint64 quiete = kQuiete[guida >> 6]; quiete > 0)
            testsupport::LineaInterna::attendi([] { return false; }, quiete);
        // The longest quiet is also a silence that drops the frame begun: nominal time enough, and a quarter of a
        // second of real time at the run's scale (the receiver asks both). The line's timers repeat, so the
        // silence is counted from the last reception rather than waited for timer after timer.
        if (guida >> 6 == 3)
            Trama().msUltimaRicezione -=
                kSilenzioTramaMs + qint64(std::ceil(250.0 / platform::clock::timeScale())) + 1;
        at += 1 + n;
    }
}
// A chunk of `dati` followed by the quiet of index `quiete` (Chunk_ConQuiete).
QByteArray ConQuiete(const QByteArray& dati, int quiete) { return char((quiete << 6) | (dati.size() - 1)) + dati; }
// What reaches every rule of the frame layer, in either framing: the poll answered with the command pending, the
// panel's ACK of it (a completion held in the length framing, taken by the quiet), a message (a reply) and its
// resend right behind its ACK; in the block framing a middle frame and its resend, the message they end, its
// resend from its first frame and the last frame again; in the length framing an alarm message begun again
// behind its first frame.
QByteArray SemeRicevitore(int trama)
{
    const QByteArray ack(1, ctl::ACK);
    QByteArray seme = ConQuiete(Poll(trama), 3) + ConQuiete(ack, 3);
    QByteArray messaggio("\x01" "D1");
    if (trama == tramaLunghezza) messaggio += char(1);
    messaggio += "\x21\x03";
    messaggio += char((33 & 79) | 48);
    if (trama == tramaBlocchi) {
        // The reply's code byte first, so that the message is taken (its length refused) and nothing forgotten.
        const QByteArray medio = QByteArray("\x01" "D1\x21" "a\x17") + char(((0x21 + int('a')) & 79) | 48);
        seme += ConQuiete(medio, 2) + ConQuiete(medio, 2) + ConQuiete(messaggio, 2) + ConQuiete(medio, 2) +
                ConQuiete(messaggio, 2);
    } else {
        const QByteArray testa = QByteArray("\x01" "D1\x01\x12\x17") + char((0x12 & 79) | 48);
        const QByteArray fine = QByteArray("\x01" "D1\x01\x12\x03") + char((0x12 & 79) | 48);
        seme += ConQuiete(testa, 0) + ConQuiete(testa, 0) + ConQuiete(fine, 2);
    }
    return seme + ConQuiete(messaggio, 2) + ConQuiete(messaggio, 3);
}
// A command whose code is `codice` waits for the panel's poll (65 completes on its ACK in either framing, 127
// ends the call).
void Comando_InSospeso(char codice)
{
    Trama().strComandoTx = QByteArray(1, codice) + "x";
    Trama().strCodiceInCorso = QByteArray(1, codice);
}
// The rules the main seed leaves, in either framing, the command pending ending the call: the poll answered and
// its ACK; NAKs up to the empty frame; in the block framing ENQ and STX, and a two-frame alarm message refused
// (no call names its installation), its ACK taken back and its first frame kept, then its last frame sent again;
// a frame begun and cut by silence; a message that ends clean.
QByteArray SemeRicevitore_Fine(int trama)
{
    QByteArray seme(1, char(127));
    seme += ConQuiete(Poll(trama), 3) + ConQuiete(QByteArray(1, ctl::ACK), 2);
    seme += ConQuiete(QByteArray(kMaxRitrasmissioni + 1, ctl::NAK), 2);
    const auto trama_ = [trama](char contatore, const QByteArray& dati, char fine) {
        QByteArray f = QByteArray(1, ctl::SOH) + 'D' + contatore;
        if (trama == tramaLunghezza) f += char(dati.size());
        return f + dati + fine + Carattere_Controllo(dati);
    };
    if (trama == tramaBlocchi) {
        seme += ConQuiete(QByteArray(1, ctl::ENQ), 2) + ConQuiete(QByteArray(1, ctl::STX), 2);
        const QByteArray testa = trama_('1', QByteArray("\x19" "0"), ctl::ETB);
        const QByteArray ultima = trama_('2', QByteArray("3"), ctl::ETX);
        seme += ConQuiete(testa, 2) + ConQuiete(ultima, 2) + ConQuiete(ultima, 2);
    }
    const QByteArray messaggio = trama_('1', QByteArray("\x21"), ctl::ETX);
    return seme + ConQuiete(messaggio.left(3), 3) + ConQuiete(messaggio, 3);
}
QByteArray InChunk(const QByteArray& dati)
{
    QByteArray out;
    for (qsizetype at = 0; at < dati.size(); at += 64) out += char(std::min<qsizetype>(63, dati.size() - at - 1)) + dati.mid(at, 64);
    return out;
}

// The session of a call of the installation kImp, family `famiglia`.
void Chiamata(const char* famiglia)
{
    Sessione_Scrittura().strCodiceImpConn = kImp;
    Sessione_Scrittura().strFamigliaConn = QLatin1String(famiglia);
    Sessione_Scrittura().booInLinea = true;
}

// Each parser has an installation of its own (code 10000000 + its index, or the code its replies carry), made
// at its first input.
QString Impianto_Di(int indice, const char* codice)
{
    return codice ? QString::fromLatin1(codice) : QString::number(10000000 + indice);
}
void Prepara_Impianto(int indice, const QString& codice, const QString& modello, const std::vector<QByteArray>& preparazione)
{
    static std::vector<bool> pronti(256, false);
    if (pronti.at(size_t(indice))) return;
    const QString percorso = Percorso_Impianto(codice);
    platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
    anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)", {codice.toLongLong(), modello});
    anagraf.close();
    if (!Crea_Database_Impianto(percorso, modello)) std::abort();
    for (const QByteArray& sql : preparazione) platform::db::Database(percorso).execute(QString::fromLatin1(sql));
    pronti[size_t(indice)] = true;
}

template <typename Contesto>
void Prova_Parser(int indice, const char* modello, const std::function<void(Contesto&)>& contesto,
                  const std::vector<QByteArray>& preparazione,
                  const std::function<RisultatoCarico(const Contesto&, const QByteArray&)>& carica,
                  const QByteArray& risposta)
{
    Contesto c;
    c.strCodiceImp = Impianto_Di(indice, nullptr);
    c.strTipoCentrale = QString::fromLatin1(modello);
    if (contesto) contesto(c);
    Prepara_Impianto(indice, c.strCodiceImp, c.strTipoCentrale, preparazione);
    const QString percorso = Percorso_Impianto(c.strCodiceImp);
    const QByteArray prima = Leggi(percorso);
    const RisultatoCarico esito = carica(c, risposta);
    if (!esito.ok && !esito.salvato && Leggi(percorso) != prima) std::abort();  // a refused reply wrote rows
}

// What a parser above the codecs may write: the installation database, the registry, the event archive.
struct Scritti {
    QByteArray impianto, registro, eventi;
    explicit Scritti(const QString& codice)
        : impianto(Leggi(Percorso_Impianto(codice))), registro(Leggi(Percorso_Dati(kDbAnagraf))), eventi(Leggi(Percorso_Dati(kDbEventi)))
    {
    }
};
void Verifica_Letto(const char* nome, const codectest::Letto& l, const Scritti& prima, const QString& codice, bool maiPreso)
{
    const auto fallisci = [&](const QString& perche) {
        fprintf(stderr, "%s: %s\n", nome, qPrintable(perche));
        std::abort();
    };
    if (l.preso && maiPreso) fallisci(QStringLiteral("a reply taken against a layout not known"));
    if (l.preso && !l.fuori.isEmpty()) fallisci(QStringLiteral("taken beyond its ranges: ") + l.fuori);
    if (!l.preso) {
        const Scritti dopo(codice);
        if (dopo.impianto != prima.impianto) fallisci(QStringLiteral("a refused reply wrote the installation database"));
        if (dopo.registro != prima.registro) fallisci(QStringLiteral("a refused reply wrote the registry"));
        if (dopo.eventi != prima.eventi) fallisci(QStringLiteral("a refused reply wrote the event archive"));
    }
}
// The event archive starts again when the run's uploads have made it large: reading it whole for every input
// would slow the run down.
void Limita_Eventi()
{
    if (QFileInfo(Percorso_Dati(kDbEventi)).size() < (1 << 21)) return;
    QFile::remove(Percorso_Dati(kDbEventi));
    schema::Crea_Archivio(Percorso_Dati(kDbEventi), schema::Archivio::Eventi);
}

void Prova_Risposta(int indice, const codectest::Risposta& p, const QByteArray& r)
{
    const QString codice = Impianto_Di(indice, p.codice);
    Prepara_Impianto(indice, codice, QString::fromLatin1(p.modello), p.preparazione);
    Limita_Eventi();
    const Scritti prima(codice);
    Verifica_Letto(p.nome, p.leggi(codice, r), prima, codice, p.maiPreso);
}

// An upload through the link: the panel simulator on the in-process line answers every request with `r`.
void Prova_Linea(int indice, const codectest::RispostaLinea& p, const QByteArray& r)
{
    const QString codice = Impianto_Di(indice, nullptr);
    Prepara_Impianto(indice, codice, QString::fromLatin1(p.modello), p.preparazione);
    codectest::Seleziona(codice, QString::fromLatin1(p.modello));
    Selezione().strIdCliente = QStringLiteral("1");
    Setup().intTipoLinea = 0;
    testsupport::LineaInterna linea;
    if (!Porta_Aperta()) std::abort();
    testsupport::PanelSimulator sim(linea, testsupport::PanelSimulator::Framing::Length);
    sim.pollIntervalMs = 300;
    sim.reply = [&r](const QByteArray& richiesta) -> std::optional<QByteArray> { return richiesta.left(1) + r; };
    Sessione_Scrittura().intTipoTrama = tramaLunghezza;
    sim.start();
    const Scritti prima(codice);
    const codectest::Letto l = p.carica(codice);
    sim.stop();
    Verifica_Letto(p.nome, l, prima, codice, false);
}

struct Bersaglio {
    const char* nome;
    std::function<void(const QByteArray&)> prova;
    QByteArray seme;  // a valid input
    std::vector<QByteArray> altri = {};  // more, for the rules the first one leaves
};

std::vector<Bersaglio>& Bersagli()
{
    static std::vector<Bersaglio> tutti;
    if (!tutti.empty()) return tutti;
    for (int trama : {tramaBlocchi, tramaLunghezza})
        tutti.push_back({trama == tramaBlocchi ? "block receiver" : "length receiver", [trama](const QByteArray& d) {
                             Setup().intTipoLinea = 0;
                             if (d.isEmpty()) return;
                             testsupport::LineaInterna linea;
                             Comando_InSospeso(d[0]);
                             Chunk_ConQuiete(d.mid(1), [trama](const QByteArray& c) { Fuzz_Ricevi(c, trama); });
                             if (Trama().strMessaggioRx.size() > kMaxMessaggio) std::abort();
                             if (Trama().strTestaLasciata.size() > kMaxMessaggio) std::abort();
                             for (int t : {tramaBlocchi, tramaLunghezza})
                                 if (!Fuzz_PollRisposto(Poll(t), t, Risposta(t))) std::abort();
                         },
                         QByteArray(1, char(65)) + SemeRicevitore(trama) + InChunk(Poll(trama) + Risposta(trama)),
                         {SemeRicevitore_Fine(trama)}});
    tutti.push_back({"modem results", [](const QByteArray& d) {
                         Chunk(d, [](const QByteArray& c) {
                             if (Sessione().booInLinea) return;
                             Ricevi_RisultatiModem(c);
                             if (Trama().strRigaModem.size() > kMaxRigaModem) std::abort();
                         });
                     },
                     InChunk("2\r2\r0\r3\r")});
    tutti.push_back({"identification", [](const QByteArray& d) { Identifica_Centrale(d); },
                     QByteArray("/x1x2x3x4x5x6x7x853z")});
    tutti.push_back({"packed code", [](const QByteArray& d) { Leggi_CodiceBCD(d); },
                     QByteArray("\x6f\x12\x34\x56\x78", 5)});
    const struct { const char* nome; const char* famiglia; std::function<AllarmiMessaggio(const MessaggioAllarme&)> decodifica; QByteArray seme; } decoder[] = {
        {"Kest alarms", "Kest", [](const MessaggioAllarme& m) { return Decodifica_AllarmiKest(m); }, QByteArray("\x19" "03")},
        {"Dorvo alarms", "Dorvo", [](const MessaggioAllarme& m) { return Decodifica_AllarmiDorvo(m.dati); },
         QByteArray(1, 18) + RecordDorvo(34, 0) + RecordDorvo(21, 0)},
        {"Lirnu alarms", "Lirnu", [](const MessaggioAllarme& m) { return Decodifica_AllarmiLirnu(m.dati, false); },
         QByteArray("\x12\x01\x00\x02\x00\x03\x00\x81", 8)},
        {"Tuvio alarms", "Lirnu", [](const MessaggioAllarme& m) { return Decodifica_AllarmiLirnu(m.dati, true); },
         QByteArray("\x12\x88\x0a\x00\x88\x0b\x00\x08\x02\x09", 10)},
        {"Pask alarms", "Pask", [](const MessaggioAllarme& m) { return Decodifica_AllarmiPask(m.dati); },
         QByteArray(1, 18) + QByteArray(14, char(70)) + QByteArray(14, char(200))},
    };
    for (const auto& d : decoder) {
        const char* famiglia = d.famiglia;
        auto decodifica = d.decodifica;
        tutti.push_back({d.nome, [famiglia, decodifica](const QByteArray& dati) {
                             Chiamata(famiglia);
                             const MessaggioAllarme m{QString::fromLatin1(kImp), QLatin1String(famiglia), {}, dati};
                             // A record too short for its mapping ends the decoding (the handler reports it);
                             // what was read is stored whole or refused whole.
                             const AllarmiMessaggio letti = decodifica(m);
                             const AllarmiMemorizzati esito = Memorizza_Allarmi(m, letti.allarmi);
                             if (esito.riuscito && esito.righe.size() != letti.allarmi.size()) std::abort();
                             for (const auto& passo : letti.passi) passo();
                         },
                         d.seme});
    }
    tutti.push_back({"alarm call", [](const QByteArray& m) { Chiamata("Dorvo"); Gestisci_ChiamataAllarme(m); },
                     QByteArray(1, 18) + RecordDorvo(21, 0)});
    tutti.push_back({"Lirnu alarm call", [](const QByteArray& m) { Chiamata("Lirnu"); Gestisci_ChiamataAllarme(m); },
                     QByteArray("\x12\x01\x00\x02\x00", 5)});
    tutti.push_back({"programming call", [](const QByteArray& m) { Chiamata("Dorvo"); Gestisci_ChiamataProgrammazione(m); },
                     QByteArray("\x2c" "P", 2)});
    tutti.push_back({"panel message", [](const QByteArray& m) { Chiamata("Kest"); Gestisci_MessaggioPannello(m); },
                     QByteArray("\x1a" "10", 3)});
    tutti.push_back({"Lirnu switch", [](const QByteArray& m) { Chiamata("Lirnu"); Commuta_Lirnu(m); }, QByteArray("\x1f_", 2)});
    tutti.push_back({"Dorvo configuration", [](const QByteArray& r) {
                         QString errore;
                         if (!Leggi_ConfigDorvo(r, &errore) && errore.isEmpty()) std::abort();  // a refusal says why
                     },
                     QByteArray::fromHex("01902301011011000000A3")});
    tutti.push_back({"Kest status", [](const QByteArray& r) {
                         ContestoCodec c;
                         c.strCodiceImp = kImp;
                         c.strTipoCentrale = QStringLiteral("Kest");
                         const QByteArray prima = Leggi(Percorso_Impianto(kImp));
                         const RisultatoStatoKest esito = UpStImpianto(c, r);
                         if (!esito.ok && !esito.salvato && Leggi(Percorso_Impianto(kImp)) != prima) std::abort();
                     },
                     QByteArray(98, '0')});
    tutti.push_back({"dictionary", [](const QByteArray& d) {
                         Scrivi(platform::sys::programFolder() + "/Fuzz.dic", d);
                         Azzera_Dizionario();
                         Setup().strDizionario = QStringLiteral("Fuzz.dic");
                         Carica_Dizionario();
                         if (Leggi_Dizionario(9).size() > 50) std::abort();  // a text never passes its record
                     },
                     [] {
                         QByteArray d;
                         for (int id = 0; id < 600; ++id) d += QByteArray("\x01\x00", 2) + QByteArray(50, 'a');
                         return d;
                     }()});
    tutti.push_back({"settings", [](const QByteArray& d) {
                         Scrivi(platform::sys::settingsFile(), d);
                         Setup().reset();
                         if (!Leggi_Setup()) return;  // the language chooser was left
                         const SetupStato& s = Setup();
                         if (s.intEventi < 0 || s.intBaudRate < 1 || s.intComm < 1 || s.intTipoLinea < 0 ||
                             s.intTipoLinea > 2 || s.intCancellaEventi < 0 || s.intCancellaEventi > 1 ||
                             s.intBkpSistema < 0 || s.intBkpSistema > 1 || s.strFileBackup.size() > 254)
                             std::abort();
                     },
                     QByteArray("[linguaggio]\r\ndizionario=English.dic\r\n[setup]\r\nBaudRate= 9600\r\nComm= 2\r\n"
                                "Tel_232= 0\r\nEventi= 300\r\n")});
    int indice = 0;
    for (const codectest::Parser& p : codectest::parsers()) {
        const int i = indice++;
        std::vector<QByteArray> preparazione;
        if (p.preparazione) preparazione.push_back(QByteArray(p.preparazione));
        tutti.push_back({p.nome, [i, p, preparazione](const QByteArray& r) {
                             Prova_Parser<ContestoCodec>(i, p.modello, p.contesto, preparazione, p.carica, r);
                         },
                         p.valida});
    }
    for (const codectest::ParserComm& p : codectest::parsersComm()) {
        const int i = indice++;
        tutti.push_back({p.nome, [i, p](const QByteArray& r) {
                             Prova_Parser<ContestoComm>(i, p.modello, p.contesto, p.preparazione, p.carica, r);
                         },
                         p.valida});
    }
    for (const codectest::Risposta& p : codectest::risposte()) {
        const int i = indice++;
        tutti.push_back({p.nome, [i, p](const QByteArray& r) { Prova_Risposta(i, p, r); }, p.valida});
    }
    for (const codectest::RispostaLinea& p : codectest::risposteLinea()) {
        const int i = indice++;
        tutti.push_back({p.nome, [i, p](const QByteArray& r) { Prova_Linea(i, p, r); }, p.valida});
    }
    tutti.push_back({"backup set", Prova_Insieme, Seme_Insieme()});
    return tutti;
}

// The target TRAVINEL_FUZZ_TARGET names, or -1 for all of them by the first byte.
int& Bersaglio_Scelto()
{
    static int scelto = -1;
    return scelto;
}
void Solo_Bersaglio()
{
    const QString nome = qEnvironmentVariable("TRAVINEL_FUZZ_TARGET");
    if (nome.isEmpty()) return;
    const auto& bersagli = Bersagli();
    // A folder of kept inputs is named after its target, "_" for each blank.
    for (size_t b = 0; b < bersagli.size(); ++b)
        if (nome == QLatin1String(bersagli[b].nome) || nome == QString::fromLatin1(bersagli[b].nome).replace(' ', '_')) {
            Bersaglio_Scelto() = int(b);
            return;
        }
    fprintf(stderr, "TRAVINEL_FUZZ_TARGET: no target \"%s\"; the targets are:\n", qPrintable(nome));
    for (const Bersaglio& b : bersagli) fprintf(stderr, "  %s\n", b.nome);
    std::exit(2);
}

void Scrivi_Semi(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        QDir cartella(QString::fromLocal8Bit(argv[i]));
        if (!cartella.exists() || !cartella.isEmpty()) return;
        const auto& bersagli = Bersagli();
        for (size_t b = 0; b < bersagli.size(); ++b) {
            Scrivi(cartella.filePath(QStringLiteral("seed-%1").arg(b, 3, 10, QLatin1Char('0'))),
                   QByteArray(1, char(b)) + bersagli[b].seme);
            for (size_t k = 0; k < bersagli[b].altri.size(); ++k)
                Scrivi(cartella.filePath(QStringLiteral("seed-%1-%2").arg(b, 3, 10, QLatin1Char('0')).arg(k + 1)),
                       QByteArray(1, char(b)) + bersagli[b].altri[k]);
        }
        return;
    }
}
}  // namespace

// What ASan holds back of the memory freed, to catch a later use of it (its quarantine, 256 MB by default), is
// what a worker grows by in its first minutes: the dictionary target alone frees a whole dictionary for every
// input. A small quarantine still catches a use after free within an input and the next ones, and keeps a
// long run's workers well below their memory limit; ASAN_OPTIONS can still set another.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QTemporaryDir home;  // the program folder and the settings of the run
    qputenv("TRAVINEL_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir(home.path()).mkpath("Dati");
    QDir(home.path()).mkpath("config");
    static QApplication app(*argc, *argv);
    // The handlers' waits take no time: a wait of a second for each record of a long alarm message stays
    // within a millisecond or two.
    platform::clock::setTimeScale(0.000001);
    Imposta_SoloRisposte(true);
    FrmPass::saltaAggiornamentoPerTest(true);
    Crea_Archivi_Mancanti();
    {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente, AbililMan) VALUES (?, 'Kest', 1, 1)",
                        {QString(kImp).toLongLong()});
    }
    if (!Crea_Database_Impianto(Percorso_Impianto(kImp), QStringLiteral("Kest"))) std::abort();
    Prepara_Insieme(home.path());
    Scrivi_Semi(*argc, *argv);
    Solo_Bersaglio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Azzera();
    Dialoghi_SenzaRisposta().clear();
    Dialoghi_Mostrati().clear();
    if (size == 0) return 0;
    const auto& bersagli = Bersagli();
    const Bersaglio& b = bersagli[Bersaglio_Scelto() >= 0 ? size_t(Bersaglio_Scelto()) : data[0] % bersagli.size()];
    b.prova(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    // What a call leaves on screen is closed, so that nothing piles up between inputs; the port window's timers
    // (the link's and the maintenance tick, due every millisecond at the run's time scale) stop, so that no
    // input runs under the ticks another one started.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    for (QTimer* t : FrmPass::Istanza().findChildren<QTimer*>()) t->stop();
    return 0;
}
