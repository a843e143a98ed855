#include "toolkit/registry.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

namespace {
std::string Lower(std::string s) {
    // Key and value names are compared without regard to ASCII case: "Software" and "SOFTWARE"
    // name one key.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string TrimSlashes(std::string s) {
    while (!s.empty() && s.back() == '\\')
        s.pop_back();
    while (!s.empty() && s.front() == '\\')
        s.erase(s.begin());
    return s;
}

std::string RootName(RegistryRoot r) {
    switch (r) {
    case RegistryRoot::ClassesRoot:
        return "hkey_classes_root";
    case RegistryRoot::CurrentUser:
        return "hkey_current_user";
    case RegistryRoot::LocalMachine:
        return "hkey_local_machine";
    case RegistryRoot::Users:
        return "hkey_users";
    case RegistryRoot::CurrentConfig:
        return "hkey_current_config";
    }
    return {};
}

// The hive's text as UTF-8: a UTF-16 file converted into `converted`, a UTF-8 one without its
// byte order mark; no copy of a UTF-8 hive is made (a value may hold megabytes).
std::string_view ToUtf8Text(const std::string& bytes, std::string& converted) {
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                       qsizetype((bytes.size() - 2) / 2));
        converted = s.toStdString();
        return converted;
    }
    std::string_view text = bytes;
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.remove_prefix(3);
    return text;
}

bool ParseHexBytes(std::string_view s, std::vector<uint8_t>& out) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ',' || s[i] == ' ' || s[i] == '\t'))
            ++i;
        if (i >= s.size())
            break;
        if (i + 1 >= s.size() || !isxdigit(uint8_t(s[i])) || !isxdigit(uint8_t(s[i + 1])))
            return false;
        out.push_back(uint8_t(digit(s[i]) * 16 + digit(s[i + 1])));
        i += 2;
    }
    return true;
}

// UTF-16LE registry data up to its first NUL, as program text.
std::string Utf16DataToAnsi(const std::vector<uint8_t>& data) {
    std::u16string units;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        char16_t u = char16_t(data[i] | (data[i + 1] << 8));
        if (u == 0)
            break;
        units.push_back(u);
    }
    QString s = QString::fromUtf16(units.data(), qsizetype(units.size()));
    return Utf8ToAnsi(s.toStdString());
}

// A quoted registry string starting at s[i] == '"'; advances i past the closing quote.
bool ParseQuoted(std::string_view s, size_t& i, std::string& out) {
    if (i >= s.size() || s[i] != '"')
        return false;
    ++i;
    while (i < s.size()) {
        // The plain characters up to the next escape or quote in one piece.
        const size_t special = s.find_first_of("\\\"", i);
        if (special == std::string_view::npos) {
            out.append(s.substr(i));
            i = s.size();
            return false;
        }
        out.append(s.substr(i, special - i));
        i = special + 1;
        if (s[special] == '"')
            return true;
        if (i < s.size())
            out += s[i++];
        else
            out += '\\';
    }
    return false;
}

// A value whose data is hex bytes, which may continue on the next line; a string value may
// itself end in a backslash or hold "=hex", and is never continued.
bool IsHexDataLine(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return false;
    std::string name;
    if (line[i] == '@')
        ++i;
    else if (!ParseQuoted(line, i, name))
        return false;
    return i < line.size() && line[i] == '=' && line.compare(i + 1, 3, "hex") == 0;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

void ParseValueLine(std::string_view line, TRegistry::Key& key) {
    size_t i = 0;
    std::string name;
    if (line[0] == '@') {
        i = 1;
    } else if (!ParseQuoted(line, i, name)) {
        return;
    }
    if (i >= line.size() || line[i] != '=')
        return;
    ++i;
    const std::string_view rest = line.substr(i);
    TRegistry::Value v;
    if (!rest.empty() && rest[0] == '"') {
        size_t j = 0;
        std::string text;
        if (!ParseQuoted(rest, j, text))
            return;
        auto nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        v.type = "sz";
        v.text = Utf8ToAnsi(text);
    } else if (StartsWith(rest, "dword:")) {
        v.type = "dword";
    } else if (StartsWith(rest, "hex:")) {
        v.type = "binary";
    } else if (StartsWith(rest, "hex(")) {
        auto close = rest.find("):");
        if (close == std::string_view::npos)
            return;
        std::string kind = Lower(std::string(rest.substr(4, close - 4)));
        std::vector<uint8_t> data;
        if (!ParseHexBytes(rest.substr(close + 2), data))
            return;
        if (kind == "2" || kind == "1") {
            v.type = kind == "2" ? "expand_sz" : "sz";
            v.text = Utf16DataToAnsi(data);
        } else {
            v.type = "hex(" + kind + ")";
        }
    } else {
        // "-" (a deleted value) and anything unknown.
        return;
    }
    key[Lower(Utf8ToAnsi(name))] = std::move(v);
}
} // namespace

std::map<std::string, TRegistry::Key> ParseRegistryHive(const std::string& raw) {
    std::map<std::string, TRegistry::Key> keys;
    std::string converted;
    const std::string_view text = ToUtf8Text(raw, converted);
    TRegistry::Key* current = nullptr;
    auto handle = [&](std::string_view l) {
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t'))
            l.remove_suffix(1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix(1);
        if (l.empty() || l[0] == ';')
            return;
        if (l[0] == '[') {
            auto close = l.rfind(']');
            if (close == std::string_view::npos)
                return;
            std::string_view path = l.substr(1, close - 1);
            if (!path.empty() && path[0] == '-') {
                current = nullptr;
                return;
            }
            current = &keys[Lower(TrimSlashes(Utf8ToAnsi(path)))];
            return;
        }
        if (current)
            ParseValueLine(l, *current);
    };
    // Physical lines end at LF (a CR before it is dropped); hex data continues on the next line
    // after a trailing backslash, and only such lines are joined into `joined`.
    std::string joined;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view physical = text.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? text.size() : lf + 1;
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        std::string_view line = physical;
        if (!joined.empty()) {
            size_t b = physical.find_first_not_of(" \t");
            if (b != std::string_view::npos)
                joined.append(physical.substr(b));
            line = joined;
        }
        if (!line.empty() && line.back() == '\\' && IsHexDataLine(line)) {
            if (joined.empty())
                joined.assign(line);
            joined.pop_back();
            continue;
        }
        handle(line);
        joined.clear();
    }
    if (!joined.empty())
        handle(joined);
    return keys;
}

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

std::string TRegistry::HivePath() {
    const char* env = std::getenv("ORVALEN_REGISTRY");
    return env && *env ? env : "/etc/orvalen/registry.reg";
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    CloseKey();
    std::ifstream f(HivePath(), std::ios::binary);
    if (!f)
        return false;
    std::string bytes;
    char buffer[65536];
    while (f.read(buffer, sizeof buffer) || f.gcount() > 0)
        bytes.append(buffer, size_t(f.gcount()));
    if (f.bad())
        return false;
    auto keys = ParseRegistryHive(bytes);
    std::string wanted = RootName(RootKey);
    std::string sub = Lower(TrimSlashes(key));
    if (!sub.empty())
        wanted += "\\" + sub;
    auto it = keys.find(wanted);
    if (it != keys.end()) {
        current_ = std::make_unique<Key>(std::move(it->second));
        return true;
    }
    // A key that holds sub-keys exists even when the file names only its descendants.
    for (const auto& [path, values] : keys) {
        if (path.size() > wanted.size() && path.compare(0, wanted.size(), wanted) == 0 &&
            path[wanted.size()] == '\\') {
            current_ = std::make_unique<Key>();
            return true;
        }
    }
    return false;
}

void TRegistry::CloseKey() {
    current_.reset();
}

bool TRegistry::ValueExists(const std::string& name) const {
    return current_ && current_->count(Lower(name));
}

std::string TRegistry::ReadString(const std::string& name) const {
    if (!current_)
        return {};
    auto it = current_->find(Lower(name));
    if (it == current_->end())
        return {};
    if (it->second.type != "sz" && it->second.type != "expand_sz")
        throw ERegistryException(FormatMessage("Invalid data type for '%s'", name));
    return it->second.text;
}
