#pragma once
// A test whose regional decimal separator is the comma, put back as it was afterwards.
#include "toolkit/float_text.h"

#include <gtest/gtest.h>

class CommaSeparatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DecimalSeparator();
        SetDecimalSeparator(',');
    }
    void TearDown() override { SetDecimalSeparator(saved_); }

private:
    char saved_ = ',';
};
