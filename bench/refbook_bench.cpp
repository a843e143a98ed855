// One click of the reference window's find, which runs at every paint: the three table scans
// and the drawing of the rows found, on a hidden window as during the inventory's hand-offs.
#include "refbook/picture_window.h"
#include "refbook/reference_book.h"
#include "refbook/reference_window.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/stdctrls.h"

#include <benchmark/benchmark.h>

namespace {
struct RefWindows {
    RefWindows() {
        CreateReferenceWindows(
            *Application); // the reference window shows itself, filling its lists
        params::main->Hide();
        imagery::Images->Hide();
    }
    ~RefWindows() { Application->ReleaseForms(); }
};

void BM_RefbookFind(benchmark::State& state, const char* query) {
    RefWindows windows;
    params::main->Edit1->SetText(A(query));
    for (auto _ : state)
        params::main->find->Click();
    benchmark::DoNotOptimize(params::main->Width());
}
} // namespace

// Hits early in table 1 and table 2.
BENCHMARK_CAPTURE(BM_RefbookFind, start_text, "Д9Б")->Unit(benchmark::kMicrosecond);
// Late in table 1, table 2 misses: all three tables scanned, 4 + 12 columns drawn.
BENCHMARK_CAPTURE(BM_RefbookFind, zener, "КС191Ж")->Unit(benchmark::kMicrosecond);
// No key holds it: three whole scans and the message.
BENCHMARK_CAPTURE(BM_RefbookFind, no_hit, "нет такого")->Unit(benchmark::kMicrosecond);
