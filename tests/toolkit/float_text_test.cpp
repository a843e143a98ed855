// Floating-point text: the regional separator, reading with the platform's errors, and the
// general number format.
#include "toolkit/exceptions.h"
#include "toolkit/float_text.h"

#include "support/comma_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Each test starts with a comma as the separator: the tests below read "4,7" without setting it,
// and the ones that switch to a point never switch back.
class FloatText : public CommaSeparatorTest {};

TEST_F(FloatText, SeparatorIsCommaOrPoint) {
    SetDecimalSeparator('.');
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(FloatText, ReadsNumbersExactly) {
    const struct {
        std::string text;
        long double value;
    } cases[] = {
        {"4,7", 4.7L},
        {"0,1", 0.1L}, // the extended nearest to 0,1, not the double
        {"4,", 4.0L},
        {",5", 0.5L},
        {"0", 0.0L},
        {"00012,50", 12.5L},
        {"1E3", 1000.0L},
        {"1e-3", 0.001L},
        {"2,5E+2", 250.0L},
        {"-3,25", -3.25L},
        {"+7", 7.0L},
        {"  12  ", 12.0L},
        {"0,1000000000000000055511151231257827021181583404541015625",
         static_cast<long double>(0.1)},
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589"
         "558632766878171540458953514382464234321326889464182768467546703537516986049910576551282"
         "076245490090389328944075868508455133942304583236903222948165808559332123348274797826204"
         "144723168738177180919299881250404026184124858368",
         static_cast<long double>(std::numeric_limits<double>::max())},
        {"0," + std::string(400, '0') + "1", 1e-401L}, // too small for a double: no error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloat(c.text), c.value);
    }
}

// Spaces around a number are allowed ("  12  " above), but a tab is not ("1\t"). Thousands groups,
// hex and the words inf and nan are refused too, though FloatToStr writes INF and NAN.
TEST_F(FloatText, RefusesOtherTexts) {
    const char* bad[] = {"",    ",",   "1,2,3", ",,",  "4.7", "1 000", "1E",
                         "E5",  "1E+", "-",     "+,",  "x",   "1x",    "0x10",
                         "inf", "nan", "1,5 K", "1\t", "--1", "1e5e",  "1,2E3,4"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
    // Once the separator is a point, "4.7" is read and the comma form is refused.
    SetDecimalSeparator('.');
    EXPECT_EQ(StrToFloat("4.7"), 4.7L);
    EXPECT_THROW(StrToFloat("4,7"), EConvertError);
}

// Each text is above the largest double, about 1,797E308: 2 followed by 308 zeros is 2E308, and
// "1,8E308" is just past it. The overflow is raised even though a long double could hold these
// values.
TEST_F(FloatText, OverflowsBeyondDouble) {
    const std::string texts[] = {std::string(400, '9'), "2" + std::string(308, '0'), "1E309",
                                 "1E99999", "1,8E308"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 10));
        try {
            StrToFloat(text);
            ADD_FAILURE() << "no error";
        } catch (const EOverflow& e) {
            EXPECT_EQ(e.Message, "Floating point overflow");
        }
    }
    // 1 followed by 308 zeros is 1E308, still inside a double's range.
    EXPECT_EQ(StrToFloat("1" + std::string(308, '0')), 1e308L);
    EXPECT_THROW(ToDouble(1e309L), EOverflow);
    EXPECT_EQ(ToDouble(0.1L), 0.1);
}

TEST_F(FloatText, GeneralFormat) {
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {4700, "4700"},
        {999.999L, "999,999"},
        {0.33L, "0,33"},
        {0.0001L, "0,0001"},
        {0.00009999L, "9,999E-5"},
        {4.7e-6L, "4,7E-6"},
        {static_cast<double>(4.7e-6L), "4,7E-6"},
        {1e-7L, "1E-7"},
        {1e15L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.5L, "1E15"},        // rounds up into the exponent form
        {0.00009999999999999996L, "0,0001"}, // rounds up into the plain form
        {123456789012345678.0L, "1,23456789012346E17"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {123456789012344.5L, "123456789012345"}, // a tie is raised, not made even
        {123456789012345.5L, "123456789012346"},
        {12345678901234.25L, "12345678901234,3"},
        {static_cast<long double>(0.1), "0,1"},
        {0.1L * 1e6L, "100000"},
        {99.99999999999999547L, "100"},
        {1e100L, "1E100"},
        {1.5e-300L, "1,5E-300"},
        {2.5e-320L, "2,5E-320"},
        {1e-4000L, "1E-4000"},
        {-2.5L, "-2,5"},
        {-1e-20L, "-1E-20"},
        {10, "10"},
        {100000, "100000"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
    // The separator is also the one written.
    SetDecimalSeparator('.');
    EXPECT_EQ(FloatToStr(4.7e-6L), "4.7E-6");
    EXPECT_EQ(FloatToStr(999.999L), "999.999");
}

} // namespace
