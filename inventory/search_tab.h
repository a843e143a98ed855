#pragma once
// The search tab and the sort of the parts list by a column.
#include <cstdint>

void SortPartsList(uint8_t column);
