// Selection, list filling and typing a name on a full stock of 65535 records.
#include "bench/full_stock.h"

#include <benchmark/benchmark.h>

static void BM_SelectRecords_NoCriterion(benchmark::State& state) {
    StartOnFullStock();
    for (auto _ : state) {
        SelectRecords(-1, "", 0, "");
        benchmark::DoNotOptimize(HitCount);
    }
}
BENCHMARK(BM_SelectRecords_NoCriterion)->Unit(benchmark::kMillisecond);

static void BM_SelectRecords_NameSubstring(benchmark::State& state) {
    StartOnFullStock();
    Unit1::base->exactsearch->SetChecked(false);
    const std::string part = A("К");
    for (auto _ : state) {
        SelectRecords(-1, part, 0, "");
        benchmark::DoNotOptimize(HitCount);
    }
}
BENCHMARK(BM_SelectRecords_NameSubstring)->Unit(benchmark::kMillisecond);

// The list filled with every record, and the change reaching the screen.
static void BM_ShowSelection_FullList(benchmark::State& state) {
    StartOnFullStock();
    SelectRecords(-1, "", 0, "");
    for (auto _ : state) {
        ShowSelection();
        Unit1::base->list->Flush();
    }
    state.counters["rows"] = Unit1::base->list->Count();
}
BENCHMARK(BM_ShowSelection_FullList)->Unit(benchmark::kMillisecond);

static void BM_NameKeyUp_SameCategory(benchmark::State& state) {
    StartOnFullStock();
    Tbase* b = Unit1::base;
    b->name->SetText(A("4,7К"));
    uint16_t key = 'K';
    b->nameKeyUp(b->name, key, {}); // the guess is now the chosen category
    for (auto _ : state)
        b->nameKeyUp(b->name, key, {});
}
BENCHMARK(BM_NameKeyUp_SameCategory)->Unit(benchmark::kMicrosecond);

// A key release whose guess changes the category: a full selection and list fill.
static void BM_NameKeyUp_CategoryChanges(benchmark::State& state) {
    StartOnFullStock();
    Tbase* b = Unit1::base;
    uint16_t key = 'K';
    bool resistor = false;
    for (auto _ : state) {
        resistor = !resistor;
        b->name->SetText(A(resistor ? "4,7К" : "КТ315"));
        b->nameKeyUp(b->name, key, {});
        b->list->Flush();
    }
}
BENCHMARK(BM_NameKeyUp_CategoryChanges)->Unit(benchmark::kMillisecond);
