#pragma once
// The reference tables' row format and the window-free arithmetic of drawing a row: splitting a
// line into fields, its key, the picture number, and cutting a cell into lines.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace params {

// A table by number.
enum class TRefTable : int { marking = 1, params = 2, params2 = 3 };

// First data line of each table (= its number of heading lines).
int FirstDataLine(TRefTable t);

// One data line: fields, each ended by FieldTerminator; field 1 is the key, the last the
// picture number.
using TRefRow = std::string;

constexpr int MaxRowFields = 256;
// Ends every field of a row; set when the reference window is created.
extern char FieldTerminator;
// Slots 1..256 hold the fields of the row split last; slot 0 is unused.
extern std::array<std::string, MaxRowFields + 1> RowFields;

// Stores the fields of `row` in RowFields from slot 1 up and returns their count. A last field
// without its terminator still counts; fields past slot 256 are dropped.
int SplitRow(const std::string& row);
// Sets `key` to the row's first field; an empty or single-blank line leaves it as it was.
void RowKey(const std::string& row, std::string& key);
// The first line from `first` on whose key (carried from line to line) contains `query`; -1 if
// none.
int FindRow(const std::vector<std::string>& lines, int first, const std::string& query);

// The characters before the first "," or "."; the whole text when it holds neither.
std::string CutAtPoint(const std::string& text);
uint16_t MaxWord(uint16_t a, uint16_t b);
// The picture number of a row's last field: table 1 reads the whole field, tables 2 and 3 the
// part before the decimal point. False when that is no whole number.
bool PictureNumber(TRefTable t, const std::string& field, int32_t& v);

// Wrapping a cell. The measures come from the window's font.
constexpr int MaxWrapLines = 10;
using TWrapLines = std::array<std::string, MaxWrapLines + 1>; // lines 1..10
using TTextMeasure = std::function<int(const std::string&)>;

// Characters per line: width / zeroWidth rounded to the nearest, halves to even; at least 1.
int CharsPerLine(int width, int zeroWidth);
// Appends the lines of `text` cut to `width` pixels to lines[count + 1 ...], counting them in
// `count`. A text wider than the width loses its first L characters to a line and the rest is
// cut the same way; a width of 0 or less never cuts. Lines past the tenth are dropped.
void WrapText(const std::string& text, int width, const TTextMeasure& textWidth, int zeroWidth,
              TWrapLines& lines, int32_t& count);

// The outer size a window with a frame `frameHeight` high must grow to so that `count` lines
// of `lineHeight`, the first one line below (x, y) and the widest `widest` pixels, lie wholly
// in its client area: each line's right end + 10 within the outer width, the last line's
// bottom + BelowLastLine within the outer height less the frame, so that what hangs below the
// base line (a comma's tail) stands clear of the frame. Never smaller than now; no lines, no
// growth.
constexpr int BelowLastLine = 3;
struct TGrowth {
    int width, height;
};
TGrowth GrowToFit(int x, int y, int widest, int lineHeight, int count, int outerWidth,
                  int outerHeight, int frameHeight);

} // namespace params
