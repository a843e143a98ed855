#pragma once
// The data folder both programs share, found through one registry value.
#include <string>

// Registry key and value that name the data folder.
extern const char* const DataFolderKey;   // "Software\Brellwick\Tuvo\" under HKEY_LOCAL_MACHINE
extern const char* const DataFolderValue; // "path"

// Sets dataPath to the value "path" with a backslash appended; a key without the value gives
// a lone backslash. A missing or unreadable key leaves dataPath as it was (empty at start).
// A value of another type raises "Invalid data type for 'path'" before dataPath changes.
void GetDataPath(std::string& dataPath);
