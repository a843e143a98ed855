#pragma once
// What a file carries besides its bytes, as the tests compare it before and after a save, and
// the access lists they give files (in the kernel's form of the attribute, so that no tool or
// library is needed).
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <vector>

struct FileState {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0; // the permission bits, set-id bits included
    nlink_t links = 0;
    std::map<std::string, std::string> attributes; // every extended attribute this user sees

    bool operator==(const FileState& o) const {
        return std::tie(owner, group, mode, links, attributes) ==
               std::tie(o.owner, o.group, o.mode, o.links, o.attributes);
    }
};

inline std::ostream& operator<<(std::ostream& out, const FileState& s) {
    out << "owner " << s.owner << ", group " << s.group << ", mode 0" << std::oct << s.mode
        << std::dec << ", links " << s.links << ", attributes {";
    for (const auto& [name, value] : s.attributes)
        out << " " << name << " (" << value.size() << " bytes)";
    return out << " }";
}

inline FileState StateOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + path);
    FileState s{st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_nlink, {}};
    std::string names(65536, '\0');
    const ssize_t n = ::listxattr(path.c_str(), names.data(), names.size());
    if (n < 0 && errno != ENOTSUP)
        throw std::runtime_error("cannot list the attributes of " + path);
    for (size_t pos = 0; n > 0 && pos < size_t(n); pos += std::strlen(names.data() + pos) + 1) {
        std::string value(65536, '\0');
        const ssize_t v = ::getxattr(path.c_str(), names.data() + pos, value.data(), value.size());
        if (v < 0)
            throw std::runtime_error("cannot read an attribute of " + path);
        value.resize(size_t(v));
        s.attributes[names.data() + pos] = value;
    }
    return s;
}

// The attribute value of an access list (version 2 of the kernel's form) that gives the owner,
// one more user, the owning group and the others these rights (4 read, 2 write, 1 execute); its
// mask lets all of them through.
inline std::string AccessList(uint16_t owner, uint32_t user, uint16_t userRights, uint16_t group,
                              uint16_t others) {
    std::string v;
    auto put = [&v](uint32_t x, int bytes) {
        for (int i = 0; i < bytes; ++i)
            v += char((x >> (8 * i)) & 0xFF);
    };
    auto entry = [&put](uint16_t tag, uint16_t rights, uint32_t id) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    };
    const uint32_t none = uint32_t(-1);
    put(2, 4);
    // In the order of their tags: owner, named user, owning group, mask, others.
    entry(0x01, owner, none);
    entry(0x02, userRights, user);
    entry(0x04, group, none);
    entry(0x10, uint16_t(userRights | group), none);
    entry(0x20, others, none);
    return v;
}

// Sets an extended attribute; false when the file system has none of that kind.
inline bool SetAttribute(const std::string& path, const std::string& name,
                         const std::string& value) {
    if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0)
        return true;
    if (errno == ENOTSUP)
        return false;
    throw std::runtime_error("cannot set " + name + " on " + path + ": " + std::strerror(errno));
}
