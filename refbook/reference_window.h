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

// Told what a lookup draws, as it draws it; the drawing itself never reads it back. None is
// installed in the program; tests install one to see what was drawn where.
class TLookupObserver {
public:
    virtual ~TLookupObserver() = default;
    virtual void LookupStarted() = 0;
    // A row of table t drawn with its first `columns` fields.
    virtual void RowDrawn(TRefTable t, int columns, const std::vector<std::string>& headings,
                          const std::vector<std::string>& values) = 0;
    // The row just drawn was line `line` of its table (rows drawn by a lookup).
    virtual void RowCameFromLine(int line) = 0;
    // Wrapped text drawn from (x, y), one entry per line.
    virtual void CellDrawn(int x, int y, const std::vector<std::string>& lines) = 0;
    virtual void NoSuchPart() = 0;
};
// The observer in use, or null; returns the one before.
TLookupObserver* SetLookupObserver(TLookupObserver* observer);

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
