#include "common/Attese.h"

#include "platform/clock/Clock.h"
#include "platform/system/System.h"

#include <QCoreApplication>
#include <vector>

namespace {
quint64 gIniziate = 0;
// The numbers of the waits running, outermost first: they end in the reverse order they began.
std::vector<quint64>& inCorso()
{
    static std::vector<quint64> v;
    return v;
}
std::function<void()>& fine()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

AttesaAnnidata::AttesaAnnidata() : numero_(++gIniziate) { inCorso().push_back(numero_); }

AttesaAnnidata::~AttesaAnnidata()
{
    std::vector<quint64>& v = inCorso();
    // Strictly nested: the innermost is this one.
    if (!v.empty() && v.back() == numero_) v.pop_back();
    else std::erase(v, numero_);
    if (fine()) fine()();
}

quint64 Attese_Iniziate() { return gIniziate; }
quint64 Attesa_Interna() { return inCorso().empty() ? 0 : inCorso().back(); }
void Installa_FineAttesa(std::function<void()> f) { fine() = std::move(f); }

void Attendi_Secondi(double secondi)
{
    const AttesaAnnidata attesa;
    if (secondi <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    platform::clock::wait(secondi);
}

void Suona_Beep(int n)
{
    for (int i = 0; i <= n; ++i) platform::sys::beep();
}
