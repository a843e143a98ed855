#include "editor/unit1.h"
#include "common/data_files.h"
#include "common/data_path.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/stdctrls.h"
#include "toolkit/text_file.h"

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
    bool open = false;

    void Open(const std::string& name) {
        Close();
        lines = ReadTextFile(name);
        open = true;
    }
    bool Eof() const { return next >= lines.size(); }
    std::string ReadLine() { return Eof() ? std::string() : lines[next++]; }
    void Close() {
        lines.clear();
        next = 0;
        open = false;
    }
};

TypeFile ComponentsFile, StringsFile;

bool OpenOne(TypeFile& file, const char* name) {
    try {
        file.Open(DataPath + name);
        return true;
    } catch (const EInOutError&) {
        ShowMessage(A("Невозможно открыть файл: ") + name);
        return false;
    }
}
} // namespace

Tmain::Tmain() : TForm("EditorMain") {
    types = Find<TListView>("types");
    editname = Find<TEdit>("editname");
    editstring = Find<TEdit>("editstring");
    Label3 = Find<TLabel>("Label3");
    Changeitem = Find<TButton>("Changeitem");
    add = Find<TButton>("add");
    saveit = Find<TButton>("saveit");
    about = Find<TButton>("about");
    Memo1 = Find<TMemo>("Memo1");
    Memo2 = Find<TMemo>("Memo2");

    OnCreate = [this](TObject* s) { FormCreate(s); };
    types->OnClick = [this](TObject* s) { typesClick(s); };
    types->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { typesKeyUp(s, k, sh); };
    Changeitem->OnClick = [this](TObject* s) { ChangeitemClick(s); };
    add->OnClick = [this](TObject* s) { addClick(s); };
    saveit->OnClick = [this](TObject* s) { saveitClick(s); };
    about->OnClick = [this](TObject* s) { aboutClick(s); };
}

void Tmain::FormCreate(TObject*) {
    GetDataPath(DataPath);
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
    TextFileContent names{DataPath + CategoryFileName, {}};
    TextFileContent marks{DataPath + VocabularyFileName, {}};
    for (int32_t i = 0; i < TypeCount; ++i) {
        const TListRow& row = main->types->Row(i);
        names.lines.push_back(row.caption);
        marks.lines.push_back(row.subItems.empty() ? std::string() : row.subItems[0]);
    }
    // Both files are replaced together or not at all: a failed save keeps what was saved before.
    WriteTextFiles({names, marks});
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
