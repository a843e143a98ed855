#pragma once
// The one reader and the one writer of text files, for every file both programs touch.
// Reading: a line ends at CR (an LF right after it is skipped), at a byte 0x1A, which also ends
// the file, or at the end of the file; a bare LF stays in the line. Writing is whole: every line
// ends with CR LF, and the new file replaces the old one only once it is completely written.
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitTextLines(std::string_view bytes);
std::string JoinTextLines(const std::vector<std::string>& lines);

// Raises EInOutError naming the file when it cannot be opened or read.
std::vector<std::string> ReadTextFile(const std::string& name);
// Raises EInOutError naming the file; on failure the previous file is left as it was.
void WriteTextFile(const std::string& name, const std::vector<std::string>& lines);
// Writes several files so that either all of them are replaced or none is.
struct TextFileContent {
    std::string name;
    std::vector<std::string> lines;
};
void WriteTextFiles(const std::vector<TextFileContent>& files);
// Creates an empty file when none of that name exists; never truncates an existing one.
void CreateEmptyFileIfMissing(const std::string& name);
