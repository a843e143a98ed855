#pragma once
// The category editor's window: the category names and their letter marks as one table,
// changed and appended in memory and written back to the two category files on request.
#include "layouts/EditorMain_layout.h"
#include "toolkit/forms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Unit1 {

// The controls are the fields of EditorMainLayout, generated from EditorMain.layout.
class Tmain : public TForm, public EditorMainLayout {
public:
    Tmain();

    // Event handlers (editor_window.cpp)
    void FormCreate(TObject* Sender);
    void typesClick(TObject* Sender);
    void typesKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void ChangeitemClick(TObject* Sender);
    void addClick(TObject* Sender);
    void saveitClick(TObject* Sender);
    void aboutClick(TObject* Sender);
};

extern Tmain* main;

// The data folder, ending in a backslash, or empty (names are then relative).
extern std::string DataPath;
// Rows of `types`; the rows 0 .. TypeCount - 1 are what a save writes.
extern int32_t TypeCount;

// Resets the module state to what it is before the window is created (tests and the screenshots
// start each window from it).
void ResetEditorState();

// Reads both category files; true when components.lst could be opened. Each file that cannot
// be opened is announced; nothing is created. A file that is there but cannot be read (no
// access, no regular file) is remembered: no save replaces it in this run.
bool OpenTypeFiles();
// Fills `types` from the two files, line i of each making row i.
void LoadTypes();
// Copies the selected row, if any, into the two edit boxes.
void ShowSelectedType();
// A name or marks text is taken when it is not empty and does not end in a blank.
bool IsValidField(const std::string& text);
// Writes both files from the table; on failure neither file changes and the error is raised.
// Refused (an Exception) with UnknownDataFolderSaveText when the registry lookup at start
// failed, so that nothing is written into another folder, and with UnreadFilesSaveText when a
// file could not be read at start.
void SaveTypes();
// The refusal of a save, naming the files (full names) that could not be read at start.
std::string UnreadFilesSaveText(const std::vector<std::string>& fileNames);
// The refusal of a save after a failed registry lookup.
std::string UnknownDataFolderSaveText();

} // namespace Unit1
