/*
 * Checks how registry exports are turned into keys and values, and how TRegistry reads them.
 * ParseRegistryHive is given whole exports in UTF-8, in UTF-8 with a byte order mark, or in
 * UTF-16LE. The tests check that key and value names are folded to lower case, each value's type
 * and converted text, and that deleted keys and values are dropped. They also check the exact
 * error message for a file that is not an export or that holds a malformed line. RegistryFileTest
 * points the hive path at a temporary machine.reg through an environment variable, then opens keys
 * and reads strings through TRegistry; a string the code page cannot carry is refused only when
 * that value is read.
 */
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/registry.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {
// The parsed map is keyed by the full key path in lower case, so this one name matches the
// mixed-case key lines the tests write.
const char* const kKey = "hkey_local_machine\\software\\brellwick\\tuvo";
const std::string kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// Every parse names the same file, so the expected error messages below can quote it literally.
std::map<std::string, TRegistry::Key> Parse(const std::string& bytes) {
    return ParseRegistryHive(bytes, "/etc/machine.reg");
}

// The hive text as UTF-16LE with a byte order mark, as the registry editor exports it.
std::string Utf16File(const std::string& utf8) {
    std::u16string units;
    // Lead bytes below 0x80 start one-byte sequences, those below 0xE0 two-byte ones and all
    // others three-byte ones, each giving one UTF-16 unit. Example: D0 9F gives cp = 0x10, then
    // (0x10 << 6) | 0x1F = 0x41F, written below as 1F 04.
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if (c < 0xE0) {
            cp = c & 0x1F;
            extra = 1;
        } else {
            cp = c & 0x0F;
            extra = 2;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += size_t(extra) + 1;
        units.push_back(char16_t(cp));
    }
    // The byte order mark comes first, then each unit low byte first, which is how UTF-16LE stores
    // it.
    std::string out = "\xFF\xFE";
    for (char16_t u : units) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    return out;
}

// One value line and what the parsed value must report; text stays empty where the type carries no
// string.
struct ValueCase {
    const char* what;
    std::string valueLine; // one value of the key, as written in the hive
    std::string type;
    std::string text; // Windows-1251
};

// Quoted strings and hex(2) or hex(1) data come back as text. hex(2) is read as UTF-16LE up to its
// first NUL unit and is not expanded, and hex(1) is reported as sz. dword, binary and hex(7) keep
// an empty text, and a type without a name of its own keeps its hex(...) spelling.
TEST(RegistryHiveTest, ValueTypesAndTexts) {
    const std::vector<ValueCase> cases = {
        {"string", R"("path"="D:\\Stock")", "sz", "D:\\Stock"},
        {"empty string", R"("path"="")", "sz", ""},
        {"escaped quote", R"("path"="a\"b")", "sz", "a\"b"},
        {"string ending in a backslash", R"("path"="C:\\")", "sz", "C:\\"},
        {"Cyrillic string", "\"path\"=\"C:\\\\Склад\"", "sz", A("C:\\Склад")},
        {"expandable string is not expanded",
         R"("path"=hex(2):25,00,44,00,25,00,5c,00,78,00,00,00)", "expand_sz", "%D%\\x"},
        {"expandable string ends at its first NUL",
         R"("path"=hex(2):43,00,3a,00,5c,00,41,00,00,00,42,00,00,00)", "expand_sz", "C:\\A"},
        {"expandable string on continuation lines",
         "\"path\"=hex(2):43,00,3a,00,\\\r\n  5c,00,1f,04,\\\r\n  00,00", "expand_sz", A("C:\\П")},
        {"string as hex(1)", R"("path"=hex(1):41,00,00,00)", "sz", "A"},
        {"dword", R"("path"=dword:00000001)", "dword", ""},
        {"binary", R"("path"=hex:01,02)", "binary", ""},
        {"multi string", R"("path"=hex(7):41,00,00,00,00,00)", "hex(7)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The key line is in upper case, so finding it under kKey also checks that key names are
        // folded.
        std::string hive = "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]\r\n" +
                           c.valueLine + "\r\n\"after\"=\"next\"\r\n";
        auto keys = Parse(hive);
        ASSERT_TRUE(keys.count(kKey));
        const auto& key = keys.at(kKey);
        ASSERT_TRUE(key.count("path"));
        EXPECT_EQ(key.at("path").type, c.type);
        EXPECT_EQ(key.at("path").text, c.text);
        // The value line never swallows the line after it.
        ASSERT_TRUE(key.count("after"));
        EXPECT_EQ(key.at("after").text, "next");
    }
}

// The quoted data holds "=hex" and ends with an escaped backslash just before its closing quote.
// The line is still read as a string, and "after" stays a value of its own; this export uses LF
// line ends.
TEST(RegistryHiveTest, StringThatLooksLikeHexDataIsNotContinued) {
    auto keys = Parse(kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
                                "\"path\"=\"D:\\\\=hex\\\\\"\n"
                                "\"after\"=\"next\"\n");
    const auto& key = keys.at(kKey);
    EXPECT_EQ(key.at("path").text, "D:\\=hex\\");
    EXPECT_EQ(key.at("after").text, "next");
}

// The whole export is UTF-16LE. The comment line is skipped, "Path" is found under its lower-case
// name, and the hex(2) data continued after a trailing backslash joins its two lines into "AB".
TEST(RegistryHiveTest, Utf16FileWithByteOrderMark) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                       "; data folder\r\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]\r\n"
                       "\"Path\"=\"E:\\\\Склад деталей\"\r\n"
                       "\"x\"=hex(2):41,00,\\\r\n"
                       "  42,00,00,00\r\n";
    auto keys = Parse(Utf16File(text));
    ASSERT_TRUE(keys.count(kKey));
    const auto& key = keys.at(kKey);
    EXPECT_EQ(key.at("path").text, A("E:\\Склад деталей"));
    EXPECT_EQ(key.at("x").text, "AB");
}

// A UTF-8 byte order mark before the older REGEDIT4 header is skipped, and the line ends are LF
// only.
TEST(RegistryHiveTest, Utf8FileWithByteOrderMark) {
    auto keys = Parse("\xEF\xBB\xBFREGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
                      "\"path\"=\"Ж\"\n");
    EXPECT_EQ(keys.at(kKey).at("path").text, A("Ж"));
}

// Everything an export may hold is read, whatever key it is in, with LF or CR LF line ends.
TEST(RegistryHiveTest, EveryKindOfLineOfAnExportIsRead) {
    // Values under a "[-...]" key are dropped with it, and a value written as "=-" is removed from
    // its key. "@" is the default value, stored under the empty name, and the tab and spaces
    // around a key line are ignored.
    const std::string lines[] = {
        "; exported by hand",
        "   ",
        "[HKEY_CURRENT_USER\\Software\\Other]",
        "\"odd\"=hex(b):01,02,03,04,05,06,07,08",
        "\"n\"=dword:0",
        "@=\"default\"",
        "\"far\"=\"日本\"",
        "[-HKEY_LOCAL_MACHINE\\Software\\Gone]",
        "\"lost\"=\"x\"",
        "\t[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]  ",
        "\"gone\"=\"x\"",
        "\"gone\"=-",
        "\"path\"=\"D:\\\\Stock\"",
        "\"bin\"=hex:",
        "\"multi\"=hex(7):41,00,00,00,\\",
        "  00,00",
        "",
    };
    // Each list is read under both headers and both line ends, four parses in all.
    for (const char* header : {"Windows Registry Editor Version 5.00", "REGEDIT4"}) {
        for (const char* end : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(header) + (end[1] ? " LF" : " CR LF"));
            std::string text = std::string(header) + end;
            for (const auto& l : lines)
                text += l + end;
            const auto keys = Parse(text);
            ASSERT_TRUE(keys.count(kKey));
            const auto& key = keys.at(kKey);
            EXPECT_EQ(key.at("path").text, "D:\\Stock");
            EXPECT_FALSE(key.count("gone")) << "a deleted value";
            EXPECT_EQ(key.at("bin").type, "binary");
            EXPECT_EQ(key.at("multi").type, "hex(7)");
            EXPECT_FALSE(keys.count("hkey_local_machine\\software\\gone")) << "a deleted key";
            const auto& other = keys.at("hkey_current_user\\software\\other");
            EXPECT_EQ(other.at("odd").type, "hex(b)");
            EXPECT_EQ(other.at("").text, "default");
            // The parse itself succeeds: the conversion fault is kept on the value and only
            // matters if that value is read.
            EXPECT_EQ(other.at("far").fault, "holds U+65E5, which Windows-1251 cannot carry")
                << "a value no one reads is kept with its fault";
        }
    }
}

// Returns the ERegistryException message converted by AnsiToUtf8, so it compares with the UTF-8
// literals here, or "no error" when the parse succeeds.
std::string ParseError(const std::string& bytes) {
    try {
        Parse(bytes);
    } catch (const ERegistryException& e) {
        return AnsiToUtf8(e.Message);
    }
    return "no error";
}

// Every case gets the same message, because the first line must be exactly one of the two headers.
// A blank line before it, another version number or a first line of "hello" are refused just like
// an empty file.
TEST(RegistryHiveTest, AFileThatIsNoExportIsAnError) {
    const std::string noExport =
        "Registry file \"/etc/machine.reg\" is not a registry export: its first line is neither "
        "\"Windows Registry Editor Version 5.00\" nor \"REGEDIT4\".";
    const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\r\n\"path\"=\"D\"\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"an empty file", ""},
        {"a byte order mark alone", "\xEF\xBB\xBF"},
        {"keys without the first line", key},
        {"a blank line before it", "\r\n" + kHeader + key},
        {"another version", "Windows Registry Editor Version 4.00\r\n" + key},
        {"a UTF-16 text file", Utf16File("hello\r\n" + key)},
        {"binary bytes", std::string("\x7F"
                                     "ELF\x02\x01\x01\0\0\0",
                                     10) +
                             key},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(ParseError(bytes), noExport) << what;
}

// A line that is neither blank, a comment, a key line nor a well-formed value line, anywhere in
// the file: the message names the file and the line (the first line of hex data continued).
TEST(RegistryHiveTest, AMalformedLineIsAnErrorNamingItsNumber) {
    struct Case {
        std::string lines; // after the header, a blank line and the key line (line 4 on)
        int line;
        const char* reason;
    };
    // Line counting goes on across blank and key lines: header 1, blank 2, key 3, then "a"="b" 4,
    // blank 5, key 6, bad value 7. A value under a key being deleted is checked as strictly as any
    // other.
    const Case cases[] = {
        {"\"path\"=\"/home/me/data", 4, "the value has no closing quote"},
        {"\"path\"=\"/home/me/data\\\"", 4, "the value has no closing quote"},
        {"\"path\"=\"/x\" ; note", 4, "text follows the closing quote of the value"},
        {"\"path\"=/home/me", 4, "the value's data is of no known kind"},
        {"\"path\"= \"/x\"", 4, "the value's data is of no known kind"},
        {"\"path\"=hex(2:41,00", 4, "the value's data is of no known kind"},
        {"\"path", 4, "the value name has no closing quote"},
        {"\"path\"", 4, "no \"=\" follows the value name"},
        {"\"path=\"/x\"", 4, "no \"=\" follows the value name"},
        {"\"n\"=dword:123456789", 4, "a dword value is 1 to 8 hex digits"},
        {"\"n\"=dword:", 4, "a dword value is 1 to 8 hex digits"},
        {"\"n\"=dword:0x10", 4, "a dword value is 1 to 8 hex digits"},
        {"\"b\"=hex:0g", 4, "hex data is not pairs of hex digits separated by commas"},
        {"\"b\"=hex:01,\\\r\n  zz,00", 4,
         "hex data is not pairs of hex digits separated by commas"},
        {"\"a\"=\"b\"\r\n[HKEY_LOCAL_MACHINE\\Software", 5, "the key name has no closing bracket"},
        {"path=/home/me", 4, "the line is no key, value or comment"},
        {"\"a\"=\"b\"\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"c\"=\"d", 7,
         "the value has no closing quote"},
        {"[-HKEY_CURRENT_USER\\Gone]\r\n\"c\"=\"d", 5, "the value has no closing quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case is followed by the "after" line, so the bad line is never the last line of the
        // file.
        EXPECT_EQ(ParseError(kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\r\n" +
                             c.lines + "\r\n\"after\"=\"x\"\r\n"),
                  "Registry file \"/etc/machine.reg\", line " + std::to_string(c.line) + ": " +
                      c.reason + ".");
    }
}

// Each test gets its own temporary folder, and the environment variable names machine.reg in it
// only while the fixture lives.
class RegistryFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, so the folder exists when its file name is taken, and it outlives the
    // environment setting.
    ScopedEnv env{"ORVALEN_REGISTRY", dir.File("machine.reg")};

    // Uses a fresh TRegistry on each call, so no opened key carries over between checks.
    bool Open(const std::string& key, RegistryRoot root = RegistryRoot::LocalMachine) {
        TRegistry r;
        r.RootKey = root;
        return r.OpenKeyReadOnly(key);
    }
};

TEST_F(RegistryFileTest, HivePathFollowsTheEnvironment) {
    EXPECT_EQ(TRegistry::HivePath(), dir.File("machine.reg"));
}

// A missing hive and a link to a missing file both leave the key unopenable. A key present only as
// the parent of "...\\Sub" opens, and names match regardless of case. A trailing backslash is
// optional, a prefix of a key name does not match, and the root must match too.
TEST_F(RegistryFileTest, MissingHiveOrKeyDoesNotOpen) {
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\")) << "no hive file";
    // machine.reg becomes a link to gone.reg, which is never created.
    std::filesystem::create_symlink(dir.File("gone.reg"), dir.File("machine.reg"));
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\")) << "a link that leads nowhere";
    std::filesystem::remove(dir.File("machine.reg"));

    dir.Write("machine.reg", kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo\\Sub]\n"
                                       "[HKEY_CURRENT_USER\\Software\\Other]\n");
    EXPECT_TRUE(Open("Software\\Brellwick\\Tuvo\\")) << "a key with only sub-keys exists";
    EXPECT_TRUE(Open("software\\BRELLWICK\\tuvo")) << "names ignore case";
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuv"));
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\", RegistryRoot::CurrentUser));
    EXPECT_TRUE(Open("Software\\Other", RegistryRoot::CurrentUser));
}

// A missing value reads as an empty string rather than an error, while a dword is refused by
// ReadString. Once the key is closed, reads give empty strings.
TEST_F(RegistryFileTest, ReadStringOfEachKind) {
    dir.Write("machine.reg", kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
                                       "\"path\"=\"D:\\\\S\"\n"
                                       "\"count\"=dword:00000010\n");
    TRegistry r;
    r.RootKey = RegistryRoot::LocalMachine;
    ASSERT_TRUE(r.OpenKeyReadOnly("Software\\Brellwick\\Tuvo\\"));
    EXPECT_EQ(r.ReadString("path"), "D:\\S");
    EXPECT_EQ(r.ReadString("PATH"), "D:\\S");
    EXPECT_EQ(r.ReadString("missing"), "");
    EXPECT_FALSE(r.ValueExists("missing"));
    try {
        r.ReadString("count");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message, "Invalid data type for 'count'");
    }
    r.CloseKey();
    EXPECT_EQ(r.ReadString("path"), "");
}
// A string whose letters the program's code page cannot carry is refused where it is read, so
// that no lossy text (a path with "?" for them) is ever taken; other values do not matter.
TEST_F(RegistryFileTest, AStringWindows1251CannotCarryIsRefusedWhereItIsRead) {
    // Each hive also holds "other" with letters the code page cannot carry. The key still opens,
    // so only the value being read decides the error.
    const std::string lines[] = {
        "\"path\"=\"/home/me/odd_日本\"",
        "\"path\"=hex(2):2f,00,e5,65,00,00",
        "\"path\"=\"/home/me/odd_\xF0\x9F\x94\xA7\"",
        "\"path\"=\"/home/\xC3(\"",
    };
    const std::string reasons[] = {
        "holds U+65E5, which Windows-1251 cannot carry",
        "holds U+65E5, which Windows-1251 cannot carry",
        "holds U+1F527, which Windows-1251 cannot carry",
        "is not UTF-8 text",
    };
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i]);
        dir.Write("machine.reg", kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\r\n" +
                                     "\"other\"=\"日本\"\r\n" + lines[i] + "\r\n");
        TRegistry r;
        r.RootKey = RegistryRoot::LocalMachine;
        ASSERT_TRUE(r.OpenKeyReadOnly("Software\\Brellwick\\Tuvo\\"));
        // ValueExists reports the faulty value as present; only ReadString raises.
        EXPECT_TRUE(r.ValueExists("path"));
        try {
            r.ReadString("path");
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(AnsiToUtf8(e.Message), "Registry file \"" + dir.File("machine.reg") +
                                                 "\", line 5: the value 'path' " + reasons[i] +
                                                 ".");
        }
    }
}
} // namespace
