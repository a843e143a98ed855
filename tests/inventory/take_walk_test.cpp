// The take walk: proposals, the report, applying the takes and what ends a walk.
#include "bin_fixture.h"
#include "inventory/search_tab.h"
#include "inventory/selection.h"

#include "inventory/part_sort.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {
// Ruled line that separates the groups of the report box: 33 underscores followed by CR.
const std::string kRule = std::string(33, '_') + "\r";
// Last line of every report box.
const std::string kClosing = "OK - взять детели,  Отмена - оставить детали";
} // namespace

class TakeWalkTest : public BinFixture {
protected:
    std::vector<std::string> lookups; // Edit1 of the reference window at every search
    std::vector<uintptr_t> stackAt;   // a stack address at every search

    // Wraps the search button's handler so that, before each lookup, the reference window's Edit1
    // text and a stack address are recorded; the original handler is captured by value and still
    // runs the search.
    void Open(const std::vector<std::string>& records) {
        BinFixture::Open(records);
        auto find = params::main->find->OnClick;
        params::main->find->OnClick = [this, find](TObject* s) {
            // The address of a local is taken as a measure of how deep the call stack is at each
            // search.
            char here = 0;
            stackAt.push_back(reinterpret_cast<uintptr_t>(&here));
            lookups.push_back(AnsiToUtf8(params::main->Edit1->Text()));
            find(s);
        };
    }
    // Clicking removecomp starts a take walk over the bin rows.
    void Walk() { base().removecomp->Click(); }
    // The take button is the walk's "OK": it accepts the current proposal and moves to the next
    // record.
    void Ok() { base().take->Click(); }
    // Types a value into the proposal, then "OK".
    void Ok(const std::string& typed) {
        base().takecomp->SetText(typed);
        Ok();
    }
    std::string Prompt() { return AnsiToUtf8(base().output->Caption()); }
    // The proposed quantity shown in takecomp.
    int Proposal() { return base().takecomp->Value(); }
    // Checks that the take controls and the picker controls swap together. In take mode take,
    // takecomp and output are visible while ComboBox and resetparams are hidden, and BatchMode and
    // TakeWalkUnderWay() agree with that.
    bool TakeMode() {
        const Tbase& b = base();
        const bool on = b.take->Visible();
        EXPECT_EQ(b.takecomp->Visible(), on);
        EXPECT_EQ(b.output->Visible(), on);
        EXPECT_EQ(b.ComboBox->Visible(), !on);
        EXPECT_EQ(b.resetparams->Visible(), !on);
        EXPECT_EQ(BatchMode, on);
        EXPECT_EQ(TakeWalkUnderWay(), on);
        return on;
    }
    // The report box: its text, after checking its caption, buttons and icon.
    std::string Report() {
        // Returns a marker instead of failing, so a missing box shows up in the compared text.
        if (dialogs->messages.empty())
            return "(no box)";
        // Only the first box is checked, because the report is the first box a walk shows.
        const MessageRequest& m = dialogs->messages.front();
        EXPECT_EQ(AnsiToUtf8(m.caption), "Орвика");
        EXPECT_EQ(m.buttons, MessageButtons::OKCancel);
        EXPECT_EQ(m.icon, MessageIcon::None);
        return AnsiToUtf8(m.text);
    }
    // Queues Cancel as the report box's answer, so the listed takes are not applied.
    void AnswerCancel() { dialogs->answers = {ModalResult::Cancel}; }
    // "OK" until the report box comes (at most `limit` clicks).
    void OkToTheEnd(int limit = 50) {
        // Stops at the report box, at the end of the walk or after limit clicks, so a walk that
        // never ends cannot hang the test.
        for (int i = 0; i < limit && dialogs->messages.empty() && TakeWalkUnderWay(); ++i)
            Ok();
    }
};

// With an empty parts list the walk does not start: no take mode, no message and no lookup, and
// the bin row that found nothing is kept.
TEST_F(TakeWalkTest, EmptyPartsListDoesNothing) {
    Open({Record(8, "Д9Б", 3)});
    Want(8, "Д1", 2);
    Match(); // nothing found: the parts list is empty
    const auto bin = BinRows();
    Walk();
    EXPECT_FALSE(TakeMode());
    EXPECT_EQ(BinRows(), bin); // the row that found nothing stays
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(lookups.empty());
    // Nothing wanted: the parts list is kept as it is.
    base().resetlist->Click();
    // Filling the parts list while the bin is empty still gives the walk nothing to do, and the
    // list stays as it was.
    FilterCategory = 8;
    RefreshSelection();
    Walk();
    EXPECT_FALSE(TakeMode());
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|Д9Б|3| "}));
    EXPECT_TRUE(Messages().empty());
}

// At the start of a walk the bin rows that found nothing are removed and listed first in the
// report as "Нет:" lines; their description runs straight into "нужно". Cancel keeps the stock and
// the reduced bin and stays on the bin tab, and the report is the only box shown.
TEST_F(TakeWalkTest, RowsThatFoundNothingAreReportedAndGoneAlsoOnCancel) {
    Open({Record(8, "Д9Б", 5, "a")});
    Want(8, "Д1", 3, "стекло");
    Want(8, "Д9Б", 2);
    Want(9, "КТ1", 1);
    Match();
    Walk();
    ASSERT_TRUE(TakeMode());
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"0|Диоды|Д9Б||2|0|1"}));
    EXPECT_EQ(Prompt(), "N1 Д9Б  взять: Д9Б a еще надо 2");
    // The take controls stand in the picker's row.
    const Tbase& b = base();
    EXPECT_EQ(b.output->Top(), b.resetparams->Top());
    EXPECT_EQ(b.takecomp->Top(), b.output->Top());
    EXPECT_EQ(b.take->Top(), b.output->Top());
    // The proposal box and the button sit at fixed left positions, and output fills the space up
    // to the proposal box less 50.
    EXPECT_EQ(b.takecomp->Left(), 403);
    EXPECT_EQ(b.take->Left(), 456);
    EXPECT_EQ(b.output->Width(), 403 - 50);
    EXPECT_EQ(b.output->Height(), 20);
    AnswerCancel();
    Ok();
    EXPECT_EQ(Report(), "Нет: Диоды Д1 стеклонужно: 3\rНет: Транзисторы КТ1 нужно: 1\r" + kRule +
                            "Диоды Д9Б a взято: 2;   [2 из 2]\r" + kClosing);
    EXPECT_FALSE(TakeMode());
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|5|a"}));
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"0|Диоды|Д9Б||2|0|1"}));
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), kBinTab);
    EXPECT_EQ(Messages().size(), 1u);
}

// Each proposal is the smaller of the record's quantity and what is still needed. Here 5 are
// needed and a holds 3, so 3 is proposed; then 5 - 3 = 2 remain and b holds 4, so 2 is proposed.
// MaxValue is the record's quantity. OK in the report box removes a once it is emptied, leaves b
// with 4 - 2 = 2, switches to tab 1 and matches the bin again.
TEST_F(TakeWalkTest, FiveNeededFromThreeAndFourTakesThreeThenTwo) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b")});
    Want(8, "Д9Б", 5);
    Match();
    Walk();
    EXPECT_EQ(Prompt(), "N1 Д9Б  взять: Д9Б a еще надо 5");
    EXPECT_EQ(Proposal(), 3);
    EXPECT_EQ(base().takecomp->MaxValue(), 3);
    EXPECT_EQ(base().takecomp->MinValue(), 0);
    Ok();
    EXPECT_EQ(Prompt(), "N1 Д9Б  взять: Д9Б b еще надо 2");
    EXPECT_EQ(Proposal(), 2);
    Ok();
    EXPECT_EQ(Report(),
              kRule + "Диоды Д9Б a взято: 3;   Диоды Д9Б b взято: 2;   [5 из 5]\r" + kClosing);
    // OK: taken away through the edit tab, then the bin is matched again.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|2|b"}));
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 1);
    EXPECT_FALSE(TakeMode());
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"1|Диоды|Д9Б||5|3|1"}));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|Д9Б|2|b"}));
    // The edit tab shows the last take; "remove" is as it was.
    EXPECT_EQ(AnsiToUtf8(base().name->Text()), "Д9Б");
    EXPECT_EQ(AnsiToUtf8(base().description->Text()), "b");
    EXPECT_EQ(base().kolvo->Value(), 2);
    EXPECT_EQ(base().ComboBox->ItemIndex(), 8);
    EXPECT_FALSE(base().remove->Checked());
    // One lookup for each proposal, each made by the record's name.
    EXPECT_EQ(lookups, (std::vector<std::string>{"Д9Б", "Д9Б"}));
}

// With exact search off, "Д9" matches three records. After 2 are taken from Д9А nothing more is
// needed, so the next two proposals are 0 and accept themselves: three clicks of take for one "OK"
// typed here.
TEST_F(TakeWalkTest, TwoNeededFromTenLeavesTheOtherRowsToPassByThemselves) {
    Open({Record(8, "Д9А", 10, "a"), Record(8, "Д9Б", 7, "b"), Record(8, "Д9В", 5, "c")});
    base().exactfind->SetChecked(false);
    Want(8, "Д9", 2);
    Match();
    int clicks = 0;
    auto take = base().take->OnClick;
    base().take->OnClick = [&](TObject* s) {
        ++clicks;
        take(s);
    };
    Walk();
    EXPECT_EQ(Proposal(), 2);
    EXPECT_EQ(lookups, (std::vector<std::string>{"Д9А"}));
    // The reference window stays hidden while the walk searches it.
    EXPECT_FALSE(params::main->Visible()); // looked up while hidden
    AnswerCancel();
    Ok();
    EXPECT_EQ(clicks, 3); // the two proposals of 0 clicked "OK" by themselves
    EXPECT_EQ(Report(), kRule + "Диоды Д9А a взято: 2;   [2 из 2]\r" + kClosing);
    EXPECT_EQ(lookups, (std::vector<std::string>{"Д9А", "Д9Б", "Д9В"}));
    EXPECT_EQ(TakeCount, 1u);
}

// A typed value is limited to 0 and the record's quantity, and only what is taken lowers the need.
// Typed 9 becomes 3, typed -2 and typed "x" act as 0, and 1 leaves 5 - 1 = 4 needed, so b then
// proposes min(4, 4) = 4. Takes of 0 are left out of the report.
TEST_F(TakeWalkTest, LoweredOrTypedValuesKeepTheNeedForTheNextRow) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b")});
    Want(8, "Д9Б", 5);
    Match();
    struct Case {
        const char* typed; // into the first proposal (3)
        const char* secondPrompt;
        int secondProposal;
        const char* takes;
    };
    const Case cases[] = {
        {"3", "еще надо 2", 2, "Диоды Д9Б a взято: 3;   Диоды Д9Б b взято: 2;   [5 из 5]\r"},
        {"0", "еще надо 5", 4, "Диоды Д9Б b взято: 4;   [4 из 5]\r"},
        {"1", "еще надо 4", 4, "Диоды Д9Б a взято: 1;   Диоды Д9Б b взято: 4;   [5 из 5]\r"},
        {"9", "еще надо 2", 2, "Диоды Д9Б a взято: 3;   Диоды Д9Б b взято: 2;   [5 из 5]\r"},
        {"-2", "еще надо 5", 4, "Диоды Д9Б b взято: 4;   [4 из 5]\r"},
        {"x", "еще надо 5", 4, "Диоды Д9Б b взято: 4;   [4 из 5]\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->messages.clear();
        AnswerCancel();
        // Each Cancel ends the walk, so every case starts a fresh walk from the first record.
        Walk(); // started over after each Cancel
        Ok(c.typed);
        const std::string p = Prompt();
        EXPECT_EQ(p.substr(p.find("еще")), c.secondPrompt);
        EXPECT_EQ(Proposal(), c.secondProposal);
        Ok();
        EXPECT_EQ(Report(), kRule + c.takes + kClosing);
    }
    // Every walk was cancelled, so the stock is unchanged.
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|3|a", "8|Д9Б|4|b"}));
}

// A group in which nothing was taken writes only its closing "[0 из 5]" line, with no header and
// no take lines.
TEST_F(TakeWalkTest, GroupOfZerosWritesOnlyItsEnd) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b"), Record(9, "КТ315", 1)});
    Want(8, "Д9Б", 5);
    Want(9, "КТ315", 1);
    Match();
    Walk();
    Ok("0");
    Ok("0");
    EXPECT_EQ(Prompt(), "N2 КТ315  взять: КТ315   еще надо 1");
    AnswerCancel();
    Ok();
    EXPECT_EQ(Report(), kRule + "[0 из 5]\r" + kRule + "2. Транзисторы КТ315  \r" +
                            "Транзисторы КТ315   взято: 1;   [1 из 1]\r" + kClosing);
}

// Groups after the first always get a numbered header, but the first group gets one only while a
// bin row is selected. Selecting row 0 counts as no selection, because that row found nothing and
// is removed together with its selection.
TEST_F(TakeWalkTest, FirstGroupHeaderOnlyWithASelectedBinRow) {
    Open({Record(8, "Д9Б", 3, "a"), Record(9, "КТ315", 1, "b")});
    const std::string first = "1. Диоды Д9Б  \r";
    const std::string rest = "Диоды Д9Б a взято: 1;   [1 из 1]\r" + kRule +
                             "2. Транзисторы КТ315  \rТранзисторы КТ315 b взято: 1;   [1 из 1]\r" +
                             kClosing;
    struct Case {
        int selected;
        bool header;
    };
    // Row 0 finds nothing and goes, and its selection with it.
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.selected);
        dialogs->messages.clear();
        base().resetlist->Click();
        Want(8, "Д1", 1);
        Want(8, "Д9Б", 1);
        Want(9, "КТ315", 1);
        Match();
        base().listtofind->SetItemIndex(c.selected);
        AnswerCancel();
        Walk();
        OkToTheEnd();
        EXPECT_EQ(Report(), "Нет: Диоды Д1 нужно: 1\r" + kRule + (c.header ? first : "") + rest);
    }
}

// "OK" on a report with no takes changes no stock but still matches the bin again once, through
// findlist, and switches to tab 1.
TEST_F(TakeWalkTest, OkWithNoTakeChangesNoStockAndMatchesAgain) {
    Open({Record(8, "Д9Б", 3, "a")});
    Want(8, "Д9Б", 2);
    Match();
    int matches = 0;
    auto findlist = base().findlist->OnClick;
    base().findlist->OnClick = [&](TObject* s) {
        ++matches;
        findlist(s);
    };
    Walk();
    Ok("0");
    EXPECT_EQ(Report(), kRule + "[0 из 2]\r" + kClosing);
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|3|a"}));
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 1);
    EXPECT_FALSE(TakeMode());
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"0|Диоды|Д9Б||2|0|1"}));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"8|Д9Б|3|a"}));
    EXPECT_FALSE(base().remove->Checked());
    EXPECT_EQ(Messages().size(), 1u);
}

// Switching to another tab ends the walk without applying anything; a later click on the hidden
// button finds no walk and shows nothing.
TEST_F(TakeWalkTest, LeavingTheTabEndsTheWalkAndKeepsTheStock) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b")});
    Want(8, "Д9Б", 5);
    Match();
    Walk();
    Ok();
    ASSERT_TRUE(TakeMode());
    base().pagecontrol->SetActivePageIndex(0);
    EXPECT_FALSE(TakeMode());
    Ok(); // the button is hidden; a click from code finds no walk
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|3|a", "8|Д9Б|4|b"}));
    // Back on the tab a new walk begins from the first group.
    base().pagecontrol->SetActivePageIndex(kBinTab);
    Walk();
    EXPECT_TRUE(TakeMode());
    EXPECT_EQ(Prompt(), "N1 Д9Б  взять: Д9Б a еще надо 5");
}

// Each proposal is based on the record's stored quantity of 4, not on what earlier groups took, so
// the three proposals add up to 8. Applying them leaves the second take short ("Не хватает ") and
// the third with no record at all, and the record is gone from the stock afterwards.
TEST_F(TakeWalkTest, RecordInSeveralGroupsRunsShortWhenApplied) {
    Open({Record(8, "Д9Б", 4, "a")});
    Want(8, "Д9Б", 3);
    Want(8, "Д9Б", 3);
    Want(8, "Д9Б", 2);
    Match();
    Walk();
    std::vector<int> proposals;
    for (int i = 0; i < 3 && TakeWalkUnderWay(); ++i) {
        proposals.push_back(Proposal());
        Ok();
    }
    // A walk does not subtract earlier takes of the same record.
    EXPECT_EQ(proposals, (std::vector<int>{3, 3, 2}));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].rfind("Не хватает ", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], "Нет такой детали");
    EXPECT_TRUE(Stock().empty());
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"2|Диоды|Д9Б||3|3|0", "2|Диоды|Д9Б||3|3|0",
                                                   "2|Диоды|Д9Б||2|2|0"}));
}

// With remove unchecked, each take lowers a record's quantity and keeps the record. The take for
// "1,2,3" fails on a floating point conversion, and that error is shown as a box of its own. The
// takes before and after it are still applied, BatchMode is cleared and the bin is matched again.
TEST_F(TakeWalkTest, FailingTakeIsShownAndTheOthersAreStillApplied) {
    // "1,2,3" is no value: rewriting it on the remove path raises.
    Open({Record(8, "Д9Б", 3), Record(1, "1,2,3", 2), Record(8, "Д9В", 3)});
    Want(8, "Д9Б", 1);
    Want(1, "1,2,3", 1);
    Want(8, "Д9В", 1);
    Match();
    base().remove->SetChecked(false);
    Walk();
    OkToTheEnd();
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "'1,2,3' is not a valid floating point value");
    EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|2| ", "1|1,2,3|2| ", "8|Д9В|2| "}));
    EXPECT_FALSE(BatchMode);
    EXPECT_FALSE(base().remove->Checked());
    // The bin was matched again against the reduced stock.
    EXPECT_EQ(BinRows(), (std::vector<std::string>{"0|Диоды|Д9Б||1|0|1", "0|Резисторы|1,2,3||1|0|1",
                                                   "0|Диоды|Д9В||1|0|1"}));
}

// The full report order is the "Нет:" lines first, then each group's ruled line, header, takes and
// "[taken из needed]". A row wanted with category -1 shows an empty category name. Selecting row 3
// gives the first group its header. The Д9В group holds only a record of quantity 0, so it
// proposes 0 and ends by itself. The Take arrays hold only the nonzero takes, in the order they
// were made.
TEST_F(TakeWalkTest, ReportOfAWholeWalk) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b"), Record(9, "КТ315", 1, "x"),
          Record(9, "КТ315", 5, "y"), Record(8, "Д9В", 0, "z")});
    Want(8, "Д1", 1, "стекло");
    Want(8, "Д9Б", 5);
    Want(9, "КТ315", 2, "");
    Want(8, "Д9В", 1, "z");
    Want(-1, "Д2", 4);
    Match();
    base().listtofind->SetItemIndex(3);
    AnswerCancel();
    Walk();
    Ok();    // 3 of a
    Ok("1"); // 1 of b instead of 2
    Ok();    // 1 of x
    EXPECT_EQ(Prompt(), "N2 КТ315  взять: КТ315 y еще надо 1");
    Ok(); // 1 of y; the next group proposes 0 and passes by itself
    EXPECT_EQ(Report(),
              "Нет: Диоды Д1 стеклонужно: 1\r"
              "Нет:  Д2 нужно: 4\r" +
                  kRule + "1. Диоды Д9Б  \r" +
                  "Диоды Д9Б a взято: 3;   Диоды Д9Б b взято: 1;   [4 из 5]\r" + kRule +
                  "2. Транзисторы КТ315  \r" +
                  "Транзисторы КТ315 x взято: 1;   Транзисторы КТ315 y взято: 1;   [2 из 2]\r" +
                  kRule + "3. Диоды Д9В z \r" + "[0 из 1]\r" + kClosing);
    EXPECT_EQ(TakeCount, 4u);
    EXPECT_EQ(TakeQuantity, (std::vector<int32_t>{3, 1, 1, 1}));
    EXPECT_EQ(TakeCategory, (std::vector<uint8_t>{8, 8, 9, 9}));
}

// Starting a walk matches the bin again only when the bin rows or the parts list have changed
// since the last match; the list's revision tells whether that happened. A selection alone does
// not count as a change. After the walk the number of " из " group endings must equal the number
// of bin rows, so each row's group ended within the parts list.
TEST_F(TakeWalkTest, StartMatchesAgainWhenTheListsNoLongerHoldTheLastMatch) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b"), Record(9, "КТ315", 1)});
    const std::vector<std::string> matched = {"0|Диоды|Д9Б||5|0|2", "0|Транзисторы|КТ315||1|0|1"};
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> bin;
        bool matchedAgain;
        bool header = false;
        std::string prompt = "N1 Д9Б  взять: Д9Б a еще надо 5";
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, matched, false},
        {"row selected", [&] { base().listtofind->SetItemIndex(1); }, matched, false, true},
        {"row added",
         [&] { Want(9, "КТ315", 1); },
         {matched[0], matched[1], "0|Транзисторы|КТ315||1|0|1"},
         true},
        {"selected, then a row added",
         [&] {
             base().listtofind->SetItemIndex(1);
             Want(8, "Д9Б", 1);
         },
         {matched[0], matched[1], "0|Диоды|Д9Б||1|0|2"},
         true,
         true},
        {"row deleted",
         [&] {
             base().listtofind->SetItemIndex(0);
             // A double click on a bin row deletes that row.
             base().listtofindDblClick(base().listtofind);
         },
         {matched[1]},
         true,
         false,
         "N1 КТ315  взять: КТ315   еще надо 1"},
        {"bin cleared and typed anew",
         [&] {
             base().resetlist->Click();
             Want(8, "Д9Б", 1);
         },
         {"0|Диоды|Д9Б||1|0|2"},
         true,
         false,
         "N1 Д9Б  взять: Д9Б a еще надо 1"},
        {"parts list refreshed",
         [&] {
             FilterCategory = 8;
             RefreshSelection();
             FilterCategory = 0;
         },
         matched, true},
        {"parts list sorted", [&] { SortPartsList(2); }, matched, true},
        {"parts list emptied",
         [&] {
             FilterCategory = 5;
             RefreshSelection();
             FilterCategory = 0;
             // The filter selects no record, so the parts list is empty before the walk starts.
             ASSERT_EQ(base().list->Count(), 0);
         },
         matched, true},
        {"parts list edited", [&] { base().list->MutableRow(0).subItems[1] = "9"; }, matched, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        dialogs->messages.clear();
        base().resetlist->Click();
        Want(8, "Д9Б", 5);
        Want(9, "КТ315", 1);
        Match();
        c.apply();
        const uint64_t before = base().list->Revision();
        Walk();
        ASSERT_TRUE(TakeMode());
        EXPECT_EQ(base().list->Revision() != before, c.matchedAgain);
        EXPECT_EQ(BinRows(), c.bin);
        EXPECT_EQ(Prompt(), c.prompt);
        AnswerCancel();
        OkToTheEnd();
        const std::string report = Report();
        EXPECT_EQ(report.find("1. ") != std::string::npos, c.header) << report;
        // Every bin row's group ended within the parts list.
        size_t ends = 0;
        for (size_t p = report.find(" из "); p != std::string::npos; p = report.find(" из ", p + 1))
            ++ends;
        EXPECT_EQ(ends, c.bin.size()) << report;
    }
    EXPECT_EQ(Stock().size(), 3u);
}

// Any change to either list during a walk ends it without applying the takes recorded so far. Most
// changes end it at once; sorting through SortPartsList leaves it running until the next "OK".
// After a refresh, the parts list shows only what the refresh selected.
TEST_F(TakeWalkTest, ChangingEitherListEndsTheWalkWithoutApplying) {
    Open({Record(8, "Д9Б", 3, "a"), Record(8, "Д9Б", 4, "b"), Record(9, "КТ315", 1)});
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool atOnce; // ended by the change itself, not only at the next "OK"
        // What the parts list shows after a change that refreshes it: only what the refresh
        // selects (the walk ended first, so nothing was appended to the match).
        std::vector<std::string> listAfter = {};
    };
    const std::vector<std::string> diodes = {"8|Д9Б|3|a", "8|Д9Б|4|b"};
    const std::vector<Case> cases = {
        {"row added", [&] { Want(9, "КТ1", 1); }, true},
        {"row deleted",
         [&] {
             base().listtofind->SetItemIndex(1);
             base().listtofindDblClick(base().listtofind);
         },
         true},
        {"bin cleared", [&] { base().resetlist->Click(); }, true},
        {"bin matched", [&] { Match(); }, true},
        {"name typed",
         [&] {
             // The typed name leads to a guess of another category, and that guess changes the
             // bin.
             base().binname->SetText(A("Д9Б")); // guesses another category
             uint16_t key = 'A';
             base().binnameKeyUp(base().binname, key, {});
         },
         true, diodes},
        {"parts list refreshed",
         [&] {
             FilterCategory = 8;
             RefreshSelection();
             FilterCategory = 0;
         },
         true, diodes},
        {"parts list sorted", [&] { SortPartsList(2); }, false},
        {"header clicked", [&] { base().listColumnClick(base().list, 2); }, true},
        {"header clicked, order kept", [&] { base().listColumnClick(base().list, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        dialogs->messages.clear();
        base().resetlist->Click();
        // Resets the category picker, because the "name typed" case can change it.
        base().ComboBox->SetItemIndex(0);
        Want(8, "Д9Б", 5);
        Want(9, "КТ315", 1);
        Match();
        Walk();
        Ok(); // 3 of a recorded
        ASSERT_TRUE(TakeMode());
        c.apply();
        if (c.atOnce) {
            EXPECT_FALSE(TakeMode());
        }
        if (!c.listAfter.empty()) {
            EXPECT_EQ(ListRows(), c.listAfter);
        }
        // Two more clicks show that whatever is left of the walk does not resume and that no
        // report or take follows.
        Ok();
        Ok();
        EXPECT_FALSE(TakeMode());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Stock(), (std::vector<std::string>{"8|Д9Б|3|a", "8|Д9Б|4|b", "9|КТ315|1| "}));
    }
}

// Of the 3000 records, rows 0 to 149 hold 1 piece in each record, so each such row takes twice and
// then proposes 0 eight times; rows 150 to 299 hold only zeros. After the last "OK", 1500
// proposals of 0 pass by themselves.
TEST_F(TakeWalkTest, LongWalkRecordsEveryTakeWithoutDeepRecursion) {
    // 300 wanted parts of 10 records each, 2 pieces needed. The first 150 find one piece in
    // each record: two takes, then eight proposals of 0. The last 150 find only empty records:
    // 1500 proposals of 0 in a row after the last "OK".
    constexpr int kRows = 300, kTaking = 150, kPerRow = 10;
    std::vector<std::string> records;
    auto partName = [](int i) {
        std::string s = std::to_string(i);
        return "P" + std::string(3 - s.size(), '0') + s;
    };
    for (int i = 0; i < kRows; ++i)
        for (int k = 0; k < kPerRow; ++k)
            records.push_back(Record(8, partName(i), i < kTaking ? 1 : 0, std::to_string(k)));
    Open(records);
    for (int i = 0; i < kRows; ++i)
        Want(8, partName(i), 2);
    Match();
    ASSERT_EQ(base().list->Count(), kRows * kPerRow);
    Walk();
    for (int i = 0; i < 2 * kTaking; ++i) {
        ASSERT_TRUE(TakeWalkUnderWay()) << i;
        ASSERT_EQ(Proposal(), 1) << i;
        Ok();
    }
    EXPECT_FALSE(TakeWalkUnderWay());
    EXPECT_EQ(lookups.size(), size_t(kRows * kPerRow));
    const auto [low, high] = std::minmax_element(stackAt.begin(), stackAt.end());
    // The stack addresses of all 3000 lookups stay within 4 KB of each other, so the passes of 0
    // are made one after another rather than nested.
    EXPECT_LT(*high - *low, 4u * 1024) << "the passes of 0 nest on the stack";
    EXPECT_EQ(TakeCount, uint32_t(2 * kTaking));
    ASSERT_EQ(TakeQuantity.size(), size_t(2 * kTaking));
    EXPECT_EQ(TakeName.back(), A(partName(kTaking - 1)));
    EXPECT_EQ(TakeDescription.back(), "1");
    // The report box asks whether to take what it lists: it shows every take.
    const std::string report = Report();
    size_t takes = 0;
    for (size_t p = report.find("взято: 1;"); p != std::string::npos;
         p = report.find("взято: 1;", p + 1))
        ++takes;
    EXPECT_EQ(takes, size_t(2 * kTaking));
    EXPECT_EQ(report, AnsiToUtf8(TakeReport));
    // Every take applied: the two emptied records of each taking row are gone.
    EXPECT_EQ(Messages().size(), 1u);
    // With remove checked, both emptied records of each of the 150 taking rows are deleted: 3000 -
    // 300 = 2700 remain.
    EXPECT_EQ(PartCount, kRows * kPerRow - 2 * kTaking);
    // No record that held 1 piece with description "0" or "1", the two taken in each taking row,
    // may survive.
    for (uint32_t r = 1; r <= PartCount; ++r)
        ASSERT_FALSE(PartQuantity[r] == 1 &&
                     (PartDescription[r] == "0" || PartDescription[r] == "1"))
            << r;
}
