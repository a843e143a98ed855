#pragma once
// Program file names: "\" separates folders and a leading "\" is the root of the file system.
#include <string>

// The file system's name (UTF-8, "/" separators) for a program file name (Windows-1251).
std::string NativePath(const std::string& name);
// The same name as messages show it: the file system's name in Windows-1251 ("/" separators).
std::string DisplayName(const std::string& name);
bool FileExists(const std::string& name);
// True only when the file system says for certain that no file of that name exists, so that
// writing one loses nothing; a symbolic link that leads nowhere counts as no file (a write
// creates the file where it leads). A name it cannot look at counts as present.
bool NothingNamed(const std::string& name);
