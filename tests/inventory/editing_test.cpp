// The edit tab: adding, taking away and moving parts, the add button's guard, and the limits
// of the 16-bit tables.
#include "inventory/selection.h"
#include "main_window_fixture.h"
#include "support/test_access.h"

#include "inventory/stock_store.h"
#include "toolkit/exceptions.h"

#include <QTest>

namespace {
using V = std::vector<std::string>;

// The default stock has three records in categories 1, 8 and 9, with quantities 10, 5 and 20. Its
// total of 35 is the TotalParts that most cases start from or expect back.
const V DefaultStock = {Record(1, "4,7К", 10), Record(8, "Д9Б", 5),
                        Record(9, "КТ315", 20, "в корпусе")};
// The default stock in the "category|name|quantity|description" form that Stock() and ListRows()
// return. A record written with no description reads back with one blank, and cases compare
// against these rows to show that nothing changed.
V DefaultStockRows() {
    return {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"};
}

// Each case starts with the categories written and the default stock loaded. The edit tab is
// reached through base(), and the dialog messages of the start are already cleared.
class EditingTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The categories are written before the first start, so the pickers are filled from them.
        // The layout test expects tomove to hold exactly SampleCategories().
        WriteCategories();
        Restart(DefaultStock);
    }

    // A fresh start over the given main.dat.
    void Restart(const V& stock) {
        WriteStock(stock);
        // A case that loops calls Restart for each entry, so no entry sees the stock, guard state
        // or messages of the one before.
        Reopen();
    }
    // A fresh start over whatever main.dat now holds.
    void Reopen() {
        Application->ReleaseForms();
        Start();
        // Clearing here means Messages() holds only what the case's own clicks produced, not
        // anything said during start.
        dialogs->messages.clear();
    }

    // The fields of the tab and the category picker, as the user fills them.
    void Fill(int category, const std::string& name, int quantity,
              const std::string& description = "", bool take = false) {
        // The category is an item index: 0 is the picker's first line and -1 means nothing picked,
        // and the cases show each of these behaving differently from a real category. kolvo
        // accepts 1 to 65536.
        base().ComboBox->SetItemIndex(category);
        base().name->SetText(A(name));
        base().kolvo->SetValue(quantity);
        base().description->SetText(A(description));
        // Ticking remove turns the add button into a take-away; its caption then reads "Убрать".
        base().remove->SetChecked(take);
    }
    // A click as the toolkit delivers the user's: an error is shown, not passed on.
    void UserClick(TControl* c) {
        // A direct Click() lets an exception reach the test, which is what the EXPECT_THROW checks
        // rely on. Through RunGuarded the error is shown instead and lands in Messages().
        RunGuarded([c] { c->Click(); });
    }
    // A real left click on the middle of a control of the edit tab.
    void MouseClick(TControl* c) {
        // Page 1 is made active first so the control is on screen and takes the mouse event.
        // ProcessMessages then runs what the click queued.
        base().pagecontrol->SetActivePageIndex(1);
        QTest::mouseClick(TestAccess::Widget(*c), Qt::LeftButton, Qt::NoModifier,
                          TestAccess::Widget(*c)->rect().center());
        Application->ProcessMessages();
    }

    // Resting is the guard's state after a user's click: add is disabled and the delay timer runs.
    // Ready is the opposite, the state at start and after the timer has fired.
    bool Resting() { return !base().add->Enabled() && base().delay->Enabled(); }
    bool Ready() { return base().add->Enabled() && !base().delay->Enabled(); }
    // The caption is converted to UTF-8 so it can be compared with the literals in this file.
    std::string AddCaption() { return AnsiToUtf8(base().add->Caption()); }
};
} // namespace

TEST_F(EditingTest, TabControlsHaveTheirPlacesTextsAndKeyboardOrder) {
    struct Case {
        TControl* control;
        int left, top, width, height; // width and height -1: sized by the caption
        const char* hint;
        int tabOrder; // -1: takes no focus
    };
    Tbase& b = base();
    const char* nameHint =
        "Для изменения количества этой детали, необходимо ввести ее имя правильно, или "
        "щелкнуть по ней в списке";
    // Each row gives the control, its place, its size, its hint and its tab order. The focusable
    // controls go name, description, add, kolvo, remove, movecomp and then tomove, numbered 0 to
    // 6.
    const Case cases[] = {
        {b.Bevel1, 0, 0, 363, 124, "", -1},
        {b.Bevel2, 368, 0, 201, 124, "", -1},
        {b.Label2, 8, 8, -1, -1, "", -1},
        {b.name, 71, 8, 154, 21, nameHint, 0},
        {b.understand, 240, 8, -1, -1, "", -1},
        {b.image2, 272, 32, 36, 29, "", -1},
        {b.Label3, 8, 40, -1, -1, "", -1},
        {b.kolvo, 71, 40, 89, 22, "", 3},
        {b.remove, 160, 40, 65, 17, "Установите флажок, чтобы забрать указанное число деталей", 4},
        {b.label5, 8, 64, -1, -1, "", -1},
        {b.dtype, 71, 68, -1, -1, "", -1},
        {b.Label4, 8, 96, -1, -1, "", -1},
        {b.description, 71, 96, 154, 21, "", 1},
        {b.add, 232, 96, 75, 25, "А ты указал тип детали?", 2},
        {b.Label6, 376, 16, -1, -1, "", -1},
        {b.labelchange, 376, 32, -1, -1, "", -1},
        {b.movecomp, 376, 56, 75, 25, "Изменить тип этой детали", 5},
        {b.tomove, 376, 88, 185, 21, "Изменить тип этой детали", 6},
    };
    // Every control must sit on the changing panel. Sizes are checked only where they are fixed,
    // and the cast to TWinControl is made only for entries that take focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->Name);
        EXPECT_EQ(c.control->Parent(), b.changing);
        EXPECT_EQ(c.control->Left(), c.left);
        EXPECT_EQ(c.control->Top(), c.top);
        if (c.width >= 0) {
            EXPECT_EQ(c.control->Width(), c.width);
            EXPECT_EQ(c.control->Height(), c.height);
        }
        EXPECT_EQ(AnsiToUtf8(c.control->Hint()), c.hint);
        if (c.tabOrder >= 0) {
            EXPECT_EQ(static_cast<TWinControl*>(c.control)->TabOrder, c.tabOrder);
        }
    }
    // Label2's caption has a CR between its two words, so it shows on two lines.
    EXPECT_EQ(AnsiToUtf8(b.Label2->Caption()), "Номинал\r(название)");
    EXPECT_EQ(AnsiToUtf8(b.Label3->Caption()), "Количество");
    EXPECT_EQ(AnsiToUtf8(b.label5->Caption()), "Тип:");
    EXPECT_EQ(AnsiToUtf8(b.Label4->Caption()), "Описание");
    EXPECT_EQ(AnsiToUtf8(b.Label6->Caption()), "Из раздела");
    EXPECT_EQ(AddCaption(), "Добавить");
    EXPECT_EQ(AnsiToUtf8(b.movecomp->Caption()), "Перевести в");
    EXPECT_FALSE(b.remove->Checked());
    EXPECT_EQ(b.kolvo->MinValue(), 1);
    // The field allows 65536, one more than a record can hold. An add of that size is therefore
    // refused by the tables, as AddsBeyondTheTablesAreRefused shows, and not by the field.
    EXPECT_EQ(b.kolvo->MaxValue(), 65536);
    EXPECT_EQ(b.kolvo->Value(), 1);
    EXPECT_EQ(b.description->Text(), "");
    EXPECT_EQ(b.understand->Caption(), "");
    EXPECT_EQ(b.tomove->ItemCount(), int(SampleCategories().size()));
    // At start the add button is usable and the guard timer is off.
    EXPECT_TRUE(Ready());
    EXPECT_EQ(b.delay->Interval(), 1000);
}

TEST_F(EditingTest, NamesOfCategoriesOneToSixMeetInTheStandardNotation) {
    struct Case {
        int category;
        const char* first; // added twice and thrice
        const char* second;
        V stock;
    };
    // In categories 1 to 6, two notations of one value meet in one record. For example, "4,7K"
    // with a Latin K plus 2, then "4700е" plus 3, give one "4,7К" record of 5. A name with no
    // readable value, such as "КТ315" or an empty one, is stored as "повторите ввод". In
    // categories 0, 7 and 8 the names stay as typed, so two records of 2 and 3 result.
    const Case cases[] = {
        {1, "4,7K", "4700е", {"1|4,7К|5| "}},
        {2, "2,2k", "2200е", {"2|2,2К|5| "}},
        {3, "1,5M", "1500K", {"3|1,5М|5| "}},
        {4, "100нф", "100000пф", {"4|100нф|5| "}},
        {5, "2,2нф", "2200пф", {"5|2200пф|5| "}},
        {6, "47нФ", "47нф", {"6|47нф|5| "}},
        {1, "КТ315", "470", {"1|повторите ввод|5| "}}, // no value
        {1, "", "K", {"1|повторите ввод|5| "}},
        {7, "47нФ", "47нф", {"7|47нФ|2| ", "7|47нф|3| "}}, // as typed from 7 on
        {8, "4,7К", "4700е", {"8|4,7К|2| ", "8|4700е|3| "}},
        {0, "4,7К", "4700е", {"0|4,7К|2| ", "0|4700е|3| "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + c.first);
        // The stock starts empty, so TotalParts ends at exactly 2 + 3 = 5 whether the adds meet or
        // not.
        Restart({});
        Fill(c.category, c.first, 2);
        base().add->Click();
        Fill(c.category, c.second, 3);
        base().add->Click();
        EXPECT_EQ(Stock(), c.stock);
        EXPECT_EQ(TotalParts, 5u);
        // Only the stored record is rewritten in the standard notation; the name field is left
        // alone.
        EXPECT_EQ(AnsiToUtf8(base().name->Text()), c.second); // the field keeps what was typed
        EXPECT_EQ(Messages(), V{});
    }
}

TEST_F(EditingTest, EmptyDescriptionIsOneBlankAndBlanksStayAsTyped) {
    struct Case {
        const char* description;
        V stock;
    };
    // An empty description and a single blank both meet the stored " " record, so 10 + 2 = 12. Two
    // blanks, or "x", count as a different description and append a new record of 2.
    const Case cases[] = {
        {"", {"1|4,7К|12| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"}}, // meets the stored blank
        {" ", {"1|4,7К|12| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"}},
        {"  ", {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе", "1|4,7К|2|  "}},
        {"x", {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе", "1|4,7К|2|x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.description + "]");
        Restart(DefaultStock);
        Fill(1, "4,7К", 2, c.description);
        base().add->Click();
        EXPECT_EQ(Stock(), c.stock);
        // The description field keeps what the user typed, not the stored blank.
        EXPECT_EQ(base().description->Text(), A(c.description));
    }
}

TEST_F(EditingTest, DoubleRecordsChangeOnlyTheLowerNumbered) {
    for (bool take : {false, true}) {
        SCOPED_TRACE(take ? "take" : "add");
        // Records 1 and 3 match alike. Both the add and the take-away change only record 1: 10 + 3
        // = 13, or 10 - 3 = 7. "Detected double" is shown, and the total goes from 22 to 25 or 19.
        Restart({Record(1, "4,7К", 10), Record(8, "Д9Б", 5), Record(1, "4,7К", 7)});
        Fill(1, "4,7К", 3, "", take);
        base().add->Click();
        EXPECT_EQ(Messages(), V{"Detected double"});
        EXPECT_EQ(Stock(), (V{take ? "1|4,7К|7| " : "1|4,7К|13| ", "8|Д9Б|5| ", "1|4,7К|7| "}));
        EXPECT_EQ(TotalParts, take ? 19u : 25u);
    }
}

TEST_F(EditingTest, TakingAway) {
    struct Case {
        const char* what;
        V stock;
        int category;
        const char* name;
        const char* description;
        int quantity;
        V after;
        V messages;
        uint32_t total;
    };
    // Record 1 holds 0 before anything is taken, so it has a lower number than the Д9Б record that
    // the take-away will empty.
    const V zeroFirst = {Record(8, "A", 0), Record(8, "Д9Б", 5),
                         Record(9, "КТ315", 20, "в корпусе")};
    // When a record reaches 0, the last record moves into its slot: taking all 10 of 4,7К leaves
    // КТ315 first and Д9Б second. Asking for 12 of 10 takes all 10 and reports the 2 that were
    // short, so the total drops to 25. Asking for 65536 of 20 reports 65516 short. A differing
    // description finds nothing, and nothing changes.
    const Case cases[] = {
        {"part of the stock",
         DefaultStock,
         1,
         "4,7К",
         "",
         3,
         {"1|4,7К|7| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"},
         {},
         32},
        {"exactly the stock: the last record takes the number",
         DefaultStock,
         1,
         "4,7К",
         "",
         10,
         {"9|КТ315|20|в корпусе", "8|Д9Б|5| "},
         {},
         25},
        {"the last record",
         DefaultStock,
         9,
         "КТ315",
         "в корпусе",
         20,
         {"1|4,7К|10| ", "8|Д9Б|5| "},
         {},
         15},
        {"more than the stock",
         DefaultStock,
         1,
         "4,7K",
         "",
         12,
         {"9|КТ315|20|в корпусе", "8|Д9Б|5| "},
         {"Не хватает 2детали: 4,7К  "},
         25},
        {"the field's top value",
         DefaultStock,
         9,
         "КТ315",
         "в корпусе",
         65536,
         {"1|4,7К|10| ", "8|Д9Б|5| "},
         {"Не хватает 65516детали: КТ315 в корпусе"},
         15},
        {"another description",
         DefaultStock,
         9,
         "КТ315",
         "",
         1,
         DefaultStockRows(),
         {"Нет такой детали"},
         35},
        {"a lower record at 0 goes first",
         zeroFirst,
         8,
         "Д9Б",
         "",
         5,
         {"9|КТ315|20|в корпусе", "8|Д9Б|0| "},
         {},
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.stock);
        Fill(c.category, c.name, c.quantity, c.description, true);
        base().add->Click();
        EXPECT_EQ(Stock(), c.after);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(TotalParts, c.total);
        // Every take-away leaves the guard resting, even one that found nothing or fell short.
        EXPECT_TRUE(Resting());
    }
}

TEST_F(EditingTest, MissingPartStillRefreshesAndRests) {
    // The list is cleared first, so the rows checked below can only come from the refresh after
    // the failed take-away.
    base().list->Clear();
    // "Д9" is not the whole name "Д9Б", so the take-away finds nothing.
    Fill(8, "Д9", 1, "", true);
    UserClick(base().add);
    EXPECT_EQ(Messages(), V{"Нет такой детали"});
    EXPECT_EQ(Stock(), DefaultStockRows());
    EXPECT_EQ(TotalParts, 35u);
    EXPECT_EQ(ListRows(), (V{"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"}));
    EXPECT_EQ(Status(), "В списке наименований: 3 деталей 35");
    EXPECT_TRUE(Resting());
}

TEST_F(EditingTest, NoCategoryLooksEverywhereAndTheFirstLineOnlyAtZero) {
    struct Case {
        int category;
        const char* name;
        bool take;
        V after;
        V messages;
    };
    // With no category picked (-1), a name is looked for in every category: Д9Б gains 2 to reach
    // 7, or loses 2 to reach 3. "4,7K" with a Latin K stays as typed and matches nothing, so it is
    // appended under category 65535. The first line (0) matches only category 0, so Д9Б gets a new
    // record 0 there, and a take-away finds none.
    const Case cases[] = {
        {-1, "Д9Б", false, {"1|4,7К|10| ", "8|Д9Б|7| ", "9|КТ315|20|в корпусе"}, {}},
        {-1, "Д9Б", true, {"1|4,7К|10| ", "8|Д9Б|3| ", "9|КТ315|20|в корпусе"}, {}},
        {-1,
         "4,7K",
         false,
         {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе", "65535|4,7K|2| "},
         {}},
        {0, "Д9Б", false, {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе", "0|Д9Б|2| "}, {}},
        {0, "Д9Б", true, DefaultStockRows(), {"Нет такой детали"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + c.name + (c.take ? " take" : " add"));
        Restart(DefaultStock);
        Fill(c.category, c.name, 2, "", c.take);
        base().add->Click();
        EXPECT_EQ(Stock(), c.after);
        EXPECT_EQ(Messages(), c.messages);
    }
    // The new record of category 65535 shows the picture of its low byte.
    EXPECT_EQ(ListRows().size(), 3u);
    Restart(DefaultStock);
    Fill(-1, "Новая", 4);
    // After the last case the stock is the default one again, so this add of 4 appends a record of
    // category 65535, and its list row shows 255.
    base().add->Click();
    EXPECT_EQ(ListRows().back(), "255|Новая|4| ");
}

TEST_F(EditingTest, EmptyNameOutsideOneToSixSetsNoNameCriterion) {
    // Two category-8 records differ only in their description, so with no name given the
    // description alone picks between them.
    const V stock = {Record(8, "Д9Б", 5), Record(8, "КД522", 7, "стекло"), Record(9, "КТ315", 20)};
    struct Case {
        int category;
        const char* description;
        bool take;
        V after;
        V messages;
    };
    // With an empty name in category 8, "" matches Д9Б's blank description, not КД522's "стекло".
    // Taking 7 with "стекло" empties КД522, and КТ315 moves into its slot. In category 7 nothing
    // matches: the add appends a record with an empty name, and the take-away reports it missing.
    const Case cases[] = {
        {8, "", false, {"8|Д9Б|7| ", "8|КД522|7|стекло", "9|КТ315|20| "}, {}},
        {8, "стекло", true, {"8|Д9Б|5| ", "9|КТ315|20| "}, {}},
        {7, "", false, {"8|Д9Б|5| ", "8|КД522|7|стекло", "9|КТ315|20| ", "7||2| "}, {}},
        {7, "", true, {"8|Д9Б|5| ", "8|КД522|7|стекло", "9|КТ315|20| "}, {"Нет такой детали"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " [" + c.description + "]" +
                     (c.take ? " take" : ""));
        Restart(stock);
        // A take-away uses 7 so that it empties КД522 exactly.
        Fill(c.category, "", c.take ? 7 : 2, c.description, c.take);
        base().add->Click();
        EXPECT_EQ(Stock(), c.after);
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(EditingTest, Moves) {
    struct Case {
        const char* what;
        int from, to;
        const char* name;
        const char* description;
        int quantity;
        V after;
        V messages;
    };
    // A move is a take-away from the ComboBox category followed by an add of what was taken into
    // the tomove category. Emptying the source lets the last record fill its slot before the
    // target record is appended. A target in 1 to 6 rewrites the name (Д9Б becomes "повторите
    // ввод"), while a target of 8 keeps "4,7K" as typed. Asking for 15 of 10 moves the 10 there
    // were and reports the 5 short.
    const Case cases[] = {
        {"the whole stock",
         1,
         2,
         "4,7К",
         "",
         10,
         {"9|КТ315|20|в корпусе", "8|Д9Б|5| ", "2|4,7К|10| "},
         {}},
        {"a part of it",
         1,
         2,
         "4,7К",
         "",
         4,
         {"1|4,7К|6| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе", "2|4,7К|4| "},
         {}},
        {"into a category that takes the name as typed",
         1,
         8,
         "4,7K",
         "",
         10,
         {"9|КТ315|20|в корпусе", "8|Д9Б|5| ", "8|4,7K|10| "},
         {}},
        {"into a category that reads no value from it",
         8,
         1,
         "Д9Б",
         "",
         5,
         {"1|4,7К|10| ", "9|КТ315|20|в корпусе", "1|повторите ввод|5| "},
         {}},
        // A move never makes pieces: only what the take-away found arrives under the target.
        {"a part missing from the source adds nothing, not even onto a record of the target",
         8,
         1,
         "4,7К",
         "",
         3,
         {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"},
         {"Нет такой детали"}},
        {"a part not found adds nothing",
         9,
         8,
         "Нет",
         "",
         3,
         {"1|4,7К|10| ", "8|Д9Б|5| ", "9|КТ315|20|в корпусе"},
         {"Нет такой детали"}},
        {"more than the stock moves what there was",
         1,
         2,
         "4,7К",
         "",
         15,
         {"9|КТ315|20|в корпусе", "8|Д9Б|5| ", "2|4,7К|10| "},
         {"Не хватает 5детали: 4,7К  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(DefaultStock);
        Fill(c.from, c.name, c.quantity, c.description);
        base().tomove->SetItemIndex(c.to);
        UserClick(base().movecomp);
        EXPECT_EQ(Stock(), c.after);
        EXPECT_EQ(TotalParts, 35u); // a move changes where pieces are, not how many
        EXPECT_EQ(Messages(), c.messages);
        // After a move the picker, the list filter and every listed row show the target category.
        // The take-away box is left unticked, so the next press adds.
        EXPECT_EQ(base().ComboBox->ItemIndex(), c.to);
        EXPECT_FALSE(base().remove->Checked());
        EXPECT_EQ(AddCaption(), "Добавить");
        EXPECT_EQ(FilterCategory, c.to); // the list shows the target
        for (const auto& row : ListRows())
            EXPECT_EQ(row.substr(0, row.find('|')), std::to_string(c.to));
        EXPECT_TRUE(Resting());
    }
}

TEST_F(EditingTest, MoveToTheFirstLineOrNowhereDoesNothing) {
    // Index -1 means no target and 0 is the first line. Neither starts a move or the guard, and
    // the source stays picked.
    for (int to : {-1, 0}) {
        SCOPED_TRACE(to);
        Restart(DefaultStock);
        Fill(1, "4,7К", 10);
        base().tomove->SetItemIndex(to);
        base().movecomp->Click();
        EXPECT_EQ(Stock(), DefaultStockRows());
        EXPECT_EQ(Messages(), V{});
        EXPECT_EQ(base().ComboBox->ItemIndex(), 1);
        EXPECT_FALSE(base().remove->Checked());
        EXPECT_TRUE(Ready());
    }
}

TEST_F(EditingTest, MoveWhoseNameCannotBeReadDoesNothing) {
    // The source holds the part (too few of it, so a take-away would speak); only the
    // target's rule, or only the source's, reads the number.
    const V stock = {Record(1, "4,7К", 10), Record(9, "1,2,3К", 4), Record(8, "1,2,3К", 4)};
    for (auto [from, to] : {std::pair{9, 1}, std::pair{1, 8}, std::pair{8, 6}})
        for (bool ticked : {false, true}) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) +
                         (ticked ? " with Убрать ticked" : ""));
            Restart(stock);
            const V before = Stock();
            Fill(from, "1,2,3К", 5, "", ticked);
            base().tomove->SetItemIndex(to);
            // The direct click is made first to see the exception itself. The guarded click then
            // repeats the move and collects the message, and the stock must still be as before.
            EXPECT_THROW(base().movecomp->Click(),
                         EConvertError); // from code it reaches the caller
            UserClick(base().movecomp);
            EXPECT_EQ(Messages(), V{"'1,2,3' is not a valid floating point value"});
            EXPECT_EQ(Stock(), before);
            // 10 + 4 + 4: nothing was taken, not even for a moment that leaves a trace.
            EXPECT_EQ(TotalParts, 18u);
            EXPECT_EQ(base().ComboBox->ItemIndex(), from);
            EXPECT_TRUE(Ready());
            // The user's next press does what the tab said before the move.
            EXPECT_EQ(base().remove->Checked(), ticked);
            EXPECT_EQ(AddCaption(), ticked ? "Убрать" : "Добавить");
        }
}

TEST_F(EditingTest, MoveWhoseAddIsRefusedGivesBackWhatItTook) {
    struct Case {
        const char* what;
        V stock;
        int quantity;
    };
    // Target 2 already holds 4,7К at 65530 or 65532, so adding 10 or 4 would pass 65535. The add
    // is refused, and what the take-away removed goes back. Stock(), the total and even the record
    // order equal what they were, although emptying the source had moved the last record into its
    // slot.
    const Case cases[] = {
        {"the whole stock: the last record took the emptied one's number",
         {Record(1, "4,7К", 10), Record(2, "4,7К", 65530)},
         10},
        {"a part of it", {Record(1, "4,7К", 10), Record(2, "4,7К", 65532)}, 4},
        {"the whole stock: the last record took the number of an empty one before it",
         {Record(8, "Д9Б", 0), Record(1, "4,7К", 10), Record(2, "4,7К", 65530),
          Record(9, "КТ315", 1)},
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.stock);
        const V before = Stock();
        const uint32_t total = TotalParts;
        Fill(1, "4,7К", c.quantity);
        base().tomove->SetItemIndex(2);
        // Exception, not EConvertError: the refusal comes from the table limit, not from reading
        // the name.
        EXPECT_THROW(base().movecomp->Click(), Exception);
        EXPECT_EQ(Stock(), before);
        EXPECT_EQ(TotalParts, total);
        EXPECT_EQ(base().ComboBox->ItemIndex(), 1);
        EXPECT_EQ(ListRows(), before); // the list shows it given back
        EXPECT_FALSE(base().remove->Checked());
        EXPECT_EQ(AddCaption(), "Добавить");
        UserClick(base().movecomp);
        EXPECT_EQ(Stock(), before);
        ASSERT_EQ(Messages().size(), 1u);
        // The shown message names the 65535 limit that the add would have passed.
        EXPECT_NE(Messages()[0].find("65535"), std::string::npos) << Messages()[0];
    }
}

TEST_F(EditingTest, UsersAddShowsTheSelectionStatusAndBatchModeTheTotal) {
    Fill(8, "Д9Б", 2);
    // A real mouse click, unlike a Click() from code, updates the status bar with the count of
    // listed names and the new total of 37.
    MouseClick(base().add);
    EXPECT_EQ(Stock(), (V{"1|4,7К|10| ", "8|Д9Б|7| ", "9|КТ315|20|в корпусе"}));
    EXPECT_EQ(Status(), "В списке наименований: 3 деталей 37");
    EXPECT_EQ(ListRows(), (V{"1|4,7К|10| ", "8|Д9Б|7| ", "9|КТ315|20|в корпусе"}));

    // Under BatchMode the list stays as it was; the total is left in the status bar.
    TestAccess::Fire(*base().delay);
    BatchMode = true;
    Fill(8, "Д9Б", 3, "", true);
    base().add->Click();
    Fill(9, "Новый", 1);
    base().add->Click();
    EXPECT_EQ(Stock(), (V{"1|4,7К|10| ", "8|Д9Б|4| ", "9|КТ315|20|в корпусе", "9|Новый|1| "}));
    EXPECT_EQ(Status(), "35 деталей");
    // Under BatchMode, rows already listed keep their old quantities (Д9Б still reads 7), while
    // the new record still appears at the end. The status gives the total: 37 - 3 + 1 = 35.
    EXPECT_EQ(ListRows(), (V{"1|4,7К|10| ", "8|Д9Б|7| ", "9|КТ315|20|в корпусе", "9|Новый|1| "}));
}

TEST_F(EditingTest, TotalIsTakenAsTheMagnitudeOfASigned32BitNumber) {
    struct Case {
        uint32_t before;
        bool take;
        uint32_t after;
    };
    // The stored total is read as a signed 32-bit number and its magnitude is changed. 0xFFFFFFF6
    // reads as -10, so adding 2 gives 12 and taking 2 gives 8. 0x80000000 has magnitude 2^31, so
    // adding 2 gives 0x80000002.
    const Case cases[] = {
        {35, false, 37},          {35, true, 33},
        {0xFFFFFFF6u, false, 12}, // -10
        {0xFFFFFFF6u, true, 8},   {0x80000000u, false, 0x80000002u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Restart(DefaultStock);
        BatchMode = true;
        // The total is set after Restart, so the value loaded from main.dat does not overwrite the
        // case's value.
        TotalParts = c.before;
        Fill(8, "Д9Б", 2, "", c.take);
        base().add->Click();
        EXPECT_EQ(TotalParts, c.after);
        EXPECT_EQ(Status(), std::to_string(c.after) + " деталей");
    }
}

TEST_F(EditingTest, AddMatchesWholeTextsAndLeavesExactSearchAsItWas) {
    // A search for "К" by substring lists 4,7К and КТ315.
    base().findname->SetText(A("К"));
    base().finditClick(nullptr); // substring: 4,7К and КТ315
    EXPECT_EQ(ListRows().size(), 2u);
    Fill(8, "Д9Б", 1);
    base().add->Click();
    EXPECT_EQ(ListRows(), V{}); // no name is "К" whole
    EXPECT_FALSE(base().exactsearch->Checked());
    base().ComboBox->SetItemIndex(0);
    // With the first line picked, resetting lists the two substring matches again, so exact search
    // did not stay on after the add.
    base().resetparams->Click();
    EXPECT_EQ(ListRows().size(), 2u);

    // The guard is ended before the second add. With exact search ticked beforehand, the add
    // leaves it ticked.
    TestAccess::Fire(*base().delay);
    base().exactsearch->SetChecked(true);
    base().add->Click();
    EXPECT_TRUE(base().exactsearch->Checked());
}

TEST_F(EditingTest, UnreadableNumberChangesNothingAndStartsNoGuard) {
    // Each pass runs the add and the take-away, first with exact search off and then on, and
    // checks that neither state of the box is changed by the failed read.
    for (bool exact : {false, true}) {
        SCOPED_TRACE(exact);
        Restart(DefaultStock);
        base().exactsearch->SetChecked(exact);
        for (bool take : {false, true}) {
            Fill(1, "1,2,3К", 1, "", take);
            // Category 1 reads a value from the name, and "1,2,3" is not a number, so the click
            // stops before any change or guard.
            EXPECT_THROW(base().add->Click(), EConvertError);
            UserClick(base().add);
            EXPECT_EQ(Messages().back(), "'1,2,3' is not a valid floating point value");
            EXPECT_EQ(Stock(), DefaultStockRows());
            EXPECT_EQ(TotalParts, 35u);
            EXPECT_EQ(base().exactsearch->Checked(), exact);
            EXPECT_TRUE(Ready());
        }
    }
}

TEST_F(EditingTest, AddsBeyondTheTablesAreRefused) {
    struct Case {
        const char* what;
        int category;
        const char* name;
        int quantity;
        V after;      // empty: unchanged
        bool refused; // with a message naming the limit
    };
    // Quantities are bounded at 65535 per record. Record 1 holds 65530, so 5 more reaches the top,
    // while 6 more, or 65536 onto Д9Б's 5, is refused. A new record may start at 65535 but not at
    // 65536.
    const V stock = {Record(1, "4,7К", 65530), Record(8, "Д9Б", 5)};
    const Case cases[] = {
        {"up to the top", 1, "4,7К", 5, {"1|4,7К|65535| ", "8|Д9Б|5| "}, false},
        {"past the top", 1, "4,7К", 6, {}, true},
        {"the field's top value onto a record", 8, "Д9Б", 65536, {}, true},
        {"a new record at the top",
         9,
         "Новый",
         65535,
         {"1|4,7К|65530| ", "8|Д9Б|5| ", "9|Новый|65535| "},
         false},
        {"a new record of 65536", 9, "Новый", 65536, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(stock);
        const V before = Stock();
        const uint32_t total = TotalParts;
        Fill(c.category, c.name, c.quantity);
        if (c.refused) {
            EXPECT_THROW(base().add->Click(), Exception);
            UserClick(base().add);
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_NE(Messages()[0].find("65535"), std::string::npos) << Messages()[0];
            // A refusal says both the limit and that nothing was changed, and the stock, the
            // total, the guard and exact search are all as before.
            EXPECT_NE(Messages()[0].find("Ничего не изменено"), std::string::npos);
            EXPECT_EQ(Stock(), before);
            EXPECT_EQ(TotalParts, total);
            EXPECT_TRUE(Ready());
            EXPECT_FALSE(base().exactsearch->Checked());
        } else {
            base().add->Click();
            EXPECT_EQ(Stock(), c.after);
            EXPECT_EQ(Messages(), V{});
        }
    }
}

TEST_F(EditingTest, AddRefusesWhatMainDatCannotHoldAndSaysWhere) {
    const std::string inName = "Название детали не может содержать символы с кодами 01, 0D и 1A.";
    const std::string inDescription =
        "Описание детали не может содержать символы с кодами 0D и 1A.";
    struct Case {
        const char* what;
        std::string name, description;
        std::string message; // empty: added
    };
    // A name may not contain 01, 0D or 1A. A description may not contain 0D or 1A but may contain
    // 01, so "a\x01b" is stored as typed.
    const Case cases[] = {
        {"a separator in the description is kept", "Новый", "a\x01b", ""},
        {"a separator in the name", "Но\x01вый", "d", inName},
        {"CR in the name", "Но\rвый", "d", inName},
        {"0x1A in the description", "Новый", "a\x1A", inDescription},
        {"CR LF in the description, a separator beside it", "Новый", "\x01\r\n", inDescription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(DefaultStock);
        Fill(9, c.name, 3, c.description);
        UserClick(base().add);
        if (c.message.empty()) {
            EXPECT_EQ(Messages(), V{});
            EXPECT_EQ(Stock().back(), "9|Новый|3|" + c.description);
            continue;
        }
        EXPECT_EQ(Messages(), V{c.message});
        EXPECT_EQ(Stock(), DefaultStockRows());
        // A refused add leaves both typed texts in their fields, so the user can correct them.
        EXPECT_EQ(base().name->Text(), A(c.name)) << "the typed texts stay";
        EXPECT_EQ(base().description->Text(), A(c.description));
        EXPECT_TRUE(Ready());
    }
}

TEST_F(EditingTest, NoNewRecordBeyondTheLastSlot) {
    // Every slot from 1 to MaxPartCount is filled directly, without clicks. PartCount and
    // TotalParts are set to match, so the tables are full.
    BatchMode = true; // keeps 65535 rows out of the list
    for (uint32_t r = 1; r <= MaxPartCount; ++r) {
        PartCategory[r] = 9;
        PartName[r] = "x";
        PartQuantity[r] = 1;
        PartDescription[r] = " ";
    }
    PartCount = uint16_t(MaxPartCount);
    TotalParts = MaxPartCount;
    Fill(8, "Новый", 1);
    UserClick(base().add);
    // A new record is refused with the stock-full dialog, and neither counter moves.
    EXPECT_EQ(dialogs->Texts(), std::vector<std::string>{StockFullText()});
    EXPECT_EQ(PartCount, MaxPartCount);
    EXPECT_EQ(TotalParts, MaxPartCount);
    EXPECT_TRUE(Ready());
    // A held record still takes more.
    Fill(9, "x", 1);
    // Record 1 already holds category 9 "x", so this add needs no new slot. It raises that record
    // to 2 and the total past MaxPartCount.
    base().add->Click();
    EXPECT_EQ(PartQuantity[1], 2);
    EXPECT_EQ(TotalParts, MaxPartCount + 1);
}

TEST_F(EditingTest, GuardRestsOnlyTheButton) {
    Fill(8, "Д9Б", 1);
    MouseClick(base().add);
    // Slot 2 is Д9Б, and the mouse click raises it from 5 to 6.
    EXPECT_EQ(PartQuantity[2], 6);
    EXPECT_TRUE(Resting());

    // While resting, add is disabled, so the second mouse click does nothing.
    MouseClick(base().add); // a double click changes the stock once
    EXPECT_EQ(PartQuantity[2], 6);

    base().remove->SetChecked(true); // the caption follows while resting
    EXPECT_EQ(AddCaption(), "Убрать");
    // Disabling only blocks the user's clicks: a call from code still takes 1 away, back to 5.
    base().add->Click(); // clicks from code still work
    EXPECT_EQ(PartQuantity[2], 5);

    Fill(8, "Д9Б", 2);
    base().tomove->SetItemIndex(9);
    // The guard does not disable movecomp, so a mouse click moves 2 of Д9Б into 9 and starts the
    // guard again.
    MouseClick(base().movecomp);
    EXPECT_EQ(Stock(), (V{"1|4,7К|10| ", "8|Д9Б|3| ", "9|КТ315|20|в корпусе", "9|Д9Б|2| "}));
    EXPECT_TRUE(Resting());

    TestAccess::Fire(*base().delay);
    EXPECT_TRUE(Ready());
    // A tick after the guard has ended leaves the tab ready.
    TestAccess::Fire(*base().delay); // a late event changes nothing
    EXPECT_TRUE(Ready());
}

TEST_F(EditingTest, GuardEndsWhenTheTimerRuns) {
    // Long enough that the click's own event processing cannot outlast it on a loaded machine.
    base().timedelay->SetValue(500);
    Fill(8, "Д9Б", 1);
    MouseClick(base().add);
    EXPECT_TRUE(Resting());
    // The guard must end on its own through the timer, within a generous wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ready(); }, 5000));
}

TEST_F(EditingTest, GuardIntervalFollowsTheField) {
    struct Case {
        const char* typed;
        int whileTyped, afterLeaving;
    };
    // While typing, the interval takes the typed number, and text that is not a number gives the
    // field's minimum of 1. Leaving the field clamps the value to the field's range, so 0 becomes
    // 1 and 100000 becomes 99999.
    const Case cases[] = {
        {"300", 300, 300},
        {"abc", 1, 1}, // no number: the field's minimum
        {"0", 0, 1},
        {"100000", 100000, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        base().timedelay->SetText(c.typed);
        TestAccess::TextEditedByUser(*base().timedelay);
        EXPECT_EQ(base().delay->Interval(), c.whileTyped);
        TestAccess::FocusLeft(*base().timedelay);
        EXPECT_EQ(base().delay->Interval(), c.afterLeaving);
    }
    // A value set from code reaches the timer too, and no entry of any case shows a message.
    base().timedelay->SetValue(1234);
    EXPECT_EQ(base().delay->Interval(), 1234);
    EXPECT_EQ(Messages(), V{});
}

TEST_F(EditingTest, ButtonCaptionFollowsTheCheckBox) {
    // The caption follows both the user's toggles and ticks set from code.
    TestAccess::UserToggled(*base().remove, true);
    EXPECT_EQ(AddCaption(), "Убрать");
    TestAccess::UserToggled(*base().remove, false);
    EXPECT_EQ(AddCaption(), "Добавить");
    base().remove->SetChecked(true);
    EXPECT_EQ(AddCaption(), "Убрать");
    base().remove->SetChecked(false);
    EXPECT_EQ(AddCaption(), "Добавить");
}

TEST_F(EditingTest, EditsSurviveCloseAndNextStart) {
    // The run adds to, lowers, removes and appends records, then checks that main.dat after Close
    // and the stock after the next start hold exactly the same records.
    Restart({Record(1, "4,7К", 10), Record(8, "Д9Б", 5), Record(9, "КТ315", 20, "в корпусе"),
             Record(4, "100нф", 3, "керамика")});
    auto edit = [&](int category, const char* name, int quantity, const char* description,
                    bool take) {
        Fill(category, name, quantity, description, take);
        base().add->Click();
    };
    edit(1, "10K", 7, "", false);            // appended as 10К
    edit(1, "4,7К", 4, "", true);            // lowered
    // КТ315 held slot 3, and removing it moves the last record, 10К, into that slot.
    edit(9, "КТ315", 20, "в корпусе", true); // removed: 10К takes its number
    edit(9, "", 5, "", false);               // a line of six characters
    // In category 4, "100000пф" meets the stored "100нф керамика" record, which goes from 3 to 4.
    edit(4, "100000пф", 1, "керамика", false);
    edit(0, "Плата", 2, "двусторонняя", false);
    const V stock = Stock();
    ASSERT_EQ(stock, (V{"1|4,7К|6| ", "8|Д9Б|5| ", "1|10К|7| ", "4|100нф|4|керамика", "9||5| ",
                        "0|Плата|2|двусторонняя"}));
    const uint32_t total = TotalParts;
    base().Close();
    // Close writes each record in slot order, each followed by CR LF, with nothing before or
    // after.
    EXPECT_EQ(ReadData("main.dat"),
              Record(1, "4,7К", 6) + "\r\n" + Record(8, "Д9Б", 5) + "\r\n" + Record(1, "10К", 7) +
                  "\r\n" + Record(4, "100нф", 4, "керамика") + "\r\n" + Record(9, "", 5) + "\r\n" +
                  Record(0, "Плата", 2, "двусторонняя") + "\r\n");
    Reopen();
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(TotalParts, total);
    // After the reopen the list shows every record again.
    EXPECT_EQ(ListRows().size(), stock.size());
}
