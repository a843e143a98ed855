#pragma once
// The reference window: the three tables, the lookup of a part type and the drawing of the rows
// found, with the picture window docked under it.
#include "layouts/Tmain_layout.h"
#include "refbook/ref_tables.h"
#include "toolkit/forms.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace params {

// What the last lookup drew, kept for tests; the drawing itself does not read it.
struct TDrawnCell {
    int x, y;
    std::vector<std::string> lines;
};
struct TDrawnRow {
    TRefTable table;
    int line;    // table line the row came from
    int columns; // fields drawn
    std::vector<std::string> headings, values;
};
struct TLookupLog {
    std::vector<TDrawnRow> rows;
    std::vector<TDrawnCell> cells;
    bool message = false; // "no such part" written
};

// The controls are the fields of TmainLayout, generated from Tmain.layout.
class Tmain : public TForm, public TmainLayout {
public:
    Tmain();

    // The tables, line by line as shipped (table 1's heading lines 2 and 3 are rewritten).
    std::vector<std::string> marking, params, params2;
    std::vector<std::string>& Table(TRefTable t);

    // Event handlers (reference_window.cpp)
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormPaint(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char& Key);
    void imgfindClick(TObject* Sender);
    void allcompsChange(TObject* Sender);
    void combopicChange(TObject* Sender);
    void FindClick(TObject* Sender);

    // A lookup has run since the window was created.
    bool LookedUp = false;

    TLookupLog Drawn;
};

extern Tmain* main;

extern uint8_t ColumnMargin;
// Room of each column (design width + margin), by table 1..3 and column 1..20.
extern std::array<std::array<uint16_t, 21>, 4> ColumnWidths;
extern TWrapLines WrapLines;
extern int32_t WrapLineCount;
extern bool ListFilled;

void ShowRow(TRefTable t, uint16_t n, int32_t x0, int32_t y);
void WrapToWidth(const std::string& text, int32_t width);
void DrawWrappedLines(int32_t x, int32_t y);
void FillComponentList();
bool InComponentList(const std::string& text);
// Places the picture window under the right edge of the reference window.
void DockImages();

} // namespace params
