#pragma once
// Integer conversions: what text reads as a number, and the error texts when it does not.
#include <cstdint>
#include <string>

// Signed 32-bit decimal (or $/0x hexadecimal) after optional leading blanks and a sign;
// anything else raises EConvertError "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& text);
// The same rule without raising.
bool TryStrToInt(const std::string& text, int32_t& value);
// Decimal digits only (blanks and sign as above): for stored fields whose format is decimal, where
// "$10" or "0x10" is no number. The same error text.
int32_t DecimalStrToInt(const std::string& text);
std::string IntToStr(int64_t value);
