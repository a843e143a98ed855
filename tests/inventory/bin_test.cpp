// The bin of wanted parts: typing rows, the match against the stock and its rating.
#include "bin_fixture.h"
#include "inventory/bin.h"
#include "inventory/selection.h"

#include "support/test_access.h"
#include "toolkit/bitmap.h"
#include "toolkit/exceptions.h"

class BinTest : public BinFixture {};

TEST_F(BinTest, TabHoldsTheListColumnsRangesAndStatusPictures) {
    Open({});
    const TListView* bin = base().listtofind;
    std::vector<std::string> columns;
    for (int i = 0; i < bin->ColumnCount(); ++i)
        columns.push_back(
            AnsiToUtf8(bin->Column(i).caption) + ":" +
            (bin->Column(i).autoSize ? "auto" : std::to_string(bin->Column(i).width)));
    EXPECT_EQ(columns, (std::vector<std::string>{"Тип:auto", "Название:90", "Описание:130",
                                                 "Надо:40", "Не хватает:50", "Найдено:50"}));
    EXPECT_EQ(bin->SmallImages(), base().ImageList2);
    EXPECT_EQ(bin->LargeImages(), base().ImageList2);
    EXPECT_EQ(base().ImageList2->Count(), 4);
    EXPECT_EQ(base().ImageList2->Width(), 16);
    EXPECT_EQ(base().binkolvo->MinValue(), 1);
    EXPECT_EQ(base().binkolvo->MaxValue(), 99999999);
    EXPECT_EQ(base().binkolvo->Value(), 1);
    EXPECT_TRUE(base().exactfind->Checked());
    EXPECT_EQ(base().listtofind->Count(), 0);
}

TEST_F(BinTest, AddedRowIsReadyAndShowsItsNeedTwice) {
    Open({});
    struct Case {
        int category;
        const char* name;
        int needed;
        const char* description;
        const char* row;
    };
    const Case cases[] = {
        {8, "Д9Б", 5, "стекло", "3|Диоды|Д9Б|стекло|5|5|"},
        {-1, "КТ315", 1, "", "3||КТ315||1|1|"},                                // no category chosen
        {1, " 4,7к ", 99999999, "", "3|Резисторы| 4,7к ||99999999|99999999|"}, // as typed
        {0, " ", 0, " ", "3|Все| | |1|1|"},                                    // at least 1 needed
        {9, "КТ", 100000000, "", "3|Транзисторы|КТ||99999999|99999999|"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Want(c.category, c.name, c.needed, c.description);
        expected.push_back(c.row);
        EXPECT_EQ(BinRows(), expected) << c.name;
    }
    EXPECT_EQ(LastListItem, 4);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BinTest, EmptyNameIsRefusedWithAMessage) {
    Open({});
    Want(8, "Д9Б", 2);
    Want(8, "", 3, "стекло");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Введите название детали"}));
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"3|Диоды|Д9Б||2|2|"}));
}

TEST_F(BinTest, AddBinRowPicksPictureCaptionAndShortfall) {
    Open({});
    struct Case {
        const char* status;
        uint8_t category;
        const char* needed;
        int32_t available;
        const char* row;
    };
    const Case cases[] = {
        {"ready", 8, "10", 0, "3|Диоды|x|d|10|10|f"},
        {"green", 8, "10", 10, "0|Диоды|x|d|10|0|f"},
        {"yellow", 8, "10", 4, "1|Диоды|x|d|10|6|f"},
        {"red", 8, "10", 0, "2|Диоды|x|d|10|10|f"},
        {"Green", 0, "10", 11, "0|Все|x|d|10|0|f"}, // words compare exactly
        {"RED", 9, "3", 3, "0|Транзисторы|x|d|3|0|f"},
        {"", 1, "3", 2, "0|Резисторы|x|d|3|1|f"},
        {"ready ", 1, "3", 2, "0|Резисторы|x|d|3|1|f"},
        {"red", 10, "3", 0, "2||x|d|3|3|f"},  // no such category
        {"red", 255, "3", 0, "2||x|d|3|3|f"}, // index -1
        {"yellow", 8, "10", -5, "1|Диоды|x|d|10|15|f"},
    };
    for (const Case& c : cases) {
        base().listtofind->Clear();
        AddBinRow(c.status, c.category, "x", c.needed, "d", c.available, "f");
        EXPECT_EQ(BinRows(), (std::vector<std::string>{c.row})) << c.status << " " << c.available;
    }
}

TEST_F(BinTest, MatchRatesEveryRowByTheSumOfItsRecords) {
    Open({Record(8, "A", 10), Record(8, "B", 4), Record(8, "D", 5, "a"), Record(8, "D", 5, "b"),
          Record(8, "E", 0), Record(8, "F", 7), Record(9, "A", 50)});
    Want(8, "A", 10); // exactly enough
    Want(8, "B", 10); // some
    Want(8, "C", 10); // none
    Want(8, "D", 10); // two records of 5
    Want(8, "E", 3);  // a record with nothing in it
    Want(8, "F", 1);
    Match();
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"0|Диоды|A||10|0|1", "1|Диоды|B||10|6|1",
                                                   "2|Диоды|C||10|10|0", "0|Диоды|D||10|0|2",
                                                   "2|Диоды|E||3|3|1", "0|Диоды|F||1|0|1"}));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|A|10| ", "8|B|4| ", "8|D|5|a", "8|D|5|b",
                                                    "8|E|0| ", "8|F|7| "}));
    EXPECT_FALSE(BatchMode);
}

TEST_F(BinTest, MatchThatStopsWithAnErrorLeavesBatchModeOff) {
    Open({Record(8, "A", 10), Record(9, "B", 1)});
    Want(8, "A", 1);
    // No row the tab makes holds such a count; it stands for any fault inside the loop.
    TListRow row;
    row.caption = A("Диоды");
    row.subItems = {"A", "", A("много"), "0", ""};
    base().listtofind->Add(std::move(row));
    EXPECT_THROW(Match(), EConvertError);
    EXPECT_FALSE(BatchMode);
    // The picker shows its category again, as it does outside a batch.
    TestAccess::UserChose(*base().ComboBox, 9);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"9|B|1| "}));
}

TEST_F(BinTest, PartsListHoldsTheGroupsInBinOrderAndTheStatusTheLastSelection) {
    Open({Record(8, "Д9Б", 3, "a"), Record(9, "КТ315", 1), Record(8, "Д9Б", 7, "b"),
          Record(8, "Д9Б1", 2)});
    const std::string before = Status();
    Want(8, "Д9Б", 1);
    Want(9, "КТ315", 1);
    Want(-1, "Д9Б", 20);
    Match();
    EXPECT_EQ(BinRows(),
              (std::vector<std::string>{"0|Диоды|Д9Б||1|0|2", "0|Транзисторы|КТ315||1|0|1",
                                        "1||Д9Б||20|10|2"}));
    // A record matching two rows stands in both groups.
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|Д9Б|3|a", "8|Д9Б|7|b", "9|КТ315|1| ",
                                                    "8|Д9Б|3|a", "8|Д9Б|7|b"}));
    EXPECT_EQ(Status(), "В списке наименований: 2 деталей 10");
    EXPECT_NE(Status(), before);
    // The stored filter stays: the next refresh shows the stock again.
    RefreshSelection();
    EXPECT_EQ(base().list->Count(), 4);
}

TEST_F(BinTest, CategoryIsFoundByCaptionIgnoringLetterCase) {
    const std::vector<std::string> categories = {
        "Все",     "Резисторы", "Конденсаторы плёночные", "LEDs",
        "Ёмкости", "ёмкости",   "Антенны Ярусные",        "ЂЃЉЊЌЋЏЎЈҐЄЇІЅ"};
    std::vector<std::string> records;
    for (int c = 0; c < int(categories.size()); ++c)
        records.push_back(Record(c, "X", c + 1));
    Open(records, categories);
    struct Case {
        const char* caption;
        const char* rated; // the caption of the rated copy
        const char* found;
        const char* available;
    };
    const Case cases[] = {
        {"резисторы", "Резисторы", "1", "2"},
        {"РЕЗИСТОРЫ", "Резисторы", "1", "2"},
        {"КОНДЕНСАТОРЫ ПЛЁНОЧНЫЕ", "Конденсаторы плёночные", "1", "3"},
        {"leds", "LEDs", "1", "4"},
        {"ЁМКОСТИ", "Ёмкости", "1", "5"}, // the first of two equal names
        {"ёмкости", "Ёмкости", "1", "5"},
        {"антенны ярусные", "Антенны Ярусные", "1", "7"},
        {"ђѓљњќћџўјґєїіѕ", "ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "1", "8"},
        {"Pезисторы", "", "8", "36"}, // Latin P: no category, every record
        {"Резисторы ", "", "8", "36"},
        {"", "", "8", "36"},
    };
    for (const Case& c : cases) {
        base().resetlist->Click();
        PutBinRow(c.caption, "X", 100);
        Match();
        const std::string shortfall = std::to_string(100 - std::stoi(c.available));
        EXPECT_EQ(BinRows(), (std::vector<std::string>{std::string("1|") + c.rated + "|X||100|" +
                                                       shortfall + "|" + c.found}))
            << c.caption;
    }
}

TEST_F(BinTest, CategoryZeroMatchesOnlyItsRecordsAndNoCategoryMatchesAll) {
    Open({Record(0, "X", 1), Record(1, "X", 2), Record(8, "X", 4)});
    Want(0, "X", 1);
    Want(-1, "X", 1);
    Want(8, "X", 1);
    Match();
    EXPECT_EQ(BinRows(),
              (std::vector<std::string>{"0|Все|X||1|0|1", "0||X||1|0|3", "0|Диоды|X||1|0|1"}));
    EXPECT_EQ(ListRows(),
              (std::vector<std::string>{"0|X|1| ", "0|X|1| ", "1|X|2| ", "8|X|4| ", "8|X|4| "}));
}

TEST_F(BinTest, WholeOrPartTextMatchingFollowsExactFindAndSetsTheSearchTab) {
    Open({Record(8, "Д9Б", 3, "стекло"), Record(8, "Д9Б1", 2, "стекло мал"),
          Record(8, "КД9Б", 4, "пластик")});
    struct Case {
        bool exact;
        const char* name;
        const char* description;
        const char* found;
    };
    const Case cases[] = {
        {true, "Д9Б", "", "1"},        {true, "Д9Б", "стекло", "1"}, {true, "Д9Б", "стек", "0"},
        {true, "д9б", "", "0"},        {false, "Д9Б", "", "3"},      {false, "Д9Б", "стекло", "2"},
        {false, "9Б", "сте", "2"},     {false, "д9б", "", "0"},      {false, "Д9Б", "мал", "1"},
        {false, "Д9Б", "СТЕКЛО", "0"},
    };
    for (const Case& c : cases) {
        base().resetlist->Click();
        base().exactfind->SetChecked(c.exact);
        base().exactsearch->SetChecked(!c.exact);
        Want(8, c.name, 1, c.description);
        Match();
        ASSERT_EQ(base().listtofind->Count(), 1);
        EXPECT_EQ(AnsiToUtf8(base().listtofind->Row(0).subItems[4]), c.found)
            << c.exact << " " << c.name << " " << c.description;
        EXPECT_EQ(base().list->Count(), std::stoi(c.found));
        EXPECT_EQ(base().exactsearch->Checked(), c.exact);
    }
}

TEST_F(BinTest, MatchOfAnEmptyBinEmptiesThePartsListOnly) {
    Open({Record(8, "Д9Б", 3), Record(9, "КТ315", 1)});
    const std::string status = Status();
    base().exactsearch->SetChecked(true);
    base().exactfind->SetChecked(false);
    Match();
    EXPECT_EQ(base().list->Count(), 0);
    EXPECT_EQ(base().listtofind->Count(), 0);
    EXPECT_EQ(Status(), status);
    EXPECT_FALSE(base().exactsearch->Checked());
    EXPECT_FALSE(BatchMode);
    EXPECT_EQ(Stock().size(), 2u);
}

TEST_F(BinTest, MatchingAgainGivesTheSameRowsAndRatesNewRowsOnlyThen) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 7, "b"), Record(9, "КТ315", 1)});
    Want(8, "Д9Б", 4);
    Want(9, "КТ315", 2);
    Want(8, "Д1", 1);
    base().listtofind->SetItemIndex(1);
    Match();
    EXPECT_EQ(base().listtofind->ItemIndex(), -1); // the selected row went with the match
    const auto rows = BinRows();
    const auto parts = ListRows();
    Match();
    EXPECT_EQ(BinRows(), rows);
    EXPECT_EQ(ListRows(), parts);
    Want(9, "КТ315", 1);
    auto expected = rows;
    expected.push_back("3|Транзисторы|КТ315||1|1|");
    EXPECT_EQ(BinRows(), expected);
    PartQuantity[3] = 5; // the stock changed since
    Match();
    EXPECT_EQ(BinRows(),
              (std::vector<std::string>{"0|Диоды|Д9Б||4|0|2", "0|Транзисторы|КТ315||2|0|1",
                                        "2|Диоды|Д1||1|1|0", "0|Транзисторы|КТ315||1|0|1"}));
}

TEST_F(BinTest, DoubleClickDeletesTheSelectedRowAndResetDeletesAll) {
    Open({});
    Want(8, "A", 1);
    Want(8, "B", 1);
    Want(8, "C", 1);
    base().listtofindDblClick(base().listtofind); // nothing selected
    EXPECT_EQ(base().listtofind->Count(), 3);
    base().listtofind->SetItemIndex(1);
    base().listtofindDblClick(base().listtofind);
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"3|Диоды|A||1|1|", "3|Диоды|C||1|1|"}));
    base().listtofindDblClick(base().listtofind); // the selection went with the row
    EXPECT_EQ(base().listtofind->Count(), 2);
    base().resetlist->Click();
    EXPECT_EQ(base().listtofind->Count(), 0);
    base().resetlist->Click();
    EXPECT_EQ(base().listtofind->Count(), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(BinTest, TypingANameGuessesItsCategory) {
    Open({Record(8, "Д9Б", 3), Record(9, "КТ315", 1)});
    base().ComboBox->SetItemIndex(0);
    base().binname->SetText(A("КТ315"));
    uint16_t key = 'A';
    base().binnameKeyUp(base().binname, key, {});
    EXPECT_EQ(base().ComboBox->ItemIndex(), 9);
    base().binadd->Click();
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"3|Транзисторы|КТ315||1|1|"}));
}
