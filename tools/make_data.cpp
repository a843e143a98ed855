// Writes the sample data folder the programs read (Windows-1251, CR LF) from its UTF-8 sources.
// main.tsv becomes main.dat with its tabs turned into the field separator 0x01.
#include "toolkit/encoding.h"
#include "toolkit/text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Reads the file whole in binary; a file that cannot be opened yields empty text rather than an
// error.
static std::vector<std::string> Utf8Lines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Utf8TextLines(ss.str());
}

static std::string Ansi(const fs::path& p) {
    return Utf8ToAnsi(p.string());
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_data <source folder> <target folder>\n");
        // Exit code 2 means wrong usage.
        return 2;
    }
    fs::path src = argv[1], dst = argv[2];
    fs::create_directories(dst);
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        fs::path rel = fs::relative(entry.path(), src);
        // Only a CMakeLists.txt at the top of the source folder is skipped, since the whole
        // relative path is compared.
        if (rel == "CMakeLists.txt")
            continue;
        fs::path out = dst / rel;
        fs::create_directories(out.parent_path());
        std::string ext = rel.extension().string();
        // main.tsv is written as main.dat directly in the target folder, not under its own name.
        if (rel == "main.tsv") {
            auto lines = Utf8Lines(entry.path());
            // Tabs are replaced byte by byte; no byte of a multi-byte UTF-8 character equals a
            // tab, so those characters are unchanged.
            for (auto& l : lines)
                for (char& c : l)
                    if (c == '\t')
                        c = '\x01';
            WriteTextFile(Ansi(dst / "main.dat"), lines);
        } else if (ext == ".txt" || ext == ".lst" || ext == ".dat") {
            WriteTextFile(Ansi(out), Utf8Lines(entry.path()));
        } else {
            fs::copy_file(entry.path(), out, fs::copy_options::overwrite_existing);
        }
    }
    return 0;
}
