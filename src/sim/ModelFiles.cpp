// Stored measurement files, error memory and the start of a firmware upgrade.
#include "sim/InstrumentModel.h"

namespace kt350::sim {

// The selector must be exactly 0 or 1, and it is passed on as a bool. Anything else, including
// text that does not parse, is answered with -1 in a TDF reply.
QString InstrumentModel::onGDF(const Request &r)
{
    const auto which = ParseInteger(r.field(0));
    if (!which || (*which != 0 && *which != 1))
        return ReplyBody(QStringLiteral("TDF"), {QStringLiteral("-1")});
    return files_.directoryEntry(*which == 1, deviceClock(r.now));
}

// This uses the same selector check as onGDF, but the rejection is -3 in a TDR reply. Field 1 goes
// to the reader unchanged.
QString InstrumentModel::onGDR(const Request &r)
{
    const auto which = ParseInteger(r.field(0));
    if (!which || (*which != 0 && *which != 1))
        return ReplyBody(QStringLiteral("TDR"), {QStringLiteral("-3")});
    return files_.readRecord(*which == 1, r.field(1), deviceClock(r.now));
}

QString InstrumentModel::onSDU(const Request &r)
{
    return files_.deleteFile(r.field(0));
}

QString InstrumentModel::onSDA(const Request &r)
{
    return files_.deleteAll(r.field(0));
}

QString InstrumentModel::onGIN(const Request &)
{
    return errors_.countReply();
}

// An index that does not parse becomes -1 and is still handed on, so the error memory decides the
// reply for it.
QString InstrumentModel::onGIE(const Request &r)
{
    const auto n = ParseInteger(r.field(0));
    return errors_.entryReply(n ? int(*n) : -1);
}

QString InstrumentModel::onOYB(const Request &r)
{
    // The clearing code guards the memory against a stray telegram.
    if (r.field(0).trimmed() != QLatin1String("802") || r.field(1).trimmed() != QLatin1String("263"))
        return ReplyBody(QStringLiteral("THD"), {QStringLiteral("1")});
    // The clear receives both the device clock and the operating-second count at this moment.
    errors_.clear(deviceClock(r.now), operatingSeconds(r.now));
    return ReplyBody(QStringLiteral("THD"), {QStringLiteral("0")});
}

QString InstrumentModel::onSMU(const Request &r)
{
    // 0 started; 1 the upgrade marker is still set; 2 no hardware enable; 3 bad request;
    // 4 an upgrade is already running.
    const QString tsu = QStringLiteral("TSU;0");
    // The checks run in this order, so a bad request wins over a running upgrade, and a running
    // upgrade wins over the hardware-enable and marker checks.
    int result = 0;
    if (r.field(0).trimmed() != QLatin1String("1"))
        result = 3;
    else if (upgradeRunning_)
        result = 4;
    else if (settings_.intValue(tsu, 2) != 1)
        result = 2;
    else if (settings_.intValue(tsu, 0) != 0)
        result = 1;
    if (result == 0) {
        upgradeRunning_ = true;
        // Setting TSU field 0 to 1 makes a later SMU answer 1 once upgradeRunning_ is cleared, as
        // long as the enable is still 1.
        settings_.setValue(tsu, 0, QStringLiteral("1"));
        // The request is only stored here. PtyHost collects it with takeUpgradeRequest after
        // reading input and starts the transfer.
        upgradeRequest_ = UpgradeRequest{settings_.value(QStringLiteral("TSU;1"), 0), options_.tftpPort,
                                         FirmwareFileName(options_.kind), options_.failFetch};
    }
    return ReplyBody(QStringLiteral("TMU"), {QString::number(result)});
}

} // namespace kt350::sim
