#include "support/LineaInterna.h"

#include "link/FrmPass.h"
#include "link/Sessione.h"
#include "platform/clock/Clock.h"

#include <algorithm>

namespace testsupport {

LineaInterna::LineaInterna()
{
    FrmPass::Istanza();
    platform::clock::setVirtual(true);
    Installa_Linea(this);
}

LineaInterna::~LineaInterna()
{
    Installa_Linea(nullptr);
    platform::clock::setVirtual(false);
}

bool LineaInterna::write(const QByteArray& bytes, qint64)
{
    inArrivo_ += bytes;
    platform::clock::after(0, this, [this] { consegna(); });
    return true;
}

// As the port window takes them: all that waits, unless a link reset runs (riprendi() then follows).
void LineaInterna::consegna()
{
    if (const qint64 resto = inBlocco(1); resto >= 0) {
        platform::clock::after(resto, this, [this] { consegna(); });
        return;
    }
    if (inArrivo_.isEmpty() || Ripristino_InCorso()) return;
    Ricevi_Porta(std::exchange(inArrivo_, QByteArray()));
}

void LineaInterna::riprendi()
{
    if (!inArrivo_.isEmpty()) platform::clock::after(0, this, [this] { consegna(); });
}

void LineaInterna::scrivi(const QByteArray& dati)
{
    platform::clock::after(0, this, [this, dati] {
        uscita_ += dati;
        emit received(dati);
    });
}

// Like a repeating timer: started again (any start restarts the interval), stopped, or due once per interval.
void LineaInterna::avvia(TimerLinea t, qint64 nominaleMs)
{
    Tempo& x = tempi_.at(std::size_t(t));
    x.attivo = true;
    x.ms = nominaleMs;
    programma(t, ++x.gettone);
}

void LineaInterna::programma(TimerLinea t, quint64 gettone)
{
    platform::clock::after(tempi_.at(std::size_t(t)).ms, this, [this, t, gettone] {
        const Tempo& x = tempi_.at(std::size_t(t));
        if (!x.attivo || x.gettone != gettone) return;
        if (const qint64 resto = inBlocco(0); resto >= 0) {
            platform::clock::after(resto, this, [this, t, gettone] {
                const Tempo& y = tempi_.at(std::size_t(t));
                if (!y.attivo || y.gettone != gettone) return;
                programma(t, gettone);
                Scadenza_Linea(t);
            });
            return;
        }
        programma(t, gettone);  // the next interval, unless the link stops or restarts it now
        Scadenza_Linea(t);
    });
}

void LineaInterna::blocca(qint64 nominalMs) { bloccataFino_ = platform::clock::nowMs() + nominalMs; }

qint64 LineaInterna::inBlocco(qint64 dopo) const
{
    const qint64 adesso = platform::clock::nowMs();
    return adesso < bloccataFino_ ? bloccataFino_ - adesso + dopo : -1;
}

void LineaInterna::ferma(TimerLinea t) { tempi_.at(std::size_t(t)).attivo = false; }
bool LineaInterna::attivo(TimerLinea t) const { return tempi_.at(std::size_t(t)).attivo; }

bool LineaInterna::attendi(const std::function<bool()>& done, qint64 nominalMs)
{
    const qint64 fine = platform::clock::nowMs() + nominalMs;
    while (!done()) {
        const qint64 adesso = platform::clock::nowMs();
        if (adesso >= fine) break;
        // Nothing changes before the next entry of the virtual clock is due: the wait goes straight there
        // instead of asking done() (often a query of the database) every 10 ms until then.
        const qint64 prossima = platform::clock::nextVirtualMs();
        platform::clock::waitMs(std::min(fine - adesso, std::max<qint64>(10, prossima - adesso)));
    }
    return done();
}

}  // namespace testsupport
