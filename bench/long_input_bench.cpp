// Long inputs: a message box for an error that carries megabytes of text, the registry value
// `path` of 20 MB, help pages of one 10 MB line or a million short lines, and a stock whose part
// name, description or category name is 10 MB long. Each case was a freeze of seconds to minutes
// before what the controls show was cut (README).
#include "bench/full_stock.h"
#include "common/data_path.h"
#include "inventory/help_pages.h"
#include "support/modal_window.h"
#include "support/settle.h"
#include "toolkit/dialogs.h"
#include "toolkit/exceptions.h"
#include "toolkit/numbers.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {
constexpr size_t kFieldBytes = 10 * 1000 * 1000; // the field of main.dat that does not convert
constexpr size_t kPathBytes = 20 * 1024 * 1024;  // the registry value `path`

// The real Qt message box, closed as soon as its event loop runs (after it has been laid out
// and shown).
void ShowErrorBoxAndClose(const std::exception& e) {
    CloseNextModalWindowOnceShown();
    Application->HandleException(e);
}

void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}
} // namespace

// The error of a quantity field of 10 MB that does not convert, shown by the default handler.
static void BM_ErrorBox_LongConversionError(benchmark::State& state) {
    std::string message;
    try {
        StrToInt(std::string(kFieldBytes, 'x'));
    } catch (const EConvertError& e) {
        message = e.Message;
    }
    for (auto _ : state)
        ShowErrorBoxAndClose(EConvertError(message));
    state.counters["text_bytes"] = double(message.size());
}
BENCHMARK(BM_ErrorBox_LongConversionError)->Unit(benchmark::kMillisecond);

// The text that box shows: the cut alone.
static void BM_MessageBoxText_OneLongLine(benchmark::State& state) {
    const std::string text = "'" + std::string(kFieldBytes, 'x') + "' is not a valid integer value";
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageBoxText(text));
}
BENCHMARK(BM_MessageBoxText_OneLongLine)->Unit(benchmark::kMillisecond);

static void BM_MessageBoxText_MillionLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 1000000; ++i)
        text += "line " + std::to_string(i) + "\r";
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageBoxText(text));
}
BENCHMARK(BM_MessageBoxText_MillionLines)->Unit(benchmark::kMillisecond);

// The registry value `path` of 20 MB: the lookup, and the error of opening main.dat under it.
static void BM_GetDataPath_LongValue(benchmark::State& state) {
    const std::string folder = std::filesystem::temp_directory_path() / "orvalen-bench-registry";
    std::filesystem::create_directories(folder);
    const std::string hive = folder + "/registry.reg";
    WriteRegistryFile(hive, PathValueLine("/tmp/" + std::string(kPathBytes, 'p')));
    const char* before = std::getenv("ORVALEN_REGISTRY");
    const std::string previous = before ? before : "";
    ::setenv("ORVALEN_REGISTRY", hive.c_str(), 1);
    std::string dataPath;
    for (auto _ : state) {
        dataPath.clear();
        GetDataPath(dataPath);
    }
    state.counters["path_bytes"] = double(dataPath.size());
    if (before)
        ::setenv("ORVALEN_REGISTRY", previous.c_str(), 1);
    else
        ::unsetenv("ORVALEN_REGISTRY");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GetDataPath_LongValue)->Unit(benchmark::kMillisecond);

static void BM_ErrorBox_OpenUnderLongPath(benchmark::State& state) {
    const std::string dataPath = "/tmp/" + std::string(kPathBytes, 'p') + "\\";
    std::string message;
    try {
        ReadTextFile(dataPath + "main.dat");
    } catch (const EInOutError& e) {
        message = e.Message;
    }
    for (auto _ : state)
        ShowErrorBoxAndClose(EInOutError(message));
    state.counters["text_bytes"] = double(message.size());
}
BENCHMARK(BM_ErrorBox_OpenUnderLongPath)->Unit(benchmark::kMillisecond);

namespace {
// Chooses the topic "Назначение" (mission.txt) with the help tab shown and lets the memo paint;
// then the group "Общие сведения", which empties the memo again.
void ChooseHelpPage(benchmark::State& state, const std::string& page) {
    StartOnFullStock();
    Tbase* b = Unit1::base;
    const std::string folder = std::filesystem::temp_directory_path() / "orvalen-bench-data";
    std::filesystem::create_directories(folder + "/txt");
    WriteBytes(folder + "/txt/mission.txt", page);
    b->pagecontrol->SetActivePageIndex(4);
    Application->ProcessMessages();
    for (auto _ : state) {
        b->TreeView->SetSelected(1);
        Application->ProcessMessages();
        state.PauseTiming();
        state.counters["memo_lines"] = b->text->LineCount();
        b->TreeView->SetSelected(0);
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    state.counters["page_bytes"] = double(page.size());
    b->pagecontrol->SetActivePageIndex(0);
    Application->ProcessMessages();
}
} // namespace

static void BM_HelpPage_OneLongLine(benchmark::State& state) {
    ChooseHelpPage(state, std::string(kFieldBytes, 'a') + "\r\n");
}
BENCHMARK(BM_HelpPage_OneLongLine)->Unit(benchmark::kMillisecond);

static void BM_HelpPage_MillionLines(benchmark::State& state) {
    std::string page;
    for (int i = 0; i < 1000000; ++i)
        page += "line " + std::to_string(i) + "\r\n";
    ChooseHelpPage(state, page);
}
BENCHMARK(BM_HelpPage_MillionLines)->Unit(benchmark::kMillisecond);

// The largest pages shown without a page cut: lines at the line limit, and the line limit of
// short lines.
static void BM_HelpPage_LongestLinesShownWhole(benchmark::State& state) {
    std::string page;
    for (size_t i = 0; i < HelpPageCharLimit / HelpLineLimit; ++i)
        page += std::string(HelpLineLimit, 'a') + "\r\n";
    ChooseHelpPage(state, page);
}
BENCHMARK(BM_HelpPage_LongestLinesShownWhole)->Unit(benchmark::kMillisecond);

static void BM_HelpPage_MostLinesShownWhole(benchmark::State& state) {
    std::string page;
    for (size_t i = 0; i < HelpPageLineLimit; ++i)
        page += A("строка справки номер ") + std::to_string(i) + "\r\n";
    ChooseHelpPage(state, page);
}
BENCHMARK(BM_HelpPage_MostLinesShownWhole)->Unit(benchmark::kMillisecond);

// A page of the usual size (the sample's longest is 4.5 KB).
static void BM_HelpPage_Usual(benchmark::State& state) {
    std::string page;
    for (int i = 0; i < 20; ++i)
        page += A("Обычная строка справки о работе с базой деталей, около двухсот знаков, "
                  "как в страницах из поставки программы; ") +
                "\r\n";
    ChooseHelpPage(state, page);
}
BENCHMARK(BM_HelpPage_Usual)->Unit(benchmark::kMillisecond);

namespace {
enum LongField { kLongName, kLongDescription, kLongCategoryName };

// A data folder whose first record holds a 10 MB name or description, or whose first category
// line (the record's category, and the one the picker shows at start) is 10 MB long, beside a few
// ordinary records; the registry points at it.
std::string WriteLongTextFolder(LongField field) {
    const std::string folder = std::filesystem::temp_directory_path() / "orvalen-bench-long";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string longText(kFieldBytes, A("ы")[0]);
    std::vector<std::string> stock = {"0\x01" + (field == kLongName ? longText : A("Д9Б")) +
                                      "\x01" + "5\x01" +
                                      (field == kLongDescription ? longText : A("германиевый"))};
    for (const std::string& line : FullStockLines(40))
        stock.push_back(line);
    WriteTextFile(folder + "/main.dat", stock);
    std::vector<std::string> names, vocabulary;
    for (int i = 0; i < 12; ++i) {
        names.push_back(i == 0 && field == kLongCategoryName ? longText
                                                             : A("Раздел ") + std::to_string(i));
        vocabulary.push_back(i == 11 ? "" : A("М") + std::to_string(i));
    }
    WriteTextFile(folder + "/components.lst", names);
    WriteTextFile(folder + "/strings.dat", vocabulary);
    WriteRegistryFile(folder + "/registry.reg", PathValueLine(folder));
    ::setenv("ORVALEN_REGISTRY", (folder + "/registry.reg").c_str(), 1);
    return folder;
}

// The program's start on that folder: the windows created, the main window shown and painted.
void StartAndPaint() {
    ResetMainWindowState();
    CreateDatabaseWindows(*Application);
    Unit1::base->Show();
    Settle();
}

const char* const kLongFieldNames[] = {"name", "description", "category_name"};

// Each iteration starts the program afresh on the folder of the benchmark's argument and times
// the start when `timeStart` is set, then `then` (what follows the start).
template <class Fn> void OnLongTextStock(benchmark::State& state, bool timeStart, Fn then) {
    CloseWindowsOfOtherStock();
    const std::string folder = WriteLongTextFolder(LongField(state.range(0)));
    for (auto _ : state) {
        if (!timeStart)
            state.PauseTiming();
        StartAndPaint();
        if (!timeStart)
            state.ResumeTiming();
        then();
        state.PauseTiming();
        Application->ReleaseForms();
        state.ResumeTiming();
    }
    state.SetLabel(kLongFieldNames[state.range(0)]);
    std::filesystem::remove_all(folder);
}
} // namespace

// From the start of the program to the first paint of its main window.
static void BM_FirstPaint_LongText(benchmark::State& state) {
    OnLongTextStock(state, true, [] {});
}
BENCHMARK(BM_FirstPaint_LongText)
    ->ArgName("field")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The long record's row selected (its texts copied into the edit tab and looked up in the
// reference book), then the edit tab shown and painted.
static void BM_SelectRowIntoEditTab_LongText(benchmark::State& state) {
    OnLongTextStock(state, false, [] {
        Tbase* b = Unit1::base;
        b->list->SetItemIndex(0);
        b->list->Flush();
        b->listMouseUp(b->list, TMouseButton::Left, {}, 0, 0);
        b->pagecontrol->SetActivePageIndex(1);
        Settle();
    });
}
BENCHMARK(BM_SelectRowIntoEditTab_LongText)
    ->ArgName("field")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
