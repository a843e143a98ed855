// Integer texts: the platform's notation (decimal or $/0x hexadecimal) and the decimal-only one of
// stored number fields.
#include "toolkit/exceptions.h"
#include "toolkit/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
// Runs one converter and turns EConvertError into nullopt, after checking that its message quotes
// the text. Any other exception passes through to the test.
std::optional<int32_t> Read(int32_t (*convert)(const std::string&), const std::string& text) {
    try {
        return convert(text);
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'" + text + "' is not a valid integer value");
        return std::nullopt;
    }
}

// The platform notation also takes $ and 0x/0X hexadecimal, where $FFFFFFFF wraps to -1. Both
// notations accept leading blanks and signs and reject trailing blanks, an empty text and
// 2147483648.
TEST(IntegerText, PlatformNotationAgainstDecimalOnly) {
    const struct {
        std::string text;
        std::optional<int32_t> platform, decimal;
    } cases[] = {
        {"16", 16, 16},
        {"  -1", -1, -1},
        {"+7", 7, 7},
        {"0016", 16, 16},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", std::nullopt, std::nullopt},
        {"$10", 16, std::nullopt},
        {"0x10", 16, std::nullopt},
        {"-0X1f", -31, std::nullopt},
        {"$FFFFFFFF", -1, std::nullopt},
        {"0", 0, 0},
        {"0x", std::nullopt, std::nullopt},
        {"1a", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(StrToInt, c.text), c.platform);
        EXPECT_EQ(Read(DecimalStrToInt, c.text), c.decimal);
        // v starts at 12345, and its value is checked only after a successful read, where it must
        // equal the platform result.
        int32_t v = 12345;
        EXPECT_EQ(TryStrToInt(c.text, v), c.platform.has_value());
        if (c.platform) {
            EXPECT_EQ(v, *c.platform);
        }
    }
}
} // namespace
