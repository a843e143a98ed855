#pragma once
// Integer conversions: what text reads as a number, and the error texts when it does not.
#include <cstdint>
#include <string>

// Signed 32-bit decimal (or $/0x hexadecimal) after optional leading blanks and a sign;
// anything else raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& text);
// The same rule without raising.
bool TryStrToInt(const std::string& text, int32_t& value);
std::string IntToStr(int64_t value);
