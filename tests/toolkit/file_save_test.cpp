// Saves where a user keeps the stock: a file system without hard links, owners or attributes; a
// full disk; a save killed at any step of a write in place; the mode of a file a save creates.
#include "support/child_process.h"
#include "support/denied_calls.h"
#include "support/temp_dir.h"
#include "toolkit/exceptions.h"
#include "toolkit/text_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using Lines = std::vector<std::string>;

namespace {
void Link(const TempDir& dir, const std::string& from, const std::string& to) {
    if (::link(dir.File(from).c_str(), dir.File(to).c_str()) != 0)
        throw std::runtime_error("cannot link " + to);
}

off_t SizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST(FileSaveTest, SavesWhereTheFileSystemHasNoHardLinksOwnersOrAttributes) {
    // The calls such a file system refuses fail in the saving child; one file saved alone (by
    // rename, or in place when it has a second link) and the editor's two files saved together.
    struct Case {
        const char* what;
        std::vector<DeniedCall> denied;
        bool secondLink; // main.dat has one, made before the calls are refused
    };
    const std::vector<Case> cases = {
        {"no hard links", kNoHardLinks, false},
        {"no hard links, a file with two names", kNoHardLinks, true},
        {"no owners, modes, attributes or reserved room either", NoOwnersOrAttributes(), false},
        {"all of that, a file with two names", NoOwnersOrAttributes(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("main.dat", "old stock\r\n");
        dir.Write("components.lst", "old names\r\n");
        dir.Write("strings.dat", "old marks\r\n");
        if (c.secondLink)
            Link(dir, "main.dat", "main.link");
        const Lines entries = dir.Entries();
        const ChildReport r = RunChild([&] {
            if (!DenyCalls(c.denied))
                return std::string("cannot refuse the calls");
            WriteTextFile(dir.File("main.dat"), {"new stock"});
            WriteTextFiles({{dir.File("components.lst"), {"new names", "more"}},
                            {dir.File("strings.dat"), {"new marks", "more"}}});
            return std::string("saved");
        });
        EXPECT_EQ(r.text, "saved");
        EXPECT_EQ(dir.Read("main.dat"), "new stock\r\n");
        if (c.secondLink) {
            EXPECT_EQ(dir.Read("main.link"), "new stock\r\n");
        }
        EXPECT_EQ(dir.Read("components.lst"), "new names\r\nmore\r\n");
        EXPECT_EQ(dir.Read("strings.dat"), "new marks\r\nmore\r\n");
        EXPECT_EQ(dir.Entries(), entries) << "nothing left beside the files";
    }
}

TEST(FileSaveTest, ASaveKilledAtAnyStepNeverLeavesACutFileTakenForTheWhole) {
    // The child is killed with SIGKILL at one step of the save; the next reading then either gets
    // a whole text, old or new, or is refused with the name of the complete new text.
    const std::string oldText = "old\r\n";
    const Lines newLines(200, std::string(80000, 'n')); // 16 MB, written in pieces
    const std::string newText = JoinTextLines(newLines);
    const off_t newSize = off_t(newText.size());
    enum class After { OldText, Copy, OldOrNew };
    struct Step {
        const char* what;
        bool inPlace; // main.dat has a second link
        // True once the child has reached the step, from what the folder shows.
        std::function<bool(const TempDir&)> reached;
        After after;
    };
    auto copyBeingWritten = [](const TempDir& d) {
        for (const auto& e : d.Entries())
            if (e.rfind("main.dat.new-", 0) == 0 && SizeOf(d.File(e)) > 0)
                return true;
        return false;
    };
    const std::vector<Step> steps = {
        {"a rename's copy being written", false, copyBeingWritten, After::OldText},
        {"a write in place's copy being written", true, copyBeingWritten, After::OldText},
        {"the copy named as a write in place, the file not yet touched", true,
         [&](const TempDir& d) {
             return SizeOf(d.File("main.dat.in-place")) == newSize &&
                    SizeOf(d.File("main.dat")) == off_t(oldText.size());
         },
         After::Copy},
        {"the file half written", true,
         [&](const TempDir& d) {
             const off_t now = SizeOf(d.File("main.dat"));
             return now > off_t(oldText.size()) && now < newSize;
         },
         After::Copy},
        {"the file written", true,
         [&](const TempDir& d) { return SizeOf(d.File("main.dat")) == newSize; }, After::OldOrNew},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        TempDir dir;
        dir.Write("main.dat", oldText);
        if (s.inPlace)
            Link(dir, "main.dat", "main.link");
        const SteppedChild child = StepChild([&] { WriteTextFile(dir.File("main.dat"), newLines); },
                                             [&](pid_t pid) {
                                                 if (!s.reached(dir))
                                                     return false;
                                                 ::kill(pid, SIGKILL);
                                                 return true;
                                             });
        ASSERT_TRUE(child.acted) << "the step was never seen (child exit " << child.end.code << ")";
        const bool copyLeft = SizeOf(dir.File("main.dat.in-place")) >= 0;
        if (s.after == After::OldText) {
            EXPECT_EQ(ReadTextFile(dir.File("main.dat")), Lines{"old"});
            EXPECT_FALSE(copyLeft);
        }
        if (s.after == After::Copy) {
            EXPECT_TRUE(copyLeft);
        }
        if (copyLeft) {
            EXPECT_TRUE(dir.Read("main.dat.in-place") == newText) << "the copy is whole";
            try {
                ReadTextFile(dir.File("main.dat"));
                ADD_FAILURE() << "a file whose save did not finish was read without a word";
            } catch (const EUnfinishedSave& e) {
                EXPECT_NE(e.Message.find("\"" + dir.File("main.dat.in-place") + "\""),
                          std::string::npos)
                    << e.Message;
            }
        } else {
            const std::string now = dir.Read("main.dat");
            EXPECT_TRUE(now == oldText || now == newText) << now.size() << " bytes";
        }
    }
}

TEST(FileSaveTest, AFullDiskStopsAWriteInPlaceBeforeTheOldTextIsTouched) {
    // A small file system of its own (a tmpfs mounted in the child's own mount namespace) with
    // room for the new text's copy but not for the file to grow as well; once room is made, the
    // save runs. main.dat has a second link, so it is written in place.
    TempDir dir;
    const ChildReport r = RunChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=4m") != 0)
            return "no mount";
        const std::string oldText(1 << 20, 'o');
        const Lines newLines(16, std::string(100000, 'n')); // 1.6 MB: the file grows
        dir.Write("main.dat", oldText);
        Link(dir, "main.dat", "main.link");
        // Fill the rest but for the copy's room and a little.
        struct statvfs vfs;
        ::statvfs(dir.Path().c_str(), &vfs);
        const size_t free = size_t(vfs.f_bavail) * vfs.f_frsize;
        dir.Write("filler", std::string(free - 1700000, 'f'));
        std::string said;
        try {
            WriteTextFile(dir.File("main.dat"), newLines);
            said = "saved";
        } catch (const EInOutError& e) {
            said = e.Message;
        }
        const bool whole = dir.Read("main.dat") == oldText && dir.Read("main.link") == oldText;
        const Lines left = dir.Entries();
        ::unlink(dir.File("filler").c_str());
        WriteTextFile(dir.File("main.dat"), newLines);
        const bool saved = dir.Read("main.link") == JoinTextLines(newLines);
        return said + "|" + (whole ? "whole" : "cut") + "|" + std::to_string(left.size()) + "|" +
               (saved ? "saved" : "not saved") + "|" + std::to_string(dir.Entries().size());
    });
    if (r.text == "no mount")
        GTEST_SKIP() << "no tmpfs of its own can be mounted here (not root?)";
    EXPECT_EQ(r.text, "Cannot write file \"" + dir.File("main.dat") + "\". " +
                          std::strerror(ENOSPC) + "|whole|3|saved|2");
}

TEST(FileSaveTest, AFileMadeBySavingOrAtStartHonoursTheUmask) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        SCOPED_TRACE(c.umask);
        TempDir dir;
        const mode_t before = ::umask(c.umask);
        WriteTextFile(dir.File("saved.dat"), {"x"});
        WriteTextFiles({{dir.File("a.lst"), {"a"}}, {dir.File("b.dat"), {"b"}}});
        CreateEmptyFileIfMissing(dir.File("empty.dat"));
        ::umask(before);
        for (const char* name : {"saved.dat", "a.lst", "b.dat", "empty.dat"}) {
            struct stat st;
            ASSERT_EQ(::stat(dir.File(name).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode) << name;
        }
    }
}
} // namespace
