#include "shell/Finestra.h"

#include "shell/Agganci.h"
#include "shell/TestiShell.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "shell/FrmMsgBox.h"
#include "shell/Immagini.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "shell/Navigazione.h"
#include "shell/Sconnessione.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

void EtichettaCliccabile::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clic();
}

void EtichettaCliccabile::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doppioClic();
}

// The content below the top row: all it needs, as long as the screen has room; beyond that bound it scrolls.
class AreaContenuto : public QScrollArea {
public:
    explicit AreaContenuto(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("AreaContenuto"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        auto* dentro = new QWidget(this);
        dentro->setObjectName(QStringLiteral("Contenuto"));
        setWidget(dentro);
        viewport()->setAutoFillBackground(false);
        dentro->setAutoFillBackground(false);
        dentro->installEventFilter(this);
    }
    // What the content needs changed (a panel shown, a longer caption): the window measures again.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }
    QSize sizeHint() const override { return Entro(widget()->sizeHint().expandedTo(Piena())); }
    QSize minimumSizeHint() const override { return Entro(Piena()); }
    // What the content needs, unbounded.
    QSize Piena() const { return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()); }

    QSize limite{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

private:
    // `s` within the bound, with room for the bar of the direction that scrolls.
    QSize Entro(QSize s) const
    {
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const bool verticale = s.height() > limite.height();
        const bool orizzontale = s.width() + (verticale ? barra : 0) > limite.width();
        if (verticale) s.rwidth() += barra;
        if (orizzontale) s.rheight() += barra;
        return s.boundedTo(limite);
    }
};

bool Finestra::Limita_Contenuto(const QSize& massima)
{
    // What the rest of the window takes besides the content (menus, top row, status panel, margins).
    const QSize finestra = minimumSizeHint();
    const QSize area = area_->minimumSizeHint();
    const QSize piena = area_->Piena();
    const QSize resto(std::max(0, finestra.width() - area.width()), std::max(0, finestra.height() - area.height()));
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize limite(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (resto.height() + piena.height() > massima.height()) limite.setHeight(std::max(barra, massima.height() - resto.height()));
    if (resto.width() + piena.width() > massima.width() ||
        (limite.height() < QWIDGETSIZE_MAX && resto.width() + piena.width() + barra > massima.width()))
        limite.setWidth(std::max(barra, massima.width() - resto.width()));
    if (limite == area_->limite) return false;
    area_->limite = limite;
    area_->updateGeometry();
    return true;
}

Finestra::Finestra(const QString& nome, QWidget* parent) : QMainWindow(parent), impianto_(Impianto_Apertura())
{
    Stato_Di(impianto_);  // held from the opening on, whatever is chosen before it is first read
    setObjectName(nome);
    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);

    rigaAlta_ = new QHBoxLayout;
    Image1 = new EtichettaCliccabile(centro);
    Image1->setObjectName("Image1");
    Image1->setPixmap(Immagine_Logo());
    Image1->setCursor(Qt::PointingHandCursor);
    rigaAlta_->addWidget(Image1);
    rigaAlta_->addStretch(1);
    LblOraAt = new QLabel(centro);
    LblOraAt->setObjectName("LblOraAt");
    LblOraAt->setText(QTime::currentTime().toString("hh:mm:ss"));
    auto* riga = new QHBoxLayout;
    riga->addLayout(rigaAlta_, 1);
    riga->addWidget(LblOraAt);
    colonna->addLayout(riga);

    area_ = new AreaContenuto(centro);
    contenuto_ = new QVBoxLayout(area_->widget());
    contenuto_->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(area_, 1);

    PMessaggi = new QLabel(centro);
    PMessaggi->setObjectName("PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PMessaggi->setIndent(34);  // room for the connection picture inside the panel
    PMessaggi->setWordWrap(true);
    // Two lines high from the start and always: a status text that wraps (a command's outcome) grows neither
    // the panel nor the window.
    PMessaggi->setFixedHeight(std::max(32, 2 * PMessaggi->fontMetrics().lineSpacing() + 2 * PMessaggi->frameWidth() + 4));
    // A long status text wraps in the width the window has: it never widens the window. Whatever else the
    // window shows later (a panel, a longer caption) grows it to what its layout needs, since the layout keeps
    // the window's minimum size; the operator may enlarge it besides.
    PMessaggi->setSizePolicy(QSizePolicy::Ignored, PMessaggi->sizePolicy().verticalPolicy());
    auto* dentro = new QHBoxLayout(PMessaggi);
    dentro->setContentsMargins(5, 0, 0, 0);
    PctConn = new EtichettaCliccabile(PMessaggi);
    PctConn->setObjectName("PctConn");
    PctConn->setFixedSize(24, 24);
    dentro->addWidget(PctConn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    dentro->addStretch(1);
    colonna->addWidget(PMessaggi);
    setCentralWidget(centro);
    Imposta_PctConn(Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(), this);

    TmrOra = new QTimer(this);
    TmrOra->setObjectName("TmrOra");
    connect(TmrOra, &QTimer::timeout, this, [this] { TmrOra_Timer(); });
    platform::clock::start(*TmrOra, 1000);

    connect(Image1, &EtichettaCliccabile::clic, this, [this] { Image1_Click(); });
    connect(PctConn, &EtichettaCliccabile::clic, this, [this] { PctConn_Click(); });
    connect(PctConn, &EtichettaCliccabile::doppioClic, this, [this] { PctConn_DblClick(); });
    Blocca_Finestra(this);
}

void Finestra::Form_Activate() {}

void Abilita_Controllo(QWidget* finestra, const QString& nome, bool abilitato)
{
    if (!finestra) return;
    if (auto* m = finestra->findChild<QMenu*>(nome)) {
        Abilita_Menu(m, abilitato);
        return;
    }
    if (auto* c = finestra->findChild<QWidget*>(nome)) {
        c->setEnabled(abilitato);
        return;
    }
    if (QAction* a = Voce(finestra, nome)) a->setEnabled(abilitato);
}

void Abilita_MenuTrasferimento(QWidget* finestra, bool abilitato)
{
    if (!finestra) return;
    if (auto* m = finestra->findChild<QMenu*>(QStringLiteral("MnuTrasferimento"))) {
        Abilita_Menu(m, abilitato);
        for (QAction* a : m->actions()) a->setEnabled(abilitato);
    } else if (auto* a = finestra->findChild<QAction*>(QStringLiteral("MnuTrasferimento"))) {
        a->setEnabled(abilitato);
    }
}

void Finestra::Segui_StatoLinea(bool inLinea)
{
    const auto* codice = findChild<QLabel*>(QStringLiteral("LblCodice"));
    const bool sua = codice && codice->text() == Sessione().strCodiceImpConn;
    const ControlliSessione& c = controlliSessione_;
    if (inLinea) {
        if (c.telefono) Imposta_PctConn(true, this);
        if (sua) {
            if (c.menuTrasferimento) Abilita_MenuTrasferimento(this, true);
            for (const QString& nome : c.conSessione) Abilita_Controllo(this, nome, true);
            for (const QString& nome : c.senzaSessione) Abilita_Controllo(this, nome, false);
        }
    } else {
        if (c.menuTrasferimento) Abilita_MenuTrasferimento(this, false);
        for (const QString& nome : c.conSessione) Abilita_Controllo(this, nome, false);
        for (const QString& nome : c.senzaSessione) Abilita_Controllo(this, nome, true);
        if (c.nessunTelefono) Imposta_PctConn(false, this);
    }
    Stato_Sessione(inLinea, sua);
}

void Finestra::Stato_Sessione(bool, bool) {}

void Finestra::Image1_Click() { Torna_Precedente(this); }

void Finestra::PctConn_Click()
{
    if (Sessione().booInLinea)
        Scrivi_Messaggio(Leggi_Dizionario(216).trimmed() + " " + Sessione().strNomeClienteConn);
    else
        Scrivi_Messaggio(Leggi_Dizionario(217));
}

void Finestra::PctConn_DblClick()
{
    if (Sessione().booInLinea) Opzione_Sconnetti();
}

void Finestra::TmrOra_Timer() { LblOraAt->setText(QTime::currentTime().toString("hh:mm:ss")); }

void Finestra::closeEvent(QCloseEvent* e)
{
    // The request itself closes nothing: the exit does what it does (goes back, asks about unsaved changes, or
    // keeps the window). A window busy with a transfer is disabled and keeps its place.
    e->ignore();
    if (!isVisible() || !isEnabled()) return;
    if (Sessione().booOccupato) {
        Suona_Beep(0);
        return;
    }
    const QString uscita = Controllo_Uscita();
    if (uscita.isEmpty()) Image1_Click();
    else Premi_Controllo(this, uscita);
}

void Finestra::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Sullo_Schermo();
}

void Finestra::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) Sullo_Schermo();
}

void Finestra::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    // The window manager framed the window by its first paint (its frame is known only from then on): what it
    // put off the screen comes back, once the paint is over.
    if (incorniciata_) return;
    incorniciata_ = true;
    QTimer::singleShot(0, this, [this] { Sullo_Schermo(); });
}

void Finestra::Sullo_Schermo()
{
    if (!isWindow() || !isVisible() || !screen()) return;
    const QRect area = screen()->availableGeometry();
    const QRect cornice = frameGeometry();
    const QPoint dove(std::max(area.left(), std::min(cornice.left(), area.right() - cornice.width() + 1)),
                      std::max(area.top(), std::min(cornice.top(), area.bottom() - cornice.height() + 1)));
    if (dove != cornice.topLeft()) move(dove);
}

void Finestra::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (!isWindow() || !isVisible()) return;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    Sullo_Schermo();
}

Finestra::DomandaDigitato Finestra::Domanda_Digitato() const { return {testiShell::kDigitatoInAttesa, 74}; }

namespace {
// The property that declares a control (or every control in a box) one that edits what its window stores.
constexpr char kModifica[] = "travinel_modifica";
constexpr char kSeguita[] = "travinel_seguita";

void segui(QWidget* w);

// The boxes a declared control gets later (an editor's panel filled when it first opens) are followed as
// they are polished, before they can take typing.
// A choice box remembers what it showed when the operator took it in hand (a press, a key, the wheel): a
// choice of the same entry again changes nothing.
constexpr char kSceltaPrima[] = "travinel_scelta_prima";
class NuoveCaselle : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ChildPolished)
            if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) segui(w);
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress || e->type() == QEvent::Wheel)
            if (auto* c = qobject_cast<QComboBox*>(o)) c->setProperty(kSceltaPrima, c->currentIndex());
        return false;
    }
};

void segna(QWidget* w)
{
    if (auto* f = qobject_cast<Finestra*>(w->window())) f->Segna_Digitato();
}

// Typing into an editing box marks its window (the boxes of spin and combo boxes too), as does a box ticked,
// an option or an entry chosen by the operator: only the signals of his actions, never a state the window set
// while loading, and a click that leaves the control as it was counts for nothing.
void segui(QWidget* w)
{
    static NuoveCaselle* const nuove = new NuoveCaselle(QCoreApplication::instance());
    QList<QWidget*> tutti = w->findChildren<QWidget*>();
    tutti << w;
    for (QWidget* c : tutti) {
        if (c->property(kSeguita).toBool()) continue;
        c->setProperty(kSeguita, true);
        c->installEventFilter(nuove);
        if (auto* e = qobject_cast<QLineEdit*>(c)) QObject::connect(e, &QLineEdit::textEdited, e, [e] { segna(e); });
        if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
            auto* b = static_cast<QAbstractButton*>(c);
            // The state before the click: pressed comes first, by the mouse, the keyboard and click() alike.
            auto prima = std::make_shared<bool>(false);
            QObject::connect(b, &QAbstractButton::pressed, b, [b, prima] { *prima = b->isChecked(); });
            QObject::connect(b, &QAbstractButton::clicked, b, [b, prima] {
                if (b->isChecked() != *prima) segna(b);
            });
        }
        if (auto* l = qobject_cast<QComboBox*>(c))
            QObject::connect(l, &QComboBox::activated, l, [l](int i) {
                const QVariant prima = l->property(kSceltaPrima);
                if (!prima.isValid() || prima.toInt() != i) segna(l);
            });
    }
}
}  // namespace

void Dichiara_Modifica(std::initializer_list<QWidget*> controlli)
{
    for (QWidget* w : controlli) {
        w->setProperty(kModifica, true);
        segui(w);
    }
}

bool Modifica_Dichiarata(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->property(kModifica).toBool()) return true;
    return false;
}

QString Scelte_Mostrate(const QWidget* area)
{
    // By name: a page built or moved later changes the order of the children, not what they show.
    QStringList s;
    for (const QWidget* w : area->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            s << b->objectName() + QLatin1Char('=') + QLatin1Char(b->isChecked() ? '1' : '0');
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            s << c->objectName() + QLatin1Char('=') + QString::number(c->currentIndex());
    }
    s.sort();
    return s.join(QLatin1Char('\n'));
}

bool Finestra::Dati_Digitati() const
{
    if (digitato_) return true;
    // The text documents keep a flag that a typed change sets and a text set by code clears.
    for (const QPlainTextEdit* e : findChildren<QPlainTextEdit*>())
        if (e->document()->isModified() && !e->isReadOnly() && Modifica_Dichiarata(e)) return true;
    for (const QTextEdit* e : findChildren<QTextEdit*>())
        if (e->document()->isModified() && !e->isReadOnly() && Modifica_Dichiarata(e)) return true;
    return false;
}

void Finestra::Dati_Salvati()
{
    digitato_ = false;
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setModified(false);
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->document()->setModified(false);
    for (QTextEdit* e : findChildren<QTextEdit*>()) e->document()->setModified(false);
}

bool Finestra::Consenti_Uscita()
{
    if (uscitaConcessa_ || !Dati_Digitati() || !Salvataggio_Consentito()) return true;
    if (!Chiedi_SiNo_No(windowTitle().trimmed(), Leggi_Dizionario(testiShell::kLasciaSenzaSalvare))) return false;
    // The road that asked goes on at once; one that stopped meanwhile asks again next time.
    uscitaConcessa_ = true;
    QTimer::singleShot(0, this, [this] { uscitaConcessa_ = false; });
    return true;
}

namespace {
class DigitazioneEditor : public QObject {
public:
    DigitazioneEditor(QAbstractItemView* griglia, std::function<QWidget*(int)> apri)
        : QObject(griglia), griglia_(griglia), apri_(std::move(apri))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != griglia_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;  // moves and shortcuts stay the grid's
        const int riga = griglia_->currentIndex().row();
        QWidget* box = riga >= 0 ? apri_(riga) : nullptr;
        if (!box || !box->isVisibleTo(griglia_->window()) || !box->isEnabled()) {
            Suona_Beep(0);
            return true;
        }
        box->setFocus();
        QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), t, k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(box, &copia);
        return true;
    }

private:
    QAbstractItemView* griglia_;
    std::function<QWidget*(int)> apri_;
};
}  // namespace

void Limita_Nome(QLineEdit* casella, int lunghezza, bool soloNomi)
{
    casella->setMaxLength(lunghezza);
    if (soloNomi)
        casella->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 .\\-]*")), casella));
    const QString limite =
        Leggi_Dizionario(soloNomi ? testiShell::kNomeLettere : testiShell::kNomeCaratteri).trimmed().arg(lunghezza);
    casella->setToolTip(limite);
    QObject::connect(casella, &QLineEdit::inputRejected, casella, [limite] {
        Suona_Beep(0);
        Scrivi_Messaggio(limite);
    });
}

void Digitazione_Editor(QAbstractItemView* griglia, std::function<QWidget*(int riga)> apri)
{
    if (griglia) griglia->installEventFilter(new DigitazioneEditor(griglia, std::move(apri)));
}

QMenu* Crea_Menu(QWidget* finestra, QMenu* padre, const QString& nome)
{
    QMenu* m = nullptr;
    if (padre) {
        m = padre->addMenu(QString());
    } else {
        auto* mw = qobject_cast<QMainWindow*>(finestra);
        m = mw ? mw->menuBar()->addMenu(QString()) : new QMenu(finestra);
    }
    m->setObjectName(nome);
    m->menuAction()->setObjectName(nome);
    return m;
}

QAction* Crea_Voce(QMenu* menu, const QString& nome)
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(nome);
    return a;
}

void Abilita_Menu(QMenu* menu, bool abilitato)
{
    if (!menu) return;
    menu->setEnabled(abilitato);
    menu->menuAction()->setEnabled(abilitato);
}

QAction* Voce(QWidget* finestra, const QString& nome)
{
    if (!finestra) return nullptr;
    if (auto* m = finestra->findChild<QMenu*>(nome)) return m->menuAction();
    return finestra->findChild<QAction*>(nome);
}

FinestraArchivi::FinestraArchivi(const QString& nome, QWidget* parent) : Finestra(nome, parent)
{
    MnuArchivi = Crea_Menu(this, nullptr, "MnuArchivi");
    MnuClienti = Crea_Voce(MnuArchivi, "MnuClienti");
    MnuOperatori = Crea_Voce(MnuArchivi, "MnuOperatori");
    MnuConfig = Crea_Voce(MnuArchivi, "MnuConfig");
    MnuSistema = Crea_Voce(MnuArchivi, "MnuSistema");
    MnuImpianti = Crea_Voce(MnuArchivi, "MnuImpianti");
    MnuAllarmi = Crea_Voce(MnuArchivi, "MnuAllarmi");
    MnuArchivi->addSeparator();
    MnuIndietro = Crea_Voce(MnuArchivi, "MnuIndietro");
    MnuStampa = Crea_Menu(this, nullptr, "MnuStampa");

    LblOpe = new QLabel(this);
    LblOpe->setObjectName("LblOpe");
    LblNope = new QLabel(this);
    LblNope->setObjectName("LblNope");
    RigaAlta()->insertWidget(1, LblOpe);
    RigaAlta()->insertWidget(2, LblNope);

    for (QAction* a : {MnuClienti, MnuOperatori, MnuConfig, MnuSistema, MnuImpianti, MnuAllarmi, MnuIndietro}) {
        const QString voce = a->objectName();
        connect(a, &QAction::triggered, this, [this, voce] { MnuArchivio_Click(voce); });
    }
}

void FinestraArchivi::MnuArchivio_Click(const QString& voce)
{
    if (voce == QLatin1String("MnuIndietro")) {
        Torna_Main(this);
        return;
    }
    const QString destinazione = Finestra_Archivio(voce);
    if (destinazione.isEmpty() || destinazione == objectName()) return;
    if (!Voce_Archivio_Consentita(voce)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(testiFrame::kLivello));
        return;
    }
    Cambia_Form(this, destinazione);
}
