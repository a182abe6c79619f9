// The main window's status replies: TID, TIS and TMH as the dispatcher hands every valid one
// to the decoders, and TAM/TAR as the main window's reply handler gets them.
// Input: one byte choosing the device type the program believes in, then the reply.
#include "FuzzSupport.h"

#include "core/Clock.h"
#include "status/DeviceStatus.h"
#include "status/DeviceStatusView.h"
#include "world/ProgramWorld.h"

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
    ManualClock clock;
    fuzz::FuzzPort port;
    ProgramWorld world(port, clock);
    world.state.DeviceType = static_cast<DeviceTypeId>(static_cast<int>(data[0] % 4) - 1);
    world.state.DeviceOnline = true;
    View view;
    DeviceStatus status(world, view, {});
    const QString reply = fuzz::ReplyText(data + 1, size - 1);
    status.DecodeReply(reply);
    status.HandleReply(10, reply, data[0] >> 4);
    status.Tick();
    fuzz::Require(world.state.DeviceType >= -1 && world.state.DeviceType <= 2);
    return 0;
}
