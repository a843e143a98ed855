// Category pictures, the display of the chosen category, and typing a name.
#include "inventory/category_display.h"
#include "inventory/name_edit.h"
#include "inventory/selection.h"
#include "main_window_fixture.h"
#include "support/bmp_file.h"

#include "support/test_access.h"
#include "toolkit/canvas.h"
#include "toolkit/exceptions.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {
class CategoryDisplayTest : public MainWindowTest {
protected:
    void Pictures(std::initializer_list<int> categories) {
        for (int c : categories)
            WriteData("bmp/" + std::string(c < 10 ? "0" : "") + std::to_string(c) + ".bmp",
                      SolidBmp(16, 16, 0xFFFFFF, 0x0000FF));
    }
    void StartWithStock() {
        WriteCategories();
        WriteStock({Record(1, "4,7К", 10), Record(8, "Д9Б", 3), Record(3, "10К", 7, "СП3"),
                    Record(1, "1К", 2), Record(6, "4,7мкф", 5)});
        Start();
    }
    void Choose(int index) {
        base().ComboBox->SetItemIndex(index);
        base().ComboBoxChange(base().ComboBox);
    }
    std::string Caption(TLabel* l) { return AnsiToUtf8(l->Caption()); }
};
} // namespace

TEST(CategoryPictures, FileNamesAreNumberedWithALeadingZeroBelowTen) {
    struct Case {
        int32_t n;
        const char* prefix;
    };
    for (const Case& c : {Case{0, "0"}, Case{7, "0"}, Case{10, ""}, Case{100, ""}, Case{-1, "0"}})
        EXPECT_EQ(PicturePrefix(c.n), c.prefix) << c.n;
}

TEST_F(CategoryDisplayTest, PicturesLoadUpToTheFirstMissingFile) {
    Pictures({0, 1, 2, 3, 4, 6});
    StartWithStock();
    EXPECT_EQ(base().ImageList1->Count(), 5);
    EXPECT_EQ(base().list->SmallImages(), base().ImageList1);
    // Category 6 still shows its picture beside the picker and on the tabs.
    Choose(6);
    EXPECT_EQ(Caption(base().dtype), "Конденсаторы электролитические");
    const QImage& square = TestAccess::Surface(*base().Canvas());
    const int x = base().ComboBox->Left() + base().ComboBox->Width(), y = base().ComboBox->Top();
    EXPECT_EQ(square.pixelColor(x, y).rgb() & 0xFFFFFF, 0x0000FFu); // the mark, drawn
    EXPECT_EQ(square.pixelColor(x + 5, y + 5).alpha(), 255);        // blanked square
}

TEST_F(CategoryDisplayTest, ChoosingACategoryShowsItAndFiltersTheList) {
    Pictures({0, 1, 2, 3});
    StartWithStock();
    Choose(1);
    EXPECT_EQ(Caption(base().labelf), "Искать в разделе\rРезисторы");
    EXPECT_EQ(Caption(base().labelchange), "Резисторы");
    EXPECT_EQ(Caption(base().typetofind), "Резисторы");
    EXPECT_EQ(FilterCategory, 1);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"1|4,7К|10| ", "1|1К|2| "}));
    Choose(0);
    EXPECT_EQ(FilterCategory, -1);
    EXPECT_EQ(base().list->Count(), 5);
    // A category without a picture keeps the earlier picture's name in dtype.
    Choose(8);
    EXPECT_EQ(Caption(base().dtype), "Все");
    EXPECT_EQ(Caption(base().labelchange), "Диоды");
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|Д9Б|3| "}));
    // No item chosen: every category, an empty second line.
    Choose(-1);
    EXPECT_EQ(Caption(base().labelf), "Искать в разделе\r");
    EXPECT_EQ(Caption(base().labelchange), "");
    EXPECT_EQ(base().list->Count(), 5);
}

TEST_F(CategoryDisplayTest, StoredSearchStaysInForceAcrossCategories) {
    StartWithStock();
    base().findname->SetText(A("К"));
    base().finditClick(nullptr);
    Choose(3);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"3|10К|7|СП3"}));
}

TEST_F(CategoryDisplayTest, AutomaticSortFollowsTheOption) {
    StartWithStock();
    base().sortgroup->SetItemIndex(3);
    EXPECT_EQ(base().list->Row(0).subItems[1], "10"); // nothing sorted yet
    Choose(0);
    std::vector<std::string> quantities;
    for (int i = 0; i < base().list->Count(); ++i)
        quantities.push_back(base().list->Row(i).subItems[1]);
    EXPECT_EQ(quantities, (std::vector<std::string>{"2", "3", "5", "7", "10"}));
}

TEST_F(CategoryDisplayTest, ChangeUnderBatchModeOnlySetsTheMoveCaption) {
    StartWithStock();
    BatchMode = true;
    Choose(8);
    BatchMode = false;
    EXPECT_EQ(Caption(base().labelchange), "Добавить в раздел\rДиоды");
    EXPECT_EQ(FilterCategory, -1);
    EXPECT_EQ(base().list->Count(), 5);
}

TEST_F(CategoryDisplayTest, PictureThatIsNoBitmapStopsTheDisplay) {
    Pictures({0, 1});
    WriteData("bmp/02.bmp", "not a picture");
    StartWithStock();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Bitmap image is not valid"}));
    // The creation stopped while loading pictures: no picture lists, the layout's tab.
    EXPECT_EQ(base().list->SmallImages(), nullptr);
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 3);
    Choose(1);
    dialogs->messages.clear();
    base().ComboBox->SetItemIndex(2);
    EXPECT_THROW(ShowCategory(), EInvalidGraphic);
    EXPECT_EQ(Caption(base().labelchange), "Резисторы");
    EXPECT_EQ(FilterCategory, 1);
}

TEST_F(CategoryDisplayTest, SmallPictureIsRefusedAtStartUp) {
    Pictures({0});
    WriteData("bmp/01.bmp", SolidBmp(8, 8, 0xFFFFFF, 0));
    StartWithStock();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Invalid image size"}));
    EXPECT_EQ(base().ImageList1->Count(), 1);
    // Showing the category makes no size test.
    dialogs->messages.clear();
    Choose(1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Caption(base().dtype), "Резисторы");
}

TEST_F(CategoryDisplayTest, TypingANameMovesThePickerOnlyWhenTheGuessDiffers) {
    StartWithStock();
    int shows = 0;
    auto typed = [&](const char* text) {
        base().name->SetText(A(text));
        base().list->Clear();
        uint16_t key = 'A';
        base().nameKeyUp(base().name, key, {});
        shows += base().list->Count() > 0 ? 1 : 0; // ShowCategory filled the list again
    };
    typed("4,7мкф");
    EXPECT_EQ(base().ComboBox->ItemIndex(), 6);
    EXPECT_EQ(Caption(base().understand), "4,7E-6");
    EXPECT_EQ(shows, 1);
    typed("4,7мкф"); // same guess: only the value is shown again
    EXPECT_EQ(shows, 1);
    base().name->SetText(A("1,2,3мкф"));
    EXPECT_THROW(NameEdited(base().name->Text()), EConvertError);
    EXPECT_EQ(Caption(base().understand), "4,7E-6");
    // No empty vocabulary line would give -1; here the last empty line is category 10.
    typed("XYZ");
    EXPECT_EQ(base().ComboBox->ItemIndex(), -1);
    EXPECT_EQ(Caption(base().understand), "0");
}

TEST_F(CategoryDisplayTest, PictureBesideThePickerGoesWithThePickerBetweenTabs) {
    // Each category's picture has its own mark colour in its top-left pixel.
    auto mark = [](int c) { return 0x100000u * uint32_t(c + 1) + 0x33u; };
    for (int c = 0; c < 10; ++c)
        WriteData("bmp/0" + std::to_string(c) + ".bmp", SolidBmp(16, 16, 0xFFFFFF, mark(c)));
    StartWithStock();
    const int compactTop = base().ComboBox->Top();
    auto square = [&](int top) {
        const int x = base().ComboBox->Left() + base().ComboBox->Width();
        return TestAccess::Surface(*base().Canvas()).pixelColor(x, top).rgb() & 0xFFFFFF;
    };
    const uint32_t blank = 0xF0F0F0;

    Choose(8); // on the search tab
    EXPECT_EQ(square(compactTop), mark(8));
    base().pagecontrol->SetActivePageIndex(3);
    const int binTop = base().ComboBox->Top();
    ASSERT_NE(binTop, compactTop);
    EXPECT_EQ(square(binTop), mark(8));
    EXPECT_EQ(square(compactTop), blank);
    base().binname->SetText(A("КТ315")); // guesses the transistors
    uint16_t key = 'A';
    base().binnameKeyUp(base().binname, key, {});
    ASSERT_EQ(base().ComboBox->ItemIndex(), 9);
    EXPECT_EQ(square(binTop), mark(9));

    // Back on a compact tab the picker shows the last picture drawn, not the one drawn there
    // before.
    base().pagecontrol->SetActivePageIndex(1);
    const int backTop = base().ComboBox->Top(); // the compact row as leaving the bin lays it out
    EXPECT_EQ(Caption(base().labelchange), "Транзисторы");
    EXPECT_EQ(square(backTop), mark(9));
    EXPECT_EQ(square(binTop), blank);
    if (backTop != compactTop) {
        EXPECT_EQ(square(compactTop), blank);
    }

    // A row chosen in the list sets the picker from code and draws nothing.
    FilterCategory = -1;
    RefreshSelection();
    base().list->SetItemIndex(0);
    base().listMouseUp(base().list, TMouseButton::Left, {}, 0, 0);
    EXPECT_EQ(base().ComboBox->ItemIndex(), 1);
    base().pagecontrol->SetActivePageIndex(3);
    EXPECT_EQ(square(binTop), mark(9));
}

// A message box shown by a key release is closed by the press of Return or Escape; the release
// of that key then lands in the field again and must not bring the box back.
TEST_F(CategoryDisplayTest, KeyReleaseRunsOnlyInTheControlThatGotThePress) {
    StartWithStock();
    TestAccess::Widget(base())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TestAccess::Widget(base())));
    QWidget box; // stands for the message box that takes the press
    auto send = [](QWidget* to, QTest::KeyAction a, Qt::Key key, const char* text) {
        QTest::sendKeyEvent(a, to, key, QString::fromUtf8(text), Qt::NoModifier);
        Application->ProcessMessages();
    };

    base().pagecontrol->SetActivePageIndex(1);
    base().name->SetFocus();
    base().name->SetText(A("1,2,3"));
    QWidget* field = QApplication::focusWidget();
    ASSERT_EQ(field, TestAccess::Widget(*base().name));
    send(field, QTest::Press, Qt::Key(0x41A), "К");
    send(field, QTest::Release, Qt::Key(0x41A), "К");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"'1,2,3' is not a valid floating point value"}));
    for (Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
        send(&box, QTest::Press, closing, "");
        send(field, QTest::Release, closing, "");
    }
    EXPECT_EQ(Messages().size(), 1u) << "the box came back";
    send(field, QTest::Press, Qt::Key_End, ""); // a key of the field's own runs the guess again
    send(field, QTest::Release, Qt::Key_End, "");
    EXPECT_EQ(Messages().size(), 2u);

    // Every control with a key-release handler.
    struct Case {
        const char* name;
        TWinControl* control;
        int page;
    };
    for (const Case& c : {Case{"name", base().name, 1}, Case{"binname", base().binname, 3},
                          Case{"list", base().list, 0}}) {
        SCOPED_TRACE(c.name);
        int ups = 0;
        c.control->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++ups; };
        base().pagecontrol->SetActivePageIndex(c.page);
        c.control->SetFocus();
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        send(&box, QTest::Press, Qt::Key_Return, "");
        send(to, QTest::Release, Qt::Key_Return, "");
        EXPECT_EQ(ups, 0);
        send(to, QTest::Press, Qt::Key_Right, "");
        send(to, QTest::Release, Qt::Key_Right, "");
        EXPECT_EQ(ups, 1);
    }
}

// A release is matched to its press by the physical key, as the window system's scan code tells
// it, whatever key code the release carries.
TEST_F(CategoryDisplayTest, AReleaseBelongsToItsPressByThePhysicalKey) {
    std::vector<std::string> categories = SampleCategories();
    categories.push_back("Разное"); // the default, the empty line of the vocabulary
    WriteCategories(categories);
    Start();
    TestAccess::Widget(base())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TestAccess::Widget(base())));
    base().pagecontrol->SetActivePageIndex(1);
    base().name->SetFocus();
    QWidget* field = QApplication::focusWidget();
    ASSERT_EQ(field, TestAccess::Widget(*base().name));
    QWidget box; // another window, such as a message box
    int ups = 0;
    auto guess = base().name->OnKeyUp;
    base().name->OnKeyUp = [&](TObject* s, uint16_t& k, TShiftState sh) {
        ++ups;
        guess(s, k, sh);
    };

    // X key codes of the keys used.
    constexpr quint32 kShiftL = 50, kShiftR = 62, kZero = 19, kSpare = 93, kReturn = 36;
    constexpr auto down = QEvent::KeyPress, up = QEvent::KeyRelease;
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    struct Step {
        bool toBox;
        QEvent::Type type;
        int key;
        quint32 scan;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    struct Case {
        const char* what;
        const char* before;
        std::vector<Step> steps;
        int ups;
        const char* after;
        int category; // the picker at the end (0: no guess ran)
    };
    // ")" as Shift+0 with Shift let go first; `shiftToBox`: Shift's press went to another window.
    auto shiftedZero = [&](bool shiftToBox) {
        return std::vector<Step>{{shiftToBox, down, Qt::Key_Shift, kShiftL, none, ""},
                                 {false, down, Qt::Key_ParenRight, kZero, shift, ")"},
                                 {false, up, Qt::Key_Shift, kShiftL, shift, ""},
                                 {false, up, Qt::Key_0, kZero, none, ""}};
    };
    const Case cases[] = {
        {"Shift let go before the key", "10К", shiftedZero(false), 2, "10К)", 10},
        {"Shift pressed while another window had the keyboard", "10К", shiftedZero(true), 1, "10К)",
         10},
        {"the keymap changed between press and release",
         "4700",
         {{false, down, 0x415, kSpare, none, "Е"}, {false, up, Qt::Key_unknown, kSpare, none, ""}},
         1,
         "4700Е",
         1},
        {"the other Shift's press went to another window",
         "10К",
         {{false, down, Qt::Key_Shift, kShiftR, none, ""},
          {true, down, Qt::Key_Shift, kShiftL, shift, ""},
          {false, up, Qt::Key_Shift, kShiftL, shift, ""}},
         0,
         "10К",
         0},
        {"Return that closed a message box",
         "10К",
         {{true, down, Qt::Key_Return, kReturn, none, ""},
          {false, up, Qt::Key_Return, kReturn, none, ""}},
         0,
         "10К",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base().name->SetText(A(c.before));
        base().ComboBox->SetItemIndex(0);
        ups = 0;
        for (const Step& s : c.steps) {
            QKeyEvent e(s.type, s.key, s.mods, s.scan, 0, 0, QString::fromUtf8(s.text));
            QApplication::sendEvent(s.toBox ? &box : field, &e);
            Application->ProcessMessages();
        }
        EXPECT_EQ(ups, c.ups);
        EXPECT_EQ(AnsiToUtf8(base().name->Text()), c.after);
        EXPECT_EQ(base().ComboBox->ItemIndex(), c.category);
        // Whatever was left held goes with the focus.
        base().res->SetFocus();
        base().name->SetFocus();
    }
}
