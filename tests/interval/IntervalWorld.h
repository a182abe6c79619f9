#pragma once

#include "core/Clock.h"
#include "core/Cp1252.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "interval/IntervalScheduler.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "link/TrafficLog.h"
#include "support/FakeSerialPort.h"
#include "support/TextFileLines.h"
#include "world/ProgramWorld.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kt350::test {

// A moment on the test day, 7 Dec 2026.
inline TDateTime At(int h, int m, int s = 0, int ms = 0)
{
    return EncodeDateTime(2026, 12, 7, h, m, s, ms);
}

struct SentOrder {
    TDateTime time;
    QString text;
};

struct FileLine {
    TDateTime time = 0; // the stamp of a log line
    QString text;
};

// The lines of the run's log file, "dd.mm.yyyy;hh:nn:ss,zzz  ;text", with their stamps.
inline std::vector<FileLine> ReadLog(const QString &fileName)
{
    static const QRegularExpression stamp(
        QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4});(\\d\\d):(\\d\\d):(\\d\\d),(\\d{3})  ;(.*)$"));
    std::vector<FileLine> out;
    for (const QString &line : ReadLines(fileName)) {
        const auto m = stamp.match(line);
        if (!m.hasMatch()) {
            ADD_FAILURE() << "log line without stamp: " << line.toStdString();
            continue;
        }
        auto n = [&](int i) { return m.captured(i).toInt(); };
        out.push_back({EncodeDateTime(n(3), n(2), n(1), n(4), n(5), n(6), n(7)), m.captured(8)});
    }
    return out;
}

// An instrument stand-in as the program sees it through the status poll: it follows each
// mode command after a delay (a zero adjustment ends in measuring after zeroSeconds) and
// answers each measured-value request a little later.
struct FollowingInstrument {
    double followSeconds = 1.5;
    double zeroSeconds = 6.0;
    double replyMs = 40;
    bool obeys = true; // false: ignores every mode command
    // true: the program sees each state change through the main window's status poll (at
    // once, or every pollSeconds when that is set); false: only when it asks with GIS
    bool polled = true;
    double pollSeconds = 0;
    int deviceState = 2;
    QString tmv = QStringLiteral("TMV;4;00001234;3;0;00000567;4;1;235;456;0;1;10132;");

    std::vector<std::pair<TDateTime, int>> pendingStates;
    std::vector<TDateTime> pendingReplies;
    size_t consumed = 0;
    TDateTime nextPoll = 0;

    // `run` is null while the window is closed: replies then reach no one. The run's own
    // orders in reply to these are served in the same step.
    void step(TDateTime now, ProgramState &state, const std::vector<SentOrder> &orders, IntervalScheduler *run)
    {
        for (; consumed < orders.size(); ++consumed) {
            const QString text = orders[consumed].text; // a copy: replies may add orders
            if (text == QLatin1String("GIS")) {
                state.StateIndex = deviceState;
                if (run)
                    run->HandleReply(10, QStringLiteral("TIS;00:10:00;%1;0;820;0;0;1;1;").arg(deviceState), 0);
            } else if (text == QLatin1String("GMV")) {
                pendingReplies.push_back(now + replyMs * kMillisecond);
            } else if (text.startsWith(QLatin1String("SAM;"))) {
                if (obeys) {
                    pendingStates.clear(); // the instrument follows the last command
                    const int mode = text.mid(4).toInt();
                    const TDateTime t = now + followSeconds * kSecond;
                    if (mode == 8) {
                        pendingStates.push_back({t, 4});
                        pendingStates.push_back({t + zeroSeconds * kSecond, 3});
                    } else {
                        pendingStates.push_back({t, mode == 4 ? 3 : 2});
                    }
                }
                if (run)
                    run->HandleReply(10, QStringLiteral("TAM;%1;").arg(deviceState), 0);
            }
        }
        while (!pendingStates.empty() && pendingStates.front().first <= now) {
            deviceState = pendingStates.front().second;
            pendingStates.erase(pendingStates.begin());
        }
        if (polled && now >= nextPoll) {
            state.StateIndex = deviceState;
            if (pollSeconds > 0)
                nextPoll = now + pollSeconds * kSecond;
        }
        while (!pendingReplies.empty() && pendingReplies.front() <= now) {
            pendingReplies.erase(pendingReplies.begin());
            // not measuring: the instrument answers with zeros
            if (run)
                run->HandleReply(10, deviceState == 3 ? tmv : QStringLiteral("TMV;2;00000000;7;0;00000000;7;0;0;0;0;0;0;"), 0);
        }
    }
};

// One program's worth of what the interval run needs, with a manual clock, the files in a
// temporary folder and the settings file there too.
struct IntervalWorld {
    QTemporaryDir dir;
    ManualClock clock{At(9, 59)};
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    TrafficLog &traffic = world.traffic;
    ProgramSettings &settings = world.settings;
    std::vector<SentOrder> orders;
    FollowingInstrument instrument;
    std::unique_ptr<IntervalScheduler> run;
    std::vector<QString> ends;

    IntervalWorld()
    {
        TPara &p = state.ProgPara;
        p.PMPath = dir.path();
        p.PDebugPath = dir.path();
        settings.SettingsFilePath = dir.filePath(QStringLiteral("KT350.INI"));
        // the worked example: start 10:00, Z = 180 s, M = 10 min, S = 1 h, D = 10 s, DI = 5 s
        p.PiStartDate = QStringLiteral("07.12.2026");
        p.PiStartTime = QStringLiteral("10:00:00");
        p.PiStopDate = QStringLiteral("08.12.2026");
        p.PiStopTime = QStringLiteral("10:00:00");
        p.PiMeasureInterval = QStringLiteral("00:10:00");
        p.PiStandByInterval = QStringLiteral("01:00:00");
        p.PiDataInterval = QStringLiteral("00:00:05");
        p.PiDataDelay = 10;
        p.PiZeroAdjust = true;
        p.PiZeroBeforeMeasure = 180;
        p.PiFilename = QStringLiteral("Kampagne");
        p.PDateCycle = true; // the main window polls the status
        state.DeviceOnline = true;
        state.StateIndex = 2;
        state.DeviceType = DeviceKT350V2;
        state.DevSerialNo = QStringLiteral("2041");
        makeScheduler();
    }

    // A new scheduler on the same state, as when the window is opened again.
    void makeScheduler()
    {
        run = std::make_unique<IntervalScheduler>(IntervalServices{
            state, clock, messages, traffic,
            [this](const QString &text) { orders.push_back({clock.now(), text}); },
            [this] { return settings.SaveSettings() ? QString() : settings.LastError; }});
    }

    // Window ticks every tickMs up to `until`; the instrument acts before each tick.
    void runUntil(TDateTime until, int tickMs = 30)
    {
        const TDateTime base = clock.now();
        for (qint64 n = 1;; ++n) {
            const TDateTime t = base + n * tickMs * kMillisecond;
            if (t > until)
                break;
            clock.set(t);
            tickOnce();
        }
    }
    void tickOnce()
    {
        instrument.step(clock.now(), state, orders, run.get());
        if (const auto ended = run->Tick())
            ends.push_back(*ended);
    }
    // The time passes without ticks (window closed); the instrument still follows.
    void passWithoutTicks(TDateTime until)
    {
        clock.set(until);
        instrument.step(clock.now(), state, orders, run.get());
    }

    std::vector<FileLine> log() const { return ReadLog(state.ProgPara.PiLogdat); }
    QStringList data() const { return ReadLines(state.ProgPara.PiMessdat); }

    std::vector<SentOrder> ordersNamed(const QString &text, TDateTime from = 0) const
    {
        std::vector<SentOrder> out;
        std::copy_if(orders.begin(), orders.end(), std::back_inserter(out),
                     [&](const SentOrder &o) { return o.text == text && o.time >= from; });
        return out;
    }
    bool alarmed(const QString &needle) const
    {
        return std::any_of(messages.lines().begin(), messages.lines().end(), [&](const SysMessageLine &l) {
            return l.text.contains(QStringLiteral("ALARM")) && l.text.contains(needle);
        });
    }
    int messageCount(const QString &needle) const
    {
        return int(std::count_if(messages.lines().begin(), messages.lines().end(),
                                 [&](const SysMessageLine &l) { return l.text.contains(needle); }));
    }
};

// Seconds from b to a.
inline double Seconds(TDateTime a, TDateTime b)
{
    return (a - b) * 86400.0;
}

} // namespace kt350::test
