/*
 * Moves one tab of the time programmer between a panel and the installation database, and brings
 * the window's model into step. The selection decides the requests: Carica_ProgOr asks for replies
 * and stores them, Scarica_ProgOr builds blocks from the database and sends them, and
 * Prendi_Caricato copies just the uploaded part into the model. Both transfers run on a Corsa that
 * steps the progress bar, and share the weight in StatoSequenza(): a successful download leaves it
 * at one half for the upload that reads back. Up_PO_Config and Leggi_GiornoCorrente make single
 * requests of their own, outside a Corsa.
 */
#include "families/dorvo/TrasferimentiProgOr.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/codecs/CodecProgOr.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "families/dorvo/windows/FinestraDorvo.h"
#include "link/Corsa.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/db/Database.h"
#include "programming/TestoDizionario.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QProgressBar>

#include <algorithm>

using codec::frame::Car;

namespace {

using testo_dizionario::T;
QByteArray b(int v) { return QByteArray(1, Car(v)); }

bool MaximTrasferimentiProgOr(const ProgrammaOrario& m) { return m.strTipoCentrale == QLatin1String("Dorvmaxim"); }

// The day types or days a tab's transfer runs over.
std::vector<int> tipologie(const SelezioneProgOr& s)
{
    // 99 expands to the day types 0 to 4; another value gives a list of just itself.
    if (s.intTipologiaSel != 99) return {s.intTipologiaSel};
    return {0, 1, 2, 3, 4};
}
std::vector<int> giorni(const SelezioneProgOr& s, const ProgrammaOrario& m)
{
    // Days count from 1: selection 0 with a budget of 4 gives 1, 2, 3, 4, and with a budget of 0
    // an empty list, so nothing is requested.
    if (s.intGiornoTempSel != 0) return {s.intGiornoTempSel};
    std::vector<int> out;
    for (int d = 1; d <= m.intNumMaxGiorni; ++d) out.push_back(d);
    return out;
}

QString captionTipologia(const SelezioneProgOr& s, const ProgrammaOrario& m, int t)
{
    return s.strTab + QLatin1Char(' ') + (t >= 0 && t < kNumTipologie ? Nome_Fisso16(m.aTipologie[t].Tipologia) : QString());
}

// A reply that names another entity or day: the operator is told, and the step fails.
void ecoErrata(const Corsa& corsa, bool correnteTab, EsitoProgOr& esito)
{
    Mostra_MsgBox(1, Leggi_Dizionario(527), T(correnteTab ? 744 : 743), T(745));
    // Set before fallisci, so the outcome is recorded however the run ends; Carica_ProgOr reads it
    // afterwards to tell a wrong echo from other failures.
    esito = EsitoProgOr::EcoErrata;
    corsa.fallisci();
}

struct Gruppo {
    GruppoProgOr kind;
    QString carico, scarico;
    // Number, counted from 1, of the first record in a frame: with 8 records to a frame, frame 0
    // starts at 1 and frame 2 at 17.
    int primo(int frame) const { return Record_Gruppo(kind) * frame + 1; }
};
Gruppo gruppo(int intTipoGruppo)
{
    switch (intTipoGruppo) {
    case 1: return {GruppoProgOr::Ronde, "UP_PO_GRUPPI_RONDA", "DN_PO_GRUPPI_RONDA"};
    case 2: return {GruppoProgOr::Tecno, "UP_PO_GRUPPI_TECNOLOGICO", "DN_PO_GRUPPI_TECNO"};
    case 3: return {GruppoProgOr::CoAccessi, "UP_PO_GRUPPI_CONTROLLO_ACC", "DN_PO_GRUPPI_CONTROLLO_ACC"};
    default: return {GruppoProgOr::Enti, "UP_PO_GRUPPI_ENTI", "DN_PO_GRUPPI_ENTI"};
    }
}

}  // namespace

int imposta_parametro(const SelezioneProgOr& s, const ProgrammaOrario& m)
{
    // These totals must match the ticks of both transfers, or the bar stops short or fills early.
    // A run ticks once at the start and once at the end, and a single request in between takes
    // two, which gives 4. All five day types give 1 + 5 x 2 + 1 = 12, and 6 temporary days give
    // 14. Exceptions tick once per entity, hence the count plus 2. On tab 1 each frame adds a tick
    // and one more follows the last frame.
    switch (s.tab) {
    case 1:
        if (s.intTipoGruppo == 2) return MaximTrasferimentiProgOr(m) ? 7 : 5;
        return MaximTrasferimentiProgOr(m) ? 5 : 4;
    case 3: return m.intNumEnti + 2;
    case 4: return s.intTipologiaSel == 99 ? 12 : 4;
    case 5: return s.intGiornoTempSel != 0 ? 4 : 2 * m.intNumMaxGiorni + 2;
    default: return 4;
    }
}

void BarraProgOr::Mostra(int passi)
{
    passi_ = passi;
    if (bar_) {
        bar_->setValue(0);
        bar_->setVisible(true);
    }
}

void BarraProgOr::controllo_progress()
{
    if (!bar_) return;
    bar_->setValue(Avanza_Progress(bar_->value(), bar_->maximum(), passi_, StatoSequenza().dblCoeffProgress));
}

void BarraProgOr::Nascondi()
{
    if (bar_) {
        bar_->setVisible(false);
        bar_->setValue(0);
    }
    // The weight is shared state, so it is reset even without a bar; otherwise a download with no
    // read-back would leave later steps at half size.
    StatoSequenza().dblCoeffProgress = 1.0;
}

PresentazioneSequenza BarraProgOr::Presentazione()
{
    // The step callback holds this object's address, so the object must outlive the run that uses
    // the presentation.
    return {[this](int) { controllo_progress(); }, [](const QString& t) { Scrivi_Messaggio(t); }};
}

void Prendi_Caricato(ProgrammaOrario& m, const ProgrammaOrario& letto, const SelezioneProgOr& s, int numEnti, int numGiorni)
{
    // Fits a list to the command budget of m: with a budget of 10, a list of 6 gains four empty
    // slots and one of 14 loses its last four. The lower bound of 0 keeps a negative budget from
    // turning into a huge size.
    const auto lista = [&m](const ComandiGiorno& l) {
        ComandiGiorno out = l;
        out.resize(size_t(std::max<int>(0, m.intNumMaxComando)), ComandoRec{kComandoVuoto, 0, 0, QString()});
        return out;
    };
    switch (s.tab) {
    case 0:
        // The entity count and the command and day budgets are not among the fields taken; m keeps
        // its own.
        m.aNumMeseOra = letto.aNumMeseOra;
        m.aMesiOra = letto.aMesiOra;
        m.intAbilOraL = letto.intAbilOraL;
        m.intSettimanaS = letto.intSettimanaS;
        m.intSettimanaL = letto.intSettimanaL;
        m.intAbilPasqua = letto.intAbilPasqua;
        m.aTipologie = letto.aTipologie;
        m.intNumTotTecno = letto.intNumTotTecno;
        m.intNumTecno = letto.intNumTecno;
        m.intNumTotRonde = letto.intNumTotRonde;
        m.intNumRonde = letto.intNumRonde;
        m.intNumCA = letto.intNumCA;
        m.intNumCoAccessi = letto.intNumCoAccessi;
        break;
    case 1:
        switch (s.intTipoGruppo) {
        case 0:
            // The names below are copied by index, so aSettimanaTipo in both models and aEccezioni
            // in m must be at least as long as the entity list taken here.
            m.aEnti = letto.aEnti;
            // The week types and exceptions carry their entity's name, as the load gives it.
            for (size_t k = 0; k < m.aEnti.size(); ++k) m.aSettimanaTipo[k].Nomina = m.aEccezioni[k].Nomina = letto.aSettimanaTipo[k].Nomina;
            break;
        case 1: m.aRonde = letto.aRonde; break;
        case 2: m.aTecno = letto.aTecno; break;
        case 3: m.aCoAccessi = letto.aCoAccessi; break;
        default: break;
        }
        break;
    case 2:
        // Only Dati is taken: the names belong to the entities of tab 1, where m may hold edits
        // not yet saved.
        for (size_t k = 0; k < m.aSettimanaTipo.size(); ++k) m.aSettimanaTipo[k].Dati = letto.aSettimanaTipo[k].Dati;
        break;
    case 3:
        for (int k = 0; k < numEnti && k < int(m.aEccezioni.size()); ++k) m.aEccezioni[size_t(k)].Dati = letto.aEccezioni[size_t(k)].Dati;
        break;
    case 4:
        // The first index is the entity number itself, so 0 or a number beyond either model leaves
        // m as it is.
        if (s.intEnteSel < 1 || size_t(s.intEnteSel) >= m.aComandi.size() || size_t(s.intEnteSel) >= letto.aComandi.size()) break;
        for (const int t : tipologie(s)) m.aComandi[size_t(s.intEnteSel)][size_t(t)] = lista(letto.aComandi[size_t(s.intEnteSel)][size_t(t)]);
        break;
    case 5: {
        // A throwaway model carries the uploaded day count into giorni, since the budget in m may
        // differ. With numGiorni 4 and no single day chosen, days 1 to 4 are taken.
        ProgrammaOrario conta;
        conta.intNumMaxGiorni = qint16(numGiorni);
        for (const int d : giorni(s, conta)) {
            if (size_t(d) >= m.aTemporanei.size() || size_t(d) >= letto.aTemporanei.size()) continue;
            m.aTemporanei[size_t(d)] = lista(letto.aTemporanei[size_t(d)]);
            m.aDateTemporanei[size_t(d)] = letto.aDateTemporanei[size_t(d)];
        }
        break;
    }
    case 6: m.aGiornoCorrente = lista(letto.aGiornoCorrente); break;
    default: break;
    }
}

EsitoProgOr Carica_ProgOr(const QString& codice, const SelezioneProgOr& s, const ProgrammaOrario& m,
                          const PresentazioneSequenza& p)
{
    bool fallito = false;
    const Corsa corsa(codice, p, imposta_parametro(s, m), fallito);
    // These tabs address one entity, so without it the call ends before the first tick and before
    // any request. The weight is reset here too, as a download may have left it at one half.
    if ((s.tab == 4 || s.tab == 6) && s.intEnteSel == 0) {
        StatoSequenza().dblCoeffProgress = 1.0;
        return EsitoProgOr::SenzaEnte;
    }
    const ContestoProgOr c{codice, m.strTipoCentrale, m.intNumEnti};
    EsitoProgOr esito = EsitoProgOr::Riuscito;
    const auto richiesta = [&](const QString& caption, const QByteArray& parametro, const QString& comando) {
        corsa.caption(caption);
        const QByteArray r = corsa.richiedi_o_fallisci(comando, parametro);
        corsa.tick();
        return r;
    };
    corsa.tick();
    corsa.esegui(QStringLiteral("FrmProgOr.MnuCarica_Click"), [&] {
        switch (s.tab) {
        case 0:
            corsa.verifica(UpVarie(c, richiesta(s.strTab, {}, QStringLiteral("UP_PO_VARIE"))));
            corsa.tick();
            break;
        case 1: {
            const Gruppo g = gruppo(s.intTipoGruppo);
            QByteArray tutto;
            for (int f = 0; f < Frame_Gruppo(g.kind, m.strTipoCentrale); ++f) {
                const QByteArray r = richiesta(s.strTab, b(g.primo(f)), g.carico);
                // Each entities frame after the first loses its leading byte, so the joined reply
                // keeps only one: two frames of 100 bytes give 199. The other groups are joined
                // unchanged.
                tutto += g.kind == GruppoProgOr::Enti && f > 0 ? r.mid(1) : r;
            }
            switch (g.kind) {
            case GruppoProgOr::Enti: corsa.verifica(UpEnti(c, tutto)); break;
            case GruppoProgOr::Ronde: corsa.verifica(UpRonda(c, tutto)); break;
            case GruppoProgOr::Tecno: corsa.verifica(UpTecnologico(c, tutto)); break;
            case GruppoProgOr::CoAccessi: corsa.verifica(UpControlloA(c, tutto)); break;
            }
            corsa.tick();
            break;
        }
        case 2:
            corsa.verifica(UpSetTipo(c, richiesta(s.strTab, {}, QStringLiteral("UP_PO_SETTIMANA_TIPO"))));
            corsa.tick();
            break;
        case 3: {
            QByteArray tutto;
            // The replies are joined and parsed once after the last entity, so each entity takes
            // one tick and not two as on tabs 4 and 5.
            for (int e = 1; e <= m.intNumEnti; ++e)
                tutto += richiesta(s.strTab + QLatin1Char(' ') + T(715) + QLatin1Char(' ') + QString::number(e), b(e),
                                   QStringLiteral("UP_PO_ECCEZIONI"));
            corsa.verifica(UpEccezioni(c, tutto));
            break;
        }
        case 4:
            for (const int t : tipologie(s)) {
                const QByteArray r = richiesta(captionTipologia(s, m, t), b(s.intEnteSel) + b(t) + b(1),
                                               QStringLiteral("UP_PO_ORARI_COMANDI"));
                // The reply is matched against the entity asked for, which is the first byte of
                // the parameter; on tab 5 the day number plays that part.
                if (!Eco_Valida(r, kEcoOrari, s.intEnteSel)) ecoErrata(corsa, false, esito);
                corsa.verifica(UpOrariComandi(c, s.intEnteSel, t, r));
                corsa.tick();
            }
            break;
        case 5:
            for (const int d : giorni(s, m)) {
                const QByteArray r = richiesta(s.strTab + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + QString::number(d),
                                               b(d) + b(1), QStringLiteral("UP_PO_GIORNI_STRAORDINARI"));
                if (!Eco_Valida(r, kEcoTemporaneo, d)) ecoErrata(corsa, false, esito);
                corsa.verifica(UpGiorniStraordinari(c, d, r));
                corsa.tick();
            }
            break;
        case 6: {
            const QByteArray r = richiesta(s.strTab, b(s.intEnteSel) + b(1), QStringLiteral("UP_PO_GIORNO_CORRENTE"));
            if (!Eco_Valida(r, kEcoCorrente, s.intEnteSel)) ecoErrata(corsa, true, esito);
            corsa.verifica(UpGiornoCorrente(c, s.intEnteSel, r));
            corsa.tick();
            break;
        }
        default: corsa.fallisci();
        }
    });
    // The closing tick belongs to a successful run; a failed one leaves the bar where it stopped.
    if (!fallito) corsa.tick();
    StatoSequenza().dblCoeffProgress = 1.0;
    if (fallito) return esito == EsitoProgOr::EcoErrata ? esito : EsitoProgOr::Fallito;
    return EsitoProgOr::Riuscito;
}

EsitoProgOr Scarica_ProgOr(const QString& codice, const SelezioneProgOr& s, const ProgrammaOrario& m,
                           const PresentazioneSequenza& p)
{
    bool fallito = false;
    const Corsa corsa(codice, p, imposta_parametro(s, m), fallito);
    if ((s.tab == 4 || s.tab == 6) && s.intEnteSel == 0) return EsitoProgOr::SenzaEnte;
    // Set before the first tick, so the whole download runs at half weight; a missing entity has
    // already returned and leaves the weight alone.
    StatoSequenza().dblCoeffProgress = 0.5;
    const ContestoProgOr c{codice, m.strTipoCentrale, m.intNumEnti};
    // One block: its payload built (a failed builder sends nothing), then sent with its parameter.
    const auto blocco = [&](const QString& caption, const RisultatoScarico& dati, const QByteArray& parametro,
                            const QString& comando, bool tickDopoPayload) {
        corsa.caption(caption);
        corsa.payload(dati);
        // Exceptions pass false and so take one tick per entity, as imposta_parametro counts them;
        // the other tabs also step once the payload is built.
        if (tickDopoPayload) corsa.tick();
        corsa.invia(comando, parametro);
    };
    corsa.tick();
    corsa.esegui(QStringLiteral("FrmProgOr.MnuScarica_Click"), [&] {
        switch (s.tab) {
        case 0:
            blocco(s.strTab, DownVarie(c), {}, QStringLiteral("DN_PO_VARIE"), true);
            corsa.tick();
            break;
        case 1: {
            const Gruppo g = gruppo(s.intTipoGruppo);
            // The builders take an offset from 0, the parameter a record number from 1: with 8
            // records to a frame, frame 1 is built from offset 8 and sent with 9. Entities and
            // rounds go without a parameter.
            const int per = Record_Gruppo(g.kind);
            for (int f = 0; f < Frame_Gruppo(g.kind, m.strTipoCentrale); ++f) {
                RisultatoScarico dati;
                QByteArray parametro;
                switch (g.kind) {
                case GruppoProgOr::Enti: dati = DownEnti(c, per * f); break;
                case GruppoProgOr::Ronde: dati = DownRonda(c, per * f); break;
                case GruppoProgOr::Tecno: dati = DownTecno(c, per * f), parametro = b(g.primo(f)); break;
                case GruppoProgOr::CoAccessi: dati = DownContAcc(c, per * f), parametro = b(g.primo(f)); break;
                }
                blocco(s.strTab, dati, parametro, g.scarico, true);
            }
            corsa.tick();
            break;
        }
        case 2:
            blocco(s.strTab, DownSetTipo(c), {}, QStringLiteral("DN_PO_SETTIMANA_TIPO"), true);
            corsa.tick();
            break;
        case 3:
            for (int e = 1; e <= m.intNumEnti; ++e) {
                blocco(s.strTab + QLatin1Char(' ') + T(715) + QLatin1Char(' ') + QString::number(e), DownEccezioni(c, e),
                       {}, QStringLiteral("DN_PO_ECCEZIONI"), false);
                corsa.tick();
            }
            break;
        case 4:
            for (const int t : tipologie(s)) {
                blocco(captionTipologia(s, m, t), DownOrariComandi(c, s.intEnteSel, t), {},
                       QStringLiteral("DN_PO_ORARI_COMANDI"), true);
                corsa.tick();
            }
            break;
        case 5:
            for (const int d : giorni(s, m)) {
                blocco(s.strTab + QLatin1Char(' ') + T(36) + QLatin1Char(' ') + QString::number(d),
                       DownGiornoTemporaneo(c, d), {}, QStringLiteral("DN_PO_GIORNI_STRAORDINARI"), true);
                corsa.tick();
            }
            break;
        case 6:
            blocco(s.strTab, DownGiornoCorrente(c, s.intEnteSel), {}, QStringLiteral("DN_PO_GIORNO_CORRENTE"), true);
            corsa.tick();
            break;
        default: corsa.fallisci();
        }
    });
    if (fallito) {
        // After a failure there is no read-back to fill the other half, so full weight returns at
        // once.
        StatoSequenza().dblCoeffProgress = 1.0;
        return EsitoProgOr::Fallito;
    }
    corsa.tick();  // the read-back that follows keeps the half weight and fills the other half
    return EsitoProgOr::Riuscito;
}

EsitoConfig Up_PO_Config(QWidget* finestra, const QString& codice, ProgrammaOrario& m, bool& booConfigRifiutata,
                         const std::function<bool()>& salva)
{
    const auto& sess = Sessione();
    // The panel in session must belong to the window's installation, or its counts would be
    // compared with another installation's database.
    if (sess.strCodiceImpConn != codice) return EsitoConfig::AltroImpianto;
    // Cleared before asking, so the verdict of an earlier check does not outlast this one; an
    // unusable reply, an unreadable database or a refusal at the first question sets it again.
    booConfigRifiutata = false;
    Imposta_DescrTrasf(T(746));
    // The lambda bounds the life of occupato, so the window's transfer frame ends before a message
    // box or question opens.
    const EsitoTrasferimento esito = [&] {
        TrasferimentoFinestra occupato(finestra);
        EsitoTrasferimento carico = Carica_Comando(codice, QStringLiteral("UP_PO_CONFIGURAZIONE"), 35, sess.strDescrTrasf);
        Imposta_RispCarico(carico.testo());
        return carico;
    }();
    const QByteArray& r = esito.risposta();
    const auto log = [](const QString& perche) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.Up_PO_Config"), codec::frame::errori::kRifiutata, perche);
    };
    // Common ending for a configuration that cannot be used: the log gets the precise reason, the
    // operator sees one and the same box, and the flag keeps Leggi_GiornoCorrente on the stored
    // day.
    const auto assente = [&](const QString& perche) {
        log(perche);
        Mostra_MsgBox(1, Leggi_Dizionario(527), T(748), T(749));
        booConfigRifiutata = true;
        return EsitoConfig::Assente;
    };
    if (esito.scaduto()) {
        Scrivi_Messaggio(Leggi_Dizionario(162));
        return assente(QStringLiteral("The panel did not answer the configuration request"));
    }
    if (!esito.fatto()) {
        Scrivi_Messaggio(T(218) + QLatin1Char(' ') + sess.strDescrTrasf);
        return assente(QStringLiteral("The configuration request was refused"));
    }
    // Only a count the model can hold may be taken over: the memory budget has none for 0 entities.
    if (r.size() < 3 || quint8(r[0]) == 0 || quint8(r[0]) > m.intMaxEnti)
        return assente(QStringLiteral("The panel's configuration (%1) has no entity count of a %2")
                           .arg(QString::fromLatin1(r.toHex(' ')), m.strTipoCentrale));
    bool uguale = false;
    try {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        const auto g = codec::frame::Prima_Riga(db, "GenPO");
        // The bytes are read unsigned: where char is signed, a count of 200 would otherwise
        // compare as -56 and never match the database.
        uguale = quint8(r[0]) == g.integer(QStringLiteral("NumTotEnti")) &&
                 quint8(r[1]) == g.integer(QStringLiteral("NumMaxComando")) &&
                 quint8(r[2]) == g.integer(QStringLiteral("NumMaxGiorni"));
    } catch (const std::exception& e) {
        // What the database holds is unknown: no question that would write the panel's count over it, and
        // no transfer on a configuration not known to agree.
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.Up_PO_Config"), e);
        Suona_Beep(3);
        Scrivi_Messaggio(T(433));
        booConfigRifiutata = true;
        return EsitoConfig::Illeggibile;
    }
    if (uguale) return EsitoConfig::Concorde;
    log(QStringLiteral("The panel holds %1 entities, %2 commands a day, %3 temporary days")
            .arg(quint8(r[0])).arg(quint8(r[1])).arg(quint8(r[2])));
    // An answer of 0 declines. With 12, 10, 4 from the panel and 8, 10, 4 stored, this question
    // comes first, and only a yes to both this and the next one goes on to take the 12.
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), Leggi_Dizionario(747).toUpper(), Leggi_Dizionario(260).toUpper()) == 0) {
        booConfigRifiutata = true;
        return EsitoConfig::Rifiutata;
    }
    if (Mostra_MsgBox(2, Leggi_Dizionario(527), T(730), T(731)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return EsitoConfig::NonAdottata;
    }
    // Worked on a copy, so a count that Imposta_NumEnti refuses leaves m unchanged. Of the three
    // bytes only the entity count is copied from the reply.
    ProgrammaOrario nuovo = m;
    nuovo.intNumEnti = qint16(quint8(r[0]));
    if (!Imposta_NumEnti(nuovo)) return assente(QStringLiteral("No budget for %1 entities").arg(nuovo.intNumEnti));
    // m takes the new count before salva runs, because salva stores the window's model. An empty
    // salva skips the saving and the count still counts as adopted.
    m = std::move(nuovo);
    if (salva && !salva()) return assente(QStringLiteral("The panel's count of %1 entities was not stored").arg(m.intNumEnti));
    return EsitoConfig::Adottata;
}

bool Leggi_GiornoCorrente(QWidget* finestra, const ImpiantoScelto& impianto, ProgrammaOrario& m, int ente,
                          bool booConfigRifiutata, const QString& strTab)
{
    if (ente < 1 || ente > m.intNumEnti) {
        Suona_Beep(3);
        Scrivi_Messaggio(T(725));
        return false;
    }
    const auto& sess = Sessione();
    const QString& codice = impianto.strCodiceImp;
    // All three conditions must hold for a live read; otherwise the stored day is shown, which is
    // not a failure.
    const bool dalPannello = sess.booInLinea && sess.strCodiceImpConn == codice && !booConfigRifiutata;
    if (dalPannello) {
        Imposta_DescrTrasf(strTab);
        const EsitoTrasferimento esito = [&] {
            TrasferimentoFinestra occupato(finestra);
            Ferma_PollStato();
            EsitoTrasferimento carico =
                Carica_Comando(codice, QStringLiteral("UP_PO_GIORNO_CORRENTE"), 35, strTab, b(ente) + b(1));
            Imposta_RispCarico(carico.testo());
            return carico;
        }();
        const QByteArray& r = esito.risposta();
        // The poll is restarted before the outcome is examined, so the early returns below cannot
        // leave it stopped.
        Riarma_PollDorvo(impianto);
        if (esito.scaduto()) {
            Scrivi_Messaggio(Leggi_Dizionario(162));
            return false;
        }
        if (!esito.fatto()) {
            Scrivi_Messaggio(T(218) + QLatin1Char(' ') + strTab);
            return false;
        }
        // Checked before the reply is stored, so another entity's day does not land under this
        // one.
        if (!Eco_Valida(r, kEcoCorrente, ente)) {
            Mostra_MsgBox(1, Leggi_Dizionario(527), T(743), T(746));
            return false;
        }
        const RisultatoCarico rc = UpGiornoCorrente({codice, m.strTipoCentrale, m.intNumEnti}, ente, r);
        Imposta_DataCarico(rc.strDataCarico);
        if (!rc.ok) {
            Scrivi_Messaggio(T(218) + QLatin1Char(' ') + strTab);
            return false;
        }
    }
    // Without the panel the day shown is the one stored: no transfer to tell.
    Scrivi_Messaggio(dalPannello ? Testo_Riuscito(false, strTab) : Leggi_Dizionario(144));
    // Both paths end in this load: a live read has gone through UpGiornoCorrente first, so m is
    // filled from the database either way and the result is that of the load.
    return DB_GiornoCorrente(m, codice, ente);
}
