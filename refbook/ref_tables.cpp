#include "refbook/ref_tables.h"
#include "common/contains_text.h"
#include "toolkit/numbers.h"

namespace params {

char FieldTerminator = '@';
std::array<std::string, MaxRowFields + 1> RowFields;

int FirstDataLine(TRefTable t) {
    switch (t) {
    case TRefTable::marking:
        return 5;
    case TRefTable::params:
        return 6;
    case TRefTable::params2:
        return 12;
    }
    return 0;
}

int SplitRow(const std::string& row) {
    int count = 0;
    size_t pos = 0;
    while (pos < row.size() && count < MaxRowFields) {
        size_t end = row.find(FieldTerminator, pos);
        if (end == std::string::npos)
            end = row.size();
        RowFields[size_t(++count)] = row.substr(pos, end - pos);
        pos = end + 1;
    }
    return count;
}

void RowKey(const std::string& row, std::string& key) {
    if (row.empty() || row == " ")
        return;
    key = row.substr(0, row.find(FieldTerminator));
}

int FindRow(const std::vector<std::string>& lines, int first, const std::string& query) {
    std::string key;
    for (int i = first; i < int(lines.size()); ++i) {
        RowKey(lines[size_t(i)], key);
        if (ContainsText(key, query))
            return i;
    }
    return -1;
}

std::string CutAtPoint(const std::string& text) {
    return text.substr(0, text.find_first_of(",."));
}

uint16_t MaxWord(uint16_t a, uint16_t b) {
    return a > b ? a : b;
}

bool PictureNumber(TRefTable t, const std::string& field, int32_t& v) {
    return TryStrToInt(t == TRefTable::marking ? field : CutAtPoint(field), v);
}

int CharsPerLine(int width, int zeroWidth) {
    if (zeroWidth <= 0 || width <= 0)
        return 1;
    int q = width / zeroWidth, r = width % zeroWidth;
    if (2 * r > zeroWidth || (2 * r == zeroWidth && q % 2 == 1))
        ++q;
    // A "0" at least twice the width would give no characters and never end.
    return q < 1 ? 1 : q;
}

void WrapText(const std::string& text, int width, const TTextMeasure& textWidth, int zeroWidth,
              TWrapLines& lines, int32_t& count) {
    size_t per = size_t(CharsPerLine(width, zeroWidth));
    std::string rest = text;
    while (count < MaxWrapLines) {
        if (width > 0 && textWidth(rest) > width) {
            lines[size_t(++count)] = rest.substr(0, per);
            rest.erase(0, per);
        } else {
            lines[size_t(++count)] = rest;
            return;
        }
    }
}

TGrowth GrowToFit(int x, int y, int widest, int lineHeight, int count, int outerWidth,
                  int outerHeight, int frameHeight) {
    TGrowth g{outerWidth, outerHeight};
    if (count < 1)
        return g;
    if (x + widest + 10 > g.width)
        g.width = x + widest + 10;
    // Line k is drawn from y + lineHeight * k down, so the last one ends a line lower.
    const int bottom = y + lineHeight * (count + 1) + BelowLastLine + frameHeight;
    if (bottom > g.height)
        g.height = bottom;
    return g;
}

} // namespace params
