/*
 * Provides a test harness for the system configuration logic, with fake controls and a scripted
 * network, so tests need no widgets or real sockets. FakeNetwork returns a set own address and
 * scripted echo codes, and records every host it is asked about. FakeView builds one FakeControl
 * per Sc value from kNames and records status, questions, error-memory lines and upgrade results.
 * SystemWindow ties these into one ProgramWorld on a ManualClock and hands the network to the
 * world. Its helpers feed replies, re-show the window with a new device type and simulate typing.
 * sent() and drainQueue() share taken_, so each sent() call returns only the commands queued since
 * the previous call or drain.
 */
#pragma once

// The system configuration window's logic over fake controls, with its own program world on a
// manual clock and a fake network (own address and echo test).

#include "BindingTestSupport.h"

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "link/NetworkProbe.h"
#include "settings/SystemConfigLogic.h"
#include "settings/SystemConfigTables.h"
#include "support/FakeMessageView.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kt350::test {

// The computer's network as the test sets it: the own address by the instrument's address, and
// the echo test's answers (what starting gives, then what each poll gives).
struct FakeNetwork : NetworkProbe {
    QString ownAddress = QStringLiteral("192.168.1.200");
    QStringList asked;  // the hosts of OwnAddressTowards
    QStringList echoed; // the hosts of StartEcho
    // StartEcho returns this code, and only EchoPending leaves the echo running so that polls give
    // `answer`.
    int startCode = EchoPending;
    int answer = EchoReceived; // what the first poll after starting gives
    // Counts every PollEcho call, including polls made after the run has stopped.
    int polls = 0;
    bool running = false;

    QString OwnAddressTowards(const QString &host) override
    {
        asked << host;
        return ownAddress;
    }
    int StartEcho(const QString &host) override
    {
        echoed << host;
        // Any other start code, such as EchoImpossible, leaves the echo stopped, so every later
        // poll returns EchoPending.
        running = startCode == EchoPending;
        return startCode;
    }
    int PollEcho() override
    {
        ++polls;
        if (!running)
            return EchoPending;
        // A final answer stops the run, so it is returned by exactly one poll and later polls
        // return EchoPending. With answer set to EchoPending, every poll stays pending until
        // StopEcho is called.
        if (answer != EchoPending)
            running = false;
        return answer;
    }
    void StopEcho() override { running = false; }
};


// The entries must follow Sc's order, because FakeView names control i by kNames[i].
const char *const kNames[kScCount] = {
    "eMac", "btnSetMac", "eKTIP", "eNetMask", "eGateWay", "btnSetIP", "eHostname", "btnSetHostname", "cbRoot",
    "btnRootVerz", "gbBaud", "tsBaud", "btnSetBaudrate", "imgBaudWarn",
    "eTFTPIP", "btnSetTFTPIP", "btnEigeneIP", "cbUpgradeHW", "bntUpgrade", "btnClrUpdate",
    "eServiceStunden", "dtpService", "sService", "btnSetWartung", "lblLastCalib", "dtpLastCalib", "eLastCalibTime",
    "gbDebug", "cbDebNetz", "cbDebKeyRawValues", "cbDeb3", "cbDeb4", "cbDeb5", "btnSetDebug",
    "eFan", "btnSetFan", "eSealOpen", "bbtnSetSealOpen", "eSealClose", "btnSetSealClose", "eAkku",
    "btnSetAkkuSpannung", "eAkkuOffset", "lblBarometer", "eBarometer", "btnSetBaroWert", "lblBaroOffset",
    "eBaroOffset", "eCalNegLow", "eCalNegHigh", "eCalPosLow", "eCalPosHigh", "btnCalNegLow", "btnCalNegHigh",
    "btnCalPosLow", "btnCalPosHigh", "gbAnaOut", "eSpannNeg", "btnSetAnaJustNeg", "eNegOffset", "eSpannPos",
    "btnSetAnaJustPos", "ePosOffset", "btnSetAnaOut", "eOutNeg", "eOutPos",
    "tsErrMem", "btnErrMemRead", "btnErrMemExport", "btnClearErrMem", "btnDownload",
};

// Chooses the control kind from the name's prefix. "tsBaud" is matched exactly first, because the
// later tests would otherwise make it an Edit. For example, "bbtnSetSealOpen" and "bntUpgrade"
// count as buttons, "tsErrMem" counts as a label, and "eMac" falls through to Edit.
inline ControlKind KindOfName(const QString &name)
{
    if (name == QLatin1String("tsBaud"))
        return ControlKind::TextSpin;
    if (name.startsWith(QLatin1String("dtp")))
        return ControlKind::DatePicker;
    if (name.startsWith(QLatin1String("btn")) || name.startsWith(QLatin1String("bbtn")) || name.startsWith(QLatin1String("bnt")))
        return ControlKind::Button;
    if (name.startsWith(QLatin1String("cb")))
        return ControlKind::CheckBox;
    if (name.startsWith(QLatin1String("gb")) || name.startsWith(QLatin1String("lbl")) || name.startsWith(QLatin1String("img"))
        || name == QLatin1String("tsErrMem"))
        return ControlKind::Label;
    return ControlKind::Edit;
}

struct FakeView : SystemConfigView {
    std::map<Sc, FakeControl> controls;
    bool macEditable = true;
    // Index 1 answers OutputGroup::Positive and index 0 answers any other group.
    int levels[2] = {0, 0};
    QString status;
    bool statusError = false;
    QStringList programErrors;
    std::vector<ErrorMemoryLine> lines;
    QStringList questions;
    bool answerYes = true;
    BaudAnswer baudAnswer = BaudAnswer::InstrumentOnly;
    int page = 0;
    int selectedStep = 0;
    QStringList results = QStringList(6, QString()); // "Ergebnis" of the lines 1 … 6
    bool upgradeDown = false;

    FakeView()
    {
        for (int i = 0; i < kScCount; ++i) {
            const QString name = Utf8Text(kNames[i]);
            controls.emplace(static_cast<Sc>(i), FakeControl(KindOfName(name), name));
        }
    }
    // The constructor fills every Sc key, so at() finds each one.
    FakeControl &operator[](Sc d) { return controls.at(d); }

    Control &control(Sc which) override { return controls.at(which); }
    void setMacEditable(bool e) override { macEditable = e; }
    int outputLevel(OutputGroup g) const override { return levels[g == OutputGroup::Positive]; }
    void showStatus(const QString &t, bool e) override
    {
        status = t;
        statusError = e;
    }
    void showProgramError(const QString &t) override { programErrors << t; }
    void clearErrorMemory() override { lines.clear(); }
    void addErrorMemoryLine(const ErrorMemoryLine &l) override { lines.push_back(l); }
    bool askYesNo(const QString &t) override
    {
        questions << t;
        return answerYes;
    }
    BaudAnswer askBaudChange(const QString &t) override
    {
        questions << t;
        return baudAnswer;
    }
    int currentPage() const override { return page; }
    void setCurrentPage(int p) override { page = p; }
    void selectUpgradeStep(int line) override { selectedStep = line; }
    void setUpgradeResult(int line, const QString &r) override { results[line - 1] = r; }
    void clearUpgradeResults() override { results = QStringList(6, QString()); }
    void setUpgradeButtonDown(bool down) override { upgradeDown = down; }
};

// One system configuration window with its own program state, on a manual clock.
struct SystemWindow {
    FakeSerialPort port;
    ManualClock clock{EncodeDateTime(2026, 12, 12, 10, 0, 0)};
    // Members initialise in declaration order, so port and clock exist before the world is built.
    // The logic comes after both world and view.
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    FakeView view;
    FakeMessageView messageWindow;
    // The raw pointer is kept so tests can change the script after ownership passes to the world
    // in the constructor.
    FakeNetwork *network = new FakeNetwork; // owned by the world
    SystemConfigLogic logic{world, view};

    SystemWindow()
    {
        world.network.reset(network);
        messages.setView(&messageWindow);
        state.DeviceType = DeviceKT350V2;
        state.FirmwareNumber = 112;
        // Marks the window as open under the logic's own id before any test step runs.
        state.WindowOpen[SystemConfigLogic::kWindowId] = true;
    }
    FakeControl &c(Sc d) { return view[d]; }

    // The command texts queued since the last call (without terminator and checksum).
    QStringList sent()
    {
        QStringList out;
        // Starts at taken_, so commands already returned by an earlier call are skipped.
        for (size_t i = taken_; i < state.OrderQueue.size(); ++i) {
            QString t = QString::fromLatin1(state.OrderQueue[i].TXData);
            t.chop(8); // ";", checksum and CR LF
            out << t;
            // Every queued command must carry this window as its sender.
            EXPECT_EQ(state.OrderQueue[i].Sender, SystemConfigLogic::kWindowId);
        }
        taken_ = state.OrderQueue.size();
        return out;
    }
    void reply(const char *text, int tag = 0, int status = OrderDone) { logic.HandleReply(status, Utf8Text(text), tag); }
    // The fields are set before Shown() so that the logic sees the new type, firmware and online
    // state.
    void show(DeviceTypeId type, int firmware, bool online = false)
    {
        state.DeviceType = type;
        state.FirmwareNumber = firmware;
        state.DeviceOnline = online;
        logic.Shown();
    }
    // Simulates a user: entering the control, keying each character and leaving it runs the
    // per-key and on-leave handling as for real typing.
    void typeInto(Sc d, const QString &text)
    {
        FakeControl &f = c(d);
        f.userEnter();
        // The text is cleared first, so the typed text replaces the old value instead of being
        // appended to it.
        f.textValue.clear();
        for (const QChar ch : text)
            f.userKey(ch);
        f.userLeave();
    }

    // The queue emptied as the dispatcher would after the replies.
    void drainQueue()
    {
        // taken_ must also go back to 0; otherwise sent() would start past the end of the shorter
        // new queue and miss new commands.
        state.OrderQueue.clear();
        taken_ = 0;
    }

private:
    size_t taken_ = 0;
};


} // namespace kt350::test
