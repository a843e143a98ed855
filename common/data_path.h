#pragma once
// The data folder both programs share, found through one registry value.
#include <string>

// Registry key and value that name the data folder.
extern const char* const DataFolderKey;   // "Software\Brellwick\Tuvo\" under HKEY_LOCAL_MACHINE
extern const char* const DataFolderValue; // "path"

// Sets dataPath to the value "path" with a backslash appended; a key without the value gives
// a lone backslash. A missing key (or no registry file at all) leaves dataPath as it was (empty
// at start: the current directory). A value of another type raises "Invalid data type for
// 'path'" before dataPath changes; so does, with ERegistryException naming the file, a registry
// file that is there but cannot be read or is malformed, and a path Windows-1251 cannot carry:
// the programs then load nothing and write nothing, as for a value of the wrong type.
void GetDataPath(std::string& dataPath);
