#pragma once
// Floating-point text: the user's regional decimal separator, the conversion error texts the
// programs show, and the general number format with 15 significant digits.
#include <string>

// The regional decimal separator: ',' or '.' (from the system locale until overridden).
char DecimalSeparator();
// Replaces the regional separator for the rest of the run (or until set again).
void SetDecimalSeparator(char separator);

// Reads optional blanks, an optional sign, digits with at most one DecimalSeparator (digits
// may be missing on either side of it, but not on both), an optional exponent (E or e, an
// optional sign, at least one digit), optional blanks. The value is rounded correctly to long
// double. Raises EConvertError "'%s' is not a valid floating point value" for any other text
// and EOverflow "Floating point overflow" when the value lies beyond the range of a double;
// a value too small for a double is no error (it reads as the tiny extended value).
long double StrToFloat(const std::string& text);

// An extended value stored as a double: rounded to nearest;
// raises EOverflow "Floating point overflow" when it lies beyond the range of a double.
double ToDouble(long double value);

// The general format: cut to 15 significant digits (the last raised when the next digit is 5
// or more), trailing zeros dropped; plain for 0.0001 <= |v| < 1E15, else "4,7E-6" / "1E15".
std::string FloatToStr(long double value);
