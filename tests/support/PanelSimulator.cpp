/*
 * Plays the panel's side of the line: it polls the PC, collects the request from the frames that
 * come back, and answers with an ACK, a NAK or reply frames. One exchange runs at a time, tracked
 * in state_: poll() opens it, onBytes() feeds parse(), which hands frames to handleFrame() and
 * control bytes to handleControl(), and finishExchange() schedules the next poll. Everything goes
 * out through write(), which logs it and may pace it piece by piece. With modem set, command lines
 * are handled until a connection sets dataMode_. Delays run on platform::clock, so they also work
 * on virtual time.
 */
#include "support/PanelSimulator.h"

#include "platform/clock/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace testsupport {

namespace {
// ETB ends a frame that has more to follow and ETX the last one; STX or ENQ asks the PC for its
// next frame.
constexpr char SOH = 1, STX = 2, ETX = 3, ENQ = 5, ACK = 6, NAK = 21, ETB = 23;
}

PanelSimulator::PanelSimulator(LatoPannello& line, Framing f, QObject* parent)
    : QObject(parent), framing(f), line_(line), pollTimer_(new QTimer(this)), answerTimer_(new QTimer(this))
{
    pollTimer_->setSingleShot(true);
    answerTimer_->setSingleShot(true);
    connect(pollTimer_, &QTimer::timeout, this, &PanelSimulator::poll);
    // This one timer covers both a poll nobody answered and a message of the panel's own nobody
    // acknowledged. A reply to a PC request is not timed: it stays in SendingReply until the PC's
    // ACK or NAK moves it on.
    connect(answerTimer_, &QTimer::timeout, this, [this] {
        if (state_ == State::AwaitAnswer) {
            ++unansweredPolls;
            finishExchange();
        }
        // Only block framing repeats a single frame. With resendUnacknowledgedFrame at 2 the frame
        // goes out three times in all, and the next expiry gives the message up.
        if (state_ == State::SendingReply && sendingOwn_ && framing == Framing::Blocks &&
            frameResends_ < resendUnacknowledgedFrame) {
            ++frameResends_;
            sendNextReplyFrame();
            platform::clock::start(*answerTimer_, ownAckTimeoutMs + lineBusyMs());
            return;
        }
        if (state_ == State::SendingReply && sendingOwn_) {  // the PC never acknowledged our message
            if (repeatUnacknowledged) {
                // Back at the head of the queue, the message keeps its place before later ones;
                // repeatPending_ lets a late ACK still take it out.
                outgoing_.prepend({sending_, framing});
                repeatPending_ = true;
            }
            sendingOwn_ = false;
            sending_.clear();
            replyFrames_.clear();
            finishExchange();
        }
    });
    connect(&line_, &LatoPannello::received, this, &PanelSimulator::onBytes);
}

PanelSimulator::~PanelSimulator() = default;

// Keeps bits 0-3 and 6 of the byte sum and sets bits 4 and 5, so the result is 0x30-0x3F or
// 0x70-0x7F and never equals a framing byte. No data gives '0'; the single byte 39 (0x27) gives
// 0x07 | 0x30, which is '7'.
char PanelSimulator::check(const QByteArray& data)
{
    quint32 sum = 0;
    for (char c : data) sum += quint8(c);
    return char((sum & 0x4F) | 0x30);
}

QByteArray PanelSimulator::pollFrame(Framing f)
{
    // The literals are split because a hex escape would swallow the digit after it, and the sizes
    // are explicit because the Length form contains a zero byte.
    return f == Framing::Blocks ? QByteArray("\x01\x07" "1\x03" "0", 5) : QByteArray("\x01\x07" "1\x00\x03" "0", 6);
}

QByteArray PanelSimulator::dataFrame(Framing f, const QByteArray& data, bool last)
{
    QByteArray frame(1, SOH);
    if (f == Framing::Blocks) {
        frame += "D1";
    } else {
        frame += "D1";
        // The length is one byte, so a frame carries at most 255 data bytes in this framing.
        frame += char(quint8(data.size()));
    }
    frame += data;
    frame += last ? ETX : ETB;
    frame += check(data);
    return frame;
}

// Builds the frames parse() reads. In Length framing the parser takes the counter as one
// character, so it must stay within 0 to 9 there.
QByteArray PanelSimulator::pcFrame(Framing f, int counter, const QByteArray& data, bool last)
{
    QByteArray frame(1, SOH);
    frame += QByteArray::number(counter);
    if (f == Framing::Length) frame += char(quint8(data.size()));
    frame += data;
    frame += last ? ETX : ETB;
    frame += check(data);
    return frame;
}

// Cuts a message into frames: 45 bytes at a frameSize of 20 give 20, 20 and 5, the first two
// ending in ETB and the last in ETX. An exact multiple gets no empty frame at the end, while an
// empty message still gives one empty ETX frame. frameSize must not be 0, or the loop would never
// advance.
QList<QByteArray> PanelSimulator::messageFrames(Framing f, const QByteArray& message, int frameSize)
{
    QList<QByteArray> frames;
    int at = 0;
    do {
        const QByteArray part = message.mid(at, frameSize);
        at += int(part.size());
        frames.append(dataFrame(f, part, at >= message.size()));
    } while (at < message.size());
    return frames;
}

// Repeats in a row count once, compared among the requests of this code only: A, A, B, A gives A,
// B, A even when other codes came in between.
QList<QByteArray> PanelSimulator::requestsOf(quint8 code) const
{
    QList<QByteArray> out;
    for (const QByteArray& r : requests)
        if (!r.isEmpty() && quint8(r.at(0)) == code && (out.isEmpty() || out.last() != r)) out << r;
    return out;
}

// Stray bytes that parse() skips are recorded as controls too, so c may be any byte value, not
// just ACK or NAK.
int PanelSimulator::countControls(char c) const
{
    int n = 0;
    for (const auto& f : received)
        if (f.control && f.controlByte == c) ++n;
    return n;
}

// Frames with a wrong check count as well, since parse() records them before they are judged. With
// withDataOnly the empty answers to polls are left out.
int PanelSimulator::countFrames(bool withDataOnly) const
{
    int n = 0;
    for (const auto& f : received)
        if (!f.control && (!withDataOnly || !f.data.isEmpty())) ++n;
    return n;
}

void PanelSimulator::start()
{
    running_ = true;
    // Without a modem the line carries frames at once; with one, polling waits for the connection
    // to set dataMode_.
    if (!modem) dataMode_ = true;
    if (dataMode_) schedulePoll(0);
}

void PanelSimulator::stop()
{
    // Work already handed to platform::clock::after() cannot be cancelled here; poll() and
    // schedulePoll() check running_ for that reason.
    running_ = false;
    pollTimer_->stop();
    answerTimer_->stop();
}

PanelSimulator::Writes PanelSimulator::writesFromEnvironment()
{
    const QByteArray mode = qgetenv("TRAVINEL_PANEL_WRITES");
    if (mode == "bytes") return Writes::ByteByByte;
    // A prefix match, because the seed may follow a colon: "groups:7" selects groups, and
    // seedFromEnvironment() reads 7 from it. Without a colon the seed is 1.
    if (mode.startsWith("groups")) return Writes::Groups;
    return Writes::Whole;
}

quint32 PanelSimulator::seedFromEnvironment()
{
    const QByteArray mode = qgetenv("TRAVINEL_PANEL_WRITES");
    const qsizetype colon = mode.indexOf(':');
    return colon > 0 ? mode.mid(colon + 1).toUInt() : 1;
}

void PanelSimulator::write(const QByteArray& bytes)
{
    // Logged whole and at the time of the call, however the bytes are then cut and paced.
    sent.append({platform::clock::nowMs(), bytes});
    if (writes == Writes::Whole) {
        line_.write(bytes);
        return;
    }
    // Seeding waits for the first cut write, so a seed set after construction still counts, and
    // the same seed gives the same cuts.
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    std::uniform_int_distribution<int> size(1, 8);
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype n = writes == Writes::ByteByByte ? 1 : std::min<qsizetype>(size(rng_), bytes.size() - at);
        pieces_.append(bytes.mid(at, n));
        at += n;
    }
    // A chain of pieces is already running and will reach the new ones in order; starting a second
    // would mix the bytes.
    if (pacing_) return;
    // The line was idle: the first byte starts now.
    lineFreeAtMs_ = std::max(lineFreeAtMs_, double(platform::clock::nowMs()));
    pacing_ = true;
    writeNextPiece();
}

// Time until the last queued byte has crossed the line. Callers add it to their timeouts, so that
// the PC's time to answer does not run out while the panel's bytes are still on their way.
qint64 PanelSimulator::lineBusyMs() const
{
    if (!pacing_) return 0;
    // The first piece waiting is counted in lineFreeAtMs_ already.
    qsizetype waiting = 0;
    for (qsizetype i = 1; i < pieces_.size(); ++i) waiting += pieces_.at(i).size();
    return std::max<qint64>(0, qint64(std::ceil(lineFreeAtMs_ + kByteMs * double(waiting))) - platform::clock::nowMs());
}

// The next piece reaches the program once its last byte has crossed the line.
void PanelSimulator::writeNextPiece()
{
    if (pieces_.isEmpty()) {
        pacing_ = false;
        return;
    }
    // The sum keeps its fractions and only the due time is rounded up, so rounding does not add up
    // over many pieces.
    lineFreeAtMs_ += kByteMs * double(pieces_.first().size());
    const qint64 due = qint64(std::ceil(lineFreeAtMs_)) - platform::clock::nowMs();
    platform::clock::after(std::max<qint64>(0, due), this, [this] {
        if (pieces_.isEmpty()) return;
        line_.write(pieces_.takeFirst());
        writeNextPiece();
    });
}

void PanelSimulator::sendRaw(const QByteArray& bytes) { write(bytes); }

// Even a delay of 0 goes through the clock, so poll() runs after the caller has finished and not
// inside it.
void PanelSimulator::schedulePoll(qint64 ms)
{
    if (!running_ || silent) return;
    pollTimer_->stop();
    if (ms <= 0)
        platform::clock::after(0, this, [this] { poll(); });
    else
        platform::clock::start(*pollTimer_, ms);
}

// Nothing is sent here: poll() takes the message in place of a poll, and the message's framing
// then becomes the simulator's current one.
void PanelSimulator::queueMessage(const QByteArray& message, Framing f) { outgoing_.append({message, f}); }

// Three rings with a gap of 2000 ms come at 0, 2000 and 4000, and the connect code at 6000; the
// first poll follows pollIntervalMs later. Without answer the line stays in command mode.
void PanelSimulator::incomingCall(int rings, qint64 gapMs, bool answer, const QByteArray& connectCode)
{
    modem = true;
    dataMode_ = false;
    running_ = true;
    for (int i = 0; i < rings; ++i)
        platform::clock::after(i * gapMs, this, [this] { write("2\r"); });
    if (!answer) return;
    platform::clock::after(rings * gapMs, this, [this, connectCode] {
        write(connectCode + "\r");
        dataMode_ = true;
        in_.clear();
        if (running_) schedulePoll(pollIntervalMs);
    });
}

// running_ is left as it is: with dataMode_ off poll() does nothing, and a new connection can
// resume polling.
void PanelSimulator::carrierLost()
{
    pollTimer_->stop();
    answerTimer_->stop();
    state_ = State::Idle;
    dataMode_ = false;
    write("3\r");
}

void PanelSimulator::poll()
{
    // A poll scheduled earlier may come due after a stop, a lost carrier or the start of a reply,
    // so the conditions are tested again here.
    if (!running_ || silent || !dataMode_ || state_ == State::SendingReply) return;
    // With pollBetweenMessages, two queued messages A and B go out as A, poll, B; without it B
    // follows A directly.
    if (!outgoing_.isEmpty() && !(pollBetweenMessages && lastWasOwn_)) {
        // The panel speaks first: a message of its own in place of the poll.
        lastWasOwn_ = true;
        repeatPending_ = false;
        const Outgoing o = outgoing_.takeFirst();
        framing = o.framing;
        sending_ = o.message;
        sendingOwn_ = true;
        frameResends_ = 0;
        replyFrames_ = messageFrames(framing, o.message, framing == Framing::Length ? lengthFrameSize : replyFrameSize);
        state_ = State::SendingReply;
        sendNextReplyFrame();
        platform::clock::start(*answerTimer_, ownAckTimeoutMs + lineBusyMs());
        return;
    }
    lastWasOwn_ = false;
    state_ = State::AwaitAnswer;
    // The PC numbers the frames of each answer from 1, and a message left half collected by the
    // last exchange must not run into this one.
    expectCounter_ = 1;
    message_.clear();
    ++polls;
    pollsAtMs.append(platform::clock::nowMs());
    write(pollFrame(framing));
    platform::clock::start(*answerTimer_, answerTimeoutMs + lineBusyMs());
}

qint64 PanelSimulator::lineTurnaroundMs() const
{
    // The PC's ACK and the next frame's first byte at the line's speed, and a millisecond of the panel's own;
    // a modem's buffering both ways.
    return modem ? 160 : qint64(std::ceil(2 * kByteMs)) + 1;
}

// The state must leave SendingReply before the next poll, which would otherwise be refused. If the
// panel is stopped or silent, no poll is scheduled.
void PanelSimulator::finishExchange()
{
    state_ = State::Idle;
    answerTimer_->stop();
    schedulePoll(pollIntervalMs);
}

void PanelSimulator::onBytes(const QByteArray& chunk)
{
    line_.clear();  // the simulator keeps its own copy
    if (modem && !dataMode_) {
        modemLine_ += chunk;
        // The hang-up string has no CR: take it out before the command lines, whatever shares its chunk.
        int at;
        while ((at = int(modemLine_.indexOf("+++"))) >= 0) {
            modemLine_.remove(at, 3);
            modemLines.append("+++");
            if (answerHangUp) platform::clock::after(modemReplyMs, this, [this] { write("0\r"); });
        }
        int cr;
        // Command lines end in CR, and a part without one waits for the next chunk: "AT\rATD"
        // handles AT and keeps ATD.
        while ((cr = int(modemLine_.indexOf('\r'))) >= 0) {
            const QByteArray l = modemLine_.left(cr);
            modemLine_.remove(0, cr + 1);
            handleModemLine(l);
        }
        return;
    }
    in_ += chunk;
    parse();
}

void PanelSimulator::handleModemLine(const QByteArray& l)
{
    const QByteArray lineText = l.trimmed();
    if (lineText.isEmpty()) return;
    modemLines.append(lineText);
    // The dial command may follow other settings in the same line, as in "ATX1DT123", so DP and DT
    // are looked for anywhere.
    const bool dial = lineText.startsWith("ATD") || lineText.contains("DP") || lineText.contains("DT");
    if (dial) {
        // Busy wins over connect; with neither set, the dial gets no answer at all.
        if (busyOnDial) {
            platform::clock::after(connectDelayMs, this, [this] { write("7\r"); });
        } else if (connectOnDial) {
            platform::clock::after(connectDelayMs, this, [this] {
                write("1\r");
                dataMode_ = true;
                if (running_) schedulePoll(pollIntervalMs);
            });
        }
        return;
    }
    if (lineText.startsWith("AT")) write("0\r");
}

// Takes complete items off the front of in_ and returns when the rest is incomplete, leaving it
// for the next chunk.
void PanelSimulator::parse()
{
    for (;;) {
        if (modem && in_.contains("+++")) {  // the hang-up string: back to the modem's command mode
            in_.clear();
            modemLines.append("+++");
            dataMode_ = false;
            stop();
            // stop() was called for its timers; running_ comes back on so that a later connection
            // starts polling again.
            running_ = true;
            if (answerHangUp) platform::clock::after(modemReplyMs, this, [this] { write("0\r"); });
            return;
        }
        if (in_.isEmpty()) return;
        const char first = in_.at(0);
        if (first == ACK || first == NAK) {
            PcFrame f;
            f.atMs = platform::clock::nowMs();
            f.raw = in_.left(1);
            f.control = true;
            f.controlByte = first;
            in_.remove(0, 1);
            received.append(f);
            emit frameFromPc(f);
            handleControl(first);
            continue;
        }
        if (first != SOH) {  // not a frame start: skip it (recorded as a control of its own value)
            PcFrame f;
            f.atMs = platform::clock::nowMs();
            f.raw = in_.left(1);
            f.control = true;
            f.controlByte = first;
            in_.remove(0, 1);
            received.append(f);
            continue;
        }
        PcFrame f;
        if (framing == Framing::Length) {
            if (in_.size() < 3) return;
            const int n = quint8(in_.at(2));
            // Besides its data a frame has five bytes: SOH, counter, length, end byte and check.
            // With n = 2 it is 7 bytes long, the end byte at index 5 and the check at index 6.
            if (in_.size() < n + 5) return;
            f.raw = in_.left(n + 5);
            in_.remove(0, n + 5);
            f.counter = f.raw.at(1) - '0';
            f.data = f.raw.mid(3, n);
            f.last = f.raw.at(n + 3) == ETX;
            f.checkOk = (f.raw.at(n + 3) == ETX || f.raw.at(n + 3) == ETB) && f.raw.at(n + 4) == check(f.data);
        } else {
            // Without a length the first ETX or ETB ends the frame, so block data cannot contain
            // either value. The check byte after it must have arrived too.
            int end = -1;
            for (int i = 1; i < in_.size(); ++i)
                if (in_.at(i) == ETX || in_.at(i) == ETB) {
                    end = i;
                    break;
                }
            if (end < 0 || in_.size() < end + 2) return;
            f.raw = in_.left(end + 2);
            in_.remove(0, end + 2);
            const QByteArray body = f.raw.mid(1, end - 1);
            // Nothing separates the counter from the data, so the expected number is what tells
            // them apart: when 12 is expected, "12A" is counter 12 and data "A". Any other start
            // is read as a one-digit counter of 1, as when the PC begins its message again.
            QByteArray counter = QByteArray::number(expectCounter_);
            if (!body.startsWith(counter)) counter = "1";
            f.counter = counter.toInt();
            f.data = body.mid(counter.size());
            f.last = f.raw.at(end) == ETX;
            f.checkOk = f.raw.at(end + 1) == check(f.data);
        }
        f.atMs = platform::clock::nowMs();
        received.append(f);
        // Listeners hear of the frame before the simulator reacts to it.
        emit frameFromPc(f);
        handleFrame(f);
    }
}

void PanelSimulator::handleFrame(const PcFrame& f)
{
    if (!running_) return;
    answerTimer_->stop();
    if (!f.checkOk) {
        // Neither message_ nor expectCounter_ has changed, so the repeated frame is read as the
        // same one.
        write(QByteArray(1, NAK));
        return;
    }
    // With naksPerFrame at 2, a good data frame is refused twice and accepted the third time;
    // empty frames are exempt.
    if (!f.data.isEmpty() && nakCount_ < naksPerFrame) {
        ++nakCount_;
        write(QByteArray(1, NAK));
        return;
    }
    nakCount_ = 0;
    if (f.data.isEmpty() && message_.isEmpty()) {  // the empty frame: nothing to say
        finishExchange();
        return;
    }
    message_ += f.data;
    if (!f.last) {
        ++expectCounter_;
        write(QByteArray(1, useStx ? STX : ENQ));
        platform::clock::start(*answerTimer_, answerTimeoutMs + lineBusyMs());
        return;
    }
    lastRequest = message_;
    requests.append(message_);
    message_.clear();
    // The request is logged but gets no ACK; the panel simply goes on to its next poll.
    if (ignoreRequests > 0) {
        --ignoreRequests;
        finishExchange();
        return;
    }
    if (lastRequest == QByteArray(1, char(127))) {  // the end call: acknowledged, then the panel falls silent
        write(QByteArray(1, ACK));
        state_ = State::Idle;
        answerTimer_->stop();
        pollTimer_->stop();
        running_ = false;
        return;
    }
    // What counts is whether there is an answer, not its size: an empty one is still sent, as one
    // empty frame.
    const std::optional<QByteArray> answer = reply ? reply(lastRequest) : std::nullopt;
    if (!answer) {
        acknowledge();
        return;
    }
    replyFrames_ = messageFrames(framing, *answer, framing == Framing::Length ? lengthFrameSize : replyFrameSize);
    // Set before anything is written, because a split frame runs the event loop, and an ACK
    // arriving meanwhile must find this state.
    state_ = State::SendingReply;
    write(QByteArray(1, ACK));
    sendNextReplyFrame();
}

// The ACK of a request that gets no reply, with what the script puts around it.
void PanelSimulator::acknowledge()
{
    if (!noiseBeforeAck.isEmpty()) {
        write(noiseBeforeAck);
        pause(splitPauseMs, noiseTaken);
    }
    if (!strayAfterAck.isEmpty()) {
        // Taken out here, so the stray message goes out once, while noiseBeforeAck comes before
        // each such ACK.
        const QByteArray stray = std::exchange(strayAfterAck, QByteArray());
        platform::clock::after(strayDelayMs, this, [this, stray] {
            QByteArray frames;
            for (const QByteArray& f : messageFrames(framing, stray, framing == Framing::Length ? lengthFrameSize
                                                                                               : replyFrameSize))
                frames += f;
            write(frames);
        });
    }
    if (!ackWithNextPoll) {
        write(QByteArray(1, ACK));
        finishExchange();
        return;
    }
    // The poll leaves in the same write as the ACK, so the bookkeeping poll() does for a poll is
    // repeated here.
    state_ = State::AwaitAnswer;
    expectCounter_ = 1;
    message_.clear();
    ++polls;
    pollsAtMs.append(platform::clock::nowMs());
    write(QByteArray(1, ACK) + pollFrame(framing));
    platform::clock::start(*answerTimer_, answerTimeoutMs + lineBusyMs());
}

// Waits in a nested event loop, so bytes and timers are still served and the simulator's own
// methods can run before it returns. With a predicate, a nominalMs of 20 gives up after 2000.
void PanelSimulator::pause(qint64 nominalMs, const std::function<bool()>& until)
{
    QEventLoop loop;
    QTimer check;
    if (until) {
        connect(&check, &QTimer::timeout, &loop, [&] {
            if (until()) loop.quit();
        });
        // On the virtual clock a real timer would let the clock jump to the bound before the PC ran.
        if (platform::clock::isVirtual())
            platform::clock::start(check, 1);
        else
            check.start(1);
    }
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With a predicate the nominal time is only a bound against a PC that never takes the bytes.
    platform::clock::start(limit, until ? 100 * nominalMs : nominalMs);
    loop.exec();
}

// Leaves replyFrames_ untouched: only an ACK removes frames, so calling this again repeats what
// was lost. The loop works on a copy, since pause() may let an ACK change the list.
void PanelSimulator::sendNextReplyFrame()
{
    if (replyFrames_.isEmpty()) return;
    const bool length = framing == Framing::Length;
    // Block framing: one frame, then the PC's ACK asks for the next. Length framing: every frame at once.
    const QList<QByteArray> now = length ? replyFrames_ : QList<QByteArray>{replyFrames_.first()};
    for (qsizetype i = 0; i < now.size(); ++i) {
        QByteArray frame = now.at(i);
        if (corruptReplyFrames > 0) {
            --corruptReplyFrames;
            // Flips the lowest bit of the check byte in the copy, '0' becoming '1', so a later
            // repeat can go out intact.
            frame.back() = char(frame.back() ^ 1);
        }
        if (length && sendingOwn_ && badEndFrames > 0 && i == now.size() - 1) {
            --badEndFrames;
            frame[frame.size() - 2] = 'X';
        }
        // With splitAt at 3, a 7-byte frame goes out as 3 bytes, a pause and 4 bytes; a frame no
        // longer than splitAt stays whole.
        if (splitAt > 0 && splitAt < frame.size()) {
            write(frame.left(splitAt));
            const QByteArray rest = frame.mid(splitAt);
            pause(splitPauseMs);
            write(rest);
        } else {
            write(frame);
        }
    }
}

void PanelSimulator::continueReply()
{
    if (sendingOwn_) platform::clock::start(*answerTimer_, ownAckTimeoutMs + lineBusyMs());
    sendNextReplyFrame();
}

void PanelSimulator::handleControl(char c)
{
    if (state_ != State::SendingReply) {
        // The PC's ACK of the message it gave up waiting for, late: the panel sends it no more.
        if (c == ACK && repeatPending_ && !outgoing_.isEmpty()) {
            sentMessages.append(outgoing_.takeFirst().message);
            repeatPending_ = false;
            return;
        }
        // A refused poll is repeated within the same exchange: it is not counted in polls, and the
        // answer timer keeps running.
        if (c == NAK && state_ == State::AwaitAnswer) write(pollFrame(framing));
        return;
    }
    if (preparing_) return;  // between two frames the panel waits for no answer
    const bool length = framing == Framing::Length;
    if (c == ACK) {
        // In block framing an ACK covers one frame, in length framing the whole message.
        if (!length) replyFrames_.removeFirst();
        else replyFrames_.clear();
        frameResends_ = 0;
        if (replyFrames_.isEmpty()) {
            if (sendingOwn_) sentMessages.append(sending_);
            sendingOwn_ = false;
            sending_.clear();
            finishExchange();
        } else {
            preparing_ = true;
            // The gap before the next frame is the panel's own, so it must not count as a missing
            // ACK.
            answerTimer_->stop();
            platform::clock::after(std::max(nextFrameDelayMs, lineTurnaroundMs()), this, [this] {
                preparing_ = false;
                // The exchange may have ended during the delay, for instance through
                // carrierLost().
                if (state_ == State::SendingReply && !replyFrames_.isEmpty()) continueReply();
            });
        }
    } else if (c == NAK) {
        if (sendingOwn_ && !identifyOnRefusal.isEmpty()) {  // the panel names itself, then sends it again
            // Prepended in reverse, so the identification leaves first and the refused message
            // follows in its own framing. Clearing lastWasOwn_ keeps pollBetweenMessages from
            // putting a poll before the identification.
            outgoing_.prepend({sending_, framing});
            outgoing_.prepend({identifyOnRefusal, Framing::Blocks});
            sendingOwn_ = false;
            sending_.clear();
            replyFrames_.clear();
            lastWasOwn_ = false;
            finishExchange();
            return;
        }
        sendNextReplyFrame();  // the PC lost a frame: the frame again (length framing: the whole message)
    }
}

}  // namespace testsupport
