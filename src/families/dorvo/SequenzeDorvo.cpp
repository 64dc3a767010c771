#include "families/dorvo/SequenzeDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "families/Famiglia.h"
#include "families/PassiComunicatore.h"
#include "families/dorvo/SequenzeCodiciDorvo.h"
#include "families/dorvo/codecs/IngressiDorvo.h"
#include "families/dorvo/codecs/InseritoriDorvo.h"
#include "families/dorvo/codecs/NodoIODorvo.h"
#include "families/dorvo/codecs/ParzializzatoriDorvo.h"
#include "families/dorvo/codecs/SettoriDorvo.h"
#include "families/dorvo/codecs/TastiereDorvo.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "families/dorvo/codecs/UsciteDorvo.h"
#include "families/dorvo/codecs/ZoneAndDorvo.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/TrasferimentoFinestra.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

#include <vector>

using platform::db::Database;

namespace {

using testo_dizionario::T;

constexpr int kTestoGiaNellaCentrale = 310;  // "Already in the panel: %1"
QByteArray Byte1(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
QString Nodo2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
bool Maxim(const ContestoCodec& c) { return c.strTipoCentrale == QLatin1String("Dorvmaxim"); }

// The run's context addressed to a bus node; the shared line and node follow it.
ContestoCodec Contesto_Nodo(const ContestoCodec& base, int linea, int nodo)
{
    ContestoCodec c = base;
    c.strSeriale = QString::number(linea);
    c.intNodo = nodo;
    Imposta_LineaBus(c.strSeriale);
    StatoCodec().intNodo = qint16(nodo);
    StatoCodec().intSeriale = qint16(linea);
    return c;
}

// The bus lines of installation `codice` that have rows of `Nodo_IO` with a node between `da` and `a`, in
// line order.
std::vector<int> Linee_Nodi(const QString& codice, int da, int a)
{
    Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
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

// Inputs and outputs of a bus node of installation `codice`, from its own `Nodo_IO` row.
std::pair<int, int> Dimensioni_Nodo(const QString& codice, int linea, int nodo)
{
    Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
    auto rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale = ? AND Nodo = ?"), {linea, nodo});
    if (rs.eof())
        throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                      QStringLiteral("No Nodo_IO row for line %1 node %2").arg(linea).arg(nodo));
    return {int(rs.integer(QStringLiteral("Num_Ingressi"))), int(rs.integer(QStringLiteral("Num_Uscite")))};
}

void Applica_NodoIO(StatoImpianto& stato, const RisultatoNodoIO& r, ContestoCodec& c)
{
    c.intNumIngressi = r.intNumIngressi;
    c.intNumUscite = r.intNumUscite;
    Condividi_NodoIO(stato, r);
}

int Larghezza_Telefoni(StatoImpianto& stato) { return StatoArchivi(stato).intVersioneCentrale == 0 ? 22 : 30; }


QString Caption_Nodo(int id, int linea, int nodo)
{
    return T(id) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea) + Nodo2(nodo);
}

// The node lists read again from the database of installation `codice`: a bus changed since the card was
// shown moves its nodes of now.
void Nodi_Correnti(const Corsa& k, const QString& codice)
{
    if (CatturaNodiDb(codice)) return;
    k.caption(T(574));
    k.fallisci();
}

}  // namespace

bool Proc_CaricaTotDorvo(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famDorvo).tick, st.booFallitoCaricoTot);
    Ferma_PollStato();
    // The node lists of the run's installation, in its object held for the run.
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(contesto.strCodiceImp);
    const NodiDorvoStato& nodi = NodiDorvo(*statoImp);
    k.esegui(QStringLiteral("FrmAnImpianto.Proc_CaricaTotDorvo"), [&] {
        Nodi_Correnti(k, contesto.strCodiceImp);
        // The run's context, each node's addressed from it.
        const ContestoCodec& base = contesto;
        // 1. sectors
        k.caption(T(552) + QStringLiteral(" 1-12"));
        const EsitoTrasferimento settori = k.richiedi(QStringLiteral("UP_SETTORI_01_12"));
        k.tick();
        if (!settori.fatto()) k.fallisci();
        QByteArray r = settori.risposta();
        StatoCodec().intSettoriTrasf = r.isEmpty() ? 0 : qint16(static_cast<unsigned char>(r.at(0)));
        if (Maxim(contesto) && StatoCodec().intSettoriTrasf > 12) {
            k.caption(T(552) + QStringLiteral(" 13-24"));
            st.strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_SETTORI_13_24"));
            r += st.strRispCarico2;
        }
        k.tick();
        {
            const RisultatoSettori rs = UpSettori(base, r);
            if (rs.ok) StatoArchivi(*statoImp).intMaxSettori = qint16(rs.intSettoriTrasf);
            k.verifica(rs);
        }
        k.tick();
        k.fine_passo(kPausaPassoDorvo);

        // 2. communicator, 3. telephone numbers
        const ContestoComm cc = Contesto_Comunicatore(base);
        const PassoCarico comunicatore[] = {
            {Leggi_Dizionario(350), QStringLiteral("UP_MODEM"),
             [&](const QByteArray& risposta) { return Comunicatore().UpModemDorvo(cc, risposta); }},
            {T(193), QStringLiteral("UP_NUM_TEL"),
             [&](const QByteArray& risposta) {
                 return Comunicatore().UpTelefDorvo(cc, risposta, Larghezza_Telefoni(*statoImp));
             }},
        };
        k.carica(comunicatore, kPausaPassoDorvo);

        // 4. central unit
        {
            ContestoCodec c = Contesto_Nodo(base, 0, 0);
            k.caption(T(35));
            const EsitoTrasferimento nodo = k.richiedi(QStringLiteral("UP_NODO_IO"), Byte1(0));
            k.tick();
            if (!nodo.fatto()) k.fallisci();
            r = nodo.risposta();
            const RisultatoNodoIO n = UpNodoIO(c, r);
            k.tick();
            k.verifica(n);
            Applica_NodoIO(*statoImp, n, c);
            Attendi_Secondi(kPausaCentraleDorvo);
            k.caption(T(186));
            const EsitoTrasferimento zone = k.richiedi(QStringLiteral("UP_ZONEGLO"), Byte1(0));
            k.tick();
            Attendi_Secondi(kPausaCentraleDorvo);
            k.caption(T(187));
            const EsitoTrasferimento uscite = k.richiedi(QStringLiteral("UP_USCITEDORVO"), Byte1(0));
            st.strRispCarico2 = uscite.testo();
            k.tick();
            if (!zone.fatto() || !uscite.fatto()) k.fallisci();
            k.verifica(UpIngressi(c, zone.risposta()));
            k.tick();
            k.verifica(UpOutput(c, st.strRispCarico2));
            k.tick();
        }
        k.fine_passo(kPausaPassoDorvo);

        // 5. nodes 0 to 15 of the bus lines
        for (int linea : Linee_Nodi(contesto.strCodiceImp, 0, 15)) {
            for (int i = 0; i < nodi.aNumConc[std::size_t(linea)]; ++i) {
                const int nodo = nodi.aConcSer[std::size_t(linea)][std::size_t(i)];
                ContestoCodec c = Contesto_Nodo(base, linea, nodo);
                const QByteArray indirizzo = Byte1(linea * 16 + nodo);  // for the node's three requests
                k.caption(Caption_Nodo(35, linea, nodo));
                r = k.richiedi_o_fallisci(QStringLiteral("UP_NODO_IO"), indirizzo);
                const RisultatoNodoIO n = UpNodoIO(c, r);
                k.verifica(n);
                Applica_NodoIO(*statoImp, n, c);
                Attendi_Secondi(kPausaNodoDorvo);
                k.caption(Caption_Nodo(82, linea, nodo));
                const EsitoTrasferimento zone = k.richiedi(QStringLiteral("UP_ZONEGLO"), indirizzo);
                Attendi_Secondi(kPausaNodoDorvo);
                k.caption(Caption_Nodo(87, linea, nodo));
                const EsitoTrasferimento uscite = k.richiedi(QStringLiteral("UP_USCITEDORVO"), indirizzo);
                st.strRispCarico2 = uscite.testo();
                if (!zone.fatto() || !uscite.fatto()) k.fallisci();
                k.verifica(UpIngressi(c, zone.risposta()));
                k.verifica(UpOutput(c, st.strRispCarico2));
                Attendi_Secondi(kPausaNodoDorvo);
            }
        }
        k.tick();
        if (Rileggi_CodiciZona()) {
            // A failed re-read marks the run failed, but the other blocks are still read.
            Comunicatore().Carica_Codici_CESA(Contesto_Comunicatore(base), st.booFallitoCaricoTot);
            Codici_ZonaRiletti();
        }
        k.fine_passo(kPausaPassoDorvo);

        // 6. keypads
        for (int linea : Linee_Nodi(contesto.strCodiceImp, 16, 23)) {
            for (int i = 0; i < nodi.aNumTast[std::size_t(linea)]; ++i) {
                const int nodo = nodi.aTastSer[std::size_t(linea)][std::size_t(i)];
                const ContestoCodec c = Contesto_Nodo(base, linea, nodo);
                k.caption(Caption_Nodo(554, linea, nodo - 16));
                r = k.richiedi_o_fallisci(QStringLiteral("UP_TASTIERA"), Byte1(linea), Byte1(nodo));
                k.verifica(UpTastiere(c, r));
                Attendi_Secondi(kPausaTastieraDorvo);
            }
        }
        k.tick();
        k.fine_passo(kPausaPassoDorvo);

        // 7. inserters, 8. partialisers
        const auto perLinea = [&](int da, int a, int testo, const QString& comando,
                                  RisultatoCarico (*parser)(const ContestoCodec&, const QByteArray&)) {
            for (int linea : Linee_Nodi(contesto.strCodiceImp, da, a)) {
                const ContestoCodec c = Contesto_Nodo(base, linea, 0);
                k.caption(T(testo) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea));
                r = k.richiedi_o_fallisci(comando, Byte1(linea));
                k.verifica(parser(c, r));
                Attendi_Secondi(kPausaLineaDorvo);
            }
            k.tick();
            k.fine_passo(kPausaPassoDorvo);
        };
        perLinea(24, 31, 190, QStringLiteral("UP_NODO_INSE"), &UpInseritori);
        perLinea(32, 35, 555, QStringLiteral("UP_NODO_PARZ"), &UpParzializzatori);

        // 9. times and cycles
        k.caption(Leggi_Dizionario(626));
        const EsitoTrasferimento tempi = k.richiedi(QStringLiteral("UP_TEMPICICLI"));
        k.tick();
        if (!tempi.fatto()) k.fallisci();
        r = tempi.risposta();
        k.verifica(UpTempiCicli(base, r));
        k.tick();
        k.fine_passo(kPausaPassoDorvo);

        // 10. AND groups
        k.caption(T(607) + QStringLiteral(" 1-32"));
        const EsitoTrasferimento gruppi = k.richiedi(QStringLiteral("UP_GRUPPO_32"));
        k.tick();
        if (!gruppi.fatto()) k.fallisci();
        r = gruppi.risposta();
        if (Maxim(contesto)) {
            k.caption(T(607) + QStringLiteral(" 33-64"));
            st.strRispCarico2 = k.richiedi_o_fallisci(QStringLiteral("UP_GRUPPO_64"));
            r += st.strRispCarico2;
        }
        k.tick();
        k.verifica(UpZoneAnd(base, r));
        k.tick();
        k.fine_passo(kPausaPassoDorvo);
    });
    if (Setup().intTipoLinea == 0) Arma_PollStato(contesto.strCodiceImp);
    return st.booFallitoCaricoTot;
}

bool Proc_ScaricaTotDorvo(const PresentazioneSequenza& p, const ContestoCodec& contesto)
{
    auto& st = StatoSequenza();
    const Corsa k(contesto.strCodiceImp, p, Descrittore_Famiglia(famDorvo).tick, st.booFallitoScaricoTot);
    Ferma_PollStato();
    // What the panel took, block by block: a run that stops on its way says the panel now holds these.
    QStringList presi;
    const auto preso = [&presi](const QString& cosa) {
        if (!presi.contains(cosa)) presi << cosa;
    };
    const QString kNome = QStringLiteral("FrmAnImpianto.Proc_ScaricaTotDorvo");
    const std::shared_ptr<StatoImpianto> statoImp = Stato_Impianto(contesto.strCodiceImp);
    const NodiDorvoStato& nodi = NodiDorvo(*statoImp);
    k.esegui(kNome, [&] {
        Nodi_Correnti(k, contesto.strCodiceImp);
        // The run's context, each node's addressed from it.
        ContestoCodec base = contesto;
        base.intPrimoSettore = 1;
        // The communicator's blocks go back as the panel gave them: one never uploaded is known before the
        // first step, and nothing is sent rather than sectors alone.
        const ContestoComm cc = Contesto_Comunicatore(base);
        k.caption(Leggi_Dizionario(350));
        const RisultatoScarico modem = Comunicatore().DownModemDorvo(cc);
        k.payload(modem);
        k.caption(T(193));
        const RisultatoScarico telefoni = Comunicatore().DownTelDorvo(cc, Larghezza_Telefoni(*statoImp));
        k.payload(telefoni);

        // 1. sectors
        StatoCodec().intPrimoSettore = 1;
        k.caption(T(552) + QStringLiteral(" 1-12"));
        ContestoCodec c = base;
        ScaricoSettori ds = DownSettori(c);
        k.payload(ds);
        StatoCodec().intSettoriTrasf = qint16(ds.intSettoriTrasf);
        k.tick();
        k.invia(QStringLiteral("DN_SETTORI_01_12"));
        preso(T(552));
        k.tick();
        if (Maxim(contesto) && ds.intSettoriTrasf > 12) {
            StatoCodec().intPrimoSettore = 13;
            c.intPrimoSettore = 13;
            k.caption(T(552) + QStringLiteral(" 13-24"));
            k.payload(DownSettori(c));
            k.invia(QStringLiteral("DN_SETTORI_13_24"));
        }
        k.tick();
        k.fine_passo(1);

        // 2. communicator, 3. telephone numbers
        const PassoScarico comunicatore[] = {
            {Leggi_Dizionario(350), QStringLiteral("DN_MODEM"), [&] { return modem; }, {},
             [&] {
                 preso(Leggi_Dizionario(350).trimmed());
                 return true;
             }},
            {T(193), QStringLiteral("DN_NUM_TEL"), [&] { return telefoni; }, {}, [&] {
                 preso(T(193));
                 return true;
             }},
        };
        k.scarica(comunicatore, 1);

        // 4. central unit: always 8 inputs and 11 outputs
        {
            ContestoCodec cu = Contesto_Nodo(base, 0, 0);
            cu.intNumIngressi = 8;
            cu.intNumUscite = 11;
            k.caption(T(186));
            k.payload(DownIngressi(cu));
            k.tick();
            k.invia(QStringLiteral("DN_ZONEGLO"), Byte1(0));
            preso(T(186));
            k.tick();
            k.caption(T(187));
            k.payload(DownOutput(cu));
            k.tick();
            k.invia(QStringLiteral("DN_USCITEDORVO"), Byte1(0));
            preso(T(187));
            k.tick();
        }
        k.fine_passo(1);

        // 5. bus nodes, sized by their own Nodo_IO rows
        k.tick();
        for (int linea : Linee_Nodi(contesto.strCodiceImp, 0, 15)) {
            for (int i = 0; i < nodi.aNumConc[std::size_t(linea)]; ++i) {
                const int nodo = nodi.aConcSer[std::size_t(linea)][std::size_t(i)];
                ContestoCodec cn = Contesto_Nodo(base, linea, nodo);
                const auto [ingressi, uscite] = Dimensioni_Nodo(contesto.strCodiceImp, linea, nodo);
                cn.intNumIngressi = ingressi;
                cn.intNumUscite = uscite;
                const QByteArray indirizzo = Byte1(linea * 16 + nodo);  // for the node's two downloads
                k.caption(Caption_Nodo(82, linea, nodo));
                k.payload(DownIngressi(cn));
                k.invia(QStringLiteral("DN_ZONEGLO"), indirizzo);
                preso(T(82));
                k.caption(Caption_Nodo(87, linea, nodo));
                k.payload(DownOutput(cn));
                k.invia(QStringLiteral("DN_USCITEDORVO"), indirizzo);
                preso(T(87));
            }
        }
        k.tick();
        const QString primaCodici = Sessione().strDescrTrasf;
        Comunicatore().Scarica_Codici_CESA(Contesto_Comunicatore(base), st.booFallitoScaricoTot);
        if (st.booFallitoScaricoTot) k.fallisci();
        if (Sessione().strDescrTrasf != primaCodici) preso(QStringLiteral("C200B ") + T(82));
        k.tick();
        k.fine_passo(1);

        // 6. keypads: line and node travel at the head of the payload
        for (int linea : Linee_Nodi(contesto.strCodiceImp, 16, 23)) {
            for (int i = 0; i < nodi.aNumTast[std::size_t(linea)]; ++i) {
                const int nodo = nodi.aTastSer[std::size_t(linea)][std::size_t(i)];
                const ContestoCodec ct = Contesto_Nodo(base, linea, nodo);
                k.caption(Caption_Nodo(554, linea, nodo - 16));
                k.payload(DownTastiere(ct));
                k.invia(QStringLiteral("DN_TASTIERA"));
                preso(T(554));
            }
        }
        k.tick();
        k.fine_passo(1);

        // 7. inserters, 8. partialisers
        const auto perLinea = [&](int da, int a, int testo, const QString& comando,
                                  RisultatoScarico (*builder)(const ContestoCodec&)) {
            for (int linea : Linee_Nodi(contesto.strCodiceImp, da, a)) {
                const ContestoCodec cl = Contesto_Nodo(base, linea, 0);
                k.caption(T(testo) + QLatin1Char(' ') + T(566) + QLatin1Char(' ') + QString::number(linea));
                k.payload(builder(cl));
                k.invia(comando);
                preso(T(testo));
            }
            k.tick();
            k.fine_passo(1);
        };
        perLinea(24, 31, 190, QStringLiteral("DN_NODO_INSE"), &DownInseritori);
        perLinea(32, 35, 555, QStringLiteral("DN_NODO_PARZ"), &DownParzializzatori);

        // 9. times and cycles
        k.caption(Leggi_Dizionario(626));
        k.payload(DownTempiCicli(base));
        k.tick();
        k.invia(QStringLiteral("DN_TEMPICICLI"));
        preso(Leggi_Dizionario(626).trimmed());
        k.tick();
        k.fine_passo(1);

        // 10. AND groups
        StatoCodec().intPrimoGruppo = 1;
        ContestoCodec cg = base;
        cg.intPrimoGruppo = 1;
        k.caption(T(607) + QStringLiteral(" 1-32"));
        k.payload(DownZoneAnd(cg));
        k.tick();
        k.invia(QStringLiteral("DN_GRUPPO_32"));
        preso(T(607));
        k.tick();
        if (Maxim(contesto)) {
            StatoCodec().intPrimoGruppo = 33;
            cg.intPrimoGruppo = 33;
            k.caption(T(607) + QStringLiteral(" 33-64"));
            k.payload(DownZoneAnd(cg));
            k.invia(QStringLiteral("DN_GRUPPO_64"));
        }
        k.tick();
        k.fine_passo(1);
    });
    if (st.booFallitoScaricoTot && !presi.isEmpty()) {
        // Why the step failed, then what the panel holds of this run.
        const QString tenuti = T(kTestoGiaNellaCentrale).arg(presi.join(QStringLiteral(", ")));
        Aggiungi_MotivoPasso(tenuti);
        Scrivi_LogErrore(kNome, 0, tenuti);
    }
    if (Setup().intTipoLinea == 0) Arma_PollStato(contesto.strCodiceImp);
    return st.booFallitoScaricoTot;
}
