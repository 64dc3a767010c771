#pragma once
// The panel's end of a line, as the panel simulator sees it: a pseudo-terminal's master (PtyPair) or the
// in-process line (LineaInterna). write() puts bytes towards the program; received() brings what it sent.

#include <QByteArray>
#include <QObject>

namespace testsupport {

class LatoPannello : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when the bytes could not all be written within the nominal timeout.
    virtual bool write(const QByteArray& bytes, qint64 nominalTimeoutMs = 1000) = 0;
    // Forgets what the program sent and nobody took yet.
    virtual void clear() = 0;

signals:
    void received(const QByteArray& chunk);
};

}  // namespace testsupport
