#include "toolkit/text_file.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kCR = '\r', kLF = '\n', kEOF = '\x1A';

std::string OsError(int err) {
    return Utf8ToAnsi(std::strerror(err));
}

[[noreturn]] void Fail(const char* pattern, const std::string& name, int err) {
    throw EInOutError(FormatMessage(pattern, name) + " " + OsError(err));
}

// A new file beside the target, written whole and synced, not yet in its place.
struct PendingFile {
    std::string target; // native
    std::string temp;   // native
    std::string name;   // program name, for messages
};

void Discard(const std::vector<PendingFile>& pending) {
    for (const auto& p : pending)
        ::unlink(p.temp.c_str());
}

PendingFile WritePending(const std::string& name, const std::vector<std::string>& lines) {
    PendingFile p{NativePath(name), {}, name};
    std::string pattern = p.target + ".new-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0)
        Fail("Cannot create file \"%s\".", name, errno);
    p.temp = buf.data();
    struct stat st;
    mode_t mode = 0644;
    if (::stat(p.target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    ::fchmod(fd, mode);
    std::string bytes = JoinTextLines(lines);
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(p.temp.c_str());
            Fail("Cannot write file \"%s\".", name, err);
        }
        data += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(p.temp.c_str());
        Fail("Cannot write file \"%s\".", name, err);
    }
    return p;
}
} // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t pos = 0, n = bytes.size();
    while (pos < n && bytes[pos] != kEOF) {
        size_t end = pos;
        while (end < n && bytes[end] != kCR && bytes[end] != kEOF)
            ++end;
        lines.emplace_back(bytes.substr(pos, end - pos));
        if (end >= n || bytes[end] == kEOF)
            break;
        pos = end + 1;
        if (pos < n && bytes[pos] == kLF)
            ++pos;
    }
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> ReadTextFile(const std::string& name) {
    std::string native = NativePath(name);
    FILE* f = std::fopen(native.c_str(), "rb");
    if (!f)
        Fail("Cannot open file \"%s\".", name, errno);
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        Fail("Cannot open file \"%s\".", name, EISDIR);
    }
    std::string bytes;
    char buf[1 << 16];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, got);
    bool failed = std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (failed)
        Fail("Cannot read file \"%s\".", name, err);
    return SplitTextLines(bytes);
}

void WriteTextFiles(const std::vector<TextFileContent>& files) {
    std::vector<PendingFile> pending;
    try {
        for (const auto& f : files)
            pending.push_back(WritePending(f.name, f.lines));
    } catch (...) {
        Discard(pending);
        throw;
    }
    // With several files, every file about to be replaced is kept under a second name until all
    // new ones are in place, so that a failure on a later one can put the earlier ones back.
    const bool several = pending.size() > 1;
    std::vector<std::string> kept(pending.size()); // empty: there was no file to keep
    auto dropKept = [&] {
        for (const auto& k : kept)
            if (!k.empty())
                ::unlink(k.c_str());
    };
    for (size_t i = 0; several && i < pending.size(); ++i) {
        struct stat st;
        if (::lstat(pending[i].target.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            continue; // nothing to keep; a folder in the way fails below
        std::string k = pending[i].temp + ".old";
        if (::link(pending[i].target.c_str(), k.c_str()) != 0) {
            int err = errno;
            dropKept();
            Discard(pending);
            Fail("Cannot create file \"%s\".", pending[i].name, err);
        }
        kept[i] = k;
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (::rename(pending[i].temp.c_str(), pending[i].target.c_str()) == 0)
            continue;
        int err = errno;
        for (size_t j = 0; j < i; ++j) {
            if (!kept[j].empty() && ::rename(kept[j].c_str(), pending[j].target.c_str()) == 0)
                kept[j].clear();
            else if (kept[j].empty())
                ::unlink(pending[j].target.c_str()); // it did not exist before
        }
        // A kept file that could not go back stays under its second name rather than be lost.
        for (size_t j = i; j < kept.size(); ++j)
            if (!kept[j].empty())
                ::unlink(kept[j].c_str());
        Discard({pending.begin() + long(i), pending.end()});
        Fail("Cannot create file \"%s\".", pending[i].name, err);
    }
    dropKept();
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteTextFiles({{name, lines}});
}

void CreateEmptyFileIfMissing(const std::string& name) {
    int fd = ::open(NativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        Fail("Cannot create file \"%s\".", name, errno);
    }
    ::close(fd);
}
