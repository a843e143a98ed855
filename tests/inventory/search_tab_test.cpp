// The search tab, "Обновить" and "Сброс", and sorting by a header click.
#include "inventory/selection.h"
#include "main_window_fixture.h"

#include "toolkit/exceptions.h"

namespace {
class SearchTabTest : public MainWindowTest {
protected:
    // The fixture runs the usual setup, writes the categories and five records, and only then
    // starts the window so it loads them.
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteCategories();
        // Two categories, 1 and 8. One quantity is 65535, and "?" is the description of two
        // records.
        WriteStock({Record(1, "10К", 5), Record(1, "4,7К", 65535, "?"), Record(8, "Д9Б", 5),
                    Record(1, "1М", 9, "выводной"), Record(8, "КД522Б", 100, "?")});
        Start();
    }
    // The first column of each row, converted from the window's ANSI text to UTF-8, so the result
    // compares with the literals of the tests.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int i = 0; i < base().list->Count(); ++i)
            out.push_back(AnsiToUtf8(base().list->Row(i).subItems[0]));
        return out;
    }
    using V = std::vector<std::string>;
};
} // namespace

TEST_F(SearchTabTest, CheckBoxesEnableTheirFields) {
    EXPECT_TRUE(base().findname->Enabled());
    EXPECT_FALSE(base().findkolvo->Enabled());
    EXPECT_FALSE(base().finddesc->Enabled());
    base().skolvo->SetChecked(true);
    base().sdesc->SetChecked(true);
    base().sname->SetChecked(false);
    EXPECT_TRUE(base().findkolvo->Enabled());
    EXPECT_TRUE(base().finddesc->Enabled());
    EXPECT_FALSE(base().findname->Enabled());
}

TEST_F(SearchTabTest, SearchesStoreTheFilter) {
    struct Case {
        const char* name;
        bool byQuantity;
        int quantity;
        bool byDescription;
        int picker;
        V names;
    };
    // Each case sets every field, since nothing is reset between them. "К" matches three names,
    // and quantity 5 matches 10К and Д9Б. 65536 matches every record, as none holds it. Picker 8
    // with "К" leaves КД522Б, and picker -1 applies no category.
    const Case cases[] = {
        {"К", false, 0, false, 0, {"10К", "4,7К", "КД522Б"}},
        {"", true, 5, false, 0, {"10К", "Д9Б"}},
        {"", true, 65536, false, 0, {"10К", "4,7К", "Д9Б", "1М", "КД522Б"}}, // 65536 is none
        {"", false, 0, true, 0, {"4,7К", "КД522Б"}},                         // "?" as typed
        {"К", false, 0, false, 8, {"КД522Б"}},
        {"", false, 0, false, -1, {"10К", "4,7К", "Д9Б", "1М", "КД522Б"}},
    };
    for (const Case& c : cases) {
        base().findname->SetText(A(c.name));
        base().skolvo->SetChecked(c.byQuantity);
        base().findkolvo->SetValue(c.quantity);
        base().sdesc->SetChecked(c.byDescription);
        base().ComboBox->SetItemIndex(c.picker);
        base().finditClick(nullptr);
        EXPECT_EQ(Names(), c.names) << c.name << " " << c.quantity;
    }
}

TEST_F(SearchTabTest, RefreshKeepsTheSearchAndResetDropsIt) {
    base().findname->SetText(A("К"));
    base().finditClick(nullptr);
    // Choosing category 1 after the name search: Refresh keeps the name filter "К" and gives 10К
    // and 4,7К. Reset then drops the name but leaves category 1, so 1М comes back.
    base().ComboBox->SetItemIndex(1);
    base().resetparams->Click();
    EXPECT_EQ(Names(), (V{"10К", "4,7К"}));
    base().res->Click();
    EXPECT_EQ(Names(), (V{"10К", "4,7К", "1М"}));
    EXPECT_TRUE(FilterName.empty());
    EXPECT_EQ(AnsiToUtf8(base().findname->Text()), "К"); // the fields keep what they show
}

TEST_F(SearchTabTest, ShowingTheTabSetsThePickerOnly) {
    // The change event filters the list to category 8. Leaving the tab and coming back sets only
    // the picker to 0; the list and FilterCategory keep 8.
    base().ComboBox->SetItemIndex(8);
    base().ComboBoxChange(nullptr);
    base().pagecontrol->SetActivePageIndex(1);
    base().pagecontrol->SetActivePageIndex(0);
    EXPECT_EQ(base().ComboBox->ItemIndex(), 0);
    EXPECT_EQ(Names(), (V{"Д9Б", "КД522Б"}));
    EXPECT_EQ(FilterCategory, 8);
}

TEST_F(SearchTabTest, HeaderClickSortsAscending) {
    struct Case {
        int column;
        V names;
    };
    // Names of one resistor category by value, across categories by bytes.
    for (const Case& c : {Case{1, {"4,7К", "10К", "1М", "Д9Б", "КД522Б"}},
                          Case{2, {"10К", "Д9Б", "1М", "КД522Б", "4,7К"}},
                          Case{0, {"10К", "1М", "4,7К", "Д9Б", "КД522Б"}}}) {
        base().listColumnClick(nullptr, c.column);
        EXPECT_EQ(Names(), c.names) << c.column;
        // The busy cursor shown during the sort must be gone after each click.
        EXPECT_FALSE(Application->BusyCursor());
    }
}

TEST_F(SearchTabTest, NameThatDoesNotConvertEndsTheSortWithTheError) {
    WriteStock({Record(1, "10К", 1), Record(1, "1,2,3К", 2), Record(1, "1К", 3)});
    // The running window is released and started again, so it reads the rewritten stock.
    Application->ReleaseForms();
    Start();
    // "1,2,3К" does not convert to a value, so sorting by column 1 ends with EConvertError. Even
    // so, the busy cursor is cleared and all three rows remain.
    EXPECT_THROW(base().listColumnClick(nullptr, 1), EConvertError);
    EXPECT_FALSE(Application->BusyCursor());
    EXPECT_EQ(base().list->Count(), 3);
}
