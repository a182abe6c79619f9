// The measured-value reply (TMV) as the live display, the interval run and the manual mode
// decode it.
#include "FuzzSupport.h"

#include "data/MeasuredValueReply.h"

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString reply = fuzz::ReplyText(data, size);
    const MeasuredValueReply r = DecodeMeasuredValueReply(reply);
    fuzz::Require(r.isTmv == reply.startsWith(QLatin1String("TMV")));
    for (int n = -1; n <= r.fields.count() + 1; ++n) {
        const QString f = r.field(n);
        const std::optional<int> v = r.intField(n);
        fuzz::Require(!v || !f.isEmpty());
    }
    if (r.negIons)
        fuzz::Require(r.negText.size() == r.field(3).size());
    const QString blanked = BlankLeadingZeros(reply);
    fuzz::Require(blanked.size() == reply.size());
    return 0;
}
