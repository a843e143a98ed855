// The help tab: topics and their pages from the data folder.
#include "inventory/help_pages.h"
#include "inventory/stock_tables.h"
#include "inventory/unit1.h"
#include "toolkit/text_file.h"

#include <array>

namespace {
// The page of each node of the tree, by absolute index; the two groups have none.
constexpr std::array<const char*, 16> kHelpFiles = {
    nullptr,          "mission.txt", "functions.txt", "history.txt",  nullptr,        "adding.txt",
    "deleting.txt",   "shift.txt",   "search.txt",    "bin.txt",      "settings.txt", "newtype.txt",
    "vocabulary.txt", "mybase.txt",  "saving.txt",    "reference.txt"};
} // namespace

void Tbase::TreeViewChange(TObject*) {
    // Cleared first, so a page that cannot be read leaves the memo empty.
    text->Clear();
    const int node = TreeView->Selected();
    if (node < 0 || node >= int(kHelpFiles.size()) || !kHelpFiles[size_t(node)])
        return;
    LoadHelpText(kHelpFiles[size_t(node)]);
}

void LoadHelpText(const std::string& name) {
    // An unreadable page raises the input/output error to the caller's handler.
    const std::vector<std::string> page = ReadTextFile(DataPath + "txt\\" + name);
    for (const std::string& line : page)
        Unit1::base->text->AddLine(line);
}
