#include "toolkit/file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {
// Calls a list or get call of the xattr family, first for the size, then into a buffer of that
// size, again when the value grew meanwhile. False when it fails; a file system without extended
// attributes has none.
bool Fetch(const std::function<ssize_t(char*, size_t)>& call, std::string& out) {
    for (;;) {
        ssize_t n = call(nullptr, 0);
        if (n < 0) {
            out.clear();
            return errno == ENOTSUP;
        }
        out.resize(size_t(n));
        n = call(out.data(), out.size());
        if (n >= 0) {
            out.resize(size_t(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool Names(const std::function<ssize_t(char*, size_t)>& list, std::vector<std::string>& names) {
    std::string all;
    if (!Fetch(list, all))
        return false;
    names.clear();
    for (size_t pos = 0; pos < all.size();) {
        const size_t end = all.find('\0', pos);
        names.push_back(all.substr(pos, end - pos));
        pos = end == std::string::npos ? all.size() : end + 1;
    }
    return true;
}

// The new file gets every attribute of the old one and keeps none of its own (a new file may
// inherit an access list from its folder's default one that the old file does not have).
bool CopyExtendedAttributes(int from, int to) {
    std::vector<std::string> old, now;
    if (!Names([&](char* b, size_t n) { return ::flistxattr(from, b, n); }, old) ||
        !Names([&](char* b, size_t n) { return ::flistxattr(to, b, n); }, now))
        return false;
    for (const auto& name : now)
        if (std::find(old.begin(), old.end(), name) == old.end() &&
            ::fremovexattr(to, name.c_str()) != 0)
            return false;
    std::string value;
    for (const auto& name : old) {
        if (!Fetch([&](char* b, size_t n) { return ::fgetxattr(from, name.c_str(), b, n); },
                   value) ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}
} // namespace

bool CarryFileAttributes(int from, const struct stat& st, int to) {
    struct stat now;
    if (::fstat(to, &now) != 0)
        return false;
    // Root may give both, the owner a group it belongs to; anything else leaves the new file this
    // user's, which the check below sees.
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) &&
        ::fchown(to, st.st_uid, st.st_gid) != 0)
        (void)::fchown(to, uid_t(-1), st.st_gid);
    // The mode last: a change of owner may clear its set-id bits, and it sets the access list's
    // mask to the group bits, which are the old file's mask.
    if (!CopyExtendedAttributes(from, to) || ::fchmod(to, st.st_mode & 07777) != 0 ||
        ::fstat(to, &now) != 0)
        return false;
    return now.st_uid == st.st_uid && now.st_gid == st.st_gid &&
           (now.st_mode & 07777) == (st.st_mode & 07777);
}
