#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class TempDir {
public:
    TempDir() {
        std::string pattern = "/tmp/orvalen-test-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        // Folders a test made read-only must be writable again before their files can go.
        namespace fs = std::filesystem;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The file system's name, without a trailing "/".
    const std::string& Path() const { return path_; }
    // The file system's name of an entry inside.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The folder as the programs write it: backslashes, with the trailing one (as DataPath).
    std::string ProgramName() const {
        std::string s = path_ + "/";
        for (char& c : s)
            if (c == '/')
                c = '\\';
        return s;
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream f(File(name), std::ios::binary | std::ios::trunc);
        f << bytes;
        if (!f)
            throw std::runtime_error("cannot write " + File(name));
    }
    std::string Read(const std::string& name) const {
        std::ifstream f(File(name), std::ios::binary);
        if (!f)
            throw std::runtime_error("cannot read " + File(name));
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(File(name), ec));
    }
    // Names of the entries inside, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};
