// Typing into a combo box's field: the text stays as typed and chooses no item, whatever it
// resembles; only a choice from the list chooses one.
#include "sample_form.h"
#include "support/settle.h"
#include "support/test_access.h"
#include "support/type_keys.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/stdctrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
struct ComboTyping : ::testing::Test {
    void SetUp() override {
        combo->ClearItems();
        for (const char* s : {"КД522А", "Д1", "Д17", "д2"})
            combo->AddItem(A(s));
        combo->SetText(A("Компоненты"));
        combo->OnChange = [this](TObject*) { changes.push_back(combo->ItemIndex()); };
        form->Show();
        QWidget* w = TestAccess::Widget(*form);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        combo->SetFocus();
        Settle();
    }
    void TearDown() override { box()->hidePopup(); }
    QComboBox* box() const { return static_cast<QComboBox*>(TestAccess::Widget(*combo)); }
    QLineEdit* field() const { return box()->lineEdit(); }
    // Selects the field's text and types over it, key by key.
    void Type(const char* utf8) {
        field()->selectAll();
        TypeKeys(field(), QString::fromUtf8(utf8));
        Settle();
    }

    std::unique_ptr<SampleForm> form = std::make_unique<SampleForm>();
    TComboBox* combo = form->Find<TComboBox>("combo");
    std::vector<int> changes; // the item index at each change event
};
} // namespace

TEST_F(ComboTyping, TypedTextIsNeitherCompletedNorChosenByEnterOrLeaving) {
    struct Case {
        const char* typed;
        bool enter; // Enter, or else the focus leaves the box
    };
    // A start of an item in another case, an item in another case, an item to the letter.
    const Case cases[] = {
        {"кд522", true}, {"кд522", false}, {"Д2", true},
        {"Д2", false},   {"Д17", true},    {"Д17", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " + Enter" : " + leaving"));
        combo->SetFocus();
        Settle();
        Type(c.typed);
        EXPECT_EQ(combo->Text(), A(c.typed));
        EXPECT_EQ(field()->selectedText(), "") << "a completion was offered";
        // One change per letter, none of them choosing an item.
        EXPECT_EQ(changes, std::vector<int>(QString::fromUtf8(c.typed).size(), -1));
        changes.clear();

        if (c.enter)
            QTest::keyClick(field(), Qt::Key_Return);
        else
            form->Find<TButton>("go")->SetFocus();
        Settle();
        EXPECT_EQ(combo->Text(), A(c.typed));
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_TRUE(changes.empty());
        changes.clear();
    }
}

TEST_F(ComboTyping, AChoiceFromTheOpenListStillChoosesAfterTyping) {
    Type("Д17");
    changes.clear();
    box()->showPopup();
    Settle();
    QAbstractItemView* list = box()->view();
    ASSERT_TRUE(list->isVisible());
    const QRect row = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    Settle();
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), A("Д1"));
}

TEST_F(ComboTyping, ItemsAddedToABoxWithItsTextChooseNothingSoArrowDownChoosesTheFirst) {
    // As the programs fill their boxes: the layout's text first, then the items.
    combo->ClearItems();
    combo->SetText(A("Компоненты"));
    for (const char* s : {"КД522А", "Д1"})
        combo->AddItem(A(s));
    EXPECT_EQ(combo->Text(), A("Компоненты"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(box()->currentIndex(), -1) << "the list would open on an item nobody chose";
    QTest::keyClick(field(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(combo->Text(), A("КД522А"));
}

TEST_F(ComboTyping, LeavingTheBoxShowsItsTextFromTheStartAndChoosesNothingNew) {
    const std::string item = A("Конденсаторы электролитические");
    combo->AddItem(item); // item 4, wider than the box
    struct Case {
        const char* what;
        std::function<void()> edit; // leaves the cursor at the text's end
        int index;                  // the item chosen after leaving
    };
    const Case cases[] = {
        {"typed", [&] { Type("Конденсаторы электролитические"); }, -1},
        {"set from code, then End",
         [&] {
             combo->SetText(item);
             QTest::keyClick(field(), Qt::Key_End);
         },
         -1},
        {"chosen from code, then End",
         [&] {
             combo->SetItemIndex(4);
             QTest::keyClick(field(), Qt::Key_End);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        combo->SetItemIndex(-1);
        combo->SetFocus();
        Settle();
        c.edit();
        Settle();
        ASSERT_EQ(field()->cursorPosition(), field()->text().size());
        changes.clear();
        form->Find<TButton>("go")->SetFocus();
        Settle();
        EXPECT_EQ(field()->cursorPosition(), 0);
        EXPECT_EQ(combo->Text(), item);
        EXPECT_EQ(combo->ItemIndex(), c.index);
        EXPECT_TRUE(changes.empty());
    }
}
