#pragma once

#include "core/Clock.h"

#include <QString>

#include <functional>
#include <map>

namespace kt350 {

struct ProgramState;
class SerialTransport;
class TrafficLog;
class SysMessageLog;
class StatusPanels;
class ReceivedTextGate;

// Works off the order queue one telegram at a time: sends, waits for the reply, checks it,
// repeats, decides online/offline and hands every finished order to the reply handler of its
// sender. Owns no timer: the app calls tick() every kTickMs and may call it more often (for
// example at once when a line arrived) without changing any outcome. A port that fails while
// open takes the link offline at once; the port is then tried every kPortRetryS and a GID
// probe waits for it.
class OrderDispatcher {
public:
    using ReplyHandler = std::function<void(int status, const QString &reply, int tag)>;
    using Decoder = std::function<void(const QString &reply)>;
    using OnlineSwitch = std::function<void(bool online)>;

    static constexpr int kTickMs = 5;
    static constexpr double kAnswerTimeoutS = 0.9;
    static constexpr double kPortRetryS = 0.5;
    static constexpr double kTextGraceS = 0.5;
    static constexpr double kReplyGapMs = 10;
    static constexpr int kSendLimit = 3;
    static constexpr int kCompactAfter = 100;

    // Device text messages reach the message log through `gate`.
    OrderDispatcher(ProgramState &state, SerialTransport &transport, TrafficLog &traffic, SysMessageLog &messages,
                    ReceivedTextGate &gate, StatusPanels &panels, const Clock &clock);

    // The reply handler of a window; called only while WindowOpen[id] (the main window's always).
    void setReplyHandler(int windowId, ReplyHandler handler);
    // Decodes TID, TIS and TMH replies for the main window, whichever window sent the order.
    void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
    // The main window's SetOnlineState. DeviceOnline is already set when it is called.
    void setOnlineStateHandler(OnlineSwitch handler) { onlineSwitch_ = std::move(handler); }

    // One pass of the dispatcher. False (and nothing done) when called from inside a pass,
    // e.g. from a modal dialog that a reply handler opened.
    bool tick();
    bool isTicking() const { return ticking_; }
    // The state whose order queue this dispatcher serves.
    ProgramState &state() const { return state_; }

    // Whether anything is queued or received that a pass would act on.
    bool hasWork() const;
    // Milliseconds until the next pass can change anything: -1 when idle (sleep until an
    // order is added, a line arrives or the port fails), 0 when a pass is due now, else the
    // time to the next deadline (reply gap, reply timeout, next attempt to open the port, the
    // summary of discarded received lines).
    // Passes in between change nothing, so a loop that sleeps this long keeps every outcome.
    int nextWakeDelayMs() const;

    TDateTime NextSendTime = 0;
    bool SendFailReported = false;

private:
    void normaliseIndex();
    void send(int index, TDateTime now);
    void await(int index, TDateTime now);
    void finish(int index);
    void takeIdleLine();
    void portLost();
    int delayUntil(TDateTime moment, bool strictlyAfter) const;
    int linkDelayMs() const;
    void setOnline(bool online);
    void guarded(const QString &what, const std::function<void()> &call);

    ProgramState &state_;
    SerialTransport &transport_;
    TrafficLog &traffic_;
    SysMessageLog &messages_;
    ReceivedTextGate &gate_;
    StatusPanels &panels_;
    const Clock &clock_;
    std::map<int, ReplyHandler> handlers_;
    Decoder decoder_;
    OnlineSwitch onlineSwitch_;
    bool ticking_ = false;
};

} // namespace kt350
