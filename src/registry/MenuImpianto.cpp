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
// On an entry or a group that the windows' rule disabled (no window in this build for the installation then
// shown, or no entry to choose): given back when the menus take an installation again.
const char* const kSenzaFinestra = "senzaFinestra";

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
    // What the windows' rule took for another installation (a new card's, before its wizard chose one) is
    // given back first: this installation's family, grade and windows then decide again.
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) {
        auto* menu = f->findChild<QMenu*>(QLatin1String(radice));
        QList<QObject*> presi;
        for (QAction* a : menu->findChildren<QAction*>()) presi << a;
        for (QMenu* g : menu->findChildren<QMenu*>()) presi << g;
        for (QObject* o : presi) {
            if (!o->property(kSenzaFinestra).toBool()) continue;
            o->setProperty(kSenzaFinestra, {});
            if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(true);
            else static_cast<QMenu*>(o)->setEnabled(true);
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

// Entries whose window is not in this build disabled, then the groups none of whose entries can be chosen.
void abilita_voci_finestre(FinestraImpianto* f)
{
    for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) {
        for (QAction* a : f->findChild<QMenu*>(QLatin1String(radice))->findChildren<QAction*>()) {
            const QString nome = a->objectName();
            if (a->menu() || a->isSeparator() || nome.isEmpty() || nome == QLatin1String("MnuPiantine")) continue;
            const int us = nome.lastIndexOf('_');
            const QString d = us > 0 ? f->Destinazione_Voce(nome.left(us), nome.mid(us + 1).toInt())
                                     : f->Destinazione_Voce(nome, 0);
            if (d.isEmpty() || !Finestra_Registrata(d)) {
                a->setEnabled(false);
                a->setProperty(kSenzaFinestra, true);
            }
        }
    }
    // A group none of whose entries can be chosen is disabled itself (the inner groups first).
    const QList<QMenu*> gruppi = f->findChild<QMenu*>(QStringLiteral("MnuProgrammazione"))->findChildren<QMenu*>();
    for (auto g = gruppi.crbegin(); g != gruppi.crend(); ++g) {
        QMenu* gruppo = *g;
        const QList<QAction*> voci = gruppo->actions();
        if (std::none_of(voci.begin(), voci.end(), [](QAction* v) { return v->isVisible() && v->isEnabled() && !v->isSeparator(); })) {
            gruppo->setEnabled(false);
            gruppo->setProperty(kSenzaFinestra, true);
        }
    }
}
}  // namespace

void Abilita_MenuImpianto(FinestraImpianto* f)
{
    const Menu m{f};
    const QMap<QString, bool> s = statiGrado(f->Impianto());
    for (auto it = s.cbegin(); it != s.cend(); ++it) m.abilita(it.key(), it.value());
    // What the grade enabled may name a window this build leaves out (a family it does not have).
    abilita_voci_finestre(f);
    f->setProperty(kGated, true);
}

bool Voce_Impianto_Consentita(const ImpiantoScelto& impianto, const QString& nome)
{
    return statiGrado(impianto).value(nome, true);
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
    Apri_Voce(matrice, indice);
}

void FinestraImpianto::Apri_Voce(const QString& matrice, int indice)
{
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

void FinestraImpianto::Abilita_VociFinestre() { abilita_voci_finestre(this); }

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
