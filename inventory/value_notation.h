#pragma once
// Part names read as values: the split of a name into its number and letter groups, the value
// of a resistor or capacitor marking, the standard notation of a value, and the category guess
// from the vocabulary.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int MarkingTokenSlots = 26;

// The letter groups of the name split last: group 0 before the first digit run, group k after
// the k-th run. Groups 0..MarkingTokenCount are valid.
extern std::array<std::string, MarkingTokenSlots> MarkingTokens;
extern uint8_t MarkingTokenCount;

// The name's digits and commas in order ("0" when none or a lone comma); fills the groups.
// A name may hold 25 digit runs. Further runs still add their digits and commas to the number
// text, but open no group: their characters join group 25, so nothing beyond the table is
// touched and every name within the limit reads as usual.
std::string SplitMarking(const std::string& name);

// Ohms for categories 1..3, farads for 4..7, 0 for any other category or an unknown mark.
// Raises the conversion error of the number text, or "Floating point overflow".
double MarkingValue(int32_t category, const std::string& name);

// The standard notation ("4,7К", "100нф", ...) or "повторите ввод" for 0 and tiny values.
std::string ValueToMarking(double value);

// The category whose vocabulary line holds one of the name's letter groups (the last such
// line), else the category of the last empty vocabulary line, else -1.
int32_t DetectCategory(const std::string& name);
