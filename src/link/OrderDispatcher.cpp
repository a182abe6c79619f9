#include "link/OrderDispatcher.h"
#include "core/UiText.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "link/OrderQueue.h"
#include "link/ReceivedTextGate.h"
#include "link/SerialTransport.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/Telegram.h"
#include "link/TrafficLog.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kt350 {

namespace {

constexpr const char *kSendFailed = UiTextKey("Problem beim Senden der Daten! Kommunikation wird abgebrochen.");

bool IsDecodedForMainWindow(const QString &reply)
{
    return reply.startsWith(QLatin1String("TID")) || reply.startsWith(QLatin1String("TIS")) ||
           reply.startsWith(QLatin1String("TMH"));
}

} // namespace

OrderDispatcher::OrderDispatcher(ProgramState &state, SerialTransport &transport, TrafficLog &traffic,
                                 SysMessageLog &messages, ReceivedTextGate &gate, StatusPanels &panels,
                                 const Clock &clock)
    : state_(state), transport_(transport), traffic_(traffic), messages_(messages), gate_(gate), panels_(panels),
      clock_(clock)
{
}

void OrderDispatcher::setReplyHandler(int windowId, ReplyHandler handler)
{
    handlers_[windowId] = std::move(handler);
}

void OrderDispatcher::guarded(const QString &what, const std::function<void()> &call)
{
    // A failing handler or decoder must not stop the link: report it and go on.
    try {
        call();
    } catch (const std::exception &e) {
        messages_.ReportEvent(UiText("Fehler bei %1: %2").arg(what, QString::fromLocal8Bit(e.what())), true);
    } catch (...) {
        messages_.ReportEvent(UiText("Fehler bei %1").arg(what), true);
    }
}

void OrderDispatcher::setOnline(bool online)
{
    state_.DeviceOnline = online;
    if (onlineSwitch_)
        guarded(UiText("Verbindungswechsel"), [&] { onlineSwitch_(online); });
}

void OrderDispatcher::normaliseIndex()
{
    auto &queue = state_.OrderQueue;
    int &index = state_.QueueIndex;
    if (index >= static_cast<int>(queue.size())) { // the queue was emptied behind our back
        queue.clear();
        index = -1;
    }
    if (index < 0 && !queue.empty())
        index = 0;
}

bool OrderDispatcher::tick()
{
    if (ticking_)
        return false;
    ticking_ = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{ticking_};

    auto &queue = state_.OrderQueue;
    int &index = state_.QueueIndex;
    normaliseIndex();
    gate_.Tick();
    if (transport_.TakePortLoss())
        portLost();
    if (index >= 0) {
        if (index > kCompactAfter) {
            queue.erase(queue.begin(), queue.begin() + index);
            index = 0;
        }
        if (IsFinal(queue[static_cast<size_t>(index)].Status)) {
            if (index + 1 < static_cast<int>(queue.size())) {
                ++index;
            } else {
                queue.clear();
                index = -1;
            }
        }
    }
    if (index < 0) {
        takeIdleLine();
        return true;
    }
    const int current = index;
    const TDateTime now = clock_.now();
    switch (queue[static_cast<size_t>(current)].Status) {
    case OrderToSend:
        send(current, now);
        break;
    case OrderWaiting:
        await(current, now);
        break;
    default:
        break;
    }
    if (IsFinal(queue[static_cast<size_t>(current)].Status))
        finish(current);
    return true;
}

void OrderDispatcher::send(int index, TDateTime now)
{
    auto order = [&]() -> TOrder & { return state_.OrderQueue[static_cast<size_t>(index)]; };
    if (order().TXCount >= kSendLimit) {
        if (state_.DeviceOnline) {
            setOnline(false);
            state_.OrderQueue.resize(static_cast<size_t>(index) + 1); // later orders end without handlers
        }
        order().Status = OrderAbandoned;
        return;
    }
    if (now < NextSendTime)
        return;
    if (!transport_.PortIsOpen()) {
        NextSendTime = now + kPortRetryS * kSecond;
        transport_.ConnectPort();
    }
    if (!transport_.PortIsOpen())
        return;
    // Lines received before the telegram goes out cannot answer it: late replies of earlier
    // orders (e.g. to a request the link repeated) are taken as idle lines here, or every
    // order after them would get the reply of the one before.
    while (transport_.hasUnreadLine())
        takeIdleLine();
    if (state_.ProgPara.PDebug)
        traffic_.LogTraffic(QStringLiteral("PC"), FromCp1252(order().TXData));
    if (transport_.WritePort(order().TXData)) {
        order().Status = OrderWaiting;
        ++order().TXCount;
        order().RTCount = now + kAnswerTimeoutS * kSecond;
        return;
    }
    if (!transport_.OpenPort(QString()))
        panels_.SetPortError(true);
    if (!SendFailReported) {
        messages_.ReportEvent(UiText(kSendFailed), true);
        SendFailReported = true;
        setOnline(false);
    }
    order().Status = OrderAbandoned;
}

void OrderDispatcher::await(int index, TDateTime now)
{
    auto order = [&]() -> TOrder & { return state_.OrderQueue[static_cast<size_t>(index)]; };
    QByteArray raw;
    if (transport_.ReadTelegram(raw)) {
        SendFailReported = false;
        const QString line = FromCp1252(raw);
        const LineCheck check = CheckReceivedLine(line);
        switch (check.kind) {
        case LineKind::Ignored:
            order().RTCount = now + kTextGraceS * kSecond;
            break;
        case LineKind::DeviceMessage:
            gate_.ReportColoured(DeviceMessageText(line), colors::Blue);
            order().RTCount = now + kTextGraceS * kSecond;
            break;
        case LineKind::ChecksumNotNumeric:
            if (state_.ProgPara.PDebug)
                traffic_.LogTraffic(QStringLiteral("Prüfsumme ist nicht numerisch: "), check.checksumText);
            order().Status = OrderToSend;
            break;
        case LineKind::ChecksumError:
            order().RXData = check.body;
            if (state_.ProgPara.PDebug)
                traffic_.LogTraffic(QStringLiteral("Prüfsummenfehler beim Empfang! Soll Ist"),
                                    Format(QStringLiteral("%d  %d"), {qint64(check.received), qint64(check.computed)}));
            order().Status = OrderToSend;
            break;
        case LineKind::Reply:
            order().RXData = check.body;
            NextSendTime = now + kReplyGapMs * kMillisecond;
            if (!state_.DeviceOnline)
                setOnline(true);
            state_.TimeoutCount = 0;
            order().Status = OrderDone;
            break;
        }
        return;
    }
    if (!(now > order().RTCount))
        return;
    order().Status = OrderToSend;
    transport_.FlushPort();
    if (state_.TimeoutCount <= 1) {
        ++state_.TimeoutCount;
    } else if (state_.DeviceOnline) {
        order().Status = OrderLinkLost;
        setOnline(false);
    } else {
        ++state_.TimeoutCount;
    }
}

void OrderDispatcher::finish(int index)
{
    const TOrder done = state_.OrderQueue[static_cast<size_t>(index)];
    if (done.Status == OrderDone && decoder_ && IsDecodedForMainWindow(done.RXData))
        guarded(UiText("Antwort %1").arg(done.RXData), [&] { decoder_(done.RXData); });
    const int sender = done.Sender;
    if (sender < 0 || sender >= kWindowCount)
        return;
    if (sender != WinMain && !state_.WindowOpen[static_cast<size_t>(sender)])
        return;
    const auto it = handlers_.find(sender);
    if (it == handlers_.end() || !it->second)
        return;
    // a copy: the handler may close its window, which takes the registered handler away
    const ReplyHandler handler = it->second;
    guarded(UiText("Antwort %1").arg(done.RXData), [&] { handler(done.Status, done.RXData, done.TXTag); });
}

void OrderDispatcher::takeIdleLine()
{
    QByteArray raw;
    if (!transport_.ReadTelegram(raw))
        return;
    SendFailReported = false;
    if (raw.size() <= 4)
        return;
    const QString line = FromCp1252(raw);
    if (CheckReceivedLine(line).kind == LineKind::DeviceMessage)
        gate_.ReportColoured(DeviceMessageText(line), colors::Blue);
    if (!state_.DeviceOnline)
        setOnline(true);
}

void OrderDispatcher::portLost()
{
    // The device is gone: the link is down at once, not only when something is sent next.
    const TDateTime now = clock_.now();
    const int index = state_.QueueIndex;
    if (index >= 0 && state_.OrderQueue[static_cast<size_t>(index)].Status == OrderWaiting) {
        state_.OrderQueue[static_cast<size_t>(index)].Status = OrderLinkLost;
        finish(index);
    }
    if (state_.DeviceOnline)
        setOnline(false);
    // The port is tried again every kPortRetryS; the probe waits for it and brings the link
    // back online as soon as the instrument answers, whether the status is polled or not.
    NextSendTime = now + kPortRetryS * kSecond;
    if (!HasUnsentOrder(state_, WinMain, QStringLiteral("GID")))
        AddOrder(state_, WinMain, QStringLiteral("GID"), 0);
}

bool OrderDispatcher::hasWork() const
{
    return !state_.OrderQueue.empty() || transport_.hasUnreadLine() || transport_.PortLossPending();
}

int OrderDispatcher::nextWakeDelayMs() const
{
    const int link = linkDelayMs();
    const int summary = gate_.msUntilSummary();
    if (link < 0 || summary < 0)
        return std::max(link, summary);
    return std::min(link, summary);
}

int OrderDispatcher::linkDelayMs() const
{
    if (!hasWork())
        return -1;
    if (transport_.PortLossPending())
        return 0;
    const auto &queue = state_.OrderQueue;
    const int size = static_cast<int>(queue.size());
    int index = state_.QueueIndex;
    if (index < 0 || index >= size)
        index = size > 0 ? 0 : -1;
    if (index < 0) // only received lines: each pass takes one
        return 0;
    const TOrder *toSend = nullptr;
    const TOrder &current = queue[static_cast<size_t>(index)];
    if (IsFinal(current.Status)) {
        if (index + 1 >= size)
            return 0; // the pass empties the queue
        toSend = &queue[static_cast<size_t>(index) + 1];
    } else if (current.Status == OrderWaiting) {
        // a received line wakes the loop at once; otherwise nothing happens before the deadline
        if (transport_.hasUnreadLine())
            return 0;
        return delayUntil(current.RTCount, true);
    } else {
        toSend = &current;
    }
    if (toSend->Status != OrderToSend)
        return kTickMs;
    if (toSend->TXCount >= kSendLimit)
        return 0;
    // the reply gap, or the next attempt to open a closed port
    return delayUntil(NextSendTime, false);
}

int OrderDispatcher::delayUntil(TDateTime moment, bool strictlyAfter) const
{
    // Whole milliseconds: the first one at (or, for a deadline that must be passed, after) the
    // moment. Rounding of the day fractions can make the pass at that moment come a hair too
    // early; it then changes nothing and asks for the next millisecond.
    const double ms = (moment - clock_.now()) / kMillisecond;
    if (strictlyAfter)
        return ms < 0 ? 0 : static_cast<int>(std::floor(ms)) + 1;
    if (ms <= 0)
        return 0;
    return std::max(1, static_cast<int>(std::ceil(ms - 1e-6)));
}

} // namespace kt350
