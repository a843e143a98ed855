// Category files the editor must not replace: one that was there at start but could not be read
// (its lines are not in the table), and one the user may not write; category files behind
// symbolic links, which a save follows; and what a save keeps of the files it writes.
#include "editor_fixture.h"
#include "support/file_state.h"
#include "support/pipe_watchdog.h"
#include "support/unprivileged.h"

#include "toolkit/file_names.h"
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

const std::string kOldComponents = Crlf({"Разное", "Резисторы", "Конденсаторы"});
const std::string kOldStrings = Crlf({"", "К М Е", "мкф пф нф"});

class EditorProtectedFilesTest : public EditorTest {
protected:
    // The refusal of a save for the files given (bare names in the data folder).
    std::string Refusal(const Lines& files) {
        Lines full;
        for (const auto& f : files)
            full.push_back(Unit1::DataPath + f);
        return Unit1::UnreadFilesSaveText(full);
    }
    // A row typed and added, then "Сохранить" clicked; the messages shown since.
    Lines AddAndSave() {
        dialogs->messages.clear();
        Type("Диоды", "Д КД");
        ClickOn(W().add);
        ClickOn(W().saveit);
        return MessageTexts();
    }
    // The old category files with these modes, owned like the folders by the unprivileged user.
    void OldFilesForUnprivileged(mode_t components, mode_t strings) {
        Files(kOldComponents, kOldStrings);
        GiveFoldersToUnprivileged();
        GiveToUnprivileged(dir.File(kComponents), components);
        GiveToUnprivileged(dir.File(kStrings), strings);
    }
    // The data folder and the registry file go to the unprivileged user, who must read both.
    void GiveFoldersToUnprivileged() {
        GiveToUnprivileged(hive.Path(), 0755);
        GiveToUnprivileged(hive.File("machine.reg"), 0644);
        GiveToUnprivileged(dir.Path(), 0755);
    }
};

TEST_F(EditorProtectedFilesTest, TheRefusalNamesTheFilesInRussian) {
    EXPECT_EQ(AnsiToUtf8(Unit1::UnreadFilesSaveText({"C:\\data\\components.lst"})),
              "Файл C:/data/components.lst не удалось прочитать при запуске редактора, и его "
              "содержимого нет в таблице. Сохранение отменено, чтобы не потерять данные: ни один "
              "файл не изменён.");
    EXPECT_EQ(AnsiToUtf8(Unit1::UnreadFilesSaveText({"a\\components.lst", "a\\strings.dat"})),
              "Файлы a/components.lst и a/strings.dat не удалось прочитать при запуске "
              "редактора, и их содержимого нет в таблице. Сохранение отменено, чтобы не "
              "потерять данные: ни один файл не изменён.");
}

TEST_F(EditorProtectedFilesTest, AComponentsLstThatCouldNotBeReadIsNeverReplaced) {
    // Root reads every file: the editor runs as an unprivileged user, owner of the folder and of
    // both files; components.lst lets no one read it.
    OldFilesForUnprivileged(0, 0644);
    {
        ScopedUnprivileged user;
        Open();
        ASSERT_EQ(Unit1::DataPath, dir.Path() + "\\") << "the registry was read";
        EXPECT_EQ(MessageTexts(), Lines{A("Невозможно открыть файл: components.lst")});
        EXPECT_EQ(List().Count(), 0);
        EXPECT_EQ(AddAndSave(), Lines{Refusal({kComponents})});
        EXPECT_TRUE(W().Visible()) << "the editor stays open";
        EXPECT_EQ(TableRows(), AnsiRows({{"Диоды", "Д КД"}})) << "the table is kept";

        // Readable again, it is still not replaced in this run: the table never held it.
        ASSERT_EQ(::chmod(dir.File(kComponents).c_str(), 0644), 0);
        dialogs->messages.clear();
        ClickOn(W().saveit);
        EXPECT_EQ(MessageTexts(), Lines{Refusal({kComponents})});
    }
    EXPECT_EQ(dir.Read(kComponents), kOldComponents);
    EXPECT_EQ(dir.Read(kStrings), kOldStrings);
    EXPECT_EQ(dir.Entries(), (Lines{kComponents, kStrings})) << "nothing written beside them";
}

TEST_F(EditorProtectedFilesTest, AFileWhoseWriteInPlaceDidNotFinishIsReportedAndNeverReplaced) {
    // The copy named as a write in place lies beside one of the files: a save stopped half-way.
    // The message names the copy, and no save replaces either file in this run.
    for (const std::string& file : {kComponents, kStrings}) {
        SCOPED_TRACE(file);
        Files(kOldComponents, kOldStrings);
        dir.Write(file + ".in-place", "the complete new text\r\n");
        Open();
        const Lines said = MessageTexts();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(A("Невозможно открыть файл: ") + file + "\r\n", 0), 0u) << said[0];
        EXPECT_NE(said[0].find("\"" + dir.File(file + ".in-place") + "\""), std::string::npos)
            << said[0];
        EXPECT_EQ(AddAndSave(), Lines{Refusal({file})});
        EXPECT_EQ(dir.Read(kComponents), kOldComponents);
        EXPECT_EQ(dir.Read(kStrings), kOldStrings);
        Lines entries{kComponents, kStrings, file + ".in-place"};
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(dir.Entries(), entries);
        Application->ReleaseForms();
        ::unlink(dir.File(file + ".in-place").c_str());
        dialogs->messages.clear();
    }
}

TEST_F(EditorProtectedFilesTest, ANamedPipeOrAFolderInPlaceOfAFileIsReportedAndNeverReplaced) {
    struct Case {
        const char* what;
        std::string file;
        bool pipe; // else a folder
        Rows rows; // shown after the start
    };
    const std::vector<Case> cases = {
        {"components.lst is a named pipe", kComponents, true, {}},
        {"strings.dat is a named pipe",
         kStrings,
         true,
         {{"Разное", ""}, {"Резисторы", ""}, {"Конденсаторы", ""}}},
        {"strings.dat is a folder",
         kStrings,
         false,
         {{"Разное", ""}, {"Резисторы", ""}, {"Конденсаторы", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        PointRegistryAt("\"path\"=\"" + data.Path() + "\"");
        data.Write(kComponents, kOldComponents);
        data.Write(kStrings, kOldStrings);
        std::filesystem::remove(data.File(c.file));
        if (c.pipe)
            ASSERT_EQ(::mkfifo(data.File(c.file).c_str(), 0644), 0);
        else
            std::filesystem::create_directory(data.File(c.file));
        dialogs->messages.clear();
        {
            PipeWatchdog watchdog(data.File(c.file));
            Open();
            EXPECT_FALSE(watchdog.Fired()) << "the start waited on the pipe";
        }
        EXPECT_EQ(MessageTexts(), Lines{A("Невозможно открыть файл: ") + c.file});
        EXPECT_EQ(TableRows(), AnsiRows(c.rows));
        EXPECT_EQ(AddAndSave(), Lines{Refusal({c.file})});
        EXPECT_TRUE(W().Visible());
        const std::string other = c.file == kComponents ? kStrings : kComponents;
        EXPECT_EQ(data.Read(other), other == kComponents ? kOldComponents : kOldStrings);
        struct stat st;
        ASSERT_EQ(::lstat(data.File(c.file).c_str(), &st), 0);
        EXPECT_TRUE(c.pipe ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode)) << "left as it was";
        EXPECT_EQ(data.Entries(), (Lines{kComponents, kStrings}));
        Application->ReleaseForms();
    }
}

TEST_F(EditorProtectedFilesTest, AStringsDatTheUserMayNotWriteKeepsBothFilesUntilItIsWritable) {
    // Root may write anything: the editor runs as an unprivileged user, owner of the folder and
    // of both files; strings.dat (0444) lets no one write it, components.lst may be written.
    OldFilesForUnprivileged(0644, 0444);
    {
        ScopedUnprivileged user;
        Open();
        ASSERT_EQ(Unit1::DataPath, dir.Path() + "\\") << "the registry was read";
        EXPECT_EQ(MessageTexts(), Lines{});
        EXPECT_EQ(AddAndSave(),
                  Lines{"Cannot create file \"" + DisplayName(Unit1::DataPath + kStrings) +
                        "\". Permission denied"});
        EXPECT_TRUE(W().Visible());
        EXPECT_EQ(dir.Read(kComponents), kOldComponents) << "both files or neither";
        EXPECT_EQ(dir.Read(kStrings), kOldStrings);
        EXPECT_EQ(dir.Entries(), (Lines{kComponents, kStrings}));

        // The user makes it writable (chmod u+w): the next save replaces both, modes kept.
        ASSERT_EQ(::chmod(dir.File(kStrings).c_str(), 0640), 0);
        dialogs->messages.clear();
        ClickOn(W().saveit);
        EXPECT_EQ(MessageTexts(), Lines{});
    }
    EXPECT_EQ(dir.Read(kComponents), Crlf({"Разное", "Резисторы", "Конденсаторы", "Диоды"}));
    EXPECT_EQ(dir.Read(kStrings), Crlf({"", "К М Е", "мкф пф нф", "Д КД"}));
    struct stat st;
    ASSERT_EQ(::stat(dir.File(kStrings).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(EditorProtectedFilesTest, ASaveKeepsASecondHardLinkAndAGroupTheUserCannotGive) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file a group its owner is not in";
    // The editor runs as an unprivileged user, owner of both files: components.lst has a second
    // name in another folder, strings.dat belongs to a group the user is not in (root's).
    OldFilesForUnprivileged(0644, 0664);
    TempDir other;
    ASSERT_EQ(::link(dir.File(kComponents).c_str(), other.File("names.lst").c_str()), 0);
    ASSERT_EQ(::chown(dir.File(kStrings).c_str(), kUnprivilegedUser, 0), 0);
    const FileState components = StateOf(dir.File(kComponents));
    const FileState strings = StateOf(dir.File(kStrings));
    {
        ScopedUnprivileged user;
        Open();
        EXPECT_EQ(AddAndSave(), Lines{});
    }
    EXPECT_EQ(dir.Read(kComponents), Crlf({"Разное", "Резисторы", "Конденсаторы", "Диоды"}));
    EXPECT_EQ(other.Read("names.lst"), dir.Read(kComponents)) << "the other name has it too";
    EXPECT_EQ(dir.Read(kStrings), Crlf({"", "К М Е", "мкф пф нф", "Д КД"}));
    EXPECT_EQ(StateOf(dir.File(kComponents)), components);
    EXPECT_EQ(StateOf(dir.File(kStrings)), strings);
    EXPECT_EQ(dir.Entries(), (Lines{kComponents, kStrings})) << "nothing left beside them";
}

TEST_F(EditorProtectedFilesTest, LinkedFilesAreSavedWhereTheLinksLead) {
    std::filesystem::create_directory(dir.File("shared"));
    dir.Write("shared/names.lst", kOldComponents);
    std::filesystem::create_symlink("shared/names.lst", dir.File(kComponents));
    // A link that leads nowhere is a missing file: announced, then created where it leads.
    std::filesystem::create_symlink(dir.File("shared/marks.dat"), dir.File(kStrings));
    Open();
    EXPECT_EQ(MessageTexts(), Lines{A("Невозможно открыть файл: strings.dat")});
    EXPECT_EQ(AddAndSave(), Lines{});
    EXPECT_EQ(std::filesystem::read_symlink(dir.File(kComponents)), "shared/names.lst");
    EXPECT_EQ(std::filesystem::read_symlink(dir.File(kStrings)), dir.File("shared/marks.dat"));
    EXPECT_EQ(dir.Read("shared/names.lst"), Crlf({"Разное", "Резисторы", "Конденсаторы", "Диоды"}));
    EXPECT_EQ(dir.Read("shared/marks.dat"), Crlf({"", "", "", "Д КД"}));
    EXPECT_EQ(dir.Entries(), (Lines{kComponents, "shared", kStrings}));
}

} // namespace
