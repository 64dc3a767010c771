#include "platform/clock/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <climits>
#include <cmath>
#include <map>
#include <utility>

namespace platform::clock {

namespace {
double readScale()
{
    bool ok = false;
    const double s = qEnvironmentVariable("TRAVINEL_TIME_SCALE").toDouble(&ok);
    return ok && s > 0 ? s : 1.0;
}

double& scaleRef()
{
    static double scale = readScale();
    return scale;
}

const QElapsedTimer& monotonic()
{
    static const QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}

// ---- virtual time
//
// The entries wait in (time, order) order. When the GUI thread's dispatcher is about to block, the posted
// events are delivered first; then the earliest entry advances the clock and runs from a zero timer of the
// engine's own, so it runs as an ordinary timer event (it may wait in turn: the waits nest). A timer started
// here runs on a real interval too long to elapse, so it reads as active; its entry emits its timeout.
constexpr int kLontano = INT_MAX / 2;

struct Virtuale {
    bool attivo = false;
    qint64 adesso = 0;
    quint64 ordine = 0;
    std::map<std::pair<qint64, quint64>, std::function<void()>> voci;
    // The entry that stands for each timer's current start (a timer may be gone since).
    QHash<QTimer*, std::pair<QPointer<QTimer>, quint64>> gettoni;
    QTimer* motore = nullptr;
    std::function<void()> prossima;
    QMetaObject::Connection aggancio;

    void aggiungi(qint64 nominalMs, std::function<void()> f)
    {
        voci.emplace(std::pair{adesso + std::max<qint64>(nominalMs, 0), ++ordine}, std::move(f));
    }
    void avanza()
    {
        if (!attivo || motore->isActive()) return;
        QCoreApplication::sendPostedEvents();
        if (motore->isActive() || voci.empty()) return;
        auto it = voci.begin();
        adesso = std::max(adesso, it->first.first);
        prossima = std::move(it->second);
        voci.erase(it);
        motore->start(0);
    }
};

Virtuale& V()
{
    static Virtuale v;
    return v;
}

void avvia_virtuale(QTimer& timer, qint64 nominalMs)
{
    auto& v = V();
    const quint64 gettone = v.ordine + 1;
    v.gettoni[&timer] = {QPointer<QTimer>(&timer), gettone};
    timer.start(kLontano);
    v.aggiungi(nominalMs, [t = QPointer<QTimer>(&timer), gettone, nominalMs] {
        auto& w = V();
        if (!t || !t->isActive() || w.gettoni.value(t.data()).second != gettone) return;  // stopped or started again
        if (t->isSingleShot()) {
            t->stop();
            w.gettoni.remove(t.data());
        } else {
            avvia_virtuale(*t, nominalMs);
        }
        QMetaObject::invokeMethod(t.data(), "timeout", Qt::DirectConnection);
    });
}
}  // namespace

void setVirtual(bool on)
{
    auto& v = V();
    if (on == v.attivo) return;
    v.attivo = on;
    if (on) {
        if (!v.motore) {
            v.motore = new QTimer(QCoreApplication::instance());
            v.motore->setSingleShot(true);
            QObject::connect(v.motore, &QTimer::timeout, [] {
                auto f = std::exchange(V().prossima, {});
                if (f) f();
            });
        }
        v.adesso = qint64(double(monotonic().elapsed()) / scaleRef());
        v.aggancio = QObject::connect(QCoreApplication::eventDispatcher(), &QAbstractEventDispatcher::aboutToBlock,
                                      [] { V().avanza(); });
        return;
    }
    QObject::disconnect(v.aggancio);
    // The timers that wait on the virtual clock go on in real time.
    auto voci = std::exchange(v.voci, {});
    for (const auto& [t, gettone] : std::as_const(v.gettoni)) {
        if (!t || !t->isActive()) continue;
        for (const auto& [quando, f] : voci)
            if (quando.second == gettone) t->start(scaledMs(quando.first - v.adesso));
    }
    v.gettoni.clear();
}

bool isVirtual() { return V().attivo; }

qint64 nextVirtualMs()
{
    const auto& v = V();
    return v.attivo && !v.voci.empty() ? v.voci.begin()->first.first : -1;
}

void after(qint64 nominalMs, QObject* contesto, std::function<void()> azione)
{
    if (!V().attivo) {
        QTimer::singleShot(scaledMs(nominalMs), contesto, std::move(azione));
        return;
    }
    V().aggiungi(nominalMs, [c = QPointer<QObject>(contesto), azione = std::move(azione)] {
        if (c) azione();
    });
}

double timeScale() { return scaleRef(); }

void setTimeScale(double scale)
{
    if (scale > 0) scaleRef() = scale;
}

int scaledMs(qint64 nominalMs)
{
    if (nominalMs <= 0) return 0;
    const double real = std::ceil(double(nominalMs) * scaleRef());
    return real < 1 ? 1 : real > double(INT_MAX) ? INT_MAX : int(real);
}

void setInterval(QTimer& timer, qint64 nominalMs) { timer.setInterval(scaledMs(nominalMs)); }

void start(QTimer& timer, qint64 nominalMs)
{
    if (V().attivo)
        avvia_virtuale(timer, nominalMs);
    else
        timer.start(scaledMs(nominalMs));
}

void waitMs(qint64 nominalMs)
{
    if (V().attivo) {
        if (nominalMs <= 0) return;
        QEventLoop loop;
        V().aggiungi(nominalMs, [l = QPointer<QEventLoop>(&loop)] {
            if (l) l->quit();
        });
        loop.exec();
        return;
    }
    const int real = scaledMs(nominalMs);
    if (real <= 0) return;
    // A single-shot timer wakes the nested loop: no polling, so the processor idles for the whole wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(real);
    loop.exec();
}

void wait(double nominalSeconds) { waitMs(qint64(std::llround(nominalSeconds * 1000.0))); }

qint64 nowMs() { return V().attivo ? V().adesso : qint64(double(monotonic().elapsed()) / scaleRef()); }

}  // namespace platform::clock
