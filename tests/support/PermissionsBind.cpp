/*
 * Takes the two permission-overriding capabilities out of the thread's effective set with raw
 * capget and capset calls in the two-word version 3 layout; the saved effective words go back in
 * the destructor only when this object dropped them.
 */
#include "support/PermissionsBind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kt350::test {

namespace {

// Bit number within its 32-bit word; both capabilities lie below 32, in word 0.
constexpr unsigned Bit(int cap) { return 1u << (cap % 32); }

// The capabilities that let a process ignore file permissions (all in the first word).
constexpr unsigned kOverrides = Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH);

bool Get(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionsBind::PermissionsBind()
{
    __user_cap_data_struct data[2]{};
    if (!Get(data))
        return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    if ((data[0].effective & kOverrides) == 0) {
        // Nothing to drop: dropped_ stays false, so the destructor leaves the set alone.
        ok_ = true; // a plain user: bound already
        return;
    }
    data[0].effective &= ~kOverrides;
    dropped_ = Set(data);
    ok_ = dropped_;
}

PermissionsBind::~PermissionsBind()
{
    if (!dropped_)
        return;
    __user_cap_data_struct data[2]{};
    if (!Get(data))
        return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    Set(data);
}

} // namespace kt350::test
