#pragma once
// Long program texts for the tests of what the controls carry and show, and a comparison that
// reports where two long texts part instead of printing them.
#include "toolkit/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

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

inline ::testing::AssertionResult SameBytes(const std::string& actual,
                                            const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size()
           << " were expected; they part at byte " << (diff.first - actual.begin());
}
