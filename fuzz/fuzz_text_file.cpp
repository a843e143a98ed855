// The one reader and writer of text files on arbitrary bytes: what the reader gives holds no line
// end, writing it and reading it back gives the same lines, and a file already in the writer's
// form is reproduced byte for byte.
#include "fuzz/fuzz_support.h"
#include "toolkit/text_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// No 0x1A, every CR followed by LF, and a CR LF at the end unless empty: the writer's own form.
bool InWriterForm(std::string_view bytes) {
    if (bytes.find('\x1A') != bytes.npos)
        return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
    return bytes.empty() || (bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
}

void CheckFiles(const Lines& lines) {
    const std::string& folder = ScratchFolder();
    const std::string one = folder + "/one.txt";
    WriteTextFile(one, lines);
    Check(ReadWhole(one) == JoinTextLines(lines), "the written file is not the joined lines");
    Check(ReadTextFile(one) == lines, "a written file reads back to other lines");

    // Both halves as two files replaced together.
    const Lines first(lines.begin(), lines.begin() + long(lines.size() / 2));
    const Lines second(lines.begin() + long(lines.size() / 2), lines.end());
    WriteTextFiles({{folder + "/a.txt", first}, {folder + "/b.txt", second}});
    Check(ReadTextFile(folder + "/a.txt") == first, "the first of two files reads back wrong");
    Check(ReadTextFile(folder + "/b.txt") == second, "the second of two files reads back wrong");
    Check(FolderEntries(folder).size() == 3, "a temporary file was left beside the written ones");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines lines = SplitTextLines(bytes);
    size_t held = 0;
    for (const auto& line : lines) {
        Check(line.find('\r') == std::string::npos, "a line holds a CR");
        Check(line.find('\x1A') == std::string::npos, "a line holds 0x1A");
        held += line.size();
    }
    Check(held <= size, "the lines hold more bytes than the input");

    const std::string joined = JoinTextLines(lines);
    Check(SplitTextLines(joined) == lines, "joined lines split to other lines");
    if (InWriterForm(bytes))
        Check(joined == bytes, "a file in the writer's form is not reproduced");

    // Everything up to the first 0x1A is read; a 0x1A ends the file whatever follows.
    const size_t end = bytes.find('\x1A');
    if (end != bytes.npos)
        Check(SplitTextLines(bytes.substr(0, end)) == lines, "bytes after 0x1A changed the lines");

    CheckFiles(lines);
    return 0;
}
