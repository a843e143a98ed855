/*
 * Tests how stock records are parsed from a text line, saved to main.dat, deleted, moved and
 * appended, all through shared global slots (PartCategory, PartName, PartQuantity,
 * PartDescription) that are numbered from 1 up to PartCount. Each case first resets the slots with
 * SetRecords and then compares the whole stock through Records(), so a stray write to a
 * neighbouring slot also fails the case. Category and quantity are stored in 16 bits, so
 * out-of-range numbers keep only their low 16 bits. Conversion errors are thrown after the fields
 * before the failing one have been written.
 */
#include "stock_fixture.h"
#include "toolkit/exceptions.h"

namespace {
// Texts in these tables go through T(): "|" is the field separator, "~" the byte 0x1A.
struct ParseCase {
    const char* what;
    std::string line;
    TPartRecord stored; // the slot afterwards (it held kOld before)
};
struct ParseErrorCase {
    const char* what;
    std::string line;
    TPartRecord stored;
    std::string error; // the conversion error's text
};

// Every field differs from every parsed value, so each case shows exactly which fields the parse
// overwrote and which it left alone.
const TPartRecord kOld{111, "old name", 222, "old description"};
// The neighbours stay in slots 1 and 3 so that a parse into slot 2 can be checked for writes
// outside its own slot.
const TPartRecord kFirst{5, "other", 6, "record 1"}, kThird{7, "next", 8, "record 3"};

// Record 2 as ParseRecordLine leaves it, between two records it must not touch.
std::vector<TPartRecord> Around(TPartRecord stored) {
    // The expected texts go through T() as well, because the parsed line was converted the same
    // way before ParseRecordLine saw it.
    stored.name = T(stored.name);
    stored.description = T(stored.description);
    return {kFirst, stored, kThird};
}

TEST_F(StockTest, ParseRecordLine) {
    const std::vector<ParseCase> cases = {
        {"ordinary record", "3|КТ315Б|12|в корпусе КТ-13", {3, "КТ315Б", 12, "в корпусе КТ-13"}},
        {"six characters", "1|R|5|", {1, "R", 5, ""}},
        {"one blank as description", "1|R|5| ", {1, "R", 5, " "}},
        {"empty name", "1||5| ", {1, "", 5, " "}},
        {"description keeps separators", "2|n|1||a||", {2, "n", 1, "|a||"}},
        {"no third separator: empty description", "2|n|7", {2, "n", 7, ""}},
        {"description keeps LF bytes", "4|n|1|a\nb\n", {4, "n", 1, "a\nb\n"}},
        {"category -1 keeps its low 16 bits", "-1|n|1|d", {65535, "n", 1, "d"}},
        {"category 70000", "70000|n|1|d", {4464, "n", 1, "d"}},
        {"category 65536", "65536|n|1|d", {0, "n", 1, "d"}},
        {"quantity 65535", "0|n|65535|d", {0, "n", 65535, "d"}},
        {"quantity -2", "0|n|-2|d", {0, "n", 65534, "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecords({kFirst, kOld, kThird});
        // Slot 2 is the middle one, so an overrun in either direction would change kFirst or
        // kThird.
        ParseRecordLine(T(c.line), 2);
        EXPECT_EQ(Records(), Around(c.stored));
    }
}

// Fields are parsed left to right and each is stored as soon as it converts, so a bad quantity
// leaves the new category and name in place with the old quantity and description. With no
// separator, "1234567" becomes the category and is kept as 1234567 mod 65536 = 54919. The category
// is then stored before the empty quantity fails. Hexadecimal forms with "$" or "0x" are rejected
// as well.
TEST_F(StockTest, ParseRecordLineErrorKeepsTheFieldsBefore) {
    const std::vector<ParseErrorCase> cases = {
        {"category no number: the slot keeps everything", "abc|n|1|d", kOld,
         "'abc' is not a valid integer value"},
        {"empty category", "|n|1|d", kOld, "'' is not a valid integer value"},
        {"category beyond 32 bits", "4294967296|n|1|d", kOld,
         "'4294967296' is not a valid integer value"},
        {"quantity no number: category and name stored",
         "9|new|x5|d",
         {9, "new", 222, "old description"},
         "'x5' is not a valid integer value"},
        {"empty quantity",
         "9|new||d",
         {9, "new", 222, "old description"},
         "'' is not a valid integer value"},
        {"no separator: the whole line is the category, the empty quantity fails",
         "1234567",
         {1234567 % 65536, "", 222, "old description"},
         "'' is not a valid integer value"},
        {"no separator and no number", "abcdefg", kOld, "'abcdefg' is not a valid integer value"},
        {"category in hexadecimal", "$10|n|1|d", kOld, "'$10' is not a valid integer value"},
        {"category with 0x", "0x10|n|1|d", kOld, "'0x10' is not a valid integer value"},
        {"quantity in hexadecimal",
         "9|new|$10|d",
         {9, "new", 222, "old description"},
         "'$10' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecords({kFirst, kOld, kThird});
        try {
            ParseRecordLine(T(c.line), 2);
            // Reached only when the parse throws nothing.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, c.error);
        }
        // Checked outside the try so the slot contents are compared whether or not the error was
        // raised.
        EXPECT_EQ(Records(), Around(c.stored));
    }
}

// Each record in slots 1 to PartCount is written in order as category|name|quantity|description
// followed by CR LF. An LF inside a description and separators inside it are written unchanged,
// and an empty name or description leaves adjacent separators.
TEST_F(StockTest, SaveWritesEveryRecordInOrder) {
    SetRecords({{1, "R", 5, " "},
                {65535, "", 0, T("|a|")},
                {0, T("КТ315Б"), 65535, "x\ny"},
                {12, "n", 7, ""}});
    // Slot 5 lies past PartCount (4), so its text must not reach the file.
    PartName[5] = "beyond PartCount";
    SaveDatabase();
    EXPECT_EQ(dir.Read("main.dat"), T("1|R|5| \r\n"
                                      "65535||0||a|\r\n"
                                      "0|КТ315Б|65535|x\ny\r\n"
                                      "12|n|7|\r\n"));
    // The save leaves no other file in the directory.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"main.dat"}));
}

TEST_F(StockTest, SaveOfAnEmptyStockWritesAnEmptyFile) {
    // The old contents must be replaced, not kept, when there are no records to write.
    dir.Write("main.dat", T("1|old|1| \r\n"));
    SaveDatabase();
    EXPECT_EQ(dir.Read("main.dat"), "");
}

TEST_F(StockTest, SaveErrorNamesTheFileAndKeepsTheStock) {
    // DataPath names a subdirectory that does not exist, so creating main.dat fails; the program
    // builds paths with "\" separators.
    DataPath = dir.ProgramName() + "missing\\";
    SetRecords({{1, "R", 5, " "}});
    try {
        SaveDatabase();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The name as this system writes it: the program's "\" separators shown as "/".
        EXPECT_EQ(e.Message, "Cannot create file \"" + dir.Path() +
                                 "/missing/main.dat\". No such file or directory");
    }
    // A failed save must not change the records held in memory.
    EXPECT_EQ(Records(), (std::vector<TPartRecord>{{1, "R", 5, " "}}));
}

struct DeleteCase {
    const char* what;
    std::vector<TPartRecord> before;
    bool removed;
    std::vector<TPartRecord> after;
};

// The first record with quantity 0 is removed and the last record is moved into its slot, and the
// call returns whether a record was removed. In the third case a0 in slot 1 is the first zero, so
// c0 moves from slot 3 to slot 1 even though it is zero as well.
TEST_F(StockTest, DeleteEmptyRecord) {
    const TPartRecord a3{1, "A", 3, " "}, a0{1, "A", 0, " "}, b0{1, "B", 0, " "},
        b5{1, "B", 5, " "}, c0{1, "C", 0, " "}, c7{1, "C", 7, " "};
    const std::vector<DeleteCase> cases = {
        {"middle record: the last one takes its number", {a3, b0, c7}, true, {a3, c7}},
        {"last record: no move", {a3, b5, c0}, true, {a3, b5}},
        {"a zero from main.dat goes before the one just emptied", {a0, b5, c0}, true, {c0, b5}},
        {"only record", {a0}, true, {}},
        {"no record at zero", {a3, b5, c7}, false, {a3, b5, c7}},
        {"empty stock", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecords(c.before);
        EXPECT_EQ(DeleteEmptyRecord(), c.removed);
        EXPECT_EQ(Records(), c.after);
    }
}

// Only PartCount shrinks: slot 3 still holds the copied record, so readers must never look past
// PartCount.
TEST_F(StockTest, DeleteLeavesTheVacatedSlot) {
    SetRecords({{1, "A", 3, "a"}, {2, "B", 0, "b"}, {3, "C", 7, "c"}});
    ASSERT_TRUE(DeleteEmptyRecord());
    EXPECT_EQ(PartCount, 2);
    EXPECT_EQ((TPartRecord{PartCategory[3], PartName[3], PartQuantity[3], PartDescription[3]}),
              (TPartRecord{3, "C", 7, "c"}));
}

// MoveLastRecord(1) overwrites slot 1 with every field of the last record but leaves the last slot
// and the count as they were.
TEST_F(StockTest, MoveLastRecordCopiesAllFields) {
    const TPartRecord last{300, "C", 7, T("c|")};
    SetRecords({{1, "A", 3, "a"}, {2, "B", 4, "b"}, last});
    MoveLastRecord(1);
    EXPECT_EQ(Records(), (std::vector<TPartRecord>{last, {2, "B", 4, "b"}, last}));
}

// AppendRecord returns the number of the new slot (PartCount + 1 = 2).
TEST_F(StockTest, AppendRecord) {
    SetRecords({{1, "A", 3, "a"}});
    TotalParts = 3;
    EXPECT_EQ(AppendRecord(65535, "", 5, " "), 2);
    EXPECT_EQ(Records(), (std::vector<TPartRecord>{{1, "A", 3, "a"}, {65535, "", 5, " "}}));
    EXPECT_EQ(TotalParts, 3u) << "the caller keeps the total";
}

// A name may not contain the separator, CR or the byte 0x1A, and a description may not contain CR
// or 0x1A. When both are bad, the two messages are joined by one space. The message is built in
// the ANSI code page, so it is converted before the comparison.
TEST_F(StockTest, AppendRefusesTextsMainDatCannotHold) {
    const std::string name = "Название детали не может содержать символы с кодами 01, 0D и 1A.";
    const std::string description = "Описание детали не может содержать символы с кодами 0D и 1A.";
    struct Bad {
        const char* what;
        std::string name, description;
        std::string message; // UTF-8
    };
    const std::vector<Bad> cases = {
        {"separator in the name", "a|b", " ", name},
        {"CR in the name", "a\rb", " ", name},
        {"0x1A in the name", "a~", " ", name},
        {"CR in the description", "n", "a\r\nb", description},
        {"0x1A in the description, a separator beside it", "n", "|~", description},
        {"both", "a|b", "~", name + " " + description},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecords({{1, "A", 3, "a"}});
        try {
            AppendRecord(1, T(c.name), 1, T(c.description));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(AnsiToUtf8(e.Message), c.message);
        }
        EXPECT_EQ(Records(), (std::vector<TPartRecord>{{1, "A", 3, "a"}}));
    }
    // A separator in the description and an LF anywhere read back unchanged.
    EXPECT_EQ(AppendRecord(1, "a\nb", 1, T("|\n")), 2);
}

TEST_F(StockTest, AppendRefusesThe65536thRecord) {
    // One slot is left, so the first append fills slot MaxPartCount and the second one must be
    // refused.
    PartCount = MaxPartCount - 1;
    EXPECT_EQ(AppendRecord(1, "last", 1, " "), MaxPartCount);
    try {
        AppendRecord(1, "one too many", 1, " ");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message text is compared with StockFullText() and must also mention the limit 65535.
        EXPECT_EQ(e.Message, StockFullText());
        EXPECT_NE(e.Message.find("65535"), std::string::npos);
    }
    // The refused append neither raises the count nor overwrites the last slot.
    EXPECT_EQ(PartCount, MaxPartCount);
    EXPECT_EQ(PartName[MaxPartCount], "last");
}
} // namespace
