#pragma once
// Registry files that are there but cannot say where the data folder is, as the program tests
// put them in place, each with the message a start shows; and what the tests compare to see that
// nothing was read as a data folder.
#include "support/pipe_watchdog.h"
#include "support/registry_file.h"
#include "support/unprivileged.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

struct BadRegistryFile {
    const char* what;
    // Puts the file at `hive`; `data` is the folder the file means to name (it holds the data
    // files), whose sibling a lossy path would name instead.
    std::function<void(const std::string& hive, const std::string& data)> make;
    std::function<std::string(const std::string& hive)> message; // UTF-8
    bool asUnprivileged = false; // the start runs as the unprivileged user
};

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file);
}

inline std::vector<BadRegistryFile> BadRegistryFiles() {
    auto cannotOpen = [](const std::string& reason) {
        return [reason](const std::string& hive) {
            return "Cannot open registry file \"" + hive + "\". " + reason;
        };
    };
    auto noExport = [](const std::string& hive) {
        return "Registry file \"" + hive +
               "\" is not a registry export: its first line is neither \"Windows Registry Editor "
               "Version 5.00\" nor \"REGEDIT4\".";
    };
    return {
        {"a file the user may not read",
         [](const std::string& hive, const std::string& data) {
             WriteRegistryFile(hive, PathValueLine(data));
             if (::chmod(hive.c_str(), 0) != 0)
                 throw std::runtime_error("cannot chmod " + hive);
         },
         cannotOpen("Permission denied"), true},
        {"a folder",
         [](const std::string& hive, const std::string&) {
             std::filesystem::create_directory(hive);
         },
         cannotOpen("Is a directory")},
        {"a named pipe",
         [](const std::string& hive, const std::string&) {
             if (::mkfifo(hive.c_str(), 0644) != 0)
                 throw std::runtime_error("cannot make " + hive);
         },
         cannotOpen("Operation not supported")},
        {"random bytes",
         [](const std::string& hive, const std::string&) {
             std::mt19937 random(30);
             std::string bytes(4096, '\0');
             for (char& c : bytes)
                 c = char(random());
             WriteBytes(hive, bytes);
         },
         noExport},
        {"keys and values without the export's first line",
         [](const std::string& hive, const std::string& data) {
             WriteBytes(hive, "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\r\n" +
                                  PathValueLine(data) + "\r\n");
         },
         noExport},
        {"a value without its closing quote",
         [](const std::string& hive, const std::string& data) {
             WriteRegistryFile(hive, "\"path\"=\"" + data);
         },
         [](const std::string& hive) {
             return "Registry file \"" + hive + "\", line 4: the value has no closing quote.";
         }},
        {"a path with letters outside Windows-1251",
         [](const std::string& hive, const std::string& data) {
             // What the code page would make of it, with data files of its own.
             const std::string lossy = data + "/odd_??";
             std::filesystem::create_directories(lossy);
             WriteBytes(lossy + "/main.dat", "1\x01R\x01"
                                             "5\x01 \r\n");
             WriteRegistryFile(hive, PathValueLine(data + "/odd_日本"));
         },
         [](const std::string& hive) {
             return "Registry file \"" + hive +
                    "\", line 4: the value 'path' holds U+65E5, which Windows-1251 cannot "
                    "carry.";
         }},
        {"a value of another type",
         [](const std::string& hive, const std::string&) {
             WriteRegistryFile(hive, "\"path\"=dword:00000001");
         },
         [](const std::string&) { return std::string("Invalid data type for 'path'"); }},
    };
}

// Every entry below a folder (relative names) with its bytes, "<folder>" for a folder and
// "<other>" for anything else; what a test compares to see that nothing was created or written.
inline std::map<std::string, std::string> FolderContents(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(e.path(), folder).string();
        if (e.is_directory() && !e.is_symlink()) {
            out[name] = "<folder>";
        } else if (e.is_regular_file() && !e.is_symlink()) {
            std::ifstream in(e.path(), std::ios::binary);
            out[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            out[name] = "<other>";
        }
    }
    return out;
}

// For its lifetime the process works in another current directory.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCurrentDir() { std::filesystem::current_path(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path old_;
};

// Runs a program's start, as the unprivileged user when asked, watching the registry file when it
// is a named pipe; true when the start waited on the pipe.
inline bool StartWaitedOnPipe(const std::string& hive, bool asUnprivileged,
                              const std::function<void()>& start) {
    std::optional<PipeWatchdog> watchdog;
    if (std::filesystem::is_fifo(hive))
        watchdog.emplace(hive);
    {
        std::optional<ScopedUnprivileged> user;
        if (asUnprivileged)
            user.emplace();
        start();
    }
    return watchdog && watchdog->Fired();
}
