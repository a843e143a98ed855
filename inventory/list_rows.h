#pragma once
// The columns of the parts list's and the bin's rows, read by the features that start from a
// row (the row holds no record number, only these texts).
#include "toolkit/comctrls.h"

#include <cstddef>
#include <string>

// Sub-items of a parts-list row.
enum PartColumn : size_t { kPartName, kPartQuantity, kPartDescription };
// Sub-items of a bin row.
enum BinColumn : size_t { kName, kDescription, kNeeded, kShortfall, kFound };

// Sub-item i of a row, empty when the row has fewer.
inline std::string SubItem(const TListRow& row, size_t i) {
    return i < row.subItems.size() ? row.subItems[i] : std::string();
}
