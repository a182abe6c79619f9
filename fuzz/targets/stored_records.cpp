// The stored-file replies: TDF (one entry of the directory) and TDR (one record, header or
// data) converted into the output line, for each device type's token table.
// Input: one byte choosing the device type, the decimal comma and the first flags, then the reply.
#include "FuzzSupport.h"

#include "data/MeasurementDirectory.h"
#include "data/StoredFilesTokens.h"

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const QString reply = fuzz::ReplyText(data + 1, size - 1);

    // TDF
    DirectoryEntryNumber(reply);
    const bool dated = DirectoryHasDateColumn(reply);
    const DirectoryEntry entry = ParseDirectoryEntry(reply, dated);
    fuzz::Require(dated || entry.date.isEmpty());

    // TDR
    const auto deviceType = static_cast<DeviceTypeId>(choice % 3);
    const std::vector<TToken> table = BuildTokenTable(deviceType);
    const QStringList items = FieldSelectionItems(deviceType);
    const auto all = [](int) { return true; };
    const auto some = [choice](int item) { return ((choice >> 2) + item) % 2 == 0; };
    RecordContext context;
    context.commaDecimal = (choice & 0x40) != 0;
    context.climateValid = (choice & 0x80) != 0;
    for (const auto &checked : {std::function<bool(int)>(all), std::function<bool(int)>(some)}) {
        const QStringList captions = OutputColumnCaptions(table, items, checked);
        const QString line = BuildRecordLine(reply, table, checked, context);
        // a column never spills into the next one
        fuzz::Require(line.count(QLatin1Char(';')) <= std::max<qsizetype>(0, captions.size() - 1));
        for (const TToken &token : table)
            ConvertRecordField(token, reply, context);
    }
    return 0;
}
