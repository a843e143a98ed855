#pragma once
// The machine's registry file as the programs read it: the key of the data folder with one value.
// Tests, benchmarks and fuzz targets point the programs at a folder through it.
#include <fstream>
#include <stdexcept>
#include <string>

// The value line that names the data folder.
inline std::string PathValueLine(const std::string& folder) {
    return "\"path\"=\"" + folder + "\"";
}

// A registry file whose data folder key holds `valueLine` (any value, of any type).
inline std::string RegistryFileText(const std::string& valueLine) {
    return "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\r\n" +
           valueLine + "\r\n";
}

inline void WriteRegistryFile(const std::string& file, const std::string& valueLine) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << RegistryFileText(valueLine);
    if (!out.flush())
        throw std::runtime_error("cannot write " + file);
}
