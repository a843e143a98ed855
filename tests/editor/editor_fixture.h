#pragma once
// The editor's window over a temporary data folder that the registry points at, with scripted
// message boxes and helpers for real mouse and key input.
#include "editor/editor_window.h"
#include "support/registry_file.h"
#include "support/scoped_env.h"
#include "support/scripted_dialogs.h"
#include "support/settle.h"
#include "support/temp_dir.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/comctrls.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/stdctrls.h"
#include "toolkit/text_file.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>; // name, marks

// Readable file contents: UTF-8 lines become Windows-1251, each ended by CR LF.
inline std::string Crlf(const std::vector<std::string>& utf8Lines) {
    Lines lines;
    for (const auto& l : utf8Lines)
        lines.push_back(A(l));
    return JoinTextLines(lines);
}

inline Rows AnsiRows(const Rows& utf8) {
    Rows out;
    for (const auto& [n, m] : utf8)
        out.emplace_back(A(n), A(m));
    return out;
}

inline const std::string kComponents = "components.lst";
inline const std::string kStrings = "strings.dat";

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : registry_("ORVALEN_REGISTRY", hive.File("machine.reg")) {
        PointRegistryAt("\"path\"=\"" + dir.Path() + "\"");
        savedTitle_ = Application->Title;
        Application->Title = "Component editor";
    }
    ~EditorTest() override {
        Application->ReleaseForms();
        Unit1::ResetEditorState();
        Application->Title = savedTitle_;
    }

    // The registry's HKEY_LOCAL_MACHINE key of the data folder holds this value line.
    void PointRegistryAt(const std::string& valueLine) {
        hive.Write("machine.reg", RegistryFileText(valueLine));
    }

    // Writes the files given (UTF-8 text taken byte for byte after conversion).
    void Files(const std::optional<std::string>& components,
               const std::optional<std::string>& strings) {
        if (components)
            dir.Write(kComponents, *components);
        if (strings)
            dir.Write(kStrings, *strings);
    }

    // Starts the window as the program does, from the state of a new run, and brings it on the
    // screen.
    Unit1::Tmain& Open() {
        Unit1::ResetEditorState();
        Application->CreateForm(Unit1::main);
        Unit1::main->Show();
        Settle();
        return *Unit1::main;
    }
    Unit1::Tmain& W() { return *Unit1::main; }
    TListView& List() { return *Unit1::main->types; }
    QAbstractItemView* View() {
        return static_cast<QAbstractItemView*>(TestAccess::Widget(List()));
    }

    Rows TableRows() {
        Rows out;
        for (int i = 0; i < List().Count(); ++i) {
            const TListRow& r = List().Row(i);
            EXPECT_EQ(r.subItems.size(), 1u) << "row " << i << " has one sub-item";
            out.emplace_back(r.caption, r.subItems.empty() ? std::string() : r.subItems[0]);
        }
        return out;
    }
    std::pair<std::string, std::string> Fields() {
        return {W().editname->Text(), W().editstring->Text()};
    }
    void Type(const std::string& utf8Name, const std::string& utf8Marks) {
        W().editname->SetText(A(utf8Name));
        W().editstring->SetText(A(utf8Marks));
    }

    // A real left click in the middle of a control.
    static void ClickOn(TControl* c) {
        QTest::mouseClick(TestAccess::Widget(*c), Qt::LeftButton, Qt::NoModifier,
                          TestAccess::Widget(*c)->rect().center());
        Settle();
    }
    // A real left click on a row of the list.
    void ClickRow(int row) {
        QRect r = View()->visualRect(View()->model()->index(row, 0));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        Settle();
    }

    std::vector<std::string> MessageTexts() { return dialogs->Texts(); }

    TempDir dir, hive;
    ScopedScriptedDialogs dialogs;

private:
    ScopedEnv registry_;
    std::string savedTitle_;
};
