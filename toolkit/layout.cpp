#include "toolkit/layout.h"
#include "toolkit/bitmap.h"
#include "toolkit/comctrls.h"
#include "toolkit/encoding.h"
#include "toolkit/forms.h"
#include "toolkit/picture_strip.h"
#include "toolkit/stdctrls.h"
#include "toolkit/timer.h"

#include <QFile>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>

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

using Factory = std::function<std::unique_ptr<TComponent>()>;
const std::map<std::string, Factory>& Factories() {
    static const std::map<std::string, Factory> f = {
        {"TButton", [] { return std::make_unique<TButton>(); }},
        {"TBitBtn", [] { return std::make_unique<TBitBtn>(); }},
        {"TLabel", [] { return std::make_unique<TLabel>(); }},
        {"TStaticText", [] { return std::make_unique<TStaticText>(); }},
        {"TEdit", [] { return std::make_unique<TEdit>(); }},
        {"TMemo", [] { return std::make_unique<TMemo>(); }},
        {"TCheckBox", [] { return std::make_unique<TCheckBox>(); }},
        {"TComboBox", [] { return std::make_unique<TComboBox>(); }},
        {"TRadioGroup", [] { return std::make_unique<TRadioGroup>(); }},
        {"TBevel", [] { return std::make_unique<TBevel>(); }},
        {"TSpinEdit", [] { return std::make_unique<TSpinEdit>(); }},
        {"TImage", [] { return std::make_unique<TImage>(); }},
        {"TPageControl", [] { return std::make_unique<TPageControl>(); }},
        {"TTabSheet", [] { return std::make_unique<TTabSheet>(); }},
        {"TStatusBar", [] { return std::make_unique<TStatusBar>(); }},
        {"TListView", [] { return std::make_unique<TListView>(); }},
        {"TTreeView", [] { return std::make_unique<TTreeView>(); }},
        {"TPictureStrip", [] { return std::make_unique<TPictureStrip>(); }},
        {"TImageList", [] { return std::make_unique<TImageList>(); }},
        {"TTimer", [] { return std::make_unique<TTimer>(); }},
        {"TColorDialog", [] { return std::make_unique<TColorDialog>(); }},
    };
    return f;
}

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

void ApplyImageListSetting(TImageList& list, const std::string& key, const std::string& v) {
    if (key != "pictures")
        throw std::logic_error("image list " + list.Name + " knows no setting " + key);
    for (const auto& path : ParseLayoutList(v)) {
        TBitmap b;
        b.LoadFromResource(":/" + path, list.Width(), list.Height());
        list.Add(b, nullptr);
    }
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
    return t.empty() ? 0 : std::stoi(t);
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
    return TColor(std::stoul(t, nullptr, 0));
}

void LoadLayout(TForm& form, const std::string& layoutName) {
    // A name starting with "/" is a layout file (tests); otherwise a layout carried with the
    // program.
    std::string bytes;
    if (!layoutName.empty() && layoutName[0] == '/') {
        QFile f(QString::fromStdString(layoutName));
        if (!f.open(QIODevice::ReadOnly))
            throw std::logic_error("missing layout " + layoutName);
        QByteArray b = f.readAll();
        bytes.assign(b.constData(), size_t(b.size()));
    } else {
        bytes = ResourceBytes(":/layouts/" + layoutName + ".layout");
    }
    std::vector<TWinControl*> needTabOrder;
    std::vector<TControl*> inFront;
    bool formSeen = false;
    for (auto& [lineNo, cells] : LayoutRows(bytes)) {
        if (cells.size() < 7)
            Bad(layoutName, lineNo, "too few cells");
        cells.resize(10);
        for (size_t i = 0; i < 9; ++i)
            cells[i] = Utf8ToAnsi(cells[i]);
        const std::string &name = cells[0], &cls = cells[1], &parentName = cells[2];
        int l = LayoutInt(cells[3]), t = LayoutInt(cells[4]), w = LayoutInt(cells[5]),
            h = LayoutInt(cells[6]);
        std::vector<std::pair<std::string, std::string>> settings;
        for (const auto& s : SplitOutsideQuotes(cells[9], ';')) {
            std::string st = Trim(s);
            if (st.empty())
                continue;
            auto eq = st.find('=');
            std::string key = Trim(st.substr(0, eq));
            std::string value = eq == std::string::npos ? "1" : Trim(st.substr(eq + 1));
            settings.emplace_back(key, value);
        }

        if (cls == "TForm") {
            formSeen = true;
            form.Name = name;
            bool client = false;
            for (auto& [k, v] : settings)
                if (k == "client")
                    client = LayoutBool(v);
            for (auto& [k, v] : settings)
                if (k == "border" && !ApplyCommon(form, form, k, v))
                    Bad(layoutName, lineNo, "bad setting " + k);
            form.SetCaption(cells[7]);
            if (client)
                form.SetBounds(l, t, w + form.FrameWidth(), h + form.FrameHeight());
            else
                form.SetBounds(l, t, w, h);
            bool visible = false;
            for (auto& [k, v] : settings) {
                if (k == "border")
                    continue;
                if (k == "visible") {
                    visible = LayoutBool(v);
                    continue;
                }
                if (!ApplyCommon(form, form, k, v))
                    Bad(layoutName, lineNo, "unknown form setting " + k);
            }
            form.Register(&form, nullptr);
            // Remembered, applied after creation (the form shows itself once created).
            if (visible)
                form.SetLayoutVisible();
            needTabOrder.push_back(&form);
            continue;
        }
        if (!formSeen)
            Bad(layoutName, lineNo, "the form row must come first");
        auto f = Factories().find(cls);
        if (f == Factories().end())
            Bad(layoutName, lineNo, "unknown class " + cls);
        std::unique_ptr<TComponent> comp = cls == "TImageList" && w > 0 && h > 0
                                               ? std::make_unique<TImageList>(w, h)
                                               : f->second();
        comp->Name = name;
        TComponent* raw_ptr = comp.get();
        if (auto* list = dynamic_cast<TImageList*>(raw_ptr)) {
            for (auto& [k, v] : settings)
                ApplyImageListSetting(*list, k, v);
            form.Register(raw_ptr, std::move(comp));
            continue;
        }
        if (auto* timer = dynamic_cast<TTimer*>(raw_ptr)) {
            for (auto& [k, v] : settings) {
                if (k == "interval")
                    timer->SetInterval(LayoutInt(v));
                else if (k == "enabled")
                    timer->SetEnabled(LayoutBool(v));
                else
                    Bad(layoutName, lineNo, "unknown timer setting " + k);
            }
            form.Register(raw_ptr, std::move(comp));
            continue;
        }
        if (dynamic_cast<TColorDialog*>(raw_ptr)) {
            form.Register(raw_ptr, std::move(comp));
            continue;
        }
        auto* control = dynamic_cast<TControl*>(raw_ptr);
        auto* parent = dynamic_cast<TWinControl*>(form.FindComponent(parentName));
        if (!parent)
            Bad(layoutName, lineNo, "unknown parent " + parentName);
        control->SetParent(parent);
        if (auto* sheet = dynamic_cast<TTabSheet*>(control)) {
            sheet->SetCaption(cells[7]);
            auto* pc = dynamic_cast<TPageControl*>(parent);
            if (!pc)
                Bad(layoutName, lineNo, "a tab sheet needs a page control as parent");
            pc->AddPage(sheet);
        } else {
            control->SetBounds(l, t, w, h);
        }
        if (!cells[8].empty()) {
            control->SetHint(cells[8]);
            control->ShowHint = true;
        }
        // Settings first: a label's automatic size decides what its caption does to its size.
        for (auto& [k, v] : settings) {
            if (k == "front") {
                // Drawn above its siblings, also those that come later in the layout.
                if (LayoutBool(v))
                    inFront.push_back(control);
                continue;
            }
            if (control->ApplyLayoutSetting(k, Utf8ToAnsi(v)))
                continue;
            if (!ApplyCommon(form, *control, k, v))
                Bad(layoutName, lineNo, "unknown setting " + k + " for " + cls);
        }
        if (!dynamic_cast<TTabSheet*>(control))
            control->ApplyLayoutText(cells[7]);
        if (auto* wc = dynamic_cast<TWinControl*>(control))
            needTabOrder.push_back(wc);
        form.Register(raw_ptr, std::move(comp));
    }
    for (TWinControl* w : needTabOrder)
        w->ApplyTabOrder();
    for (TControl* c : inFront)
        c->Widget()->raise();
}
