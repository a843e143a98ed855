#pragma once
// File names are written the platform's way: "\" separates folders and a leading "\" is the root.
#include <string>

// The file system's name (UTF-8, "/" separators) for a program file name (Windows-1251).
std::string NativePath(const std::string& name);
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
