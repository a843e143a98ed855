#pragma once
// What every fuzz target shares: a check that stops the run with its reason (libFuzzer keeps the
// input as a crash file), and one scratch folder per process for targets that write files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// A fresh folder, in memory where the system offers that (saves sync every file), removed when
// the process ends normally. Native name, without a trailing "/".
inline const std::string& ScratchFolder() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string* folder = [] {
        std::string base = "/tmp";
        if (::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        else if (const char* t = std::getenv("TMPDIR"); t && *t)
            base = t;
        std::string pattern = base + "/orvalen-fuzz-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        Check(::mkdtemp(buf.data()) != nullptr, "cannot create the scratch folder");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return new std::string(buf.data());
    }();
    return *folder;
}

// The names of the entries in a folder.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    return out;
}

inline std::string ReadWhole(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[1 << 14];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, got);
        std::fclose(f);
    }
    return out;
}

inline void WriteWhole(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "cannot create a scratch file");
    Check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(),
          "cannot write a scratch file");
    Check(std::fclose(f) == 0, "cannot close a scratch file");
}
