#include "shell/Navigazione.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Immagini.h"
#include "shell/NomiAccessibili.h"
#include "shell/TestiShell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QStackedWidget>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace {
QMap<QString, FabbricaFinestra>& registro()
{
    static QMap<QString, FabbricaFinestra> r;
    return r;
}
// The registered windows on the programming frame.
QSet<QString>& programmazione_()
{
    static QSet<QString> r;
    return r;
}
QPointer<QWidget>& attiva()
{
    static QPointer<QWidget> w;
    return w;
}

// The window that gave way to another for a while, with what puts back its surroundings when it returns.
struct Sospesa {
    QPointer<QWidget> finestra;
    QPointer<QWidget> sostituta;  // the window it gave way to
    QString precedente;           // where its own way back leads
    std::function<void()> ripristina;
};
Sospesa& sospesa()
{
    static Sospesa s;
    return s;
}

// A trimmed window that is neither a frame window nor one of the program's dialogs (which answer a close
// request with their own exit) refuses a close request (the window manager's, Alt+F4).
class RifiutaChiusura : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Close || o != parent()) return false;
        e->ignore();
        return true;
    }
};

// The frame the window manager draws around a window: its own once on screen, until then the one the last
// window on screen had.
QSize Cornice(const QWidget* w)
{
    static QSize cornice(0, 0);
    if (w->isVisible() && w->frameGeometry().size() != w->size())
        cornice = (w->frameGeometry().size() - w->size()).expandedTo(QSize(0, 0));
    return cornice;
}

// The most a window may take: its screen's free area less its frame.
QSize Massima(const QWidget* w)
{
    const QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return schermo->availableGeometry().size() - Cornice(w);
}

// A window larger than the screen shows what does not fit by scrolling.
void Entro_Schermo(QWidget* w)
{
    if (auto* f = qobject_cast<Finestra*>(w); f && f->isWindow()) f->Limita_Contenuto(Massima(w));
}

// The size of a window is the program's, never the operator's: it keeps what it was given and grows to what its
// layout needs, its minimum and maximum always equal, so that the window manager draws no resize handle under
// it. Looked at when it shows and whenever its layout changed (the layout has been activated by then).
class TieniDimensione : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parent() && (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest))
            Fissa(static_cast<QWidget*>(o));
        return false;
    }
    static void Fissa(QWidget* w)
    {
        Entro_Schermo(w);
        const QSize dimensione = w->size().expandedTo(w->minimumSizeHint()).boundedTo(Massima(w));
        if (w->minimumSize() != dimensione || w->maximumSize() != dimensione) w->setFixedSize(dimensione);
    }
};

// What a window's activation put in pages that are not on screen (a tab's other pages) reaches its layout
// only when such a page is shown: the stacks are measured again now, so that the window takes that room
// before the operator turns a page.
void Misura_Pagine(QWidget* w)
{
    const QList<QStackedWidget*> pile = w->findChildren<QStackedWidget*>();
    if (pile.isEmpty()) return;
    for (QStackedWidget* pila : pile) {
        // A hidden page keeps what its layouts measured before: each widget and each layout in it forgets.
        for (int i = 0; i < pila->count(); ++i) {
            QWidget* pagina = pila->widget(i);
            for (QWidget* c : pagina->findChildren<QWidget*>()) c->updateGeometry();
            for (QLayout* l : pagina->findChildren<QLayout*>()) l->invalidate();
            pagina->updateGeometry();
        }
        pila->updateGeometry();
        if (QWidget* sopra = pila->parentWidget()) sopra->updateGeometry();  // a tab widget measures its stack
    }
    // Each layout tells the one above it through the event loop: one round per floor.
    for (int giro = 0; giro < 6; ++giro) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A window's age: how many waits had begun when the navigation made it. A wait begun later may have one of
// its handlers under it on the stack.
const char* const kNascita = "travinel_nascita";
const char* const kScaricata = "travinel_scaricata";
quint64 nascita(const QWidget* w) { return w->property(kNascita).toULongLong(); }

// Windows unloaded and not yet freed: each waits until no wait begun after it runs.
std::vector<QPointer<QWidget>>& daLiberare()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}

// Frees the unloaded windows nothing may still use. It runs from the event loop, never inside a handler of
// the window: any handler of it still on the stack is under a wait begun after the window was made.
void libera()
{
    const quint64 interna = Attesa_Interna();
    std::vector<QPointer<QWidget>> liberabili;
    auto& v = daLiberare();
    for (auto it = v.begin(); it != v.end();) {
        if (!*it) {
            it = v.erase(it);
        } else if (interna <= nascita(*it)) {
            liberabili.push_back(*it);
            it = v.erase(it);
        } else {
            ++it;
        }
    }
    for (const QPointer<QWidget>& w : liberabili) delete w.data();
}

void chiedi_Liberazione()
{
    static bool chiesta = false;
    if (chiesta || daLiberare().empty()) return;
    chiesta = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        chiesta = false;
        libera();
    });
}
const bool gLiberazione = (Installa_FineAttesa(chiedi_Liberazione), true);

struct Clessidra {
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
};

// Unloads a window: off the screen at once, its own unload run, its dialogs ended and its timers stopped; it
// is freed later, once no handler of it can be on the stack (the caller may be one of them, or a handler may
// wait in a loop that served the road here).
void scarica(QWidget* w)
{
    if (!w || Finestra_Scaricata(w)) return;
    if (attiva() == w) attiva() = nullptr;
    w->setProperty(kScaricata, true);
    if (auto* f = qobject_cast<Finestra*>(w)) f->Form_Unload();
    w->hide();
    for (QTimer* t : w->findChildren<QTimer*>()) t->stop();
    Chiudi_DialoghiDi(w);
    daLiberare().push_back(w);
    chiedi_Liberazione();
}

// A road from a window that is no longer on screen (unloaded, or kept behind an alarm) is a handler of it
// that resumed after a wait: it goes nowhere, so that one window stays on screen.
bool fuori_Schermo(QWidget* corrente, const char* strada)
{
    if (!corrente || (!Finestra_Scaricata(corrente) && sospesa().finestra != corrente)) return false;
    Scrivi_LogErrore(QStringLiteral("Navigazione.%1").arg(QLatin1String(strada)), 0,
                     QStringLiteral("%1 is no longer on screen: its road goes nowhere").arg(corrente->objectName()));
    return true;
}

// Leaving `corrente`: a window kept behind it comes back when the road is the way back, else it goes too.
QWidget* ripresa(QWidget* corrente, bool indietro)
{
    Sospesa& s = sospesa();
    if (!s.finestra || !corrente || s.sostituta != corrente) return nullptr;
    QWidget* w = s.finestra;
    auto ripristina = std::move(s.ripristina);
    const QString precedente = s.precedente;
    s = {};
    if (!indietro) {
        scarica(w);
        return nullptr;
    }
    frmPrecedente() = precedente;
    if (ripristina) ripristina();
    return w;
}

QWidget* crea(const QString& nome)
{
    auto it = registro().constFind(nome);
    if (it == registro().constEnd() || !*it) return nullptr;
    QWidget* w = (*it)();
    if (w && w->objectName().isEmpty()) w->setObjectName(nome);
    if (w) w->setProperty(kNascita, Attese_Iniziate());
    return w;
}

// The window in the middle of its screen's free area, its top left corner on it.
void Al_Centro(QWidget* w)
{
    const QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    const QSize cornice = w->size() + Cornice(w);
    QRect r(QPoint(), cornice.boundedTo(area.size()));
    r.moveCenter(area.center());
    w->move(QPoint(std::max(r.left(), area.left()), std::max(r.top(), area.top())));
}

// A window on screen whose frame the window manager put partly off it (placed before its frame was known)
// comes wholly back on it.
void Sullo_Schermo(QWidget* w)
{
    const QScreen* schermo = w->screen();
    if (!schermo || !w->isVisible()) return;
    const QRect area = schermo->availableGeometry();
    const QRect cornice = w->frameGeometry();
    if (area.contains(cornice)) return;
    const int x = std::max(area.left(), std::min(cornice.left(), area.right() - cornice.width() + 1));
    const int y = std::max(area.top(), std::min(cornice.top(), area.bottom() - cornice.height() + 1));
    w->move(x, y);
}

// A window the navigation shows for the first time opens at the size its layout asks, in the middle of the
// screen and wholly on it; one that comes back (kept behind an alarm) keeps the place it was left at.
void centra(QWidget* w)
{
    const char* const kCentrata = "travinel_centrata";
    if (!w->isWindow() || w->property(kCentrata).toBool()) return;
    w->setProperty(kCentrata, true);
    const QScreen* schermo = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QSize area = Massima(w);
    // The size its largest page asks, taken once: with every panel it hides for now shown (an editor, a
    // progress bar), so that showing one later does not make the window jump.
    w->ensurePolished();
    QList<QWidget*> nascosti;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->isHidden() && !c->isWindow() && c->testAttribute(Qt::WA_WState_ExplicitShowHide)) nascosti << c;
    for (QWidget* c : nascosti) c->setVisible(true);
    if (QLayout* l = w->layout()) l->activate();
    Entro_Schermo(w);
    if (QLayout* l = w->layout()) l->activate();
    const QSize piena = w->sizeHint();
    for (QWidget* c : nascosti) c->setVisible(false);
    if (QLayout* l = w->layout()) l->activate();
    const QSize sola = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    w->resize(sola.expandedTo(piena).expandedTo(w->minimumSizeHint()).boundedTo(area));
    Al_Centro(w);
}

void mostra(QWidget* w)
{
    attiva() = w;
    centra(w);
    Nomina_Controlli(w);
    w->show();
    // Activation follows the load, once the navigation is done (as a window's activation follows its show).
    QTimer::singleShot(0, w, [w] {
        if (attiva() != w) return;
        const QSize aperta = w->size();
        const QPointer<QWidget> guardia(w);
        if (auto* f = qobject_cast<Finestra*>(w)) f->Form_Activate();
        if (!guardia || attiva() != w) return;
        Misura_Pagine(w);
        Nomina_Controlli(w);  // what its activation captioned
        // What its activation filled in (a status read, its lists) grew it once: in the middle again.
        if (w->size() != aperta) Al_Centro(w);
        else Sullo_Schermo(w);
    });
}

// Leaving `corrente` by a road other than the way back. A window kept behind it whose typed text is not saved
// is not dropped unasked: the operator saves it (the window comes back and its Save runs there), drops it, or
// stays where he is. Returns false when the road stops; after a save that stored everything the road goes on
// from the window that came back, which `corrente` then names. What the window could not store now (its Save
// refused to the operator's level, a load that failed) is dropped unasked, as on its own way out.
bool lascia(QWidget*& corrente)
{
    Sospesa& s = sospesa();
    if (!s.finestra || !corrente || s.sostituta != corrente) return true;
    auto* f = qobject_cast<Finestra*>(s.finestra.data());
    if (f && f->Dati_Digitati() && f->Salvataggio_Consentito()) {
        const Finestra::DomandaDigitato domanda = f->Domanda_Digitato();
        const int r = Mostra_MsgBox(3, f->windowTitle().trimmed(), Leggi_Dizionario(domanda.testo), QString(),
                                    Leggi_Dizionario(domanda.riporta), Leggi_Dizionario(testiShell::kScarta),
                                    Leggi_Dizionario(testiShell::kResta));
        if (r == 2 || sospesa().finestra != f || sospesa().sostituta != corrente) return false;  // stays
        if (r == -1) {
            QWidget* tenuta = ripresa(corrente, true);
            scarica(corrente);
            corrente = tenuta;
            mostra(tenuta);
            const QString salva = f->Controllo_Salva();
            if (salva.isEmpty() || !Premi_Controllo(f, salva) || f->Dati_Digitati()) return false;
            return true;  // saved: the road goes on from the window
        }
    }
    ripresa(corrente, false);
    return true;
}

// Leaving the window on screen: its typed text not saved is not dropped unasked (Finestra::Consenti_Uscita).
// The road stops on No, and when the screen changed while the question waited (an alarm took it).
bool uscita(QWidget* corrente)
{
    auto* f = qobject_cast<Finestra*>(corrente);
    if (!f || attiva() != corrente) return true;
    return f->Consenti_Uscita() && attiva() == corrente && !Finestra_Scaricata(corrente);
}

bool disponibile(const QString& nome)
{
    if (Finestra_Registrata(nome)) return true;
    Scrivi_LogErrore("Navigazione.Cambia_Form", 0, QStringLiteral("window %1 is not available").arg(nome));
    Suona_Beep(0);
    return false;
}
}  // namespace

void Registra_Finestra(const QString& nome, FabbricaFinestra fabbrica, bool programmazione)
{
    registro().insert(nome, std::move(fabbrica));
    if (programmazione) programmazione_().insert(nome);
    else programmazione_().remove(nome);
}
bool Finestra_Registrata(const QString& nome) { return registro().contains(nome); }

QStringList Finestre_Registrate()
{
    QStringList nomi = registro().keys();
    nomi.sort();
    return nomi;
}

QStringList Finestre_Programmazione()
{
    QStringList nomi(programmazione_().begin(), programmazione_().end());
    nomi.sort();
    return nomi;
}

QWidget* Finestra_Attiva() { return attiva(); }
QString Nome_FinestraAttiva() { return attiva() ? attiva()->objectName() : QString(); }

QString& frmPrecedente()
{
    static QString s = QStringLiteral("FrmMain");
    return s;
}

QWidget* Mostra_Form(const QString& nome)
{
    Clessidra c;
    QWidget* w = crea(nome);
    if (w) mostra(w);
    return w;
}

void Cambia_Form(QWidget* corrente, const QString& destinazione) { Cambia_Form(corrente, destinazione, {}); }

void Cambia_Form(QWidget* corrente, const QString& destinazione, const std::function<void(QWidget&)>& prepara)
{
    if (fuori_Schermo(corrente, "Cambia_Form") || !disponibile(destinazione)) return;
    if (!uscita(corrente) || !lascia(corrente)) return;
    Clessidra c;
    if (corrente) frmPrecedente() = corrente->objectName();
    scarica(corrente);
    if (QWidget* w = crea(destinazione)) {
        if (prepara) prepara(*w);
        mostra(w);
    }
}

void Sospendi_Form(QWidget* corrente, const QString& destinazione, std::function<void()> ripristina)
{
    if (fuori_Schermo(corrente, "Sospendi_Form") || !disponibile(destinazione)) return;
    Clessidra c;
    const QString precedente = frmPrecedente();
    if (corrente) frmPrecedente() = corrente->objectName();
    // What it opened for itself gives way with it (the new-installation wizard keeps what was typed).
    Interrompi_Dialoghi();
    // One window kept at a time: one kept earlier behind this one goes now.
    if (sospesa().finestra && sospesa().finestra != corrente) scarica(sospesa().finestra);
    sospesa() = {};
    if (corrente) {
        if (attiva() == corrente) attiva() = nullptr;
        corrente->hide();
    }
    QWidget* w = crea(destinazione);
    if (corrente) sospesa() = {corrente, w, precedente, std::move(ripristina)};
    if (w) mostra(w);
}

void Torna_Precedente(QWidget* corrente)
{
    const QString destinazione = frmPrecedente();
    if (fuori_Schermo(corrente, "Torna_Precedente") || !disponibile(destinazione) || !uscita(corrente)) return;
    Clessidra c;
    if (corrente) frmPrecedente() = corrente->objectName();
    QWidget* tenuta = ripresa(corrente, true);  // it brings back its own way back
    scarica(corrente);
    if (tenuta) mostra(tenuta);
    else if (QWidget* w = crea(destinazione)) mostra(w);
}

void Torna_Main(QWidget* corrente)
{
    if (fuori_Schermo(corrente, "Torna_Main") || !disponibile(QStringLiteral("FrmMain"))) return;
    if (!uscita(corrente) || !lascia(corrente)) return;
    Clessidra c;
    scarica(corrente);
    if (QWidget* w = crea(QStringLiteral("FrmMain"))) mostra(w);
}

void Chiudi_Finestre()
{
    QPointer<QWidget> tenuta = sospesa().finestra;
    sospesa() = {};
    scarica(tenuta);
    scarica(attiva());
    std::vector<QPointer<QWidget>> tutte = std::move(daLiberare());
    daLiberare().clear();
    for (const QPointer<QWidget>& w : tutte) delete w.data();
    frmPrecedente() = QStringLiteral("FrmMain");
}

bool Finestra_Scaricata(const QWidget* finestra) { return !finestra || finestra->property(kScaricata).toBool(); }

void Blocca_Finestra(QWidget* finestra)
{
    if (!finestra) return;
    // The close box stays: it does what the window's own exit does (Finestra::closeEvent,
    // DialogoModale::closeEvent).
    Qt::WindowFlags f = finestra->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    f &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint);
    const bool visibile = finestra->isVisible();
    finestra->setWindowFlags(f);
    if (!finestra->property("bloccata").toBool() && !qobject_cast<Finestra*>(finestra) &&
        !qobject_cast<DialogoModale*>(finestra))
        finestra->installEventFilter(new RifiutaChiusura(finestra));
    finestra->setProperty("bloccata", true);
    Tieni_Dimensione(finestra);
    if (visibile) finestra->show();  // changing the flags hides a window
}

void Tieni_Dimensione(QWidget* finestra)
{
    const char* const kTenuta = "travinel_dimensione_tenuta";
    if (!finestra || finestra->property(kTenuta).toBool()) return;
    finestra->setProperty(kTenuta, true);
    finestra->installEventFilter(new TieniDimensione(finestra));
    if (finestra->isVisible()) TieniDimensione::Fissa(finestra);
}

bool Premi_Controllo(QWidget* finestra, const QString& nome)
{
    if (!finestra || nome.isEmpty()) return false;
    if (auto* b = finestra->findChild<QAbstractButton*>(nome)) {
        if (!b->isVisibleTo(finestra) || !b->isEnabled()) return false;
        b->click();
        return true;
    }
    QAction* a = nullptr;
    if (auto* m = finestra->findChild<QMenu*>(nome)) a = m->menuAction();
    else a = finestra->findChild<QAction*>(nome);
    if (!a || !a->isEnabled() || !a->isVisible()) return false;
    a->trigger();
    return true;
}

void Scrivi_Messaggio(const QString& testo, const QColor& colore)
{
    if (!attiva()) return;
    auto* p = attiva()->findChild<QLabel*>(QStringLiteral("PMessaggi"));
    if (!p) return;
    p->setText(testo);
    QPalette pal = p->palette();
    pal.setColor(QPalette::WindowText,
                 colore.isValid() ? colore : QApplication::palette(p).color(QPalette::WindowText));
    p->setPalette(pal);
}

QString Leggi_Messaggio()
{
    if (!attiva()) return {};
    auto* p = attiva()->findChild<QLabel*>(QStringLiteral("PMessaggi"));
    return p ? p->text() : QString();
}

void Imposta_PctConn(bool connesso, QWidget* finestra)
{
    if (!finestra) finestra = attiva();
    if (!finestra) return;
    if (auto* p = finestra->findChild<QLabel*>(QStringLiteral("PctConn"))) {
        p->setPixmap(connesso ? Immagine_Connesso() : Immagine_NonConnesso());
        p->setProperty("connesso", connesso);
    }
}

void Abilita_FinestraAttiva(bool abilitata)
{
    if (attiva()) attiva()->setEnabled(abilitata);
}
