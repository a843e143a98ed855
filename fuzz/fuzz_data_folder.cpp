// Loading a data folder made of arbitrary main.dat, strings.dat and components.lst bytes (the
// input's three parts, split at "=====" lines): nothing crashes, the vocabulary stays within its
// table, and a stock that loaded is saved and loaded again to the same records.
#include "fuzz/fuzz_support.h"
#include "inventory/stock_store.h"
#include "inventory/stock_tables.h"
#include "support/scripted_dialogs.h"
#include "toolkit/dialogs.h"
#include "toolkit/exceptions.h"
#include "toolkit/text_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::vector<TPartRecord> Records() {
    return LiveRecords();
}

ScriptedDialogs& Messages() {
    static const auto dialogs = [] {
        auto d = std::make_shared<ScriptedDialogs>();
        SetDialogService(d);
        return d;
    }();
    return *dialogs;
}

// The tables as ResetStockTables leaves them. A run touches only records 1..PartCount (a record
// that fails to parse is counted first), so only those go back; clearing all 65536 slots each
// time would cost the fuzzer most of its speed.
void FreshTables() {
    static const bool once = (ResetStockTables(), true);
    (void)once;
    ResetStockTablesUpTo(PartCount);
    DataPath = ScratchFolder() + "/";
    Messages().messages.clear();
}

void CheckVocabulary() {
    Check(VocabularyCount <= VocabularySlots, "more vocabulary lines than slots");
    Check(DefaultVocabularyLine >= 0 && DefaultVocabularyLine <= VocabularyCount,
          "the default vocabulary line lies outside the lines read");
    for (uint32_t i = 0; i < VocabularyCount; ++i)
        Check(Vocabulary[i].empty() || Vocabulary[i].back() == ' ',
              "a vocabulary line does not end in a blank");
    if (DefaultVocabularyLine > 0)
        Check(Vocabulary[size_t(DefaultVocabularyLine - 1)].empty(),
              "the default vocabulary line is not empty");
}

bool Load() {
    try {
        LoadDatabase();
        return true;
    } catch (const Exception&) {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string& folder = ScratchFolder();
    static constexpr std::string_view kCut = "=====";
    static const char* const kFiles[] = {"main.dat", "strings.dat", "components.lst"};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = i < 2 ? input.find(kCut, pos) : input.npos;
        if (end == input.npos)
            end = input.size();
        WriteWhole(folder + "/" + kFiles[i], std::string(input.substr(pos, end - pos)));
        pos = end < input.size() ? end + kCut.size() : input.size();
    }

    SetStockView(nullptr);
    FreshTables();
    const bool loaded = Load();
    Check(Messages().messages.empty(), "a message although every file is there");
    Check(PartCount <= MaxPartCount, "more records than the tables hold");
    CheckVocabulary();
    if (loaded)
        Check(StockLoaded, "a complete load did not mark the stock loaded");
    if (!StockLoaded)
        return 0;

    uint64_t total = 0;
    for (uint32_t i = 1; i <= PartCount; ++i)
        total += PartQuantity[i];
    Check(total == TotalParts, "TotalParts is not the sum of the quantities");

    const std::vector<TPartRecord> records = Records();
    const auto vocabulary = Vocabulary;
    const uint16_t vocabularyCount = VocabularyCount;
    SaveDatabase();
    const std::string saved = ReadWhole(folder + "/main.dat");
    Check(SplitTextLines(saved).size() == records.size(), "the save wrote another number of lines");

    FreshTables();
    Check(Load(), "the saved stock does not load");
    Check(StockLoaded, "the saved stock does not load completely");
    Check(Records() == records, "the saved stock loads to other records");
    Check(VocabularyCount == vocabularyCount && Vocabulary == vocabulary,
          "the same strings.dat loads to another vocabulary");

    SaveDatabase();
    Check(ReadWhole(folder + "/main.dat") == saved, "saving the reloaded stock writes other bytes");
    Check(FolderEntries(folder).size() == 3, "a save left a file beside the data files");
    return 0;
}
