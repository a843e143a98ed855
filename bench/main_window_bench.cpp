// Selection, list filling and typing a name on a full stock of 65535 records.
#include "bench/full_stock.h"
#include "inventory/bin.h"
#include "inventory/category_display.h"
#include "inventory/search_tab.h"
#include "inventory/selection.h"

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

// The bin match: 20 wanted parts matched against the full stock, the parts list refilled.
static void BM_FindBinParts(benchmark::State& state) {
    StartOnFullStock();
    Tbase* b = Unit1::base;
    b->listtofind->Clear();
    const char* wanted[] = {"1К", "4,7К", "10К", "КТ315Б1", "Д9Б2"};
    for (int i = 0; i < 20; ++i)
        AddBinRow("ready", uint8_t(i % 12), A(wanted[i % 5]), "10", "", 0, "");
    b->exactfind->SetChecked(false);
    for (auto _ : state) {
        FindBinParts();
        b->list->Flush();
    }
    state.counters["rows"] = b->list->Count();
}
BENCHMARK(BM_FindBinParts)->Unit(benchmark::kMillisecond);

// A header click on the whole list: rows out of the list, sorted, handed back in one change.
static void BM_SortPartsList_FullListByName(benchmark::State& state) {
    StartOnFullStock();
    Tbase* b = Unit1::base;
    b->ComboBox->SetItemIndex(1);
    ShowCategory(); // one resistor category: the value order is a true order
    for (auto _ : state) {
        state.PauseTiming();
        ShowCategory();
        state.ResumeTiming();
        SortPartsList(1);
        b->list->Flush();
    }
    state.counters["rows"] = b->list->Count();
}
BENCHMARK(BM_SortPartsList_FullListByName)->Unit(benchmark::kMillisecond);
