/*
 * Reads and writes whole text files. Reading splits the raw bytes into lines at CR, CR LF or a
 * 0x1A byte. Writing turns each vector of lines into a fill function and hands it to SaveFiles,
 * which performs the save. The read passes ReadRegularFile a callback that receives the file's
 * stat, so CheckSaveFinished can raise EUnfinishedSave when an in-place save left a copy behind.
 */
#include "toolkit/text_file.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_io.h"
#include "toolkit/file_names.h"
#include "toolkit/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kCR = '\r', kLF = '\n', kEOF = '\x1A';

// A file whose last save, written into the file itself, stopped before it ended is not taken
// for whole: the complete copy it left is named.
void CheckSaveFinished(const std::string& name, const std::string& native, const struct stat& st) {
    // The check is made on the file a link leads to, since reading follows links too.
    const std::string copy = UnfinishedSaveCopy(FollowLinks(native, kCannotOpen, name), st);
    if (!copy.empty())
        throw EUnfinishedSave(FormatMessage(kCannotOpen, DisplayName(name)) +
                              " Its last save did not finish, so it may be cut short; the complete "
                              "new text is in \"" +
                              ShownNative(copy) +
                              "\". Put that file in its place, or remove it to keep \"" +
                              DisplayName(name) + "\" as it is.");
}

TextFileFill LinesFill(const std::vector<std::string>& lines) {
    // The lines are captured by reference, so the vector must outlive the save; each caller here
    // passes a vector that stays alive until SaveFiles returns.
    return [&lines](TextFileWriter& out) {
        for (const auto& l : lines) {
            out.Write(l);
            out.EndLine();
        }
    };
}
} // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t pos = 0, n = bytes.size();
    // A 0x1A byte at the start of a line ends reading, so "ab\r\n\x1A" gives only "ab".
    while (pos < n && bytes[pos] != kEOF) {
        size_t end = pos;
        while (end < n && bytes[end] != kCR && bytes[end] != kEOF)
            ++end;
        lines.emplace_back(bytes.substr(pos, end - pos));
        // A last line without CR is kept, but a trailing CR adds no empty line: "a\r" gives only
        // "a".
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
    // Each line adds 2 bytes for its CR LF, so the buffer is reserved once.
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
    const std::string native = NativePath(name);
    std::string bytes;
    const RegularFileRead read = ReadRegularFile(
        native, bytes, [&](const struct stat& st) { CheckSaveFinished(name, native, st); });
    if (read.err != 0)
        Fail(read.whileReading ? kCannotRead : kCannotOpen, name, read.err);
    return bytes;
}

std::vector<std::string> ReadTextFile(const std::string& name) {
    return SplitTextLines(ReadFileBytes(name));
}

void WriteTextFiles(const std::vector<TextFileContent>& files) {
    std::vector<SaveJob> jobs;
    jobs.reserve(files.size());
    for (const auto& f : files)
        jobs.push_back({f.name, LinesFill(f.lines)});
    SaveFiles(jobs);
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
    SaveFiles({{name, LinesFill(lines)}});
}

void WriteTextFileFrom(const std::string& name, const TextFileFill& fill) {
    SaveFiles({{name, fill}});
}

void CreateEmptyFileIfMissing(const std::string& name) {
    const std::string path = FollowLinks(NativePath(name), kCannotCreate, name);
    // As any program creates a file: the user's umask decides who else may read it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // An existing file is left untouched, whatever its size.
        if (errno == EEXIST)
            return;
        Fail(kCannotCreate, name, errno);
    }
    ::close(fd);
    // The folder holding the new entry is synced as well as the file being created.
    SyncFolder(FolderOf(path));
}
