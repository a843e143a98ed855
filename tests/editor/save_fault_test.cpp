// Saves of the two category files that the saving process cannot finish: a write refused for
// lack of room part-way (the process's own file-size limit) and the process killed while it
// writes. Both old files must stay byte for byte either way.
#include "editor_fixture.h"
#include "support/child_process.h"

#include <algorithm>
#include <csignal>

namespace {

const std::string kOldComponents = Crlf({"Разное", "Резисторы", "Конденсаторы"});
const std::string kOldStrings = Crlf({"", "К М Е", "мкф пф нф"});

class EditorSaveFaultTest : public EditorTest {
protected:
    // The window over the old files, with `count` rows of `marksBytes` marks appended.
    void OpenWithRows(int count, size_t marksBytes) {
        Files(kOldComponents, kOldStrings);
        Open();
        for (int i = 0; i < count; ++i) {
            List().Add(TListRow{
                -1, A("Тип ") + std::to_string(i), {std::string(marksBytes, char('a' + i % 26))}});
            ++Unit1::TypeCount;
        }
    }
    // The two files a save of the table writes when nothing stops it.
    std::pair<std::string, std::string> FullSave() {
        Lines names, marks;
        for (const auto& [n, m] : TableRows()) {
            names.push_back(n);
            marks.push_back(m);
        }
        return {JoinTextLines(names), JoinTextLines(marks)};
    }
};

TEST_F(EditorSaveFaultTest, ASaveThatRunsOutOfRoomInItsProcessKeepsBothFiles) {
    OpenWithRows(200, 100);
    const auto [components, strings] = FullSave();
    ASSERT_LT(components.size() + 1, strings.size()) << "strings.dat is the longer file";

    // components.lst is written first, then strings.dat; each must fit the limit on its own.
    struct Case {
        const char* what;
        long long limit;
        bool saved;
    };
    const Case cases[] = {
        {"no room at all", 0, false},
        {"components.lst short by a byte", (long long)components.size() - 1, false},
        {"room for components.lst, not for strings.dat", (long long)components.size(), false},
        {"strings.dat short by a byte", (long long)strings.size() - 1, false},
        {"exactly room enough", (long long)strings.size(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files(kOldComponents, kOldStrings);
        const ChildEnd end = WaitChild(StartChild([] { Unit1::SaveTypes(); }, c.limit));
        ASSERT_TRUE(end.exited) << "signal " << end.signal;
        if (c.saved) {
            EXPECT_EQ(end.code, ChildDone);
            EXPECT_EQ(dir.Read(kComponents), components);
            EXPECT_EQ(dir.Read(kStrings), strings);
        } else {
            EXPECT_EQ(end.code, ChildInOutError) << "the save raises the file error";
            EXPECT_EQ(dir.Read(kComponents), kOldComponents);
            EXPECT_EQ(dir.Read(kStrings), kOldStrings);
        }
        EXPECT_EQ(dir.Entries(), (Lines{kComponents, kStrings})) << "nothing is left beside them";
    }
}

TEST_F(EditorSaveFaultTest, ASaveKilledWhileItWritesKeepsBothFiles) {
    // Tens of megabytes of marks, so that strings.dat, written second, is still being written
    // when the kill arrives; components.lst is by then complete beside its old file.
    OpenWithRows(400, 100000);
    const auto before = dir.Entries();
    const KilledWrite k = KillWhileWriting([] { Unit1::SaveTypes(); }, dir, before, kStrings);
    ASSERT_TRUE(k.sawWrite) << "the save never began to write (child exit " << k.end.code << ")";
    EXPECT_FALSE(k.end.exited) << "the save finished before it was killed";
    EXPECT_EQ(k.end.signal, SIGKILL);
    EXPECT_EQ(dir.Read(kComponents), kOldComponents);
    EXPECT_EQ(dir.Read(kStrings), kOldStrings);

    // The table is still whole here, and the next save replaces both files.
    const auto [components, strings] = FullSave();
    Unit1::SaveTypes();
    EXPECT_EQ(dir.Read(kComponents), components);
    EXPECT_EQ(dir.Read(kStrings), strings);
}

} // namespace
