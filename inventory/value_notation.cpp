#include "inventory/value_notation.h"
#include "inventory/stock_tables.h"
#include "toolkit/encoding.h"
#include "toolkit/float_text.h"

#include <algorithm>
#include <string_view>

std::array<std::string, MarkingTokenSlots> MarkingTokens;
uint8_t MarkingTokenCount = 0;

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The accepted unit marks and the written ones, converted once.
struct Texts {
    std::array<std::string, 4> ohm{A("E"), A("e"), A("Е"), A("е")};
    std::array<std::string, 4> kilo{A("K"), A("k"), A("К"), A("к")};
    std::array<std::string, 4> mega{A("M"), A("m"), A("М"), A("м")};
    std::array<std::string, 3> pico{A("пф"), A("ПФ"), A("пФ")};
    std::array<std::string, 3> nano{A("нф"), A("НФ"), A("нФ")};
    std::array<std::string, 3> micro{A("мкф"), A("МКФ"), A("мкФ")};
    std::string writtenPico = A("пф");
    std::string writtenNano = A("нф");
    std::string writtenMicro = A("мкф");
    std::string writtenOhm = A("е");
    std::string writtenKilo = A("К");
    std::string writtenMega = A("М");
    std::string unreadable = A("повторите ввод");
};

const Texts& T() {
    static const Texts texts;
    return texts;
}

template <size_t N> bool IsOneOf(const std::string& mark, const std::array<std::string, N>& marks) {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// The product is formed at extended precision and only then stored as a double.
double Scaled(double v, long double factor) {
    return ToDouble(static_cast<long double>(v) * factor);
}
} // namespace

std::string SplitMarking(const std::string& name) {
    MarkingTokenCount = 0;
    for (auto& group : MarkingTokens)
        group.clear();
    std::string number;
    bool afterDigit = false;
    for (char c : name) {
        if (IsDigit(c)) {
            if (!afterDigit && MarkingTokenCount < MarkingTokenSlots - 1)
                ++MarkingTokenCount;
            number += c;
            afterDigit = true;
        } else {
            MarkingTokens[MarkingTokenCount] += c;
            if (c == ',')
                number += ',';
            afterDigit = false;
        }
    }
    if (number.empty() || number == ",")
        return std::string(1, '0');
    return number;
}

double MarkingValue(int32_t category, const std::string& name) {
    const bool resistance = category >= 1 && category <= 3;
    const bool capacitance = category >= 4 && category <= 7;
    if (!resistance && !capacitance)
        return 0;
    // Converted before the mark is looked at: a bad number fails whatever the mark.
    const double v = ToDouble(StrToFloat(SplitMarking(name)));
    const std::string& mark = MarkingTokens[MarkingTokenCount];
    const Texts& t = T();
    if (resistance) {
        if (IsOneOf(mark, t.ohm))
            return v;
        if (IsOneOf(mark, t.kilo))
            return Scaled(v, 1000.0L);
        if (IsOneOf(mark, t.mega))
            return Scaled(v, 1000000.0L);
    } else {
        if (IsOneOf(mark, t.pico))
            return Scaled(v, 1e-12L);
        if (IsOneOf(mark, t.nano))
            return Scaled(v, 1e-9L);
        if (IsOneOf(mark, t.micro))
            return Scaled(v, 1e-6L);
    }
    return 0;
}

std::string ValueToMarking(double value) {
    // The double is compared with the extended limits, and the number is written from the
    // extended product: rounding either to double moves values that lie on a limit.
    const long double x = value;
    const Texts& t = T();
    if (x > 1e-15L && x < 1e-8L)
        return FloatToStr(x * 1e12L) + t.writtenPico;
    if (x >= 1e-8L && x < 1e-7L)
        return FloatToStr(x * 1e9L) + t.writtenNano;
    if (x >= 1e-7L && x < 0.1L)
        return FloatToStr(x * 1e6L) + t.writtenMicro;
    if (x >= 0.1L && x < 1000.0L)
        return FloatToStr(x) + t.writtenOhm;
    if (x >= 1000.0L && x < 1000000.0L)
        return FloatToStr(x * 0.001L) + t.writtenKilo;
    if (x >= 1000000.0L)
        return FloatToStr(x * 1e-6L) + t.writtenMega;
    return t.unreadable;
}

int32_t DetectCategory(const std::string& name) {
    SplitMarking(name);
    int32_t found = 0;
    const int lines = std::min<int>(VocabularyCount, int(VocabularySlots));
    for (int i = 1; i <= lines; ++i) {
        std::string_view rest = Vocabulary[size_t(i - 1)];
        // Words end at a blank; a loaded line ends in one, a last word without it still counts.
        // The last matching line wins, so the rest of a line that matched changes nothing.
        while (!rest.empty() && found != i) {
            const size_t blank = rest.find(' ');
            const std::string_view word = rest.substr(0, blank);
            for (int g = 0; g <= MarkingTokenCount; ++g)
                if (MarkingTokens[size_t(g)] == word)
                    found = i;
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
    }
    return found != 0 ? found - 1 : DefaultVocabularyLine - 1;
}
