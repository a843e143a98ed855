#include "inventory/part_sort.h"
#include "inventory/value_notation.h"
#include "toolkit/numbers.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <numeric>

namespace {
bool HasValue(int imageIndex) {
    return imageIndex >= 1 && imageIndex <= 7;
}

// Byte order: std::string compares as unsigned bytes, a prefix before the longer text.
bool Greater(const std::string& a, const std::string& b) {
    return a.compare(b) > 0;
}

bool ComesAfter(const PartRow& a, const PartRow& b, int column) {
    switch (column) {
    case 0:
        return a.imageIndex > b.imageIndex;
    case 1:
        if (a.imageIndex == b.imageIndex && HasValue(a.imageIndex)) {
            const double va = MarkingValue(a.imageIndex, a.name);
            const double vb = MarkingValue(b.imageIndex, b.name);
            return vb < va;
        }
        return Greater(a.name, b.name);
    case 2: {
        const int32_t qa = StrToInt(a.quantity);
        const int32_t qb = StrToInt(b.quantity);
        return qa > qb;
    }
    case 3:
        return Greater(a.description, b.description);
    default:
        return false;
    }
}

// A row's cached key for the passes. meta packs the row's first position, a failure bit and
// its value class: rows of one class above 0 compare by value, all others by byte rank.
struct Key {
    double value;
    uint32_t rank;
    uint32_t meta;
};
constexpr uint32_t kClassMask = 7;
constexpr uint32_t kFailBit = 8;
constexpr int kIndexShift = 4;
constexpr size_t kMaxRows = size_t(1) << (32 - kIndexShift);
constexpr size_t kNone = size_t(-1);

uint32_t Meta(size_t index, bool fails, uint32_t valueClass) {
    return uint32_t(index) << kIndexShift | (fails ? kFailBit : 0) | valueClass;
}

void Reorder(std::vector<PartRow>& rows, const std::vector<uint32_t>& order) {
    std::vector<PartRow> sorted;
    sorted.reserve(rows.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

void Reorder(std::vector<PartRow>& rows, const std::vector<Key>& keys) {
    std::vector<uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].meta >> kIndexShift;
    Reorder(rows, order);
}

template <class Less> void StableSortRows(std::vector<PartRow>& rows, Less less) {
    std::vector<uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), less);
    Reorder(rows, order);
}

void StableSortByValue(std::vector<PartRow>& rows, std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.value < b.value; });
    Reorder(rows, keys);
}

void StableSortByName(std::vector<PartRow>& rows) {
    StableSortRows(rows, [&](uint32_t a, uint32_t b) { return rows[a].name < rows[b].name; });
}

// The passes on cached keys. A pass that exchanges nothing ends the sort: every later pass
// makes a subset of its comparisons on the same rows, so it would neither exchange nor fail.
// A pass may also begin one place before the first exchange of the pass before it: the
// comparisons ahead of that meet the same two rows as then, which neither exchanged nor
// failed. Every comparison that is made sees the rows the literal passes would, so a failing
// key is met at the same comparison, the left row's key before the right one's. Returns the
// first position of the failing row (kNone when none), with keys in the order reached.
size_t BubblePasses(std::vector<Key>& keys) {
    const size_t n = keys.size();
    size_t start = 0;
    for (size_t p = n - 1; p >= 1; --p) {
        size_t firstExchange = kNone;
        Key carried = keys[start];
        for (size_t j = start; j < p; ++j) {
            const Key next = keys[j + 1];
            const uint32_t cls = carried.meta & kClassMask;
            bool after;
            if (cls != 0 && cls == (next.meta & kClassMask)) {
                if ((carried.meta | next.meta) & kFailBit) {
                    keys[j] = carried;
                    const Key& failing = (carried.meta & kFailBit) ? carried : next;
                    return failing.meta >> kIndexShift;
                }
                after = next.value < carried.value;
            } else {
                after = carried.rank > next.rank;
            }
            if (after) {
                keys[j] = next;
                if (firstExchange == kNone)
                    firstExchange = j;
            } else {
                keys[j] = carried;
                carried = next;
            }
        }
        keys[p] = carried;
        if (firstExchange == kNone)
            break;
        start = firstExchange > 0 ? firstExchange - 1 : 0;
    }
    return kNone;
}

void RunPasses(std::vector<PartRow>& rows, std::vector<Key>& keys,
               const std::vector<std::exception_ptr>& errors) {
    const size_t failing = BubblePasses(keys);
    Reorder(rows, keys);
    if (failing != kNone)
        std::rethrow_exception(errors[failing]);
}

// Equal names share a rank, so ranks compare as the names do.
void RankNames(const std::vector<PartRow>& rows, std::vector<Key>& keys) {
    std::vector<uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return rows[a].name < rows[b].name; });
    uint32_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && rows[order[i]].name != rows[order[i - 1]].name)
            ++rank;
        keys[order[i]].rank = rank;
    }
}

// Within every value class of two rows or more the byte order of distinct names is the
// strict order of their values: then every comparison of column 1 agrees with the bytes.
bool ValuesFollowNames(const std::vector<PartRow>& rows, const std::vector<Key>& keys) {
    std::vector<uint32_t> order;
    for (uint32_t cls = 1; cls <= 7; ++cls) {
        order.clear();
        for (uint32_t i = 0; i < keys.size(); ++i)
            if ((keys[i].meta & kClassMask) == cls)
                order.push_back(i);
        if (order.size() < 2)
            continue;
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return rows[a].name < rows[b].name; });
        for (size_t i = 0; i < order.size(); ++i) {
            if (keys[order[i]].meta & kFailBit)
                return false;
            if (i > 0 && rows[order[i]].name != rows[order[i - 1]].name &&
                !(keys[order[i - 1]].value < keys[order[i]].value))
                return false;
        }
    }
    return true;
}

void SortByName(std::vector<PartRow>& rows) {
    const size_t n = rows.size();
    std::vector<Key> keys(n);
    std::vector<std::exception_ptr> errors(n);
    bool anyValue = false, anyFailure = false, oneClass = true;
    for (size_t i = 0; i < n; ++i) {
        const int image = rows[i].imageIndex;
        const uint32_t cls = HasValue(image) ? uint32_t(image) : 0;
        double value = 0;
        bool fails = false;
        if (cls != 0) {
            anyValue = true;
            try {
                value = MarkingValue(image, rows[i].name);
            } catch (...) {
                errors[i] = std::current_exception();
                fails = anyFailure = true;
            }
        }
        keys[i] = {value, 0, Meta(i, fails, cls)};
        if (cls == 0 || image != rows[0].imageIndex)
            oneClass = false;
    }
    // A stable sort gives the passes' order wherever the rule is a true order: bytes alone,
    // values alone, or values that never disagree with the bytes.
    if (!anyValue) {
        StableSortByName(rows);
    } else if (oneClass && !anyFailure) {
        StableSortByValue(rows, keys);
    } else if (ValuesFollowNames(rows, keys)) {
        StableSortByName(rows);
    } else {
        RankNames(rows, keys);
        RunPasses(rows, keys, errors);
    }
}

void SortByQuantity(std::vector<PartRow>& rows) {
    const size_t n = rows.size();
    std::vector<Key> keys(n);
    std::vector<std::exception_ptr> errors(n);
    bool anyFailure = false;
    for (size_t i = 0; i < n; ++i) {
        int32_t quantity = 0;
        bool fails = false;
        try {
            quantity = StrToInt(rows[i].quantity);
        } catch (...) {
            errors[i] = std::current_exception();
            fails = anyFailure = true;
        }
        keys[i] = {double(quantity), 0, Meta(i, fails, 1)};
    }
    if (anyFailure)
        RunPasses(rows, keys, errors); // meets the first failing row within the first pass
    else
        StableSortByValue(rows, keys);
}
} // namespace

void SortRowsLiteral(std::vector<PartRow>& rows, int column) {
    const size_t n = rows.size();
    if (n < 2)
        return;
    for (size_t p = n - 1; p >= 1; --p)
        for (size_t j = 0; j < p; ++j)
            if (ComesAfter(rows[j], rows[j + 1], column))
                std::swap(rows[j], rows[j + 1]);
}

void SortRows(std::vector<PartRow>& rows, int column) {
    if (rows.size() < 2 || column < 0 || column > 3)
        return;
    if (rows.size() >= kMaxRows) {
        SortRowsLiteral(rows, column); // beyond what the keys can number; never a real list
        return;
    }
    switch (column) {
    case 0:
        StableSortRows(
            rows, [&](uint32_t a, uint32_t b) { return rows[a].imageIndex < rows[b].imageIndex; });
        break;
    case 1:
        SortByName(rows);
        break;
    case 2:
        SortByQuantity(rows);
        break;
    case 3:
        StableSortRows(rows, [&](uint32_t a, uint32_t b) {
            return rows[a].description < rows[b].description;
        });
        break;
    }
}
