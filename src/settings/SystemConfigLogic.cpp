/*
 * Runs the system configuration window. The constructor wires every control once. Each Shown
 * rebuilds the binding and order tables for the current device type, sets visibility and enabling,
 * and reads everything when online. Replies enter through HandleReply. Replies with a recognised
 * three-letter prefix are consumed here; the rest go to the binding engine. Tick drives the
 * engine, sends one error-memory request per tick while errNext_ >= errLow_, and steps a running
 * upgrade. programBaudAfterReply_ carries a pending program baud change from SetBaudrate to the
 * SSC reply.
 */
#include "settings/SystemConfigLogic.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "core/UiText.h"
#include "core/Utf8Text.h"
#include "link/Fields.h"
#include "link/NetAddress.h"
#include "settings/ErrorMemoryEntries.h"
#include "settings/NetworkCheck.h"
#include "settings/SystemConfigTables.h"
#include "world/ProgramWorld.h"

#include <algorithm>
#include <iterator>

namespace kt350 {

using namespace sysconf;

namespace {

// What a field checks when it is left.
enum class Range { None, Fan, Seal, Battery, Barometer, OutputVolts, Calibration };

// One entry field: the key filter its key presses go through, and the range it checks when left.
struct FieldData {
    Sc field;
    KeyFilter keys;
    Range range;
};

// The entry fields: which keys they take and what they check when left.
const FieldData kFields[] = {
    {Sc::eMac, KeyFilter::MacAddress, Range::None},
    {Sc::eKTIP, KeyFilter::IpAddress, Range::None},
    {Sc::eNetMask, KeyFilter::IpAddress, Range::None},
    {Sc::eGateWay, KeyFilter::IpAddress, Range::None},
    {Sc::eTFTPIP, KeyFilter::IpAddress, Range::None},
    {Sc::eHostname, KeyFilter::Any, Range::None},
    {Sc::eServiceStunden, KeyFilter::SignedDigits, Range::None},
    {Sc::eFan, KeyFilter::SignedDigits, Range::Fan},
    {Sc::eSealOpen, KeyFilter::SignedDigits, Range::Seal},
    {Sc::eSealClose, KeyFilter::SignedDigits, Range::Seal},
    {Sc::eAkku, KeyFilter::Decimal, Range::Battery},
    {Sc::eBarometer, KeyFilter::Decimal, Range::Barometer},
    {Sc::eSpannNeg, KeyFilter::Decimal, Range::OutputVolts},
    {Sc::eSpannPos, KeyFilter::Decimal, Range::OutputVolts},
    // All four corrections take a sign: each runs from -40 to 40 %.
    {Sc::eCalNegLow, KeyFilter::SignedDigits, Range::Calibration},
    {Sc::eCalNegHigh, KeyFilter::SignedDigits, Range::Calibration},
    {Sc::eCalPosLow, KeyFilter::SignedDigits, Range::Calibration},
    {Sc::eCalPosHigh, KeyFilter::SignedDigits, Range::Calibration},
};

// Integer rule. Both flags are set for every integer field here, whereas FloatRange sets decimal,
// a display format and only emptyPasses.
RangeRule IntRange(int min, int max)
{
    RangeRule rule;
    rule.min = min;
    rule.max = max;
    rule.emptyPasses = true;
    rule.noNumberAsRefusedKeys = true;
    return rule;
}

RangeRule FloatRange(double min, double max, const char *format)
{
    RangeRule rule;
    rule.decimal = true;
    rule.min = min;
    rule.max = max;
    rule.format = format;
    rule.emptyPasses = true;
    return rule;
}

// Range::None yields a default rule. In practice wireField never installs an exit handler for such
// fields, so fieldLeft never asks for it.
RangeRule RuleOf(Range range)
{
    switch (range) {
    case Range::Fan:
        return IntRange(100, 1023);
    case Range::Seal:
        return IntRange(10, 1999);
    case Range::Battery:
        return FloatRange(1, 16.6, "%3.1f");
    case Range::Barometer:
        return FloatRange(800, 1300, "%4.1f");
    case Range::OutputVolts:
        return FloatRange(0, 15, "%2.2f");
    case Range::Calibration:
        return IntRange(-40, 40);
    case Range::None:
        break;
    }
    return {};
}

// The measured-value corrections: field, polarity p (0 negative) and end h (0 low), button.
struct CorrectionData {
    Sc field;
    int polarity;
    int end;
    Sc button;
};
const CorrectionData kCorrections[] = {
    {Sc::eCalNegLow, 0, 0, Sc::btnCalNegLow},
    {Sc::eCalNegHigh, 0, 1, Sc::btnCalNegHigh},
    {Sc::eCalPosLow, 1, 0, Sc::btnCalPosLow},
    {Sc::eCalPosHigh, 1, 1, Sc::btnCalPosHigh},
};

// The debug switches, bit 0 upward.
constexpr Sc kDebugBoxes[] = {Sc::cbDebNetz, Sc::cbDebKeyRawValues, Sc::cbDeb3, Sc::cbDeb4, Sc::cbDeb5};

// Buttons that send one order row.
struct ButtonRow {
    Sc button;
    int row;
};
const ButtonRow kButtonRows[] = {
    {Sc::btnSetHostname, SSH}, {Sc::btnRootVerz, SCR},     {Sc::btnSetFan, SCF},          {Sc::bbtnSetSealOpen, SCO},
    {Sc::btnSetSealClose, SCC}, {Sc::btnSetAkkuSpannung, SCB}, {Sc::btnSetBaroWert, SCA}, {Sc::btnClrUpdate, SSU0},
};

// Fastest rate first. Position 0, 115200, is the fallback InitFormVC selects.
const QStringList kBaudItems{QStringLiteral("115200|115200|115200"), QStringLiteral("57600|57600|57600"),
                             QStringLiteral("38400|38400|38400"),    QStringLiteral("19200|19200|19200"),
                             QStringLiteral("9600|9600|9600"),       QStringLiteral("4800|4800|4800"),
                             QStringLiteral("2400|2400|2400"),       QStringLiteral("1200|1200|1200")};

} // namespace

SystemConfigLogic::SystemConfigLogic(ProgramWorld &world, SystemConfigView &view)
    : ChildLogic(world, kWindowId)
    , state_(world.state)
    , view_(view)
    , engine_(*this)
    , upgrade_(*this, view, engine_)
{
    // Handlers are attached once here; Shown and InitFormVC do not rewire them.
    wireControls();
}

SystemConfigLogic::~SystemConfigLogic() = default;

// ---- lifecycle ---------------------------------------------------------------------------

void SystemConfigLogic::Shown()
{
    // Any error-memory read still counting down from an earlier showing stops here.
    errNext_ = -1;
    errLow_ = 0;
    InitFormVC();
    BuildSystemBindings(engine_, view_);
    // The order rows depend on the device type in state_, so they are rebuilt on every showing.
    BuildSystemOrderRows(engine_, state_.DeviceType);
    // Not read yet: the button face.
    for (const TVComp &row : engine_.bindings())
        if (row.CVC && row.CCalcType != CalcVisibleFlag)
            row.CVC->setTextBackground(colors::BtnFace);
    for (const CorrectionData &k : kCorrections)
        c(k.field).setColor(colors::BtnFace);
    c(Sc::gbDebug).setColor(colors::BtnFace);
    // Tag1 holds the page of the last close; a page that does not exist or is hidden for this
    // device type opens the first one.
    const int page = state_.ProgPara.Client[kWindowId].Tag1;
    // Only the error-memory page can be hidden by the device type. It is accepted only while its
    // tab is visible.
    const bool exists = page >= 0 && page < kScPageCount
                        && (page != int(ScPage::ErrorMemory) || c(Sc::tsErrMem).visible());
    view_.setCurrentPage(exists ? page : 0);
    // Enabling is set before ReadAll so that the buttons match the link state while the read runs.
    SetOnOffLine(state_.DeviceOnline);
    // An upgrade that ran on while the window was closed keeps its button held down.
    view_.setUpgradeButtonDown(upgrade_.Running());
    if (state_.DeviceOnline)
        ReadAll();
}

// Stores the page that Shown restores at the next opening.
void SystemConfigLogic::Closing() { state_.ProgPara.Client[kWindowId].Tag1 = view_.currentPage(); }

void SystemConfigLogic::InitFormVC()
{
    view_.initTexts();
    Control &baud = c(Sc::tsBaud);
    // Keeps the selection across setItems. No selection (negative) becomes 0, and a position
    // setPosition refuses also falls back to 0.
    const int position = baud.position();
    baud.setItems(kBaudItems);
    if (!baud.setPosition(std::max(position, 0)))
        baud.setPosition(0);
    // A rule that gives no answer for this device type and mode leaves the control's visibility as
    // it is.
    for (const VisibilityRule &rule : SystemConfigVisibility())
        if (const std::optional<bool> shown = RuleShows(rule.when, state_.DeviceType, state_.ExpertMode))
            c(rule.control).setVisible(*shown);
    view_.setMacEditable(state_.ExpertMode);
    ShowOwnAddress();
}

void SystemConfigLogic::SetOnOffLine(bool online)
{
    // A control is enabled only while online and when the firmware number reaches its rule's
    // fromFirmware.
    for (const OnlineRule &rule : SystemConfigOnlineControls())
        c(rule.control).setEnabled(online && state_.FirmwareNumber >= rule.fromFirmware);
    // btnClrUpdate is only touched when its visibility rule showed it.
    if (c(Sc::btnClrUpdate).visible())
        c(Sc::btnClrUpdate).setEnabled(online);
    // The upgrade button stays disabled while an upgrade runs, even when online.
    if (upgrade_.Running())
        c(Sc::bntUpgrade).setEnabled(false);
}

void SystemConfigLogic::HandleReply(int status, const QString &reply, int tag)
{
    // Special replies are consumed here and never reach the binding engine.
    if (specialReply(status, reply))
        return;
    // The confirmation is checked before the engine handles the SSC reply. programBaudAfterReply_
    // is non-zero only when the user chose to switch the program too.
    if (tag == SSC && programBaudAfterReply_ != 0)
        baudRateConfirmed(reply);
    engine_.HandleOrderReply(reply, tag);
    // The instrument's address decides which of this computer's addresses it reaches.
    if (status == OrderDone && reply.startsWith(QLatin1String("TSN")))
        ShowOwnAddress();
}

bool SystemConfigLogic::specialReply(int status, const QString &reply)
{
    // Dispatch on the three-letter prefix. TIE and THD are handled whatever the status; the others
    // only on OrderDone. An unknown prefix returns false so the engine takes it.
    const QString command = reply.left(3);
    const bool done = status == OrderDone;
    if (command == QLatin1String("TCM")) {
        if (done)
            measuredCorrectionRead(reply);
    } else if (command == QLatin1String("TMD")) {
        if (done)
            debugRead(reply);
    } else if (command == QLatin1String("TIN")) {
        if (done)
            errorCountRead(reply);
    } else if (command == QLatin1String("TIE")) {
        errorEntryRead(reply);
    } else if (command == QLatin1String("THD")) {
        errorMemoryCleared(reply);
    } else if (command == QLatin1String("TMU")) {
        if (done)
            upgradeStartRead(reply);
    } else {
        return false;
    }
    return true;
}

void SystemConfigLogic::Tick()
{
    engine_.Tick();
    // One GIE order per tick, counting down. The range 200..72 takes 129 ticks. Tag 1 matches the
    // GIN order in ReadErrorMemory.
    if (errNext_ >= errLow_) {
        AddOrder(QStringLiteral("GIE;%1").arg(errNext_), 1);
        --errNext_;
    }
    if (upgrade_.Running())
        upgrade_.Step();
}

// ---- binding host ------------------------------------------------------------------------

void SystemConfigLogic::SendOrder(const QString &text, int tag) { AddOrder(text, tag); }
bool SystemConfigLogic::QueueDrained() const { return state_.QueueDrained(); }

void SystemConfigLogic::AddSysMessage(const QString &text, TColor colour, bool quiet)
{
    world().messages.AddSysMessage(text, colour, quiet);
}

void SystemConfigLogic::ShowProgramError(const QString &text) { view_.showProgramError(text); }
void SystemConfigLogic::StatusChanged() { view_.showStatus(engine_.statusText(), engine_.statusError()); }

// ---- replies -----------------------------------------------------------------------------

void SystemConfigLogic::measuredCorrectionRead(const QString &reply)
{
    const ReplyFields fields(reply);
    // Fields 2, 3 and 4 are polarity, end and raw value. The raw value is shown as value * 2 -
    // 100: raw 70 shows 40 and raw 50 shows 0, which undoes SetCalibration's percent / 2 + 50.
    // Silver marks a value as read.
    const std::optional<int> p = fields.integer(2);
    const std::optional<int> h = fields.integer(3);
    const std::optional<int> v = fields.integer(4);
    if (!p || !h || !v)
        return;
    for (const CorrectionData &k : kCorrections) {
        if (k.polarity != *p || k.end != *h)
            continue;
        c(k.field).setText(QString::number(*v * 2 - 100));
        c(k.field).setColor(colors::Silver);
    }
}

void SystemConfigLogic::debugRead(const QString &reply)
{
    // A reply without a mask colours the whole group red and leaves the boxes as they were.
    const std::optional<int> mask = ReplyFields(reply).integer(2);
    if (!mask) {
        c(Sc::gbDebug).setColor(colors::Red);
        return;
    }
    for (size_t bit = 0; bit < std::size(kDebugBoxes); ++bit)
        c(kDebugBoxes[bit]).setChecked((*mask >> bit) & 1);
    c(Sc::gbDebug).setColor(colors::Silver);
}

void SystemConfigLogic::errorCountRead(const QString &reply)
{
    const std::optional<int> count = ReplyFields(reply).integer(2);
    if (!count)
        return;
    // The range only sets errNext_ and errLow_; Tick then sends the GIE orders.
    const ErrorReadRange range = ErrorReadRangeFor(*count);
    errNext_ = range.next;
    errLow_ = range.low;
}

void SystemConfigLogic::errorEntryRead(const QString &reply)
{
    // Lines are kept in arrival order, which is the count-down order of Tick. ExportErrorMemory
    // reuses that list.
    const std::optional<ErrorMemoryLine> line = DecodeErrorEntry(reply);
    if (!line)
        return; // an empty slot or an entry that does not decode
    errorLines_.push_back(*line);
    view_.addErrorMemoryLine(*line);
}

void SystemConfigLogic::errorMemoryCleared(const QString &reply)
{
    // Clears only when field 2 is 0. A missing field also compares unequal and returns. Stopping
    // the read keeps Tick from asking for entries that no longer exist.
    if (ReplyFields(reply).integer(2) != 0)
        return;
    errorLines_.clear();
    view_.clearErrorMemory();
    stopErrorRead();
}

void SystemConfigLogic::stopErrorRead()
{
    errNext_ = -1;
    errLow_ = 0;
}

void SystemConfigLogic::upgradeStartRead(const QString &reply)
{
    // A result of 0 means the upgrade starts; anything else is reported as an error.
    const std::optional<int> result = ReplyFields(reply).integer(2);
    if (!result)
        return;
    if (*result != 0)
        engine_.ShowStatus(UiText("Firmwareupgrade nicht gestartet!"), true);
    else
        engine_.ShowStatus(UiText("Firmwareupgrade wird gestartet"), false);
}

void SystemConfigLogic::baudRateConfirmed(const QString &reply)
{
    // exchange clears the pending rate, so only one SSC reply can switch the program. The reply
    // must be TSC and echo exactly the requested rate, or the program keeps its baud rate.
    const int rate = std::exchange(programBaudAfterReply_, 0);
    if (!reply.startsWith(QLatin1String("TSC")) || ReplyFields(reply).integer(2) != rate) {
        engine_.ShowStatus(UiText("Die Baudrate des Programms bleibt unverändert."), true);
        return;
    }
    // The new rate is stored in the program settings before the port reconnects, so ConnectPort
    // uses it.
    state_.ProgPara.PBaudrate = QString::number(rate);
    world().transport.ConnectPort();
    engine_.ShowStatus(Format(UiText("Das Programm verwendet jetzt %d Baud."), {qint64(rate)}), false);
}

// ---- actions -----------------------------------------------------------------------------

void SystemConfigLogic::ReadAll()
{
    // Bound rows go through the engine; the list's plain orders are queued directly with tag 0.
    const SystemReadList list = SystemConfigReadList(state_.DeviceType, state_.FirmwareNumber);
    engine_.ReadAll(list.rows);
    for (const QString &order : list.plain)
        AddOrder(order, 0);
}

void SystemConfigLogic::SetBaudrate()
{
    const int rate = c(Sc::tsBaud).positionValue();
    int programRate = 0;
    // The user is asked only when the program's baud setting is no integer or differs from the
    // chosen rate. Cancel sends nothing.
    if (!TryStrToInt(state_.ProgPara.PBaudrate, programRate) || programRate != rate) {
        const QString question =
            Format(UiText("Nach dem Umstellen auf %d Baud ist das KT350 mit der Baudrate des Programms (%s Baud) nicht mehr "
                          "erreichbar.\nSoll das Programm nach der Antwort des KT350 ebenfalls auf %d Baud umstellen?"),
                   {qint64(rate), state_.ProgPara.PBaudrate, qint64(rate)});
        switch (view_.askBaudChange(question)) {
        case BaudAnswer::Cancel:
            return;
        case BaudAnswer::InstrumentOnly:
            programBaudAfterReply_ = 0;
            break;
        case BaudAnswer::InstrumentAndProgram:
            programBaudAfterReply_ = rate;
            break;
        }
    }
    engine_.SendOrderRow(SSC);
}

void SystemConfigLogic::SetIPAddresses()
{
    // The check stops at the first bad field and colours it red; later fields are not checked or
    // coloured.
    for (const Sc field : {Sc::eKTIP, Sc::eNetMask, Sc::eGateWay}) {
        // Beyond the four number fields every byte must fit: 256 would reach the instrument.
        if (!IsValidIPv4(c(field).text()) || !IsDottedQuad(c(field).text())) {
            c(field).setColor(colors::Red);
            return;
        }
    }
    const QStringList findings = SuspectNetworkSettings(c(Sc::eKTIP).text(), c(Sc::eNetMask).text(), c(Sc::eGateWay).text());
    // Findings only warn. The user can still send after confirming.
    if (!findings.isEmpty()
        && !view_.askYesNo(findings.join(QLatin1Char('\n')) + QLatin1Char('\n')
                           + UiText("Das KT350 ist damit wahrscheinlich nicht mehr über das Netzwerk erreichbar. Trotzdem senden?")))
        return;
    engine_.SendOrderRow(SSN);
}

void SystemConfigLogic::SetMac()
{
    if (!IsValidMAC(c(Sc::eMac).text())) {
        c(Sc::eMac).setColor(colors::Red);
        return;
    }
    engine_.SendOrderRow(SetMacRow);
}

void SystemConfigLogic::SetService()
{
    engine_.SendOrderRow(SCD);
    // The last service is kept by the later types only (the first generation has no such value).
    if (state_.DeviceType != DeviceKT350)
        engine_.SendOrderRow(SCL);
}

void SystemConfigLogic::SetOutputAdjustment(bool positive)
{
    // An empty adjustment field is refused with a status message and nothing is sent.
    if (c(positive ? Sc::eSpannPos : Sc::eSpannNeg).text().trimmed().isEmpty()) {
        engine_.ShowStatus(UiText("Feld darf nicht leer sein."), true);
        return;
    }
    engine_.SendOrderRow(positive ? SCE1 : SCE0);
}

void SystemConfigLogic::SetAnalogueOutput()
{
    // Each output group's level from the view is multiplied by 2000 and written into a bound field
    // before the SMA row sends it.
    c(Sc::eOutNeg).setText(QString::number(view_.outputLevel(OutputGroup::Negative) * 2000));
    c(Sc::eOutPos).setText(QString::number(view_.outputLevel(OutputGroup::Positive) * 2000));
    engine_.SendOrderRow(SMA);
}

void SystemConfigLogic::SetCalibration(Sc field)
{
    const auto k = std::find_if(std::begin(kCorrections), std::end(kCorrections),
                                [field](const CorrectionData &d) { return d.field == field; });
    if (k == std::end(kCorrections))
        return;
    Control &edit = c(field);
    if (edit.text().trimmed().isEmpty())
        return;
    int percent = 0;
    if (!TryStrToInt(edit.text(), percent)) {
        edit.setColor(colors::Red);
        return;
    }
    // Integer division truncates toward zero: 40 gives 70, -40 gives 30, 5 gives 52 and -5 gives
    // 48. calibrationLeft asks for an even value when the field is left. SkyBlue marks the value
    // as sent.
    const int value = percent / 2 + 50;
    AddOrder(Format(QStringLiteral("SCM;%1d;%1d;%5d"), {qint64(k->polarity), qint64(k->end), qint64(value)}), 0);
    edit.setColor(colors::SkyBlue);
}

void SystemConfigLogic::SetDebug()
{
    int mask = 0;
    for (size_t bit = 0; bit < std::size(kDebugBoxes); ++bit)
        if (c(kDebugBoxes[bit]).checked())
            mask |= 1 << bit;
    // The GMD order asks for the switches back, so the TMD reply in debugRead checks the boxes and
    // turns the group silver.
    AddOrder(QStringLiteral("SMD;%1").arg(mask), 0);
    AddOrder(QStringLiteral("GMD;255"), 0);
    c(Sc::gbDebug).setColor(colors::SkyBlue);
}

void SystemConfigLogic::SetTftpAddress()
{
    if (!IsValidIPv4(c(Sc::eTFTPIP).text()) || !IsDottedQuad(c(Sc::eTFTPIP).text())) {
        c(Sc::eTFTPIP).setColor(colors::Red);
        return;
    }
    engine_.SendOrderRow(SSU1);
}

void SystemConfigLogic::ReadErrorMemory()
{
    // The list is emptied before GIN is sent. The TIN reply sets the range that Tick walks down.
    errorLines_.clear();
    view_.clearErrorMemory();
    AddOrder(QStringLiteral("GIN"), 1);
}

void SystemConfigLogic::ExportErrorMemory()
{
    // The markers and header go through the status line; the entries go straight to the message
    // log in their direction colour.
    engine_.ShowStatus(QStringLiteral("----- ") + UiText("Beginn Fehlerspeicher") + QStringLiteral(" -----"), false);
    engine_.ShowStatus(ErrorExportHeader(), false);
    for (const ErrorMemoryLine &line : errorLines_) {
        const ExportLine out = ErrorExportLine(line);
        world().messages.ReportColoured(out.text, out.colour);
    }
    engine_.ShowStatus(QStringLiteral("----- ") + UiText("Ende Fehlerspeicher") + QStringLiteral(" -----"), false);
    engine_.ShowStatus(UiText("Fehlerspeicher exportiert"), false);
    world().ShowMessageWindow();
}

void SystemConfigLogic::ClearErrorMemory()
{
    // Nothing is cleared here. The list empties only when errorMemoryCleared sees a THD reply with
    // field 2 equal to 0.
    if (view_.askYesNo(UiText("Wirklich alle Einträge löschen?")))
        AddOrder(QStringLiteral("OYB;802;263"), 0);
}

void SystemConfigLogic::StartUpgrade() { upgrade_.Start(); }

void SystemConfigLogic::ShowOwnAddress()
{
    // This computer's address towards the instrument's IP is stored in the shared upgrade run for
    // UseOwnAddress. When there is none, the button is hidden.
    UpgradeRun &run = world().upgrade;
    run.ownAddress = world().network->OwnAddressTowards(c(Sc::eKTIP).text());
    Control &button = c(Sc::btnEigeneIP);
    if (run.ownAddress.isEmpty()) {
        button.setVisible(false);
        return;
    }
    button.setText(Format(UiText("System-IP-Adresse >%s< benutzen"), {run.ownAddress}));
    button.setVisible(true);
}

void SystemConfigLogic::UseOwnAddress()
{
    // The copied address passes through SetTftpAddress's checks before it is sent.
    c(Sc::eTFTPIP).setText(world().upgrade.ownAddress);
    SetTftpAddress();
}

// ---- control events ----------------------------------------------------------------------

void SystemConfigLogic::wireControls()
{
    for (const FieldData &f : kFields)
        wireField(f.field);
    // A change by the user: window colour (the MAC address only where it may be typed).
    for (const Sc d : {Sc::eKTIP, Sc::eNetMask, Sc::eGateWay, Sc::eHostname, Sc::eTFTPIP, Sc::eServiceStunden,
                       Sc::dtpService, Sc::dtpLastCalib, Sc::eFan, Sc::eSealOpen, Sc::eSealClose, Sc::eAkku,
                       Sc::eBarometer, Sc::eSpannNeg, Sc::eSpannPos, Sc::eCalNegLow, Sc::eCalNegHigh, Sc::eCalPosLow,
                       Sc::eCalPosHigh, Sc::cbRoot, Sc::tsBaud}) {
        Control &field = c(d);
        // The handler captures the control by reference; the view keeps every control alive while
        // the window exists.
        field.setOnChange([&field] { MarkUserChange(field); });
    }
    c(Sc::eMac).setOnChange([this] {
        if (state_.ExpertMode)
            MarkUserChange(c(Sc::eMac));
    });

    for (const ButtonRow &b : kButtonRows)
        c(b.button).setOnChange([this, row = b.row] { engine_.SendOrderRow(row); });
    for (const CorrectionData &k : kCorrections)
        c(k.button).setOnChange([this, field = k.field] { SetCalibration(field); });
    c(Sc::btnDownload).setOnChange([this] { ReadAll(); });
    c(Sc::btnSetBaudrate).setOnChange([this] { SetBaudrate(); });
    c(Sc::btnSetIP).setOnChange([this] { SetIPAddresses(); });
    c(Sc::btnSetMac).setOnChange([this] { SetMac(); });
    c(Sc::btnSetWartung).setOnChange([this] { SetService(); });
    c(Sc::btnSetAnaJustNeg).setOnChange([this] { SetOutputAdjustment(false); });
    c(Sc::btnSetAnaJustPos).setOnChange([this] { SetOutputAdjustment(true); });
    c(Sc::btnSetAnaOut).setOnChange([this] { SetAnalogueOutput(); });
    c(Sc::btnSetDebug).setOnChange([this] { SetDebug(); });
    c(Sc::btnSetTFTPIP).setOnChange([this] { SetTftpAddress(); });
    c(Sc::btnErrMemRead).setOnChange([this] { ReadErrorMemory(); });
    c(Sc::btnErrMemExport).setOnChange([this] { ExportErrorMemory(); });
    c(Sc::btnClearErrMem).setOnChange([this] { ClearErrorMemory(); });
    c(Sc::bntUpgrade).setOnChange([this] { StartUpgrade(); });
    c(Sc::btnEigeneIP).setOnChange([this] { UseOwnAddress(); });
}

void SystemConfigLogic::wireField(Sc which)
{
    // Each Sc passed in comes from kFields, so data is never the end iterator. Fields with
    // KeyFilter::Any get no key handler, and fields with Range::None get no exit handler.
    const auto data = std::find_if(std::begin(kFields), std::end(kFields), [which](const FieldData &f) { return f.field == which; });
    Control &field = c(which);
    const KeyFilter keys = data->keys;
    if (keys != KeyFilter::Any)
        field.setOnKeyPress([this, &field, keys](QChar &key) { return engine_.KeyTyped(field, keys, key); });
    if (data->range != Range::None)
        field.setOnExit([this, which] { fieldLeft(which); });
}

void SystemConfigLogic::fieldLeft(Sc which)
{
    const auto data = std::find_if(std::begin(kFields), std::end(kFields), [which](const FieldData &f) { return f.field == which; });
    Control &field = c(which);
    if (data->range == Range::Calibration) {
        calibrationLeft(field);
        return;
    }
    // A failed range check colours the field red. A valid non-empty integer field clears the
    // status line; decimal fields leave it as the engine set it.
    const RangeRule rule = RuleOf(data->range);
    double value = 0;
    if (!engine_.FieldLeft(field, rule, value)) {
        field.setColor(colors::Red);
        return;
    }
    if (!rule.decimal && !field.text().trimmed().isEmpty())
        engine_.ShowStatus(QString(), false);
}

bool SystemConfigLogic::calibrationLeft(Control &field)
{
    double value = 0;
    if (!engine_.FieldLeft(field, RuleOf(Range::Calibration), value)) {
        field.setColor(colors::Red);
        return false;
    }
    if (field.text().trimmed().isEmpty())
        return true;
    engine_.ShowStatus(QString(), false);
    // The evenness check catches negative values too: -7 % 2 is -1. An odd value is coloured red
    // and gets the focus back.
    if (static_cast<int>(value) % 2 != 0) {
        engine_.ShowStatus(UiText("Justagewert muss gerade sein."), true);
        field.setColor(colors::Red);
        field.setFocus();
        return false;
    }
    return true;
}

} // namespace kt350
