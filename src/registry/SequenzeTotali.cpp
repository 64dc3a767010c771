/*
 * Runs the total upload and total download of an installation's programming for the Dorvo, Kest
 * and Lirnu/Tuvio families, block by block. Each procedure makes a `Corsa`, which passes requests
 * and payloads to the transfer engine and ends the run at the first failed step. An upload block
 * goes from request to parser, a download block from builder to payload to sending. Command
 * parameters, replies and payloads travel in the shared `Sessione()`, so the order of assignments
 * and calls matters. The failure flags of `StatoSequenza()` are raised here but not lowered, so
 * they must be false before a run starts.
 */
#include "registry/SequenzeTotali.h"

#include "codecs/StatoCodec.h"
#include "codecs/structure/dorvo/IngressiDorvo.h"
#include "codecs/structure/dorvo/InseritoriDorvo.h"
#include "codecs/structure/dorvo/NodoIODorvo.h"
#include "codecs/structure/dorvo/ParzializzatoriDorvo.h"
#include "codecs/structure/dorvo/SettoriDorvo.h"
#include "codecs/structure/dorvo/TastiereDorvo.h"
#include "codecs/structure/dorvo/TempiCicliDorvo.h"
#include "codecs/structure/dorvo/UsciteDorvo.h"
#include "codecs/structure/dorvo/ZoneAndDorvo.h"
#include "codecs/structure/kest/CentraleKest.h"
#include "codecs/structure/lirnu/BuzzerLirnu.h"
#include "codecs/structure/lirnu/DescrizioniTuvio.h"
#include "codecs/structure/lirnu/IngressiLirnu.h"
#include "codecs/structure/lirnu/InseritoriLirnu.h"
#include "codecs/structure/lirnu/TempiLirnu.h"
#include "codecs/structure/lirnu/UsciteLirnu.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/NodiDorvo.h"
#include "registry/PassiComunicatore.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "shell/StatoShell.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <vector>

using platform::db::Database;

SequenzaStato& StatoSequenza()
{
    static SequenzaStato stato;
    return stato;
}

// The presentation for a run without its own display: advances are dropped and messages go to
// `Scrivi_Messaggio`.
PresentazioneSequenza Presentazione_Predefinita()
{
    return {[](int) {}, [](const QString& t) { Scrivi_Messaggio(t); }};
}

namespace {

// A step that failed: the run goes to its end at once.
struct PassoFallito {};

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QByteArray Byte1(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
// Two digits with a leading zero, so 5 gives "05"; in a caption the line digit then stays readable
// in front of the node.
QString Nodo2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
bool Maxim() { return Selezione().strTipoCentrale == QLatin1String("Dorvmaxim"); }
bool Tuvio() { return Selezione().strTipoCentrale == QLatin1String("Tuvio"); }

// Common frame of a run: the shared transfer state, the engine calls and the failure rules.
class Corsa {
public:
    // `p` and `fallito` are kept as references, so both must outlive the object. The flag stays
    // the one in the shared state, and const methods can still raise it because the object only
    // refers to it.
    Corsa(const PresentazioneSequenza& p, int ticks, bool& fallito) : p_(p), ticks_(ticks), fallito_(fallito) {}

    void tick() const
    {
        // The same amount is handed over at each advance, so the total progress depends on how
        // many times a run calls this. Adding or removing a call in a procedure changes where its
        // progress ends.
        if (p_.controllo_progress) p_.controllo_progress(ticks_);
    }
    void messaggio(const QString& t) const
    {
        if (p_.messaggio) p_.messaggio(t);
    }
    void caption(const QString& t) const { Sessione().strDescrTrasf = t; }
    [[noreturn]] void fallisci() const
    {
        // The flag goes up before the throw, which is why `esegui` has nothing left to do when it
        // catches `PassoFallito`.
        fallito_ = true;
        throw PassoFallito{};
    }

    // Upload request: the reply, kept in strRispCarico.
    QByteArray richiedi(const QString& comando) const
    {
        // The reply is returned unchecked, so that a caller can advance the progress or make a
        // second request before it decides. `richiedi_o_fallisci` is the form that decides at
        // once.
        QByteArray r = Carica_Comando(Selezione().strCodiceImp, comando, 35, Sessione().strDescrTrasf);
        Sessione().strRispCarico = r;
        return r;
    }
    QByteArray richiedi_o_fallisci(const QString& comando) const
    {
        QByteArray r = richiedi(comando);
        if (!Carico_Riuscito(r)) fallisci();
        return r;
    }
    // A parser's result: a rejected reply fails the step.
    void verifica(const RisultatoCarico& r) const
    {
        Sessione().strDataCarico = r.strDataCarico;
        if (!r.ok) {
            // This flag belongs to the session, not to the run: it stays up after the run has
            // ended, and `fine_passo` fails on it until it is lowered elsewhere.
            Sessione().booErroreTrasf = true;
            fallisci();
        }
    }
    // A builder's result: nothing is sent from a payload that could not be built.
    QByteArray payload(const RisultatoScarico& r) const
    {
        if (!r.ok) {
            // `invia` takes its data from this shared field and not from an argument, so the
            // payload of the previous block must not remain in it.
            Sessione().strDatiScarico.clear();
            fallisci();
        }
        Sessione().strDatiScarico = r.dati;
        return r.dati;
    }
    // Download of strDatiScarico; anything but "OK_MATE" fails the step.
    void invia(const QString& comando) const
    {
        // `payload` must have run for this block before: it fills `strDatiScarico`, and without it
        // the previous block's data would go out under the new command.
        auto& s = Sessione();
        s.strEsitoScarico = Scarica_Comando(Selezione().strCodiceImp, comando, s.strDatiScarico, 35, s.strDescrTrasf);
        if (s.strEsitoScarico != kOK_MATE) fallisci();
    }
    void fine_passo(double attesa) const
    {
        // The shared error flag is tested before text 502 and the pause, so an error raised
        // outside the step's own checks also ends the run here, before the next block starts.
        if (Sessione().booErroreTrasf) fallisci();
        messaggio(Leggi_Dizionario(502));
        Attendi_Secondi(attesa);
    }

    // Runs the steps; an unexpected error is logged under `procedura` and fails the run.
    bool esegui(const QString& procedura, const std::function<void()>& passi) const
    {
        // `PassoFallito` does not derive from `std::exception`, so an expected failure ends
        // silently with the flag already up, while others, such as the missing row thrown by
        // `Dimensioni_Nodo`, are logged first. The result is the flag itself, which a step may
        // also have raised without throwing.
        try {
            passi();
        } catch (const PassoFallito&) {
        } catch (const std::exception& e) {
            Scrivi_LogErrore(procedura, e);
            fallito_ = true;
        }
        return fallito_;
    }

private:
    const PresentazioneSequenza& p_;
    int ticks_;
    bool& fallito_;
};

// ---- Dorvo

ContestoCodec Contesto_Nodo(int linea, int nodo)
{
    ContestoCodec c = Contesto_Corrente();
    c.strSeriale = QString::number(linea);
    c.intNodo = nodo;
    Shell().strSeriale = c.strSeriale;
    StatoCodec().intNodo = qint16(nodo);
    StatoCodec().intSeriale = qint16(linea);
    return c;
}

void Imposta_Indirizzo(int indirizzo)
{
    Sessione().strParComando1 = Byte1(indirizzo);
    StatoSequenza().strParComandoSalv = Sessione().strParComando1;
}

// The bus lines that have rows of `Nodo_IO` with a node between `da` and `a`, in line order.
std::vector<int> Linee_Nodi(int da, int a)
{
    Database db(Percorso_Impianto(Selezione().strCodiceImp), platform::db::OpenMode::ReadOnly);
    auto rs = db.openRecordset(
        QStringLiteral("SELECT DISTINCT Seriale FROM Nodo_IO WHERE Nodo >= ? AND Nodo <= ? AND Seriale <> 0 ORDER BY Seriale"),
        {da, a});
    std::vector<int> linee;
    for (; !rs.eof(); rs.moveNext()) {
        const int linea = int(rs.integer(QStringLiteral("Seriale")));
        if (linea < 1 || linea > 3)
            throw platform::PlatformError(9, QStringLiteral("Nodo_IO names bus line %1").arg(linea));
        linee.push_back(linea);
    }
    return linee;
}

// Inputs and outputs of a bus node, from its own `Nodo_IO` row.
std::pair<int, int> Dimensioni_Nodo(int linea, int nodo)
{
    Database db(Percorso_Impianto(Selezione().strCodiceImp), platform::db::OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
    // Without the row there are no counts to build the node's payloads from, so the download ends
    // here as a logged failure.
    if (rs.eof())
        throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                      QStringLiteral("No Nodo_IO row for line %1 node %2").arg(linea).arg(nodo));
    return {int(rs.integer(QStringLiteral("Num_Ingressi"))), int(rs.integer(QStringLiteral("Num_Uscite")))};
}

void Applica_NodoIO(const RisultatoNodoIO& r, ContestoCodec& c)
{
    // Has to run after the reply was accepted and before the node's inputs and outputs are parsed,
    // because the context handed to those parsers carries the counts set here. The central unit's
    // version is replaced only when the result brings one; otherwise the known one stays.
    c.intNumIngressi = r.intNumIngressi;
    c.intNumUscite = r.intNumUscite;
    StatoArchivi().intNumIngressi = qint16(r.intNumIngressi);
    StatoCodec().intNumUscite = qint16(r.intNumUscite);
    if (r.intVersioneCentrale) StatoArchivi().intVersioneCentrale = qint16(*r.intVersioneCentrale);
}

// Only version 0 gives 22; any other value, a negative one included, gives 30. Upload and download
// both take the width from here, so that parser and builder agree on it.
int Larghezza_Telefoni() { return StatoArchivi().intVersioneCentrale == 0 ? 22 : 30; }

// Both lists are indexed by bus line, 1 to 3. Their entries are read from index 0 up to the line's
// count in `aNumConc` or `aNumTast`.
const std::array<qint16, 17>& Lista_Conc(int linea) { return NodiDorvo().aConcSer[std::size_t(linea)]; }
const std::array<qint16, 9>& Lista_Tast(int linea) { return NodiDorvo().aTastSer[std::size_t(linea)]; }

QString Caption_Nodo(int id, int linea, int nodo)
{
    return T(id) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea) + Nodo2(nodo);
}

}  // namespace

// Reads the ten blocks in a fixed order and leaves at the first one that fails. A run that reaches
// its end advances the progress 22 times whatever the number of bus nodes, because the loops over
// lines and nodes advance once after the loop and not inside it.
bool Proc_CaricaTotDorvo(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    auto& s = Sessione();
    const Corsa k(p, Descrittore_Famiglia(famDorvo).tick, st.booFallitoCaricoTot);
    // Polling stops before the first request, so that status requests do not mix with the
    // transfer.
    Ferma_PollStato();
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotDorvo"), [&] {
        // 1. sectors
        k.caption(T(552) + QStringLiteral(" 1-12"));
        QByteArray r = k.richiedi(QStringLiteral("UP_SETTORI_01_12"));
        k.tick();
        if (!Carico_Riuscito(r)) k.fallisci();
        // The first byte of the reply is the number of sectors, with 0 for an empty reply. On a
        // Dorvmaxim a first byte of 20 leads to the second request, while 12 does not; on other
        // models the second block is not asked for.
        StatoCodec().intSettoriTrasf = r.isEmpty() ? 0 : qint16(static_cast<unsigned char>(r.at(0)));
        if (Maxim() && StatoCodec().intSettoriTrasf > 12) {
            k.caption(T(552) + QStringLiteral(" 13-24"));
            st.strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_13_24"));
            r += st.strRispCarico2;
        }
        k.tick();
        {
            // The parser gets the two replies joined into one array, so the second must be
            // appended before this call. The maximum number of sectors is taken over only from an
            // accepted reply.
            const RisultatoSettori rs = UpSettori(Contesto_Corrente(), r);
            if (rs.ok) StatoArchivi().intMaxSettori = qint16(rs.intSettoriTrasf);
            k.verifica(rs);
        }
        k.tick();
        k.fine_passo(2);

        // 2. communicator
        k.caption(Leggi_Dizionario(350));
        r = k.richiedi(QStringLiteral("UP_MODEM"));
        k.tick();
        if (!Carico_Riuscito(r)) k.fallisci();
        k.verifica(Comunicatore().UpModemDorvo(r));
        k.tick();
        k.fine_passo(2);

        // 3. telephone numbers
        k.caption(T(193));
        r = k.richiedi(QStringLiteral("UP_NUM_TEL"));
        k.tick();
        if (!Carico_Riuscito(r)) k.fallisci();
        k.verifica(Comunicatore().UpTelefDorvo(r, Larghezza_Telefoni()));
        k.tick();
        k.fine_passo(2);

        // 4. central unit
        {
            ContestoCodec c = Contesto_Nodo(0, 0);
            s.strParComando1 = Byte1(0);
            k.caption(T(35));
            r = k.richiedi(QStringLiteral("UP_NODO_IO"));
            k.tick();
            if (!Carico_Riuscito(r)) k.fallisci();
            const RisultatoNodoIO n = UpNodoIO(c, r);
            k.tick();
            k.verifica(n);
            Applica_NodoIO(n, c);
            Attendi_Secondi(1);
            // The parameter is set again before each request of this block, so that the request
            // goes to the central unit whatever the transfer before it left there.
            s.strParComando1 = Byte1(0);
            k.caption(T(186));
            const QByteArray zone = k.richiedi(QStringLiteral("UP_ZONEGLO"));
            k.tick();
            Attendi_Secondi(1);
            s.strParComando1 = Byte1(0);
            k.caption(T(187));
            st.strRispCarico2 = k.richiedi(QStringLiteral("UP_USCITEDORVO"));
            k.tick();
            // Both replies are in hand before either is parsed: when the outputs cannot be read,
            // the inputs are not parsed either. The bus nodes below follow the same rule.
            if (!Carico_Riuscito(zone) || !Carico_Riuscito(st.strRispCarico2)) k.fallisci();
            k.verifica(UpIngressi(c, zone));
            k.tick();
            k.verifica(UpOutput(c, st.strRispCarico2));
            k.tick();
        }
        k.fine_passo(2);

        // 5. nodes 0 to 15 of the bus lines
        for (int linea : Linee_Nodi(0, 15)) {
            // The database says which lines have nodes in this range, and `NodiDorvo()` says which
            // nodes they are. Its lists must already be those of the selected installation: a line
            // whose count is 0 is passed over without a request.
            for (int i = 0; i < NodiDorvo().aNumConc[std::size_t(linea)]; ++i) {
                const int nodo = Lista_Conc(linea)[std::size_t(i)];
                ContestoCodec c = Contesto_Nodo(linea, nodo);
                Imposta_Indirizzo(linea * 16 + nodo);
                k.caption(Caption_Nodo(35, linea, nodo));
                r = k.richiedi_o_fallisci(QStringLiteral("UP_NODO_IO"));
                const RisultatoNodoIO n = UpNodoIO(c, r);
                k.verifica(n);
                Applica_NodoIO(n, c);
                Attendi_Secondi(2);
                // The node's address comes back from the copy saved by `Imposta_Indirizzo`, so
                // that zones and outputs are asked of the same node as the block before.
                s.strParComando1 = st.strParComandoSalv;
                k.caption(Caption_Nodo(82, linea, nodo));
                const QByteArray zone = k.richiedi(QStringLiteral("UP_ZONEGLO"));
                Attendi_Secondi(2);
                s.strParComando1 = st.strParComandoSalv;
                k.caption(Caption_Nodo(87, linea, nodo));
                st.strRispCarico2 = k.richiedi(QStringLiteral("UP_USCITEDORVO"));
                if (!Carico_Riuscito(zone) || !Carico_Riuscito(st.strRispCarico2)) k.fallisci();
                k.verifica(UpIngressi(c, zone));
                k.verifica(UpOutput(c, st.strRispCarico2));
                Attendi_Secondi(2);
            }
        }
        k.tick();
        // The codes are read again only when this was asked for, and the request is used up, so
        // the next total upload skips them unless it is made anew.
        if (Shell().booRileggiCodiciZona) {
            // A failed re-read marks the run failed, but the other blocks are still read.
            Comunicatore().Carica_Codici_CESA(st.booFallitoCaricoTot);
            Shell().booRileggiCodiciZona = false;
        }
        k.fine_passo(2);

        // 6. keypads
        for (int linea : Linee_Nodi(16, 23)) {
            for (int i = 0; i < NodiDorvo().aNumTast[std::size_t(linea)]; ++i) {
                const int nodo = Lista_Tast(linea)[std::size_t(i)];
                const ContestoCodec c = Contesto_Nodo(linea, nodo);
                // Line and node travel here as two separate parameters and not as one address, and
                // the node keeps its bus number, 16 to 23. Only the caption subtracts 16.
                s.strParComando1 = Byte1(linea);
                s.strParComando2 = Byte1(nodo);
                k.caption(Caption_Nodo(554, linea, nodo - 16));
                r = k.richiedi_o_fallisci(QStringLiteral("UP_TASTIERA"));
                k.verifica(UpTastiere(c, r));
                Attendi_Secondi(1);
            }
        }
        // The second parameter is used by the keypads alone; left in place, it would still be set
        // for the commands that follow.
        s.strParComando2.clear();
        k.tick();
        k.fine_passo(2);

        // 7. inserters, 8. partialisers
        const auto perLinea = [&](int da, int a, int testo, const QString& comando,
                                  RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&)) {
            for (int linea : Linee_Nodi(da, a)) {
                const ContestoCodec c = Contesto_Nodo(linea, 0);
                s.strParComando1 = Byte1(linea);
                k.caption(T(testo) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea));
                r = k.richiedi_o_fallisci(comando);
                k.verifica(parser(c, r));
                Attendi_Secondi(1);
            }
            k.tick();
            k.fine_passo(2);
        };
        // The node number tells the kind of device on the bus: 0 to 15 for the nodes of step 5, 16
        // to 23 for keypads, then 24 to 31 and 32 to 35 here.
        perLinea(24, 31, 190, QStringLiteral("UP_NODO_INSE"), &UpInseritori);
        perLinea(32, 35, 555, QStringLiteral("UP_NODO_PARZ"), &UpParzializzatori);

        // 9. times and cycles
        k.caption(Leggi_Dizionario(626));
        r = k.richiedi(QStringLiteral("UP_TEMPICICLI"));
        k.tick();
        if (!Carico_Riuscito(r)) k.fallisci();
        k.verifica(UpTempiCicli(Contesto_Corrente(), r));
        k.tick();
        k.fine_passo(2);

        // 10. AND groups
        k.caption(T(607) + QStringLiteral(" 1-32"));
        r = k.richiedi(QStringLiteral("UP_GRUPPO_32"));
        k.tick();
        if (!Carico_Riuscito(r)) k.fallisci();
        // Unlike the sectors, the second block does not depend on a count: a Dorvmaxim is always
        // asked for both halves, and the parser gets them joined.
        if (Maxim()) {
            k.caption(T(607) + QStringLiteral(" 33-64"));
            st.strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_GRUPPO_64"));
            r += st.strRispCarico2;
        }
        k.tick();
        k.verifica(UpZoneAnd(Contesto_Corrente(), r));
        k.tick();
        k.fine_passo(2);
    });
    // Reached after a failed run too, since `esegui` returns in both cases. Polling starts again
    // only for line type 0.
    if (Setup().intTipoLinea == 0) Arma_PollStato();
    return st.booFallitoCaricoTot;
}

// Sends the same ten blocks in the same order as the upload, and also advances the progress 22
// times when it reaches its end. Blocks sent before a failure are not taken back, so a failed run
// can leave the central unit with part of the new programming.
bool Proc_ScaricaTotDorvo(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    auto& s = Sessione();
    const Corsa k(p, Descrittore_Famiglia(famDorvo).tick, st.booFallitoScaricoTot);
    Ferma_PollStato();
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotDorvo"), [&] {
        // 1. sectors
        StatoCodec().intPrimoSettore = 1;
        k.caption(T(552) + QStringLiteral(" 1-12"));
        ContestoCodec c = Contesto_Corrente();
        ScaricoSettori ds = DownSettori(c);
        k.payload(ds);
        // The builder decides how many sectors there are to send. With 12 the first block is
        // enough; from 13 on a Dorvmaxim gets the second one too.
        StatoCodec().intSettoriTrasf = qint16(ds.intSettoriTrasf);
        k.tick();
        k.invia(QStringLiteral("DN_SETTORI_01_12"));
        k.tick();
        if (Maxim() && ds.intSettoriTrasf > 12) {
            StatoCodec().intPrimoSettore = 13;
            // `c` is a copy taken earlier, so changing the shared state alone would build sectors
            // 1 to 12 again.
            c.intPrimoSettore = 13;
            k.caption(T(552) + QStringLiteral(" 13-24"));
            k.payload(DownSettori(c));
            k.invia(QStringLiteral("DN_SETTORI_13_24"));
        }
        k.tick();
        k.fine_passo(1);

        // 2. communicator
        k.caption(Leggi_Dizionario(350));
        k.payload(Comunicatore().DownModemDorvo());
        k.tick();
        k.invia(QStringLiteral("DN_MODEM"));
        k.tick();
        k.fine_passo(1);

        // 3. telephone numbers
        k.caption(T(193));
        k.payload(Comunicatore().DownTelDorvo(Larghezza_Telefoni()));
        k.tick();
        k.invia(QStringLiteral("DN_NUM_TEL"));
        k.tick();
        k.fine_passo(1);

        // 4. central unit: always 8 inputs and 11 outputs
        {
            ContestoCodec cu = Contesto_Nodo(0, 0);
            cu.intNumIngressi = 8;
            cu.intNumUscite = 11;
            Imposta_Indirizzo(0);
            k.caption(T(186));
            k.payload(DownIngressi(cu));
            k.tick();
            k.invia(QStringLiteral("DN_ZONEGLO"));
            k.tick();
            k.caption(T(187));
            k.payload(DownOutput(cu));
            k.tick();
            // Set after the payload is built and right before the sending, so that the outputs go
            // to the same address as the inputs.
            s.strParComando1 = st.strParComandoSalv;
            k.invia(QStringLiteral("DN_USCITEDORVO"));
            k.tick();
        }
        k.fine_passo(1);

        // 5. bus nodes, sized by their own Nodo_IO rows
        k.tick();
        for (int linea : Linee_Nodi(0, 15)) {
            for (int i = 0; i < NodiDorvo().aNumConc[std::size_t(linea)]; ++i) {
                const int nodo = Lista_Conc(linea)[std::size_t(i)];
                ContestoCodec cn = Contesto_Nodo(linea, nodo);
                const auto [ingressi, uscite] = Dimensioni_Nodo(linea, nodo);
                cn.intNumIngressi = ingressi;
                cn.intNumUscite = uscite;
                Imposta_Indirizzo(linea * 16 + nodo);
                k.caption(Caption_Nodo(82, linea, nodo));
                // Inputs are built and sent before the outputs are built, so a failure in the
                // second half leaves the node with its new inputs and its old outputs.
                k.payload(DownIngressi(cn));
                k.invia(QStringLiteral("DN_ZONEGLO"));
                k.caption(Caption_Nodo(87, linea, nodo));
                k.payload(DownOutput(cn));
                s.strParComando1 = st.strParComandoSalv;
                k.invia(QStringLiteral("DN_USCITEDORVO"));
            }
        }
        k.tick();
        s.strParComando1.clear();
        Comunicatore().Scarica_Codici_CESA(st.booFallitoScaricoTot);
        // The function reports only through the flag and does not throw, so the failure has to be
        // turned into the end of the run here. In the upload the same kind of failure lets the
        // other blocks go on.
        if (st.booFallitoScaricoTot) k.fallisci();
        k.tick();
        k.fine_passo(1);

        // 6. keypads: line and node travel at the head of the payload
        s.strParComando1.clear();
        for (int linea : Linee_Nodi(16, 23)) {
            for (int i = 0; i < NodiDorvo().aNumTast[std::size_t(linea)]; ++i) {
                const int nodo = Lista_Tast(linea)[std::size_t(i)];
                const ContestoCodec ct = Contesto_Nodo(linea, nodo);
                k.caption(Caption_Nodo(554, linea, nodo - 16));
                k.payload(DownTastiere(ct));
                // Cleared for each keypad, because the address is already in the payload and the
                // command must go out without a parameter.
                s.strParComando1.clear();
                k.invia(QStringLiteral("DN_TASTIERA"));
            }
        }
        k.tick();
        k.fine_passo(1);

        // 7. inserters, 8. partialisers
        const auto perLinea = [&](int da, int a, int testo, const QString& comando,
                                  RisultatoScarico (*builder)(const ContestoCodec&)) {
            for (int linea : Linee_Nodi(da, a)) {
                const ContestoCodec cl = Contesto_Nodo(linea, 0);
                k.caption(T(testo) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea));
                k.payload(builder(cl));
                // The parameter is emptied here as for the keypads; the line reaches the builder
                // through the context.
                s.strParComando1.clear();
                k.invia(comando);
            }
            k.tick();
            k.fine_passo(1);
        };
        perLinea(24, 31, 190, QStringLiteral("DN_NODO_INSE"), &DownInseritori);
        perLinea(32, 35, 555, QStringLiteral("DN_NODO_PARZ"), &DownParzializzatori);

        // 9. times and cycles
        k.caption(Leggi_Dizionario(626));
        k.payload(DownTempiCicli(Contesto_Corrente()));
        k.tick();
        k.invia(QStringLiteral("DN_TEMPICICLI"));
        k.tick();
        k.fine_passo(1);

        // 10. AND groups
        StatoCodec().intPrimoGruppo = 1;
        ContestoCodec cg = Contesto_Corrente();
        cg.intPrimoGruppo = 1;
        k.caption(T(607) + QStringLiteral(" 1-32"));
        k.payload(DownZoneAnd(cg));
        k.tick();
        k.invia(QStringLiteral("DN_GRUPPO_32"));
        k.tick();
        if (Maxim()) {
            StatoCodec().intPrimoGruppo = 33;
            // As with the sectors, the first group is set both in the shared state and in the
            // copy, so that the second payload starts at group 33.
            cg.intPrimoGruppo = 33;
            k.caption(T(607) + QStringLiteral(" 33-64"));
            k.payload(DownZoneAnd(cg));
            k.invia(QStringLiteral("DN_GRUPPO_64"));
        }
        k.tick();
        k.fine_passo(1);
    });
    // Same rule as after the upload: success and failure both arrive here.
    if (Setup().intTipoLinea == 0) Arma_PollStato();
    return st.booFallitoScaricoTot;
}

// ---- Kest

bool Proc_CaricaTotKest(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    const Corsa k(p, Descrittore_Famiglia(famKest).tick, st.booFallitoCaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotKest"), [&] {
        // The blocks are held as data, so that one loop gives them all the same order of request,
        // advance, check and parser. The communicator's functions are copied from the table when
        // the run starts; replacing them during the run has no effect on it.
        struct Passo { int testo; const char* comando; std::function<RisultatoCarico(const QByteArray&)> parser; };
        const Passo passi[] = {
            {100, "UP_KEST", [](const QByteArray& r) { return RisultatoCarico(UpCentrale(Contesto_Corrente(), r)); }},
            {350, "UP_MODEM", Comunicatore().UpModem},
            {193, "UP_NUM_TEL", Comunicatore().UpTelefoni},
        };
        for (int i = 0; i < 3; ++i) {
            const Passo& ps = passi[i];
            // The central-unit block is the installer's: other operators skip it, ticks included.
            const bool esegui = i > 0 || Operatori().booInstallatore;
            QByteArray r;
            if (esegui) {
                k.caption(Leggi_Dizionario(ps.testo));
                r = k.richiedi(QLatin1String(ps.comando));
            }
            // The two advances stand outside the condition, so a run that skips the first block
            // also makes six of them and its progress ends at the same point.
            k.tick();
            if (esegui) {
                // The test belongs inside the condition: a skipped block has an empty `r` that
                // came from no request and must not be judged as a reply.
                if (!Carico_Riuscito(r)) k.fallisci();
                k.verifica(ps.parser(r));
            }
            k.tick();
            // This runs for a skipped block as well, so text 502 and the two-second pause still
            // come before the communicator's request.
            k.fine_passo(2);
        }
    });
    return st.booFallitoCaricoTot;
}

bool Proc_ScaricaTotKest(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    const Corsa k(p, Descrittore_Famiglia(famKest).tick, st.booFallitoScaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotKest"), [&] {
        struct Passo { int testo; const char* comando; std::function<RisultatoScarico()> builder; };
        const Passo passi[] = {
            {100, "DN_KEST", [] { return DownCentrale(Contesto_Corrente()); }},
            {350, "DN_MODEM", Comunicatore().DownModem},
            {193, "DN_NUM_TEL", Comunicatore().DownTel},
        };
        for (const Passo& ps : passi) {
            k.caption(Leggi_Dizionario(ps.testo));
            // Each payload is built only when its turn comes, so a block that cannot be built ends
            // the run before its command is sent, but after the earlier blocks have gone out.
            k.payload(ps.builder());
            k.tick();
            k.invia(QLatin1String(ps.comando));
            k.tick();
            // `invia` has already ended the run for any result but "OK_MATE", so the message
            // follows directly. The eight seconds are waited after each block, the last one
            // included.
            k.messaggio(Leggi_Dizionario(502));
            Attendi_Secondi(8);
        }
    });
    return st.booFallitoScaricoTot;
}

// ---- Lirnu and Tuvio

namespace {

// `indirizzo` is the board as the codecs know it, `parametro` the number sent as the command's
// byte: zone board "A" goes with 10 and "B" with 11, while expansion 3 is "3" and 3.
struct Scheda {
    QString indirizzo;
    int parametro;
    QString descrizione;
};

std::vector<Scheda> Schede_Zone()
{
    // The order is expansions, then A, then B, each only when it is marked present. Expansion
    // numbers must stay below 10, because 10 and 11 belong to A and B and the upload tells the
    // expansions by that limit.
    const auto& a = StatoArchivi();
    std::vector<Scheda> out;
    if (a.booPresenzaEsp)
        for (int k = 1; k <= a.intNumEspansioni; ++k)
            out.push_back({QString::number(k), k, T(82) + ' ' + T(735) + ' ' + QString::number(k)});
    if (a.booPresenzaA) out.push_back({QStringLiteral("A"), 10, T(82) + ' ' + T(735) + ' ' + T(190)});
    if (a.booPresenzaB) out.push_back({QStringLiteral("B"), 11, T(82) + ' ' + T(735) + ' ' + T(554)});
    return out;
}

std::vector<Scheda> Schede_Uscite()
{
    std::vector<Scheda> out;
    // Without the output expansion the list is empty and only the central unit's outputs are
    // transferred. With it, a Tuvio has four boards, numbered 1 to 4, and the other models have
    // one.
    if (!StatoArchivi().booPresenzaAEsp) return out;
    if (Tuvio())
        for (int k = 1; k <= 4; ++k) out.push_back({QString::number(k), k, T(188) + ' ' + QString::number(k)});
    else
        out.push_back({QStringLiteral("1"), 1, T(188)});
    return out;
}

ContestoCodec Contesto_Scheda(const QString& indirizzo)
{
    // The address is written into the copy for the parser or builder and into the shared state, as
    // `Contesto_Nodo` does for a bus node.
    ContestoCodec c = Contesto_Corrente();
    c.strIndirizzoScheda = indirizzo;
    StatoCodec().strIndirizzoScheda = indirizzo;
    return c;
}

// Only 1 gives 12 digits; 0 and the negative "not set" both give 10. The upload and the download
// use the same length.
int Lunghezza_Telefono() { return StatoArchivi().intVersioneNota == 1 ? 12 : 10; }

}  // namespace

// Serves Lirnu and Tuvio, with the zone descriptions read for Tuvio alone. A complete run advances
// the progress 28 times whatever boards are present, because the requests for the extra boards do
// not advance it themselves.
bool Proc_CaricaTotLirnu(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    auto& s = Sessione();
    const Corsa k(p, Descrittore_Famiglia(famLirnu).tick, st.booFallitoCaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotLirnu"), [&] {
        const auto richiesta = [&](const Scheda& b, const QString& comando) {
            // The parameter must be in place before the request, since the engine is given only
            // the command's name and the board is told by this byte.
            s.strParComando1 = Byte1(b.parametro);
            k.caption(b.descrizione);
            return k.richiedi_o_fallisci(comando);
        };
        const auto zone = [&](const Scheda& b) {
            const QByteArray r = richiesta(b, QStringLiteral("UP_ZONEGLO"));
            // The first byte of the reply is dropped before parsing, here and for descriptions,
            // outputs and telephone numbers. The blocks of steps 4 to 7 hand their reply over
            // whole, so a parser cannot be moved from one group to the other without care for that
            // byte.
            k.verifica(UpIngrLirnu(Contesto_Scheda(b.indirizzo), r.mid(1)));
            if (Tuvio()) {
                const QByteArray d = richiesta(b, QStringLiteral("UP_ZONEDESC"));
                k.verifica(UpIngrDescLirnu(Contesto_Scheda(b.indirizzo), d.mid(1)));
            }
        };
        // 1. zones
        {
            const Scheda cu{QStringLiteral("0"), 0, T(186)};
            s.strParComando1 = Byte1(0);
            k.caption(cu.descrizione);
            const QByteArray r = k.richiedi(QStringLiteral("UP_ZONEGLO"));
            k.tick();
            if (!Carico_Riuscito(r)) k.fallisci();
            const RisultatoCarico rc = UpIngrLirnu(Contesto_Scheda(cu.indirizzo), r.mid(1));
            k.tick();
            k.verifica(rc);
            if (Tuvio()) {
                const QByteArray d = richiesta(cu, QStringLiteral("UP_ZONEDESC"));
                k.verifica(UpIngrDescLirnu(Contesto_Scheda(cu.indirizzo), d.mid(1)));
            }
            // The list is made after the central unit's reply has been parsed, so it follows the
            // presence flags as they stand at that moment.
            const auto schede = Schede_Zone();
            // A number below 10 means an expansion. The three groups have separate loops so that
            // each can be followed by one advance, which is made even when the group is empty.
            for (const Scheda& b : schede)
                if (b.parametro < 10) zone(b);
            k.tick();
            for (const Scheda& b : schede)
                if (b.indirizzo == QLatin1String("A")) zone(b);
            k.tick();
            for (const Scheda& b : schede)
                if (b.indirizzo == QLatin1String("B")) zone(b);
            k.tick();
        }
        k.fine_passo(1);
        // 2. outputs
        {
            s.strParComando1 = Byte1(0);
            k.caption(T(187));
            const QByteArray r = k.richiedi(QStringLiteral("UP_USCITEDORVO"));
            k.tick();
            if (!Carico_Riuscito(r)) k.fallisci();
            const RisultatoCarico rc = UpOutLirnu(Contesto_Scheda(QStringLiteral("0")), r.mid(1));
            k.tick();
            k.verifica(rc);
            // These boards use the same command as the central unit's outputs and differ only in
            // the parameter byte and in the address given to the parser.
            for (const Scheda& b : Schede_Uscite()) {
                const QByteArray ru = richiesta(b, QStringLiteral("UP_USCITEDORVO"));
                k.verifica(UpOutLirnu(Contesto_Scheda(b.indirizzo), ru.mid(1)));
            }
            k.tick();
        }
        k.fine_passo(1);
        // 3. telephone numbers
        for (int i = 0; i < 6; ++i) {
            // The six numbers are counted from 0 for the command and the parser, and from 1 in the
            // caption: the first request sends byte 0 and shows 1.
            s.strParComando1 = Byte1(i);
            k.caption(T(193) + ' ' + QString::number(i + 1));
            const QByteArray r = k.richiedi(QStringLiteral("UP_NUM_TELLIRNU"));
            k.tick();
            if (!Carico_Riuscito(r)) k.fallisci();
            const RisultatoCarico rc = Comunicatore().UpTelefLirnu(r.mid(1), i, Lunghezza_Telefono());
            k.tick();
            k.verifica(rc);
        }
        k.fine_passo(1);
        // 4. to 7.
        struct Blocco { int testo; bool trim; int parametro; const char* comando; std::function<RisultatoCarico(const QByteArray&)> parser; };
        const Blocco blocchi[] = {
            {350, false, -1, "UP_MODEM", Comunicatore().UpModemLirnu},
            {190, true, 0, "UP_NODO_INSE", [](const QByteArray& r) { return RisultatoCarico(UpInsLirnu(Contesto_Corrente(), r)); }},
            {189, true, -1, "UP_BUZZER", [](const QByteArray& r) { return RisultatoCarico(UpBuzzer(Contesto_Corrente(), r)); }},
            {626, false, -1, "UP_TEMPICICLI", [](const QByteArray& r) { return RisultatoCarico(UpTempiContegLirnu(Contesto_Corrente(), r)); }},
        };
        for (const Blocco& b : blocchi) {
            // -1 stands for "no parameter", because 0 is a real one, used by the inserters. The
            // emptying matters: after the sixth telephone number the field still holds byte 5,
            // which would otherwise go out with UP_MODEM.
            s.strParComando1 = b.parametro >= 0 ? Byte1(b.parametro) : QByteArray();
            k.caption(b.trim ? T(b.testo) : Leggi_Dizionario(b.testo));
            const QByteArray r = k.richiedi(QLatin1String(b.comando));
            k.tick();
            if (!Carico_Riuscito(r)) k.fallisci();
            const RisultatoCarico rc = b.parser(r);
            k.tick();
            k.verifica(rc);
            k.fine_passo(1);
        }
    });
    return st.booFallitoCaricoTot;
}

// Mirrors the upload's order, but here each extra board advances the progress too: 24 times
// without extra boards, and two more for each zone or output board present.
bool Proc_ScaricaTotLirnu(const PresentazioneSequenza& p)
{
    auto& st = StatoSequenza();
    auto& s = Sessione();
    const Corsa k(p, Descrittore_Famiglia(famLirnu).tick, st.booFallitoScaricoTot);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_ScaricaTotLirnu"), [&] {
        // `dati` is built by the caller before this runs, so a failed builder is noticed in
        // `payload`, with the board's caption already set and nothing sent. `ticks` is false for
        // the zone descriptions, which therefore add no advance.
        const auto scarica = [&](const Scheda& b, const QString& comando, const RisultatoScarico& dati, bool ticks) {
            k.caption(b.descrizione);
            k.payload(dati);
            if (ticks) k.tick();
            // Set right before the sending, so that the byte belongs to this board whatever the
            // building or the previous transfer left there.
            s.strParComando1 = Byte1(b.parametro);
            k.invia(comando);
            if (ticks) k.tick();
        };
        const auto zone = [&](const Scheda& b) {
            scarica(b, QStringLiteral("DN_ZONEGLO"), DownIngrLirnu(Contesto_Scheda(b.indirizzo)), true);
            // The descriptions are built only after the board's zones have been accepted, as a
            // failure in the call above leaves the run.
            if (Tuvio()) scarica(b, QStringLiteral("DN_ZONEDESC"), DownIngrDescLirnu(Contesto_Scheda(b.indirizzo)), false);
        };
        // 1. zones
        zone({QStringLiteral("0"), 0, T(186)});
        // One loop is enough here, since the advances are made per board and not per group as in
        // the upload.
        for (const Scheda& b : Schede_Zone()) zone(b);
        k.fine_passo(0);
        // 2. outputs
        const Scheda cu{QStringLiteral("0"), 0, T(187)};
        scarica(cu, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu(Contesto_Scheda(cu.indirizzo)), true);
        for (const Scheda& b : Schede_Uscite())
            scarica(b, QStringLiteral("DN_USCITEDORVO"), DownOutLirnu(Contesto_Scheda(b.indirizzo)), true);
        k.fine_passo(0);
        // 3. telephone numbers
        for (int i = 0; i < 6; ++i)
            scarica({QString(), i, T(193) + ' ' + QString::number(i + 1)}, QStringLiteral("DN_NUM_TELLIRNU"),
                    Comunicatore().DownTelLirnu(i, Lunghezza_Telefono()), true);
        k.fine_passo(0);
        // 4. to 7.
        struct Blocco { int testo; bool trim; int parametro; const char* comando; std::function<RisultatoScarico()> builder; };
        const Blocco blocchi[] = {
            {350, false, -1, "DN_MODEM", Comunicatore().DownModemLirnu},
            {190, true, 0, "DN_NODO_INSE", [] { return RisultatoScarico(DownInsLirnu(Contesto_Corrente())); }},
            {189, true, -1, "DN_BUZZER", [] { return RisultatoScarico(DownBuzzer(Contesto_Corrente())); }},
            {626, false, -1, "DN_TEMPICICLI", [] { return RisultatoScarico(DownTempiContegLirnu(Contesto_Corrente())); }},
        };
        for (const Blocco& b : blocchi) {
            k.caption(b.trim ? T(b.testo) : Leggi_Dizionario(b.testo));
            k.payload(b.builder());
            k.tick();
            // As in the upload, -1 empties the parameter left by the block before, while 0 is sent
            // as a byte.
            s.strParComando1 = b.parametro >= 0 ? Byte1(b.parametro) : QByteArray();
            k.invia(QLatin1String(b.comando));
            k.tick();
            // Ends each block inside the loop, so an error flag raised by one block stops the run
            // before the next payload is built.
            k.fine_passo(0);
        }
    });
    return st.booFallitoScaricoTot;
}
