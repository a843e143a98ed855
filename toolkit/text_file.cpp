#include "toolkit/text_file.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_attributes.h"
#include "toolkit/file_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr char kCR = '\r', kLF = '\n', kEOF = '\x1A';
constexpr const char* kCannotOpen = "Cannot open file \"%s\".";
constexpr const char* kCannotRead = "Cannot read file \"%s\".";
constexpr const char* kCannotCreate = "Cannot create file \"%s\".";
constexpr const char* kCannotWrite = "Cannot write file \"%s\".";
constexpr const char* kNewTextKept = "The new text of \"%s\" is complete in ";
// Links followed one after another before a name counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

std::string OsError(int err) {
    return Utf8ToAnsi(std::strerror(err));
}

[[noreturn]] void Fail(const char* pattern, const std::string& name, int err) {
    throw EInOutError(FormatMessage(pattern, DisplayName(name)) + " " + OsError(err));
}

// The reason given for a name that is there but is no regular file.
int NotRegularError(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : ENOTSUP;
}

void CloseKeepingErrno(int fd) {
    int err = errno;
    ::close(fd);
    errno = err;
}

// Where native leads when every symbolic link on its last part is followed: the name itself
// when it is no link (or cannot be looked at; the caller's next call then reports why), the
// name a link chain ends in otherwise, whether or not anything of that name exists.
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

// Opens a file for reading without waiting on it (a named pipe would block an ordinary open
// until someone writes into it) and makes sure it is a regular file.
int OpenRegularForReading(const std::string& name, struct stat& st) {
    int fd = ::open(NativePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        Fail(kCannotOpen, name, errno);
    if (::fstat(fd, &st) != 0) {
        CloseKeepingErrno(fd);
        Fail(kCannotOpen, name, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(kCannotOpen, name, NotRegularError(st.st_mode));
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// An open file, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes it now, for the error that closing may give (0 or the reason).
    int Close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_ = -1;
};

// A file about to be replaced: the name a save writes to, and what stands there now.
struct Target {
    std::string name; // program name, for messages
    std::string path; // native, every link followed
    bool exists = false;
    struct stat st {};
    FileHandle file; // the existing file, open for writing: what a save in place writes
};

// Looks at the file a save of name replaces, before anything is written: a link is followed to
// where it leads, and an existing file must be a regular file this process may write.
Target PrepareTarget(const std::string& name) {
    Target t;
    t.name = name;
    t.path = FollowLinks(NativePath(name), kCannotCreate, name);
    if (::stat(t.path.c_str(), &t.st) != 0) {
        if (errno != ENOENT)
            Fail(kCannotCreate, name, errno);
        return t; // created by the save, or refused there when its folder is missing
    }
    t.exists = true;
    if (!S_ISREG(t.st.st_mode))
        Fail(kCannotCreate, name, NotRegularError(t.st.st_mode));
    // Opening it for writing, without truncating it, asks exactly what the system would answer
    // to a program writing the file in place (mode bits, access lists, read-only mounts,
    // immutable files), and gives its reason.
    t.file = FileHandle(::open(t.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (t.file.Get() < 0)
        Fail(kCannotCreate, name, errno);
    // What it carries is read from the file opened, whatever took its name meanwhile.
    if (::fstat(t.file.Get(), &t.st) != 0)
        Fail(kCannotCreate, name, errno);
    if (!S_ISREG(t.st.st_mode))
        Fail(kCannotCreate, name, NotRegularError(t.st.st_mode));
    return t;
}

// Passes the pieces to the file through a buffer; a piece of a buffer's size or more goes to
// the file straight from where it is.
class FileWriter final : public TextFileWriter {
public:
    FileWriter(int fd, const std::string& name)
        : fd_(fd), name_(name), buffer_(std::make_unique<char[]>(kBufferSize)) {}
    void Write(std::string_view bytes) override {
        if (bytes.size() > kBufferSize - used_)
            Flush();
        if (bytes.size() >= kBufferSize) {
            Put(bytes.data(), bytes.size());
            return;
        }
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void Flush() {
        Put(buffer_.get(), used_);
        used_ = 0;
    }

private:
    static constexpr size_t kBufferSize = size_t(1) << 16;
    void Put(const char* data, size_t left) {
        while (left > 0) {
            ssize_t n = ::write(fd_, data, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Fail(kCannotWrite, name_, n < 0 ? errno : ENOSPC);
            data += n;
            left -= size_t(n);
        }
    }
    int fd_;
    const std::string& name_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// A new file beside the target, written whole and synced, not yet in its place.
struct PendingFile {
    std::string target; // native
    std::string temp;   // native
    std::string name;   // program name, for messages
    // A rename would lose a hard link or something else the old file carries: the new text goes
    // into the old file itself, from this complete copy, kept open for it.
    FileHandle copy;
};

void Discard(const std::vector<PendingFile>& pending) {
    for (const auto& p : pending)
        ::unlink(p.temp.c_str());
}

PendingFile WritePending(const Target& t, const TextFileFill& fill) {
    PendingFile p;
    p.target = t.path;
    p.name = t.name;
    std::string pattern = p.target + ".new-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    FileHandle file(::mkostemp(buf.data(), O_CLOEXEC));
    if (file.Get() < 0)
        Fail(kCannotCreate, t.name, errno);
    p.temp = buf.data();
    try {
        FileWriter out(file.Get(), t.name);
        fill(out);
        out.Flush();
    } catch (...) {
        ::unlink(p.temp.c_str());
        throw;
    }
    // Only after the text: a write may clear set-id bits and file capabilities.
    const bool inPlace =
        t.exists && (t.st.st_nlink > 1 || !CarryFileAttributes(t.file.Get(), t.st, file.Get()));
    if (!t.exists)
        ::fchmod(file.Get(), 0644);
    int err = ::fsync(file.Get()) != 0 ? errno : 0;
    if (inPlace && err == 0)
        p.copy = std::move(file);
    else if (err == 0)
        err = file.Close();
    if (err != 0) {
        ::unlink(p.temp.c_str());
        Fail(kCannotWrite, t.name, err);
    }
    return p;
}

// Writes the new text into the old file, open as `file`, from the complete copy beside it. The
// old text is gone from the first step on; an error then names every copy from `from` on, the
// new texts of the files not yet written, which stay beside them.
void RewriteInPlace(const FileHandle& file, const std::vector<PendingFile>& pending, size_t from) {
    const PendingFile& p = pending[from];
    try {
        if (::ftruncate(file.Get(), 0) != 0)
            Fail(kCannotWrite, p.name, errno);
        FileWriter out(file.Get(), p.name);
        std::string piece(size_t(1) << 20, '\0');
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(p.copy.Get(), piece.data(), piece.size(), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Fail(kCannotWrite, p.name, errno);
            if (n == 0)
                break;
            out.Write(std::string_view(piece.data(), size_t(n)));
            at += n;
        }
        out.Flush();
        if (::fsync(file.Get()) != 0)
            Fail(kCannotWrite, p.name, errno);
    } catch (EInOutError& e) {
        e.Message += ".";
        for (size_t i = from; i < pending.size(); ++i)
            if (pending[i].copy.Get() >= 0)
                e.Message += " " + FormatMessage(kNewTextKept, DisplayName(pending[i].name)) +
                             "\"" + Utf8ToAnsi(pending[i].temp) + "\".";
        throw;
    }
    ::unlink(p.temp.c_str());
}

struct FileJob {
    const std::string& name;
    TextFileFill fill;
};

TextFileFill LinesFill(const std::vector<std::string>& lines) {
    return [&lines](TextFileWriter& out) {
        for (const auto& l : lines) {
            out.Write(l);
            out.EndLine();
        }
    };
}

void WriteAll(const std::vector<FileJob>& jobs) {
    // Every file is looked at before any is written, so that a refusal writes nothing.
    std::vector<Target> targets;
    targets.reserve(jobs.size());
    for (const auto& j : jobs)
        targets.push_back(PrepareTarget(j.name));
    std::vector<PendingFile> pending;
    try {
        for (size_t i = 0; i < jobs.size(); ++i)
            pending.push_back(WritePending(targets[i], jobs[i].fill));
    } catch (...) {
        Discard(pending);
        throw;
    }
    // The renames come first: with several files, every file about to be replaced is kept under
    // a second name until all new ones are in place, so that a failure on a later one can put
    // the earlier ones back. What is written in place cannot be put back, so it comes last.
    auto renamed = [&](size_t i) { return pending[i].copy.Get() < 0; };
    const bool several = pending.size() > 1;
    std::vector<std::string> kept(pending.size()); // empty: there was no file to keep
    auto dropKept = [&] {
        for (const auto& k : kept)
            if (!k.empty())
                ::unlink(k.c_str());
    };
    for (size_t i = 0; several && i < pending.size(); ++i) {
        struct stat st;
        if (!renamed(i) || ::lstat(pending[i].target.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            continue; // nothing to keep; a folder in the way fails below
        std::string k = pending[i].temp + ".old";
        if (::link(pending[i].target.c_str(), k.c_str()) != 0) {
            int err = errno;
            dropKept();
            Discard(pending);
            Fail(kCannotCreate, pending[i].name, err);
        }
        kept[i] = k;
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!renamed(i) || ::rename(pending[i].temp.c_str(), pending[i].target.c_str()) == 0)
            continue;
        int err = errno;
        for (size_t j = 0; j < i; ++j) {
            if (!renamed(j))
                continue;
            if (!kept[j].empty() && ::rename(kept[j].c_str(), pending[j].target.c_str()) == 0)
                kept[j].clear();
            else if (kept[j].empty())
                ::unlink(pending[j].target.c_str()); // it did not exist before
        }
        // A kept file that could not go back stays under its second name rather than be lost.
        for (size_t j = i; j < kept.size(); ++j)
            if (!kept[j].empty())
                ::unlink(kept[j].c_str());
        for (size_t j = 0; j < pending.size(); ++j)
            if (j >= i || !renamed(j))
                ::unlink(pending[j].temp.c_str());
        Fail(kCannotCreate, pending[i].name, err);
    }
    dropKept();
    for (size_t i = 0; i < pending.size(); ++i)
        if (!renamed(i))
            RewriteInPlace(targets[i].file, pending, i);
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

std::string ReadFileBytes(const std::string& name) {
    struct stat st;
    const int fd = OpenRegularForReading(name, st);
    // Room for the whole file and one byte more, so that a file of the size it had when it was
    // opened is read in one go and its end seen without growing the buffer.
    std::string bytes(std::max(size_t(st.st_size) + 1, size_t(1) << 16), '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            CloseKeepingErrno(fd);
            Fail(kCannotRead, name, errno);
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::vector<std::string> ReadTextFile(const std::string& name) {
    return SplitTextLines(ReadFileBytes(name));
}

void WriteTextFiles(const std::vector<TextFileContent>& files) {
    std::vector<FileJob> jobs;
    jobs.reserve(files.size());
    for (const auto& f : files)
        jobs.push_back({f.name, LinesFill(f.lines)});
    WriteAll(jobs);
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteAll({{name, LinesFill(lines)}});
}

void WriteTextFileFrom(const std::string& name, const TextFileFill& fill) {
    WriteAll({{name, fill}});
}

void CreateEmptyFileIfMissing(const std::string& name) {
    const std::string path = FollowLinks(NativePath(name), kCannotCreate, name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        Fail(kCannotCreate, name, errno);
    }
    ::close(fd);
}
