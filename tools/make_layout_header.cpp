// Writes the header of a layout's generated base: one typed field per control row, named by the
// row, and the function that fills them from the form that loaded the layout. So a control is
// named once, in its layout, and a form that uses a control the layout lacks, or as another
// class, does not compile.
//
// make_layout_header <path/NAME.layout> <output header>
// The class is NAMELayout. A bad row fails with "FILE:LINE: error: ..." and exit code 1. The
// header is rewritten only when its text changes, so a rebuilt generator rebuilds no form.
#include "toolkit/layout.h"
#include "toolkit/layout_classes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The classes a layout row may name (those LoadLayout makes), from the one table of them.
const TLayoutClass* FindClass(const std::string& cls) {
    for (const TLayoutClass& c : LayoutClasses)
        if (cls == c.name)
            return &c;
    return nullptr;
}

bool IsKeyword(const std::string& name) {
    static const std::string words =
        " alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t"
        " char16_t char32_t class compl concept const consteval constexpr constinit const_cast"
        " continue co_await co_return co_yield decltype default delete do double dynamic_cast"
        " else enum explicit export extern false float for friend goto if inline int long"
        " mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected"
        " public register reinterpret_cast requires return short signed sizeof static"
        " static_assert static_cast struct switch template this thread_local throw true try"
        " typedef typeid typename union unsigned using virtual void volatile wchar_t while xor"
        " xor_eq ";
    return words.find(" " + name + " ") != std::string::npos;
}

// Why `name` cannot be a field name, or empty when it can.
std::string IdentifierFault(const std::string& name) {
    auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool ok = !name.empty() && letter(name[0]);
    for (char c : name)
        ok = ok && (letter(c) || digit(c));
    if (!ok)
        return "is not a C++ identifier";
    if (IsKeyword(name))
        return "is a C++ keyword";
    if (name.find("__") != std::string::npos ||
        (name[0] == '_' && name.size() > 1 && name[1] >= 'A' && name[1] <= 'Z'))
        return "is reserved in C++";
    return {};
}

struct Field {
    std::string name, cls, header, parent;
    int line;
};

struct BadLayout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Bad(const std::string& file, int line, const std::string& what) {
    throw BadLayout(file + ":" + std::to_string(line) + ": error: " + what);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw BadLayout(p.string() + ": error: cannot read the layout");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The control rows, read as LoadLayout reads them.
std::vector<Field> ReadFields(const std::string& file, const std::string& bytes,
                              const std::string& className) {
    std::vector<Field> fields;
    std::map<std::string, int> seen; // name -> line
    bool formSeen = false;
    for (const auto& [lineNo, cells] : LayoutRows(bytes)) {
        if (cells.size() < 7)
            Bad(file, lineNo, "too few cells");
        const std::string &name = cells[0], &cls = cells[1];
        if (cls == "TForm") {
            // The form is the object itself: no field (it would hide the window's global).
            if (!formSeen)
                seen.emplace(name, lineNo);
            formSeen = true;
            continue;
        }
        if (!formSeen)
            Bad(file, lineNo, "the form row must come first");
        const TLayoutClass* known = FindClass(cls);
        if (!known)
            Bad(file, lineNo, "unknown class " + cls);
        if (std::string fault = IdentifierFault(name); !fault.empty())
            Bad(file, lineNo, "name \"" + name + "\" " + fault);
        if (name == className || name == "LayoutName" || name == "FindControls")
            Bad(file, lineNo, "name " + name + " is taken by the generated class");
        if (auto [it, fresh] = seen.emplace(name, lineNo); !fresh)
            Bad(file, lineNo, "name " + name + " is already on line " + std::to_string(it->second));
        // Components without a parent: the parent column means nothing on their rows.
        const bool nonVisual = known->kind == TLayoutClassKind::NonVisual;
        fields.push_back({name, cls, known->header, nonVisual ? std::string() : cells[2], lineNo});
    }
    if (!formSeen)
        throw BadLayout(file + ": error: no TForm row");
    return fields;
}

std::string HeaderText(const std::string& file, const std::string& layoutName,
                       const std::string& className, const std::vector<Field>& fields) {
    std::set<std::string> includes = {"toolkit/forms.h"};
    for (const Field& f : fields)
        includes.insert(f.header);
    std::ostringstream h;
    h << "// Generated by make_layout_header from " << file << "; edit the layout instead.\n"
      << "#pragma once\n";
    for (const std::string& inc : includes)
        h << "#include \"" << inc << "\"\n";
    h << "\n// The controls of the layout " << layoutName << ", one field per row.\n"
      << "class " << className << " {\n"
      << "public:\n"
      << "    static constexpr const char* LayoutName = \"" << layoutName << "\";\n\n";
    for (const Field& f : fields) {
        h << "    " << f.cls << "* " << f.name << " = nullptr; // line " << f.line;
        if (!f.parent.empty())
            h << ", on " << f.parent;
        h << "\n";
    }
    h << "\nprotected:\n"
      << "    // Every field from the form that loaded the layout; raises for a missing row.\n"
      << "    void FindControls(const TForm& form) {\n";
    for (const Field& f : fields)
        h << "        form.Find(" << f.name << ", \"" << f.name << "\");\n";
    if (fields.empty())
        h << "        (void)form;\n";
    h << "    }\n"
      << "};\n";
    return h.str();
}

void WriteIfChanged(const fs::path& out, const std::string& text) {
    std::error_code ec;
    if (fs::exists(out, ec)) {
        std::ifstream in(out, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == text)
            return;
    }
    if (out.has_parent_path())
        fs::create_directories(out.parent_path());
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << text;
    if (!o.flush())
        throw BadLayout(out.string() + ": error: cannot write the header");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_layout_header <NAME.layout> <output header>\n");
        return 2;
    }
    const fs::path layout = argv[1], out = argv[2];
    const std::string file = layout.string(), layoutName = layout.stem().string();
    try {
        if (std::string fault = IdentifierFault(layoutName); !fault.empty())
            throw BadLayout(file + ": error: the layout name \"" + layoutName + "\" " + fault);
        const std::string className = layoutName + "Layout";
        std::vector<Field> fields = ReadFields(file, ReadFile(layout), className);
        WriteIfChanged(out, HeaderText(layout.filename().string(), layoutName, className, fields));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
