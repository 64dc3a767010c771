#pragma once
// A pseudo-terminal pair for tests. The CommPort opens slavePath(); the test (or the panel simulator) stands
// on the master side: write() puts bytes on the line towards the port, readAll() takes what the port sent.
// Both ends are raw (no echo, no translation of any byte).
//
// The pair keeps a descriptor of the slave open for its whole life, so the master never sees the hang-up
// (EIO on every read) that Linux gives while no process has the slave open: the CommPort may close and
// reopen the device as often as it likes.

#include "support/LatoPannello.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace testsupport {

class PtyPair : public LatoPannello {
    Q_OBJECT
public:
    explicit PtyPair(QObject* parent = nullptr);
    ~PtyPair() override;
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return master_ >= 0; }
    QString errorString() const { return error_; }  // why the pair could not be made
    QString slavePath() const { return slavePath_; }

    // Writes every byte towards the port; when the line is full it serves the event loop until there is
    // room, for at most the nominal timeout. False when the bytes could not all be written.
    bool write(const QByteArray& bytes, qint64 nominalTimeoutMs = 1000) override;
    // What the port sent and was not yet taken; the buffer is emptied.
    QByteArray readAll();
    const QByteArray& pending() const { return buffer_; }
    qsizetype bytesAvailable() const { return buffer_.size(); }
    void clear() override { buffer_.clear(); }

    // Serve the event loop until done() answers true or the nominal timeout (platform::clock) ran out;
    // answers done() at the end. Returns as soon as it holds: a generous timeout costs nothing.
    bool waitFor(const std::function<bool()>& done, qint64 nominalTimeoutMs);
    // Until at least count bytes from the port wait in the buffer. received() brings every chunk from the
    // port (it is in the buffer too).
    bool waitForBytes(qsizetype count, qint64 nominalTimeoutMs);

private:
    QByteArray drain();  // reads what the master holds into the buffer; returns the new bytes
    void onReadable();

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString error_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray buffer_;
};

}  // namespace testsupport
