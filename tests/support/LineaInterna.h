#pragma once
// The line to a panel that runs in the same process, for window tests: what the link writes goes to the
// panel simulator, what the panel writes comes back through the port window's receive rules, each as an
// event of its own, and the clock is virtual (platform::clock::setVirtual): a whole download and its
// read-back take no real waiting. The link's timers are the line's own, on the virtual clock; the port window
// is still loaded for what the link asks of it besides (the caller skips its upgrades first). While it lives
// it is the line of the protocol (Installa_Linea); the pseudo-terminal tests keep the serial layer.

#include "link/Linea.h"
#include "support/LatoPannello.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <utility>

namespace testsupport {

// No Q_OBJECT of its own: the test-support library's moc unit must not pull the link into test_platform.
class LineaInterna : public LatoPannello, public LineaPorta {
public:
    LineaInterna();
    ~LineaInterna() override;

    // The panel's side: bytes towards the program.
    bool write(const QByteArray& bytes, qint64 nominalTimeoutMs = 1000) override;
    void clear() override { uscita_.clear(); }
    // What the program wrote and nobody took yet, as the pseudo-terminal's pair keeps it (received() brings
    // it too); readAll() empties it.
    QByteArray readAll() { return std::exchange(uscita_, QByteArray()); }
    const QByteArray& pending() const { return uscita_; }
    qsizetype bytesAvailable() const { return uscita_.size(); }
    bool waitForBytes(qsizetype count, qint64 nominalMs)
    {
        return attendi([this, count] { return uscita_.size() >= count; }, nominalMs);
    }

    // The program's side.
    bool aperta() const override { return true; }
    void scrivi(const QByteArray& dati) override;
    void imposta(const QString& testo) override { impostazioni = testo; }
    void riprendi() override;
    platform::serial::CommPort* porta() override { return nullptr; }
    bool inArrivo() const override { return !inArrivo_.isEmpty(); }
    void avvia(TimerLinea t, qint64 nominaleMs) override;
    void ferma(TimerLinea t) override;
    bool attivo(TimerLinea t) const override;

    // The program's loop stalls for `nominalMs` from now (a busy machine, a slow disk): the link's timers and the
    // panel's bytes wait meanwhile; at its end the timers that fell due run first, then the bytes are taken.
    void blocca(qint64 nominalMs);

    QString impostazioni;  // the last speed and framing the link set
    // The panel's bytes the program has not taken yet (held while a link reset runs).
    qsizetype inAttesa() const { return inArrivo_.size(); }

    // Serves the event loop on the virtual clock until done() holds or `nominalMs` have passed.
    static bool attendi(const std::function<bool()>& done, qint64 nominalMs);
    // The same, under the name the pseudo-terminal's pair gives it.
    bool waitFor(const std::function<bool()>& done, qint64 nominalMs) { return attendi(done, nominalMs); }

private:
    void consegna();
    void programma(TimerLinea t, quint64 gettone);
    QByteArray inArrivo_;  // the panel's bytes the program has not taken yet
    QByteArray uscita_;    // the program's bytes the test has not taken yet
    qint64 bloccataFino_ = -1;  // nominal time the stall ends (blocca)
    // Milliseconds left of the stall, and `dopo` more, when it runs; -1 when it does not.
    qint64 inBlocco(qint64 dopo) const;

    // A timer runs while `attivo`; an expiry whose token is not the current start's is a stale one.
    struct Tempo {
        bool attivo = false;
        quint64 gettone = 0;
        qint64 ms = 0;
    };
    std::array<Tempo, std::size_t(TimerLinea::Quiete) + 1> tempi_{};
};

}  // namespace testsupport
