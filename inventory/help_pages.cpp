// The help tab: topics and their pages from the data folder.
#include "inventory/help_pages.h"
#include "inventory/main_window.h"
#include "inventory/stock_tables.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/text_file.h"

#include <algorithm>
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

const char* const HelpPageCutTextUtf8 =
    "… (страница слишком длинная: здесь показано только её начало)";

std::vector<std::string> HelpPageShown(const std::vector<std::string>& page) {
    std::vector<std::string> shown;
    size_t lines = 0, chars = 0;
    for (const std::string& line : page) {
        std::string out;
        size_t begin = 0;
        // Each part of the line up to a bare LF (kept) or its end is one shown line.
        while (true) {
            if (lines == HelpPageLineLimit || chars >= HelpPageCharLimit) {
                // A line cut at a bare LF shows no empty part before the closing line.
                if (!out.empty() && out.back() == '\n')
                    out.pop_back();
                if (begin > 0)
                    shown.push_back(std::move(out));
                shown.push_back(A(HelpPageCutTextUtf8));
                return shown;
            }
            const size_t lf = line.find('\n', begin);
            const size_t end = lf == std::string::npos ? line.size() : lf;
            const size_t length = end - begin;
            if (length > HelpLineLimit) {
                out.append(line, begin, HelpLineLimit);
                out += MessageCutMark;
            } else {
                out.append(line, begin, length);
            }
            ++lines;
            chars += std::min(length, HelpLineLimit);
            if (lf == std::string::npos)
                break;
            out += '\n';
            begin = lf + 1;
        }
        shown.push_back(std::move(out));
    }
    return shown;
}

void LoadHelpText(const std::string& name) {
    // An unreadable page raises the input/output error to the caller's handler.
    const std::vector<std::string> page = ReadTextFile(DataPath + "txt\\" + name);
    // The lines go into the memo in one piece: one by one, a page of a million lines took half
    // a minute.
    Unit1::base->text->AddLines(HelpPageShown(page));
}
