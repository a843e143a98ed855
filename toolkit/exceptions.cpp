#include "toolkit/exceptions.h"

std::string FormatMessage(const std::string& pattern, const std::string& arg) {
    std::string out = pattern;
    auto pos = out.find("%s");
    if (pos != std::string::npos)
        out.replace(pos, 2, arg);
    return out;
}
