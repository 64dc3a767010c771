#include "alarms/BIG_AL.h"

#include "alarms/ListaAllarmi.h"
#include "alarms/Testi.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Chiamate.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "shell/Navigazione.h"
#include "storage/Formati.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPointer<BIG_AL> gAperta;
constexpr int kTestoDaGestire = 263;   // the count of the alarms to handle that follows
const QColor kRosso(0xFF, 0, 0);
const QColor kVerde(0, 0xFF, 0);
}  // namespace

BIG_AL::BIG_AL()
{
    setObjectName(QStringLiteral("BIG_AL"));
    setAutoFillBackground(true);
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName(QStringLiteral("PMessaggi"));
    PMessaggi->setAlignment(Qt::AlignCenter);
    PMessaggi->setWordWrap(true);
    QFont grande = PMessaggi->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    PMessaggi->setFont(grande);
    PctConn = new QLabel(PMessaggi);
    PctConn->setObjectName(QStringLiteral("PctConn"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &BIG_AL::Command1_Click);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &BIG_AL::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &BIG_AL::Timer2_Timer);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(PMessaggi, 1);
    colonna->addWidget(Command1, 0, Qt::AlignHCenter);
    // Wide enough for its caption and the installation and alarm it names; not resizable, so that the window
    // manager draws no resize handle under it.
    PMessaggi->setMinimumSize(460, 160);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Form_Load();
}

BIG_AL::~BIG_AL()
{
    if (gAperta == this) gAperta = nullptr;
}

void BIG_AL::Form_Load()
{
    // Above the program's windows until acknowledged; no buttons of the window manager's but its close box,
    // which acknowledges.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(Leggi_Dizionario(550).trimmed());
    Command1->setText(Leggi_Dizionario(551).trimmed());
    QPalette p = palette();
    p.setColor(QPalette::Window, kRosso);
    setPalette(p);
    platform::clock::start(*Timer1, 500);
    platform::clock::start(*Timer2, 1000);
}

void BIG_AL::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (isVisible()) Command1->click();
}

void BIG_AL::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] { showNormal(); raise(); });
}

void BIG_AL::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BIG_AL::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    activateWindow();
    Command1->setFocus();
}

QColor BIG_AL::Colore() const { return palette().color(QPalette::Window); }

void BIG_AL::Timer1_Timer() { Suona_Beep(0); }

void BIG_AL::Timer2_Timer()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Colore() == kRosso ? kVerde : kRosso);
    setPalette(p);
}

void BIG_AL::Command1_Click()
{
    Allarme_Chiuso();
    Ferma_FineAllarme();
    if (!Sessione().booInLinea && Nome_FinestraAttiva() == QLatin1String("FrmAllarmi"))
        Scrivi_Messaggio(Leggi_Dizionario(217).trimmed());
    gAperta = nullptr;
    hide();
    deleteLater();
}

BIG_AL* BIG_AL::Aperta() { return gAperta.data(); }

QString BIG_AL::Testo_Allarme(const AllarmiChiamata& esito, const QString& nomeCliente)
{
    QStringList righe;
    const QString chi = (Codice_PerTesto(esito.codiceImp) + QLatin1Char(' ') + nomeCliente).trimmed();
    if (!chi.isEmpty()) righe << chi;
    if (!esito.testoManuale.isEmpty()) {
        righe << esito.testoManuale.toUpper();  // in capitals, as the alarm list writes every description
        // Its detail as the alarm list shows it: the device, zone, areas or user its record names.
        ContestoAllarmi contesto;
        const QString dettaglio = decod::Trim(
            Decodifica_Allarme(contesto, esito.famiglia, esito.codiceImp, esito.codiceManuale, esito.infoManuale).info);
        if (!dettaglio.isEmpty()) righe << dettaglio;
    }
    // What its alarms lack (their status, the installation's programming).
    righe << esito.mancanze;
    return righe.join(QLatin1Char('\n'));
}

BIG_AL* BIG_AL::Mostra(const QString& testo, int quanti)
{
    const bool nuova = !gAperta;
    if (nuova) gAperta = new BIG_AL();
    BIG_AL* w = gAperta.data();
    w->quanti_ += std::max(1, quanti);
    // More than one: how many, so that the operator knows the list holds more than the one named.
    w->PMessaggi->setText(w->quanti_ > 1 ? testo + QLatin1Char('\n') + Leggi_Dizionario(kTestoDaGestire).trimmed() +
                                               QLatin1Char(' ') + QString::number(w->quanti_)
                                         : testo);
    w->adjustSize();
    if (nuova) {
        // In the middle of the screen, where the operator looks.
        if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
            QRect r = w->frameGeometry();
            r.moveCenter(schermo->availableGeometry().center());
            w->move(r.topLeft());
        }
    } else if (w->isMinimized()) {
        w->showNormal();
    }
    // It can always be acknowledged: over a modal dialog still open (one no window opened for itself, which the
    // alarm leaves to the operator) it rises modal itself, above it, and the dialog waits until it is acknowledged.
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != w && w->windowModality() == Qt::NonModal) {
        w->hide();
        w->setWindowModality(Qt::ApplicationModal);
    }
    w->show();
    w->raise();
    // A further alarm takes the operator's attention again, as the first did.
    w->activateWindow();
    w->Command1->setFocus();
    return w;
}
