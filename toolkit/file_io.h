#pragma once
// What the text-file reader and the writer share below their interface: the errors they raise, an
// open file that closes itself, symbolic links followed, folders synced.
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

inline constexpr const char* kCannotOpen = "Cannot open file \"%s\".";
inline constexpr const char* kCannotRead = "Cannot read file \"%s\".";
inline constexpr const char* kCannotCreate = "Cannot create file \"%s\".";
inline constexpr const char* kCannotWrite = "Cannot write file \"%s\".";

// The system's reason for err, as program text.
std::string OsError(int err);
// Raises EInOutError: pattern filled with the program file name, then the system's reason.
[[noreturn]] void Fail(const char* pattern, const std::string& name, int err);
// The same for a file system name (UTF-8), as a save's own files are named.
[[noreturn]] void FailNative(const char* pattern, const std::string& native, int err);
// The reason given for a name that is there but is no regular file.
int NotRegularError(mode_t mode);
// A native name as messages show it.
std::string ShownNative(const std::string& native);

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
    ~FileHandle();
    int Get() const { return fd_; }
    // Closes it now, for the error that closing may give (0 or the reason).
    int Close();

private:
    int fd_ = -1;
};

// Where native leads when every symbolic link on its last part is followed: the name itself when
// it is no link (or cannot be looked at; the caller's next call then reports why), the name a
// link chain ends in otherwise, whether or not anything of that name exists. A loop or an
// unreadable link raises with pattern and name.
std::string FollowLinks(std::string native, const char* pattern, const std::string& name);
// The folder part of a native name ("." for a bare name) and the last part.
std::string FolderOf(const std::string& native);
std::string LastPartOf(const std::string& native);
// Makes what was renamed, created or removed in the folder last through a power loss. Best
// effort: a file system that cannot sync a folder (some network and FUSE ones) is not an error.
void SyncFolder(const std::string& folder);
// A descriptor opened without waiting (O_NONBLOCK) reads and writes as an ordinary one.
void ClearNonBlocking(int fd);

// How ReadRegularFile ended: err 0 when the file was read whole; otherwise the reason, and
// whether it came while reading (after the file was opened as a regular file) or at the open.
struct RegularFileRead {
    int err = 0;
    bool whileReading = false;
};
// Reads a file whole into bytes. It is opened without waiting on it (a named pipe would block an
// ordinary open until someone writes into it) and read only when it is a regular file (anything
// else fails at the open with NotRegularError). `opened`, when given, runs once the file is open
// and known to be regular, before it is read; it may raise.
RegularFileRead ReadRegularFile(const std::string& native, std::string& bytes,
                                const std::function<void(const struct stat&)>& opened = {});
