#include "refbook/reference_window.h"
#include "refbook/picture_window.h"
#include "toolkit/canvas.h"
#include "toolkit/encoding.h"
#include "toolkit/layout.h"
#include "toolkit/picture_strip.h"
#include "toolkit/stdctrls.h"

#include <algorithm>
#include <functional>

namespace params {

Tmain* main = nullptr;

uint8_t ColumnMargin = 5;
std::array<std::array<uint16_t, 21>, 4> ColumnWidths{};
TWrapLines WrapLines;
int32_t WrapLineCount = 0;
bool ListFilled = false;

namespace {
// Design widths of the columns, by table.
const std::vector<uint16_t> kDesignWidths[4] = {
    {},
    {60, 100, 100, 100, 40},
    {50, 40, 40, 50, 70, 60},
    {60, 40, 40, 40, 45, 40, 50, 40, 25, 45, 40, 60},
};

// Table 1 holds diodes up to this line and zener diodes from it on; the anode and cathode
// columns change places there.
constexpr int kFirstZenerLine = 83;

TCanvas& Surface() {
    return *main->Canvas();
}
const std::string kNoText;

TLookupObserver* Observer = nullptr;
} // namespace

TLookupObserver* SetLookupObserver(TLookupObserver* observer) {
    TLookupObserver* before = Observer;
    Observer = observer;
    return before;
}

Tmain::Tmain() : TForm(LayoutName) {
    FindControls(*this);
    marking = ResourceTextLines(":/refbook/marking.txt");
    params = ResourceTextLines(":/refbook/params.txt");
    params2 = ResourceTextLines(":/refbook/params2.txt");

    OnCreate = std::bind_front(&Tmain::FormCreate, this);
    OnShow = std::bind_front(&Tmain::FormShow, this);
    OnResize = std::bind_front(&Tmain::FormResize, this);
    OnClose = std::bind_front(&Tmain::FormClose, this);
    OnPaint = std::bind_front(&Tmain::FormPaint, this);
    Edit1->OnKeyPress = std::bind_front(&Tmain::Edit1KeyPress, this);
    imgfind->OnClick = std::bind_front(&Tmain::imgfindClick, this);
    allcomps->OnChange = std::bind_front(&Tmain::allcompsChange, this);
    combopic->OnChange = std::bind_front(&Tmain::combopicChange, this);
    find->OnClick = std::bind_front(&Tmain::FindClick, this);
}

std::vector<std::string>& Tmain::Table(TRefTable t) {
    switch (t) {
    case TRefTable::marking:
        return marking;
    case TRefTable::params:
        return params;
    case TRefTable::params2:
        break;
    }
    return params2;
}

void Tmain::FormCreate(TObject*) {
    ListFilled = false;
    Canvas()->Pen.Color = Color();
    Canvas()->Brush.Color = Color();
    ColumnMargin = 5;
    FieldTerminator = '@';
    for (auto& table : ColumnWidths)
        table.fill(0);
    for (int t = 1; t <= 3; ++t)
        for (size_t i = 0; i < kDesignWidths[t].size(); ++i)
            ColumnWidths[size_t(t)][i + 1] = uint16_t(kDesignWidths[t][i] + ColumnMargin);
}

void DockImages() {
    using imagery::Images;
    if (!Images)
        return;
    Images->SetLeft(main->Left() + main->Width() - Images->Width());
    Images->SetTop(main->Top() + main->Height());
}

void Tmain::FormShow(TObject*) {
    if (!ListFilled)
        FillComponentList();
    else if (!LookedUp)
        // The paint of the creation, which looks up the start text and sizes the picture
        // window, never came: the main window hid both first. Its lookup runs now, so that this
        // docking sees that size as every later one does.
        find->Click();
    DockImages();
    if (imagery::Images)
        imagery::Images->Show();
}

void Tmain::FormResize(TObject*) {
    DockImages();
}

void Tmain::FormClose(TObject*, TCloseAction&) {
    // The window is only hidden (the action stays as it comes).
    find->Click();
    if (imagery::Images)
        imagery::Images->Close();
}

void Tmain::FormPaint(TObject*) {
    imgfind->Redraw();
    find->Click();
}

void Tmain::Edit1KeyPress(TObject*, char& Key) {
    if (Key == '\r')
        find->Click();
}

void Tmain::imgfindClick(TObject*) {
    find->Click();
}

void Tmain::allcompsChange(TObject*) {
    int i = allcomps->ItemIndex();
    Edit1->SetText(i >= 0 ? allcomps->Item(i) : std::string());
    find->Click();
}

void Tmain::combopicChange(TObject*) {
    using imagery::Images;
    TPictureStrip* pic = Images->pic;
    TPictureStrip* fig = Images->fig;
    int i = combopic->ItemIndex();
    if (i < 0 || i >= pic->FrameCount())
        return; // typed text chooses no picture
    pic->SetFrameIndex(i);
    pic->SetWidth(pic->FrameWidth(i));
    pic->SetHeight(pic->FrameHeight(i));
    Images->SetWidth(fig->Width() + pic->Width() + 3);
    Images->SetHeight(MaxWord(uint16_t(fig->Height()), uint16_t(pic->Height())) + 15);
}

void Tmain::FindClick(TObject*) {
    using imagery::Images;
    LookedUp = true;
    if (Observer)
        Observer->LookupStarted();
    if (Images) {
        Images->pic->Hide();
        Images->fig->Hide();
    }
    TCanvas& c = *Canvas();
    c.Brush.Color = Color();
    c.Rectangle(0, imgfind->Height() + 5, Width(), Height());
    const std::string query = Edit1->Text();
    bool found = false;

    // Draws line i of table t at base line y; the count is that of the line's own fields.
    auto draw = [&](TRefTable t, int i, int y) {
        int n = SplitRow(Table(t)[size_t(i)]);
        n = std::min({n, FirstDataLine(t), 20});
        if (n >= 1) {
            ShowRow(t, uint16_t(n), 10, y);
            if (Observer)
                Observer->RowCameFromLine(i);
        }
        found = true;
    };

    int i = FindRow(marking, FirstDataLine(TRefTable::marking), query);
    if (i >= 0) {
        static const std::string anode = A("Метка у анода (+)"), cathode = A("Метка у катода (-)");
        bool zener = i >= kFirstZenerLine;
        marking[2] = zener ? cathode : anode;
        marking[3] = zener ? anode : cathode;
        draw(TRefTable::marking, i, 70);
    }
    i = FindRow(params, FirstDataLine(TRefTable::params), query);
    if (i >= 0)
        draw(TRefTable::params, i, 150);
    else if ((i = FindRow(params2, FirstDataLine(TRefTable::params2), query)) >= 0)
        draw(TRefTable::params2, i, 150);

    imgfind->Redraw();
    if (!found) {
        static const std::string none = A("Такой детали в этом справочнике нет.");
        c.TextOut(15, 75, none);
        if (Observer)
            Observer->NoSuchPart();
    }
}

bool InComponentList(const std::string& text) {
    for (int i = 0; i < main->allcomps->ItemCount(); ++i)
        if (main->allcomps->Item(i) == text)
            return true;
    return false;
}

void FillComponentList() {
    ListFilled = true;
    TComboBox* all = main->allcomps;
    all->ClearItems();
    all->SetText("");
    std::string key;
    for (size_t i = size_t(FirstDataLine(TRefTable::marking)); i < main->marking.size(); ++i) {
        RowKey(main->marking[i], key);
        all->AddItem(key);
    }
    for (TRefTable t : {TRefTable::params, TRefTable::params2}) {
        const auto& lines = main->Table(t);
        key.clear();
        for (size_t i = size_t(FirstDataLine(t)); i < lines.size(); ++i) {
            RowKey(lines[i], key);
            if (!InComponentList(key))
                all->AddItem(key);
        }
    }
    all->SetText(A("Компоненты"));
    for (int k = 1; k <= imagery::Images->pic->FrameCount(); ++k)
        main->combopic->AddItem(A("Д") + std::to_string(k));
    main->combopic->SetText(A("рис."));
}

void WrapToWidth(const std::string& text, int32_t width) {
    TCanvas& c = Surface();
    WrapText(
        text, width, [&](const std::string& s) { return c.TextWidth(s); }, c.TextWidth("0"),
        WrapLines, WrapLineCount);
}

void DrawWrappedLines(int32_t x, int32_t y) {
    TCanvas& c = Surface();
    int h = c.TextHeight("A");
    int widest = 0;
    for (int k = 1; k <= WrapLineCount; ++k)
        widest = std::max(widest, c.TextWidth(WrapLines[size_t(k)]));
    TGrowth g = GrowToFit(x, y, widest, h, WrapLineCount, main->Width(), main->Height(),
                          main->FrameHeight());
    // Each change of size docks the picture window at once, before the drawing goes on.
    if (g.width != main->Width())
        main->SetWidth(g.width);
    if (g.height != main->Height())
        main->SetHeight(g.height);
    for (int k = 1; k <= WrapLineCount; ++k)
        c.TextOut(x, y + h * k, WrapLines[size_t(k)]);
    if (Observer)
        Observer->CellDrawn(
            x, y,
            std::vector<std::string>(WrapLines.begin() + 1, WrapLines.begin() + 1 + WrapLineCount));
}

void ShowRow(TRefTable t, uint16_t n, int32_t x0, int32_t y) {
    using imagery::Images;
    Images->SetCaption(main->Edit1->Text());
    const auto& table = main->Table(t);
    const auto& widths = ColumnWidths[size_t(t)];
    std::vector<std::string> headings, values;
    int acc = 0;
    for (size_t i = 1; i <= n && i < widths.size(); ++i) {
        int x = x0 + acc + 2;
        int width = widths[i] - ColumnMargin;
        const std::string& heading = i - 1 < table.size() ? table[i - 1] : kNoText;
        WrapLineCount = 0;
        WrapToWidth(heading, width);
        DrawWrappedLines(x, y - 50);
        WrapLineCount = 0;
        WrapToWidth(RowFields[i], width);
        DrawWrappedLines(x, y - 10);
        if (Observer) {
            headings.push_back(heading);
            values.push_back(RowFields[i]);
        }
        acc += widths[i];
    }
    if (Observer)
        Observer->RowDrawn(t, n, headings, values);

    TPictureStrip* strip = t == TRefTable::marking ? Images->fig : Images->pic;
    int32_t v = 0;
    if (n < 1 || !PictureNumber(t, RowFields[n], v) || v < 1 || v > strip->FrameCount())
        return;
    TPictureStrip* fig = Images->fig;
    TPictureStrip* pic = Images->pic;
    strip->Show();
    strip->SetWidth(strip->FrameWidth(v - 1));
    strip->SetHeight(strip->FrameHeight(v - 1));
    strip->SetFrameIndex(v - 1);
    fig->SetLeft(0);
    pic->SetLeft(fig->Width());
    Images->SetWidth(fig->Width() + pic->Width());
    Images->SetHeight(MaxWord(uint16_t(fig->Height()), uint16_t(pic->Height())) + 21);
}

} // namespace params
