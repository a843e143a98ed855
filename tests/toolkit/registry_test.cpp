#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/registry.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {
const char* const kKey = "hkey_local_machine\\software\\brellwick\\tuvo";

// The hive text as UTF-16LE with a byte order mark, as the registry editor exports it.
std::string Utf16File(const std::string& utf8) {
    std::u16string units;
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
    std::string out = "\xFF\xFE";
    for (char16_t u : units) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    return out;
}

struct ValueCase {
    const char* what;
    std::string valueLine; // one value of the key, as written in the hive
    std::string type;
    std::string text; // Windows-1251
};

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
        std::string hive = "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]\r\n" +
                           c.valueLine + "\r\n\"after\"=\"next\"\r\n";
        auto keys = ParseRegistryHive(hive);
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

TEST(RegistryHiveTest, StringThatLooksLikeHexDataIsNotContinued) {
    auto keys = ParseRegistryHive("[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
                                  "\"path\"=\"D:\\\\=hex\\\\\"\n"
                                  "\"after\"=\"next\"\n");
    const auto& key = keys.at(kKey);
    EXPECT_EQ(key.at("path").text, "D:\\=hex\\");
    EXPECT_EQ(key.at("after").text, "next");
}

TEST(RegistryHiveTest, Utf16FileWithByteOrderMark) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                       "; data folder\r\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]\r\n"
                       "\"Path\"=\"E:\\\\Склад деталей\"\r\n"
                       "\"x\"=hex(2):41,00,\\\r\n"
                       "  42,00,00,00\r\n";
    auto keys = ParseRegistryHive(Utf16File(text));
    ASSERT_TRUE(keys.count(kKey));
    const auto& key = keys.at(kKey);
    EXPECT_EQ(key.at("path").text, A("E:\\Склад деталей"));
    EXPECT_EQ(key.at("x").text, "AB");
}

TEST(RegistryHiveTest, Utf8FileWithByteOrderMark) {
    auto keys = ParseRegistryHive("\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
                                  "\"path\"=\"Ж\"\n");
    EXPECT_EQ(keys.at(kKey).at("path").text, A("Ж"));
}

class RegistryFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnv env{"ORVALEN_REGISTRY", dir.File("machine.reg")};

    bool Open(const std::string& key, RegistryRoot root = RegistryRoot::LocalMachine) {
        TRegistry r;
        r.RootKey = root;
        return r.OpenKeyReadOnly(key);
    }
};

TEST_F(RegistryFileTest, HivePathFollowsTheEnvironment) {
    EXPECT_EQ(TRegistry::HivePath(), dir.File("machine.reg"));
}

TEST_F(RegistryFileTest, MissingHiveOrKeyDoesNotOpen) {
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\")) << "no hive file";
    std::filesystem::create_directory(dir.File("machine.reg"));
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\")) << "hive is a folder";
    std::filesystem::remove(dir.File("machine.reg"));

    dir.Write("machine.reg", "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo\\Sub]\n"
                             "[HKEY_CURRENT_USER\\Software\\Other]\n");
    EXPECT_TRUE(Open("Software\\Brellwick\\Tuvo\\")) << "a key with only sub-keys exists";
    EXPECT_TRUE(Open("software\\BRELLWICK\\tuvo")) << "names ignore case";
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuv"));
    EXPECT_FALSE(Open("Software\\Brellwick\\Tuvo\\", RegistryRoot::CurrentUser));
    EXPECT_TRUE(Open("Software\\Other", RegistryRoot::CurrentUser));
}

TEST_F(RegistryFileTest, ReadStringOfEachKind) {
    dir.Write("machine.reg", "[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]\n"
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
} // namespace
