// The settings binding: a reply to any row of the device settings window's order table,
// decoded into the window's controls by the binding engine, and as a system-information reply.
// Input: one byte choosing the order row (the tag) and the device type, then the reply.
#include "FuzzSupport.h"

#include "settings/BindingEngine.h"
#include "settings/DeviceSettingsTables.h"
#include "settings/DeviceSettingsView.h"
#include "settings/SysInfoConverters.h"
#include "support/FakeControl.h"

#include <array>
#include <memory>

using namespace kt350;

namespace {

struct Host final : BindingHost {
    void SendOrder(const QString &, int) override {}
    bool QueueDrained() const override { return true; }
    void AddSysMessage(const QString &, TColor, bool) override {}
    void ShowProgramError(const QString &) override {}
};

// The controls of the window, each of the kind its name gives.
struct View final : DeviceSettingsView {
    std::array<std::unique_ptr<test::FakeControl>, kDcCount> controls;
    View()
    {
        for (int i = 0; i < kDcCount; ++i) {
            controls[std::size_t(i)] = std::make_unique<test::FakeControl>(KindOf(static_cast<Dc>(i)));
            if (controls[std::size_t(i)]->controlKind == ControlKind::TextSpin)
                controls[std::size_t(i)]->itemList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                      QStringLiteral("5"), QStringLiteral("10")};
        }
    }
    static ControlKind KindOf(Dc which)
    {
        switch (which) {
        case Dc::dtpKTDate: case Dc::dtpStartDate: case Dc::dtpStopDate:
            return ControlKind::DatePicker;
        case Dc::iseKTTime: case Dc::iseAutNullInter: case Dc::iseStartTime: case Dc::iseStopTime:
        case Dc::iseDuration: case Dc::iseMeasInt:
            return ControlKind::IntervalSpinEdit;
        case Dc::tsDisplay: case Dc::tsKTLanguage: case Dc::tsKTTempUnit: case Dc::tsStartMode:
            return ControlKind::TextSpin;
        case Dc::cbKeyBeep: case Dc::cbEventBeep: case Dc::cbZeroAtStart: case Dc::cbNullIntervall:
        case Dc::cbAutoOff:
            return ControlKind::CheckBox;
        case Dc::panKTVersion: case Dc::panOSVersion:
            return ControlKind::Label;
        case Dc::btnUhrRead: case Dc::btnUhrSet: case Dc::btnUhrSync: case Dc::btn5Minute: case Dc::btnAbrufen:
        case Dc::btnExportInfo: case Dc::btnDownload: case Dc::btnUpload:
            return ControlKind::Button;
        default:
            return ControlKind::Edit;
        }
    }
    Control &control(Dc which) override { return *controls[std::size_t(which)]; }
    void setTempUnitGroupVisible(bool) override {}
    void showStatus(const QString &, bool) override {}
    void showProgramError(const QString &) override {}
    void clearSysInfo() override {}
    void addSysInfoLine(const QString &, const QString &) override {}
    void focusSysInfoList() override {}
    int currentPage() const override { return 0; }
    void setCurrentPage(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // one window for all inputs and one engine per device type: building the controls and the
    // tables costs more than an input
    static Host host;
    static View view;
    static SysInfoConverters converters;
    static const std::array<std::unique_ptr<BindingEngine>, 2> engines = [] {
        std::array<std::unique_ptr<BindingEngine>, 2> built;
        for (DeviceTypeId type : {DeviceKT350, DeviceKT350V2}) {
            auto engine = std::make_unique<BindingEngine>(host);
            BuildDeviceBindings(*engine, view);
            BuildDeviceOrderRows(*engine);
            BuildDeviceSysInfoRows(*engine, converters, type);
            built[type == DeviceKT350V2 ? 1 : 0] = std::move(engine);
        }
        return built;
    }();
    BindingEngine &engine = *engines[data[0] & 1];
    engine.RequestSysInfo(); // clears the list of the last input
    const int rows = static_cast<int>(engine.orderRows().size());
    const QString reply = fuzz::ReplyText(data + 1, size - 1);
    engine.HandleOrderReply(reply, rows > 0 ? (data[0] >> 1) % rows : 0);
    engine.HandleSysInfoReply(reply);
    for (const TSysInfo &row : engine.sysInfoRows())
        BindingEngine::SysInfoText(row, reply);
    return 0;
}
