#pragma once
// The panel at the far end of a pseudo-terminal or of the in-process line, for the link's tests and benchmarks. It speaks both framings
// as the panel does: it polls, answers the PC's frames with ENQ/ACK/NAK, sends reply messages (cut into
// frames), acknowledges the PC's good frames and rejects bad ones, all as the test's script says. In modem
// mode it first plays the modem (numeric result codes) until it reports a connection.
//
// The simulator is event driven: it runs while the test waits (in the link's own waits or in waitFor), so a
// test can call the blocking transfer engine and let the panel answer meanwhile. Every delay is nominal and
// goes through platform::clock.
//
// The frame helpers are written from the protocol, not from the link's code, so the tests check one against
// the other.

#include "support/LatoPannello.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <functional>
#include <optional>
#include <random>

class QTimer;

namespace testsupport {

class PanelSimulator : public QObject {
    Q_OBJECT
public:
    enum class Framing { Blocks, Length };

    // One frame (or control byte) the PC wrote, as the simulator parsed it.
    struct PcFrame {
        qint64 atMs = 0;           // nominal time it was complete
        QByteArray raw;
        bool control = false;      // a single ACK or NAK byte
        char controlByte = 0;
        int counter = 0;           // frames: the counter the PC wrote
        QByteArray data;           // frames: the data bytes
        bool last = true;          // ended with ETX (else ETB)
        bool checkOk = true;
    };

    // What the panel sends for a request: the reply message (code byte first), or nothing.
    using ReplyFn = std::function<std::optional<QByteArray>(const QByteArray& request)>;

    explicit PanelSimulator(LatoPannello& line, Framing framing, QObject* parent = nullptr);
    ~PanelSimulator() override;

    // ---- script
    Framing framing = Framing::Blocks;
    qint64 pollIntervalMs = 1000;   // nominal: the next poll after an exchange ended (or got no answer)
    qint64 answerTimeoutMs = 5000;  // nominal: how long the panel waits for the PC's answer to a poll
    int naksPerFrame = 0;           // NAK each frame of the PC this many times before taking it
    bool useStx = false;            // block framing: ask for the next block with STX instead of ENQ
    ReplyFn reply;                  // reply messages by request; default: none
    int replyFrameSize = 27;        // block framing: data bytes per frame of a reply
    int lengthFrameSize = 255;      // length framing: data bytes per frame of a reply
    // How the panel's bytes reach the program, as a serial port hands them over: each write whole, every byte
    // alone at the line's pace, or in groups of 1 to 8 bytes drawn from `seed`, each when its last byte has come.
    // The default comes from TRAVINEL_PANEL_WRITES ("whole", "bytes", "groups" or "groups:SEED"), so that a
    // whole suite runs in each.
    enum class Writes { Whole, ByteByByte, Groups };
    Writes writes = writesFromEnvironment();
    quint32 seed = seedFromEnvironment();
    static Writes writesFromEnvironment();
    static quint32 seedFromEnvironment();
    // Nominal milliseconds a byte takes on the line at 4,800 baud (ten bits a byte).
    static constexpr double kByteMs = 10000.0 / 4800.0;
    // Writes each frame of the panel in two chunks, split after this many bytes (0: whole), with a pause.
    int splitAt = 0;
    qint64 splitPauseMs = 300;
    bool silent = false;            // sends nothing at all (polls included)
    int ignoreRequests = 0;         // takes this many complete requests of the PC without a word
    int corruptReplyFrames = 0;     // spoils the check character of this many reply frames
    // The ACK of a request of the PC and the panel's next poll go out in one write.
    bool ackWithNextPoll = false;
    // Written just before the ACK of each request of the PC, as a write of its own; the ACK follows once
    // noiseTaken() holds (the PC has taken the noise) or after splitPauseMs when no predicate is set.
    QByteArray noiseBeforeAck;
    std::function<bool()> noiseTaken;
    // A message of the panel's own (code byte first) sent once, strayDelayMs after the ACK of the PC's next
    // request, with no poll before it: a status that no request asked for.
    QByteArray strayAfterAck;
    qint64 strayDelayMs = 300;
    // Modem mode: result codes answered to the PC's command lines until CONNECT.
    bool modem = false;
    bool connectOnDial = true;      // ATD... gets CONNECT ("1"); else no answer at all
    bool busyOnDial = false;        // ATD... gets BUSY ("7")
    qint64 connectDelayMs = 2000;

    void start();  // begins polling (after the connection, in modem mode)
    void stop();

    // ---- calls the panel places
    // Messages the panel sends of its own accord, in place of its next polls, one per exchange, each in the
    // framing given (an identification in blocks, then the family's framing). A message counts as sent when
    // the PC acknowledged its last frame; one the PC does not acknowledge within ownAckTimeoutMs is dropped
    // (or sent again, see repeatUnacknowledged).
    void queueMessage(const QByteArray& message, Framing f);
    int pendingMessages() const { return int(outgoing_.size()); }
    void clearMessages() { outgoing_.clear(); }
    QList<QByteArray> sentMessages;
    // Modem mode: the line rings `rings` times `gapMs` apart, then (unless `answer` is false) the modem
    // answers by itself and reports the connection with `connectCode`; the panel then polls and sends its
    // queued messages.
    void incomingCall(int rings = 1, qint64 gapMs = 500, bool answer = true, const QByteArray& connectCode = "1");
    // Modem mode: the carrier drops ("3", NO CARRIER) and the modem is back in command mode.
    void carrierLost();
    // Nominal delay of the modem's "0" to a command line or the hang-up string.
    qint64 modemReplyMs = 100;
    bool answerHangUp = true;       // the modem answers the hang-up string with "0"
    qint64 ownAckTimeoutMs = 5000;  // nominal: how long the panel waits for the PC's ACK of its own message
    // A message of its own left without the PC's ACK for ownAckTimeoutMs is sent again at the next poll, as a
    // panel repeats a record until it is taken, instead of being dropped; a late ACK that comes before counts.
    bool repeatUnacknowledged = false;
    // Block framing: a frame of a message of its own left without the PC's ACK for ownAckTimeoutMs is written
    // again, alone, up to this many times, before the message is given up.
    int resendUnacknowledgedFrame = 0;
    // Block framing: the panel writes its next frame this long after the ACK of the one before (it reads its
    // memory meanwhile); an ACK or NAK that comes in between finds it waiting for none and is lost. At the
    // least the ACK has to cross the line and the next frame's first byte too (lineTurnaroundMs).
    qint64 nextFrameDelayMs = 0;
    qint64 lineTurnaroundMs() const;
    // Length framing: the last frame of this many messages of its own ends with a byte neither ETX nor ETB (the
    // program drops it); the panel, which hears nothing, sends the message again as its patience runs out.
    int badEndFrames = 0;
    // A poll goes between a message of its own and the next one (a repeat included).
    bool pollBetweenMessages = false;
    // Written when the PC refuses a frame of a message of its own: the panel identifies itself with this
    // message (block framing) and then sends its message again.
    QByteArray identifyOnRefusal;

    // ---- what happened
    QList<PcFrame> received;               // frames and control bytes from the PC, in order
    QList<QByteArray> modemLines;          // command lines the PC sent the modem (CR stripped)
    QList<QPair<qint64, QByteArray>> sent; // what the panel wrote, with the nominal time
    int polls = 0;
    QList<qint64> pollsAtMs;               // the nominal time of every poll written
    int unansweredPolls = 0;               // polls the PC left without an answer for answerTimeoutMs
    QByteArray lastRequest;                // the PC's last complete message (its frames' data joined)
    QList<QByteArray> requests;            // every complete message of the PC that carried data
    bool connected() const { return dataMode_; }
    int countControls(char c) const;
    // The requests of one command code, in order, a repeat of the one just before counted once.
    QList<QByteArray> requestsOf(quint8 code) const;
    int countFrames(bool withDataOnly = false) const;

    // Writes raw bytes to the PC now (bad input, single control bytes).
    void sendRaw(const QByteArray& bytes);

    // ---- frames as the panel writes them
    static char check(const QByteArray& data);
    static QByteArray pollFrame(Framing f);
    static QByteArray dataFrame(Framing f, const QByteArray& data, bool last = true);
    // The PC's frames, for comparisons.
    static QByteArray pcFrame(Framing f, int counter, const QByteArray& data, bool last = true);
    // A message cut into the panel's frames.
    static QList<QByteArray> messageFrames(Framing f, const QByteArray& message, int frameSize);

signals:
    void frameFromPc(const PcFrame& frame);

private:
    enum class State { Idle, AwaitAnswer, SendingReply };
    void onBytes(const QByteArray& chunk);
    void parse();
    void handleFrame(const PcFrame& f);
    void handleControl(char c);
    void handleModemLine(const QByteArray& line);
    void poll();
    void schedulePoll(qint64 ms);
    void write(const QByteArray& bytes);
    void writeNextPiece();
    // Nominal milliseconds until what was written has crossed the line: the panel's patience runs from then.
    qint64 lineBusyMs() const;
    void sendNextReplyFrame();
    void continueReply();
    void finishExchange();
    void acknowledge();
    void pause(qint64 nominalMs, const std::function<bool()>& until = {});

    LatoPannello& line_;
    QTimer* pollTimer_;
    QTimer* answerTimer_;
    QByteArray in_;
    QByteArray modemLine_;
    QByteArray message_;      // the PC's message being received
    QList<QByteArray> replyFrames_;
    int nakCount_ = 0;
    int frameResends_ = 0;     // resends of the frame of our own now unacknowledged
    bool preparing_ = false;   // the next frame is on its way (nextFrameDelayMs): no ACK is awaited
    int expectCounter_ = 1;
    bool running_ = false;
    bool dataMode_ = false;
    State state_ = State::Idle;
    struct Outgoing {
        QByteArray message;
        Framing framing;
    };
    QList<Outgoing> outgoing_;
    QByteArray sending_;       // the message of our own now being sent, or empty
    bool sendingOwn_ = false;
    bool lastWasOwn_ = false;  // the last exchange was a message of its own
    bool repeatPending_ = false;  // the first message queued is one the PC left unacknowledged
    // Paced writes: the pieces still to go, and the nominal time the line is busy until.
    QList<QByteArray> pieces_;
    double lineFreeAtMs_ = 0;
    bool pacing_ = false;
    std::mt19937 rng_;
    bool seeded_ = false;
};

}  // namespace testsupport
