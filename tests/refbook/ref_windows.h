#pragma once
// The reference window and its picture window, created in the program's order: the picture
// window first and hidden, then the reference window, which shows itself.
#include "refbook/picture_window.h"
#include "refbook/reference_book.h"
#include "refbook/reference_window.h"
#include "toolkit/application.h"
#include "toolkit/encoding.h"
#include "toolkit/picture_strip.h"
#include "toolkit/stdctrls.h"

#include <gtest/gtest.h>

#include <string>

struct RefWindows : ::testing::Test {
    // Lookups run since the windows were created: every lookup is a click of find.
    int searches = 0;

    void SetUp() override {
        CreateReferenceWindows(*Application);
        auto find = Main().find->OnClick;
        Main().find->OnClick = [this, find](TObject* sender) {
            ++searches;
            find(sender);
        };
    }
    void TearDown() override { Application->ReleaseForms(); }
    static params::Tmain& Main() { return *params::main; }
    static imagery::TImages& Pictures() { return *imagery::Images; }
    static TPictureStrip& Fig() { return *imagery::Images->fig; }
    static TPictureStrip& Pic() { return *imagery::Images->pic; }
    // The hand-off of the inventory: the text into Edit1, then a click of find.
    static void Look(const std::string& utf8) {
        Main().Edit1->SetText(A(utf8));
        Main().find->Click();
    }
    // As the main window's show does at start-up.
    static void HideBoth() {
        Main().Hide();
        Pictures().Hide();
    }
};
