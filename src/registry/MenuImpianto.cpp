#include "registry/MenuImpianto.h"

#include "codecs/StatoCodec.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "registry/Selezione.h"
#include "registry/TrasferimentoFinestra.h"
#include "shell/Descrittore.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"
#include "shell/Visore3D.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/StatoArchivi.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QTime>
#include <QGridLayout>
#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <functional>
#include <utility>

namespace {
const char* const kGated = "gradoApplicato";

QString voce(const QString& matrice, int i) { return matrice + "_" + QString::number(i); }
QString testo(int id) { return Leggi_Dizionario(id); }
QString pulito(int id) { return Leggi_Dizionario(id).trimmed(); }

struct Menu {
    QWidget* f;
    QAction* a(const QString& nome) const { return Voce(f, nome); }
    void cap(const QString& nome, const QString& t) const
    {
        if (QAction* x = a(nome)) x->setText(t);
    }
    void mostra(const QString& nome, bool si) const
    {
        if (QAction* x = a(nome)) x->setVisible(si);
    }
    // A submenu is disabled as a widget too, so that enabling the window again (after a transfer) does not
    // enable it with its parent.
    void abilita(const QString& nome, bool si) const
    {
        if (auto* m = f->findChild<QMenu*>(nome)) m->setEnabled(si);
        else if (QAction* x = a(nome)) x->setEnabled(si);
    }
    // An added entry at the end of a menu (reused when this window has it already).
    void aggiungi(const QString& menu, const QString& nome, const QString& t) const
    {
        QAction* x = a(nome);
        if (!x) {
            auto* m = f->findChild<QMenu*>(menu);
            if (!m) return;
            x = Crea_Voce(m, nome);
            collega(x);
        }
        x->setVisible(true);
        x->setEnabled(true);
        x->setText(t);
    }
    void collega(QAction* x) const
    {
        if (auto* fi = qobject_cast<FinestraImpianto*>(f)) fi->Collega_Voce(x);
    }
};

const QString& modello() { return Selezione().strTipoCentrale; }
// The selection's family (the registry's Famiglia_Corrente stands above the shell).
const DescrittoreFamiglia& descrittore() { return Descrittore_Famiglia(Selezione().intFamiglia); }
}  // namespace

void Crea_MenuImpianto(QMainWindow* f)
{
    QMenu* dati = Crea_Menu(f, nullptr, "MnuDatiI");
    Crea_Voce(dati, "MnuDatiC");
    Crea_Voce(dati, "MnuElencoIC");
    dati->addSeparator();
    for (const char* n : {"MnuSchedaA", "MnuDescrizioneI", "MnuDescrizioneZ", "MnuDescrizioneU", "MnuAgendaI",
                          "MnuMemoriaE", "MnuPiantine"})
        Crea_Voce(dati, QLatin1String(n));

    QMenu* prog = Crea_Menu(f, nullptr, "MnuProgrammazione");
    const auto sotto = [&](QMenu* padre, const QString& nome, const QString& matrice, int voci) {
        QMenu* m = Crea_Menu(f, padre, nome);
        for (int i = 1; i <= voci; ++i) Crea_Voce(m, voce(matrice, i));
        return m;
    };
    sotto(prog, "MnuProg_1", "MnuProgCentrale", 5);
    sotto(prog, "MnuProg_2", "MnuProgAttivatori", 3);
    sotto(prog, "MnuProg_3", "MnuProgModem", 5);
    QMenu* remoto = Crea_Menu(f, prog, "MnuProg_4");
    sotto(remoto, "MnuProgRemoto_1", "MnuSeriale1", 4);
    sotto(remoto, "MnuProgRemoto_2", "MnuSeriale2", 3);
    sotto(remoto, "MnuProgRemoto_3", "MnuSeriale3", 3);
}

void Etichette_MenuImpianto(QWidget* f)
{
    const Menu m{f};
    // What every family shares; the family's descriptor then sets its own captions and entries.
    m.cap("MnuAgendaI", testo(200));
    m.cap("MnuDatiC", testo(205));
    m.cap("MnuDescrizioneI", testo(183));
    m.cap("MnuDescrizioneZ", testo(184));
    m.cap("MnuDescrizioneU", testo(185));
    m.cap("MnuDatiI", testo(182));
    m.cap("MnuElencoIC", testo(207));
    m.cap("MnuMemoriaE", testo(201));
    m.cap("MnuPiantine", testo(202));
    m.cap("MnuSchedaA", testo(31));
    m.cap("MnuProgrammazione", testo(199));
    m.cap("MnuProg_2", testo(381));
    m.cap("MnuProgAttivatori_1", testo(524));
    m.mostra("MnuProgAttivatori_3", false);
    m.abilita("MnuProgAttivatori_3", false);
    m.cap("MnuProg_1", testo(100));
    m.cap("MnuProgModem_1", testo(192));
    m.cap("MnuProg_3", testo(350));
    m.cap("MnuProgModem_2", testo(193));
    m.cap("MnuProgModem_3", testo(195));
    m.cap("MnuProgModem_4", testo(196));
    m.cap("MnuProgModem_5", testo(197));
    m.mostra("MnuPiantine", booVisore3D);
    if (const auto& famiglia = descrittore().menuImpianto) {
        const VociMenu voci{[&m](const QString& n, const QString& t) { m.cap(n, t); },
                            [&m](const QString& n, bool si) { m.mostra(n, si); },
                            [&m](const QString& n, bool si) { m.abilita(n, si); },
                            [&m](const QString& menu, const QString& n, const QString& t) { m.aggiungi(menu, n, t); }};
        famiglia(voci, modello());
    }
}

namespace {
// The entries Abilita_MenuImpianto sets, with the state it gives them for the current operator and selection.
QMap<QString, bool> statiGrado()
{
    QMap<QString, bool> s;
    const bool installatore = Operatori().booInstallatore;
    if (installatore) {
        for (const char* n : {"MnuDatiC", "MnuElencoIC", "MnuDescrizioneI", "MnuAgendaI", "MnuProg_1", "MnuProg_2",
                              "MnuProg_3", "MnuProgAttivatori_2", "MnuProgModem_1", "MnuProgModem_3"})
            s[QLatin1String(n)] = true;
        s["MnuProgAttivatori_3"] = false;
    } else {
        for (const char* n : {"MnuDatiC", "MnuElencoIC", "MnuDescrizioneI", "MnuAgendaI", "MnuProg_1",
                              "MnuProgAttivatori_2", "MnuProgAttivatori_3", "MnuProgModem_1", "MnuProgModem_3"})
            s[QLatin1String(n)] = false;
    }
    if (const auto& famiglia = descrittore().gradoMenu) famiglia(s, installatore, modello());
    return s;
}
}  // namespace

void Abilita_MenuImpianto(QWidget* f)
{
    const Menu m{f};
    const QMap<QString, bool> s = statiGrado();
    for (auto it = s.cbegin(); it != s.cend(); ++it) m.abilita(it.key(), it.value());
    f->setProperty(kGated, true);
}

bool Voce_Impianto_Consentita(const QString& nome) { return statiGrado().value(nome, true); }

QString Finestra_MnuProg(int fam, const QString& mod, int indice)
{
    const auto& finestra = Descrittore_Famiglia(fam).finestraProg;
    return finestra ? finestra(mod, indice) : QString();
}

FinestraImpianto::FinestraImpianto(const QString& nome, QWidget* parent) : FinestraArchivi(nome, parent)
{
    LblCodice = new QLabel(this);
    LblCodice->setObjectName("LblCodice");
    RigaAlta()->addWidget(LblCodice);
    // The installation menus stand before the common ones, as on every installation window.
    Crea_MenuImpianto(this);
    menuBar()->removeAction(MnuArchivi->menuAction());
    menuBar()->removeAction(MnuStampa->menuAction());
    menuBar()->addAction(MnuArchivi->menuAction());
    menuBar()->addAction(MnuStampa->menuAction());
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"})
        for (QAction* a : findChild<QMenu*>(QLatin1String(radice))->findChildren<QAction*>())
            if (!a->menu() && !a->isSeparator() && !a->objectName().isEmpty()) Collega_Voce(a);
}

void FinestraImpianto::Collega_Voce(QAction* a)
{
    const QString nome = a->objectName();
    connect(a, &QAction::triggered, this, [this, nome] {
        const int us = nome.lastIndexOf('_');
        if (us > 0) MenuImpianto_Click(nome.left(us), nome.mid(us + 1).toInt());
        else MenuImpianto_Click(nome, 0);
    });
}

void FinestraImpianto::MenuImpianto_Click(const QString& matrice, int indice)
{
    const QString nome = indice > 0 ? voce(matrice, indice) : matrice;
    if (property(kGated).toBool() && !Voce_Impianto_Consentita(nome)) {
        Suona_Beep(0);
        return;
    }
    if (matrice == QLatin1String("MnuPiantine")) {
        Apri_Piantine();
        return;
    }
    if (Destinazione_Voce(matrice, indice) == objectName()) return;  // this window's own entry
    const QString destinazione = Destinazione_Voce(matrice, indice, true);
    if (!destinazione.isEmpty() && Finestra_Registrata(destinazione)) Cambia_Form(this, destinazione);
}

QAction* FinestraImpianto::Crea_VoceStato()
{
    QMenu* dati = findChild<QMenu*>(QStringLiteral("MnuDatiI"));
    dati->addSeparator();
    QAction* stato = Crea_Voce(dati, QStringLiteral("MnuStatoI"));
    Collega_Voce(stato);
    return stato;
}

QString FinestraImpianto::Destinazione_Voce(const QString& matrice, int indice, bool applica)
{
    const DescrittoreFamiglia& f = descrittore();
    const auto pagina = [&](int p) {
        if (applica) intPagina() = qint16(p);
    };
    static const QMap<QString, QString> semplici{
        {"MnuDatiC", "FrmdatiC"},       {"MnuElencoIC", "FrmImpianto"},   {"MnuSchedaA", "FrmSchedaA"},
        {"MnuDescrizioneI", "FrmDescrImp"}, {"MnuDescrizioneZ", "FrmDescZone"}, {"MnuDescrizioneU", "FrmDescOut"},
        {"MnuAgendaI", "FrmAgenda"},    {"MnuMemoriaE", "FrmEventi"}};
    if (semplici.contains(matrice)) return semplici.value(matrice);
    if (matrice == QLatin1String("MnuStatoI")) return f.finestraStato;
    if (matrice == QLatin1String("MnuProgCentrale")) {
        pagina(indice);
        return f.finestraCentrale;
    }
    if (matrice == QLatin1String("MnuProgAttivatori")) {
        pagina(indice);
        return QStringLiteral("FrmAttivatori");
    }
    if (matrice == QLatin1String("MnuProgModem")) {
        pagina(indice);
        return f.finestraModem;
    }
    if (matrice.startsWith(QLatin1String("MnuSeriale"))) {
        const QString linea = matrice.mid(10);
        if (applica) Imposta_LineaBus(linea);
        const VoceFinestra voce = f.finestraSeriale ? f.finestraSeriale(indice) : VoceFinestra{};
        pagina(voce.pagina < 0 ? indice : voce.pagina);
        return voce.finestra;
    }
    if (matrice == QLatin1String("MnuProg") && indice >= 5)
        return Finestra_MnuProg(Selezione().intFamiglia, Selezione().strTipoCentrale, indice);
    return {};
}

void FinestraImpianto::Abilita_VociFinestre()
{
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) {
        for (QAction* a : findChild<QMenu*>(QLatin1String(radice))->findChildren<QAction*>()) {
            const QString nome = a->objectName();
            if (a->menu() || a->isSeparator() || nome.isEmpty() || nome == QLatin1String("MnuPiantine")) continue;
            const int us = nome.lastIndexOf('_');
            const QString d = us > 0 ? Destinazione_Voce(nome.left(us), nome.mid(us + 1).toInt())
                                     : Destinazione_Voce(nome, 0);
            if (d.isEmpty() || !Finestra_Registrata(d)) a->setEnabled(false);
        }
    }
    // A group none of whose entries can be chosen is disabled itself (the inner groups first).
    const QList<QMenu*> gruppi = findChild<QMenu*>(QStringLiteral("MnuProgrammazione"))->findChildren<QMenu*>();
    for (auto g = gruppi.crbegin(); g != gruppi.crend(); ++g) {
        QMenu* gruppo = *g;
        const QList<QAction*> voci = gruppo->actions();
        if (std::none_of(voci.begin(), voci.end(), [](QAction* v) { return v->isVisible() && v->isEnabled() && !v->isSeparator(); }))
            gruppo->setEnabled(false);
    }
}

qint16& intPagina()
{
    static qint16 pagina = 1;
    return pagina;
}
const RegistraStato registraPagina([] { intPagina() = 1; });

QString Testo_Riposo() { return Leggi_Dizionario(Sessione_Selezione() ? 144 : 259); }

QString Testo_Riuscito(bool scarico, const QString& oggetto)
{
    return pulito(scarico ? testiEsito::kScaricoRiuscito : testiEsito::kCaricoRiuscito).arg(oggetto.trimmed());
}

bool Sessione_Selezione()
{
    const auto& s = Sessione();
    return s.booInLinea && !s.strCodiceImpConn.isEmpty() && s.strCodiceImpConn == Selezione().strCodiceImp;
}

void Imposta_Didascalie(QWidget* f, std::span<const Didascalia> didascalie)
{
    for (const Didascalia& d : didascalie) {
        const QString nome = QLatin1String(d.nome);
        const QString t = d.pulito ? pulito(d.testo) : testo(d.testo);
        // A menu reads its caption without the blanks a text keeps for the words joined after it ("Upload ").
        if (auto* m = f->findChild<QMenu*>(nome)) m->setTitle(t.trimmed());
        else if (QAction* a = Voce(f, nome)) a->setText(t.trimmed());
        else if (auto* b = f->findChild<QAbstractButton*>(nome)) b->setText(t);
        else if (auto* l = f->findChild<QLabel*>(nome)) l->setText(t);
        else Scrivi_LogErrore(QStringLiteral("%1.Imposta_Didascalie").arg(f->objectName()), 0,
                              QStringLiteral("No control %1").arg(nome));
    }
}

FinestraProgrammazione::FinestraProgrammazione(const QString& nome, QWidget* parent) : FinestraImpianto(nome, parent)
{
    MnuTrasferimento = Crea_Menu(this, nullptr, "MnuTrasferimento");
    menuBar()->removeAction(MnuTrasferimento->menuAction());
    menuBar()->insertAction(MnuArchivi->menuAction(), MnuTrasferimento->menuAction());
    MnuCarica = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuCarica"));
    MnuScarica = Crea_Voce(MnuTrasferimento, QStringLiteral("MnuScarica"));
    static const Didascalia kTrasferimento[] = {{"MnuTrasferimento", 239}, {"MnuCarica", 240}, {"MnuScarica", 241}};
    Imposta_Didascalie(this, kTrasferimento);
    connect(MnuCarica, &QAction::triggered, this, &FinestraProgrammazione::MnuCarica_Click);
    connect(MnuScarica, &QAction::triggered, this, &FinestraProgrammazione::MnuScarica_Click);
    connect(MnuTrasferimento, &QMenu::aboutToShow, this, &FinestraProgrammazione::Abilita_Trasferimento);
    LblUSD = new QLabel(this);
    LblUSD->setObjectName("LblUSD");
    LblUCD = new QLabel(this);
    LblUCD->setObjectName("LblUCD");
    // Room for a stamp from the start: a window laid out around empty stamps widens at its first transfer.
    const int stampa = LblUCD->fontMetrics().horizontalAdvance(Testo_Etichetta_Data(QDateTime(QDate(2000, 12, 28), QTime(20, 58))));
    for (QLabel* l : {LblUCD, LblUSD}) l->setMinimumWidth(stampa);
    rigaDate_ = new QHBoxLayout;
    rigaDate_->addWidget(LblUCD);
    rigaDate_->addStretch(1);
    rigaDate_->addWidget(LblUSD);
    Contenuto()->addLayout(rigaDate_);
}

void FinestraProgrammazione::Abilita_Trasferimento()
{
    MnuScarica->setEnabled(Scarica_Consentito() && datiLetti_);
    MnuCarica->setEnabled(Condizione_Carico() == 0);
}

bool FinestraProgrammazione::Esito_Caricamento(bool letti)
{
    datiLetti_ = letti;
    if (!letti) {
        for (QAbstractButton* b : findChildren<QAbstractButton*>())
            if ((b->objectName() == QLatin1String("CmdSalva") || b->objectName() == QLatin1String("CmdSave")) && b->isEnabled()) {
                b->setEnabled(false);
                if (!spenti_.contains(b)) spenti_ << b;
            }
        MnuScarica->setEnabled(false);
    } else {
        for (const QPointer<QAbstractButton>& b : std::as_const(spenti_))
            if (b) b->setEnabled(true);
        spenti_.clear();
    }
    return letti;
}

bool FinestraProgrammazione::Verifica_DatiLetti()
{
    if (datiLetti_) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(pulito(433));
    return false;
}

int FinestraProgrammazione::Rifiuto_Diritto(Diritto diritto)
{
    if (!Livello_Consente(diritto)) return testiFrame::kLivello;
    const bool pannello = diritto == Diritto::Scarica || diritto == Diritto::ScaricaComunicatore || diritto == Diritto::CambioCodice;
    // A command or a download goes to this installation's panel only.
    const bool comando = diritto == Diritto::ComandoStato || diritto == Diritto::ProvaImpianto;
    if ((pannello || comando) && !Sessione_Selezione()) return testiFrame::kSenzaSessione;
    if (!pannello) return 0;
    if (Sessione().booAllarmiRicevuti) return testiFrame::kAllarmi;
    if (StatoCodec().booImpInserito) return testiFrame::kInserito;
    return 0;
}

bool FinestraProgrammazione::Consenti(Diritto diritto)
{
    const int rifiuto = Rifiuto_Diritto(diritto);
    if (rifiuto == 0) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(testo(rifiuto));
    return false;
}

void FinestraProgrammazione::Salva_Click()
{
    if (!Consenti(Diritto_Salva()) || !Verifica_DatiLetti()) return;
    Salva();
}

bool FinestraProgrammazione::Esegui_Comando(const ComandoRemoto& c)
{
    const auto& s = Sessione();
    if (s.booOccupato) {  // a command, a transfer or a status upload runs: one at a time
        Suona_Beep(3);
        return false;
    }
    if (!Consenti(c.diritto)) return false;
    {
        TrasferimentoFinestra occupato(this, true);
        Imposta_DescrTrasf(c.didascalia);
        Imposta_DatiScarico(c.dati);
        Imposta_EsitoScarico(Scarica_Comando(Selezione().strCodiceImp, c.comando, c.dati, 35, c.didascalia));
        if (c.inviato) c.inviato();
        // The window was left while the command waited: what the panel took is on record, nothing else is
        // touched (the window is off the screen, the text would land on another).
        if (Finestra_Scaricata(this)) {
            if (s.strEsitoScarico == kOK_MATE && c.preso) c.preso();
            return false;
        }
        if (c.passo) c.passo();
        if (s.strEsitoScarico != kOK_MATE) {
            Suona_Beep(0);
            Scrivi_Messaggio(Con_Causa(pulito(219) + QLatin1Char(' ') + c.didascalia));
            return false;
        }
        if (c.preso) c.preso();
        Scrivi_Messaggio(testo(121));  // taken: said at once, before the wait for the read-back
        if (c.rilettura) {
            const double prima = std::min(c.attesa121, c.attesa);
            Attendi_Secondi(prima);
            if (Finestra_Scaricata(this)) return false;
            Scrivi_Messaggio(testo(502));
            Attendi_Secondi(c.attesa - prima);
            if (Finestra_Scaricata(this)) return false;
            const bool letto = c.rilettura();
            if (Finestra_Scaricata(this)) return false;
            if (c.passo) c.passo();
            if (!letto) {
                Suona_Beep(0);
                Scrivi_Messaggio(Con_Causa(pulito(testiFrame::kNonRiletto) + QLatin1Char(' ') + s.strDescrTrasf));
                return false;
            }
        }
    }
    // Taken and read back: the status line names the command, whatever the window shows at rest.
    Scrivi_Messaggio(Testo_Riuscito(true, c.didascalia));
    if (c.riuscito) c.riuscito();
    return true;
}

bool FinestraProgrammazione::Scarica_Consentito() const { return Permesso(Diritto_Scarica()) && Condizione_Scarico() == 0; }

bool FinestraProgrammazione::Consenti_Scarico()
{
    if (!Consenti(Diritto_Scarica())) return false;
    if (const int rifiuto = Condizione_Scarico()) {
        Suona_Beep(3);
        Scrivi_Messaggio(testo(rifiuto));
        return false;
    }
    return true;
}

namespace {
// A window's list of steps on the shared runner: two ticks a step, the status panel of the window on screen.
template <typename Passo>
bool Esegui_Elenco(const QString& procedura, const std::vector<Passo>& passi, double attesa, const QString& nessuno,
                   void (Corsa::*corri)(std::span<const Passo>, double) const)
{
    if (passi.empty()) {
        Scrivi_LogErrore(procedura, 0, nessuno);
        return true;
    }
    bool fallito = false;
    const PresentazioneSequenza p = Presentazione_Predefinita();
    const Corsa k(p, int(passi.size()) * 2, fallito);
    return k.esegui(procedura, [&] { (k.*corri)(passi, attesa); });
}
}  // namespace

ContestoCodec FinestraProgrammazione::Contesto()
{
    ContestoCodec c;
    c.strCodiceImp = Selezione().strCodiceImp;
    c.strTipoCentrale = Selezione().strTipoCentrale;
    c.strSeriale = LineaBus();
    const CodecStato& s = StatoCodec();
    c.intNodo = s.intNodo;
    c.intNumUscite = s.intNumUscite;
    c.strIndirizzoScheda = s.strIndirizzoScheda;
    c.intPrimoSettore = s.intPrimoSettore;
    c.intPrimoGruppo = s.intPrimoGruppo;
    c.intNumIngressi = StatoArchivi().intNumIngressi;
    c.intVersioneNota = StatoArchivi().intVersioneNota;
    return c;
}

bool FinestraProgrammazione::Passi_Carico()
{
    return Esegui_Elenco(objectName() + QStringLiteral(".MnuCarica_Click"), Elenco_Carico(), Attesa_Passo(),
                         QStringLiteral("The window has no upload"), &Corsa::carica);
}

bool FinestraProgrammazione::Passi_Scarico()
{
    return Esegui_Elenco(objectName() + QStringLiteral(".MnuScarica_Click"), Elenco_Scarico(), Attesa_Passo(),
                         QStringLiteral("The window has no download"), &Corsa::scarica);
}

void FinestraProgrammazione::Mostra_Carico()
{
    const QDateTime quando = QDateTime::fromString(Sessione().strDataCarico, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (quando.isValid()) LblUCD->setText(Testo_Etichetta_Data(quando));
}

void FinestraProgrammazione::Mostra_Scarico(const QString& timbro) { LblUSD->setText(timbro); }

QString FinestraProgrammazione::Oggetto_Trasferito() const
{
    return Oggetto_Log() > 0 ? pulito(Oggetto_Log()) : windowTitle();
}

void FinestraProgrammazione::MnuCarica_Click()
{
    // The read-back of this window's download ends it: its success is the download's. Other uploads that ask
    // nothing (a capture at a call) are uploads.
    const QString scaricato = std::exchange(oggettoScarico_, QString());
    const auto& s = Sessione();
    if (!Sessione_Selezione()) {  // the menu is only there with this installation's session
        Suona_Beep(3);
        // Say why: another installation is in session, or none is.
        const bool altra = s.booInLinea && !s.strCodiceImpConn.isEmpty();
        Scrivi_Messaggio(testo(altra ? 237 : 217), kColoreErrore);
        Carico_Rifiutato();
        Imposta_Rilettura(false);
        return;
    }
    if (const int rifiuto = Condizione_Carico()) {
        Suona_Beep(3);
        Scrivi_Messaggio(testo(rifiuto));
        Imposta_Rilettura(false);
        return;
    }
    if (!s.booRilettura && Mostra_MsgBox(2, QString(), testo(527), testo(249)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(testo(455));
        return;
    }
    if (Finestra_Scaricata(this)) return;
    Imposta_Rilettura(false);
    if (const int niente = Niente_DaTrasferire(false)) {
        Scrivi_Messaggio(testo(niente));
        return;
    }
    Inizio_Carico();
    Imposta_ErroreTrasf(false);
    {
        TrasferimentoFinestra occupato(this);
        Imposta_RispCarico({});
        Azzera_CausaTrasferimento();
        caricoFallito_ = Passi_Carico();
        if (Finestra_Scaricata(this)) return;  // left while it waited: nothing shown, nothing recorded
        if (caricoFallito_) {
            // No answer in time is told as such; a refusal or a reply not understood names the step.
            if (s.strRispCarico == Testo_TempoScaduto() && !Scadenza_ConPasso())
                Scrivi_Messaggio(Con_Causa(testo(162)));
            else
                Scrivi_Messaggio(Con_Causa(pulito(218) + QLatin1Char(' ') + s.strDescrTrasf));
        } else {
            Mostra_Carico();
            const int proprio = Testo_CaricoRiuscito();
            Scrivi_Messaggio(proprio             ? testo(proprio)
                             : scaricato.isEmpty() ? Testo_Riuscito(false, Oggetto_Trasferito())
                                                   : Testo_Riuscito(true, scaricato));
            if (Oggetto_Log() > 0) MemOperazione(240, Oggetto_Log(), 1, Selezione().strIdCliente);
        }
    }
    Fine_Carico();
}

void FinestraProgrammazione::MnuScarica_Click()
{
    if (!Consenti_Scarico()) return;
    if (!Verifica_DatiLetti()) return;
    if (Mostra_MsgBox(2, Avviso_Scarico(), testo(527), testo(250)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(testo(455));
        return;
    }
    if (Finestra_Scaricata(this)) return;
    const auto& s = Sessione();
    if (const int niente = Niente_DaTrasferire(true)) {
        Scrivi_Messaggio(testo(niente));
        return;
    }
    Inizio_Scarico();
    TrasferimentoFinestra occupato(this);
    Azzera_CausaTrasferimento();
    const bool fallito = Passi_Scarico();
    const bool lasciata = Finestra_Scaricata(this);
    if (!lasciata) Fine_Scarico(fallito);
    if (fallito) {
        if (lasciata) return;
        Suona_Beep(0);
        Scrivi_Messaggio(Con_Causa(pulito(219) + QLatin1Char(' ') + s.strDescrTrasf));
        return;
    }
    if (!lasciata) Scrivi_Messaggio(testo(121));
    if (const double pausa = Pausa_Scaricato(); pausa > 0 && !lasciata) {
        Attendi_Secondi(pausa);
        if (!Finestra_Scaricata(this)) Scrivi_Messaggio(testo(502));
        Attendi_Secondi(pausa);
    }
    // The panel took the page: its stamp and entry are written even when the window was left meanwhile,
    // which then shows nothing and reads nothing back.
    const auto t = DataDown(objectName(), Pagina_Trasferimento(), Selezione().strCodiceImp, LineaBus(), Gruppo_Trasferimento());
    if (Oggetto_Log() > 0) MemOperazione(241, Oggetto_Log(), 1, Selezione().strIdCliente);
    if (Finestra_Scaricata(this)) return;
    if (t) Mostra_Scarico(*t);
    // Named as the download moved it: a page may log its download under another name than its upload.
    oggettoScarico_ = Oggetto_Trasferito();
    Imposta_Rilettura(true);
    MnuCarica_Click();
}

void FinestraProgrammazione::Crea_Intestazione(const char* etichettaData, const char* etichettaOra,
                                               const char* etichettaCarico)
{
    const auto& sel = Selezione();
    auto* g = new QGridLayout;
    const auto coppia = [&](int riga, int colonna, const char* didascalia, int testo, QLabel* valore) {
        auto* l = new QLabel(Leggi_Dizionario(testo).trimmed(), this);
        l->setObjectName(QLatin1String(didascalia));
        g->addWidget(l, riga, colonna);
        g->addWidget(valore, riga, colonna + 1);
    };
    const auto etichetta = [&](const char* nome, const QString& t) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    LblCodice->setText(sel.strCodiceImp);
    RigaAlta()->removeWidget(LblCodice);
    coppia(0, 0, "Label1", 96, LblCodice);
    coppia(1, 0, "Label2", 100, etichetta("LblCentrale", sel.strTipoCentrale));
    coppia(2, 0, "Label3", 94, etichetta("LblNome", sel.strNomeCliente));
    coppia(0, 2, etichettaData, 45, etichetta("LblDataAt", Data_Schermo(QDate::currentDate())));
    auto* ora = new QLabel(Leggi_Dizionario(116).trimmed(), this);
    ora->setObjectName(QLatin1String(etichettaOra));
    g->addWidget(ora, 1, 2);
    // The clock beside its caption.
    const std::function<bool(QLayout*)> togli = [&](QLayout* l) {
        if (!l) return false;
        if (l->indexOf(LblOraAt) >= 0) {
            l->removeWidget(LblOraAt);
            return true;
        }
        for (int i = 0; i < l->count(); ++i)
            if (togli(l->itemAt(i)->layout())) return true;
        return false;
    };
    if (togli(centralWidget()->layout())) g->addWidget(LblOraAt, 1, 3);
    if (etichettaCarico) {
        LblUSD->setVisible(false);
        rigaDate_->removeWidget(LblUCD);
        coppia(2, 2, etichettaCarico, 180, LblUCD);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    RigaAlta()->addLayout(g, 1);
}

void FinestraProgrammazione::Nascondi_Trasferimento(bool menu)
{
    MnuCarica->setVisible(false);
    MnuScarica->setVisible(false);
    if (menu) MnuTrasferimento->menuAction()->setVisible(false);
}
