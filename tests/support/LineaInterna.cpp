#include "support/LineaInterna.h"

#include "link/FrmPass.h"
#include "link/Sessione.h"
#include "platform/clock/Clock.h"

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
    if (inArrivo_.isEmpty() || Ripristino_InCorso()) return;
    Ricevi_Porta(std::exchange(inArrivo_, QByteArray()));
}

void LineaInterna::riprendi()
{
    if (!inArrivo_.isEmpty()) platform::clock::after(0, this, [this] { consegna(); });
}

void LineaInterna::scrivi(const QByteArray& dati)
{
    platform::clock::after(0, this, [this, dati] { emit received(dati); });
}

void LineaInterna::avvia(TimerLinea t, qint64 nominaleMs) { FrmPass::Istanza().avvia(t, nominaleMs); }
void LineaInterna::ferma(TimerLinea t) { FrmPass::Istanza().ferma(t); }
bool LineaInterna::attivo(TimerLinea t) const { return FrmPass::Istanza().attivo(t); }

bool LineaInterna::attendi(const std::function<bool()>& done, qint64 nominalMs)
{
    const qint64 fine = platform::clock::nowMs() + nominalMs;
    while (!done() && platform::clock::nowMs() < fine) platform::clock::waitMs(10);
    return done();
}

}  // namespace testsupport
