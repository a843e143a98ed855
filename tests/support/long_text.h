#pragma once
// Long program texts for the tests of what the controls carry and show, and a comparison that
// reports where two long texts part instead of printing them.
#include "toolkit/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// `length` Windows-1251 characters, Latin, Cyrillic and digits, no blank, no line end and no
// field separator, in a pattern that repeats only after 61^3 characters: a cut, a shift or a
// lost piece shows in a byte comparison.
inline std::string VariedText(size_t length) {
    static const std::string letters =
        A("абвгдеёжзийклмнопрстуфхцчшщъыьэюяABCDEFGHIJKLMNOPQR0123456789");
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = letters[(i * 7 + i / 61 + i / 3721) % letters.size()];
    return text;
}

// VariedText backwards: unlike it at every length, so a paste of one over the other shows.
inline std::string OtherText(size_t length) {
    const std::string text = VariedText(length);
    return std::string(text.rbegin(), text.rend());
}

inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size()
           << " were expected; they part at byte " << (diff.first - actual.begin());
}

// A long text in one field or the other of a pair, of two lengths: past Qt's default limit of
// 32767 characters, and past what a field's widget holds (EditHeldLimit).
struct LongFieldCase {
    std::string what;
    size_t firstLength, secondLength; // 0: the field keeps a short text
};
inline std::vector<LongFieldCase> LongFieldCases(const std::string& first,
                                                 const std::string& second) {
    std::vector<LongFieldCase> cases;
    for (const std::string& field : {first, second})
        for (size_t length : {size_t(40'003), size_t(100'000)})
            cases.push_back({field + " of " + std::to_string(length) + " characters",
                             field == first ? length : 0, field == first ? 0 : length});
    return cases;
}
