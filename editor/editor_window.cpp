#include "editor/editor_window.h"
#include "common/data_files.h"
#include "common/data_path.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_names.h"
#include "toolkit/stdctrls.h"
#include "toolkit/text_file.h"

#include <functional>
#include <utility>
#include <vector>

namespace Unit1 {

Tmain* main = nullptr;
std::string DataPath;
int32_t TypeCount = 0;

namespace {
// One category file as read for loading: its lines, taken one by one while it is open.
struct TypeFile {
    std::vector<std::string> lines;
    size_t next = 0;

    void Open(const std::string& name) {
        Close();
        lines = ReadTextFile(name);
    }
    bool Eof() const { return next >= lines.size(); }
    std::string ReadLine() { return Eof() ? std::string() : lines[next++]; }
    void Close() {
        lines.clear();
        next = 0;
    }
};

TypeFile ComponentsFile, StringsFile;

// The files (full names) that were there at start but could not be read. The table does not
// hold what they hold, so a save would put the table's rows (or empty marks) in its place: a
// save is refused for as long as the window runs.
std::vector<std::string> UnreadFiles;

// False until the registry lookup of this run has named the data folder. A lookup that failed
// leaves DataPath empty, which would put a save into the current directory.
bool DataFolderKnown = false;

bool OpenOne(TypeFile& file, const char* name) {
    try {
        file.Open(DataPath + name);
        return true;
    } catch (const EUnfinishedSave& e) {
        // The file may be cut short: the message says where its complete new text is.
        ShowMessage(A("Невозможно открыть файл: ") + name + "\r\n" + e.Message);
        UnreadFiles.push_back(DataPath + name);
        return false;
    } catch (const EInOutError&) {
        ShowMessage(A("Невозможно открыть файл: ") + name);
        // A file that did not exist is made by the save; one that did is never replaced.
        if (!NothingNamed(DataPath + name))
            UnreadFiles.push_back(DataPath + name);
        return false;
    }
}
} // namespace

void ResetEditorState() {
    DataPath.clear();
    TypeCount = 0;
    ComponentsFile.Close();
    StringsFile.Close();
    UnreadFiles.clear();
    DataFolderKnown = false;
}

std::string UnreadFilesSaveText(const std::vector<std::string>& fileNames) {
    std::string names;
    for (size_t i = 0; i < fileNames.size(); ++i)
        names += (i == 0                      ? ""
                  : i + 1 == fileNames.size() ? A(" и ")
                                              : ", ") +
                 DisplayName(fileNames[i]);
    const bool one = fileNames.size() == 1;
    return A(one ? "Файл " : "Файлы ") + names +
           A(one ? " не удалось прочитать при запуске редактора, и его содержимого нет в таблице."
                 : " не удалось прочитать при запуске редактора, и их содержимого нет в таблице.") +
           A(" Сохранение отменено, чтобы не потерять данные: ни один файл не изменён.");
}

std::string UnknownDataFolderSaveText() {
    return A("Папку с данными не удалось найти по реестру при запуске редактора. Сохранение "
             "отменено, чтобы не записать файлы в другую папку: ни один файл не изменён.");
}

Tmain::Tmain() : TForm(LayoutName) {
    FindControls(*this);

    OnCreate = std::bind_front(&Tmain::FormCreate, this);
    types->OnClick = std::bind_front(&Tmain::typesClick, this);
    types->OnKeyUp = std::bind_front(&Tmain::typesKeyUp, this);
    Changeitem->OnClick = std::bind_front(&Tmain::ChangeitemClick, this);
    add->OnClick = std::bind_front(&Tmain::addClick, this);
    saveit->OnClick = std::bind_front(&Tmain::saveitClick, this);
    about->OnClick = std::bind_front(&Tmain::aboutClick, this);
}

void Tmain::FormCreate(TObject*) {
    DataFolderKnown = false;
    GetDataPath(DataPath);
    DataFolderKnown = true;
    LoadTypes();
}

bool OpenTypeFiles() {
    bool result = OpenOne(ComponentsFile, CategoryFileName);
    // strings.dat is tried (and announced) even when components.lst is missing.
    OpenOne(StringsFile, VocabularyFileName);
    return result;
}

void LoadTypes() {
    TypeCount = 0;
    if (!OpenTypeFiles()) {
        StringsFile.Close();
        return;
    }
    while (!ComponentsFile.Eof()) {
        ++TypeCount;
        TListRow row;
        row.caption = ComponentsFile.ReadLine();
        // A missing or short strings.dat gives empty marks.
        row.subItems = {StringsFile.ReadLine()};
        main->types->Add(std::move(row));
    }
    ComponentsFile.Close();
    StringsFile.Close();
    ShowSelectedType();
}

void ShowSelectedType() {
    int i = main->types->ItemIndex();
    if (i < 0)
        return;
    const TListRow& row = main->types->Row(i);
    main->editname->SetText(row.caption);
    main->editstring->SetText(row.subItems.empty() ? std::string() : row.subItems[0]);
}

bool IsValidField(const std::string& text) {
    return !text.empty() && text.back() != ' ';
}

void SaveTypes() {
    if (!DataFolderKnown)
        throw Exception(UnknownDataFolderSaveText());
    if (!UnreadFiles.empty())
        throw Exception(UnreadFilesSaveText(UnreadFiles));
    TextFileContent names{DataPath + CategoryFileName, {}};
    TextFileContent marks{DataPath + VocabularyFileName, {}};
    for (int32_t i = 0; i < TypeCount; ++i) {
        const TListRow& row = main->types->Row(i);
        names.lines.push_back(row.caption);
        marks.lines.push_back(row.subItems.empty() ? std::string() : row.subItems[0]);
    }
    // Written together: a save that fails before either file is touched keeps both as they were;
    // one that fails later says which file holds its new text and where the rest of it is.
    WriteTextFiles({std::move(names), std::move(marks)});
}

void Tmain::typesClick(TObject*) {
    ShowSelectedType();
}

void Tmain::typesKeyUp(TObject*, uint16_t&, TShiftState) {
    ShowSelectedType();
}

void Tmain::ChangeitemClick(TObject*) {
    if (!IsValidField(editname->Text()) || !IsValidField(editstring->Text()))
        return;
    int i = types->ItemIndex();
    if (i < 0)
        return;
    TListRow& row = types->MutableRow(i);
    row.caption = editname->Text();
    row.subItems = {editstring->Text()};
}

void Tmain::addClick(TObject*) {
    if (!IsValidField(editname->Text()) || !IsValidField(editstring->Text()))
        return;
    types->Add(TListRow{-1, editname->Text(), {editstring->Text()}});
    ++TypeCount;
}

void Tmain::saveitClick(TObject*) {
    SaveTypes();
}

void Tmain::aboutClick(TObject*) {
    // Two lines joined by a lone CR, as the message box expects them.
    std::string text = A("\"Редактор компонентов\" - дополнение к программе \"Орвален\",") + "\r" +
                       A(" предназначена для редактирорования раздела \"Компоненты\"");
    MessageBox(text, A("О программе"), MessageButtons::OK, MessageIcon::Information);
}

} // namespace Unit1
