// The reference tables' rows on arbitrary bytes. The input starts with a header (field terminator;
// cell width, 16-bit; width of a "0"; a letter's base width and spread; lines already in the
// cell) and goes on with rows, one per LF. Splitting keeps every field within the table and gives
// the row back, the key is the first field, and the wrap cuts each cell into at most ten lines
// that are the text's beginning, in pieces of one fixed length.
#include "fuzz/fuzz_support.h"
#include "refbook/ref_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace params;

namespace {
struct Header {
    char terminator = '@';
    int width = 0;
    int zeroWidth = 0;
    int baseWidth = 0;
    int spread = 0;
    int32_t linesBefore = 0;
};

void CheckSplit(const std::string& row) {
    const int count = SplitRow(row);
    Check(count >= 0 && count <= MaxRowFields, "more fields than the table holds");
    Check((count == 0) == row.empty(), "a row without fields is not the empty row");
    std::string joined;
    for (int i = 1; i <= count; ++i) {
        Check(RowFields[size_t(i)].find(FieldTerminator) == std::string::npos,
              "a field holds the terminator");
        if (i > 1)
            joined += FieldTerminator;
        joined += RowFields[size_t(i)];
    }
    if (count < MaxRowFields) {
        const bool ended = !row.empty() && row.back() == FieldTerminator;
        Check(joined + (ended ? std::string(1, FieldTerminator) : "") == row,
              "the fields are not the row");
    } else {
        Check(row.compare(0, joined.size(), joined) == 0,
              "the kept fields are not the row's start");
    }

    std::string key = "\x02unchanged";
    RowKey(row, key);
    if (row.empty() || row == " ")
        Check(key == "\x02unchanged", "an empty row changed the key");
    else
        Check(key == RowFields[1], "the key is not the first field");
}

void CheckCut(const std::string& text) {
    const std::string cut = CutAtPoint(text);
    Check(text.compare(0, cut.size(), cut) == 0, "the cut is not the text's start");
    Check(cut.find_first_of(",.") == std::string::npos, "the cut holds a point");
    if (cut.size() < text.size())
        Check(text[cut.size()] == ',' || text[cut.size()] == '.', "the cut ends before no point");
    int32_t v = 0;
    for (TRefTable t : {TRefTable::marking, TRefTable::params, TRefTable::params2})
        PictureNumber(t, text, v);
}

void CheckCharsPerLine(int width, int zeroWidth) {
    const int per = CharsPerLine(width, zeroWidth);
    Check(per >= 1, "no characters per line");
    if (width > 0 && zeroWidth > 0 && per > 1) {
        // The nearest whole number of zeros: within half a zero of the width.
        const int64_t w2 = 2 * int64_t(width), z = zeroWidth;
        Check((2 * per - 1) * z <= w2 && w2 <= (2 * per + 1) * z,
              "the characters per line are not the nearest count of zeros");
    }
}

void CheckWrap(const std::string& text, const Header& h) {
    // A letter's width depends on its code; the measure reads only the text it is given.
    auto measure = [&h](const std::string& s) {
        int total = 0;
        for (unsigned char c : s)
            total += h.baseWidth + (h.spread ? int(c) % h.spread : 0);
        return total;
    };
    TWrapLines lines;
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = "\x02line " + std::to_string(i);
    const TWrapLines before = lines;
    int32_t count = h.linesBefore;
    WrapText(text, h.width, measure, h.zeroWidth, lines, count);

    Check(count >= h.linesBefore && count <= MaxWrapLines, "the line count left its range");
    if (h.linesBefore < MaxWrapLines)
        Check(count > h.linesBefore, "a cell with room for a line got none");
    for (int i = 0; i < int(lines.size()); ++i)
        if (i <= h.linesBefore || i > count)
            Check(lines[size_t(i)] == before[size_t(i)], "a line outside the new ones changed");

    const size_t per = size_t(CharsPerLine(h.width, h.zeroWidth));
    std::string placed;
    for (int i = h.linesBefore + 1; i <= count; ++i) {
        const std::string& line = lines[size_t(i)];
        const bool last = i == count;
        // A cut takes the characters per line, or what is left when that is less.
        if (!last)
            Check(line.size() == std::min(per, text.size() - std::min(placed.size(), text.size())),
                  "a cut line does not hold the characters per line");
        placed += line;
    }
    Check(text.compare(0, placed.size(), placed) == 0, "the lines are not the text's start");
    if (h.width <= 0 && h.linesBefore < MaxWrapLines)
        Check(count == h.linesBefore + 1 && lines[size_t(count)] == text,
              "a cell of no width was cut");
    // The whole text is placed unless the ten lines ran out.
    if (count < MaxWrapLines)
        Check(placed == text, "a line of the text was lost");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t(0); };
    Header h;
    if (size > 0 && data[0] != '\n' && data[0] != 0)
        h.terminator = char(data[0]);
    h.width = int(int16_t(uint16_t(byte(1) | byte(2) << 8)));
    h.zeroWidth = int(int8_t(byte(3)));
    h.baseWidth = byte(4) % 32;
    h.spread = byte(5) % 16;
    h.linesBefore = byte(6) % (MaxWrapLines + 1);
    FieldTerminator = h.terminator;
    CheckCharsPerLine(h.width, h.zeroWidth);

    const std::string_view text =
        size > 7 ? std::string_view(reinterpret_cast<const char*>(data) + 7, size - 7) : "";
    std::vector<std::string> rows;
    size_t pos = 0;
    while (pos <= text.size() && rows.size() < 64) {
        size_t end = text.find('\n', pos);
        if (end == text.npos)
            end = text.size();
        rows.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (const auto& row : rows) {
        CheckSplit(row);
        const int fields = SplitRow(row);
        for (int i = 1; i <= fields && i <= 8; ++i) {
            const std::string field = RowFields[size_t(i)];
            CheckCut(field);
            CheckWrap(field, h);
        }
        CheckWrap(row, h);
    }
    if (!rows.empty()) {
        const std::string query = rows.back().substr(0, 3);
        const int found = FindRow(rows, 0, query);
        Check(found == -1 || (found >= 0 && found < int(rows.size())), "a row found outside");
    }
    return 0;
}
