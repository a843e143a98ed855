// Part names and vocabularies from arbitrary bytes: the input up to its first LF is a name, the
// next byte picks a category, the rest is strings.dat as the load holds it; the input's last
// eight bytes are also read as a double. The split stays within its groups and keeps every
// character, the guess names a vocabulary line, and a value's standard notation reads back to
// the same notation.
#include "fuzz/fuzz_support.h"
#include "inventory/stock_store.h"
#include "inventory/stock_tables.h"
#include "inventory/value_notation.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/float_text.h"
#include "toolkit/text_file.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Marks {
    std::string unreadable = A("повторите ввод");
    // The mark written for each range above 1E-15, and the category that reads it back.
    std::array<std::pair<std::string, int>, 7> written{{{"", 0},
                                                        {A("пф"), 4},
                                                        {A("нф"), 4},
                                                        {A("мкф"), 4},
                                                        {A("е"), 1},
                                                        {A("К"), 1},
                                                        {A("М"), 1}}};
};

const Marks& M() {
    static const Marks marks;
    return marks;
}

void CheckSplit(const std::string& name) {
    const std::string number = SplitMarking(name);
    Check(MarkingTokenCount <= MarkingTokenSlots - 1, "more groups than the table holds");

    std::string digitsAndCommas, letters;
    int runs = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsDigit(name[i])) {
            digitsAndCommas += name[i];
            if (i == 0 || !IsDigit(name[i - 1]))
                ++runs;
        } else {
            letters += name[i];
            if (name[i] == ',')
                digitsAndCommas += ',';
        }
    }
    if (digitsAndCommas.empty() || digitsAndCommas == ",")
        digitsAndCommas = "0";
    Check(number == digitsAndCommas, "the number text is not the name's digits and commas");
    Check(MarkingTokenCount == std::min(runs, MarkingTokenSlots - 1),
          "the group count is not the number of digit runs");

    std::string joined;
    for (int g = 0; g < MarkingTokenSlots; ++g) {
        if (g > MarkingTokenCount)
            Check(MarkingTokens[size_t(g)].empty(), "a group past the last one holds characters");
        else
            joined += MarkingTokens[size_t(g)];
        if (g >= 1 && g < MarkingTokenCount)
            Check(!MarkingTokens[size_t(g)].empty(), "a group between two digit runs is empty");
    }
    Check(joined == letters, "the groups are not the name's other characters in order");
    Check(MarkingTokens[0].empty() == (name.empty() || IsDigit(name[0])),
          "group 0 is empty exactly when the name begins with a digit");
    if (runs <= MarkingTokenSlots - 1)
        Check(MarkingTokens[MarkingTokenCount].empty() == (name.empty() || IsDigit(name.back())),
              "the last group is empty exactly when the name ends with a digit");
}

// Which range of the notation x falls in; the limits are the extended values.
int Range(double value) {
    const long double x = value;
    if (!(x > 1e-15L))
        return 0;
    if (x < 1e-8L)
        return 1;
    if (x < 1e-7L)
        return 2;
    if (x < 0.1L)
        return 3;
    if (x < 1000.0L)
        return 4;
    if (x < 1000000.0L)
        return 5;
    return 6;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void CheckNotation(double v) {
    const std::string s = ValueToMarking(v);
    if (Range(v) == 0) {
        Check(s == M().unreadable, "a value of 1E-15 or less (or no number) has a notation");
        return;
    }
    Check(s != M().unreadable, "a value above 1E-15 has no notation");
    if (std::isinf(v))
        return;
    // The row is chosen by comparing the double with the extended limits: at a limit this
    // decides the notation, and the read-back below cannot tell.
    const auto& [mark, category] = M().written[size_t(Range(v))];
    Check(EndsWith(s, mark), "the notation carries another range's mark");
    // The exponent form (values of 1E21 ohms and up) has letters in the number: no name reader
    // takes it back, and nothing further is claimed for it.
    if (s.find('E') != std::string::npos)
        return;

    // The number is the extended product cut to 15 significant digits: within half a unit of
    // its 15th digit (and a hair more for the reading of both here).
    static constexpr long double kFactor[] = {0, 1e12L, 1e9L, 1e6L, 1.0L, 0.001L, 1e-6L};
    const long double product = static_cast<long double>(v) * kFactor[Range(v)];
    std::string number = s.substr(0, s.size() - mark.size());
    for (char& c : number)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    const long double written = std::strtold(number.c_str(), &end);
    Check(end && *end == '\0' && !number.empty(), "the number of the notation is no number");
    int e = int(std::floor(std::log10(product)));
    if (std::pow(10.0L, e) > product)
        --e;
    else if (std::pow(10.0L, e + 1) <= product)
        ++e;
    const long double halfUnit = std::pow(10.0L, e - 14) / 2;
    Check(std::fabs(written - product) <= halfUnit + product * 1e-18L,
          "the number is not the product cut to 15 digits");

    double v2 = 0;
    try {
        v2 = MarkingValue(category, s);
    } catch (const Exception&) {
        Check(false, "the notation of a value does not read back");
    }
    Check(v2 > 0, "the notation of a value reads back as no value");
    Check(std::fabs(static_cast<long double>(v2) - v) <= 1e-14L * v,
          "the notation reads back to a value more than 15 digits away");
    // A value and its read-back on the same side of every limit have one notation.
    if (Range(v2) == Range(v))
        Check(ValueToMarking(v2) == s, "the read-back value has another notation");
}

void CheckValueOfName(int32_t category, const std::string& name) {
    double v = 0;
    try {
        v = MarkingValue(category, name);
    } catch (const EConvertError&) {
        return;
    } catch (const EOverflow&) {
        return;
    }
    Check(v >= 0 && std::isfinite(v), "a name reads as a negative or infinite value");
    if (category < 1 || category > 7)
        Check(v == 0, "a category outside 1..7 gives a value");
    CheckNotation(v);
}

// strings.dat's lines held as the load holds them.
void SetVocabulary(std::string_view text) {
    HoldVocabulary(SplitTextLines(text));
}

// True when the vocabulary line holds one of the groups of the name split last as a word.
bool LineHoldsAGroup(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        for (int g = 0; g <= MarkingTokenCount; ++g)
            if (MarkingTokens[size_t(g)] == word)
                return true;
        rest.remove_prefix(blank == rest.npos ? rest.size() : blank + 1);
    }
    return false;
}

void CheckGuess(const std::string& name) {
    const int32_t c = DetectCategory(name);
    Check(c >= -1 && c < int32_t(VocabularyCount), "the guess names no vocabulary line");
    // The last line holding a group wins; with none, the last empty line (an empty line holds
    // no word, so it never matches).
    int first = 0;
    if (c != DefaultVocabularyLine - 1) {
        Check(c >= 0 && LineHoldsAGroup(Vocabulary[size_t(c)]),
              "the guessed line holds none of the groups");
        first = c + 1;
    }
    for (int i = first; i < int(VocabularyCount); ++i)
        Check(!LineHoldsAGroup(Vocabulary[size_t(i)]), "a later line also holds a group");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetDecimalSeparator(',');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nameEnd = std::min(input.find('\n'), input.size());
    const std::string name(input.substr(0, nameEnd));
    const std::string_view rest = nameEnd < input.size() ? input.substr(nameEnd + 1) : "";
    const int32_t category = rest.empty() ? 1 : int32_t(int8_t(rest[0])) % 9;
    SetVocabulary(rest.empty() ? rest : rest.substr(1));

    CheckSplit(name);
    CheckGuess(name);
    CheckValueOfName(category, name);
    CheckValueOfName(1, name);
    CheckValueOfName(4, name);

    // A category without values leaves the groups of the last split as they were.
    SplitMarking(name);
    const auto groups = MarkingTokens;
    const uint8_t count = MarkingTokenCount;
    Check(MarkingValue(0, "4,7K") == 0 && MarkingValue(8, "1M") == 0,
          "a category outside 1..7 gives a value");
    Check(MarkingTokens == groups && MarkingTokenCount == count,
          "a category outside 1..7 split the name");

    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data + size - sizeof v, sizeof v);
        CheckNotation(v);
    }
    return 0;
}
