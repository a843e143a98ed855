#include "toolkit/registry.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/file_io.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool AllHexDigits(std::string_view s) {
    for (char c : s)
        if (!isxdigit(uint8_t(c)))
            return false;
    return true;
}

// Why a string's text (UTF-8) cannot be given to the program, or "" when it can: a path that
// lost a letter would name another folder.
std::string TextFault(std::string_view utf8) {
    const char32_t c = FirstCharOutsideAnsi(utf8);
    if (c == 0)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder looks at the bytes only once its result is taken.
    const QString decoded = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        return "is not UTF-8 text";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return std::string("holds ") + code + ", which Windows-1251 cannot carry";
}

void SetText(TRegistry::Value& v, std::string utf8) {
    if (const auto nul = utf8.find('\0'); nul != std::string::npos)
        utf8.resize(nul);
    v.fault = TextFault(utf8);
    v.text = Utf8ToAnsi(utf8);
}

// UTF-16LE registry data up to its first NUL.
std::string Utf16DataToUtf8(const std::vector<uint8_t>& data) {
    std::u16string units;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        char16_t u = char16_t(data[i] | (data[i + 1] << 8));
        if (u == 0)
            break;
        units.push_back(u);
    }
    return QString::fromUtf16(units.data(), qsizetype(units.size())).toStdString();
}

// Reads one value line into key (nullptr: a line outside any key, checked and dropped). The
// result is why the line is no value line, or nullptr when it is one.
const char* ParseValueLine(std::string_view line, TRegistry::Key* key, int lineNumber) {
    size_t i = 0;
    std::string name;
    if (line[0] == '@')
        i = 1;
    else if (!ParseQuoted(line, i, name))
        return "the value name has no closing quote";
    if (i >= line.size() || line[i] != '=')
        return "no \"=\" follows the value name";
    const std::string_view rest = line.substr(i + 1);
    const std::string lookup = Lower(Utf8ToAnsi(name));
    if (rest == "-") {
        if (key)
            key->erase(lookup);
        return nullptr;
    }
    TRegistry::Value v;
    v.line = lineNumber;
    if (!rest.empty() && rest[0] == '"') {
        size_t j = 0;
        std::string text;
        if (!ParseQuoted(rest, j, text))
            return "the value has no closing quote";
        if (j != rest.size())
            return "text follows the closing quote of the value";
        v.type = "sz";
        SetText(v, std::move(text));
    } else if (StartsWith(rest, "dword:")) {
        const std::string_view digits = rest.substr(6);
        if (digits.empty() || digits.size() > 8 || !AllHexDigits(digits))
            return "a dword value is 1 to 8 hex digits";
        v.type = "dword";
    } else if (StartsWith(rest, "hex:") || StartsWith(rest, "hex(")) {
        std::string kind;
        std::string_view bytes = rest.substr(4);
        if (rest[3] == '(') {
            const auto close = rest.find("):");
            if (close == std::string_view::npos || close == 4 ||
                !AllHexDigits(rest.substr(4, close - 4)))
                return "the value's data is of no known kind";
            kind = Lower(std::string(rest.substr(4, close - 4)));
            bytes = rest.substr(close + 2);
        }
        std::vector<uint8_t> data;
        if (!ParseHexBytes(bytes, data))
            return "hex data is not pairs of hex digits separated by commas";
        if (kind == "2" || kind == "1") {
            v.type = kind == "2" ? "expand_sz" : "sz";
            SetText(v, Utf16DataToUtf8(data));
        } else {
            v.type = kind.empty() ? "binary" : "hex(" + kind + ")";
        }
    } else {
        return "the value's data is of no known kind";
    }
    if (key)
        (*key)[lookup] = std::move(v);
    return nullptr;
}

// The hive's name as messages show it.
std::string HiveName(const std::string& hive) {
    return Utf8ToAnsi(hive);
}

[[noreturn]] void FailAtLine(const std::string& hive, int line, const std::string& reason) {
    throw ERegistryException(FormatMessage("Registry file \"%s\", line ", HiveName(hive)) +
                             std::to_string(line) + ": " + reason + ".");
}

bool IsExportHeader(std::string_view line) {
    return line == "Windows Registry Editor Version 5.00" || line == "REGEDIT4";
}

[[noreturn]] void FailOnFile(const char* pattern, const std::string& hive, int err) {
    throw ERegistryException(FormatMessage(pattern, HiveName(hive)) + " " +
                             Utf8ToAnsi(std::strerror(err)));
}

// The hive's bytes; false when there is no such file. Anything but a regular file is refused
// without being waited on.
bool ReadHiveFile(const std::string& hive, std::string& bytes) {
    const RegularFileRead read = ReadRegularFile(hive, bytes);
    if (read.err == 0)
        return true;
    if (!read.whileReading && (read.err == ENOENT || read.err == ENOTDIR))
        return false;
    FailOnFile(read.whileReading ? "Cannot read registry file \"%s\"."
                                 : "Cannot open registry file \"%s\".",
               hive, read.err);
}
} // namespace

std::map<std::string, TRegistry::Key> ParseRegistryHive(const std::string& raw,
                                                        const std::string& hive) {
    std::map<std::string, TRegistry::Key> keys;
    std::string converted;
    const std::string_view text = ToUtf8Text(raw, converted);
    TRegistry::Key* current = nullptr;
    bool headerSeen = false;
    auto handle = [&](std::string_view l, int number) {
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t'))
            l.remove_suffix(1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix(1);
        if (!headerSeen) {
            // An export names its format on its first line; any other file is not one.
            if (number != 1 || !IsExportHeader(l))
                throw ERegistryException(
                    FormatMessage("Registry file \"%s\" is not a registry export: its first line "
                                  "is neither \"Windows Registry Editor Version 5.00\" nor "
                                  "\"REGEDIT4\".",
                                  HiveName(hive)));
            headerSeen = true;
            return;
        }
        if (l.empty() || l[0] == ';')
            return;
        if (l[0] == '[') {
            if (l.back() != ']')
                FailAtLine(hive, number, "the key name has no closing bracket");
            std::string_view path = l.substr(1, l.size() - 2);
            if (!path.empty() && path[0] == '-') {
                current = nullptr;
                return;
            }
            current = &keys[Lower(TrimSlashes(Utf8ToAnsi(path)))];
            return;
        }
        if (l[0] != '"' && l[0] != '@')
            FailAtLine(hive, number, "the line is no key, value or comment");
        if (const char* fault = ParseValueLine(l, current, number))
            FailAtLine(hive, number, fault);
    };
    // Physical lines end at LF (a CR before it is dropped); hex data continues on the next line
    // after a trailing backslash, and only such lines are joined into `joined`, which counts as
    // the line it began on.
    std::string joined;
    int number = 0, joinedNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view physical = text.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? text.size() : lf + 1;
        ++number;
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        std::string_view line = physical;
        if (!joined.empty()) {
            size_t b = physical.find_first_not_of(" \t");
            if (b != std::string_view::npos)
                joined.append(physical.substr(b));
            line = joined;
        }
        if (headerSeen && !line.empty() && line.back() == '\\' && IsHexDataLine(line)) {
            if (joined.empty()) {
                joined.assign(line);
                joinedNumber = number;
            }
            joined.pop_back();
            continue;
        }
        handle(line, joined.empty() ? number : joinedNumber);
        joined.clear();
    }
    if (!joined.empty())
        handle(joined, joinedNumber);
    if (!headerSeen)
        handle({}, 0);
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
    const std::string hive = HivePath();
    std::string bytes;
    if (!ReadHiveFile(hive, bytes))
        return false;
    auto keys = ParseRegistryHive(bytes, hive);
    hive_ = hive;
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
    const Value& v = it->second;
    if (v.type != "sz" && v.type != "expand_sz")
        throw ERegistryException(FormatMessage("Invalid data type for '%s'", name));
    if (!v.fault.empty())
        FailAtLine(hive_, v.line, "the value '" + name + "' " + v.fault);
    return v.text;
}
