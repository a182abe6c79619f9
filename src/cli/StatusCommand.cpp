// kt350 status: identity and one status reading of the instrument.
#include "cli/CliCommands.h"

#include "cli/HeadlessSession.h"
#include "core/UiText.h"
#include "link/Fields.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include <functional>

namespace kt350 {

namespace {

// How long to wait for a climate reply after GMH; the status is printed whether or not one comes.
constexpr int kClimateWaitMs = 5000;

// One line of the output: its JSON key (fixed), its label for people and where its value comes from.
struct StatusRow {
    // The JSON key, the same in every program language.
    const char *key;
    const char *label; // UiTextKey
    std::function<QString(const HeadlessSession &)> value;
};

// The value is read from the status view when printed, so it shows the panel text after the
// replies have arrived.
std::function<QString(const HeadlessSession &)> Panel(StatusPanel panel)
{
    return [panel](const HeadlessSession &s) { return s.statusView().text(panel); };
}

const std::vector<StatusRow> &StatusRows()
{
    // Built once; its order is the order of the JSON keys and of the text lines.
    static const std::vector<StatusRow> rows = {
        {"port", UiTextKey("Port"), [](const HeadlessSession &s) { return s.world().state.ProgPara.PComPort; }},
        {"serial", UiTextKey("Seriennummer"), [](const HeadlessSession &s) { return s.world().state.DevSerialNo; }},
        {"type", UiTextKey("Gerätetyp"),
         [](const HeadlessSession &s) { return DeviceStatus::DeviceTypeLabel(s.world().state.DeviceType); }},
        {"firmware", UiTextKey("Firmware"), [](const HeadlessSession &s) { return s.world().state.DevFirmware; }},
        {"operatingTime", UiTextKey("Betriebszeit"), Panel(StatusPanel::Laufzeit)},
        {"state", UiTextKey("Status"), Panel(StatusPanel::Status)},
        {"fault", UiTextKey("Störung"), Panel(StatusPanel::Stoerung)},
        {"battery", UiTextKey("Akku"), Panel(StatusPanel::Akku)},
        {"temperature", UiTextKey("Temperatur"), Panel(StatusPanel::TempValue)},
        {"humidity", UiTextKey("Feuchte"), Panel(StatusPanel::HumiValue)},
        {"pressure", UiTextKey("Luftdruck"), Panel(StatusPanel::Druck)},
    };
    return rows;
}

QString JsonText(const HeadlessSession &session)
{
    QJsonObject o;
    for (const StatusRow &row : StatusRows())
        o.insert(QLatin1String(row.key), row.value(session));
    // Fields 3 and 4 of the last TIS reply; -1 when no reply was kept or the field gives no
    // integer.
    const ReplyFields tis(session.lastStatusReply());
    o.insert(QStringLiteral("stateWord"), tis.integer(3).value_or(-1));
    o.insert(QStringLiteral("faultWord"), tis.integer(4).value_or(-1));
    o.insert(QStringLiteral("recording"), session.world().state.RecordingActive);
    o.insert(QStringLiteral("climateModule"), session.world().state.ClimateModule);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

} // namespace

// Connects, asks for climate values where the device has them, and prints every row as JSON or as
// "Label: value" lines.
int RunStatusCommand(HeadlessSession &session, const CliRequest &request, const CliOutput &output)
{
    QString error;
    if (!session.Connect(error)) {
        output.message(error);
        return CliNoDevice;
    }
    const ProgramState &state = session.world().state;
    // GMH is requested only with a climate module or a V2 device, and the outcome of the wait is
    // not checked.
    if (state.ClimateModule || state.DeviceType == DeviceKT350V2) {
        session.world().AddOrder(WinMain, QStringLiteral("GMH"), 0);
        session.RunUntil([&] { return !session.lastClimateReply().isEmpty(); }, kClimateWaitMs);
    }
    if (request.json) {
        output.out(JsonText(session));
        return CliOk;
    }
    int width = 0;
    // Width is the longest label plus one for the colon, and padding to width + 1 leaves at least
    // one blank before the value; e.g. labels of 4 and 12 letters give width 13, so "Port:" is
    // padded to 14.
    for (const StatusRow &row : StatusRows())
        width = std::max(width, int(UiText(row.label).size()) + 1);
    for (const StatusRow &row : StatusRows()) {
        const QString value = row.value(session);
        // Empty values are left out of the text output, while JSON has every key.
        if (!value.isEmpty())
            output.line((UiText(row.label) + QLatin1Char(':')).leftJustified(width + 1) + value);
    }
    return CliOk;
}

} // namespace kt350
