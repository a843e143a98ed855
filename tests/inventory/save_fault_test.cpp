// Saves of main.dat that the saving process cannot finish: a write refused for lack of room
// part-way (the process's own file-size limit), the process killed while it writes, and a
// main.dat the user may not write. The old main.dat must stay byte for byte each time. And what
// a save keeps of main.dat besides its bytes.
#include "stock_fixture.h"
#include "support/child_process.h"
#include "support/file_state.h"
#include "toolkit/text_file.h"

#include "toolkit/file_names.h"
#include <csignal>
#include <cstring>
#include <sys/stat.h>

namespace {
using Strings = std::vector<std::string>;

// An old file as a user may have it: a record, a value name, then 0x1A and bytes behind it.
const std::string& OldMainDat() {
    static const std::string old = T("1|old|1| \r\n4|100нф|2|К10-17\r\n~ bytes after the end");
    return old;
}

std::vector<TPartRecord> Stock(int count, size_t descriptionBytes) {
    std::vector<TPartRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back({uint16_t(1 + i % 7), T("R") + IntToStr(i), uint16_t(i % 100),
                       std::string(descriptionBytes, char('a' + i % 26))});
    return out;
}

TEST_F(StockTest, ASaveThatRunsOutOfRoomInItsProcessKeepsTheOldMainDat) {
    const auto records = Stock(3000, 40);
    SetRecords(records);
    // What a save writes when nothing stops it.
    std::string full;
    {
        TempDir other;
        DataPath = other.ProgramName();
        SaveDatabase();
        full = other.Read("main.dat");
        DataPath = dir.ProgramName();
    }
    ASSERT_GT(full.size(), 8192u);

    struct Case {
        long long limit;
        bool saved;
    };
    const Case cases[] = {
        {0, false},                          // not even the first byte
        {1, false},                          // the first byte only
        {4096, false},                       // a page
        {(long long)full.size() / 2, false}, // half way
        {(long long)full.size() - 1, false}, // all but the last byte
        {(long long)full.size(), true},      // exactly room enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file size limit " + std::to_string(c.limit));
        dir.Write("main.dat", OldMainDat());
        const ChildEnd end = WaitChild(StartChild([] { SaveDatabase(); }, c.limit));
        ASSERT_TRUE(end.exited) << "signal " << end.signal;
        if (c.saved) {
            EXPECT_EQ(end.code, ChildDone);
            EXPECT_EQ(dir.Read("main.dat"), full);
        } else {
            EXPECT_EQ(end.code, ChildInOutError) << "the save raises the file error";
            EXPECT_EQ(dir.Read("main.dat"), OldMainDat());
        }
        EXPECT_EQ(dir.Entries(), Strings{"main.dat"}) << "nothing is left beside main.dat";
    }
    EXPECT_EQ(Records(), records);
}

TEST_F(StockTest, ASaveKilledWhileItWritesKeepsTheOldMainDat) {
    WriteDataFiles(OldMainDat());
    const auto before = dir.Entries();
    // Tens of megabytes, so that the write is still going on when the kill arrives.
    SetRecords(Stock(2000, 20000));
    const KilledWrite k = KillWhileWriting([] { SaveDatabase(); }, dir, before, "main.dat");
    ASSERT_TRUE(k.sawWrite) << "the save never began to write (child exit " << k.end.code << ")";
    EXPECT_FALSE(k.end.exited) << "the save finished before it was killed";
    EXPECT_EQ(k.end.signal, SIGKILL);
    EXPECT_EQ(dir.Read("main.dat"), OldMainDat());
    EXPECT_EQ(dir.Read("strings.dat"), "");
    EXPECT_EQ(dir.Read("components.lst"), "");

    // What the killed save left beside main.dat is never read: the old stock loads as it was.
    ResetStockTables();
    DataPath = dir.ProgramName();
    LoadDatabase();
    ASSERT_TRUE(StockLoaded);
    EXPECT_EQ(Records(),
              (std::vector<TPartRecord>{{1, "old", 1, " "}, {4, T("100нф"), 2, T("К10-17")}}));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(StockTest, AMainDatTheUserMayNotWriteIsRefusedAndSavedOnceItIsWritable) {
    // Root may write anything: the saves run as an unprivileged user, owner of the folder and of
    // main.dat, whose mode (0444) lets no one write it.
    WriteDataFiles(OldMainDat());
    GiveToUnprivileged(dir.Path(), 0755);
    GiveToUnprivileged(dir.File("main.dat"), 0444);
    const auto records = Stock(3, 10);
    SetRecords(records);
    const std::string name = dir.ProgramName() + "main.dat";
    const ChildReport refused = RunChild(
        [] {
            SaveDatabase();
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(refused.end.code, ChildInOutError);
    EXPECT_EQ(refused.text,
              "Cannot create file \"" + DisplayName(name) + "\". " + std::strerror(EACCES));
    EXPECT_EQ(dir.Read("main.dat"), OldMainDat());
    EXPECT_EQ(dir.Entries(), (Strings{"components.lst", "main.dat", "strings.dat"}));

    // The user makes it writable (chmod u+w): the next save writes the stock, mode kept.
    const ChildReport saved = RunChild(
        [&] {
            if (::chmod(dir.File("main.dat").c_str(), 0644) != 0)
                return std::string("chmod failed");
            SaveDatabase();
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(saved.text, "saved");
    struct stat st;
    ASSERT_EQ(::stat(dir.File("main.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ResetStockTables();
    DataPath = dir.ProgramName();
    LoadDatabase();
    EXPECT_EQ(Records(), records);
}

TEST_F(StockTest, ASaveKeepsASecondHardLinkAndAGroupTheUserCannotGive) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file a group its owner is not in";
    // The save runs as an unprivileged user, owner of the folder and of main.dat, which belongs
    // to a group the user is not in (root's) and has a second name in another folder.
    WriteDataFiles(OldMainDat());
    GiveToUnprivileged(dir.Path(), 0755);
    GiveToUnprivileged(dir.File("main.dat"), 0664);
    ASSERT_EQ(::chown(dir.File("main.dat").c_str(), kUnprivilegedUser, 0), 0);
    TempDir other;
    ASSERT_EQ(::link(dir.File("main.dat").c_str(), other.File("stock.dat").c_str()), 0);
    const FileState before = StateOf(dir.File("main.dat"));
    const auto records = Stock(3, 10);
    SetRecords(records);
    const ChildReport r = RunChild(
        [] {
            SaveDatabase();
            return std::string("saved");
        },
        {.unprivileged = true});
    EXPECT_EQ(r.text, "saved");
    EXPECT_EQ(StateOf(dir.File("main.dat")), before);
    EXPECT_EQ(other.Read("stock.dat"), dir.Read("main.dat")) << "the other name has it too";
    EXPECT_EQ(dir.Entries(), (Strings{"components.lst", "main.dat", "strings.dat"}));
    ResetStockTables();
    DataPath = dir.ProgramName();
    LoadDatabase();
    EXPECT_EQ(Records(), records);
}

TEST_F(StockTest, ASaveOfALargeFieldWritesItWhole) {
    // 10 MiB in the name and in the description, written field by field (timed in bench/).
    const std::vector<TPartRecord> records = {
        {1, "R", 1, " "},
        {2, std::string(10 << 20, 'n'), 3, std::string(10 << 20, 'd') + T("|x")},
        {4, T("Д9Б"), 5, T("стекло")}};
    SetRecords(records);
    SaveDatabase();
    const std::string file = dir.Read("main.dat");
    EXPECT_TRUE(file == T("1|R|1| \r\n2|") + records[1].name + T("|3|") + records[1].description +
                            T("\r\n4|Д9Б|5|стекло\r\n"))
        << "the file's " << file.size() << " bytes differ";
    ResetStockTables();
    DataPath = dir.ProgramName();
    WriteDataFiles(file);
    LoadDatabase();
    EXPECT_EQ(Records(), records);
}
} // namespace

namespace {
TEST_F(StockTest, AStartAfterAnUnfinishedWriteInPlaceStopsAndNamesTheCompleteCopy) {
    // A save that wrote a data file in place stopped half-way: the copy named as a write in place
    // lies beside it. The load reports it, naming the copy, and neither takes the file nor
    // writes over it; a copy left by a killed rename (main.dat.new-…) is no such sign.
    struct Case {
        const char* file;
        bool stockLoaded; // main.dat was read whole before the file's turn came
    };
    for (const Case c :
         {Case{"main.dat", false}, Case{"strings.dat", true}, Case{"components.lst", true}}) {
        SCOPED_TRACE(c.file);
        ResetStockTables();
        DataPath = dir.ProgramName();
        dialogs->messages.clear();
        WriteDataFiles(T("1|R1|5|cut"), "", "");
        dir.Write("main.dat.new-Ab12Cd", "left by a killed rename");
        dir.Write(std::string(c.file) + ".in-place", "the complete new text\r\n");
        const Strings entries = dir.Entries();
        const std::string cut = dir.Read(c.file);
        try {
            LoadDatabase();
            ADD_FAILURE() << "the load went on";
        } catch (const EUnfinishedSave& e) {
            EXPECT_NE(e.Message.find("\"" + dir.File(std::string(c.file) + ".in-place") + "\""),
                      std::string::npos)
                << e.Message;
        }
        EXPECT_EQ(StockLoaded, c.stockLoaded);
        EXPECT_TRUE(dialogs->messages.empty()) << "no file is taken for missing";
        EXPECT_EQ(dir.Read(c.file), cut);
        EXPECT_EQ(dir.Entries(), entries);
        ::unlink(dir.File(std::string(c.file) + ".in-place").c_str());
    }
}
} // namespace
