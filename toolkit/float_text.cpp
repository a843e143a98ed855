#include "toolkit/float_text.h"
#include "toolkit/exceptions.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {
char g_separator = 0; // 0: not yet read from the system locale

locale_t ClassicLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void RaiseInvalid(const std::string& text) {
    throw EConvertError(FormatMessage("'%s' is not a valid floating point value", text));
}

[[noreturn]] void RaiseOverflow() {
    throw EOverflow("Floating point overflow");
}

// Significant decimal digits of a > 0 as printf writes them with `precision` digits after
// the first; exp10 is the decimal exponent of the first digit.
std::string PrintedDigits(long double a, int precision, int& exp10) {
    std::vector<char> buf(size_t(precision) + 64);
    locale_t old = uselocale(ClassicLocale());
    std::snprintf(buf.data(), buf.size(), "%.*Le", precision, a);
    uselocale(old);
    std::string digits;
    digits.reserve(size_t(precision) + 1);
    const char* p = buf.data();
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p))
            digits += *p;
    exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    return digits;
}

// The 15 significant digits of a > 0 after the general format's rounding (trailing zeros kept).
std::string RoundedDigits(long double a, int& exp10) {
    constexpr int kShown = 15;
    std::string d = PrintedDigits(a, 39, exp10);
    // The rounding of the 40-digit print decides the 16th digit only when the digits after it
    // sit on the boundary; then print the exact expansion (a long double has finitely many
    // decimal digits: at most 64 - e2 after the point).
    const std::string tail = d.substr(kShown + 1);
    const bool zeros = tail.find_first_not_of('0') == std::string::npos;
    const bool nines = tail.find_first_not_of('9') == std::string::npos;
    if ((d[kShown] == '5' && zeros) || (d[kShown] == '4' && nines)) {
        int e2 = 0;
        std::frexp(a, &e2);
        int precision = (e2 > 0 ? e2 * 31 / 100 + 2 : 0) + (e2 < 64 ? 64 - e2 : 0) + 2;
        if (precision < 39)
            precision = 39;
        d = PrintedDigits(a, precision, exp10);
    }
    const bool up = d[kShown] >= '5';
    d.resize(kShown);
    if (up) {
        int i = kShown - 1;
        while (i >= 0 && d[i] == '9')
            d[i--] = '0';
        if (i >= 0) {
            ++d[i];
        } else {
            d = "1" + std::string(kShown - 1, '0');
            ++exp10;
        }
    }
    return d;
}
} // namespace

char DecimalSeparator() {
    if (!g_separator) {
        const QString point = QLocale::system().decimalPoint();
        g_separator = !point.isEmpty() && point.at(0) == QLatin1Char(',') ? ',' : '.';
    }
    return g_separator;
}

void SetDecimalSeparator(char separator) {
    g_separator = separator;
}

long double StrToFloat(const std::string& text) {
    const char sep = DecimalSeparator();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    std::string c; // the same number in the C notation
    c.reserve(n + 2);
    if (i < n && (text[i] == '+' || text[i] == '-'))
        c += text[i++];
    size_t mantissaDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++mantissaDigits)
        c += text[i];
    if (i < n && text[i] == sep) {
        c += '.';
        for (++i; i < n && IsDigit(text[i]); ++i, ++mantissaDigits)
            c += text[i];
    }
    if (mantissaDigits == 0)
        RaiseInvalid(text);
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            c += text[i++];
        size_t exponentDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits)
            c += text[i];
        if (exponentDigits == 0)
            RaiseInvalid(text);
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        RaiseInvalid(text);

    const long double value = strtold_l(c.c_str(), nullptr, ClassicLocale());
    ToDouble(value); // the range check of a double
    return value;
}

double ToDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        RaiseOverflow();
    return stored;
}

std::string FloatToStr(long double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    std::string out = value < 0 ? "-" : "";
    int exp10 = 0;
    std::string d = RoundedDigits(std::fabs(value), exp10);
    d.erase(d.find_last_not_of('0') + 1);
    const char sep = DecimalSeparator();
    if (exp10 >= -4 && exp10 < 15) {
        if (exp10 >= 0) {
            const size_t whole = size_t(exp10) + 1;
            if (d.size() <= whole) {
                out += d + std::string(whole - d.size(), '0');
            } else {
                out += d.substr(0, whole);
                out += sep;
                out += d.substr(whole);
            }
        } else {
            out += '0';
            out += sep;
            out += std::string(size_t(-exp10 - 1), '0') + d;
        }
    } else {
        out += d[0];
        if (d.size() > 1) {
            out += sep;
            out += d.substr(1);
        }
        out += 'E';
        if (exp10 < 0)
            out += '-';
        out += std::to_string(exp10 < 0 ? -exp10 : exp10);
    }
    return out;
}
