// Loading and saving a full stock: 65535 records of main.dat in a temporary data folder (saved
// by rename, and in place where main.dat has a second link); saving a stock of one record with a
// field of several megabytes.
#include "common/data_files.h"
#include "inventory/stock_store.h"
#include "inventory/stock_tables.h"
#include "toolkit/encoding.h"
#include "toolkit/numbers.h"
#include "toolkit/text_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace {
// An empty folder under /tmp, removed with what is in it afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/orvalen-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string DataFolder() const { return path_ + "/"; }

private:
    std::string path_;
};

// A data folder under /tmp holding a generated full stock and the two category files.
class StockFolder {
public:
    StockFolder() {
        char pattern[] = "/tmp/orvalen-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
        WriteTextFile(path_ + "/" + StockFileName, GenerateStock());
        WriteTextFile(path_ + "/" + VocabularyFileName,
                      {"", A("К М Е"), A("мкф пф нф"), A("КТ КП"), A("Д КД")});
        WriteTextFile(path_ + "/" + CategoryFileName,
                      {A("Все детали"), A("Прочее"), A("Резисторы"), A("Конденсаторы"),
                       A("Транзисторы"), A("Диоды")});
    }
    ~StockFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string DataFolder() const { return path_ + "/"; }
    uintmax_t StockBytes() const { return std::filesystem::file_size(path_ + "/" + StockFileName); }

private:
    static std::vector<std::string> GenerateStock() {
        const std::vector<std::string> resistorMarks = {A("К"), A("М"), A("Е")};
        const std::vector<std::string> capacitorMarks = {A("мкф"), A("пф"), A("нф")};
        const std::vector<std::string> semis = {A("КТ315Б"), A("КТ361Г"), A("КП303Е"),
                                                A("Д9Б"),    A("КД522Б"), A("1N4148"),
                                                A("BC547C"), A("КТ819ГМ")};
        const std::vector<std::string> descriptions = {A("0,25 Вт, выводной"),
                                                       A("SMD 0805"),
                                                       A("керамика, 50 В"),
                                                       A("электролит, 25 В"),
                                                       A("в корпусе КТ-26"),
                                                       A("с платы старого телевизора"),
                                                       " ",
                                                       A("ящик 3, ячейка 12")};
        std::mt19937 rng(1);
        auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
        std::vector<std::string> lines;
        lines.reserve(MaxPartCount);
        for (uint32_t i = 0; i < MaxPartCount; ++i) {
            uint32_t category = 1 + rng() % 5;
            std::string name;
            switch (category) {
            case 2:
                name = IntToStr(1 + rng() % 999) + pick(resistorMarks) + IntToStr(rng() % 10);
                break;
            case 3:
                name = IntToStr(1 + rng() % 470) + pick(capacitorMarks);
                break;
            default:
                name = pick(semis) + "-" + IntToStr(i);
            }
            std::string line = IntToStr(category);
            line += FieldSeparator;
            line += name;
            line += FieldSeparator;
            line += IntToStr(rng() % 200);
            line += FieldSeparator;
            line += pick(descriptions);
            lines.push_back(std::move(line));
        }
        return lines;
    }
    std::string path_;
};

StockFolder& Folder() {
    static StockFolder folder;
    return folder;
}

void BM_LoadDatabase(benchmark::State& state) {
    // The store alone: filling the parts list is measured by the window benchmarks.
    SetStockView(nullptr);
    const std::string dataPath = Folder().DataFolder();
    for (auto _ : state) {
        ResetStockTables();
        DataPath = dataPath;
        LoadDatabase();
        benchmark::DoNotOptimize(PartCount);
    }
    if (PartCount != MaxPartCount)
        state.SkipWithError("not every record was loaded");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Folder().StockBytes()));
    state.counters["records"] = PartCount;
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);

void BM_SaveDatabase(benchmark::State& state) {
    SetStockView(nullptr);
    ResetStockTables();
    DataPath = Folder().DataFolder();
    LoadDatabase();
    for (auto _ : state)
        SaveDatabase();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Folder().StockBytes()));
    state.counters["records"] = PartCount;
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond);

// The same save of a main.dat with a second hard link, which a rename would break: the new text
// is written beside it and named as a write in place, the room reserved, the text copied into
// the file and the copy removed (real time: the fsyncs of both files and of the folder are
// waited for).
void BM_SaveDatabase_InPlace(benchmark::State& state) {
    SetStockView(nullptr);
    ResetStockTables();
    static StockFolder linked;
    DataPath = linked.DataFolder();
    LoadDatabase();
    const std::string other = linked.DataFolder() + "main.link";
    std::filesystem::remove(other);
    std::filesystem::create_hard_link(linked.DataFolder() + StockFileName, other);
    for (auto _ : state)
        SaveDatabase();
    if (std::filesystem::hard_link_count(other) != 2)
        state.SkipWithError("the save broke the link");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(linked.StockBytes()));
    state.counters["records"] = PartCount;
}
BENCHMARK(BM_SaveDatabase_InPlace)->UseRealTime()->Unit(benchmark::kMillisecond);

// A stock of one record with one long field: range 0 picks it (0 the name, 1 the description),
// range 1 is its size in MiB, the other field holds a few bytes. The save must take time in
// proportion to the bytes it writes (real time: the fsync is part of what the user waits for).
void BM_SaveDatabase_LargeField(benchmark::State& state) {
    SetStockView(nullptr);
    ResetStockTables();
    ScratchFolder folder;
    DataPath = folder.DataFolder();
    const bool inDescription = state.range(0) == 1;
    const size_t bytes = size_t(state.range(1)) << 20;
    PartCount = 1;
    PartCategory[1] = 2;
    PartName[1] = inDescription ? A("4,7К") : std::string(bytes, 'N');
    PartQuantity[1] = 5;
    PartDescription[1] = inDescription ? std::string(bytes, 'd') : A("МЛТ-0,25");
    for (auto _ : state)
        SaveDatabase();
    const auto written = std::filesystem::file_size(folder.DataFolder() + StockFileName);
    if (written < bytes)
        state.SkipWithError("the field was not written");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(written));
    ResetStockTables();
}
BENCHMARK(BM_SaveDatabase_LargeField)
    ->ArgNames({"description", "MiB"})
    ->ArgsProduct({{0, 1}, {1, 10, 40}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
