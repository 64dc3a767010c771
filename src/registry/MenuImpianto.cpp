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
#include "registry/TrasferimentoFinestra.h"
#include "shell/Descrittore.h"
#include "shell/FrmMsgBox.h"
#include "shell/Livelli.h"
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
#include <QHash>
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
// On a status window: its level rule holds (Applica_RegolaStato).
const char* const kRegolaStato = "regolaStato";
// On an entry or a group that the captions of the window's installation disabled (or enabled): the state the
// rules below start from every time. An entry without it is enabled, as designed.
const char* const kBase = "abilitataDidascalie";

QString voce(const QString& matrice, int i) { return matrice + "_" + QString::number(i); }
QString testo(int id) { return Leggi_Dizionario(id); }
QString pulito(int id) { return Leggi_Dizionario(id).trimmed(); }

// A group by its submenu (whose widget holds its state: enabling the window again after a transfer does not
// enable a submenu disabled as a widget), an entry by its action.
QObject* voce_o_gruppo(QWidget* f, const QString& nome)
{
    if (auto* m = f->findChild<QMenu*>(nome)) return m;
    return Voce(f, nome);
}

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
    // What the captions enable or disable, kept as the entry's base state for Abilita_VociFinestre.
    void abilita(const QString& nome, bool si) const
    {
        QObject* o = voce_o_gruppo(f, nome);
        if (!o) return;
        o->setProperty(kBase, si);
        if (auto* g = qobject_cast<QMenu*>(o)) g->setEnabled(si);
        else static_cast<QAction*>(o)->setEnabled(si);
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
        x->setText(t);
        abilita(nome, true);
    }
    void collega(QAction* x) const
    {
        if (auto* fi = qobject_cast<FinestraImpianto*>(f)) fi->Collega_Voce(x);
    }
};

// The family of an installation (the registry's Famiglia_Di stands above the shell).
const DescrittoreFamiglia& descrittore(const ImpiantoScelto& impianto) { return Descrittore_Famiglia(impianto.intFamiglia); }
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

void Etichette_MenuImpianto(FinestraImpianto* f)
{
    const Menu m{f};
    const ImpiantoScelto& impianto = f->Impianto();
    // From the designed menus (every entry enabled): nothing of another installation shown before (a new
    // card's, before its wizard chose one) or of the rules run for it stays.
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) {
        auto* menu = f->findChild<QMenu*>(QLatin1String(radice));
        for (QAction* a : menu->findChildren<QAction*>()) {
            a->setProperty(kBase, {});
            if (!a->menu()) a->setEnabled(true);
        }
        for (QMenu* g : menu->findChildren<QMenu*>()) {
            g->setProperty(kBase, {});
            g->setEnabled(true);
        }
    }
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
    if (const auto& famiglia = descrittore(impianto).menuImpianto) {
        const VociMenu voci{[&m](const QString& n, const QString& t) { m.cap(n, t); },
                            [&m](const QString& n, bool si) { m.mostra(n, si); },
                            [&m](const QString& n, bool si) { m.abilita(n, si); },
                            [&m](const QString& menu, const QString& n, const QString& t) { m.aggiungi(menu, n, t); }};
        famiglia(voci, impianto.strTipoCentrale);
    }
}

namespace {
// The entries Abilita_MenuImpianto sets, with the state it gives them for the current operator and `impianto`.
QMap<QString, bool> statiGrado(const ImpiantoScelto& impianto)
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
    if (const auto& famiglia = descrittore(impianto).gradoMenu) famiglia(s, installatore, impianto.strTipoCentrale);
    return s;
}

// Whether the entry named `nome` leads to a window of this build for the window's installation (the site maps
// are no window).
bool con_finestra(const FinestraImpianto* f, const QString& nome)
{
    if (nome == QLatin1String("MnuPiantine")) return true;
    const int us = nome.lastIndexOf('_');
    const QString d = us > 0 ? f->Destinazione_Voce(nome.left(us), nome.mid(us + 1).toInt()) : f->Destinazione_Voce(nome, 0);
    return !d.isEmpty() && Finestra_Registrata(d);
}
}  // namespace

void Abilita_MenuImpianto(FinestraImpianto* f)
{
    f->setProperty(kGated, true);
    f->Abilita_VociFinestre();
}

void FinestraImpianto::Abilita_VociFinestre()
{
    const QMap<QString, bool> gradi = property(kGated).toBool() ? statiGrado(Impianto()) : QMap<QString, bool>();
    const auto base = [&gradi](const QObject* o) {
        const QVariant b = o->property(kBase);
        return gradi.value(o->objectName(), !b.isValid() || b.toBool());
    };
    QHash<const QObject*, bool> stati;
    QList<QAction*> voci;
    QList<QMenu*> gruppi;
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) {
        auto* menu = findChild<QMenu*>(QLatin1String(radice));
        for (QAction* a : menu->findChildren<QAction*>()) {
            if (a->menu() || a->isSeparator() || a->objectName().isEmpty()) continue;
            voci << a;
            stati.insert(a, base(a) && con_finestra(this, a->objectName()));
        }
        gruppi << menu->findChildren<QMenu*>();
    }
    // A group none of whose shown entries can be chosen is disabled itself, the inner groups first; what the
    // widgets show now (a window disabled for a transfer) does not enter it.
    for (auto g = gruppi.crbegin(); g != gruppi.crend(); ++g) {
        const QList<QAction*> dentro = (*g)->actions();
        const bool scelta = std::any_of(dentro.begin(), dentro.end(), [&stati](const QAction* v) {
            return !v->isSeparator() && v->isVisible() && stati.value(v->menu() ? static_cast<const QObject*>(v->menu()) : v);
        });
        stati.insert(*g, base(*g) && scelta);
    }
    for (QAction* a : voci) a->setEnabled(stati.value(a));
    // The groups from the outside in, each set as a widget after its parent: a group inside a disabled one is
    // disabled, and no state a widget had before is left.
    for (QMenu* g : gruppi) {
        const bool si = stati.value(g) && stati.value(g->parentWidget(), true);
        stati.insert(g, si);
        g->setEnabled(si);
    }
}

bool Voce_Impianto_Consentita(const ImpiantoScelto& impianto, const QString& nome)
{
    return statiGrado(impianto).value(nome, true);
}

namespace {
// The group (a submenu of the installation menus) an entry or a group stands in, if any.
QMenu* gruppo_di(const QAction* a)
{
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) return m;
    return nullptr;
}
}  // namespace

bool FinestraImpianto::Voce_Impianto_Consentita(const QString& nome) const
{
    const QMap<QString, bool> stati = statiGrado(Impianto());
    if (!stati.value(nome, true)) return false;
    const QAction* a = Voce(const_cast<FinestraImpianto*>(this), nome);
    for (QMenu* g = a ? gruppo_di(a) : nullptr; g; g = gruppo_di(g->menuAction()))
        if (!stati.value(g->objectName(), true)) return false;
    return true;
}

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

void FinestraImpianto::Applica_RegolaStato(QWidget* esci)
{
    setProperty(kRegolaStato, true);
    if (Livello_Consente(Diritto::MenuStato)) return;
    for (const char* nome : {"MnuProgrammazione", "MnuDatiI", "MnuStampa", "MnuTrasferimento"})
        Abilita_Menu(findChild<QMenu*>(QLatin1String(nome)), false);
    if (esci) esci->setEnabled(false);
}

bool FinestraImpianto::Consenti_Stato()
{
    if (!property(kRegolaStato).toBool() || Livello_Consente(Diritto::MenuStato)) return true;
    Suona_Beep(3);
    Scrivi_Messaggio(Leggi_Dizionario(testiFrame::kLivello));
    return false;
}

bool FinestraImpianto::Consenti_Voce(const QString& matrice, int indice)
{
    const QString nome = indice > 0 ? voce(matrice, indice) : matrice;
    const bool grado = !property(kGated).toBool() || Voce_Impianto_Consentita(nome);
    // The site maps touch neither the panel nor what is stored: the status windows' rule leaves them.
    if (grado && (matrice == QLatin1String("MnuPiantine") || !property(kRegolaStato).toBool() ||
                  Livello_Consente(Diritto::MenuStato)))
        return true;
    Suona_Beep(0);
    Scrivi_Messaggio(Leggi_Dizionario(testiFrame::kLivello));
    return false;
}

void FinestraImpianto::MenuImpianto_Click(const QString& matrice, int indice)
{
    if (!Consenti_Voce(matrice, indice)) return;
    if (matrice == QLatin1String("MnuPiantine")) {
        Apri_Piantine();
        return;
    }
    if (Destinazione_Voce(matrice, indice) == objectName()) return;  // this window's own entry
    Apri_Voce(matrice, indice);
}

void FinestraImpianto::Apri_Voce(const QString& matrice, int indice)
{
    if (!Consenti_Voce(matrice, indice)) return;
    const QString verso = Destinazione_Voce(matrice, indice);
    // Asked before the entry sets the page and the line the next window opens on: staying changes nothing.
    if (verso.isEmpty() || !Finestra_Registrata(verso) || !Consenti_Uscita()) return;
    Cambia_Form(this, Destinazione_Voce(matrice, indice, true));
}

QAction* FinestraImpianto::Crea_VoceStato()
{
    QMenu* dati = findChild<QMenu*>(QStringLiteral("MnuDatiI"));
    dati->addSeparator();
    QAction* stato = Crea_Voce(dati, QStringLiteral("MnuStatoI"));
    Collega_Voce(stato);
    return stato;
}

QString FinestraImpianto::Destinazione_Voce(const ImpiantoScelto& impianto, const QString& matrice, int indice,
                                           bool applica)
{
    const DescrittoreFamiglia& f = descrittore(impianto);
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
        return Finestra_MnuProg(impianto.intFamiglia, impianto.strTipoCentrale, indice);
    return {};
}

qint16& intPagina()
{
    static qint16 pagina = 1;
    return pagina;
}
const RegistraStato registraPagina([] { intPagina() = 1; });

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
