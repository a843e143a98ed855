#include "toolkit/file_names.h"
#include "toolkit/encoding.h"

#include <cerrno>
#include <sys/stat.h>

std::string NativePath(const std::string& name) {
    std::string utf8 = AnsiToUtf8(name);
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return utf8;
}

std::string DisplayName(const std::string& name) {
    return Utf8ToAnsi(NativePath(name));
}

bool FileExists(const std::string& name) {
    struct stat st;
    return ::stat(NativePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NothingNamed(const std::string& name) {
    struct stat st;
    return ::stat(NativePath(name).c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}
