// One call of the value notation: what a key release in a name field and a sort comparison cost.
#include "inventory/stock_tables.h"
#include "inventory/value_notation.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        A("4,7К"), A("10K"),    A("1,5M"),    A("470е"), A("0,33мкф"), A("2200пф"),
        A("47нФ"), A("КТ315Б"), A("К561ЛА7"), A("Д9Б"),  A("100"),     A("КМ4,7мкФ")};
    return names;
}

void BM_MarkingValue(benchmark::State& state) {
    SetDecimalSeparator(',');
    const auto& names = Names();
    std::vector<int> categories;
    for (const auto& name : names)
        categories.push_back(name.find(A("ф")) != std::string::npos ? 4 : 1);
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % names.size();
        benchmark::DoNotOptimize(MarkingValue(categories[k], names[k]));
    }
}
BENCHMARK(BM_MarkingValue);

void BM_ValueToMarking(benchmark::State& state) {
    SetDecimalSeparator(',');
    const double values[] = {4700, 1e-7, 2.2e-9, 470, 1.5e6, 0.01, 3.3e-11};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ValueToMarking(values[i++ % 7]));
}
BENCHMARK(BM_ValueToMarking);

// The guess over a vocabulary of the given number of lines (the sample's 7, or the full 100).
void BM_DetectCategory(benchmark::State& state) {
    ResetStockTables();
    const std::vector<std::string> lines = {
        "", A("К М Е "), A("КТ КП "), A("Д КД "), A("пф нф мкф "), "", A("К561 ")};
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        Vocabulary[size_t(i)] =
            i < int(lines.size()) ? lines[size_t(i)] : A("ЛА ИЕ ТМ ИР ") + std::to_string(i) + " ";
    VocabularyCount = uint16_t(count);
    DefaultVocabularyLine = 6;
    const auto& names = Names();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(DetectCategory(names[i++ % names.size()]));
    ResetStockTables();
}
BENCHMARK(BM_DetectCategory)->Arg(7)->Arg(100);
} // namespace
