#pragma once
// The main window opened on the tab "Корзина" over a given stock, with helpers that type wanted
// parts and read both lists.
#include "main_window_fixture.h"

#include "inventory/take_walk.h"

#include <string>
#include <vector>

class BinFixture : public MainWindowTest {
protected:
    static constexpr int kBinTab = 3;

    void TearDown() override {
        // No walk outlives its window.
        if (TakeWalkUnderWay())
            EndTakeMode();
        MainWindowTest::TearDown();
    }

    void Open(const std::vector<std::string>& records,
              const std::vector<std::string>& categories = SampleCategories()) {
        WriteCategories(categories);
        WriteStock(records);
        Start();
        base().pagecontrol->SetActivePageIndex(kBinTab);
        dialogs->messages.clear();
    }

    // Types one wanted part and presses "Добавить" (texts in UTF-8).
    void Want(int category, const std::string& name, int needed,
              const std::string& description = "") {
        base().ComboBox->SetItemIndex(category);
        base().binname->SetText(A(name));
        base().binkolvo->SetValue(needed);
        base().bindesc->SetText(A(description));
        base().binadd->Click();
    }
    // A bin row as the list holds it, whatever its caption (texts in UTF-8).
    void PutBinRow(const std::string& caption, const std::string& name, int needed,
                   const std::string& description = "") {
        TListRow row;
        row.imageIndex = 3;
        row.caption = A(caption);
        row.subItems = {A(name), A(description), std::to_string(needed), std::to_string(needed),
                        ""};
        base().listtofind->Add(std::move(row));
    }
    void Match() { base().findlist->Click(); }

    // The bin rows as "picture|type|name|description|needed|short|found" (UTF-8).
    std::vector<std::string> BinRows() {
        std::vector<std::string> out;
        for (int i = 0; i < base().listtofind->Count(); ++i) {
            const TListRow& r = base().listtofind->Row(i);
            std::string s = std::to_string(r.imageIndex) + "|" + AnsiToUtf8(r.caption);
            for (const auto& sub : r.subItems)
                s += "|" + AnsiToUtf8(sub);
            out.push_back(s);
        }
        return out;
    }
};
