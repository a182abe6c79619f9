// The configuration text file reader with its encodings (byte-order marks of UTF-8 and
// UTF-16, code page 1252 without one). The lines read, written again in the encoding read,
// must read back the same.
#include "FuzzSupport.h"

#include "service/KtcFile.h"

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const KtcText text = ParseKtc(fuzz::Bytes(data, size));
    for (const QString &line : text.lines)
        fuzz::Require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    if (text.bom != TextBom::None || std::all_of(text.lines.begin(), text.lines.end(), FitsCp1252)) {
        const KtcText again = ParseKtc(BuildKtc(text.lines, text.bom));
        fuzz::Require(again.lines == text.lines);
        fuzz::Require(again.bom == text.bom);
    }
    return 0;
}
