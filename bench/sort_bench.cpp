// Sorting the parts list: the literal bubble passes against the fast sort on the same rows,
// and the fast sort on a full list for every column.
#include "inventory/part_sort.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {
std::string ResistorName(std::mt19937& rng) {
    static const std::vector<std::string> marks = {A("К"), A("М"), A("е"), A("к"), A("K")};
    std::string name = std::to_string(1 + rng() % 999);
    if (rng() % 3 == 0)
        name += "," + std::to_string(rng() % 10);
    return name + marks[rng() % marks.size()];
}

std::string AnyName(std::mt19937& rng, int category) {
    static const std::vector<std::string> capacitorMarks = {A("мкф"), A("пф"), A("нф")};
    static const std::vector<std::string> semis = {A("КТ315Б"), A("КТ361Г"), A("КП303Е"),
                                                   A("Д9Б"),    A("КД522Б"), A("1N4148")};
    if (category >= 1 && category <= 3)
        return ResistorName(rng);
    if (category >= 4 && category <= 7)
        return std::to_string(1 + rng() % 999) + capacitorMarks[rng() % capacitorMarks.size()];
    return semis[rng() % semis.size()] + std::to_string(rng() % 100);
}

std::vector<PartRow> Rows(size_t n, bool mixed) {
    std::mt19937 rng(7);
    std::vector<PartRow> rows(n);
    for (auto& r : rows) {
        r.imageIndex = mixed ? int(rng() % 10) : 1;
        r.name = AnyName(rng, r.imageIndex);
        r.quantity = std::to_string(1 + rng() % 500);
        r.description = A("ящик ") + std::to_string(rng() % 40);
    }
    return rows;
}

template <void (*Sort)(std::vector<PartRow>&, int)>
void RunSort(benchmark::State& state, const std::vector<PartRow>& input, int column) {
    SetDecimalSeparator(',');
    std::vector<PartRow> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows = input; // the copy and the release of the last order stay out of the timing
        state.ResumeTiming();
        Sort(rows, column);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

// One resistor category by name: every comparison of the passes parses both names.
void BM_SortLiteralResistorNames(benchmark::State& state) {
    RunSort<SortRowsLiteral>(state, Rows(size_t(state.range(0)), false), 1);
}
BENCHMARK(BM_SortLiteralResistorNames)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_SortRowsResistorNames(benchmark::State& state) {
    RunSort<SortRows>(state, Rows(size_t(state.range(0)), false), 1);
}
BENCHMARK(BM_SortRowsResistorNames)->Arg(4096)->Arg(65535)->Unit(benchmark::kMillisecond);

// A full list of one resistor category, by each column.
void BM_SortRowsFullList(benchmark::State& state) {
    RunSort<SortRows>(state, Rows(65535, false), int(state.range(0)));
}
BENCHMARK(BM_SortRowsFullList)->ArgName("column")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// All categories by name: the comparison is no true order, so the passes run on cached keys.
void BM_SortRowsMixedNames(benchmark::State& state) {
    RunSort<SortRows>(state, Rows(size_t(state.range(0)), true), 1);
}
BENCHMARK(BM_SortRowsMixedNames)->Arg(4096)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_SortRowsMixedOtherColumns(benchmark::State& state) {
    RunSort<SortRows>(state, Rows(65535, true), int(state.range(0)));
}
BENCHMARK(BM_SortRowsMixedOtherColumns)
    ->ArgName("column")
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
} // namespace
