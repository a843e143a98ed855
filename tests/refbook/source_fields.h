#pragma once
// The fields of a table row as the UTF-8 source files write them, read apart from the program's
// own row reader: every field ends at its "@", and what follows the last "@" is no field.
#include <string>
#include <vector>

inline std::vector<std::string> SourceFields(const std::string& row) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = row.find('@'); at != std::string::npos; at = row.find('@', start)) {
        out.push_back(row.substr(start, at - start));
        start = at + 1;
    }
    return out;
}
