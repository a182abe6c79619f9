#pragma once

namespace kt350::test {

// While it lives, the calling thread is bound by file permissions even when it runs as root:
// the capabilities that override them (reading, searching and writing files and folders
// whatever their modes) are taken out of its effective set and given back at the end. Tests
// of unreadable files and read-only folders thus mean the same as root as for a plain user.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;

    // False when the thread could not give up those capabilities (a test then skips).
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool dropped_ = false;
    unsigned effective_[2] = {0, 0};
};

} // namespace kt350::test
