#pragma once
// An unprivileged user for the tests that need one: the tests run as root, and root may read
// and write any file whatever its mode. As root, the user is "nobody" (65534), who owns nothing
// a test does not give it; as another user, that user already is unprivileged.
#include <cstdlib>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

// Gives a file or folder the test made to the unprivileged user (when the tests run as root;
// nothing to give otherwise), with the mode given.
inline void GiveToUnprivileged(const std::string& path, mode_t mode) {
    if (::geteuid() == 0 && ::lchown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0)
        throw std::runtime_error("cannot chown " + path);
    if (::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot chmod " + path);
}

// For its lifetime this process acts as the unprivileged user: its effective user and group
// (and no supplementary groups) are the user's, so every access check is made for that user,
// with no capability left. Root comes back at the end. A test that needs the whole process
// (its windows, their painting threads) uses this; other work goes to RunChild, which drops
// root for good.
class ScopedUnprivileged {
public:
    ScopedUnprivileged() {
        if (::geteuid() != 0)
            return;
        const int n = ::getgroups(0, nullptr);
        groups_.resize(size_t(n > 0 ? n : 0));
        if (n > 0 && ::getgroups(n, groups_.data()) != n)
            throw std::runtime_error("cannot read the groups");
        if (::setgroups(0, nullptr) != 0 || ::setegid(kUnprivilegedGroup) != 0 ||
            ::seteuid(kUnprivilegedUser) != 0)
            throw std::runtime_error("cannot act as the unprivileged user");
        dropped_ = true;
    }
    ~ScopedUnprivileged() {
        if (!dropped_)
            return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0 ||
            ::setgroups(groups_.size(), groups_.data()) != 0)
            std::abort();
    }
    ScopedUnprivileged(const ScopedUnprivileged&) = delete;
    ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

private:
    bool dropped_ = false;
    std::vector<gid_t> groups_;
};

// Drops root for good in a child process (nothing to do as another user); false on failure.
inline bool DropRootForGood() {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 &&
           ::setuid(kUnprivilegedUser) == 0 && ::geteuid() != 0;
}
