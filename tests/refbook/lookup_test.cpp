// The search through the three tables and what it draws, on the shipped tables.
#include "ref_windows.h"

#include <vector>

using params::TRefTable;

namespace {
struct Row {
    TRefTable table;
    int line, columns;
};

struct LookupCase {
    const char* query;
    std::vector<Row> rows;
    bool message;
};

// The drawing a shipped row names: the digits its last field starts with.
int PictureOf(TRefTable t, int line) {
    const std::string& s = RefWindows::Main().Table(t).at(size_t(line));
    size_t end = s.size() - 1; // the last terminator
    size_t begin = s.rfind('@', end - 1) + 1;
    return std::stoi(s.substr(begin, end - begin));
}

constexpr TRefTable T1 = TRefTable::marking, T2 = TRefTable::params, T3 = TRefTable::params2;

struct Lookup : RefWindows {};
} // namespace

TEST_F(Lookup, FindsTheFirstLineOfEachTableWhoseKeyContainsTheQuery) {
    const LookupCase cases[] = {
        {"Д9Б", {{T1, 5, 5}, {T2, 6, 6}}, false},
        {"", {{T1, 5, 5}, {T2, 6, 6}}, false}, // the empty text occurs in every key
        {"Д9", {{T1, 5, 5}, {T2, 6, 6}}, false},
        {"А", {{T1, 15, 5}, {T2, 16, 6}}, false}, // both "КД102А"
        {"КД208А", {{T1, 26, 5}, {T2, 32, 6}}, false},
        {"КД209А", {{T1, 28, 5}, {T2, 33, 6}}, false}, // line 32 repeats the key: never shown
        {"КЦ422Г", {{T1, 82, 5}, {T2, 131, 6}}, false},
        {"Д814А1", {{T1, 83, 5}, {T3, 12, 12}}, false},
        {"КС191Ж", {{T1, 135, 4}, {T3, 75, 12}}, false}, // the row with 4 fields
        {"Д815А", {{T3, 17, 12}}, false},                // a hit in table 3 alone: no message
        {"КС191М", {{T3, 76, 11}}, false},
        {"КД906", {{T1, 75, 5}, {T2, 110, 6}}, false},
        {"156А", {{T1, 124, 5}, {T3, 64, 12}}, false},
        {"КС156А", {{T3, 64, 12}}, false},
        {"2С107А", {{T1, 99, 5}, {T3, 54, 12}}, false},
        {" 2С107А", {{T1, 99, 5}}, false},
        {"КС 168В", {{T3, 68, 12}}, false},
        {"КС508В", {{T3, 113, 12}}, false}, // Cyrillic С misses table 1's Latin one
        {"1N4148", {{T1, 74, 5}, {T2, 109, 6}}, false},
        {"Д818А", {{T1, 115, 5}, {T3, 37, 12}}, false},
        {"д9б", {}, true},  // case matters
        {"Д9Б ", {}, true}, // no trimming
        {"нет такого", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Look(c.query);
        const TLookupLog& log = *drawn;
        ASSERT_EQ(log.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(log.rows[i].table, c.rows[i].table);
            EXPECT_EQ(log.rows[i].line, c.rows[i].line);
            EXPECT_EQ(log.rows[i].columns, c.rows[i].columns);
        }
        EXPECT_EQ(log.message, c.message);

        // The drawings: fig for the table-1 row, pic for the parameter row, else hidden.
        int fig = -1, pic = -1;
        for (const Row& r : c.rows)
            (r.table == T1 ? fig : pic) = PictureOf(r.table, r.line) - 1;
        EXPECT_EQ(Fig().Visible(), fig >= 0);
        EXPECT_EQ(Pic().Visible(), pic >= 0);
        if (fig >= 0) {
            EXPECT_EQ(Fig().FrameIndex(), fig);
        }
        if (pic >= 0) {
            EXPECT_EQ(Pic().FrameIndex(), pic);
        }
    }
}

TEST_F(Lookup, PictureFieldsReadTheWayEachTableWritesThem) {
    struct Case {
        const char* query;
        bool fig; // which strip
        int frame;
    };
    const Case cases[] = {
        {"Д814А1", true, 25},  // "26" of table 1
        {"КС191Ж", true, 37},  // "38", field 4 of the short row
        {"КД208А", false, 5},  // "6,12" of table 2
        {"Д818А", false, 26},  // "27.Э" of table 3
        {"Д814А1", false, 26}, // "27.1"
        {"Д815А", false, 30},  // "31.28"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Look(c.query);
        TPictureStrip& strip = c.fig ? Fig() : Pic();
        EXPECT_TRUE(strip.Visible());
        EXPECT_EQ(strip.FrameIndex(), c.frame);
        EXPECT_EQ(strip.Width(), strip.FrameWidth(c.frame));
        EXPECT_EQ(strip.Height(), strip.FrameHeight(c.frame));
    }
}

TEST_F(Lookup, AnodeAndCathodeHeadingsChangePlacesAtTheFirstZenerDiode) {
    const std::string anode = A("Метка у анода (+)"), cathode = A("Метка у катода (-)");
    struct Case {
        const char* query;
        std::string col3, col4;
    };
    const Case cases[] = {
        {"Д9Б", anode, cathode},
        {"КЦ422Г", anode, cathode}, // line 82, the last diode
        {"Д814А1", cathode, anode}, // line 83
        {"КС191Ж", cathode, anode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Look(c.query);
        const auto& row = drawn->rows.at(0);
        ASSERT_EQ(row.table, T1);
        EXPECT_EQ(row.headings.at(2), c.col3);
        EXPECT_EQ(row.headings.at(3), c.col4);
        EXPECT_EQ(Main().marking[2], c.col3);
        EXPECT_EQ(Main().marking[3], c.col4);
    }
    // The headings stay as the last table-1 hit left them.
    Look("Д815А");
    EXPECT_EQ(Main().marking[2], cathode);
    Look("нет такого");
    EXPECT_EQ(Main().marking[3], anode);
}

TEST_F(Lookup, ColumnsStandAtTheirLeftEdgesHeadingsAboveValues) {
    // left edge 10 + column start + 2; headings at base - 50, values at base - 10
    struct Case {
        const char* query;
        TRefTable table;
        int base;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"Д9Б", T1, 70, {0, 65, 170, 275, 380}},
        {"Д9Б", T2, 150, {0, 55, 100, 145, 200, 275}},
        {"Д814А1", T3, 150, {0, 65, 110, 155, 200, 250, 295, 350, 395, 425, 475, 520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Look(c.query);
        std::vector<int> headingXs, valueXs;
        for (const auto& cell : drawn->cells) {
            if (cell.y == c.base - 50)
                headingXs.push_back(cell.x);
            if (cell.y == c.base - 10)
                valueXs.push_back(cell.x);
        }
        std::vector<int> want;
        for (int s : c.starts)
            want.push_back(10 + s + 2);
        EXPECT_EQ(headingXs, want);
        EXPECT_EQ(valueXs, want);
    }
    EXPECT_EQ(params::ColumnMargin, 5);
    EXPECT_EQ(params::ColumnWidths[1][1], 65);
    EXPECT_EQ(params::ColumnWidths[1][5], 45);
    EXPECT_EQ(params::ColumnWidths[1][6], 0);
    EXPECT_EQ(params::ColumnWidths[3][12], 65);
    EXPECT_EQ(params::ColumnWidths[3][13], 0);
}

TEST_F(Lookup, CellsWrapToTheDesignWidthOfTheirColumn) {
    Look("КС191Ж");
    const auto& cells = drawn->cells;
    // Column 2 of table 1, 100 pixels: the long marking cell breaks into several lines, each
    // no longer than the characters per line of 100 / 6.
    const auto& marking = cells.at(3); // heading 1, value 1, heading 2, value 2
    EXPECT_EQ(marking.y, 60);
    EXPECT_GT(marking.lines.size(), 1u);
    std::string joined;
    for (const auto& l : marking.lines) {
        EXPECT_LE(l.size(), 17u);
        joined += l;
    }
    EXPECT_EQ(joined, A("голубая метка на торце корпуса со стороны катода"));
}

TEST_F(Lookup, NoHitWritesTheMessageAloneAndLeavesThePictureWindow) {
    Look("КС191Ж");
    const std::string caption = Pictures().Caption();
    const int w = Pictures().Width(), h = Pictures().Height();
    const int mw = Main().Width(), mh = Main().Height();
    Look("д9б");
    EXPECT_TRUE(drawn->message);
    EXPECT_TRUE(drawn->cells.empty());
    EXPECT_FALSE(Fig().Visible());
    EXPECT_FALSE(Pic().Visible());
    EXPECT_EQ(Pictures().Caption(), caption);
    EXPECT_EQ(Pictures().Width(), w);
    EXPECT_EQ(Pictures().Height(), h);
    EXPECT_EQ(Main().Width(), mw);
    EXPECT_EQ(Main().Height(), mh);
}

TEST_F(Lookup, ThePictureWindowIsCalledImagesUntilARowIsDrawn) {
    EXPECT_EQ(Pictures().Caption(), "Images");
    Look("нет такого");
    EXPECT_EQ(Pictures().Caption(), "Images");
    Look("Д9"); // the text looked up, not the type found
    EXPECT_EQ(Pictures().Caption(), A("Д9"));
    Look("");
    EXPECT_EQ(Pictures().Caption(), "");
}

TEST_F(Lookup, MalformedRowsStayInsideTheirLineAndTheirTable) {
    auto& t3 = Main().Table(T3);
    // 30 fields in a table of 12 columns: 12 drawn, the picture number from field 12.
    std::string wide = A("ZZ1");
    for (int i = 2; i <= 30; ++i)
        wide += "@" + std::to_string(i);
    wide += "@";
    t3[12] = wide;
    Look("ZZ1");
    ASSERT_EQ(drawn->rows.size(), 1u);
    EXPECT_EQ(drawn->rows[0].columns, 12);
    EXPECT_EQ(drawn->rows[0].values.back(), "12");
    EXPECT_EQ(Pic().FrameIndex(), 11);

    // No terminator at all: one field, which is also its picture field.
    t3[12] = A("ZZ2 без разделителя");
    Look("ZZ2");
    ASSERT_EQ(drawn->rows.size(), 1u);
    EXPECT_EQ(drawn->rows[0].columns, 1);
    EXPECT_FALSE(Pic().Visible());

    // A cell of hundreds of characters is cut at 10 lines.
    t3[12] = "ZZ3@" + std::string(400, 'x') + "@1@";
    Look("ZZ3");
    bool tenLines = false;
    for (const auto& cell : drawn->cells)
        tenLines |= cell.lines.size() == 10;
    EXPECT_TRUE(tenLines);
    for (const auto& cell : drawn->cells)
        EXPECT_LE(cell.lines.size(), 10u);
}

TEST_F(Lookup, APictureNumberOutsideItsStripShowsNoDrawingAndKeepsTheSizes) {
    struct Case {
        TRefTable table;
        int line;
        const char* row;
    };
    const Case cases[] = {
        {T1, 5, "ZZ5@-@-@-@0@"},
        {T1, 5, "ZZ5@-@-@-@48@"},
        {T1, 5, "ZZ5@-@-@-@2.5@"},
        {T1, 5, "ZZ5@-@-@-@@"},
        {T3, 12, "ZZ5@1@2@3@4@5@6@7@8@9@10@33@"},
        {T3, 12, "ZZ5@1@2@3@4@5@6@7@8@9@10@,1@"},
        {T3, 12, "ZZ5@1@2@3@4@5@6@7@8@9@10@-1@"},
    };
    Look("Д9Б");
    const int w = Pictures().Width(), h = Pictures().Height();
    const int fw = Fig().Width(), pw = Pic().Width(), ph = Pic().Height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto& table = Main().Table(c.table);
        const std::string kept = table[size_t(c.line)];
        table[size_t(c.line)] = c.row;
        Look("ZZ5");
        table[size_t(c.line)] = kept;
        ASSERT_EQ(drawn->rows.size(), 1u);
        EXPECT_FALSE(drawn->message);
        EXPECT_FALSE(Fig().Visible());
        EXPECT_FALSE(Pic().Visible());
        EXPECT_EQ(Fig().Width(), fw);
        EXPECT_EQ(Pic().Width(), pw);
        EXPECT_EQ(Pic().Height(), ph);
        EXPECT_EQ(Pictures().Width(), w);
        EXPECT_EQ(Pictures().Height(), h);
    }
}
