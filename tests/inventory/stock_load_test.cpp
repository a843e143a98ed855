/*
 * Tests the load of main.dat, strings.dat and components.lst, which is read in that order, and the
 * save that writes main.dat back. Each test runs LoadDatabase or SaveDatabase against the
 * fixture's temporary folder. It then checks the records and totals, the view log, the dialog
 * messages and the files left on disk. StockLoaded is set only when main.dat was read to its end,
 * and a load that stops before then must leave it false. Cases that need another user, a guard
 * against hanging or a file-size limit run in a child process or under a scoped limit, and report
 * back as text through LoadReport.
 */
#include "stock_fixture.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/scripted_dialogs.h"
#include "toolkit/exceptions.h"
#include "toolkit/text_file.h"

#include "toolkit/file_names.h"
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using Strings = std::vector<std::string>;

// File contents go through T(): UTF-8 to Windows-1251, "|" is the field separator, "~" 0x1A.
namespace {
// The text shown once for each missing data file, converted to Windows-1251 by A so it compares
// with what the dialogs received.
std::string NotFound() {
    return A("Файл с данными не найден: создаю новый файл");
}

// A load in a child process, told back as text: whether main.dat was read to its end, how many
// messages came, and the error that stopped the load.
std::string LoadReport(const ScriptedDialogs& dialogs) {
    // Only EInOutError is caught here, and any other exception leaves the child. A refused
    // main.dat yields, for example, "not loaded 0 Cannot open file …". The first word tells
    // whether main.dat was read whole, and the number counts the messages shown.
    try {
        LoadDatabase();
    } catch (const EInOutError& e) {
        return std::string(StockLoaded ? "loaded " : "not loaded ") +
               IntToStr(int64_t(dialogs.messages.size())) + " " + e.Message;
    }
    return std::string("no error");
}

// The last line the view logs after the rows. For example, Status(17) is "status " followed by the
// Windows-1251 label and "17".
std::string Status(uint32_t total) {
    return "status " + A("Количество деталей в базе: ") + IntToStr(total);
}

// Notes which files the data folder holds at each message.
class FolderWatchingDialogs : public ScriptedDialogs {
public:
    explicit FolderWatchingDialogs(const TempDir& dir) : dir_(dir) {}
    // The folder is listed before the message is passed on. Each entry therefore shows which files
    // existed at the moment a missing file was announced.
    ModalResult ShowMessageBox(const MessageRequest& request) override {
        folderAtMessage.push_back(dir_.Entries());
        return ScriptedDialogs::ShowMessageBox(request);
    }
    std::vector<Strings> folderAtMessage;

private:
    // Held by reference, so the TempDir must outlive this object.
    const TempDir& dir_;
};

TEST_F(StockTest, EmptyFolderCreatesThreeEmptyFiles) {
    // The watcher replaces the fixture's dialogs only for this load. The previous service is put
    // back right after, so later checks see the usual dialogs.
    auto watching = std::make_shared<FolderWatchingDialogs>(dir);
    auto previous = SetDialogService(watching);
    LoadDatabase();
    SetDialogService(previous);

    EXPECT_EQ(watching->Texts(), Strings(3, NotFound()));
    for (const auto& m : watching->messages)
        EXPECT_EQ(m.buttons, MessageButtons::OK);
    // Files are announced in the order main.dat, strings.dat, components.lst, and each is created
    // after its own message. The folder is empty at the first message and holds two files at the
    // third.
    EXPECT_EQ(watching->folderAtMessage,
              (std::vector<Strings>{{}, {"main.dat"}, {"main.dat", "strings.dat"}}));
    EXPECT_EQ(dir.Entries(), (Strings{"components.lst", "main.dat", "strings.dat"}));
    for (const auto* name : {"main.dat", "strings.dat", "components.lst"})
        EXPECT_EQ(dir.Read(name), "") << name;
    EXPECT_TRUE(StockLoaded);
    EXPECT_EQ(PartCount, 0);
    EXPECT_EQ(VocabularyCount, 0);
    EXPECT_EQ(DefaultVocabularyLine, 0);
    EXPECT_EQ(view.log, Strings{Status(0)});

    // Saving an empty stock writes an empty main.dat rather than leaving it as the load created
    // it.
    SaveDatabase();
    EXPECT_EQ(dir.Read("main.dat"), "");
}

TEST_F(StockTest, OnlyMissingFilesAreAnnounced) {
    // Only strings.dat is missing, so exactly one message appears, and the existing main.dat keeps
    // its bytes.
    dir.Write("main.dat", T("1|R|5| \r\n"));
    dir.Write("components.lst", T("Все\r\n"));
    LoadDatabase();
    EXPECT_EQ(dialogs->Texts(), Strings{NotFound()});
    EXPECT_EQ(dir.Read("strings.dat"), "");
    EXPECT_EQ(dir.Read("main.dat"), T("1|R|5| \r\n"));
}

struct StockCase {
    const char* what;
    std::string file;
    std::vector<TPartRecord> records;
};

TEST_F(StockTest, LoadReadsTheRecords) {
    // A bare LF does not end a line, so the LF-only file becomes one record whose description
    // holds the rest. 0x1A ends the reading, even inside a record. A line like "abcdef" or "1|R|5"
    // with fewer than three separators is skipped, while "1|R|5|" is a record with an empty
    // description.
    const std::vector<StockCase> cases = {
        {"empty file", "", {}},
        {"CR LF lines",
         "1|R1|5|0,25 Вт\r\n300|КТ315Б|12| \r\n",
         {{1, "R1", 5, "0,25 Вт"}, {300, "КТ315Б", 12, " "}}},
        {"bare CR and no end on the last line",
         "1|a|1|x\r2|b|2|y",
         {{1, "a", 1, "x"}, {2, "b", 2, "y"}}},
        {"LF-only file is one record", "1|a|1|x\n2|b|2|y\n", {{1, "a", 1, "x\n2|b|2|y\n"}}},
        {"nothing behind 0x1A is read", "1|a|1|x\r\n~2|b|2|y\r\n", {{1, "a", 1, "x"}}},
        {"0x1A inside a record cuts it", "1|a|1|xy~z\r\n2|b|2|y\r\n", {{1, "a", 1, "xy"}}},
        {"short lines without three separators are skipped",
         "\r\n \r\nabcdef\r\n1|R|5\r\n1|5|\r\n7|n|1| \r\n",
         {{7, "n", 1, " "}}},
        {"short lines with three separators are records",
         "1|R|5|\r\n1||5| \r\n0||0|\r\n",
         {{1, "R", 5, ""}, {1, "", 5, " "}, {0, "", 0, ""}}},
        {"seven characters make a record", "1|R|5| ", {{1, "R", 5, " "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStockTables();
        DataPath = dir.ProgramName();
        view.log.clear();
        WriteDataFiles(T(c.file));
        LoadDatabase();
        std::vector<TPartRecord> expected;
        Strings log;
        uint32_t total = 0;
        // Expected values go through T like the file. The logged category is masked to a byte
        // because AddPartRow takes uint8_t, so the stored 300 logs as 44.
        for (auto r : c.records) {
            r.name = T(r.name);
            r.description = T(r.description);
            expected.push_back(r);
            log.push_back("row " + IntToStr(r.category & 0xFF) + "|" + r.name + "|" +
                          IntToStr(r.quantity) + "|" + r.description);
            total += r.quantity;
        }
        log.push_back(Status(total));
        EXPECT_EQ(Records(), expected);
        EXPECT_EQ(TotalParts, total);
        EXPECT_EQ(view.log, log);
        EXPECT_TRUE(StockLoaded);
        EXPECT_TRUE(dialogs->messages.empty());
    }
}

TEST_F(StockTest, TotalPartsSumsAllQuantities) {
    // 3 × 65535 = 196605, beyond a uint16_t, so the total must be kept in a wider type than each
    // quantity.
    WriteDataFiles(T("1|a|65535| \r\n1|b|65535| \r\n1|c|65535| \r\n"));
    LoadDatabase();
    EXPECT_EQ(TotalParts, 3u * 65535u);
    EXPECT_EQ(view.log.back(), Status(196605));
}

struct BadLineCase {
    const char* what;
    std::string badLine;
    std::string error;
    TPartRecord counted; // what the record counted for the bad line holds
};

TEST_F(StockTest, BadLineStopsTheLoad) {
    // The bad line is still counted, holding the fields parsed before the failing one. "1234567"
    // has no separator: its category becomes 1234567 % 65536 = 54919, and the empty field after it
    // fails to convert.
    const std::vector<BadLineCase> cases = {
        {"category no number", "X|b|2|y", "'X' is not a valid integer value", {0, "", 0, ""}},
        {"quantity no number", "2|b|2x|y", "'2x' is not a valid integer value", {2, "b", 0, ""}},
        {"quantity in hexadecimal",
         "2|b|0x10|y",
         "'0x10' is not a valid integer value",
         {2, "b", 0, ""}},
        {"no separator in 7 characters",
         "1234567",
         "'' is not a valid integer value",
         {1234567 % 65536, "", 0, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStockTables();
        DataPath = dir.ProgramName();
        view.log.clear();
        const std::string stock = T("1|a|1|x\r\n" + c.badLine + "\r\n3|c|3|z\r\n");
        WriteDataFiles(stock, T("К\r\n\r\n"), T("Все\r\nРезисторы\r\n"));
        try {
            LoadDatabase();
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, c.error);
        }
        // The third line is never read, strings.dat is never opened and no status appears;
        // main.dat is left exactly as written.
        EXPECT_FALSE(StockLoaded) << "so the close does not write main.dat";
        EXPECT_EQ(PartCount, 2);
        EXPECT_EQ(Records(), (std::vector<TPartRecord>{{1, "a", 1, "x"}, c.counted}));
        EXPECT_EQ(view.log, Strings{"row 1|a|1|x"}) << "no status, no categories";
        EXPECT_EQ(VocabularyCount, 0) << "strings.dat not read";
        EXPECT_EQ(DefaultVocabularyLine, 0);
        EXPECT_EQ(dir.Read("main.dat"), stock);
        EXPECT_TRUE(dialogs->messages.empty());
    }
}

TEST_F(StockTest, TooManyRecordsStopTheLoad) {
    std::string stock;
    // Exactly MaxPartCount records, each with quantity 1, so the total equals the count.
    for (uint32_t i = 1; i <= MaxPartCount; ++i)
        stock += T("1|n" + IntToStr(i) + "|1| \r\n");
    WriteDataFiles(stock, "a\r\n", T("Все\r\n"));
    // No view, so 65535 rows are not logged.
    SetStockView(nullptr);
    LoadDatabase();
    EXPECT_TRUE(StockLoaded) << "65535 records fit";
    EXPECT_EQ(PartCount, MaxPartCount);
    EXPECT_EQ(TotalParts, MaxPartCount);

    ResetStockTables();
    DataPath = dir.ProgramName();
    // The empty line is skipped. The record behind it is the 65536th and stops the load with a
    // message naming main.dat and the limit 65535.
    stock += T("\r\n2|one too many|1| \r\n");
    WriteDataFiles(stock, "a\r\n", T("Все\r\n"));
    try {
        LoadDatabase();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, TooManyRecordsInFileText(dir.ProgramName() + "main.dat"));
        EXPECT_NE(e.Message.find("main.dat"), std::string::npos);
        EXPECT_NE(e.Message.find("65535"), std::string::npos);
    }
    EXPECT_FALSE(StockLoaded);
    EXPECT_EQ(PartCount, MaxPartCount);
    EXPECT_EQ(VocabularyCount, 0);
    EXPECT_EQ(dir.Read("main.dat"), stock);
}

TEST_F(StockTest, UnreadableMainDatIsReportedAndKept) {
    // main.dat is a directory. Opening it fails with an error naming its path, and this is not
    // taken for a missing file. Nothing is created or replaced, and the load stops before
    // strings.dat.
    std::filesystem::create_directory(dir.File("main.dat"));
    dir.Write("main.dat/inside", "x");
    dir.Write("strings.dat", T("К\r\n"));
    dir.Write("components.lst", T("Все\r\n"));
    try {
        LoadDatabase();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message.find(dir.File("main.dat")), std::string::npos) << e.Message;
    }
    EXPECT_FALSE(StockLoaded);
    EXPECT_TRUE(dialogs->messages.empty()) << "not taken for a missing file";
    EXPECT_EQ(dir.Read("main.dat/inside"), "x");
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(VocabularyCount, 0);
}

TEST_F(StockTest, UnreadableFileIsNeverEmptied) {
    // Root reads every file: the load runs as an unprivileged user, owner of the folder.
    const std::string stock = T("1|R|5| \r\n");
    WriteDataFiles(stock, T("К\r\n"), T("Все\r\n"));
    GiveToUnprivileged(dir.Path(), 0755);
    GiveToUnprivileged(dir.File("main.dat"), 0);
    // Mode 0 on main.dat makes the open fail with EACCES for the unprivileged child. The mode is
    // restored afterwards so the fixture can read and remove the file. No message is shown, and
    // the file keeps its bytes.
    const ChildReport r = RunChild([&] { return LoadReport(*dialogs); }, {.unprivileged = true});
    ::chmod(dir.File("main.dat").c_str(), 0644);
    EXPECT_EQ(r.text, "not loaded 0 Cannot open file \"" + dir.File("main.dat") + "\". " +
                          std::strerror(EACCES));
    EXPECT_EQ(dir.Read("main.dat"), stock);
}

TEST_F(StockTest, ANamedPipeInPlaceOfADataFileIsReportedAtOnce) {
    struct Case {
        const char* file;
        bool stockLoaded; // main.dat was read before the pipe
    };
    // Each data file in turn is replaced by a FIFO. The load must refuse it with ENOTSUP instead
    // of opening it. When the pipe is not main.dat, main.dat was already read, so StockLoaded is
    // true.
    for (const Case c :
         {Case{"main.dat", false}, Case{"strings.dat", true}, Case{"components.lst", true}}) {
        SCOPED_TRACE(c.file);
        // Clears the previous case's pipe, so WriteDataFiles writes regular files and not into a
        // pipe.
        for (const char* f : {"main.dat", "strings.dat", "components.lst"})
            std::filesystem::remove(dir.File(f)); // the pipe of the case before
        WriteDataFiles(T("1|R|5| \r\n"), T("К\r\n"), T("Все\r\n"));
        std::filesystem::remove(dir.File(c.file));
        ASSERT_EQ(::mkfifo(dir.File(c.file).c_str(), 0644), 0);
        // In a child with an alarm: a load that waited on the pipe would hang the test.
        const ChildReport r = RunChild(
            [&] {
                ResetStockTables();
                DataPath = dir.ProgramName();
                return LoadReport(*dialogs);
            },
            {.alarmSeconds = 20});
        ASSERT_TRUE(r.end.exited) << "signal " << r.end.signal << " (the load waited)";
        EXPECT_EQ(r.text, std::string(c.stockLoaded ? "loaded " : "not loaded ") + "0 " +
                              "Cannot open file \"" + dir.File(c.file) + "\". " +
                              std::strerror(ENOTSUP));
        struct stat st;
        ASSERT_EQ(::lstat(dir.File(c.file).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays, and nothing is created";
        EXPECT_EQ(dir.Entries(), (Strings{"components.lst", "main.dat", "strings.dat"}));
    }
}

TEST_F(StockTest, LinkedDataFilesAreReadAndMainDatSavedThroughTheLink) {
    std::filesystem::create_directory(dir.File("store"));
    // main.dat's link is relative and resolves from the data folder, strings.dat's is absolute,
    // and components.lst's leads nowhere. The 0600 mode is checked after the save.
    dir.Write("store/stock.dat", T("1|R|5| \r\n"));
    ::chmod(dir.File("store/stock.dat").c_str(), 0600);
    std::filesystem::create_symlink("store/stock.dat", dir.File("main.dat"));
    dir.Write("store/words.dat", T("К\r\n"));
    std::filesystem::create_symlink(dir.File("store/words.dat"), dir.File("strings.dat"));
    // A link that leads nowhere is a missing file: announced and created where it leads.
    std::filesystem::create_symlink("store/names.lst", dir.File("components.lst"));
    LoadDatabase();
    ASSERT_TRUE(StockLoaded);
    EXPECT_EQ(Records(), (std::vector<TPartRecord>{{1, "R", 5, " "}}));
    // A vocabulary line gets a closing blank, so "К" is held as "К ".
    EXPECT_EQ(Vocabulary[0], T("К "));
    EXPECT_EQ(dialogs->Texts(), Strings{NotFound()});
    EXPECT_EQ(dir.Read("store/names.lst"), "");

    PartQuantity[1] = 7;
    // The quantity changes from 5 to 7 and the save writes through the link. The link stays a link
    // to the same relative target, the target gets the new text and keeps mode 0600, and no file
    // appears beside it.
    SaveDatabase();
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("main.dat")), "store/stock.dat");
    EXPECT_EQ(dir.Read("store/stock.dat"), T("1|R|7| \r\n"));
    struct stat st;
    ASSERT_EQ(::stat(dir.File("store/stock.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.Entries(), (Strings{"components.lst", "main.dat", "store", "strings.dat"}));
}

TEST_F(StockTest, UnreadableVocabularyStopsAfterTheStock) {
    dir.Write("main.dat", T("1|R|5| \r\n"));
    // strings.dat is a directory. main.dat was read whole first, so StockLoaded is already true
    // when the error comes, and components.lst is never reached or created.
    std::filesystem::create_directory(dir.File("strings.dat"));
    EXPECT_THROW(LoadDatabase(), EInOutError);
    EXPECT_TRUE(StockLoaded) << "main.dat was read completely";
    EXPECT_EQ(PartCount, 1);
    EXPECT_FALSE(dir.Exists("components.lst")) << "components.lst not reached";
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(StockTest, MissingDataFolderFailsToCreate) {
    // The folder does not exist. main.dat is announced as missing, then creating it fails, and the
    // trailing backslash shows up as a slash in the reported name.
    DataPath = dir.ProgramName() + "gone\\";
    try {
        LoadDatabase();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message.find("gone/main.dat"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(dialogs->Texts(), Strings{NotFound()});
    EXPECT_FALSE(StockLoaded);
    EXPECT_TRUE(dir.Entries().empty());
}

struct VocabularyCase {
    const char* what;
    std::string file;
    Strings slots; // 0 .. VocabularyCount - 1
    int32_t defaultLine;
};

TEST_F(StockTest, VocabularyLoading) {
    // A non-empty line gets a closing blank unless it already ends in one. DefaultVocabularyLine
    // is the 1-based slot of the last empty line: in "a, ,b, ,c" the empty lines sit at slots 1
    // and 3, so the default is 4. With no empty line it is 0.
    const std::vector<VocabularyCase> cases = {
        {"marks get a closing blank; an empty line is the default",
         "К М Е\r\n\r\nмкф\r\n",
         {"К М Е ", "", "мкф "},
         2},
        {"a later empty line wins", "a\r\n\r\nb\r\n\r\nc", {"a ", "", "b ", "", "c "}, 4},
        {"a closing blank is not doubled", "a \r\nb  \r\n", {"a ", "b  "}, 0},
        {"no empty line, no default", "К\r\nМ", {"К ", "М "}, 0},
        {"empty file", "", {}, 0},
        {"one empty line", "\r\n", {""}, 1},
        {"CR LF CR LF at the end is an empty last line", "a\r\n\r\n", {"a ", ""}, 2},
        {"LF-only file is one line", "a\nb\n", {"a\nb\n "}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStockTables();
        DataPath = dir.ProgramName();
        WriteDataFiles("", T(c.file));
        LoadDatabase();
        ASSERT_EQ(VocabularyCount, c.slots.size());
        for (size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(Vocabulary[i], T(c.slots[i])) << "slot " << i;
        EXPECT_EQ(DefaultVocabularyLine, c.defaultLine);
    }
}

TEST_F(StockTest, VocabularyHoldsAtMost100Lines) {
    std::string file;
    for (int i = 1; i <= 120; ++i)
        file += (i == 110 ? "" : "m" + IntToStr(i)) + "\r\n";
    WriteDataFiles("", file);
    LoadDatabase();
    EXPECT_EQ(VocabularyCount, VocabularySlots);
    EXPECT_EQ(Vocabulary[99], "m100 ");
    EXPECT_EQ(DefaultVocabularyLine, 0) << "line 110 is not held";
}

TEST_F(StockTest, CategoryNamesInOrderWithEmptyLines) {
    // Category names follow the status in file order. An empty line becomes an empty item, and the
    // last line without CR LF is still read.
    WriteDataFiles("", "", T("Все\r\n\r\nРезисторы\r\nКонденсаторы"));
    LoadDatabase();
    EXPECT_EQ(view.log, (Strings{Status(0), "item " + T("Все"), "item ", "item " + T("Резисторы"),
                                 "item " + T("Конденсаторы")}));
}

TEST_F(StockTest, LoadWithoutViewShowsNothing) {
    SetStockView(nullptr);
    WriteDataFiles(T("1|R|5| \r\n"), "", T("Все\r\n"));
    LoadDatabase();
    EXPECT_EQ(PartCount, 1);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(StockTest, LoadSaveRoundTripKeepsEveryRecord) {
    // Each line below must come back from the save byte for byte, including the six-character
    // record, LFs inside a description and a 70000-byte line.
    const Strings kept = {
        T("1|R|5|"),                                  // six characters
        T("1||5| "),                                  // empty name
        T("0||0|"),                                   // the shortest record
        T("7|a|3||b||"),                              // separators in the description
        T("65535|b|65535|описание"),                  // the largest numbers
        T("2|c|1|first\nsecond\nthird\n"),            // LF-only lines
        T("4|ВЧ диод|12|") + std::string(70000, 'd'), // a long line
    };
    std::string file;
    for (const auto& line : kept)
        file += line + "\r\n";
    const std::string saved = file;
    // The empty line and "abc" are skipped on load and so are not written back. 0x1A ends the
    // reading, so the record behind it is lost.
    file += "\r\nabc\r\n"; // no records: not written back
    file += T("~9|lost|1| \r\n");
    WriteDataFiles(file);
    LoadDatabase();
    ASSERT_TRUE(StockLoaded);
    EXPECT_EQ(PartCount, kept.size());
    SaveDatabase();
    EXPECT_EQ(dir.Read("main.dat"), saved);

    // And once more: what was saved loads to the same records.
    auto first = Records();
    // Reloading the saved file gives the same records as the first load.
    ResetStockTables();
    DataPath = dir.ProgramName();
    LoadDatabase();
    EXPECT_EQ(Records(), first);
}

TEST_F(StockTest, FailedSaveLeavesTheOldFile) {
    const std::string old = T("1|old|1| \r\n~ tail bytes");
    dir.Write("main.dat", old);
    std::vector<TPartRecord> records;
    for (int i = 0; i < 5000; ++i)
        records.push_back({1, "R" + IntToStr(i), 5, "description of record " + IntToStr(i)});
    SetRecords(records);
    {
        // The limit caps this process's file size at 8192 bytes while in scope. The 5000-record
        // save needs more and raises EInOutError. main.dat keeps its old bytes, no other file is
        // left, and the records stay in memory.
        FileSizeLimit limit(8192);
        EXPECT_THROW(SaveDatabase(), EInOutError);
    }
    EXPECT_EQ(dir.Read("main.dat"), old);
    EXPECT_EQ(dir.Entries(), Strings{"main.dat"});
    EXPECT_EQ(Records(), records) << "the stock stays in memory";

    // Closing again saves from the start.
    SaveDatabase();
    // Once the limit is lifted, the same records save in full, one line per record.
    EXPECT_EQ(SplitTextLines(dir.Read("main.dat")).size(), records.size());
}
} // namespace
