#pragma once
// The one reader and the one writer of text files, for every file both programs touch.
// Reading: a line ends at CR (an LF right after it is skipped), at a byte 0x1A, which also ends
// the file, or at the end of the file; a bare LF stays in the line. Writing is whole: every line
// ends with CR LF, and the new text reaches the old file only once it is completely written and
// flushed in a new file beside it. That file replaces the old one by rename when it can carry all
// the old one has besides its bytes (owner, group, mode, access lists and other extended
// attributes); a file with a second hard link, or one this process cannot give all of that, is
// written in place from it instead, so that the file stays the same file.
// Only regular files are read or replaced: a folder, a named pipe, a device or a socket of that
// name is refused at once (and never waited on). A symbolic link is followed: the file it leads
// to is read, and replaced in its own folder, the link staying as it is.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitTextLines(std::string_view bytes);
std::string JoinTextLines(const std::vector<std::string>& lines);

// The whole file, byte for byte. Raises EInOutError naming the file when it cannot be opened or
// read or is no regular file ("Cannot open file "%s"." with the system's reason).
std::string ReadFileBytes(const std::string& name);
// Raises EInOutError naming the file when it cannot be opened or read.
std::vector<std::string> ReadTextFile(const std::string& name);

// The bytes of one file being written, taken piece by piece in order and passed on to the file
// as they come, so that a long field is never copied whole in memory.
class TextFileWriter {
public:
    virtual void Write(std::string_view bytes) = 0;
    void EndLine() { Write("\r\n"); }

protected:
    ~TextFileWriter() = default;
};
// Gives the bytes of a file to the writer; an error raised here leaves the old file as it was.
using TextFileFill = std::function<void(TextFileWriter&)>;

// Raises EInOutError naming the file; on failure the previous file is left as it was, but for a
// write in place that fails once it has begun: the message then also names the complete new text
// beside it (" The new text of "%s" is complete in "...".", which stays). An existing file that
// this process may not write is refused before anything is written, with the text that opening it
// for writing gives ("Cannot create file "%s"." and the reason).
void WriteTextFile(const std::string& name, const std::vector<std::string>& lines);
// The same, with the bytes given by fill.
void WriteTextFileFrom(const std::string& name, const TextFileFill& fill);
// Writes several files so that either all of them are replaced or none is; those written in place
// come last, and when one of them fails, the message names the new text of it and of every later
// one, each complete beside its file.
struct TextFileContent {
    std::string name;
    std::vector<std::string> lines;
};
void WriteTextFiles(const std::vector<TextFileContent>& files);
// Creates an empty file when none of that name exists (a link leading nowhere: where it leads);
// never truncates an existing one.
void CreateEmptyFileIfMissing(const std::string& name);
