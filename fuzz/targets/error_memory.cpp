// The error memory as the system configuration window reads it: the count reply (TIN) sets the
// range of entries to ask for, every entry reply (TIE) is decoded into a line of the list and
// exported to the message log.
#include "FuzzSupport.h"

#include "link/Fields.h"
#include "settings/ErrorMemoryEntries.h"

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString reply = fuzz::ReplyText(data, size);
    if (const std::optional<int> count = ReplyFields(reply).integer(2)) {
        const ErrorReadRange range = ErrorReadRangeFor(*count);
        fuzz::Require(range.low >= 0);
        fuzz::Require(range.next < 0 || range.next - range.low < kErrorEntriesRead);
    }
    const std::optional<ErrorMemoryLine> line = DecodeErrorEntry(reply);
    if (!line)
        return 0;
    fuzz::Require(line->number != kEmptyErrorEntry);
    // "hh:mm:ss": the minutes and seconds keep two digits whatever the hours
    const QString time = line->operatingTime;
    fuzz::Require(time.size() >= 8 && time.at(time.size() - 3) == QLatin1Char(':') && time.at(time.size() - 6) == QLatin1Char(':'));
    fuzz::Require(line->status.startsWith(QLatin1String("0x")));
    const ExportLine out = ErrorExportLine(*line);
    fuzz::Require(out.text.contains(line->event));
    return 0;
}
