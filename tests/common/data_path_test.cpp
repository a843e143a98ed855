#include "common/data_path.h"
#include "support/bad_registry_files.h"
#include "support/pipe_watchdog.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {
const std::string kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string kKeyLine = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick\\Tuvo]\r\n";

struct PathCase {
    const char* what;
    std::optional<std::string> hive; // no hive file when empty
    std::string expected;            // DataPath after the lookup, which started as "old\"
};

TEST(DataPathTest, FromTheRegistryValue) {
    const std::string before = "old\\";
    const std::vector<PathCase> cases = {
        {"no hive file", std::nullopt, before},
        {"a hive of no key", kHeader, before},
        {"REGEDIT4", "REGEDIT4\r\n\r\n" + kKeyLine + "\"path\"=\"D:\\\\Old\"\r\n", "D:\\Old\\"},
        {"no key", kHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brellwick]\r\n\"path\"=\"X\"\r\n",
         before},
        {"key only for the current user",
         kHeader + "[HKEY_CURRENT_USER\\SOFTWARE\\Brellwick\\Tuvo]\r\n\"path\"=\"X\"\r\n", before},
        {"key without the value: the root", kHeader + kKeyLine + "\"other\"=\"X\"\r\n", "\\"},
        {"empty value: the root", kHeader + kKeyLine + "\"path\"=\"\"\r\n", "\\"},
        {"string", kHeader + kKeyLine + "\"path\"=\"D:\\\\Stock\"\r\n", "D:\\Stock\\"},
        {"string already ending in a backslash", kHeader + kKeyLine + "\"path\"=\"D:\\\\\"\r\n",
         "D:\\\\"},
        {"Cyrillic string", kHeader + kKeyLine + "\"path\"=\"D:\\\\Склад\"\r\n", A("D:\\Склад\\")},
        {"expandable string up to its NUL, unexpanded",
         kHeader + kKeyLine +
             "\"path\"=hex(2):25,00,54,00,25,00,5c,00,41,00,00,00,42,00,5c,00,\\\r\n"
             "  00,00\r\n",
         "%T%\\A\\"},
        {"key names ignore case",
         kHeader + "[hkey_local_machine\\software\\BRELLWICK\\tuvo]\r\n" +
             "\"PATH\"=\"/srv/stock\"\r\n",
         "/srv/stock\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScopedEnv env("ORVALEN_REGISTRY", dir.File("machine.reg"));
        if (c.hive)
            dir.Write("machine.reg", *c.hive);
        std::string dataPath = before;
        GetDataPath(dataPath);
        EXPECT_EQ(dataPath, c.expected);
        EXPECT_EQ(dir.Entries(),
                  c.hive ? std::vector<std::string>{"machine.reg"} : std::vector<std::string>{})
            << "the lookup writes nothing";
    }
}

TEST(DataPathTest, ValueOfAnotherTypeIsAnError) {
    for (const std::string value : {"dword:00000001", "hex:43,00", "hex(7):41,00,00,00,00,00"}) {
        SCOPED_TRACE(value);
        TempDir dir;
        ScopedEnv env("ORVALEN_REGISTRY", dir.File("machine.reg"));
        dir.Write("machine.reg", kHeader + kKeyLine + "\"path\"=" + value + "\r\n");
        std::string dataPath = "old\\";
        try {
            GetDataPath(dataPath);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message, "Invalid data type for 'path'");
        }
        EXPECT_EQ(dataPath, "old\\");
    }
}
// A registry file that is there but cannot be read, or says nothing a folder can be taken from,
// stops the lookup with a message naming it; no hive is ever waited on.
TEST(DataPathTest, ARegistryFileThatCannotBeReadIsAnError) {
    for (const auto& c : BadRegistryFiles()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string hive = dir.File("machine.reg");
        ScopedEnv env("ORVALEN_REGISTRY", hive);
        c.make(hive, dir.File("data"));
        const auto before = FolderContents(dir.Path());
        std::string dataPath = "old\\";
        struct stat st;
        std::optional<PipeWatchdog> watchdog;
        if (::lstat(hive.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
            watchdog.emplace(hive);
        try {
            std::optional<ScopedUnprivileged> user;
            if (c.asUnprivileged)
                user.emplace();
            GetDataPath(dataPath);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(AnsiToUtf8(e.Message), c.message(hive));
        }
        EXPECT_FALSE(watchdog && watchdog->Fired()) << "the lookup waited on the pipe";
        EXPECT_EQ(dataPath, "old\\");
        EXPECT_EQ(FolderContents(dir.Path()), before);
    }
}
} // namespace
