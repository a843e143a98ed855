#pragma once
// The writer behind WriteTextFile and WriteTextFiles, and what the reader must know of it: the
// copy that a write in place leaves when it does not finish.
#include "toolkit/text_file.h"

#include <string>
#include <sys/stat.h>
#include <vector>

struct SaveJob {
    const std::string& name; // program file name
    TextFileFill fill;
};
void SaveFiles(const std::vector<SaveJob>& jobs);

// The complete new text that a write in place of `target` (a native name, every link followed;
// `st` describes the file) left when it did not finish, or "" when there is none.
std::string UnfinishedSaveCopy(const std::string& target, const struct stat& st);
