#include "toolkit/numbers.h"
#include "toolkit/exceptions.h"

#include <charconv>

namespace {
bool ReadInt(const std::string& text, bool hexAllowed, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (hexAllowed && i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (hexAllowed && i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        // Hexadecimal may use the full 32 bits (up to $FFFFFFFF, read as a negative number);
        // decimal stays within -2147483648..2147483647.
        const int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
        if (magnitude > limit)
            return false;
    }
    int64_t v = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    return true;
}

int32_t ReadIntOrRaise(const std::string& text, bool hexAllowed) {
    int32_t value = 0;
    if (!ReadInt(text, hexAllowed, value))
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", text));
    return value;
}
} // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
    return ReadInt(text, true, value);
}

int32_t StrToInt(const std::string& text) {
    return ReadIntOrRaise(text, true);
}

int32_t DecimalStrToInt(const std::string& text) {
    return ReadIntOrRaise(text, false);
}

std::string IntToStr(int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
