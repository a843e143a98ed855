// Loading the two category files into the table and writing them back.
#include "editor_fixture.h"
#include "support/bad_registry_files.h"
#include "support/file_size_limit.h"
#include "support/pipe_watchdog.h"
#include "support/unprivileged.h"

#include <filesystem>

namespace {

// The message prefix stays in UTF-8 here: the case table converts whole messages with A, while the
// current-directory test converts only this prefix and appends the ASCII file names.
const std::string kCannotOpen = "Невозможно открыть файл: ";

// One start-up scenario: the raw bytes of each file, where nullopt leaves the file unwritten and
// an empty string writes a zero-byte file; then the rows and messages expected after Open, and
// what a save made straight afterwards writes.
struct LoadCase {
    const char* what;
    std::optional<std::string> components, strings; // absent files when empty
    Rows rows;                                      // UTF-8
    std::vector<std::string> messages;              // UTF-8, in order
    // What a save right after loading writes (UTF-8 lines, CR LF each).
    std::vector<std::string> savedComponents, savedStrings;
};

// In the first case strings.dat has two lines for three names, so the third row gets empty marks,
// and the save pads strings.dat with an empty third line so both files have three lines.
TEST_F(EditorTest, LoadsBothFilesInStepAndSavesThemBack) {
    const std::vector<LoadCase> cases = {
        {"three names, two marks lines: the third row has empty marks",
         Crlf({"Все", "Резистор", "Конденсатор"}),
         Crlf({"", "К М Е"}),
         {{"Все", ""}, {"Резистор", "К М Е"}, {"Конденсатор", ""}},
         {},
         {"Все", "Резистор", "Конденсатор"},
         {"", "К М Е", ""}},
        {"strings.dat longer than components.lst: the extra lines are dropped",
         Crlf({"Все", "Резистор"}),
         Crlf({"", "К М Е", "мкф", "лишняя"}),
         {{"Все", ""}, {"Резистор", "К М Е"}},
         {},
         {"Все", "Резистор"},
         {"", "К М Е"}},
        {"only strings.dat missing: one message, every row without marks",
         Crlf({"Все", "Резистор"}),
         std::nullopt,
         {{"Все", ""}, {"Резистор", ""}},
         {kCannotOpen + "strings.dat"},
         {"Все", "Резистор"},
         {"", ""}},
        {"only components.lst missing: empty table",
         std::nullopt,
         Crlf({"", "К М Е"}),
         {},
         {kCannotOpen + "components.lst"},
         {},
         {}},
        {"both missing: two messages, components.lst first",
         std::nullopt,
         std::nullopt,
         {},
         {kCannotOpen + "components.lst", kCannotOpen + "strings.dat"},
         {},
         {}},
        {"empty lines are categories; a last line without a line end counts",
         A("Все\r\n\r\nДиод"),
         A("\r\nX\r\nД"),
         {{"Все", ""}, {"", "X"}, {"Диод", "Д"}},
         {},
         {"Все", "", "Диод"},
         {"", "X", "Д"}},
        {"CR alone ends a line, a bare LF stays in it, 0x1A ends the file",
         A("a\rb\nc\r\n\x1Aignored\r\n"),
         A("m\r\n"),
         {{"a", "m"}, {"b\nc", ""}},
         {},
         {"a", "b\nc"},
         {"m", ""}},
        {"empty files: empty table, no message", "", "", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, and the registry is pointed at it, so no case sees files
        // written by another.
        TempDir data;
        PointRegistryAt("\"path\"=\"" + data.Path() + "\"");
        if (c.components)
            data.Write(kComponents, *c.components);
        if (c.strings)
            data.Write(kStrings, *c.strings);
        // The folder is listed before Open so that the check after loading shows that even a
        // missing file is not created at start.
        const auto before = data.Entries();
        // The scripted dialogs object lives as long as the fixture, so messages from earlier cases
        // are cleared here.
        dialogs->messages.clear();

        Open();
        EXPECT_EQ(TableRows(), AnsiRows(c.rows));
        // The count follows components.lst alone: in the second case strings.dat has four lines,
        // yet the count is 2.
        EXPECT_EQ(Unit1::TypeCount, int32_t(c.rows.size()));
        EXPECT_EQ(List().ItemIndex(), -1);
        EXPECT_EQ(Fields(), std::make_pair(std::string(), std::string()));
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            expected.push_back(A(m));
        EXPECT_EQ(MessageTexts(), expected);
        // Every message carries the application title that the fixture's constructor set.
        for (const auto& m : dialogs->messages)
            EXPECT_EQ(m.caption, "Component editor");
        EXPECT_EQ(data.Entries(), before) << "loading creates nothing";

        ClickOn(W().saveit);
        EXPECT_EQ(MessageTexts(), expected) << "a save shows nothing";
        // Each saved line ends in CR LF even where the loaded file did not, as in the case whose
        // last line has no line end.
        EXPECT_EQ(data.Read(kComponents), Crlf(c.savedComponents));
        EXPECT_EQ(data.Read(kStrings), Crlf(c.savedStrings));
        // After the save exactly these two files exist, including in the cases where neither was
        // there at start.
        EXPECT_EQ(data.Entries(), (Lines{kComponents, kStrings}));
        EXPECT_EQ(TableRows(), AnsiRows(c.rows)) << "saving leaves the table as it was";
        // The window is released so that the next case's Open builds a new one from fresh state.
        Application->ReleaseForms();
    }
}

TEST_F(EditorTest, SavedMarksMoveTheDefaultCategoryToTheLastEmptyLine) {
    Files(Crlf({"Все", "Резистор", "Конденсатор"}), Crlf({"", "К М Е"}));
    Open();
    ClickOn(W().saveit);
    // The main program takes the last empty line of strings.dat as the default category.
    Lines saved = SplitTextLines(dir.Read(kStrings));
    // Three names give three marks lines: "", "К М Е", and an empty line added for the third row.
    ASSERT_EQ(saved.size(), 3u);
    // The loop keeps overwriting the index, so it ends on the last empty line; it stays -1 if
    // there is none.
    int lastEmpty = -1;
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i].empty())
            lastEmpty = int(i);
    EXPECT_EQ(lastEmpty, 2);
}

// No files are written, so the start shows the two open-failure messages and the table begins
// empty.
TEST_F(EditorTest, WithBothFilesMissingAddAndSaveCreateBoth) {
    Open();
    ASSERT_EQ(MessageTexts().size(), 2u);
    Type("Резистор", "К М Е");
    ClickOn(W().add);
    Type("Диод", "Д");
    ClickOn(W().add);
    EXPECT_EQ(Unit1::TypeCount, 2);
    // Adding changes only the table; the folder stays empty until the save.
    EXPECT_EQ(dir.Entries(), Lines{}) << "adding touches no file";
    ClickOn(W().saveit);
    EXPECT_EQ(dir.Read(kComponents), Crlf({"Резистор", "Диод"}));
    EXPECT_EQ(dir.Read(kStrings), Crlf({"К М Е", "Д"}));
    // The message count is still 2, so the save added no message of its own.
    EXPECT_EQ(MessageTexts().size(), 2u);
}

// strings.dat is absent, so row 1 starts with empty marks; Changeitem stores the typed marks in
// the row, and the save creates strings.dat with an empty line for row 0.
TEST_F(EditorTest, MarksShownWithoutStringsDatAreSavedIntoANewOne) {
    Files(Crlf({"Все", "Резистор"}), std::nullopt);
    Open();
    ClickRow(1);
    Type("Резистор", "К М Е");
    ClickOn(W().Changeitem);
    ClickOn(W().saveit);
    EXPECT_EQ(dir.Read(kStrings), Crlf({"", "К М Е"}));
}

TEST_F(EditorTest, ClosingWithoutSaveLeavesBothFilesUnchanged) {
    // strings.dat has no line end after its last line, so any rewrite would show up in the byte
    // comparison, because a save ends every line with CR LF.
    const std::string components = Crlf({"Все", "Резистор"}), strings = A("\r\nК М Е");
    Files(components, strings);
    Open();
    ClickRow(1);
    Type("Резистор", "R");
    ClickOn(W().Changeitem);
    Type("Диод", "Д");
    ClickOn(W().add);
    // One changed row and one added row exist only in memory when the window closes.
    ASSERT_EQ(Unit1::TypeCount, 3);
    W().Close();
    Settle();
    EXPECT_EQ(dir.Read(kComponents), components);
    EXPECT_EQ(dir.Read(kStrings), strings);
    EXPECT_EQ(dir.Entries(), (Lines{kComponents, kStrings}));
    EXPECT_EQ(MessageTexts(), Lines{}) << "closing asks nothing";
}

// The second save writes the whole table as it stands, so both files hold all three rows.
TEST_F(EditorTest, SavingTwiceWritesTheLatestTable) {
    Files(Crlf({"Все"}), Crlf({""}));
    Open();
    Type("Резистор", "К М Е");
    ClickOn(W().add);
    ClickOn(W().saveit);
    Type("Диод", "Д");
    ClickOn(W().add);
    ClickOn(W().saveit);
    EXPECT_EQ(dir.Read(kComponents), Crlf({"Все", "Резистор", "Диод"}));
    EXPECT_EQ(dir.Read(kStrings), Crlf({"", "К М Е", "Д"}));
}

// Without a registry file the data folder is the current directory, for loading and saving.
TEST_F(EditorTest, WithoutARegistryFileTheCurrentDirectoryHoldsTheFiles) {
    // Without the registry file, the empty folder made the current directory receives both the
    // load attempts and the save.
    std::filesystem::remove(hive.File("machine.reg"));
    TempDir here;
    ScopedCurrentDir cwd(here.Path());
    Open();
    EXPECT_EQ(MessageTexts(), (Lines{A(kCannotOpen) + kComponents, A(kCannotOpen) + kStrings}));
    Type("Диоды", "Д КД");
    ClickOn(W().add);
    ClickOn(W().saveit);
    EXPECT_EQ(here.Read(kComponents), Crlf({"Диоды"}));
    EXPECT_EQ(here.Read(kStrings), Crlf({"Д КД"}));
}

// A registry file that is there but cannot say where the data folder is (or a value of the
// wrong type): the message, an empty window, and no save, which would otherwise write into the
// current directory; no file is read, created or written anywhere.
TEST_F(EditorTest, ARegistryFileThatCannotBeReadIsShownTheWindowOpensEmptyAndNothingIsSaved) {
    // Each bad registry file is written over the same path inside the hive folder.
    const std::string file = hive.File("machine.reg");
    TempDir here;
    for (const auto& c : BadRegistryFiles()) {
        SCOPED_TRACE(c.what);
        Files(Crlf({"Все", "Резисторы"}), Crlf({"", "К М Е"}));
        // remove_all rather than remove clears the path whatever kind of entry the previous case
        // left there.
        std::filesystem::remove_all(file);
        c.make(file, dir.Path());
        // The data folder's contents are taken after make, so anything make creates in it is part
        // of the expected state.
        const auto data = FolderContents(dir.Path());
        dialogs->messages.clear();
        Unit1::TypeCount = 0;
        {
            // The current directory is an empty folder for the whole start and save, so a fallback
            // to it would leave files that the emptiness check after the block catches.
            ScopedCurrentDir cwd(here.Path());
            // Open runs under the pipe check; a true result means the start blocked on a pipe.
            EXPECT_FALSE(StartWaitedOnPipe(file, c.asUnprivileged, [&] { Open(); }))
                << "the start waited on the pipe";
            EXPECT_EQ(MessageTexts(), Lines{A(c.message(file))});
            EXPECT_TRUE(W().Visible());
            EXPECT_EQ(List().Count(), 0);
            Type("Диоды", "Д КД");
            ClickOn(W().add);
            ClickOn(W().saveit);
            // The refused save adds exactly one message after the start-up one.
            EXPECT_EQ(MessageTexts(),
                      (Lines{A(c.message(file)), Unit1::UnknownDataFolderSaveText()}));
            Application->ReleaseForms();
        }
        EXPECT_EQ(FolderContents(dir.Path()), data);
        EXPECT_TRUE(FolderContents(here.Path()).empty());
        // Removed only after the comparison, so that the next case's snapshot starts without it.
        std::filesystem::remove_all(dir.File("odd_??"));
    }
}

TEST_F(EditorTest, TheRefusedSaveSaysWhyInRussian) {
    // The text is converted back from Windows-1251 to UTF-8 so it can be compared with a readable
    // literal.
    EXPECT_EQ(AnsiToUtf8(Unit1::UnknownDataFolderSaveText()),
              "Папку с данными не удалось найти по реестру при запуске редактора. Сохранение "
              "отменено, чтобы не записать файлы в другую папку: ни один файл не изменён.");
}

// Ways a save can fail after the table was loaded.
struct FailCase {
    const char* what;
    std::string failingFile;             // named in the error shown
    void (*breakIt)(const TempDir&);     // done before the save
    void (*repair)(const TempDir&);      // done before the next save
    // Applied only while the failing save's click runs, through the scoped limit object.
    std::optional<rlim_t> fileSizeLimit; // for the failing save only
};

TEST_F(EditorTest, AFailedSaveLeavesBothFilesByteForByteAndALaterSaveRuns) {
    // Short names and long marks, so that a size limit can stop the second file only:
    // components.lst then takes 9 bytes, strings.dat 26.
    const std::string components = Crlf({"a", "b"});
    const std::string strings = Crlf({"", "К М Е"});
    // With the added row, a limit of 16 lets the 9-byte components.lst through and stops
    // strings.dat, while a limit of 4 stops components.lst before strings.dat is reached.
    const std::vector<FailCase> cases = {
        {"strings.dat cannot be replaced (a folder stands in its place)", "strings.dat",
         [](const TempDir& d) {
             std::filesystem::remove(d.File(kStrings));
             std::filesystem::create_directory(d.File(kStrings));
         },
         [](const TempDir& d) { std::filesystem::remove(d.File(kStrings)); }, std::nullopt},
        {"components.lst cannot be replaced (a folder stands in its place)", "components.lst",
         [](const TempDir& d) {
             std::filesystem::remove(d.File(kComponents));
             std::filesystem::create_directory(d.File(kComponents));
         },
         [](const TempDir& d) { std::filesystem::remove(d.File(kComponents)); }, std::nullopt},
        {"the disk fills up while strings.dat is written", "strings.dat", [](const TempDir&) {},
         [](const TempDir&) {}, rlim_t(16)},
        {"the disk fills up while components.lst is written", "components.lst",
         [](const TempDir&) {}, [](const TempDir&) {}, rlim_t(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        PointRegistryAt("\"path\"=\"" + data.Path() + "\"");
        data.Write(kComponents, components);
        data.Write(kStrings, strings);
        dialogs->messages.clear();
        Open();
        Type("Р", "К М Е Р С Т У Ф");
        ClickOn(W().add);
        c.breakIt(data);
        const auto before = data.Entries();
        // Where a folder stands in place of a file there is nothing to read, so the expected text
        // is empty and the byte check below is skipped.
        const std::string componentsBefore =
            std::filesystem::is_directory(data.File(kComponents)) ? "" : data.Read(kComponents);
        const std::string stringsBefore =
            std::filesystem::is_directory(data.File(kStrings)) ? "" : data.Read(kStrings);

        {
            // The limit lives only inside this block, so it is lifted before the repair and the
            // second save.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(*c.fileSizeLimit);
            ClickOn(W().saveit);
        }
        ASSERT_EQ(dialogs->messages.size(), 1u) << "the error is shown";
        EXPECT_NE(dialogs->messages[0].text.find(c.failingFile), std::string::npos)
            << dialogs->messages[0].text;
        EXPECT_EQ(data.Entries(), before) << "no new file is left behind";
        if (!std::filesystem::is_directory(data.File(kComponents))) {
            EXPECT_EQ(data.Read(kComponents), componentsBefore);
        }
        if (!std::filesystem::is_directory(data.File(kStrings))) {
            EXPECT_EQ(data.Read(kStrings), stringsBefore);
        }
        // The failed save leaves the table whole, so the retry can still write all three rows.
        EXPECT_EQ(TableRows(), AnsiRows({{"a", ""}, {"b", "К М Е"}, {"Р", "К М Е Р С Т У Ф"}}));

        c.repair(data);
        ClickOn(W().saveit);
        // The count stays at one: the retry adds no message.
        EXPECT_EQ(dialogs->messages.size(), 1u) << "the next save succeeds";
        EXPECT_EQ(data.Read(kComponents), Crlf({"a", "b", "Р"}));
        EXPECT_EQ(data.Read(kStrings), Crlf({"", "К М Е", "К М Е Р С Т У Ф"}));
        Application->ReleaseForms();
    }
}

} // namespace
