// The main window's status replies: TID, TIS and TMH as the dispatcher hands every valid one
// to the decoders, and TAM/TAR as the main window's reply handler gets them.
// Input: one byte choosing the device type the program believes in, then the reply.
#include "FuzzSupport.h"

#include "core/Clock.h"
#include "status/DeviceStatus.h"
#include "status/DeviceStatusView.h"
#include "world/ProgramWorld.h"

#include <QTemporaryDir>

using namespace kt350;

namespace {

struct View final : DeviceStatusView {
    bool climate = false;
    void setPanelText(StatusPanel, const QString &) override {}
    void setPanelColors(StatusPanel, TColor, TColor) override {}
    void setValueFontColor(TColor) override {}
    void setClimateVisible(bool visible) override { climate = visible; }
    bool climateVisible() const override { return climate; }
    void setDeviceButtonsEnabled(bool) override {}
    void setRecordingDisplay(bool) override {}
    void setIntervalLed(bool, bool, TColor) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // one program for all inputs (building it costs more than an input); what a reply
    // changes of the link's state is reset
    static ManualClock clock;
    static fuzz::FuzzPort port;
    static ProgramWorld world(port, clock);
    static View view;
    static DeviceStatus status(world, view, {});
    static QTemporaryDir logs; // whatever would write a log file writes it there
    world.state.ProgPara.PDebugPath = logs.path();
    world.state.OrderQueue.clear();
    world.state.QueueIndex = -1;
    world.messages.Clear();
    world.state.DeviceType = static_cast<DeviceTypeId>(static_cast<int>(data[0] % 4) - 1);
    world.state.DeviceOnline = true;
    const QString reply = fuzz::ReplyText(data + 1, size - 1);
    status.DecodeReply(reply);
    status.HandleReply(10, reply, data[0] >> 4);
    status.Tick();
    fuzz::Require(world.state.DeviceType >= -1 && world.state.DeviceType <= 2);
    return 0;
}
