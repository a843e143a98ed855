#pragma once
// The ascending sort of the parts list's rows by one column, apart from any window.
#include <string>
#include <vector>

struct PartRow {
    int imageIndex = 0; // the category's picture
    std::string name, quantity, description;
};

// The bubble passes themselves: p = n-1 down to 1, positions 0..p-1, adjacent rows exchanged
// when the first comes after the second. Column 0: picture index; 1: value of the name within
// one category 1..7, else the name's bytes; 2: quantity as a whole number; 3: description's
// bytes. Another column changes nothing. A failing conversion propagates, the rows left in
// the order reached.
void SortRowsLiteral(std::vector<PartRow>& rows, int column);

// The same order and the same failure (same error, rows in the same order reached) as
// SortRowsLiteral on every input. Each row's key is worked out once; a stable sort serves
// wherever the column's rule is a true order on the rows at hand; otherwise (several categories
// by name) the passes run on the cached keys and end at the first pass that exchanges nothing.
// Only the groups of the name split last (MarkingTokens) may differ from the passes'.
void SortRows(std::vector<PartRow>& rows, int column);
