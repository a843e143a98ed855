// Checks the shipped reference tables (UTF-8 text files, one table line per file line) against
// the facts the lookup and the component list depend on: line numbers, field counts, headings,
// repeated and odd keys, picture numbers and the first line each query finds.

#include "source_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef REFBOOK_DIR
#error "REFBOOK_DIR must name the folder holding marking.txt, params.txt and params2.txt"
#endif

namespace {

using Lines = std::vector<std::string>;

enum Table { Marking = 1, Params = 2, Params2 = 3 };

// First data line of each table = its number of heading lines.
size_t firstData(Table t) {
    return t == Marking ? 5 : t == Params ? 6 : 12;
}

const char* fileName(Table t) {
    return t == Marking ? "marking.txt" : t == Params ? "params.txt" : "params2.txt";
}

Lines readTable(Table t, std::string* error) {
    const std::string path = std::string(REFBOOK_DIR) + "/" + fileName(t);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open " + path;
        return {};
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    if (text.empty() || text.back() != '\n') {
        *error = path + " must end with a line feed";
        return {};
    }
    if (text.find('\r') != std::string::npos) {
        *error = path + " holds a carriage return";
        return {};
    }
    Lines lines;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

class Tables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (Table t : {Marking, Params, Params2}) {
            std::string error;
            tables_[t] = readTable(t, &error);
            errors_[t] = error;
        }
    }
    void SetUp() override {
        for (Table t : {Marking, Params, Params2})
            ASSERT_TRUE(errors_[t].empty()) << errors_[t];
    }
    static const Lines& lines(Table t) { return tables_[t]; }
    static const std::string& line(Table t, size_t i) { return tables_[t].at(i); }

    static std::map<Table, Lines> tables_;
    static std::map<Table, std::string> errors_;
};
std::map<Table, Lines> Tables::tables_;
std::map<Table, std::string> Tables::errors_;

bool isBlankLine(const std::string& l) {
    return l.empty() || l == " ";
}

// The key of every data line, carried over empty and single-blank lines.
std::vector<std::string> carriedKeys(const Lines& t, size_t first) {
    std::vector<std::string> keys(t.size());
    std::string key;
    for (size_t i = first; i < t.size(); ++i) {
        if (!isBlankLine(t[i]))
            key = t[i].substr(0, t[i].find('@'));
        keys[i] = key;
    }
    return keys;
}

constexpr int kMiss = -1;

int firstHit(const Lines& t, size_t first, const std::string& query) {
    const auto keys = carriedKeys(t, first);
    for (size_t i = first; i < t.size(); ++i)
        if (keys[i].find(query) != std::string::npos)
            return static_cast<int>(i);
    return kMiss;
}

// Digits of a picture field as the drawing reads them; -1 when they are not a plain number.
int pictureNumber(const std::string& field, bool cutAtPoint) {
    std::string digits = field;
    if (cutAtPoint)
        digits = field.substr(0, field.find_first_of(",."));
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(digits);
}

// Code points above 0x7F that Windows-1251 can hold besides А..я.
bool inWindows1251(char32_t c) {
    static const std::set<char32_t> upper = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
        0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E,
        0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC,
        0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    return c < 0x80 || (c >= 0x0410 && c <= 0x044F) || upper.count(c) > 0;
}

// Decodes UTF-8; returns false on a malformed sequence.
bool decodeUtf8(const std::string& s, std::vector<char32_t>* out) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0))
            return false;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont >> 6) != 2)
                return false;
            c = (c << 6) | (cont & 0x3F);
        }
        out->push_back(c);
        i += extra + 1;
    }
    return true;
}

TEST_F(Tables, LineTotals) {
    EXPECT_EQ(lines(Marking).size(), 173u);
    EXPECT_EQ(lines(Params).size(), 133u);
    EXPECT_EQ(lines(Params2).size(), 143u);
}

TEST_F(Tables, HeadingsAsStored) {
    const Lines marking = {"Тип диода", "Цвет корпуса или метка на корпусе",
                           "Метка у анода  (+)" + std::string(34, ' '), "Метка у катода  (-)",
                           "Рис." + std::string(29, ' ')};
    // Latin letters where a unit symbol or a Latin word stands among Cyrillic ones.
    const Lines params = {"Тип диода",     "Uобр (имп) В    ", "I пр max (имп) А",
                          "Iобр max, мкА", "fд max",           "рис.        "};
    const Lines params2 = {"Тип",         "Uст, В мин.",  "Uст, В ном.",   "Uст, В макс.",
                           "при Iст, мА", "Icт, мА мин.", "Icт, мА макс.", "Pмакс, Вт",
                           "Rст 0м",      "при Icт, мА",  "dU/C, %",       "рис."};
    const std::map<Table, const Lines*> expected = {
        {Marking, &marking}, {Params, &params}, {Params2, &params2}};
    for (const auto& [t, heads] : expected) {
        ASSERT_GE(lines(t).size(), heads->size());
        for (size_t i = 0; i < heads->size(); ++i)
            EXPECT_EQ(line(t, i), (*heads)[i]) << "table " << t << " heading " << i;
    }
    // The Latin letters really are single bytes, the Cyrillic ones two.
    EXPECT_EQ(line(Params, 1).substr(0, 1), "U");
    EXPECT_EQ(line(Params2, 5).substr(0, 2), "Ic");
    EXPECT_EQ(line(Params2, 8).substr(0, 1), "R");
}

TEST_F(Tables, EveryDataLineIsInRowFormat) {
    struct Expect {
        Table t;
        size_t fields;
        std::map<size_t, size_t> exceptions;
    };
    const Expect cases[] = {{Marking, 5, {{135, 4}}}, {Params, 6, {}}, {Params2, 12, {{76, 11}}}};
    for (const auto& c : cases) {
        for (size_t i = firstData(c.t); i < lines(c.t).size(); ++i) {
            const std::string& l = line(c.t, i);
            if (c.t == Params && i == 132) {
                EXPECT_EQ(l, " ") << "the last line of the diode table is a single blank";
                continue;
            }
            ASSERT_FALSE(l.empty()) << "table " << c.t << " line " << i;
            EXPECT_EQ(l.back(), '@') << "table " << c.t << " line " << i << ": " << l;
            const auto it = c.exceptions.find(i);
            const size_t want = it == c.exceptions.end() ? c.fields : it->second;
            EXPECT_EQ(SourceFields(l).size(), want)
                << "table " << c.t << " line " << i << ": " << l;
            EXPECT_FALSE(SourceFields(l).front().empty()) << "table " << c.t << " line " << i;
        }
        for (size_t i = 0; i < firstData(c.t); ++i)
            EXPECT_EQ(line(c.t, i).find('@'), std::string::npos) << "heading " << i;
    }
}

TEST_F(Tables, EveryCharacterConvertsToWindows1251) {
    for (Table t : {Marking, Params, Params2}) {
        for (size_t i = 0; i < lines(t).size(); ++i) {
            std::vector<char32_t> cps;
            ASSERT_TRUE(decodeUtf8(line(t, i), &cps)) << "table " << t << " line " << i;
            for (char32_t c : cps)
                EXPECT_TRUE(inWindows1251(c)) << "table " << t << " line " << i << " U+" << std::hex
                                              << static_cast<unsigned>(c);
        }
    }
}

TEST_F(Tables, LinesStoredVerbatim) {
    const struct {
        Table t;
        size_t i;
        const char* text;
    } cases[] = {
        {Marking, 5, "Д9Б@-@красное кольцо@-@1@"},
        {Marking, 83, "Д814А1@-@-@чёрное широкое кольцо@26@"},
        {Marking, 109, "КС126К@-@фиолетовое широкое + зелёное@узкое + белое узкое кольца@32@"},
        {Marking, 135,
         "КС191Ж@голубая метка на торце корпуса со стороны катода@красное кольцо@38@"},
        {Params, 6, "Д9Б@10@90 мА@250@100@3@"},
        {Params, 32, "КД208А@100@1,0@100@1@6,12@"},
        {Params2, 12, "Д814А1@7@8.0@8,5@5@3@40@0,34@6@5@+0,07@27.1@"},
        {Params2, 76, "КС191М@8.65@9.1@9.555@10@15@0.15@18@10@±0.005@27@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.t, c.i), c.text) << "table " << c.t << " line " << c.i;
}

TEST_F(Tables, KeysAtFixedLines) {
    const struct {
        Table t;
        size_t i;
        const char* key;
    } cases[] = {
        {Marking, 6, "Д9В"},
        {Marking, 7, "Д9Г"},
        {Marking, 74, "1N4148"},
        {Marking, 75, "КД906"},
        {Marking, 82, "КЦ422Г"},
        {Marking, 83, "Д814А1"},
        {Marking, 99, " 2С107А"},
        {Marking, 124, "КС 156А"},
        {Marking, 161,
         "К"
         "C"
         "508В"}, // Latin C
        {Marking, 163,
         "К"
         "C"
         "508Д"}, // Latin C
        {Params, 16, "КД102А"},
        {Params, 33, "КД209А"},
        {Params, 110, "КД906А"},
        {Params, 131, "КЦ422Г"},
        {Params2, 17, "Д815А"},
        {Params2, 64, "КС156А"},
        {Params2, 68, "КС 168В"},
        {Params2, 75, "КС191Ж"},
        {Params2, 113, "КС508В"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceFields(line(c.t, c.i)).at(0), c.key) << "table " << c.t << " line " << c.i;
    // The look-alike keys differ from their Cyrillic twins by exactly one byte pair.
    EXPECT_NE(SourceFields(line(Marking, 161)).at(0), SourceFields(line(Params2, 113)).at(0));
    const auto t3 = carriedKeys(lines(Params2), firstData(Params2));
    EXPECT_NE(std::find(t3.begin(), t3.end(), "КС508Д"), t3.end());
}

TEST_F(Tables, RepeatedKeysAreExactlyTheKnownOnes) {
    using Repeats = std::map<std::string, std::vector<size_t>>;
    auto repeats = [](const Lines& t, size_t first) {
        Repeats all;
        for (size_t i = first; i < t.size(); ++i)
            if (!isBlankLine(t[i]))
                all[t[i].substr(0, t[i].find('@'))].push_back(i);
        Repeats out;
        for (const auto& [k, at] : all)
            if (at.size() > 1)
                out[k] = at;
        return std::make_pair(out, all.size());
    };
    const Repeats marking = {{"КД208А", {26, 27}}, {"КД209А", {28, 32}}, {"КД209Б", {29, 33}},
                             {"КД209В", {30, 34}}, {"КД209Г", {31, 35}}, {"КД247Б", {56, 60}},
                             {"Д814А1", {83, 88}}, {"Д814Б1", {84, 89}}, {"Д814В1", {85, 90}},
                             {"Д814Г1", {86, 91}}, {"Д814Д1", {87, 92}}};
    const auto [r1, distinct1] = repeats(lines(Marking), firstData(Marking));
    EXPECT_EQ(r1, marking);
    EXPECT_EQ(distinct1, 157u);

    const auto [r2, distinct2] = repeats(lines(Params), firstData(Params));
    EXPECT_EQ(r2, (Repeats{{"КД503А", {99, 100}}}));
    EXPECT_EQ(distinct2, 125u);
    EXPECT_EQ(line(Params, 99), line(Params, 100));

    const auto [r3, distinct3] = repeats(lines(Params2), firstData(Params2));
    EXPECT_TRUE(r3.empty());
    EXPECT_EQ(distinct3, 131u);
}

TEST_F(Tables, PictureNumbersLieInTheirStrips) {
    std::set<std::string> pictures3;
    for (Table t : {Marking, Params, Params2}) {
        const int frames = t == Marking ? 47 : 32;
        for (size_t i = firstData(t); i < lines(t).size(); ++i) {
            if (isBlankLine(line(t, i)))
                continue;
            const std::string last = SourceFields(line(t, i)).back();
            const int v = pictureNumber(last, t != Marking);
            EXPECT_GE(v, 1) << "table " << t << " line " << i << ": " << last;
            EXPECT_LE(v, frames) << "table " << t << " line " << i << ": " << last;
            if (t == Params2)
                pictures3.insert(last);
        }
    }
    EXPECT_EQ(SourceFields(line(Marking, 135)).back(), "38");
    for (const char* p : {"27.1", "27,2", "27.Э", "31.28", "32.30"})
        EXPECT_EQ(pictures3.count(p), 1u) << p;
}

TEST_F(Tables, TableSectionsHoldTheirKindOfPart) {
    // Zener diodes (table 1 from line 83 on, and all of table 3) never appear among the diodes of
    // table 2: a zener looked up must miss table 2 so that table 3 is searched.
    std::set<std::string> zeners;
    const auto k1 = carriedKeys(lines(Marking), firstData(Marking));
    for (size_t i = 83; i < k1.size(); ++i)
        zeners.insert(k1[i]);
    const auto k3 = carriedKeys(lines(Params2), firstData(Params2));
    zeners.insert(k3.begin() + firstData(Params2), k3.end());
    const auto k2 = carriedKeys(lines(Params), firstData(Params));
    for (size_t i = firstData(Params); i < k2.size(); ++i)
        EXPECT_EQ(zeners.count(k2[i]), 0u) << "table 2 line " << i << ": " << k2[i];
}

TEST_F(Tables, FirstHitOfEachQuery) {
    constexpr int kNotSearched = -2; // table 3 is read only when table 2 has no hit
    const struct {
        const char* query;
        int marking, params, params2;
    } cases[] = {
        {"Д9Б", 5, 6, kNotSearched},
        {"", 5, 6, kNotSearched},
        {"Д9", 5, 6, kNotSearched},
        {"А", 15, 16, kNotSearched},
        {"КД209А", 28, 33, kNotSearched},
        {"КЦ422Г", 82, 131, kNotSearched},
        {"Д814А1", 83, kMiss, 12},
        {"КС191Ж", 135, kMiss, 75},
        {"Д815А", kMiss, kMiss, 17},
        {"КС191М", kMiss, kMiss, 76},
        {"КД906", 75, 110, kNotSearched},
        {"156А", 124, kMiss, 64},
        {"КС156А", kMiss, kMiss, 64},
        {"2С107А", 99, kMiss, 54},
        {" 2С107А", 99, kMiss, kMiss},
        {"КС508В", kMiss, kMiss, 113},
        {"К"
         "C"
         "508В",
         161, kMiss, kMiss},
        {"д9б", kMiss, kMiss, kMiss},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstHit(lines(Marking), firstData(Marking), c.query), c.marking) << c.query;
        const int p = firstHit(lines(Params), firstData(Params), c.query);
        EXPECT_EQ(p, c.params) << c.query;
        if (p == kMiss) {
            EXPECT_EQ(firstHit(lines(Params2), firstData(Params2), c.query), c.params2) << c.query;
        }
    }
    EXPECT_EQ(SourceFields(line(Params, 110)).at(0), "КД906А");
    EXPECT_EQ(SourceFields(line(Marking, 15)).at(0), "КД102А");
}

TEST_F(Tables, ComponentListOfAllThreeTables) {
    std::vector<std::string> items;
    const auto k1 = carriedKeys(lines(Marking), firstData(Marking));
    items.insert(items.end(), k1.begin() + firstData(Marking), k1.end());
    std::vector<size_t> added;
    for (Table t : {Params, Params2}) {
        const auto keys = carriedKeys(lines(t), firstData(t));
        size_t n = 0;
        for (size_t i = firstData(t); i < keys.size(); ++i)
            if (std::find(items.begin(), items.end(), keys[i]) == items.end()) {
                items.push_back(keys[i]);
                ++n;
            }
        added.push_back(n);
    }
    EXPECT_EQ(k1.size() - firstData(Marking), 168u);
    EXPECT_EQ(added, (std::vector<size_t>{63, 67}));
    ASSERT_EQ(items.size(), 298u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 3),
              (std::vector<std::string>{"Д9Б", "Д9В", "Д9Г"}));
    EXPECT_EQ(std::count(items.begin(), items.end(), "КД208А"), 2);
    EXPECT_EQ(std::count(items.begin(), items.end(),
                         "К"
                         "C"
                         "508В"),
              1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "КС508В"), 1);
}

} // namespace
