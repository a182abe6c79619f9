// The firmware server's packet parser: any datagram as a request to the server's port and as
// a packet of the client during a transfer.
#include "FuzzSupport.h"

#include "tftp/TftpPacket.h"

using namespace kt350;
using namespace kt350::tftp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto parsed = ParseRequest(datagram);
    if (const Request *request = std::get_if<Request>(&parsed)) {
        fuzz::Require(size <= static_cast<std::size_t>(kMaxRequestSize));
        fuzz::Require(request->fileName.size() <= kMaxNameLength);
        fuzz::Require(!request->fileName.contains('\0'));
        const RequestOptions &o = request->options;
        fuzz::Require(o.blockSize == 0 || (o.blockSize >= kMinBlockSize && o.blockSize <= kMaxBlockSize));
        fuzz::Require(o.timeoutSeconds == 0 ||
                      (o.timeoutSeconds >= kMinTimeoutSeconds && o.timeoutSeconds <= kMaxTimeoutSeconds));
    }
    const ClientPacket packet = ParseClientPacket(datagram);
    if (packet.kind != ClientPacket::Other)
        fuzz::Require(size >= 4);
    return 0;
}
