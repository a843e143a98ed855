// Names, descriptions and category names longer than the controls show or than Qt's line edits
// take by default: the parts list, the pickers and the labels show them cut, while the edit tab,
// the lookup, the search, the sort and main.dat get them whole.
#include "main_window_fixture.h"
#include "support/field_keys.h"
#include "support/long_text.h"
#include "support/settle.h"
#include "toolkit/shown_text.h"
#include "toolkit/text_file.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

// One main.dat line of Windows-1251 texts.
std::string AnsiRecord(int category, const std::string& name, int quantity,
                       const std::string& description) {
    return std::to_string(category) + "\x01" + name + "\x01" + std::to_string(quantity) + "\x01" +
           description;
}

class LongTextTest : public MainWindowTest {
protected:
    QAbstractItemView* ListView() {
        return static_cast<QAbstractItemView*>(TestAccess::Widget(*base().list));
    }
    // A real left click on a row of the parts list.
    void ClickRow(int row) {
        QRect r = ListView()->visualRect(ListView()->model()->index(row, 1));
        QTest::mouseClick(ListView()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        Settle();
    }
    void ClickOn(TControl* c) {
        QTest::mouseClick(TestAccess::Widget(*c), Qt::LeftButton, Qt::NoModifier,
                          TestAccess::Widget(*c)->rect().center());
        Settle();
    }
    // The text a list cell shows, as Windows-1251.
    std::string Cell(int row, int column) {
        return Utf8ToAnsi(ListView()->model()->index(row, column).data().toString().toStdString());
    }
};

TEST_F(LongTextTest, ASelectedRowReachesTheEditTabTheLookupAndMainDatWhole) {
    WriteCategories();
    const std::string other = Record(9, "КТ315", 20, "в корпусе");
    for (const LongFieldCase& c : LongFieldCases("a name", "a description")) {
        SCOPED_TRACE(c.what);
        const std::string name = c.firstLength ? VariedText(c.firstLength) : A("Д9Б");
        const std::string description =
            c.secondLength ? VariedText(c.secondLength) : A("германиевый");
        WriteStock({AnsiRecord(8, name, 5, description), other});
        Start();
        Settle();
        ClickRow(0);
        EXPECT_TRUE(SameBytes(base().name->Text(), name));
        EXPECT_TRUE(SameBytes(base().description->Text(), description));
        EXPECT_TRUE(SameBytes(params::main->Edit1->Text(), name)) << "looked up whole";

        // The add finds the record by its whole name and description.
        base().pagecontrol->SetActivePageIndex(1);
        base().kolvo->SetValue(2);
        ClickOn(base().add);
        EXPECT_EQ(PartCount, 2u);
        EXPECT_EQ(PartQuantity[1], 7);
        base().Close();
        EXPECT_TRUE(SameBytes(ReadData("main.dat"),
                              AnsiRecord(8, name, 7, description) + "\r\n" + other + "\r\n"));
        Application->ReleaseForms();
    }
}

// The clipboard's keys in "Описание" holding a description of 100,000 characters, then
// "Добавить": what is copied, cut, pasted and stored is the description as the field carries it.
TEST_F(LongTextTest, TheClipboardKeysInTheEditTabTakeALongDescriptionWhole) {
    WriteCategories();
    const std::string name = A("Д9Б"), description = VariedText(100'000),
                      other = OtherText(100'000);
    const std::string held = description.substr(0, EditHeldLimit);
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::string clipboard, added; // added: the description of a new record, if any
    };
    const std::vector<Case> cases = {
        {"all copied",
         [] {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_C, Qt::ControlModifier);
         },
         description, ""},
        {"all cut, then pasted back",
         [&] {
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_X, Qt::ControlModifier);
             EXPECT_EQ(base().description->Text(), "") << "the field emptied";
             EXPECT_TRUE(SameBytes(Clipboard(), description));
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         description, ""},
        {"all replaced by a paste of another long text",
         [&] {
             SetClipboard(other);
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         other, other},
        {"the last character the widget holds replaced",
         [] {
             SetClipboard("-");
             Key(Qt::Key_End);
             Key(Qt::Key_Left, Qt::ShiftModifier);
             TypeText("z");
         },
         "-", held.substr(0, EditHeldLimit - 1) + "z" + description.substr(EditHeldLimit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStock({AnsiRecord(8, name, 5, description)});
        Start();
        Settle();
        ClickRow(0);
        base().pagecontrol->SetActivePageIndex(1);
        Settle();
        base().kolvo->SetValue(2);
        ClickOn(base().description);
        c.keys();
        Settle();
        EXPECT_TRUE(SameBytes(Clipboard(), c.clipboard));
        ClickOn(base().add);
        base().Close();
        const std::string found = AnsiRecord(8, name, c.added.empty() ? 7 : 5, description);
        EXPECT_TRUE(SameBytes(
            ReadData("main.dat"),
            found + "\r\n" + (c.added.empty() ? "" : AnsiRecord(8, name, 2, c.added) + "\r\n")));
        Application->ReleaseForms();
    }
}

TEST_F(LongTextTest, LongTextsAreShownCutAndStoredMatchedSortedAndSavedWhole) {
    const std::string category = VariedText(100'000), name = VariedText(100'001),
                      description = VariedText(100'002);
    std::vector<std::string> names;
    for (const auto& n : SampleCategories())
        names.push_back(A(n));
    names[8] = category;
    std::vector<std::string> vocabulary;
    for (const auto& v : SampleVocabulary())
        vocabulary.push_back(A(v));
    WriteData("components.lst", JoinTextLines(names));
    WriteData("strings.dat", JoinTextLines(vocabulary));
    const std::string stock =
        Record(8, "Д9Б", 2, "германиевый") + "\r\n" + AnsiRecord(8, name, 5, description) + "\r\n";
    WriteData("main.dat", stock);
    Start();
    Settle();

    EXPECT_TRUE(SameBytes(Cell(1, 1), ShownText(name)));
    EXPECT_TRUE(SameBytes(Cell(1, 3), ShownText(description)));
    for (TComboBox* picker : {base().ComboBox, base().tomove}) {
        auto* combo = static_cast<QComboBox*>(TestAccess::Widget(*picker));
        EXPECT_TRUE(SameBytes(Utf8ToAnsi(combo->itemText(8).toStdString()), ShownText(category)));
        EXPECT_TRUE(SameBytes(picker->Item(8), category));
    }

    ClickRow(1);
    EXPECT_TRUE(SameBytes(base().dtype->Caption(), category));
    EXPECT_TRUE(SameBytes(base().ComboBox->Text(), category));

    // Matched: a piece from far behind what is shown, and the whole name exactly.
    base().findname->SetText(name.substr(90'000, 40));
    ClickOn(base().findit);
    EXPECT_EQ(base().list->Count(), 1);
    base().exactsearch->SetChecked(true);
    base().findname->SetText(name);
    ClickOn(base().findit);
    ASSERT_EQ(base().list->Count(), 1);
    EXPECT_TRUE(SameBytes(base().list->Row(0).subItems.at(0), name));

    // Sorted by the description ("а…" before "г…"): the rows move whole.
    ClickOn(base().res);
    base().listColumnClick(base().list, 3);
    ASSERT_EQ(base().list->Count(), 2);
    EXPECT_TRUE(SameBytes(base().list->Row(0).subItems.at(2), description));
    EXPECT_TRUE(SameBytes(base().list->Row(0).subItems.at(0), name));

    base().Close();
    EXPECT_TRUE(SameBytes(ReadData("main.dat"), stock));
}

} // namespace
