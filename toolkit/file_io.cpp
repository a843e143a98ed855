#include "toolkit/file_io.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Links followed one after another before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;
} // namespace

std::string OsError(int err) {
    return Utf8ToAnsi(std::strerror(err));
}

void Fail(const char* pattern, const std::string& name, int err) {
    throw EInOutError(FormatMessage(pattern, DisplayName(name)) + " " + OsError(err));
}

void FailNative(const char* pattern, const std::string& native, int err) {
    throw EInOutError(FormatMessage(pattern, ShownNative(native)) + " " + OsError(err));
}

int NotRegularError(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : ENOTSUP;
}

std::string ShownNative(const std::string& native) {
    return Utf8ToAnsi(native);
}

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

int FileHandle::Close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

std::string FollowLinks(std::string native, const char* pattern, const std::string& name) {
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return native;
        if (links == kMaxLinks)
            Fail(pattern, name, ELOOP);
        std::string to(size_t(st.st_size) + 1 > 256 ? size_t(st.st_size) + 1 : 256, '\0');
        ssize_t n;
        while ((n = ::readlink(native.c_str(), to.data(), to.size())) >= ssize_t(to.size()))
            to.resize(to.size() * 2); // the link was changed meanwhile and grew
        if (n < 0)
            Fail(pattern, name, errno);
        to.resize(size_t(n));
        if (to.empty())
            Fail(pattern, name, ENOENT);
        // A relative link leads on from the folder that holds it.
        const auto slash = native.rfind('/');
        native = to[0] == '/' || slash == std::string::npos ? to : native.substr(0, slash + 1) + to;
    }
}

std::string FolderOf(const std::string& native) {
    const auto slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string LastPartOf(const std::string& native) {
    const auto slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

void ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

RegularFileRead ReadRegularFile(const std::string& native, std::string& bytes,
                                const std::function<void(const struct stat&)>& opened) {
    FileHandle file(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0)
        return {errno, false};
    if (!S_ISREG(st.st_mode))
        return {NotRegularError(st.st_mode), false};
    if (opened)
        opened(st);
    ClearNonBlocking(file.Get());
    // Room for the whole file and one byte more, so that a file of the size it had when it was
    // opened is read in one go and its end seen without growing the buffer.
    bytes.assign(std::max(size_t(st.st_size) + 1, size_t(1) << 16), '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {errno, true};
        if (n == 0)
            break;
        got += size_t(n);
    }
    bytes.resize(got);
    return {};
}
