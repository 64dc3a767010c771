#include "common/Attese.h"
#include "common/Dizionario.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "shell/NomiAccessibili.h"
#include "storage/Operazioni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>
#include <vector>

namespace {
std::deque<RispostaDialogo>& coda()
{
    static std::deque<RispostaDialogo> q;
    return q;
}
bool& soloRisposte()
{
    static bool s = false;
    return s;
}
// The dialogs running with their openers, outermost first.
struct InCorso {
    QPointer<DialogoModale> dialogo;
    QString chiamante;
};
std::vector<InCorso>& chiamanti()
{
    static std::vector<InCorso> c;
    return c;
}

// The plain modal dialogs shown over `d` (a file or print chooser it opened) are closed, the topmost first.
void Chiudi_Sopra(const DialogoModale* d)
{
    for (int giri = 0; giri < 8; ++giri) {
        auto* sopra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!sopra || sopra == d || qobject_cast<DialogoModale*>(sopra)) return;
        sopra->reject();
        if (sopra->isVisible()) sopra->hide();
    }
}

// Centred over the window it belongs to (its parent's, else the active one; none: the screen), and wholly on
// the screen, its title bar first: placed here rather than left to the window manager, which puts a dialog
// where it finds room (the screen's corner).
void Al_Suo_Posto(QDialog* d)
{
    QWidget* sopra = d->parentWidget() ? d->parentWidget()->window() : QApplication::activeWindow();
    if (sopra == d || (sopra && !sopra->isVisible())) sopra = nullptr;
    const QScreen* schermo = sopra && sopra->screen() ? sopra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    d->adjustSize();
    // Before its first show the frame is not known yet: the frame of the window under it stands in for it.
    const QMargins cornice = d->isVisible() || !sopra ? QMargins()
                             : QMargins(sopra->geometry().left() - sopra->frameGeometry().left(),
                                        sopra->geometry().top() - sopra->frameGeometry().top(),
                                        sopra->frameGeometry().right() - sopra->geometry().right(),
                                        sopra->frameGeometry().bottom() - sopra->geometry().bottom());
    QRect r = d->frameGeometry().marginsAdded(cornice);
    r.moveCenter(sopra ? sopra->frameGeometry().center() : area.center());
    r.moveLeft(std::max(std::min(r.left(), area.right() + 1 - r.width()), area.left()));
    r.moveTop(std::max(std::min(r.top(), area.bottom() + 1 - r.height()), area.top()));
    d->move(r.topLeft());
}

bool Dentro(const QWidget* w, const QWidget* finestra)
{
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p == finestra) return true;
    return false;
}

void digita(QDialog& d, const RispostaDialogo& r)
{
    QLineEdit* box = r.campo.isEmpty() ? d.findChild<QLineEdit*>() : d.findChild<QLineEdit*>(r.campo);
    if (!box) return;
    box->setFocus();
    box->clear();
    box->insert(r.testo);  // as typed: maxLength and the change handlers apply
}

void clicca(QDialog& d, const QString& nome)
{
    if (nome.isEmpty()) return;
    if (auto* b = d.findChild<QAbstractButton*>(nome); b && b->isEnabled() && b->isVisibleTo(&d)) b->click();
}
}  // namespace

void Accoda_Risposta(RispostaDialogo risposta) { coda().push_back(std::move(risposta)); }

void Accoda_Pulsante(const QString& dialogo, const QString& pulsante)
{
    RispostaDialogo r;
    r.dialogo = dialogo;
    r.pulsante = pulsante;
    Accoda_Risposta(std::move(r));
}

void Accoda_Testo(const QString& dialogo, const QString& testo, const QString& pulsante)
{
    RispostaDialogo r;
    r.dialogo = dialogo;
    r.testo = testo;
    r.pulsante = pulsante;
    Accoda_Risposta(std::move(r));
}

int Risposte_InAttesa() { return int(coda().size()); }
void Svuota_Risposte() { coda().clear(); }
void Imposta_SoloRisposte(bool solo) { soloRisposte() = solo; }

QStringList& Dialoghi_SenzaRisposta()
{
    static QStringList s;
    return s;
}

QStringList& Dialoghi_Mostrati()
{
    static QStringList s;
    return s;
}

DialogoModale::DialogoModale(const QString& nome, QWidget* parent) : QDialog(parent)
{
    setObjectName(nome);
    setModal(true);
    Tieni_Dimensione(this);
}

int DialogoModale::Esegui(const QString& chiamante)
{
    // A dialog's run is a wait: what its handlers do cannot free what opened it.
    const AttesaAnnidata attesa;
    chiamanti().push_back({this, chiamante});
    inEsecuzione_ = true;
    finito_ = false;
    const struct Fine {
        DialogoModale* d;
        ~Fine()
        {
            chiamanti().pop_back();
            d->inEsecuzione_ = false;
        }
    } fine{this};
    Dialoghi_Mostrati().append(objectName());
    Form_Activate();
    Nomina_Controlli(this);
    Al_Suo_Posto(this);
    bool chiuso = false;
    const auto conn = connect(this, &QDialog::finished, this, [this, &chiuso] {
        chiuso = true;
        finito_ = true;
    });
    while (!chiuso && !coda().empty()) {
        if (!coda().front().dialogo.isEmpty() && coda().front().dialogo != objectName()) break;
        RispostaDialogo r = std::move(coda().front());
        coda().pop_front();
        if (r.prima) r.prima(*this);
        if (!r.testo.isNull()) digita(*this, r);
        clicca(*this, r.pulsante);
    }
    if (!chiuso) {
        if (soloRisposte()) {
            Dialoghi_SenzaRisposta().append(objectName());
            clicca(*this, Pulsante_Rifiuto());
            if (!chiuso) reject();
        } else {
            exec();
        }
    }
    disconnect(conn);
    return result();
}

QString Chiamante_Dialogo()
{
    const std::vector<InCorso>& c = chiamanti();
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (!it->chiamante.isEmpty()) return it->chiamante;
    return {};
}

void DialogoModale::Rinuncia()
{
    if (!inEsecuzione_ || finito_) return;
    Chiudi_Sopra(this);
    if (auto* b = findChild<QAbstractButton*>(Pulsante_Rifiuto()); b && !Pulsante_Rifiuto().isEmpty() && b->isEnabled() &&
                                                                     b->isVisibleTo(this))
        b->click();
    if (!finito_) QDialog::done(QDialog::Rejected);
}

namespace {
// The running dialogs that `scelto` picks, the innermost first, each ended by `fine` while it still runs.
template <typename Scelta, typename Fine>
void Termina(Scelta scelto, Fine fine)
{
    std::vector<QPointer<DialogoModale>> daChiudere;
    const std::vector<InCorso>& c = chiamanti();
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        if (it->dialogo && scelto(*it)) daChiudere.push_back(it->dialogo);
    for (const QPointer<DialogoModale>& d : daChiudere) {
        if (!d || !d->In_Esecuzione()) continue;
        Chiudi_Sopra(d);
        fine(*d);
    }
}
}  // namespace

void Interrompi_Dialoghi()
{
    Termina([](const InCorso& c) { return !c.chiamante.isEmpty(); }, [](DialogoModale& d) { d.Interrompi(); });
}

void Chiudi_DialoghiDi(const QWidget* finestra)
{
    if (!finestra) return;
    const QString nome = finestra->objectName();
    Termina([finestra, nome](const InCorso& c) { return Dentro(c.dialogo, finestra) || (!nome.isEmpty() && c.chiamante == nome); },
            [](DialogoModale& d) { d.Rinuncia(); });
}

void DialogoModale::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !Pulsante_Rifiuto().isEmpty()) {
        // The dialog's own cancel, with what it does, rather than a bare close.
        auto* b = findChild<QAbstractButton*>(Pulsante_Rifiuto());
        if (b && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void DialogoModale::closeEvent(QCloseEvent* e)
{
    const QString rifiuto = Pulsante_Rifiuto();
    if (rifiuto.isEmpty() && !property("bloccata").toBool()) {
        QDialog::closeEvent(e);
        return;
    }
    // The dialog's own cancel with its checks; it closes the dialog or keeps it open.
    e->ignore();
    if (!isEnabled()) return;
    if (auto* b = findChild<QAbstractButton*>(rifiuto); b && b->isVisibleTo(this) && b->isEnabled()) b->click();
}

namespace {
class MsgAvviso : public DialogoModale {
public:
    MsgAvviso(const QString& nome, const QString& testo, const QString& titolo) : DialogoModale(nome)
    {
        setWindowTitle(titolo.isEmpty() ? QApplication::applicationName() : titolo);
        auto* icona = new QLabel(this);
        const int lato = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(lato, lato));
        auto* etichetta = new QLabel(testo, this);
        etichetta->setObjectName(QStringLiteral("LblTesto"));
        etichetta->setWordWrap(true);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("CmdOK"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* riga = new QHBoxLayout;
        riga->addWidget(icona, 0, Qt::AlignTop);
        riga->addWidget(etichetta, 1);
        auto* colonna = new QVBoxLayout(this);
        colonna->addLayout(riga);
        colonna->addWidget(ok, 0, Qt::AlignHCenter);
    }

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdOK"); }
};
}  // namespace

void Mostra_Avviso(const QString& nome, const QString& testo, const QString& titolo)
{
    Dialogo<MsgAvviso> box(nome, testo, titolo);
    box->Esegui();
}

namespace {
// A modal dialog shown after the notice blocks it: the notice becomes the dialog's own (its transient child),
// which the dialog's modality lets through and the window manager keeps above it. Done once the dialog is
// up, outside the event that told it.
class SopraDialoghi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked && o == parent())
            QTimer::singleShot(0, this, [this] { Sali(); });
        return false;
    }

private:
    void Sali()
    {
        auto* avviso = static_cast<QWidget*>(parent());
        QWindow* finestra = avviso->windowHandle();
        QWindow* modale = QGuiApplication::modalWindow();
        if (!finestra || !modale || modale == finestra || !avviso->isVisible()) return;
        finestra->setTransientParent(modale);
        avviso->raise();
        // When the dialog goes, the notice is nobody's again: a dialog still up under it blocks it anew, and it
        // rises over that one.
        disconnect(lascia_);
        lascia_ = connect(modale, &QWindow::visibleChanged, this, [this, finestra, modale](bool visibile) {
            if (visibile) return;
            disconnect(lascia_);
            if (finestra->transientParent() == modale) finestra->setTransientParent(nullptr);
        });
    }
    QMetaObject::Connection lascia_;
};
}  // namespace

void Avviso_SopraDialoghi(QWidget* avviso)
{
    if (!avviso || avviso->property("travinel_sopraDialoghi").toBool()) return;
    avviso->setProperty("travinel_sopraDialoghi", true);
    avviso->installEventFilter(new SopraDialoghi(avviso));
}

namespace {
QMessageBox* Nuovo_Avviso(const QString& nome, QMessageBox::Icon icona, const QString& titolo, const QString& testo)
{
    auto* box = new QMessageBox(icona, titolo, testo, QMessageBox::Ok);
    box->setObjectName(nome);
    box->button(QMessageBox::Ok)->setObjectName(QStringLiteral("CmdOK"));
    box->button(QMessageBox::Ok)->setText(Leggi_Dizionario(441).trimmed());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    Avviso_SopraDialoghi(box);
    Dialoghi_Mostrati().append(box->objectName());
    box->show();
    return box;
}
}  // namespace

QDialog* Avviso_Libero(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->objectName() == nome && box->isVisible()) return box;
    }
    return nullptr;
}

void Mostra_AvvisoLibero(const QString& nome, int titolo, const QString& testo, bool grave)
{
    if (auto* aperto = static_cast<QMessageBox*>(Avviso_Libero(nome))) {
        aperto->setText(aperto->text() + QLatin1Char('\n') + testo);
        aperto->raise();
        return;
    }
    Nuovo_Avviso(nome, grave ? QMessageBox::Critical : QMessageBox::Warning, Leggi_Dizionario(titolo).trimmed(), testo);
}

namespace {
// An operations-log entry that could not be written is told in a notice that waits for no one.
const bool avvisoOperazioni = (Installa_AvvisoOperazioni([](const QString& titolo, const QString& testo) {
                                   Nuovo_Avviso(QStringLiteral("AvvisoOperaz"), QMessageBox::Warning, titolo, testo);
                               }),
                               true);
}  // namespace
