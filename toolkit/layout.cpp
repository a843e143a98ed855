#include "toolkit/layout.h"
#include "qt_access_p.h"
#include "toolkit/bitmap.h"
#include "toolkit/color_dialog.h"
#include "toolkit/comctrls.h"
#include "toolkit/encoding.h"
#include "toolkit/forms.h"
#include "toolkit/image_list.h"
#include "toolkit/layout_classes.h"
#include "toolkit/picture_strip.h"
#include "toolkit/stdctrls.h"
#include "toolkit/timer.h"

#include <QFile>
#include <QWidget>
#include <map>
#include <stdexcept>
#include <type_traits>

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string Unquote(const std::string& cell) {
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"')
        return cell;
    std::string out;
    for (size_t i = 1; i + 1 < cell.size(); ++i) {
        char c = cell[i];
        if (c == '\\' && i + 2 < cell.size()) {
            char n = cell[++i];
            out += n == 'r' ? '\r' : n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at `sep` outside double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && quoted && i + 1 < s.size()) {
            cur += c;
            cur += s[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// What a class of the table is, by its bases: the table's kind must say the same.
template <class C> constexpr TLayoutClassKind KindOf() {
    if constexpr (std::is_base_of_v<TWinControl, C>)
        return TLayoutClassKind::Windowed;
    else if constexpr (std::is_base_of_v<TControl, C>)
        return TLayoutClassKind::Control;
    else
        return TLayoutClassKind::NonVisual;
}
#define TOOLKIT_LAYOUT_KIND_CHECK(cls, header, kind)                                               \
    static_assert(KindOf<cls>() == TLayoutClassKind::kind, #cls " is not " #kind);
TOOLKIT_LAYOUT_CLASSES(TOOLKIT_LAYOUT_KIND_CHECK)
#undef TOOLKIT_LAYOUT_KIND_CHECK

[[noreturn]] void Bad(const std::string& layout, int line, const std::string& what) {
    throw std::logic_error("layout " + layout + " line " + std::to_string(line) + ": " + what);
}

bool ApplyCommon(TForm& form, TControl& c, const std::string& key, const std::string& v) {
    if (key == "visible")
        c.SetVisible(LayoutBool(v));
    else if (key == "enabled")
        c.SetEnabled(LayoutBool(v));
    else if (key == "color")
        c.SetColor(LayoutColor(v));
    else if (key == "showhint")
        c.ShowHint = LayoutBool(v);
    else if (key == "taborder") {
        auto* w = dynamic_cast<TWinControl*>(&c);
        if (!w)
            return false;
        w->TabOrder = LayoutInt(v);
    } else if (&c == &form) {
        if (key == "border") {
            TBorderStyle b = v == "none"     ? TBorderStyle::None
                             : v == "single" ? TBorderStyle::Single
                             : v == "tool"   ? TBorderStyle::ToolWindow
                                             : TBorderStyle::Sizeable;
            form.SetBorderStyle(b);
        } else if (key == "stayontop")
            form.SetStayOnTop(LayoutBool(v));
        else if (key == "closeboxonly")
            form.SetCloseBoxOnly(LayoutBool(v));
        else if (key == "icon")
            form.SetIcon(":/" + v);
        else if (key == "client") {
            // width and height of the layout row are the client size
        } else
            return false;
    } else
        return false;
    return true;
}

void AddPictures(TImageList& list, const std::string& v) {
    for (const auto& path : ParseLayoutList(v)) {
        TBitmap b;
        b.LoadFromResource(":/" + path, list.Width(), list.Height());
        list.Add(b, nullptr);
    }
}

// One row of a layout: the text cells in the programs' encoding, the settings as written (a
// control converts the values it shows itself).
struct ParsedRow {
    const std::string* layout = nullptr; // the name the form passed, for errors
    int line = 0;
    std::string name, cls, parent, text, hint;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::pair<std::string, std::string>> settings;

    [[noreturn]] void Fail(const std::string& what) const { Bad(*layout, line, what); }
};

// "key=value; key; …": a key without a value is "1".
std::vector<std::pair<std::string, std::string>> ParseSettings(const std::string& cell) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& s : SplitOutsideQuotes(cell, ';')) {
        std::string st = Trim(s);
        if (st.empty())
            continue;
        auto eq = st.find('=');
        std::string key = Trim(st.substr(0, eq));
        std::string value = eq == std::string::npos ? "1" : Trim(st.substr(eq + 1));
        settings.emplace_back(key, value);
    }
    return settings;
}

// A row as the loader uses it: its cells converted to the programs' encoding, its place read
// as numbers, its settings split.
ParsedRow ParseRow(const std::string& layout, const LayoutRow& raw) {
    ParsedRow row;
    row.layout = &layout;
    row.line = raw.line;
    std::vector<std::string> cells = raw.cells;
    if (cells.size() < 7)
        row.Fail("too few cells");
    cells.resize(10);
    for (size_t i = 0; i < 9; ++i)
        cells[i] = Utf8ToAnsi(cells[i]);
    row.name = cells[0];
    row.cls = cells[1];
    row.parent = cells[2];
    row.left = LayoutInt(cells[3]);
    row.top = LayoutInt(cells[4]);
    row.width = LayoutInt(cells[5]);
    row.height = LayoutInt(cells[6]);
    row.text = cells[7];
    row.hint = cells[8];
    row.settings = ParseSettings(cells[9]);
    return row;
}

// The form row: the frame first (the client size is taken inside it), then the caption and
// the place, then the other settings. Returns whether the layout marks the window visible.
bool ApplyFormRow(TForm& form, const ParsedRow& row) {
    form.Name = row.name;
    bool client = false;
    for (auto& [k, v] : row.settings)
        if (k == "client")
            client = LayoutBool(v);
    for (auto& [k, v] : row.settings)
        if (k == "border" && !ApplyCommon(form, form, k, v))
            row.Fail("bad setting " + k);
    form.SetCaption(row.text);
    if (client)
        form.SetBounds(row.left, row.top, row.width + form.FrameWidth(),
                       row.height + form.FrameHeight());
    else
        form.SetBounds(row.left, row.top, row.width, row.height);
    bool visible = false;
    for (auto& [k, v] : row.settings) {
        if (k == "border")
            continue;
        if (k == "visible") {
            visible = LayoutBool(v);
            continue;
        }
        if (!ApplyCommon(form, form, k, v))
            row.Fail("unknown form setting " + k);
    }
    return visible;
}

// A component of a class of the table. A class made with a picture size (an image list) takes
// the row's width and height as that size when both are given.
template <class C> std::unique_ptr<TComponent> Make(const ParsedRow& row) {
    if constexpr (std::is_constructible_v<C, int, int>)
        if (row.width > 0 && row.height > 0)
            return std::make_unique<C>(row.width, row.height);
    return std::make_unique<C>();
}

using Factory = std::unique_ptr<TComponent> (*)(const ParsedRow&);
const std::map<std::string, Factory>& Factories() {
    static const std::map<std::string, Factory> f = {
#define TOOLKIT_LAYOUT_FACTORY(cls, header, kind) {#cls, &Make<cls>},
        TOOLKIT_LAYOUT_CLASSES(TOOLKIT_LAYOUT_FACTORY)
#undef TOOLKIT_LAYOUT_FACTORY
    };
    return f;
}

// The component of a row, named and not yet placed.
std::unique_ptr<TComponent> CreateComponent(const ParsedRow& row) {
    auto f = Factories().find(row.cls);
    if (f == Factories().end())
        row.Fail("unknown class " + row.cls);
    std::unique_ptr<TComponent> comp = f->second(row);
    comp->Name = row.name;
    return comp;
}

// A non-visual component's settings: an image list takes its pictures, a timer its interval
// and state, a colour dialog nothing.
void ApplyNonVisualRow(TComponent& component, const ParsedRow& row) {
    auto* list = dynamic_cast<TImageList*>(&component);
    auto* timer = dynamic_cast<TTimer*>(&component);
    for (auto& [k, v] : row.settings) {
        if (list && k == "pictures")
            AddPictures(*list, v);
        else if (timer && k == "interval")
            timer->SetInterval(LayoutInt(v));
        else if (timer && k == "enabled")
            timer->SetEnabled(LayoutBool(v));
        else
            row.Fail("unknown setting " + k + " for " + row.cls);
    }
}

// A control into its parent (a tab sheet onto its page control, which places it), at its
// place, with its hint.
void PlaceControl(TForm& form, TControl& control, const ParsedRow& row) {
    auto* parent = dynamic_cast<TWinControl*>(form.FindComponent(row.parent));
    if (!parent)
        row.Fail("unknown parent " + row.parent);
    control.SetParent(parent);
    if (auto* sheet = dynamic_cast<TTabSheet*>(&control)) {
        sheet->SetCaption(row.text);
        auto* pc = dynamic_cast<TPageControl*>(parent);
        if (!pc)
            row.Fail("a tab sheet needs a page control as parent");
        pc->AddPage(sheet);
    } else {
        control.SetBounds(row.left, row.top, row.width, row.height);
    }
    if (!row.hint.empty()) {
        control.SetHint(row.hint);
        control.ShowHint = true;
    }
}

// A control's settings, then its text: settings first, since a label's automatic size decides
// what its caption does to its size. Returns whether the control is to be drawn above its
// siblings, also those that come later in the layout.
bool ApplyControlRow(TForm& form, TControl& control, const ParsedRow& row) {
    bool front = false;
    for (auto& [k, v] : row.settings) {
        if (k == "front") {
            front = front || LayoutBool(v);
            continue;
        }
        if (control.ApplyLayoutSetting(k, Utf8ToAnsi(v)))
            continue;
        if (!ApplyCommon(form, control, k, v))
            row.Fail("unknown setting " + k + " for " + row.cls);
    }
    if (!dynamic_cast<TTabSheet*>(&control))
        control.ApplyLayoutText(row.text);
    return front;
}
} // namespace

std::vector<LayoutRow> LayoutRows(const std::string& text) {
    std::vector<LayoutRow> rows;
    int lineNo = 0;
    for (size_t pos = 0; pos <= text.size();) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty() || Trim(line)[0] == '#')
            continue;
        std::vector<std::string> cells = SplitOutsideQuotes(line, '|');
        for (size_t i = 0; i < cells.size() && i < 9; ++i)
            cells[i] = Unquote(Trim(cells[i]));
        rows.push_back({lineNo, std::move(cells)});
    }
    return rows;
}

std::string ResourceBytes(const std::string& path) {
    QFile f(QString::fromStdString(path.rfind(":/", 0) == 0 ? path : ":/" + path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("missing resource " + path);
    QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

std::vector<std::string> ResourceTextLines(const std::string& path) {
    return Utf8TextLines(ResourceBytes(path));
}

std::vector<std::string> ParseLayoutList(const std::string& value) {
    std::vector<std::string> out;
    if (Trim(value).empty())
        return out;
    for (const auto& part : SplitOutsideQuotes(value, ',')) {
        std::string t = Trim(part);
        // "caption":width keeps its width after the closing quote
        if (t.size() >= 2 && t.front() == '"') {
            size_t close = t.size() - 1;
            while (close > 0 && t[close] != '"')
                --close;
            out.push_back(Unquote(t.substr(0, close + 1)) + t.substr(close + 1));
        } else {
            out.push_back(t);
        }
    }
    return out;
}

int LayoutInt(const std::string& value) {
    std::string t = Trim(value);
    if (t.empty())
        return 0;
    try {
        return std::stoi(t);
    } catch (const std::out_of_range&) {
        throw std::invalid_argument("'" + t + "' is out of range");
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("'" + t + "' is not a number");
    }
}

bool LayoutBool(const std::string& value) {
    std::string t = Trim(value);
    return t == "1" || t == "true" || t == "yes";
}

TColor LayoutColor(const std::string& value) {
    std::string t = Trim(value);
    if (t == "clBtnFace")
        return clBtnFace;
    if (t == "clWindow")
        return clWindow;
    if (t == "clWhite")
        return clWhite;
    if (t == "clBlack")
        return clBlack;
    if (t == "clSilver")
        return clSilver;
    if (t.rfind("rgb(", 0) == 0) {
        int r = 0, g = 0, b = 0;
        std::sscanf(t.c_str(), "rgb(%d,%d,%d)", &r, &g, &b);
        return RGB(uint8_t(r), uint8_t(g), uint8_t(b));
    }
    try {
        return TColor(std::stoul(t, nullptr, 0));
    } catch (const std::logic_error&) { // invalid_argument and out_of_range
        throw std::invalid_argument("'" + t + "' is not a colour");
    }
}

void LoadLayout(TForm& form, const std::string& layoutName) {
    const std::string bytes = ResourceBytes(":/layouts/" + layoutName + ".layout");
    std::vector<TWinControl*> needTabOrder;
    std::vector<TControl*> inFront;
    bool formSeen = false;
    // Rows are parsed in file order, so the first faulty line is the one an error names.
    for (const LayoutRow& raw : LayoutRows(bytes)) {
        try {
            const ParsedRow row = ParseRow(layoutName, raw);
            if (row.cls == "TForm") {
                formSeen = true;
                const bool visible = ApplyFormRow(form, row);
                form.Register(&form, nullptr);
                // Remembered, applied after creation (the form shows itself once created).
                if (visible)
                    form.SetLayoutVisible();
                needTabOrder.push_back(&form);
                continue;
            }
            if (!formSeen)
                row.Fail("the form row must come first");
            std::unique_ptr<TComponent> owned = CreateComponent(row);
            TComponent* component = owned.get();
            if (auto* control = dynamic_cast<TControl*>(component)) {
                PlaceControl(form, *control, row);
                if (ApplyControlRow(form, *control, row))
                    inFront.push_back(control);
                if (auto* wc = dynamic_cast<TWinControl*>(control))
                    needTabOrder.push_back(wc);
            } else {
                ApplyNonVisualRow(*component, row);
            }
            form.Register(component, std::move(owned));
        } catch (const std::invalid_argument& e) {
            // A value that is no number or colour, wherever it was read.
            Bad(layoutName, raw.line, e.what());
        }
    }
    for (TWinControl* w : needTabOrder)
        w->ApplyTabOrder();
    for (TWinControl* w : needTabOrder)
        if (auto* pages = dynamic_cast<TPageControl*>(w))
            pages->PutPagesAfterStripInTabOrder();
    for (TControl* c : inFront)
        toolkit_qt::QtAccess::Widget(*c)->raise();
}
