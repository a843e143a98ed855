#pragma once
// The one reader and the one writer of text files, for every file both programs touch.
// Reading: a line ends at CR (an LF right after it is skipped), at a byte 0x1A, which also ends
// the file, or at the end of the file; a bare LF stays in the line. Writing is whole: every line
// ends with CR LF, and the new text reaches the old file only once it is completely written and
// synced in a copy. The copy replaces the old file by rename when it can carry all the old one has
// besides its bytes (owner, group, mode, access lists and other extended attributes); otherwise (a
// second hard link, something this process cannot give, a folder that takes no new file) the old
// file is written in place from the copy, so that it stays the same file. While that runs the copy
// is named "<file>.in-place" (in a folder of this user's when the file's own folder takes no new
// file), so that a save stopped half-way is seen by the next reading of the file.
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
// read or is no regular file ("Cannot open file "%s"." with the system's reason), and
// EUnfinishedSave, naming the complete copy, when the last save that wrote it in place stopped
// before it ended.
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

// Raises EInOutError naming the file; on failure the previous file is left as it was (a full disk
// is found out before the old text is touched, where the file system can reserve room), but for a
// write in place that fails once it has begun: the message then also names the complete new text
// (" The new text of "%s" is complete in "...".", which stays). An existing file that this process
// may not write is refused before anything is written, with the text that opening it for writing
// gives ("Cannot create file "%s"." and the reason). A file the save creates gets the mode that
// open(..., 0666) gives it under the user's umask.
void WriteTextFile(const std::string& name, const std::vector<std::string>& lines);
// The same, with the bytes given by fill.
void WriteTextFileFrom(const std::string& name, const TextFileFill& fill);
// Writes several files that belong together: each existing one is written in place from its
// complete copy, and the copies go only once every file holds its new text, so that a save
// stopped at any moment leaves either all the new files or copies that the next reading names.
// A failure before the first file is touched changes none; one after it says in its message which
// files hold their new text, which their old, and where the new text of each of the others is.
struct TextFileContent {
    std::string name;
    std::vector<std::string> lines;
};
void WriteTextFiles(const std::vector<TextFileContent>& files);
// Creates an empty file when none of that name exists (a link leading nowhere: where it leads);
// never truncates an existing one.
void CreateEmptyFileIfMissing(const std::string& name);
